// The game messages other computers send, applied to this computer's world: the walk over
// the received list, the field splitting, the orders of each type, and what a broken or
// hostile peer's message does (nothing but a log line).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "core/string_list.h"
#include "net/message_parser.h"
#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"

namespace {

class ReceivedMessages : public EngineWorld {
protected:
	/// A game of edge 16 on a client's link (host: on the host's, with one client in slot 0,
	/// whose player is the second player, number 1).
	void Start(bool host) {
		link = std::make_unique<TestLink>(host);
		StartGame(16, &link->link);
	}
	void TearDown() override {
		EndGame();
		link.reset();
		EngineWorld::TearDown();
	}
	/// Hands the message to the engine as received and handles the list.
	void Receive(int type, const std::string& text, int sender = kSenderHost) {
		link->link.AppendReceived(ReceivedGameMessage(type, text, sender));
		engine->HandleMessages();
	}
	std::string O(int x, int y) const { return std::to_string(Offset(x, y)); }
	/// Everything a message could change, as one text: players, units, their values and the
	/// map's slots.
	std::string WorldState() const {
		std::ostringstream out;
		for (const Player* player : players) {
			if (!player) continue;
			out << "P" << player->number << " " << player->name << " v" << player->vehicle_data[V_TANK].damage << " b"
				<< player->building_data[B_SMALL].max_hit_points << "\n";
			for (const Vehicle* v = player->vehicles; v; v = v->next)
				out << " V" << v->typ->nr << "@" << v->posX << "," << v->posY << " s" << v->data.speed << " h"
					<< v->data.hit_points << " a" << v->data.ammo << " " << v->name << " b" << int(v->is_building)
					<< " c" << int(v->is_clearing) << " d" << v->disabled << " r" << v->commando_rank << " w"
					<< int(v->wachpost) << " m" << int(v->mj_active) << " band" << v->bandx << "," << v->bandy << "\n";
			for (const Building* b = player->buildings; b; b = b->next)
				out << " B" << b->typ->nr << "@" << b->posX << "," << b->posY << " h" << b->data.hit_points << " w"
					<< int(b->is_working) << " d" << b->disabled << " " << b->name << "\n";
		}
		for (int i = 0; i < map->size * map->size; i++) {
			const MapField& f = map->fields[i];
			if (f.vehicle || f.plane || f.base_building || f.top_building)
				out << i << ":" << f.vehicle << f.plane << f.base_building << f.base_building_under << f.top_building << "\n";
		}
		return out.str();
	}

	std::unique_ptr<TestLink> link;
};

TEST_F(ReceivedMessages, TheListIsHandledInArrivalOrderAndEndsEmpty) {
	Start(false);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	for (const char* name : {"Alpha", "Beta", "Gamma"})
		link->link.AppendReceived(ReceivedGameMessage(MSG_RENAME_VEHICLE, "3#3#" + std::string(name) + "#0"));
	link->link.AppendReceived(ReceivedGameMessage(MSG_CHAT, "first"));
	link->link.AppendReceived(ReceivedGameMessage(MSG_CHAT, "second"));
	engine->HandleMessages();
	EXPECT_EQ(tank->name, "Gamma");
	EXPECT_EQ(link->link.ReceivedCount(), 0);
	ASSERT_EQ(gGame->messages.count, 2);
	EXPECT_EQ(gGame->messages[0]->text, "first");
	EXPECT_EQ(gGame->messages[1]->text, "second");
}

TEST_F(ReceivedMessages, AChatLineIsSentCutToOnePacketAndShownWhole) {
	Start(false);
	const std::string line(300, 'c');
	engine->SendChatMessage(line);
	EXPECT_EQ(link->Sent(), std::vector<std::string>({std::to_string(MSG_CHAT) + ":" + line.substr(0, 255)}));
	ASSERT_EQ(gGame->messages.count, 1);
	EXPECT_EQ(gGame->messages[0]->text, line);
}

TEST_F(ReceivedMessages, AChatLineLongerThanAMessageShowsItsFirst500Characters) {
	Start(false);
	const std::string line = std::string(500, 'a') + std::string(100, 'b');
	engine->SendChatMessage(line);
	EXPECT_EQ(link->Sent(), std::vector<std::string>({std::to_string(MSG_CHAT) + ":" + line.substr(0, 255)}));
	ASSERT_EQ(gGame->messages.count, 1);
	EXPECT_EQ(gGame->messages[0]->text, std::string(500, 'a'));
}

TEST_F(ReceivedMessages, TypesOutsideTheTableAreDroppedUnread) {
	Start(false);
	Drive(V_TANK, 3, 3);
	const std::string before = WorldState();
	for (const int type : {0, 48}) link->link.AppendReceived(ReceivedGameMessage(type, "3#3#Gone#0"));
	engine->HandleMessages();
	EXPECT_EQ(link->link.ReceivedCount(), 0);
	EXPECT_EQ(WorldState(), before);
	EXPECT_EQ(NetLogLinesWith("unknown type"), 2);
}

TEST_F(ReceivedMessages, SplitMessageKeepsEveryField) {
	const struct {
		const char* text;
		std::vector<std::string> fields;
	} cases[] = {
		{"1#2#", {"1", "2", ""}},
		{"", {""}},
		{"a##b", {"a", "", "b"}},
		{"x", {"x"}},
	};
	for (const auto& c : cases) {
		std::unique_ptr<StringList> fields(Engine::SplitMessage(c.text));
		ASSERT_EQ(fields->count, int(c.fields.size())) << c.text;
		for (size_t i = 0; i < c.fields.size(); i++) EXPECT_EQ(fields->items[i], c.fields[i]) << c.text;
	}
}

TEST_F(ReceivedMessages, SpeedGoesToTheLayerOfThePlaneFlagAndOnlyToOwnUnits) {
	Start(false);
	Vehicle* const tank = Drive(V_TANK, 4, 4);
	Vehicle* const plane = Drive(V_PLANE, 4, 4);
	Vehicle* const foreign = Drive(V_TANK, 6, 6, 1);
	tank->data.speed = plane->data.speed = foreign->data.speed = 0;
	Receive(MSG_ADD_SPEED, O(4, 4) + "#4#0");
	Receive(MSG_ADD_SPEED, O(4, 4) + "#6#1");
	Receive(MSG_ADD_SPEED, O(6, 6) + "#4#0");
	EXPECT_EQ(tank->data.speed, 4);
	EXPECT_EQ(plane->data.speed, 6);
	EXPECT_EQ(foreign->data.speed, 0);
}

// The host found no path for the client's order: the client answers with one of the two
// voices, each about half the time.
TEST_F(ReceivedMessages, EachNoPathVoiceOfTheHostsAnswerPlaysAboutHalfTheTime) {
	NoPathVoices voices;
	if (!voices.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
	Start(false);
	const NoPathVoices::Count heard = voices.Play([&] { Receive(MSG_NO_PATH, ""); }, 200);
	EXPECT_EQ(0, heard.other);
	EXPECT_GE(heard.first, 70);
	EXPECT_GE(heard.second, 70);
}

// The host says a job waits for the next turn: the client makes the job again for its own
// unit only; another player's unit just stops driving here.
TEST_F(ReceivedMessages, AWaitingJobIsMadeAgainOnlyForTheLocalPlayersUnit) {
	Start(false);
	Vehicle* const own = Drive(V_TANK, 4, 4);
	Vehicle* const foreign = Drive(V_TANK, 6, 6, 1);
	own->mj_active = foreign->mj_active = 1;
	Receive(MSG_MOVE_JOB_WAITING, O(4, 4) + "#" + O(8, 4) + "#0");
	Receive(MSG_MOVE_JOB_WAITING, O(6, 6) + "#" + O(9, 6) + "#0");
	ASSERT_NE(own->mjob, nullptr);
	EXPECT_EQ(own->mjob->dest_x, 8);
	EXPECT_EQ(own->mjob->dest_y, 4);
	EXPECT_EQ(foreign->mjob, nullptr);
	EXPECT_EQ(own->mj_active, 0);
	EXPECT_EQ(foreign->mj_active, 0);
}

TEST_F(ReceivedMessages, AStartedSiteRemembersTheRoundsItStartedWith) {
	// The site's rounds at its start are what a build path gives each later site; the
	// other computer must hold them as the builder's own computer does.
	Start(false);
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 5, 5);
	Receive(MSG_START_BUILD, O(5, 5) + "#" + std::to_string(B_SMALL) + "#3#24#5#5");
	ASSERT_TRUE(builder->is_building);
	EXPECT_EQ(builder->build_rounds, 3);
	EXPECT_EQ(builder->build_round_start, 3);
}

TEST_F(ReceivedMessages, StopBuildPutsABigBuilderBackAndFreesItsSquare) {
	Start(false);
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 5, 5);
	Receive(MSG_START_BUILD_BIG, O(5, 5) + "#" + std::to_string(B_BIG) + "#4#40#5#5");
	ASSERT_TRUE(builder->is_building);
	for (const int at : {Offset(5, 5), Offset(6, 5), Offset(5, 6), Offset(6, 6)}) EXPECT_EQ(map->fields[at].vehicle, builder);
	Receive(MSG_SHIFT_BUILDER, O(5, 5) + "#1#1");
	EXPECT_EQ(builder->posX, 6);
	Receive(MSG_STOP_BUILD, O(5, 5));
	EXPECT_FALSE(builder->is_building);
	EXPECT_EQ(builder->posX, 5);
	EXPECT_EQ(builder->posY, 5);
	EXPECT_EQ(Field(5, 5).vehicle, builder);
	for (const int at : {Offset(6, 5), Offset(5, 6), Offset(6, 6)}) EXPECT_EQ(map->fields[at].vehicle, nullptr);
	// A stop without a running site moves nothing: the builder is entered nowhere else.
	Vehicle* const idle = Drive(V_BIG_CONSTRUCTOR, 9, 9);
	idle->bandx = idle->bandy = 0;
	Receive(MSG_STOP_BUILD, O(9, 9));
	EXPECT_EQ(Field(9, 9).vehicle, idle);
	EXPECT_EQ(Field(0, 0).vehicle, nullptr);
	EXPECT_EQ(idle->posX, 9);
}

