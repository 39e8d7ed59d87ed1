// The game's own cursor: pictures and hot spots, the edge clamp, drawing with its saved
// background, and the map field under the pointer.

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "tests/menus/screen_fixture.h"
#include "world/game_map.h"

namespace {

using MouseTest = ScreenTest;

/// Moves the scripted pointer and lets the cursor read it.
void PointAt(InputScript& script, int x, int y) {
	// Warp moves only the scripted pointer; the cursor's own x, y, draw_x and draw_y change when
	// UpdatePos reads it, so both steps are needed. The tests install the script with Use first.
	script.Warp(x, y);
	gMouse->UpdatePos();
}

TEST_F(MouseTest, StartsHiddenWithoutPictureAndWithNothingToRestore) {
	EXPECT_FALSE(gMouse->visible);
	EXPECT_EQ(nullptr, gMouse->cursor);
	EXPECT_EQ(nullptr, gMouse->background);
	// -100 lies wholly off the screen: a 24 x 24 rectangle from there ends at -76, which
	// ClipToScreen turns into an empty one.
	EXPECT_EQ(-100, gMouse->last_x);
	gMouse->Draw(false, gBuffer);  // hidden: nothing happens
	EXPECT_EQ(0u, Pixel(gBuffer, 0, 0));
}

TEST_F(MouseTest, SettingThePictureShownAgainChangesNothing) {
	ASSERT_TRUE(gMouse->SetCursor(CURSOR_SELECT));
	// The pointer is kept because comparing it later shows that the refused calls left the same
	// background surface in place. A change of picture brings one of the new picture's size, 36 x
	// 32 for CURSOR_ATTACK.
	SDL_Surface* const background = gMouse->background;
	EXPECT_EQ(gGraphics.select, gMouse->cursor);
	EXPECT_EQ(24, background->w);
	EXPECT_FALSE(gMouse->SetCursor(CURSOR_SELECT));
	EXPECT_EQ(background, gMouse->background);
	EXPECT_FALSE(gMouse->SetCursor(-1));
	EXPECT_FALSE(gMouse->SetCursor(CURSOR_COUNT));
	EXPECT_EQ(gGraphics.select, gMouse->cursor);
	ASSERT_TRUE(gMouse->SetCursor(CURSOR_ATTACK));
	EXPECT_EQ(36, gMouse->background->w);
	EXPECT_EQ(32, gMouse->background->h);
	EXPECT_EQ(32, gMouse->background->format->BitsPerPixel);
}

TEST_F(MouseTest, EveryIdNamesItsOwnPicture) {
	for (int id = 0; id < CURSOR_COUNT; ++id) {
		ASSERT_NE(nullptr, CursorPicture(id));
		// Each test picture is filled with its own colour, kCursorBase plus the id, so one pixel
		// tells which picture an id returned.
		EXPECT_EQ(face::kCursorBase + Uint32(id), Pixel(CursorPicture(id), 0, 0)) << "id " << id;
	}
	EXPECT_EQ(gGraphics.pf_9, CursorPicture(CURSOR_SCROLL_9));
	EXPECT_EQ(gGraphics.activate, CursorPicture(CURSOR_ACTIVATE));
}

TEST_F(MouseTest, HotSpotsPlaceThePicture) {
	struct Case {
		int id, x, y, draw_x, draw_y;
	};
	// The drawn corner is the pointer less the hot spot. CURSOR_SELECT uses 12, 12, so 5 becomes
	// -7; CURSOR_ATTACK uses 19, 16, so 30, 30 becomes 11, 14. The hand, scroll and activate
	// pictures are drawn at the pointer itself.
	const Case cases[] = {
		{CURSOR_HAND, 5, 5, 5, 5},          {CURSOR_SELECT, 5, 5, -7, -7},   {CURSOR_MOVE, 100, 50, 88, 38},
		{CURSOR_REPAIR, 0, 0, -12, -12},    {CURSOR_ATTACK, 30, 30, 11, 14}, {CURSOR_STEAL, 0, 0, -19, -16},
		{CURSOR_DISABLE, 639, 479, 620, 463}, {CURSOR_SCROLL_8, 200, 0, 200, 0}, {CURSOR_ACTIVATE, 1, 2, 1, 2},
	};
	InputScript script(10);
	Use(script);
	for (const Case& c : cases) {
		// The picture comes first, since UpdatePos takes the hot spot from the picture that is set
		// at that moment.
		gMouse->SetCursor(c.id);
		PointAt(script, c.x, c.y);
		EXPECT_EQ(c.draw_x, gMouse->draw_x) << "id " << c.id;
		EXPECT_EQ(c.draw_y, gMouse->draw_y) << "id " << c.id;
	}
}

TEST_F(MouseTest, CornerPicturesStayOnTheScreenAndThePointerFollows) {
	struct Case {
		int x, y, kept_x, kept_y;
	};
	// A 16 x 16 picture fits up to 640 - 16 = 624 and 480 - 16 = 464. 624 is kept as it is and 625
	// is the first value pulled back; each axis is held on its own.
	const Case cases[] = {
		{624, 100, 624, 100}, {625, 100, 624, 100}, {639, 100, 624, 100},
		{100, 464, 100, 464}, {100, 479, 100, 464}, {639, 479, 624, 464},
	};
	InputScript script(10);
	Use(script);
	gMouse->SetCursor(CURSOR_HAND);  // 16 x 16
	for (const Case& c : cases) {
		PointAt(script, c.x, c.y);
		EXPECT_EQ(c.kept_x, gMouse->x);
		EXPECT_EQ(c.kept_y, gMouse->y);
		EXPECT_EQ(c.kept_x, gMouse->draw_x);
		EXPECT_EQ(c.kept_x, script.MouseX()) << "the system pointer is moved back";
		EXPECT_EQ(c.kept_y, script.MouseY());
	}
	// Here draw_x is 639 - 12 = 627, so the 24 pixel picture runs past the edge while the pointer
	// can still reach the last pixel.
	gMouse->SetCursor(CURSOR_SELECT);  // centred pictures are not held back
	PointAt(script, 639, 479);
	EXPECT_EQ(639, script.MouseX());
	EXPECT_EQ(627, gMouse->draw_x);
}

TEST_F(MouseTest, APictureAtTheTopLeftIsDrawnCutAndRestoredWhole) {
	InputScript script(10);
	Use(script);
	// Neighbouring rows get different colours, so a background put back one row off would show.
	// The added 7 keeps every row from being black.
	for (int y = 0; y < 480; ++y) Fill(gScreen, 0, y, 640, 1, 0x000100 * Uint32(y % 200) + 7);
	SDL_Surface* const before = MakeSurface(640, 480, 0);
	SDL_BlitSurface(gScreen, nullptr, before, nullptr);
	gMouse->Show();
	gMouse->SetCursor(CURSOR_SELECT);
	// No UpdatePos is needed here: Draw reads the pointer itself, as last_x and last_y show
	// afterwards.
	script.Warp(5, 5);
	gMouse->Draw(false, gScreen);
	EXPECT_EQ(-7, gMouse->last_x);
	EXPECT_EQ(-7, gMouse->last_y);
	const Uint32 select = face::kCursorBase + CURSOR_SELECT;
	EXPECT_EQ(select, Pixel(gScreen, 0, 0));
	// Drawn from -7, the 24 pixel picture ends at 16, so 17, 17 is the first diagonal pixel that
	// must still hold the old screen.
	EXPECT_EQ(select, Pixel(gScreen, 16, 16));
	EXPECT_EQ(Pixel(before, 17, 17), Pixel(gScreen, 17, 17));
	script.Warp(300, 200);
	// With true, Draw first puts back what it saved at the last position, then saves and draws at
	// the new one. The new picture starts at 288, 188, clear of the 20 x 20 corner compared below.
	gMouse->Draw(true, gScreen);
	EXPECT_EQ(select, Pixel(gScreen, 300, 200));
	for (int y = 0; y < 20; ++y) {
		for (int x = 0; x < 20; ++x) ASSERT_EQ(Pixel(before, x, y), Pixel(gScreen, x, y)) << x << "," << y;
	}
}

TEST_F(MouseTest, RestoringRightAfterShowRestoresNothing) {
	InputScript script(10);
	Use(script);
	gMouse->Show();
	gMouse->SetCursor(CURSOR_HAND);
	script.Warp(50, 50);
	gMouse->Draw(false, gBuffer);
	// The second Show makes the cursor forget its last position, so the next Draw(true) has
	// nothing to put back and the hand drawn at 50, 50 stays in the buffer.
	gMouse->Show();
	script.Warp(200, 200);
	gMouse->Draw(true, gBuffer);
	const Uint32 hand = face::kCursorBase + CURSOR_HAND;
	EXPECT_EQ(hand, Pixel(gBuffer, 50, 50)) << "the stale background was not put back";
	EXPECT_EQ(hand, Pixel(gBuffer, 200, 200));
}

TEST_F(MouseTest, PicturesPastTheRightAndBottomEdgesAreDrawnCut) {
	InputScript script(10);
	Use(script);
	gMouse->Show();
	gMouse->SetCursor(CURSOR_ATTACK);
	// At 639, 479 the 36 x 32 picture starts at 620, 463, leaving 20 x 17 pixels on the screen.
	// The pixel under the pointer belongs to the picture in all three corners.
	for (const auto& point : {std::make_pair(639, 479), std::make_pair(0, 479), std::make_pair(639, 0)}) {
		script.Warp(point.first, point.second);
		gMouse->Draw(true, gScreen);
		EXPECT_EQ(face::kCursorBase + CURSOR_ATTACK, Pixel(gScreen, point.first, point.second));
	}
}

TEST(MouseClipTest, UpdateRectanglesAreCutToTheScreen) {
	struct Case {
		int x, y, w, h;
		SDL_Rect clipped;
	};
	// A cut on the left or top shortens the size as well: -7 + 24 leaves 17. A rectangle that only
	// touches the edge, such as x = 640 or x = -24 with width 24, is empty, and an empty result
	// has x and y zero too.
	const Case cases[] = {
		{10, 20, 24, 24, {10, 20, 24, 24}},   {-7, -7, 24, 24, {0, 0, 17, 17}},
		{630, 470, 24, 24, {630, 470, 10, 10}}, {-19, 463, 36, 32, {0, 463, 17, 17}},
		{640, 10, 24, 24, {0, 0, 0, 0}},      {-24, 10, 24, 24, {0, 0, 0, 0}},
		{10, 480, 24, 24, {0, 0, 0, 0}},      {-100, -100, 24, 24, {0, 0, 0, 0}},
	};
	for (const Case& c : cases) {
		const SDL_Rect r = ClipToScreen(c.x, c.y, c.w, c.h, 640, 480);
		EXPECT_EQ(c.clipped.x, r.x) << c.x << "," << c.y;
		EXPECT_EQ(c.clipped.y, r.y) << c.x << "," << c.y;
		EXPECT_EQ(c.clipped.w, r.w) << c.x << "," << c.y;
		EXPECT_EQ(c.clipped.h, r.h) << c.x << "," << c.y;
	}
}

TEST_F(MouseTest, DeletingTheCursorLeavesItsPictureToTheGraphicsSet) {
	Mouse* mouse = new Mouse();
	mouse->SetCursor(CURSOR_MOVE);
	delete mouse;
	// Still a live picture: filling it would be a use after free under AddressSanitizer.
	EXPECT_EQ(0, SDL_FillRect(gGraphics.move, nullptr, 0x123456));
	EXPECT_EQ(0x123456u, Pixel(gGraphics.move, 3, 3));
}

/// A running game on a map of the size, its view at the zoom and offsets.
class MapFieldTest : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		ASSERT_TRUE(map.NewMap(64));
		gGame = new Game(nullptr, &map);
	}
	void TearDown() override {
		// The game goes before the map it points to, which is a member and lives until the fixture
		// is destroyed.
		delete gGame;
		gGame = nullptr;
		ScreenTest::TearDown();
	}
	GameMap map;
};

