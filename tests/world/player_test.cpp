/*
 * Checks the circle marking on bare 16 x 16 byte maps, the stored bytes of a research state, and a
 * Player's unit lists, field maps, locks, shields and research centres. A map offset is row * 16 +
 * column throughout. The Player tests register unit types first, then create players, then add
 * units, because a player takes its own copy of the type values when it is created. Several of
 * them walk a table of cases and rebuild the whole world for each row, so that no unit or mark
 * carries over.
 */
#include "world/player.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/buildings/unit_world_fixture.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"

namespace {

/// The marked fields of a 16 x 16 byte map as a set of offsets.
std::vector<int> MarkedOffsets(const unsigned char* map) {
	std::vector<int> offsets;
	// Walking the offsets upward gives a sorted list, so two maps compare with plain vector
	// equality and a failure prints the fields themselves.
	for (int i = 0; i < 256; i++) {
		if (map[i]) offsets.push_back(i);
	}
	return offsets;
}

/// The circle sweep written out step by step as the map view's rule gives it: every
/// angle step marks its spans again.
void ReferenceCircle(int x, int y, int r, unsigned char* map, int s, bool big) {
	// The big form takes one off the radius, so a big radius of 1 becomes 0 and marks nothing. The
	// return below also keeps 1 / R finite and inside the range acos accepts.
	if (big && r != 0) r -= 1;
	if (r <= 0) return;
	// x,y is the upper left field of a 2x2 block, so big spans run one column further right, and
	// further down each span is repeated one row lower.
	const int e = big ? 1 : 0;
	// The radius is held in tenths of a field. For r = 1, R is 10 and the step about 0.05 radians,
	// which moves the rim point by half a tenth.
	const float R = float(r) * 10.0f;
	const float step = (1.57077f - std::acos(1.0f / R)) / 2.0f;
	auto mark = [&](int from, int to, int row) {
		// Columns and rows are clipped separately. Without that, column 16 of one row would land
		// in column 0 of the next.
		for (int c = from; c <= to && c < s; c++) {
			if (c >= 0 && row >= 0 && row < s) map[row * s + c] = 1;
		}
	};
	// The sweep covers an eighth of the circle, and the spans on rows y ± l and y ± h mirror it to
	// the rest. For r = 1 the angle 0 gives h = 1 and l = 0, a cross of five fields; later angles
	// give h = 0 and add nothing.
	for (float a = 0; a <= 0.785385f; a += step) {
		// Both the conversion and the division cut off the remainder, so a rim point just short of
		// a whole field counts as the field before it. For r = 2 the angle 0 gives 20 / 10 = 2,
		// the next step already 19 / 10 = 1.
		const int h = int(std::cos(a) * R) / 10;
		const int l = int(std::sin(a) * R) / 10;
		for (const int row : {y + l, y - l}) mark(x - h, x + h + e, row);
		if (big) for (const int row : {y + l + 1, y - l + 1}) mark(x - h, x + h + e, row);
		for (const int row : {y + h, y - h}) mark(x - l, x + l + e, row);
		if (big) for (const int row : {y + h + 1, y - h + 1}) mark(x - l, x + l + e, row);
	}
}

}  // namespace

TEST(MarkCircle, SameFieldsAsTheStepwiseSweep) {
	for (const bool big : {false, true}) {
		for (int r = 0; r <= 24; r++) {
			// The columns take in the left edge, the middle, the last column where a 2x2 block
			// still fits, and the right edge, where half the block is off the map.
			for (const int x : {0, 5, 14, 15}) {
				// Marking only ever sets fields, so both maps must start at zero for each
				// combination.
				unsigned char expected[256] = {};
				unsigned char marked[256] = {};
				ReferenceCircle(x, 7, r, expected, 16, big);
				if (big) {
					MarkCircleBig(x, 7, r, marked, 16);
				} else {
					MarkCircle(x, 7, r, marked, 16);
				}
				EXPECT_EQ(MarkedOffsets(expected), MarkedOffsets(marked)) << big << " r " << r << " x " << x;
			}
		}
	}
}

