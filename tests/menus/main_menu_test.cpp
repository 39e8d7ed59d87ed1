// The main and multi-player menus, driven by scripted input: buttons act when let go over
// them, Escape must be let go before it ends the program again, and the multi-player
// menu's entries lead where they should.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/main_menu.h"
#include "tests/menus/screen_fixture.h"

namespace {

// Button centres on a 640 x 480 screen: x = 320 + 70 + 100, y = 240 + top + 14.
const int kButtonX = 490;
const int kSinglePlayerY = 204;
const int kMultiPlayerY = 239;
const int kAboutY = 344;
const int kExitY = 379;
const int kHotSeatNewY = 274;
const int kHotSeatLoadY = 309;
const int kBackY = 379;
// Back of the set-up screens.
const int kSetupBackX = 150;
const int kSetupBackY = 454;
const int kTcpHostY = 204;
const int kTcpClientY = 239;

/// What the back buffer shows, told apart by one pixel each.
enum Shown {
	SHOWN_MAIN,    ///< the about button is there
	SHOWN_MULTI,   ///< no about button
	SHOWN_DIALOG,  ///< an OK button
};

class MenuTest : public ScreenTest {
protected:
	/// Records each change of what is shown, pump by pump.
	void Watch(InputScript& script) {
		script.on_pump = [this](int) {
			Shown now = Pixel(gBuffer, 400, 340) != 0 ? SHOWN_MAIN : SHOWN_MULTI;
			if (Pixel(gBuffer, 380, 335) == face::kDialogUp || Pixel(gBuffer, 380, 335) == face::kDialogDown) {
				now = SHOWN_DIALOG;
			}
			if (shown.empty() || shown.back() != now) shown.push_back(now);
			exit_pressed_seen = exit_pressed_seen || Pixel(gBuffer, 395, 370) == face::kMenuDown;
		};
	}
	std::vector<Shown> shown;
	bool exit_pressed_seen = false;
};

TEST_F(MenuTest, ExitActsWhenLetGoOverIt) {
	InputScript script(100);
	script.Move(kButtonX, kExitY).Press().Hold(3).Release().Hold(5);
	Use(script);
	Watch(script);
	SDL_SetAlpha(gGraphics.dim_overlay, 0, 255);
	RunMainMenu();
	EXPECT_EQ(6, script.Pumps()) << "left in the pass that saw the button up";
	EXPECT_TRUE(exit_pressed_seen);
	EXPECT_EQ(50, gGraphics.dim_overlay->format->alpha) << "the shadow surface is reset on leaving";
	EXPECT_EQ(std::vector<Shown>{SHOWN_MAIN}, shown);
}

TEST_F(MenuTest, DraggingOffAButtonCancelsIt) {
	InputScript script(200);
	script.Move(kButtonX, kExitY).Press().Hold(2).Move(kButtonX, 450).Hold(2);
	script.Move(kButtonX, kExitY).Hold(2).Release().Hold(2);  // back over it, still held: no action
	script.Move(100, 450).Press().Hold(2).Move(kButtonX, kExitY).Release().Hold(2);  // pressed elsewhere
	script.KeyDown(SDLK_ESCAPE);
	Use(script);
	Watch(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished()) << "left before Escape";
	EXPECT_TRUE(exit_pressed_seen);
	EXPECT_EQ(face::kMenuUp, Pixel(gBuffer, 395, 370)) << "drawn not pressed again";
}

TEST_F(MenuTest, AWindowCloseRequestDoesNotEndTheMenu) {
	SDL_Event quit{};
	quit.type = SDL_QUIT;
	InputScript script(100);
	script.Event(quit).Hold(10).KeyDown(SDLK_ESCAPE);
	Use(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished());
}

TEST_F(MenuTest, EscapeHeldAcrossAReturnMustBeLetGoFirst) {
	InputScript script(300);
	script.Move(kButtonX, kMultiPlayerY).Press().Release().Hold(3);
	script.KeyDown(SDLK_ESCAPE).Hold(20);  // leaves the multi-player menu at once, not the program
	script.KeyUp(SDLK_ESCAPE).Hold(2).KeyDown(SDLK_ESCAPE);
	Use(script);
	Watch(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished()) << "the held Escape ended the program";
	// The pointer rested on the multi-player button all along: it did not open the menu again.
	EXPECT_EQ((std::vector<Shown>{SHOWN_MAIN, SHOWN_MULTI, SHOWN_MAIN}), shown);
}

TEST_F(MenuTest, SinglePlayerComesBackToTheMainMenu) {
	InputScript script(100);
	// Escape leaves the single-player menu; let go and pressed again it ends the program.
	script.Move(kButtonX, kSinglePlayerY).Press().Release().Hold(3).KeyDown(SDLK_ESCAPE).Hold(3);
	script.KeyUp(SDLK_ESCAPE).Hold(2).KeyDown(SDLK_ESCAPE);
	Use(script);
	Watch(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<Shown>{SHOWN_MAIN, SHOWN_MULTI, SHOWN_MAIN}), shown) << "the single-player menu has no about button either";
}

