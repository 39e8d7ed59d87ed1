#include "units/vehicle_art.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The colours of one model; white (the owner's colour) is used directly.
struct Paint {
	Rgb hull, dark, metal, track, glass, accent;
};

constexpr Paint kArmy{{116, 122, 98}, {64, 68, 54}, {146, 150, 140}, {46, 46, 42}, {80, 150, 180}, {214, 170, 60}};
constexpr Paint kGunnery{{138, 126, 94}, {76, 68, 50}, {150, 150, 140}, {46, 46, 42}, {80, 150, 180}, {214, 170, 60}};
constexpr Paint kSkyguard{{102, 118, 112}, {56, 66, 62}, {150, 156, 152}, {46, 46, 42}, {80, 150, 180}, {214, 170, 60}};
constexpr Paint kHaulage{{110, 116, 124}, {60, 64, 70}, {150, 152, 156}, {46, 46, 42}, {80, 150, 180}, {214, 170, 60}};
constexpr Paint kWorks{{128, 120, 96}, {70, 64, 50}, {150, 150, 144}, {46, 46, 42}, {80, 150, 180}, {230, 180, 40}};
constexpr Paint kNavy{{112, 122, 134}, {62, 68, 78}, {160, 166, 172}, {40, 44, 50}, {90, 160, 200}, {200, 70, 60}};
constexpr Paint kAir{{150, 156, 164}, {88, 92, 100}, {186, 190, 196}, {60, 62, 66}, {70, 130, 190}, {210, 80, 60}};
constexpr Paint kAlien{{104, 70, 146}, {54, 34, 84}, {70, 210, 196}, {40, 26, 60}, {120, 240, 230}, {236, 130, 250}};
constexpr Rgb kFoam{214, 230, 240};
constexpr Rgb kFoamDim{170, 196, 214};

/// An octagon hull, chamfered by c at the corners.
std::vector<Point> Octagon(double len, double w, double c, double y = 0) {
	const double hx = w / 2, hy = len / 2;
	return {{-hx + c, y - hy}, {hx - c, y - hy}, {hx, y - hy + c}, {hx, y + hy - c},
	        {hx - c, y + hy}, {-hx + c, y + hy}, {-hx, y + hy - c}, {-hx, y - hy + c}};
}

/// A boat hull with a pointed bow at the top.
std::vector<Point> BoatHull(double len, double w, double bow) {
	const double hx = w / 2, hy = len / 2;
	return {{0, -hy}, {hx * 0.7, -hy + bow * 0.45}, {hx, -hy + bow}, {hx, hy - 3}, {hx - 2, hy},
	        {-hx + 2, hy}, {-hx, hy - 3}, {-hx, -hy + bow}, {-hx * 0.7, -hy + bow * 0.45}};
}

/// The shape scaled towards its centre, for an inset deck.
std::vector<Point> Inset(const std::vector<Point>& pts, double fx, double fy) {
	double cx = 0, cy = 0;
	for (const Point& p : pts) {
		cx += p.first;
		cy += p.second;
	}
	cx /= double(pts.size());
	cy /= double(pts.size());
	std::vector<Point> out;
	for (const Point& p : pts) out.push_back({cx + (p.first - cx) * fx, cy + (p.second - cy) * fy});
	return out;
}

/// Two tracks with treads that run with the phase.
void Tracks(Sketch& s, const Paint& p, double half_w, double len, double tw, double phase) {
	for (const int side : {-1, 1}) {
		const double x0 = side < 0 ? -half_w : half_w - tw;
		s.Box(x0, -len / 2, x0 + tw, len / 2, p.track, 3);
		const double shift = std::fmod(phase * 4 + 4, 4.0);
		for (double y = -len / 2 + shift; y < len / 2; y += 4)
			s.Line(x0 + 0.6, y, x0 + tw - 0.6, y, 1.2, Shade(p.track, 1.7), -1);
		s.Box(x0 + tw * 0.35, -len / 2 + 1, x0 + tw * 0.65, len / 2 - 1, Shade(p.track, 0.7), -1);
	}
}

