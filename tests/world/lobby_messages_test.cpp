// The lobby's rules without a screen: the fields of a message, the hit areas, the colour
// and port values, each lobby message fed into the handler, the senders' texts read back
// from the link, the chunks, the information panel's text, and a table of hostile messages
// that must change nothing.
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/buildings/unit_world_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/world/lobby_fixture.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

/// The fields of a text, as plain strings.
std::vector<std::string> Fields(const std::string& text) {
	// SplitMessage hands over a list on the heap. The strings are copied out before the delete,
	// since they go with the list.
	StringList* const list = MultiPlayerGame::SplitMessage(text);
	std::vector<std::string> fields(list->items, list->items + list->count);
	delete list;
	return fields;
}

// A text has one field more than it has hashes, so "1#2#" gives three and an empty text still
// gives one. The handlers' field counts rest on this: a stray hash at the end of a message makes
// it one field too long.
TEST(LobbyFields, SplitAtEveryHashKeepingEmptyFields) {
	EXPECT_EQ(Fields("1#2#"), (std::vector<std::string>{"1", "2", ""}));
	EXPECT_EQ(Fields(""), (std::vector<std::string>{""}));
	EXPECT_EQ(Fields("a##b"), (std::vector<std::string>{"a", "", "b"}));
	EXPECT_EQ(Fields("x"), (std::vector<std::string>{"x"}));
}

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit. Text without digits gives 0, and a number too large for an int sticks at the nearest
// limit instead of wrapping round to a plausible value.
TEST(LobbyFields, NumbersReadLikeTheLeadingDigits) {
	const struct {
		const char* field;
		int value;
	} cases[] = {{" 12", 12}, {"-3x", -3}, {"+7", 7}, {"abc", 0}, {"", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
	for (const auto& c : cases) EXPECT_EQ(ReadMessageNumber(c.field), c.value) << c.field;
}

// The OK area takes x from 390 to 589 and y from 440 to 468; 590 and 469 are already outside. The
// role matters too: the same point 25,255 is the address field for a client and nothing for the
// host.
TEST(LobbyControls, HitAreasAreHalfOpenAndLieAboveTheDrawnOkAndBack) {
	const struct {
		int x, y;
		bool host;
		int control;
	} cases[] = {
		{395, 442, true, LOBBY_OK},       {395, 474, true, LOBBY_NONE},    {55, 442, false, LOBBY_BACK},
		{55, 474, false, LOBBY_NONE},     {390, 440, true, LOBBY_OK},      {589, 468, true, LOBBY_OK},
		{590, 450, true, LOBBY_NONE},     {390, 469, true, LOBBY_NONE},    {478, 256, true, LOBBY_PREVIOUS_COLOUR},
		{613, 273, true, LOBBY_NEXT_COLOUR}, {614, 273, true, LOBBY_NONE}, {25, 255, false, LOBBY_IP_FIELD},
		{25, 255, true, LOBBY_NONE},      {230, 260, true, LOBBY_PORT_FIELD}, {360, 260, true, LOBBY_NAME_FIELD},
		{30, 430, true, LOBBY_CHAT_FIELD}, {470, 200, false, LOBBY_HOST_START}, {470, 416, true, LOBBY_SEND},
		{480, 50, true, LOBBY_CHOOSE_PLANET}, {480, 80, true, LOBBY_OPTIONS},
	};
	for (const auto& c : cases) EXPECT_EQ(HitLobbyControl(c.x, c.y, c.host), c.control) << c.x << "," << c.y;
}

TEST(LobbyControls, ColoursWrapAndPortsStayInRange) {
	// There are eight colours, so a step up from 7 lands on 0 and a step down from 0 on 7.
	EXPECT_EQ(StepColourIndex(7, 1), 0);
	EXPECT_EQ(StepColourIndex(0, -1), 7);
	EXPECT_EQ(StepColourIndex(3, 1), 4);
	// A number outside the port range becomes the default 58600, while text without digits gives
	// 0. 4294975296 is 2^32 + 8000: cut to 32 bits before the range check it would pass as port
	// 8000.
	const struct {
		const char* text;
		int port;
	} ports[] = {{"70000", 58600}, {"7000", 7000}, {"4294975296", 58600}, {"99999999999999999999", 58600},
		{"65535", 65535}, {"65536", 58600}, {"-1", 58600}, {"abc", 0}, {"", 0}};
	for (const auto& c : ports) EXPECT_EQ(ParsePortText(c.text), c.port) << c.text;
	EXPECT_EQ(PortFieldText("70000"), "58600");
	EXPECT_EQ(PortFieldText("7000"), "7000");
	EXPECT_EQ(PortFieldText("58600"), "58600");
}

TEST(LobbyNames, CaptionAndPreviewOfAMapName) {
	// The caption is the name without its last four characters, and the preview name has ".bmp" in
	// their place. A name too short for that gives an empty caption but comes back unchanged as
	// preview name.
	EXPECT_EQ(MapCaption("Green.map"), "Green");
	EXPECT_EQ(MapPreviewName("maps\\Green.map"), "maps\\Green.bmp");
	// A peer's name shorter than its extension gives no caption and no exception.
	EXPECT_EQ(MapCaption("ab"), "");
	EXPECT_EQ(MapCaption(""), "");
	EXPECT_EQ(MapPreviewName("ab"), "ab");
	EXPECT_TRUE(IsPlainMapName("Green.map"));
	// The map name arrives from a peer and is looked up below the maps folder, so anything that
	// could lead elsewhere is refused: both kinds of slash, a drive colon, and the empty name.
	for (const char* bad : {"", "..\\..\\x", "../x.map", "maps/x.map", "c:x.map"}) EXPECT_FALSE(IsPlainMapName(bad)) << bad;
}

// The message has two forms. With a leading 1 the options are not set, and only the savegame and
// the map name follow. With a leading 0 the option values stand between those two, making eleven
// fields in all.
TEST_F(LobbyTest, TheOptionsMessageBothWays) {
	Open(false);
	Receive(MSG_LOBBY_OPTIONS, "1##Green.map");
	lobby->HandleMessages();
	EXPECT_TRUE(lobby->options_not_set);
	EXPECT_EQ(lobby->savegame, "");
	EXPECT_EQ(lobby->map_name, "Green.map");

	// After the flag and the empty savegame come alien_tech 1, credits 150, density 2,
	// fixed_bridgehead 0, gold 3, metal 0, oil 1 and turn_based 1. The values differ where they
	// can, so that two swapped fields would show.
	Receive(MSG_LOBBY_OPTIONS, "0##1#150#2#0#3#0#1#1#Dune.map");
	lobby->HandleMessages();
	EXPECT_FALSE(lobby->options_not_set);
	EXPECT_TRUE(lobby->options.alien_tech);
	EXPECT_EQ(lobby->options.credits, 150);
	EXPECT_EQ(lobby->options.density, 2);
	EXPECT_FALSE(lobby->options.fixed_bridgehead);
	EXPECT_EQ(lobby->options.gold, 3);
	EXPECT_EQ(lobby->options.metal, 0);
	EXPECT_EQ(lobby->options.oil, 1);
	EXPECT_TRUE(lobby->options.turn_based);
	EXPECT_EQ(lobby->map_name, "Dune.map");

	// Open overwrites the lobby pointer without freeing what it held, so the first lobby has to go
	// before the second is opened.
	delete lobby;
	Open(true);
	lobby->options_not_set = false;
	lobby->map_name = "Green.map";
	lobby->SendOptions();
	// Read in the same field order, this shows the values a new lobby starts with: credits 100,
	// density and the three materials 1, a fixed bridgehead, no alien_tech and no turn_based.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"104:0##0#100#1#1#1#1#1#0#Green.map"}));
}

TEST_F(LobbyTest, APlayerListReplacesThePlayersAndKeepsTheOwnOne) {
	Open(false, "Ben");
	Player* const own = lobby->own_player;
	own->number = 5;
	// The text is a count followed by number, colour and name for each player. The client finds
	// itself by its number 5 and keeps its own Player object, so pointers to own_player stay valid
	// while the rest of the list is replaced.
	Receive(MSG_LOBBY_PLAYER_LIST, "2#0#3#Anna#5#1#Ben");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:3:Anna", "5:1:Ben"}));
	EXPECT_EQ(lobby->own_player, own);
	EXPECT_TRUE(lobby->info_dirty);

	// A list sent before the number arrived does not hold the own player: he stays.
	own->number = 123456;
	// The own player is put behind the listed ones under his temporary number. Without him there
	// would be no one left to receive the real number when it comes.
	Receive(MSG_LOBBY_PLAYER_LIST, "1#0#0#Host");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "123456:1:Ben"}));
	EXPECT_EQ(lobby->own_player->name, "Ben");
}

