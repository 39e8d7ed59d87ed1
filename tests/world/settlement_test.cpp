#include <gtest/gtest.h>

#include "tests/world/base_fixture.h"

class SettlementTest : public BaseTest {
protected:
	/// A row of plants from (0,0) on: the big ones first (2x2), then the small ones, all
	/// working; the sub-base they form.
	SubBase* PlantRow(int big, int small) {
		int x = 0;
		for (int i = 0; i < big; i++, x += 2) bigs.push_back(Place(x, 0, B_BIG_PLANT));
		for (int i = 0; i < small; i++, x++) smalls.push_back(Place(x, 0, B_SMALL_PLANT));
		for (Building* plant : bigs) plant->StartWork(false);
		for (Building* plant : smalls) plant->StartWork(false);
		return players[0]->buildings ? players[0]->buildings->sub_base : nullptr;
	}
	static int Working(const std::vector<Building*>& plants) {
		int count = 0;
		for (const Building* plant : plants) count += plant->is_working;
		return count;
	}
	std::vector<Building*> bigs;
	std::vector<Building*> smalls;
};

TEST_F(SettlementTest, EnergyOptimisationRunsTheFewestPlants) {
	const struct {
		int big, small, need;
		int big_on, small_on;
		bool changed;
	} cases[] = {
		{2, 2, 9, 2, 0, true},   // b 1, s 3: a second big plant instead of three small
		{1, 1, 2, 1, 0, true},   // s 2 > one small plant: the big one
		{1, 1, 0, 0, 0, true},   // nothing needed: everything off
		{2, 2, 7, 1, 1, true},
		{1, 3, 5, 1, 0, true},
		{1, 3, 1, 0, 1, true},
		{2, 1, 12, 2, 0, true},
		{0, 3, 2, 0, 2, true},   // small plants only: off while the need stays below
		{3, 0, 7, 2, 0, true},   // big plants only: off while 6 more than the need remain
		{0, 2, 2, 0, 2, false},  // nothing to switch off
	};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		bigs.clear();
		smalls.clear();
		SubBase* const s = PlantRow(c.big, c.small);
		ASSERT_TRUE(s);
		s->energy_need = c.need;  // as working consumers would book it
		EXPECT_EQ(c.changed, OwnBase().OptimizeEnergy(s)) << c.big << " " << c.small << " " << c.need;
		EXPECT_EQ(c.big_on, Working(bigs)) << c.big << " " << c.small << " " << c.need;
		EXPECT_EQ(c.small_on, Working(smalls)) << c.big << " " << c.small << " " << c.need;
		EXPECT_EQ(6 * c.big_on + c.small_on, s->energy_prod);
	}
}

TEST_F(SettlementTest, NoEnergyMadeNothingToOptimise) {
	SubBase* const s = Place(2, 2, B_SMALL_PLANT)->sub_base;
	EXPECT_FALSE(OwnBase().OptimizeEnergy(s));
	EXPECT_FALSE(OwnBase().OptimizeEnergy(nullptr));
}

TEST_F(SettlementTest, ShortagesSwitchOffInOrderWithTheirMessage) {
	enum { FUEL, ENERGY, METAL, GOLD, WORKERS, NONE };
	const struct {
		int shortage;
		const char* message;
	} cases[] = {
		{FUEL, "Text~Comp~Fuel_Low"}, {ENERGY, "Text~Comp~Energy_Low"}, {METAL, "Text~Comp~Metal_Low"},
		{GOLD, "Text~Comp~Gold_Low"}, {WORKERS, "Text~Comp~Team_Low"}, {NONE, "Text~Comp~"},
	};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		const int type = c.shortage == FUEL ? B_BIG_PLANT
			: c.shortage == ENERGY || c.shortage == NONE ? B_CONSUMER
			: c.shortage == METAL ? B_FACTORY
			: c.shortage == GOLD ? B_GOLD_USER
			: B_WORKER_USER;
		Building* const user = Place(2, 4, type);
		Building* const home = Place(1, 4, B_WORKER_HOME);
		Building* const plant = Place(2, 2, B_BIG_PLANT);
		Place(4, 2, B_OIL_STORE)->sub_base->AddOil(5);
		if (c.shortage == FUEL) user->data.oil_need = 5;
		if (c.shortage == METAL) GiveOrder(user, 10, 3);
		OwnBase().RebuildSubBases();
		ASSERT_EQ(1, OwnBase().subbases.count) << c.message;
		SubBase* s = user->sub_base;
		if (c.shortage != FUEL) plant->StartWork(false);
		ASSERT_TRUE(user->StartWork(false)) << c.message;
		// Then the supply goes: the oil is taken away, the plant stops, or the workers' home
		// is pulled down.
		if (c.shortage == FUEL) s->AddOil(-5);
		if (c.shortage == ENERGY) plant->StopWork(true, false);
		if (c.shortage == WORKERS) DeleteBuilding(home, map);
		s = user->sub_base;  // a removed member rebuilds the sub-base
		OwnBase().EndTurn();
		EXPECT_EQ(c.shortage == NONE, user->is_working) << c.message;
		EXPECT_EQ(c.shortage != NONE, Logged(c.message)) << c.message;
		EXPECT_GE(s->oil, 0);
		EXPECT_LE(s->energy_need, s->energy_prod) << c.message;
	}
}

