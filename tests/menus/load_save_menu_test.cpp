// The load/save menu: which files it lists, the slot a click selects, Load with a full and
// an empty slot, the page arrows at both ends, and in a game the name taken over and typed,
// Save, Save without a slot, a save that fails, Exit and Escape.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/string_list.h"
#include "game/game.h"
#include "game/savegame.h"
#include "game/text_input.h"
#include "menus/load_save_menu.h"
#include "tests/menus/screen_fixture.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// Points inside the screen's parts (the dialog fills the 640 x 480 window).
const int kLoadX = 560, kSaveX = 180, kExitX = 290, kBackX = 400, kButtonsY = 455;
const int kPrevX = 45, kNextX = 75;

/// A point inside slot position p of the page.
void ClickSlot(InputScript& script, int p) {
	script.Click(p >= 5 ? 500 : 100, 80 + 75 * (p % 5)).Hold(1);
}

class LoadSaveMenuTest : public ScreenTest {
protected:
	void SetUp() override {
		ScreenTest::SetUp();
		mkdir("saves", 0755);
		gSettings.saves_path = "saves";
		gSaveSelection = "untouched";
		gInputText.clear();
	}
	void TearDown() override {
		EndGame();
		ScreenTest::TearDown();
	}
	/// A save file of the slot holding a game with the name, written by the game itself.
	void WriteSave(const std::string& file, const std::string& name) {
		const bool running = game != nullptr;
		if (!running) StartGame();
		const std::vector<uint8_t> bytes = SavegameBytes(*game, name, "01.02.26 10:00:00");
		ASSERT_TRUE(WriteFileSafely("saves/" + file, bytes));
		if (!running) EndGame();
	}
	/// A running game of one player on an empty map.
	void StartGame() {
		map = new GameMap();
		map->NewMap(16);
		game = new Game(nullptr, map);
		gGame = game;
		player = new Player("Lin", nullptr, 1);
		player->InitMaps(16);
		game->players.Add(player);
		game->active_player = player;
	}
	void EndGame() {
		if (!game) return;
		game->RemovePlayer(player);
		delete player;
		delete game;
		delete map;
		game = nullptr;
		gGame = nullptr;
		map = nullptr;
	}
	/// The name in the slot's header, "-" when it holds no save.
	static std::string NameIn(int slot) {
		std::string name;
		return ReadSavegameHeader(SaveSlotFileName(slot), nullptr, &name, nullptr) ? name : "-";
	}

	GameMap* map = nullptr;
	Game* game = nullptr;
	Player* player = nullptr;
};

TEST_F(LoadSaveMenuTest, ListsOnlySaveFilesAndFindsEachSlotsFile) {
	WriteSave("savegame003.sav", "Three");
	WriteSave("savegame000.sav", "Zero");
	WriteSave("savegame101.sav", "Past");
	WriteFile("saves/notes.txt", "not a save");
	WriteFile("saves/sav", "x");
	WriteFile("saves/a.sav", "x");
	StringList* const files = ListSaveFiles();
	int saves = 0;
	for (int i = 0; i < files->count; ++i) {
		EXPECT_NE("notes.txt", files->items[i]);
		saves++;
	}
	EXPECT_EQ(5, saves);
	EXPECT_EQ("savegame003.sav", SaveFileOfSlot(*files, 3));
	for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
		if (slot != 3) {
			EXPECT_EQ("", SaveFileOfSlot(*files, slot)) << slot;
		}
	}
	delete files;
	// The hit rows: 75 pixels apart, both columns, nothing between them.
	EXPECT_EQ(0, SaveSlotAt(15, 46));
	EXPECT_EQ(0, SaveSlotAt(219, 117));
	EXPECT_EQ(1, SaveSlotAt(100, 121));
	EXPECT_EQ(9, SaveSlotAt(622, 417));
	EXPECT_EQ(-1, SaveSlotAt(300, 100));
	EXPECT_EQ(-1, SaveSlotAt(100, 420));
}

TEST_F(LoadSaveMenuTest, LoadGivesTheSelectedSlotsFileOrNothing) {
	WriteSave("savegame003.sav", "Three");
	const struct {
		int position;
		const char* selection;
	} cases[] = {{2, "savegame003.sav"}, {0, ""}};
	for (const auto& c : cases) {
		InputScript script(300);
		ClickSlot(script, c.position);
		script.Click(kLoadX, kButtonsY).Hold(1);
		Use(script);
		EXPECT_EQ(1, RunLoadSaveMenu(false)) << c.position;
		EXPECT_EQ(c.selection, gSaveSelection) << c.position;
		InstallInputScript(nullptr);
	}
	// Load without a slot does nothing; Back leaves.
	InputScript script(300);
	script.Click(kLoadX, kButtonsY).Hold(1).Click(kBackX, kButtonsY).Hold(1);
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(false));
}