TEST_F(ReceivedMessages, AStoppedBigClearingKeepsTheRubblesCorner) {
	Start(false);
	gGame->AddDirt(4, 4, 12, true);
	Vehicle* const clearer = Drive(V_BIG_CONSTRUCTOR, 5, 5);
	clearer->data.can_build = 0;
	Field(5, 5).vehicle = nullptr;
	clearer->posX = clearer->posY = 4;
	Field(4, 4).vehicle = clearer;
	Receive(MSG_START_CLEARING, O(4, 4));
	ASSERT_TRUE(clearer->is_clearing);
	EXPECT_EQ(clearer->clearing_rounds, 12 / 4 + 1);
	for (const int at : {Offset(4, 4), Offset(5, 4), Offset(4, 5), Offset(5, 5)}) EXPECT_EQ(map->fields[at].vehicle, clearer);
	Receive(MSG_STOP_BUILD, O(4, 4));
	EXPECT_FALSE(clearer->is_clearing);
	EXPECT_EQ(Field(4, 4).vehicle, clearer);
	for (const int at : {Offset(5, 4), Offset(4, 5), Offset(5, 5)}) EXPECT_EQ(map->fields[at].vehicle, nullptr);
}

TEST_F(ReceivedMessages, CommandoSuccessRaisesTheRankToFiveAndDisablesByIt) {
	Start(false);
	Vehicle* const commando = Drive(V_WALKER, 5, 5, 1);
	const struct {
		int rank;
		int target_x;  ///< the target's column on row 6; -1: an empty field
		int rank_after;
		int disabled;
	} cases[] = {{5, 4, 5, 4}, {3, 5, 4, 3}, {0, -1, 1, 0}};
	for (const auto& c : cases) {
		Vehicle* const target = c.target_x >= 0 ? Drive(V_TANK, c.target_x, 6) : nullptr;
		commando->commando_rank = c.rank;
		Receive(MSG_COMMANDO_SUCCESS, "0#" + O(5, 5) + "#" + O(c.target_x >= 0 ? c.target_x : 9, 6));
		EXPECT_EQ(commando->commando_rank, c.rank_after) << c.rank;
		if (!target) continue;
		EXPECT_EQ(target->disabled, c.disabled) << c.rank;
		EXPECT_EQ(target->data.speed, 0) << c.rank;
		EXPECT_EQ(target->owner, players[0]) << c.rank;
	}
}

TEST_F(ReceivedMessages, AStolenVehicleChangesOwnerAndTheVictimIsTold) {
	Start(false);
	Vehicle* const commando = Drive(V_WALKER, 2, 2, 1);
	Vehicle* const target = Drive(V_TANK, 3, 2);
	commando->commando_rank = 1;
	Receive(MSG_COMMANDO_SUCCESS, "1#" + O(2, 2) + "#" + O(3, 2));
	EXPECT_EQ(target->owner, players[1]);
	EXPECT_EQ(commando->commando_rank, 2);
	ASSERT_EQ(gGame->messages.count, 1);
	EXPECT_NE(gGame->messages[0]->text.find("Tank " + T("Text~Comp~Stolen")), std::string::npos);
}