TEST_F(MenuTest, TcpButtonsOnlyShowTheNotice) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	for (const int tcp_y : {kTcpHostY, kTcpClientY}) {
		shown.clear();
		InputScript script(400);
		script.Move(kButtonX, kMultiPlayerY).Press().Release().Hold(3);
		script.Move(kButtonX, tcp_y).Press().Hold(3).Release().Hold(3);  // the notice opens on the press
		script.Move(300, 320).Press().Release().Hold(3);                  // its OK
		script.Move(kButtonX, kBackY).Press().Release().Hold(3);          // Back: here it is Exit
		script.KeyDown(SDLK_ESCAPE);
		Use(script);
		Watch(script);
		RunMainMenu();
		EXPECT_TRUE(script.Finished()) << "the TCP/IP button left the multi-player menu";
		EXPECT_EQ((std::vector<Shown>{SHOWN_MAIN, SHOWN_MULTI, SHOWN_DIALOG, SHOWN_MULTI, SHOWN_MAIN}), shown);
		InstallInputScript(nullptr);
	}
}

TEST_F(MenuTest, HotSeatEntriesLeadBackAsTheyShould) {
	// After the entry (and Back on the load screen or the hot-seat player screen) a click where the
	// multi-player menu has Back and the main menu Exit, then Escape: only a multi-player
	// menu shown again gets as far as the Escape.
	struct Case {
		int entry_y;
		bool multi_player_again;
	};
	const Case cases[] = {
		{kHotSeatLoadY, true},  // Back on the load screen: the multi-player menu again
		{kHotSeatNewY, false},  // a hot-seat game (or its abandoned set-up): the main menu
	};
	for (const Case& c : cases) {
		shown.clear();
		InputScript script(300);
		script.Move(kButtonX, kMultiPlayerY).Press().Release().Hold(3);
		script.Move(kButtonX, c.entry_y).Press().Release().Hold(3);
		// The load screen's own Back first.
		if (c.multi_player_again) script.Move(400, 455).Press().Release().Hold(3);
		if (c.entry_y == kHotSeatNewY) script.Move(kSetupBackX, kSetupBackY).Press().Release().Hold(3);
		script.Move(kButtonX, kBackY).Press().Release().Hold(3);
		script.KeyDown(SDLK_ESCAPE);
		Use(script);
		Watch(script);
		RunMainMenu();
		EXPECT_EQ(c.multi_player_again, script.Finished()) << c.entry_y;
		EXPECT_EQ((std::vector<Shown>{SHOWN_MAIN, SHOWN_MULTI, SHOWN_MAIN}), shown) << c.entry_y;
		InstallInputScript(nullptr);
	}
}

TEST_F(MenuTest, APressOnTheUnitPictureShowsAnotherOne) {
	StandInUnitTypes types(3, 2);
	std::vector<Uint32> pictures;
	InputScript script(300);
	script.on_pump = [&](int) {
		const Uint32 now = Pixel(gBuffer, 20, 190);
		if (pictures.empty() || pictures.back() != now) pictures.push_back(now);
	};
	script.Hold(3);
	for (int i = 0; i < 4; ++i) script.Move(100 + i, 300).Press().Hold(2).Release().Hold(2);
	script.Move(335, 421).Press().Release().Hold(2);  // the corner of the area: still the picture
	script.Move(336, 300).Press().Release().Hold(2);  // just beside it: nothing
	script.KeyDown(SDLK_ESCAPE);
	Use(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(6u, pictures.size()) << "one picture at the start and one per press";
}

TEST_F(MenuTest, TheAboutBoxOpensOnReleaseAndComesBack) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(300);
	script.Move(kButtonX, kAboutY).Press().Release().Hold(3);
	script.Move(300, 320).Press().Release().Hold(3);  // OK
	script.KeyDown(SDLK_ESCAPE);                      // Escape-ready stays set across the about box
	Use(script);
	Watch(script);
	RunMainMenu();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ((std::vector<Shown>{SHOWN_MAIN, SHOWN_DIALOG, SHOWN_MAIN}), shown);
}

}  // namespace
