// The research dialog's lines and arrows by pixel, with stand-in pictures: the knob's place
// by an area's share, the disabled arrows, and the arrows' hit boxes, whose right and bottom
// edges lie outside.

#include <memory>

#include <gtest/gtest.h>

#include "tests/menus/screen_fixture.h"
#include "units/buildings/building.h"
#include "world/player.h"

namespace {

// Each HUD piece gets a flat colour of its own, so one pixel tells which piece was drawn there.
// The tests set the player's centre counts, call the building's draw or click method directly,
// without a dialog loop, and read back pixels or counts.
const Uint32 kPicture = 0x123456;
const Uint32 kKnob = 0xE01010;
const Uint32 kLeftOff = 0x10E010;
const Uint32 kRightOff = 0x1010E0;

class ResearchDialogTest : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		types = std::make_unique<StandInUnitTypes>(0, 1);
		gBuildingTypes[0].data.can_research = 1;
		gGraphics.research = MakeSurface(336, 317, kPicture);
		Fill(gGraphics.hud_stuff, 412, 46, 14, 17, kKnob);
		Fill(gGraphics.hud_stuff, 237, 177, 19, 18, kLeftOff);
		Fill(gGraphics.hud_stuff, 257, 177, 19, 18, kRightOff);
		player = std::make_unique<Player>("Ada", nullptr, 1);
		lab = std::make_unique<Building>(&gBuildingTypes[0], player.get(), nullptr);
		// The picture's corner when centred on 640 x 480: 152 and, as 317 / 2 truncates to 158,
		// 82.
		x0 = 320 - 336 / 2;
		y0 = 240 - 317 / 2;
	}
	void TearDown() override {
		lab.reset();
		player.reset();
		types.reset();
		ScreenTest::TearDown();
	}
	int LineY(int k) const { return y0 + 70 + 28 * k; }

	std::unique_ptr<StandInUnitTypes> types;
	std::unique_ptr<Player> player;
	std::unique_ptr<Building> lab;
	int x0 = 0, y0 = 0;
};

TEST_F(ResearchDialogTest, TheKnobAndTheDisabledArrowsFollowTheSpread) {
	player->research_centres = 1;
	player->research_centres_unused = 0;
	player->research[2].centres = 1;
	lab->DrawResearchLines();
	for (int k = 0; k < 8; ++k) {
		const int knob_x = x0 + 90 + (k == 2 ? 36 : 0);
		EXPECT_EQ(kKnob, Pixel(gBuffer, knob_x + 1, LineY(k) + 1)) << "knob of line " << k;
		EXPECT_EQ(k == 2 ? kPicture : kLeftOff, Pixel(gBuffer, x0 + 72, LineY(k) + 1)) << "left arrow of line " << k;
		// No centre is unassigned, so no line can take one.
		EXPECT_EQ(kRightOff, Pixel(gBuffer, x0 + 144, LineY(k) + 1)) << "right arrow of line " << k;
	}
	// With no working centre at all every knob stands at the left end and nothing divides
	// by the total.
	player->research_centres = 0;
	player->research[2].centres = 0;
	lab->DrawResearchLines();
	EXPECT_EQ(kKnob, Pixel(gBuffer, x0 + 91, LineY(2) + 1));
	// The full-share knob covered this pixel in the first drawing, so the picture must be painted
	// again before the knobs.
	EXPECT_EQ(kPicture, Pixel(gBuffer, x0 + 127, LineY(2) + 1));
}

TEST_F(ResearchDialogTest, ArrowBoxesIncludeTheirLeftAndTopEdgesOnly) {
	const struct {
		int dx, dy;
		bool right;
		bool hits;
		const char* why;
	} cases[] = {
		{71, 0, false, true, "left arrow's left and top edge"},
		{89, 17, false, true, "left arrow's last pixel"},
		{90, 5, false, false, "left arrow's right edge"},
		{70, 5, false, false, "left of the left arrow"},
		{75, 18, false, false, "left arrow's bottom edge"},
		{75, -1, false, false, "above the left arrow"},
		{143, 0, true, true, "right arrow's corner"},
		{161, 17, true, true, "right arrow's last pixel"},
		{162, 5, true, false, "right arrow's right edge"},
		{142, 5, true, false, "left of the right arrow"},
	};
	for (const auto& c : cases) {
		player->research_centres = 2;
		player->research_centres_unused = 1;
		player->research[4].centres = 1;
		lab->HandleResearchClick(x0 + c.dx, LineY(4) + c.dy);
		// From one centre in the area and one free, a right hit gives 2 and 0, a left hit 0 and 2,
		// a miss leaves 1 and 1.
		const int expected = c.hits ? (c.right ? 2 : 0) : 1;
		EXPECT_EQ(expected, player->research[4].centres) << c.why;
		EXPECT_EQ(2 - expected, player->research_centres_unused) << c.why;
		for (int k = 0; k < 8; ++k) player->research[k].centres = 0;
	}
}

}  // namespace
