// The selected vehicle's screens by pixel and by scripted mouse: the symbol rows and
// coloured numbers of the values panel, the command menu's place and its press, drag and
// release, and the information page's Done button.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "game/mouse.h"
#include "tests/game/map_view_fixture.h"

namespace {

class VehicleMenuGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		StartScreenGame(32);
		SeeAll(players[0]);
		gGraphics.object_menu = Solid(882, 42, 0x808080);
		gGraphics.hud_stuff = Solid(640, 480, 0x404040);
		gGraphics.hud = Solid(640, 480, 0);
		for (SDL_Surface** cursor : {&gGraphics.hand, &gGraphics.help, &gGraphics.no, &gGraphics.select}) *cursor = Solid(16, 16, 0);
		gMouse = new Mouse();
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
		gMenuPressedItem = -1;
	}
	void TearDown() override {
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		MapViewTest::TearDown();
	}
	/// One pass of the game loop's menu step.
	void MenuPass(Vehicle* vehicle) {
		PumpEvents();
		gMouse->UpdatePos();
		vehicle->ShowMenu();
	}
	/// Menu passes until the script is done, and two more.
	void RunMenu(Vehicle* vehicle) {
		for (int i = 0; i < 200 && !script.Finished(); i++) MenuPass(vehicle);
		MenuPass(vehicle);
		MenuPass(vehicle);
	}
	/// The middle of entry k of the vehicle's menu.
	static int EntryY(const Vehicle* vehicle, int k) { return vehicle->GetMenuRect().y + 22 * k + 10; }
	InputScript script;
};

struct LayoutCase {
	int symbol_width, width, maximum;
	int count, step, spacing;
};

TEST_F(VehicleMenuGuiTest, SymbolRowsSqueezeThenHalveAndNumbersTakeTheirColour) {
	const LayoutCase cases[] = {
		{6, 70, 30, 15, 2, 4},   // 4 x 30 is too wide, 15 at spacing 4 fit
		{6, 70, 10, 10, 1, 6},   // room enough at the symbol's width
		{6, 70, 14, 14, 1, 5},
		{7, 70, 0, 0, 1, 7},     // nothing to show
		{6, -5, 8, 0, 256, 6},   // no room at all: the row vanishes, no endless halving
	};
	for (const LayoutCase& c : cases) {
		const SymbolLayout layout = LayOutSymbols(c.symbol_width, c.width, c.maximum);
		EXPECT_EQ(layout.count, c.count) << c.maximum << " in " << c.width;
		if (c.count > 0) {
			EXPECT_EQ(layout.step, c.step) << c.maximum << " in " << c.width;
			EXPECT_EQ(layout.spacing, c.spacing) << c.maximum << " in " << c.width;
		}
	}
	EXPECT_EQ(NumberFont(10, 20), FONT_SMALL_YELLOW) << "10 is not above 20/2";
	EXPECT_EQ(NumberFont(11, 20), FONT_SMALL_GREEN);
	EXPECT_EQ(NumberFont(5, 20), FONT_SMALL_RED);
	EXPECT_EQ(NumberFont(0, 0), FONT_SMALL_RED) << "a zero maximum";
	// Hit points pick their pair by share: 10 of 20 draws the yellow full symbol (x 26).
	SDL_Surface* const sheet = gGraphics.hud_stuff;
	SDL_Rect yellow = {26, 98, 6, 9};
	SDL_FillRect(sheet, &yellow, 0xDDDD00);
	SDL_Rect green = {14, 98, 6, 9};
	SDL_FillRect(sheet, &green, 0x00DD00);
	SDL_FillRect(gBuffer, nullptr, 0);
	Vehicle::DrawSymbols(1, 100, 100, 70, 10, 20, gBuffer);
	EXPECT_EQ(BufferPixel(101, 101), 0xDDDD00u);
	Vehicle::DrawSymbols(1, 100, 120, 70, 11, 20, gBuffer);
	EXPECT_EQ(BufferPixel(101, 121), 0x00DD00u);
	Vehicle::DrawSymbols(1, 100, 140, 70, 0, 0, gBuffer);  // zero maxima draw nothing and survive
	EXPECT_EQ(BufferPixel(101, 141), 0u);
}

