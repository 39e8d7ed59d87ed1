/*
 * Checks how a player's buildings form sub-bases when placed and removed, and how each group
 * shares stores and adds up production and needs. Buildings enter through the engine and join
 * their neighbours at once; equal sub_base pointers then show who belongs together. Merging,
 * splitting and rebuilding can replace the group objects, so groups are mostly looked up again
 * after such a step. Table tests call TearDown and SetUp for each case to get an empty map, which
 * also ends every pointer from the case before.
 */
#include <gtest/gtest.h>

#include "tests/world/base_fixture.h"

namespace {

/// True when no building of the player carries the joining marker.
bool NoMarkerLeft(const Player* player) {
	for (const Building* b = player->buildings; b; b = b->next) {
		// The marker is a value of sub_base itself, so a building still carrying it after a join
		// has not been given its real group.
		if (b->sub_base == gJoiningSubBase) return false;
	}
	return true;
}

}  // namespace

TEST_F(BaseTest, NeighboursTouchOnlyAcrossASideOnTheMap) {
	// The map is 16 fields wide: (15,2) and (0,3) follow each other as offsets but are no
	// neighbours, nor is the east side of a 2x2 building in the last two columns.
	const struct {
		int first_type, x1, y1, x2, y2;
		bool joined;
	} cases[] = {
		{B_SMALL, 3, 3, 4, 3, true}, {B_SMALL, 3, 3, 3, 4, true}, {B_SMALL, 3, 3, 2, 3, true},
		{B_SMALL, 3, 3, 3, 2, true}, {B_SMALL, 3, 3, 4, 4, false}, {B_SMALL, 15, 2, 0, 3, false},
		{B_SMALL, 0, 3, 15, 2, false}, {B_BIG, 2, 2, 4, 3, true}, {B_BIG, 2, 2, 1, 3, true},
		{B_BIG, 2, 2, 3, 4, true}, {B_BIG, 2, 2, 4, 4, false}, {B_BIG, 14, 2, 0, 3, false},
		{B_BIG, 14, 2, 0, 4, false}, {B_BIG, 14, 2, 13, 3, true},
	};
	for (const auto& c : cases) {
		// The first call ends the game that the test framework set up, and the framework's own
		// TearDown ends the last one, so the calls stay paired.
		TearDown();
		SetUp();
		// The edge cases depend on this width: (15, 2) is offset 47 and (0, 3) is 48. For the big
		// building at (14, 2), the fields one step east would be 48 and 64, which are (0, 3) and
		// (0, 4).
		ASSERT_EQ(16, map->size);
		Building* const first = Place(c.x1, c.y1, c.first_type);
		Building* const second = Place(c.x2, c.y2, B_SMALL);
		ASSERT_TRUE(first && second);
		EXPECT_EQ(c.joined, first->sub_base == second->sub_base) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
		EXPECT_EQ(c.joined ? 1 : 2, OwnBase().subbases.count) << c.x2 << "," << c.y2;
		EXPECT_TRUE(NoMarkerLeft(players[0]));
	}
}

TEST_F(BaseTest, ALinkMergesTwoSubBasesWithTheirTotals) {
	Building* const left = Place(1, 1, B_METAL_STORE);
	Building* const right = Place(3, 1, B_METAL_STORE);
	// Used only until the link is placed; after the merge the group is fetched from the base
	// again.
	SubBase* const old_left = left->sub_base;
	old_left->AddMetal(12);
	right->sub_base->AddMetal(20);
	ASSERT_EQ(2, OwnBase().subbases.count);
	// The link stores gold, so it adds nothing to the metal room: 30 + 30 = 60 metal, 12 + 20 = 32
	// in store, and 30 gold from the link itself.
	Building* const link = Place(2, 1, B_GOLD_STORE);
	ASSERT_EQ(1, OwnBase().subbases.count);
	SubBase* const joined = OwnBase().subbases[0];
	EXPECT_EQ(3, joined->buildings.count);
	EXPECT_EQ(joined, left->sub_base);
	EXPECT_EQ(joined, right->sub_base);
	EXPECT_EQ(joined, link->sub_base);
	EXPECT_EQ(60, joined->max_metal);
	EXPECT_EQ(32, joined->metal);
	EXPECT_EQ(30, joined->max_gold);
	// Connectors of the link face both sides; the ends face the link.
	EXPECT_TRUE(link->connectors[1] && link->connectors[3]);
	// Connector 1 faces east and 3 faces west, so each end opens only towards the link.
	EXPECT_TRUE(left->connectors[1] && right->connectors[3]);
	EXPECT_FALSE(left->connectors[3]);
}

