#pragma once
// A headless game window for the screen tests: SDL's dummy video driver, the screen and
// the back buffer, the one cursor, and stand-in pictures of known colours in the graphics
// set (every face a sheet offers gets a colour of its own), so drawing can be checked by
// pixel. The tree's fonts are used where a test needs text.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "tests/support/temp_folder.h"

/// Colours of the stand-in pictures.
namespace face {
const Uint32 kSheet = 0x202020;
const Uint32 kSmallUp = 0xA01010;
const Uint32 kSmallDown = 0x10A010;
const Uint32 kBigUp = 0x1010A0;
const Uint32 kBigDown = 0xA0A010;
const Uint32 kArrowUp = 0x10A0A0;
const Uint32 kArrowDown = 0xA010A0;
const Uint32 kMenuUp = 0x404080;
const Uint32 kMenuDown = 0x408040;
const Uint32 kDialogUp = 0x804040;
const Uint32 kDialogDown = 0x808040;
const Uint32 kSheetUp = 0x406060;
const Uint32 kSheetDown = 0x606040;
const Uint32 kShortUp = 0x305070;
const Uint32 kShortDown = 0x703050;
const Uint32 kHud = 0x303030;
/// The cursor picture of id i is filled with kCursorBase + i.
const Uint32 kCursorBase = 0x00C000;
}  // namespace face

/// Fills a rectangle of a surface.
inline void Fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
	SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_FillRect(surface, &rect, colour);
}

/// The colour of a pixel of a 32-bit surface.
inline Uint32 Pixel(const SDL_Surface* surface, int x, int y) {
	const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
	return row[x] & 0xFFFFFF;
}

class ScreenTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		setenv("SDL_AUDIODRIVER", "dummy", 0);
		saved_graphics = gGraphics;
		saved_fonts = gFontSet;
		gSettings.ColourDepth = 32;
		gSettings.Windowmode = true;
		gSettings.Enabled = false;
		gSettings.Language = "ENG";
		ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
		OpenScreen(640, 480);
		MakeGraphics();
		gMouse = new Mouse();
	}

	void TearDown() override {
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		if (gFontSet != saved_fonts) delete gFontSet;
		gFontSet = saved_fonts;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		owned.clear();
		// The yes/no dialog may have given the shared dialog surface a new picture.
		if (gGraphics.dialog != own_dialog) SDL_FreeSurface(gGraphics.dialog);
		gGraphics = saved_graphics;
		SDL_FreeSurface(gBuffer);
		gBuffer = nullptr;
		gScreen = nullptr;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		FolderTest::TearDown();
	}

	/// A screen and a black back buffer of that size, and the configured size to match.
	void OpenScreen(int w, int h) {
		gSettings.screen_width = w;
		gSettings.screen_height = h;
		if (gBuffer) SDL_FreeSurface(gBuffer);
		gScreen = SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
		gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		ASSERT_TRUE(gScreen && gBuffer) << SDL_GetError();
	}

	/// A 32-bit surface in one colour, freed after the test.
	SDL_Surface* MakeSurface(int w, int h, Uint32 colour) {
		SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		SDL_FillRect(surface, nullptr, colour);
		owned.push_back(surface);
		return surface;
	}

	/// Installs the script; running out of its budget fails the test.
	static void Use(InputScript& script) {
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
	}

	/// True when the generated data tree is there.
	static bool HaveTree() {
		return std::filesystem::exists(std::string(ORV_TREE_DIR) + "/fonts/latin_normal.pcx");
	}

	/// The tree's fonts as gFontSet; false without a tree.
	bool UseTreeFonts() {
		if (!HaveTree()) return false;
		gSettings.fonts_path = std::string(ORV_TREE_DIR) + "/fonts";
		gFontSet = new FontSet();
		return true;
	}

	/// Makes a folder of the tree visible in the working folder.
	static void LinkTree(const char* folder) {
		std::filesystem::create_symlink(std::string(ORV_TREE_DIR) + "/" + folder, folder);
	}

	/// Starts the log afresh.
	static void ClearLog() {
		LogRestart();
		std::error_code ignored;
		std::filesystem::remove("orvs.log", ignored);
	}

	/// How many lines of the log contain text.
	static int CountLogLines(const std::string& text) {
		int count = 0;
		for (const std::string& line : ReadLogLines("orvs.log")) count += line.find(text) != std::string::npos;
		return count;
	}

	SDL_Surface* own_dialog = nullptr;

