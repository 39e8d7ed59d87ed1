// Depots, hangars and docks without a screen: which vehicles they take in, where a stored
// vehicle may come out, putting out one or all, the services for metal, the message a put-out
// sends, and the store buildings' transfer of raw material.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "world/auto_survey.h"
#include "world/base.h"

namespace {

/// A 16-field game of land whose players' building types can be made stores of any kind.
class BuildingStorageTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		StartGame(16);
	}
	/// Makes the player's type a store of the kind with the places and builds one at x, y.
	Building* Store(int type, int kind, int places, int x, int y, int player = 0) {
		UnitData& values = players[player]->building_data[type];
		values.store_kind = kind;
		values.max_cargo = places;
		return Build(type, x, y, player);
	}
	/// A depot for ground vehicles, 2x2 at x, y, with a metal silo of 100 at its right
	/// holding the metal.
	Building* DepotWithMetal(int x, int y, int metal) {
		Building* const depot = Store(B_BIG, 4, 8, x, y);
		Building* const silo = Store(B_SMALL, 1, 100, x + 2, y);
		EXPECT_EQ(depot->sub_base, silo->sub_base);
		Base::AddMetal(depot->sub_base, metal);
		return depot;
	}
	/// Drives a tank next to the building and stores it.
	Vehicle* StoreTank(Building* building, int x, int y) {
		Vehicle* const tank = Drive(V_TANK, x, y);
		building->StoreVehicle(Offset(x, y));
		EXPECT_EQ(1, tank->loaded);
		return tank;
	}
};

TEST_F(BuildingStorageTest, WhatADepotAnInfantryHallADockAndAHangarTakeIn) {
	SetTerrain(10, 3, T_WATER);
	SetTerrain(11, 3, T_WATER);
	const struct {
		const char* what;
		int kind;
		bool dock;
		int vehicle;  // -1: a field without a vehicle
		int owner;
		bool loads;
	} cases[] = {
		{"a tank into a depot", 4, false, V_TANK, 0, true},
		{"an enemy's tank into a depot", 4, false, V_TANK, 1, false},
		{"a walker into a depot", 4, false, V_WALKER, 0, false},
		{"a walker into an infantry hall", 5, false, V_WALKER, 0, true},
		{"a tank into an infantry hall", 5, false, V_TANK, 0, false},
		{"a boat into a depot on land", 4, false, V_BOAT, 0, false},
		{"a boat into a dock", 4, true, V_BOAT, 0, true},
		{"a hover into a dock", 4, true, V_HOVER, 0, false},
		{"a plane into a hangar", 6, false, V_PLANE, 0, true},
		{"an enemy's plane into a hangar", 6, false, V_PLANE, 1, false},
		{"a tank into a hangar", 6, false, V_TANK, 0, false},
		{"nothing", 4, false, -1, 0, false},
	};
	for (const auto& c : cases) {
		players[0]->building_data[B_SEA].needs_water = c.dock;
		Building* const store = Store(B_SEA, c.kind, 4, 10, 2);
		if (c.vehicle >= 0) Drive(c.vehicle, 10, 3, c.owner);
		EXPECT_EQ(c.loads, store->CanLoad(Offset(10, 3))) << c.what;
		store->StoreVehicle(Offset(10, 3));
		const MapField& field = Field(10, 3);
		EXPECT_EQ(c.loads, field.vehicle == nullptr && field.plane == nullptr && c.vehicle >= 0) << c.what;
		EXPECT_EQ(c.loads ? 1 : 0, store->data.cargo) << c.what;
		engine->DestroyObject(Offset(10, 3), true);
		engine->DestroyObject(Offset(10, 3), false);
		engine->DestroyObject(Offset(10, 2), false);
	}
}