/// n wheels on each side, the front pair turned a little.
void Wheels(Sketch& s, const Paint& p, double half_w, double len, int n, double tw) {
	for (int i = 0; i < n; ++i) {
		const double y = -len / 2 + 4 + (len - 8) * (n == 1 ? 0.5 : double(i) / (n - 1));
		for (const int side : {-1, 1}) {
			const double x = side * (half_w - tw / 2);
			s.Oval(x, y, tw / 2, 4, p.track, 2.5);
			s.Box(x - tw / 2 + 0.8, y - 0.6, x + tw / 2 - 0.8, y + 0.6, Shade(p.track, 1.8), -1);
		}
	}
}

/// A hull plate with the owner's colour on its deck and a few panel seams.
void Hull(Sketch& s, const Paint& p, const std::vector<Point>& shape, double z) {
	s.Poly(shape, p.hull, z);
	const std::vector<Point> deck = Inset(shape, 0.78, 0.84);
	s.Poly(deck, kWhite, z + 0.6);
	// Two seams across the deck, so the owner's colour does not read as one flat blot.
	double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
	for (const Point& pt : deck) {
		top = std::min(top, pt.second);
		bottom = std::max(bottom, pt.second);
		left = std::min(left, pt.first);
		right = std::max(right, pt.first);
	}
	for (const double f : {0.3, 0.72}) {
		const double y = top + (bottom - top) * f;
		s.Line(left + 2, y, right - 2, y, 0.8, Shade(p.hull, 0.85), -1);
	}
}

/// A round turret of radius r at (x, y) with a hatch.
void Turret(Sketch& s, const Paint& p, double x, double y, double r, double z) {
	s.Disc(x, y, r, p.hull, z);
	s.Disc(x, y, r * 0.62, kWhite, z + 0.5);
	s.Disc(x + r * 0.3, y + r * 0.25, r * 0.26, p.dark, z + 0.9);
}

/// A gun barrel from (x, y) forward (north) with a muzzle brake.
void Barrel(Sketch& s, const Paint& p, double x, double y, double len, double w, double z) {
	s.Line(x, y, x, y - len, w, p.metal, z);
	s.Box(x - w * 0.8, y - len - 1, x + w * 0.8, y - len + 2, p.dark, z + 0.2);
}

/// A cab with a glass front at the front end of a wheeled vehicle.
void Cab(Sketch& s, const Paint& p, double w, double y, double len, double z) {
	s.Box(-w / 2, y, w / 2, y + len, p.hull, z);
	s.Box(-w / 2 + 1.5, y + 0.8, w / 2 - 1.5, y + 3, p.glass, z + 0.3);
	s.Box(-w / 2 + 2, y + 4, w / 2 - 2, y + len - 1, kWhite, z + 0.4);
}

/// Foam behind a moving ship and around its bow.
void Wake(Sketch& s, double len, double w) {
	const double hy = len / 2;
	s.Line(-w / 2 + 1, hy - 3, -w / 2 - 5, hy + 12, 1.6, kFoamDim, 0);
	s.Line(w / 2 - 1, hy - 3, w / 2 + 5, hy + 12, 1.6, kFoamDim, 0);
	s.Oval(0, hy + 3, w / 4, 4, kFoamDim, 0);
	s.Oval(0, hy + 2, w / 6, 2.6, kFoam, 0);
	s.Poly({{0, -hy - 2}, {w * 0.45, -hy + 6}, {w * 0.3, -hy + 7}, {0, -hy + 1}, {-w * 0.3, -hy + 7}, {-w * 0.45, -hy + 6}}, kFoam, 0);
}

/// A four-wheeled buggy with a machine gun.
void Buggy(Sketch& s, const Paint& p) {
	Wheels(s, p, 12, 26, 2, 5);
	Hull(s, p, Octagon(28, 18, 5), 4);
	s.Line(-7, 2, 7, 2, 1.6, p.dark, 6.5);
	Turret(s, p, 0, 7, 3.8, 6);
	Barrel(s, p, 0, 5, 11, 1.6, 7);
	s.Box(-5, -10, 5, -7.5, p.glass, 5);
}

