/*
 * Holds one fixed table of rectangles and answers three questions about it: which cells exist, how
 * large a named sheet has to be, and whether a finished picture is large enough. A sheet that is
 * drawn from the table takes its size from SheetMinimum and then its faces from SheetCells, as
 * ButtonSheet does in screens.cpp. A picture with a size of its own can be passed to CheckSheet
 * instead. All three work on the same constant rows and keep no other state, so they can be called
 * in any order.
 */
#include "interface/sheet_cells.h"

#include <algorithm>
#include <cstdio>

namespace {

// Row order is drawing order, and some cells overlap, so moving a row can change the picture. In
// menu_buttons the pressed button covers x 49..96 and the first page arrow starts at x 96; the
// arrow comes later and therefore owns that shared column. Rows of one sheet need not stand
// together, because each lookup scans the whole table; dialog5 appears in two places. Cells
// without a label or icon use an empty string for param, not null. A CELL_AREA may span several
// drawn parts: planet_select is 586 wide because four slots take 3 * 158 + 112, and 309 high from
// 197 + 112.
const std::vector<SheetCell> kCells = {
	// hud_stuff: zoom slider and knob.
	{"hud_stuff", 0, 0, 132, 20, CELL_ICON, "slider"},
	{"hud_stuff", 132, 1, 25, 14, CELL_ICON, "slider_knob"},
	// Pressed command buttons.
	{"hud_stuff", 157, 0, 19, 18, CELL_BUTTON_DOWN, "@play"},
	{"hud_stuff", 176, 0, 19, 19, CELL_BUTTON_DOWN, "@stop"},
	{"hud_stuff", 195, 0, 67, 20, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 262, 0, 25, 24, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 288, 0, 39, 23, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 327, 0, 38, 23, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 366, 0, 26, 24, CELL_BUTTON_DOWN, "@help"},
	{"hud_stuff", 0, 21, 21, 22, CELL_BUTTON_DOWN, "@center"},
	{"hud_stuff", 22, 21, 70, 17, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 93, 21, 67, 20, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 160, 21, 49, 20, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 210, 21, 49, 20, CELL_BUTTON_DOWN, ""},
	// Status line boxes (coordinates, unit name) and the round box.
	{"hud_stuff", 262, 25, 64, 16, CELL_RECESS, ""},
	{"hud_stuff", 64, 198, 215, 16, CELL_RECESS, ""},
	{"hud_stuff", 156, 215, 55, 15, CELL_RECESS, ""},
	// Minimap toggles: filter and fog, off and on.
	{"hud_stuff", 334, 24, 27, 28, CELL_ICON, "filter_off"},
	{"hud_stuff", 362, 24, 27, 28, CELL_ICON, "filter_on"},
	{"hud_stuff", 334, 53, 27, 26, CELL_ICON, "fog_off"},
	{"hud_stuff", 362, 53, 27, 26, CELL_ICON, "fog_on"},
	// The nine labelled toggles: on in the left three columns, off in the right three.
	{"hud_stuff", 0, 44, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 55, 44, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 110, 44, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 0, 61, 55, 17, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 55, 61, 55, 17, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 110, 61, 55, 17, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 0, 78, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 55, 78, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 110, 78, 55, 18, CELL_TOGGLE_ON, ""},
	{"hud_stuff", 167, 44, 55, 18, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 222, 44, 55, 18, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 277, 44, 55, 18, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 167, 61, 55, 17, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 222, 61, 55, 17, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 277, 61, 55, 17, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 167, 78, 55, 18, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 222, 78, 55, 18, CELL_TOGGLE_OFF, ""},
	{"hud_stuff", 277, 78, 55, 18, CELL_TOGGLE_OFF, ""},
	// Check boxes, the volume slider's knob and track.
	{"hud_stuff", 393, 46, 18, 17, CELL_ICON, "check_off"},
	{"hud_stuff", 393, 64, 18, 17, CELL_ICON, "check_on"},
	{"hud_stuff", 412, 46, 14, 17, CELL_ICON, "knob"},
	{"hud_stuff", 334, 82, 58, 3, CELL_ICON, "track"},
	// Small value symbols at y 98: lit and used-up pairs.
	{"hud_stuff", 0, 98, 7, 7, CELL_SYMBOL, "speed"},
	{"hud_stuff", 7, 98, 7, 7, CELL_SYMBOL_EMPTY, "speed"},
	{"hud_stuff", 14, 98, 6, 9, CELL_SYMBOL, "hits_green"},
	{"hud_stuff", 20, 98, 6, 9, CELL_SYMBOL_EMPTY, "hits_green"},
	{"hud_stuff", 26, 98, 6, 9, CELL_SYMBOL, "hits_yellow"},
	{"hud_stuff", 32, 98, 6, 9, CELL_SYMBOL_EMPTY, "hits_yellow"},
	{"hud_stuff", 38, 98, 6, 9, CELL_SYMBOL, "hits_red"},
	{"hud_stuff", 44, 98, 6, 9, CELL_SYMBOL_EMPTY, "hits_red"},
	{"hud_stuff", 50, 98, 5, 7, CELL_SYMBOL, "ammo"},
	{"hud_stuff", 55, 98, 5, 7, CELL_SYMBOL_EMPTY, "ammo"},
	{"hud_stuff", 60, 98, 7, 10, CELL_SYMBOL, "metal"},
	{"hud_stuff", 67, 98, 7, 10, CELL_SYMBOL_EMPTY, "metal"},
	{"hud_stuff", 74, 98, 7, 7, CELL_SYMBOL, "energy"},
	{"hud_stuff", 81, 98, 7, 7, CELL_SYMBOL_EMPTY, "energy"},
	{"hud_stuff", 88, 98, 8, 4, CELL_SYMBOL, "shots"},
	{"hud_stuff", 96, 98, 8, 4, CELL_SYMBOL_EMPTY, "shots"},
	{"hud_stuff", 104, 98, 8, 9, CELL_SYMBOL, "oil"},
	{"hud_stuff", 112, 98, 8, 9, CELL_SYMBOL_EMPTY, "oil"},
	{"hud_stuff", 120, 98, 9, 8, CELL_SYMBOL, "gold"},
	{"hud_stuff", 129, 98, 9, 8, CELL_SYMBOL_EMPTY, "gold"},
	{"hud_stuff", 138, 98, 16, 8, CELL_SYMBOL, "vehicle"},
	{"hud_stuff", 154, 98, 16, 8, CELL_SYMBOL_EMPTY, "vehicle"},
	{"hud_stuff", 170, 98, 8, 9, CELL_SYMBOL, "infantry"},
	{"hud_stuff", 178, 98, 8, 9, CELL_SYMBOL_EMPTY, "infantry"},
	{"hud_stuff", 186, 98, 21, 8, CELL_SYMBOL, "plane"},
	{"hud_stuff", 207, 98, 21, 8, CELL_SYMBOL_EMPTY, "plane"},
	{"hud_stuff", 228, 98, 8, 8, CELL_SYMBOL, "human"},
	{"hud_stuff", 236, 98, 8, 8, CELL_SYMBOL_EMPTY, "human"},
	// Large value symbols at y 109.
	{"hud_stuff", 0, 109, 11, 12, CELL_BIG_SYMBOL, "speed"},
	{"hud_stuff", 11, 109, 7, 11, CELL_BIG_SYMBOL, "hits_green"},
	{"hud_stuff", 18, 109, 9, 14, CELL_BIG_SYMBOL, "ammo"},
	{"hud_stuff", 27, 109, 10, 14, CELL_BIG_SYMBOL, "attack"},
	{"hud_stuff", 37, 109, 15, 7, CELL_BIG_SYMBOL, "shots"},
	{"hud_stuff", 52, 109, 13, 13, CELL_BIG_SYMBOL, "range"},
	{"hud_stuff", 65, 109, 11, 14, CELL_BIG_SYMBOL, "armor"},
	{"hud_stuff", 76, 109, 13, 13, CELL_BIG_SYMBOL, "scan"},
	{"hud_stuff", 89, 109, 12, 15, CELL_BIG_SYMBOL, "metal"},
	{"hud_stuff", 101, 109, 11, 12, CELL_BIG_SYMBOL, "oil"},
	{"hud_stuff", 112, 109, 13, 10, CELL_BIG_SYMBOL, "gold"},
	{"hud_stuff", 125, 109, 13, 17, CELL_BIG_SYMBOL, "energy"},
	{"hud_stuff", 138, 109, 12, 16, CELL_BIG_SYMBOL, "human"},
	// The unit video window without a video.
	{"hud_stuff", 295, 98, 128, 128, CELL_ICON, "no_video"},
	// Released command buttons.
	{"hud_stuff", 0, 132, 19, 18, CELL_BUTTON, "@play"},
	{"hud_stuff", 19, 132, 19, 19, CELL_BUTTON, "@stop"},
	{"hud_stuff", 196, 129, 49, 20, CELL_BUTTON, ""},
	{"hud_stuff", 245, 130, 49, 20, CELL_BUTTON, ""},
	{"hud_stuff", 0, 151, 70, 17, CELL_BUTTON, ""},
	{"hud_stuff", 71, 151, 67, 20, CELL_BUTTON, ""},
	{"hud_stuff", 139, 149, 21, 22, CELL_BUTTON, "@center"},
	{"hud_stuff", 268, 151, 26, 24, CELL_BUTTON, "@help"},
	{"hud_stuff", 0, 169, 67, 20, CELL_BUTTON, ""},
	{"hud_stuff", 132, 172, 25, 24, CELL_BUTTON, ""},
	{"hud_stuff", 158, 172, 39, 23, CELL_BUTTON, ""},
	{"hud_stuff", 198, 172, 38, 23, CELL_BUTTON, ""},
	// Scroll arrows (inactive faces) and the disabled or pressed left/right arrows.
	{"hud_stuff", 230, 151, 18, 17, CELL_ICON, "arrow_up"},
	{"hud_stuff", 249, 151, 18, 17, CELL_ICON, "arrow_down"},
	{"hud_stuff", 237, 177, 19, 18, CELL_ICON, "arrow_left_down"},
	{"hud_stuff", 257, 177, 19, 18, CELL_ICON, "arrow_right_down"},
	// The empty unit panel.
	{"hud_stuff", 0, 215, 155, 48, CELL_ICON, "unit_panel"},
	// Transfer dialog: arrow towards the giver and the three material bars.
	{"hud_stuff", 122, 263, 30, 16, CELL_ICON, "transfer_left"},
	{"hud_stuff", 156, 256, 223, 16, CELL_BAR, "metal"},
	{"hud_stuff", 156, 273, 223, 16, CELL_BAR, "oil"},
	{"hud_stuff", 156, 290, 223, 16, CELL_BAR, "gold"},
	// Upgrade list: undo and buy arrows.
	{"hud_stuff", 380, 256, 18, 17, CELL_ICON, "undo"},
	{"hud_stuff", 399, 256, 18, 17, CELL_ICON, "buy"},
	// The HUD's lock, on and off.
	{"hud_stuff", 397, 298, 21, 22, CELL_ICON, "lock_on"},
	{"hud_stuff", 397, 321, 21, 22, CELL_ICON, "lock_off"},
	// Mine manager: pressed arrows, blocked part and the three production bars.
	{"hud_stuff", 122, 280, 26, 27, CELL_ICON, "mine_left_down"},
	{"hud_stuff", 122, 308, 26, 27, CELL_ICON, "mine_right_down"},
	{"hud_stuff", 156, 307, 240, 30, CELL_BAR, "blocked"},
	{"hud_stuff", 156, 339, 240, 30, CELL_BAR, "metal"},
	{"hud_stuff", 156, 369, 240, 30, CELL_BAR, "oil"},
	{"hud_stuff", 156, 400, 240, 30, CELL_BAR, "gold"},
	// Vertical gauges: credits, then cargo and stored metal (they share their columns).
	{"hud_stuff", 118, 336, 16, 115, CELL_GAUGE, "gold"},
	{"hud_stuff", 133, 336, 20, 115, CELL_AREA, "cargo gauge"},
	{"hud_stuff", 135, 335, 20, 115, CELL_GAUGE, "metal"},
	// Hangar mode button lit.
	{"hud_stuff", 54, 352, 16, 16, CELL_ICON, "mode_lit"},
	// Big button, released and pressed.
	{"hud_stuff", 0, 370, 106, 40, CELL_BUTTON, ""},
	{"hud_stuff", 0, 411, 106, 40, CELL_BUTTON_DOWN, ""},
	// Page arrows, next and previous.
	{"hud_stuff", 103, 452, 25, 25, CELL_ICON, "page_next"},
	{"hud_stuff", 130, 452, 25, 25, CELL_ICON, "page_prev"},
	// Small button, pressed and released.
	{"hud_stuff", 230, 455, 77, 23, CELL_BUTTON_DOWN, ""},
	{"hud_stuff", 308, 455, 77, 23, CELL_BUTTON, ""},
	// Unit filters lit: ground, air, sea, buildings, armed only.
	{"hud_stuff", 152, 479, 32, 31, CELL_ICON, "filter_ground"},
	{"hud_stuff", 185, 479, 32, 31, CELL_ICON, "filter_air"},
	{"hud_stuff", 218, 479, 32, 31, CELL_ICON, "filter_sea"},
	{"hud_stuff", 251, 479, 32, 31, CELL_ICON, "filter_building"},
	{"hud_stuff", 284, 479, 32, 31, CELL_ICON, "filter_armed"},

	// HUD frame pieces: corners cut from the long strips.
	{"hud_top", 1275, 0, 18, 18, CELL_AREA, "top right corner"},
	{"hud_bottom", 1275, 0, 23, 24, CELL_AREA, "bottom right corner"},
	{"hud_bottom", 1299, 0, 16, 22, CELL_AREA, "bottom left corner"},
	{"hud_left", 0, 0, 170, 224, CELL_AREA, "restored unit area"},
	// Menu and dialog buttons.
	{"menu_stuff", 0, 0, 200, 29, CELL_BUTTON, ""},
	{"menu_stuff", 0, 30, 200, 29, CELL_BUTTON_DOWN, ""},
	{"menu_stuff", 0, 60, 150, 29, CELL_BUTTON, ""},
	{"menu_stuff", 0, 90, 150, 29, CELL_BUTTON_DOWN, ""},
	{"menu_buttons", 0, 0, 109, 40, CELL_BUTTON, ""},
	{"menu_buttons", 109, 0, 109, 40, CELL_BUTTON_DOWN, ""},
	{"menu_buttons", 0, 40, 48, 40, CELL_BUTTON, ""},
	{"menu_buttons", 49, 40, 48, 40, CELL_BUTTON_DOWN, ""},
	{"menu_buttons", 96, 40, 28, 29, CELL_ICON, "page_prev"},
	{"menu_buttons", 124, 40, 28, 29, CELL_ICON, "page_prev_down"},
	{"menu_buttons", 152, 40, 28, 29, CELL_ICON, "page_next"},
	{"menu_buttons", 180, 40, 28, 29, CELL_ICON, "page_next_down"},
	// Self-destruct dialog: the button faces under the glass.
	{"destruction", 15, 13, 59, 56, CELL_AREA, "destroy button"},
	{"destruction", 15, 95, 59, 56, CELL_AREA, "destroy button pressed"},
	{"destruction", 0, 0, 161, 151, CELL_AREA, "dialog"},
	// Transfer dialog cells.
	{"transfer", 143, 44, 30, 16, CELL_AREA, "arrow towards the receiver"},
	{"transfer", 44, 90, 223, 16, CELL_AREA, "empty bar"},
	{"transfer", 277, 88, 19, 18, CELL_AREA, "right arrow"},
	{"transfer", 16, 88, 19, 18, CELL_AREA, "left arrow"},
	{"transfer", 4, 30, 78, 14, CELL_AREA, "giver's number"},
	{"transfer", 229, 30, 78, 14, CELL_AREA, "receiver's number"},
	{"transfer", 141, 15, 29, 21, CELL_AREA, "amount"},
	// Storage dialogs.
	{"storage", 490, 80, 136, 145, CELL_AREA, "metal area"},
	{"storage", 0, 0, 640, 480, CELL_AREA, "whole dialog"},
	{"storage_ground", 0, 0, 480, 480, CELL_AREA, "left part"},
	// Aiming cursors: the game writes its preview bars into them.
	{"attack", 1, 29, 35, 3, CELL_AREA, "hit point preview"},
	{"steal", 1, 28, 35, 3, CELL_AREA, "success chance"},
	{"disable", 1, 28, 35, 3, CELL_AREA, "success chance"},
	// Centred cursors have their hot spot at (12, 12).
	{"no", 0, 0, 24, 24, CELL_AREA, "centred cursor"},
	{"select", 0, 0, 24, 24, CELL_AREA, "centred cursor"},
	{"move", 0, 0, 24, 24, CELL_AREA, "centred cursor"},
	// The sliding panels and the player kinds.
	{"panel_top", 0, 0, 171, 479, CELL_AREA, "top panel"},
	{"panel_bottom", 0, 0, 171, 481, CELL_AREA, "bottom panel"},
	{"player_human", 0, 0, 55, 71, CELL_AREA, "player kind"},
	{"player_pc", 0, 0, 55, 71, CELL_AREA, "player kind"},
	{"player_none", 0, 0, 55, 71, CELL_AREA, "player kind"},
	{"destruction_glas", 0, 0, 59, 56, CELL_AREA, "glass cover"},
	{"load_save_menu", 0, 0, 640, 480, CELL_AREA, "screen"},
	{"customgame_menu", 0, 0, 640, 480, CELL_AREA, "screen"},
	{"main", 0, 0, 640, 480, CELL_AREA, "screen"},
	{"planet_select", 25, 90, 586, 309, CELL_AREA, "eight preview slots"},
	{"dialog", 0, 0, 300, 231, CELL_AREA, "dialog"},
	{"dialog2", 0, 0, 300, 231, CELL_AREA, "dialog"},
	{"dialog4", 0, 0, 300, 231, CELL_AREA, "dialog"},
	{"dialog6", 0, 0, 300, 231, CELL_AREA, "dialog"},
	{"dialog5", 0, 0, 400, 422, CELL_AREA, "dialog"},
	{"hud_right", 0, 0, 12, 480, CELL_AREA, "right edge"},
	{"hud_left", 0, 0, 180, 480, CELL_AREA, "left panel"},
	// Colour pictures are composed under 128x128 unit bodies.
	{"cl_red", 0, 0, 128, 128, CELL_AREA, "scratch size"},
	{"res", 0, 0, 1088, 64, CELL_AREA, "17 amounts of 64"},
	{"activate_field", 0, 0, 320, 64, CELL_AREA, "5 frames"},
	{"object_menu", 0, 0, 882, 42, CELL_AREA, "21 entries, two rows"},
	{"dialog5", 108, 12, 186, 18, CELL_AREA, "clean name strip"},
	{"dialog5", 108, 154, 186, 18, CELL_AREA, "name row"},
	{"research", 0, 0, 360, 330, CELL_AREA, "dialog"},
};

}  // namespace