TEST_F(LobbyTest, TheNumberAssignedToAnotherTemporaryNumberChangesNothing) {
	Open(false, "Ben");
	lobby->own_player->number = 4242;
	// The first field is the temporary number the client joined with, the second the number it
	// gets. A client acts only when the first matches its own, so 777 leaves it at 4242.
	Receive(MSG_LOBBY_ASSIGN_NUMBER, "777#2");
	lobby->HandleMessages();
	EXPECT_EQ(lobby->own_player->number, 4242);
	Receive(MSG_LOBBY_ASSIGN_NUMBER, "4242#2");
	lobby->HandleMessages();
	EXPECT_EQ(lobby->own_player->number, 2);
}

TEST_F(LobbyTest, AJoinIsNumberedAndAnswered) {
	Open(true);
	// A join carries name, colour and the temporary number the client picked for itself.
	Receive(MSG_LOBBY_JOIN, "Ann#3#4242");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:3:Ann"}));
	// The order of the answers matters. The number goes out before the list, so that the client
	// already knows itself as 1 when it looks for itself there; the other way round it would keep
	// an extra entry under 4242. The options come last, here still unset.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"101:4242#1", "103:2#0#0#Host#1#3#Ann", "104:1##"}));
	EXPECT_EQ(lobby->next_player_number, 2);
}

TEST_F(LobbyTest, PlayerInfoUpdatesAKnownPlayerOnly) {
	HostWithAnn();
	// Spoken under the temporary number, before the number arrived: no second Ann.
	Receive(MSG_LOBBY_PLAYER_INFO, "4242#2#Ann");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:3:Ann"}));
	EXPECT_TRUE(Sent().empty());
	// An accepted change is answered with a fresh player list, so that the clients learn of the
	// new colour and name. The unknown number above caused no list at all.
	Receive(MSG_LOBBY_PLAYER_INFO, "1#6#Anna");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:6:Anna"}));
	EXPECT_EQ(Sent(), (std::vector<std::string>{"103:2#0#0#Host#1#6#Anna"}));
}

TEST_F(LobbyTest, EachSlotSpeaksInTheGameForThePlayerThatJoinedFromIt) {
	Open(true);
	Receive(MSG_LOBBY_JOIN, "Ann#3#4242");
	// The slot a message came from is set on the newest entry of the queue, and it must be in
	// place before HandleMessages runs, because the join ties the new player to that slot.
	lobby->link->received->Get(lobby->link->received->count - 1)->sender = 0;
	Receive(MSG_LOBBY_JOIN, "Ben#5#777");
	lobby->link->received->Get(lobby->link->received->count - 1)->sender = 2;
	lobby->HandleMessages();
	int table[kMaxClients];
	lobby->SenderPlayers(table);
	// The table is indexed by slot and holds player numbers, with -1 for slots nobody joined from.
	// Ben sits in slot 2 and also has number 2, but Ann in slot 0 has number 1: slots and numbers
	// are different things.
	EXPECT_EQ(std::vector<int>(table, table + kMaxClients), (std::vector<int>{1, -1, 2, -1, -1, -1, -1, -1}));
}