/// A tank on tracks, one or two barrels; scale stretches the chassis.
void Tank(Sketch& s, const Paint& p, double phase, bool twin, double scale) {
	Tracks(s, p, 13 * scale, 38 * scale, 6 * scale, phase);
	Hull(s, p, Octagon(34 * scale, 21 * scale, 4), 4.5);
	Turret(s, p, 0, 3, 8.5 * scale, 7.5);
	if (twin) {
		Barrel(s, p, -2.6, -3, 21 * scale, 2.6, 8);
		Barrel(s, p, 2.6, -3, 21 * scale, 2.6, 8);
	} else {
		Barrel(s, p, 0, -3, 21 * scale, 3, 8);
	}
}

/// A self-propelled gun; the siege gun is larger and has spades.
void Artillery(Sketch& s, const Paint& p, double phase, bool siege) {
	const double k = siege ? 1.15 : 1.0;
	Tracks(s, p, 13 * k, 40 * k, 6 * k, phase);
	Hull(s, p, Octagon(36 * k, 21 * k, 4), 4.5);
	s.Box(-8 * k, -2, 8 * k, 14 * k, p.hull, 7);
	s.Box(-5 * k, 1, 5 * k, 11 * k, kWhite, 7.5);
	Barrel(s, p, 0, 0, 28 * k, siege ? 5 : 3.6, 8);
	if (siege) {
		s.Line(-8, 20, -12, 27, 2.2, p.dark, 3);
		s.Line(8, 20, 12, 27, 2.2, p.dark, 3);
	}
}

/// Twin guns on a tracked chassis.
void Flak(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 36, 6, phase);
	Hull(s, p, Octagon(32, 21, 4), 4.5);
	Turret(s, p, 0, 3, 8, 7.5);
	Barrel(s, p, -3, -1, 17, 1.8, 8.5);
	Barrel(s, p, 3, -1, 17, 1.8, 8.5);
	s.Box(-2, 8, 2, 12, p.glass, 9);
}

/// A truck carrying a rack of rockets.
void Launcher(Sketch& s, const Paint& p) {
	Wheels(s, p, 12, 42, 3, 5);
	Cab(s, p, 18, -21, 10, 5);
	s.Box(-9, -10, 9, 21, p.hull, 4.5);
	s.Box(-8, -6, 8, 19, p.dark, 7);
	for (int row = 0; row < 4; ++row)
		for (int col = 0; col < 3; ++col) s.Disc(-5 + col * 5, -2 + row * 5.5, 1.8, kWhite, 7.5);
}

/// A truck with a cargo bed, or with a crane when it repairs.
void Truck(Sketch& s, const Paint& p, bool repair) {
	Wheels(s, p, 12, 40, 3, 5);
	Cab(s, p, 18, -20, 10, 5);
	s.Box(-9, -9, 9, 20, p.hull, 4);
	s.Box(-7.5, -7.5, 7.5, 18.5, kWhite, 4.4);
	if (repair) {
		s.Disc(0, 10, 3.5, p.dark, 6);
		s.Line(0, 10, 0, -4, 2.4, p.accent, 8);
		s.Line(0, -4, 4, -8, 1.6, p.accent, 8);
		s.Disc(4, -8, 1.4, p.dark, 8);
	} else {
		for (int i = 0; i < 3; ++i) s.Box(-6, -6 + i * 8, 6, -1 + i * 8, p.metal, 6.5);
	}
}

/// A boxy armoured carrier.
void Apc(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 14, 42, 6, phase);
	s.Poly(Octagon(40, 24, 5), p.hull, 5);
	s.Poly(Octagon(32, 18, 4), kWhite, 5.8);
	for (int i = 0; i < 3; ++i) s.Box(-6, -9 + i * 8, 6, -5 + i * 8, p.dark, 6.2);
	s.Box(-9, -20, 9, -17, p.glass, 5.5);
}

