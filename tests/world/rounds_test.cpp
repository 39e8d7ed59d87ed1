// Ends of turn and of rounds: the turn count, the order of the refreshes, shields, the
// turn-start report, turn passing, defeats in every kind of game, the host's waits for its
// clients, the ping and the engine log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "core/input_script.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "game/savegame.h"
#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"
#include "world/attack_job.h"
#include "world/move_job.h"
#include "world/round_wait.h"

namespace {

/// The game's messages of this test, in order (they reach the debug log for now).
std::vector<std::string> Messages() {
	std::vector<std::string> messages;
	for (const std::string& line : ReadLogLines("orvs.log")) {
		if (line.rfind("(DD): ", 0) == 0) messages.push_back(line.substr(6));
	}
	return messages;
}

/// Starts the message log afresh: nothing is read from before.
void ClearMessages() {
	LogRestart();
	std::remove("orvs.log");
}

/// The sent messages of one type.
std::vector<std::string> SentOfType(const TestLink& link, int type) {
	std::vector<std::string> sent;
	const std::string prefix = std::to_string(type) + ":";
	for (const std::string& message : link.Sent()) {
		if (message.rfind(prefix, 0) == 0) sent.push_back(message.substr(prefix.size()));
	}
	return sent;
}

class RoundsTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		gSettings.EnableDebug = true;
		gSettings.Enabled = true;
		gSettings.EnableAutosave = false;
		ClearMessages();
	}
	void TearDown() override {
		InstallInputScript(nullptr);
		EngineWorld::TearDown();
	}
	/// A building every player keeps, so that nobody is defeated by accident.
	void GiveBuildings() {
		for (int i = 0; i < 2; i++) engine->AddBuilding(1 + 4 * i, 14, BType(B_SMALL), players[i], true);
	}
};

TEST_F(RoundsTest, TwoEndsOfTurnInOnePassEndOneRound) {
	StartGame(16);
	GiveBuildings();
	gGame->wait_for_turn_end = true;
	gGame->hud->turn_ended = true;
	gGame->hud->end_pressed = true;
	engine->EndPlayerTurn(0);
	engine->EndPlayerTurn(1);
	EXPECT_EQ(2, engine->end_turn_count);
	engine->CheckEndRound();
	engine->CheckEndRound();
	EXPECT_EQ(2, gGame->round);
	EXPECT_EQ(0, engine->end_turn_count);
	EXPECT_FALSE(gGame->wait_for_turn_end);
	EXPECT_FALSE(gGame->hud->turn_ended);
	EXPECT_FALSE(gGame->hud->end_pressed);
	EXPECT_EQ(Messages(), std::vector<std::string>({T("Text~Comp~Turn_Start") + " 2"}));
}

TEST_F(RoundsTest, DisabledUnitsWakeInOrderAndOnlySimultaneousPlayRefreshes) {
	const struct { bool hot_seat; int disabled; bool refreshed; int disabled_after; } cases[] = {
		{false, 0, true, 0}, {false, 1, true, 0}, {false, 2, false, 1}, {true, 0, false, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "hot seat " << c.hot_seat << ", disabled " << c.disabled);
		StartGame(16);
		GiveBuildings();
		gGame->hot_seat = c.hot_seat;
		Vehicle* const tank = Drive(V_TANK, 4, 4);
		tank->data.speed = 0;
		tank->data.shots = 0;
		tank->disabled = c.disabled;
		Building* const turret = Build(B_SMALL, 8, 8);
		turret->data.attack_kind = 1;
		turret->data.max_shots = 2;
		turret->data.ammo = 5;
		turret->data.shots = 0;
		turret->disabled = c.disabled;
		engine->EndPlayerTurn(0);
		engine->CheckEndRound();
		EXPECT_EQ(c.refreshed ? 8 : 0, tank->data.speed);
		EXPECT_EQ(c.refreshed ? 2 : 0, tank->data.shots);
		EXPECT_EQ(c.refreshed ? 2 : 0, turret->data.shots);
		EXPECT_EQ(c.disabled_after, tank->disabled);
		EXPECT_EQ(c.disabled_after, turret->disabled);
		EndGame();
	}
}

