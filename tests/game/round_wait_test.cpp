// The syncing screen the host shows while it waits for its clients' state records.
#include "game/round_wait.h"

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/input_script.h"
#include "game/mouse.h"
#include "tests/menus/screen_fixture.h"
#include "world/round_wait.h"

class RoundWaitTest : public ScreenTest {
protected:
	void TearDown() override {
		SetRoundWaitScreen(nullptr);
		ScreenTest::TearDown();
	}
	/// True when any pixel of the screen's middle band is lit.
	static bool MiddleLit() {
		for (int y = 225; y < 250; y++) {
			for (int x = 200; x < 440; x++) {
				if (Pixel(gScreen, x, y) != 0) return true;
			}
		}
		return false;
	}
};

TEST_F(RoundWaitTest, ShowsTheNoticeKeepsTheWindowAliveAndGivesThePointerBack) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated data tree";
	InstallRoundWaitScreen();
	const RoundWaitScreen* const screen = InstalledRoundWaitScreen();
	ASSERT_NE(nullptr, screen);
	InputScript script(100);
	int pumps = 0;
	script.on_pump = [&](int) { pumps++; };
	Use(script);

	gMouse->SetCursor(CURSOR_SELECT);
	EXPECT_FALSE(MiddleLit());
	screen->syncing();
	EXPECT_TRUE(MiddleLit());
	EXPECT_EQ(gGraphics.hand, gMouse->cursor);
	EXPECT_FALSE(gMouse->update_status_line);
	screen->pass();
	screen->pass();
	EXPECT_EQ(2, pumps);
	screen->done();
	EXPECT_TRUE(gMouse->update_status_line);
}
