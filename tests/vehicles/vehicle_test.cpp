// The vehicle record and its round: name, refresh and build progress, and the rule tests
// the engine and the input ask of it.
#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"

namespace {

// The helpers reach through engine and players, so each test calls StartGame before using them.
// The vehicles they return are then edited field by field, which puts a unit into a state without
// playing up to it.
class VehicleTest : public EngineWorld {
protected:
	// Takes the type first and then the field, the other way round from the engine call. The owner
	// is player 0 unless a test asks for an enemy.
	Vehicle* Drive(int type, int x, int y, int player = 0) {
		return engine->AddVehicle(x, y, VType(type), players[player], true, false);
	}
	Building* Build(int type, int x, int y, int player = 0) {
		return engine->AddBuilding(x, y, BType(type), players[player], true);
	}
	/// A constructor of the first player on x, y in the middle of a build path of roads.
	Vehicle* PathBuilder(int x, int y, int band_x, int band_y, int cargo, int player = 0) {
		// The building state is written straight into the vehicle, so no build order has to run
		// first. bandx and bandy hold the field where the path ends.
		Vehicle* const builder = Drive(V_CONSTRUCTOR, x, y, player);
		builder->is_building = 1;
		builder->build_path = 1;
		builder->building_typ = B_ROAD;
		// With one round left, the next RefreshData finishes the road under the vehicle and pays
		// its 2 metal.
		builder->build_rounds = 1;
		builder->build_round_start = 1;
		builder->build_costs = 2;
		// The price of each further road; a path goes on only while the cargo can pay it.
		builder->path_step_costs = 2;
		builder->bandx = band_x;
		builder->bandy = band_y;
		builder->data.cargo = cargo;
		return builder;
	}
};

TEST_F(VehicleTest, ANewVehicleTakesItsOwnersValues) {
	StartGame(16);
	players[0]->vehicle_data[V_TANK].max_hit_points = 33;
	// The current values are set to 1 and 0 so that the checks can tell them from the maxima: a
	// new vehicle starts full, with 33 hit points and 10 ammo.
	players[0]->vehicle_data[V_TANK].hit_points = 1;
	players[0]->vehicle_data[V_TANK].ammo = 0;
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	EXPECT_EQ(tank->data.hit_points, 33);
	EXPECT_EQ(tank->data.ammo, 10);
	EXPECT_EQ(tank->data.shots, 2);
	EXPECT_EQ(tank->data.speed, 8);
	EXPECT_EQ(tank->flight_height, 64);
	EXPECT_EQ(tank->detected, 1);
	EXPECT_EQ(tank->stored_vehicles, nullptr);
	// Only the range of the smoke position is pinned, 23 to 29 with both ends included.
	EXPECT_GE(tank->smoke_x, 23);
	EXPECT_LE(tank->smoke_x, 29);
	EXPECT_GE(tank->smoke_y, 23);
	EXPECT_LE(tank->smoke_y, 29);
	// Store kinds 4 and 5 each give the vehicle a list for stored vehicles, while the tank above
	// has none.
	for (const int kind : {4, 5}) {
		players[0]->vehicle_data[V_BOAT].store_kind = kind;
		Vehicle carrier(VType(V_BOAT), players[0]);
		EXPECT_NE(carrier.stored_vehicles, nullptr);
	}
	// Without an owner (a type's values shown in a dialog) the type's own values count.
	Vehicle shown(VType(V_TANK), nullptr);
	// The 33 set for player 0 must not leak into the type, which keeps its 20.
	EXPECT_EQ(shown.data.hit_points, 20);
}

struct NameCase {
	int version;
	const char* before;
	const char* after;
};

TEST_F(VehicleTest, NamesCarryTheRomanVersion) {
	// An empty name falls back to the type's name. A leading "MK" with a numeral is replaced and
	// the text after it kept, so "MK II tail" at version 3 becomes "MK III tail". "MKII" has no
	// space, counts as an ordinary name and gets the prefix in front. Numerals are subtractive: 49
	// is XL and IX, 104 is C and IV.
	const NameCase cases[] = {
		{1, "", "MK I Tank"},
		{4, "", "MK IV Tank"},
		{9, "", "MK IX Tank"},
		{14, "", "MK XIV Tank"},
		{49, "", "MK XLIX Tank"},
		{100, "", "MK C Tank"},
		{104, "", "MK CIV Tank"},
		{3, "MK II tail", "MK III tail"},
		{2, "MK I Tank", "MK II Tank"},
		{2, "Bolt", "MK II Bolt"},
		{2, "MKII", "MK II MKII"},
	};
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	for (const NameCase& c : cases) {
		tank->name = c.before;
		tank->data.version = c.version;
		tank->GenerateName();
		EXPECT_EQ(tank->name, c.after) << c.version << " " << c.before;
	}
}

TEST_F(VehicleTest, RefreshRestoresPointsShotsAndRegenerates) {
	StartGame(16);
	// Set before Drive, because a vehicle takes its owner's values when it is created.
	players[0]->vehicle_data[V_TANK].regenerates = 1;
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	tank->data.speed = 0;
	tank->data.shots = 0;
	tank->data.ammo = 1;
	tank->data.hit_points = 5;
	tank->RefreshData();
	EXPECT_EQ(tank->data.speed, 8);
	// The tank could have 2 shots, but the single round of ammo limits it to 1.
	EXPECT_EQ(tank->data.shots, 1);
	EXPECT_EQ(tank->data.hit_points, 6);
	// At the maximum of 20, regeneration adds nothing.
	tank->data.hit_points = 20;
	tank->RefreshData();
	EXPECT_EQ(tank->data.hit_points, 20);
}

TEST_F(VehicleTest, BuildingSpendsTheMetalOverTheRounds) {
	StartGame(16);
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 3, 3);
	builder->is_building = 1;
	builder->building_typ = B_SMALL;
	builder->build_costs = 10;
	builder->build_rounds = 3;
	builder->data.cargo = 20;
	// Each round pays the remaining costs divided by the remaining rounds, rounded down: 10/3 is
	// 3, 7/2 is 3, and the last round pays the 4 left over. The sum is exactly 10.
	const int cargo_after[] = {17, 14, 10};
	for (const int expected : cargo_after) {
		builder->RefreshData();
		EXPECT_EQ(builder->data.cargo, expected);
	}
	EXPECT_EQ(builder->build_rounds, 0);
	EXPECT_EQ(builder->build_costs, 0);
	// A finished site of a top building waits for the player to drive off it.
	EXPECT_TRUE(builder->is_building);
	EXPECT_EQ(Field(3, 3).top_building, nullptr);
	builder->build_costs = 10;
	builder->build_rounds = 2;
	// The share would be 10/2 = 5 with only 2 in the cargo; the cargo stops at 0 and does not go
	// negative.
	builder->data.cargo = 2;
	builder->RefreshData();
	EXPECT_EQ(builder->data.cargo, 0);
}

