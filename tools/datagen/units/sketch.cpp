/*
 * Rasterises placed shapes into a colour picture and a height map, both ss times finer than the
 * output, and derives the finished picture and its shadow from them. Place sets the transform, the
 * other shapes end in Poly, and a later shape overwrites an earlier one whatever their heights, so
 * drawing order decides what stays visible. Render and Shadow leave both buffers unchanged and can
 * run in either order once drawing is done. Composite and DarkenBy then lay those results over
 * another picture.
 */
#include "units/sketch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Special(Rgb c) { return c == kMagenta || c == kWhite; }

/// A painted colour never lands on one of the colours with a meaning to the game.
Rgb Plain(Rgb c) {
	// A shaded or averaged colour that happened to equal kWhite would later be taken for an
	// owner-colour area, so it is moved slightly off.
	if (c == kWhite) return {250, 250, 250};
	if (c == kMagenta) return {250, 0, 250};
	return c;
}

}  // namespace

Sketch::Sketch(int w, int h, int ss_) : width(w), height(h), ss(ss_), hi(w * ss_, h * ss_, kMagenta), zbuf(size_t(w * ss_) * size_t(h * ss_), 0.0f) {}

void Sketch::Place(double cx, double cy, double angle, double scale_) {
	ox = cx;
	oy = cy;
	turn = angle;
	cs = std::cos(angle);
	sn = std::sin(angle);
	scale = scale_;
}

Point Sketch::Map(double x, double y) const {
	// Clockwise with y down: north (0, -1) turned by 90 degrees points east.
	const double rx = (x * cs - y * sn) * scale, ry = (x * sn + y * cs) * scale;
	// With the origin at (32, 32), scale 1 and ss 4, the point (0, -1) turned by 90 degrees gives
	// rx 1 and ry 0 and lands at fine position (132, 128).
	return {(ox + rx) * ss, (oy + ry) * ss};
}

// Even-odd scanline fill: the crossings of a row with the outline are sorted and filled in pairs,
// so an outline that overlaps itself leaves holes.
void Sketch::Poly(const std::vector<Point>& pts, Rgb c, double z) {
	if (pts.size() < 3) return;
	std::vector<Point> m;
	m.reserve(pts.size());
	double lo = 1e9, hi_y = -1e9;
	for (const Point& p : pts) {
		m.push_back(Map(p.first, p.second));
		lo = std::min(lo, m.back().second);
		hi_y = std::max(hi_y, m.back().second);
	}
	const int W = hi.Width(), H = hi.Height();
	const int y0 = std::max(0, int(std::floor(lo))), y1 = std::min(H - 1, int(std::ceil(hi_y)));
	// Heights are kept in output pixels, so Lit and Shadow can compare them directly with
	// distances in the picture.
	const float zz = float(z * scale);
	std::vector<double> xs;
	for (int y = y0; y <= y1; ++y) {
		const double sy = y + 0.5;
		xs.clear();
		for (size_t i = 0; i < m.size(); ++i) {
			const Point& a = m[i];
			const Point& b = m[(i + 1) % m.size()];
			// The half-open test counts a vertex shared by two edges once and skips horizontal
			// edges, which keeps the crossings paired and the division below away from zero.
			if ((a.second <= sy) == (b.second <= sy)) continue;
			xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
		}
		std::sort(xs.begin(), xs.end());
		for (size_t i = 0; i + 1 < xs.size(); i += 2) {
			// Fills the pixels whose centres lie between the crossings: 2.3 to 5.6 gives pixels 2
			// to 5.
			const int xa = std::max(0, int(std::ceil(xs[i] - 0.5))), xb = std::min(W - 1, int(std::floor(xs[i + 1] - 0.5)));
			for (int x = xa; x <= xb; ++x) {
				const size_t at = size_t(y) * size_t(W) + size_t(x);
				hi.pixels[at] = c;
				if (z >= 0) zbuf[at] = zz;
			}
		}
	}
}

void Sketch::Box(double x0, double y0, double x1, double y1, Rgb c, double z) {
	Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, z);
}

void Sketch::Oval(double x, double y, double rx, double ry, Rgb c, double z) {
	std::vector<Point> pts;
	const int n = 40;
	for (int i = 0; i < n; ++i) {
		const double a = 2 * kPi * i / n;
		pts.push_back({x + rx * std::cos(a), y + ry * std::sin(a)});
	}
	Poly(pts, c, z);
}

