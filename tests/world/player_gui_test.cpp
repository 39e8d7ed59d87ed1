// A player's locked units as the map view draws them.
#include "world/player.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/buildings/unit_world_fixture.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"

class PlayerGuiTest : public UnitWorldTest {};

TEST_F(PlayerGuiTest, LockedUnitsOutOfSightAreDroppedWhenDrawn) {
	UnitData scout = NamedData("Scout");
	scout.scan = 2;
	const int scout_type = AddVehicleType(scout);
	UnitData road = NamedData("Road");
	road.is_road = 1;
	AddBuildingType(road);
	Player* const player = NewPlayer(1);
	Player* const enemy = NewPlayer(2);
	player->AddVehicle(5, 5, &gVehicleTypes[scout_type]);
	// Vehicle and road share field 6,5, one column from the scout at 5,5 and so inside its scan of
	// 2. The first draw therefore keeps both locks.
	Vehicle* const target = enemy->AddVehicle(6, 5, &gVehicleTypes[scout_type]);
	Building* const street = enemy->AddBuilding(6, 5, &gBuildingTypes[0]);
	player->LockVehicle(target);
	player->LockBuilding(street);
	player->DrawLockedUnits(gGame->hud);
	EXPECT_EQ(2, player->locked_units->count);
	// Only the vehicle's own position changes. Column 12 is seven fields from the scout, so its
	// lock goes and its is_locked flag is cleared, while the road at 6,5 stays locked.
	target->posX = 12;  // out of sight; the next frame drops it
	player->DrawLockedUnits(gGame->hud);
	ASSERT_EQ(1, player->locked_units->count);
	EXPECT_EQ(street, player->locked_units->Get(0)->building);
	EXPECT_FALSE(target->is_locked);
	EXPECT_TRUE(street->is_locked);
}
