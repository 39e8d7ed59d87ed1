// A host alone starts a network game from the lobby on the generated tree: OK, the go check
// with nobody to ask, the hangar, the landing, the waiting screen that ends at once, the
// game, and back out of the lobby. The run is a child process, as the program ends
// through its shutdown.

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/startup.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/round_wait.h"
#include "menus/landing_selection.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

/// What the child found; its exit code is the sum.
enum StartFault {
	FAULT_NO_GAME = 1,      ///< the game screen was never reached
	FAULT_NO_LANDING = 2,   ///< the host's bridgehead is not on the map
	FAULT_GAME_LEFT = 4,    ///< gGame not null after the lobby
	FAULT_LIMIT_KEPT = 8,   ///< the link's client limit not what it was before the start
};

using LobbyStartTest = FolderTest;

/// A press and release with the button held a few passes.
void ClickAt(InputScript& script, int x, int y) {
	script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(3);
}

TEST_F(LobbyStartTest, AHostAloneReachesTheGame) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(400000);
	int faults = FAULT_NO_GAME;
	script.WaitUntil([] { return gMouse != nullptr && gMultiPlayerGame != nullptr; }).Hold(5);
	ClickAt(script, 490, 445);  // OK, ten pixels above the drawn button
	script.Hold(20);
	ClickAt(script, 485, 463);  // Done in the hangar
	script.Hold(10).WaitUntil([&] {
		if (!gGame || !gGame->map) return false;
		const int size = gGame->map->size;
		for (int d = 0; d < size; ++d)
			for (int y = size / 2 - d; y <= size / 2 + d; ++y)
				for (int x = size / 2 - d; x <= size / 2 + d; ++x) {
					const int px = 180 + x * 448 / size + 448 / size / 2, py = 18 + y * 448 / size + 448 / size / 2;
					if (x >= 0 && y >= 0 && x < size && y < size && LandingAllowedAt(px, py, gGame->map)) {
						script.Warp(px, py);
						return true;
					}
				}
		return true;
	});
	script.Hold(3).Press().Hold(3).Release().Hold(30);
	script.WaitUntil([&] {
		faults &= ~FAULT_NO_GAME;
		if (!gGame || !gGame->players.count || !gGame->players[0]->buildings) faults |= FAULT_NO_LANDING;
		return true;
	});
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	// Yes: the game ends, and with it the lobby.
	script.Move(325, 288).Hold(2).Press().Hold(2).Release();
	const int result = RunInChild([&] {
		InstallInputScript(&script);
		if (StartUp() == -1) return 64;
		gMouse = new Mouse();
		InstallRoundWaitScreen();
		gMultiPlayerGame = new MultiPlayerGame(true, true);
		gMultiPlayerGame->map_name = "Greenhold.map";
		gMultiPlayerGame->options_not_set = false;
		gMultiPlayerGame->RunLobby();
		int found = faults;
		if (gGame) found |= FAULT_GAME_LEFT;
		// The start closed the game to newcomers; the lobby it returns to is open as before.
		if (gMultiPlayerGame->link->client_limit != kMaxClients) found |= FAULT_LIMIT_KEPT;
		delete gMultiPlayerGame;
		gMultiPlayerGame = nullptr;
		_exit(found);
		return found;
	});
	EXPECT_EQ(0, result) << "see StartFault";
}

}  // namespace