TEST_F(VehicleTest, ARoadAtThePathEndIsPlacedAtOnce) {
	StartGame(16);
	// The path ends on the vehicle's own field, so one refresh places the road and clears both
	// flags without a move.
	Vehicle* const builder = PathBuilder(5, 5, 5, 5, 10);
	builder->RefreshData();
	EXPECT_FALSE(builder->is_building);
	EXPECT_FALSE(builder->build_path);
	ASSERT_NE(Field(5, 5).base_building, nullptr);
	EXPECT_EQ(Field(5, 5).base_building->typ, BType(B_ROAD));
}

TEST_F(VehicleTest, ABuildPathGoesAlongXFirstThenY) {
	StartGame(16);
	// Five roads at 2 metal need 10, so a cargo of 20 never stops this path.
	Vehicle* const builder = PathBuilder(4, 4, 6, 6, 20);
	const std::pair<int, int> steps[] = {{5, 4}, {6, 4}, {6, 5}, {6, 6}};
	for (const auto& step : steps) {
		// The refresh finishes the road and starts the move to the next field; RunJobs and Tick
		// then carry the move out before the position is read.
		builder->RefreshData();
		RunJobs();
		Tick();
		EXPECT_EQ(builder->posX, step.first);
		EXPECT_EQ(builder->posY, step.second);
		// Refilled by hand so that the movement spent on this step cannot hold back the next.
		builder->data.speed = builder->data.max_speed;
	}
	// After four moves the vehicle stands on 6, 6 but the road there is still to be built, hence
	// the extra refresh.
	EXPECT_TRUE(builder->is_building);
	// The last road is placed where the path ends.
	builder->RefreshData();
	for (const auto& xy : {std::make_pair(4, 4), std::make_pair(5, 4), std::make_pair(6, 4), std::make_pair(6, 5),
			 std::make_pair(6, 6)}) {
		ASSERT_NE(Field(xy.first, xy.second).base_building, nullptr) << xy.first << "," << xy.second;
	}
	EXPECT_FALSE(builder->build_path);
}

