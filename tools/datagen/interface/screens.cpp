#include "interface/screens.h"

#include <string>
#include <vector>

#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "interface/icons.h"
#include "interface/output.h"
#include "interface/sheet_cells.h"
#include "interface/space_art.h"
#include "interface/title_text.h"
#include "interface/ui_kit.h"
#include "rng.h"

namespace {

struct Box {
	int x, y, w, h;
};

struct IconAt {
	int x, y, w, h;
	const char* icon;
};

/// A screen or dialog: a title, the dark areas the screen fills with its content and the
/// controls whose released look the screen restores from its background.
struct Layout {
	const char* name;
	int w, h;
	const char* title;
	std::vector<Box> recesses;
	std::vector<IconAt> icons;
};

/// The build menus: type page, value area, offered list, speed table; the factory adds its queue.
const std::vector<Box> kUnitListScreen = {{330, 9, 154, 17}, {11, 13, 320, 240}, {11, 290, 260, 176}, {479, 52, 150, 378}, {373, 344, 77, 72}};
const std::vector<Box> kFactoryScreen = {{330, 9, 154, 17}, {11, 13, 320, 240}, {11, 290, 260, 176}, {479, 52, 150, 378}, {373, 344, 77, 72}, {330, 49, 128, 233}, {370, 326, 76, 17}};
const std::vector<IconAt> kUnitListIcons = {{291, 264, 18, 17, "check_on"}, {471, 440, 18, 17, "arrow_up"}, {491, 440, 18, 17, "arrow_down"}};
const std::vector<IconAt> kFactoryIcons = {{291, 264, 18, 17, "check_on"}, {447, 322, 18, 17, "check_on"}, {471, 440, 18, 17, "arrow_up"}, {491, 440, 18, 17, "arrow_down"}, {327, 293, 18, 17, "arrow_up"}, {347, 293, 18, 17, "arrow_down"}};
/// The hangar and the upgrades dialog share their right half and details area.
const std::vector<Box> kHangarAreas = {{11, 13, 320, 240}, {11, 290, 346, 176}, {330, 11, 128, 222}, {371, 301, 22, 115}, {422, 301, 20, 115}, {312, 265, 150, 30}, {479, 52, 150, 330}};
const std::vector<IconAt> kHangarIcons = {
	{291, 264, 18, 17, "check_on"}, {327, 240, 18, 17, "arrow_up"}, {347, 240, 18, 17, "arrow_down"},
	{470, 386, 18, 17, "arrow_up"}, {491, 386, 18, 17, "arrow_down"}, {413, 424, 18, 17, "arrow_up"}, {433, 424, 18, 17, "arrow_down"},
	{467, 411, 32, 31, "filter_ground_off"}, {500, 411, 32, 31, "filter_air_off"}, {533, 411, 32, 31, "filter_sea_off"},
	{566, 411, 32, 31, "filter_building_off"}, {599, 411, 32, 31, "filter_armed_off"},
	{542, 446, 16, 16, "mode_dark"}, {542, 462, 16, 16, "mode_dark"},
};
/// Mine manager: per raw material three bars (production, usage, stores) and labels.
std::vector<Box> MineAreas() {
	std::vector<Box> boxes{{230, 9, 174, 17}};
	for (const int s : {70, 190, 310}) {
		for (int r = 0; r < 3; ++r) boxes.push_back({174, s + 37 * r, 240, 30});
		for (int r = 0; r < 3; ++r) boxes.push_back({44, s + 8 + 37 * r, 74, 15});
	}
	return boxes;
}

/// The arrows beside each production bar, released, and the wells of Cancel and Done.
std::vector<IconAt> MineControls() {
	std::vector<IconAt> icons{{398, 428, 110, 44, "well"}, {512, 428, 110, 44, "well"}};
	for (const int s : {70, 190, 310}) {
		icons.push_back({139, s + 1, 26, 27, "page_prev"});
		icons.push_back({421, s + 1, 26, 27, "page_next"});
		icons.push_back({20, s - 6, 600, 116, "well"});
	}
	return icons;
}

/// Research: title, three column heads and eight area lines.
std::vector<Box> ResearchAreas() {
	std::vector<Box> boxes{{89, 19, 182, 21}, {24, 50, 68, 17}, {177, 50, 45, 17}, {291, 50, 45, 17}};
	for (int k = 0; k < 8; ++k) {
		boxes.push_back({24, 70 + 28 * k, 45, 18});
		boxes.push_back({92, 70 + 28 * k, 49, 18});
		boxes.push_back({166, 70 + 28 * k, 120, 18});
		boxes.push_back({291, 70 + 28 * k, 45, 18});
	}
	return boxes;
}

/// The arrows of each research line and the wells of Cancel and Done.
std::vector<IconAt> ResearchControls() {
	std::vector<IconAt> icons{{89, 292, 81, 27, "well"}, {191, 292, 81, 27, "well"}};
	for (int k = 0; k < 8; ++k) {
		icons.push_back({71, 70 + 28 * k, 19, 18, "page_prev"});
		icons.push_back({143, 70 + 28 * k, 19, 18, "page_next"});
	}
	return icons;
}

/// Game options: six groups in three columns and two rows, each with a heading strip.
std::vector<Box> OptionGroups() {
	std::vector<Box> boxes{{220, 5, 200, 20}};
	for (int row = 0; row < 2; ++row)
		for (int col = 0; col < 3; ++col) {
			boxes.push_back({12 + 211 * col, 52 + 195 * row, 196, 182});
			boxes.push_back({30 + 211 * col, 52 + 195 * row, 160, 16});
		}
	return boxes;
}

/// Player selection: a heading strip and four rows with a team, three kind cells and a clan.
std::vector<Box> PlayerGridAreas() {
	std::vector<Box> boxes{{220, 5, 200, 20}, {40, 31, 560, 20}};
	for (int r = 0; r < 4; ++r) {
		for (const int x : {175, 285, 395}) boxes.push_back({x - 2, 65 + 92 * r, 59, 75});
		boxes.push_back({60, 90 + 92 * r, 80, 24});
		boxes.push_back({480, 90 + 92 * r, 110, 24});
	}
	return boxes;
}

/// The rows' frames and the wells of Back and OK.
std::vector<IconAt> PlayerGridWells() {
	std::vector<IconAt> icons{{48, 438, 204, 33, "well"}, {388, 438, 204, 33, "well"}};
	for (int r = 0; r < 4; ++r) icons.push_back({30, 60 + 92 * r, 580, 85, "well"});
	return icons;
}

/// Hot seat: eight rows of a name, three kind cells of 35 x 35 and a clan, 45 pixels apart.
std::vector<Box> HotSeatGridAreas() {
	std::vector<Box> boxes{{220, 5, 200, 20}, {40, 31, 560, 20}};
	for (int r = 0; r < 8; ++r) {
		const int y = 66 + 45 * r;
		for (const int x : {194, 304, 414}) boxes.push_back({x - 2, y - 2, 39, 39});
		boxes.push_back({40, y + 5, 136, 24});
		boxes.push_back({480, y + 5, 110, 24});
	}
	return boxes;
}

/// The hot-seat rows' frames and the wells of Back and OK.
std::vector<IconAt> HotSeatGridWells() {
	std::vector<IconAt> icons{{48, 438, 204, 33, "well"}, {388, 438, 204, 33, "well"}};
	for (int r = 0; r < 8; ++r) icons.push_back({30, 62 + 45 * r, 580, 43, "well"});
	return icons;
}

/// Dialog buttons sit in wells: Yes at (80, 150) and No or OK at (80, 185).
const std::vector<IconAt> kYesNoWells = {{78, 148, 154, 33, "well"}, {78, 183, 154, 33, "well"}};
/// The OK notice: its one button's well at the bottom.
const std::vector<IconAt> kOkWell = {{78, 183, 154, 33, "well"}};
/// The about box and the number dialog: OK and the two arrows.
const std::vector<IconAt> kArrowDialogWells = {{78, 183, 154, 33, "well"}, {241, 187, 18, 17, "arrow_up"}, {261, 187, 18, 17, "arrow_down"}};
/// Load/save: ten slots in two columns of five, each a number box and a text box.
std::vector<Box> SaveSlots() {
	std::vector<Box> boxes;
	for (int row = 0; row < 5; ++row)
		for (int col = 0; col < 2; ++col) {
			boxes.push_back({25 + 398 * col, 70 + 76 * row, 26, 16});
			boxes.push_back({55 + 402 * col, 59 + 76 * row, 153, 41});
		}
	return boxes;
}

const std::vector<Layout> kLayouts = {
	{"options", 640, 480, "", OptionGroups(), {{48, 438, 204, 33, "well"}, {388, 438, 204, 33, "well"}}},
	{"hangar", 640, 480, "", kHangarAreas, kHangarIcons},
	{"upgrade", 640, 480, "", kHangarAreas, kHangarIcons},
	{"build_screen", 640, 480, "", kUnitListScreen, kUnitListIcons},
	{"fac_build_screen", 640, 480, "", kFactoryScreen, kFactoryIcons},
	{"multi", 640, 480, "", {{20, 60, 150, 20}, {31, 104, 116, 116}, {190, 50, 250, 180}, {18, 252, 190, 26}, {226, 252, 110, 26}, {350, 252, 110, 26}, {25, 296, 424, 103}, {463, 285, 166, 120}, {18, 420, 429, 26}, {500, 254, 92, 22}},
		{{476, 254, 22, 22, "page_prev"}, {594, 254, 22, 22, "page_next"}, {468, 40, 154, 33, "well"}, {468, 75, 154, 33, "well"}, {468, 110, 154, 33, "well"}, {468, 198, 154, 33, "well"}, {468, 414, 154, 33, "well"}, {48, 448, 204, 33, "well"}, {388, 448, 204, 33, "well"}}},
	{"hotseatplayers", 640, 480, "", HotSeatGridAreas(), HotSeatGridWells()},
	{"customgame_menu", 640, 480, "", PlayerGridAreas(), PlayerGridWells()},
	{"load_save_menu", 640, 480, "", SaveSlots(), {{33, 438, 28, 29, "page_prev"}, {63, 438, 28, 29, "page_next"}}},
	{"help_screen", 640, 480, "", {{11, 13, 320, 240}, {11, 290, 346, 176}, {332, 9, 152, 17}, {343, 62, 286, 189}}, {{472, 450, 81, 27, "well"}}},
	{"mine_manager", 640, 480, "", MineAreas(), MineControls()},
	{"storage_ground", 640, 480, "", {{17, 9, 128, 128}, {172, 9, 128, 128}, {327, 9, 128, 128}, {17, 244, 128, 128}, {172, 244, 128, 128}, {327, 244, 128, 128}}, {}},
	{"storage", 640, 480, "", {{17, 9, 200, 128}, {243, 9, 200, 128}, {17, 244, 200, 128}, {243, 244, 200, 128}, {490, 80, 136, 145}, {546, 106, 20, 115}}, {{504, 426, 25, 25, "page_prev_down"}, {530, 426, 25, 25, "page_next_down"}, {516, 244, 81, 27, "well"}, {516, 269, 81, 77, "well"}, {516, 369, 81, 27, "well"}}},
	{"research", 360, 330, "", ResearchAreas(), ResearchControls()},
	{"dialog", 300, 231, "", {{20, 20, 260, 81}}, kYesNoWells},
	// The OK notice and the yes/no question share this one: the question draws both its
	// buttons whole over the panel, the notice only its OK in the lower well, so an upper
	// well would stand empty above the notice's button.
	{"dialog2", 300, 231, "", {{20, 20, 260, 81}}, kOkWell},
	{"dialog3", 300, 231, "", {{20, 20, 260, 81}}, kYesNoWells},
	{"dialog4", 300, 231, "", {{32, 28, 238, 150}}, kArrowDialogWells},
	{"dialog6", 300, 231, "", {{30, 30, 238, 114}, {244, 169, 34, 14}}, kArrowDialogWells},
	{"dialog5", 400, 422, "", {{108, 12, 186, 18}, {108, 154, 186, 18}}, {{16, 50, 368, 90, "well"}, {16, 186, 368, 124, "well"}, {114, 379, 173, 31, "well"}}},
};

/// A screen from its layout: metal, title plate, dark areas.
Image Draw(const Layout& l, const Fonts& fonts, uint64_t seed) {
	Image img = l.title[0] ? ui::ScreenBackground(l.w, l.h, fonts, l.title, seed) : Image(l.w, l.h);
	if (!l.title[0]) {
		ui::MetalPanel(img, 0, 0, l.w, l.h, seed, {66, 74, 84});
		ui::Rivets(img, 0, 0, l.w, l.h);
	}
	for (const Box& b : l.recesses) ui::Recess(img, b.x, b.y, b.w, b.h, b.w >= 100 && b.h >= 60);
	for (const IconAt& i : l.icons) DrawIcon(img, i.x, i.y, i.w, i.h, i.icon);
	return img;
}

/// Darkens a rectangle of a space picture and frames it, so menu texts stay readable.
void Shade(Image& img, int x, int y, int w, int h, double amount) {
	for (int yy = y; yy < y + h; ++yy)
		for (int xx = x; xx < x + w; ++xx) img.Blend(xx, yy, {8, 10, 16}, amount);
	ui::Bevel(img, x, y, w, h, false, 1);
}

/// The main menu: the planet seen from orbit, the game's name, a frame for the unit
/// picture the menu shows at (16, 182), a plate behind the buttons at x 390.
Image MainMenu() {
	Image img(640, 480);
	DrawStarfield(img, 51);
	DrawPlanet(img, 560, 120, 190, 52, {30, 80, 150}, {110, 140, 70});
	DrawPlanet(img, 70, 60, 22, 53, {120, 110, 100}, {150, 140, 120});
	DrawTitle(img, 250, 92, "O.R.V.", 72, {255, 240, 170}, {210, 130, 30});
	Shade(img, 180, 138, 280, 20, 0.6);
	Shade(img, 12, 178, 328, 248, 0.8);
	Shade(img, 376, 176, 228, 232, 0.55);
	Shade(img, 120, 458, 400, 18, 0.6);
	return img;
}

/// The planet choice: eight preview slots of 112x112 in two rows of four.
Image PlanetSelect() {
	// The screen writes its own title into the strip at the top.
	Image img(640, 480);
	ui::MetalPanel(img, 0, 0, 640, 480, 60, {66, 74, 84});
	ui::Rivets(img, 0, 0, 640, 480);
	ui::Recess(img, 220, 5, 200, 20);
	for (int i = 0; i < 8; ++i) {
		const int x = 25 + 158 * (i % 4), y = 90 + 197 * (i / 4);
		ui::Recess(img, x - 2, y - 2, 116, 116);
		ui::Recess(img, x - 10, y - 46, 132, 16);
	}
	return img;
}

/// The transfer dialog with its number fields, arrows and bar well.
Image Transfer(const Fonts& fonts) {
	Image img(312, 162);
	ui::MetalPanel(img, 0, 0, 312, 162, 70);
	ui::Recess(img, 4, 30, 78, 14);
	ui::Recess(img, 229, 30, 78, 14);
	ui::Recess(img, 141, 15, 29, 21);
	ui::Recess(img, 143, 44, 30, 16);
	ui::Arrow(img, 143, 44, 30, 16, 1, 0, ui::kAmber);
	ui::Recess(img, 44, 90, 223, 16);
	DrawIcon(img, 16, 88, 19, 18, "page_prev");
	DrawIcon(img, 277, 88, 19, 18, "page_next");
	fonts.small.DrawCentred(img, 156, 70, "transfer");
	return img;
}

/// Draws the button faces and icons of a sheet from the cut table.
void DrawButtons(Image& img, const std::string& sheet) {
	for (const SheetCell& c : SheetCells())
		if (sheet == c.sheet) {
			if (c.kind == CELL_BUTTON || c.kind == CELL_BUTTON_DOWN) ui::Button(img, c.x, c.y, c.w, c.h, c.kind == CELL_BUTTON_DOWN);
			if (c.kind == CELL_ICON) DrawIcon(img, c.x, c.y, c.w, c.h, c.param);
		}
}

/// A button sheet of exactly the size its cells need.
Image ButtonSheet(const std::string& sheet) {
	const auto need = SheetMinimum(sheet);
	Image img(need.first, need.second, kMagenta);
	DrawButtons(img, sheet);
	return img;
}


}  // namespace

bool WriteScreens(Output& out, const Fonts& fonts) {
	bool ok = out.Gfx("main", MainMenu());
	ok = out.Gfx("planet_select", PlanetSelect()) && ok;
	ok = out.Gfx("transfer", Transfer(fonts)) && ok;
	uint64_t seed = 100;
	for (const Layout& l : kLayouts) ok = out.Gfx(l.name, Draw(l, fonts, seed++)) && ok;
	ok = out.Gfx("menu_stuff", ButtonSheet("menu_stuff")) && ok;
	ok = out.Gfx("menu_buttons", ButtonSheet("menu_buttons")) && ok;
	return ok;
}
