// The storage dialog of a hangar with its planes and of a dock with its ships on the
// generated data tree, as a player sees them: four wide slots for the planes, the
// dock's empty places; Done leaves each. It runs in a child process (the tree fills the
// program's tables); screenshots land in screens/storage/.

#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The first building or vehicle type whose values pass the test, -1 when none does.
template <typename Test>
int FirstType(const std::vector<BuildingType>& types, int count, Test test) {
	for (int i = 0; i < count; i++) {
		if (test(types[size_t(i)].data)) return i;
	}
	return -1;
}
template <typename Test>
int FirstType(const std::vector<VehicleType>& types, int count, Test test) {
	for (int i = 0; i < count; i++) {
		if (test(types[size_t(i)].data)) return i;
	}
	return -1;
}

/// Stores a vehicle of the type, placed on the field, in the building; true when it went in.
bool StoreNew(Engine& engine, Building& store, int type, int x, int y, Player& owner) {
	Vehicle* const vehicle = engine.AddVehicle(x, y, &gVehicleTypes[size_t(type)], &owner, true, false);
	store.StoreVehicle(y * engine.map->size + x);
	return vehicle->loaded != 0;
}

/// Opens the storage dialog of the selected store, saves what it shows and leaves by Done.
bool ShowAndLeave(Game& game, InputScript& script, Building& store, const std::string& name) {
	game.selected_building = &store;
	store.Select();
	const int ox = gSettings.screen_width / 2 - 320;
	const int oy = gSettings.screen_height / 2 - 240;
	bool saved = false;
	script.Move(ox + 600, oy + 200).Hold(3).WaitUntil([&] {
		saved = SaveScreenshot(gBuffer, name);
		return true;
	});
	script.Move(ox + 518 + 30, oy + 371 + 10).Hold(2).Press().Hold(2).Release();
	store.ShowStorage();
	const bool left = script.Finished() && game.selected_building == &store;
	store.Deselect();
	game.selected_building = nullptr;
	return saved && left;
}

int PlayScene() {
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(20000);
	script.on_exhausted = [](const std::string& message) { std::cerr << "hangar scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(30, 10, 12, 12));
	Game& game = *scene.game;
	Engine& engine = *game.engine;
	Player& red = *scene.red;
	const int hangar_type = FirstType(gBuildingTypes, gBuildingTypeCount, [](const UnitData& d) { return d.store_kind == 6; });
	const int dock_type = FirstType(gBuildingTypes, gBuildingTypeCount, [](const UnitData& d) { return d.store_kind == 4 && d.needs_water; });
	const int plane_type = FirstType(gVehicleTypes, gVehicleTypeCount, [](const UnitData& d) { return d.movement_kind == MOVEMENT_AIR; });
	const int ship_type = FirstType(gVehicleTypes, gVehicleTypeCount, [](const UnitData& d) { return d.movement_kind == MOVEMENT_SEA; });
	int problems = 0;
	if (hangar_type < 0 || dock_type < 0 || plane_type < 0 || ship_type < 0) {
		std::cerr << "hangar scene: the tree lacks a hangar, a dock, a plane or a ship" << std::endl;
		problems++;
	} else {
		// Three planes and an empty place.
		Building* const hangar = engine.AddBuilding(10, 20, &gBuildingTypes[size_t(hangar_type)], &red, true);
		for (int i = 0; i < 3; i++) {
			if (!StoreNew(engine, *hangar, plane_type, 12, 21, red)) problems++;
		}
		hangar->stored_vehicles->Get(1)->data.hit_points /= 3;
		game.hud->CentreOnField(11, 21);
		if (!ShowAndLeave(game, script, *hangar, "storage/hangar_dialog")) problems++;
		// A dock at the lake's shore with one ship.
		Building* const dock = engine.AddBuilding(28, 14, &gBuildingTypes[size_t(dock_type)], &red, true);
		if (!StoreNew(engine, *dock, ship_type, 30, 14, red)) problems++;
		game.hud->CentreOnField(29, 15);
		if (!ShowAndLeave(game, script, *dock, "storage/dock_dialog")) problems++;
	}
	if (problems) std::cerr << "hangar scene: " << problems << " problems" << std::endl;
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return problems;
}

using HangarSceneTest = FolderTest;

TEST_F(HangarSceneTest, AHangarShowsItsPlanesAndADockItsShipsAndDoneLeavesEach) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

}  // namespace
