// The button drawers, the framed option labels, the menu background and its unit picture.

#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/pcx_reader.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "menus/button_drawers.h"
#include "tests/menus/screen_fixture.h"

namespace {

using ButtonTest = ScreenTest;

/// One drawer, called with label, pressed, x, y; drawing into gBuffer.
using Drawer = std::function<void(const std::string&, bool, int, int)>;

// The drawer's face is w by h pixels, and up and down are the colours expected on it. label_x is
// the centre of the text and label_y its top, both counted from the button's corner; pressed_y
// replaces label_y while the button is pressed.
struct DrawerCase {
	const char* name;
	Drawer draw;
	int w, h;
	Uint32 up, down;
	int font;
	int label_x, label_y, pressed_y;
};

// The lambdas bring differing parameter orders to the one Drawer signature. The last three drawers
// take no surface, yet the tests read their result from gBuffer as well. The sheet row passes 2
// and expects both face colours plus 2, so a drawer that ignored that argument would fail.
std::vector<DrawerCase> Drawers() {
	return {
		{"small", [](const std::string& l, bool p, int x, int y) { DrawSmallButton(l, p, x, y, gBuffer); }, 77, 23,
		 face::kSmallUp, face::kSmallDown, FONT_NORMAL, 38, 4, 5},
		{"big", [](const std::string& l, bool p, int x, int y) { DrawBigButton(l, p, x, y, gBuffer); }, 106, 40,
		 face::kBigUp, face::kBigDown, FONT_BIG, 53, 11, 12},
		{"menu", [](const std::string& l, bool p, int x, int y) { DrawMenuButton(l, p, x, y, gBuffer); }, 200, 29,
		 face::kMenuUp, face::kMenuDown, FONT_BIG, 100, 7, 7},
		{"dialog", [](const std::string& l, bool p, int x, int y) { DrawDialogButton(l, x, y, p); }, 150, 29,
		 face::kDialogUp, face::kDialogDown, FONT_BIG, 75, 7, 7},
		{"sheet", [](const std::string& l, bool p, int x, int y) { DrawSheetButton(l, x, y, 2, p); }, 109, 40,
		 face::kSheetUp + 2, face::kSheetDown + 2, FONT_BIG, 54, 11, 11},
		{"short", [](const std::string& l, bool p, int x, int y) { DrawShortButton(l, x, y, p); }, 48, 40,
		 face::kShortUp, face::kShortDown, FONT_BIG, 24, 11, 11},
	};
}

/// The bounding box of the pixels in which two surfaces differ; w 0 when none.
SDL_Rect DiffBox(const SDL_Surface* a, const SDL_Surface* b) {
	// The box starts inside out, so the first differing pixel sets all four sides. right stays -1
	// only if no pixel differs. The loops run over the size of a, so b must be at least as large.
	int left = a->w, top = a->h, right = -1, bottom = -1;
	for (int y = 0; y < a->h; ++y) {
		for (int x = 0; x < a->w; ++x) {
			if (Pixel(a, x, y) == Pixel(b, x, y)) continue;
			left = std::min(left, x);
			right = std::max(right, x);
			top = std::min(top, y);
			bottom = std::max(bottom, y);
		}
	}
	if (right < 0) return {0, 0, 0, 0};
	// Both ends belong to the box, hence the + 1: columns 96 to 104 give a width of 9.
	return {Sint16(left), Sint16(top), Uint16(right - left + 1), Uint16(bottom - top + 1)};
}

TEST_F(ButtonTest, EveryDrawerCopiesItsFaceWithItsOwnSize) {
	for (const DrawerCase& c : Drawers()) {
		for (const bool pressed : {false, true}) {
			SDL_FillRect(gBuffer, nullptr, 0);
			// With an empty label the pixels read below can only show the face or the cleared
			// buffer.
			c.draw("", pressed, 100, 50);
			const Uint32 expected = pressed ? c.down : c.up;
			EXPECT_EQ(expected, Pixel(gBuffer, 100, 50)) << c.name << (pressed ? " pressed" : "");
			// This is the last pixel inside the face. For the small button, 77 by 23, it is (176,
			// 72), and the next check reads (177, 72), which must still be black.
			EXPECT_EQ(expected, Pixel(gBuffer, 100 + c.w - 1, 50 + c.h - 1)) << c.name;
			EXPECT_EQ(0u, Pixel(gBuffer, 100 + c.w, 50 + c.h - 1)) << c.name << ": wider than its face";
			EXPECT_EQ(0u, Pixel(gBuffer, 100, 50 + c.h)) << c.name << ": higher than its face";
			EXPECT_EQ(0u, Pixel(gBuffer, 99, 49)) << c.name;
		}
	}
}

// Glyphs need not start exactly at the position given to the font. The test therefore measures
// where the ink of "H" begins relative to a known point and expects the same shift inside each
// button.
TEST_F(ButtonTest, LabelsSitAtTheirOffsetsAndOnlySmallAndBigOnesSinkWhenPressed) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	SDL_Surface* const plain = MakeSurface(640, 480, 0);
	SDL_Surface* const probe = MakeSurface(640, 480, 0);
	for (const DrawerCase& c : Drawers()) {
		// Where the ink of the label starts, drawn on its own at a known place.
		SDL_FillRect(probe, nullptr, c.up);
		// The blank surface has the same colour as the probe, so the two differ only in the ink of
		// the letter.
		SDL_Surface* const blank = MakeSurface(640, 480, c.up);
		gFontSet->ShowTextCentered(300, 200, "H", c.font, probe);
		const SDL_Rect ink = DiffBox(blank, probe);
		// Without ink DiffBox returns a box of zeros, and the positions computed from it below
		// would mean nothing.
		ASSERT_GT(ink.w, 0) << c.name;
		for (const bool pressed : {false, true}) {
			SDL_FillRect(gBuffer, nullptr, 0);
			c.draw("", pressed, 100, 50);
			// The face without text is kept in the same pressed state, so comparing it with the
			// labelled face leaves the label alone.
			SDL_BlitSurface(gBuffer, nullptr, plain, nullptr);
			c.draw("H", pressed, 100, 50);
			const SDL_Rect label = DiffBox(plain, gBuffer);
			// For the small button the label's top is 54 when up and 55 when pressed; for the menu
			// button it is 57 in both states.
			const int dy = pressed ? c.pressed_y : c.label_y;
			EXPECT_EQ(50 + dy + ink.y - 200, label.y) << c.name << (pressed ? " pressed" : "");
			EXPECT_EQ(100 + c.label_x + ink.x - 300, label.x) << c.name << (pressed ? " pressed" : "");
		}
	}
}

