// The preferences dialog in a running game, driven by a script: the sliders and the knob
// they show, Done writing only what changed into "orv.xml", Cancel putting everything back
// and writing nothing, a drag into Done, the typed name (its width, its "#", in hot seat
// and over a link), with a screenshot of the open dialog.

#include <string>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "game/game.h"
#include "game/text_input.h"
#include "net/msg_types.h"
#include "menus/preferences_dialog.h"
#include "tests/menus/setup_fixture.h"
#include "tests/world/engine_fixture.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// The dialog's corner on the 640 x 480 screen, and the places of its controls.
const int kLeft = 120, kTop = 29;
const int kSliderX = kLeft + 140;
const int kMusicY = kTop + 81, kSpeedY = kTop + 261;
const int kShadowsX = kLeft + 25 + 8, kShadowsY = kTop + 213 + 8;
const int kMusicMuteX = kLeft + 210 + 8, kMusicMuteY = kTop + 73 + 8;
const int kNameX = kLeft + 150, kNameY = kTop + 160;
const int kDoneX = kLeft + 208 + 38, kCancelX = kLeft + 118 + 38, kButtonY = kTop + 383 + 12;
/// The knob's colour on the stand-in sheet.
const Uint32 kKnobColour = 0xC0FFEE;

class PreferencesTest : public SetupTest {
protected:
	void SetUp() override {
		SetupTest::SetUp();
		saved_settings = gSettings;
		ASSERT_TRUE(UseLook()) << "no generated tree at " << ORV_TREE_DIR;
		original = ReadFile(std::string(ORV_TREE_DIR) + "/orv.xml");
		WriteFile("orv.xml", original);
		ASSERT_EQ(0, ReadSettings());
		gSettings.Enabled = false;
		gSettings.fonts_path = std::string(ORV_TREE_DIR) + "/fonts";
		map = new GameMap();
		map->NewMap(16);
		gGame = new Game(nullptr, map);
		player = new Player("Ada", nullptr, 1);
		player->InitMaps(map->size);
		gGame->players.Add(player);
		gGame->active_player = player;
		gInputText.clear();
		gInputLastChar = TEXT_KEY_NONE;
	}
	void TearDown() override {
		gGame->RemovePlayer(player);
		delete player;
		delete gGame;
		gGame = nullptr;
		delete map;
		gSettings = saved_settings;
		SetupTest::TearDown();
	}
	/// The tree's texts and the dialog's picture, with the stand-in sheet whose knob has a
	/// colour of its own.
	virtual bool UseLook() {
		if (!UseTreeText()) return false;
		LinkTree("gfx");
		Fill(gGraphics.hud_stuff, 412, 46, 14, 17, kKnobColour);
		return true;
	}
	/// A click held for a few passes, as a person clicks.
	static void ClickAt(InputScript& script, int x, int y) {
		script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(2);
	}
	/// The click that closes the dialog: it returns in the pass of the release.
	static void ClickToClose(InputScript& script, int x, int y) {
		script.Move(x, y).Hold(2).Press().Hold(2).Release();
	}
	/// The settings file as it stands, each line without its indentation (the writer
	/// indents in its own way; the values and their order are what counts).
	static std::string Settled(const std::string& text) {
		std::string out;
		bool line_start = true;
		for (const char c : text) {
			if (line_start && (c == ' ' || c == '\t')) continue;
			line_start = c == '\n';
			out += c;
		}
		return out;
	}
	/// Runs the dialog with the script; it must have used every step.
	void RunDialog(InputScript& script) {
		Use(script);
		ShowPreferencesDialog();
		EXPECT_TRUE(script.Finished());
		InstallInputScript(nullptr);
	}
	/// A settings text with one attribute's value replaced.
	static std::string WithValue(std::string text, const std::string& node, const std::string& from, const std::string& to) {
		const std::string old = "<" + node + " " + from;
		const size_t at = text.find(old);
		if (at == std::string::npos) return "no node " + node;
		text.replace(at, old.size(), "<" + node + " " + to);
		return text;
	}
	/// Lines of the log that tell of a write of the settings.
	static int Writes() { return CountLogLines("Saving option"); }

