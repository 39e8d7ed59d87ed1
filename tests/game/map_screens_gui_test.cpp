// Screenshots of the map view on the generated data tree for a person to look at: a base
// of connected buildings, vehicles of every kind, a construction site, rubble and a running
// explosion, at zoom 64, 32, 16 and 5, with fog on and off, the grid and the survey. It
// runs in a child process, since it loads the whole tree into the program's tables; the
// pictures land in the build's screens/map/ folder. The child also checks by pixel that
// each view drew the map window.

#include <filesystem>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/map_view.h"
#include "game/mouse.h"
#include "game/pixels.h"
#include "tests/menus/screenshot.h"
#include "tests/game/tree_scene.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The index of the vehicle (building) type with that roster number, -1 when missing.
int TypeNumbered(int number, bool vehicle) {
	const int count = vehicle ? gVehicleTypeCount : gBuildingTypeCount;
	for (int i = 0; i < count; i++) {
		const UnitData& data = vehicle ? gVehicleTypes[size_t(i)].data : gBuildingTypes[size_t(i)].data;
		if (data.ID.second == number) return i;
	}
	return -1;
}

/// Builds the scene on the game's map.
struct Scene {
	Game* game = nullptr;
	GameMap* map = nullptr;
	Player* red = nullptr;
	Player* blue = nullptr;
	int failures = 0;

	Building* Put(int number, int x, int y, Player* owner) {
		const int type = TypeNumbered(number, false);
		if (type < 0) {
			std::cerr << "map screens: no building type " << number << std::endl;
			failures++;
			return nullptr;
		}
		return game->engine->AddBuilding(x, y, &gBuildingTypes[size_t(type)], owner, true);
	}
	Vehicle* Drive(int number, int x, int y, Player* owner, int dir) {
		const int type = TypeNumbered(number, true);
		if (type < 0) {
			std::cerr << "map screens: no vehicle type " << number << std::endl;
			failures++;
			return nullptr;
		}
		Vehicle* const vehicle = game->engine->AddVehicle(x, y, &gVehicleTypes[size_t(type)], owner, true, false);
		if (vehicle) vehicle->dir = dir;
		return vehicle;
	}
	/// The map window, the top effects, the locked units and the HUD frame, as a pass of
	/// the main loop draws them.
	void Draw() {
		game->hud->ScaleGraphics();
		game->DrawMap(false);
		game->DrawTopEffects();
		red->DrawLockedUnits(game->hud);
		game->DrawMinimap(false, nullptr);
		SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	}
	/// Draws and saves the view; counts a failure when the map window stayed black.
	void Shot(const std::string& name) {
		Draw();
		int black = 0;
		for (int y = 30; y < 460; y += 10) {
			for (int x = 190; x < 620; x += 10) black += ReadPixel(gBuffer, x, y) == 0;
		}
		if (black > 200) {
			std::cerr << "map screens: " << name << " has a black map window" << std::endl;
			failures++;
		}
		if (!SaveScreenshot(gBuffer, "map/" + name)) failures++;
	}
	void View(int zoom, int field_x, int field_y) {
		game->hud->SetZoom(zoom);
		game->hud->CentreOnField(field_x, field_y);
	}
};

