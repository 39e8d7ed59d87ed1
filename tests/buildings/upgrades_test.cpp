/*
 * Pins what unit upgrades cost and how single steps are bought and taken back. The first tests
 * call the price and step functions directly with a current value, a key and a kind, and compare
 * the answers with tables; a price of 0 means that the step is not for sale. The later tests go
 * through an UpgradeEntry: SetUpgradeEntry ties it to an int of the caller and prices the next
 * step, then BuyUpgradeStep and UndoUpgradeStep change that int, the credits and the entry
 * together.
 */
#include "units/buildings/upgrades.h"

#include <gtest/gtest.h>

TEST(UpgradePrice, WorkedSeries) {
	// A price belongs to the step that starts at the value in the same column: with key 10, going
	// from 10 to 12 costs 5 and going from 12 to 14 costs 16.
	const struct {
		int kind, key;
		int values[5];
		int prices[5];
	} series[] = {
		{UPGRADE_KIND_PLAIN, 10, {10, 12, 14, 16, 18}, {5, 16, 43, 98, 201}},
		{UPGRADE_KIND_PLAIN, 4, {4, 5, 6, 7, 8}, {8, 31, 91, 230, 513}},
		{UPGRADE_KIND_SPEED, 12, {12, 14, 16, 18, 20}, {8, 21, 49, 102, 194}},
		{UPGRADE_KIND_REACH, 5, {5, 6, 7, 8, 9}, {23, 68, 172, 386, 789}},
	};
	for (const auto& s : series)
		for (int i = 0; i < 5; ++i)
			EXPECT_EQ(s.prices[i], CalcUpgradePrice(s.values[i], s.key, s.kind)) << s.kind << " " << s.key << " at " << s.values[i];
}

// Every curve row, pinned at its key and three steps further: the expected prices were
// worked out from the curves' coefficients by hand (a * (value - b)^c, rounded half away
// from zero; speed keys and values halved first).
TEST(UpgradePrice, EveryCurveRow) {
	// The later value is the key plus three steps, which ties the two functions together: key 28
	// with step 5 is priced again at 28 + 3 * 5 = 43.
	const struct {
		int kind, key, step, first, later_value, later;
	} rows[] = {
	{0, 4, 1, 8, 7, 230},
	{0, 6, 1, 4, 9, 50},
	{0, 8, 1, 2, 11, 20},
	{0, 9, 2, 1, 15, 10},
	{0, 10, 2, 5, 16, 98},
	{0, 12, 2, 4, 18, 50},
	{0, 14, 2, 3, 20, 30},
	{0, 15, 2, 6, 21, 49},
	{0, 16, 2, 2, 22, 20},
	{0, 18, 2, 2, 24, 14},
	{0, 20, 2, 2, 26, 10},
	{0, 22, 2, 4, 28, 16},
	{0, 24, 2, 1, 30, 6},
	{0, 28, 5, 4, 43, 65},
	{0, 32, 5, 3, 47, 41},
	{0, 56, 10, 4, 86, 67},
	{1, 10, 2, 11, 16, 193},
	{1, 12, 2, 8, 18, 102},
	{1, 14, 2, 7, 20, 60},
	{1, 18, 2, 5, 24, 28},
	{1, 20, 4, 11, 32, 193},
	{1, 24, 4, 8, 36, 102},
	{1, 28, 4, 6, 40, 61},
	{1, 30, 4, 6, 42, 49},
	{1, 32, 4, 5, 44, 40},
	{1, 36, 4, 4, 48, 28},
	{1, 40, 4, 4, 52, 21},
	{1, 48, 4, 3, 60, 13},
	{1, 56, 10, 9, 86, 129},
	{3, 4, 1, 34, 7, 895},
	{3, 5, 1, 23, 8, 386},
	{3, 6, 1, 17, 9, 204},
	{3, 7, 1, 13, 10, 122},
	{3, 8, 1, 11, 11, 80},
	{3, 9, 1, 9, 12, 57},
	{3, 10, 2, 23, 16, 386},
	{3, 11, 2, 20, 17, 273},
	{3, 12, 2, 17, 18, 205},
	{3, 14, 2, 13, 20, 122},
	{3, 18, 2, 9, 24, 57},
	};
	for (const auto& r : rows) {
		EXPECT_EQ(r.step, CalcUpgradeStep(r.key, r.kind)) << r.kind << " " << r.key;
		EXPECT_EQ(r.first, CalcUpgradePrice(r.key, r.key, r.kind)) << r.kind << " " << r.key;
		EXPECT_EQ(r.later, CalcUpgradePrice(r.later_value, r.key, r.kind)) << r.kind << " " << r.key;
	}
}

TEST(UpgradePrice, FixedRowsAndGaps) {
	// Price and step are separate answers. A key without a row gives 0 for both, but a kind
	// outside the table gives step 1 with price 0, so a step above 0 does not mean that it can be
	// bought.
	const struct {
		int value, key, kind, price, step;
		const char* why;
	} cases[] = {
		{2, 2, 0, 39, 1, "kind 0 key 2, first step"},
		{3, 2, 0, 321, 1, "kind 0 key 2, second step"},
		{4, 2, 0, 0, 1, "kind 0 key 2 has no third step"},
		{2, 2, 2, 79, 1, "two shots, first step"},
		{3, 2, 2, 641, 1, "two shots, second step"},
		{4, 2, 2, 0, 1, "two shots, no third step"},
		{1, 1, 2, 720, 1, "one shot"},
		{5, 1, 2, 720, 1, "one shot costs the same at every value"},
		{3, 3, 2, 0, 1, "three shots have no price"},
		{3, 3, 3, 61, 1, "range 3, first step"},
		{4, 3, 3, 299, 1, "range 3, second step"},
		{5, 3, 3, 0, 1, "range 3, no third step"},
		{11, 11, 0, 0, 0, "kind 0 key 11 has no row"},
		{13, 13, 3, 0, 0, "kind 3 key 13 has no row"},
		{16, 16, 1, 0, 0, "halved speed 8 has no row"},
		{10, 10, 5, 0, 1, "kind outside the table"},
		{10, 10, -1, 0, 1, "negative kind"},
		{48, 48, 1, 3, 4, "halved speed 24 is paid and now steps by 4"},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(c.price, CalcUpgradePrice(c.value, c.key, c.kind)) << c.why;
		EXPECT_EQ(c.step, CalcUpgradeStep(c.key, c.kind)) << c.why;
	}
}

