// The kept unit pictures on the generated tree draw the very map the per-frame composition
// draws: every vehicle type in every direction (walkers in their frames, constructors on
// their sites, clearers at work, new units fading in), every building type joined by
// connectors, and rubble,
// for two owners, at the zooms 64, 40, 17 and 5, in another animation frame, after a player
// takes another colour and after the zoom changes back. Each view is drawn both ways and compared pixel for pixel,
// the unused top byte included. The scene runs in a child process.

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
#include "game/kept_pictures.h"
#include "tests/game/buffer_pixels.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The vehicles stand in rows from the top-left corner, the buildings below them.
const int kColumns = 32;

/// What the child found wrong; each line is printed and counted.
struct Findings {
	int count = 0;
	void Check(bool ok, const std::string& what) {
		if (ok) return;
		std::cerr << "kept pictures: " << what << std::endl;
		count++;
	}
};

/// The map drawn from the kept pictures and drawn composing every unit anew.
struct TwoWays {
	std::vector<Uint32> kept;
	std::vector<Uint32> composed;
};

TwoWays DrawBothWays() {
	TwoWays views;
	KeepPictures(true);
	gGame->DrawMap(false);
	views.kept = BufferPixels();
	KeepPictures(false);
	gGame->DrawMap(false);
	views.composed = BufferPixels();
	KeepPictures(true);
	return views;
}

/// Compares one view both ways: the count of differing pixels, the first one reported.
void CompareView(Findings& f, const std::string& what) {
	const TwoWays views = DrawBothWays();
	int differ = 0;
	for (size_t i = 0; i < views.kept.size(); i++) differ += views.kept[i] != views.composed[i];
	f.Check(differ == 0, what + ": " + std::to_string(differ) + " pixels differ, the first at " +
		FirstDifference(views.composed, views.kept));
}

/// Scrolls a window-sized step at a time over the fields [0, w) x [0, h) at the zoom and
/// compares every view; the zoom is applied as the slider applies it.
void CompareAtZoom(Findings& f, int zoom, int w, int h, const std::string& what) {
	Hud& hud = *gGame->hud;
	const bool rescaled = hud.scaled_zoom != zoom;
	hud.zoom = zoom;
	hud.ScaleGraphics();
	f.Check(!rescaled || KeptPictureCount() == 0, "a rescale drops the kept pictures");
	const int view_w = (gSettings.screen_width - 192) / zoom, view_h = (gSettings.screen_height - 32) / zoom;
	for (int y = 0; y < h; y += std::max(1, view_h - 1)) {
		for (int x = 0; x < w; x += std::max(1, view_w - 1)) {
			hud.offset_x = x * 64;
			hud.offset_y = y * 64;
			hud.DoScroll(0);
			CompareView(f, what + " at zoom " + std::to_string(zoom) + ", field " + std::to_string(x) + "," + std::to_string(y));
		}
	}
}

/// Every vehicle type in its eight directions for both players, then each type once more
/// at work on a site, clearing, and fading in; the rows they take.
int PlaceVehicles(Engine& engine, Player* owners[2]) {
	int slot = 0;
	auto place = [&](int t, Player* owner) -> Vehicle* {
		const int x = slot % kColumns, y = slot / kColumns;
		slot++;
		return engine.AddVehicle(x, y, &gVehicleTypes[size_t(t)], owner, true, false);
	};
	for (int t = 0; t < gVehicleTypeCount; t++) {
		for (int k = 0; k < 16; k++) {
			Vehicle* const v = place(t, owners[k % 2]);
			if (!v) continue;
			v->dir = k / 2;
			if (v->data.is_walker) v->anim_frame = k % 13;
		}
		Vehicle* const site = place(t, owners[t % 2]);
		if (site && site->typ->build) {
			site->dir = 0;
			site->is_building = 1;
			site->build_rounds = 2;
		}
		Vehicle* const clearing = place(t, owners[(t + 1) % 2]);
		if (clearing && clearing->typ->clear_small) {
			clearing->dir = 0;
			clearing->is_clearing = 1;
			clearing->clearing_rounds = 1;
		}
		Vehicle* const fading = place(t, owners[t % 2]);
		if (fading) fading->fade_alpha = 60;
	}
	return (slot + kColumns - 1) / kColumns;
}