TEST_F(BuildingStorageTest, OnlyTheRingRoundTheBuildingLoadsAndItNeverWrapsRoundTheMapEdge) {
	// A 1x1 infantry hall on the left edge: a walker at the right end of the row above
	// is two offsets away, but not next to the hall.
	Building* const hall = Store(B_SMALL, 5, 4, 0, 5);
	Drive(V_WALKER, 15, 4);
	Drive(V_WALKER, 1, 6);
	Drive(V_WALKER, 2, 5);
	EXPECT_FALSE(hall->CanLoad(Offset(15, 4)));
	EXPECT_TRUE(hall->CanLoad(Offset(1, 6)));
	EXPECT_FALSE(hall->CanLoad(Offset(2, 5)));  // two columns away from a 1x1 building
	EXPECT_FALSE(hall->CanLoad(-1));
	EXPECT_FALSE(hall->CanLoad(16 * 16));
	// The 2x2 depot's ring reaches both of its columns and rows.
	Building* const depot = Store(B_BIG, 4, 4, 6, 6);
	for (const auto& field : {std::make_pair(8, 8), std::make_pair(5, 7), std::make_pair(8, 5)}) {
		Drive(V_TANK, field.first, field.second);
		EXPECT_TRUE(depot->CanLoad(Offset(field.first, field.second))) << field.first << "," << field.second;
	}
	Drive(V_TANK, 9, 6);
	EXPECT_FALSE(depot->CanLoad(Offset(9, 6)));
}

TEST_F(BuildingStorageTest, AFullDepotABusyOrWorkingVehicleStayOutAndStoringEndsItsDuties) {
	Building* const depot = Store(B_BIG, 4, 2, 4, 4);
	Vehicle* const busy = Drive(V_TANK, 3, 3);
	busy->moving = 1;
	depot->StoreVehicle(Offset(3, 3));
	EXPECT_EQ(busy, Field(3, 3).vehicle);
	EXPECT_EQ(0, depot->data.cargo);
	busy->moving = 0;
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 6, 4);
	builder->is_building = 1;
	EXPECT_FALSE(depot->CanLoad(Offset(6, 4)));
	builder->is_building = 0;
	builder->is_clearing = 1;
	EXPECT_FALSE(depot->CanLoad(Offset(6, 4)));
	// A surveyor on its own round and a sentry: both duties end inside.
	Vehicle* const surveyor = Drive(V_SURVEYOR, 4, 3);
	new AutoSurveyJob(surveyor);
	ASSERT_NE(nullptr, surveyor->auto_job);
	busy->wachpost = 1;
	busy->UpdateSentryLists();
	gGame->selected_vehicle = busy;
	busy->selected = 1;
	depot->StoreVehicle(Offset(4, 3));
	depot->StoreVehicle(Offset(3, 3));
	EXPECT_EQ(nullptr, surveyor->auto_job);
	EXPECT_EQ(0, busy->wachpost);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	EXPECT_EQ(2, depot->data.cargo);
	// Full: nothing more.
	Drive(V_TANK, 3, 4);
	EXPECT_FALSE(depot->CanLoad(Offset(3, 4)));
	depot->StoreVehicle(Offset(3, 4));
	EXPECT_NE(nullptr, Field(3, 4).vehicle);
	EXPECT_EQ(2, depot->data.cargo);
}

TEST_F(BuildingStorageTest, WhereAStoredVehicleMayComeOut) {
	Building* const depot = Store(B_BIG, 4, 8, 6, 6);
	SetTerrain(5, 5, T_WATER);
	SetTerrain(6, 5, T_WATER);
	SetTerrain(7, 5, T_WATER);
	SetTerrain(8, 5, T_COAST);
	SetTerrain(5, 6, T_ROCK);
	SetTerrain(5, 7, T_WATER);
	SetTerrain(5, 8, T_WATER);
	Build(B_PLATFORM, 6, 5);
	Build(B_BRIDGE, 7, 5);
	Build(B_ROAD, 5, 8);
	Build(B_SMALL, 8, 6);
	Build(B_CONNECTOR, 8, 7);
	Drive(V_TANK, 6, 8);
	Drive(V_PLANE, 7, 8);
	const struct {
		int type, x, y;
		bool exits;
	} cases[] = {
		{V_TANK, 5, 5, false},  // open water
		{V_TANK, 6, 5, true},   // water under a platform
		{V_TANK, 7, 5, true},   // a bridge
		{V_TANK, 8, 5, false},  // coast
		{V_TANK, 5, 6, false},  // rock
		{V_TANK, 8, 6, false},  // a building
		{V_TANK, 8, 7, true},   // a connector
		{V_TANK, 6, 8, false},  // a tank
		{V_TANK, 7, 8, true},   // under a plane
		{V_TANK, 6, 6, false},  // the depot itself
		{V_TANK, 9, 6, false},  // two columns away
		{V_BOAT, 5, 5, true},
		{V_BOAT, 6, 5, false},  // a platform closes the water
		{V_BOAT, 7, 5, true},   // a ship passes under a bridge
		{V_BOAT, 8, 5, false},  // coast
		{V_BOAT, 5, 8, false},  // a road on the water
		{V_BOAT, 5, 7, true},
		{V_HOVER, 5, 7, true},
		{V_HOVER, 8, 8, true},
		{V_PLANE, 8, 6, true},  // planes fly over buildings
		{V_PLANE, 7, 8, false}, // not onto another plane
		{V_PLANE, 5, 6, true},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(c.exits, depot->CanExitTo(Offset(c.x, c.y), VType(c.type))) << c.type << " to " << c.x << "," << c.y;
	}
	EXPECT_FALSE(depot->CanExitTo(Offset(5, 7), nullptr));
	// A building at the map's corner has only the fields inside the map round it.
	Building* const corner = Store(B_BIG, 4, 8, 14, 14);
	int exits[12];
	const int count = corner->GetExitFields(exits);
	const std::vector<int> inside(exits, exits + count);
	EXPECT_EQ((std::vector<int>{Offset(13, 13), Offset(14, 13), Offset(15, 13), Offset(13, 14), Offset(13, 15)}), inside);
	EXPECT_FALSE(corner->CanExitTo(Offset(0, 15), VType(V_TANK)));  // two offsets on, round the edge
	EXPECT_FALSE(corner->CanExitTo(16 * 16, VType(V_TANK)));
	EXPECT_EQ(12, depot->GetExitFields(exits));
}