TEST_F(RoundsTest, ShieldsGrowOnWorkingBuildingsOnly) {
	StartGame(32);
	GiveBuildings();
	players[0]->CreateShieldMap();
	const struct { bool working; int shield, max_shield, after; } cases[] = {
		{true, 0, 25, 10}, {true, 20, 25, 25}, {true, 25, 25, 25}, {false, 0, 25, 0}, {true, 0, 0, 0},
	};
	std::vector<Building*> buildings;
	for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
		Building* const building = Build(B_SMALL, int(i) * 5, 2);
		building->is_working = cases[i].working;
		building->data.shield = cases[i].shield;
		building->data.max_shield = cases[i].max_shield;
		building->data.range = 3;
		buildings.push_back(building);
	}
	engine->EndPlayerTurn(0);
	engine->CheckEndRound();
	for (size_t i = 0; i < buildings.size(); i++) EXPECT_EQ(cases[i].after, buildings[i]->data.shield) << i;
	// The shield map covers the grown shields: around the first building, not the idle one.
	EXPECT_EQ(1, players[0]->shield_map[Offset(0, 2)]);
	EXPECT_EQ(0, players[0]->shield_map[Offset(15, 2)]);
}

TEST_F(RoundsTest, TheRoundEndFreesWaitingJobsAndHidesOverriddenDetections) {
	StartGame(16);
	GiveBuildings();
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(9, 2), false, false, false);
	ASSERT_NE(job, nullptr);
	job->end_for_turn = 1;
	Vehicle* const own = Drive(V_TANK, 3, 5);
	own->detection_override = 1;
	Vehicle* const foreign = Drive(V_TANK, 5, 5, 1);
	foreign->detection_override = 1;
	engine->EndPlayerTurn(0);
	engine->CheckEndRound();
	EXPECT_EQ(0, job->end_for_turn);
	EXPECT_EQ(job, tank->mjob);
	EXPECT_EQ(0, own->detected);
	EXPECT_EQ(0, own->detection_override);
	EXPECT_EQ(1, foreign->detected);
	EXPECT_EQ(1, foreign->detection_override);
}

TEST_F(RoundsTest, TheTurnReportCountsWhatWasFinished) {
	const struct {
		std::vector<std::string> buildings, vehicles;
		bool research;
		std::string text;
		int voices;
	} cases[] = {
		{{}, {}, false, "", 1},
		{{}, {}, true, "", 0},
		{{"Mine"}, {}, false, "Mine " + T("Text~Comp~Finished") + ".", 1},
		{{"Mine"}, {"Tank", "Tank"}, false, "Mine, 2 Tank " + T("Text~Comp~Finished2") + ".", 1},
		{{"Mine"}, {"Tank", "Tank"}, true, "Mine, 2 Tank " + T("Text~Comp~Finished2") + ".", 0},
		{{"Road", "Mine", "Road"}, {"Tank", "Boat"}, false, "2 Road, Mine, Tank, Boat " + T("Text~Comp~Finished2") + ".", 1},
	};
	StartGame(16);
	Player* const player = players[0];
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		ClearMessages();
		for (const std::string& name : c.buildings) engine->AddReport(name, false);
		for (const std::string& name : c.vehicles) engine->AddReport(name, true);
		player->research_finished = c.research;
		const int channel = gNextVoiceChannel;
		engine->MakeTurnReport();
		std::vector<std::string> expected = {T("Text~Comp~Turn_Start") + " 1"};
		if (!c.text.empty()) expected.push_back(c.text);
		EXPECT_EQ(Messages(), expected);
		EXPECT_EQ(c.voices ? NextChannel(channel, kFirstVoiceChannel, kLastVoiceChannel) : channel, gNextVoiceChannel);
		EXPECT_EQ(0, player->research_finished);
		EXPECT_EQ(0, player->vehicle_reports->count);
		EXPECT_EQ(0, player->building_reports->count);
	}
	// Reports are the active player's; without one nothing is kept.
	engine->AddReport("Tank", true);
	EXPECT_EQ(1, player->vehicle_reports->count);
	EXPECT_EQ(0, players[1]->vehicle_reports->count);
	gGame->active_player = nullptr;
	engine->AddReport("Tank", true);
	engine->MakeTurnReport();
	EXPECT_EQ(1, player->vehicle_reports->count);
}

