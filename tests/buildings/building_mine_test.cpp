// A mine's production by the rules: its first distribution from the ground under it, the
// mine manager's raising and lowering over the mines of a sub-base, the bar's click, the
// free amounts, a Cancel's restoring, the bar widths at their limits, and a production
// reported by another computer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "units/buildings/building_mine.h"
#include "world/base.h"

namespace {

/// A game on a 16-field map; the big buildings are mines.
class MineTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		StartGame(16);
		for (Player* player : players) player->building_data[B_BIG].is_mine = 1;
	}
	/// Lays the raw material into the field.
	void Ground(int x, int y, int type, int value) {
		map->resources[Offset(x, y)].type = static_cast<unsigned char>(type);
		map->resources[Offset(x, y)].value = static_cast<unsigned char>(value);
	}
	/// A working mine of the first player at x, y.
	Building* WorkingMine(int x, int y) {
		Building* const mine = Build(B_BIG, x, y);
		EXPECT_TRUE(mine->StartWork(false));
		return mine;
	}
	/// The sub-base's productions must be the sums of its working mines'.
	static void ExpectBooked(const SubBase& sub_base) {
		int sums[kMineMaterialCount] = {};
		for (int i = 0; i < sub_base.buildings.count; i++) {
			const Building* const member = sub_base.buildings[i];
			if (!member->data.is_mine || !member->is_working) continue;
			for (int m = 0; m < kMineMaterialCount; m++) sums[m] += MineProduction(*member, m);
		}
		EXPECT_EQ(sums[MINE_METAL], sub_base.metal_prod);
		EXPECT_EQ(sums[MINE_OIL], sub_base.oil_prod);
		EXPECT_EQ(sums[MINE_GOLD], sub_base.gold_prod);
	}
	/// The three productions of a mine.
	static std::vector<int> Productions(const Building& mine) {
		return {mine.metal_prod, mine.oil_prod, mine.gold_prod};
	}
};

TEST_F(MineTest, ANewMineProducesMetalThenOilThenGoldUpToItsCapacity) {
	struct Case {
		const char* name;
		int ground[4][2];  ///< type and amount of the fields top-left, top-right, bottom-right, bottom-left
		bool raised;
		std::vector<int> yields;
		std::vector<int> productions;
	};
	const std::vector<Case> cases = {
		{"4 x 10 metal", {{1, 10}, {1, 10}, {1, 10}, {1, 10}}, false, {40, 0, 0}, {16, 0, 0}},
		{"4 x 10 metal, raised", {{1, 10}, {1, 10}, {1, 10}, {1, 10}}, true, {40, 0, 0}, {24, 0, 0}},
		{"6 metal, 4 oil, 9 gold", {{1, 6}, {2, 4}, {3, 9}, {0, 0}}, false, {6, 4, 9}, {6, 4, 6}},
		{"12 metal, 10 oil", {{2, 10}, {1, 12}, {0, 5}, {0, 0}}, false, {12, 10, 0}, {12, 4, 0}},
		{"gold only", {{3, 16}, {3, 16}, {0, 0}, {3, 1}}, false, {0, 0, 33}, {0, 0, 16}},
		{"nothing", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, false, {0, 0, 0}, {0, 0, 0}},
	};
	const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (const Case& c : cases) {
		for (int i = 0; i < 4; i++) Ground(6 + corners[i][0], 6 + corners[i][1], c.ground[i][0], c.ground[i][1]);
		players[0]->building_data[B_BIG].regenerates = c.raised;
		Building* const mine = Build(B_BIG, 6, 6);
		EXPECT_EQ(c.yields, (std::vector<int>{mine->max_metal_p, mine->max_oil_p, mine->max_gold_p})) << c.name;
		EXPECT_EQ(c.productions, Productions(*mine)) << c.name;
		EXPECT_EQ(c.raised ? 24 : 16, MineCapacity(mine->data));
		engine->DestroyObject(Offset(6, 6), false);
	}
}

TEST_F(MineTest, AMineAtTheMapsEdgeCountsNoFieldOfTheNextRowOrPastTheLast) {
	// Fields that follow the mine's in memory but lie on the other side of the edge.
	Ground(0, 3, 1, 9);
	Ground(0, 4, 1, 9);
	Ground(15, 2, 2, 5);
	Ground(15, 3, 2, 5);
	// The ground is read for a mine placed in the last column or row, whatever keeps it
	// from standing there.
	Building* const mine = Build(B_BIG, 6, 6);
	mine->posX = 15;
	mine->posY = 2;
	mine->InitMineProduction();
	EXPECT_EQ(0, mine->max_metal_p);
	EXPECT_EQ(10, mine->max_oil_p);
	EXPECT_EQ(10, mine->oil_prod);
	Ground(15, 15, 3, 7);
	mine->posY = 15;
	mine->InitMineProduction();
	EXPECT_EQ(7, mine->max_gold_p);
	EXPECT_EQ(0, mine->max_oil_p);
	mine->posX = 6;
	mine->posY = 6;
}

