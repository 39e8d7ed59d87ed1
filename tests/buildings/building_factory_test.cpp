// A factory's build list: the costs and rounds of the three speeds, what the menu's list
// does to the factory, the metal spent over the rounds, which types it offers where it
// stands, and the finished vehicle leaving it.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/base_fixture.h"

namespace {

class FactoryTest : public BaseTest {
protected:
	void SetUp() override {
		BaseTest::SetUp();
		factory = MakeFactory(3, 2, 2);
		store = Place(2, 2, B_METAL_STORE);
		store->data.max_cargo = 500;
		OwnBase().RebuildSubBases();
		SetOwnerCost(V_TANK, 24);
	}
	/// A factory of the fixture's type on x, y with that metal need.
	Building* MakeFactory(int x, int y, int need, int player = 0) {
		Building* const built = Place(x, y, B_FACTORY, player);
		built->data.Needs_Metal = need;
		built->data.metal_need = need;
		return built;
	}
	/// The first player's building cost of the vehicle type, as research may have set it.
	void SetOwnerCost(int type, int cost) { players[0]->vehicle_data[type].Built_Costs = cost; }
	/// The metal the factory still owes on its first item.
	int Owed() const { return factory->build_list->Get(0)->metal_remaining; }

	Building* factory = nullptr;
	Building* store = nullptr;
};

TEST_F(FactoryTest, TurboCostsAndRoundsAtTheThreeSpeeds) {
	const struct {
		const char* what;
		int need, cost, remaining, speed, kind;
		int rounds[3], costs[3];
	} cases[] = {
		{"24 at need 2", 2, 24, -1, 0, 1, {12, 6, 3}, {24, 48, 72}},
		{"10 left at x1", 2, 24, 10, 0, 1, {5, 3, 2}, {10, 20, 30}},
		{"25 grows by whole steps", 2, 25, -1, 0, 1, {13, 7, 4}, {25, 49, 73}},
		{"cost below twice the need", 4, 5, -1, 0, 1, {2, 1, 1}, {5, 5, 5}},
		{"kind 5 builds at x1 only", 2, 24, -1, 0, 5, {12, 0, 0}, {24, 48, 72}},
		{"one round done at x2", 2, 24, 40, 1, 1, {10, 5, 3}, {20, 40, 60}},
		{"one round done at x4", 2, 24, 48, 2, 1, {8, 4, 2}, {16, 32, 48}},
		{"cheaper after research keeps its price", 2, 22, 24, 0, 1, {12, 6, 3}, {24, 46, 72}},
		{"need 0 counts as 1", 0, 24, -1, 0, 1, {24, 12, 6}, {24, 48, 72}},
		{"nothing to pay", 2, 0, -1, 0, 1, {0, 0, 0}, {0, 0, 0}},
		{"a finished item", 2, 24, 0, 0, 1, {0, 0, 0}, {0, 0, 0}},
		{"a huge cost stops at the largest number", 1, 2000000000, -1, 0, 1, {2000000000, 536870912, 178956971},
			{2000000000, 2147483647, 2147483647}},
	};
	for (const auto& c : cases) {
		factory->data.Needs_Metal = c.need;
		factory->data.can_build = c.kind;
		factory->build_speed = c.speed;
		int rounds[3] = {-7, -7, -7};
		int costs[3] = {-7, -7, -7};
		factory->CalcTurboBuild(rounds, costs, c.cost, c.remaining);
		for (int i = 0; i < 3; i++) {
			EXPECT_EQ(c.rounds[i], rounds[i]) << c.what << " speed " << i;
			EXPECT_EQ(c.costs[i], costs[i]) << c.what << " speed " << i;
		}
	}
}

TEST_F(FactoryTest, MetalPerRoundIsTheNeedTimesOneFourOrTwelve) {
	const struct {
		int need, rates[3];
	} cases[] = {{2, {2, 8, 24}}, {3, {3, 12, 36}}, {0, {1, 4, 12}}, {-5, {1, 4, 12}}};
	for (const auto& c : cases) {
		factory->data.Needs_Metal = c.need;
		for (int speed = 0; speed < 3; speed++) EXPECT_EQ(c.rates[speed], factory->FactoryRateAt(speed)) << c.need;
	}
	factory->data.Needs_Metal = 2;
	EXPECT_EQ(2, factory->FactoryRateAt(-1)) << "a bad speed is held at x1";
	EXPECT_EQ(24, factory->FactoryRateAt(9)) << "and at x4 above";
}

TEST_F(FactoryTest, ATankIsBuiltAtEachSpeedWithTheMetalOfItsRounds) {
	// The metal leaves the store round by round; the last round pays only what is left, and
	// the item is finished in the same round as its last metal is paid.
	const struct {
		int cost, speed;
		std::vector<int> spent;
	} cases[] = {
		{24, 0, std::vector<int>(12, 2)},
		{24, 1, std::vector<int>(6, 8)},
		{24, 2, std::vector<int>(3, 24)},
		{25, 0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
		{25, 2, {24, 24, 24, 1}},
		{0, 1, {0}},  // owing nothing, it is finished at the end of its first round
	};
	for (const auto& c : cases) {
		SetOwnerCost(V_TANK, c.cost);
		ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, c.speed, false));
		ASSERT_TRUE(factory->is_working);
		SubBase& s = *factory->sub_base;
		s.AddMetal(500 - s.metal);
		std::vector<int> spent;
		for (int round = 0; round < 20 && factory->is_working; round++) {
			const int before = s.metal;
			OwnBase().EndTurn();
			spent.push_back(before - s.metal);
		}
		EXPECT_EQ(c.spent, spent) << c.cost << " at speed " << c.speed;
		EXPECT_EQ(0, Owed());
		EXPECT_EQ(0, s.metal_need) << "nothing is booked for a finished item";
		EXPECT_TRUE(factory->HasWaitingVehicle());
	}
}