TEST_F(RoundsTest, TurnBasedPlayPassesTheTurnAndWrapsToTheFirst) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	GiveBuildings();
	Player* const third = new Player("Green", nullptr, 5);
	third->InitMaps(16);
	gGame->players.Add(third);
	engine->AddBuilding(9, 14, BType(B_SMALL), third, true);
	gGame->turn_based = true;
	Vehicle* const blue = Drive(V_TANK, 3, 3, 1);
	blue->data.speed = 0;
	Vehicle* const red = Drive(V_TANK, 6, 3, 0);
	red->data.speed = 0;
	const struct { int on_turn, next; } cases[] = {{0, 1}, {1, 5}, {5, 0}, {3, 5}, {9, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.on_turn);
		host.Forget();
		ClearMessages();
		gGame->turn_player = c.on_turn;
		engine->EndPlayerTurn(c.on_turn);
		EXPECT_EQ(c.next, gGame->turn_player);
		EXPECT_EQ(SentOfType(host, MSG_PLAYER_TURN_END), std::vector<std::string>({std::to_string(c.on_turn)}));
		EXPECT_EQ(SentOfType(host, MSG_PLAYER_TURN), std::vector<std::string>({std::to_string(c.next)}));
		// The local player is told of nobody's turn but the others'.
		const std::vector<std::string> told = Messages();
		EXPECT_EQ(told.size(), c.next == 0 ? 0u : 1u) << (told.empty() ? "" : told[0]);
		if (c.next != 0 && !told.empty()) {
			EXPECT_EQ(told[0], (c.next == 1 ? "Blue" : "Green") + T("Text~Multiplayer~Player_Turn"));
		}
	}
	EXPECT_EQ(8, blue->data.speed);
	EXPECT_EQ(8, red->data.speed);
	// Turn-based rounds refresh no units at their end.
	red->data.speed = 0;
	engine->clients_done = 2;
	engine->CheckEndRound();
	EXPECT_EQ(0, red->data.speed);
	gGame->players.RemoveAt(2);
	gGame->RemovePlayer(third);
	delete third;
}

TEST_F(RoundsTest, SinglePlayerDefeatIsOnlyAnnounced) {
	// A name that starts with the word for a player (the second player's "Player 2", the
	// numbered seats) is not given the word a second time.
	const std::string word = T("Text~Multiplayer~Player");
	const struct {
		std::string name;
		std::string named;  ///< how the message names the player
	} cases[] = {
		{"Blue", word + " Blue"},
		{word + " 2", word + " 2"},
		{word + "s", word + " " + word + "s"},
		{word, word + " " + word},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		players[1]->name = c.name;
		engine->AddBuilding(2, 2, BType(B_SMALL), players[0], true);
		engine->AddBuilding(5, 5, BType(B_ROAD), players[1], true);
		Drive(V_TANK, 6, 6, 1);
		// The defeated player stays and is announced again every round.
		for (int round = 0; round < 2; round++) {
			ClearMessages();
			engine->CheckDefeats();
			EXPECT_EQ(Messages(), std::vector<std::string>({c.named + " " + T("Text~Comp~Defeated") + "!"}));
		}
		EXPECT_EQ(2, gGame->players.count);
		EndGame();
	}
}