TEST_F(BuildingStorageTest, APutOutChecksItsIndexAndFieldAndSendsItsMessage) {
	TestLink test_link(true);
	ASSERT_TRUE(test_link.connected());
	EndGame();
	StartGame(16, &test_link.link);
	Building* const depot = Store(B_BIG, 4, 8, 4, 4);
	Vehicle* const tank = StoreTank(depot, 3, 3);
	Vehicle* const other = StoreTank(depot, 3, 4);
	tank->data.hit_points = 7;
	tank->data.ammo = 3;
	Drive(V_TANK, 5, 3);
	test_link.Forget();
	// Indexes and fields from another computer that do not fit change nothing.
	const int bad[][2] = {{-1, Offset(4, 3)}, {2, Offset(4, 3)}, {0, -20}, {0, 16 * 16 + 4}, {0, Offset(5, 3)},
		{0, Offset(4, 4)}, {0, Offset(10, 10)}};
	for (const auto& b : bad) {
		depot->ExitVehicleTo(b[0], b[1], true);
		EXPECT_EQ(2, depot->data.cargo) << b[0] << " to " << b[1];
	}
	EXPECT_TRUE(test_link.Sent().empty());
	depot->activating_vehicle = true;
	depot->ExitVehicleTo(0, Offset(4, 3), false);
	EXPECT_EQ(tank, Field(4, 3).vehicle);
	EXPECT_EQ(0, tank->loaded);
	EXPECT_EQ(4, tank->posX);
	EXPECT_EQ(3, tank->posY);
	EXPECT_EQ(1, depot->data.cargo);
	EXPECT_FALSE(depot->activating_vehicle);
	EXPECT_EQ(other, depot->stored_vehicles->Get(0));
	const std::string expected = "24:1#0#0#" + std::to_string(Offset(4, 3)) + "#" + std::to_string(Offset(4, 4)) + "#7#3";
	EXPECT_EQ(std::vector<std::string>{expected}, test_link.Sent());
	// A received put-out is not sent again.
	test_link.Forget();
	depot->ExitVehicleTo(0, Offset(6, 3), true);
	EXPECT_EQ(other, Field(6, 3).vehicle);
	EXPECT_TRUE(test_link.Sent().empty());
}

TEST_F(BuildingStorageTest, AVehiclePutOutBesideAnEnemySentryIsFiredAtAtOnce) {
	Building* const depot = Store(B_BIG, 4, 8, 4, 4);
	StoreTank(depot, 3, 3);
	Vehicle* const sentry = Drive(V_TANK, 3, 7, 1);
	sentry->wachpost = 1;
	sentry->UpdateSentryLists();
	SeeAll(players[1]);
	players[1]->DoScan();
	EXPECT_EQ(0, engine->attack_jobs->count);
	depot->ExitVehicleTo(0, Offset(3, 6), false);
	EXPECT_EQ(1, engine->attack_jobs->count);
}