TEST_F(SettlementTest, MetalPaysRepairsReloadsAndFactories) {
	const struct {
		int metal, max_hp, hp, ammo;
		int hp_after, ammo_after, metal_after;
	} cases[] = {
		{5, 25, 10, 5, 12, 5, 4},   // a tenth below 3 repairs by 2
		{5, 40, 10, 5, 14, 5, 4},   // else by the tenth
		{5, 40, 39, 5, 40, 5, 4},   // never above the maximum
		{5, 40, 40, 0, 40, 10, 3},  // an empty magazine fills for 2
		{5, 40, 30, 0, 34, 10, 2},
		{2, 40, 30, 0, 34, 0, 1},   // the repair comes first, then too little for the reload
		{1, 40, 40, 0, 40, 0, 1},
		{0, 40, 10, 0, 10, 0, 0},
		{5, 0, 0, 3, 0, 3, 5},      // no hit points to mend, a magazine not empty
	};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		Building* const store = Place(2, 2, B_METAL_STORE);
		store->data.max_hit_points = c.max_hp;
		store->data.hit_points = c.hp;
		store->data.attack_kind = 1;
		store->data.max_ammo = 10;
		store->data.ammo = c.ammo;
		store->sub_base->AddMetal(c.metal);
		OwnBase().EndTurn();
		EXPECT_EQ(c.hp_after, store->data.hit_points) << c.max_hp << " " << c.hp;
		EXPECT_EQ(c.ammo_after, store->data.ammo) << c.max_hp << " " << c.hp;
		EXPECT_EQ(c.metal_after, store->sub_base->metal) << c.max_hp << " " << c.hp;
	}
}

TEST_F(SettlementTest, NoMetalLeftAfterPayingMeansNoRepairButTheFactoryGetsWhatItPaidFor) {
	Building* const store = Place(2, 2, B_METAL_STORE);
	Building* const factory = Place(3, 2, B_FACTORY);
	GiveOrder(factory, 10, 3);
	ASSERT_TRUE(factory->StartWork(false));
	store->data.hit_points = 5;
	store->sub_base->AddMetal(3);
	OwnBase().EndTurn();
	EXPECT_EQ(0, store->sub_base->metal);
	EXPECT_EQ(5, store->data.hit_points);
	EXPECT_EQ(7, factory->build_list->Get(0)->metal_remaining);
	EXPECT_EQ(3, store->sub_base->metal_need);
}

TEST_F(SettlementTest, AFactoryAdvancesAndFinishesTheTurnItIsPaidOff) {
	// Owed 5 at 3 a turn: 3 paid, then 2 paid and done. Only the active player's factory
	// is counted for the turn report; both stop.
	for (const int owner : {0, 1}) {
		TearDown();
		SetUp();
		Building* const store = Place(2, 2, B_METAL_STORE, owner);
		Building* const factory = Place(3, 2, B_FACTORY, owner);
		GiveOrder(factory, 5, 3);
		ASSERT_TRUE(factory->StartWork(false));
		SubBase* const s = store->sub_base;
		s->AddMetal(20);
		Base& base = *players[owner]->base;
		base.EndTurn();
		EXPECT_EQ(2, factory->build_list->Get(0)->metal_remaining);
		EXPECT_EQ(2, s->metal_need);
		EXPECT_EQ(17, s->metal);
		EXPECT_TRUE(factory->is_working);
		base.EndTurn();
		EXPECT_EQ(0, factory->build_list->Get(0)->metal_remaining);
		EXPECT_EQ(15, s->metal);
		EXPECT_FALSE(factory->is_working) << owner;
		EXPECT_EQ(0, s->metal_need);
		PointerList<TurnReport>* const reports = players[owner]->vehicle_reports;
		ASSERT_EQ(owner == 0 ? 1 : 0, reports->count) << owner;
		if (owner == 0) {
			EXPECT_EQ(1, reports->Get(0)->count);
		}
	}
}