/// A tracked builder with one crane, or two on the big one.
void Constructor(Sketch& s, const Paint& p, double phase, bool big) {
	const double k = big ? 1.2 : 1.0;
	Tracks(s, p, 13 * k, 38 * k, 6 * k, phase);
	Hull(s, p, Octagon(34 * k, 21 * k, 4), 4.5);
	s.Box(-7 * k, -15 * k, 7 * k, -7 * k, p.hull, 7);
	s.Box(-5.5 * k, -14 * k, 5.5 * k, -12 * k, p.glass, 7.4);
	const int cranes = big ? 2 : 1;
	for (int i = 0; i < cranes; ++i) {
		const double x = cranes == 1 ? 0 : (i == 0 ? -6 : 6);
		s.Disc(x, 10 * k, 3.6, p.dark, 7);
		s.Line(x, 10 * k, x, -4 * k, 3, p.accent, 9);
		for (double y = 8 * k; y > -4 * k; y -= 3) s.Line(x - 1.2, y, x + 1.2, y - 1.5, 0.7, Shade(p.accent, 0.6), -1);
	}
}

/// A dozer with its blade in front.
void Dozer(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 34, 6, phase + 0.0);
	Hull(s, p, Octagon(30, 21, 4), 4.5);
	s.Box(-6, 0, 6, 10, p.hull, 7);
	s.Box(-4.5, 1, 4.5, 3, p.glass, 7.4);
	s.Line(-9, -14, -9, -22, 2, p.dark, 3);
	s.Line(9, -14, 9, -22, 2, p.dark, 3);
	s.Poly({{-17, -22}, {17, -22}, {16, -26}, {-16, -26}}, p.accent, 4);
	s.Line(-16, -25, 16, -25, 0.8, Shade(p.accent, 0.6), -1);
}

/// A wheeled vehicle with a sensor disc.
void Surveyor(Sketch& s, const Paint& p) {
	Wheels(s, p, 12, 30, 2, 5);
	Hull(s, p, Octagon(32, 19, 5), 4.5);
	s.Box(-6, -14, 6, -10, p.glass, 5.5);
	s.Disc(0, 6, 7, p.metal, 7);
	s.Ring(0, 6, 5, 1.2, p.dark, 7.3);
	s.Disc(0, 6, 1.6, p.accent, 8.5);
	s.Line(6, -4, 6, -12, 1, p.dark, 9);
}

/// A tracked vehicle with a mine hopper.
void Minelayer(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 38, 6, phase);
	Hull(s, p, Octagon(34, 21, 4), 4.5);
	s.Box(-7, -15, 7, -9, p.hull, 6.5);
	s.Box(-5, -14, 5, -12, p.glass, 6.8);
	s.Box(-8, -3, 8, 14, p.dark, 6.5);
	for (int i = 0; i < 2; ++i)
		for (int j = 0; j < 2; ++j) s.Disc(-4 + 8 * i, 1 + 8 * j, 2.8, p.accent, 7.2);
}

/// A hover tank with a beam emitter.
void LaserTank(Sketch& s, const Paint& p) {
	s.Oval(0, 0, 14, 20, p.dark, 2.5);
	Hull(s, p, Octagon(34, 23, 7), 4.5);
	Turret(s, p, 0, 4, 8, 7.5);
	s.Line(0, -1, 0, -20, 4.2, p.metal, 8);
	s.Line(0, -6, 0, -20, 1.6, p.glass, 8.6);
	s.Disc(0, -21, 2.4, p.glass, 8.8);
}

/// A tank with a boat hull.
void Amphibian(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 14, 34, 5, phase);
	s.Poly(BoatHull(42, 24, 12), p.hull, 4.5);
	s.Poly(Inset(BoatHull(42, 24, 12), 0.75, 0.8), kWhite, 5);
	Turret(s, p, 0, 5, 7.5, 7.5);
	Barrel(s, p, 0, 0, 19, 2.8, 8);
}

