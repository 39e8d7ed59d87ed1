// A hot-seat game through the whole program on the generated tree, driven by a script:
// the main menu, Multi player, new hot-seat game, the two players, planet and options,
// each player's notice, hangar and landing, the game with the turn passing from one to the
// other (each with his own view, settled and researching), a player who drops out when
// defeated, and back to the main menu. The run is a child process, as the program ends
// through its shutdown.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/log.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "menus/landing_selection.h"
#include "tests/menus/program_chain.h"
#include "tests/menus/screenshot.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// Button centres on the 640 x 480 window.
const int kMenuX = 490;
const int kMultiPlayerY = 239;    // main menu
const int kHotSeatNewY = 274;     // multi-player menu
const int kExitY = 379;           // main menu Exit
const int kOkX = 490, kButtonY = 454;
const int kNoticeX = 325, kNoticeY = 324;
const int kYesX = 325, kYesY = 288;
const int kHangarDoneX = 485, kHangarDoneY = 463;
const int kEndX = 425, kEndY = 12;
const int kGridToggleX = 140, kGridToggleY = 322;

/// What the child found; its exit code is the sum.
enum ChainFault {
	FAULT_SETUP = 2,         ///< the players are not as the set-up makes them
	FAULT_TURNS = 4,         ///< a hand-over went wrong (player, view, settlement, research)
	FAULT_DEFEAT = 8,        ///< the defeated player did not drop out
	FAULT_NOT_REACHED = 16,  ///< the script never got to the last check of the game
};

/// The players of the running game.
Player* PlayerAt(int index) {
	return gGame && index < gGame->players.count ? gGame->players[index] : nullptr;
}

/// The chain with the hot-seat hand-over.
/// Destroys every building of the player, as an enemy would; false when one stays.
bool DestroyAllBuildings(Player* player) {
	while (player && player->buildings) {
		const Building* const building = player->buildings;
		gGame->engine->DestroyBuildingOn(building->posY * gGame->map->size + building->posX);
		if (player->buildings == building) return false;
	}
	return player != nullptr;
}

class HotSeatChain : public ScriptChain {
public:
	explicit HotSeatChain(InputScript& s) : ScriptChain(s, "hot_seat") {}
	/// End, the next player's notice (looked at while it is up), and OK.
	ScriptChain& EndTurn(const std::string& shot, std::function<bool()> at_notice) {
		Click(kEndX, kEndY).script.Hold(10);
		Shot(shot).Check(FAULT_TURNS, std::move(at_notice));
		return Click(kNoticeX, kNoticeY);
	}
	/// From the main menu to the first turn of a two-player game: the players, the first
	/// planet, the options, then each player's notice, hangar (the first buys the first
	/// type) and landing, and the first player's notice again.
	void StartTwoPlayers() {
		Wait(MainMenuShown).script.Hold(5);
		Click(kMenuX, kMultiPlayerY).Click(kMenuX, kHotSeatNewY).Shot("player_selection");
		Click(kOkX, kButtonY).Click(80, 145).Shot("planet_selection").Click(kOkX, kButtonY);
		Shot("game_options").Click(kOkX, kButtonY);
		Shot("notice_first_player").Click(kNoticeX, kNoticeY);
		Check(FAULT_SETUP, [this] {
			credits = PlayerAt(0) ? PlayerAt(0)->credits : -1;
			return credits > 0;
		});
		Click(500, 75).Shot("hangar_first_player").Click(kHangarDoneX, kHangarDoneY).Land(0.5, 0.5);
		// The second player's credits are his own.
		Shot("notice_second_player").Click(kNoticeX, kNoticeY);
		Check(FAULT_SETUP, [this] {
			return PlayerAt(1) && PlayerAt(1)->credits == credits && PlayerAt(0)->credits < credits;
		});
		Click(kHangarDoneX, kHangarDoneY).Land(0.2, 0.2);
		Shot("notice_game_start").Click(kNoticeX, kNoticeY).script.Hold(20);
	}
	/// The options' credits, as the first player had them before his hangar.
	int credits = -1;
};

using HotSeatChainTest = FolderTest;