TEST(MarkCircle, Shapes) {
	const struct {
		int x, y, r;
		bool big;
		// Must be in rising order, as MarkedOffsets returns them. The cross round 5,5 is 69, 84,
		// 85, 86, 101.
		std::vector<int> marked;
	} cases[] = {
		{5, 5, 0, false, {}},
		{5, 5, -3, false, {}},
		{5, 5, 1, false, {4 * 16 + 5, 5 * 16 + 4, 5 * 16 + 5, 5 * 16 + 6, 6 * 16 + 5}},
		{0, 0, 1, false, {0, 1, 16}},  // clipped at the corner, no wrap into the last row
		{15, 0, 1, false, {14, 15, 31}},
		{5, 5, 1, true, {}},            // a 2x2 unit's radius counts from its block
		{15, 15, 0, true, {}},
	};
	for (const auto& c : cases) {
		unsigned char map[256] = {};
		if (c.big) {
			MarkCircleBig(c.x, c.y, c.r, map, 16);
		} else {
			MarkCircle(c.x, c.y, c.r, map, 16);
		}
		EXPECT_EQ(c.marked, MarkedOffsets(map)) << c.x << "," << c.y << " r " << c.r;
	}
}

TEST(MarkCircle, BigBlockAndHugeRadius) {
	unsigned char map[256] = {};
	// The big radius 2 counts as 1, so the spans on rows 14 and 15 run from column 13 to 16, and
	// column 16 must be clipped.
	MarkCircleBig(14, 14, 2, map, 16);
	for (const int offset : {14 * 16 + 14, 14 * 16 + 15, 15 * 16 + 14, 15 * 16 + 15, 13 * 16 + 14, 14 * 16 + 13}) {
		EXPECT_TRUE(map[offset]) << offset;
	}
	// Column 16 of row 14 would have exactly this offset, 240.
	EXPECT_FALSE(map[15 * 16 + 0]);  // nothing wraps into the next row
	unsigned char all[256] = {};
	// Ten times this radius does not fit a 32-bit int; the whole map must still come out marked.
	MarkCircle(3, 3, 2000000000, all, 16);
	EXPECT_EQ(256u, MarkedOffsets(all).size());
}

TEST(ResearchState, StoredForm) {
	ResearchState state;
	state.centres = 3;
	state.points_left = -2;
	// Four different bytes make the stored byte order visible.
	state.step_points = 0x01020304;
	state.level = 0.1 + 0.1;
	uint8_t bytes[kResearchStateSize];
	// The filler exposes any byte the writer leaves untouched; the padding has to be written as
	// zeros.
	std::memset(bytes, 0xAA, sizeof bytes);
	WriteResearchState(state, bytes);
	const uint8_t expected[kResearchStateSize] = {3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0x9A, 0x99,
		0x99, 0x99, 0x99, 0x99, 0xC9, 0x3F};
	EXPECT_EQ(0, std::memcmp(expected, bytes, sizeof bytes));
	bytes[12] = 0x55;  // padding is ignored
	ResearchState read;
	ReadResearchState(bytes, read);
	EXPECT_EQ(3, read.centres);
	EXPECT_EQ(-2, read.points_left);
	EXPECT_EQ(0x01020304, read.step_points);
	// Exact equality is meant: the level must come back bit for bit, without rounding.
	EXPECT_EQ(state.level, read.level);
}

class PlayerTest : public UnitWorldTest {
protected:
	/// A vehicle type with the scan, speed and shots given.
	static int ScoutType(int scan, int speed, int shots) {
		UnitData data = NamedData("Scout");
		data.scan = scan;
		data.max_speed = speed;
		data.max_shots = shots;
		data.max_ammo = shots;
		return AddVehicleType(data);
	}
};

TEST_F(PlayerTest, StartsWithTheTypeValuesAndEmptyState) {
	UnitData tank = NamedData("Tank");
	tank.armor = 4;
	UnitData radar = NamedData("Radar");
	radar.scan = 9;
	AddVehicleType(tank);
	AddBuildingType(radar);
	Player* const player = NewPlayer(3);
	EXPECT_EQ(3, player->number);
	EXPECT_EQ(0, player->credits);
	EXPECT_EQ(4, player->vehicle_data[0].armor);
	EXPECT_EQ(9, player->building_data[0].scan);
	EXPECT_EQ(nullptr, player->vehicles);
	EXPECT_EQ(nullptr, player->buildings);
	// The number of fields, 16 * 16, not the edge length.
	EXPECT_EQ(256, player->map_size);
	EXPECT_EQ(0, Marked(player->scan_map) + Marked(player->resource_map) + Marked(player->detect_map_a));
	EXPECT_EQ(nullptr, player->shield_map);  // no alien technology
	EXPECT_EQ(player, player->base->owner);
	EXPECT_EQ(map, player->base->map);
	for (int area = 0; area < kResearchAreaCount; area++) {
		EXPECT_EQ(gResearchStartPoints[area], player->research[area].points_left);
		EXPECT_EQ(gResearchStartPoints[area], player->research[area].step_points);
		EXPECT_EQ(0.0, player->research[area].level);
	}
}