TEST_F(LobbyTest, GoAnswersCountOncePerKnownPlayer) {
	HostWithAnn();
	lobby->go_check = true;
	lobby->clients_to_answer = 1;
	// Nobody has number 7, so this answer neither counts nor leaves a chat line.
	Receive(MSG_LOBBY_GO_READY, "7");
	lobby->HandleMessages();
	EXPECT_EQ(lobby->clients_to_answer, 1);
	Receive(MSG_LOBBY_GO_READY, "1");
	// The repeated answer writes its chat line again but does not lower the count a second time;
	// otherwise one eager client could answer for another who has not spoken yet.
	Receive(MSG_LOBBY_GO_READY, "1");
	lobby->HandleMessages();
	EXPECT_EQ(lobby->clients_to_answer, 0);
	EXPECT_EQ(lobby->chat_lines->count, 2);
	EXPECT_EQ(lobby->chat_lines->items[0], "Ann: " + gLanguagePack.Translate("Text~Multiplayer~Go_Ready"));
	// A refusal ends the check even though all awaited answers are already in, since the game has
	// not started yet.
	Receive(MSG_LOBBY_GO_NOT_READY, "1");
	lobby->HandleMessages();
	EXPECT_FALSE(lobby->go_check);
}

TEST_F(LobbyTest, TheGoCheckNeedsDifferentNamesAndEndsWhenAClientIsLost) {
	HostWithAnn();
	// The name is set directly on the player to produce the clash, without a message and the list
	// that would follow it.
	lobby->FindPlayer(1)->name = "Host";
	EXPECT_FALSE(lobby->StartGoCheck());
	EXPECT_FALSE(lobby->go_check);
	ASSERT_EQ(lobby->chat_lines->count, 1);
	EXPECT_EQ(lobby->chat_lines->items[0], gLanguagePack.Translate("Text~Multiplayer~Player_Twice") + "Host");
	EXPECT_TRUE(Sent().empty());

	lobby->FindPlayer(1)->name = "Ann";
	EXPECT_TRUE(lobby->StartGoCheck());
	EXPECT_TRUE(lobby->go_check);
	// The second field is the version a client compares with its own before it answers ready.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"106:0#0.1.5"}));
	// The socketless link counts no clients: nobody to wait for.
	EXPECT_EQ(lobby->clients_to_answer, 0);
	// True means that every answer is in and the game may start. False has two meanings, still
	// waiting or given up, and go_check tells them apart.
	EXPECT_TRUE(lobby->WatchGoCheck());
	// More answers missing than clients left: a client was lost.
	lobby->clients_to_answer = 1;
	EXPECT_FALSE(lobby->WatchGoCheck());
	EXPECT_FALSE(lobby->go_check);
	EXPECT_EQ(lobby->chat_lines->items[lobby->chat_lines->count - 1], gLanguagePack.Translate("Text~Multiplayer~Go_Abort"));
}

TEST_F(LobbyTest, TheGoCheckEndsWhenAClientIsLostAfterAnotherAnswered) {
	HostWithAnn();
	// The link has no socket and so counts no connections; the number is set by hand. StartGoCheck
	// takes it over as the number of answers to wait for.
	lobby->link->client_count = 2;
	ASSERT_TRUE(lobby->StartGoCheck());
	EXPECT_EQ(lobby->clients_to_answer, 2);
	Receive(MSG_LOBBY_GO_READY, "1");
	lobby->HandleMessages();
	EXPECT_EQ(lobby->clients_to_answer, 1);
	// The other client is merely slow: the check waits for him.
	EXPECT_FALSE(lobby->WatchGoCheck());
	EXPECT_TRUE(lobby->go_check);
	// He leaves without answering: no answer will come, and OK cannot be pressed while the
	// check runs.
	lobby->link->client_count = 1;
	// One answer is missing and one client is connected, so comparing the two numbers finds
	// nothing wrong. But the client who is left has already answered, so the check must also
	// notice that a connection was lost since it began.
	EXPECT_FALSE(lobby->WatchGoCheck());
	EXPECT_FALSE(lobby->go_check);
	EXPECT_EQ(lobby->chat_lines->items[lobby->chat_lines->count - 1], gLanguagePack.Translate("Text~Multiplayer~Go_Abort"));
}

TEST_F(LobbyTest, TheGoCheckAnswersByTheMapFile) {
	Open(false, "Ben");
	lobby->own_player->number = 2;
	lobby->map_name = "Green.map";
	// The version fits, but the maps folder holds no Green.map yet, so the client answers not
	// ready with its own number.
	Receive(MSG_LOBBY_GO_CHECK, "0#0.1.5");
	lobby->HandleMessages();
	EXPECT_EQ(Sent(), (std::vector<std::string>{"108:2"}));
	WriteMap("Green.map", 32);
	// Now the file exists and the version alone decides: 0.1.4 is refused and 0.1.5 accepted.
	Receive(MSG_LOBBY_GO_CHECK, "0#0.1.4");
	Receive(MSG_LOBBY_GO_CHECK, "0#0.1.5");
	lobby->HandleMessages();
	// Nothing was forgotten in between, so the first refusal is still at the head of the list.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"108:2", "108:2", "107:2"}));
}

// HandleMessages stops at the start message. What stands before it is still handled by the lobby;
// what stands behind it belongs to the game and must stay in the queue in its old order, or the
// first moves would be lost.
TEST_F(LobbyTest, TheGameMessagesBehindTheStartWaitForTheGame) {
	Open(false, "Ben");
	Receive(MSG_CHAT, "Host: hello");
	Receive(MSG_LOBBY_START, "");
	Receive(MSG_MOVE_VEHICLE, "1#2#3#4#1");
	Receive(MSG_ADD_SPEED, "70#3#0");
	lobby->HandleMessages();
	EXPECT_TRUE(lobby->start);
	EXPECT_EQ(lobby->chat_lines->count, 1);
	ASSERT_EQ(lobby->link->ReceivedCount(), 2);
	// TakeReceived removes the message from the queue and passes its ownership on, hence the
	// delete below.
	GameMessage* const next = lobby->link->TakeReceived();
	EXPECT_EQ(next->iTyp, MSG_MOVE_VEHICLE);
	delete next;
}