TEST_F(LoadSaveMenuTest, ThePageArrowsStopAtTheFirstAndTheLastPage) {
	WriteSave("savegame001.sav", "One");
	WriteSave("savegame100.sav", "Hundred");
	const struct {
		SDLKey none;
		int arrow_x;
		int presses;
		int position;
		const char* selection;
	} cases[] = {{SDLK_UNKNOWN, kPrevX, 2, 0, "savegame001.sav"}, {SDLK_UNKNOWN, kNextX, 12, 9, "savegame100.sav"},
		{SDLK_UNKNOWN, kNextX, 9, 9, "savegame100.sav"}, {SDLK_UNKNOWN, kNextX, 8, 9, ""}};
	for (const auto& c : cases) {
		InputScript script(600);
		for (int i = 0; i < c.presses; ++i) script.Click(c.arrow_x, kButtonsY).Hold(1);
		ClickSlot(script, c.position);
		script.Click(kLoadX, kButtonsY).Hold(1);
		Use(script);
		EXPECT_EQ(1, RunLoadSaveMenu(false)) << c.presses;
		EXPECT_EQ(c.selection, gSaveSelection) << c.presses;
		InstallInputScript(nullptr);
	}
}

TEST_F(LoadSaveMenuTest, InAGameTheSlotsNameIsTakenOverTypedAndSaved) {
	StartGame();
	WriteSave("savegame003.sav", "Old");
	InputScript script(600);
	script.Click(kSaveX, kButtonsY).Hold(1);  // Save without a slot: nothing
	ClickSlot(script, 2);
	script.WaitUntil([] { return gInputText == "Old"; });
	script.Tap(SDLK_x).Hold(2).Tap(SDLK_BACKSPACE).Hold(2).Tap(SDLK_b).Hold(2);
	script.Click(kSaveX, kButtonsY).Hold(2);
	bool saved_empty_slot = false;
	script.on_pump = [&](int) { saved_empty_slot = saved_empty_slot || NameIn(1) != "-"; };
	script.Tap(SDLK_ESCAPE);
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(true));
	EXPECT_EQ("Oldb", NameIn(3));
	EXPECT_EQ(3, gSaveSlot);
	EXPECT_FALSE(saved_empty_slot);
	EXPECT_EQ("", gInputText);
	EXPECT_FALSE(game->leave);
	EXPECT_TRUE(game->map_dirty && game->hud_dirty);
}

TEST_F(LoadSaveMenuTest, AFailedSaveIsTriedOnceAndShownToThePlayer) {
	ASSERT_TRUE(UseTreeFonts()) << "no generated tree at " << ORV_TREE_DIR;  // the notice's text
	StartGame();
	gSettings.saves_path = "no_such_folder";  // nothing can be written there
	ClearLog();
	InputScript script(600);
	ClickSlot(script, 0);
	script.Click(kSaveX, kButtonsY).Hold(3);
	// The notice's OK button, in the middle of the window.
	bool notice_seen = false;
	script.on_pump = [&](int) { notice_seen = notice_seen || Pixel(gScreen, 325, 320) == face::kDialogUp; };
	// Return closes the notice; the pointer then rests on Save for a while.
	script.Tap(SDLK_RETURN).Hold(30).Tap(SDLK_ESCAPE);
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(true));
	EXPECT_EQ(1, CountLogLines("Can't open Savefile \"savegame1.sav\" for writing"));
	EXPECT_TRUE(notice_seen);
	EXPECT_NE(face::kDialogUp, Pixel(gScreen, 325, 320)) << "the notice was not taken away";
}

TEST_F(LoadSaveMenuTest, AnEmptySlotStartsWithAnEmptyNameCutToFifteen) {
	StartGame();
	InputScript script(900);
	ClickSlot(script, 6);
	for (int i = 0; i < 20; ++i) script.Tap(SDLK_a).Hold(1);
	script.Click(kSaveX, kButtonsY).Hold(2).Click(kBackX, kButtonsY).Hold(1);
	gInputText = "left over";
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(true));
	EXPECT_EQ(std::string(kMaxSaveNameShown, 'a'), NameIn(7));
}

TEST_F(LoadSaveMenuTest, OutsideAGameAFinishedGamesTimerFlagRedrawsNothing) {
	// A broken save logs its refusal each time its slot is drawn.
	WriteFile("saves/savegame001.sav", "broken");
	ClearLog();
	gTimer200ms = true;
	InputScript script(300);
	script.Hold(20).Click(kBackX, kButtonsY).Hold(1);
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(false));
	gTimer200ms = false;
	EXPECT_EQ(1, CountLogLines("Can't open Savegame: savegame001.sav"));
}

TEST_F(LoadSaveMenuTest, ExitLeavesTheGame) {
	StartGame();
	InputScript script(300);
	script.Click(kExitX, kButtonsY).Hold(1);
	Use(script);
	EXPECT_EQ(-1, RunLoadSaveMenu(true));
	EXPECT_TRUE(game->leave);
}

}  // namespace