TEST_F(ButtonTest, AnEmptyOptionLabelIsAFrameEightApartAndFourteenHigh) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	// The frame is 8 pixels wider than the text, so the numbers below hold only if the empty text
	// has length 0. Centred and left-aligned labels then share the same left side, 100 - 4.
	ASSERT_EQ(0, gFontSet->GetTextLen("", FONT_NORMAL));
	for (const bool centred : {true, false}) {
		SDL_FillRect(gBuffer, nullptr, 0);
		DrawOptionLabel("", 100, 60, true, nullptr, centred);
		// left = 100 - 4, top = 58: sides at x 96 and 104, rows 58..71; bottom row 72.
		const SDL_Rect frame = DiffBox(MakeSurface(640, 480, 0), gBuffer);
		EXPECT_EQ(96, frame.x);
		EXPECT_EQ(58, frame.y);
		// Both sides count, so sides 8 apart make 9 columns; rows 58 to 72 likewise make 15.
		EXPECT_EQ(9, frame.w);
		EXPECT_EQ(15, frame.h);
		for (int y = 58; y < 72; ++y) {
			EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, 96, y)) << y;
			EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, 104, y)) << y;
		}
		EXPECT_EQ(0u, Pixel(gBuffer, 96, 72 + 1));
		// The bottom line is one pixel longer than the top one: it closes the lower right corner.
		for (int x = 96; x <= 104; ++x) EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, x, 72)) << x;
		EXPECT_EQ(0u, Pixel(gBuffer, 105, 72));
		for (int x = 96; x <= 104; ++x) EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, x, 58)) << x;
		EXPECT_EQ(0u, Pixel(gBuffer, 105, 58));
		EXPECT_EQ(0u, Pixel(gBuffer, 100, 65)) << "inside the frame";
	}
}

TEST_F(ButtonTest, AnUnselectedLabelTakesItsFrameFromTheBackground) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	const std::string text = "Metal";
	const int w = gFontSet->GetTextLen(text, FONT_NORMAL);
	// This colour differs from the black gBuffer is cleared to, so a frame pixel showing it must
	// have been taken from this surface.
	SDL_Surface* const background = MakeSurface(640, 480, 0x0A0B0C);
	SDL_FillRect(gBuffer, nullptr, 0);
	DrawOptionLabel(text, 200, 100, true, background, true);
	// The halving drops the remainder: with w = 31 the left side is 200 - 15 - 4 = 181 and the
	// right side 181 + 31 + 8 = 220.
	const int left = 200 - w / 2 - 4;
	EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, left, 98));
	EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, left + w + 8, 111));
	EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, left + w + 8, 112));
	// gBuffer is not cleared in between, so this call has to paint over the frame left by the
	// selected label.
	DrawOptionLabel(text, 200, 100, false, background, true);
	for (const auto& p : {std::make_pair(left, 98), std::make_pair(left + w + 8, 111), std::make_pair(left + w + 8, 112),
	                      std::make_pair(left, 111)}) {
		EXPECT_EQ(0x0A0B0Cu, Pixel(gBuffer, p.first, p.second)) << p.first << "," << p.second;
	}
	// A left-aligned label: x is its left edge, so the frame starts 4 pixels before it.
	SDL_FillRect(gBuffer, nullptr, 0);
	DrawOptionLabel(text, 200, 100, true, background, false);
	EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, 196, 98));
	EXPECT_EQ(kOptionFrameColour, Pixel(gBuffer, 196 + w + 8, 98));
}

