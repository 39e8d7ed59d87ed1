// Raw-material placement: how many spots a map gets, what a cluster lays where, that the
// map edges hold every cluster, that blocked and crowded fields are passed over, that a
// map with no room at all still ends, and the order of the random draws.

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utilities.h"
#include "tests/world/world_fixture.h"
#include "world/game_map.h"

namespace {

/// A scripted random source: answers queued for a range are given first, in order, then
/// the fixed answer of the range, then numbers from a counter. Every draw is recorded.
struct Script {
	std::map<int, std::deque<int>> queued;
	std::map<int, int> fixed;
	unsigned counter = 0;
	bool pass_through = false;  ///< draw from Random, only recording
	std::vector<int> asked;
	std::vector<int> values;
};
Script gScript;

/// The placement's random source while a test runs.
int ScriptedRandom(int n) {
	gScript.asked.push_back(n);
	int value;
	std::deque<int>& queue = gScript.queued[n];
	if (gScript.pass_through) {
		value = Random(n);
	} else if (!queue.empty()) {
		value = queue.front();
		queue.pop_front();
	} else if (gScript.fixed.count(n)) {
		value = gScript.fixed[n];
	} else {
		gScript.counter = gScript.counter * 1103515245u + 12345u;
		value = n > 0 ? int((gScript.counter >> 8) % unsigned(n)) : 0;
	}
	gScript.values.push_back(value);
	return value;
}

class PlacementTest : public WorldTest {
protected:
	void SetUp() override {
		WorldTest::SetUp();
		AddTerrain("land", 0, 0, 0);
		AddTerrain("water", 1, 0, 0);
		AddTerrain("rock", 0, 0, 1);
		gScript = Script();
		SetPlacementRandom(ScriptedRandom);
	}
	void TearDown() override {
		SetPlacementRandom(nullptr);
		WorldTest::TearDown();
	}
	/// Queues the candidates of the spots, ten equal ones each, and asks for no extra
	/// clusters unless the test queues an extra draw itself.
	static void ScriptSpots(const GameMap& map, const std::vector<int>& spot_offsets) {
		for (const int offset : spot_offsets) {
			for (int i = 0; i < 10; ++i) gScript.queued[map.size * map.size - 1].push_back(offset);
		}
		gScript.fixed[15] = 1;
	}
	/// How many candidate draws were made.
	static int CandidateDraws(const GameMap& map) {
		int count = 0;
		for (const int n : gScript.asked) count += n == map.size * map.size - 1;
		return count;
	}
	static int FieldsWithMaterial(const GameMap& map) {
		int count = 0;
		for (int i = 0; i < map.size * map.size; ++i) count += map.resources[i].type != RESOURCE_NONE;
		return count;
	}
};

TEST_F(PlacementTest, SpotCountBySizeAndDensity) {
	const struct {
		int size, density, spots;
	} cases[] = {{16, 0, 4}, {64, 0, 16}, {64, 1, 36}, {64, 2, 64}, {64, 3, 100}, {16, 3, 4}, {32, 3, 25},
		{256, 3, 1764}, {64, 7, 100}, {64, -2, 16}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.size * 10 + c.density);
		gScript = Script();
		gScript.fixed[15] = 1;
		GameMap map;
		map.NewMap(c.size);
		map.PlaceResources(1, 1, 1, c.density);
		EXPECT_EQ(CandidateDraws(map), 10 * c.spots);
	}
}

TEST_F(PlacementTest, CentreValueByAmount) {
	const struct {
		int metal, draw, value;
	} cases[] = {{0, 0, 2}, {0, 4, 6}, {3, 0, 14}, {3, 2, 16}, {3, 4, 16}, {1, 1, 7}, {9, 0, 14}, {-1, 0, 2}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.metal * 10 + c.draw);
		gScript = Script();
		GameMap map;
		map.NewMap(16);
		const int centre = 5 * 16 + 5;
		ScriptSpots(map, {centre, 0, 15, 240});
		gScript.fixed[5] = c.draw;
		map.PlaceResources(c.metal, 0, 0, 0);
		EXPECT_EQ(map.resources[centre].type, RESOURCE_METAL);
		EXPECT_EQ(map.resources[centre].value, c.value);
	}
}

TEST_F(PlacementTest, ClusterLaysItsCentreAndDiagonals) {
	GameMap map;
	map.NewMap(16);
	const int p = 5 * 16 + 5;
	// All four spots on the same field: its neighbours get laid four times.
	ScriptSpots(map, {p, p, p, p});
	gScript.fixed[3] = 1;
	gScript.fixed[4] = 3;
	map.PlaceResources(0, 0, 0, 3);
	EXPECT_EQ(FieldsWithMaterial(map), 5);
	// The centre cycles metal, oil, gold, metal.
	EXPECT_EQ(map.resources[p].type, RESOURCE_METAL);
	for (const int neighbour : {p - 17, p - 15, p + 15}) {
		EXPECT_EQ(map.resources[neighbour].type, RESOURCE_OIL);
		EXPECT_EQ(map.resources[neighbour].value, 12);
	}
	// The lower right neighbour is set anew each time, never added to.
	EXPECT_EQ(map.resources[p + 17].type, RESOURCE_OIL);
	EXPECT_EQ(map.resources[p + 17].value, 4);
}