TEST_F(ReceivedMessages, ADisabledBuildingStopsWithoutAnnouncingTheStopAgain) {
	Start(true);
	Vehicle* const commando = Drive(V_WALKER, 2, 2, 1);
	Building* const building = Build(B_SMALL, 3, 2);
	building->is_working = true;
	commando->commando_rank = 2;
	link->Forget();
	// The host applies its own client's success against the host's building.
	Receive(MSG_COMMANDO_SUCCESS, "0#" + O(2, 2) + "#" + O(3, 2), 0);
	EXPECT_FALSE(building->is_working);
	EXPECT_EQ(building->disabled, 3);
	for (const std::string& sent : link->Sent()) EXPECT_NE(sent.rfind(std::to_string(MSG_STOP_WORK) + ":", 0), 0u) << sent;
}

TEST_F(ReceivedMessages, ClearMineTakesOnlyAPlayersExplosiveMine) {
	Start(false);
	Building* const mine = Build(B_MINE, 4, 4, 1);
	Build(B_ROAD, 6, 6);
	gGame->AddDirt(8, 8, 10, false);
	const Building* const rubble = Field(8, 8).base_building;
	ASSERT_NE(rubble, nullptr);
	Receive(MSG_CLEAR_MINE, O(8, 8));
	Receive(MSG_CLEAR_MINE, O(6, 6));
	EXPECT_EQ(Field(8, 8).base_building, rubble);
	EXPECT_NE(Field(6, 6).base_building, nullptr);
	EXPECT_EQ(Field(4, 4).base_building, mine);
	Receive(MSG_CLEAR_MINE, O(4, 4));
	EXPECT_EQ(Field(4, 4).base_building, nullptr);
	EXPECT_EQ(players[1]->buildings, nullptr);
}

TEST_F(ReceivedMessages, AddBuildingTakesThePlayersValuesAndEndsASmallBuild) {
	Start(false);
	players[1]->building_data[B_ROAD].max_hit_points = 33;
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 5, 5, 1);
	builder->is_building = 1;
	Receive(MSG_ADD_BUILDING, "5#5#" + std::to_string(B_ROAD) + "#1");
	ASSERT_NE(Field(5, 5).base_building, nullptr);
	EXPECT_EQ(Field(5, 5).base_building->data.max_hit_points, 33);
	EXPECT_EQ(gBuildingTypes[B_ROAD].data.max_hit_points, 10);
	EXPECT_FALSE(builder->is_building);
}

TEST_F(ReceivedMessages, AHashInANameShiftsNoField) {
	Start(true);
	Receive(MSG_RENAME_PLAYER, "1#Blue#2", 0);
	EXPECT_EQ(players[1]->name, "Blue#2");
	EXPECT_EQ(players[0]->name, "Red");
	Vehicle* const tank = Drive(V_TANK, 2, 2, 1);
	Receive(MSG_RENAME_VEHICLE, "2#2#Tank#1#0", 0);
	EXPECT_EQ(tank->name, "Tank#1");
}

TEST_F(ReceivedMessages, TheHostTakesOrdersOnlyForTheSendersOwnUnits) {
	Start(true);
	Vehicle* const own = Drive(V_TANK, 2, 2, 1);
	Vehicle* const hosts = Drive(V_TANK, 3, 2, 0);
	// Client slot 0 plays the second player: its own units obey, the host's do not.
	Receive(MSG_SET_SENTRY, "0#" + O(2, 2) + "#1", 0);
	Receive(MSG_SET_SENTRY, "0#" + O(3, 2) + "#1", 0);
	EXPECT_TRUE(own->wachpost);
	EXPECT_FALSE(hosts->wachpost);
	const std::string before = WorldState();
	link->Forget();
	Receive(MSG_DESTROY_OBJECT, O(3, 2) + "#0", 0);
	Receive(MSG_ADD_ATTACK_JOB, O(3, 2) + "#" + O(2, 2) + "#0#0#0", 0);
	Receive(MSG_ADD_VEHICLE, "0#0#9#9", 0);
	EXPECT_EQ(WorldState(), before);
	EXPECT_EQ(engine->attack_jobs->count, 0);
	EXPECT_TRUE(link->Sent().empty());
	EXPECT_EQ(NetLogLinesWith("Refused game message from client 0"), 4);
}

/// Everything a self-destruction may touch: a platform with a building on top at 3,3, a
/// platform at 5,5 and a walkable connector at 7,7, each with a tank of the same player on it.
struct SelfDestructionScene {
	Building* loaded_platform;
	Building* platform;
	Building* connector;
};

// A building's self-destruction leaves the vehicles on its field standing on every computer:
// the client's request, the host's destruction and announcement, and the client taking the
// announcement all take the same buildings and spare the same tanks.
TEST_F(ReceivedMessages, ASelfDestructionSparesTheVehiclesOnEveryComputer) {
	const auto scene = [this](int player) {
		SelfDestructionScene made{Build(B_PLATFORM, 3, 3, player), Build(B_PLATFORM, 5, 5, player),
			Build(B_CONNECTOR, 7, 7, player)};
		EXPECT_NE(Build(B_SMALL, 3, 3, player), nullptr);
		Drive(V_TANK, 5, 5, player);
		Drive(V_TANK, 7, 7, player);
		return made;
	};
	const auto expect_buildings_gone_tanks_kept = [this](int player, const char* where) {
		EXPECT_EQ(players[player]->buildings, nullptr) << where;
		EXPECT_EQ(Field(3, 3).top_building, nullptr) << where;
		for (const int x : {3, 5}) {
			ASSERT_NE(Field(x, x).base_building, nullptr) << where << " " << x;
			EXPECT_EQ(Field(x, x).base_building->owner, nullptr) << where << " rubble at " << x;
		}
		EXPECT_EQ(Field(7, 7).top_building, nullptr) << where;
		for (const int x : {5, 7}) {
			ASSERT_NE(Field(x, x).vehicle, nullptr) << where << " " << x;
			EXPECT_EQ(Field(x, x).vehicle->owner, players[player]) << where << " " << x;
		}
	};
	const auto receive_all = [this](const std::vector<std::string>& sent, int sender) {
		for (const std::string& message : sent) {
			const size_t colon = message.find(':');
			Receive(std::stoi(message.substr(0, colon)), message.substr(colon + 1), sender);
		}
	};

	// The client only asks: a platform's top building first, then each building itself.
	Start(false);
	const std::string request = std::to_string(MSG_DESTROY_OBJECT) + ":";
	const std::vector<std::string> requests = {request + O(3, 3) + "#0#1", request + O(3, 3) + "#0#1",
		request + O(5, 5) + "#0#1", request + O(7, 7) + "#0#1"};
	SelfDestructionScene own = scene(0);
	const std::string before = WorldState();
	for (Building* building : {own.loaded_platform, own.platform, own.connector}) building->CarryOutSelfDestruction();
	EXPECT_EQ(WorldState(), before);
	const std::vector<std::string> asked = link->Sent();
	EXPECT_EQ(asked, requests);
	EndGame();
	link.reset();

	// The host carries the requests of the client in slot 0 (the second player) out and
	// tells every client in the same words.
	Start(true);
	scene(1);
	link->Forget();
	receive_all(asked, 0);
	expect_buildings_gone_tanks_kept(1, "host");
	const std::vector<std::string> announced = link->Sent();
	EXPECT_EQ(announced, requests);
	EndGame();
	link.reset();

	// The client takes the host's word the same way and sends nothing back.
	Start(false);
	scene(0);
	receive_all(announced, kSenderHost);
	expect_buildings_gone_tanks_kept(0, "client");
	EXPECT_TRUE(link->Sent().empty());
	EXPECT_EQ(NetLogLinesWith("Refused") + NetLogLinesWith("Dropped"), 0);
}