TEST_F(BuildingStorageTest, ActivateAllPutsOutAsManyAsThereAreFreeFields) {
	// In the corner five fields lie round the depot; two are taken.
	Building* const depot = Store(B_BIG, 4, 8, 0, 0);
	std::vector<Vehicle*> tanks;
	for (int i = 0; i < 5; i++) tanks.push_back(StoreTank(depot, 2, 0));
	Drive(V_TANK, 2, 0);
	Drive(V_TANK, 1, 2);
	EXPECT_EQ(3, depot->ActivateAllStored());
	EXPECT_EQ(2, depot->data.cargo);
	EXPECT_EQ(tanks[0], Field(2, 1).vehicle);
	EXPECT_EQ(tanks[1], Field(0, 2).vehicle);
	EXPECT_EQ(tanks[2], Field(2, 2).vehicle);
	EXPECT_EQ(tanks[3], depot->stored_vehicles->Get(0));
	EXPECT_EQ(0, depot->ActivateAllStored());
}

TEST_F(BuildingStorageTest, ServicesCostTwoMetalEachAndStopBelowTwo) {
	Building* const depot = DepotWithMetal(4, 4, 5);
	std::vector<Vehicle*> tanks;
	for (int i = 0; i < 3; i++) {
		tanks.push_back(StoreTank(depot, 3, 4));
		tanks.back()->data.hit_points = 5;
		tanks.back()->data.ammo = 1;
	}
	EXPECT_TRUE(depot->CanServiceAny(SERVICE_REPAIR));
	EXPECT_FALSE(depot->CanServiceAny(SERVICE_UPGRADE));
	EXPECT_EQ(2, depot->ServiceAllStored(SERVICE_REPAIR));
	EXPECT_EQ(1, depot->sub_base->metal);
	EXPECT_EQ(20, tanks[0]->data.hit_points);
	EXPECT_EQ(20, tanks[1]->data.hit_points);
	EXPECT_EQ(5, tanks[2]->data.hit_points);
	EXPECT_FALSE(depot->CanServiceAny(SERVICE_REPAIR));
	EXPECT_FALSE(depot->ServiceStored(2, SERVICE_REPAIR));
	Base::AddMetal(depot->sub_base, 9);
	EXPECT_TRUE(depot->ServiceStored(1, SERVICE_RELOAD));
	EXPECT_EQ(10, tanks[1]->data.ammo);
	EXPECT_FALSE(depot->ServiceStored(1, SERVICE_RELOAD));  // full: nothing to pay for
	EXPECT_FALSE(depot->ServiceStored(3, SERVICE_RELOAD));
	EXPECT_FALSE(depot->ServiceStored(-1, SERVICE_RELOAD));
	EXPECT_EQ(8, depot->sub_base->metal);
	// The owner's research made the tank better: a tank at full strength takes the new
	// maximum, a damaged one keeps its hit points.
	UnitData& current = players[0]->vehicle_data[V_TANK];
	current.version = tanks[0]->data.version + 1;
	current.max_hit_points = 30;
	current.damage = 11;
	current.max_speed = 12;
	EXPECT_TRUE(depot->NeedsService(*tanks[0], SERVICE_UPGRADE));
	EXPECT_EQ(3, depot->ServiceAllStored(SERVICE_UPGRADE));
	EXPECT_EQ(2, depot->sub_base->metal);
	EXPECT_EQ(30, tanks[0]->data.hit_points);
	EXPECT_EQ(5, tanks[2]->data.hit_points);
	for (const Vehicle* tank : tanks) {
		EXPECT_EQ(current.version, tank->data.version);
		EXPECT_EQ(30, tank->data.max_hit_points);
		EXPECT_EQ(11, tank->data.damage);
		EXPECT_EQ(12, tank->data.max_speed);
		EXPECT_EQ(0u, tank->name.find("MK " + RomanNumeral(current.version) + " "));
	}
	EXPECT_FALSE(depot->CanServiceAny(SERVICE_UPGRADE));
}

TEST_F(BuildingStorageTest, TheMetalGaugeNeverDividesByNothing) {
	const struct {
		int stored, capacity, height;
	} cases[] = {{0, 0, 0}, {5, 0, 0}, {0, 100, 0}, {50, 100, 58}, {1, 300, 0}, {2, 300, 1}, {100, 100, 115}, {150, 100, 115}};
	for (const auto& c : cases) EXPECT_EQ(c.height, StorageGaugeHeight(c.stored, c.capacity)) << c.stored << "/" << c.capacity;
}