TEST(UpgradePrice, SpeedHalvesKeyAndValue) {
	// 24 and 25 both use halved key 12; value 25 is priced as 12.
	EXPECT_EQ(CalcUpgradePrice(24, 24, UPGRADE_KIND_SPEED), CalcUpgradePrice(24, 25, UPGRADE_KIND_SPEED));
	EXPECT_EQ(CalcUpgradePrice(24, 24, UPGRADE_KIND_SPEED), CalcUpgradePrice(25, 24, UPGRADE_KIND_SPEED));
	EXPECT_EQ(8, CalcUpgradePrice(25, 25, UPGRADE_KIND_SPEED));
	// The step itself is in unhalved units: key 24 moves by 4, as its row above says.
	EXPECT_EQ(CalcUpgradeStep(24, UPGRADE_KIND_SPEED), CalcUpgradeStep(25, UPGRADE_KIND_SPEED));
}

TEST(UpgradePrice, BelowTheCurveOrFarAboveIsNotSold) {
	// A value below the curve's b (it cannot come from the game) and one far beyond every
	// sensible price give nothing rather than a wrapped number.
	EXPECT_EQ(0, CalcUpgradePrice(2, 8, UPGRADE_KIND_PLAIN));
	EXPECT_EQ(0, CalcUpgradePrice(100000, 4, UPGRADE_KIND_PLAIN));
}

TEST(UpgradeEntry, DamageIsOfferedAtTwiceTheRule) {
	int damage = 12;
	UpgradeEntry e;
	// The rule asks 16 for value 12 with key 10, and the true passed here doubles that to 32. The
	// start value is the current 12, not the key.
	SetUpgradeEntry(e, &damage, 10, UPGRADE_KIND_PLAIN, true, "Damage");
	EXPECT_EQ(32, e.price);
	EXPECT_EQ(12, e.start_value);
	EXPECT_EQ(10, e.key);
}

TEST(UpgradeEntry, BuyThenUndoIsARoundTrip) {
	int armour = 10;
	int credits = 100;
	UpgradeEntry e;
	SetUpgradeEntry(e, &armour, 10, UPGRADE_KIND_PLAIN, false, "Armour");
	ASSERT_EQ(5, e.price);
	ASSERT_TRUE(BuyUpgradeStep(e, &credits));
	EXPECT_EQ(12, armour);
	EXPECT_EQ(95, credits);
	// The entry is priced again from the new value at once, so the second purchase takes 16 and
	// leaves 95 - 16 = 79.
	EXPECT_EQ(16, e.price);
	EXPECT_EQ(1, e.purchased);
	ASSERT_TRUE(BuyUpgradeStep(e, &credits));
	EXPECT_EQ(79, credits);
	// Steps come back in reverse order, each refunding what it cost: 79 + 16 + 5 = 100.
	ASSERT_TRUE(UndoUpgradeStep(e, &credits));
	ASSERT_TRUE(UndoUpgradeStep(e, &credits));
	EXPECT_EQ(10, armour);
	EXPECT_EQ(100, credits);
	EXPECT_EQ(5, e.price);
	EXPECT_EQ(0, e.purchased);
	EXPECT_FALSE(UndoUpgradeStep(e, &credits)) << "nothing left to take back";
	EXPECT_EQ(100, credits);
}

TEST(UpgradeEntry, RefusedSteps) {
	// The first case is one credit short of the price of 5. The others have plenty of credits, so
	// the price of 0 alone has to stop the sale.
	const struct {
		int value, key, kind, credits;
		const char* why;
	} cases[] = {
		{10, 10, UPGRADE_KIND_PLAIN, 4, "too few credits"},
		{3, 3, UPGRADE_KIND_SHOTS, 1000, "a free step is never sold"},
		{16, 16, UPGRADE_KIND_SPEED, 1000, "no row: no price, no step"},
		{4, 2, UPGRADE_KIND_PLAIN, 100000, "beyond the fixed rows"},
	};
	for (const auto& c : cases) {
		// The entry works on the int it points to, so each case uses copies and the table keeps
		// the numbers to compare with.
		int value = c.value;
		int credits = c.credits;
		UpgradeEntry e;
		SetUpgradeEntry(e, &value, c.key, c.kind, false, "x");
		EXPECT_FALSE(BuyUpgradeStep(e, &credits)) << c.why;
		EXPECT_EQ(c.value, value) << c.why;
		EXPECT_EQ(c.credits, credits) << c.why;
	}
	// An entry that was never set up has no value to change, and both calls must refuse it.
	UpgradeEntry unused;
	int credits = 100;
	EXPECT_FALSE(BuyUpgradeStep(unused, &credits));
	EXPECT_FALSE(UndoUpgradeStep(unused, &credits));
}
