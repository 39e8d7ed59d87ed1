// The player selection screens: the grid cells, the OK rules of both screens, the hot-seat
// notices and names, and the ways back.

#include <string>

#include <gtest/gtest.h>

#include "menus/player_selection.h"
#include "tests/menus/setup_fixture.h"

namespace {

// Drives the single-player and the hot-seat selection screens with scripted clicks and compares
// the slots they return; the hit tests and the OK rule are also called directly. PlayerScreenTest
// gives the screens flat-coloured pictures, so one pixel tells what a cell shows or whether a
// button is down. Such pixels are read in the script's on_pump, which has to be set before the
// run, and the findings are compared after it. The two screens have different grids, hence the two
// pairs of helpers for cell centres.
const int kOkX = 490, kBackX = 150, kButtonY = 454;
/// The OK of a notice in the middle of a 640 x 480 screen.
const int kNoticeOkX = 325, kNoticeOkY = 320;

/// Centre of the single-player cell of a row and kind (0 human, 1 computer, 2 nobody).
int CellX(int column) { return 175 + 110 * column + 27; }
// Rows are 92 apart and cells 71 high; 35 leads to the middle one.
int CellY(int row) { return 67 + 92 * row + 35; }
/// The same on the hot-seat screen.
int HotX(int column) { return 194 + 110 * column + 17; }
// Hot-seat cells are 35 pixels square, in rows 45 apart. These values hold for a 640 x 480 screen
// only, since the grid moves with the screen centre.
int HotY(int row) { return 66 + 45 * row + 17; }

// A cell is 55 x 71, so the first one covers x 175 to 229 and y 67 to 137. One pixel further is a
// miss, and the gap lasts until 285 = 175 + 110, where the next kind starts.
TEST(PlayerCells, HitCellsAtTheirEdges) {
	const struct {
		int x, y;
		bool hit;
		int row, kind;
	} cases[] = {
		{175, 67, true, 0, SLOT_HUMAN},     {229, 137, true, 0, SLOT_HUMAN}, {230, 67, false, 0, 0},
		{175, 138, false, 0, 0},            {284, 67, false, 0, 0},          {285, 67, true, 0, SLOT_COMPUTER},
		{395, 159, true, 1, SLOT_NOBODY},   {449, 367, true, 3, SLOT_NOBODY}, {449, 414, false, 0, 0},
		{174, 100, false, 0, 0},
	};
	for (const auto& c : cases) {
		int row = -1, kind = -1;
		ASSERT_EQ(c.hit, PlayerCellAt(c.x, c.y, &row, &kind)) << c.x << "," << c.y;
		// Row and kind are compared for hits only; the zeros in the missing cases are fillers.
		if (c.hit) {
			EXPECT_EQ(c.row, row) << c.x << "," << c.y;
			EXPECT_EQ(c.kind, kind) << c.x << "," << c.y;
		}
	}
}

// A fresh setup can be confirmed because slot 0 is human. With that gone the computer in slot 1 is
// not enough, and a human counts in any slot, here the last.
TEST(PlayerCells, OkNeedsAHuman) {
	PlayerSetup setup;
	EXPECT_TRUE(PlayerSelectionCanConfirm(setup));
	setup.types[0] = SLOT_NOBODY;
	EXPECT_FALSE(PlayerSelectionCanConfirm(setup)) << "a computer alone";
	setup.types[1] = SLOT_NOBODY;
	EXPECT_FALSE(PlayerSelectionCanConfirm(setup));
	setup.types[3] = SLOT_HUMAN;
	EXPECT_TRUE(PlayerSelectionCanConfirm(setup));
}

class PlayerScreenTest : public SetupTest {
protected:
	void SetUp() override {
		SetupTest::SetUp();
		// The dark grey background is what a cell must show again once its kind is no longer
		// chosen. The three pictures have the size of a cell.
		gGraphics.customgame_menu = MakeSurface(640, 480, 0x101010);
		gGraphics.player_human = MakeSurface(55, 71, 0x0000C0);
		gGraphics.player_pc = MakeSurface(55, 71, 0x00C000);
		gGraphics.player_none = MakeSurface(55, 71, 0xC00000);
		for (int i = 0; i < 8; ++i) {
			saved_colours[i] = gColourSurfaces[i];
			gColourSurfaces[i] = MakeSurface(40, 40, 0x010101 * Uint32(i + 1));
		}
	}
	void TearDown() override {
		// Goes before the base class's part, so that the globals no longer point at the test's
		// surfaces when that runs.
		for (int i = 0; i < 8; ++i) gColourSurfaces[i] = saved_colours[i];
		SetupTest::TearDown();
	}
	/// The loaded colours, if any, back in place.
	void RestoreColours() {
		for (int i = 0; i < 8; ++i) gColourSurfaces[i] = saved_colours[i];
	}
	SDL_Surface* saved_colours[8] = {};
	/// Watches for the OK button drawn pressed and for a notice.
	void Watch(InputScript& script) {
		// Replaces any callback the script already has; a test that needs its own as well must
		// copy this one and call it, as the first screen test does.
		script.on_pump = [this](int) {
			ok_pressed = ok_pressed || Pixel(gBuffer, 395, 445) == face::kMenuDown;
			const Uint32 notice = Pixel(gBuffer, 380, 335);
			// Both faces of the notice's button count. With the raised one alone, pressing the
			// button would look like the end of the notice, and its release like a second one.
			if (notice == face::kDialogUp || notice == face::kDialogDown) {
				// Counts the change from no notice to notice, so one that stays up for many passes
				// adds 1. Two in a row are told apart only if a pass without a notice lies between
				// them.
				if (!in_notice) ++notices;
				in_notice = true;
			} else {
				in_notice = false;
			}
		};
	}
	bool ok_pressed = false;
	bool in_notice = false;
	int notices = 0;
};

// Slots 2 and 3 start with nobody, so emptying rows 0 and 1 leaves no player at all. The first
// press on OK must then do nothing, and the second, after a human is put into row 2, must end the
// screen.
TEST_F(PlayerScreenTest, AllNobodyDisablesOkAndOneHumanEnablesIt) {
	InputScript script(600);
	script.Click(CellX(2), CellY(0)).Hold(1).Click(CellX(2), CellY(1)).Hold(1);
	script.Move(kOkX, kButtonY).Press().Hold(2).Release().Hold(2);
	bool pressed_while_nobody = false;
	script.Click(CellX(0), CellY(2)).Hold(1);
	Watch(script);
	// A copy, taken after Watch has set it and before the next assignment overwrites it.
	auto watch = script.on_pump;
	script.on_pump = [&](int pump) {
		watch(pump);
		// The flag is copied up to pump 13 and then left alone, which separates the first press on
		// OK from the second. The limit belongs to the steps above and must move with them.
		if (pump < 14) pressed_while_nobody = ok_pressed;
	};
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	const PlayerSetup result = RunPlayerSelection();
	EXPECT_FALSE(pressed_while_nobody);
	EXPECT_TRUE(ok_pressed);
	const int expected[kPlayerSlots] = {SLOT_NOBODY, SLOT_NOBODY, SLOT_HUMAN, SLOT_NOBODY};
	for (int i = 0; i < kPlayerSlots; ++i) EXPECT_EQ(expected[i], result.types[i]) << i;
	EXPECT_EQ("NONE", result.clans[0]);
}

TEST_F(PlayerScreenTest, RowsShowTheChosenKind) {
	InputScript script(300);
	script.Click(CellX(1), CellY(3)).Hold(1);
	Uint32 row3[3] = {};
	script.on_pump = [&](int) {
		// The points are x = 200, 304 and 414, one inside each cell of the row. Every pass
		// overwrites them, so the state last drawn is what remains.
		for (int c = 0; c < 3; ++c) row3[c] = Pixel(gBuffer, c == 0 ? 200 : 174 + 110 * c + 20, CellY(3));
	};
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	EXPECT_EQ(SLOT_COMPUTER, RunPlayerSelection().types[3]);
	EXPECT_EQ(0x101010u, row3[0]) << "human cell restored";
	EXPECT_EQ(0x00C000u, row3[1]) << "computer picture";
	// Row 3 starts with nobody, so this cell had its picture until the click.
	EXPECT_EQ(0x101010u, row3[2]) << "nobody cell restored";
}

// A human is put into row 3 first and slot 0 starts as one, so a way back that merely returned the
// current or the starting slots would fail.
TEST_F(PlayerScreenTest, BackAndEscapeReturnNobody) {
	for (const bool escape : {false, true}) {
		InputScript script(300);
		script.Click(CellX(0), CellY(3)).Hold(1);
		if (escape) {
			script.KeyDown(SDLK_ESCAPE).Hold(1);
		} else {
			script.Move(kBackX, kButtonY).Press().Release().Hold(2);
		}
		Use(script);
		const PlayerSetup result = RunPlayerSelection();
		for (int i = 0; i < kPlayerSlots; ++i) EXPECT_EQ(SLOT_NOBODY, result.types[i]) << i << (escape ? " escape" : " back");
		// The script lives for one turn of the loop and must be taken out before it is destroyed.
		InstallInputScript(nullptr);
	}
}

// OK is pressed at once, which works because the screen starts with two humans. Slot 0 takes the
// name from the settings, the others the translated word and their number counted from 1, so slot
// 7 is "8". Slot 5 has colour 5.
TEST_F(PlayerScreenTest, HotSeatStartValues) {
	if (!UseTreeText()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	gSettings.PlayerName = "Ada";
	const std::string player = gLanguagePack.Translate("Text~Multiplayer~Player");
	InputScript script(300);
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	const HotSeatSetup result = RunHotSeatSelection();
	EXPECT_EQ(SLOT_HUMAN, result.types[0]);
	EXPECT_EQ(SLOT_HUMAN, result.types[1]);
	EXPECT_EQ(SLOT_NOBODY, result.types[2]);
	EXPECT_EQ("Ada", result.names[0]);
	EXPECT_EQ(player + " 2", result.names[1]);
	EXPECT_EQ(player + " 8", result.names[7]);
	EXPECT_EQ(5, result.colours[5]);
}

TEST_F(PlayerScreenTest, HotSeatNeedsTwoHumansAndTurnsComputersHuman) {
	if (!UseTreeText()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(900);
	// One human and three computers: the player-amount notice, and the screen stays.
	script.Click(HotX(1), HotY(1)).Hold(1).Click(HotX(1), HotY(2)).Hold(1).Click(HotX(1), HotY(3)).Hold(1);
	script.Move(kOkX, kButtonY).Press().Release().Hold(3);
	script.Move(kNoticeOkX, kNoticeOkY).Press().Hold(2).Release().Hold(2);
	// Two humans and one computer: the computer notice, then three humans.
	script.Click(HotX(0), HotY(1)).Hold(1).Click(HotX(2), HotY(3)).Hold(1);
	// The slots are now human, human, computer, nobody: enough humans, but a computer is left.
	script.Move(kOkX, kButtonY).Press().Release().Hold(3);
	// No press on the screen's OK follows, so closing this second notice has to finish the screen,
	// with the computer in slot 2 turned into a human.
	script.Move(kNoticeOkX, kNoticeOkY).Press().Hold(2).Release().Hold(2);
	Watch(script);
	Use(script);
	const HotSeatSetup result = RunHotSeatSelection();
	EXPECT_EQ(2, notices);
	const int expected[kHotSeatSlots] = {SLOT_HUMAN, SLOT_HUMAN, SLOT_HUMAN, SLOT_NOBODY};
	for (int i = 0; i < kHotSeatSlots; ++i) EXPECT_EQ(expected[i], result.types[i]) << i;
	EXPECT_EQ(gLanguagePack.Translate("Text~Multiplayer~Player") + " 3", result.names[2]) << "keeps its numbered name";
}

// With rows 0 and 1 human from the start and row 4 added, three humans have to vanish.
TEST_F(PlayerScreenTest, HotSeatEscapeWipesTheSlots) {
	InputScript script(300);
	script.Click(HotX(0), HotY(4)).Hold(1).KeyDown(SDLK_ESCAPE).Hold(1);
	Use(script);
	const HotSeatSetup result = RunHotSeatSelection();
	EXPECT_EQ(0, CountSlots(result.types, kHotSeatSlots, SLOT_HUMAN));
	EXPECT_EQ(0, CountSlots(result.types, kHotSeatSlots, SLOT_COMPUTER));
}

TEST_F(PlayerScreenTest, Screenshots) {
	RestoreColours();
	if (!UseTreeLook()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	gSettings.PlayerName = "Ada";
	{
		InputScript script(300);
		script.Click(CellX(0), CellY(3)).Hold(2);
		script.on_pump = [&](int pump) {
			if (pump == 5) {
				EXPECT_TRUE(SaveScreenshot(gBuffer, "setup/player_selection"));
			}
		};
		script.Move(kOkX, kButtonY).Press().Release().Hold(2);
		Use(script);
		RunPlayerSelection();
		// Takes the first script out before the block ends and destroys it; the hot-seat run below
		// brings its own.
		InstallInputScript(nullptr);
	}
	InputScript script(300);
	script.Click(HotX(1), HotY(2)).Hold(2);
	script.on_pump = [&](int pump) {
		if (pump == 5) {
			EXPECT_TRUE(SaveScreenshot(gBuffer, "setup/hot_seat_selection"));
		}
	};
	script.KeyDown(SDLK_ESCAPE).Hold(1);
	Use(script);
	RunHotSeatSelection();
}

}  // namespace

namespace {

// The grid shifts by half of what the screen has beyond 640 x 480. At 800 x 600 that is 80 and 60,
// so the first cell moves from (194, 66) to (274, 126) and the old corner misses.
TEST(PlayerCells, HotSeatCellsFollowTheScreenCentre) {
	const struct {
		int w, h, x, y;
		bool hit;
		int row, kind;
	} cases[] = {
		{640, 480, 194, 66, true, 0, SLOT_HUMAN},   {640, 480, 193, 66, false, 0, 0},
		{640, 480, 338, 66 + 45 * 7 + 34, true, 7, SLOT_COMPUTER}, {640, 480, 339, 66, false, 0, 0},
		{800, 600, 274, 126, true, 0, SLOT_HUMAN},  {800, 600, 194, 66, false, 0, 0},
		{800, 600, 494 + 34, 126 + 45 * 3, true, 3, SLOT_NOBODY},
	};
	for (const auto& c : cases) {
		// HotSeatCellAt gets no screen size as an argument, so it is set in the global settings
		// for each case.
		gSettings.screen_width = c.w;
		gSettings.screen_height = c.h;
		int row = -1, kind = -1;
		ASSERT_EQ(c.hit, HotSeatCellAt(c.x, c.y, &row, &kind)) << c.w << ": " << c.x << "," << c.y;
		if (!c.hit) continue;
		EXPECT_EQ(c.row, row);
		EXPECT_EQ(c.kind, kind);
	}
	// This is a plain TEST without a fixture to restore the settings, so it puts back the size
	// that the other tests here count on.
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
}

}  // namespace