/// Every building type for both players, two fields apart from the row on, connectors
/// between them, and rubble of both sizes after them; the rows they take.
int PlaceBuildings(Engine& engine, Player* owners[2], int row) {
	int x = 0, y = row;
	for (int t = 0; t < gBuildingTypeCount; t++) {
		for (int p = 0; p < 2; p++) {
			Building* const building = engine.AddBuilding(x, y, &gBuildingTypes[size_t(t)], owners[p], true);
			if (building) building->dir = (t + p) % 8;
			x += 2;
			if (x + 2 > kColumns) {
				x = 0;
				y += 2;
			}
		}
	}
	gGame->AddDirt(x, y, 10, false);
	gGame->AddDirt(x + 2, y, 10, true);
	// Connectors on the free fields join the buildings into bases, with stubs toward them.
	const GameMap& map = *gGame->map;
	for (int cy = row; cy < y; cy++) {
		for (int cx = 0; cx < kColumns; cx++) {
			const MapField& field = map.fields[cy * map.size + cx];
			if (field.top_building || field.base_building) continue;
			for (int t = 0; t < gBuildingTypeCount; t++) {
				if (gBuildingTypes[size_t(t)].data.is_walkable) engine.AddBuilding(cx, cy, &gBuildingTypes[size_t(t)], owners[(cx / 4) % 2], true);
			}
		}
	}
	return y + 2 - row;
}

int KeptPicturesScene() {
	Findings f;
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(1000);
	InstallInputScript(&script);
	gSettings.EnableShadows = true;
	gSettings.EnableAnimations = true;
	gSettings.EnableAlphaEffects = true;
	// No tick: drawing twice leaves every unit as it was.
	gTimer50ms = false;
	gTimer100ms = false;
	SceneGame scene = StartSceneGame(MakeSceneMap(40, 40, 6, 6));
	Game& game = *scene.game;
	Player* owners[2] = {scene.red, scene.blue};
	for (Player* player : owners) {
		for (int i = 0; i < player->map_size; i++) player->scan_map[i] = 1;
	}
	const int vehicle_rows = PlaceVehicles(*game.engine, owners);
	const int rows = vehicle_rows + PlaceBuildings(*game.engine, owners, vehicle_rows);
	f.Check(rows < scene.map->size, "the units fit the map");
	int stubs = 0;
	for (const Building* b = scene.red->buildings; b; b = b->next) {
		for (const bool connector : b->connectors) stubs += !b->data.is_walkable && connector;
	}
	f.Check(stubs > 10, "buildings show connector stubs (" + std::to_string(stubs) + ")");
	// The game draws from kept pictures unless told otherwise.
	game.DrawMap(false);
	f.Check(KeptPictureCount() > 0, "the map keeps its pictures from the first frame on");
	for (const int zoom : {64, 40, 17, 5}) CompareAtZoom(f, zoom, kColumns, rows, "first colours");
	f.Check(KeptPictureCount() > 0, "the map drew from kept pictures");
	// Other frames of the sites, the animated buildings and the strips cut at their end.
	game.anim_tick = 3;
	CompareAtZoom(f, 17, kColumns, rows, "the fourth frame");
	SaveScreenshot(gBuffer, "kept_pictures/zoom_5");
	// The same zoom with another colour: the kept cells of the old colour are not used.
	scene.red->color = gColourSurfaces[5];
	CompareAtZoom(f, 5, kColumns, rows, "red in another colour");
	scene.blue->color = gColourSurfaces[0];
	CompareAtZoom(f, 5, kColumns, rows, "blue in red's first colour");
	// Back to full size, where the first colours were kept before.
	CompareAtZoom(f, 64, kColumns, rows, "back at full size");
	game.hud->offset_x = 0;
	game.hud->offset_y = 0;
	game.hud->DoScroll(0);
	game.DrawMap(false);
	SaveScreenshot(gBuffer, "kept_pictures/zoom_64");
	game.hud->offset_y = vehicle_rows * 64;
	game.hud->DoScroll(0);
	game.DrawMap(false);
	SaveScreenshot(gBuffer, "kept_pictures/buildings_64");
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return f.count;
}

using KeptPicturesSceneTest = FolderTest;

TEST_F(KeptPicturesSceneTest, TheKeptPicturesDrawTheMapAsComposingEachUnitDoes) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(KeptPicturesScene));
}

}  // namespace
