/*
 * Draws interface symbols and icons straight from geometry. Symbols are lists of polygons in unit
 * coordinates (0..1), picked by name, stretched into the target box and filled in one colour;
 * icons are built from ui and Image drawing calls, with many distances fixed in pixels. DrawIcon
 * is a chain of name tests that hands over to a helper or draws in place, and its unit filters
 * reuse some of the symbol shapes. Nothing is kept between calls; later strokes paint over earlier
 * ones, so the order of drawing decides what is seen.
 */
#include "interface/icons.h"

#include <cmath>

#include "interface/ui_kit.h"

namespace {

using Poly = std::vector<Point>;

/// Maps unit coordinates (0..1) into the box.
Poly Fit(const Poly& unit, int x, int y, int w, int h) {
	// The axes scale separately, so a shape stretches with a box that is not square. Results stay
	// fractional: 0.5 in a box at x 10 of width 15 becomes 17.5.
	Poly out;
	for (const Point& p : unit) out.push_back({x + p.first * w, y + p.second * h});
	return out;
}

/// A circle as a polygon in unit coordinates.
Poly Circle(double cx, double cy, double r, int n = 14) {
	Poly out;
	// The first corner lies at the right (angle 0) and the last stops one step short of it, so no
	// corner is doubled; n = 8 gives steps of 45 degrees.
	for (int i = 0; i < n; ++i) out.push_back({cx + r * std::cos(i * 2 * M_PI / n), cy + r * std::sin(i * 2 * M_PI / n)});
	return out;
}

/// The outline polygons of a symbol in unit coordinates.
std::vector<Poly> SymbolShape(const std::string& name) {
	// Each inner list is a polygon of its own, and the parts may overlap: the first two of
	// "vehicle" share the strip from y 0.35 to 0.4.
	if (name == "speed") return {{{0.1, 0.1}, {0.55, 0.5}, {0.1, 0.9}, {0.3, 0.5}}, {{0.45, 0.1}, {0.95, 0.5}, {0.45, 0.9}, {0.65, 0.5}}};
	// A prefix test, so hits_green, hits_yellow and hits_red share one cross and differ only in
	// the colour from SymbolColour.
	if (name.rfind("hits", 0) == 0) return {{{0.35, 0.05}, {0.65, 0.05}, {0.65, 0.35}, {0.95, 0.35}, {0.95, 0.65}, {0.65, 0.65}, {0.65, 0.95}, {0.35, 0.95}, {0.35, 0.65}, {0.05, 0.65}, {0.05, 0.35}, {0.35, 0.35}}};
	if (name == "ammo") return {{{0.25, 0.35}, {0.5, 0.0}, {0.75, 0.35}, {0.75, 1.0}, {0.25, 1.0}}};
	if (name == "metal") return {{{0.0, 0.45}, {0.3, 0.2}, {1.0, 0.2}, {1.0, 0.55}, {0.7, 0.8}, {0.0, 0.8}}, {{0.1, 0.85}, {0.9, 0.85}, {0.9, 1.0}, {0.1, 1.0}}};
	if (name == "energy") return {{{0.6, 0.0}, {0.15, 0.55}, {0.45, 0.55}, {0.3, 1.0}, {0.85, 0.4}, {0.55, 0.4}, {0.75, 0.0}}};
	if (name == "shots") return {Circle(0.25, 0.5, 0.24, 8), Circle(0.75, 0.5, 0.24, 8)};
	if (name == "oil") return {{{0.5, 0.0}, {0.85, 0.55}, {0.8, 0.8}, {0.6, 0.98}, {0.4, 0.98}, {0.2, 0.8}, {0.15, 0.55}}};
	if (name == "gold") return {{{0.1, 0.6}, {0.3, 0.15}, {0.7, 0.1}, {0.95, 0.45}, {0.85, 0.9}, {0.3, 0.95}}};
	if (name == "vehicle") return {{{0.0, 0.35}, {1.0, 0.35}, {1.0, 1.0}, {0.0, 1.0}}, {{0.3, 0.0}, {0.7, 0.0}, {0.7, 0.4}, {0.3, 0.4}}, {{0.65, 0.1}, {1.0, 0.1}, {1.0, 0.25}, {0.65, 0.25}}};
	if (name == "infantry" || name == "human") return {Circle(0.5, 0.2, 0.2, 10), {{0.2, 0.42}, {0.8, 0.42}, {0.9, 1.0}, {0.1, 1.0}}};
	if (name == "plane") return {{{1.0, 0.5}, {0.8, 0.42}, {0.58, 0.42}, {0.38, 0.02}, {0.26, 0.02}, {0.38, 0.42}, {0.14, 0.42}, {0.06, 0.22}, {0.0, 0.22}, {0.04, 0.5}, {0.0, 0.78}, {0.06, 0.78}, {0.14, 0.58}, {0.38, 0.58}, {0.26, 0.98}, {0.38, 0.98}, {0.58, 0.58}, {0.8, 0.58}}};
	if (name == "attack") return {{{0.3, 0.3}, {0.5, 0.0}, {0.7, 0.3}, {0.7, 0.75}, {0.3, 0.75}}, {{0.2, 0.8}, {0.8, 0.8}, {0.8, 1.0}, {0.2, 1.0}}};
	// A full disc; the ring appears only when SymbolDetail paints over its inside.
	if (name == "range") return {Circle(0.5, 0.5, 0.48, 16)};
	if (name == "armor") return {{{0.05, 0.1}, {0.5, 0.0}, {0.95, 0.1}, {0.9, 0.6}, {0.5, 1.0}, {0.1, 0.6}}};
	if (name == "scan") return {{{0.0, 0.5}, {0.25, 0.2}, {0.75, 0.2}, {1.0, 0.5}, {0.75, 0.8}, {0.25, 0.8}}};
	// An unknown name gives a plain square with a margin of a tenth. "ship" and "building" would
	// end here too, which is why ClassSign draws them itself.
	return {{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}};
}

/// Fills every polygon of a shape, fitted into the box.
void FillShape(Image& img, const std::vector<Poly>& shape, int x, int y, int w, int h, Rgb c) {
	for (const Poly& p : shape) img.FillPolygon(Fit(p, x, y, w, h), c);
}

/// The inner marks some symbols carry (the pupil of the eye, the ring of the range).
void SymbolDetail(Image& img, const std::string& name, int x, int y, int w, int h) {
	// The larger disc goes first: radius 0.3 in the screen colour hollows the 0.48 disc into a
	// ring, then 0.14 puts a red dot in the middle. Swapped, the hole would cover the dot.
	if (name == "range") FillShape(img, {Circle(0.5, 0.5, 0.3, 12)}, x, y, w, h, ui::kScreen), FillShape(img, {Circle(0.5, 0.5, 0.14, 8)}, x, y, w, h, ui::kRed);
	if (name == "scan") FillShape(img, {Circle(0.5, 0.5, 0.2, 10)}, x, y, w, h, ui::kScreen);
}

/// A question mark in a lamp-coloured disc, for the help button.
void QuestionMark(Image& img, double cx, double cy, double r, Rgb disc) {
	img.FillCircle(cx, cy, r, disc);
	const double a = r * 0.42;
	Point last{cx - a, cy - a * 0.6};
	// The hook: an arc over the top, then down to the middle.
	for (int i = 1; i <= 8; ++i) {
		// Eight steps from pi to 2.25 pi. The sine is negative up to 2 pi, and as y grows
		// downwards that is the upper half; the last step ends 45 degrees below the arc's right
		// side.
		const double t = M_PI + i * (M_PI * 1.25 / 8);
		const Point p{cx + a * std::cos(t), cy - a * 0.6 + a * std::sin(t)};
		img.DrawLine(last.first, last.second, p.first, p.second, ui::kMetalDark, 2);
		last = p;
	}
	img.DrawLine(last.first, last.second, cx, cy + a * 0.5, ui::kMetalDark, 2);
	img.FillRect(int(cx) - 1, int(cy + a * 0.9), 2, 2, ui::kMetalDark);
}

/// A square face for an icon: a raised metal button.
void Face(Image& img, int x, int y, int w, int h, bool pressed) {
	ui::Button(img, x, y, w, h, pressed);
}

/// The lock button: a closed amber padlock when on, an open grey one when off.
void Padlock(Image& img, int x, int y, int w, int h, bool closed) {
	Face(img, x, y, w, h, closed);
	const Rgb c = closed ? ui::kAmber : Rgb{150, 156, 164};
	const double bx = x + w * 0.25, by = y + h * 0.45;
	img.FillRect(int(bx), int(by), int(w * 0.5), int(h * 0.38), c);
	// When open, the shackle shifts right by 0.12 w and its right leg stops 0.1 h above the body:
	// in a box 20 high the leg ends at y + 7 while the body begins at y + 9.
	const double sx = closed ? 0 : w * 0.12;
	img.DrawLine(x + w * 0.34 + sx, by, x + w * 0.34 + sx, y + h * 0.25, c, 2);
	img.DrawLine(x + w * 0.66 + sx, by - (closed ? 0 : h * 0.1), x + w * 0.66 + sx, y + h * 0.25, c, 2);
	img.DrawLine(x + w * 0.34 + sx, y + h * 0.22, x + w * 0.66 + sx, y + h * 0.22, c, 2);
}

/// The sign of a unit class on a filter button, in colour c.
void ClassSign(Image& img, int x, int y, int w, int h, const std::string& what, Rgb c) {
	const int m = 6;
	// Expects the name without "_off", which Filter cuts away. Any name other than the four
	// compared here gets the attack sign.
	const std::string sym = what == "filter_ground" ? "vehicle" : what == "filter_air" ? "plane" : what == "filter_sea" ? "ship" : what == "filter_building" ? "building" : "attack";
	if (sym == "ship") {
		img.FillPolygon({{x + m + 0.0, y + h * 0.55}, {x + w - m + 0.0, y + h * 0.55}, {x + w - m - 4.0, y + h * 0.8}, {x + m + 3.0, y + h * 0.8}}, c);
		img.FillRect(x + w / 2 - 3, y + int(h * 0.3), 7, int(h * 0.26), c);
		return;
	}
	if (sym == "building") {
		img.FillRect(x + m, y + h / 2 - 2, w - 2 * m, h / 2 - m + 2, c);
		img.FillPolygon({{x + m - 1.0, y + h / 2.0 - 1}, {x + w / 2.0, y + m + 0.0}, {x + w - m + 1.0, y + h / 2.0 - 1}}, c);
		return;
	}
	// The margins are fixed in pixels, 6 at the sides and 8 above and below. A 28 by 28 box leaves
	// 16 by 12 for the sign; a height of 16 or less leaves no room for it.
	FillShape(img, SymbolShape(sym), x + m, y + m + 2, w - 2 * m, h - 2 * m - 4, c);
}

/// A unit filter: the class sign in green on a dark display, grey for "..._off".
void Filter(Image& img, int x, int y, int w, int h, const std::string& what) {
	// The size test comes first so that size() - 4 cannot wrap round on a short name.
	// "filter_air_off" has 14 characters, and its first 10 give "filter_air".
	const bool off = what.size() > 4 && what.compare(what.size() - 4, 4, "_off") == 0;
	img.FillRect(x, y, w, h, ui::kMetalDark);
	ui::Recess(img, x + 1, y + 1, w - 2, h - 2);
	ClassSign(img, x + 1, y + 1, w - 2, h - 2, off ? what.substr(0, what.size() - 4) : what, off ? Rgb{70, 84, 78} : ui::kGreen);
}

/// The unit video window without a video: a crossed-out lens on the glass.
void NoVideo(Image& img, int x, int y, int w, int h) {
	ui::Recess(img, x, y, w, h, true);
	// The ring's radius follows the width alone: 28 to 32 pixels in a window 100 wide. The outer
	// two pixels on each side are skipped, so the ring never paints over them.
	for (int yy = 2; yy < h - 2; ++yy)
		for (int xx = 2; xx < w - 2; ++xx) {
			const double d = std::hypot(xx - w / 2.0, yy - h / 2.0);
			if (d > w * 0.28 && d < w * 0.32) img.Set(x + xx, y + yy, {40, 90, 90});
		}
	img.DrawLine(x + w * 0.3, y + h * 0.3, x + w * 0.7, y + h * 0.7, {60, 120, 120}, 3);
	img.DrawLine(x + w * 0.7, y + h * 0.3, x + w * 0.3, y + h * 0.7, {60, 120, 120}, 3);
}

/// The zoom slider's track with its ticks.
void Slider(Image& img, int x, int y, int w, int h) {
	img.FillRect(x, y, w, h, ui::kMetal);
	ui::Recess(img, x + 4, y + h / 2 - 3, w - 8, 6);
	// Nine ticks. Multiplying before dividing keeps the rounding from adding up, so the last tick
	// lands on x + w - 6: for w = 50 the offsets are 6, 10, 15, 20, 25, 29, 34, 39 and 44.
	for (int i = 0; i <= 8; ++i) img.FillRect(x + 6 + i * (w - 12) / 8, y + 2, 1, 3, ui::kMetalDark);
	// Zoom signs: large at the left end, small at the right.
	img.FillRect(x + 2, y + h - 5, 5, 3, ui::kMetalLight);
	img.FillRect(x + w - 5, y + h - 4, 3, 2, ui::kMetalLight);
}

/// A small button with an arrow, up or pressed.
void ArrowButton(Image& img, int x, int y, int w, int h, int dx, int dy, bool pressed, Rgb colour) {
	Face(img, x, y, w, h, pressed);
	// The arrow moves one pixel right and down on a pressed face, so it appears to sink with the
	// button.
	ui::Arrow(img, x + (pressed ? 1 : 0), y + (pressed ? 1 : 0), w, h, dx, dy, colour);
}

}  // namespace