TEST_F(LobbyTest, RawMaterialsWaitForTheMapAndStayInsideIt) {
	Open(false, "Ben");
	// The text is made of triples of offset, type and value. Only 0#1#5 and 17#3#16 are valid; -1
	// and 256 miss the map, 4 is no type, and 17 exceeds the largest amount, 16.
	Receive(MSG_LOBBY_RESOURCE_MAP, "0#1#5#17#3#16#-1#1#1#256#1#1#3#4#1#4#1#17");
	Receive(MSG_CHAT, "Host: after");
	// Without a map the materials are kept back for a later pass, but the chat line behind them is
	// handled now: a waiting message does not block the queue.
	lobby->HandleMessages();
	EXPECT_EQ(lobby->chat_lines->count, 1);
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	// The second pass finds the map and applies the kept message. Bad triples are skipped one by
	// one, so the good ones beside them still count.
	lobby->HandleMessages();
	const MapResource* const r = lobby->map->resources;
	EXPECT_EQ(r[0].type, RESOURCE_METAL);
	EXPECT_EQ(r[0].value, 5);
	EXPECT_EQ(r[17].type, RESOURCE_GOLD);
	EXPECT_EQ(r[17].value, 16);
	// Field 256 lies outside the 16 x 16 map, type 4 and amount 17 outside their ranges.
	EXPECT_EQ(r[3].type, RESOURCE_NONE);
	EXPECT_EQ(r[4].type, RESOURCE_NONE);
	// Counting over the whole map shows that no bad triple was bent into range and written to some
	// other field.
	int filled = 0;
	for (int i = 0; i < 256; i++) filled += r[i].type != RESOURCE_NONE;
	EXPECT_EQ(filled, 2);
}

TEST_F(LobbyTest, UpgradesSetTheValuesOfAnotherPlayersCopy) {
	HostWithAnn();
	// The joins come from slots 1 and 2, and Ann already has number 1, so Cid becomes 2 and Dee 3.
	// Dee's upgrades must then come from slot 2 as well.
	Receive(MSG_LOBBY_JOIN, "Cid#2#99", 1);
	Receive(MSG_LOBBY_JOIN, "Dee#4#98", 2);
	lobby->HandleMessages();
	Player* const dee = lobby->FindPlayer(3);
	ASSERT_TRUE(dee);
	const int version = dee->vehicle_data[4].version;
	// After player 3 come 0 for a vehicle, the type index 4 and its eight values in the order
	// checked below.
	Receive(MSG_LOBBY_UPGRADES, "3#0#4#20#2#6#40#12#30#8#20", 2);
	lobby->HandleMessages();
	const UnitData& data = dee->vehicle_data[4];
	EXPECT_EQ(data.damage, 20);
	EXPECT_EQ(data.max_shots, 2);
	EXPECT_EQ(data.range, 6);
	EXPECT_EQ(data.max_ammo, 40);
	EXPECT_EQ(data.armor, 12);
	EXPECT_EQ(data.max_hit_points, 30);
	EXPECT_EQ(data.scan, 8);
	EXPECT_EQ(data.max_speed, 20);
	// The version rises once for the whole set of values, not once for each value.
	EXPECT_EQ(data.version, version + 1);
	// The sender writes what differs from the loaded types, with the player in front.
	lobby->SendUpgrades(dee);
	// The loaded type 4 has a damage of 10 + 4 = 14, so 20 marks it as upgraded. The other types
	// still equal the loaded ones and are left out. Only the last packet is compared, because the
	// joins have sent their own answers before.
	EXPECT_EQ(Sent().back(), "112:3#0#4#20#2#6#40#12#30#8#20");
}

TEST_F(LobbyTest, TwoLandingsOfOnePlayerAddUpAtTheFirstPlace) {
	HostWithAnn();
	lobby->landings = new PointerList<PlayerLanding>();
	// The fields are x, y, the player and a unit count, then type index and cargo for each unit.
	// Here player 1 lands two units at 10,12: type 3 without cargo and type 4 with 20.
	Receive(MSG_LOBBY_LANDING_UNITS, "10#12#1#2#3#0#4#20");
	Receive(MSG_LOBBY_LANDING_UNITS, "30#31#1#1#5#7");
	lobby->HandleMessages();
	// The second message adds its unit to the same landing, and its place 30,31 is ignored. The
	// units keep the order in which they arrived, so type 5 comes third.
	ASSERT_EQ(lobby->landings->count, 1);
	const PlayerLanding* const landing = lobby->landings->Get(0);
	EXPECT_EQ(landing->x, 10);
	EXPECT_EQ(landing->y, 12);
	ASSERT_EQ(landing->units->count, 3);
	EXPECT_EQ(landing->units->Get(1)->type_index, 4);
	EXPECT_EQ(landing->units->Get(1)->cargo, 20);
	EXPECT_EQ(landing->units->Get(2)->type_index, 5);
}

TEST_F(LobbyTest, AMapWithoutRawMaterialSendsNothing) {
	Open(true);
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	lobby->SendResourceMap();
	EXPECT_TRUE(Sent().empty());
	// Only fields with material are written, so the single deposit gives a single triple: offset
	// 5, type 2 and value 3.
	lobby->map->resources[5].type = RESOURCE_OIL;
	lobby->map->resources[5].value = 3;
	lobby->SendResourceMap();
	EXPECT_EQ(Sent(), (std::vector<std::string>{"110:5#2#3"}));
}