TEST_F(MapFieldTest, TheMapWindowEndsAtTheHudFrame) {
	struct Case {
		int x, y, field_x, field_y;
	};
	// The window covers x 180 to 628 and y 18 to 466, both ends included. At zoom 64 the last
	// pixel gives (628 - 180) / 64 = 7, so the eighth column shows a single pixel.
	const Case cases[] = {
		{179, 100, -1, -1}, {180, 100, 0, 1},   {180, 17, -1, -1},  {180, 18, 0, 0},
		{628, 18, 7, 0},    {629, 18, -1, -1},  {200, 466, 0, 7},   {200, 467, -1, -1},
	};
	InputScript script(10);
	Use(script);
	gMouse->SetCursor(CURSOR_SELECT);
	for (const Case& c : cases) {
		PointAt(script, c.x, c.y);
		// -2 is no valid answer, so a call that left the values alone could not pass for the
		// expected -1.
		int fx = -2, fy = -2;
		gMouse->GetMapField(fx, fy);
		EXPECT_EQ(c.field_x, fx) << c.x << "," << c.y;
		EXPECT_EQ(c.field_y, fy) << c.x << "," << c.y;
		EXPECT_EQ(c.field_x < 0 ? -1 : fy * 64 + fx, gMouse->GetMapOffset()) << c.x << "," << c.y;
	}
}