// Hands out a reference to the one table, so nothing is copied and callers can't alter it. The
// vector is filled during program start-up, so code that runs in another file's static
// initialisers must not rely on it; calls made once main is running find it complete. Callers
// filter by sheet name and kind themselves: DrawButtons paints just the two button kinds and the
// icons, and passes over the other kinds without a message.
const std::vector<SheetCell>& SheetCells() {
	return kCells;
}

// Takes the furthest right edge and the furthest bottom edge separately, so the two numbers may
// come from different cells. For menu_stuff the width is 0 + 200 from the wide buttons and the
// height is 90 + 29 from the last narrow one, giving 200 x 119; menu_buttons gives 218 x 80. Since
// ButtonSheet creates its image from this result, a new row further out enlarges those sheets by
// itself. Pictures drawn at a fixed size, such as the 312 x 162 transfer dialog, don't follow the
// table and have to be enlarged by hand.
std::pair<int, int> SheetMinimum(const std::string& sheet) {
	// Starting at zero means that a name with no rows yields 0 x 0 rather than an error, so a
	// misspelt sheet name shows up as an empty size. It also ties the measured area to the origin:
	// unused space to the left of or above the first cell counts towards the size.
	std::pair<int, int> m{0, 0};
	// The names are compared as whole strings, because sheet is a std::string; "dialog" therefore
	// doesn't pick up the rows of "dialog2". Both maxima are worked out from the old pair before
	// it is replaced, so a cell that extends only one side leaves the other as it was.
	for (const SheetCell& c : kCells)
		if (sheet == c.sheet) m = {std::max(m.first, c.x + c.w), std::max(m.second, c.y + c.h)};
	// First is the width and second the height, in the order the Image constructor expects them.
	return m;
}

