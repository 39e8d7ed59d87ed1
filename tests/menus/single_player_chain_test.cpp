// The single-player road through the whole program on the generated tree, driven by a
// script: main menu, Single player, New game, options, planet, players, hangar, landing,
// the game and back; and the ways out of the chain before a game starts. Each run is a
// child process, as the program ends through its shutdown.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/landing_selection.h"
#include "menus/program_main.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// Button centres on the 640 x 480 window.
const int kMenuX = 490;
const int kSinglePlayerY = 204;   // main menu
const int kNewGameY = 239;        // single-player menu
const int kMenuBackY = 379;       // single-player Back, main menu Exit
const int kOkX = 490, kBackX = 150, kButtonY = 454;
const int kYesX = 325, kYesY = 288;
const int kHangarDoneX = 485, kHangarDoneY = 463;

/// What the child found; its exit code is the sum.
enum ChainFault {
	FAULT_MAIN = 1,          ///< the program came back from Main instead of ending
	FAULT_GAME_STATE = 2,    ///< the players or the landing are not as the chain makes them
	FAULT_NO_GAME = 4,       ///< the game screen was never reached
	FAULT_GAME_LEFT = 8,     ///< gGame not null after the run
	FAULT_LEAKS = 16,        ///< the leak check found memory nobody holds
};

/// Steps that wait for the program, look and take pictures.
class Chain {
public:
	explicit Chain(InputScript& s) : script(s) {}
	/// Clicks with the button held a few passes, as a person does.
	Chain& Click(int x, int y) {
		script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(3);
		return *this;
	}
	Chain& Shot(const std::string& name) {
		script.WaitUntil([name] {
			SaveScreenshot(gBuffer, "chain/" + name);
			return true;
		});
		return *this;
	}
	Chain& Wait(std::function<bool()> ready) {
		script.WaitUntil(std::move(ready));
		return *this;
	}
	InputScript& script;
};

/// The main menu is up once the cursor exists and the loading screens are gone.
bool MainMenuShown() {
	return gMouse != nullptr && gMouse->visible;
}

/// Runs Main with the script in a child; the child's faults. The program ends its process
/// through its shutdown, so the script's last steps judge the run (Verdict).
int RunProgram(InputScript& script) {
	return RunInChild([&] {
		InstallInputScript(&script);
		Main();
		return int(FAULT_MAIN);
	});
}

/// A step for the main menu at the end of a run: gGame is null, the checks found nothing
/// and no memory is lost; otherwise the child ends at once with what was found.
void Verdict(InputScript& script, const std::function<int()>& checks) {
	script.WaitUntil([checks] {
		int faults = checks();
		if (gGame) faults |= FAULT_GAME_LEFT;
#if defined(__SANITIZE_ADDRESS__)
		if (__lsan_do_recoverable_leak_check() != 0) faults |= FAULT_LEAKS;
#endif
		if (faults != 0) _exit(faults);
		return true;
	});
}

/// The log ends with EOF and holds no error.
void ExpectCleanLog() {
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	for (const std::string& line : log) EXPECT_NE(0u, line.rfind("(EE)", 0)) << line;
}

using SinglePlayerChainTest = FolderTest;

/// What the game holds once it runs: player 2 without credits and units, player 1's units
/// round the landing field, the bought vehicle with its raised value.
int CheckLanding(int field_x, int field_y) {
	if (!gGame || gGame->players.count != 2) return FAULT_GAME_STATE;
	Player* const local = gGame->players[0];
	Player* const second = gGame->players[1];
	if (gGame->active_player != local || local->number != 1 || second->number != 2) return FAULT_GAME_STATE;
	if (second->name != "Player 2" || second->credits != 0 || second->vehicles) return FAULT_GAME_STATE;
	if (local->credits >= 100 || local->credits < 0) return FAULT_GAME_STATE;
	int bought = 0;
	for (Vehicle* v = local->vehicles; v; v = v->next) {
		if (std::abs(v->posX - field_x) > 4 || std::abs(v->posY - field_y) > 4) return FAULT_GAME_STATE;
		const UnitData& loaded = v->typ->data;
		// The bought type's values were raised: its version and one of its values.
		if (v->data.version > loaded.version) ++bought;
	}
	return bought >= 1 ? 0 : FAULT_GAME_STATE;
}