// On the host itself the self-destruction spares the vehicle as it does in a game without
// other computers, and is announced in the form that spares it on the clients too.
TEST_F(ReceivedMessages, TheHostsOwnSelfDestructionIsAnnouncedSparingTheVehicle) {
	Start(true);
	Building* const platform = Build(B_PLATFORM, 5, 5);
	Vehicle* const tank = Drive(V_TANK, 5, 5);
	link->Forget();
	platform->CarryOutSelfDestruction();
	EXPECT_EQ(Field(5, 5).vehicle, tank);
	EXPECT_EQ(players[0]->buildings, nullptr);
	EXPECT_EQ(link->Sent(), std::vector<std::string>({std::to_string(MSG_DESTROY_OBJECT) + ":" + O(5, 5) + "#0#1"}));
}

// The host announces only a self-destruction that takes something: an empty field and a
// field of rubble (nobody's) send nothing and stay as they were.
TEST_F(ReceivedMessages, TheHostAnnouncesNoSelfDestructionOfAFieldWithoutAnOwnedBuilding) {
	Start(true);
	gGame->AddDirt(7, 7, 8, false);
	Build(B_SMALL, 9, 9);
	link->Forget();
	const std::string before = WorldState();
	for (const int offset : {Offset(5, 5), Offset(7, 7)}) {
		engine->DestroyBuildingOn(offset);
		EXPECT_TRUE(link->Sent().empty()) << offset;
		EXPECT_EQ(WorldState(), before) << offset;
	}
	ASSERT_NE(Field(7, 7).base_building, nullptr);
	EXPECT_EQ(Field(7, 7).base_building->owner, nullptr);
	engine->DestroyBuildingOn(Offset(9, 9));
	EXPECT_EQ(players[0]->buildings, nullptr);
	EXPECT_EQ(link->Sent(), std::vector<std::string>({std::to_string(MSG_DESTROY_OBJECT) + ":" + O(9, 9) + "#0#1"}));
}

// The destruction of a field without the flag, as peers without it send it (and as a shot
// sends it): the vehicle first, then the building under it.
TEST_F(ReceivedMessages, ADestructionWithoutTheFlagTakesTheVehicleFirst) {
	for (const bool host : {true, false}) {
		Start(host);
		const int owner = host ? 1 : 0;
		const int sender = host ? 0 : kSenderHost;
		Build(B_CONNECTOR, 7, 7, owner);
		Drive(V_TANK, 7, 7, owner);
		for (const std::string& text : {O(7, 7) + "#0", O(7, 7) + "#0#0"}) {
			Receive(MSG_DESTROY_OBJECT, text, sender);
			EXPECT_EQ(Field(7, 7).vehicle, nullptr) << host << " " << text;
			EXPECT_EQ(players[owner]->vehicles, nullptr) << host << " " << text;
			ASSERT_NE(Field(7, 7).top_building, nullptr) << host << " " << text;
			Receive(MSG_DESTROY_OBJECT, O(7, 7) + "#0", sender);
			EXPECT_EQ(Field(7, 7).top_building, nullptr) << host << " " << text;
			EXPECT_EQ(players[owner]->buildings, nullptr) << host << " " << text;
			Build(B_CONNECTOR, 7, 7, owner);
			Drive(V_TANK, 7, 7, owner);
		}
		EXPECT_EQ(NetLogLinesWith("Refused") + NetLogLinesWith("Dropped"), 0) << host;
		EndGame();
		link.reset();
	}
}