// Only the index is compared with the last one, not the kind: building 1 straight after vehicle 1
// counts as a repeat too.
TEST(MenuPictureTest, ConsecutivePicturesNeverRepeatWhileAnotherTypeExists) {
	struct Case {
		int vehicles, buildings;
	};
	const Case cases[] = {{10, 5}, {2, 2}, {2, 0}, {0, 2}, {1, 1}, {1, 3}, {3, 1}, {1, 0}, {0, 1}, {0, 5}};
	std::srand(7);
	for (const Case& c : cases) {
		int last = 0;
		std::set<std::pair<bool, int>> seen;
		for (int i = 0; i < 300; ++i) {
			const MenuPicture next = ChooseMenuPicture(c.vehicles, c.buildings, last);
			ASSERT_GE(next.index, 0);
			// The upper bound depends on the kind that was chosen, because vehicles and buildings
			// are numbered separately, both from 0.
			ASSERT_LT(next.index, next.building ? c.buildings : c.vehicles) << c.vehicles << "/" << c.buildings;
			// Another index is on offer when either kind has two or more types, or when last is
			// not 0 and there is at least one type, since index 0 then differs. With {1, 1} both
			// kinds offer only index 0, so repeating it is allowed.
			const bool other_exists = c.vehicles > 1 || c.buildings > 1 || (last != 0 && c.vehicles + c.buildings > 0);
			if (other_exists) {
				EXPECT_NE(last, next.index) << c.vehicles << "/" << c.buildings << " draw " << i;
			}
			seen.insert({next.building, next.index});
			last = next.index;
		}
		// Index 1 exists only from two buildings on. In such cases 300 draws must have shown it at
		// least once, so a choice that kept to vehicles would fail.
		if (c.vehicles > 0 && c.buildings > 1) {
			EXPECT_TRUE(seen.count({true, 1})) << "buildings are shown too";
		}
	}
}

// In each row the result is forced, whatever the random draw. With {2, 0} and last 0 only vehicle
// 1 is left; a last of 5 lies beyond a list of one type, and index 0 is still the answer.
TEST(MenuPictureTest, OneTypeIsShownAgainAndNoTypeShowsNothing) {
	struct Case {
		int vehicles, buildings, last;
		bool building;
		int index;
	};
	const Case cases[] = {
		{1, 0, 0, false, 0}, {0, 1, 0, true, 0}, {0, 0, 0, false, -1}, {0, 0, 3, false, -1},
		{1, 0, 5, false, 0}, {0, 1, 5, true, 0}, {2, 0, 0, false, 1}, {0, 2, 1, true, 0},
	};
	for (const Case& c : cases) {
		for (int i = 0; i < 20; ++i) {
			const MenuPicture next = ChooseMenuPicture(c.vehicles, c.buildings, c.last);
			EXPECT_EQ(c.index, next.index) << c.vehicles << "/" << c.buildings << " last " << c.last;
			// Index -1 stands for no picture, and the kind is then left unchecked.
			if (c.index >= 0) {
				EXPECT_EQ(c.building, next.building) << c.vehicles << "/" << c.buildings;
			}
		}
	}
}

/// The menu's unit picture with stand-in type tables.
class UnitPictureTest : public ScreenTest {
protected:
	// The tables are released before the base class cleans up, the reverse of the order in which
	// they were set up.
	void TearDown() override {
		types.reset();
		ScreenTest::TearDown();
	}
	// A second call refills the existing object. Resetting to a new one would construct it while
	// the old one was still alive, and the old destructor would run last.
	void MakeTypes(int vehicles, int buildings) {
		if (types) types->Make(vehicles, buildings);
		else types.reset(new StandInUnitTypes(vehicles, buildings));
	}
	std::unique_ptr<StandInUnitTypes> types;
};

TEST_F(UnitPictureTest, ThePictureLandsAtItsPlaceAndChangesEveryTime) {
	MakeTypes(3, 2);
	// Starting from 0 means that the first picture already has to have an index other than 0.
	Uint32 previous = 0;
	for (int i = 0; i < 30; ++i) {
		ShowRandomUnitPicture();
		const Uint32 shown = Pixel(gBuffer, 320 - 304, 240 - 58);
		EXPECT_EQ(shown, Pixel(gBuffer, 320 + 15, 240 + 181));
		EXPECT_NE(previous & 0xFF, shown & 0xFF) << "the same index twice in a row";
		EXPECT_EQ(Uint32(gLastMenuPicture), shown & 0xFF);
		previous = shown;
	}
	EXPECT_EQ(0u, Pixel(gBuffer, 320 + 16, 240 + 182));
}