// Compares the table with the real picture size and looks at no pixels, so a cell that was left
// blank still passes. A picture may be larger than its cells: storage_ground needs 480 x 480 and
// is drawn at 640 x 480. A name without rows gives true, as there is nothing that could fail; a
// true result therefore says little unless the name is spelt as in the table.
bool CheckSheet(const std::string& sheet, const Image& img) {
	// Stays true until a cell fails and is never set back, so one miss decides the result whatever
	// the later cells give.
	bool ok = true;
	// The right and bottom edges are exclusive, which is why the test uses > and not >=. The
	// dialog cell of 300 x 231 at (0, 0) exactly fills its 300 x 231 picture and passes; at 299
	// pixels wide it would fail. The tests for negative x and y matter here because SheetMinimum
	// looks at the far edges alone and wouldn't notice a cell that starts outside the picture.
	for (const SheetCell& c : kCells)
		if (sheet == c.sheet && (c.x < 0 || c.y < 0 || c.x + c.w > img.Width() || c.y + c.h > img.Height())) {
			// The message gives the picture's size beside the cell's position and size, so the
			// shortfall can be read off directly. The .pcx ending is added for the message only;
			// sheet itself must come without it, or no row would match.
			std::fprintf(stderr, "datagen: %s.pcx (%dx%d) does not hold the cell (%d, %d, %dx%d)\n", sheet.c_str(), img.Width(), img.Height(), c.x, c.y, c.w, c.h);
			// The loop goes on after a miss, so a single run lists all the cells that don't fit
			// instead of just the first.
			ok = false;
		}
	// The caller has to act on false: the picture isn't changed here and the program isn't
	// stopped.
	return ok;
}
