// The checks every received game message passes before a handler sees it: what is accepted
// and read, and what is dropped with a line naming its sender.

#include <gtest/gtest.h>

#include <cstring>

#include "net/message_parser.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "tests/support/temp_folder.h"

namespace {

/// A game of a 32-field map, 10 vehicle and 20 building types, players 0, 1 and 3.
MessageLimits Limits() {
	MessageLimits limits;
	// Offsets run from 0 to 32 * 32 - 1 = 1023, and coordinates from 0 to 31.
	limits.map_size = 32;
	limits.vehicle_types = 10;
	limits.building_types = 20;
	// The gap at 2 makes a difference: a check against the highest number alone would let player 2
	// through.
	limits.player_numbers = {0, 1, 3};
	return limits;
}

// Builds a message as a link hands it on: the body holds the whole text, while the fixed text
// array holds at most its first 255 bytes. The default sender 2 is a client slot and has nothing
// to do with the player numbers in the limits.
GameMessage Message(int type, const std::string& text, int sender = 2) {
	GameMessage message;
	message.iTyp = type;
	message.sender = sender;
	message.body = text;
	const size_t first = text.size() < 255 ? text.size() : 255;
	memcpy(message.text, text.data(), first);
	// The terminator is counted, so "99" gives 3 and a text of 256 characters gives 256.
	message.length = int(first) + 1;
	return message;
}

/// A player record of 53 fields with the given zoom and first research level.
std::string PlayerRecord(const std::string& zoom, const std::string& level) {
	// The count is 5 + 11 + 5 + 8 * 4 = 53. Zoom lands at index 17, and the research groups start
	// at index 21 with the level as the last of their four fields, so the first level is at index
	// 24.
	std::string text = "1#1#500#2#0";
	for (int i = 0; i < 11; i++) text += "#1";
	text += "#0#" + zoom + "#100#200#0";
	for (int a = 0; a < 8; a++) text += "#1#20#30#" + (a == 0 ? level : std::string("1.3"));
	return text;
}

using MessageParser = FolderTest;

// A text with n separators gives n + 1 fields, so the empty text is one empty field and a trailing
// separator adds one. The field counts checked further down depend on this.
TEST(SplitFields, EmptyFieldsAreKept) {
	EXPECT_EQ(SplitFields("1#2#"), (std::vector<std::string>{"1", "2", ""}));
	EXPECT_EQ(SplitFields(""), (std::vector<std::string>{""}));
	EXPECT_EQ(SplitFields("a##b"), (std::vector<std::string>{"a", "", "b"}));
	EXPECT_EQ(SplitFields("x"), (std::vector<std::string>{"x"}));
}

TEST_F(MessageParser, WellFormedMessagesAreReadWithTheirSender) {
	struct Case {
		int type;
		const char* text;
		std::vector<int> fields;
		const char* name;
	};
	// Several rows sit on the last accepted value: offset 1023, vehicle type 9, building type 19,
	// research area 7, ping 99. In a unit rename the numbers are read from the front and the flag
	// from the back, so the name may hold separators: "3#4#Bolt#2#x#0" gives 3, 4, flag 0 and the
	// name "Bolt#2#x". The name's own place in the fields holds 0.
	const Case cases[] = {
		{MSG_START_BUILD, "69#4#3#24#5#2", {69, 4, 3, 24, 5, 2}, ""},
		{MSG_SHIFT_BUILDER, "40#-1#1", {40, -1, 1}, ""},
		{MSG_NO_PATH, "", {}, ""},
		{MSG_ROUND_DONE, "", {}, ""},
		{MSG_SYNC_REQUEST, "-1", {-1}, ""},
		{MSG_PING, "99", {99}, ""},
		{MSG_CHAT, "Anna: a#b##c", {}, "Anna: a#b##c"},
		{MSG_RENAME_VEHICLE, "3#4#Bolt#1", {3, 4, 0, 1}, "Bolt"},
		{MSG_RENAME_VEHICLE, "3#4#Bolt#2#x#0", {3, 4, 0, 0}, "Bolt#2#x"},
		{MSG_RENAME_PLAYER, "3#", {3, 0}, ""},
		{MSG_RENAME_BUILDING, "31#31###1", {31, 31, 0, 1}, "#"},
		{MSG_RENAME_BUILDING, "31#31##1", {31, 31, 0, 1}, ""},
		{MSG_UPGRADE_UNIT_DATA, "1#1#9#20#2#6#40#12#30#8#20#7", {1, 1, 9, 20, 2, 6, 40, 12, 30, 8, 20, 7}, ""},
		{MSG_UPGRADE_UNIT_DATA, "0#0#19#20#2#6#40#12#30#8#20", {0, 0, 19, 20, 2, 6, 40, 12, 30, 8, 20}, ""},
		{MSG_START_BUILD_BIG, "0#4#3#24#30#30", {0, 4, 3, 24, 30, 30}, ""},
		{MSG_ADD_VEHICLE, "3#9#31#0", {3, 9, 31, 0}, ""},
		{MSG_RESEARCH_LEVEL, "0#7", {0, 7}, ""},
		{MSG_DESTROY_OBJECT, "1023#1", {1023, 1}, ""},
		{MSG_DESTROY_OBJECT, "69#0#1", {69, 0, 1}, ""},
		{MSG_DESTROY_OBJECT, "69#0#0", {69, 0, 0}, ""},
	};
	for (const Case& c : cases) {
		ParsedMessage parsed;
		// A refused message leaves nothing to compare, so the test stops here and prints the row.
		ASSERT_TRUE(ParseGameMessage(Message(c.type, c.text), Limits(), &parsed)) << c.type << " " << c.text;
		EXPECT_EQ(parsed.type, c.type);
		EXPECT_EQ(parsed.sender, 2);
		EXPECT_EQ(parsed.fields, c.fields) << c.text;
		EXPECT_EQ(parsed.name, c.name);
	}
	// Accepted messages must not write to the log, which starts empty in the test's own folder.
	EXPECT_TRUE(ReadLogLines("net.log").empty());
}

TEST_F(MessageParser, APlayerRecordCarriesItsLevels) {
	ParsedMessage parsed;
	ASSERT_TRUE(ParseGameMessage(Message(MSG_SYNC_PLAYER, PlayerRecord("64", "0.1")), Limits(), &parsed));
	// The levels are fractions and are read from their own list of doubles, yet their places still
	// count among the 53 integer fields.
	EXPECT_EQ(parsed.fields.size(), 53u);
	ASSERT_EQ(parsed.levels.size(), 8u);
	EXPECT_DOUBLE_EQ(parsed.levels[0], 0.1);
	EXPECT_DOUBLE_EQ(parsed.levels[7], 1.3);
	EXPECT_EQ(parsed.fields[17], 64);
	// The result pointer may be null when only the verdict is wanted.
	EXPECT_TRUE(ParseGameMessage(Message(MSG_SYNC_PLAYER, PlayerRecord("5", "0")), Limits(), nullptr));
}

TEST_F(MessageParser, HostileMessagesAreDroppedWithALineNamingTheSender) {
	struct Case {
		int type;
		std::string text;
		const char* reason;
	};
	// Too large for a 32-bit int, so it has to be refused and not wrapped into a value that
	// passes.
	const std::string huge = "99999999999";
	// Rows pair with accepted ones above to pin a limit from both sides, such as offset 1023 and
	// 1024. For unit upgrades the first field picks the table: after a 1, type 10 is refused as a
	// vehicle, while after a 0, type 19 passes as a building. The text "nan" needs its own refusal
	// because strtod would read it and comparisons with it are false.
	const Case cases[] = {
		{0, "", "unknown type"},
		{48, "1", "unknown type"},
		{105, "1", "unknown type"},
		{MSG_START_BUILD, "69#4#3#24#5", "wrong number of fields"},
		{MSG_START_BUILD, "69#4#3#24#5#2#", "wrong number of fields"},
		{MSG_START_BUILD, "69#4#3#24#5#2#7", "wrong number of fields"},
		{MSG_START_BUILD, "-1#4#3#24#5#2", "offset outside the map"},
		{MSG_START_BUILD, "1024#4#3#24#5#2", "offset outside the map"},
		{MSG_START_BUILD, "69#20#3#24#5#2", "building type outside the table"},
		{MSG_START_BUILD, "69#4#3#-24#5#2", "amount out of range"},
		{MSG_START_BUILD, "69#4#" + huge + "#24#5#2", "field not a number"},
		{MSG_START_BUILD, "69# 4#3#24#5#2", "field not a number"},
		{MSG_START_BUILD, "69#4#3#24#5#0x2", "field not a number"},
		{MSG_START_BUILD_BIG, "0#4#3#24#31#30", "band outside the map"},
		{MSG_MOVE_VEHICLE, "1#2#32#4#1", "position outside the map"},
		{MSG_MOVE_VEHICLE, "1#2#3#4#2", "flag not 0 or 1"},
		{MSG_SHIFT_BUILDER, "40#-2#1", "step out of range"},
		{MSG_ADD_VEHICLE, "2#3#8#9", "unknown player"},
		{MSG_ADD_VEHICLE, "1#10#8#9", "vehicle type outside the table"},
		{MSG_RESEARCH_LEVEL, "1#8", "research area outside 0..7"},
		{MSG_UPGRADE_UNIT_DATA, "1#1#10#20#2#6#40#12#30#8#20#7", "vehicle type outside the table"},
		{MSG_UPGRADE_UNIT_DATA, "1#1#9#20#2#6#40#12#30#8#20", "wrong number of fields"},
		{MSG_UPGRADE_UNIT_DATA, "1#0#9#20#2#6#40#12#30#8#20#7", "wrong number of fields"},
		{MSG_NO_PATH, "1", "text where none belongs"},
		{MSG_HOST_DEFEATED, "#", "text where none belongs"},
		{MSG_PING, "100", "ping counter out of range"},
		{MSG_RENAME_VEHICLE, "3#4", "wrong number of fields"},
		{MSG_RENAME_PLAYER, "3#" + std::string(101, 'n'), "name too long"},
		{MSG_CHAT, std::string(256, 'c'), "chat line too long"},
		{MSG_SYNC_PLAYER, PlayerRecord("65", "0.3"), "zoom out of range"},
		{MSG_SYNC_PLAYER, PlayerRecord("8", "nan"), "research level not a number"},
		{MSG_SYNC_PLAYER, PlayerRecord("8", "-1"), "research level not a number"},
		{MSG_SYNC_PLAYER, PlayerRecord("8", "0.3") + "#1", "wrong number of fields"},
		{MSG_SYNC_BUILDING, "1#1#3#5#0#1#0#0#0#0#0#0#0#0#0#0#0", "layer out of range"},
		{MSG_SYNC_VEHICLE, "1#1#0#5#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0", "wrong number of fields"},
		{MSG_DESTROY_OBJECT, "69#0#2", "flag not 0 or 1"},
		{MSG_DESTROY_OBJECT, "69#0#-1", "flag not 0 or 1"},
		{MSG_DESTROY_OBJECT, "69#0#" + huge, "field not a number"},
		{MSG_DESTROY_OBJECT, "69#0#", "field not a number"},
		{MSG_DESTROY_OBJECT, "69#0#1#1", "wrong number of fields"},
		{MSG_DESTROY_OBJECT, "69", "wrong number of fields"},
		{MSG_DESTROY_OBJECT, "1024#0#1", "offset outside the map"},
	};
	int expected_lines = 0;
	for (const Case& c : cases) {
		ParsedMessage parsed;
		// A value no message type has, so a write to the result before the refusal shows up below.
		parsed.type = -7;
		EXPECT_FALSE(ParseGameMessage(Message(c.type, c.text), Limits(), &parsed)) << c.type << " " << c.text;
		EXPECT_EQ(parsed.type, -7) << "a refused message leaves the result alone";
		expected_lines++;
		const std::vector<std::string> lines = ReadLogLines("net.log");
		// Checked after each row, so a refusal that logs nothing or logs twice fails at its own
		// message. It also keeps back() off an empty vector.
		ASSERT_EQ(int(lines.size()), expected_lines);
		EXPECT_NE(lines.back().find("Dropped game message from client 2: " + std::string(c.reason)), std::string::npos)
			<< lines.back();
	}
	// With the host as sender the line must name the host and not a client number.
	EXPECT_FALSE(ParseGameMessage(Message(MSG_PING, "-5", kSenderHost), Limits(), nullptr));
	EXPECT_NE(ReadLogLines("net.log").back().find("from the host"), std::string::npos);
	// A map of no size holds no offset.
	EXPECT_FALSE(ParseGameMessage(Message(MSG_STOP_BUILD, "0"), MessageLimits(), nullptr));
}

// Each record is written by its sender's text function and put through the same parser, so a
// change of field order or count on one side alone fails here.
TEST_F(MessageParser, TheRoundRecordsTravelInTheirFieldOrderAndReadBack) {
	SyncPlayerRecord player;
	player.player = 3;
	player.last = 1;
	player.credits = 250;
	player.hud_flags[0] = 1;
	player.hud_flags[10] = 1;
	player.zoom = 64;
	player.offset_x = 1400;
	player.research[0].level = 0.1;
	player.research[1].level = 1.3;
	player.research[7].points_needed = 40;
	const std::string text = SyncPlayerText(player);
	// The first 40 characters end after the first digit of offset_x 1400. The two flags set show
	// up at indexes 5 and 15, and zoom at 17.
	EXPECT_EQ(text.substr(0, 40), "3#1#250#0#0#1#0#0#0#0#0#0#0#0#0#1#0#64#1");
	ParsedMessage parsed;
	ASSERT_TRUE(ParseGameMessage(Message(MSG_SYNC_PLAYER, text), Limits(), &parsed));
	ASSERT_EQ(parsed.fields.size(), 53u);
	EXPECT_EQ(parsed.fields[18], 1400);
	// The last research group starts at 21 + 7 * 4 = 49, and its points_needed is the second
	// field, at 50.
	EXPECT_EQ(parsed.fields[50], 40);
	ASSERT_EQ(parsed.levels.size(), 8u);
	EXPECT_DOUBLE_EQ(parsed.levels[0], 0.1);
	EXPECT_DOUBLE_EQ(parsed.levels[1], 1.3);
	EXPECT_DOUBLE_EQ(parsed.levels[2], 0);

	SyncVehicleRecord vehicle;
	vehicle.player = 1;
	// Offset 69 agrees with the band position set next: row 2 * 32 + column 5.
	vehicle.offset = 69;
	vehicle.bandx = 5;
	vehicle.bandy = 2;
	vehicle.cargo = 30;
	EXPECT_EQ(SyncVehicleText(vehicle), "1#0#0#69#0#0#0#0#0#5#2#0#0#0#0#0#0#0#0#0#0#0#30");
	ASSERT_TRUE(ParseGameMessage(Message(MSG_SYNC_VEHICLE, SyncVehicleText(vehicle)), Limits(), &parsed));
	// The same result object held 53 fields before, so 23 here shows that a parse replaces the
	// earlier fields.
	EXPECT_EQ(parsed.fields.size(), 23u);

	SyncBuildingRecord building;
	building.player = 0;
	building.last = 1;
	building.layer = 2;
	building.offset = 1023;
	// This count is not part of the building's text: no 4 appears in the expected line.
	building.build_list_count = 4;
	EXPECT_EQ(SyncBuildingText(building), "0#1#2#1023#0#0#0#0#0#0#0#0#0#0#0#0#0");
	ASSERT_TRUE(ParseGameMessage(Message(MSG_SYNC_BUILDING, SyncBuildingText(building)), Limits(), &parsed));
	EXPECT_EQ(parsed.fields.size(), 17u);
}

// Six significant digits without trailing zeros, so a level such as 2/3 reaches the other side
// rounded.
TEST(FormatLevel, DefaultStreamNotation) {
	EXPECT_EQ(FormatLevel(0), "0");
	EXPECT_EQ(FormatLevel(0.1), "0.1");
	EXPECT_EQ(FormatLevel(1.3), "1.3");
	EXPECT_EQ(FormatLevel(2.0 / 3.0), "0.666667");
}

}  // namespace
