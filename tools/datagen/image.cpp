/*
 * Rasterises shapes into a row-major RGB buffer and mixes or scales colours. Ellipses, polygons
 * and outlines are broken into FillRect spans, and copies go through Set or Get, so they inherit
 * clipping from those methods. Shapes with fractional coordinates take pixel (x, y) to have its
 * centre at (x + 0.5, y + 0.5) and paint it when that centre is inside. No drawing call resizes
 * the picture, so pixels.size() stays width * height.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

// Both sides are clamped before the size_t product, since a width of -1 cast directly would ask
// for a huge buffer.
Image::Image(int w, int h, Rgb fill) : pixels(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), fill), width(std::max(w, 0)), height(std::max(h, 0)) {}

Rgb Image::Get(int x, int y) const {
	if (x < 0 || y < 0 || x >= width || y >= height) return kBlack;
	return pixels[size_t(y) * size_t(width) + size_t(x)];
}

void Image::Set(int x, int y, Rgb c) {
	if (x < 0 || y < 0 || x >= width || y >= height) return;
	pixels[size_t(y) * size_t(width) + size_t(x)] = c;
}

void Image::Blend(int x, int y, Rgb c, double alpha) {
	if (x < 0 || y < 0 || x >= width || y >= height) return;
	Rgb& p = pixels[size_t(y) * size_t(width) + size_t(x)];
	// Mix accepts any t, so without the clamp an alpha above 1 would overshoot c.
	p = Mix(p, c, std::clamp(alpha, 0.0, 1.0));
}

void Image::Fill(Rgb c) {
	std::fill(pixels.begin(), pixels.end(), c);
}

void Image::FillRect(int x, int y, int w, int h, Rgb c) {
	// Clipping first lets the loop index pixels unchecked: x = -3, w = 5 leaves columns 0 and 1,
	// and a negative size leaves none.
	const int x0 = std::max(x, 0), y0 = std::max(y, 0);
	const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
	for (int yy = y0; yy < y1; ++yy)
		for (int xx = x0; xx < x1; ++xx) pixels[size_t(yy) * size_t(width) + size_t(xx)] = c;
}

/// Row range [y0, y1) of pixel centres that may lie within lo..hi, clipped to the picture.
static std::pair<int, int> ClipRows(double lo, double hi, int height) {
	// Errs on the wide side, so callers still have to test each row: lo = 3, hi = 7 gives rows 2
	// to 7, though the centre of row 2 is at 2.5.
	return {std::max(0, int(std::floor(lo - 0.5))), std::min(height, int(std::ceil(hi + 0.5)))};
}

void Image::FillCircle(double cx, double cy, double r, Rgb c) {
	FillEllipse(cx, cy, r, r, c);
}

void Image::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
	if (rx <= 0 || ry <= 0) return;
	const auto rows = ClipRows(cy - ry, cy + ry, height);
	for (int y = rows.first; y < rows.second; ++y) {
		const double dy = (y + 0.5 - cy) / ry;
		// Drops the surplus rows from ClipRows and keeps the square root's argument from going
		// negative.
		if (dy * dy > 1.0) continue;
		const double half = rx * std::sqrt(1.0 - dy * dy);
		// Pixel centres x + 0.5 within [cx - half, cx + half].
		const int x0 = int(std::ceil(cx - half - 0.5)), x1 = int(std::floor(cx + half - 0.5));
		FillRect(x0, y, x1 - x0 + 1, 1, c);
	}
}

void Image::FillPolygon(const std::vector<Point>& pts, Rgb c) {
	if (pts.size() < 3) return;
	double lo = pts[0].second, hi = pts[0].second;
	for (const Point& p : pts) {
		lo = std::min(lo, p.second);
		hi = std::max(hi, p.second);
	}
	const auto rows = ClipRows(lo, hi, height);
	std::vector<double> xs;
	for (int y = rows.first; y < rows.second; ++y) {
		const double sy = y + 0.5;
		xs.clear();
		for (size_t i = 0; i < pts.size(); ++i) {
			const Point& a = pts[i];
			const Point& b = pts[(i + 1) % pts.size()];
			// Half-open edges so a vertex on the scan line is counted once.
			if ((a.second <= sy) == (b.second <= sy)) continue;
			// Horizontal edges were skipped above, both ends being on the same side, so the
			// divisor is never zero.
			xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
		}
		std::sort(xs.begin(), xs.end());
		// Even-odd rule: sorted crossings pair up as enter and leave, so an area the outline
		// encloses twice stays unpainted. Crossings at 2 and 6 fill columns 2 to 5.
		for (size_t i = 0; i + 1 < xs.size(); i += 2) {
			const int x0 = int(std::ceil(xs[i] - 0.5)), x1 = int(std::floor(xs[i + 1] - 0.5));
			FillRect(x0, y, x1 - x0 + 1, 1, c);
		}
	}
}

void Image::DrawLine(double x0, double y0, double x1, double y1, Rgb c, double thickness) {
	// Every pixel whose centre lies within half the thickness of the segment: no gaps at any slope.
	const double half = std::max(thickness, 1.0) / 2.0;
	const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
	const int xa = std::max(0, int(std::floor(std::min(x0, x1) - half - 1)));
	const int xb = std::min(width, int(std::ceil(std::max(x0, x1) + half + 1)));
	const int ya = std::max(0, int(std::floor(std::min(y0, y1) - half - 1)));
	const int yb = std::min(height, int(std::ceil(std::max(y0, y1) + half + 1)));
	for (int y = ya; y < yb; ++y)
		for (int x = xa; x < xb; ++x) {
			const double px = x + 0.5 - x0, py = y + 0.5 - y0;
			// t is the nearest point on the segment as a fraction of its length. Clamping it
			// rounds the ends; a zero-length line uses t = 0 and becomes a dot.
			const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
			const double ex = px - t * dx, ey = py - t * dy;
			if (ex * ex + ey * ey <= half * half) pixels[size_t(y) * size_t(width) + size_t(x)] = c;
		}
}

void Image::DrawRect(int x, int y, int w, int h, Rgb c) {
	// Without this check a zero width or height would still paint one-pixel edges.
	if (w <= 0 || h <= 0) return;
	FillRect(x, y, w, 1, c);
	FillRect(x, y + h - 1, w, 1, c);
	FillRect(x, y, 1, h, c);
	FillRect(x + w - 1, y, 1, h, c);
}

void Image::Blit(const Image& src, int x, int y) {
	for (int sy = 0; sy < src.height; ++sy)
		for (int sx = 0; sx < src.width; ++sx) Set(x + sx, y + sy, src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)]);
}

void Image::BlitKeyed(const Image& src, int x, int y, Rgb key) {
	for (int sy = 0; sy < src.height; ++sy)
		for (int sx = 0; sx < src.width; ++sx) {
			const Rgb p = src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)];
			if (p != key) Set(x + sx, y + sy, p);
		}
}

Image Image::Crop(int x, int y, int w, int h) const {
	Image out(w, h);
	// Where the area leaves this picture, Get supplies black, not the transparent magenta.
	for (int yy = 0; yy < out.height; ++yy)
		for (int xx = 0; xx < out.width; ++xx) out.pixels[size_t(yy) * size_t(out.width) + size_t(xx)] = Get(x + xx, y + yy);
	return out;
}

Image Rotate(const Image& src, double angle, Rgb key) {
	Image out(src.width, src.height, key);
	const double cs = std::cos(angle), sn = std::sin(angle);
	const double cx = src.width / 2.0, cy = src.height / 2.0;
	for (int y = 0; y < out.height; ++y)
		for (int x = 0; x < out.width; ++x) {
			// Inverse mapping: the source pixel that lands on this one.
			const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
			// The 1e-9 keeps rounding in cos and sin from dropping a whole-number result to the
			// pixel below. In a quarter turn of a 4 x 4 picture, pixel (0, 0) reads source (0, 3):
			// the bottom-left corner moves to the top left.
			const int sx = int(std::floor(cs * dx + sn * dy + cx + 1e-9));
			const int sy = int(std::floor(-sn * dx + cs * dy + cy + 1e-9));
			if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
			out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)];
		}
	return out;
}

/// One channel of Mix, rounded to nearest.
static uint8_t MixChannel(uint8_t a, uint8_t b, double t) {
	// a = 200, b = 100, t = 0.25 gives 175. The bounds are long because lround returns long and
	// std::clamp needs one type.
	return uint8_t(std::clamp(std::lround(a + (double(b) - a) * t), 0l, 255l));
}

Rgb Mix(Rgb a, Rgb b, double t) {
	return {MixChannel(a.r, b.r, t), MixChannel(a.g, b.g, t), MixChannel(a.b, b.b, t)};
}

/// One channel of Shade.
static uint8_t ShadeChannel(uint8_t v, double f) {
	// 200 at f = 1.5 would be 300 and stops at 255, so strong brightening can shift the hue.
	return uint8_t(std::clamp(std::lround(v * f), 0l, 255l));
}

Rgb Shade(Rgb c, double f) {
	return {ShadeChannel(c.r, f), ShadeChannel(c.g, f), ShadeChannel(c.b, f)};
}