TEST(LobbyChunks, NoChunkOutgrowsAMessage) {
	GameMap map;
	map.NewMap(256);
	// This is the worst case for length: the largest map with every field filled, the offsets
	// growing to five digits and the amounts having two.
	for (int i = 0; i < 256 * 256; i++) {
		map.resources[i].type = RESOURCE_GOLD;
		map.resources[i].value = 16;
	}
	const std::vector<std::string> entries = ResourceMapEntries(map);
	ASSERT_EQ(entries.size(), size_t(256 * 256));
	std::string joined;
	for (const std::string& chunk : CutIntoChunks(entries, "")) {
		EXPECT_LE(chunk.size(), 255u);
		// A hash is lost at each cut, so joining the chunks with one restores the full text.
		joined += (joined.empty() ? "" : "#") + chunk;
	}
	// 65536 entries of three fields make 196608 fields and therefore 196607 hashes. A lost or
	// halved entry would change this number.
	EXPECT_EQ(std::count(joined.begin(), joined.end(), '#'), 3 * 256 * 256 - 1);
	// Long entries (upgrades of large values) behind a nearly full chunk begin a new one.
	const std::vector<std::string> long_entries = {std::string(190, '1'), std::string(100, '2'), std::string(200, '3'), "4"};
	// Each chunk begins with the prefix "7", because each message has to name the player by
	// itself. The lengths are 192, 102 and 202. The entry "4" would bring the third to only 204,
	// yet it opens a fourth: a chunk is closed some way before the limit of 255.
	const std::vector<std::string> chunks = CutIntoChunks(long_entries, "7");
	for (const std::string& chunk : chunks) EXPECT_LE(chunk.size(), 255u);
	EXPECT_EQ(chunks.size(), 4u);
	EXPECT_EQ(chunks.back(), "7#4");
}

TEST_F(LobbyTest, ChatLinesAreCutToTwoHundredCharacters) {
	Open(true);
	// An empty input gives no line at all, not the bare name.
	EXPECT_EQ(lobby->ComposeChatLine(""), "");
	// The limit covers the name as well: "Host: " takes 6 characters, so 194 of the 250 typed ones
	// remain.
	const std::string line = lobby->ComposeChatLine(std::string(250, 'x'));
	EXPECT_EQ(line.size(), 200u);
	EXPECT_EQ(line.substr(0, 7), "Host: x");
}

