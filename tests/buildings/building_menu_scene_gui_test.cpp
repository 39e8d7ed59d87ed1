// The building's menu, values panel, information page and self-destruct dialog on the
// generated data tree, as a player sees them: screenshots into the build's screens/ folder.
// It runs in a child process, since it loads the whole tree into the program's tables.

#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/buildings/self_destruct_dialog.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {

/// The first small building type that passes the test, or -1.
int FindType(bool (*fits)(const UnitData&)) {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		const UnitData& data = gBuildingTypes[size_t(i)].data;
		if (!data.is_big && !data.is_base_layer && fits(data)) return i;
	}
	return -1;
}

/// The game screen as the main loop draws it, with the selected building's open menu.
void DrawFrame(Game& game) {
	game.DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	game.DrawUnitPanel();
	if (game.selected_building && game.selected_building->menu_active) game.selected_building->ShowMenu();
}

int PlayScene() {
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(20000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(40, 40, 6, 6));
	Game& game = *scene.game;
	int problems = 0;
	const int gun_type = FindType([](const UnitData& d) { return d.attack_kind != 0 && !d.is_explosive_mine; });
	const int store_type = FindType([](const UnitData& d) { return d.store_kind == 1; });
	if (gun_type < 0 || store_type < 0) {
		std::cerr << "building scene: no gun or metal store in the tree" << std::endl;
		InstallInputScript(nullptr);
		EndSceneGame(scene);
		return 1;
	}
	game.hud->CentreOnField(10, 10);
	Building* const gun = game.engine->AddBuilding(10, 10, &gBuildingTypes[size_t(gun_type)], scene.red, true);
	game.engine->AddBuilding(11, 10, &gBuildingTypes[size_t(store_type)], scene.red, true);
	scene.red->DoScan();
	Base::AddMetal(gun->sub_base, 20);
	// The owner's research made the gun's type better: the upgrades show.
	scene.red->building_data[gun_type].version = gun->data.version + 1;
	scene.red->building_data[gun_type].damage += 4;
	game.selected_building = gun;
	gun->Select();
	gun->menu_active = true;
	if (gMouse) gMouse->Show();
	script.Move(20, 20);
	PumpEvents();
	gMouse->UpdatePos();
	DrawFrame(game);
	problems += !SaveScreenshot(gBuffer, "buildings/building_menu");

	// The information page, with the upgraded damage set apart, then Done.
	gun->Upgrade(false);
	if (gun->data.damage != gBuildingTypes[size_t(gun_type)].data.damage + 4) {
		std::cerr << "building scene: the upgrade did not raise the damage" << std::endl;
		problems++;
	}
	script.Hold(3).WaitUntil([&] {
		SaveScreenshot(gBuffer, "buildings/building_help");
		return true;
	});
	script.Move(320 - 320 + 474 + 30, 240 - 240 + 452 + 10).Press().Release();
	gun->ShowHelp();

	// The self-destruct dialog: closed, then armed with the glass gone, then Cancel.
	script.Hold(2).WaitUntil([&] {
		SaveScreenshot(gBuffer, "buildings/self_destruct_closed");
		return true;
	});
	const int dx = 320 - gGraphics.destruction->w / 2;
	const int dy = 240 - gGraphics.destruction->h / 2;
	script.Move(dx + 120, dy + 20).Press().Release().Hold(12).WaitUntil([&] {
		SaveScreenshot(gBuffer, "buildings/self_destruct_armed");
		return true;
	});
	script.Move(dx + 120, dy + 55).Press().Release();
	if (ShowSelfDestructDialog()) {
		std::cerr << "building scene: Cancel destroyed" << std::endl;
		problems++;
	}
	// The metal store's panel: its cargo and the sub-base's total.
	gun->Deselect();
	Building* const store = game.map->fields[10 * game.map->size + 11].top_building;
	game.selected_building = store;
	store->Select();
	DrawFrame(game);
	problems += !SaveScreenshot(gBuffer, "buildings/building_details");
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return problems;
}

using BuildingSceneTest = FolderTest;

TEST_F(BuildingSceneTest, TheMenuPanelHelpAndSelfDestructDialogOnTheTree) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(PlayScene));
}

}  // namespace
