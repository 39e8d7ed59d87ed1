// The yes/no, OK, number and about dialogs, driven by scripted input.

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/pcx_reader.h"
#include "game/game.h"
#include "menus/authors_text.h"
#include "menus/dialogs.h"
#include "menus/menu_input.h"
#include "tests/menus/screen_fixture.h"
#include "tests/support/pcx_fixture.h"
#include "world/game_map.h"

namespace {

// The dialogs' corner on a 640 x 480 screen.
const int kDx = 170;
// The dialog picture is 300 by 231, so it covers x 170 to 469 and y 125 to 355.
const int kDy = 125;

/// A picture of one colour in the PCX layout the game reads.
void WritePcx(const std::string& path, int w, int h, Uint32 colour) {
	WriteFile(path, UniformPcxFile(w, h, colour));
}

class DialogTest : public ScreenTest {
protected:
	// A skip in SetUp keeps the test body from running, so the tests of this class can rely on the
	// fonts being there.
	void SetUp() override {
		ScreenTest::SetUp();
		if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	}
};

// Yes answers from x 80 to 230 and y 150 to 179, No down to y 214, all counted from the dialog's
// corner. That is one column and one row more than the 150 by 29 pixels of the button face.
TEST_F(DialogTest, YesAndNoCountTheirRightAndBottomEdgesAsInside) {
	const int yes_y = kDy + 160, no_y = kDy + 200;
	struct Case {
		int x, y;
		int then_y;  // a click on the other button follows
		bool yes;
	};
	const Case cases[] = {
		{kDx + 230, kDy + 160, no_y, true},  {kDx + 231, kDy + 160, no_y, false}, {kDx + 80, kDy + 150, no_y, true},
		{kDx + 79, kDy + 160, no_y, false},  {kDx + 150, kDy + 179, no_y, true},  {kDx + 150, kDy + 180, no_y, false},
		{kDx + 230, kDy + 214, yes_y, false}, {kDx + 150, kDy + 215, yes_y, true}, {kDx + 150, kDy + 185, yes_y, false},
		{kDx + 150, kDy + 184, yes_y, true},
	};
	for (const Case& c : cases) {
		InputScript script(200);
		// If the first click misses, the second one ends the dialog with the opposite answer. The
		// result therefore tells which click counted, and a miss cannot leave the dialog open.
		script.Click(c.x, c.y).Hold(2).Click(kDx + 150, c.then_y);
		Use(script);
		EXPECT_EQ(c.yes, ShowYesNoDialog("Leave the game?")) << c.x << "," << c.y;
	}
}

TEST_F(DialogTest, YesNoReloadsTheSharedPictureAndMarksTheMapForRedrawing) {
	std::filesystem::create_directories("gfx");
	WritePcx("gfx/dialog2.pcx", 400, 300, 0x2468AC);  // larger than the shared surface: cut
	// The two files differ in colour, so one pixel tells which of them was loaded last.
	WritePcx("gfx/dialog.pcx", 300, 231, 0x13579B);
	GameMap map;
	gGame = new Game(nullptr, &map);
	gGame->map_dirty = false;  // a new game starts with everything to draw
	InputScript script(200);
	script.Click(kDx + 150, kDy + 160);
	Use(script);
	EXPECT_TRUE(ShowYesNoDialog("Leave the game?"));
	EXPECT_TRUE(gGame->map_dirty);
	delete gGame;
	// The global pointer must not outlive the game, which was deleted just above and whose map is
	// a local of this test.
	gGame = nullptr;
	EXPECT_EQ(0x2468ACu, Pixel(gBuffer, kDx + 2, kDy + 2)) << "the question's own picture was shown";
	EXPECT_EQ(0x2468ACu, Pixel(gBuffer, kDx + 299, kDy + 230));
	EXPECT_EQ(face::kHud, Pixel(gBuffer, kDx + 300, kDy + 230)) << "the HUD frame beside it";
	EXPECT_EQ(0x13579Bu, Pixel(gGraphics.dialog, 0, 0)) << "the standard picture is back";
	EXPECT_EQ(0x13579Bu, Pixel(gGraphics.dialog, 299, 230));
}

// Here the far edges lie outside: x 80 to 229 and y 185 to 213 close the dialog, exactly the 150
// by 29 pixels of the face, unlike in the yes/no dialog.
TEST_F(DialogTest, OkDoesNotCountItsRightAndBottomEdges) {
	struct Case {
		int x, y;
		bool closes;
	};
	const Case cases[] = {
		{kDx + 229, kDy + 190, true}, {kDx + 230, kDy + 190, false}, {kDx + 80, kDy + 185, true},
		{kDx + 79, kDy + 190, false}, {kDx + 150, kDy + 213, true},  {kDx + 150, kDy + 214, false},
	};
	for (const Case& c : cases) {
		InputScript script(200);
		// Return closes the dialog when the click missed, so each case comes to an end.
		script.Click(c.x, c.y).Hold(2).Tap(SDLK_RETURN);
		Use(script);
		ShowOkDialog("Not available.", true);
		// A click that closed the dialog leaves the Return key of the script untouched.
		EXPECT_EQ(!c.closes, script.Finished()) << c.x << "," << c.y;
	}
}

TEST_F(DialogTest, ThePressThatEndsTheOkDialogIsNoPressOnTheScreenUnderIt) {
	InputScript script(200);
	// The first press lands on OK and ends the dialog, and the button stays down for a while after
	// that. Only after the release does a second press follow at the same place.
	script.Move(300, 400).Hold(2).Move(kDx + 150, kDy + 190).Press().Hold(3).Release().Hold(1).Press().Hold(2);
	Use(script);
	// The screen under the dialog has read the mouse, button up, before the dialog opened.
	MenuInput screen;
	PumpEvents();
	screen.Read();
	screen.Remember();
	ShowOkDialog("Player 2's turn", true);
	ASSERT_FALSE(script.Finished()) << "the dialog did not end on the press";
	int presses = 0;
	// The rest of the script plays to the screen. Remember comes after Pressed, so that the next
	// round is compared with this one. If the press that closed the dialog leaked through, the
	// count would be 2.
	while (!script.Finished()) {
		PumpEvents();
		screen.Read();
		presses += screen.Pressed() ? 1 : 0;
		screen.Remember();
	}
	EXPECT_EQ(1, presses) << "only the press after the dialog is the screen's";
}

TEST_F(DialogTest, OkOpenedWithReturnHeldClosesWhenReturnIsLetGo) {
	InputScript script(200);
	script.KeyDown(SDLK_RETURN).Hold(8).KeyUp(SDLK_RETURN).Hold(5);
	Use(script);
	PumpEvents();  // Return is down before the dialog opens
	ShowOkDialog("Player 2's turn", true);
	// One pump for the key going down, eight for the hold and one for the key coming up make 10.
	// The first of them ran before the dialog opened. A dialog that closed later would use up some
	// of the five remaining steps and raise the count.
	EXPECT_EQ(10, script.Pumps()) << "closed in the pass that saw Return up";
}

TEST_F(DialogTest, OkPutsBackWhatWasUnderIt) {
	std::filesystem::create_directories("gfx");
	WritePcx("gfx/dialog4.pcx", 300, 231, 0x111111);
	WritePcx("gfx/dialog2.pcx", 640, 480, 0x222222);  // larger than the dialog: cut
	for (int y = 0; y < 480; ++y) {
		// The colour changes with the position, so a background put back in the wrong place would
		// not pass for the right one.
		for (int x = 0; x < 640; x += 7) Fill(gBuffer, x, y, 7, 1, Uint32(x * 977 + y * 131) & 0xFFFFFF);
	}
	SDL_Surface* const before = MakeSurface(640, 480, 0);
	SDL_BlitSurface(gBuffer, nullptr, before, nullptr);
	bool picture_seen = false;
	InputScript script(200);
	// The picture is gone once the dialog returns, so the screen is sampled at each pump while it
	// is open.
	script.on_pump = [&](int) { picture_seen = picture_seen || Pixel(gScreen, kDx + 1, kDy + 1) == 0x222222; };
	script.Move(300, 300).Hold(3).Click(kDx + 150, kDy + 190);
	Use(script);
	ShowOkDialog("A message", true);
	EXPECT_TRUE(picture_seen);
	// The comparison covers whole rows by pitch, so it relies on both surfaces having the same
	// pitch and pixel format.
	EXPECT_EQ(0, std::memcmp(before->pixels, gBuffer->pixels, size_t(gBuffer->pitch) * 480)) << "not restored byte for byte";
}

TEST_F(DialogTest, NumberDialogKeepsToItsLimits) {
	// The last three fields are the numbers of log lines expected for a refused step up, a refused
	// step down and a start value above the limit.
	struct Case {
		int limit, start;
		std::vector<int> arrows;  // 1 up, -1 down
		int result;
		int above_limit, below_one, start_warning;
	};
	// In the first row a start of 9 is cut to 5 with a warning, and the step up is refused with
	// another. With {3, 3} three steps down go to 2, to 1 and are then refused, so 1 is returned.
	// A start of 0 is kept, but stepping down never reaches it.
	const Case cases[] = {
		{5, 9, {1}, 5, 1, 0, 1},          {5, 0, {-1}, 0, 0, 1, 0},     {5, 0, {1}, 1, 0, 0, 0},
		{5, 0, {-1, 1, 1}, 2, 0, 1, 0},   {3, 3, {-1, -1, -1}, 1, 0, 1, 0}, {5, 4, {1, 1}, 5, 1, 0, 0},
		{0, 0, {1}, 0, 1, 0, 0},          {7, 2, {}, 2, 0, 0, 0},
	};
	for (const Case& c : cases) {
		ClearLog();
		InputScript script(300);
		for (const int arrow : c.arrows) script.Click(arrow > 0 ? kDx + 250 : kDx + 270, kDy + 195).Hold(1);
		script.Move(kDx + 230, kDy + 214).Press();  // the OK button's lower right corner still counts
		Use(script);
		EXPECT_EQ(c.result, ShowNumberDialog("How many?", c.limit, c.start)) << c.limit << "/" << c.start;
		EXPECT_TRUE(script.Finished());
		EXPECT_EQ(c.above_limit, CountLogLines("(WW): Numberlimit exceeded")) << c.limit << "/" << c.start;
		EXPECT_EQ(c.below_one, CountLogLines("(WW): Negative numbers not allowed")) << c.limit << "/" << c.start;
		EXPECT_EQ(c.start_warning, CountLogLines("(WW): Got default value bigger than maximum value"));
	}
}

// One negative argument is enough for -1, and two still give a single log line. The call returns
// before it pumps any event.
TEST_F(DialogTest, NegativeNumbersAreRefusedWithoutADialog) {
	for (const auto& args : {std::make_pair(-1, 0), std::make_pair(5, -3), std::make_pair(-2, -2)}) {
		ClearLog();
		InputScript script(10);
		Use(script);
		EXPECT_EQ(-1, ShowNumberDialog("How many?", args.first, args.second));
		EXPECT_EQ(0, script.Pumps());
		EXPECT_EQ(1, CountLogLines("(WW): Can't ask for negative numbers in number dialog"));
	}
	EXPECT_EQ(0u, Pixel(gBuffer, kDx + 150, kDy + 100)) << "nothing drawn";
}

// The box has four pages. The click on the up arrow is refused on the first page, three clicks
// down lead to the last one, and the fourth is refused again, which makes two warnings.
TEST_F(DialogTest, AboutBoxPagesOneAtATimeAndWarnsAtBothEnds) {
	InputScript script(400);
	const int up_x = kDx + 245, down_x = kDx + 265, arrow_y = kDy + 190;
	script.Click(up_x, arrow_y).Hold(1);
	for (int i = 0; i < 3; ++i) script.Click(down_x, arrow_y).Hold(1);
	script.Click(down_x, arrow_y).Hold(1).Move(kDx + 150, kDy + 190).Press();
	Use(script);
	ShowAboutDialog();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(2, CountLogLines("(WW): Invalid index - can't show text in dialog"));
	// The last page shown is the authors' page: its down arrow is marked inactive.
	EXPECT_EQ(face::kArrowDown, Pixel(gBuffer, kDx + 261, kDy + 187));
	EXPECT_NE(face::kArrowUp, Pixel(gBuffer, kDx + 241, kDy + 187));
	// Without "AUTHORS.txt" that page shows the notice, in the small white font at the corner
	// of the page text box: drawing it once more changes nothing.
	SDL_Surface* const shown = MakeSurface(640, 480, 0);
	SDL_BlitSurface(gBuffer, nullptr, shown, nullptr);
	const int h = gFontSet->GetFontHeight(FONT_NORMAL);
	gFontSet->ShowText(kDx + 35, kDy + 3 * h + 30, "Couldn't read AUTHORS", FONT_SMALL_WHITE, gBuffer);
	EXPECT_EQ(0, std::memcmp(shown->pixels, gBuffer->pixels, size_t(gBuffer->pitch) * 480));
	// This is the cross-check: a different text at the same place does change pixels, so the
	// equality above does not come from text that draws nothing.
	gFontSet->ShowText(kDx + 35, kDy + 3 * h + 30, "WWWWWWWWWWWWWWWWWWWW", FONT_SMALL_WHITE, gBuffer);
	EXPECT_NE(0, std::memcmp(shown->pixels, gBuffer->pixels, size_t(gBuffer->pitch) * 480));
}

TEST_F(DialogTest, AboutBoxFirstPageMarksItsUpArrowAndOkLeavesAtOnce) {
	InputScript script(100);
	// This is the last pixel that still counts as OK. The three steps after the click stay unused
	// if the box closes on it.
	script.Click(kDx + 229, kDy + 213).Hold(3);
	Use(script);
	ShowAboutDialog();
	EXPECT_FALSE(script.Finished()) << "OK closed the box at once";
	EXPECT_EQ(face::kArrowUp, Pixel(gBuffer, kDx + 241, kDy + 187));
	// The arrow is 18 by 17 pixels, so its last pixel lies 17 right of and 16 below its first.
	EXPECT_EQ(face::kArrowUp, Pixel(gBuffer, kDx + 258, kDy + 203));
	EXPECT_EQ(face::kDialogDown, Pixel(gBuffer, kDx + 80, kDy + 185)) << "OK shown pressed";
	EXPECT_EQ(0, CountLogLines("Invalid index"));
}

TEST_F(ScreenTest, AuthorsTextIsTheWholeFile) {
	struct Case {
		const char* name;
		std::string content;
	};
	// An empty file gives an empty text, not the notice. Line ends must come back as they are,
	// long lines must not be cut or split, and no line end may be added to the last line.
	const Case cases[] = {
		{"empty", ""},
		{"lines", "Alice\nBob\n"},
		{"long line", std::string(500, 'x') + "\n" + std::string(71, 'y') + "\n" + std::string(72, 'z')},
		{"no line end", "one line"},
	};
	for (const Case& c : cases) {
		WriteFile("AUTHORS.txt", c.content);
		EXPECT_EQ(c.content, ReadAuthorsText()) << c.name;
	}
	// The file has to go first, both to test the missing file and to free its name for the folder
	// below.
	std::filesystem::remove("AUTHORS.txt");
	EXPECT_EQ("Couldn't read AUTHORS", ReadAuthorsText());
	// On some systems a folder can be opened for reading and only the read fails, so a successful
	// open does not prove that there is a text.
	std::filesystem::create_directory("AUTHORS.txt");
	EXPECT_EQ("Couldn't read AUTHORS", ReadAuthorsText()) << "a folder is no file";
}

TEST_F(ScreenTest, ScrollArrowsComeFromTheHudSheet) {
	struct Case {
		int type;
		Uint32 colour;
		int warnings;
	};
	// Types other than 0 and 1 still draw the up arrow, but log one warning.
	const Case cases[] = {{0, face::kArrowUp, 0}, {1, face::kArrowDown, 0}, {2, face::kArrowUp, 1}, {-1, face::kArrowUp, 1}};
	for (const Case& c : cases) {
		ClearLog();
		SDL_FillRect(gBuffer, nullptr, 0);
		// The rectangle gives only the position. Its size is 0, yet the full 18 by 17 pixels of
		// the arrow are drawn.
		DrawScrollArrow(gBuffer, {100, 50, 0, 0}, c.type);
		EXPECT_EQ(c.colour, Pixel(gBuffer, 100, 50)) << c.type;
		EXPECT_EQ(c.colour, Pixel(gBuffer, 117, 66)) << c.type;
		EXPECT_EQ(0u, Pixel(gBuffer, 118, 66)) << c.type;
		EXPECT_EQ(0u, Pixel(gBuffer, 117, 67)) << c.type;
		EXPECT_EQ(c.warnings, CountLogLines("(WW): Invalid arrow type - can't serve here")) << c.type;
	}
	ClearLog();
	// Without a surface the call logs one line and returns.
	DrawScrollArrow(nullptr, {0, 0, 0, 0}, 0);
	EXPECT_EQ(1, CountLogLines("(WW): Invalid surface - can't apply gfx arrow"));
}

}  // namespace
