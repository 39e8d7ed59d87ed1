/*
 * Checks that a world turns into a list of key=value lines that depends on its state alone, and
 * that comparing two such lists names what differs. MakeWorld fills the fixture's game through
 * placing steps that can run forwards or backwards, and leaves pointers to the units for the tests
 * to change. One test compares the dumps of two worlds built in opposite orders, one dumps before
 * and after a single change, one sends a dump through a file, and one feeds hand-written lines to
 * the comparison. A fresh world takes EndGame, StartGame and MakeWorld, in that order.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/world/base_fixture.h"
#include "world/world_dump.h"

namespace {

/// The lines of the dump whose key is the given one.
std::vector<std::string> ValuesOf(const std::vector<std::string>& dump, const std::string& key) {
	std::vector<std::string> values;
	for (const std::string& line : dump) {
		// The "=" is part of the match, so the key "building P1 T4 13,3 stored" finds only the
		// count and not the lines of "building P1 T4 13,3 stored 0 type". A line shorter than the
		// key simply compares unequal.
		if (line.compare(0, key.size() + 1, key + "=") == 0) values.push_back(line.substr(key.size() + 1));
	}
	return values;
}

// Gives one indented line per entry, for failure messages; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
	std::string text;
	for (const std::string& line : lines) text += "  " + line + "\n";
	return text;
}

}  // namespace

/// A small world with something of every kind the dump holds: terrain, raw material, two
/// players with credits and research, a ground vehicle and a plane, a sub-base with a
/// store, a power plant and a working consumer, a road, and rubble.
class WorldDumpTest : public BaseTest {
protected:
	void SetUp() override {
		BaseTest::SetUp();
		// A hangar: the game the fixture started is made again with it.
		gBuildingTypes[B_SMALL].data.store_kind = 4;
		EndGame();
		StartGame(16);
	}
	/// Places the world on the fixture's map; reversed places the units in the opposite
	/// order, as another computer may have come to the same world.
	void MakeWorld(bool reversed) {
		SetTerrain(1, 1, T_WATER);
		SetTerrain(2, 1, T_COAST);
		map->resources[Offset(6, 2)].type = RESOURCE_METAL;
		map->resources[Offset(6, 2)].value = 5;
		map->resources[Offset(7, 2)].type = RESOURCE_GOLD;
		map->resources[Offset(7, 2)].value = 3;
		players[0]->credits = 150;
		players[1]->credits = 80;
		players[1]->research[int(ResearchArea::Armor)].level = 0.3;
		players[1]->research[int(ResearchArea::Armor)].centres = 1;
		players[1]->resource_map[Offset(6, 2)] = 1;
		// Each step stands on its own, so the steps can run in either order. What must happen in
		// sequence, such as the hangar and its guest, shares one step.
		std::vector<std::function<void()>> steps = {
			[&] { tank = Drive(V_TANK, 3, 3); },
			[&] { plane = Drive(V_PLANE, 5, 5, 1); },
			[&] { store = Place(8, 8, B_METAL_STORE); },
			[&] { plant = Place(9, 8, B_BIG_PLANT); },
			[&] { consumer = Place(11, 8, B_CONSUMER); },
			[&] { Place(3, 4, B_ROAD, 1); },
			[&] { gGame->AddDirt(12, 12, 4, false); },
			[&] {
				hangar = Place(13, 3, B_SMALL, 1);
				// The guest is entered with the second player at the hangar's own position and
				// then listed in the hangar, so taking it away means undoing both entries before
				// it is deleted.
				guest = players[1]->AddVehicle(13, 3, VType(V_TANK));
				guest->loaded = 1;
				hangar->stored_vehicles->Add(guest);
			},
		};
		if (reversed) std::reverse(steps.begin(), steps.end());
		for (const auto& step : steps) step();
		// A fatal assertion can only stand in a function returning void, and it ends MakeWorld
		// alone, not the test that called it.
		ASSERT_TRUE(tank && plane && store && plant && consumer && hangar && guest && gGame->dirt);
		gGame->dirt->dirt_typ = 1;  // the rubble picture is chosen at random
		// Metal and work come after the steps, because they need the finished buildings; both
		// building orders thus run them in the same sequence, the plant before the consumer.
		Base::AddMetal(store->sub_base, 12);
		ASSERT_TRUE(plant->StartWork(false));
		ASSERT_TRUE(consumer->StartWork(false));
		ASSERT_TRUE(consumer->is_working);
	}

	// MakeWorld sets these pointers anew for each world. The cases that delete the plane or the
	// guest set its pointer back to null.
	Vehicle* tank = nullptr;
	Vehicle* plane = nullptr;
	Building* store = nullptr;
	Building* plant = nullptr;
	Building* consumer = nullptr;
	Building* hangar = nullptr;  ///< a building of the second player that stores a tank
	Vehicle* guest = nullptr;    ///< the tank it stores
};

TEST_F(WorldDumpTest, TheSameWorldGivesTheSameDumpWhateverTheOrderItCameAbout) {
	MakeWorld(false);
	const std::vector<std::string> first = DumpWorld(*gGame);
	// The dump names what the world holds, under keys that say where it lives.
	EXPECT_EQ(ValuesOf(first, "game round"), std::vector<std::string>{"1"});
	EXPECT_EQ(ValuesOf(first, "player 0 credits"), std::vector<std::string>{"150"});
	// The 3 is the index of ResearchArea::Armor, which MakeWorld raised; the fraction is expected
	// in its short form, without trailing digits.
	EXPECT_EQ(ValuesOf(first, "player 1 research 3 level"), std::vector<std::string>{"0.3"});
	// A surveyed row is one digit per field from x = 0 on, so the mark at (6, 2) is the seventh of
	// the sixteen digits in row 2.
	EXPECT_EQ(ValuesOf(first, "player 1 surveyed row_2"), std::vector<std::string>{"0000001000000000"});
	// Fields are numbered row by row on the map 16 wide: (6, 2) is 2 * 16 + 6 = 38, and likewise
	// (1, 1) is 17 and (3, 3) is 51.
	EXPECT_EQ(ValuesOf(first, "field 38 raw_type"), std::vector<std::string>{"metal"});
	EXPECT_EQ(ValuesOf(first, "field 38 raw_amount"), std::vector<std::string>{"5"});
	EXPECT_EQ(ValuesOf(first, "field 17 terrain"), std::vector<std::string>{"1"});
	// A field refers to its unit by the unit's key, made of owner, type number and position,
	// rather than by anything that depends on when the unit was made.
	EXPECT_EQ(ValuesOf(first, "field 51 ground"), std::vector<std::string>{"vehicle P0 T0 3,3"});
	EXPECT_EQ(ValuesOf(first, "vehicle P0 T0 3,3 hit_points"), std::vector<std::string>{"20"});
	EXPECT_EQ(ValuesOf(first, "vehicle P1 T3 5,5 owner"), std::vector<std::string>{"1"});
	EXPECT_EQ(ValuesOf(first, "building P0 T" + std::to_string(B_CONSUMER) + " 11,8 is_working"),
		std::vector<std::string>{"1"});
	EXPECT_EQ(ValuesOf(first, "building P1 T0 3,4 layer"), std::vector<std::string>{"base"});
	EXPECT_EQ(ValuesOf(first, "player 0 subbase 8,8 metal"), std::vector<std::string>{"12"});
	// The store, the plant and the consumer stand side by side and form one sub-base, which is
	// keyed by the store's position, 8,8.
	EXPECT_EQ(ValuesOf(first, "player 0 subbase 8,8 members"), std::vector<std::string>{"3"});
	EXPECT_EQ(ValuesOf(first, "player 0 vehicle_type 3 movement_kind"), std::vector<std::string>{"3"});
	EXPECT_EQ(ValuesOf(first, "rubble 12,12 dirt_value"), std::vector<std::string>{"4"});
	// The bare "stored" key holds the number of vehicles inside; each vehicle's own values follow
	// under its index, starting at 0.
	EXPECT_EQ(ValuesOf(first, "building P1 T4 13,3 stored"), std::vector<std::string>{"1"});
	EXPECT_EQ(ValuesOf(first, "building P1 T4 13,3 stored 0 type"), std::vector<std::string>{"0"});
	EXPECT_EQ(ValuesOf(first, "building P1 T4 13,3 stored 0 loaded"), std::vector<std::string>{"1"});
	// Every key is there once.
	std::vector<std::string> keys;
	// The key ends at the first "=", since a value may hold more of them. Sorting then brings
	// equal keys next to each other, where adjacent_find sees them.
	for (const std::string& line : first) keys.push_back(line.substr(0, line.find('=')));
	std::sort(keys.begin(), keys.end());
	EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());

	EndGame();
	StartGame(16);
	MakeWorld(true);
	const std::vector<std::string> second = DumpWorld(*gGame);
	// Comparing the vectors also demands the same line order, so a dump that merely followed the
	// order of placing would fail here.
	EXPECT_EQ(first, second);
	EXPECT_TRUE(CompareWorldDumps(first, second).empty()) << Joined(CompareWorldDumps(first, second));
}

TEST_F(WorldDumpTest, EachSingleChangeIsReportedByItsKey) {
	const std::string consumer_key = "building P0 T" + std::to_string(B_CONSUMER) + " 11,8";
	// The changes capture the fixture and read its pointers when called, so the table can be
	// written before the worlds it works on exist. Position is part of a unit's key: a tank driven
	// from 3,3 to 4,3 shows as one record missing on each side, not as a changed x.
	const struct {
		const char* what;
		std::function<void()> change;
		std::vector<std::string> reported;  ///< all of these are reported ...
		// These are plain prefixes. A wide one, like "building P0 " for the stopped consumer,
		// leaves room for effects on other buildings of the same player without listing them.
		std::vector<std::string> within;    ///< ... and nothing outside records starting so
	} cases[] = {
		{"a vehicle moved", [this] { engine->MoveVehicle(3, 3, 4, 3, true, false); },
			{"vehicle P0 T0 3,3: missing on the right", "vehicle P0 T0 4,3: missing on the left",
				"field 51 ground: missing on the right", "field 52 ground: missing on the left"},
			{"vehicle P0 T0 ", "field 51 ", "field 52 "}},
		{"hit points changed", [this] { tank->data.hit_points = 9; },
			{"vehicle P0 T0 3,3 hit_points: 20 | 9"}, {"vehicle P0 T0 3,3 hit_points"}},
		{"a building stopped", [this] { consumer->StopWork(false, false); },
			{consumer_key + " is_working: 1 | 0"}, {consumer_key, "building P0 ", "player 0 subbase 8,8"}},
		{"credits changed", [this] { players[1]->credits = 95; }, {"player 1 credits: 80 | 95"},
			{"player 1 credits"}},
		{"raw material changed", [this] { map->resources[Offset(7, 2)].value = 2; },
			{"field 39 raw_amount: 3 | 2"}, {"field 39 raw_amount"}},
		{"raw material of another kind", [this] { map->resources[Offset(7, 2)].type = RESOURCE_OIL; },
			{"field 39 raw_type: gold | oil"}, {"field 39 raw_type"}},
		{"a unit removed",
			[this] {
				// The field and the player both refer to the plane, so both let go of it before it
				// is deleted; the second dump would otherwise follow a dangling pointer.
				Field(5, 5).plane = nullptr;
				players[1]->UnlinkVehicle(plane);
				delete plane;
				plane = nullptr;
			},
			{"vehicle P1 T3 5,5: missing on the right", "field 85 plane: missing on the right"},
			{"vehicle P1 T3 5,5", "field 85 plane"}},
		{"the round went on", [this] { gGame->round = 2; }, {"game round: 1 | 2"}, {"game round"}},
		{"a research level rose", [this] { players[1]->research[3].level = 0.4; },
			{"player 1 research 3 level: 0.3 | 0.4"}, {"player 1 research 3 level"}},
		{"a field surveyed", [this] { players[0]->resource_map[Offset(0, 2)] = 1; },
			{"player 0 surveyed row_2: 0000000000000000 | 1000000000000000"}, {"player 0 surveyed row_2"}},
		{"a type's value upgraded", [this] { players[0]->vehicle_data[V_TANK].damage = 9; },
			{"player 0 vehicle_type 0 damage: 8 | 9"}, {"player 0 vehicle_type 0 damage"}},
		{"metal taken from the store", [this] { Base::AddMetal(store->sub_base, -5); },
			{"player 0 subbase 8,8 metal: 12 | 7", "building P0 T" + std::to_string(B_METAL_STORE) + " 8,8 cargo: 12 | 7"},
			{"player 0 subbase 8,8 metal", "building P0 T" + std::to_string(B_METAL_STORE) + " 8,8 cargo"}},
		{"rubble cleared", [this] { gGame->RemoveDirt(gGame->dirt); },
			{"rubble 12,12: missing on the right", "field 204 base: missing on the right"},
			{"rubble 12,12", "field 204 base"}},
		{"a stored vehicle hit", [this] { guest->data.hit_points = 7; },
			{"building P1 T4 13,3 stored 0 hit_points: 20 | 7"}, {"building P1 T4 13,3 stored 0 hit_points"}},
		{"the store emptied",
			[this] {
				// The hangar's list is cleared first, then the player's, and only then is the
				// vehicle deleted, so that neither still points at it when the world is dumped
				// again.
				hangar->stored_vehicles->RemoveAt(0);
				players[1]->UnlinkVehicle(guest);
				delete guest;
				guest = nullptr;
			},
			{"building P1 T4 13,3 stored: 1 | 0", "building P1 T4 13,3 stored 0: missing on the right"},
			{"building P1 T4 13,3 stored"}},
		{"a player renamed", [this] { players[0]->name = "Red\nLine"; },
			{"player 0 name: Red | Red\\x0ALine"}, {"player 0 name"}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// Each case starts from a new world, so a change or a deleted unit cannot leak into the
		// next one.
		EndGame();
		StartGame(16);
		MakeWorld(false);
		const std::vector<std::string> before = DumpWorld(*gGame);
		c.change();
		const std::vector<std::string> after = DumpWorld(*gGame);
		const std::vector<std::string> differences = CompareWorldDumps(before, after);
		for (const std::string& line : c.reported) {
			// The whole line has to match, including both values and their order: the state before
			// the change on the left, the state after it on the right.
			EXPECT_NE(std::find(differences.begin(), differences.end(), line), differences.end())
				<< line << " is not among:\n" << Joined(differences);
		}
		for (const std::string& line : differences) {
			// Every difference must start with one of the allowed prefixes; this catches a change
			// that disturbs records it has nothing to do with.
			const bool inside = std::any_of(c.within.begin(), c.within.end(),
				[&](const std::string& prefix) { return line.compare(0, prefix.size(), prefix) == 0; });
			EXPECT_TRUE(inside) << "unrelated difference: " << line;
		}
	}
}

TEST_F(WorldDumpTest, MissingRecordsAreReportedOnceOnTheirSide) {
	// The three lines under "vehicle P0 T0 3,3", the stored one included, are to collapse into a
	// single report. Player 0 exists on both sides, so only its research 0 is missing, not the
	// whole player.
	const std::vector<std::string> left = {"game round=1", "vehicle P0 T0 3,3 x=3", "vehicle P0 T0 3,3 hit_points=20",
		"vehicle P0 T0 3,3 stored 0 hit_points=5", "player 0 credits=10", "player 0 research 0 level=0"};
	const std::vector<std::string> right = {"game round=1", "game turn_player=0", "player 0 credits=10",
		"vehicle P0 T0 3,4 x=3"};
	// The order counts: first what the right side lacks, in the left side's order, then what the
	// left side lacks. "game" is known to both, so turn_player is reported as a single key.
	const std::vector<std::string> expected = {"vehicle P0 T0 3,3: missing on the right",
		"player 0 research 0: missing on the right", "game turn_player: missing on the left",
		"vehicle P0 T0 3,4: missing on the left"};
	EXPECT_EQ(CompareWorldDumps(left, right), expected);
	EXPECT_TRUE(CompareWorldDumps(left, left).empty());
	// A file that holds a key twice matches it occurrence by occurrence: alike with itself,
	// and the second occurrence is what the other side lacks.
	const std::vector<std::string> twice = {"game round=1", "player 0 credits=5", "player 0 credits=7"};
	EXPECT_TRUE(CompareWorldDumps(twice, twice).empty());
	EXPECT_EQ(CompareWorldDumps(twice, {"game round=1", "player 0 credits=5"}),
		std::vector<std::string>{"player 0 credits: missing on the right"});
	// A value holding "=" is compared whole.
	EXPECT_EQ(CompareWorldDumps({"player 0 name=a=b"}, {"player 0 name=a=c"}),
		std::vector<std::string>{"player 0 name: a=b | a=c"});
}

TEST_F(WorldDumpTest, AWrittenDumpReadsBackAsItWasDumped) {
	MakeWorld(false);
	// A raw line break would split the entry in two when the file is read line by line, and the
	// "=" tests that the value survives whole.
	players[0]->name = "Red\r\nwith = sign";
	const std::vector<std::string> dump = DumpWorld(*gGame);
	ASSERT_TRUE(WriteWorldDump(*gGame, "world.txt"));
	std::vector<std::string> read;
	ASSERT_TRUE(ReadWorldDump("world.txt", read));
	EXPECT_EQ(read, dump);
	EXPECT_TRUE(CompareWorldDumps(dump, read).empty());

	// The list still holds the dump read above, so this also shows that a failed read empties it
	// instead of leaving old lines behind.
	EXPECT_FALSE(ReadWorldDump("no such dump.txt", read));
	EXPECT_TRUE(read.empty());
	EXPECT_TRUE(LogHas("(EE): Can't read the world dump no such dump.txt"));
	EXPECT_FALSE(WriteWorldDump(*gGame, "no such folder/world.txt"));
	EXPECT_TRUE(LogHas("(EE): Can't write the world dump no such folder/world.txt"));
}