TEST_F(RoundsTest, HotSeatDefeatsMoveTheTurnOn) {
	const struct {
		std::vector<bool> defeated;
		int on_turn;
		std::vector<int> left;
		int active;  ///< number of the active player afterwards, -1 none
		int index;
	} cases[] = {
		{{false, true, false}, 0, {0, 2}, 0, 0},
		{{false, true, false}, 1, {0, 2}, 2, 1},
		{{false, false, true}, 2, {0, 1}, 0, 0},
		{{true, false, false}, 2, {1, 2}, 2, 1},
		{{true, true, false}, 0, {2}, 2, 0},
		{{true, true, true}, 1, {}, -1, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "on turn " << c.on_turn << ", left " << c.left.size());
		StartGame(16);
		gGame->hot_seat = true;
		Player* const third = new Player("Green", nullptr, 2);
		third->InitMaps(16);
		gGame->players.Add(third);
		for (int i = 0; i < 3; i++) {
			Player* const player = gGame->players[i];
			if (!c.defeated[size_t(i)]) engine->AddBuilding(i * 4, 2, BType(B_SMALL), player, true);
			Vehicle* const tank = engine->AddVehicle(i * 4, 6, VType(V_TANK), player, true, false);
			if (i == 1) gGame->selected_vehicle = tank;
		}
		gGame->hot_seat_player = c.on_turn;
		gGame->active_player = gGame->players[c.on_turn];
		engine->CheckDefeats();
		std::vector<int> left;
		for (int i = 0; i < gGame->players.count; i++) left.push_back(gGame->players[i]->number);
		EXPECT_EQ(left, c.left);
		EXPECT_EQ(c.active, gGame->active_player ? gGame->active_player->number : -1);
		EXPECT_EQ(c.index, gGame->hot_seat_player);
		EXPECT_EQ(c.active < 0, gGame->quit);
		if (c.defeated[1]) {
			EXPECT_EQ(nullptr, gGame->selected_vehicle);
		}
		// Nobody's field names a deleted player's unit.
		for (int i = 0; i < 16 * 16; i++) {
			for (Vehicle* const vehicle : {map->fields[i].vehicle}) {
				if (!vehicle) continue;
				bool owner_listed = false;
				for (int p = 0; p < gGame->players.count; p++) owner_listed = owner_listed || gGame->players[p] == vehicle->owner;
				EXPECT_TRUE(owner_listed) << i;
			}
		}
		// A round still ends after the defeats, also with nobody left.
		engine->EndPlayerTurn(0);
		engine->CheckEndRound();
		EXPECT_EQ(2, gGame->round);
		const bool third_left = std::find(c.left.begin(), c.left.end(), 2) != c.left.end();
		if (third_left) gGame->players.RemoveAt(gGame->players.count - 1);
		if (third_left) delete third;
		ForgetRemovedPlayers();
		EndGame();
	}
}

TEST_F(RoundsTest, NetworkDefeatsTellTheOthers) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	host.link.expected_clients = 1;
	mkdir("saves", 0755);
	Drive(V_TANK, 2, 2, 1);
	engine->CheckDefeats();
	// The defeated local player stays (his game is saved for the others); the other goes.
	EXPECT_EQ(SentOfType(host, MSG_HOST_DEFEATED), std::vector<std::string>({""}));
	EXPECT_EQ(SentOfType(host, MSG_PLAYER_DEFEATED), std::vector<std::string>({"1"}));
	ASSERT_EQ(1, gGame->players.count);
	EXPECT_EQ(players[0], gGame->players[0]);
	EXPECT_EQ(0, host.link.expected_clients);
	// The save shows the game without him, in the defeat save's slot.
	std::string name;
	EXPECT_TRUE(ReadSavegameHeader(SaveSlotFileName(kDefeatSaveSlot), nullptr, &name, nullptr));
	EXPECT_EQ(kDefeatSaveName, name);
	ForgetRemovedPlayers();
	EXPECT_EQ(nullptr, players[1]);
	EXPECT_EQ(nullptr, Field(2, 2).vehicle);
}

