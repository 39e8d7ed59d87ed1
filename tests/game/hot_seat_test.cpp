// The rules of the hot-seat turn passing: the order of the turns and the end of the round,
// every player's own HUD, the messages, the settlement and research of each player when
// his turn begins, the refresh of his units and the announcement of a cheat.

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/hud.h"
#include "tests/world/base_fixture.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/player.h"

namespace {

class HotSeatTest : public BaseTest {
protected:
	void SetUp() override {
		BaseTest::SetUp();
		gGame->hot_seat = true;
		gGame->hot_seat_player = 0;
	}
	void TearDown() override {
		for (Player*& player : extra) {
			player->ClearUnitsFromMap(map->fields, map->size * map->size);
			gGame->RemovePlayer(player);
			delete player;
		}
		extra.clear();
		BaseTest::TearDown();
	}
	/// A third (fourth, ...) player with his maps, last in the turn order.
	Player* AddPlayer(const std::string& name) {
		Player* const player = new Player(name, nullptr, gGame->players.count);
		player->InitMaps(map->size);
		gGame->players.Add(player);
		extra.push_back(player);
		return player;
	}
	/// A gold store with gold and a working gold user: each settlement of the player's base
	/// turns 2 gold into 2 credits.
	void GiveGoldIncome(int player, int x) {
		Building* const store = Place(x, 2, B_GOLD_STORE, player);
		Building* const user = Place(x + 1, 2, B_GOLD_USER, player);
		ASSERT_TRUE(user->StartWork(false));
		store->sub_base->AddGold(20);
	}
	/// What one hand-over does without the screen: the swap, then the incoming turn's start.
	bool PassTurn() {
		const bool round = gGame->SwapHotSeatPlayer();
		gGame->BeginHotSeatTurn();
		return round;
	}
	std::vector<Player*> extra;
};

TEST_F(HotSeatTest, TheTurnRunsThroughThePlayersAndOnlyTheWrapCompletesTheRound) {
	Player* const third = AddPlayer("Green");
	const struct {
		int index;
		bool round;
		Player* active;
	} steps[] = {{1, false, players[1]}, {2, false, third}, {0, true, players[0]}, {1, false, players[1]}};
	for (const auto& step : steps) {
		EXPECT_EQ(step.round, gGame->SwapHotSeatPlayer()) << step.index;
		EXPECT_EQ(step.index, gGame->hot_seat_player);
		EXPECT_EQ(step.active, gGame->active_player) << step.index;
	}
}

TEST_F(HotSeatTest, EachPlayerKeepsHisOwnViewAndOnlyAnotherZoomAsksForARescale) {
	Player* const third = AddPlayer("Green");
	Hud& shown = *gGame->hud;
	shown.zoom = shown.scaled_zoom = 64;
	shown.offset_x = 640;
	shown.offset_y = 128;
	shown.grid = 1;
	players[1]->hud.zoom = players[1]->hud.scaled_zoom = 32;
	players[1]->hud.offset_x = 64;
	players[1]->hud.survey = 1;
	third->hud.zoom = third->hud.scaled_zoom = 32;
	third->hud.offset_y = 320;

	gGame->SwapHotSeatPlayer();
	EXPECT_EQ(32, shown.zoom);
	EXPECT_EQ(-1, shown.scaled_zoom) << "the pictures are made for 64";
	EXPECT_EQ(64, shown.offset_x);
	EXPECT_EQ(1, shown.survey);
	EXPECT_EQ(0, shown.grid);
	EXPECT_EQ(640, players[0]->hud.offset_x);
	EXPECT_EQ(128, players[0]->hud.offset_y);
	EXPECT_EQ(1, players[0]->hud.grid);
	shown.scaled_zoom = shown.zoom;  // what the screen's rescale leaves

	gGame->SwapHotSeatPlayer();
	EXPECT_EQ(32, shown.scaled_zoom) << "the same zoom: no rescale";
	EXPECT_EQ(320, shown.offset_y);
	EXPECT_EQ(0, shown.survey);

	gGame->SwapHotSeatPlayer();
	EXPECT_EQ(-1, shown.scaled_zoom) << "back to 64";
	EXPECT_EQ(640, shown.offset_x);
	EXPECT_EQ(1, shown.grid);
}

TEST_F(HotSeatTest, TheMessagesOfTheLastTurnAreGone) {
	gGame->AddMessage("one");
	gGame->AddMessage("two");
	gGame->SwapHotSeatPlayer();
	EXPECT_EQ(0, gGame->messages.count);
}

TEST_F(HotSeatTest, EveryPlayerIsSettledAndResearchesOncePerRound) {
	GiveGoldIncome(0, 2);
	GiveGoldIncome(1, 8);
	for (Player* player : players) player->research[0].centres = 1;
	const int points = players[0]->research[0].points_left;
	ASSERT_EQ(points, players[1]->research[0].points_left);
	Vehicle* const tank = Drive(V_TANK, 5, 8, 1);
	tank->data.speed = 0;

	// The second player's turn: his base, his research and his units.
	EXPECT_FALSE(PassTurn());
	EXPECT_EQ(2, players[1]->credits);
	EXPECT_EQ(points - 1, players[1]->research[0].points_left);
	EXPECT_EQ(tank->data.max_speed, tank->data.speed);
	EXPECT_EQ(0, players[0]->credits);
	EXPECT_EQ(points, players[0]->research[0].points_left);

	// Back to the first: the end of the round settles him, and him alone.
	EXPECT_TRUE(PassTurn());
	EXPECT_EQ(0, players[0]->credits);
	engine->EndPlayerTurn(players[0]->number);
	engine->CheckEndRound();
	EXPECT_EQ(2, gGame->round);
	EXPECT_EQ(2, players[0]->credits);
	EXPECT_EQ(points - 1, players[0]->research[0].points_left);
	EXPECT_EQ(2, players[1]->credits);
	EXPECT_EQ(points - 1, players[1]->research[0].points_left);
}

TEST_F(HotSeatTest, ACheatIsToldToEveryOtherPlayerUntilTheCheatersTurn) {
	Player* const third = AddPlayer("Red B");
	const std::string text = "Red B cheated \"Credits\"";
	gGame->cheat_text = text;
	gGame->cheat_player = third->name;
	// Red's name is the start of the cheater's: he is told all the same.
	const struct {
		Player* incoming;
		bool told;
		bool kept;
	} steps[] = {{players[1], true, true}, {third, false, false}, {players[0], false, false}};
	gGame->hot_seat_player = 0;
	for (const auto& step : steps) {
		PassTurn();
		ASSERT_EQ(step.incoming, gGame->active_player);
		const bool told = gGame->messages.count > 0 && gGame->messages[gGame->messages.count - 1]->text == text;
		EXPECT_EQ(step.told, told) << step.incoming->name;
		EXPECT_EQ(step.kept, !gGame->cheat_text.empty()) << step.incoming->name;
	}
	gGame->cheat_text = text;
	gGame->cheat_player = third->name;
	PassTurn();  // to Blue
	EXPECT_EQ(text, gGame->messages[gGame->messages.count - 1]->text);
	EXPECT_EQ(1, gGame->messages.count);
}

}  // namespace