TEST_F(FactoryTest, TheLastMetalOfTheStoreStillAdvancesTheFactory) {
	// The store holds exactly this round's rate: paid in the settlement, the factory gets
	// its progress although the store is empty afterwards, while a repair has nothing left.
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, 1, false));
	store->data.hit_points = 5;
	SubBase& s = *factory->sub_base;
	s.AddMetal(8 - s.metal);
	OwnBase().EndTurn();
	EXPECT_EQ(0, s.metal);
	EXPECT_EQ(40, Owed());
	EXPECT_EQ(5, store->data.hit_points);
	EXPECT_TRUE(factory->is_working);
	// Seven metal cannot pay eight: the factory stops and spends nothing.
	s.AddMetal(7);
	OwnBase().EndTurn();
	EXPECT_EQ(40, Owed());
	EXPECT_FALSE(factory->is_working);
}

TEST_F(FactoryTest, TheMenusListConvertsProgressToTheChosenSpeed) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}, {V_HOVER, -1}}, 0, true));
	EXPECT_EQ(2, factory->metal_per_round);
	EXPECT_TRUE(factory->repeat_build);
	ASSERT_EQ(2, factory->build_list->count);
	EXPECT_EQ(24, Owed());
	factory->StopWork(false, false);
	factory->build_list->Get(0)->metal_remaining = 10;
	// Done at x2 with 10 of 24 left at x1 keeps the progress in proportion.
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, 10}, {V_HOVER, -1}}, 1, false));
	EXPECT_EQ(8, factory->metal_per_round);
	EXPECT_EQ(1, factory->build_speed);
	EXPECT_FALSE(factory->repeat_build);
	EXPECT_EQ(20, Owed());
	EXPECT_EQ(48, factory->build_list->Get(1)->metal_remaining);
	EXPECT_TRUE(factory->is_working);
	EXPECT_EQ(8, factory->sub_base->metal_need) << "booked once, at the new rate";
	// An empty list stops the factory and leaves it idle.
	ASSERT_TRUE(factory->SetBuildList(players[0], {}, 2, false));
	EXPECT_EQ(0, factory->build_list->count);
	EXPECT_FALSE(factory->is_working);
	EXPECT_EQ(0, factory->sub_base->metal_need);
}