TEST_F(UnitPictureTest, OneTypeOfAKindEndsAndNoTypeDrawsNothing) {
	MakeTypes(1, 0);
	ShowRandomUnitPicture();
	// With a single type the second call must settle for the same index; a search for a different
	// one would never end.
	ShowRandomUnitPicture();
	EXPECT_EQ(0x100000u, Pixel(gBuffer, 16, 182));
	MakeTypes(0, 0);
	// The previous picture is still in gBuffer and would hide whether the next call draws.
	SDL_FillRect(gBuffer, nullptr, 0);
	ShowRandomUnitPicture();
	EXPECT_EQ(0u, Pixel(gBuffer, 16, 182));
}

TEST_F(UnitPictureTest, TheBackgroundIsCentredOnALargerScreen) {
	OpenScreen(800, 600);
	MakeTypes(2, 0);
	// No title picture: the picture area stays black and only the texts and buttons show.
	DrawMenuBackground(true);
	// Positions are counted from the screen's centre, here (400, 300). The first button starts at
	// (470, 250), and the last one, with its top at 425, ends at (669, 453).
	EXPECT_EQ(face::kMenuUp, Pixel(gBuffer, 400 + 70, 300 - 50));
	EXPECT_EQ(face::kMenuUp, Pixel(gBuffer, 400 + 70 + 199, 300 + 125 + 28));
	EXPECT_EQ(0u, Pixel(gBuffer, 400 + 70 + 200, 300 - 50));
	EXPECT_EQ(0x100001u, Pixel(gBuffer, 400 - 304, 300 - 58)) << "never index 0 first";
	EXPECT_TRUE(gMouse->visible);
	EXPECT_EQ(gGraphics.hand, gMouse->cursor);
	if (!HaveTree()) return;
	LinkTree("gfx");
	DrawMenuBackground(false);
	// A picture of 640 by 480 centred on 800 by 600 covers x 80 to 719 and y 60 to 539, so both
	// points checked lie just outside its corners.
	EXPECT_EQ(0u, Pixel(gBuffer, 79, 59)) << "black around the picture";
	EXPECT_EQ(0u, Pixel(gBuffer, 720, 540));
	SDL_Surface* main = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	ASSERT_EQ(0, LoadPcxInto("gfx\\main.pcx", main));
	EXPECT_EQ(Pixel(main, 0, 0), Pixel(gBuffer, 80, 60));
	EXPECT_EQ(Pixel(main, 639, 479), Pixel(gBuffer, 719, 539));
	SDL_FreeSurface(main);
}

TEST_F(UnitPictureTest, TheCreditsLineIsCentredBelowTheMiddle) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	OpenScreen(800, 600);
	MakeTypes(0, 0);
	DrawMenuBackground(false);
	const int height = gFontSet->GetFontHeight(FONT_NORMAL);
	int left = 800, right = -1, top = 600, bottom = -1;
	// The scan starts at row 483, below the last menu button, which ends at 453, and below the
	// unit picture's area, which ends at 481.
	for (int y = 300 + 183; y < 600; ++y) {
		for (int x = 0; x < 800; ++x) {
			if (Pixel(gBuffer, x, y) == 0) continue;
			left = std::min(left, x);
			right = std::max(right, x);
			top = std::min(top, y);
			bottom = std::max(bottom, y);
		}
	}
	ASSERT_GE(right, 0) << "no credits line";
	EXPECT_GE(top, 300 + 225);
	EXPECT_LT(bottom, 300 + 225 + height);
	EXPECT_NEAR(400, (left + right) / 2, 2);
}

TEST_F(ButtonTest, TheShadowSurfaceIsBlackAtAlphaFifty) {
	// The surface first gets a wrong colour and loses its alpha flag, so the checks pass only if
	// the reset restores both.
	SDL_FillRect(gGraphics.dim_overlay, nullptr, 0x777777);
	SDL_SetAlpha(gGraphics.dim_overlay, 0, 255);
	ResetShadowSurface();
	EXPECT_EQ(0u, Pixel(gGraphics.dim_overlay, 0, 0));
	EXPECT_EQ(0u, Pixel(gGraphics.dim_overlay, 639, 479));
	EXPECT_TRUE(gGraphics.dim_overlay->flags & SDL_SRCALPHA);
	EXPECT_EQ(50, gGraphics.dim_overlay->format->alpha);
}

}  // namespace