TEST_F(VehicleMenuGuiTest, ALargeSymbolRowMarksTheTypesOwnValueWithARedLine) {
	SDL_FillRect(gBuffer, nullptr, 0);
	// 14 symbols of kind 0 (11 px wide), the type's own value 12: a divider before the 13th.
	Vehicle::DrawSymbolsBig(0, 10, 10, 300, 14, 12, gBuffer);
	int red = 0;
	for (int x = 10; x < 320; x++) red += BufferPixel(x, 12) == 0xFC0000u;
	EXPECT_EQ(red, 1);
	SDL_FillRect(gBuffer, nullptr, 0);
	Vehicle::DrawSymbolsBig(0, 10, 10, 300, 12, 12, gBuffer);  // not upgraded: no divider
	red = 0;
	for (int x = 10; x < 320; x++) red += BufferPixel(x, 12) == 0xFC0000u;
	EXPECT_EQ(red, 0);
}

TEST_F(VehicleMenuGuiTest, TheMenuStaysOnTheScreen) {
	Vehicle* const hover = Drive(V_HOVER, 3, 3);
	gGame->hud->offset_x = gGame->hud->offset_y = 0;
	SDL_Rect rect = hover->GetMenuRect();
	EXPECT_EQ(rect.x, hover->GetScreenPosX() + 64) << "right of the unit";
	EXPECT_EQ(rect.h, 44) << "help and done";
	EXPECT_EQ(rect.y, hover->GetScreenPosY() - (44 - 64) / 2);
	EXPECT_TRUE(hover->MouseOverMenu(rect.x + rect.w, rect.y + rect.h)) << "both ends are inside";
	EXPECT_FALSE(hover->MouseOverMenu(rect.x + rect.w + 1, rect.y));
	Vehicle* const right = Drive(V_HOVER, 6, 1);
	gGame->hud->offset_y = 80;  // its field lies partly above the window
	rect = right->GetMenuRect();
	EXPECT_EQ(rect.x, right->GetScreenPosX() - 42) << "at the right edge it opens on the left";
	EXPECT_EQ(rect.y, 24) << "near the top it starts at 24";
	Vehicle* const low = Drive(V_HOVER, 2, 6);
	gGame->hud->offset_y = 0;
	rect = low->GetMenuRect();
	EXPECT_LE(rect.y + rect.h, 480 - 24) << "near the bottom it ends 24 above the edge";
	Vehicle* const big = Drive(V_BIG_CONSTRUCTOR, 2, 3);
	const int one = big->GetMenuRect().x;
	big->is_building = 1;
	EXPECT_EQ(big->GetMenuRect().x, one + 64) << "a big site is twice as wide";
}

TEST_F(VehicleMenuGuiTest, AnEntryActsOnlyWhenLetGoOverTheMenu) {
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	gGame->selected_vehicle = tank;
	const int x = tank->GetMenuRect().x + 20;
	// Entries: attack, sentry, help, done.
	tank->menu_active = 1;
	script.Move(x, EntryY(tank, 0)).Press().Hold(2).Move(x, EntryY(tank, 3)).Hold(2).Release().Hold(2);
	RunMenu(tank);
	EXPECT_EQ(tank->attack_mode, 0) << "pressed on attack, let go on done";
	EXPECT_EQ(tank->menu_active, 0);

	tank->menu_active = 1;
	script.Move(x, EntryY(tank, 0)).Press().Hold(2).Move(x + 100, EntryY(tank, 0)).Hold(2).Release().Hold(2);
	script.Move(x, EntryY(tank, 0)).Hold(2);
	RunMenu(tank);
	EXPECT_EQ(tank->menu_active, 1) << "dragged off the menu: nothing happens";
	EXPECT_EQ(tank->attack_mode, 0);

	script.Move(x, EntryY(tank, 0)).Press().Hold(2).Release().Hold(2);
	RunMenu(tank);
	EXPECT_EQ(tank->attack_mode, 1);
	EXPECT_EQ(tank->menu_active, 0);

	tank->menu_active = 1;
	script.Move(x, EntryY(tank, 1)).Press().Hold(2).Release().Hold(2);
	RunMenu(tank);
	EXPECT_EQ(tank->wachpost, 1) << "sentry";
	// The sentry entry is drawn pressed while on duty: the sheet's second row.
	SDL_Rect pressed_row = {84, 21, 42, 21};
	SDL_FillRect(gGraphics.object_menu, &pressed_row, 0x00FF00);
	tank->menu_active = 1;
	script.Move(x + 200, 10).Hold(1);
	RunMenu(tank);
	EXPECT_EQ(BufferPixel(x, EntryY(tank, 1)), 0x00FF00u);
}