TEST_F(HotSeatChainTest, TwoPlayersTakeTheirTurnsAndOneDropsOut) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(600000);
	HotSeatChain chain(script);
	int points = -1;
	bool reached = false;
	chain.StartTwoPlayers();

	// The game: two players numbered 1 and 2 in the colours of slots 0 and 1, the first
	// on turn; both research one area.
	chain.Check(FAULT_SETUP, [&] {
		Player* const first = PlayerAt(0);
		Player* const second = PlayerAt(1);
		if (!gGame || gGame->players.count != 2 || !gGame->hot_seat || gGame->turn_player != 2) return false;
		if (first->number != 1 || second->number != 2 || gGame->active_player != first) return false;
		if (first->color != gColourSurfaces[0] || second->color != gColourSurfaces[1]) return false;
		if (!first->vehicles || !first->buildings || !second->buildings) return false;
		for (Player* player : {first, second}) player->research[0].centres = 1;
		points = first->research[0].points_left;
		return points == second->research[0].points_left;
	});
	// The first player switches the grid on: his view only.
	chain.Click(kGridToggleX, kGridToggleY).Shot("first_turn");
	chain.EndTurn("notice_second_turn", [&] {
		return gGame->active_player == PlayerAt(1) && gGame->hot_seat_player == 1 && gGame->hud->grid == 0 &&
		       PlayerAt(0)->hud.grid == 1 && gGame->round == 1 && gGame->engine->end_turn_count == 0;
	});
	chain.script.Hold(10);
	chain.Shot("second_turn").Check(FAULT_TURNS, [&] {
		return PlayerAt(1)->research[0].points_left == points - 1 && PlayerAt(0)->research[0].points_left == points;
	});
	chain.EndTurn("notice_first_again", [&] { return gGame->active_player == PlayerAt(0) && gGame->hud->grid == 1; });
	chain.script.Hold(10);
	chain.Check(FAULT_TURNS, [&] {
		return gGame->round == 2 && PlayerAt(0)->research[0].points_left == points - 1 &&
		       PlayerAt(1)->research[0].points_left == points - 1 && !gGame->hud->turn_ended;
	});
	chain.Shot("second_round");

	// The second player loses every building: at the end of the round he drops out.
	chain.Check(FAULT_DEFEAT, [] { return DestroyAllBuildings(PlayerAt(1)); });
	chain.EndTurn("notice_defeated_player", [&] { return gGame->active_player == PlayerAt(1); });
	chain.script.Hold(10);
	chain.EndTurn("notice_after_defeat", [&] { return gGame->active_player == PlayerAt(0); });
	chain.script.Hold(20);
	chain.Shot("defeat").Check(FAULT_DEFEAT, [&] {
		return gGame->round == 3 && gGame->players.count == 1 && gGame->active_player == PlayerAt(0) &&
		       gGame->hot_seat_player == 0;
	});
	// Alone, his End brings his own notice and the next round.
	chain.EndTurn("notice_alone", [&] { return gGame->active_player == PlayerAt(0); });
	chain.script.Hold(10);
	chain.Check(FAULT_DEFEAT, [&] {
		reached = true;
		return gGame->round == 4;
	});
	// The exit key and Yes, then Exit in the main menu.
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	chain.Click(kYesX, kYesY);
	script.Hold(30);
	chain.Shot("main_menu_again");
	AddVerdict(script, [&] { return chain.faults | (reached ? 0 : FAULT_NOT_REACHED); });
	chain.Click(kMenuX, kExitY);
	const int faults = RunProgram(script);
	EXPECT_EQ(0, faults) << "see ChainFault";
	ExpectCleanLog();
}

}  // namespace

namespace {

TEST_F(HotSeatChainTest, WhenThePlayerOnTurnIsDefeatedTheNextTakesOverBehindHisNotice) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(600000);
	HotSeatChain chain(script);
	bool reached = false;
	chain.StartTwoPlayers();
	// The first player switches the grid on and loses every building in his turn.
	chain.Click(kGridToggleX, kGridToggleY);
	chain.Check(FAULT_DEFEAT, [] { return DestroyAllBuildings(PlayerAt(0)); });
	chain.EndTurn("notice_second_before_defeat", [] { return gGame->active_player == PlayerAt(1); });
	chain.script.Hold(10);
	// His turn comes round again: the end of the round takes him out, and the second
	// player's notice shows on his own view.
	chain.EndTurn("notice_first_defeated", [] { return gGame->players.count == 2; });
	chain.script.Hold(10);
	chain.Shot("notice_take_over").Check(FAULT_DEFEAT, [] {
		return gGame->players.count == 1 && gGame->active_player == PlayerAt(0) && PlayerAt(0)->number == 2 &&
		       gGame->hud->grid == 0 && gGame->hot_seat_player == 0 && gGame->round == 2;
	});
	chain.Click(kNoticeX, kNoticeY).script.Hold(10);
	chain.Shot("take_over").Check(FAULT_DEFEAT, [] {
		return gGame->hud->grid == 0;
	});
	chain.EndTurn("notice_alone_after_take_over", [] { return gGame->active_player == PlayerAt(0); });
	chain.script.Hold(10);
	chain.Check(FAULT_DEFEAT, [&] {
		reached = true;
		return gGame->round == 3 && gGame->players.count == 1;
	});
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	chain.Click(kYesX, kYesY);
	script.Hold(30);
	AddVerdict(script, [&] { return chain.faults | (reached ? 0 : FAULT_NOT_REACHED); });
	chain.Click(kMenuX, kExitY);
	const int faults = RunProgram(script);
	EXPECT_EQ(0, faults) << "see ChainFault";
	ExpectCleanLog();
}

TEST_F(HotSeatChainTest, BackOnAnySetUpScreenEndsInTheMainMenuWithNothingLeft) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	const int kBackX = 150;
	InputScript script(400000);
	HotSeatChain chain(script);
	chain.Wait(MainMenuShown).script.Hold(5);
	// Back on the players, on the planet, and on the options (the map is loaded by then).
	chain.Click(kMenuX, kMultiPlayerY).Click(kMenuX, kHotSeatNewY).Click(kBackX, kButtonY);
	chain.Click(kMenuX, kMultiPlayerY).Click(kMenuX, kHotSeatNewY).Click(kOkX, kButtonY).Click(kBackX, kButtonY);
	chain.Click(kMenuX, kMultiPlayerY).Click(kMenuX, kHotSeatNewY).Click(kOkX, kButtonY);
	chain.Click(80, 145).Click(kOkX, kButtonY).Shot("options_before_back").Click(kBackX, kButtonY);
	chain.Shot("main_menu_after_back");
	AddVerdict(script, [] { return 0; });
	chain.Click(kMenuX, kExitY);
	const int faults = RunProgram(script);
	EXPECT_EQ(0, faults) << "see ChainFault";
	ExpectCleanLog();
}

}  // namespace