TEST_F(BaseTest, RemovingALinkSplitsRemovingALeafDoesNot) {
	const struct {
		int removed;  ///< index in the row of three
		int sub_bases;
	} cases[] = {{1, 2}, {0, 1}, {2, 1}};
	// Without the middle store the ends no longer touch and form two groups; without an end the
	// other two stay one.
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		Building* row[3];
		for (int i = 0; i < 3; i++) row[i] = Place(2 + i, 2, B_METAL_STORE);
		// 90 fills all three stores to 30. Each one left is therefore full, and every group must
		// hold 30 per member however the row was split; the removed store takes its own 30 with
		// it.
		row[0]->sub_base->AddMetal(90);
		DeleteBuilding(row[c.removed], map);
		EXPECT_EQ(c.sub_bases, OwnBase().subbases.count) << c.removed;
		int stores = 0;
		for (int s = 0; s < OwnBase().subbases.count; s++) {
			const SubBase* const sub_base = OwnBase().subbases[s];
			stores += sub_base->buildings.count;
			EXPECT_EQ(30 * sub_base->buildings.count, sub_base->max_metal);
			EXPECT_EQ(30 * sub_base->buildings.count, sub_base->metal);
		}
		EXPECT_EQ(2, stores);
	}
}

TEST_F(BaseTest, ABigBuildingTouchingOneSubBaseTwiceJoinsItOnce) {
	Place(1, 2, B_SMALL);
	// This one ties the other two together, so the big building meets the same group at its west
	// and its north side.
	Place(1, 1, B_SMALL);
	Place(2, 1, B_SMALL);
	ASSERT_EQ(1, OwnBase().subbases.count);
	Building* const big = Place(2, 2, B_BIG);
	ASSERT_EQ(1, OwnBase().subbases.count);
	const SubBase* const sub_base = OwnBase().subbases[0];
	// Four and not five: a group met over two sides must be merged, and the newcomer added, only
	// once.
	EXPECT_EQ(4, sub_base->buildings.count);
	int seen = 0;
	for (int i = 0; i < sub_base->buildings.count; i++) seen += sub_base->buildings[i] == big;
	EXPECT_EQ(1, seen);
	EXPECT_TRUE(big->connectors[0]);   // north of the left column
	EXPECT_TRUE(big->connectors[3]);   // west of the top row
	EXPECT_FALSE(big->connectors[4]);  // north of the right column: nothing there
}

TEST_F(BaseTest, BaseLayerBuildingsNeitherJoinNorSplit) {
	for (const int type : {B_ROAD, B_BRIDGE, B_PLATFORM, B_MINE}) {
		TearDown();
		SetUp();
		Building* const left = Place(1, 1, B_SMALL);
		Building* const layer = Place(2, 1, type);
		Place(3, 1, B_SMALL);
		ASSERT_TRUE(layer) << type;
		EXPECT_EQ(nullptr, layer->sub_base) << type;
		EXPECT_EQ(2, OwnBase().subbases.count) << type;
		// A building between the two joins them; taking the base layer away splits nothing.
		Place(2, 2, B_SMALL);
		Place(1, 2, B_SMALL);
		Place(3, 2, B_SMALL);
		ASSERT_EQ(1, OwnBase().subbases.count) << type;
		DeleteBuilding(layer, map);
		EXPECT_EQ(1, OwnBase().subbases.count) << type;
		// The five are the two ends and the three below. The layer was never a member, so its
		// removal must leave the group alone.
		EXPECT_EQ(5, left->sub_base->buildings.count) << type;
	}
}

// Fields that touch are not enough, the owner has to match as well: each player keeps one group,
// and no connector opens towards the other.
TEST_F(BaseTest, ForeignNeighboursJoinNothingOfTheirs) {
	Building* const own = Place(2, 2, B_SMALL, 0);
	Building* const foreign = Place(3, 2, B_SMALL, 1);
	EXPECT_NE(own->sub_base, foreign->sub_base);
	EXPECT_EQ(1, players[0]->base->subbases.count);
	EXPECT_EQ(1, players[1]->base->subbases.count);
	EXPECT_FALSE(own->connectors[1]);
}