TEST_F(LobbyTest, HostileMessagesChangeNothing) {
	HostWithAnn();
	// Landings, a map and a running check are set up so that a message accepted by mistake has
	// something to change; without the map, for example, materials could not show up.
	lobby->landings = new PointerList<PlayerLanding>();
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	lobby->go_check = true;
	lobby->clients_to_answer = 1;
	// The rows mix wrong field counts, indexes past their tables, numbers too large for an int,
	// and messages a client may not send to a host. The unit count -2147483646 is a special one: 4
	// + 2 * count wraps to 8 in 32 bits, exactly the number of fields in that text, so a count
	// check done in int would let it through.
	const struct {
		int type;
		std::string text;
	} rows[] = {
		{MSG_LOBBY_JOIN, ""}, {MSG_LOBBY_JOIN, "Eve#8#1"}, {MSG_LOBBY_JOIN, "Eve#-1#1"}, {MSG_LOBBY_JOIN, "Eve"},
		{MSG_LOBBY_PLAYER_INFO, "1#99#Ann"}, {MSG_LOBBY_PLAYER_INFO, "1#2"}, {MSG_LOBBY_PLAYER_INFO, "0#1#Impostor"},
		{MSG_LOBBY_PLAYER_INFO, "-5#1#X"}, {MSG_LOBBY_GO_READY, "99999999999"}, {MSG_LOBBY_GO_READY, "0"},
		{MSG_LOBBY_GO_NOT_READY, "42"}, {MSG_LOBBY_RESOURCE_MAP, "-1#1#1#256#1#1#2#9#1#3#1#-4"},
		{MSG_LOBBY_RESOURCE_MAP, "#####"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#5#0#0"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#1#1#999#0"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#-1"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#1#2147483647"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#-2147483646#0#0#0#0"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#42#1#0#0"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#99999999999#0#0"},
		{MSG_LOBBY_UPGRADES, "1#0#999#1#1#1#1#1#1#1#1"}, {MSG_LOBBY_UPGRADES, "1#0#-1#1#1#1#1#1#1#1#1"},
		{MSG_LOBBY_UPGRADES, "1#0#2#1#1"}, {MSG_LOBBY_UPGRADES, "0#0#2#1#1#1#1#1#1#1#1"},
		{MSG_LOBBY_UPGRADES, "42#0#2#1#1#1#1#1#1#1#1"}, {MSG_LOBBY_UPGRADES, "1#1#2#1#1#1#1#1#1"},
		{MSG_LOBBY_PLAYER_LIST, "1#0#0#X"}, {MSG_LOBBY_OPTIONS, "0##0#1#1#1#1#1#1#1#x.map"},
		{0, "junk"}, {48, "1#2"}, {99999, ""}, {MSG_LOBBY_ASSIGN_NUMBER, "0#7"},
		{-5, "1"}, {MSG_CHAT, "Ann: a#b#" + std::string(300, 'x')}, {MSG_LOBBY_JOIN, "E#ve#3#4242"},
		{MSG_LOBBY_JOIN, "Eve#1#4242#"}, {MSG_LOBBY_JOIN, "Eve#99999999999#4242"}, {MSG_LOBBY_ASSIGN_NUMBER, ""},
		{MSG_LOBBY_ASSIGN_NUMBER, "99999999999#1"}, {MSG_LOBBY_PLAYER_INFO, "1#3#A#nn"},
		{MSG_LOBBY_PLAYER_INFO, "99999999999#3#Ann"}, {MSG_LOBBY_PLAYER_INFO, "42#3#Eve"}, {MSG_LOBBY_PLAYER_LIST, ""},
		{MSG_LOBBY_PLAYER_LIST, "99999999999#1#0#X"}, {MSG_LOBBY_OPTIONS, ""}, {MSG_LOBBY_OPTIONS, "1##../../x.map"},
		{MSG_LOBBY_REANNOUNCE, ""}, {MSG_LOBBY_REANNOUNCE, "#"}, {MSG_LOBBY_GO_CHECK, ""}, {MSG_LOBBY_GO_CHECK, "0#x#"},
		{MSG_LOBBY_GO_READY, ""}, {MSG_LOBBY_GO_READY, "1#"}, {MSG_LOBBY_GO_READY, "42"}, {MSG_LOBBY_GO_NOT_READY, ""},
		{MSG_LOBBY_GO_NOT_READY, "1#"}, {MSG_LOBBY_GO_NOT_READY, "99999999999"}, {MSG_LOBBY_START, ""},
		{MSG_LOBBY_START, "#"}, {MSG_LOBBY_RESOURCE_MAP, "5#1#3"}, {MSG_LOBBY_RESOURCE_MAP, "5#1"},
		{MSG_LOBBY_RESOURCE_MAP, "5#1#3#"}, {MSG_LOBBY_RESOURCE_MAP, "99999999999#1#3"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#1#1#0"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#1#0#0#"},
		{MSG_LOBBY_LANDING_UNITS, "-1#99999#1#1#0#0"}, {MSG_LOBBY_LANDING_UNITS, "1#1#42#1#0#0"},
		{MSG_LOBBY_UPGRADES, "1#0#2#1#1#1#1#1#1#1#1#"}, {MSG_LOBBY_UPGRADES, "1#0#2#1#1#1#1#1#1#1#1#0#999#1#1#1#1#1#1#1#1"},
		{MSG_LOBBY_UPGRADES, "99999999999#0#2#1#1#1#1#1#1#1#1"},
	};
	// Messages for Ann (joined from slot -1) that come from slot 2 speak for someone else.
	const struct {
		// The texts themselves are well formed. They are refused only because a player's number is
		// accepted solely from the slot that player joined from.
		int type;
		std::string text;
	} foreign[] = {{MSG_LOBBY_PLAYER_INFO, "1#5#Mallory"}, {MSG_LOBBY_GO_READY, "1"}, {MSG_LOBBY_GO_NOT_READY, "1"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#1#1#0#0"}, {MSG_LOBBY_UPGRADES, "1#0#2#1#1#1#1#1#1#1#1"}};
	for (const auto& row : foreign) {
		Receive(row.type, row.text);
		lobby->link->received->Get(lobby->link->received->count - 1)->sender = 2;
	}
	lobby->HandleMessages();
	// This is taken after the foreign messages and compared with fixed text first, so that the
	// loop below does not measure against a list that was already changed.
	const std::vector<std::string> players = Players();
	EXPECT_EQ(players, (std::vector<std::string>{"0:0:Host", "1:3:Ann"}));
	const int vehicle_version = lobby->FindPlayer(1)->vehicle_data[2].version;
	for (const auto& row : rows) {
		Receive(row.type, row.text);
		// Each row is handled by itself, so that a failure names the message that caused it.
		lobby->HandleMessages();
		EXPECT_EQ(Players(), players) << row.type << ":" << row.text;
	}
	EXPECT_EQ(lobby->clients_to_answer, 1);
	EXPECT_TRUE(lobby->go_check);
	EXPECT_EQ(lobby->landings->count, 0);
	EXPECT_EQ(lobby->FindPlayer(1)->vehicle_data[2].version, vehicle_version);
	EXPECT_EQ(lobby->map_name, "");
	EXPECT_TRUE(lobby->options_not_set);
	int filled = 0;
	for (int i = 0; i < 256; i++) filled += lobby->map->resources[i].type != RESOURCE_NONE;
	EXPECT_EQ(filled, 0);
	// Refused messages are taken out of the queue. One left behind would be examined again on
	// every later pass.
	EXPECT_EQ(lobby->link->ReceivedCount(), 0);
	// A hostile peer gets no answer either.
	EXPECT_TRUE(Sent().empty());
}

// Every message the lobby refuses leaves a line in "net.log": on the host for what clients
// may not say, on a client for what the host may not; neither side changes or answers.
TEST_F(LobbyTest, EveryDroppedMessageLeavesALine) {
	// The whole log is read again on every call, and it keeps growing, so callers compare the
	// counts before and after a message instead of expecting a fixed number.
	const auto dropped = [] {
		int count = 0;
		for (const std::string& line : ReadLogLines("net.log")) count += line.find("Dropped lobby message") != std::string::npos;
		return count;
	};
	struct Row {
		int type;
		std::string text;
	};
	// Both roles run through the same checks. The lobby must already have landings and a 16 x 16
	// map, because the checks after the loop read both, the map over 256 fields.
	const auto expect_each_dropped = [&](const std::vector<Row>& rows, const char* side) {
		const std::vector<std::string> players = Players();
		for (const Row& row : rows) {
			const int before = dropped();
			Receive(row.type, row.text);
			lobby->HandleMessages();
			// Exactly one more line is asked for: none would hide the refusal, and two would mean
			// it was reported twice.
			EXPECT_EQ(dropped(), before + 1) << side << " " << row.type << ":" << row.text;
			EXPECT_EQ(Players(), players) << side << " " << row.type << ":" << row.text;
		}
		EXPECT_TRUE(Sent().empty()) << side;
		EXPECT_EQ(lobby->landings->count, 0) << side;
		int filled = 0;
		for (int i = 0; i < 256; i++) filled += lobby->map->resources[i].type != RESOURCE_NONE;
		EXPECT_EQ(filled, 0) << side;
		EXPECT_FALSE(lobby->start) << side;
	};
	HostWithAnn();
	lobby->landings = new PointerList<PlayerLanding>();
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	lobby->go_check = true;
	lobby->clients_to_answer = 1;
	// A hash inside a name shifts the fields behind it: "E#ve#3#4242" has four where a join has
	// three. Assigned numbers, the player list, options and the start are sent by a host only, so
	// here they are refused whatever they say.
	expect_each_dropped({{MSG_LOBBY_JOIN, "E#ve#3#4242"}, {MSG_LOBBY_JOIN, "Eve#9#1"}, {MSG_LOBBY_ASSIGN_NUMBER, "0#7"},
		{MSG_LOBBY_PLAYER_INFO, "1#3#A#nn"}, {MSG_LOBBY_PLAYER_INFO, "0#1#Impostor"}, {MSG_LOBBY_PLAYER_LIST, "1#0#0#X"},
		{MSG_LOBBY_OPTIONS, "1##x.map"}, {MSG_LOBBY_REANNOUNCE, ""}, {MSG_LOBBY_GO_CHECK, "0#x"},
		{MSG_LOBBY_GO_READY, "1#"}, {MSG_LOBBY_GO_NOT_READY, "42"}, {MSG_LOBBY_START, ""},
		{MSG_LOBBY_RESOURCE_MAP, "5#1#3"}, {MSG_LOBBY_LANDING_UNITS, "-1#99999#1#1#0#0"},
		{MSG_LOBBY_LANDING_UNITS, "1#1#1#1#0#0#"}, {MSG_LOBBY_UPGRADES, "1#0#2#1#1#1#1#1#1#1#1#0#999#1#1#1#1#1#1#1#1"},
		{48, "1#2"}},
		"host");
	EXPECT_EQ(lobby->clients_to_answer, 1);
	EXPECT_TRUE(lobby->go_check);
	delete lobby;
	Open(false, "Ben");
	lobby->own_player->number = 5;
	// The new lobby does not take over the lists of the deleted one, so landings and map are
	// created again before the checks read them.
	lobby->landings = new PointerList<PlayerLanding>();
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	// The first rows are what only a client says to a host. Of the others, "5" and "5#6#" name
	// this client's own number 5 and fail on their field count alone, one and three instead of
	// two. A list announcing two players but holding one is refused as a whole, as is one with
	// colour 9.
	expect_each_dropped({{MSG_LOBBY_JOIN, "Eve#1#7"}, {MSG_LOBBY_PLAYER_INFO, "1#3#Ann"}, {MSG_LOBBY_GO_READY, "1"},
		{MSG_LOBBY_GO_NOT_READY, "1"}, {MSG_LOBBY_ASSIGN_NUMBER, "5"}, {MSG_LOBBY_ASSIGN_NUMBER, "5#6#"},
		{MSG_LOBBY_PLAYER_LIST, "2#1#0#X"}, {MSG_LOBBY_PLAYER_LIST, "1#1#9#X"}, {MSG_LOBBY_PLAYER_LIST, "99999999999"},
		{MSG_LOBBY_OPTIONS, "0##1#1"}, {MSG_LOBBY_REANNOUNCE, "#"}, {MSG_LOBBY_GO_CHECK, "0"}, {MSG_LOBBY_START, "x"},
		{MSG_LOBBY_RESOURCE_MAP, "0#1#5#"}, {MSG_LOBBY_RESOURCE_MAP, "999#1#5"}, {MSG_LOBBY_LANDING_UNITS, "1#1#1#2#0#0"},
		{MSG_LOBBY_UPGRADES, "1#0#2#1#1#1#1#1#1#1#1"}},
		"client");
	EXPECT_EQ(lobby->own_player->number, 5);
	EXPECT_EQ(lobby->map_name, "");
}

TEST_F(LobbyTest, AFullLobbyTakesNoMoreJoins) {
	Open(true);
	// Every join has its own sender slot and temporary number, so that the full list is what stops
	// them and not a repeated join from one connection.
	for (int i = 0; i < 12; i++) Receive(MSG_LOBBY_JOIN, "P" + std::to_string(i) + "#1#" + std::to_string(100 + i), i);
	lobby->HandleMessages();
	EXPECT_EQ(lobby->players->count, kMaxLobbyPlayers);
}

TEST_F(LobbyTest, OneConnectionTakesOneSeat) {
	Open(true);
	// The temporary numbers all differ, so only the shared slot 0 shows that these twenty joins
	// come from one connection.
	for (int i = 0; i < 20; i++) Receive(MSG_LOBBY_JOIN, "Eve#2#" + std::to_string(100 + i), 0);
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:2:Eve"}));
	// The first join gets the usual three answers and the other 19 get none, only a line each in
	// the log.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"101:100#1", "103:2#0#0#Host#1#2#Eve", "104:1##"}));
	int refused = 0;
	for (const std::string& line : ReadLogLines("net.log"))
		refused += line.find("Dropped lobby message from client 0: this connection has joined already") != std::string::npos;
	EXPECT_EQ(refused, 19);
	// Another connection still joins; and once both connections have ended, their slots are
	// free for newcomers.
	Receive(MSG_LOBBY_JOIN, "Fay#4#7", 1);
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:2:Eve", "2:4:Fay"}));
	// This empties the list down to the host and also frees the slots, so that slots 0 and 1 can
	// join again.
	lobby->RequestReannounce();
	Receive(MSG_LOBBY_JOIN, "Gus#5#8", 0);
	Receive(MSG_LOBBY_JOIN, "Hal#6#9", 1);
	lobby->HandleMessages();
	// Numbers are not given out twice: 1 and 2 are gone with Eve and Fay, and the newcomers become
	// 3 and 4. A late message under an old number therefore cannot be taken for a new player.
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "3:5:Gus", "4:6:Hal"}));
}

TEST_F(LobbyTest, ResetAndReannounceKeepTheOwnPlayerAlone) {
	HostWithAnn();
	lobby->RequestReannounce();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host"}));
	// The request has an empty text; each client answers it with its player info.
	EXPECT_EQ(Sent(), (std::vector<std::string>{"105:"}));
	// Ann announces herself again under her number and is back; a stranger is not.
	Receive(MSG_LOBBY_PLAYER_INFO, "7#2#Eve");
	// The host still knows that it once gave out number 1, although the list no longer holds it.
	// Number 7 was never given out, so Eve has to join first.
	Receive(MSG_LOBBY_PLAYER_INFO, "1#3#Ann");
	lobby->HandleMessages();
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:0:Host", "1:3:Ann"}));
	delete lobby;
	Open(false, "Ben");
	lobby->own_player->number = 5;
	Receive(MSG_LOBBY_PLAYER_LIST, "2#0#3#Anna#5#1#Ben");
	lobby->HandleMessages();
	lobby->ResetPlayerList();
	// The reset keeps the own player's name and colour but gives him number 0, whatever number he
	// had from the host.
	EXPECT_EQ(Players(), (std::vector<std::string>{"0:1:Ben"}));
}

TEST_F(LobbyTest, TheInfoPanelShowsOnlyAMapEdgeTheLoaderTakes) {
	Open(true);
	lobby->map_name = "Edge.map";
	const std::string error = gLanguagePack.Translate("Text~Error_Messages~ERROR_Map_Loading") + " Edge.map\n";
	// The accepted edges run from 16 to 256, and the rows stand on both sides of each limit. The
	// lowest int is written as a subtraction because 2147483648 does not fit an int before the
	// minus is applied.
	const struct {
		int edge;
		const char* shown;  ///< the size line, or null for the error line
	} cases[] = {{16, " (16x16)"}, {256, " (256x256)"}, {15, nullptr}, {257, nullptr}, {0, nullptr},
		{-2147483647 - 1, nullptr}, {2147483647, nullptr}};
	for (const auto& c : cases) {
		// The file is written anew on each round, so the panel has to read the edge from disk
		// every time and may not keep an earlier one.
		WriteMap("Edge.map", c.edge);
		const std::string text = lobby->ComposeInfoPanel().text;
		if (c.shown) {
			EXPECT_NE(text.find(std::string("Edge") + c.shown), std::string::npos) << c.edge;
			EXPECT_EQ(text.find(error), std::string::npos) << c.edge;
		} else {
			EXPECT_NE(text.find(error), std::string::npos) << c.edge;
			// The error line contains "Edge.map", so the search is for "Edge (", which only a size
			// line could contain.
			EXPECT_EQ(text.find("Edge ("), std::string::npos) << c.edge;
		}
	}
}

TEST_F(LobbyTest, InfoPanelText) {
	Open(true);
	const std::string head = "Version: 0.1.5\nChecksum: 0\n\n";
	// The lambda reads the lobby member when it is called, so it still works after the lobby is
	// replaced near the end.
	const auto panel = [&] { return lobby->ComposeInfoPanel(); };
	EXPECT_EQ(panel().text, head + gLanguagePack.Translate("Text~Multiplayer~Map_NoSet") + "\n" + gLanguagePack.Translate("Text~Multiplayer~Option_NoSet"));

	WriteMap("Green.map", 64);
	// An empty file is enough, since the panel only names the preview here and does not load it.
	std::fclose(std::fopen("maps/Green.bmp", "wb"));
	lobby->map_name = "Green.map";
	lobby->options_not_set = false;
	lobby->options.metal = 0;
	lobby->options.oil = 2;
	lobby->options.gold = 3;
	lobby->options.density = 3;
	const InfoPanelText shown = panel();
	EXPECT_EQ(shown.caption, "Green");
	EXPECT_EQ(shown.preview_file, "maps\\Green.bmp");
	const std::string map_line = gLanguagePack.Translate("Text~Title~Map") + ": Green (64x64)\n\n";
	const std::string metal_line = gLanguagePack.Translate("Text~Title~Metal") + ": " + gLanguagePack.Translate("Text~Option~Low") + "\n";
	// The head, the map line and the metal line are compared as one piece, which fixes their
	// order. The remaining lines are only searched for, wherever they stand.
	EXPECT_EQ(shown.text.substr(0, head.size() + map_line.size() + metal_line.size()), head + map_line + metal_line);
	// The levels turn into words: metal 0 reads Low, oil 2 Much and gold 3 Most. Bridgehead,
	// alien_tech and game type were not touched and show a new lobby's values.
	const std::vector<std::pair<std::string, std::string>> lines = {
		{"Text~Title~Oil", "Text~Option~Much"}, {"Text~Title~Gold", "Text~Option~Most"},
		{"Text~Title~Resource_Density", "Text~Option~Most"}, {"Text~Title~BridgeHead", "Text~Option~Definite"},
		{"Text~Title~Alien_Tech", "Text~Option~Off"}, {"Text~Title~Game_Type", "Text~Option~Type_Simu"}};
	for (const auto& line : lines) {
		const std::string expected = gLanguagePack.Translate(line.first) + ": " + gLanguagePack.Translate(line.second) + "\n";
		EXPECT_NE(shown.text.find(expected), std::string::npos) << line.first;
	}
	EXPECT_NE(shown.text.find(gLanguagePack.Translate("Text~Title~Credits") + ": 100\n"), std::string::npos);

	// A density of 2 reads Thick whatever the gold.
	lobby->options.density = 2;
	lobby->options.gold = 0;
	const std::string density = gLanguagePack.Translate("Text~Title~Resource_Density") + ": " + gLanguagePack.Translate("Text~Option~Thick") + "\n";
	EXPECT_NE(panel().text.find(density), std::string::npos);

	// A map the maps folder lacks: the error line, no caption, no preview.
	lobby->map_name = "ab";
	const InfoPanelText missing = panel();
	EXPECT_EQ(missing.caption, "");
	EXPECT_EQ(missing.preview_file, "");
	EXPECT_NE(missing.text.find(gLanguagePack.Translate("Text~Error_Messages~ERROR_Map_Loading") + " ab\n"), std::string::npos);

	// A client that is not connected says so and nothing else.
	delete lobby;
	Open(false, "Ben");
	// Open marks the link as connected, so the state is set back by hand.
	lobby->link->state = TCP_STATE_CLOSED;
	EXPECT_EQ(panel().text, head + gLanguagePack.Translate("Text~Multiplayer~Network_Connected_Not"));
}

/// A lobby whose started game is still open when it ends, sharing its players.
class LobbyWithGameTest : public LobbyTest {};

// The game holds the same map and the same Player objects as the lobby, by pointer. When the lobby
// goes first, it has to end the game as well, or the game would be left with pointers to freed
// players.
TEST_F(LobbyWithGameTest, AnOpenGameLetsGoOfThePlayersTheLobbyDeletes) {
	Open(true);
	Receive(MSG_LOBBY_JOIN, "Ann#3#4242");
	lobby->HandleMessages();
	lobby->map = new GameMap();
	lobby->map->NewMap(16);
	gGame = new Game(nullptr, lobby->map);
	for (int i = 0; i < lobby->players->count; i++) gGame->players.Add(lobby->players->Get(i));
	// Each player is freed once (the sanitizer build sees a second free).
	delete lobby;
	// TearDown deletes the lobby too; with a null pointer that does nothing.
	lobby = nullptr;
	EXPECT_EQ(gGame, nullptr);
}

}  // namespace