	Settings saved_settings;
	std::string original;
	GameMap* map = nullptr;
	Player* player = nullptr;
};

TEST_F(PreferencesTest, TheSlidersGiveTheirValuesAndShowTheirKnobs) {
	const struct {
		int offset, volume, speed;
	} drags[] = {{0, 0, 0}, {28, 56, 25}, {56, 112, 50}};
	for (const auto& d : drags) {
		EXPECT_EQ(d.volume, SliderVolume(d.offset)) << d.offset;
		EXPECT_EQ(d.speed, SliderScrollSpeed(d.offset)) << d.offset;
	}
	// The knob's left edge: a volume of 128 (shown 256) stands at the far right, 112 a
	// little left of it; a speed of 32 (shown 160) at 35.
	const struct {
		int shown, knob;
	} knobs[] = {{0, 0}, {256, 57}, {224, 50}, {160, 35}};
	for (const auto& k : knobs) {
		Fill(gBuffer, 0, 0, 640, 480, 0);
		DrawSlider(nullptr, 200, 100, k.shown, gBuffer);
		EXPECT_EQ(kKnobColour, Pixel(gBuffer, 200 - 6 + k.knob, 100 - 7)) << k.shown;
		if (k.knob > 0) {
			EXPECT_NE(kKnobColour, Pixel(gBuffer, 200 - 7 + k.knob, 100 - 7)) << k.shown;
		}
	}
}

/// The dialog with the tree's own sheet, for the screenshots.
class PreferencesLookTest : public PreferencesTest {
protected:
	bool UseLook() override { return UseTreeLook(); }
};

TEST_F(PreferencesLookTest, TheDialogAsAPlayerSeesIt) {
	InputScript script(2000);
	script.Hold(3);
	script.WaitUntil([] {
		SaveScreenshot(gBuffer, "preferences/open");
		return true;
	});
	ClickAt(script, kShadowsX, kShadowsY);
	ClickAt(script, kSliderX + 20, kMusicY);
	ClickAt(script, kNameX, kNameY);
	script.Tap(SDLK_x);
	script.WaitUntil([] {
		SaveScreenshot(gBuffer, "preferences/changed");
		return true;
	});
	ClickToClose(script, kCancelX, kButtonY);
	RunDialog(script);
	EXPECT_EQ(original, ReadFile("orv.xml"));
}

TEST_F(PreferencesTest, DoneWithoutChangesWritesNothing) {
	ClearLog();
	InputScript script(2000);
	script.Hold(3);
	ClickToClose(script, kDoneX, kButtonY);
	RunDialog(script);
	EXPECT_EQ(original, ReadFile("orv.xml"));
	EXPECT_EQ(0, Writes());
}

TEST_F(PreferencesTest, DoneWritesExactlyTheChangedSettings) {
	ClearLog();
	InputScript script(2000);
	// Music to 56 (the knob dragged 28 pixels in), shadows off, scroll speed to 50.
	script.Move(kSliderX + 10, kMusicY).Hold(2).Press().Hold(2).Move(kSliderX + 28, kMusicY).Hold(2).Release().Hold(2);
	ClickAt(script, kShadowsX, kShadowsY);
	ClickAt(script, kSliderX + 56, kSpeedY);
	ClickToClose(script, kDoneX, kButtonY);
	RunDialog(script);
	EXPECT_EQ(56, gSettings.MusicVol);
	EXPECT_FALSE(gSettings.EnableShadows);
	EXPECT_EQ(50, gSettings.ScrollSpeed);
	std::string expected = WithValue(original, "MusicVol", "Num=\"128\"", "Num=\"56\"");
	expected = WithValue(expected, "EnableShadows", "YN=\"Yes\"", "YN=\"No\"");
	expected = WithValue(expected, "ScrollSpeed", "Num=\"32\"", "Num=\"50\"");
	EXPECT_EQ(Settled(expected), Settled(ReadFile("orv.xml")));
	EXPECT_EQ(3, Writes());
}

