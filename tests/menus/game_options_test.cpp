// The game options screen: its hit rectangles, the framed labels, and the two ways out.

#include <gtest/gtest.h>

#include "menus/game_options.h"
#include "tests/menus/setup_fixture.h"

namespace {

// Button centres.
const int kOkX = 490, kBackX = 150, kButtonY = 454;

// Each row clicks one point on a fresh record and checks which option group was hit and what was
// written. A label includes its left and top edges and excludes its right and bottom ones: metal
// Low takes x 18 to 57 and y 98 to 111, so 58 and 112 are misses.
TEST(OptionLabels, HitRectanglesAtTheirEdges) {
	const struct {
		int x, y;
		int group;  ///< -1: no label
		int value;
		const char* why;
	} cases[] = {
		{18, 98, OPTION_METAL, 0, "metal Low, top-left corner inside"},
		{57, 111, OPTION_METAL, 0, "metal Low, last pixel inside"},
		{58, 102, -1, 0, "metal Low ends at x 58"},
		{40, 112, -1, 0, "metal ends at y 112"},
		{63, 100, OPTION_METAL, 1, "metal Normal"},
		{192, 100, OPTION_METAL, 3, "metal Most"},
		{193, 100, -1, 0, "right of metal Most"},
		{108, 136, OPTION_OIL, 2, "oil Much"},
		{108, 135, -1, 0, "above oil"},
		{153, 187, OPTION_GOLD, 3, "gold Most"},
		{240, 82, OPTION_CREDITS, 25, "credits Lowest"},
		{339, 101, OPTION_CREDITS, 25, "credits Lowest, last pixel"},
		{339, 102, OPTION_CREDITS, 50, "credits Lower starts at y 102"},
		{300, 221, OPTION_CREDITS, 300, "credits Most"},
		{300, 222, -1, 0, "below credits"},
		{340, 130, -1, 0, "credits end at x 340"},
		{452, 82, OPTION_BRIDGEHEAD, 0, "Mobile"},
		{452, 96, -1, 0, "gap between the bridgehead labels"},
		{551, 115, OPTION_BRIDGEHEAD, 1, "Definite"},
		{30, 277, OPTION_ALIEN_TECH, 1, "alien On comes first"},
		{137, 310, OPTION_ALIEN_TECH, 0, "alien Off"},
		{29, 280, -1, 0, "left of the alien labels"},
		{240, 277, OPTION_DENSITY, 0, "density Thin"},
		{240, 356, OPTION_DENSITY, 3, "density Most"},
		{240, 357, -1, 0, "below density"},
		{452, 277, OPTION_GAME_TYPE, 0, "simultaneous"},
		{552, 300, -1, 0, "game type ends at x 552"},
		{500, 316, OPTION_GAME_TYPE, 1, "turn by turn"},
	};
	for (const auto& c : cases) {
		GameOptions options;
		options.credits = 120;
		// No label carries -5 or 120 credits, so in these fields an expected value can only come
		// from the click, not from a start value that happened to match.
		options.metal = options.oil = options.gold = options.density = -5;
		EXPECT_EQ(c.group, ClickOptionLabel(options, c.x, c.y)) << c.why;
		if (c.group >= 0) {
			EXPECT_EQ(c.value, GetOptionValue(options, c.group)) << c.why;
		}
	}
}

class GameOptionsTest : public SetupTest {
protected:
	/// True when the frame of the label anchored at (x, y) is drawn.
	static bool Framed(int x, int y, bool centred) {
		// Samples one pixel on the top edge of the frame. A centred label has its anchor in the
		// middle of that edge; a left-aligned one starts near its anchor, hence the step of one
		// pixel to the right.
		return Pixel(gBuffer, centred ? x : x + 1, y - 2) == kOptionFrameColour;
	}
};

TEST_F(GameOptionsTest, DefaultsAreFramedAndOkReturnsThem) {
	if (!UseTreeText()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(200);
	script.Move(kOkX, kButtonY).Hold(2);
	// Set by the hook, so that a run in which the hook never looked at the screen fails instead of
	// passing without its checks.
	bool checked = false;
	script.on_pump = [&](int pump) {
		if (pump != 1) return;
		checked = true;
		EXPECT_TRUE(Framed(83, 102, true)) << "metal Normal";
		EXPECT_FALSE(Framed(38, 102, true)) << "metal Low";
		EXPECT_TRUE(Framed(83, 140, true)) << "oil Normal";
		EXPECT_TRUE(Framed(83, 178, true)) << "gold Normal";
		EXPECT_TRUE(Framed(240, 126, false)) << "100 credits";
		EXPECT_FALSE(Framed(240, 146, false)) << "150 credits";
		EXPECT_TRUE(Framed(452, 106, false)) << "fixed bridgehead";
		EXPECT_TRUE(Framed(38, 301, true)) << "alien technology off";
		EXPECT_FALSE(Framed(38, 281, true)) << "alien technology on";
		EXPECT_TRUE(Framed(240, 301, false)) << "density Normal";
		EXPECT_TRUE(Framed(452, 281, false)) << "simultaneous";
	};
	script.Press().Release().Hold(2);
	Use(script);
	// Without a start record the screen begins with its own defaults, and OK hands them back
	// unedited.
	const GameOptions result = RunGameOptions(nullptr);
	EXPECT_TRUE(checked);
	EXPECT_EQ(1, result.metal);
	EXPECT_EQ(100, result.credits);
	EXPECT_TRUE(result.fixed_bridgehead);
	EXPECT_FALSE(result.alien_tech);
	EXPECT_FALSE(result.turn_based);
}

TEST_F(GameOptionsTest, OutOfSetStartValueFramesNothingAndComesBack) {
	if (!UseTreeText()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	GameOptions start;
	// 120 lies between the labels 100 and 150. The screen must neither frame a neighbour nor round
	// the value.
	start.credits = 120;
	start.turn_based = true;
	InputScript script(200);
	script.Move(kOkX, kButtonY).Hold(2);
	bool none_framed = false;
	script.on_pump = [&](int pump) {
		if (pump != 1) return;
		none_framed = true;
		// The seven credit labels stand 20 pixels apart, from 25 at y 86 to 300 at y 206. One
		// framed label turns the flag false for good, and a hook that never ran leaves it false as
		// well.
		for (int y = 86; y <= 206; y += 20) none_framed = none_framed && !Framed(240, y, false);
		EXPECT_TRUE(Framed(452, 301, false)) << "turn by turn from the start record";
	};
	script.Press().Release().Hold(2);
	Use(script);
	const GameOptions result = RunGameOptions(&start);
	EXPECT_TRUE(none_framed);
	EXPECT_EQ(120, result.credits);
	EXPECT_TRUE(result.turn_based);
}

TEST_F(GameOptionsTest, OnlyThePressEdgeSelects) {
	InputScript script(300);
	// Press on credits 250, drag across 300 and the density labels, let go there.
	script.Move(250, 190).Press().Hold(2).Move(250, 210).Hold(2).Move(250, 300).Hold(2).Release().Hold(2);
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	const GameOptions result = RunGameOptions(nullptr);
	// 250 is the label under the press at y 190; 300, whose rectangle begins at y 202, was only
	// dragged over.
	EXPECT_EQ(250, result.credits);
	EXPECT_EQ(1, result.density);
}

TEST_F(GameOptionsTest, BackKeepsTheEditsAndMarksMetal) {
	InputScript script(300);
	script.Click(128, 140).Hold(1).Click(300, 170).Hold(1).Click(40, 280).Hold(1).Click(460, 110).Hold(1);
	script.Move(kBackX, kButtonY).Press().Release().Hold(2);
	Use(script);
	const GameOptions result = RunGameOptions(nullptr);
	// Back is reported through metal alone: it becomes -1 while the other fields keep what was
	// clicked, so a caller has to test metal before it uses the record.
	EXPECT_EQ(-1, result.metal);
	EXPECT_EQ(2, result.oil);
	EXPECT_EQ(200, result.credits);
	EXPECT_TRUE(result.alien_tech);
	EXPECT_TRUE(result.fixed_bridgehead);
}

TEST_F(GameOptionsTest, ExitKeyAndDraggingOffDoNotLeave) {
	InputScript script(400);
	script.KeyDown(SDLK_ESCAPE).Hold(5).KeyUp(SDLK_ESCAPE);
	// OK pressed, dragged off and let go outside; slid back in while held it stays up.
	script.Move(kOkX, kButtonY).Press().Hold(2).Move(kOkX, 300).Hold(2).Move(kOkX, kButtonY).Hold(2).Release().Hold(2);
	script.Click(38, 102).Hold(2);  // metal Low, proving the screen is still up
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	const GameOptions result = RunGameOptions(nullptr);
	// Low is 0 and the default is 1, so a 0 shows that the click made after both attempts to leave
	// still reached the screen.
	EXPECT_EQ(0, result.metal) << "the screen was left before the last click";
}

}  // namespace

namespace {

TEST_F(GameOptionsTest, Screenshot) {
	if (!UseTreeLook()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(200);
	script.Click(300, 170).Hold(1).Move(kOkX, kButtonY).Press().Hold(1);
	script.on_pump = [&](int pump) {
		if (pump == 4) {
			EXPECT_TRUE(SaveScreenshot(gBuffer, "setup/game_options"));
		}
	};
	script.Release().Hold(1);
	Use(script);
	// The click at y 170 falls in the 200 label, y 162 to 181, so the result confirms that the
	// edit arrived before OK was let go.
	EXPECT_EQ(200, RunGameOptions(nullptr).credits);
}

}  // namespace
