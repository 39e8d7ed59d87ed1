// The pace of a new player's opening on the generated tree: the large constructor he buys in
// the hangar with a full load of metal builds his first mine and a vehicle works at x1 within
// the rounds a first game can wait, x2 still trades metal for rounds, and every vehicle of a
// factory keeps three speeds that each save rounds.
#include <string>

#include <gtest/gtest.h>

#include "core/unit_types.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_types.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_options_record.h"

namespace {

// The building types by the second number of their ID.
const int kMineId = 22;
const int kVehicleWorksId = 13;

class OpeningPaceTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		ASSERT_TRUE(LoadTreeTypes("ENG")) << "no generated tree at " << ORV_TREE_DIR;
	}
	void TearDown() override {
		ClearUnitTypes();
		FolderTest::TearDown();
	}
	/// The building type of the ID's second number; null when the tree has none.
	static const UnitData* BuildingOfId(int id) {
		for (const BuildingType& type : gBuildingTypes) {
			if (type.data.ID.second == id) return &type.data;
		}
		return nullptr;
	}
	/// The constructor of 2x2 buildings; null when the tree has none.
	static const UnitData* BigConstructor() {
		for (const VehicleType& type : gVehicleTypes) {
			if (type.data.can_build == 2) return &type.data;
		}
		return nullptr;
	}
};

TEST_F(OpeningPaceTest, AFullyLoadedBigConstructorBuildsTheFirstMineAndFactoryQuickly) {
	const UnitData* const builder = BigConstructor();
	ASSERT_NE(nullptr, builder);
	// The hangar sells cargo at 5 metal a credit: the constructor and its full load are
	// within the default starting credits.
	const int full_load = builder->max_cargo;
	EXPECT_LE(builder->Built_Costs + (full_load + 4) / 5, GameOptions().credits);
	const struct {
		int id;
		int most_rounds;
	} cases[] = {{kMineId, 10}, {kVehicleWorksId, 16}};
	for (const auto& c : cases) {
		const UnitData* const building = BuildingOfId(c.id);
		ASSERT_NE(nullptr, building) << c.id;
		ASSERT_LE(building->Built_Costs, full_load) << building->name;
		const TurboCosts turbo =
			CalcTurbo(building->Built_Costs, building->Built_Costs_Max, builder->Needs_Metal, full_load);
		EXPECT_GT(turbo.rounds[0], 0) << building->name;
		EXPECT_LE(turbo.rounds[0], c.most_rounds) << building->name;
		EXPECT_GT(turbo.rounds[1], 0) << building->name << ": no x2 with a full load";
		EXPECT_LT(turbo.rounds[1], turbo.rounds[0]) << building->name;
	}
	EXPECT_LT(BuildingOfId(kMineId)->Built_Costs, BuildingOfId(kVehicleWorksId)->Built_Costs);
}

TEST_F(OpeningPaceTest, EveryBigBuildingTakesMoreThanOneRoundAtX1) {
	// One round at x1 leaves x2 nothing to trade.
	const UnitData* const builder = BigConstructor();
	ASSERT_NE(nullptr, builder);
	for (const BuildingType& type : gBuildingTypes) {
		if (!type.data.is_big) continue;
		const TurboCosts turbo = CalcTurbo(type.data.Built_Costs, type.data.Built_Costs_Max, builder->Needs_Metal,
			type.data.Built_Costs);
		EXPECT_GT(turbo.rounds[0], 1) << type.data.name;
	}
}

TEST_F(OpeningPaceTest, EveryFactoryVehicleSavesRoundsAtEachFasterSpeed) {
	for (BuildingType& factory_type : gBuildingTypes) {
		// Kind 5 builds at x1 only.
		if (factory_type.data.can_build < 1 || factory_type.data.can_build > 4) continue;
		Building factory(&factory_type, nullptr, nullptr);
		for (const VehicleType& vehicle : gVehicleTypes) {
			// Soldiers come from the training grounds, at x1 only.
			if (vehicle.data.is_walker) continue;
			int rounds[3] = {};
			int costs[3] = {};
			factory.CalcTurboBuild(rounds, costs, vehicle.data.Built_Costs, -1);
			EXPECT_GT(rounds[0], rounds[1]) << factory_type.data.name << " " << vehicle.data.name;
			EXPECT_GT(rounds[1], rounds[2]) << factory_type.data.name << " " << vehicle.data.name;
			EXPECT_GT(rounds[2], 0) << factory_type.data.name << " " << vehicle.data.name;
		}
	}
}

}  // namespace