TEST_F(MineTest, RaisingAndLoweringGoThroughTheMinesInListOrderWithinTheirLimits) {
	for (int x : {2, 3}) Ground(x, 2, 1, 5);  // first mine: 10 metal, 10 oil
	for (int x : {2, 3}) Ground(x, 3, 2, 5);
	for (int x : {4, 5}) Ground(x, 2, 1, 8);  // second mine: 16 metal
	Building* const first = WorkingMine(2, 2);
	Building* const second = WorkingMine(4, 2);
	ASSERT_EQ(first->sub_base, second->sub_base);
	SubBase& sub_base = *first->sub_base;
	MineDistribution mines;
	mines.Collect(&sub_base);
	ASSERT_EQ(2, mines.mines.count);
	EXPECT_EQ((std::vector<int>{10, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{16, 0, 0}), Productions(*second));
	EXPECT_EQ(26, mines.yield[MINE_METAL]);
	EXPECT_EQ(10, mines.yield[MINE_OIL]);
	// Both mines are full: nothing is free.
	EXPECT_EQ(0, mines.free[MINE_METAL]);
	EXPECT_EQ(0, mines.free[MINE_OIL]);
	EXPECT_FALSE(mines.Raise(MINE_OIL));
	EXPECT_EQ(26, sub_base.metal_prod);
	// Lowering metal empties the first mine, then takes from the second.
	for (int i = 0; i < 11; i++) EXPECT_TRUE(mines.Lower(MINE_METAL));
	EXPECT_EQ(0, first->metal_prod);
	EXPECT_EQ(15, second->metal_prod);
	ExpectBooked(sub_base);
	// Now the first mine has room for 10, of which its ground gives 4 more oil and 10
	// metal; the second has room for 1 metal.
	EXPECT_EQ(11, mines.free[MINE_METAL]);
	EXPECT_EQ(4, mines.free[MINE_OIL]);
	EXPECT_EQ(0, mines.free[MINE_GOLD]);
	for (int i = 0; i < 4; i++) EXPECT_TRUE(mines.Raise(MINE_OIL));
	EXPECT_FALSE(mines.Raise(MINE_OIL));
	EXPECT_EQ(10, first->oil_prod);
	EXPECT_EQ(7, mines.free[MINE_METAL]);
	// Raising metal fills the first mine first.
	EXPECT_TRUE(mines.Raise(MINE_METAL));
	EXPECT_EQ(1, first->metal_prod);
	EXPECT_FALSE(mines.Lower(MINE_GOLD));
	EXPECT_FALSE(mines.Raise(-1));
	EXPECT_FALSE(mines.Lower(kMineMaterialCount));
	ExpectBooked(sub_base);
}

TEST_F(MineTest, TheBarsClickSetsTheProductionAsFarAsTheFreeCapacityAllows) {
	Ground(2, 2, 1, 16);  // 16 metal, 12 oil, 0 gold
	Ground(3, 2, 2, 12);
	Building* const mine = WorkingMine(2, 2);
	MineDistribution mines;
	mines.Collect(mine->sub_base);
	// The left end: no metal.
	mines.MoveTo(MINE_METAL, mines.BarTarget(MINE_METAL, 0, 240));
	EXPECT_EQ(0, mine->metal_prod);
	EXPECT_EQ(16, mines.free[MINE_METAL]);
	// Oil to its right end (x 239 of 240 rounds to all 12).
	EXPECT_EQ(12, mines.BarTarget(MINE_OIL, 239, 240));
	mines.MoveTo(MINE_OIL, mines.BarTarget(MINE_OIL, 239, 240));
	EXPECT_EQ(12, mine->oil_prod);
	// Metal to its right end: only the 4 units the oil left free.
	mines.MoveTo(MINE_METAL, mines.BarTarget(MINE_METAL, 239, 240));
	EXPECT_EQ(4, mine->metal_prod);
	EXPECT_EQ(16, MineTotal(*mine));
	// The middle of the oil bar: 6 units.
	mines.MoveTo(MINE_OIL, mines.BarTarget(MINE_OIL, 120, 240));
	EXPECT_EQ(6, mine->oil_prod);
	// A material the ground does not hold: the click changes nothing.
	EXPECT_EQ(0, mines.yield[MINE_GOLD]);
	EXPECT_EQ(0, mines.BarTarget(MINE_GOLD, 239, 240));
	mines.MoveTo(MINE_GOLD, mines.BarTarget(MINE_GOLD, 239, 240));
	EXPECT_EQ(0, mine->gold_prod);
	EXPECT_EQ(0, mines.BarTarget(MINE_METAL, 100, 0));
	ExpectBooked(*mine->sub_base);
}

TEST_F(MineTest, TheBarWidthsStayWithinTheBar) {
	struct Case {
		int value, maximum, blocked;
		int fill, blocked_width;
	};
	const std::vector<Case> cases = {
		{8, 16, 4, 120, 60},   // half filled, a quarter blocked from the right
		{0, 16, 0, 0, 0},      // empty, nothing blocked
		{16, 16, 5, 240, 0},   // full: no room for a blocked part
		{20, 16, 0, 240, 0},   // more than the maximum fills the bar, no more
		{-3, 16, 0, 0, 0},     // below zero: empty
		{0, 0, 0, 0, 240},     // no maximum: the whole bar blocked
		{5, 0, 0, 0, 240},
		{8, 16, 12, 120, 120}, // blocked beyond the rest: only the rest
		{1, 3, 1, 80, 80},
		{4, 16, -2, 60, 0},
	};
	for (const Case& c : cases) {
		const int fill = MineBarFill(c.value, c.maximum, 240);
		EXPECT_EQ(c.fill, fill) << c.value << "/" << c.maximum;
		EXPECT_EQ(c.blocked_width, MineBarBlocked(c.blocked, c.maximum, fill, 240)) << c.blocked << "/" << c.maximum;
	}
}

TEST_F(MineTest, RestorePutsBackWhatTheDialogOpenedWithAndSkipsAMineThatIsGone) {
	for (int x : {2, 3, 4, 5}) Ground(x, 2, 1, 6);
	Ground(2, 3, 3, 9);
	Building* const first = WorkingMine(2, 2);   // 12 metal, 9 gold: 12, 0, 4
	Building* const second = WorkingMine(4, 2);  // 12 metal
	SubBase& sub_base = *first->sub_base;
	MineDistribution mines;
	mines.Collect(&sub_base);
	mines.Remember();
	const std::vector<int> first_before = Productions(*first);
	const std::vector<int> second_before = Productions(*second);
	mines.MoveTo(MINE_METAL, 0);
	mines.MoveTo(MINE_GOLD, 9);
	EXPECT_EQ((std::vector<int>{0, 0, 9}), Productions(*first));
	mines.Restore(players[0]);
	EXPECT_EQ(first_before, Productions(*first));
	EXPECT_EQ(second_before, Productions(*second));
	ExpectBooked(sub_base);
	EXPECT_EQ(0, mines.mines.count);  // to be collected again
	// The second mine is destroyed under the dialog: the list no longer matches, and the
	// restore leaves it alone.
	mines.Collect(&sub_base);
	mines.MoveTo(MINE_METAL, 0);
	engine->DestroyObject(Offset(4, 2), false);
	EXPECT_FALSE(mines.Matches(first->sub_base));
	mines.Restore(players[0]);
	EXPECT_EQ(first_before, Productions(*first));
	ExpectBooked(*first->sub_base);
	mines.Collect(first->sub_base);
	EXPECT_TRUE(mines.Matches(first->sub_base));
	EXPECT_EQ(1, mines.mines.count);
	// A mine that stops leaves the list.
	first->StopWork(false, false);
	EXPECT_FALSE(mines.Matches(first->sub_base));
	EXPECT_EQ(0, first->sub_base->metal_prod);
}

TEST_F(MineTest, AReportedProductionIsTakenOnlyFromTheOwnerAndWithinTheMinesLimits) {
	Ground(2, 2, 1, 10);
	Ground(3, 2, 2, 10);
	Ground(3, 3, 3, 10);
	Building* const mine = WorkingMine(2, 2);  // 10 metal, 6 oil, 0 gold
	struct Case {
		const char* name;
		int sender;
		int metal, oil, gold;
		bool taken;
	};
	const std::vector<Case> cases = {
		{"another player", 1, 5, 5, 5, false},
		{"more metal than the ground", 0, 11, 0, 0, false},
		{"below zero", 0, -1, 10, 0, false},
		{"more than the capacity", 0, 10, 5, 2, false},
		{"a whole distribution", 0, 2, 4, 10, true},
		{"nothing at all", 0, 0, 0, 0, true},
	};
	for (const Case& c : cases) {
		const std::vector<int> before = Productions(*mine);
		const bool taken = mine->TakeMineProduction(players[c.sender], c.metal, c.oil, c.gold);
		EXPECT_EQ(c.taken, taken) << c.name;
		const std::vector<int> reported = {c.metal, c.oil, c.gold};
		EXPECT_EQ(c.taken ? reported : before, Productions(*mine)) << c.name;
		ExpectBooked(*mine->sub_base);
	}
	// A building that is no mine takes none.
	Building* const plain = Build(B_SMALL, 8, 8);
	EXPECT_FALSE(plain->TakeMineProduction(players[0], 0, 0, 0));
	EXPECT_FALSE(mine->TakeMineProduction(nullptr, 1, 1, 1));
}

}  // namespace
