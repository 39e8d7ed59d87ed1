#include "interface/hud.h"

#include <string>

#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "interface/icons.h"
#include "interface/output.h"
#include "interface/sheet_cells.h"
#include "interface/ui_kit.h"

namespace {

constexpr int kHudHeight = 1024;  ///< tall enough for every screen height offered

/// A HUD toggle face: pressed with a green line when on.
void Toggle(Image& img, const SheetCell& c, bool on) {
	ui::Button(img, c.x, c.y, c.w, c.h, on, on ? Rgb{64, 82, 72} : Rgb{74, 84, 96});
	img.FillRect(c.x + 4, c.y + c.h - 3, c.w - 8, 1, on ? ui::kGreen : Rgb{50, 54, 60});
}

/// A material bar: the colour ramps up to the right, with engraved tenths.
void Bar(Image& img, const SheetCell& c) {
	const std::string m = c.param;
	if (m == "blocked") {
		for (int yy = 0; yy < c.h; ++yy)
			for (int xx = 0; xx < c.w; ++xx) img.Set(c.x + xx, c.y + yy, ((xx + yy) / 5) % 2 ? Rgb{150, 40, 36} : Rgb{60, 24, 24});
		return;
	}
	const Rgb col = SymbolColour(m);
	for (int xx = 0; xx < c.w; ++xx) {
		const double t = double(xx) / (c.w - 1);
		ui::Gradient(img, c.x + xx, c.y, 1, c.h, Shade(col, 0.9 + 0.4 * t), Shade(col, 0.45 + 0.25 * t));
	}
	for (int i = 1; i < 10; ++i) img.FillRect(c.x + i * c.w / 10, c.y + 1, 1, c.h - 2, Shade(col, 0.5));
	img.FillRect(c.x, c.y + 1, c.w, 1, Mix(col, kWhite, 0.45));
}

/// A vertical material gauge with tick lines.
void Gauge(Image& img, const SheetCell& c) {
	const Rgb col = SymbolColour(c.param);
	for (int yy = 0; yy < c.h; ++yy) {
		const double t = double(yy) / (c.h - 1);
		img.FillRect(c.x, c.y + yy, c.w, 1, Shade(col, 1.1 - 0.5 * t));
		if (yy % 10 == 0) img.FillRect(c.x, c.y + yy, c.w, 1, Shade(col, 0.55));
	}
	img.FillRect(c.x + 2, c.y, 2, c.h, Mix(col, kWhite, 0.4));
}

/// Draws one cell of the HUD sheet by its kind.
void DrawCell(Image& img, const SheetCell& c) {
	const std::string p = c.param;
	switch (c.kind) {
	case CELL_BUTTON:
	case CELL_BUTTON_DOWN: {
		const bool down = c.kind == CELL_BUTTON_DOWN;
		ui::Button(img, c.x, c.y, c.w, c.h, down);
		if (!p.empty() && p[0] == '@') DrawIcon(img, c.x + (down ? 1 : 0), c.y + (down ? 1 : 0), c.w, c.h, p);
		break;
	}
	case CELL_TOGGLE_OFF: Toggle(img, c, false); break;
	case CELL_TOGGLE_ON: Toggle(img, c, true); break;
	case CELL_RECESS: ui::Recess(img, c.x, c.y, c.w, c.h); break;
	case CELL_SYMBOL: DrawSymbol(img, c.x, c.y, c.w, c.h, p, true); break;
	case CELL_SYMBOL_EMPTY: DrawSymbol(img, c.x, c.y, c.w, c.h, p, false); break;
	case CELL_BIG_SYMBOL: DrawSymbol(img, c.x, c.y, c.w, c.h, p, true); break;
	case CELL_BAR: Bar(img, c); break;
	case CELL_GAUGE: Gauge(img, c); break;
	case CELL_ICON: DrawIcon(img, c.x, c.y, c.w, c.h, p); break;
	case CELL_AREA: break;
	}
}

/// Copies a cell of the sheet to a place in another picture.
void Put(Image& dst, const Image& sheet, int sx, int sy, int w, int h, int dx, int dy) {
	dst.Blit(sheet.Crop(sx, sy, w, h), dx, dy);
}

/// The left panel with every control at its place, as the game shows it at the start.
Image HudLeft(const Image& stuff) {
	Image img(180, kHudHeight);
	ui::MetalPanel(img, 0, 0, 180, kHudHeight, 11);
	ui::Recess(img, 8, 27, 132, 132);
	Put(img, stuff, 295, 98, 128, 128, 10, 29);
	Put(img, stuff, 71, 151, 67, 20, 17, 3);    // Files
	Put(img, stuff, 0, 169, 67, 20, 86, 4);     // Settings
	Put(img, stuff, 0, 132, 19, 18, 146, 123);  // video play
	Put(img, stuff, 19, 132, 19, 19, 146, 143); // video stop
	Put(img, stuff, 0, 215, 155, 48, 8, 171);   // unit panel
	Put(img, stuff, 139, 149, 21, 22, 4, 227);  // centre
	Put(img, stuff, 397, 321, 21, 22, 32, 227); // lock
	Put(img, stuff, 198, 172, 38, 23, 60, 227); // previous
	Put(img, stuff, 132, 172, 25, 24, 99, 227); // proceed
	Put(img, stuff, 158, 172, 39, 23, 124, 227);// next
	Put(img, stuff, 268, 151, 26, 24, 20, 250); // help
	Put(img, stuff, 245, 130, 49, 20, 51, 252); // chat
	Put(img, stuff, 196, 129, 49, 20, 101, 252);// log
	Put(img, stuff, 0, 0, 132, 20, 19, 274);    // zoom slider
	for (int col = 0; col < 3; ++col) {
		Put(img, stuff, 167 + 55 * col, 44, 55, 18, 2 + 55 * col, 296);
		Put(img, stuff, 167 + 55 * col, 61, 55, 17, 2 + 55 * col, 313);
		Put(img, stuff, 167 + 55 * col, 78, 55, 18, 2 + 55 * col, 330);
	}
	ui::Recess(img, 13, 354, 116, 116);
	img.FillRect(15, 356, 112, 112, ui::kScreen);
	Put(img, stuff, 334, 53, 27, 26, 136, 387);
	Put(img, stuff, 334, 24, 27, 28, 136, 413);
	ui::Rivets(img, 0, 470, 180, kHudHeight - 470);
	for (int y = 490; y < kHudHeight - 20; y += 12) img.FillRect(20, y, 140, 3, ui::kMetalDark);
	img.FillRect(179, 0, 1, kHudHeight, ui::kMetalDark);
	return img;
}

/// The top bar with the End button, the round box and the right-hand corner cap.
Image HudTop(const Image& stuff) {
	Image img(1293, 18);
	ui::MetalPanel(img, 0, 0, 1293, 18, 12);
	img.FillRect(0, 17, 1293, 1, ui::kMetalDark);
	Put(img, stuff, 0, 151, 70, 14, 211, 4);    // End, its upper part
	Put(img, stuff, 156, 215, 55, 13, 291, 5);  // round box
	// Right-hand corner cap, cut out by the game and drawn at the screen edge.
	ui::MetalPanel(img, 1275, 0, 18, 18, 13, {70, 78, 88});
	ui::Rivets(img, 1275, 0, 18, 18);
	return img;
}

/// The bottom bar with the two status boxes and both corner caps.
Image HudBottom(const Image& stuff) {
	Image img(1315, 24);
	ui::MetalPanel(img, 0, 0, 1275, 24, 14);
	img.FillRect(0, 0, 1275, 1, ui::kMetalDark);
	Put(img, stuff, 262, 25, 64, 16, 85, 3);   // coordinates box
	Put(img, stuff, 64, 198, 215, 16, 162, 3); // unit name box
	ui::MetalPanel(img, 1275, 0, 23, 24, 15, {70, 78, 88});
	ui::Rivets(img, 1275, 0, 23, 24);
	ui::MetalPanel(img, 1299, 0, 16, 22, 16, {70, 78, 88});
	return img;
}

/// The narrow right edge of the frame.
Image HudRight() {
	Image img(12, kHudHeight);
	ui::MetalPanel(img, 0, 0, 12, kHudHeight, 17);
	img.FillRect(0, 0, 1, kHudHeight, ui::kMetalDark);
	return img;
}

/// The plate shown below the minimap on tall screens.
Image Logo(const Fonts& fonts) {
	Image img(162, 38);
	ui::MetalPanel(img, 0, 0, 162, 38, 18, {70, 78, 90});
	ui::Rivets(img, 0, 0, 162, 38);
	fonts.gold.DrawCentred(img, 81, 5, "O.R.V.");
	fonts.small.DrawCentred(img, 81, 25, "planetary command");
	return img;
}

/// One of the two doors that slide over the left panel; the seam edge carries hazard stripes.
Image Panel(int h, bool top, const Fonts& fonts, uint64_t seed) {
	Image img(171, h);
	ui::MetalPanel(img, 0, 0, 171, h, seed, {78, 86, 96});
	for (int y = 20; y < h - 20; y += 60) ui::Bevel(img, 12, y, 147, 44, false, 2);
	const int sy = top ? h - 22 : 0;
	for (int yy = 0; yy < 22; ++yy)
		for (int xx = 0; xx < 171; ++xx) img.Set(xx, sy + yy, ((xx + yy) / 11) % 2 ? Rgb{40, 36, 30} : ui::kAmber);
	ui::Bevel(img, 0, sy, 171, 22, true, 1);
	ui::Rivets(img, 0, 0, 171, h);
	fonts.gold.DrawCentred(img, 85, top ? h - 48 : 30, "O.R.V.");
	return img;
}

}  // namespace

Image MakeHudStuff(const Fonts& fonts) {
	(void)fonts;
	const auto need = SheetMinimum("hud_stuff");
	Image img(need.first + 6, need.second + 2, kMagenta);
	for (const SheetCell& c : SheetCells())
		if (std::string(c.sheet) == "hud_stuff") DrawCell(img, c);
	return img;
}

bool WriteHud(Output& out, const Fonts& fonts) {
	const Image stuff = MakeHudStuff(fonts);
	const Image pieces[] = {stuff, HudLeft(stuff), HudTop(stuff), HudRight(), HudBottom(stuff), Logo(fonts), Panel(479, true, fonts, 21), Panel(481, false, fonts, 22)};
	const char* const names[] = {"hud_stuff", "hud_left", "hud_top", "hud_right", "hud_bottom", "logo", "panel_top", "panel_bottom"};
	bool ok = true;
	for (int i = 0; i < 8; ++i) ok = out.Gfx(names[i], pieces[i]) && ok;
	return ok;
}