TEST_F(VehicleTest, APathTurnsToYWhenXCannotBeBuiltOn) {
	StartGame(16);
	// The enemy building blocks 5, 4, the step along x, so the path must go to 4, 5 instead.
	Build(B_SMALL, 5, 4, 1);
	Vehicle* const builder = PathBuilder(4, 4, 6, 6, 20);
	builder->RefreshData();
	RunJobs();
	Tick();
	EXPECT_EQ(builder->posX, 4);
	EXPECT_EQ(builder->posY, 5);
}

TEST_F(VehicleTest, APathStopsWhenTheMetalRunsShort) {
	StartGame(16);
	// The first road takes 2 of the 3 metal. The 1 left is below the step price of 2, so the path
	// ends and no move starts, yet the vehicle still counts as building.
	Vehicle* const builder = PathBuilder(4, 4, 8, 4, 3);
	builder->RefreshData();
	EXPECT_EQ(builder->data.cargo, 1);
	EXPECT_FALSE(builder->build_path);
	EXPECT_TRUE(builder->is_building);
	EXPECT_EQ(builder->mjob, nullptr);
}

TEST_F(VehicleTest, AnotherPlayersPathDoesNotGoOnHere) {
	StartGame(16);
	// The metal would be enough for the path, so the owner, player 1, is what ends it.
	Vehicle* const builder = PathBuilder(4, 4, 8, 4, 20, 1);
	builder->RefreshData();
	EXPECT_FALSE(builder->build_path);
	EXPECT_EQ(builder->mjob, nullptr);
	EXPECT_EQ(builder->posX, 4);
}

struct SpeedCase {
	int max_speed;
	int spent;
	bool drive_after_fire;
	int shots;
};

TEST_F(VehicleTest, SpentMovementCutsTheShots) {
	// Shots shrink to the share of movement left, rounded down: 5 of 10 left gives 1 of 2, and 9
	// of 10 left gives 1.8, thus 1. With drive_after_fire they stay untouched. A maximum speed of
	// 0 also leaves them at 2, which keeps the share from dividing by zero.
	const SpeedCase cases[] = {
		{10, 5, false, 1}, {10, 10, false, 0}, {10, 5, true, 2}, {10, 10, true, 2}, {10, 1, false, 1}, {0, 4, false, 2},
	};
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	for (const SpeedCase& c : cases) {
		tank->data.max_speed = c.max_speed;
		tank->data.speed = c.max_speed;
		tank->data.max_shots = 2;
		tank->data.shots = 2;
		tank->data.drive_after_fire = c.drive_after_fire;
		tank->DecSpeed(c.spent);
		EXPECT_EQ(tank->data.shots, c.shots) << c.max_speed << " " << c.spent;
		// The speed is a plain difference without a lower bound: the last case ends at 0 - 4 = -4.
		EXPECT_EQ(tank->data.speed, c.max_speed - c.spent);
	}
}

TEST_F(VehicleTest, ArmourAbsorbsButAHitNeverHeals) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	tank->data.hit_points = 10;
	tank->data.armor = 3;
	// Pairs of damage and hit points left. Damage 5 less armour 3 takes 2 from 10; damage 3 or 1
	// is absorbed whole; 20 stops at 0. The call only calculates, so one tank serves all rows.
	const int damage[][2] = {{5, 8}, {3, 10}, {1, 10}, {20, 0}, {13, 0}};
	for (const auto& d : damage) EXPECT_EQ(tank->CalcHitpointsAfterHit(d[0]), d[1]) << d[0];
}