// A broken or hostile peer: every message below is refused, by the network's checks or by
// the handlers, with a log line; the world stays as it was and nothing is read or written
// outside the map, the lists or the fields.
TEST_F(ReceivedMessages, MalformedAndHostileMessagesChangeNothing) {
	Start(true);
	Drive(V_TANK, 2, 2, 1);
	Drive(V_CONSTRUCTOR, 4, 4, 1);
	Drive(V_BIG_CONSTRUCTOR, 6, 6, 1);
	Drive(V_TANK, 7, 6, 0);
	Build(B_SMALL, 9, 9, 1);
	Build(B_SMALL, 13, 13, 0);
	gGame->AddDirt(11, 11, 8, false);
	const std::string size2 = std::to_string(16 * 16);
	const struct {
		int type;
		std::string text;
	} cases[] = {
		{MSG_ADD_SPEED, O(2, 2) + "#4"},                              // a field missing
		{MSG_MOVE_JOB_FINISHED, "-1#0"},                              // offset -1
		{MSG_STOP_MOVE_JOB, size2 + "#0"},                            // offset size²
		{MSG_ADD_VEHICLE, "1#999#3#3"},                               // type index 999
		{MSG_ADD_BUILDING, "3#3#999#1"},
		{MSG_UPGRADE_UNIT_DATA, "1#1#999#9#9#9#9#9#9#9#0#9"},
		{MSG_UPGRADE_UNIT_DATA, "0#1#0#99#9#9#9#9#9#9#0#9"},          // speaks for the host
		{MSG_RESEARCH_LEVEL, "1#8"},                                  // area 8
		{MSG_START_BUILD_BIG, O(6, 6) + "#5#4#40#12#12"},             // square away from the builder
		{MSG_START_BUILD_BIG, O(6, 6) + "#5#4#40#6#5"},               // square over another vehicle
		{MSG_START_BUILD_BIG, O(6, 6) + "#5#4#40#15#15"},             // square off the map
		{MSG_SHIFT_BUILDER, O(2, 2) + "#2#0"},
		{MSG_ACTIVATE_UNIT, "0#0#5#" + O(5, 4) + "#" + O(4, 4) + "#9#9"},  // nothing stored
		{MSG_ACTIVATE_UNIT, "0#0#-1#" + O(5, 4) + "#" + O(4, 4) + "#9#9"},
		{MSG_CLEAR_MINE, O(11, 11)},                                  // rubble
		{MSG_CLEAR_MINE, O(9, 9)},                                    // nothing on the base layer
		{MSG_RENAME_VEHICLE, "7#6#Mine#0"},                           // another player's tank
		{MSG_RENAME_VEHICLE, "7#6#Mine#1#0"},                         // the same with "#" in the name
		{MSG_RENAME_PLAYER, "0#Hijack"},                              // speaks for the host
		{MSG_RENAME_PLAYER, "0#a#1"},                                 // the same with "#" in the name
		{MSG_COMMANDO_SUCCESS, "0#" + O(7, 6) + "#" + O(6, 6)},       // the host's unit as commando
		{MSG_REPAIR, "0#0#" + O(7, 6) + "#1"},
		{MSG_START_CLEARING, O(2, 2)},                                // no rubble under it
		{MSG_STORE_UNIT, "0#0#" + O(7, 6) + "#" + O(4, 4) + "#0"},
		{MSG_PLAYER_TURN_END + 100, "1"},
		{MSG_CHAT, std::string(300, 'x')},
		{MSG_MOVE_VEHICLE, "2#2#3#2#0"},                              // the host's word: the own tank
		{MSG_ADD_SPEED, O(2, 2) + "#8#0"},                            // jumps, or gains points
		{MSG_ADD_MOVE_JOB, O(2, 2) + "#" + O(9, 2) + "#0"},
		{MSG_DESTROY_OBJECT, O(9, 9) + "#0#2"},                       // a spare flag neither 0 nor 1
		{MSG_DESTROY_OBJECT, O(9, 9) + "#0#1#1"},                     // one field too many
		{MSG_DESTROY_OBJECT, O(9, 9) + "#1#1"},                       // a building in the air
		{MSG_DESTROY_OBJECT, O(13, 13) + "#0#1"},                     // the host's building
		{MSG_DESTROY_OBJECT, O(11, 11) + "#0#1"},                     // rubble is nobody's
		{MSG_DESTROY_OBJECT, size2 + "#0#1"},
	};
	const std::string before = WorldState();
	for (const auto& c : cases) {
		const int lines_before = NetLogLinesWith("game message from client 0");
		Receive(c.type, c.text, 0);
		EXPECT_EQ(WorldState(), before) << c.type << " " << c.text;
		EXPECT_EQ(NetLogLinesWith("game message from client 0"), lines_before + 1) << c.type << " " << c.text;
	}
	EXPECT_EQ(link->link.ReceivedCount(), 0);
}

// Turns, rounds, the end-of-round state records, pings and defeats.

/// The type and the last flag (the second field) of every state record sent, in order.
std::vector<std::string> SentRecords(const TestLink& link) {
	std::vector<std::string> records;
	for (const std::string& sent : link.Sent()) {
		const size_t colon = sent.find(':');
		const std::vector<std::string> fields = SplitFields(sent.substr(colon + 1));
		records.push_back(sent.substr(0, colon) + (fields.size() > 1 ? "/" + fields[1] : ""));
	}
	return records;
}

/// A player record of the second player (number 1): credits, every area's level.
std::string PlayerRecordText(int player, int credits, const std::string& level, int zoom = 32) {
	std::string text = std::to_string(player) + "#1#" + std::to_string(credits) + "#2#1";
	for (int i = 0; i < 11; i++) text += "#1";
	text += "#1#" + std::to_string(zoom) + "#64#128#0";
	for (int i = 0; i < 8; i++) text += "#1#10#20#" + level;
	return text;
}

/// A well-formed message of one type in the game of the sweep below, and which of its
/// fields name a map offset, a column or row, or a player.
struct WellFormed {
	int type;
	std::string text;
	std::vector<size_t> offsets;
	std::vector<size_t> positions;
	std::vector<size_t> players;
	bool ends_in_name;           ///< a "#" at the end is then part of the name
	bool last_optional = false;  ///< without its last field it is the older form, still whole
};

/// The text with field i replaced by the value.
std::string WithField(const std::string& text, size_t index, const std::string& value) {
	std::vector<std::string> fields = SplitFields(text);
	fields[index] = value;
	std::string joined;
	for (size_t i = 0; i < fields.size(); i++) joined += (i ? "#" : "") + fields[i];
	return joined;
}

/// Every way the sweep breaks a well-formed message: the last field missing, an extra "#",
/// a first field too big for any number, offsets below and past the map, columns and rows
/// past its edge, and players nobody plays.
std::vector<std::string> Malformed(const WellFormed& message, int edge) {
	std::vector<std::string> broken;
	const std::string& text = message.text;
	if (!text.empty()) {
		const size_t last = text.rfind('#');
		if (!message.last_optional) broken.push_back(last == std::string::npos ? std::string() : text.substr(0, last));
		for (const char* huge : {"99999999999", "2147483648", "-2147483649"}) broken.push_back(WithField(text, 0, huge));
	}
	if (!message.ends_in_name) broken.push_back(text + "#");
	for (const size_t i : message.offsets)
		for (const int bad : {-1, edge * edge}) broken.push_back(WithField(text, i, std::to_string(bad)));
	for (const size_t i : message.positions)
		for (const int bad : {-1, edge}) broken.push_back(WithField(text, i, std::to_string(bad)));
	for (const size_t i : message.players)
		for (const int bad : {42, -1}) broken.push_back(WithField(text, i, std::to_string(bad)));
	return broken;
}