TEST_F(PlayerTest, AddedUnitsGoFirstAndMarkTheirScan) {
	const int scout = ScoutType(1, 4, 0);
	UnitData gun = NamedData("Gun");
	gun.attack_kind = 1;
	gun.range = 2;
	gun.scan = 1;
	AddBuildingType(gun);
	Player* const player = NewPlayer(1);
	Vehicle* const first = player->AddVehicle(2, 2, &gVehicleTypes[scout]);
	Vehicle* const second = player->AddVehicle(8, 8, &gVehicleTypes[scout]);
	// New units go in at the head, so the newer vehicle's next is the older one.
	EXPECT_EQ(second, player->vehicles);
	EXPECT_EQ(first, second->next);
	EXPECT_EQ(second, first->prev);
	EXPECT_EQ("MK I Scout", first->name);
	// Scan 1 marks a cross of five fields for each of the two scouts, and the crosses do not
	// overlap. The gun below adds five more.
	EXPECT_EQ(10, Marked(player->scan_map));
	Building* const building = player->AddBuilding(12, 12, &gBuildingTypes[0]);
	EXPECT_EQ(building, player->buildings);
	EXPECT_EQ("MK I Gun", building->name);
	EXPECT_EQ(15, Marked(player->scan_map));
	ASSERT_EQ(1, player->sentries_ground->count);
	EXPECT_EQ(building, player->sentries_ground->Get(0)->building);
	// Two columns right of the gun at 12,12, the outermost field of its range of 2. AddBuilding
	// alone has entered the sentry and marked its threat.
	EXPECT_TRUE(player->threat_map_ground[12 * 16 + 14]);
}

TEST_F(PlayerTest, ScanAndDetection) {
	const struct {
		bool loaded;
		int disabled;
		bool stealth_a, stealth_b;
		int scan_fields, a_fields, b_fields;
	} cases[] = {
		{false, 0, false, false, 5, 0, 0},
		{true, 0, true, true, 0, 0, 0},   // a stored vehicle sees nothing
		{false, 2, true, false, 1, 0, 0}, // a disabled one its own field only
		{false, 0, true, true, 5, 5, 0},  // both flags feed map A only
		{false, 0, false, true, 5, 0, 5},
	};
	for (const auto& c : cases) {
		// The framework calls SetUp and TearDown once per test, so the pair is called by hand for
		// each row. In this order the calls stay balanced with the framework's own.
		TearDown();
		SetUp();
		const int scout = ScoutType(1, 4, 0);
		Player* const player = NewPlayer(1);
		Vehicle* const vehicle = player->AddVehicle(6, 6, &gVehicleTypes[scout]);
		vehicle->loaded = c.loaded;
		vehicle->disabled = c.disabled;
		vehicle->data.detects_stealth_a = c.stealth_a;
		vehicle->data.detects_stealth_b = c.stealth_b;
		// Adding the vehicle has already marked its five fields, so the stored row's 0 also shows
		// that DoScan clears the old marks before it scans again.
		player->DoScan();
		EXPECT_EQ(c.scan_fields, Marked(player->scan_map)) << c.loaded << c.disabled << c.stealth_a << c.stealth_b;
		EXPECT_EQ(c.a_fields, Marked(player->detect_map_a));
		EXPECT_EQ(c.b_fields, Marked(player->detect_map_b));
	}
}

TEST_F(PlayerTest, BuildingScan) {
	UnitData radar = NamedData("Radar");
	radar.scan = 1;
	UnitData big = NamedData("Big radar");
	big.scan = 2;
	big.is_big = 1;
	AddBuildingType(radar);
	AddBuildingType(big);
	Player* const player = NewPlayer(1);
	Building* const small = player->AddBuilding(2, 2, &gBuildingTypes[0]);
	player->AddBuilding(8, 8, &gBuildingTypes[1]);
	const int both = Marked(player->scan_map);
	small->disabled = 1;
	player->DoScan();
	// The disabled radar keeps its own field and loses the four round it. The big radar is too far
	// away to cover any of them.
	EXPECT_EQ(both - 4, Marked(player->scan_map));
	EXPECT_TRUE(player->scan_map[2 * 16 + 2]);
	EXPECT_FALSE(player->scan_map[2 * 16 + 3]);
}