// Compares whole names, unlike the prefix test for the hits shape, so a new hits name would get
// the cross in the default colour. "speed", "infantry" and "human" also take that default.
Rgb SymbolColour(const std::string& name) {
	if (name == "metal") return ui::kMetalOre;
	if (name == "oil") return ui::kOil;
	if (name == "gold") return ui::kGold;
	if (name == "hits_green") return {70, 210, 90};
	if (name == "hits_yellow") return {230, 210, 60};
	if (name == "hits_red") return {220, 60, 50};
	if (name == "energy") return {250, 236, 110};
	if (name == "ammo") return {214, 170, 90};
	if (name == "attack") return {220, 80, 60};
	if (name == "shots") return {240, 200, 120};
	if (name == "armor") return {150, 170, 190};
	if (name == "scan" || name == "range") return {110, 200, 220};
	if (name == "vehicle" || name == "plane") return {150, 190, 130};
	return {220, 210, 190};
}

void DrawSymbol(Image& img, int x, int y, int w, int h, const std::string& name, bool lit) {
	const Rgb c = lit ? SymbolColour(name) : Rgb{64, 68, 76};
	FillShape(img, SymbolShape(name), x, y, w, h, c);
	// The marks go on top of the fill and have fixed colours of their own, so an unlit symbol
	// leaves them out and stays one flat grey.
	if (lit) SymbolDetail(img, name, x, y, w, h);
}