// Every game message type but the chat line (whose one malformation, a line too long, has
// its row above), broken in every way its fields allow: on the host from a client and on a
// client from the host, each is dropped with a line naming its sender and changes nothing,
// although the well-formed message would act on the units of the scene.
TEST_F(ReceivedMessages, EveryTypeDropsItsMalformedForms) {
	const std::string o = "34";   // 2,2: the second player's tank, plane and connector
	const std::string to = "35";  // 3,2: free
	const std::string unit_values = "#0#1#0#0#0#0#0#0#0#0#0#64#0#0#0#3#2#7#9";
	const WellFormed messages[] = {
		{MSG_REQUEST_MOVE_JOB, o + "#" + to + "#0", {0, 1}, {}, {}, false},
		{MSG_MOVE_VEHICLE, "2#2#3#2#0", {}, {0, 1, 2, 3}, {}, false},
		{MSG_ADD_MOVE_JOB, o + "#" + to + "#0", {0, 1}, {}, {}, false},
		{MSG_NO_PATH, "", {}, {}, {}, false},
		{MSG_MOVE_JOB_FINISHED, o + "#0", {0}, {}, {}, false},
		{MSG_RENAME_VEHICLE, "2#2#Bolt#0", {}, {0, 1}, {}, false},
		{MSG_MOVE_JOB_WAITING, o + "#" + to + "#0", {0, 1}, {}, {}, false},
		{MSG_RENAME_PLAYER, "1#Bolt", {}, {}, {0}, true},
		{MSG_PLAYER_TURN_END, "1", {}, {}, {0}, false},
		{MSG_STOP_MOVE_JOB, o + "#0", {0}, {}, {}, false},
		{MSG_ADD_ATTACK_JOB, o + "#" + to + "#0#0#0", {0, 1}, {}, {}, false},
		{MSG_DESTROY_OBJECT, o + "#0", {0}, {}, {}, false},
		{MSG_DESTROY_OBJECT, o + "#0#1", {0}, {}, {}, false, true},
		{MSG_RESUME_MOVE_JOB, o + "#0", {0}, {}, {}, false},
		{MSG_ADD_SPEED, o + "#4#0", {0}, {}, {}, false},
		{MSG_RENAME_BUILDING, "2#2#Bolt#0", {}, {0, 1}, {}, false},
		{MSG_START_BUILD, o + "#4#3#24#2#2", {0}, {4, 5}, {}, false},
		{MSG_STOP_BUILD, o, {0}, {}, {}, false},
		{MSG_ADD_BUILDING, "3#3#4#1", {}, {0, 1}, {3}, false},
		{MSG_START_BUILD_BIG, o + "#5#4#40#2#2", {0}, {4, 5}, {}, false},
		{MSG_SHIFT_BUILDER, o + "#1#0", {0}, {}, {}, false},
		{MSG_START_CLEARING, o, {0}, {}, {}, false},
		{MSG_STORE_UNIT, "0#1#" + o + "#" + to + "#0", {2, 3}, {}, {}, false},
		{MSG_ACTIVATE_UNIT, "1#0#0#" + to + "#" + o + "#9#9", {3, 4}, {}, {}, false},
		{MSG_START_WORK, o, {0}, {}, {}, false},
		{MSG_STOP_WORK, o, {0}, {}, {}, false},
		{MSG_ADD_VEHICLE, "1#0#3#3", {}, {2, 3}, {0}, false},
		{MSG_REPAIR, "0#0#" + o + "#5", {2}, {}, {}, false},
		{MSG_RELOAD, "0#0#" + o + "#5", {2}, {}, {}, false},
		{MSG_SET_SENTRY, "0#" + o + "#1", {1}, {}, {}, false},
		{MSG_CLEAR_MINE, o, {0}, {}, {}, false},
		{MSG_UPGRADE_UNIT_DATA, "1#1#0#9#9#9#9#9#9#9#0#9", {}, {}, {0}, false},
		{MSG_UPGRADE_UNIT_DATA, "1#0#4#9#9#9#9#9#9#9#0", {}, {}, {0}, false},
		{MSG_RESEARCH_LEVEL, "1#3", {}, {}, {0}, false},
		{MSG_UPGRADE_BUILDING, o, {0}, {}, {}, false},
		{MSG_COMMANDO_DETECTED, o, {0}, {}, {}, false},
		{MSG_COMMANDO_SUCCESS, "0#" + o + "#" + to, {1, 2}, {}, {}, false},
		{MSG_SYNC_REQUEST, "3", {}, {}, {}, false},
		{MSG_SYNC_PLAYER, PlayerRecordText(1, 500, "0.3"), {}, {}, {0}, false},
		{MSG_SYNC_VEHICLE, "1#0#0#" + o + unit_values, {3}, {9, 10}, {0}, false},
		{MSG_SYNC_BUILDING, "1#1#0#" + o + "#0#1#0#0#0#0#0#0#0#0#2#0#0", {3}, {}, {0}, false},
		{MSG_STORED_UNIT_CHECK, "1#0#" + o, {2}, {}, {0}, false},
		{MSG_ROUND_DONE, "", {}, {}, {}, false},
		{MSG_PING, "7", {}, {}, {}, false},
		{MSG_PONG, "1", {}, {}, {0}, false},
		{MSG_PLAYER_DEFEATED, "1", {}, {}, {0}, false},
		{MSG_HOST_DEFEATED, "", {}, {}, {}, false},
		{MSG_PLAYER_TURN, "1", {}, {}, {0}, false},
	};
	// Every type from 2 up has its well-formed row, and the row passes the checks: what
	// breaks it below is the one change made to it.
	MessageLimits limits;
	limits.map_size = 16;
	limits.vehicle_types = V_COUNT;
	limits.building_types = B_COUNT;
	limits.player_numbers = {0, 1};
	std::vector<int> covered;
	for (const WellFormed& message : messages) {
		covered.push_back(message.type);
		GameMessage wire;
		wire.iTyp = message.type;
		wire.body = message.text;
		EXPECT_TRUE(ParseGameMessage(wire, limits, nullptr)) << message.type << " " << message.text;
	}
	for (int type = MSG_REQUEST_MOVE_JOB; type <= kLastGameMessage; type++)
		EXPECT_NE(std::find(covered.begin(), covered.end(), type), covered.end()) << "no row for " << type;
	for (const bool host : {true, false}) {
		Start(host);
		Build(B_CONNECTOR, 2, 2, 1);
		Drive(V_TANK, 2, 2, 1);
		Drive(V_PLANE, 2, 2, 1);
		Drive(V_TANK, 4, 4, 0);
		const int sender = host ? 0 : kSenderHost;
		const std::string from = host ? "game message from client 0" : "game message from the host";
		const std::string before = WorldState();
		int rows = 0;
		for (const WellFormed& message : messages) {
			for (const std::string& text : Malformed(message, 16)) {
				const int lines_before = NetLogLinesWith(from);
				Receive(message.type, text, sender);
				EXPECT_EQ(WorldState(), before) << host << " " << message.type << " \"" << text << "\"";
				EXPECT_EQ(NetLogLinesWith(from), lines_before + 1) << host << " " << message.type << " \"" << text << "\"";
				rows++;
			}
		}
		EXPECT_GT(rows, 300);
		EXPECT_TRUE(link->Sent().empty()) << host;
		EXPECT_EQ(engine->end_turn_count, 0);
		EXPECT_EQ(engine->attack_jobs->count, 0);
		EXPECT_FALSE(gGame->quit);
		EndGame();
		link.reset();
	}
}

