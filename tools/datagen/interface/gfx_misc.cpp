#include "interface/gfx_misc.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "interface/icons.h"
#include "interface/noise.h"
#include "interface/output.h"
#include "interface/ui_kit.h"

namespace {

constexpr Rgb kOutline{16, 16, 20};

/// Thickens every non-magenta shape by one dark pixel, so cursors read on any ground.
Image Outlined(const Image& src) {
	Image out = src;
	for (int y = 0; y < src.Height(); ++y)
		for (int x = 0; x < src.Width(); ++x) {
			if (src.Get(x, y) != kMagenta) continue;
			for (int d = 0; d < 4; ++d) {
				const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
				if (nx >= 0 && ny >= 0 && nx < src.Width() && ny < src.Height() && src.Get(nx, ny) != kMagenta) {
					out.Set(x, y, kOutline);
					break;
				}
			}
		}
	return out;
}

/// The hand cursor: a small arrow pointer with its tip at the top left.
Image Pointer() {
	Image img(16, 16, kMagenta);
	img.FillPolygon({{1, 1}, {1, 14}, {4.5, 10.5}, {7, 15}, {9, 14}, {6.8, 9.5}, {11.5, 9.5}}, {236, 236, 228});
	img.DrawLine(1.5, 1.5, 1.5, 13, {255, 255, 250}, 1);
	return Outlined(img);
}

/// An aiming cursor (hot spot 19, 16) with an optional sign of its use.
Image Crosshair(int w, int h, Rgb c, const std::string& sign) {
	Image img(w, h, kMagenta);
	const double cx = 19.5, cy = 16.5;
	for (int i = 0; i < 48; ++i) {
		const double a = i * 2 * M_PI / 48;
		img.FillCircle(cx + 11 * std::cos(a), cy + 11 * std::sin(a), 1.0, c);
	}
	img.DrawLine(cx, cy - 15, cx, cy - 6, c, 2);
	img.DrawLine(cx, cy + 6, cx, cy + 11, c, 2);
	img.DrawLine(cx - 17, cy, cx - 6, cy, c, 2);
	img.DrawLine(cx + 6, cy, cx + 17, cy, c, 2);
	img.FillCircle(cx, cy, 1.5, c);
	if (sign == "steal") img.FillPolygon({{28, 2}, {36, 2}, {36, 8}, {32, 11}, {28, 8}}, {200, 120, 230});
	if (sign == "disable") img.FillPolygon({{32, 0}, {27, 6}, {31, 6}, {28, 11}, {36, 4}, {32, 4}, {35, 0}}, {120, 200, 255});
	img = Outlined(img);
	// The game writes its preview bar into rows 28..31 at x 1..35; keep it a clean frame.
	img.FillRect(0, 27, 37, 5, kOutline);
	img.FillRect(1, 28, 35, 3, {40, 40, 40});
	return img;
}

/// A 24x24 cursor with its hot spot in the centre (12, 12).
Image Centred(const std::string& what) {
	Image img(24, 24, kMagenta);
	const Rgb green{110, 230, 120}, amber = ui::kAmber;
	if (what == "no") {
		img.FillCircle(12, 12, 9, ui::kRed);
		img.FillCircle(12, 12, 6.5, kMagenta);
		img.DrawLine(6, 18, 18, 6, ui::kRed, 3);
	} else if (what == "select") {
		for (int s = 0; s < 4; ++s) {
			const int x = s % 2 ? 20 : 3, y = s / 2 ? 20 : 3, dx = s % 2 ? -1 : 1, dy = s / 2 ? -1 : 1;
			img.DrawLine(x, y, x + 6 * dx, y, green, 2);
			img.DrawLine(x, y, x, y + 6 * dy, green, 2);
		}
		img.FillCircle(12, 12, 1.5, green);
	} else if (what == "move") {
		ui::Arrow(img, 6, 0, 12, 10, 0, -1, green);
		ui::Arrow(img, 6, 14, 12, 10, 0, 1, green);
		ui::Arrow(img, 0, 6, 10, 12, -1, 0, green);
		ui::Arrow(img, 14, 6, 10, 12, 1, 0, green);
		img.FillCircle(12, 12, 2, green);
	} else if (what == "help") {
		img.FillCircle(12, 12, 9, amber);
		img.DrawLine(8.5, 9, 12, 5.5, kOutline, 2.5);
		img.DrawLine(12, 5.5, 15.5, 9, kOutline, 2.5);
		img.DrawLine(15.5, 9, 12, 13, kOutline, 2.5);
		img.FillRect(11, 16, 3, 3, kOutline);
	} else if (what == "band_cur") {
		img.DrawRect(3, 3, 18, 18, amber);
		img.DrawRect(4, 4, 16, 16, amber);
		img.DrawLine(12, 7, 12, 17, amber, 2);
		img.DrawLine(7, 12, 17, 12, amber, 2);
	} else if (what == "transf") {
		ui::Arrow(img, 0, 2, 16, 10, 1, 0, amber);
		img.FillRect(2, 6, 8, 2, amber);
		ui::Arrow(img, 8, 12, 16, 10, -1, 0, amber);
		img.FillRect(14, 16, 8, 2, amber);
	} else if (what == "load") {
		img.DrawRect(3, 12, 18, 10, green);
		img.DrawRect(4, 13, 16, 8, green);
		ui::Arrow(img, 5, 1, 14, 14, 0, 1, green);
		img.FillRect(11, 1, 3, 6, green);
	} else if (what == "muni") {
		for (int i = 0; i < 3; ++i) {
			img.FillRect(5 + i * 5, 9, 4, 12, {214, 170, 90});
			img.FillPolygon({{5.0 + i * 5, 9}, {7.0 + i * 5, 4}, {9.0 + i * 5, 9}}, {240, 210, 130});
		}
	} else if (what == "repair") {
		img.DrawLine(6, 18, 15, 9, {200, 210, 220}, 3.5);
		img.FillCircle(16.5, 7.5, 5, {200, 210, 220});
		img.FillCircle(18.5, 5.5, 2.5, kMagenta);
	}
	return Outlined(img);
}

/// A screen-edge scroll arrow for keypad direction d (1..9 without 5).
Image ScrollArrow(int d) {
	Image img(24, 24, kMagenta);
	const int dx = (d % 3 == 0) - (d % 3 == 1), dy = (d <= 3) - (d >= 7);
	ui::Arrow(img, 0, 0, 24, 24, dx, dy, {240, 220, 120});
	return Outlined(img);
}

/// The exit cursor: an arrow leaving a box.
Image ActivateCursor() {
	Image img(24, 24, kMagenta);
	img.DrawRect(1, 8, 14, 14, {110, 230, 120});
	img.DrawRect(2, 9, 12, 12, {110, 230, 120});
	ui::Arrow(img, 8, 0, 16, 16, 1, -1, {110, 230, 120});
	return Outlined(img);
}

/// The player colour pictures: the colour itself with a faint camouflage grain, the
/// first pixel exact because the game reads it as the player's colour.
Image ColourPicture(Rgb c, uint64_t seed) {
	Image img(128, 128, c);
	for (int y = 0; y < 128; ++y)
		for (int x = 0; x < 128; ++x) img.Set(x, y, Shade(c, 0.92 + 0.12 * Fractal(x, y, 16, 3, seed, 128)));
	img.Set(0, 0, c);
	return img;
}

/// Resource marks for amounts 0..16: white squares (recoloured by the game) in a 4x4 grid.
/// The map view draws this strip as it is for metal, tinted green for oil and yellow for
/// gold. Amount 0 marks a surveyed field without raw material: a small hollow square in the
/// middle, so the player sees where the surveyor has looked.
Image ResourceStrip() {
	Image img(17 * 64, 64, kMagenta);
	img.FillRect(26, 26, 12, 12, kOutline);
	img.FillRect(27, 27, 10, 10, kWhite);
	img.FillRect(29, 29, 6, 6, kOutline);
	img.FillRect(30, 30, 4, 4, kMagenta);
	for (int n = 0; n <= 16; ++n)
		for (int i = 0; i < n; ++i) {
			const int x = n * 64 + 10 + (i % 4) * 12, y = 10 + (i / 4) * 12;
			img.FillRect(x - 1, y - 1, 9, 9, kOutline);
			img.FillRect(x, y, 7, 7, kWhite);
		}
	return img;
}

/// The build band: amber corners and a dashed edge around one or four fields.
Image Band(int size) {
	Image img(size, size, kMagenta);
	const Rgb c = ui::kAmber;
	const int arm = size / 4;
	for (int s = 0; s < 4; ++s) {
		const int x = s % 2 ? size - 3 : 2, y = s / 2 ? size - 3 : 2, dx = s % 2 ? -1 : 1, dy = s / 2 ? -1 : 1;
		img.DrawLine(x, y, x + arm * dx, y, c, 3);
		img.DrawLine(x, y, x, y + arm * dy, c, 3);
	}
	for (int i = 6; i < size - 6; i += 8) {
		img.FillRect(i, 1, 4, 1, c);
		img.FillRect(i, size - 2, 4, 1, c);
		img.FillRect(1, i, 1, 4, c);
		img.FillRect(size - 2, i, 1, 4, c);
	}
	return img;
}

/// The foundation of a big building site: four concrete slabs.
Image Concrete() {
	Image img(128, 128);
	for (int y = 0; y < 128; ++y)
		for (int x = 0; x < 128; ++x) {
			const double n = Fractal(x, y, 16, 4, 771, 128);
			Rgb c = Shade({150, 150, 144}, 0.8 + 0.35 * n);
			if (x % 64 == 0 || y % 64 == 0) c = Shade(c, 0.7);
			img.Set(x, y, c);
		}
	ui::Bevel(img, 0, 0, 128, 128, true, 2);
	return img;
}

/// Five frames of the exit marker: a green frame that pulses inwards.
Image ActivateField() {
	Image img(320, 64, kMagenta);
	for (int f = 0; f < 5; ++f) {
		const int inset = 4 + f * 3;
		const Rgb c = Mix({60, 200, 90}, {200, 255, 200}, f / 4.0);
		for (int t = 0; t < 2; ++t) img.DrawRect(f * 64 + inset + t, inset + t, 64 - 2 * (inset + t), 64 - 2 * (inset + t), c);
		ui::Arrow(img, f * 64 + 22, 22, 20, 20, 0, -1, c);
	}
	return img;
}

/// The portrait of a player slot: a human, a computer or nobody.
Image PlayerKind(const std::string& kind) {
	Image img(55, 71);
	ui::MetalPanel(img, 0, 0, 55, 71, 400, {72, 80, 92});
	ui::Recess(img, 4, 4, 47, 63);
	if (kind == "human") {
		img.FillCircle(27.5, 22, 8, {220, 190, 150});
		img.FillPolygon({{13, 58}, {16, 36}, {39, 36}, {42, 58}}, {80, 150, 90});
	} else if (kind == "pc") {
		img.FillRect(11, 16, 33, 24, {150, 160, 172});
		img.FillRect(14, 19, 27, 18, {40, 110, 170});
		img.FillRect(24, 40, 7, 6, {150, 160, 172});
		img.FillRect(16, 46, 23, 4, {150, 160, 172});
		for (int y = 21; y < 36; y += 3) img.FillRect(16, y, 14 + (y * 7) % 9, 1, {120, 200, 240});
	} else {
		img.DrawLine(16, 22, 39, 50, {90, 96, 104}, 3);
		img.DrawLine(39, 22, 16, 50, {90, 96, 104}, 3);
	}
	return img;
}

/// The red destroy button in its well, up or pushed.
void DestroyButton(Image& img, int x, int y, bool pressed) {
	ui::Recess(img, x, y, 59, 56);
	img.FillCircle(x + 29.5, y + 28, pressed ? 19 : 21, kOutline);
	img.FillCircle(x + 29.5, y + 28 + (pressed ? 1 : 0), pressed ? 17 : 19, pressed ? Rgb{140, 30, 26} : Rgb{210, 46, 38});
	if (!pressed) img.FillCircle(x + 23, y + 21, 6, {240, 110, 100});
}

/// The self-destruct dialog with both looks of its button.
Image Destruction(const Fonts& fonts) {
	Image img(240, 164);
	ui::MetalPanel(img, 0, 0, 240, 164, 410);
	ui::Rivets(img, 0, 0, 240, 164);
	DestroyButton(img, 15, 13, false);
	DestroyButton(img, 15, 95, true);
	for (int x = 84; x < 228; x += 12) img.FillRect(x, 78, 6, 6, ui::kAmber);
	fonts.small.Draw(img, 88, 20, "self-destruct");
	fonts.small.Draw(img, 88, 100, "pressed");
	return img;
}

/// The glass cover over the destroy button (the game draws it translucent).
Image Glass() {
	Image img(59, 56);
	for (int y = 0; y < 56; ++y)
		for (int x = 0; x < 59; ++x) img.Set(x, y, Mix({150, 200, 220}, {220, 240, 250}, double(x + y) / 115.0));
	img.DrawLine(8, 40, 30, 8, kWhite, 3);
	img.DrawLine(20, 48, 44, 14, {240, 250, 255}, 2);
	img.DrawRect(0, 0, 59, 56, {90, 110, 120});
	return img;
}

/// An empty berth of a water building's store: water between two quays.
Image EmptyDock() {
	Image img(128, 128);
	for (int y = 0; y < 128; ++y)
		for (int x = 0; x < 128; ++x) img.Set(x, y, Shade({30, 70, 110}, 0.75 + 0.5 * Fractal(x, y, 16, 3, 733, 128)));
	img.FillRect(0, 0, 128, 12, {110, 100, 86});
	img.FillRect(0, 116, 128, 12, {110, 100, 86});
	for (int x = 4; x < 128; x += 16) {
		img.FillRect(x, 2, 8, 8, {80, 72, 60});
		img.FillRect(x, 118, 8, 8, {80, 72, 60});
	}
	return img;
}

/// The labels of the 21 command-menu cells, in the picture's order: plain words, a second
/// line after '|' where one word does not fit the cell. A cell that menus share carries a
/// word that fits every use: the seventh clears rubble and mines for a vehicle and blows up
/// a building, so it reads "remove".
const char* const kMenuLabels[21] = {"build", "trans-|fer", "sentry", "done", "auto", "stop", "remove", "repair", "disable", "steal",
                                     "load", "unload", "share|output", "reload", "fire", "mines", "start", "labs", "update|all", "update", "help"};
/// The widest a label line may be and stay clear of the cell's bevel.
constexpr int kMenuLabelWidth = 40;

/// The lines of one label.
std::vector<std::string> LabelLines(const std::string& label) {
	const size_t bar = label.find('|');
	if (bar == std::string::npos) return {label};
	return {label.substr(0, bar), label.substr(bar + 1)};
}

/// The command menu: 21 cells of 42 x 21, the normal look above the pressed one, each with
/// its label centred in one or two lines.
Image ObjectMenu(const Fonts& fonts) {
	Image img(882, 42);
	const int line_h = fonts.small.Height();
	for (int i = 0; i < 21; ++i) {
		const std::vector<std::string> lines = LabelLines(kMenuLabels[i]);
		const int top = (21 - line_h * int(lines.size())) / 2;
		for (int row = 0; row < 2; ++row) {
			const bool down = row == 1;
			ui::Button(img, i * 42, row * 21, 42, 21, down, {70, 82, 96});
			const Rgb tint = down ? ui::kAmber : kMagenta;
			for (size_t l = 0; l < lines.size(); ++l)
				fonts.small.DrawCentred(img, i * 42 + 21 + (down ? 1 : 0), row * 21 + top + int(l) * line_h + (down ? 1 : 0), lines[l], tint);
		}
	}
	return img;
}

/// Whether every command-menu label fits its cell; reports the ones that do not.
bool MenuLabelsFit(const Fonts& fonts) {
	bool ok = true;
	for (const char* label : kMenuLabels) {
		const std::vector<std::string> lines = LabelLines(label);
		for (const std::string& line : lines)
			if (fonts.small.TextWidth(line) > kMenuLabelWidth) {
				std::fprintf(stderr, "datagen: command menu label \"%s\" is %d pixels wide, its cell has room for %d\n", line.c_str(), fonts.small.TextWidth(line), kMenuLabelWidth);
				ok = false;
			}
		if (fonts.small.Height() * int(lines.size()) > 19) {
			std::fprintf(stderr, "datagen: command menu label \"%s\" is too high for its cell\n", label);
			ok = false;
		}
	}
	return ok;
}


}  // namespace