TEST_F(PreferencesTest, CancelPutsEverythingBackAndWritesNothing) {
	ClearLog();
	const PreferenceValues before = TakePreferences();
	InputScript script(2000);
	ClickAt(script, kSliderX + 20, kMusicY);
	ClickAt(script, kShadowsX, kShadowsY);
	ClickAt(script, kMusicMuteX, kMusicMuteY);
	ClickAt(script, kSliderX, kSpeedY);
	ClickAt(script, kNameX, kNameY);
	script.Tap(SDLK_b).Tap(SDLK_o);
	ClickToClose(script, kCancelX, kButtonY);
	RunDialog(script);
	const PreferenceValues after = TakePreferences();
	EXPECT_EQ(before.music_vol, after.music_vol);
	EXPECT_EQ(before.shadows, after.shadows);
	EXPECT_EQ(before.music_mute, after.music_mute);
	EXPECT_EQ(before.scroll_speed, after.scroll_speed);
	EXPECT_EQ("Ada", player->name);
	EXPECT_EQ(original, ReadFile("orv.xml"));
	EXPECT_EQ(0, Writes());
}

TEST_F(PreferencesTest, APressOutsideDraggedIntoDoneCounts) {
	ClearLog();
	InputScript script(2000);
	ClickAt(script, kShadowsX, kShadowsY);
	script.Move(kDoneX - 120, kButtonY).Hold(2).Press().Hold(2).Move(kDoneX, kButtonY).Hold(2).Release();
	RunDialog(script);
	EXPECT_EQ(Settled(WithValue(original, "EnableShadows", "YN=\"Yes\"", "YN=\"No\"")), Settled(ReadFile("orv.xml")));
}

TEST_F(PreferencesTest, TheTypedNameLosesItsHashAndIsWrittenOnlyOutsideHotSeat) {
	const struct {
		bool hot_seat;
		bool link;
		bool written;
	} cases[] = {{false, false, true}, {true, false, false}, {false, true, true}};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "hot seat " << c.hot_seat << ", link " << c.link);
		WriteFile("orv.xml", original);
		gSettings.PlayerName = "Mechkommandant";
		player->name = "Ada";
		gGame->hot_seat = c.hot_seat;
		TestLink link(true);
		if (c.link) gGame->engine->network = &link.link;
		InputScript script(2000);
		ClickAt(script, kNameX, kNameY);
		// Three backspaces, then "Bo", Alt+quote ("#"), "b", Return.
		script.Tap(SDLK_BACKSPACE).Tap(SDLK_BACKSPACE).Tap(SDLK_BACKSPACE).Tap(SDLK_b).Tap(SDLK_o);
		script.KeyDown(SDLK_LALT).Tap(SDLK_QUOTE).KeyUp(SDLK_LALT).Tap(SDLK_b).Tap(SDLK_RETURN).Hold(2);
		ClickToClose(script, kDoneX, kButtonY);
		RunDialog(script);
		gGame->engine->network = nullptr;
		EXPECT_EQ("bob", player->name);
		const std::string file = ReadFile("orv.xml");
		EXPECT_EQ(c.written, file.find("<PlayerName Text=\"bob\"") != std::string::npos);
		EXPECT_EQ(c.written ? "bob" : "Mechkommandant", gSettings.PlayerName);
		const std::vector<std::string> sent = link.Sent();
		if (c.link) {
			ASSERT_EQ(1u, sent.size());
			EXPECT_EQ(std::to_string(MSG_RENAME_PLAYER) + ":1#bob", sent[0]);
		} else {
			EXPECT_TRUE(sent.empty());
		}
	}
}

TEST_F(PreferencesTest, TheNameIsCutToItsField) {
	InputScript script(4000);
	ClickAt(script, kNameX, kNameY);
	for (int i = 0; i < 40; ++i) script.Tap(SDLK_w);
	script.WaitUntil([] {
		SaveScreenshot(gBuffer, "preferences/long_name");
		return true;
	});
	script.Tap(SDLK_RETURN).Hold(2);
	ClickToClose(script, kDoneX, kButtonY);
	RunDialog(script);
	ASSERT_FALSE(player->name.empty());
	EXPECT_LE(gFontSet->GetTextLen(player->name + "_", FONT_NORMAL), 178);
	EXPECT_GT(gFontSet->GetTextLen(player->name + "w_", FONT_NORMAL), 178);
}

}  // namespace
