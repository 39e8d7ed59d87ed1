/*
 * Draws the interface's widgets straight into an Image, the larger ones built from the smaller.
 * Bevel gives panels, recesses and buttons their depth by swapping light and dark edges, with the
 * light from the upper left. Fills come first and edges, rivets and labels later, because each
 * step paints over the last; nothing is kept between calls.
 */
#include "interface/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "interface/noise.h"

namespace ui {

void Bevel(Image& img, int x, int y, int w, int h, bool raised, int depth) {
	// Stops early on small rectangles, before a ring's width or height would drop to zero.
	for (int d = 0; d < depth && d * 2 < w && d * 2 < h; ++d) {
		// Rings fade towards plain metal: k is 1.0 for the outermost and 0.65 for the next.
		const double k = 1.0 - d * 0.35;
		const Rgb lit = Mix(kMetal, kMetalLight, k), dark = Mix(kMetal, kMetalDark, k);
		const Rgb top = raised ? lit : dark, bottom = raised ? dark : lit;
		img.FillRect(x + d, y + d, w - 2 * d, 1, top);
		img.FillRect(x + d, y + d, 1, h - 2 * d, top);
		// Drawn after the top and left edges, so the bottom and right edges take the two shared
		// corners.
		img.FillRect(x + d, y + h - 1 - d, w - 2 * d, 1, bottom);
		img.FillRect(x + w - 1 - d, y + d, 1, h - 2 * d, bottom);
	}
}

void MetalPanel(Image& img, int x, int y, int w, int h, uint64_t seed, Rgb base) {
	for (int yy = 0; yy < h; ++yy)
		for (int xx = 0; xx < w; ++xx) {
			// Horizontal brushing: fine noise stretched along x, a slow sheen across.
			const double grain = ValueNoise(xx * 0.08, yy * 1.0, 1.0, seed) - 0.5;
			const double sheen = 0.06 * std::sin((xx + yy * 0.6) * 0.012 + double(seed % 7));
			img.Set(x + xx, y + yy, Shade(base, 1.0 + grain * 0.10 + sheen));
		}
	Bevel(img, x, y, w, h, true, 2);
}

void Recess(Image& img, int x, int y, int w, int h, bool grid) {
	img.FillRect(x, y, w, h, kScreen);
	if (grid)
		for (int yy = y + 2; yy < y + h - 1; ++yy)
			for (int xx = x + 2; xx < x + w - 1; ++xx)
				if ((xx - x) % 8 == 0 || (yy - y) % 8 == 0) img.Set(xx, yy, kScreenLine);
	Bevel(img, x, y, w, h, false, 1);
}

void Rivets(Image& img, int x, int y, int w, int h) {
	// The 5 mirrors the 4: for w = 100 the columns are 4 and 95, both four pixels in from the
	// border.
	const int pts[4][2] = {{x + 4, y + 4}, {x + w - 5, y + 4}, {x + 4, y + h - 5}, {x + w - 5, y + h - 5}};
	for (const auto& p : pts) {
		img.FillCircle(p[0] + 0.5, p[1] + 0.5, 1.8, kMetalDark);
		img.Set(p[0], p[1], kMetalLight);
	}
}

void Button(Image& img, int x, int y, int w, int h, bool pressed, Rgb base) {
	const Rgb face = pressed ? Shade(base, 0.72) : base;
	Gradient(img, x, y, w, h, Shade(face, 1.18), Shade(face, 0.86));
	img.DrawRect(x, y, w, h, kMetalDark);
	if (w > 2 && h > 2) Bevel(img, x + 1, y + 1, w - 2, h - 2, !pressed, 1);
}

void LabelledButton(Image& img, int x, int y, int w, int h, bool pressed, const BitmapFont& font, const std::string& label, Rgb base) {
	Button(img, x, y, w, h, pressed, base);
	// A pressed label moves one pixel down and right, in step with the sunk face.
	const int ty = y + (h - font.Height()) / 2 + (pressed ? 1 : 0);
	font.DrawCentred(img, x + w / 2 + (pressed ? 1 : 0), ty, label);
}

void Lamp(Image& img, double cx, double cy, double r, Rgb colour, bool lit) {
	const Rgb c = lit ? colour : Shade(colour, 0.35);
	img.FillCircle(cx, cy, r + 1, kMetalDark);
	img.FillCircle(cx, cy, r, c);
	if (lit) img.FillCircle(cx - r * 0.3, cy - r * 0.3, r * 0.4, Mix(c, kWhite, 0.6));
}

void Gradient(Image& img, int x, int y, int w, int h, Rgb top, Rgb bottom) {
	// A single row takes the top colour, which also avoids dividing by zero.
	for (int yy = 0; yy < h; ++yy) img.FillRect(x, y + yy, w, 1, Mix(top, bottom, h > 1 ? double(yy) / (h - 1) : 0));
}

void Arrow(Image& img, int x, int y, int w, int h, int dx, int dy, Rgb colour) {
	const double cx = x + w / 2.0, cy = y + h / 2.0;
	const double r = std::min(w, h) * 0.36;
	const double len = std::sqrt(double(dx * dx + dy * dy));
	// No direction means no arrow; going on would divide by zero.
	if (len == 0) return;
	const double ux = dx / len, uy = dy / len;
	// Tip first, then the two tail corners, set off at right angles: direction (1, 0) puts the tip
	// at (cx + r, cy) and the corners at x = cx - 0.8r, y = cy + r and cy - r.
	const std::vector<Point> tri{{cx + ux * r, cy + uy * r}, {cx - ux * r * 0.8 - uy * r, cy - uy * r * 0.8 + ux * r}, {cx - ux * r * 0.8 + uy * r, cy - uy * r * 0.8 - ux * r}};
	std::vector<Point> shadow = tri;
	for (Point& p : shadow) {
		p.first += 1;
		p.second += 1;
	}
	img.FillPolygon(shadow, kMetalDark);
	img.FillPolygon(tri, colour);
}

Image ScreenBackground(int w, int h, const Fonts& fonts, const std::string& title, uint64_t seed) {
	Image img(w, h);
	MetalPanel(img, 0, 0, w, h, seed, {62, 70, 80});
	Rivets(img, 0, 0, w, h);
	// Engraved plate for the title; the screens draw their own captions over the rest.
	const int tw = std::max(220, fonts.gold.TextWidth(title) + 40);
	// The next seed gives the plate a grain of its own against the panel behind.
	MetalPanel(img, (w - tw) / 2, 8, tw, 30, seed + 1, {80, 90, 102});
	fonts.gold.DrawCentred(img, w / 2, 15, title);
	return img;
}

}  // namespace ui