TEST_F(FactoryTest, ABuildListFromOutsideIsCheckedBeforeAnythingChanges) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, 0, false));
	const struct {
		const char* what;
		int by;
		std::vector<std::pair<int, int>> items;
		int speed;
	} cases[] = {
		{"another player", 1, {{V_TANK, -1}}, 0},
		{"speed below x1", 0, {{V_TANK, -1}}, -1},
		{"speed above x4", 0, {{V_TANK, -1}}, 3},
		{"negative type", 0, {{-1, -1}}, 0},
		{"type past the table", 0, {{V_COUNT, -1}}, 0},
		{"a plane from a ground factory", 0, {{V_PLANE, -1}}, 0},
		{"progress on a type not in the list", 0, {{V_HOVER, 3}}, 0},
	};
	for (const auto& c : cases) {
		EXPECT_FALSE(factory->SetBuildList(players[c.by], c.items, c.speed, true)) << c.what;
		ASSERT_EQ(1, factory->build_list->count) << c.what;
		EXPECT_EQ(&gVehicleTypes[V_TANK], factory->build_list->Get(0)->typ) << c.what;
		EXPECT_EQ(24, Owed()) << c.what;
		EXPECT_FALSE(factory->repeat_build) << c.what;
		EXPECT_TRUE(factory->is_working) << c.what;
	}
	EXPECT_FALSE(factory->SetBuildList(nullptr, {}, 0, false));
	factory->data.can_build = 5;
	EXPECT_FALSE(factory->SetBuildList(players[0], {}, 1, false)) << "kind 5 has no x2";
}

TEST_F(FactoryTest, TheOfferFollowsTheKindTheExitsAndTheExcludedFlag) {
	const auto offered_names = [](const Building& b) {
		std::string names;
		for (int type : b.OfferedVehicleTypes()) names += std::string(gVehicleTypes[size_t(type)].data.name) + ";";
		return names;
	};
	const struct {
		const char* what;
		int kind;
		bool lake;           ///< water fields left of the factory
		bool island;         ///< water everywhere round it
		bool road;           ///< a road on one of the island's water fields
		bool excluded;       ///< the factory builds the landing-excluded types
		const char* offered;
	} cases[] = {
		{"kind 1 on land", 1, false, false, false, false, "Tank;Hover;Big constructor;"},
		{"kind 1 excluded", 1, false, false, false, true, "Surveyor;"},
		{"kind 2", 2, false, false, false, false, "Constructor;"},
		{"kind 3 without water", 3, false, false, false, false, ""},
		{"kind 3 by a lake", 3, true, false, false, false, "Boat;"},
		{"kind 4", 4, false, false, false, false, "Plane;"},
		{"kind 5", 5, false, false, false, false, "Walker;"},
		{"kind 5 on an island", 5, false, true, false, false, ""},
		{"kind 1 on an island of water", 1, false, true, false, false, "Hover;Big constructor;"},
		{"a road over water is a land exit", 1, false, true, true, false, "Tank;Hover;Big constructor;"},
		{"kind 0 builds nothing", 0, false, false, false, false, ""},
	};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		// The walker is ground-bound but no factory of kind 1 may build it.
		gVehicleTypes[V_CONSTRUCTOR].data.factory2_unit = 1;
		gVehicleTypes[V_SURVEYOR].data.regenerates = 1;
		gVehicleTypes[V_BIG_CONSTRUCTOR].data.movement_kind = MOVEMENT_AMPHIBIOUS;
		for (int y = 0; y < map->size; y++) {
			for (int x = 0; x < map->size; x++) {
				const bool near = x >= 2 && x <= 5 && y >= 1 && y <= 4;
				if ((c.island && near) || (c.lake && x == 2 && y == 1)) SetTerrain(x, y, T_WATER);
			}
		}
		if (c.road) Build(B_ROAD, 5, 4);
		factory->data.can_build = c.kind;
		factory->data.builds_regenerating = c.excluded;
		EXPECT_EQ(c.offered, offered_names(*factory)) << c.what;
	}
}

TEST_F(FactoryTest, AtTheMapsEdgeOnlyFieldsOnTheMapCount) {
	// The factory in a corner looks at five fields that lie on the map; those beyond the
	// edge are no exit, and nothing is read outside the fields.
	Building* const corner = MakeFactory(0, 0, 2);
	corner->data.can_build = 3;
	for (int i = 0; i < map->size * map->size; i++) map->terrain[i] = T_LAND;
	bool land = true;
	bool water = true;
	corner->FindFactoryExits(land, water);
	EXPECT_TRUE(land);
	EXPECT_FALSE(water);
	EXPECT_TRUE(corner->OfferedVehicleTypes().empty());
	SetTerrain(2, 1, T_WATER);
	corner->FindFactoryExits(land, water);
	EXPECT_TRUE(water);
	Building* const far = MakeFactory(map->size - 1, map->size - 1, 2);
	far->FindFactoryExits(land, water);
	EXPECT_TRUE(land) << "the fields left of and above the far corner";
	EXPECT_FALSE(water);
	EXPECT_FALSE(corner->OffersVehicleType(-1));
	EXPECT_FALSE(corner->OffersVehicleType(V_COUNT));
}