bool WriteCursors(Output& out) {
	bool ok = out.Gfx("hand", Pointer());
	for (const char* c : {"no", "select", "move", "help", "band_cur", "transf", "load", "muni", "repair"}) ok = out.Gfx(c, Centred(c)) && ok;
	ok = out.Gfx("attack", Crosshair(38, 33, {240, 70, 60}, "")) && ok;
	ok = out.Gfx("steal", Crosshair(38, 33, {200, 120, 230}, "steal")) && ok;
	ok = out.Gfx("disable", Crosshair(38, 33, {120, 200, 255}, "disable")) && ok;
	ok = out.Gfx("activate", ActivateCursor()) && ok;
	for (int d = 1; d <= 9; ++d)
		if (d != 5) ok = out.Gfx("pf_" + std::to_string(d), ScrollArrow(d)) && ok;
	return ok;
}

bool WriteMapMarks(Output& out) {
	struct Colour {
		const char* name;
		Rgb c;
	};
	static const Colour kColours[] = {{"cl_red", {200, 40, 40}}, {"cl_blue", {40, 84, 220}}, {"cl_green", {40, 170, 60}}, {"cl_grey", {150, 150, 150}}, {"cl_orange", {240, 140, 30}}, {"cl_yellow", {230, 210, 40}}, {"cl_purple", {150, 60, 190}}, {"cl_aqua", {40, 200, 200}}};
	bool ok = true;
	uint64_t seed = 900;
	for (const Colour& c : kColours) {
		const Image img = ColourPicture(c.c, seed++);
		ok = out.Gfx(c.name, img, {c.c}, "cl_red") && ok;
	}
	ok = out.Gfx("res", ResourceStrip()) && ok;
	ok = out.Gfx("band_small", Band(64)) && ok;
	ok = out.Gfx("band_big", Band(128)) && ok;
	ok = out.Gfx("big_beton", Concrete()) && ok;
	ok = out.Gfx("activate_field", ActivateField()) && ok;
	return ok;
}

bool WriteMenuPieces(Output& out, const Fonts& fonts) {
	bool ok = true;
	for (const char* k : {"human", "pc", "none"}) ok = out.Gfx(std::string("player_") + k, PlayerKind(k)) && ok;
	ok = out.Gfx("destruction", Destruction(fonts)) && ok;
	ok = out.Gfx("destruction_glas", Glass()) && ok;
	ok = out.Gfx("edock", EmptyDock()) && ok;
	ok = MenuLabelsFit(fonts) && out.Gfx("object_menu", ObjectMenu(fonts)) && ok;
	return ok;
}