TEST_F(VehicleTest, RangeIsEuclidean) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 5, 5);
	// The limit itself is in range: 7, 5 lies at distance 2. 6, 6 is about 1.41 away, 7, 6 about
	// 2.24 and 5, 8 is 3.
	tank->data.range = 2;
	EXPECT_TRUE(tank->IsInRange(Offset(7, 5)));
	EXPECT_TRUE(tank->IsInRange(Offset(6, 6)));
	EXPECT_FALSE(tank->IsInRange(Offset(7, 6)));
	EXPECT_FALSE(tank->IsInRange(Offset(5, 8)));
}

struct DriveCase {
	int vehicle;
	int terrain;
	int base;  ///< -1 none
	bool may;
};

TEST_F(VehicleTest, WhereEachKindMayDrive) {
	// A base building overrides the terrain below it. A bridge carries the tank and lets the boat
	// pass, while a platform or a road on water stops the boat. The coast is closed to both tank
	// and boat until a road opens it to the tank.
	const DriveCase cases[] = {
		{V_TANK, T_LAND, -1, true}, {V_TANK, T_ROCK, -1, false}, {V_TANK, T_WATER, -1, false},
		{V_TANK, T_COAST, -1, false}, {V_TANK, T_WATER, B_BRIDGE, true}, {V_TANK, T_WATER, B_PLATFORM, true},
		{V_TANK, T_COAST, B_ROAD, true}, {V_BOAT, T_WATER, -1, true}, {V_BOAT, T_COAST, -1, false},
		{V_BOAT, T_LAND, -1, false}, {V_BOAT, T_WATER, B_BRIDGE, true}, {V_BOAT, T_WATER, B_PLATFORM, false},
		{V_BOAT, T_WATER, B_ROAD, false}, {V_HOVER, T_WATER, -1, true}, {V_HOVER, T_COAST, -1, true},
		{V_HOVER, T_ROCK, -1, false}, {V_PLANE, T_ROCK, -1, true}, {V_PLANE, T_WATER, -1, true},
	};
	for (const DriveCase& c : cases) {
		// A new game for each case keeps the terrain and building of one case out of the next.
		StartGame(16);
		SetTerrain(7, 7, c.terrain);
		if (c.base >= 0) Build(c.base, 7, 7);
		Vehicle* const unit = Drive(c.vehicle, 1, 1);
		EXPECT_EQ(unit->CanDrive(Offset(7, 7)), c.may) << c.vehicle << " " << c.terrain << " " << c.base;
		// Valid offsets run from 0 to 255 on this map; the values just outside are refused.
		EXPECT_FALSE(unit->CanDrive(-1));
		EXPECT_FALSE(unit->CanDrive(16 * 16));
		EndGame();
	}
}

TEST_F(VehicleTest, AFinishedSiteIsLeftOnlyToItsNeighbours) {
	StartGame(16);
	// Standing on the left edge makes the later checks on x 15 meaningful: those fields lie at the
	// opposite side, and neighbourhood must not wrap round.
	Vehicle* const small = Drive(V_CONSTRUCTOR, 0, 5);
	small->is_building = 1;
	small->build_rounds = 0;
	EXPECT_TRUE(small->CanDrive(Offset(1, 5)));
	EXPECT_TRUE(small->CanDrive(Offset(1, 6)));
	EXPECT_FALSE(small->CanDrive(Offset(0, 5)));
	EXPECT_FALSE(small->CanDrive(Offset(2, 5)));
	EXPECT_FALSE(small->CanDrive(Offset(15, 5)));
	EXPECT_FALSE(small->CanDrive(Offset(15, 4)));
	// A neighbour reserved for something else is refused, just as the one with an enemy building
	// below, which was allowed before.
	Field(1, 4).reserviert = 1;
	EXPECT_FALSE(small->CanDrive(Offset(1, 4)));
	Build(B_SMALL, 1, 6, 1);
	EXPECT_FALSE(small->CanDrive(Offset(1, 6)));
	// The big one covers 8 to 9 on both axes, so its neighbours run from 7 to 10, corners
	// included; 6 and 11 are too far.
	Vehicle* const big = Drive(V_BIG_CONSTRUCTOR, 8, 8);
	big->is_building = 1;
	big->build_rounds = 0;
	EXPECT_TRUE(big->CanDrive(Offset(10, 10)));
	EXPECT_TRUE(big->CanDrive(Offset(7, 7)));
	EXPECT_FALSE(big->CanDrive(Offset(11, 8)));
	EXPECT_FALSE(big->CanDrive(Offset(6, 8)));
	// A site still under construction is not bound to its neighbours by this test.
	small->build_rounds = 2;
	EXPECT_TRUE(small->CanDrive(Offset(5, 5)));
}