TEST_F(RoundsTest, AClientEndsItsRoundWithoutWaiting) {
	const struct { bool turn_based; bool clears_end; } cases[] = {{false, true}, {true, false}};
	for (const auto& c : cases) {
		TestLink client(false);
		StartGame(16, &client.link);
		GiveBuildings();
		gGame->turn_based = c.turn_based;
		gGame->hud->turn_ended = true;
		engine->EndPlayerTurn(0);
		engine->CheckEndRound();
		EXPECT_EQ(SentOfType(client, MSG_PLAYER_TURN_END), std::vector<std::string>({"0"}));
		EXPECT_EQ(SentOfType(client, MSG_ROUND_DONE), std::vector<std::string>({""}));
		EXPECT_TRUE(SentOfType(client, MSG_SYNC_REQUEST).empty());
		EXPECT_EQ(c.clears_end, !gGame->hud->turn_ended) << c.turn_based;
		EXPECT_EQ(-1, engine->sync_number);
		EndGame();
	}
}

TEST_F(RoundsTest, ATurnByTurnHostKeepsItsEndButtonHeldUntilTheTurnComesBack) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	GiveBuildings();
	gGame->turn_based = true;
	gGame->turn_player = 0;
	// The host's own end passes the turn on: the round ends, but nothing may be ordered or
	// ended here while the other player has the turn.
	gGame->hud->turn_ended = true;
	engine->EndPlayerTurn(0);
	engine->clients_done = 1;
	engine->CheckEndRound();
	EXPECT_EQ(1, gGame->turn_player);
	EXPECT_TRUE(gGame->hud->turn_ended);
	// The other's end brings the turn back, and with it the button.
	engine->EndPlayerTurn(1);
	engine->clients_done = 1;
	engine->CheckEndRound();
	EXPECT_EQ(0, gGame->turn_player);
	EXPECT_FALSE(gGame->hud->turn_ended);
	EXPECT_EQ(3, gGame->round);
}

/// The window's side of the wait as a test sees it: each pass is one step of the script.
void PumpScript() {
	PumpEvents();
}
void Nothing() {}
const RoundWaitScreen kScriptedWaitScreen = {PumpScript, Nothing, Nothing};

class HostWaitTest : public RoundsTest {
protected:
	void TearDown() override {
		SetRoundWaitScreen(nullptr);
		RoundsTest::TearDown();
	}
	/// Ends a round of the host with the script installed; the ticks it took.
	Uint32 EndRoundWith(InputScript& script) {
		SetRoundWaitScreen(&kScriptedWaitScreen);
		InstallInputScript(&script);
		const Uint32 start = GetTicks();
		engine->EndPlayerTurn(0);
		engine->CheckEndRound();
		const Uint32 took = GetTicks() - start;
		InstallInputScript(nullptr);
		return took;
	}
};

TEST_F(HostWaitTest, TheHostWaitsForTheClientsThenForTheirRecords) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	GiveBuildings();
	host.link.expected_clients = 1;
	InputScript script(100000);
	int records_at = -1;
	script.on_pump = [&](int pump) {
		// The client's end of round comes after a while, its records later.
		if (pump == 30) engine->clients_done = 1;
		if (engine->sync_pending > 0 && pump == 190) {
			engine->sync_pending = 0;
			records_at = pump;
		}
		if (pump > 30) gTimerCounter += 1;  // a timer tick in every pass: every fourth has the 200 ms flag
	};
	EndRoundWith(script);
	EXPECT_EQ(190, records_at);
	EXPECT_EQ(0, engine->clients_done);
	EXPECT_EQ(1, engine->sync_number);
	// One request after the ends of round, again after every 20 flags while records are due:
	// the 160 passes of pumps 31 to 190 hold 40 flags and ask twice more.
	EXPECT_EQ(SentOfType(host, MSG_SYNC_REQUEST), std::vector<std::string>({"0", "0", "0"}));
}