void Sketch::Line(double x0, double y0, double x1, double y1, double w, Rgb c, double z) {
	const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
	// A segment without length has no direction, and the division below would fail.
	if (len <= 0) return;
	const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
	Poly({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c, z);
}

// The band is centred on r, so r 10 and w 2 cover radii 9 to 11; 40 separate quads leave the
// middle untouched.
void Sketch::Ring(double x, double y, double r, double w, Rgb c, double z) {
	const int n = 40;
	for (int i = 0; i < n; ++i) {
		const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
		const double ri = r - w / 2, ro = r + w / 2;
		Poly({{x + ri * std::cos(a0), y + ri * std::sin(a0)}, {x + ro * std::cos(a0), y + ro * std::sin(a0)},
		      {x + ro * std::cos(a1), y + ro * std::sin(a1)}, {x + ri * std::cos(a1), y + ri * std::sin(a1)}},
			c, z);
	}
}

float Sketch::HeightAt(int x, int y) const {
	// Beyond the border counts as bare ground, which lets the lighting and shadow loops look past
	// the edge.
	if (x < 0 || y < 0 || x >= hi.Width() || y >= hi.Height()) return 0.0f;
	return zbuf[size_t(y) * size_t(hi.Width()) + size_t(x)];
}

Image Sketch::Lit() const {
	Image out = hi;
	const int W = hi.Width(), H = hi.Height();
	for (int y = 0; y < H; ++y)
		for (int x = 0; x < W; ++x) {
			const Rgb c = hi.pixels[size_t(y) * size_t(W) + size_t(x)];
			// Background and owner colour stay unlit, because Render recognises them by exact
			// comparison.
			if (Special(c)) continue;
			const float z = HeightAt(x, y);
			double f = 1.0;
			// Edges facing the light are bright, those turned away dark.
			if (z - HeightAt(x - ss, y - ss) > 0.4f) f *= 1.22;
			if (z - HeightAt(x + ss, y + ss) > 0.4f) f *= 0.72;
			// Higher parts to the north-west shade this one.
			for (int i = 1; i <= 10; ++i) {
				// A part i output pixels away must be more than 0.8 * i higher: at 3 pixels, more
				// than 2.4. The first hit ends the search, so the shade is applied once.
				if (HeightAt(x - i * ss, y - i * ss) - z > float(i) * 0.8f) {
					f *= 0.7;
					break;
				}
			}
			out.pixels[size_t(y) * size_t(W) + size_t(x)] = Plain(Shade(c, f));
		}
	return out;
}

Image Sketch::Render() const {
	const Image lit = Lit();
	Image out(width, height, kMagenta);
	const int n = ss * ss;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x) {
			int mag = 0, white = 0, rest = 0;
			int r = 0, g = 0, b = 0;
			for (int j = 0; j < ss; ++j)
				for (int i = 0; i < ss; ++i) {
					const Rgb c = lit.pixels[size_t(y * ss + j) * size_t(lit.Width()) + size_t(x * ss + i)];
					if (c == kMagenta) ++mag;
					else if (c == kWhite) ++white;
					else {
						++rest;
						r += c.r;
						g += c.g;
						b += c.b;
					}
				}
			Rgb c = kMagenta;
			// With ss 4, 8 of 16 magenta samples make the pixel background. Otherwise white wins
			// with more than half of the drawn samples, and the rest are averaged without magenta
			// or white, so neither tints an edge.
			if (mag * 2 >= n) c = kMagenta;
			else if (white * 2 > n - mag || rest == 0) c = kWhite;
			else c = Plain({uint8_t(r / rest), uint8_t(g / rest), uint8_t(b / rest)});
			out.Set(x, y, c);
		}
	return out;
}

Image Sketch::Shadow(double lean) const {
	const int W = hi.Width(), H = hi.Height();
	std::vector<uint8_t> dark(size_t(W) * size_t(H), 0);
	float top = 0;
	for (const float z : zbuf) top = std::max(top, z);
	// No shadow reaches further than that of the highest part: height 5, lean 0.6 and ss 4 give 12
	// fine steps.
	const int reach = int(std::ceil(top * lean * ss));
	for (int y = 0; y < H; ++y)
		for (int x = 0; x < W; ++x) {
			// Lit unless a part up the light direction stands high enough to cover it.
			for (int t = 0; t <= reach; ++t) {
				const float z = HeightAt(x - t, y - t);
				// Without z > 0, bare ground would cover itself at t = 0. Raised parts do so,
				// hence the shadow includes the model's own footprint.
				if (z > 0 && z * lean * ss >= t) {
					dark[size_t(y) * size_t(W) + size_t(x)] = 1;
					break;
				}
			}
		}
	// Coverage over a window twice a pixel wide: the edge fades over about two pixels.
	Image out(width, height, kMagenta);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x) {
			int count = 0, all = 0;
			for (int j = -ss / 2; j < ss + ss / 2; ++j)
				for (int i = -ss / 2; i < ss + ss / 2; ++i) {
					const int hx = x * ss + i, hy = y * ss + j;
					if (hx < 0 || hy < 0 || hx >= W || hy >= H) continue;
					++all;
					count += dark[size_t(hy) * size_t(W) + size_t(hx)];
				}
			const double cover = all ? double(count) / all : 0.0;
			// With ss 4 a full window holds 64 samples: black starts at 39 dark ones, the darker
			// grey at 20 and the lighter at 6.
			if (cover >= 0.6) out.Set(x, y, kBlack);
			else if (cover >= 0.3) out.Set(x, y, {48, 48, 48});
			else if (cover >= 0.08) out.Set(x, y, {96, 96, 96});
		}
	return out;
}

void Composite(Image& dst, const Image& body, int x, int y, Rgb team) {
	for (int j = 0; j < body.Height(); ++j)
		for (int i = 0; i < body.Width(); ++i) {
			const Rgb c = body.Get(i, j);
			if (c == kMagenta) continue;
			dst.Set(x + i, y + j, c == kWhite ? team : c);
		}
}

void DarkenBy(Image& dst, const Image& shadow, int x, int y, double f) {
	for (int j = 0; j < shadow.Height(); ++j)
		for (int i = 0; i < shadow.Width(); ++i) {
			const Rgb c = shadow.Get(i, j);
			if (c == kMagenta) continue;
			// Grey edge pixels darken less, as the game's blending of them does.
			const double k = 1 - (1 - f) * (255 - c.r) / 255.0;
			// With f 0.55, black gives k 0.55, grey 48 about 0.63 and grey 96 about 0.72.
			dst.Set(x + i, y + j, Shade(dst.Get(x + i, y + j), k));
		}
}
