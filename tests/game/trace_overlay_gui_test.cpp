// The trace overlay on the generated tree, as a player sees it: "trace on" typed into the
// chat line over a landed game, the pointer on a tank that stands on a road, and the dumps
// of both over the map; then "trace off" and the exit. The scene runs in a child process.

#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/key_bindings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/landing.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The scene in the child: the count of what went wrong (or the window's failure code).
int TraceScene() {
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game* const game = scene.game;
	PointerList<LandingUnit> units;
	LandingUnit* const unit = new LandingUnit();
	units.Add(unit);
	game->MakeLanding(20, 20, scene.red, &units, true);
	int faults = 0;
	bool traced = false;
	const Vehicle* const vehicle = scene.red->vehicles;
	if (!vehicle) faults++;
	auto type = [&script](const char* text) {
		script.Tap(SDLKey(gKeyChat)).Hold(2);
		for (const char* c = text; *c; ++c) script.Tap(*c == ' ' ? SDLK_SPACE : SDLKey(*c)).Hold(1);
		script.Tap(SDLK_RETURN).Hold(3);
	};
	// The pointer away from the screen's edges, which would scroll the view.
	script.Move(400, 240).Hold(20);
	script.WaitUntil([&] {
		if (vehicle) game->hud->CentreOnField(vehicle->posX, vehicle->posY);
		return true;
	});
	type("trace on");
	script.WaitUntil([&] {
		if (!game->debug_trace || !vehicle) faults++;
		// The pointer on the landed vehicle: the status line remembers its field.
		script.Warp(vehicle->GetScreenPosX() + game->hud->zoom / 2, vehicle->GetScreenPosY() + game->hud->zoom / 2);
		return true;
	});
	script.Hold(30);
	script.WaitUntil([&] {
		traced = game->trace_field == &game->map->fields[vehicle->posY * game->map->size + vehicle->posX];
		SaveScreenshot(gBuffer, "trace/trace_on");
		return true;
	});
	type("trace off");
	script.WaitUntil([&] {
		if (game->debug_trace) faults++;
		game->leave = true;
		return true;
	});
	game->Run();
	if (!traced) faults++;
	InstallInputScript(nullptr);
	delete unit;
	EndSceneGame(scene);
	return faults;
}

using TraceSceneTest = FolderTest;

TEST_F(TraceSceneTest, TraceOnShowsTheUnitsOfTheFieldUnderThePointer) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(TraceScene));
}

}  // namespace
