// The move job's search: passability, costs, the selection rule and its node limit, pinned
// on a 256 x 256 map.
#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"

namespace {

// Fixture for searches that run inside the MoveJob constructor: a test sets up terrain and units
// first, then builds the job and reads its result. The job takes the vehicle it finds on the
// source field and enters itself in that vehicle's mjob. The jobs are local objects, so the tests
// set mjob back to null before the vehicle could outlive them.
class PathFinderTest : public EngineWorld {
protected:
	/// A vehicle of the type on x, y for the first player.
	Vehicle* Place(int type, int x, int y) {
		return engine->AddVehicle(x, y, VType(type), players[0], true, false);
	}
	/// The path's fields from start to destination as "x,y x,y ...".
	static std::string PathText(const MoveJob& job) {
		// Gives an empty text when the job has no waypoints.
		std::string text;
		for (const Waypoint* point = job.waypoints; point; point = point->next) {
			if (!text.empty()) text += " ";
			text += std::to_string(point->x) + "," + std::to_string(point->y);
		}
		return text;
	}
	// Counts the start field as well: a path of three steps has length 4, no path has 0.
	static int PathLength(const MoveJob& job) {
		int length = 0;
		for (const Waypoint* point = job.waypoints; point; point = point->next) length++;
		return length;
	}
};

// One trip and its pinned result. The destination is given relative to the start. Where the search
// gives up, nodes is 3891, the first count above the limit of 3890, and steps is 0.
struct LongTrip {
	const char* name;
	int x;
	int y;
	int dx;
	int dy;
	int wall_dx;  ///< a rock wall of 61 fields across the way at this column, 0 none
	bool found;
	int nodes;
	int steps;  ///< waypoints after the start
};

// The selection rule (roads first, else the oldest open node unless one promises less than
// half) and the limit of 3890 nodes make long diagonal trips and big detours fail.
TEST_F(PathFinderTest, TripsOnTheBigMapArePinned) {
	// The detour can be checked by hand: the wall stands in column 20 from row 10 to row 70, so
	// the tank passes it at row 9 or 71, 31 rows away. Diagonal steps cover the columns on the
	// way, which makes 31 steps there and 31 back, 62 in all. A destination on the wall itself
	// can't be entered, and the search runs into the limit.
	const LongTrip trips[] = {
		{"10 straight", 10, 10, 10, 0, 0, true, 94, 10},
		{"60 straight", 10, 10, 60, 0, 0, true, 1563, 60},
		{"100 straight", 10, 10, 100, 0, 0, true, 3332, 100},
		{"100 across 50 down", 10, 10, 100, 50, 0, false, 3891, 0},
		{"200 straight", 10, 10, 200, 0, 0, false, 3891, 0},
		{"60 straight far from the edges", 128, 128, 60, 0, 0, true, 1971, 60},
		{"around a wall", 10, 40, 20, 0, 10, true, 2066, 62},
		{"onto the wall", 10, 40, 10, 0, 10, false, 3891, 0},
	};
	for (const LongTrip& trip : trips) {
		SCOPED_TRACE(trip.name);
		StartGame(256);
		if (trip.wall_dx != 0) {
			for (int wy = trip.y - 30; wy <= trip.y + 30; wy++) SetTerrain(trip.x + trip.wall_dx, wy, T_ROCK);
		}
		Vehicle* const tank = Place(V_TANK, trip.x, trip.y);
		MoveJob job(map, Offset(trip.x, trip.y), Offset(trip.x + trip.dx, trip.y + trip.dy), false);
		EXPECT_EQ(job.finished == 0, trip.found);
		EXPECT_EQ(job.LastNodeCount(), trip.nodes);
		EXPECT_EQ(PathLength(job) == 0 ? 0 : PathLength(job) - 1, trip.steps);
		EXPECT_EQ(tank->mjob, &job);
		// Has to come before EndGame, while the vehicle still exists.
		tank->mjob = nullptr;
		EndGame();
	}
}

TEST_F(PathFinderTest, AStraightPathGoesFieldByFieldAndCostsTheEnteredField) {
	StartGame(32);
	Place(V_TANK, 2, 5);
	MoveJob job(map, Offset(2, 5), Offset(5, 5), false);
	ASSERT_FALSE(job.finished);
	EXPECT_EQ(PathText(job), "2,5 3,5 4,5 5,5");
	// The start costs nothing; a step costs what the entered field costs, 2 for a tank on land.
	EXPECT_EQ(job.waypoints->cost, 0);
	EXPECT_EQ(job.waypoints->next->cost, 2);
	// Directions are numbered as in StepDirection: 2 is a step to the right, and the 3 of the
	// diagonal test is right and down.
	EXPECT_EQ(job.next_dir, 2);
	map->fields[Offset(2, 5)].vehicle->mjob = nullptr;
}

TEST_F(PathFinderTest, DiagonalStepsCostTwiceTheField) {
	StartGame(32);
	Place(V_TANK, 5, 5);
	MoveJob job(map, Offset(5, 5), Offset(6, 6), false);
	ASSERT_FALSE(job.finished);
	EXPECT_EQ(PathText(job), "5,5 6,6");
	EXPECT_EQ(job.waypoints->next->cost, 4);
	EXPECT_EQ(job.next_dir, 3);
	map->fields[Offset(5, 5)].vehicle->mjob = nullptr;
}

// The start doesn't count as reached, so the search goes on until no open node is left and then
// finishes without a path.
TEST_F(PathFinderTest, SourceEqualToDestinationHasNoPath) {
	StartGame(16);
	Vehicle* const tank = Place(V_TANK, 8, 8);
	MoveJob job(map, Offset(8, 8), Offset(8, 8), false);
	EXPECT_TRUE(job.finished);
	EXPECT_EQ(job.waypoints, nullptr);
	// The whole reachable map was searched: 16 x 16 fields, no more.
	EXPECT_EQ(job.LastNodeCount(), 256);
	tank->mjob = nullptr;
}

TEST_F(PathFinderTest, NoVehicleOnTheSourceFinishesTheJobAtOnce) {
	StartGame(16);
	MoveJob job(map, Offset(3, 3), Offset(5, 3), false);
	EXPECT_TRUE(job.finished);
	EXPECT_EQ(job.vehicle, nullptr);
	// Both offsets lie outside the 256 fields of this map and must end the job without a lookup of
	// a vehicle.
	MoveJob outside(map, -1, 300, false);
	EXPECT_TRUE(outside.finished);
}

// One unit beside one prepared field. The cost is given for impassable fields too, because
// FieldCost answers independently of IsPassable: a tank on water is refused and still costs 4.
struct FieldCase {
	const char* name;
	int vehicle;
	int terrain;
	int base;   ///< building type on the base layer, -1 none
	bool passable;
	int cost;
};

TEST_F(PathFinderTest, PassabilityAndCostOfOneField) {
	const FieldCase cases[] = {
		{"tank on land", V_TANK, T_LAND, -1, true, 2},
		{"tank on road", V_TANK, T_LAND, B_ROAD, true, 1},
		{"tank on rock", V_TANK, T_ROCK, -1, false, 2},
		{"tank on water", V_TANK, T_WATER, -1, false, 4},
		{"tank on coast", V_TANK, T_COAST, -1, false, 4},
		{"tank on a bridge", V_TANK, T_WATER, B_BRIDGE, true, 1},
		{"tank on a platform", V_TANK, T_WATER, B_PLATFORM, true, 2},
		{"tank on a road over water", V_TANK, T_WATER, B_ROAD, true, 1},
		{"boat on water", V_BOAT, T_WATER, -1, true, 2},
		{"boat under a bridge", V_BOAT, T_WATER, B_BRIDGE, true, 2},
		{"boat on a platform", V_BOAT, T_WATER, B_PLATFORM, false, 2},
		{"boat on a road", V_BOAT, T_WATER, B_ROAD, false, 2},
		{"boat on coast", V_BOAT, T_COAST, -1, false, 2},
		{"boat on land", V_BOAT, T_LAND, -1, false, 2},
		{"hover on water", V_HOVER, T_WATER, -1, true, 4},
		{"hover on a mine in water", V_HOVER, T_WATER, B_MINE, true, 4},
		{"hover on rock", V_HOVER, T_ROCK, -1, false, 2},
		{"surveyor hover-cost on coast", V_SURVEYOR, T_COAST, B_PLATFORM, true, 2},
		{"plane over rock", V_PLANE, T_ROCK, -1, true, 2},
	};
	for (const FieldCase& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		SetTerrain(6, 4, c.terrain);
		if (c.base >= 0) {
			ASSERT_NE(engine->AddBuilding(6, 4, BType(c.base), players[0], true), nullptr);
		}
		// The unit needs a start field it can stand on, which for the boat is water.
		const int start_terrain = c.vehicle == V_BOAT ? T_WATER : T_LAND;
		SetTerrain(5, 4, start_terrain);
		Vehicle* const unit = Place(c.vehicle, 5, 4);
		// Source and destination are equal since no path is wanted here, just a job to ask about
		// the neighbouring field. The last argument is true for the plane alone.
		MoveJob job(map, Offset(5, 4), Offset(5, 4), c.vehicle == V_PLANE);
		bool road = false;
		EXPECT_EQ(job.IsPassable(6, 4), c.passable);
		EXPECT_EQ(job.FieldCost(6, 4, &road), c.cost);
		// In these cases a cost of 1 and the road flag go together; a bridge sets the flag for a
		// tank but not for a boat passing under it.
		EXPECT_EQ(road, c.cost == 1);
		unit->mjob = nullptr;
		EndGame();
	}
}

TEST_F(PathFinderTest, OccupiedFieldsBlockOnlyWhereTheOwnerSees) {
	StartGame(16);
	Vehicle* const tank = Place(V_TANK, 2, 2);
	engine->AddVehicle(3, 2, VType(V_TANK), players[1], true, false);
	engine->AddBuilding(2, 3, BType(B_SMALL), players[1], true);
	engine->AddBuilding(3, 3, BType(B_CONNECTOR), players[1], true);
	MoveJob job(map, Offset(2, 2), Offset(2, 2), false);
	// With the scan map cleared the player sees nothing, and the other player's tank on (3, 2)
	// doesn't block. The job asks the scan map at each call, so SeeAll changes the answer of the
	// same job.
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	EXPECT_TRUE(job.CanEnter(3, 2));
	SeeAll(players[0]);
	EXPECT_FALSE(job.CanEnter(3, 2));
	EXPECT_FALSE(job.CanEnter(2, 3));
	// A connector can be entered although it belongs to the other player and is in sight.
	EXPECT_TRUE(job.CanEnter(3, 3));
	Field(1, 2).reserviert = 1;
	EXPECT_FALSE(job.CanEnter(1, 2));
	tank->mjob = nullptr;
}

// Water fills column 8 from edge to edge and a tank can't enter it, so a path that exists must
// contain the bridge at (8, 12).
TEST_F(PathFinderTest, AGroundUnitTakesTheBridgeAcrossARiver) {
	StartGame(16);
	for (int y = 0; y < 16; y++) SetTerrain(8, y, T_WATER);
	ASSERT_NE(engine->AddBuilding(8, 12, BType(B_BRIDGE), players[0], true), nullptr);
	Vehicle* const tank = Place(V_TANK, 6, 12);
	MoveJob job(map, Offset(6, 12), Offset(10, 12), false);
	ASSERT_FALSE(job.finished);
	EXPECT_NE(PathText(job).find("8,12"), std::string::npos);
	tank->mjob = nullptr;
}

// The road at (7, 8) is expanded before the plain field (9, 8), then the road behind it, down to
// (3, 8). This costs nodes but leaves no trace in the path.
TEST_F(PathFinderTest, TheOldestRoadIsExpandedFirst) {
	StartGame(16);
	// Roads lead away from the destination: the rule follows them before anything else.
	for (int x = 3; x <= 7; x++) engine->AddBuilding(x, 8, BType(B_ROAD), players[0], true);
	Vehicle* const tank = Place(V_TANK, 8, 8);
	MoveJob job(map, Offset(8, 8), Offset(10, 8), false);
	ASSERT_FALSE(job.finished);
	EXPECT_EQ(PathText(job), "8,8 9,8 10,8");
	// The road nodes were all made although the destination lies the other way.
	EXPECT_GE(job.LastNodeCount(), 5 + 8);
	tank->mjob = nullptr;
}

TEST(PathArrowDirection, KeypadOrderOnScreen) {
	// Indexed by [dy + 1][dx + 1], with y growing downwards: 0 is down left, 7 is up right, and -1
	// stands for two rectangles at the same place.
	const int expected[3][3] = {{5, 6, 7}, {3, -1, 4}, {0, 1, 2}};
	const SDL_Rect from = {100, 100, 32, 32};
	for (int dy = -1; dy <= 1; dy++) {
		for (int dx = -1; dx <= 1; dx++) {
			const SDL_Rect to = {Sint16(100 + 32 * dx), Sint16(100 + 32 * dy), 32, 32};
			EXPECT_EQ(PathArrowDirection(from, to), expected[dy + 1][dx + 1]) << dx << "," << dy;
		}
	}
}

TEST(StepDirection, EightNeighbours) {
	// Clockwise from 0 for straight up, so 2 is right, 4 is down and 6 is left; the field itself
	// gives -1.
	const int expected[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
	for (int dy = -1; dy <= 1; dy++) {
		for (int dx = -1; dx <= 1; dx++) EXPECT_EQ(StepDirection(5, 5, 5 + dx, 5 + dy), expected[dy + 1][dx + 1]);
	}
}

}  // namespace