TEST_F(HostWaitTest, TheHostHearsTheRecordsThatArriveWhileItWaitsForThem) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	GiveBuildings();
	host.link.expected_clients = 1;
	// The client's end of round is in: the host goes straight to asking for the records.
	engine->clients_done = 1;
	// Blue's player record, the last of his answer: credits 77, zoom 64, all else 0.
	std::string record = "1#1#77";
	for (int field = 3; field < 53; field++) record += field == 17 ? "#64" : "#0";
	InputScript script(100000);
	bool answered = false;
	script.on_pump = [&](int) {
		if (engine->sync_pending > 0 && !answered) answered = host.SendFromPeer(MSG_SYNC_PLAYER, record);
		// The clock runs, so a host that never hears the answer gives up after 1200 passes.
		script.Advance(50);
	};
	const Uint32 took = EndRoundWith(script);
	EXPECT_TRUE(answered);
	EXPECT_LT(took, 60000u);
	EXPECT_FALSE(LogHas("(WW): The clients' state records did not come in time: the round goes on without them"));
	EXPECT_EQ(77, players[1]->credits);
	EXPECT_EQ(1, engine->sync_number);
	EndGame();
}

TEST_F(HostWaitTest, ALostOrSilentClientDoesNotHoldTheHostForEver) {
	const struct { bool lose_client; } cases[] = {{true}, {false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.lose_client ? "lost" : "silent");
		TestLink host(true);
		ASSERT_TRUE(host.connected());
		StartGame(16, &host.link);
		GiveBuildings();
		host.link.expected_clients = 1;
		ClearMessages();
		InputScript script(1000);
		script.on_pump = [&](int pump) {
			if (c.lose_client && pump == 50) host.link.client_count = 0;
			// A silent client: the clock runs a second a pass.
			if (!c.lose_client) script.Advance(1000);
		};
		const Uint32 took = EndRoundWith(script);
		if (c.lose_client) {
			EXPECT_LT(took, 1000u);
			EXPECT_TRUE(LogHas("(WW): A client left during the end of the round: the round goes on without it"));
		} else {
			EXPECT_GE(took, 60000u);
			EXPECT_TRUE(LogHas("(WW): The clients' ends of round did not come in time: the round goes on without them"));
			EXPECT_TRUE(LogHas("(WW): The clients' state records did not come in time: the round goes on without them"));
		}
		EXPECT_EQ(1, engine->sync_number);
		EXPECT_EQ(2, gGame->round);
		host.link.client_count = 1;
		EndGame();
	}
}

TEST_F(RoundsTest, PingsGoOnlyOverALinkAndReplaceTheLastOnes) {
	StartGame(16);
	engine->StartPing();
	EXPECT_EQ(nullptr, engine->ping_records);
	EndGame();

	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	InputScript script(1000);
	InstallInputScript(&script);
	const Uint32 start = GetTicks();
	engine->StartPing();
	// Ten pauses of 10 ms between the hundred pings.
	EXPECT_EQ(100u, GetTicks() - start);
	InstallInputScript(nullptr);
	ASSERT_NE(nullptr, engine->ping_records);
	ASSERT_EQ(1, engine->ping_records->count);
	EXPECT_EQ(1, engine->ping_records->Get(0)->player_number);
	const std::vector<std::string> pings = SentOfType(host, MSG_PING);
	ASSERT_EQ(100u, pings.size());
	EXPECT_EQ("0", pings.front());
	EXPECT_EQ("99", pings.back());
	engine->ping_records->Get(0)->count = 7;
	engine->StartPing();
	EXPECT_EQ(0, engine->ping_records->Get(0)->count);
}

TEST_F(RoundsTest, TheEngineLogStartsEmptyAndStops) {
	StartGame(16);
	WriteFile("engine.log", "old lines\n");
	engine->StartLog();
	ASSERT_NE(nullptr, engine->log_file);
	ASSERT_NE(nullptr, engine->log_lines);
	EXPECT_EQ("", ReadFile("engine.log"));
	engine->StartLog();
	ASSERT_NE(nullptr, engine->log_file);
	engine->StopLog();
	EXPECT_EQ(nullptr, engine->log_file);
	EXPECT_EQ(nullptr, engine->log_lines);
	engine->StopLog();
	// A log that cannot be opened stays off and says so.
	std::remove("engine.log");
	ASSERT_EQ(0, mkdir("engine.log", 0755));
	engine->StartLog();
	EXPECT_EQ(nullptr, engine->log_file);
	EXPECT_EQ(nullptr, engine->log_lines);
	// Left open, the engine closes it at its end.
	rmdir("engine.log");
	engine->StartLog();
	EXPECT_NE(nullptr, engine->log_file);
}

