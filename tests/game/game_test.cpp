// The game session's message list as far as it runs without the game screen: every line
// goes to the debug log, positioned ones with their field and the jump key.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/key_bindings.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/support/temp_folder.h"
#include "world/game_map.h"

namespace {

/// A game on an empty map in a fresh folder with its own log.
class GameMessageTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		saved_jump_key = gKeyJumpToAction;
		gKeyJumpToAction = SDLK_F1;
		gGame = new Game(nullptr, &map);
	}
	void TearDown() override {
		delete gGame;
		gGame = nullptr;
		gKeyJumpToAction = saved_jump_key;
		FolderTest::TearDown();
	}
	GameMap map;
	int saved_jump_key = 0;
};

TEST_F(GameMessageTest, LinesReachTheLogOnlyInDebugMode) {
	gGame->AddMessage("not logged");
	gSettings.EnableDebug = true;
	gGame->AddMessage("Tank is ready");
	gGame->AddMessageAt("Tank Detected", 3, 41);
	gGame->AddMessageTextAt(nullptr, 1, 1);
	const std::vector<std::string> expected = {"(DD): Tank is ready", "(DD): [3,41] Tank Detected (F1)"};
	EXPECT_EQ(expected, ReadLogLines("orvs.log"));
}

TEST_F(GameMessageTest, LongTextsAreCutAfter500Characters) {
	gSettings.EnableDebug = true;
	gGame->AddMessageText(std::string(600, 'x').c_str());
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	ASSERT_EQ(1u, lines.size());
	EXPECT_EQ("(DD): " + std::string(500, 'x'), lines[0]);
}

}  // namespace

namespace {

TEST_F(GameMessageTest, MessagesAreListedCutAndPositionedOnesSetTheJumpTarget) {
	gGame->AddMessageText(std::string(600, 'x').c_str());
	ASSERT_EQ(1, gGame->messages.count);
	EXPECT_EQ(500u, gGame->messages[0]->text.size());
	EXPECT_EQ(600, gGame->messages[0]->length);
	EXPECT_EQ(-1, gGame->last_message_x);
	gGame->AddMessageAt("Tank Detected", 3, 41);
	EXPECT_EQ(3, gGame->last_message_x);
	EXPECT_EQ(41, gGame->last_message_y);
	// A later plain message keeps the target.
	gGame->AddMessage("Tank is ready");
	EXPECT_EQ(3, gGame->last_message_x);
	EXPECT_EQ(3, gGame->messages.count);
}

/// The timer flags for a run of passes, each pass after the given number of ticks.
std::string FlagsFor(const std::vector<int>& ticks_per_pass) {
	gTimerCounter = 0;
	gTimerLastCounter = 0;
	gTimerTicks = 0;
	std::string flags;
	for (int ticks : ticks_per_pass) {
		gTimerCounter += ticks;
		Game::UpdateTimers();
		flags += std::string(gTimer50ms ? "5" : "-") + (gTimer100ms ? "1" : "-") + (gTimer200ms ? "2" : "-") + " ";
	}
	return flags;
}

TEST(GameTimers, EveryChangeCountsOnceAndTheSlowFlagsFollowTheCount) {
	const struct {
		std::vector<int> ticks;
		const char* flags;
	} cases[] = {
		{{0, 0}, "--- --- "},
		{{1, 1, 1, 1}, "51- 5-- 512 5-- "},
		{{3, 0, 5, 1}, "51- --- 5-- 512 "},  // several ticks between passes count once
		{{1, 1, 1, 1, 1, 1, 1, 1}, "51- 5-- 512 5-- 51- 5-- 512 5-- "},
	};
	for (const auto& c : cases) EXPECT_EQ(c.flags, FlagsFor(c.ticks));
}

TEST(GameTimers, TheCallbackCountsAndRepeats) {
	gTimerCounter = 7;
	EXPECT_EQ(50u, TimerCallback(50, nullptr));
	EXPECT_EQ(8, gTimerCounter.load());
}

TEST_F(GameMessageTest, TheBlinkingColourFallsInTenStepsAndRisesAgain) {
	EXPECT_EQ(0xFFFFFFu, gGame->blink_colour);
	for (int i = 0; i < 9; i++) gGame->UpdateBlinkColour();
	EXPECT_EQ(0xA5A5A5u, gGame->blink_colour);
	gGame->UpdateBlinkColour();
	EXPECT_EQ(0x9B9B9Bu, gGame->blink_colour);  // the tenth step turns it at 0xA0A0A0
	gGame->UpdateBlinkColour();
	EXPECT_EQ(0xA5A5A5u, gGame->blink_colour);
}

TEST(HudState, ANewHudHasEveryToggleOffTheVideoOnAndFullZoom) {
	const Hud hud;
	unsigned char bytes[sizeof(Hud)];
	std::memcpy(bytes, &hud, sizeof bytes);
	for (int i = 0; i <= 24; i++) EXPECT_EQ(i == 13 ? 1 : 0, bytes[i]) << "byte " << i;
	int32_t ints[4];
	std::memcpy(ints, bytes + 28, sizeof ints);
	EXPECT_EQ(64, ints[0]);
	EXPECT_EQ(64, ints[1]);
	EXPECT_EQ(0, ints[2]);
	EXPECT_EQ(0, ints[3]);
	EXPECT_EQ(0, bytes[44]);
	EXPECT_EQ(0, bytes[45]);
}

TEST(HudState, TheFieldsLieWhereSaveGamesKeepThem) {
	Hud hud;
	hud.survey = 1;
	hud.lock = 1;
	hud.log_pressed = 1;
	hud.zoom = 0x11223344;
	hud.offset_y = -2;
	hud.end_hover = 1;
	unsigned char bytes[sizeof(Hud)];
	std::memcpy(bytes, &hud, sizeof bytes);
	EXPECT_EQ(1, bytes[10]);
	EXPECT_EQ(1, bytes[11]);
	EXPECT_EQ(1, bytes[24]);
	EXPECT_EQ(0x44, bytes[28]);
	EXPECT_EQ(0x11, bytes[31]);
	EXPECT_EQ(0xFE, bytes[40]);
	EXPECT_EQ(0xFF, bytes[43]);
	EXPECT_EQ(1, bytes[45]);
}

}  // namespace