/// A hexagonal crystal hull with a prism turret.
void AlienTank(Sketch& s, const Paint& p) {
	const std::vector<Point> hex{{0, -20}, {15, -9}, {15, 11}, {0, 20}, {-15, 11}, {-15, -9}};
	s.Poly(hex, p.hull, 4);
	s.Poly(Inset(hex, 0.7, 0.7), kWhite, 4.6);
	for (const Point& v : hex) s.Line(0, 0, v.first * 0.95, v.second * 0.95, 1.2, p.metal, -1);
	s.Poly({{0, -12}, {7, 6}, {-7, 6}}, p.dark, 7);
	s.Poly({{0, -9}, {4, 4}, {-4, 4}}, p.metal, 7.5);
	s.Line(0, -10, 0, -24, 2.4, p.accent, 8);
}

/// A round body on three pods with a spore bulb.
void AlienMortar(Sketch& s, const Paint& p) {
	for (int i = 0; i < 3; ++i) {
		const double a = 2 * kPi * i / 3 + kPi / 3;
		s.Disc(13 * std::sin(a), -13 * std::cos(a), 6, p.dark, 3);
		s.Disc(13 * std::sin(a), -13 * std::cos(a), 3, p.metal, 3.5);
	}
	s.Disc(0, 0, 13, p.hull, 5);
	s.Disc(0, 0, 9.5, kWhite, 5.6);
	s.Disc(0, -3, 6, p.accent, 8);
	s.Disc(0, -4, 3, Shade(p.accent, 1.15), 9);
	s.Line(0, -8, 0, -18, 3, p.dark, 7);
}

/// An arrowhead with a long lance.
void AlienLancer(Sketch& s, const Paint& p) {
	const std::vector<Point> arrow{{0, -18}, {16, 14}, {6, 10}, {0, 18}, {-6, 10}, {-16, 14}};
	s.Poly(arrow, p.hull, 4.5);
	s.Poly(Inset(arrow, 0.62, 0.62), kWhite, 5.1);
	s.Line(0, 8, 0, -27, 2.2, p.metal, 8);
	s.Disc(0, -10, 2.6, p.accent, 8.4);
	s.Line(-12, 12, -4, -2, 1, p.metal, -1);
	s.Line(12, 12, 4, -2, 1, p.metal, -1);
}

/// A moth whose wings beat with the phase.
void AlienFlier(Sketch& s, const Paint& p, double phase) {
	const double flap = 1 + 0.12 * std::sin(phase * 2 * kPi);
	for (const int side : {-1, 1}) {
		s.Oval(side * 13 * flap, -6, 12 * flap, 9, p.hull, 2.4);
		s.Oval(side * 13 * flap, -6, 7.5 * flap, 5, kWhite, 2.6);
		s.Oval(side * 10 * flap, 10, 8 * flap, 7, p.hull, 2.2);
		s.Disc(side * 10 * flap, 10, 2.6, p.accent, 2.5);
	}
	s.Oval(0, 0, 4.5, 17, p.dark, 3);
	s.Disc(0, -12, 3, p.metal, 3.4);
}

/// A narrow patrol boat with a bow gun.
void Gunboat(Sketch& s, const Paint& p) {
	Wake(s, 46, 16);
	const std::vector<Point> h = BoatHull(46, 16, 14);
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.7, 0.82), kWhite, 4);
	s.Box(-5, 2, 5, 12, p.metal, 6.5);
	s.Box(-4, 3, 4, 5, p.glass, 6.8);
	Turret(s, p, 0, -8, 4.2, 6);
	Barrel(s, p, 0, -10, 9, 1.8, 6.5);
	s.Disc(0, 16, 2.6, p.dark, 5.5);
}

/// A wide barge with a flat cargo deck.
void Ferry(Sketch& s, const Paint& p) {
	Wake(s, 50, 26);
	const std::vector<Point> h = Octagon(50, 26, 6);
	s.Poly(h, p.hull, 3.5);
	s.Box(-10, -20, 10, 12, kWhite, 4);
	for (int i = 0; i < 3; ++i) s.Line(-8, -14 + i * 9, 8, -14 + i * 9, 1, p.dark, -1);
	s.Box(-9, 14, 9, 22, p.metal, 7);
	s.Box(-7, 15, 7, 17, p.glass, 7.3);
	s.Box(-8, -25, 8, -22, p.dark, 4.2);
}