TEST_F(PlacementTest, ClustersAtTheEdgesStayOnTheMap) {
	const struct {
		int offset;
		std::vector<int> laid;
	} cases[] = {
		{0, {0, 17}},                       // top left
		{15, {15, 30}},                     // top right: nothing wraps into the next row
		{15 * 16, {15 * 16, 14 * 16 + 1}},  // bottom left
		{254, {254, 253 - 16, 255 - 16}},   // bottom row, beside the corner
		{16, {16, 1, 33}},                  // left column
		{31, {31, 14, 46}},                 // right column
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.offset);
		gScript = Script();
		GameMap map;
		map.NewMap(16);
		ScriptSpots(map, {c.offset, c.offset, c.offset, c.offset});
		map.PlaceResources(2, 2, 2, 3);
		EXPECT_EQ(FieldsWithMaterial(map), int(c.laid.size()));
		for (const int offset : c.laid) EXPECT_NE(map.resources[offset].type, RESOURCE_NONE) << offset;
	}
}

TEST_F(PlacementTest, ExtraClustersJumpFromTheLastOne) {
	GameMap map;
	map.NewMap(16);
	const int p = 8 * 16 + 8;
	ScriptSpots(map, {p, 0, 15, 240});
	// The first spot gets three extra clusters, each a jump of (+2, +2) from the one before.
	gScript.queued[15] = {0};
	gScript.queued[3] = {2};
	gScript.fixed[6] = 5;
	gScript.fixed[3] = 0;
	map.PlaceResources(3, 3, 3, 3);
	const unsigned char cycle[] = {RESOURCE_METAL, RESOURCE_OIL, RESOURCE_GOLD, RESOURCE_METAL};
	for (int cluster = 0; cluster < 4; ++cluster) {
		EXPECT_EQ(map.resources[p + cluster * 34].type, cycle[cluster]) << cluster;
		EXPECT_GE(map.resources[p + cluster * 34].value, 14) << cluster;
	}
	// The type cycle goes on with the next spot.
	EXPECT_EQ(map.resources[0].type, RESOURCE_OIL);
	EXPECT_EQ(map.resources[15].type, RESOURCE_GOLD);
}

TEST_F(PlacementTest, JumpOffTheMapIsTriedAgainFromTheSameCluster) {
	GameMap map;
	map.NewMap(16);
	const int p = 15 * 16 + 14;
	ScriptSpots(map, {p, 0, 15, 100});
	gScript.queued[15] = {0};
	gScript.queued[3] = {0};
	// (+2, +2) leaves the map below; (-3, -3) from the same cluster lands.
	gScript.queued[6] = {5, 5, 0, 0};
	gScript.fixed[3] = 0;
	map.PlaceResources(1, 1, 1, 3);
	EXPECT_EQ(map.resources[p].type, RESOURCE_METAL);
	EXPECT_EQ(map.resources[p - 3 - 48].type, RESOURCE_OIL);
	// A jump that never lands gives up and stays.
	gScript = Script();
	ScriptSpots(map, {p, 0, 15, 100});
	gScript.queued[15] = {0};
	gScript.queued[3] = {0};
	gScript.fixed[6] = 5;
	map.PlaceResources(1, 1, 1, 3);
	EXPECT_NE(map.resources[p].type, RESOURCE_NONE);
	int jump_draws = 0;
	for (const int n : gScript.asked) jump_draws += n == 6;
	EXPECT_EQ(jump_draws, 200);
}

TEST_F(PlacementTest, BlockedPickGivesItsSpotBack) {
	GameMap map;
	map.NewMap(16);
	const int rock = 3 * 16 + 3;
	map.terrain[rock] = 2;
	ScriptSpots(map, {rock, 40, 100, 160, 200});
	map.PlaceResources(1, 1, 1, 3);
	EXPECT_EQ(CandidateDraws(map), 50);
	EXPECT_EQ(map.resources[rock].type, RESOURCE_NONE);
	for (const int spot : {40, 100, 160, 200}) EXPECT_NE(map.resources[spot].type, RESOURCE_NONE) << spot;
}

TEST_F(PlacementTest, AllBlockedMapEnds) {
	SetPlacementRandom(nullptr);
	for (const int size : {16, 256}) {
		std::srand(7);
		GameMap map;
		map.NewMap(size);
		for (int i = 0; i < size * size; ++i) map.terrain[i] = 2;
		map.resources[3].value = 7;
		map.resources[3].type = RESOURCE_GOLD;
		map.PlaceResources(3, 3, 3, 3);
		EXPECT_EQ(FieldsWithMaterial(map), 0);
		EXPECT_EQ(map.resources[3].value, 0);
	}
}

