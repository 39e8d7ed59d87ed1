// The selected building on the game screen.
#include "units/buildings/building.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/buildings/unit_world_fixture.h"

// Checks centring and deselecting on bare buildings built from null pointers, reading the results
// from the shared game object and its HUD.
class BuildingGuiTest : public UnitWorldTest {};

TEST_F(BuildingGuiTest, CentrePutsTheBuildingMidView) {
	// The middle of the map window, whatever the screen: 448 x 448 at 640 x 480, 608 x 568
	// at 800 x 600.
	const struct {
		int w, h, half_x, half_y;
	} cases[] = {{640, 480, 224, 224}, {800, 600, 304, 284}};
	// The settings are global, so the old size is put back after the loop; EXPECT failures don't
	// return early and skip that.
	const int saved_w = gSettings.screen_width, saved_h = gSettings.screen_height;
	for (const auto& c : cases) {
		gSettings.screen_width = c.w;
		gSettings.screen_height = c.h;
		Building building(nullptr, nullptr, nullptr);
		building.posX = 10;
		building.posY = 9;
		gGame->hud->zoom = 64;
		// Cleared first, so the flag checked below must come from Center.
		gGame->map_dirty = false;
		building.Center();
		// Field 10 at zoom 64 starts at 640; plus half a field, less 224, gives 448.
		EXPECT_EQ(640 - c.half_x + 32, gGame->hud->offset_x) << c.w;
		EXPECT_EQ(576 - c.half_y + 32, gGame->hud->offset_y) << c.w;
		EXPECT_TRUE(gGame->map_dirty);
	}
	gSettings.screen_width = saved_w;
	gSettings.screen_height = saved_h;
}

TEST_F(BuildingGuiTest, DeselectClearsModesAndSound) {
	Building building(nullptr, nullptr, nullptr);
	building.Select();
	EXPECT_TRUE(building.selected);
	building.menu_active = building.attacking_mode = true;
	// Any value but -1 would do, to make the reset visible.
	gGame->unit_sound_channel = 6;
	building.Deselect();
	EXPECT_FALSE(building.selected || building.menu_active || building.attacking_mode);
	EXPECT_EQ(-1, gGame->unit_sound_channel);
}