/// A long warship with two missile boxes.
void Cruiser(Sketch& s, const Paint& p) {
	Wake(s, 56, 18);
	const std::vector<Point> h = BoatHull(56, 18, 18);
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.72, 0.84), kWhite, 4);
	s.Box(-6, -2, 6, 12, p.metal, 7);
	s.Box(-5, -1, 5, 1.5, p.glass, 7.3);
	s.Disc(0, 6, 3, p.dark, 9);
	s.Ring(0, 6, 3.6, 1, p.metal, 9.2);
	for (const double y : {-14.0, 18.0}) {
		s.Box(-4.5, y - 3.5, 4.5, y + 3.5, p.dark, 5.5);
		for (int i = 0; i < 2; ++i) s.Box(-3.2 + i * 3.8, y - 2.5, -0.6 + i * 3.8, y + 2.5, p.accent, 5.8);
	}
}

/// An escort with two twin-gun turrets.
void Frigate(Sketch& s, const Paint& p) {
	Wake(s, 50, 16);
	const std::vector<Point> h = BoatHull(50, 16, 16);
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.7, 0.84), kWhite, 4);
	s.Box(-5, -2, 5, 9, p.metal, 6.5);
	s.Line(0, -2, 0, 9, 1, p.dark, 9);
	for (const double y : {-12.0, 16.0}) {
		Turret(s, p, 0, y, 4.4, 6);
		const double dir = y < 0 ? 1 : -1;
		s.Line(-1.6, y - dir * 1, -1.6, y - dir * 10, 1.2, p.metal, 6.5);
		s.Line(1.6, y - dir * 1, 1.6, y - dir * 10, 1.2, p.metal, 6.5);
	}
}

/// A submarine at the surface; the big one shows missile hatches.
void Submarine(Sketch& s, const Paint& p, bool big) {
	const double len = big ? 54 : 46, w = big ? 16 : 12;
	s.Poly({{-2, len / 2}, {-w, len / 2 + 9}, {w, len / 2 + 9}, {2, len / 2}}, kFoamDim, 0);
	s.Oval(0, 0, w / 2, len / 2, p.dark, 2.5);
	s.Oval(0, -1, w / 2 - 2, len / 2 - 4, p.hull, 2.8);
	s.Box(-7, len / 2 - 4, 7, len / 2 - 2, p.dark, 2.6);
	s.Oval(0, -6, 3.2, 6, p.hull, 5.5);
	s.Oval(0, -6, 2.2, 4.4, kWhite, 5.9);
	if (big)
		for (int i = 0; i < 4; ++i)
			for (const int side : {-1, 1}) s.Box(side * 4.5 - 1.4, 4 + i * 4.2, side * 4.5 + 1.4, 6.6 + i * 4.2, kWhite, 3.1);
}

/// A swept-wing jet.
void Fighter(Sketch& s, const Paint& p) {
	s.Poly({{0, -8}, {22, 10}, {22, 13}, {4, 10}, {-4, 10}, {-22, 13}, {-22, 10}}, p.hull, 2.4);
	s.Poly({{0, -2}, {16, 10}, {4, 9}, {-4, 9}, {-16, 10}}, kWhite, 2.6);
	s.Oval(0, 0, 3.6, 22, p.metal, 3);
	s.Oval(0, -11, 1.8, 4.5, p.glass, 3.4);
	for (const int side : {-1, 1}) s.Poly({{side * 2.0, 12}, {side * 9.0, 21}, {side * 9.0, 23}, {side * 2.0, 19}}, p.hull, 3.2);
	s.Disc(0, 21, 2.2, p.dark, 3.1);
}

