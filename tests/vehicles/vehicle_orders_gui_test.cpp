// A constructor on the game screen of the generated data tree, played by a script through
// the frontend's input and clock: its video runs in the HUD frame by frame, its command
// menu opens, the build menu starts a building at x2, the site finishes over rounds and
// answers with the build-done voice, the help page shows its values and closes on Done.
// Screenshots of the menu, the build menu and the help page land in the build's screens/.
// It runs in a child process, since it loads the whole tree into the program's tables.

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flic.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/key_bindings.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/game/scene_clicks.h"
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

/// The pixels of the HUD's video window in the back buffer.
std::vector<Uint32> VideoWindow() {
	std::vector<Uint32> pixels;
	if (!gBuffer) return pixels;
	SDL_LockSurface(gBuffer);
	for (int y = 29; y < 29 + 128; y++) {
		const Uint32* const row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(gBuffer->pixels) + y * gBuffer->pitch);
		pixels.insert(pixels.end(), row + 10, row + 10 + 128);
	}
	SDL_UnlockSurface(gBuffer);
	return pixels;
}

/// The middle of the menu entry's cell on the screen.
void EntryPoint(const Vehicle& vehicle, UnitCommand command, int& x, int& y) {
	const SDL_Rect rect = vehicle.GetMenuRect();
	const std::vector<UnitCommand> entries = vehicle.GetMenuEntries();
	int k = 0;
	while (k < int(entries.size()) && entries[size_t(k)] != command) k++;
	x = rect.x + 21;
	y = rect.y + 22 * k + 10;
}

int PlayScene() {
	SceneFindings findings("vehicle orders scene");
	if (const int failed = OpenTreeWindow()) return failed;
	MarkSelectionVoices();
	InputScript script(20000);
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game* const game = scene.game;
	Engine* const engine = game->engine;
	const int builder_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_build == 1; });
	findings.Check(builder_type >= 0, "the tree lacks a constructor");
	if (findings.count) return findings.count;

	Vehicle* const builder = engine->AddVehicle(20, 20, &gVehicleTypes[size_t(builder_type)], scene.red, true, false);
	builder->data.cargo = builder->data.max_cargo;
	game->selected_vehicle = builder;
	builder->Select();
	builder->Center();
	findings.Check(game->unit_video != nullptr, "the constructor's video did not open");

	// The building: the first offered type that is no base layer and that the cargo pays.
	const std::vector<int> offered = builder->OfferedBuildTypes(game->alien_tech);
	int row = -1;
	for (int i = 0; i < int(offered.size()) && i < 9 && row < 0; i++) {
		const UnitData& data = scene.red->building_data[offered[size_t(i)]];
		if (!data.is_base_layer && !data.is_walkable && data.Built_Costs <= builder->data.cargo) row = i;
	}
	findings.Check(row >= 0, "no building on offer for the constructor");
	if (row < 0) return findings.count;
	const int chosen = offered[size_t(row)];
	const UnitData& chosen_data = scene.red->building_data[chosen];
	const TurboCosts turbo =
		CalcTurbo(chosen_data.Built_Costs, chosen_data.Built_Costs_Max, std::max(1, builder->data.Needs_Metal), builder->data.cargo);
	const int speed = FallBackSpeed(1, turbo);

	std::vector<Uint32> first_frame, second_frame;
	int first_number = 0, second_number = 0;
	int build_x = 0, build_y = 0, help_x = 0, help_y = 0;

	script.Move(300, 300).Hold(40);  // the panels open
	script.WaitUntil([&] {
		first_frame = VideoWindow();
		first_number = game->unit_video ? game->unit_video->next_frame : 0;
		return true;
	});
	script.Hold(15);
	script.WaitUntil([&] {
		second_frame = VideoWindow();
		second_number = game->unit_video ? game->unit_video->next_frame : 0;
		return true;
	});
	ClickVehicleStep(script, builder);  // the selected constructor: its menu opens
	script.Hold(4).WaitUntil([&] { return SaveScreenshot(gBuffer, "vehicles/command_menu") || true; });
	// Build: press on the entry, let go there; the build menu opens.
	script.WaitUntil([&] {
		EntryPoint(*builder, CmdBuild, build_x, build_y);
		script.Warp(build_x, build_y);
		return true;
	});
	script.Press().Hold(2).Release().Hold(4);
	script.WaitUntil([&] { return SaveScreenshot(gBuffer, "vehicles/build_menu") || true; });
	script.Move(520, 60 + 42 * row + 16).Press().Hold(1).Release().Hold(2);
	script.WaitUntil([&] { return SaveScreenshot(gBuffer, "vehicles/build_menu_chosen") || true; });
	script.Move(400, 460).Press().Hold(1).Release().Hold(6);  // Done
	script.WaitUntil([&] {
		findings.Check(builder->is_building == 1, "Done did not start the building");
		findings.Check(builder->building_typ == chosen, "the building started is not the one chosen");
		findings.Check(speed >= 0 && builder->build_rounds == turbo.rounds[speed] && builder->build_costs == turbo.costs[speed],
			"the site did not take the x2 rounds and costs");
		return true;
	});
	// The rounds go by with the End button; the finished site answers its selection with the
	// build-done voice.
	for (int round = 0; speed >= 0 && round < turbo.rounds[speed]; round++) EndTurnStep(script);
	CheckStep(script, [&] {
		findings.Check(builder->build_rounds == 0 && builder->is_building == 1, "the site did not finish over the rounds");
		Mix_Chunk* const voice = builder->SelectVoice();
		findings.Check(voice == gVoices.build_done1 || voice == gVoices.build_done2, "no build-done voice");
	});
	ClickVehicleStep(script, builder);
	script.Hold(3);
	script.WaitUntil([&] {
		// The finished site offers no build and no stop.
		const std::vector<UnitCommand> entries = builder->GetMenuEntries();
		findings.Check(entries.front() != CmdBuild && entries.front() != CmdStop, "a finished site still offers build or stop");
		return true;
	});
	script.WaitUntil([&] {
		EntryPoint(*builder, CmdHelp, help_x, help_y);
		script.Warp(help_x, help_y);
		return true;
	});
	script.Press().Hold(2).Release().Hold(4);
	script.WaitUntil([&] { return SaveScreenshot(gBuffer, "vehicles/help_page") || true; });
	script.Move(510, 462).Press().Hold(1).Release().Hold(5);  // Done closes the page
	script.KeyDown(SDLKey(gKeyExit)).Hold(3).KeyUp(SDLKey(gKeyExit)).Move(325, 290).Press().Hold(1).Release();
	script.Hold(20000);
	script.on_pump = [&](int) { Delay(10); };

	bool left = false;
	try {
		game->Run();
		left = true;
	} catch (const InputScriptExhausted&) {
	}
	findings.Check(left, "the game was not left at the end of the script");
	findings.Check(!first_frame.empty() && first_frame != second_frame, "the HUD video did not change its picture");
	findings.Check(second_number != first_number, "the video did not step to another frame");

	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using VehicleOrdersSceneTest = FolderTest;

TEST_F(VehicleOrdersSceneTest, AConstructorsVideoMenuBuildMenuSiteAndHelpPageAnswerThePlayer) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(PlayScene));
}

}  // namespace