int RunScene() {
	if (const int failed = OpenTreeWindow()) return failed;
	gSettings.EnableShadows = true;
	gSettings.EnableAlphaEffects = true;
	gSettings.EnableAnimations = true;

	Scene scene;
	SceneGame started = StartSceneGame(MakeSceneMap(22, 4, 8, 10));
	GameMap* const map = started.map;
	Game* const game = started.game;
	scene.game = game;
	scene.map = map;
	scene.red = started.red;
	scene.blue = started.blue;
	Player* const red = scene.red;
	Player* const blue = scene.blue;

	// A base: a mine and a power plant joined by connectors to a factory, storage, a
	// research centre and guns, with a road in front.
	scene.Put(22, 8, 8, red);
	for (int x = 10; x <= 12; x++) scene.Put(4, x, 9, red);
	scene.Put(1, 13, 8, red);
	scene.Put(4, 12, 10, red);
	scene.Put(4, 12, 11, red);
	scene.Put(13, 11, 12, red);
	scene.Put(8, 10, 10, red);
	scene.Put(7, 9, 10, red);
	scene.Put(2, 15, 10, red);
	scene.Put(4, 14, 10, red);
	scene.Put(18, 15, 12, red);
	scene.Put(20, 16, 12, red);
	for (int y = 14; y <= 17; y++) scene.Put(28, 10, y, red);
	scene.Put(3, 22, 9, red);
	// Vehicles of every kind round it.
	scene.Drive(8, 11, 15, red, 2);
	scene.Drive(7, 12, 15, red, 3);
	scene.Drive(11, 13, 15, red, 4);
	scene.Drive(24, 9, 13, red, 5);
	scene.Drive(27, 16, 15, red, 1);
	scene.Drive(23, 24, 10, red, 6);
	scene.Drive(1, 14, 16, red, 0);
	Vehicle* const builder = scene.Drive(19, 17, 8, red, 0);
	if (builder) {
		builder->is_building = 1;
		builder->build_rounds = 2;
		builder->big_beton_shown = 1;
		builder->big_beton_alpha = 255;
		builder->bandx = builder->posX;
		builder->bandy = builder->posY;
	}
	// The enemy beyond the lake, partly in sight.
	scene.Put(13, 32, 10, blue);
	scene.Drive(9, 31, 13, blue, 6);
	scene.Drive(8, 33, 13, blue, 7);
	// Rubble and a burning wreck.
	game->AddDirt(18, 14, 3, false);
	game->AddDirt(19, 15, 6, true);
	red->DoScan();
	blue->DoScan();
	for (int y = 6; y < 20; y++) {
		for (int x = 6; x < 20; x++) red->resource_map[y * 64 + x] = 1;
	}
	Building* const silo = map->fields[10 * 64 + 10].top_building;
	if (silo) silo->data.hit_points = silo->data.max_hit_points / 3;
	if (silo) silo->selected = true;

	scene.View(64, 12, 11);
	scene.Shot("zoom64_base");
	game->hud->colour = 1;
	scene.Shot("zoom64_base_colour_frames");
	game->hud->colour = 0;
	scene.View(32, 14, 11);
	scene.Shot("zoom32");
	game->hud->fog = 1;
	scene.View(32, 22, 11);
	scene.Shot("zoom32_fog");
	scene.View(64, 20, 9);
	scene.Shot("zoom64_fog_edge");
	scene.View(32, 22, 11);
	game->hud->fog = 0;
	scene.Shot("zoom32_no_fog");
	game->hud->grid = 1;
	scene.View(16, 16, 14);
	scene.Shot("zoom16_grid");
	game->hud->grid = 0;
	game->hud->survey = 1;
	scene.Shot("zoom16_survey");
	game->hud->survey = 0;
	scene.View(5, 32, 32);
	scene.Shot("zoom5");
	// A running explosion and smoke over the rubble, a few ticks into it.
	scene.View(64, 18, 14);
	game->AddEffect(FX_EXPLO_BIG0, 18 * 64 + 32, 14 * 64 + 32, 0);
	game->AddEffect(FX_EXPLO_SMALL0, 20 * 64 + 32, 15 * 64 + 32, 0);
	for (int tick = 0; tick < 5; tick++) {
		gTimer50ms = gTimer100ms = true;
		game->anim_tick++;
		scene.Draw();
	}
	gTimer50ms = gTimer100ms = false;
	scene.Shot("zoom64_explosion_rubble");
	scene.View(32, 18, 14);
	scene.Shot("zoom32_explosion_rubble");

	EndSceneGame(started);
	return scene.failures;
}

/// Where a vehicle type stands: 0 on land, 1 on water only, 2 in the air.
int WhereItGoes(const UnitData& data) {
	if (data.Costs_Air > 0) return 2;
	return data.Costs_Ground > 0 ? 0 : 1;
}

