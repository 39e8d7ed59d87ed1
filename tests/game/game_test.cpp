// The game session's message list as far as it runs without the game screen: every line
// goes to the debug log, positioned ones with their field and the jump key.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/key_bindings.h"
#include "core/settings.h"
#include "game/game.h"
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