// On the host a client that names the host's units, speaks for the host's player or says
// what only the host says is refused with a line, for every type the host checks so.
TEST_F(ReceivedMessages, AClientNamingTheHostsUnitsIsRefusedForEveryType) {
	Start(true);
	Drive(V_TANK, 2, 2, 0);
	Drive(V_CONSTRUCTOR, 4, 4, 0);
	Drive(V_BIG_CONSTRUCTOR, 6, 6, 0);
	Building* const works = Build(B_SMALL, 9, 9, 0);
	works->is_working = true;
	Build(B_MINE, 11, 11, 0);
	Drive(V_TANK, 13, 13, 1);
	engine->ping_records = new PointerList<PingRecord>();
	engine->ping_records->Add(new PingRecord());
	engine->ping_records->Get(0)->player_number = 1;
	const struct {
		int type;
		std::string text;
	} rows[] = {
		{MSG_REQUEST_MOVE_JOB, O(2, 2) + "#" + O(3, 2) + "#0"},
		{MSG_NO_PATH, ""},
		{MSG_MOVE_JOB_FINISHED, O(13, 13) + "#0"},
		{MSG_MOVE_JOB_WAITING, O(13, 13) + "#" + O(14, 13) + "#0"},
		{MSG_PLAYER_TURN_END, "0"},
		{MSG_STOP_MOVE_JOB, O(2, 2) + "#0"},
		{MSG_DESTROY_OBJECT, O(9, 9) + "#0#1"},
		{MSG_RESUME_MOVE_JOB, O(2, 2) + "#0"},
		{MSG_RENAME_BUILDING, "9#9#Mine#0"},
		{MSG_START_BUILD, O(4, 4) + "#4#3#24#4#4"},
		{MSG_STOP_BUILD, O(4, 4)},
		{MSG_ADD_BUILDING, "3#3#4#0"},
		{MSG_START_BUILD_BIG, O(6, 6) + "#5#4#40#6#6"},
		{MSG_SHIFT_BUILDER, O(4, 4) + "#1#0"},
		{MSG_START_CLEARING, O(4, 4)},
		{MSG_ACTIVATE_UNIT, "1#0#0#" + O(10, 9) + "#" + O(9, 9) + "#9#9"},
		{MSG_START_WORK, O(9, 9)},
		{MSG_STOP_WORK, O(9, 9)},
		{MSG_RELOAD, "0#0#" + O(2, 2) + "#1"},
		{MSG_CLEAR_MINE, O(11, 11)},
		{MSG_RESEARCH_LEVEL, "0#3"},
		{MSG_UPGRADE_BUILDING, O(9, 9)},
		{MSG_COMMANDO_DETECTED, O(2, 2)},
		{MSG_SYNC_BUILDING, "0#1#0#" + O(9, 9) + "#0#0#0#0#0#0#0#0#0#0#2#0#0"},
		{MSG_PONG, "0"},
	};
	players[0]->building_data[B_SMALL].max_hit_points = 99;
	const std::string before = WorldState();
	link->Forget();
	for (const auto& row : rows) {
		const int lines_before = NetLogLinesWith("Refused game message from client 0");
		Receive(row.type, row.text, 0);
		EXPECT_EQ(WorldState(), before) << row.type << " " << row.text;
		EXPECT_EQ(NetLogLinesWith("Refused game message from client 0"), lines_before + 1) << row.type << " " << row.text;
	}
	EXPECT_TRUE(works->is_working);
	EXPECT_EQ(works->data.max_hit_points, 10);
	EXPECT_EQ(engine->ping_records->Get(0)->count, 0);
	EXPECT_EQ(engine->end_turn_count, 0);
	EXPECT_TRUE(link->Sent().empty());
}

// The end-of-round records and the end of a round go from the clients to the host only.
TEST_F(ReceivedMessages, AClientTakesNoRecordsFromTheHost) {
	Start(false);
	Drive(V_TANK, 4, 4, 1);
	Build(B_SMALL, 8, 8, 1);
	const std::string before = WorldState();
	const int credits = players[1]->credits;
	const struct {
		int type;
		std::string text;
	} rows[] = {
		{MSG_SYNC_PLAYER, PlayerRecordText(1, 900, "0.5")},
		{MSG_SYNC_VEHICLE, "1#1#0#" + O(4, 4) + "#0#1#0#0#0#0#0#0#0#0#0#64#0#0#0#3#2#7#9"},
		{MSG_SYNC_BUILDING, "1#1#0#" + O(8, 8) + "#1#1#0#0#0#0#0#0#0#0#2#0#0"},
		{MSG_ROUND_DONE, ""},
	};
	for (const auto& row : rows) {
		const int lines_before = NetLogLinesWith("Refused game message from the host");
		Receive(row.type, row.text);
		EXPECT_EQ(NetLogLinesWith("Refused game message from the host"), lines_before + 1) << row.type;
	}
	EXPECT_EQ(WorldState(), before);
	EXPECT_EQ(players[1]->credits, credits);
	EXPECT_EQ(engine->clients_done, 0);
}

TEST_F(ReceivedMessages, AClientAnswersTheSyncRequestWithThePlayerRecordLast) {
	Start(false);
	const std::string sync = std::to_string(MSG_SYNC_VEHICLE) + "/0";
	const std::string building = std::to_string(MSG_SYNC_BUILDING) + "/0";
	const std::string player = std::to_string(MSG_SYNC_PLAYER) + "/1";
	Receive(MSG_SYNC_REQUEST, "4");
	EXPECT_EQ(SentRecords(*link), std::vector<std::string>({player})) << "no units";
	EXPECT_EQ(engine->sync_number, 4);
	link->Forget();
	Vehicle* const stored = Drive(V_TANK, 2, 2);
	stored->loaded = 1;
	Receive(MSG_SYNC_REQUEST, "5");
	EXPECT_EQ(SentRecords(*link), std::vector<std::string>({player})) << "only a loaded vehicle";
	link->Forget();
	Build(B_SMALL, 6, 6);
	Drive(V_TANK, 3, 3);
	for (int request = 0; request < 2; request++) {
		Receive(MSG_SYNC_REQUEST, "6");
		EXPECT_EQ(SentRecords(*link), std::vector<std::string>({sync, building, player})) << "request " << request;
		link->Forget();
	}
}

