#include "interface/effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "interface/noise.h"
#include "interface/output.h"
#include "rng.h"

namespace {

/// Fire colour by heat 0..1 (1 = white core); below 0.08 the pixel stays see-through.
Rgb Fire(double heat) {
	if (heat > 0.8) return Mix({255, 230, 140}, {255, 255, 230}, (heat - 0.8) * 5);
	if (heat > 0.5) return Mix({245, 140, 30}, {255, 230, 140}, (heat - 0.5) / 0.3);
	if (heat > 0.25) return Mix({150, 50, 20}, {245, 140, 30}, (heat - 0.25) / 0.25);
	return Mix({46, 40, 38}, {150, 50, 20}, heat / 0.25);
}

/// One explosion frame: a ball that swells, burns out into smoke and thins away.
void ExplosionFrame(Image& img, int ox, int size, double t, uint64_t seed, double scale) {
	const double c = size / 2.0;
	const double radius = size * 0.46 * scale * (0.35 + 0.65 * std::sqrt(t));
	const double heat0 = 1.0 - t;
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x) {
			const double dx = x + 0.5 - c, dy = y + 0.5 - c;
			const double n = Fractal(x + ox * 0.37, y + t * 40, size * 0.18, 4, seed, 0);
			const double d = std::hypot(dx, dy) / radius + (n - 0.5) * 0.7;
			if (d > 1.0) continue;
			const double smoke_gap = t > 0.7 ? (t - 0.7) / 0.3 : 0;
			if (n < smoke_gap * 0.9) continue;  // the cloud falls apart at the end
			const double heat = std::clamp((1.0 - d) * heat0 * 1.6 + (n - 0.5) * 0.3, 0.0, 1.0);
			img.Set(ox + x, y, heat < 0.06 ? Mix({60, 56, 54}, {90, 86, 82}, n) : Fire(heat));
		}
	// Sparks flying out in the early frames.
	Rng rng(seed);
	for (int i = 0; i < 14 && t < 0.6; ++i) {
		const double a = rng.Unit() * 2 * M_PI, v = rng.Range(0.5, 1.0);
		const double r = radius * (0.6 + t * 1.6 * v);
		const int sx = int(c + std::cos(a) * r), sy = int(c + std::sin(a) * r);
		if (sx >= 0 && sy >= 0 && sx < size && sy < size) img.Set(ox + sx, sy, {255, 220, 120});
	}
}

/// A strip of explosion frames of one size.
Image Explosion(int size, int frames, uint64_t seed, double scale) {
	Image img(size * frames, size, kMagenta);
	for (int f = 0; f < frames; ++f) ExplosionFrame(img, f * size, size, frames > 1 ? double(f) / (frames - 1) : 0, seed, scale);
	return img;
}

/// The eight directions in the game's order: 0 up, then clockwise.
Point Direction(int d) {
	const double a = d * M_PI / 4;
	return {std::sin(a), -std::cos(a)};
}

/// A muzzle flash per direction, from the field centre outwards.
Image Muzzle(double length, double width) {
	Image img(8 * 64, 64, kMagenta);
	for (int d = 0; d < 8; ++d) {
		const Point u = Direction(d);
		const double cx = d * 64 + 32 + u.first * 20, cy = 32 + u.second * 20;
		for (int k = 0; k < 3; ++k) {
			const double l = length * (1.0 - k * 0.3), w = width * (1.0 - k * 0.3);
			const Rgb c = k == 0 ? Rgb{250, 150, 40} : k == 1 ? Rgb{255, 220, 110} : Rgb{255, 255, 220};
			img.FillPolygon({{cx - u.second * w, cy + u.first * w}, {cx + u.first * l, cy + u.second * l}, {cx + u.second * w, cy - u.first * w}, {cx - u.first * w * 0.6, cy - u.second * w * 0.6}}, c);
		}
	}
	return img;
}

/// Tyre or track marks per direction, dark on see-through.
Image Tracks() {
	Image img(8 * 64, 64, kMagenta);
	for (int d = 0; d < 8; ++d) {
		const Point u = Direction(d);
		const Point n{-u.second, u.first};
		for (int side = -1; side <= 1; side += 2)
			for (int s = -30; s <= 30; s += 4) {
				const double x = d * 64 + 32 + u.first * s + n.first * 11 * side, y = 32 + u.second * s + n.second * 11 * side;
				img.DrawLine(x - n.first * 3, y - n.second * 3, x + n.first * 3, y + n.second * 3, {52, 46, 38}, 1.5);
			}
	}
	return img;
}

/// A rocket per direction: grey body, red fins, a flame behind.
Image Rocket() {
	Image img(8 * 28, 28, kMagenta);
	for (int d = 0; d < 8; ++d) {
		const Point u = Direction(d);
		const Point n{-u.second, u.first};
		const double cx = d * 28 + 14, cy = 14;
		img.DrawLine(cx - u.first * 9, cy - u.second * 9, cx - u.first * 13, cy - u.second * 13, {255, 190, 80}, 3);
		img.FillPolygon({{cx + u.first * 9, cy + u.second * 9}, {cx + n.first * 2.5 - u.first * 7, cy + n.second * 2.5 - u.second * 7}, {cx - n.first * 2.5 - u.first * 7, cy - n.second * 2.5 - u.second * 7}}, {200, 204, 210});
		img.DrawLine(cx - u.first * 7 + n.first * 4, cy - u.second * 7 + n.second * 4, cx - u.first * 7 - n.first * 4, cy - u.second * 7 - n.second * 4, {120, 40, 30}, 2);
	}
	return img;
}