TEST_F(PlayerTest, NextAndPreviousVehicle) {
	const int able = ScoutType(1, 4, 0);
	const int spent = ScoutType(1, 0, 0);
	Player* const player = NewPlayer(1);
	Player* const other = NewPlayer(2);
	EXPECT_EQ(nullptr, player->GetNextVehicle());
	EXPECT_EQ(nullptr, player->GetPrevVehicle());
	Vehicle* const only = player->AddVehicle(1, 1, &gVehicleTypes[able]);
	EXPECT_EQ(only, player->GetNextVehicleAfter(nullptr));  // unselected: the head counts
	// The search wraps round but never returns the selected vehicle itself, so a lone vehicle has
	// no neighbour.
	EXPECT_EQ(nullptr, player->GetNextVehicleAfter(only));
	EXPECT_EQ(nullptr, player->GetPrevVehicleBefore(only));
	// The list runs newest first: d, c, b, only.
	Vehicle* const b = player->AddVehicle(2, 1, &gVehicleTypes[spent]);
	Vehicle* const c = player->AddVehicle(3, 1, &gVehicleTypes[able]);
	Vehicle* const d = player->AddVehicle(4, 1, &gVehicleTypes[spent]);
	const struct {
		Vehicle* selected;
		Vehicle* next;
		Vehicle* prev;
	} cases[] = {
		{nullptr, c, only},  // from the head, d itself is spent
		{only, c, c},        // wrapping both ways
		{c, only, only},
		{b, only, c},        // a spent selected vehicle is no hindrance
	};
	// With d and b spent, the search after only wraps to d, skips it and gives c; the search
	// before only skips b and also gives c.
	for (const auto& t : cases) {
		EXPECT_EQ(t.next, player->GetNextVehicleAfter(t.selected));
		EXPECT_EQ(t.prev, player->GetPrevVehicleBefore(t.selected));
	}
	Vehicle* const foreign = other->AddVehicle(5, 5, &gVehicleTypes[able]);
	EXPECT_EQ(c, player->GetNextVehicleAfter(foreign));  // another player's selection starts at the head
	// Shots alone make a vehicle eligible, even at speed 0. With nothing selected the head itself
	// is tried first, so d now comes before c.
	d->data.shots = 1;
	EXPECT_EQ(d, player->GetNextVehicleAfter(nullptr));
}

TEST_F(PlayerTest, SentryListsByAttackKind) {
	const struct {
		int kind;
		int air, ground;
	} cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 1, 0}, {4, 1, 1}};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		UnitData gun = NamedData("Gun");
		gun.attack_kind = c.kind;
		gun.range = 2;
		AddBuildingType(gun);
		Player* const player = NewPlayer(1);
		Building* const building = player->AddBuilding(5, 5, &gBuildingTypes[0]);
		EXPECT_EQ(c.air, player->sentries_air->count) << c.kind;
		EXPECT_EQ(c.ground, player->sentries_ground->count) << c.kind;
		// Range 2 marks 13 fields: five on the middle row, three on each row beside it and one at
		// each tip.
		EXPECT_EQ(c.air ? 13 : 0, Marked(player->threat_map_air)) << c.kind;
		EXPECT_EQ(c.ground ? 13 : 0, Marked(player->threat_map_ground)) << c.kind;
		player->RemoveSentryBuilding(building);
		EXPECT_EQ(0, player->sentries_air->count + player->sentries_ground->count) << c.kind;
		EXPECT_EQ(0, Marked(player->threat_map_air) + Marked(player->threat_map_ground)) << c.kind;
		building->wachpost = false;
	}
}

TEST_F(PlayerTest, RemovingAnAbsentSentryRebuildsTheMap) {
	const int scout = ScoutType(1, 4, 0);
	Player* const player = NewPlayer(1);
	Vehicle* const vehicle = player->AddVehicle(3, 3, &gVehicleTypes[scout]);
	// Set on this one vehicle after it was added, and before AddSentryVehicle marks its threat.
	vehicle->data.range = 1;
	player->AddSentryVehicle(vehicle);
	player->threat_map_ground[0] = 1;  // a stale mark
	Vehicle* const other = player->AddVehicle(9, 9, &gVehicleTypes[scout]);
	// This vehicle is in no sentry list, yet the call still redraws the threat map. The remaining
	// sentry's range of 1 gives five marks; the stale one would make six.
	player->RemoveSentryVehicle(other);
	EXPECT_EQ(1, player->sentries_ground->count);
	EXPECT_EQ(5, Marked(player->threat_map_ground));
	player->RemoveSentryVehicle(vehicle);
	EXPECT_EQ(0, player->sentries_ground->count);
}