struct AttackCase {
	const char* name;
	int attack_kind;
	/// 0 enemy tank, 1 enemy stealth_b unit, 2 own tank, 3 hidden enemy mine, 4 seen enemy mine,
	/// 5 enemy plane, 6 nothing, 7 enemy plane with the stealth_b flag
	int target;
	// Lifts the ban on the player's own units, but not the limits of the weapon: a stealth plane
	// stays out of reach.
	bool reach_only;
	bool can;
};

TEST_F(VehicleTest, WhatAVehicleMayAttack) {
	// Kind 1 hits ground units and detected mines, kind 2 also hits stealth_b units, and kind 3
	// hits planes unless they carry that flag. Kind 0 cannot attack.
	const AttackCase cases[] = {
		{"enemy tank", 1, 0, false, true},
		{"stealth unit, kind 1", 1, 1, false, false},
		{"stealth unit, kind 2", 2, 1, false, true},
		{"own tank", 1, 2, false, false},
		{"own tank, reach only", 1, 2, true, true},
		{"hidden mine", 1, 3, false, false},
		{"seen mine", 1, 4, false, true},
		{"plane, kind 3", 3, 5, false, true},
		{"plane, kind 1", 1, 5, false, false},
		{"stealth plane, kind 3", 3, 7, false, false},
		{"stealth plane, kind 3, reach only", 3, 7, true, false},
		{"empty field", 1, 6, false, false},
		{"no weapon", 0, 0, false, false},
	};
	for (const AttackCase& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		players[0]->vehicle_data[V_TANK].attack_kind = c.attack_kind;
		Vehicle* const tank = Drive(V_TANK, 5, 5);
		// The whole map is in sight, so a refusal below comes from the weapon or the target.
		SeeAll(players[0]);
		if (c.target == 0) Drive(V_TANK, 6, 5, 1);
		if (c.target == 1) Drive(V_TANK, 6, 5, 1)->data.stealth_b = 1;
		if (c.target == 2) Drive(V_TANK, 6, 5, 0);
		// The mine's own detected flag decides here, since the field is visible in both cases.
		if (c.target == 3 || c.target == 4) Build(B_MINE, 6, 5, 1)->detected = c.target == 4;
		if (c.target == 5) Drive(V_PLANE, 6, 5, 1);
		if (c.target == 7) Drive(V_PLANE, 6, 5, 1)->data.stealth_b = 1;
		EXPECT_EQ(tank->CanAttackObject(Offset(6, 5), c.reach_only), c.can);
		EndGame();
	}
}

TEST_F(VehicleTest, NoAttackOutsideTheMapOrSightOrRange) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 5, 5);
	Drive(V_TANK, 6, 5, 1);
	Drive(V_TANK, 9, 5, 1);
	SeeAll(players[0]);
	EXPECT_FALSE(tank->CanAttackObject(-1, false));
	EXPECT_FALSE(tank->CanAttackObject(16 * 16, false));
	EXPECT_FALSE(tank->CanAttackObject(1 << 30, true));
	// This enemy is seen but 4 fields away, beyond the tank's range.
	EXPECT_FALSE(tank->CanAttackObject(Offset(9, 5), false));
	players[0]->scan_map[Offset(6, 5)] = 0;
	EXPECT_FALSE(tank->CanAttackObject(Offset(6, 5), false));
	// Sight is given back so that the missing shots alone explain the last refusal.
	players[0]->scan_map[Offset(6, 5)] = 1;
	tank->data.shots = 0;
	EXPECT_FALSE(tank->CanAttackObject(Offset(6, 5), false));
}

struct PlaceCase {
	const char* name;
	int type;
	int terrain;
	int base;  ///< -1 none
	int top;   ///< -1 none
	bool can;
};