/// Puffs of dark smoke: 51 frames of 24 px that grow and thin out.
Image DarkSmoke() {
	Image img(51 * 24, 24, kMagenta);
	for (int f = 0; f < 51; ++f) {
		const double t = f / 50.0;
		const double r = 4 + 7 * t;
		for (int y = 0; y < 24; ++y)
			for (int x = 0; x < 24; ++x) {
				const double n = Fractal(x + f * 3.0, y, 6, 3, 1515, 0);
				const double d = std::hypot(x + 0.5 - 12, y + 0.5 - 12) / r + (n - 0.5) * 0.6;
				if (d < 1.0 && n > t * 0.55) img.Set(f * 24 + x, y, Mix({30, 30, 32}, {80, 78, 76}, n));
			}
	}
	return img;
}

/// A round puff of smoke.
Image Puff(int size, Rgb light, Rgb dark, uint64_t seed) {
	Image img(size, size, kMagenta);
	for (int y = 0; y < size; ++y)
		for (int x = 0; x < size; ++x) {
			const double n = Fractal(x, y, size * 0.3, 3, seed, 0);
			const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size * 0.45) + (n - 0.5) * 0.5;
			if (d < 1.0) img.Set(x, y, Mix(dark, light, n));
		}
	return img;
}

/// Sparks of a hit: a flash that shrinks into a few embers.
Image Hit() {
	Image img(6 * 64, 64, kMagenta);
	Rng rng(77);
	for (int f = 0; f < 6; ++f) {
		const double t = f / 5.0;
		img.FillCircle(f * 64 + 32, 32, 10 * (1 - t) + 1, Fire(1 - t * 0.8));
		for (int i = 0; i < 10; ++i) {
			const double a = rng.Unit() * 2 * M_PI, r = 6 + 20 * t * rng.Range(0.6, 1.0);
			img.DrawLine(f * 64 + 32 + std::cos(a) * r * 0.6, 32 + std::sin(a) * r * 0.6, f * 64 + 32 + std::cos(a) * r, 32 + std::sin(a) * r, Fire(0.9 - t * 0.6), 1.2);
		}
	}
	return img;
}

/// The shield taking a shot: a blue ring that widens and fades.
Image Absorb() {
	Image img(11 * 64, 64, kMagenta);
	for (int f = 0; f < 11; ++f) {
		const double t = f / 10.0, r = 8 + 22 * t;
		for (int y = 0; y < 64; ++y)
			for (int x = 0; x < 64; ++x) {
				const double d = std::abs(std::hypot(x + 0.5 - 32, y + 0.5 - 32) - r);
				if (d < 3.5 - 2 * t) img.Set(f * 64 + x, y, Mix({220, 240, 255}, {60, 120, 230}, d / 3.5 + t * 0.4));
			}
	}
	return img;
}

/// A wreck seen from above: burnt hull, scattered plates.
Image Corpse() {
	Image img(64, 64, kMagenta);
	img.FillPolygon({{14, 20}, {48, 16}, {52, 44}, {18, 50}}, {46, 42, 38});
	img.FillPolygon({{20, 24}, {42, 22}, {44, 40}, {22, 44}}, {70, 62, 54});
	img.FillCircle(32, 33, 6, {30, 28, 26});
	img.DrawLine(32, 33, 50, 27, {30, 28, 26}, 3);
	Rng rng(61);
	for (int i = 0; i < 12; ++i) img.FillRect(8 + rng.Below(48), 8 + rng.Below(48), 2 + rng.Below(3), 2, {60, 56, 50});
	return img;
}

}  // namespace

bool WriteEffects(Output& out) {
	struct Strip {
		const char* name;
		Image img;
	};
	const Strip strips[] = {
		{"explo_small0", Explosion(64, 12, 301, 0.9)},
		{"explo_small1", Explosion(128, 21, 302, 0.6)},
		{"explo_small2", Explosion(128, 11, 303, 0.7)},
		{"explo_big0", Explosion(128, 15, 304, 1.0)},
		{"explo_big1", Explosion(128, 14, 305, 0.95)},
		{"explo_big2", Explosion(128, 16, 306, 1.0)},
		{"explo_big3", Explosion(128, 9, 307, 0.9)},
		{"explo_big4", Explosion(128, 11, 308, 1.0)},
		{"muzzle_big", Muzzle(22, 9)},
		{"muzzle_small", Muzzle(12, 4)},
		{"muzzle_med", Muzzle(17, 6)},
		{"hit", Hit()},
		{"smoke", Puff(16, {200, 200, 196}, {120, 120, 118}, 311)},
		{"rocket", Rocket()},
		{"dark_smoke", DarkSmoke()},
		{"tracks", Tracks()},
		{"corpse", Corpse()},
		{"absorb", Absorb()},
	};
	bool ok = true;
	for (const Strip& s : strips) ok = out.Pcx(std::string("fx/") + s.name + ".pcx", s.img) && ok;
	return ok;
}