TEST_F(SinglePlayerChainTest, NewGameFromTheMainMenuAndBack) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(400000);
	Chain chain(script);
	int field_x = -1, field_y = -1;
	bool game_checked = false;
	int game_faults = 0;
	chain.Wait(MainMenuShown).script.Hold(5);
	// A name typed with a hash mark: the game's player has it without.
	chain.Wait([] {
		gSettings.PlayerName = "Ad#a";
		return true;
	});
	chain.Shot("main_menu").Click(kMenuX, kSinglePlayerY).Shot("single_player_menu");
	chain.Click(kMenuX, kNewGameY).Shot("game_options").Click(kOkX, kButtonY);
	chain.Click(80, 145).Shot("planet_selection").Click(kOkX, kButtonY);
	chain.Shot("player_selection").Click(kOkX, kButtonY);
	// Hangar: the first click on row 0 buys that type; then the plus of every row once.
	chain.Click(500, 75);
	for (int row = 0; row < 8; ++row) chain.Click(310, 302 + 19 * row);
	chain.Shot("hangar").Click(kHangarDoneX, kHangarDoneY);
	// Landing: the pointer onto the allowed field nearest the middle of the map.
	chain.Shot("landing_selection");
	chain.Wait([&] {
		if (!gGame || !gGame->map) return false;
		const int size = gGame->map->size;
		for (int d = 0; d < size && field_x < 0; ++d)
			for (int y = size / 2 - d; y <= size / 2 + d && field_x < 0; ++y)
				for (int x = size / 2 - d; x <= size / 2 + d && field_x < 0; ++x) {
					const int px = 180 + x * 448 / size + 448 / size / 2, py = 18 + y * 448 / size + 448 / size / 2;
					if (x >= 0 && y >= 0 && x < size && y < size && LandingAllowedAt(px, py, gGame->map)) {
						field_x = x;
						field_y = y;
						script.Warp(px, py);
					}
				}
		return true;
	});
	script.Hold(3).Press().Hold(3).Release().Hold(20);
	chain.Wait([&] {
		game_checked = true;
		game_faults = CheckLanding(field_x, field_y);
		if (gGame && gGame->players.count > 0) {
			if (gGame->players[0]->name != "Ada") game_faults |= FAULT_GAME_STATE;
			// Renamed during the game (the preferences do so): the next game takes it.
			gGame->players[0]->name = "Renamed";
		}
		return true;
	});
	chain.Shot("game");
	// The exit key and Yes, then Exit in the main menu.
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	chain.Shot("leave_game").Click(kYesX, kYesY);
	script.Hold(30);
	chain.Shot("main_menu_again");
	Verdict(script, [&] {
		const int name = gSettings.PlayerName == "Renamed" ? 0 : FAULT_GAME_STATE;
		return (game_checked ? 0 : FAULT_NO_GAME) | game_faults | name;
	});
	chain.Click(kMenuX, kMenuBackY);
	const int faults = RunProgram(script);
	EXPECT_EQ(0, faults) << "see ChainFault";
	ExpectCleanLog();
}

TEST_F(SinglePlayerChainTest, EarlyExitsEndInTheMainMenu) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(400000);
	Chain chain(script);
	chain.Wait(MainMenuShown).script.Hold(5);
	// Back on the options, on the planet and on the player screen: each leads to the main
	// menu, where Single player starts again.
	chain.Click(kMenuX, kSinglePlayerY).Click(kMenuX, kNewGameY).Click(kBackX, kButtonY);
	chain.Click(kMenuX, kSinglePlayerY).Click(kMenuX, kNewGameY).Click(kOkX, kButtonY).Click(kBackX, kButtonY);
	chain.Click(kMenuX, kSinglePlayerY).Click(kMenuX, kNewGameY).Click(kOkX, kButtonY);
	chain.Click(80, 145).Click(kOkX, kButtonY).Click(kBackX, kButtonY);
	// Training shows the notice; Back on the load screen shows the menu again; Back there
	// and Exit.
	chain.Click(kMenuX, kSinglePlayerY).Click(kMenuX, 204).Shot("training_notice").Click(325, 320);
	chain.Click(kMenuX, 274).Shot("load_screen").Click(400, 455);
	chain.Shot("single_player_after_load").Click(kMenuX, kMenuBackY);
	Verdict(script, [] { return 0; });
	chain.Click(kMenuX, kMenuBackY);
	const int faults = RunProgram(script);
	EXPECT_EQ(0, faults) << "see ChainFault";
	ExpectCleanLog();
}

}  // namespace