TEST_F(RoundsTest, ADefeatedPlayersRunningJobsEndWithHim) {
	StartGame(16);
	gGame->hot_seat = true;
	engine->AddBuilding(1, 14, BType(B_SMALL), players[0], true);
	Vehicle* const target = Drive(V_TANK, 6, 6, 0);
	Vehicle* const mover = Drive(V_TANK, 2, 2, 1);
	Vehicle* const shooter = Drive(V_TANK, 6, 7, 1);
	shooter->data.shots = 2;
	shooter->data.ammo = 5;
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(2, 2), Offset(9, 2), false, false, false));
	Tick();
	AddAttackJob(*engine, Offset(6, 7), Offset(6, 6), false, false, false, false, false);
	ASSERT_EQ(1, engine->attack_jobs->count);
	gGame->selected_vehicle = mover;
	engine->CheckDefeats();
	ForgetRemovedPlayers();
	ASSERT_EQ(nullptr, players[1]);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	// The jobs run on without their units: nothing moves, nothing strikes (ASan watches).
	for (int i = 0; i < 20; i++) Tick();
	EXPECT_EQ(20, target->data.hit_points);
	EXPECT_EQ(0, engine->attack_jobs->count);
	EXPECT_FALSE(engine->HasActiveMoveJobs());
	engine->EndPlayerTurn(0);
	engine->CheckEndRound();
	EXPECT_EQ(nullptr, engine->move_jobs);
}

/// Ticks the engine until the vehicle stands one pixel step short of its next field.
void StepToTheLastPixelStep(const std::function<void()>& tick, const Vehicle& vehicle) {
	for (int i = 0; i < 200 && std::abs(vehicle.offX) + std::abs(vehicle.offY) < kFieldPixels - 16; i++) tick();
}

// The host ends a client's one-field move with its announcement even when the client's end
// of turn, and with it the end of the round, comes in the pass in which the vehicle arrives
// or in a pass before the job's next tick; the host's copy loses its active mark as well.
TEST_F(RoundsTest, TheHostAnnouncesAMovesEndThatTheRoundOvertakes) {
	enum When { IN_THE_ARRIVAL_PASS, BETWEEN_TICKS, AFTER_THE_NEXT_TICK };
	for (const When when : {IN_THE_ARRIVAL_PASS, BETWEEN_TICKS, AFTER_THE_NEXT_TICK}) {
		SCOPED_TRACE(when);
		TestLink host(true);
		ASSERT_TRUE(host.connected());
		StartGame(16, &host.link);
		GiveBuildings();
		engine->clients_done = 1;
		Vehicle* const tank = Drive(V_TANK, 2, 2, 1);
		tank->dir = 2;
		const std::string here = std::to_string(Offset(2, 2)), there = std::to_string(Offset(3, 2));
		host.link.AppendReceived(ReceivedGameMessage(MSG_REQUEST_MOVE_JOB, here + "#" + there + "#0", 0));
		StepToTheLastPixelStep([this] { Tick(); }, *tank);
		ASSERT_EQ(Field(2, 2).vehicle, tank);
		GameMessage* const turn_end = ReceivedGameMessage(MSG_PLAYER_TURN_END, "1", 0);
		if (when == IN_THE_ARRIVAL_PASS) host.link.AppendReceived(turn_end);
		Tick();
		ASSERT_EQ(Field(3, 2).vehicle, tank);
		if (when == BETWEEN_TICKS) host.link.AppendReceived(turn_end);
		if (when == BETWEEN_TICKS) engine->Run();
		if (when == AFTER_THE_NEXT_TICK) {
			Tick();
			host.link.AppendReceived(turn_end);
			engine->Run();
		}
		ASSERT_EQ(1, engine->end_turn_count);
		engine->CheckEndRound();
		ASSERT_EQ(2, gGame->round);
		EXPECT_EQ(SentOfType(host, MSG_MOVE_JOB_FINISHED), std::vector<std::string>({there + "#0"}));
		EXPECT_EQ(0, tank->mj_active);
		EXPECT_EQ(nullptr, tank->mjob);
		EXPECT_EQ(nullptr, engine->move_jobs);
		EXPECT_FALSE(engine->HasActiveMoveJobs());
		// The end is told once.
		Tick();
		EXPECT_EQ(1u, SentOfType(host, MSG_MOVE_JOB_FINISHED).size());
		EndGame();
	}
}