TEST_F(PlayerTest, ShieldsAbsorbInListOrder) {
	UnitData shield = NamedData("Shield");
	shield.max_shield = 10;
	shield.range = 3;
	AddBuildingType(shield);
	Player* const player = NewPlayer(1);
	Building* const first_added = player->AddBuilding(4, 4, &gBuildingTypes[0]);
	Building* const second_added = player->AddBuilding(5, 4, &gBuildingTypes[0]);
	first_added->data.shield = 4;
	second_added->data.shield = 6;
	EXPECT_FALSE(player->AbsorbDamage(4 * 16 + 5, 3));  // no alien technology: no shields
	EXPECT_EQ(4, first_added->data.shield);
	// Refreshing before the map exists must be harmless; only CreateShieldMap brings the shield
	// map into being.
	player->RefreshShieldMap();
	player->CreateShieldMap();
	player->RefreshShieldMap();
	EXPECT_GT(Marked(player->shield_map), 0);
	const struct {
		int damage;
		bool absorbed;
		int newer_left, older_left;
	} cases[] = {{3, true, 3, 4}, {5, true, 0, 2}, {20, false, 0, 0}};
	// The rows build on each other. From 6 and 4, damage 3 leaves 3 and 4; damage 5 empties the
	// newer shield and takes 2 from the older; damage 20 drains the last 2 and is not absorbed.
	for (const auto& c : cases) {
		EXPECT_EQ(c.absorbed, player->AbsorbDamage(4 * 16 + 5, c.damage)) << c.damage;
		EXPECT_EQ(c.newer_left, second_added->data.shield) << c.damage;
		EXPECT_EQ(c.older_left, first_added->data.shield) << c.damage;
	}
	player->RefreshShieldMap();
	// Empty shields cover no field, though both buildings still stand.
	EXPECT_EQ(0, Marked(player->shield_map));
}

TEST_F(PlayerTest, Defeat) {
	const struct {
		const char* flag;
		bool defeated;
	} cases[] = {{"none", false}, {"road", true}, {"walkable", true}, {"bridge", true}, {"platform", true},
		{"pad", true}, {"mine", true}};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		UnitData data = NamedData(c.flag);
		const std::string flag = c.flag;
		// At most one flag is set per row. "none" matches nothing and leaves an ordinary building,
		// which alone keeps the player from defeat.
		data.is_road = flag == "road";
		data.is_walkable = flag == "walkable";
		data.is_bridge = flag == "bridge";
		data.is_platform = flag == "platform";
		data.is_landing_pad = flag == "pad";
		data.is_explosive_mine = flag == "mine";
		AddBuildingType(data);
		AddVehicleType(NamedData("Tank"));
		Player* const player = NewPlayer(1);
		EXPECT_TRUE(player->IsDefeated());
		player->AddVehicle(1, 1, &gVehicleTypes[0]);
		EXPECT_TRUE(player->IsDefeated());  // vehicles do not count
		player->AddBuilding(3, 3, &gBuildingTypes[0]);
		EXPECT_EQ(c.defeated, player->IsDefeated()) << c.flag;
	}
}

TEST_F(PlayerTest, LocksFollowSightAndToggle) {
	const int scout = ScoutType(2, 4, 0);
	UnitData road = NamedData("Road");
	road.is_road = 1;
	AddBuildingType(road);
	Player* const player = NewPlayer(1);
	Player* const enemy = NewPlayer(2);
	player->AddVehicle(5, 5, &gVehicleTypes[scout]);
	Vehicle* const target = enemy->AddVehicle(6, 5, &gVehicleTypes[scout]);
	Building* const street = enemy->AddBuilding(6, 5, &gBuildingTypes[0]);
	Vehicle* const own = player->AddVehicle(5, 6, &gVehicleTypes[scout]);
	MapField field;
	// The field is filled by hand and is not part of the map; ToggleLock takes both units from it,
	// and a second call releases both.
	field.vehicle = target;
	field.base_building = street;
	player->ToggleLock(&field);
	EXPECT_TRUE(player->IsVehicleLocked(target));
	EXPECT_TRUE(player->IsBuildingLocked(street));
	EXPECT_TRUE(target->is_locked && street->is_locked);
	player->ToggleLock(&field);
	EXPECT_EQ(0, player->locked_units->count);
	EXPECT_FALSE(target->is_locked || street->is_locked);
	MapField own_field;
	own_field.vehicle = own;
	player->ToggleLock(&own_field);
	EXPECT_FALSE(player->IsVehicleLocked(own));
}