TEST_F(BaseTest, StoresFillAndEmptyInMemberOrder) {
	const struct {
		int kind;
		int amounts[2];  ///< applied in turn
		int total, first, second;
	} cases[] = {
		{B_METAL_STORE, {40, 0}, 40, 30, 10},
		{B_METAL_STORE, {100, 0}, 60, 30, 30},
		{B_METAL_STORE, {50, -25}, 25, 5, 20},
		{B_METAL_STORE, {50, -80}, 0, 0, 0},
		{B_METAL_STORE, {-5, 0}, 0, 0, 0},
		{B_OIL_STORE, {45, -20}, 25, 10, 15},
		{B_GOLD_STORE, {70, 0}, 60, 30, 30},
	};
	// Filling and emptying both begin at the first member. 50 goes in as 30 and 20; taking 25
	// leaves 5 and 20. Amounts beyond the room or the stock stop at 60 and 0, and taking from
	// empty stores changes nothing.
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		Building* const first = Place(2, 2, c.kind);
		Building* const second = Place(3, 2, c.kind);
		// A store of another kind in the same group, which must stay empty whatever is added.
		Building* const other = Place(4, 2, c.kind == B_METAL_STORE ? B_OIL_STORE : B_METAL_STORE);
		SubBase* const s = first->sub_base;
		for (const int amount : c.amounts) {
			if (c.kind == B_METAL_STORE) Base::AddMetal(s, amount);
			if (c.kind == B_OIL_STORE) s->AddOil(amount);
			if (c.kind == B_GOLD_STORE) s->AddGold(amount);
		}
		const int total = c.kind == B_METAL_STORE ? s->metal : c.kind == B_OIL_STORE ? s->oil : s->gold;
		EXPECT_EQ(c.total, total) << c.kind << " " << c.amounts[0];
		EXPECT_EQ(c.first, first->data.cargo) << c.kind << " " << c.amounts[0];
		EXPECT_EQ(c.second, second->data.cargo) << c.kind << " " << c.amounts[0];
		EXPECT_EQ(0, other->data.cargo) << c.kind;
	}
	// Metal without a sub-base must be accepted and do nothing.
	Base::AddMetal(nullptr, 5);
}

TEST_F(BaseTest, MembersContributeByTheirOwnValues) {
	Building* const plant = Place(2, 2, B_BIG_PLANT);
	// Changed on the building and not on its type, so the expected oil need of 2 can only come
	// from the member's own data.
	plant->data.oil_need = 2;
	Building* const factory = Place(4, 2, B_FACTORY);
	// The order owes 2 at a rate of 3 per round, and the need counts no more than is still owed:
	// 2.
	GiveOrder(factory, 2, 3);
	Building* const mine = Place(4, 3, B_ORE_MINE);
	mine->metal_prod = 4;
	mine->gold_prod = 1;
	Place(4, 1, B_CONSUMER);
	Place(2, 1, B_GOLD_USER);
	Place(3, 1, B_WORKER_USER);
	Place(5, 2, B_WORKER_HOME);
	// Everything works except the building that needs energy. Its 2 therefore appear in
	// max_energy_need but not in energy_need.
	for (Building* b = players[0]->buildings; b; b = b->next) b->is_working = b->data.energy_need == 0;
	// The values above were changed after the buildings had joined, so the totals have to be added
	// up anew.
	OwnBase().RebuildSubBases();
	ASSERT_EQ(1, OwnBase().subbases.count);
	const SubBase& s = *OwnBase().subbases[0];
	const struct {
		const char* field;
		int value, expected;
	} totals[] = {
		{"max_energy_prod", s.max_energy_prod, 6}, {"energy_prod", s.energy_prod, 6},
		{"max_oil_need", s.max_oil_need, 2}, {"oil_need", s.oil_need, 2},
		{"max_energy_need", s.max_energy_need, 2}, {"energy_need", s.energy_need, 0},
		{"max_metal_need", s.max_metal_need, 36}, {"metal_need", s.metal_need, 2},
		{"max_gold_need", s.max_gold_need, 2}, {"gold_need", s.gold_need, 2},
		{"metal_prod", s.metal_prod, 4}, {"gold_prod", s.gold_prod, 1}, {"human_prod", s.human_prod, 3},
		{"max_human_need", s.max_human_need, 2}, {"human_need", s.human_need, 2},
	};
	for (const auto& t : totals) EXPECT_EQ(t.expected, t.value) << t.field;
	EXPECT_EQ(7, s.buildings.count);
}

TEST_F(BaseTest, RebuildingKeepsTheGroupsAndTheirStores) {
	Place(1, 1, B_METAL_STORE)->sub_base->AddMetal(25);
	// Joins after the 25 were stored, so that amount has to survive the join as well as the
	// rebuild. The far store keeps its 7 in a second group, and the groups keep their order.
	Place(2, 1, B_METAL_STORE);
	Place(9, 9, B_METAL_STORE)->sub_base->AddMetal(7);
	OwnBase().RebuildSubBases();
	ASSERT_EQ(2, OwnBase().subbases.count);
	EXPECT_EQ(2, OwnBase().subbases[0]->buildings.count);
	EXPECT_EQ(25, OwnBase().subbases[0]->metal);
	EXPECT_EQ(7, OwnBase().subbases[1]->metal);
	EXPECT_TRUE(NoMarkerLeft(players[0]));
}

TEST_F(BaseTest, AWorkingResearchCentreRemovedCountsNoMore) {
	Building* const lab = Place(2, 2, B_LAB);
	Place(6, 6, B_LAB);
	// Only this one is marked as working, and the player's count is raised to 2 by hand. Deleting
	// a working centre must lower it by exactly one.
	lab->is_working = true;
	players[0]->AddResearchCentre();
	players[0]->AddResearchCentre();
	DeleteBuilding(lab, map);
	EXPECT_EQ(1, players[0]->research_centres);
}