// A client's constructor on a build path starts its next site when its step ends, even
// when the host's end of turn ends the round in that very pass.
TEST_F(RoundsTest, AConstructorStartsBuildingOnArrivalWhenTheRoundEndsInThatPass) {
	TestLink client(false);
	StartGame(16, &client.link);
	GiveBuildings();
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	builder->dir = 2;
	builder->build_path = 1;
	builder->building_typ = B_ROAD;
	builder->build_round_start = 1;
	builder->path_step_costs = 2;
	builder->data.cargo = 20;
	builder->bandx = 5;
	builder->bandy = 2;
	const std::string here = std::to_string(Offset(2, 2)), there = std::to_string(Offset(3, 2));
	client.link.AppendReceived(ReceivedGameMessage(MSG_ADD_MOVE_JOB, here + "#" + there + "#0"));
	StepToTheLastPixelStep([this] { Tick(); }, *builder);
	ASSERT_NE(nullptr, builder->mjob);
	ASSERT_TRUE(builder->mjob->build_on_arrival);
	client.link.AppendReceived(ReceivedGameMessage(MSG_PLAYER_TURN_END, "1"));
	Tick();
	ASSERT_EQ(1, engine->end_turn_count);
	engine->CheckEndRound();
	ASSERT_EQ(2, gGame->round);
	EXPECT_EQ(1, builder->is_building);
	EXPECT_EQ(1, builder->build_rounds);
	EXPECT_EQ(2, builder->build_costs);
	EXPECT_EQ(SentOfType(client, MSG_START_BUILD),
		std::vector<std::string>({here + "#" + std::to_string(B_ROAD) + "#1#2#5#2"}));
	EXPECT_EQ(nullptr, engine->move_jobs);
	EndGame();
}

// Turn by turn the host takes a client's end of turn only while that client is on turn: an
// end sent out of turn is refused and leaves the turn where it is.
TEST_F(RoundsTest, ATurnByTurnHostRefusesAnEndOfTurnOutOfTurn) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	GiveBuildings();
	gGame->turn_based = true;
	gGame->turn_player = 0;
	host.link.AppendReceived(ReceivedGameMessage(MSG_PLAYER_TURN_END, "1", 0));
	engine->HandleMessages();
	EXPECT_EQ(0, gGame->turn_player);
	EXPECT_EQ(0, engine->end_turn_count);
	EXPECT_TRUE(SentOfType(host, MSG_PLAYER_TURN).empty());
	EXPECT_EQ(1, NetLogLinesWith("Refused game message from client 0: not on turn"));
	// On his own turn the same end passes the turn on.
	gGame->turn_player = 1;
	host.link.AppendReceived(ReceivedGameMessage(MSG_PLAYER_TURN_END, "1", 0));
	engine->HandleMessages();
	EXPECT_EQ(0, gGame->turn_player);
	EXPECT_EQ(1, engine->end_turn_count);
	EXPECT_EQ(SentOfType(host, MSG_PLAYER_TURN), std::vector<std::string>({"0"}));
	EndGame();
}

}  // namespace