TEST_F(SettlementTest, GoldBecomesCreditsAlsoWhenPaidFromTheStores) {
	const struct {
		int gold, gold_prod, credits, gold_after;
		bool working;
	} cases[] = {{5, 0, 2, 3, true}, {1, 1, 2, 0, true}, {1, 0, 0, 1, false}, {0, 3, 2, 1, true}};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		Building* const store = Place(2, 2, B_GOLD_STORE);
		Building* const user = Place(3, 2, B_GOLD_USER);
		Building* const mine = Place(4, 2, B_ORE_MINE);
		mine->gold_prod = c.gold_prod;
		mine->StartWork(false);
		ASSERT_TRUE(user->StartWork(false));
		store->sub_base->AddGold(c.gold);
		OwnBase().EndTurn();
		EXPECT_EQ(c.credits, players[0]->credits) << c.gold << " " << c.gold_prod;
		EXPECT_EQ(c.gold_after, store->sub_base->gold) << c.gold << " " << c.gold_prod;
		EXPECT_EQ(c.working, user->is_working) << c.gold << " " << c.gold_prod;
	}
}

TEST_F(SettlementTest, AMineAndAPlantSettleMetalOilAndEnergy) {
	Building* const mine = Place(2, 2, B_ORE_MINE);
	Building* const plant = Place(3, 2, B_BIG_PLANT);
	Building* const metal = Place(5, 2, B_METAL_STORE);
	Place(5, 3, B_OIL_STORE);
	Building* const consumer = Place(2, 3, B_CONSUMER);
	plant->data.oil_need = 1;
	OwnBase().RebuildSubBases();
	mine->metal_prod = 4;
	mine->oil_prod = 3;
	SubBase* const s = mine->sub_base;
	ASSERT_TRUE(mine->StartWork(false));
	ASSERT_TRUE(plant->StartWork(false));
	ASSERT_TRUE(consumer->StartWork(false));
	OwnBase().EndTurn();
	EXPECT_EQ(4, s->metal);
	EXPECT_EQ(4, metal->data.cargo);
	EXPECT_EQ(2, s->oil);
	EXPECT_TRUE(plant->is_working);
	EXPECT_TRUE(consumer->is_working);
	EXPECT_EQ(2, s->energy_need);
}

TEST_F(SettlementTest, ZeroValuesSettleWithoutFault) {
	// Nothing stored, nothing made, a factory at rate 0 and a building of 0 hit points.
	Building* const store = Place(2, 2, B_METAL_STORE);
	Building* const factory = Place(3, 2, B_FACTORY);
	GiveOrder(factory, 0, 0);
	factory->is_working = true;
	store->data.max_hit_points = 0;
	store->data.hit_points = 0;
	Place(12, 12, B_SMALL);
	OwnBase().EndTurn();
	EXPECT_EQ(0, store->sub_base->metal);
	EXPECT_EQ(2, OwnBase().subbases.count);
	// A factory at rate 0 with metal owed never finishes, and never books anything.
	factory->is_working = true;
	factory->build_list->Get(0)->metal_remaining = 4;
	store->sub_base->AddMetal(5);
	OwnBase().EndTurn();
	EXPECT_EQ(4, factory->build_list->Get(0)->metal_remaining);
	EXPECT_TRUE(factory->is_working);
	EXPECT_EQ(0, store->sub_base->metal_need);
}

TEST_F(SettlementTest, RepairsAndReloadsAreAnnouncedOverTheLink) {
	TestLink host(true);
	engine->network = &host.link;
	Building* const store = Place(2, 3, B_METAL_STORE);
	store->data.max_hit_points = 40;
	store->data.hit_points = 30;
	store->data.attack_kind = 1;
	store->data.max_ammo = 10;
	store->data.ammo = 0;
	store->sub_base->AddMetal(10);
	OwnBase().EndTurn();
	engine->network = nullptr;
	// Field 3 * 16 + 2: the repaired hit points, then the full magazine.
	EXPECT_EQ(host.Sent(), std::vector<std::string>({"28:1#0#50#34", "29:1#0#50#10"}));
}