TEST_F(ReceivedMessages, TheHostTakesAClientsRecordsOnlyForItsOwnPlayer) {
	Start(true);
	engine->sync_pending = 1;
	players[0]->credits = 70;
	Receive(MSG_SYNC_PLAYER, PlayerRecordText(1, 500, "0.3"), 0);
	EXPECT_EQ(players[1]->credits, 500);
	EXPECT_DOUBLE_EQ(players[1]->research[2].level, 0.3);
	EXPECT_EQ(players[1]->research[7].step_points, 20);
	EXPECT_EQ(players[1]->hud.zoom, 32);
	EXPECT_EQ(players[1]->hud.offset_y, 128);
	EXPECT_EQ(engine->sync_pending, 0);
	// The host's own player, a zoom outside 5..64 and a record on a client change nothing.
	engine->sync_pending = 1;
	Receive(MSG_SYNC_PLAYER, PlayerRecordText(0, 900, "0.5"), 0);
	Receive(MSG_SYNC_PLAYER, PlayerRecordText(1, 900, "0.5", 70), 0);
	EXPECT_EQ(players[0]->credits, 70);
	EXPECT_EQ(players[1]->credits, 500);
	EXPECT_EQ(engine->sync_pending, 1);

	Vehicle* const own = Drive(V_TANK, 4, 4, 1);
	Vehicle* const hosts = Drive(V_TANK, 5, 4, 0);
	const std::string values = "#0#1#0#0#0#0#0#0#0#0#0#64#0#0#0#3#2#7#9";
	Receive(MSG_SYNC_VEHICLE, "1#0#0#" + O(4, 4) + values, 0);
	Receive(MSG_SYNC_VEHICLE, "1#0#0#" + O(5, 4) + values, 0);
	EXPECT_EQ(own->commando_rank, 3);
	EXPECT_EQ(own->data.ammo, 7);
	EXPECT_EQ(hosts->commando_rank, 0);
	Building* const small = Build(B_SMALL, 8, 8, 1);
	Receive(MSG_SYNC_BUILDING, "1#1#0#" + O(8, 8) + "#1#1#0#0#0#0#0#0#0#0#2#0#0", 0);
	EXPECT_TRUE(small->is_working);
	EXPECT_EQ(small->disabled, 2);
	EXPECT_FALSE(small->data.is_base_layer);
	EXPECT_EQ(engine->sync_pending, 0);
}

TEST_F(ReceivedMessages, TurnEndsCountOnlyForOtherPlayers) {
	Start(false);
	Receive(MSG_PLAYER_TURN_END, "0");
	EXPECT_EQ(engine->end_turn_count, 0);
	EXPECT_EQ(gGame->messages.count, 0);
	Receive(MSG_PLAYER_TURN_END, "1");
	EXPECT_EQ(engine->end_turn_count, 1);
	ASSERT_EQ(gGame->messages.count, 1);
	EXPECT_EQ(gGame->messages[0]->text,
		T("Text~Multiplayer~Player") + " Blue" + T("Text~Multiplayer~Player_Turn_End"));
}

TEST_F(ReceivedMessages, TheLocalPlayersTurnReleasesEndAndRefreshesHisUnits) {
	Start(false);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->data.speed = 0;
	gGame->hud->turn_ended = 1;
	Receive(MSG_PLAYER_TURN, "0");
	EXPECT_EQ(gGame->turn_player, 0);
	EXPECT_EQ(gGame->hud->turn_ended, 0);
	EXPECT_TRUE(gGame->end_button_dirty);
	EXPECT_EQ(tank->data.speed, tank->data.max_speed);
	EXPECT_EQ(gGame->messages.count, 0);
	Receive(MSG_PLAYER_TURN, "1");
	EXPECT_EQ(gGame->turn_player, 1);
	ASSERT_EQ(gGame->messages.count, 1);
	EXPECT_EQ(gGame->messages[0]->text, "Blue" + T("Text~Multiplayer~Player_Turn"));
}

TEST_F(ReceivedMessages, ADefeatEndsTheLocalGameOrTakesTheOtherPlayerOut) {
	Start(false);
	Drive(V_TANK, 2, 2, 1);
	Receive(MSG_PLAYER_DEFEATED, "0");
	EXPECT_TRUE(gGame->quit);
	EXPECT_EQ(gGame->players.count, 2);
	gGame->quit = false;
	Receive(MSG_PLAYER_DEFEATED, "1");
	ForgetRemovedPlayers();
	EXPECT_FALSE(gGame->quit);
	EXPECT_EQ(gGame->players.count, 1);
	EXPECT_EQ(players[1], nullptr);
	EXPECT_EQ(Field(2, 2).vehicle, nullptr);
	Receive(MSG_HOST_DEFEATED, "");
	EXPECT_TRUE(gGame->quit);
}

TEST_F(ReceivedMessages, PongsFillTheirRecordUpToAHundred) {
	Start(false);
	Receive(MSG_PONG, "1");
	EXPECT_EQ(engine->ping_records, nullptr);
	EXPECT_EQ(link->link.ReceivedCount(), 0);
	engine->ping_records = new PointerList<PingRecord>();
	engine->ping_records->Add(new PingRecord());
	for (int i = 0; i < 101; i++) link->link.AppendReceived(ReceivedGameMessage(MSG_PONG, "1"));
	engine->HandleMessages();
	const PingRecord* const record = engine->ping_records->Get(0);
	EXPECT_EQ(record->count, 100);
	for (int k = 0; k < 100; k++) EXPECT_EQ(record->values[k], k);
	Receive(MSG_PING, "7");
	EXPECT_EQ(link->Sent().back(), std::to_string(MSG_PONG) + ":0");
}

// What only the host may say, a client's message on the host does not change.
TEST_F(ReceivedMessages, AClientCannotSpeakForTheHost) {
	Start(true);
	Drive(V_TANK, 2, 2, 0);
	const std::string before = WorldState();
	const struct {
		int type;
		const char* text;
	} cases[] = {
		{MSG_HOST_DEFEATED, ""},
		{MSG_PLAYER_DEFEATED, "0"},
		{MSG_PLAYER_TURN, "1"},
		{MSG_SYNC_REQUEST, "3"},
		{MSG_PLAYER_TURN_END, "0"},
	};
	for (const auto& c : cases) {
		const int lines_before = NetLogLinesWith("game message from client 0");
		Receive(c.type, c.text, 0);
		EXPECT_EQ(NetLogLinesWith("game message from client 0"), lines_before + 1) << c.type;
	}
	EXPECT_FALSE(gGame->quit);
	EXPECT_EQ(gGame->players.count, 2);
	EXPECT_EQ(gGame->turn_player, 0);
	EXPECT_EQ(engine->end_turn_count, 0);
	EXPECT_EQ(WorldState(), before);
}

}  // namespace