private:
	void MakeGraphics() {
		static const int kCursorSizes[CURSOR_COUNT][2] = {
			{16, 16}, {24, 24}, {24, 24}, {24, 24}, {16, 16}, {16, 16}, {16, 16}, {16, 16},
			{16, 16}, {16, 16}, {16, 16}, {16, 16}, {24, 24}, {36, 32}, {24, 24}, {24, 24},
			{24, 24}, {24, 24}, {24, 24}, {36, 32}, {36, 32}, {16, 16},
		};
		SDL_Surface** const cursors[CURSOR_COUNT] = {
			&gGraphics.hand, &gGraphics.no, &gGraphics.select, &gGraphics.move, &gGraphics.pf_1, &gGraphics.pf_2,
			&gGraphics.pf_3, &gGraphics.pf_4, &gGraphics.pf_6, &gGraphics.pf_7, &gGraphics.pf_8, &gGraphics.pf_9,
			&gGraphics.help, &gGraphics.attack, &gGraphics.band_cur, &gGraphics.transf, &gGraphics.load,
			&gGraphics.muni, &gGraphics.repair, &gGraphics.steal, &gGraphics.disable, &gGraphics.activate,
		};
		for (int i = 0; i < CURSOR_COUNT; ++i) {
			*cursors[i] = MakeSurface(kCursorSizes[i][0], kCursorSizes[i][1], face::kCursorBase + Uint32(i));
		}
		gGraphics.hud_stuff = MakeSurface(640, 480, face::kSheet);
		Fill(gGraphics.hud_stuff, 308, 455, 77, 23, face::kSmallUp);
		Fill(gGraphics.hud_stuff, 230, 455, 77, 23, face::kSmallDown);
		Fill(gGraphics.hud_stuff, 0, 370, 106, 40, face::kBigUp);
		Fill(gGraphics.hud_stuff, 0, 411, 106, 40, face::kBigDown);
		Fill(gGraphics.hud_stuff, 230, 151, 18, 17, face::kArrowUp);
		Fill(gGraphics.hud_stuff, 249, 151, 18, 17, face::kArrowDown);
		gGraphics.menu_stuff = MakeSurface(200, 120, face::kSheet);
		Fill(gGraphics.menu_stuff, 0, 0, 200, 29, face::kMenuUp);
		Fill(gGraphics.menu_stuff, 0, 30, 200, 29, face::kMenuDown);
		Fill(gGraphics.menu_stuff, 0, 60, 150, 29, face::kDialogUp);
		Fill(gGraphics.menu_stuff, 0, 90, 150, 29, face::kDialogDown);
		gGraphics.menu_buttons = MakeSurface(660, 80, face::kSheet);
		for (int pair = 0; pair < 3; ++pair) {
			Fill(gGraphics.menu_buttons, pair * 218, 0, 109, 40, face::kSheetUp + Uint32(pair));
			Fill(gGraphics.menu_buttons, pair * 218 + 109, 0, 109, 40, face::kSheetDown + Uint32(pair));
		}
		Fill(gGraphics.menu_buttons, 0, 40, 48, 40, face::kShortUp);
		Fill(gGraphics.menu_buttons, 49, 40, 48, 40, face::kShortDown);
		gGraphics.hud = MakeSurface(640, 480, face::kHud);
		gGraphics.dim_overlay = MakeSurface(640, 480, 0);
		SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
		own_dialog = SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 231, 32, 0, 0, 0, 0);
		gGraphics.dialog = own_dialog;
		owned.push_back(own_dialog);
		gGraphics.dialog_path = "gfx\\dialog.pcx";
		gGraphics.dialog2_path = "gfx\\dialog2.pcx";
	}

	GraphicsSet saved_graphics;
	FontSet* saved_fonts = nullptr;
	std::vector<SDL_Surface*> owned;
};

/// Unit type tables of a test's own, each type's information picture in its own colour:
/// vehicle i 0x100000 + i, building i 0x200000 + i. The loaded tables and the last menu
/// picture come back when it goes.
class StandInUnitTypes {
public:
	StandInUnitTypes(int vehicles, int buildings) {
		saved_vehicles.swap(gVehicleTypes);
		saved_buildings.swap(gBuildingTypes);
		saved_counts[0] = gVehicleTypeCount;
		saved_counts[1] = gBuildingTypeCount;
		saved_last = gLastMenuPicture;
		gLastMenuPicture = 0;
		Make(vehicles, buildings);
	}
	~StandInUnitTypes() {
		Free();
		gVehicleTypes.swap(saved_vehicles);
		gBuildingTypes.swap(saved_buildings);
		gVehicleTypeCount = saved_counts[0];
		gBuildingTypeCount = saved_counts[1];
		gLastMenuPicture = saved_last;
	}
	StandInUnitTypes(const StandInUnitTypes&) = delete;
	StandInUnitTypes& operator=(const StandInUnitTypes&) = delete;

	/// New tables of these sizes.
	void Make(int vehicles, int buildings) {
		Free();
		gVehicleTypes.resize(size_t(vehicles));
		gBuildingTypes.resize(size_t(buildings));
		for (int i = 0; i < vehicles; ++i) gVehicleTypes[size_t(i)].info = Picture(0x100000 + Uint32(i));
		for (int i = 0; i < buildings; ++i) gBuildingTypes[size_t(i)].info = Picture(0x200000 + Uint32(i));
		gVehicleTypeCount = vehicles;
		gBuildingTypeCount = buildings;
	}

private:
	SDL_Surface* Picture(Uint32 colour) {
		SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
		SDL_FillRect(surface, nullptr, colour);
		pictures.push_back(surface);
		return surface;
	}
	void Free() {
		for (SDL_Surface* surface : pictures) SDL_FreeSurface(surface);
		pictures.clear();
		gVehicleTypes.clear();
		gBuildingTypes.clear();
	}
	std::vector<VehicleType> saved_vehicles;
	std::vector<BuildingType> saved_buildings;
	std::vector<SDL_Surface*> pictures;
	int saved_counts[2] = {};
	int saved_last = 0;
};