TEST_F(PlacementTest, LeastCrowdedCandidateWins) {
	const int spot = 8 * 16 + 8;
	const int diagonal = 9 * 16 + 9;
	const int same_row = 8 * 16 + 12;
	const int same_column = 2 * 16 + 8;
	const int water = 2 * 16 + 2;
	const struct {
		const char* what;
		int density;
		std::vector<int> candidates;  ///< the ten of the second spot
		int chosen;
	} cases[] = {
		{"spacing at density 0", 0, {diagonal, diagonal, diagonal, same_column, diagonal, diagonal, diagonal,
			diagonal, diagonal, diagonal}, same_column},
		{"own row and column are not spaced", 0, {same_row, same_column, 7, 7, 7, 7, 7, 7, 7, 7}, same_row},
		{"no spacing at density 3", 3, {diagonal, same_row, 7, 7, 7, 7, 7, 7, 7, 7}, diagonal},
		{"the spot itself", 3, {spot, same_row, 7, 7, 7, 7, 7, 7, 7, 7}, same_row},
		{"land before water", 3, {water, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 3},
		{"water among water", 3, {water, water, water, water, water, water, water, water, water, water}, water},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		gScript = Script();
		GameMap map;
		map.NewMap(16);
		map.terrain[water] = 1;
		std::deque<int>& candidates = gScript.queued[255];
		candidates.insert(candidates.end(), 10, spot);
		candidates.insert(candidates.end(), c.candidates.begin(), c.candidates.end());
		candidates.insert(candidates.end(), 10, 100);
		candidates.insert(candidates.end(), 10, 101);
		gScript.fixed[15] = 1;
		// Neighbours get metal, so the one oil field is the second spot's centre.
		gScript.fixed[3] = 0;
		map.PlaceResources(0, 0, 0, c.density);
		int oil = -1;
		for (int i = 0; i < 256; ++i) {
			if (map.resources[i].type == RESOURCE_OIL) oil = i;
		}
		EXPECT_EQ(oil, c.chosen);
	}
}

TEST_F(PlacementTest, BottomRightFieldIsNeverACandidate) {
	gScript.pass_through = true;
	std::srand(11);
	GameMap map;
	map.NewMap(16);
	for (int round = 0; round < 200; ++round) map.PlaceResources(1, 2, 3, 3);
	int candidates = 0;
	for (size_t i = 0; i < gScript.asked.size(); ++i) {
		if (gScript.asked[i] != 255) continue;
		++candidates;
		EXPECT_LT(gScript.values[i], 255);
		EXPECT_GE(gScript.values[i], 0);
	}
	EXPECT_GE(candidates, 200 * 40);
	// A script that answers out of range is held to the range as well.
	gScript = Script();
	gScript.fixed[255] = 1000;
	gScript.fixed[15] = 1;
	map.PlaceResources(1, 1, 1, 0);
	EXPECT_EQ(map.resources[255].type, RESOURCE_NONE);
	EXPECT_EQ(map.resources[254].type, RESOURCE_METAL);
}

TEST_F(PlacementTest, DrawOrderOfOneSpot) {
	GameMap map;
	map.NewMap(16);
	ScriptSpots(map, {5 * 16 + 5, 0, 0, 0});
	gScript.queued[15] = {0};
	map.PlaceResources(1, 1, 1, 0);
	// Ten candidates, the extra draw (0: more clusters) and their count, the centre, three
	// neighbours with type then value, the last neighbour, the jump's x and y, the centre.
	const std::vector<int> first = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 15, 3, 5, 3, 4, 3, 4, 3, 4,
		3, 4, 6, 6, 5};
	ASSERT_GE(gScript.asked.size(), first.size());
	EXPECT_EQ(std::vector<int>(gScript.asked.begin(), gScript.asked.begin() + long(first.size())), first);
}

/// The raw materials of one row: per field its type letter (m, o, g) and its value in
/// base 17, or ". " without raw material.
std::string RowLayout(const GameMap& map, int y) {
	std::string row;
	for (int x = 0; x < map.size; ++x) {
		const MapResource& r = map.resources[y * map.size + x];
		row += r.type == RESOURCE_NONE ? ". " : std::string(1, ".mog"[r.type & 3]) + "0123456789abcdefg"[r.value % 17];
	}
	return row;
}

TEST_F(PlacementTest, GoldenLayout) {
	GameMap map;
	map.NewMap(16);
	for (int i = 0; i < 16; ++i) map.terrain[i * 16 + 15 - i] = 1;
	map.terrain[7 * 16 + 7] = 2;
	map.resources[200].value = 3;
	map.PlaceResources(2, 1, 3, 0);
	// The whole layout of the counter's draws: a change of the draw order or of the
	// arithmetic shows here.
	const char* const golden[16] = {
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		"o2m4o3. . . . . o0m0o2g0. . . . ",
		"mgmbo1. . . . . . o6gf. . o3. m2",
		"o3g4m2. . . . . m3m3m1g1. . ge. ",
		"m2. g4. . . . . . . . . . g0. m2",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
		". . . . . . . . . . . . . . . . ",
	};
	for (int y = 0; y < 16; ++y) EXPECT_EQ(RowLayout(map, y), golden[y]) << y;
	EXPECT_EQ(gScript.asked.size(), 106u);
}

}  // namespace