/// The factory with a finished tank: its list holds the tank and one hover behind it.
class PutOutTest : public FactoryTest {
protected:
	void Finish(bool repeat) {
		ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}, {V_HOVER, -1}}, 2, repeat));
		factory->sub_base->AddMetal(200);
		for (int round = 0; round < 3; round++) OwnBase().EndTurn();
		ASSERT_TRUE(factory->HasWaitingVehicle());
	}
	/// Counts the player's vehicles.
	int Vehicles(int player) const {
		int count = 0;
		for (Vehicle* v = players[player]->vehicles; v; v = v->next) count++;
		return count;
	}
};

TEST_F(PutOutTest, TheFinishedTankLeavesOntoAFreeFieldAndTheListGoesOn) {
	for (const bool repeat : {false, true}) {
		TearDown();
		SetUp();
		Finish(repeat);
		ASSERT_TRUE(factory->PutOutFinishedVehicle(Offset(4, 2), players[0]));
		ASSERT_NE(nullptr, Field(4, 2).vehicle);
		EXPECT_EQ(&gVehicleTypes[V_TANK], Field(4, 2).vehicle->typ);
		EXPECT_EQ(players[0], Field(4, 2).vehicle->owner);
		ASSERT_EQ(repeat ? 2 : 1, factory->build_list->count) << repeat;
		EXPECT_EQ(&gVehicleTypes[V_HOVER], factory->build_list->Get(0)->typ) << repeat;
		EXPECT_TRUE(factory->is_working) << repeat;
		if (repeat) {
			EXPECT_EQ(&gVehicleTypes[V_TANK], factory->build_list->Get(1)->typ);
			EXPECT_EQ(72, factory->build_list->Get(1)->metal_remaining) << "queued again at x4";
		}
	}
}

TEST_F(PutOutTest, WithoutAFreeFieldTheTankWaitsInTheFactory) {
	Finish(true);
	const int vehicles = Vehicles(0);
	const struct {
		const char* what;
		int player;
		int offset;
	} refused[] = {
		{"another player", 1, Offset(4, 2)},
		{"before the map", 0, -1},
		{"past the map", 0, 16 * 16},
		{"a field not beside the factory", 0, Offset(9, 9)},
		{"the factory's own field", 0, Offset(3, 2)},
	};
	for (const auto& c : refused) {
		EXPECT_FALSE(factory->PutOutFinishedVehicle(c.offset, players[c.player])) << c.what;
	}
	// Every field round the factory taken by a vehicle: nothing leaves, nothing is lost.
	for (int y = 1; y <= 3; y++) {
		for (int x = 2; x <= 4; x++) {
			if (!Field(x, y).vehicle && !(x == 3 && y == 2) && !Field(x, y).top_building) Drive(V_HOVER, x, y, 1);
		}
	}
	const int theirs = Vehicles(1);
	for (int y = 1; y <= 3; y++) {
		for (int x = 2; x <= 4; x++) EXPECT_FALSE(factory->PutOutFinishedVehicle(Offset(x, y), players[0])) << x << y;
	}
	EXPECT_EQ(vehicles, Vehicles(0));
	EXPECT_EQ(theirs, Vehicles(1));
	EXPECT_TRUE(factory->HasWaitingVehicle());
	EXPECT_EQ(2, factory->build_list->count);
	// A field frees up: the tank leaves there.
	Vehicle* const blocker = Field(4, 3).vehicle;
	ASSERT_NE(nullptr, blocker);
	engine->DestroyObject(Offset(4, 3), false);
	EXPECT_TRUE(factory->PutOutFinishedVehicle(Offset(4, 3), players[0]));
	EXPECT_EQ(vehicles + 1, Vehicles(0));
}

TEST_F(PutOutTest, NothingLeavesBeforeTheTankIsPaidOff) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, 0, false));
	EXPECT_FALSE(factory->PutOutFinishedVehicle(Offset(4, 2), players[0]));
	factory->StopWork(false, false);
	EXPECT_FALSE(factory->PutOutFinishedVehicle(Offset(4, 2), players[0])) << "stopped, but still owing";
	EXPECT_EQ(nullptr, Field(4, 2).vehicle);
}

}  // namespace