/// Two oil tanks of one sub-base, another one apart, and a truck that carries oil.
class BuildingTransferTest : public BuildingStorageTest {
protected:
	void SetUp() override {
		BuildingStorageTest::SetUp();
		players[0]->vehicle_data[V_CONSTRUCTOR].store_kind = 2;
		players[0]->vehicle_data[V_CONSTRUCTOR].max_cargo = 50;
		first = Store(B_SMALL, 2, 50, 4, 4);
		second = Store(B_SMALL, 2, 50, 5, 4);
		Store(B_BIG, 0, 0, 6, 4);  // a 2x2 member of the same sub-base
		apart = Store(B_SMALL, 2, 50, 12, 12);
		ASSERT_EQ(first->sub_base, second->sub_base);
		ASSERT_NE(first->sub_base, apart->sub_base);
	}
	Building* first = nullptr;
	Building* second = nullptr;
	Building* apart = nullptr;
};

TEST_F(BuildingTransferTest, WhoMayReceiveTheSubBasesOil) {
	Vehicle* const diagonal = Drive(V_CONSTRUCTOR, 8, 6);   // diagonal to the 2x2 member's far corner
	Vehicle* const far = Drive(V_CONSTRUCTOR, 9, 7);        // two fields away
	Vehicle* const enemy = Drive(V_CONSTRUCTOR, 3, 3, 1);
	Vehicle* const tank = Drive(V_TANK, 3, 4);
	(void)diagonal;
	(void)far;
	(void)enemy;
	(void)tank;
	const struct {
		int x, y;
		bool receives;
	} cases[] = {{8, 6, true}, {9, 7, false}, {3, 3, false}, {3, 4, false}, {5, 4, true}, {4, 4, false}, {12, 12, false}, {6, 4, false}};
	for (const auto& c : cases) EXPECT_EQ(c.receives, first->CanTransferTo(&Field(c.x, c.y))) << c.x << "," << c.y;
	Building* const enemy_tank = Store(B_SMALL, 2, 50, 3, 5, 1);
	EXPECT_FALSE(first->CanTransferTo(&Field(3, 5)));
	(void)enemy_tank;
	EXPECT_FALSE(first->CanTransferTo(nullptr));
	MapField stray;
	EXPECT_FALSE(first->CanTransferTo(&stray));
	// A metal silo is no store of oil.
	players[0]->building_data[B_SMALL].store_kind = 1;
	Build(B_SMALL, 4, 5);
	EXPECT_FALSE(first->CanTransferTo(&Field(4, 5)));
}

TEST_F(BuildingTransferTest, TheAmountStaysWithinBothStoresEitherWay) {
	Vehicle* const truck = Drive(V_CONSTRUCTOR, 3, 4);
	SubBase* const sub_base = first->sub_base;
	Base::AddOil(sub_base, 30);
	ASSERT_EQ(30, sub_base->oil);
	// Room for 50, 30 in the sub-base: 30 go.
	EXPECT_EQ(30, first->ApplyTransfer(&Field(3, 4), 50));
	EXPECT_EQ(30, truck->data.cargo);
	EXPECT_EQ(0, sub_base->oil);
	// Taking back never more than the truck holds.
	EXPECT_EQ(-30, first->ApplyTransfer(&Field(3, 4), -45));
	EXPECT_EQ(0, truck->data.cargo);
	EXPECT_EQ(30, sub_base->oil);
	EXPECT_EQ(0, first->ApplyTransfer(&Field(3, 4), 0));
	// Between two tanks of the sub-base the sender gives only what it holds itself, and
	// takes back only what it has room for; the sub-base's total stays.
	first->data.cargo = 10;
	second->data.cargo = 20;
	sub_base->oil = 30;
	EXPECT_EQ(10, first->ApplyTransfer(&Field(5, 4), 25));
	EXPECT_EQ(0, first->data.cargo);
	EXPECT_EQ(30, second->data.cargo);
	first->data.cargo = 40;
	second->data.cargo = 30;
	EXPECT_EQ(-10, first->ApplyTransfer(&Field(5, 4), -30));
	EXPECT_EQ(50, first->data.cargo);
	EXPECT_EQ(20, second->data.cargo);
	EXPECT_EQ(30, sub_base->oil);
	EXPECT_EQ(0, first->ApplyTransfer(&Field(12, 12), 5));
}

}  // namespace