TEST_F(VehicleTest, WhereABuildingMayBePlaced) {
	// A platform makes water fit for a small building, and a connector stands on water without
	// one. A road may go over another road or under a connector, but not onto a mine or under a
	// full building.
	const PlaceCase cases[] = {
		{"small on land", B_SMALL, T_LAND, -1, -1, true},
		{"small on water", B_SMALL, T_WATER, -1, -1, false},
		{"small on a platform", B_SMALL, T_WATER, B_PLATFORM, -1, true},
		{"connector on water", B_CONNECTOR, T_WATER, -1, -1, true},
		{"road on a road", B_ROAD, T_LAND, B_ROAD, -1, true},
		{"road on a mine", B_ROAD, T_LAND, B_MINE, -1, false},
		{"road under a connector", B_ROAD, T_LAND, -1, B_CONNECTOR, true},
		{"road under a building", B_ROAD, T_LAND, -1, B_SMALL, false},
		{"sea building on coast", B_SEA, T_COAST, -1, -1, true},
		{"sea building on land", B_SEA, T_LAND, -1, -1, false},
	};
	for (const PlaceCase& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		SetTerrain(4, 4, c.terrain);
		if (c.base >= 0) Build(c.base, 4, 4, 1);
		if (c.top >= 0) Build(c.top, 4, 4, 1);
		Vehicle* const builder = Drive(V_CONSTRUCTOR, 1, 1);
		EXPECT_EQ(builder->CanBuildAt(Offset(4, 4), c.type), c.can);
		EXPECT_FALSE(builder->CanBuildAt(Offset(4, 4), -1));
		// B_COUNT, like -1, is no valid type and must be refused before any type is looked up.
		EXPECT_FALSE(builder->CanBuildAt(Offset(4, 4), B_COUNT));
		EXPECT_FALSE(builder->CanBuildAt(-3, c.type));
		EndGame();
	}
}

TEST_F(VehicleTest, TurningTakesTheShorterWayRound) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	// Start, target and the direction after one call, which turns by a single step. Directions run
	// from 0 to 7 and wrap: 0 to 5 is three steps down, so it goes to 7, and 7 to 1 passes 0. The
	// tie from 0 to 4 goes down. A target of 9 is ignored and not wrapped to 1.
	const int turns[][3] = {{0, 2, 1}, {0, 4, 7}, {0, 5, 7}, {7, 1, 0}, {3, 3, 3}, {2, 9, 2}};
	for (const auto& t : turns) {
		tank->dir = t[0];
		tank->RotateTo(t[1]);
		EXPECT_EQ(tank->dir, t[2]) << t[0] << "->" << t[1];
	}
}

TEST_F(VehicleTest, DroppingTheSelectionClearsEveryMode) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	tank->selected = 1;
	// Cleared first, so that the flag found set at the end can only come from DropSelection.
	gGame->details_dirty = false;
	tank->menu_active = tank->attack_mode = tank->place_band = tank->transfer = tank->load_active = 1;
	tank->activating_vehicle = tank->muni_active = tank->repair_active = tank->steal_active = 1;
	tank->disable_active = 1;
	tank->DropSelection();
	// A new mode flag belongs both here and in the assignments above, or its clearing goes
	// unchecked.
	const unsigned char flags[] = {tank->selected, tank->menu_active, tank->attack_mode, tank->place_band,
		tank->transfer, tank->load_active, tank->activating_vehicle, tank->muni_active, tank->repair_active,
		tank->steal_active, tank->disable_active};
	for (const unsigned char flag : flags) EXPECT_EQ(flag, 0);
	EXPECT_EQ(gGame->unit_sound_channel, -1);
	EXPECT_TRUE(gGame->details_dirty);
}

TEST_F(VehicleTest, DeletingAVehicleEndsItsJob) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 1, 1);
	MoveJob* const job = engine->AddMoveJob(Offset(1, 1), Offset(4, 1), false, false, true);
	ASSERT_EQ(tank->mjob, job);
	// The field and the player both refer to the tank, so both links are cut before the delete;
	// otherwise they would point to freed memory.
	map->fields[Offset(1, 1)].vehicle = nullptr;
	players[0]->UnlinkVehicle(tank);
	delete tank;
	// The job outlives its vehicle, so the destructor must clear the job's pointer and mark it
	// finished.
	EXPECT_EQ(job->vehicle, nullptr);
	EXPECT_TRUE(job->finished);
}

}  // namespace