/// A four-engined bomber.
void Bomber(Sketch& s, const Paint& p) {
	s.Poly({{-27, 0}, {27, 0}, {27, 6}, {-27, 6}}, p.hull, 2.4);
	s.Box(-26, 1.2, -14, 4.8, kWhite, 2.6);
	s.Box(14, 1.2, 26, 4.8, kWhite, 2.6);
	for (const double x : {-18.0, -9.0, 9.0, 18.0}) s.Oval(x, -2, 2.2, 5, p.dark, 3);
	s.Oval(0, 2, 4.6, 24, p.metal, 3.2);
	s.Oval(0, -17, 2.6, 4, p.glass, 3.6);
	s.Box(-11, 20, 11, 24, p.hull, 3.3);
	s.Box(-9, 21, 9, 23, kWhite, 3.5);
}

/// A wide-bodied transport with two rotors.
void Airlifter(Sketch& s, const Paint& p, double phase) {
	s.Box(-29, -4, 29, 4, p.hull, 3);
	s.Box(-28, -3, 28, 3, kWhite, 3.2);
	s.Oval(0, 2, 6.5, 24, p.metal, 2.6);
	s.Oval(0, -16, 3.6, 4, p.glass, 3);
	s.Box(-12, 20, 12, 24, p.hull, 2.9);
	for (const double x : {-14.0, 14.0}) {
		s.Oval(x, -1, 2.8, 7, p.dark, 3.6);
		const double a = phase * 2 * kPi;
		s.Line(x - 8 * std::cos(a), -7 - 1.5 * std::sin(a), x + 8 * std::cos(a), -7 + 1.5 * std::sin(a), 1.2, p.track, 3.8);
	}
}

/// A soldier seen from above: legs striding with the phase, arms holding the weapon.
void Trooper(Sketch& s, const Paint& p, double phase, int kind) {
	const double stride = phase < 0 ? 0 : std::sin(phase * 2 * kPi) * 4.5;
	s.Oval(-3, -stride, 2, 3.4, p.track, 2);
	s.Oval(3, stride, 2, 3.4, p.track, 2);
	const Rgb cloth = kind == 1 ? Rgb{52, 52, 60} : p.hull;
	s.Oval(0, 0.5, 7.5, 4.4, cloth, 5);
	s.Oval(0, 0.5, 6, 3.2, kWhite, 5.3);
	s.Box(-2.6, 3.4, 2.6, 5.8, p.dark, 5.6);
	const double swing = phase < 0 ? 0 : std::sin(phase * 2 * kPi) * 1.2;
	if (kind == 2) {
		s.Line(4.5, 5, 4.5, -12, 2.8, p.dark, 7);
		s.Disc(4.5, -12, 1.7, p.accent, 7.2);
		s.Line(-5.5, 0, 3.5, -5, 1.5, cloth, 6.8);
	} else if (kind == 1) {
		s.Line(-6, 1, -6 - swing, -3.5, 1.6, cloth, 4.5);
		s.Line(6, 1, 6 + swing, -3.5, 1.6, cloth, 4.5);
	} else {
		s.Line(2, 1, 2, -11, 1.5, p.track, 6);
		s.Line(-5.5, 0.5, 1.5, -5, 1.5, cloth, 5.8);
		s.Line(5.5, 0.5, 2.5, -2, 1.5, cloth, 5.8);
	}
	const Rgb helmet = kind == 1 ? Rgb{30, 30, 36} : Shade(p.hull, 0.8);
	s.Disc(0, -1.2, 3, Shade(helmet, 0.75), 6.5);
	s.Disc(-0.4, -1.6, 2.1, helmet, 6.9);
}

/// The colours a shape is painted in.
const Paint& PaintOf(int shape) {
	switch (shape) {
	case VS_ALIEN_TANK: case VS_ALIEN_MORTAR: case VS_ALIEN_LANCER: case VS_ALIEN_FLIER: return kAlien;
	case VS_GUNBOAT: case VS_FERRY: case VS_CRUISER: case VS_FRIGATE: case VS_SUBMARINE: case VS_BIG_SUBMARINE: return kNavy;
	case VS_FIGHTER: case VS_BOMBER: case VS_AIRLIFTER: return kAir;
	case VS_CONSTRUCTOR: case VS_BIG_CONSTRUCTOR: case VS_DOZER: case VS_SURVEYOR: case VS_MINELAYER: return kWorks;
	case VS_ARTILLERY: case VS_SIEGE_GUN: case VS_HEAVY_LAUNCHER: return kGunnery;
	case VS_FLAK: case VS_LASER_TANK: return kSkyguard;
	case VS_TRUCK: case VS_REPAIR: case VS_APC: return kHaulage;
	default: return kArmy;
	}
}