/// One of every vehicle type of each player: land types and aircraft in two rows per
/// player on land, ships and submarines on the lake, each facing another direction.
void DriveEveryVehicleType(Scene& scene) {
	int land = 0, sea = 0;
	for (int i = 0; i < gVehicleTypeCount; i++) {
		const UnitData& data = gVehicleTypes[size_t(i)].data;
		const int number = data.ID.second;
		if (WhereItGoes(data) == 1) {
			scene.Drive(number, 22 + sea * 2, 12, scene.red, (sea * 3) % 8);
			scene.Drive(number, 22 + sea * 2, 14, scene.blue, (sea * 3 + 4) % 8);
			sea++;
		} else {
			const int x = 2 + land % 17 * 2, y = 24 + land / 17 * 4;
			scene.Drive(number, x, y, scene.red, (land * 3) % 8);
			scene.Drive(number, x + 1, y + 1, scene.blue, (land * 3 + 4) % 8);
			land++;
		}
	}
}

/// One of every building type of each player in rows below the vehicles; the types that
/// stand in water go to the lake's shore row.
void PutEveryBuildingType(Scene& scene) {
	int land = 0, wet = 0;
	for (int i = 0; i < gBuildingTypeCount; i++) {
		const UnitData& data = gBuildingTypes[size_t(i)].data;
		const int number = data.ID.second;
		if (data.needs_water || (data.Costs_Sea > 0 && data.Costs_Ground <= 0)) {
			scene.Put(number, 22 + wet * 3, 8, scene.red);
			scene.Put(number, 23 + wet * 3, 17, scene.blue);
			wet++;
			continue;
		}
		const int x = 2 + land % 10 * 3, y = 33 + land / 10 * 6;
		scene.Put(number, x, y, scene.red);
		scene.Put(number, x, y + 3, scene.blue);
		land++;
	}
}

/// Every vehicle and building type of two players, at zoom 64 row by row and at zoom 16
/// whole, and the fog over half of the buildings, in the build's screens/map/types/ folder.
int RunEveryTypeScene() {
	if (const int failed = OpenTreeWindow()) return failed;
	gSettings.EnableShadows = true;
	gSettings.EnableAlphaEffects = true;
	gSettings.EnableAnimations = true;

	Scene scene;
	SceneGame started = StartSceneGame(MakeSceneMap(20, 6, 26, 14));
	scene.game = started.game;
	scene.map = started.map;
	scene.red = started.red;
	scene.blue = started.blue;
	DriveEveryVehicleType(scene);
	PutEveryBuildingType(scene);
	for (Player* player : {scene.red, scene.blue}) {
		player->DoScan();
		for (int k = 0; k < 64 * 64; k++) player->scan_map[k] = 1;
	}
	for (int x = 5; x < 36; x += 6) {
		scene.View(64, x, 25);
		scene.Shot("types/zoom64_vehicles_" + std::to_string(x));
		scene.View(64, x, 29);
		scene.Shot("types/zoom64_vehicles_more_" + std::to_string(x));
	}
	for (int y = 35; y < 60; y += 6)
		for (int x = 5; x < 32; x += 8) {
			scene.View(64, x, y);
			scene.Shot("types/zoom64_buildings_" + std::to_string(x) + "_" + std::to_string(y));
		}
	scene.View(64, 28, 10);
	scene.Shot("types/zoom64_ships");
	scene.View(64, 28, 16);
	scene.Shot("types/zoom64_ships_blue");
	scene.View(16, 17, 24);
	scene.Shot("types/zoom16_vehicles_and_ships");
	scene.View(16, 17, 46);
	scene.Shot("types/zoom16_buildings");
	// The fog over the right half of the buildings' rows: unseen land beside land in sight.
	for (int y = 30; y < 64; y++) {
		for (int x = 17; x < 64; x++) scene.red->scan_map[y * 64 + x] = 0;
	}
	scene.game->hud->fog = 1;
	scene.View(64, 17, 38);
	scene.Shot("types/zoom64_fog_edge");
	scene.View(16, 17, 46);
	scene.Shot("types/zoom16_fog_edge");
	scene.game->hud->fog = 0;
	EndSceneGame(started);
	return scene.failures;
}

using MapScreensTest = FolderTest;

TEST_F(MapScreensTest, EveryVehicleAndBuildingTypeOfTwoPlayersAtZoom64And16) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(RunEveryTypeScene));
}

TEST_F(MapScreensTest, ABaseVehiclesRubbleAndAnExplosionAtEveryZoom) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(RunScene));
}

}  // namespace
