// The mine manager on plain-coloured pictures in a headless back buffer, driven by a script:
// the bars and arrows move the production of two mines, Done keeps it and Cancel puts it
// back, an arrow held down acts once, a material the ground lacks shows a blocked bar, and
// the dialog ends untouched when its mine, or another one of its list, is destroyed under it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "tests/vehicles/dialog_world.h"
#include "units/buildings/building_mine.h"
#include "world/base.h"

namespace {

/// The HUD sheet's bar pieces, each in a colour of its own.
constexpr Uint32 kMetalBar = 0xC08040;
constexpr Uint32 kOilBar = 0x404040;
constexpr Uint32 kBlockedBar = 0x802020;

// The dialog's places at 640 x 480 (its corner at 0, 0).
constexpr int kBarLeft = 174, kBarRight = 413;
constexpr int kMetalY = 80, kOilY = 200, kGoldY = 320;
constexpr int kLeftArrowX = 150, kRightArrowX = 432;
constexpr int kDoneX = 560, kCancelX = 450, kButtonY = 450;

/// Two working mines of one sub-base at 2, 2 and 4, 2 on a 16-field map: the first over
/// 10 metal and 10 oil (producing 10 and 6), the second over 16 metal (producing 16). The
/// first is selected.
class MineDialogTest : public DialogWorld {
protected:
	void SetUp() override {
		DialogWorld::SetUp();
		gGraphics.mine_manager = Surface(640, 480, kDialogColour);
		SDL_Rect metal = {156, 339, 240, 30}, oil = {156, 369, 240, 30}, blocked = {156, 307, 240, 30};
		SDL_FillRect(gGraphics.hud_stuff, &metal, kMetalBar);
		SDL_FillRect(gGraphics.hud_stuff, &oil, kOilBar);
		SDL_FillRect(gGraphics.hud_stuff, &blocked, kBlockedBar);
		StartGame(16);
		players[0]->building_data[B_BIG].is_mine = 1;
		for (int x : {2, 3}) Ground(x, 2, 1, 5);
		for (int x : {2, 3}) Ground(x, 3, 2, 5);
		for (int x : {4, 5}) Ground(x, 2, 1, 8);
		first = Build(B_BIG, 2, 2);
		second = Build(B_BIG, 4, 2);
		first->StartWork(false);
		second->StartWork(false);
		gGame->selected_building = first;
		first->selected = true;
	}
	void Ground(int x, int y, int type, int value) {
		map->resources[Offset(x, y)].type = static_cast<unsigned char>(type);
		map->resources[Offset(x, y)].value = static_cast<unsigned char>(value);
	}
	/// Pixels of the colour along the middle row of the bar whose top is y.
	static int BarPixels(int y, Uint32 colour) {
		int count = 0;
		for (int x = kBarLeft; x <= kBarRight; x++) count += Pixel(x, y + 15) == colour;
		return count;
	}
	static std::vector<int> Productions(const Building& mine) {
		return {mine.metal_prod, mine.oil_prod, mine.gold_prod};
	}
	/// The production of the mines' sub-base.
	std::vector<int> SubBaseProductions() const {
		return {first->sub_base->metal_prod, first->sub_base->oil_prod, first->sub_base->gold_prod};
	}

