// The marks of locked enemy units on the map view: scan and range circles by the HUD's
// toggles, bars, and radii from any source kept in range.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/map_view_fixture.h"

namespace {

class LockedUnitsGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		StartScreenGame(16, 32);
		SeeAll(players[0]);
	}
	/// How many pixels of the colour the back buffer holds, and their largest distance
	/// from (cx, cy).
	std::pair<int, double> Ring(Uint32 colour, int cx, int cy) const {
		int count = 0;
		double far = 0;
		for (int y = 0; y < 480; y++) {
			for (int x = 0; x < 640; x++) {
				if (BufferPixel(x, y) != colour) continue;
				count++;
				far = std::max(far, std::hypot(x - cx, y - cy));
			}
		}
		return {count, far};
	}
};

TEST_F(LockedUnitsGuiTest, CirclesAndBarsFollowTheToggles) {
	Vehicle* const tank = Drive(V_TANK, 5, 5, 1);  // scan 3, range 2, attack kind 1
	Building* const big = Build(B_BIG, 9, 5, 1);
	big->data.scan = 2;
	big->data.max_shield = 5;
	big->data.range = 1;
	players[0]->LockVehicle(tank);
	players[0]->LockBuilding(big);
	const int cx = ScreenX(5) + 16, cy = ScreenY(5) + 16;
	players[0]->DrawLockedUnits(gGame->hud);
	EXPECT_EQ(0, Ring(0xE3E300, cx, cy).first) << "no toggle, no circle";
	gGame->hud->scan = 1;
	Clear();
	players[0]->DrawLockedUnits(gGame->hud);
	const auto scan = Ring(0xE3E300, cx, cy);
	EXPECT_GT(scan.first, 40);
	gGame->hud->scan = 0;
	gGame->hud->range = 1;
	Clear();
	players[0]->DrawLockedUnits(gGame->hud);
	const auto range = Ring(0xE20000, cx, cy);
	EXPECT_GT(range.first, 20);
	EXPECT_NEAR(2 * 32 + 1, range.second, 1.5);
	const auto shield = Ring(0x9CFFA5, ScreenX(9) + 32, ScreenY(5) + 32);
	EXPECT_NEAR(1 * 32 + 3, shield.second, 1.5) << "the shield round the big building's middle";
	gGame->hud->range = 0;
	gGame->hud->hitpoints = 1;
	Clear();
	players[0]->DrawLockedUnits(gGame->hud);
	EXPECT_EQ(0x04AE04u, BufferPixel(tank->GetScreenPosX() + 1, tank->GetScreenPosY() + 1));
	EXPECT_EQ(0x04AE04u, BufferPixel(big->GetScreenPosX() + 1, big->GetScreenPosY() + 1));
}

TEST_F(LockedUnitsGuiTest, RadiiFromOutsideAreKeptInRange) {
	Vehicle* const tank = Drive(V_TANK, 5, 5, 1);
	tank->data.scan = 2000000000;
	tank->data.range = -7;
	players[0]->LockVehicle(tank);
	gGame->hud->scan = 1;
	gGame->hud->range = 1;
	players[0]->DrawLockedUnits(gGame->hud);
	EXPECT_EQ(0, Ring(0xE20000, 0, 0).first);
	EXPECT_EQ(1, players[0]->locked_units->count);
}

}  // namespace