TEST_F(PlayerTest, RemovingResearchCentres) {
	const struct {
		int unused;
		int centres[kResearchAreaCount];
		int unused_after;
		// The area that gives up a centre, or -1 when none does.
		int area_losing;
	} cases[] = {
		{1, {1, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
		{0, {0, 0, 2, 0, 1, 0, 0, 0}, 0, 2},
		{0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
	};
	for (const auto& c : cases) {
		Player* const player = NewPlayer(1);
		player->research_centres = 5;
		player->research_centres_unused = c.unused;
		for (int area = 0; area < kResearchAreaCount; area++) player->research[area].centres = c.centres[area];
		// An unused centre goes before any working one. With none unused, area 2 drops from 2 to 1
		// and area 4 keeps its own; with no centre anywhere, the counts stay at 0 while the total
		// still falls.
		player->RemoveResearchCentre();
		EXPECT_EQ(4, player->research_centres);
		EXPECT_EQ(c.unused_after, player->research_centres_unused);
		for (int area = 0; area < kResearchAreaCount; area++) {
			const int expected = c.centres[area] - (area == c.area_losing ? 1 : 0);
			EXPECT_EQ(expected, player->research[area].centres) << area;
		}
	}
	Player* const player = NewPlayer(2);
	player->AddResearchCentre();
	EXPECT_EQ(1, player->research_centres);
	EXPECT_EQ(1, player->research_centres_unused);
}

TEST_F(PlayerTest, DeletedPlayerLeavesNoReferences) {
	const int scout = ScoutType(1, 4, 0);
	UnitData depot = NamedData("Depot");
	depot.store_kind = 4;
	depot.attack_kind = 4;
	depot.range = 2;
	AddBuildingType(depot);
	Player* const enemy = NewPlayer(2);
	// Created with new, given its maps and entered in the game by hand, since this test deletes
	// the player itself.
	Player* const doomed = new Player("Doomed", nullptr, 1);
	doomed->InitMaps(map->size);
	gGame->players.Add(doomed);
	Vehicle* const carrier = doomed->AddVehicle(2, 2, &gVehicleTypes[scout]);
	Vehicle* const stored = doomed->AddVehicle(2, 2, &gVehicleTypes[scout]);
	stored->loaded = 1;
	Building* const depot_building = doomed->AddBuilding(7, 7, &gBuildingTypes[0]);
	// The stored vehicle is now in the depot's list as well as in its owner's vehicle list, so
	// deletion meets it by two ways and must free it once.
	depot_building->stored_vehicles->Add(stored);
	map->fields[2 * 16 + 2].vehicle = carrier;
	map->fields[7 * 16 + 7].top_building = depot_building;
	Vehicle* const watched = enemy->AddVehicle(3, 2, &gVehicleTypes[scout]);
	// Locks run in both directions: the doomed player's lock must release the enemy's vehicle, and
	// the enemy's locks on doomed units must vanish.
	doomed->LockVehicle(watched);
	enemy->LockVehicle(carrier);
	enemy->LockBuilding(depot_building);
	Building* const enemy_depot = enemy->AddBuilding(9, 9, &gBuildingTypes[0]);
	map->fields[9 * 16 + 9].base_building = depot_building;  // a layer over another's unit
	map->fields[9 * 16 + 9].base_building_under = enemy_depot;
	// The player leaves the game's list before it is freed, so the list never holds a dangling
	// pointer.
	gGame->RemovePlayer(doomed);
	delete doomed;
	EXPECT_EQ(nullptr, map->fields[2 * 16 + 2].vehicle);
	EXPECT_EQ(nullptr, map->fields[7 * 16 + 7].top_building);
	// With the doomed building gone from the upper slot, the enemy's depot moves up from the slot
	// under it, which is left empty.
	EXPECT_EQ(enemy_depot, map->fields[9 * 16 + 9].base_building);
	EXPECT_EQ(nullptr, map->fields[9 * 16 + 9].base_building_under);
	EXPECT_EQ(0, enemy->locked_units->count);
	EXPECT_FALSE(watched->is_locked);
	ASSERT_EQ(1, gGame->players.count);
	EXPECT_EQ(enemy, gGame->players[0]);
}