// The first matching test wins, so the order of the tests matters where names share a prefix. A
// name that matches none of them leaves the image untouched.
void DrawIcon(Image& img, int x, int y, int w, int h, const std::string& name) {
	if (name == "slider") return Slider(img, x, y, w, h);
	if (name == "slider_knob" || name == "knob") {
		ui::Button(img, x, y, w, h, false, {150, 156, 168});
		img.FillRect(x + w / 2, y + 2, 1, h - 4, ui::kMetalDark);
		return;
	}
	// The comma joins two void calls in one return; the line lies on the bar's second row, so it
	// has to be drawn after the bar.
	if (name == "track") return img.FillRect(x, y, w, h, ui::kMetalDark), img.FillRect(x, y + 1, w, 1, ui::kScreen);
	if (name == "check_off" || name == "check_on") {
		img.FillRect(x, y, w, h, ui::kMetal);
		ui::Recess(img, x + 1, y + 1, w - 2, h - 2);
		// Two strokes that meet at the bottom: in a 16 by 16 box from (4, 8) to (7, 12), then up
		// to (12, 3).
		if (name == "check_on") img.DrawLine(x + 4, y + h / 2, x + w / 2 - 1, y + h - 4, ui::kGreen, 2), img.DrawLine(x + w / 2 - 1, y + h - 4, x + w - 4, y + 3, ui::kGreen, 2);
		return;
	}
	// These exact names must be caught before the "filter_" prefix test below; there "filter_on"
	// would come out as the attack sign.
	if (name == "filter_off" || name == "filter_on" || name == "fog_off" || name == "fog_on") {
		const bool on = name.find("_on") != std::string::npos;
		Face(img, x, y, w, h, on);
		const Rgb c = on ? ui::kGreen : Rgb{120, 126, 134};
		// The second letter tells "filter" from "fog": a funnel for the first, an eye for the
		// second.
		if (name[1] == 'i') img.FillPolygon({{x + 5.0, y + 6.0}, {x + w - 5.0, y + 6.0}, {x + w / 2.0 + 2, y + h / 2.0}, {x + w / 2.0 + 2, y + h - 6.0}, {x + w / 2.0 - 2, y + h - 8.0}, {x + w / 2.0 - 2, y + h / 2.0}}, c);
		else img.FillEllipse(x + w / 2.0, y + h / 2.0, w * 0.34, h * 0.2, c), img.FillCircle(x + w / 2.0, y + h / 2.0, h * 0.12, ui::kScreen);
		return;
	}
	if (name == "no_video") return NoVideo(img, x, y, w, h);
	if (name == "well") return ui::Bevel(img, x, y, w, h, false, 2);
	if (name == "arrow_up") return ArrowButton(img, x, y, w, h, 0, -1, false, ui::kMetalLight);
	if (name == "arrow_down") return ArrowButton(img, x, y, w, h, 0, 1, false, ui::kMetalLight);
	// Here "_down" means pressed, while in "arrow_down" above it is the direction of an unpressed
	// button.
	if (name == "arrow_left_down") return ArrowButton(img, x, y, w, h, -1, 0, true, {110, 116, 124});
	if (name == "arrow_right_down") return ArrowButton(img, x, y, w, h, 1, 0, true, {110, 116, 124});
	if (name == "mine_left_down") return ArrowButton(img, x, y, w, h, -1, 0, true, ui::kAmber);
	if (name == "mine_right_down") return ArrowButton(img, x, y, w, h, 1, 0, true, ui::kAmber);
	if (name == "page_next") return ArrowButton(img, x, y, w, h, 1, 0, false, ui::kAmber);
	if (name == "page_prev") return ArrowButton(img, x, y, w, h, -1, 0, false, ui::kAmber);
	if (name == "page_prev_down") return ArrowButton(img, x, y, w, h, -1, 0, true, ui::kAmber);
	if (name == "page_next_down") return ArrowButton(img, x, y, w, h, 1, 0, true, ui::kAmber);
	if (name == "mode_dark") {
		Face(img, x, y, w, h, false);
		return ui::Lamp(img, x + w / 2.0, y + h / 2.0, w * 0.28, ui::kGreen, false);
	}
	if (name == "transfer_left") {
		ui::Recess(img, x, y, w, h);
		return ui::Arrow(img, x, y, w, h, -1, 0, ui::kAmber);
	}
	if (name == "undo") return ArrowButton(img, x, y, w, h, -1, 0, false, ui::kRed);
	if (name == "buy") return ArrowButton(img, x, y, w, h, 1, 0, false, ui::kGreen);
	if (name == "lock_on") return Padlock(img, x, y, w, h, true);
	if (name == "lock_off") return Padlock(img, x, y, w, h, false);
	if (name == "mode_lit") {
		Face(img, x, y, w, h, true);
		return ui::Lamp(img, x + w / 2.0, y + h / 2.0, w * 0.28, ui::kGreen, true);
	}
	if (name == "unit_panel") return ui::Recess(img, x, y, w, h, true);
	if (name.rfind("filter_", 0) == 0) return Filter(img, x, y, w, h, name);
	// The names with "@" draw only their sign, without a button face, so what the box already
	// holds stays visible around it.
	if (name == "@play") return ui::Arrow(img, x, y, w, h, 1, 0, ui::kGreen);
	if (name == "@stop") return img.FillRect(x + w / 2 - 3, y + h / 2 - 3, 7, 7, ui::kRed);
	// The shorter side sets the radius, so the disc stays round and inside the box: 30 by 20 gives
	// 7.2.
	if (name == "@help") return QuestionMark(img, x + w / 2.0, y + h / 2.0, std::min(w, h) * 0.36, ui::kAmber);
	if (name == "@center") {
		const double cx = x + w / 2.0, cy = y + h / 2.0;
		img.DrawLine(cx, y + 4, cx, y + h - 4, ui::kAmber, 1);
		img.DrawLine(x + 4, cy, x + w - 4, cy, ui::kAmber, 1);
		return img.FillCircle(cx, cy, 3, ui::kAmber);
	}
}
