/*
 * Checks how starting and stopping a building changes the books of its sub-base: energy, oil,
 * people, metal and mine output, along with the owner's research centres and shield map.
 * MakeSubBase builds a sub-base by hand with every building idle; a test then calls StartWork or
 * StopWork and compares the flags and sums. Refusals are recognised by message keys in the log.
 * The last test places buildings through the engine instead, since self-destruction works on the
 * map's fields.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "tests/buildings/unit_world_fixture.h"
#include "units/buildings/building.h"
#include "net/tcp_link.h"
#include "world/base.h"

namespace {

/// One building of a sub-base made by hand: values by role.
struct Role {
	const char* name;
	int energy_prod, energy_need, oil_need, human_need, human_prod;
	bool big;
};

}  // namespace

// The fixture owns the buildings in members and the sub-base, while owner is only a borrowed
// pointer. Several tests call TearDown and SetUp inside a loop to get a fresh world for each case,
// so both must leave the fixture ready to be used again.
class BuildingWorkTest : public UnitWorldTest {
protected:
	void SetUp() override {
		UnitWorldTest::SetUp();
		// The refusals are read from the log, where the game writes its messages in debug mode.
		gSettings.EnableDebug = true;
		owner = nullptr;
	}
	void TearDown() override {
		// The buildings point at the sub-base and the player, so they are deleted before either
		// goes away.
		for (Building* building : members) delete building;
		members.clear();
		delete sub_base;
		sub_base = nullptr;
		UnitWorldTest::TearDown();
	}
	/// Builds the types, the owner and a sub-base holding one building of each role, with
	/// its capacities booked as the base would book them.
	void MakeSubBase(const std::vector<Role>& roles, int oil) {
		// Types are registered before the player is made, whose building_data is indexed by type
		// number. Type i belongs to role i only while the type table starts empty, so call this
		// once per SetUp.
		for (const Role& role : roles) {
			UnitData data = NamedData(role.name);
			data.energy_prod = role.energy_prod;
			data.energy_need = role.energy_need;
			data.oil_need = role.oil_need;
			data.human_need = role.human_need;
			data.human_prod = role.human_prod;
			data.is_big = role.big;
			AddBuildingType(data);
		}
		owner = NewPlayer(1);
		sub_base = new SubBase();
		sub_base->oil = oil;
		for (size_t i = 0; i < roles.size(); i++) {
			Building* const building = new Building(&gBuildingTypes[i], owner, owner->base);
			building->sub_base = sub_base;
			sub_base->buildings.Add(building);
			// Only the capacities are booked here. The running sums such as energy_prod and
			// energy_need stay at 0 until a building starts.
			sub_base->max_energy_prod += roles[i].energy_prod;
			sub_base->human_prod += roles[i].human_prod;
			members.push_back(building);
		}
	}
	/// True when the log holds a line with the text.
	static bool Logged(const std::string& text) {
		// Searches the whole log, so a hit says that the message came at some point, not that it
		// came last.
		for (const std::string& line : ReadLogLines("orvs.log")) {
			if (line.find(text) != std::string::npos) return true;
		}
		return false;
	}

	Player* owner = nullptr;
	SubBase* sub_base = nullptr;
	std::vector<Building*> members;
};

// A consumer short of energy switches plants on itself, small ones first, until its need is met.
// Need 1 is covered by the small plant; need 2 also brings in the big one, giving 1 + 6 = 7 energy
// for 2 oil. Need 8 exceeds the capacity of 7, so it is refused before any plant starts.
TEST_F(BuildingWorkTest, EnergyWalkStartsSmallPlantsFirst) {
	const struct {
		int need;
		bool started, small_on, big_on;
		int energy_prod, oil_need;
		const char* message;
	} cases[] = {
		{1, true, true, false, 1, 1, "Text~Comp~Energy_ToLow"},
		{2, true, true, true, 7, 2, "Text~Comp~Energy_ToLow"},
		{8, false, false, false, 0, 0, "Text~Comp~Energy_Insufficient"},
	};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		// The big plant is listed first on purpose: following the list order would start the wrong
		// one.
		MakeSubBase({{"Big plant", 6, 0, 1, 0, 0, true}, {"Small plant", 1, 0, 1, 0, 0, false},
						{"Consumer", 0, c.need, 0, 0, 0, false}},
			10);
		Building* const big = members[0];
		Building* const small = members[1];
		Building* const consumer = members[2];
		EXPECT_EQ(c.started, consumer->StartWork(false)) << c.need;
		EXPECT_EQ(c.started, consumer->is_working) << c.need;
		EXPECT_EQ(c.small_on, small->is_working) << c.need;
		EXPECT_EQ(c.big_on, big->is_working) << c.need;
		EXPECT_EQ(c.energy_prod, sub_base->energy_prod) << c.need;
		EXPECT_EQ(c.started ? c.need : 0, sub_base->energy_need) << c.need;
		EXPECT_EQ(c.oil_need, sub_base->oil_need) << c.need;
		EXPECT_TRUE(Logged(c.message)) << c.need;
	}
}

TEST_F(BuildingWorkTest, ASmallPlantIsOneThatMakesOneEnergy) {
	// A 2x2 plant of one energy is small and starts first; a 1x1 plant of six is big.
	MakeSubBase({{"Plant of six", 6, 0, 1, 0, 0, false}, {"Big plant of one", 1, 0, 1, 0, 0, true},
					{"Consumer", 0, 1, 0, 0, 0, false}},
		10);
	EXPECT_TRUE(members[2]->StartWork(false));
	EXPECT_TRUE(members[1]->is_working);
	// The need of 1 is already met by the 2x2 plant, so the walk stops before it reaches this one.
	EXPECT_FALSE(members[0]->is_working);
	EXPECT_EQ(1, sub_base->energy_prod);
}

TEST_F(BuildingWorkTest, PlantsStartedByARefusedStartKeepWorking) {
	// The consumer needs 3; the small plant starts, the big one lacks oil, so the consumer
	// is refused while the small plant stays on.
	MakeSubBase({{"Big plant", 6, 0, 5, 0, 0, true}, {"Small plant", 1, 0, 1, 0, 0, false},
					{"Consumer", 0, 3, 0, 0, 0, false}},
		2);
	// The capacity of 7 covers the need of 3, so the walk begins. The small plant takes 1 of the 2
	// oil; the big one would raise the need to 6 and cannot start.
	EXPECT_FALSE(members[2]->StartWork(false));
	EXPECT_TRUE(members[1]->is_working);
	EXPECT_FALSE(members[0]->is_working);
	EXPECT_TRUE(Logged("Text~Comp~Fuel_Insufficient"));
	EXPECT_EQ(1, sub_base->energy_prod);
	EXPECT_EQ(0, sub_base->energy_need);
}

// Works needs 2 people but the sub-base can house only 1. The refusal must come before anything is
// booked, or human_need would stay raised with nobody working.
TEST_F(BuildingWorkTest, RefusedStartBooksNothing) {
	MakeSubBase({{"Barracks", 0, 0, 0, 0, 1, false}, {"Works", 0, 0, 0, 2, 0, false}}, 0);
	EXPECT_FALSE(members[1]->StartWork(false));
	EXPECT_TRUE(Logged("Text~Comp~Team_Low"));
	EXPECT_EQ(0, sub_base->human_need);
	EXPECT_FALSE(members[1]->is_working);
}

// The first argument of StopWork forces the stop. Unforced, the plant refuses, because the running
// consumer still needs its 2 energy; forced, it stops and gives back its energy and oil bookings.
TEST_F(BuildingWorkTest, NeededPlantStopsOnlyWhenForced) {
	MakeSubBase({{"Plant", 2, 0, 1, 0, 0, false}, {"Consumer", 0, 2, 0, 0, 0, false}}, 5);
	ASSERT_TRUE(members[1]->StartWork(false));
	ASSERT_TRUE(members[0]->is_working);
	members[0]->StopWork(false, false);
	EXPECT_TRUE(members[0]->is_working);
	EXPECT_TRUE(Logged("Text~Comp~Energy_IsNeeded"));
	members[0]->StopWork(true, false);
	EXPECT_FALSE(members[0]->is_working);
	EXPECT_EQ(0, sub_base->energy_prod);
	EXPECT_EQ(0, sub_base->oil_need);
	members[1]->StopWork(false, false);
	EXPECT_EQ(0, sub_base->energy_need);
}

TEST_F(BuildingWorkTest, DisabledBuildingCannotStartButStops) {
	MakeSubBase({{"Barracks", 0, 0, 0, 0, 2, false}, {"Works", 0, 0, 0, 1, 0, false}}, 0);
	Building* const works = members[1];
	// The idle Barracks already counts: human_prod was booked as a capacity and needs no start.
	ASSERT_TRUE(works->StartWork(false));
	EXPECT_FALSE(works->StartWork(false));  // already working
	works->disabled = 2;
	works->StopWork(true, false);
	EXPECT_FALSE(works->is_working);
	EXPECT_EQ(0, sub_base->human_need);
	EXPECT_FALSE(works->StartWork(false));
	// Being disabled outranks even a start received from elsewhere, but it must not prevent the
	// stop above, which still releases the booked worker.
	EXPECT_FALSE(works->StartWork(true));
}

// A factory books the smaller of its rate and the metal its first item still lacks: rate 4 with 3
// remaining books 3. With 0 remaining it starts all the same and books nothing. Stopping must
// release the same amount, or the sub-base's metal_need would drift.
TEST_F(BuildingWorkTest, FactoryBooksItsRateOrTheRemainder) {
	const struct {
		int rate, remaining, booked;
	} cases[] = {{4, 10, 4}, {4, 3, 3}, {12, 12, 12}, {4, 0, 0}};
	for (const auto& c : cases) {
		TearDown();
		SetUp();
		MakeSubBase({{"Factory", 0, 0, 0, 0, 0, false}}, 0);
		Building* const factory = members[0];
		factory->data.metal_need = 1;
		factory->metal_per_round = c.rate;
		// The type cannot build, so the constructor made no list; the test supplies one.
		factory->build_list = new PointerList<BuildListItem>();
		BuildListItem* const item = new BuildListItem();
		item->metal_remaining = c.remaining;
		factory->build_list->Add(item);
		ASSERT_TRUE(factory->StartWork(false));
		EXPECT_EQ(c.booked, sub_base->metal_need) << c.rate << " " << c.remaining;
		factory->StopWork(false, false);
		EXPECT_EQ(0, sub_base->metal_need) << c.rate << " " << c.remaining;
	}
}

// A mine's output counts for the sub-base only while it works, and all three materials are booked
// and released together.
TEST_F(BuildingWorkTest, MineBooksItsProduction) {
	MakeSubBase({{"Mine", 0, 0, 0, 0, 0, false}}, 0);
	Building* const mine = members[0];
	mine->data.is_mine = 1;
	mine->metal_prod = 3;
	mine->oil_prod = 2;
	mine->gold_prod = 1;
	ASSERT_TRUE(mine->StartWork(false));
	EXPECT_EQ(3, sub_base->metal_prod);
	EXPECT_EQ(2, sub_base->oil_prod);
	EXPECT_EQ(1, sub_base->gold_prod);
	mine->StopWork(false, false);
	EXPECT_EQ(0, sub_base->metal_prod + sub_base->oil_prod + sub_base->gold_prod);
}

// With the received flag set, the call only flips is_working: no plant is started for the
// consumer's need of 2, nothing is booked and no message is written. Booking here as well would
// break the unchanged sums checked below.
TEST_F(BuildingWorkTest, ReceivedStartAndStopOnlySwitch) {
	MakeSubBase({{"Plant", 2, 0, 1, 0, 0, false}, {"Consumer", 0, 2, 0, 0, 0, false}}, 5);
	Building* const consumer = members[1];
	EXPECT_TRUE(consumer->StartWork(true));
	EXPECT_TRUE(consumer->is_working);
	EXPECT_FALSE(members[0]->is_working);
	EXPECT_EQ(0, sub_base->energy_need);
	consumer->StopWork(false, true);
	EXPECT_FALSE(consumer->is_working);
	EXPECT_EQ(0, sub_base->energy_need);
	// The prefix shared by the messages stands for all of them, so this fails on any refusal text.
	EXPECT_FALSE(Logged("Text~Comp~"));
}

// Both a local and a received stop must empty the shield and clear its fields from the owner's map
// straight away, not at the next turn.
TEST_F(BuildingWorkTest, StoppedShieldDropsAtOnce) {
	for (const bool received : {false, true}) {
		TearDown();
		SetUp();
		MakeSubBase({{"Shield", 0, 0, 0, 0, 0, false}}, 0);
		Building* const shield = members[0];
		shield->data.max_shield = 10;
		shield->data.shield = 10;
		shield->data.range = 3;
		owner->CreateShieldMap();
		owner->buildings = shield;  // the shield map is made from the owner's list
		ASSERT_TRUE(shield->StartWork(false));
		owner->RefreshShieldMap();
		// Proves that the map was marked before the stop; otherwise the zero below would show
		// nothing.
		ASSERT_GT(Marked(owner->shield_map), 0);
		shield->StopWork(false, received);
		EXPECT_EQ(0, shield->data.shield) << received;
		EXPECT_EQ(0, Marked(owner->shield_map)) << received;
		// The building belongs to members, so it is taken out of the owner's list again before
		// TearDown deletes it.
		owner->buildings = nullptr;
		shield->next = nullptr;
	}
}

TEST_F(BuildingWorkTest, ResearchCentreCountsWhileWorking) {
	MakeSubBase({{"Lab", 0, 0, 0, 0, 0, false}}, 0);
	Building* const lab = members[0];
	lab->data.can_research = 1;
	ASSERT_TRUE(lab->StartWork(false));
	EXPECT_EQ(1, owner->research_centres);
	EXPECT_EQ(1, owner->research_centres_unused);
	lab->StopWork(false, false);
	EXPECT_EQ(0, owner->research_centres);
	EXPECT_EQ(0, owner->research_centres_unused);
}

// Without a sub-base, a building that needs nothing may start, but one that needs a worker has
// nowhere to get him and is refused. The buildings are locals and stay out of members, so TearDown
// does not delete them.
TEST_F(BuildingWorkTest, BuildingOutsideASubBase) {
	UnitData road = NamedData("Road");
	UnitData works = NamedData("Works");
	works.human_need = 1;
	AddBuildingType(road);
	AddBuildingType(works);
	owner = NewPlayer(1);
	Building plain(&gBuildingTypes[0], owner, owner->base);
	EXPECT_TRUE(plain.StartWork(false));  // nothing to book
	Building needy(&gBuildingTypes[1], owner, owner->base);
	EXPECT_FALSE(needy.StartWork(false));
	EXPECT_FALSE(needy.is_working);
	// Set by hand, since StartWork refuses; stopping must then cope with a null sub-base.
	needy.is_working = true;
	needy.StopWork(false, false);
	EXPECT_FALSE(needy.is_working);
}

TEST_F(BuildingWorkTest, SelfDestructionTakesAPlatformsTopBuildingButSparesTheVehicle) {
	UnitData platform = NamedData("Platform");
	platform.is_platform = 1;
	platform.is_base_layer = 1;
	UnitData road = NamedData("Road");
	road.is_road = 1;
	road.is_base_layer = 1;
	UnitData gun = NamedData("Gun");
	AddBuildingType(platform);
	AddBuildingType(road);
	AddBuildingType(gun);
	AddVehicleType(NamedData("Tank"));
	owner = NewPlayer(1);
	Engine* const engine = gGame->engine;
	Building* const deck = engine->AddBuilding(2, 2, &gBuildingTypes[0], owner, true);
	// The gun is no base layer, so it goes on top of the platform, and the field holds both
	// buildings at once.
	ASSERT_NE(nullptr, engine->AddBuilding(2, 2, &gBuildingTypes[2], owner, true));
	Building* const street = engine->AddBuilding(6, 6, &gBuildingTypes[1], owner, true);
	ASSERT_NE(nullptr, engine->AddVehicle(6, 6, &gVehicleTypes[0], owner, true, false));
	ASSERT_EQ(deck, map->fields[2 * 16 + 2].base_building);
	ASSERT_NE(nullptr, map->fields[2 * 16 + 2].top_building);
	// A client only asks the host: nothing goes here.
	TcpLink client(false);
	engine->network = &client;
	deck->CarryOutSelfDestruction();
	EXPECT_EQ(deck, map->fields[2 * 16 + 2].base_building);
	EXPECT_NE(nullptr, map->fields[2 * 16 + 2].top_building);
	// Without a link the next call acts locally, and the engine no longer points at the local
	// client object.
	engine->network = nullptr;
	deck->CarryOutSelfDestruction();
	// What is destroyed leaves ownerless rubble behind.
	EXPECT_EQ(nullptr, map->fields[2 * 16 + 2].top_building);
	ASSERT_NE(nullptr, map->fields[2 * 16 + 2].base_building);
	EXPECT_EQ(nullptr, map->fields[2 * 16 + 2].base_building->owner);
	// A tank parked on the road outlives the road.
	Vehicle* const tank = map->fields[6 * 16 + 6].vehicle;
	street->CarryOutSelfDestruction();
	EXPECT_EQ(tank, map->fields[6 * 16 + 6].vehicle);
	EXPECT_EQ(tank, owner->vehicles);
	ASSERT_NE(nullptr, map->fields[6 * 16 + 6].base_building);
	EXPECT_EQ(nullptr, map->fields[6 * 16 + 6].base_building->owner);
	// Deck, gun and street have all left the owner's list, and the rubble was not added to it.
	EXPECT_EQ(nullptr, owner->buildings);
}