TEST_F(VehicleMenuGuiTest, TheHelpPageClosesOnDoneLetGoAndWhenTheVehicleGoes) {
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	gGame->selected_vehicle = tank;
	// A press on Done alone does not close it; letting go over Done does, even after a
	// press outside it.
	script.Move(500, 460).Press().Hold(5).Move(100, 100).Release().Hold(3);
	script.Press().Hold(2).Move(500, 460).Release().Hold(20);
	tank->ShowHelp();
	EXPECT_FALSE(script.Finished()) << "the page closed before the release over Done";
	const int before = script.Pumps();
	EXPECT_GE(before, 13);
	// Without the page's picture the background is black.
	EXPECT_EQ(BufferPixel(400, 300), 0u);
	// The game takes the vehicle away while the page is open: the page ends by itself.
	script.on_pump = [&](int pump) {
		if (pump > before + 30) gGame->selected_vehicle = nullptr;
	};
	const int at = script.Pumps();
	tank->ShowHelp();
	EXPECT_LT(script.Pumps(), at + 40);
	// The help cursor opens the page of a vehicle that is not selected: it waits for Done.
	script.on_pump = nullptr;
	Vehicle* const other = Drive(V_HOVER, 6, 6);
	script.Hold(5).Move(500, 460).Press().Hold(1).Release().Hold(3);
	const int start = script.Pumps();
	other->ShowHelp();
	EXPECT_GE(script.Pumps(), start + 7) << "the page waited for Done";
	// ... and ends when the engine destroys that vehicle.
	script.Hold(50);
	const int open = script.Pumps();
	script.on_pump = [&](int pump) {
		if (pump == open + 3) engine->DestroyObject(Offset(6, 6), false);
	};
	other->ShowHelp();
	EXPECT_LT(script.Pumps(), open + 10);
}

/// The pixels of a 32-bit surface that have the colour.
int CountColour(const SDL_Surface* surface, Uint32 colour) {
	int count = 0;
	for (int y = 0; y < surface->h; y++) {
		const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < surface->w; x++) count += (row[x] & 0xFFFFFF) == colour ? 1 : 0;
	}
	return count;
}

TEST_F(VehicleMenuGuiTest, TheHelpPageShowsNoPixelOfTheGameScreenUnderTheCursor) {
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	gGame->selected_vehicle = tank;
	// The game screen, in a colour of its own, with the cursor last drawn on the screen at
	// 200, 200 after a move.
	const Uint32 kGameColour = 0x5A7A3C;
	SDL_FillRect(gBuffer, nullptr, kGameColour);
	SDL_FillRect(gScreen, nullptr, kGameColour);
	script.Move(200, 200);
	PumpEvents();
	gMouse->Show();
	gMouse->SetCursor(CURSOR_HAND);
	gMouse->Draw(true, gScreen);
	// The page opens where the cursor stands; the pointer moves on, then Done.
	script.Move(230, 220).Hold(3).Move(240, 260).Hold(3).Move(500, 460).Press().Hold(1).Release();
	int most_seen = 0;
	script.on_pump = [&](int) { most_seen = std::max(most_seen, CountColour(gScreen, kGameColour)); };
	tank->ShowHelp();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(0, most_seen) << "pixels of the game screen on the page";
}

TEST_F(VehicleMenuGuiTest, ALongBuildingNameGoesOnASecondLineOfTheStatus) {
	const std::string fonts = std::string(ORV_TREE_DIR) + "/fonts";
	if (!std::filesystem::exists(fonts + "/latin_normal.pcx")) GTEST_SKIP() << "no generated tree";
	FontSet* const saved_fonts = gFontSet;
	gSettings.fonts_path = fonts;
	gFontSet = new FontSet();
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	builder->is_building = 1;
	builder->building_typ = B_SMALL;
	builder->build_rounds = 4;
	const std::string producing = gLanguagePack.Translate("Text~Comp~Producing");
	// Whether the short name stays on the line depends on the width of the translation.
	const bool fits = gFontSet->GetTextLen(producing + ": Small (4)", FONT_NORMAL) <= 126;
	EXPECT_EQ(builder->GetStatusText(), producing + (fits ? ": " : ":\n") + "Small (4)");
	std::strncpy(players[0]->building_data[B_SMALL].name, "Heavy fortified bunker", 27);
	EXPECT_EQ(builder->GetStatusText(), producing + ":\nHeavy fortified bunker (4)");
	delete gFontSet;
	gFontSet = saved_fonts;
}

}  // namespace
