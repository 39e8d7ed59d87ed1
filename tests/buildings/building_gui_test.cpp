// The selected building on the game screen.
#include "units/buildings/building.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/buildings/unit_world_fixture.h"

class BuildingGuiTest : public UnitWorldTest {};

TEST_F(BuildingGuiTest, CentrePutsTheBuildingMidView) {
	Building building(nullptr, nullptr, nullptr);
	building.posX = 10;
	building.posY = 9;
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
	gGame->hud->zoom = 64;
	gGame->map_dirty = false;
	building.Center();
	EXPECT_EQ(640 - 224 + 32, gGame->hud->offset_x);
	EXPECT_EQ(576 - 224 + 32, gGame->hud->offset_y);
	EXPECT_TRUE(gGame->map_dirty);
}

TEST_F(BuildingGuiTest, DeselectClearsModesAndSound) {
	Building building(nullptr, nullptr, nullptr);
	building.Select();
	EXPECT_TRUE(building.selected);
	building.menu_active = building.attacking_mode = true;
	gGame->unit_sound_channel = 6;
	building.Deselect();
	EXPECT_FALSE(building.selected || building.menu_active || building.attacking_mode);
	EXPECT_EQ(-1, gGame->unit_sound_channel);
}