/// Ground units with running gear and guns.
bool DrawLandModel(Sketch& s, const Paint& p, int shape, double phase) {
	switch (shape) {
	case VS_BUGGY: Buggy(s, p); return true;
	case VS_TANK: Tank(s, p, phase, false, 1.0); return true;
	case VS_HEAVY_TANK: Tank(s, p, phase, true, 1.15); return true;
	case VS_ARTILLERY: Artillery(s, p, phase, false); return true;
	case VS_SIEGE_GUN: Artillery(s, p, phase, true); return true;
	case VS_FLAK: Flak(s, p, phase); return true;
	case VS_HEAVY_LAUNCHER: Launcher(s, p); return true;
	case VS_TRUCK: Truck(s, p, false); return true;
	case VS_REPAIR: Truck(s, p, true); return true;
	case VS_APC: Apc(s, p, phase); return true;
	case VS_CONSTRUCTOR: Constructor(s, p, phase, false); return true;
	case VS_BIG_CONSTRUCTOR: Constructor(s, p, phase, true); return true;
	case VS_DOZER: Dozer(s, p, phase); return true;
	case VS_SURVEYOR: Surveyor(s, p); return true;
	case VS_MINELAYER: Minelayer(s, p, phase); return true;
	case VS_LASER_TANK: LaserTank(s, p); return true;
	case VS_AMPHIBIAN: Amphibian(s, p, phase); return true;
	default: return false;
	}
}

}  // namespace

bool IsAircraftShape(int shape) {
	return shape == VS_FIGHTER || shape == VS_BOMBER || shape == VS_AIRLIFTER || shape == VS_ALIEN_FLIER;
}

bool IsWalkerShape(int shape) {
	return shape == VS_INFANTRY || shape == VS_INFILTRATOR || shape == VS_ROCKET_TROOPER;
}

bool IsShipShape(int shape) {
	return shape == VS_GUNBOAT || shape == VS_FERRY || shape == VS_CRUISER || shape == VS_FRIGATE ||
	       shape == VS_SUBMARINE || shape == VS_BIG_SUBMARINE;
}

void DrawVehicleModel(Sketch& s, const UnitDesign& u, double phase) {
	const Paint& p = PaintOf(u.shape);
	if (DrawLandModel(s, p, u.shape, phase)) return;
	switch (u.shape) {
	case VS_ALIEN_TANK: AlienTank(s, p); break;
	case VS_ALIEN_MORTAR: AlienMortar(s, p); break;
	case VS_ALIEN_LANCER: AlienLancer(s, p); break;
	case VS_ALIEN_FLIER: AlienFlier(s, p, phase); break;
	case VS_GUNBOAT: Gunboat(s, p); break;
	case VS_FERRY: Ferry(s, p); break;
	case VS_CRUISER: Cruiser(s, p); break;
	case VS_FRIGATE: Frigate(s, p); break;
	case VS_SUBMARINE: Submarine(s, p, false); break;
	case VS_BIG_SUBMARINE: Submarine(s, p, true); break;
	case VS_FIGHTER: Fighter(s, p); break;
	case VS_BOMBER: Bomber(s, p); break;
	case VS_AIRLIFTER: Airlifter(s, p, phase); break;
	case VS_INFANTRY: Trooper(s, p, phase, 0); break;
	case VS_INFILTRATOR: Trooper(s, p, phase, 1); break;
	case VS_ROCKET_TROOPER: Trooper(s, p, phase, 2); break;
	default: Tank(s, p, phase, false, 1.0); break;
	}
}