TEST_F(MapFieldTest, ScrolledAndZoomedViewsCountInMapPixels) {
	InputScript script(10);
	Use(script);
	gMouse->SetCursor(CURSOR_SELECT);
	// 640 map pixels are ten fields at zoom 64; the pointer is 70 pixels into the window, so (640
	// + 70) / 64 gives column 11.
	gGame->hud->offset_x = 640;
	PointAt(script, 180 + 70, 100);
	int fx = 0, fy = 0;
	gMouse->GetMapField(fx, fy);
	EXPECT_EQ(11, fx);
	EXPECT_EQ(1, fy);
	gGame->hud->zoom = 32;
	gGame->hud->offset_x = 0;
	gGame->hud->offset_y = 128;  // two fields at zoom 64, so two fields at any zoom
	PointAt(script, 180 + 32 * 11 + 5, 18 + 5);
	gMouse->GetMapField(fx, fy);
	EXPECT_EQ(11, fx);
	EXPECT_EQ(2, fy);
}

TEST_F(MapFieldTest, PastTheLastColumnTheFieldIsClampedButTheOffsetIsNot) {
	InputScript script(10);
	Use(script);
	gMouse->SetCursor(CURSOR_SELECT);
	ASSERT_TRUE(map.NewMap(16));
	gGame->hud->zoom = 16;
	// 277 pixels into the window at zoom 16 is column 17 of a map with columns 0 to 15, and 53
	// pixels down is row 3.
	PointAt(script, 180 + 16 * 17 + 5, 18 + 16 * 3 + 5);
	int fx = 0, fy = 0;
	gMouse->GetMapField(fx, fy);
	EXPECT_EQ(15, fx);
	EXPECT_EQ(3, fy);
	const int offset = gMouse->GetMapOffset();
	// This is 65, which on a 16 wide map is also the offset of field 1, 4.
	EXPECT_EQ(3 * 16 + 17, offset) << "the index beyond the row: callers must check it";
}

TEST_F(MouseTest, OutsideAGameThereIsNoField) {
	InputScript script(10);
	Use(script);
	// The point lies inside the map window, so the -1 answers come from there being no game and
	// not from the position.
	PointAt(script, 300, 200);
	int fx = 0, fy = 0;
	gMouse->GetMapField(fx, fy);
	EXPECT_EQ(-1, fx);
	EXPECT_EQ(-1, fy);
	EXPECT_EQ(-1, gMouse->GetMapOffset());
}

}  // namespace