	Building* first = nullptr;
	Building* second = nullptr;
};

TEST_F(MineDialogTest, TheBarAndTheArrowsMoveOutputAndDoneKeepsIt) {
	// Metal's left end: none, which frees room in both mines; oil's right arrow: one more,
	// from the first mine (the only one over oil); metal's right arrow: one more, from the
	// first mine; oil's left arrow: one less again.
	script.Move(0, 0).Hold(2).Click(kBarLeft, kMetalY).Hold(2).Click(kRightArrowX, kOilY).Hold(2);
	script.Click(kRightArrowX, kMetalY).Hold(2).Click(kLeftArrowX, kOilY).Hold(2).Click(kDoneX, kButtonY);
	first->ShowMineManager();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<int>{1, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{0, 0, 0}), Productions(*second));
	EXPECT_EQ((std::vector<int>{1, 6, 0}), SubBaseProductions());
	// The bars as the dialog left them: 1 of 26 metal, 6 of 10 oil; the free room of the
	// two mines (15 and 16) blocks none of metal's bar, oil's rest of 4 none either.
	EXPECT_EQ(9, BarPixels(70, kMetalBar));
	EXPECT_EQ(144, BarPixels(190, kOilBar));
	// The metal bar's right end: all 26 of the ground's metal fit beside the oil, 10 from
	// the first mine and 16 from the second.
	script.Move(0, 0).Hold(2).Click(kBarRight, kMetalY).Hold(2).Click(kDoneX, kButtonY);
	first->ShowMineManager();
	EXPECT_EQ((std::vector<int>{10, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{16, 0, 0}), Productions(*second));
	EXPECT_EQ((std::vector<int>{26, 6, 0}), SubBaseProductions());
}

TEST_F(MineDialogTest, CancelPutsBackWhatTheDialogOpenedWith) {
	script.Move(0, 0).Hold(2).Click(kBarLeft, kMetalY).Hold(2).Click(kBarRight, kOilY).Hold(2);
	script.Click(kCancelX, kButtonY);
	first->ShowMineManager();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<int>{10, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{16, 0, 0}), Productions(*second));
	EXPECT_EQ((std::vector<int>{26, 6, 0}), SubBaseProductions());
	// Pressed on Cancel and let go beside it: nothing; Done then keeps.
	script.Move(0, 0).Hold(2).Click(kLeftArrowX, kMetalY).Hold(2).Move(kCancelX, kButtonY).Press().Hold(2);
	script.Move(300, 300).Hold(2).Release().Hold(2).Click(kDoneX, kButtonY);
	first->ShowMineManager();
	EXPECT_EQ(9, first->metal_prod);
}

TEST_F(MineDialogTest, AnArrowHeldDownActsOnceAndAMaterialWithoutGroundIsBlocked) {
	script.Move(0, 0).Hold(2).Move(kLeftArrowX, kMetalY).Press().Hold(20).Release().Hold(2);
	script.Click(kBarRight, kGoldY).Hold(2).Click(kRightArrowX, kGoldY).Hold(2);
	bool blocked_checked = false;
	script.WaitUntil([&] {
		// No gold under either mine: the bar is blocked whole and shows no fill.
		EXPECT_EQ(240, BarPixels(310, kBlockedBar));
		blocked_checked = true;
		return true;
	});
	script.Click(kDoneX, kButtonY);
	first->ShowMineManager();
	EXPECT_TRUE(blocked_checked);
	EXPECT_EQ(9, first->metal_prod);
	EXPECT_EQ(0, first->gold_prod);
	EXPECT_EQ(0, second->gold_prod);
}

TEST_F(MineDialogTest, TheDialogEndsUntouchedWhenItsMineIsDestroyedAndGoesOnWithoutAnotherOne) {
	// Another mine of the list is destroyed: the list is read again and the arrows act on
	// the mine that is left.
	script.Move(0, 0).Hold(2).WaitUntil([&] {
		engine->DestroyObject(Offset(4, 2), false);
		return true;
	}).Hold(3);
	script.Click(kRightArrowX, kMetalY).Hold(2).Click(kLeftArrowX, kMetalY).Hold(2).Click(kDoneX, kButtonY);
	first->ShowMineManager();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<int>{9, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{9, 6, 0}), SubBaseProductions());
	// The dialog's own mine is destroyed while an arrow is held: it ends at once.
	script.Move(kRightArrowX, kOilY).Press().Hold(3).WaitUntil([&] {
		engine->DestroyObject(Offset(2, 2), false);
		return true;
	}).Hold(5).Release().Hold(1);
	first->ShowMineManager();  // the building is gone when it returns
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(nullptr, Field(2, 2).top_building);
	while (!script.Finished()) PumpEvents();
}

TEST_F(MineDialogTest, CancelAfterAMineWasDestroyedRestoresTheOneThatIsLeft) {
	script.Move(0, 0).Hold(2).Click(kBarLeft, kMetalY).Hold(2).WaitUntil([&] {
		engine->DestroyObject(Offset(4, 2), false);
		return true;
	}).Hold(3).Click(kCancelX, kButtonY);
	first->ShowMineManager();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<int>{10, 6, 0}), Productions(*first));
	EXPECT_EQ((std::vector<int>{10, 6, 0}), SubBaseProductions());
}

}  // namespace
