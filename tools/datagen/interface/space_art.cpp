/*
 * Paints space scenes pixel by pixel from seeded noise and a seeded random generator.
 * DrawStarfield sets every pixel of the image, so a planet has to be drawn after it; DrawPlanet
 * then overwrites its disc and blends a halo onto what lies around it.
 */
#include "interface/space_art.h"

#include <algorithm>
#include <cmath>

#include "interface/noise.h"
#include "rng.h"

void DrawStarfield(Image& img, uint64_t seed) {
	for (int y = 0; y < img.Height(); ++y)
		for (int x = 0; x < img.Width(); ++x) {
			const double neb = Fractal(x, y, 90, 4, seed, 0);
			const double glow = std::max(0.0, neb - 0.55) * 1.6;
			const Rgb base = Mix({4, 6, 14}, {12, 14, 30}, double(y) / img.Height());
			img.Set(x, y, Mix(base, {70, 40, 90}, glow));
		}
	Rng rng(seed);
	const int stars = img.Width() * img.Height() / 260;
	for (int i = 0; i < stars; ++i) {
		// Position and brightness come from one random sequence, so an extra draw in this loop
		// would change every later star.
		const int x = rng.Below(img.Width()), y = rng.Below(img.Height());
		const double b = rng.Unit();
		const Rgb c = Mix({120, 130, 160}, {255, 250, 235}, b);
		img.Set(x, y, c);
		if (b > 0.93) {
			img.Blend(x + 1, y, c, 0.5);
			img.Blend(x - 1, y, c, 0.5);
			img.Blend(x, y + 1, c, 0.5);
			img.Blend(x, y - 1, c, 0.5);
		}
	}
}

void DrawPlanet(Image& img, double cx, double cy, double r, uint64_t seed, Rgb sea, Rgb land) {
	// Direction to the light, of nearly unit length, so the dot product below needs no
	// normalising; negative y is up.
	const double lx = -0.55, ly = -0.5, lz = 0.67;
	const int y0 = std::max(0, int(cy - r - 8)), y1 = std::min(img.Height(), int(cy + r + 9));
	const int x0 = std::max(0, int(cx - r - 8)), x1 = std::min(img.Width(), int(cx + r + 9));
	for (int y = y0; y < y1; ++y)
		for (int x = x0; x < x1; ++x) {
			const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r, d2 = dx * dx + dy * dy;
			if (d2 > 1.0) {
				// Atmosphere halo fading outwards.
				const double d = std::sqrt(d2);
				// Opacity falls from 0.6 at the disc's edge to 0 at 1.06 radii; 1.03 gives 0.3.
				if (d < 1.06) img.Blend(x, y, {110, 170, 255}, (1.06 - d) / 0.06 * 0.6);
				continue;
			}
			const double dz = std::sqrt(1.0 - d2);
			// Texture from the sphere's surface so continents curve with the globe.
			const double u = std::atan2(dx, dz) * r * 0.9, v = std::asin(dy) * r * 0.9;
			const double h = Fractal(u + 500, v + 500, r * 0.45, 5, seed, 0);
			const double cloud = Fractal(u * 1.3 + 90, v * 2.2, r * 0.3, 4, seed + 5, 0);
			Rgb c = h > 0.53 ? Mix(land, Shade(land, 0.6), (h - 0.53) * 3) : Mix(Shade(sea, 0.7), sea, h * 1.8);
			if (h > 0.66) c = Mix(c, {230, 230, 220}, (h - 0.66) * 4);
			if (cloud > 0.6) c = Mix(c, {240, 244, 250}, std::min(1.0, (cloud - 0.6) * 3));
			const double lit = std::clamp(dx * lx + dy * ly + dz * lz, 0.0, 1.0);
			c = Shade(c, 0.12 + 0.95 * lit);
			// dz is 1 at the centre and 0 at the edge; cubing keeps the rim narrow, as dz = 0.5
			// leaves just 0.125.
			const double rim = std::pow(1.0 - dz, 3);
			img.Set(x, y, Mix(c, {120, 180, 255}, rim * 0.7 * (0.3 + lit)));
		}
}
