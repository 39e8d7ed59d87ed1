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

/// A light buggy: a narrow open frame between four big wheels set wide, a roll bar and a
/// machine gun on a post.
void Buggy(Sketch& s, const Paint& p) {
	for (const double y : {-10.0, 10.0})
		for (const int side : {-1, 1}) {
			s.Line(0, y, side * 12, y, 2, p.dark, 3);
			s.Oval(side * 14, y, 3.5, 5.5, p.track, 3.5);
			s.Box(side * 14 - 2.6, y - 0.7, side * 14 + 2.6, y + 0.7, Shade(p.track, 1.8), -1);
		}
	const std::vector<Point> frame{{-4, -17}, {4, -17}, {8, -8}, {8, 14}, {5, 17}, {-5, 17}, {-8, 14}, {-8, -8}};
	s.Poly(frame, p.hull, 4);
	s.Poly(Inset(frame, 0.7, 0.8), kWhite, 4.6);
	s.Line(-8, 3, 8, 3, 2, p.dark, 7);
	s.Box(-3.5, -13, 3.5, -10.5, p.glass, 5);
	s.Disc(0, 9, 2.4, p.dark, 7.5);
	Barrel(s, p, 0, 9, 13, 1.5, 8);
}

/// A tank on tracks with a round turret and one long barrel.
void Tank(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 38, 6, phase);
	Hull(s, p, Octagon(34, 21, 4), 4.5);
	Turret(s, p, 0, 3, 8.5, 7.5);
	Barrel(s, p, 0, -3, 21, 3, 8);
}

/// The heavy tank: wide tracks with side skirts, a long angular turret set back and two
/// barrels.
void HeavyTank(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 15, 42, 7, phase);
	for (const int side : {-1, 1}) s.Box(side * 15 - 1.2, -16, side * 15 + 1.2, 16, p.dark, 5);
	Hull(s, p, Octagon(38, 24, 3), 4.5);
	const std::vector<Point> turret{{-6, -6}, {6, -6}, {10, 0}, {10, 14}, {-10, 14}, {-10, 0}};
	s.Poly(turret, p.hull, 7.5);
	s.Poly(Inset(turret, 0.65, 0.65), kWhite, 8);
	Barrel(s, p, -3, -5, 20, 2.6, 8.5);
	Barrel(s, p, 3, -5, 20, 2.6, 8.5);
}

/// A self-propelled gun: a box casemate at the back and a very long barrel over the whole
/// hull.
void Artillery(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 12, 36, 6, phase);
	Hull(s, p, Octagon(32, 19, 4), 4.5);
	s.Box(-10, 2, 10, 18, p.hull, 7);
	s.Box(-7, 5, 7, 15, kWhite, 7.5);
	s.Line(0, 6, 0, -30, 2.8, p.metal, 8);
	s.Box(-2.4, -31, 2.4, -28, p.dark, 8.2);
	s.Box(-3.5, -4, 3.5, 2, p.dark, 8.1);
}

/// The siege gun: a gun platform on four splayed outrigger legs with pads, the huge barrel
/// forward and the crew's shield.
void SiegeGun(Sketch& s, const Paint& p, double phase) {
	for (const int side : {-1, 1}) {
		s.Line(side * 8, -8, side * 19, -16, 2.6, p.dark, 3);
		s.Line(side * 8, 10, side * 19, 18, 2.6, p.dark, 3);
		s.Disc(side * 19, -16, 3, p.metal, 3.4);
		s.Disc(side * 19, 18, 3, p.metal, 3.4);
	}
	Tracks(s, p, 10, 30, 5, phase);
	s.Disc(0, 4, 11, p.hull, 5);
	s.Disc(0, 4, 8, kWhite, 5.6);
	s.Poly({{-9, -4}, {9, -4}, {6, -9}, {-6, -9}}, p.dark, 8);
	s.Line(0, 2, 0, -29, 5, p.metal, 8.5);
	s.Box(-4, -30, 4, -26, p.dark, 8.7);
}

/// An anti-aircraft vehicle on six wheels: a square turret with four short barrels splayed
/// in a wide V and a radar dish over the tail.
void Flak(Sketch& s, const Paint& p) {
	Wheels(s, p, 11, 32, 3, 5);
	Hull(s, p, Octagon(32, 18, 4), 4.5);
	s.Box(-7, -5, 7, 7, p.hull, 7.5);
	s.Box(-5, -3, 5, 5, kWhite, 8);
	for (const double dx : {-1.0, 1.0}) {
		s.Line(dx * 5, -4, dx * 15, -20, 1.6, p.metal, 8.5);
		s.Line(dx * 2.5, -4, dx * 8, -22, 1.6, p.metal, 8.5);
	}
	s.Oval(0, 19, 10, 3.5, p.metal, 9);
	s.Line(-9, 19, 9, 19, 0.8, p.dark, -1);
	s.Line(0, 12, 0, 18, 1.4, p.dark, 8.8);
}

/// A truck carrying a rocket rack that reaches out over both sides.
void Launcher(Sketch& s, const Paint& p) {
	Wheels(s, p, 11, 42, 3, 5);
	Cab(s, p, 16, -21, 9, 5);
	s.Box(-8, -11, 8, 21, p.hull, 4.5);
	s.Box(-15, -6, 15, 18, p.dark, 7);
	s.Box(-13, -4, 13, 16, kWhite, 7.2);
	for (int row = 0; row < 2; ++row)
		for (int col = 0; col < 4; ++col) s.Disc(-9 + col * 6, 0 + row * 10, 2.2, p.dark, 7.5);
}

/// A supply truck: the cab and a round tank trailer behind a visible hitch.
void Truck(Sketch& s, const Paint& p) {
	Wheels(s, p, 11, 16, 2, 5);
	s.Box(-9, -18, 9, -2, p.hull, 5);
	s.Box(-7.5, -17, 7.5, -14, p.glass, 5.3);
	s.Box(-7, -12, 7, -4, kWhite, 5.4);
	s.Line(0, -2, 0, 4, 2.2, p.dark, 3);
	for (const double y : {10.0, 22.0})
		for (const int side : {-1, 1}) s.Oval(side * 10, y, 2.5, 4, p.track, 2.5);
	s.Oval(0, 15, 10, 11, p.hull, 5);
	s.Oval(0, 15, 7.5, 8.5, kWhite, 5.6);
	s.Disc(0, 15, 2.4, p.metal, 6.2);
}

/// A repair truck: a crane boom reaching far past the cab with its hook, and the
/// outrigger pads it stands on while it lifts.
void RepairTruck(Sketch& s, const Paint& p) {
	Wheels(s, p, 12, 38, 3, 5);
	Cab(s, p, 18, -19, 10, 5);
	s.Box(-9, -8, 9, 19, p.hull, 4);
	s.Box(-7.5, -6.5, 7.5, 17.5, kWhite, 4.4);
	for (const int side : {-1, 1}) {
		s.Line(side * 9, 12, side * 17, 14, 2, p.dark, 3);
		s.Box(side * 17 - 2.2, 12, side * 17 + 2.2, 16.5, p.metal, 3.2);
	}
	s.Disc(0, 10, 4, p.dark, 6);
	s.Line(0, 10, 8, -28, 3, p.accent, 9);
	for (double t = 0.1; t < 1; t += 0.15) s.Line(8 * t - 1.2, 10 - 38 * t, 8 * t + 1.2, 10 - 38 * t - 1.5, 0.7, Shade(p.accent, 0.6), -1);
	s.Line(8, -28, 8, -23, 0.8, p.dark, 9.2);
	s.Ring(8, -22, 1.6, 0.8, p.dark, 9.2);
}

/// An eight-wheeled armoured carrier: a long box with its wheels out at the sides, a rear
/// ramp and roof hatches.
void Apc(Sketch& s, const Paint& p) {
	Wheels(s, p, 14, 40, 4, 5);
	s.Poly(Octagon(42, 22, 5), p.hull, 5);
	s.Poly(Octagon(32, 16, 4), kWhite, 5.8);
	for (int i = 0; i < 2; ++i) s.Box(-5, -4 + i * 10, 5, 1 + i * 10, p.dark, 6.2);
	s.Box(-8, -20, 8, -17, p.glass, 5.5);
	s.Box(-7, 21, 7, 26, p.dark, 3.5);
}

/// A tracked builder: the constructor's crane boom reaches forward past its bow; the big
/// one's boom is swung out over its right side, with a counterweight on the left.
void Constructor(Sketch& s, const Paint& p, double phase, bool big) {
	const double k = big ? 1.15 : 1.0;
	Tracks(s, p, 13 * k, 38, 6 * k, phase);
	Hull(s, p, Octagon(34, 21 * k, 4), 4.5);
	s.Box(-7, -15, 7, -9, p.hull, 7);
	s.Box(-5.5, -14, 5.5, -12, p.glass, 7.4);
	const double bx = big ? 28 : 6, by = big ? 2 : -30, root_y = big ? 2 : 8;
	const double rx = big ? 3 : 0;
	s.Disc(rx, root_y, 4, p.dark, 7);
	s.Line(rx, root_y, bx, by, 3.2, p.accent, 9);
	for (double t = 0.1; t < 1; t += 0.12) {
		const double x = rx + (bx - rx) * t, y = root_y + (by - root_y) * t;
		s.Line(x - 1.2, y + 1, x + 1.2, y - 1, 0.7, Shade(p.accent, 0.6), -1);
	}
	s.Ring(bx, by + (big ? 4 : 5), 1.6, 0.8, p.dark, 9.2);
	if (big) s.Box(-17, -4, -11, 10, p.dark, 6);
}

/// A dozer with its wide blade in front.
void Dozer(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 34, 6, phase);
	Hull(s, p, Octagon(30, 21, 4), 4.5);
	s.Box(-6, 2, 6, 12, p.hull, 7);
	s.Box(-4.5, 3, 4.5, 5, p.glass, 7.4);
	s.Line(-9, -14, -9, -19, 2, p.dark, 3);
	s.Line(9, -14, 9, -19, 2, p.dark, 3);
	s.Poly({{-19, -19}, {19, -19}, {18, -23}, {-18, -23}}, p.accent, 4);
	s.Line(-18, -22, 18, -22, 0.8, Shade(p.accent, 0.6), -1);
}

/// A wheeled vehicle with a big sensor dish that reaches out over its wheels and a mast.
void Surveyor(Sketch& s, const Paint& p) {
	Wheels(s, p, 11, 30, 2, 5);
	Hull(s, p, Octagon(32, 17, 5), 4.5);
	s.Box(-5, -14, 5, -10, p.glass, 5.5);
	s.Disc(0, 5, 13, p.metal, 7);
	s.Ring(0, 5, 10, 1.2, p.dark, 7.3);
	s.Disc(0, 5, 6, kWhite, 7.2);
	s.Ring(0, 5, 6, 1, p.dark, 7.3);
	s.Line(0, 5, 0, -7, 1.2, p.dark, 9);
	s.Disc(0, 5, 2, p.accent, 8.5);
	s.Line(-6, -9, -6, -20, 1, p.dark, 9);
	s.Disc(-6, -20, 1.4, p.accent, 9.2);
}

/// A tracked vehicle with a mine hopper.
void Minelayer(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 13, 38, 6, phase);
	Hull(s, p, Octagon(34, 21, 4), 4.5);
	s.Box(-7, -15, 7, -9, p.hull, 6.5);
	s.Box(-5, -14, 5, -12, p.glass, 6.8);
	s.Box(-17, -1, 17, 13, p.dark, 6.5);
	for (const int side : {-1, 1}) s.Box(side * 17 - side * 5, 1, side * 17 - side * 1, 11, p.accent, 6.8);
	for (int i = 0; i < 2; ++i)
		for (int j = 0; j < 2; ++j) s.Disc(-4 + 8 * i, 1 + 8 * j, 2.8, p.accent, 7.2);
	// The chute the mines drop from, out over the tail, and the last mine laid.
	s.Box(-3, 14, 3, 25, p.dark, 3.5);
	s.Disc(0, 27, 2.6, p.accent, 1.5);
}

/// A hover tank: a wedge over its air skirt, no running gear, and a forked beam emitter.
void LaserTank(Sketch& s, const Paint& p) {
	const std::vector<Point> wedge{{0, -16}, {16, 14}, {12, 19}, {-12, 19}, {-16, 14}};
	s.Poly(Inset(wedge, 1.12, 1.08), p.dark, 2.5);
	s.Poly(wedge, p.hull, 4.5);
	s.Poly(Inset(wedge, 0.7, 0.7), kWhite, 5);
	s.Disc(0, 8, 6, p.hull, 7.5);
	s.Disc(0, 8, 3, p.glass, 8);
	for (const int side : {-1, 1}) s.Line(side * 3, 4, side * 3, -24, 1.8, p.metal, 8.5);
	s.Line(-3, 2, 3, 2, 1.5, p.metal, 8.5);
	s.Line(0, -4, 0, -22, 1, p.glass, 8.6);
}

/// An amphibious tank: a long pointed boat hull over short tracks, a small turret and two
/// propellers at the stern.
void Amphibian(Sketch& s, const Paint& p, double phase) {
	Tracks(s, p, 12, 26, 4, phase);
	const std::vector<Point> hull = BoatHull(46, 20, 18);
	s.Poly(hull, p.hull, 4.5);
	s.Poly(Inset(hull, 0.75, 0.8), kWhite, 5);
	for (const int side : {-1, 1}) s.Disc(side * 5, 25, 2.6, p.metal, 3);
	Turret(s, p, 0, 6, 6, 7.5);
	Barrel(s, p, 0, 2, 12, 2.4, 8);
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

/// A short, narrow patrol boat: one gun on the foredeck and a cabin aft.
void Gunboat(Sketch& s, const Paint& p) {
	const std::vector<Point> h = BoatHull(42, 14, 13);
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.7, 0.82), kWhite, 4);
	s.Box(-4.5, 2, 4.5, 12, p.metal, 6.5);
	s.Box(-3.5, 3, 3.5, 5, p.glass, 6.8);
	Turret(s, p, 0, -6, 3.6, 6);
	Barrel(s, p, 0, -8, 9, 1.6, 6.5);
}

/// A wide barge with a flat cargo deck.
void Ferry(Sketch& s, const Paint& p) {
	const std::vector<Point> h = Octagon(50, 26, 6);
	s.Poly(h, p.hull, 3.5);
	s.Box(-10, -20, 10, 12, kWhite, 4);
	for (int i = 0; i < 3; ++i) s.Line(-8, -14 + i * 9, 8, -14 + i * 9, 1, p.dark, -1);
	s.Box(-9, 14, 9, 22, p.metal, 7);
	s.Box(-7, 15, 7, 17, p.glass, 7.3);
	s.Box(-8, -25, 8, -22, p.dark, 4.2);
}

/// A broad warship: a wide hull with a square stern, missile boxes fore and aft that
/// reach out to the sides and a tall bridge.
void Cruiser(Sketch& s, const Paint& p) {
	const std::vector<Point> h{{0, -29}, {9, -16}, {12, -4}, {12, 26}, {-12, 26}, {-12, -4}, {-9, -16}};
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.72, 0.84), kWhite, 4);
	s.Box(-7, -2, 7, 10, p.metal, 7);
	s.Box(-6, -1, 6, 1.5, p.glass, 7.3);
	s.Disc(0, 5, 3, p.dark, 9);
	s.Ring(0, 5, 3.6, 1, p.metal, 9.2);
	for (const double y : {-12.0, 18.0}) {
		s.Box(-14, y - 3.5, 14, y + 3.5, p.dark, 5.5);
		for (int i = 0; i < 4; ++i) s.Box(-12 + i * 6.2, y - 2.5, -8 + i * 6.2, y + 2.5, p.accent, 5.8);
	}
}

/// A long escort: a beamy hull, twin-gun turrets fore and aft and a radar mast whose yard
/// reaches out over the sides.
void Frigate(Sketch& s, const Paint& p) {
	const std::vector<Point> h = BoatHull(56, 20, 18);
	s.Poly(h, p.hull, 3.5);
	s.Poly(Inset(h, 0.7, 0.84), kWhite, 4);
	s.Box(-6, -4, 6, 10, p.metal, 6.5);
	s.Box(-5, -3, 5, -1, p.glass, 6.8);
	s.Line(-15, 3, 15, 3, 1.6, p.dark, 9);
	s.Disc(0, 3, 2.2, p.dark, 9.4);
	for (const double y : {-14.0, 18.0}) {
		Turret(s, p, 0, y, 4.6, 6);
		const double dir = y < 0 ? 1 : -1;
		s.Line(-1.6, y - dir * 1, -1.6, y - dir * 11, 1.3, p.metal, 6.5);
		s.Line(1.6, y - dir * 1, 1.6, y - dir * 11, 1.3, p.metal, 6.5);
	}
}

/// A submarine at the surface: the small one slender with diving planes on its sail, the
/// big one broad with a missile deck and a wide tail.
void Submarine(Sketch& s, const Paint& p, bool big) {
	const double len = big ? 46 : 50, w = big ? 24 : 10;
	s.Oval(0, 0, w / 2, len / 2, p.dark, 2.5);
	s.Oval(0, -1, w / 2 - 2, len / 2 - 4, p.hull, 2.8);
	s.Oval(0, 0, w / 2 - 3.5, len / 2 - 9, kWhite, 2.9);
	if (big) {
		s.Poly({{-14, len / 2 - 2}, {14, len / 2 - 2}, {10, len / 2 - 7}, {-10, len / 2 - 7}}, p.dark, 2.6);
		for (int i = 0; i < 4; ++i)
			for (const int side : {-1, 1}) s.Box(side * 4.5 - 1.4, 4 + i * 4.2, side * 4.5 + 1.4, 6.6 + i * 4.2, p.dark, 3.1);
	} else {
		s.Box(-11, -8, 11, -6, p.dark, 5.2);
		s.Box(-7, len / 2 - 4, 7, len / 2 - 2, p.dark, 2.6);
	}
	s.Oval(0, -6, 3.2, 6, p.hull, 5.5);
	s.Oval(0, -6, 2.2, 4.4, kWhite, 5.9);
}

/// A delta-winged jet: one broad triangle from nose to tail, small canards and twin fins.
void Fighter(Sketch& s, const Paint& p) {
	const std::vector<Point> delta{{0, -24}, {19, 16}, {7, 14}, {0, 19}, {-7, 14}, {-19, 16}};
	s.Poly(delta, p.hull, 2.4);
	s.Poly(Inset(delta, 0.62, 0.62), kWhite, 2.6);
	s.Oval(0, -4, 3, 19, p.metal, 3);
	s.Oval(0, -14, 1.7, 4.5, p.glass, 3.4);
	for (const int side : {-1, 1}) {
		s.Poly({{side * 2.0, -15}, {side * 8.0, -11}, {side * 2.0, -10}}, p.hull, 3.1);
		s.Line(side * 4.0, 9, side * 5.0, 17, 1.6, p.dark, 3.3);
	}
	s.Disc(0, 16, 2.2, p.dark, 3.1);
}

/// A bomber: long fuselage, wings swept far back with four engine pods hung before them,
/// and a wide tail.
void Bomber(Sketch& s, const Paint& p) {
	const std::vector<Point> wing{{0, -8}, {28, 10}, {28, 15}, {0, 6}, {-28, 15}, {-28, 10}};
	s.Poly(wing, p.hull, 2.4);
	s.Poly({{0, -5}, {25, 10}, {25, 13.5}, {0, 4.5}, {-25, 13.5}, {-25, 10}}, kWhite, 2.6);
	for (const double x : {-19.0, -10.0, 10.0, 19.0}) s.Oval(x, std::fabs(x) * 0.64 - 8, 1.9, 4.5, p.dark, 3);
	// The fuselage's back in the owner's colour too, so an aircraft high above reads.
	s.Oval(0, 0, 3.8, 26, p.metal, 3.2);
	s.Oval(0, 1, 2.6, 21, kWhite, 3.4);
	s.Oval(0, -20, 2.2, 4, p.glass, 3.6);
	s.Poly({{0, 16}, {11, 24}, {11, 27}, {0, 24}, {-11, 27}, {-11, 24}}, p.hull, 3.3);
	s.Poly({{0, 19}, {8, 24.5}, {0, 22.5}, {-8, 24.5}}, kWhite, 3.5);
}

/// A transport helicopter: a long box of a body under two big rotors, fore and aft, whose
/// blades turn with the phase.
void Airlifter(Sketch& s, const Paint& p, double phase) {
	s.Box(-7, -20, 7, 20, p.hull, 3);
	s.Box(-5, -14, 5, 16, kWhite, 3.2);
	s.Oval(0, -20, 6, 4, p.glass, 3);
	s.Box(-3, 19, 3, 25, p.dark, 3.1);
	for (const double y : {-13.0, 14.0}) {
		s.Disc(0, y, 2.6, p.dark, 4);
		const double a = phase * 2 * kPi + (y < 0 ? 0 : kPi / 4);
		for (int k = 0; k < 3; ++k) {
			const double b = a + k * 2 * kPi / 3;
			s.Line(0, y, 17 * std::cos(b), y + 17 * std::sin(b), 1.8, p.track, 4.2);
		}
	}
}

/// A soldier seen from above: a head with helmet, shoulders and arms, legs that stride
/// with the phase, and a backpack; the weapon held forward.
void Trooper(Sketch& s, const Paint& p, double phase, int kind) {
	const double stride = phase < 0 ? 0 : std::sin(phase * 2 * kPi) * 4.5;
	const Rgb cloth = kind == 1 ? Rgb{52, 52, 60} : p.hull;
	// Legs with boots, feet apart when standing.
	s.Line(-2.6, 2, -2.8, 6 - stride, 2.2, Shade(cloth, 0.8), 2);
	s.Line(2.6, 2, 2.8, 6 + stride, 2.2, Shade(cloth, 0.8), 2);
	s.Oval(-2.8, 7 - stride, 1.4, 1.8, p.track, 2.2);
	s.Oval(2.8, 7 + stride, 1.4, 1.8, p.track, 2.2);
	// Shoulders and the owner's colour on the jacket; the pack on the back.
	s.Oval(0, 0.5, 6.5, 3.4, cloth, 5);
	s.Oval(0, 0.3, 5, 2.4, kWhite, 5.3);
	s.Box(-2.6, 2.4, 2.6, 5, p.dark, 5.6);
	const double swing = phase < 0 ? 0 : std::sin(phase * 2 * kPi) * 1.2;
	if (kind == 2) {
		s.Line(4.5, 5, 4.5, -12, 2.8, p.dark, 7);
		s.Disc(4.5, -12, 1.7, p.accent, 7.2);
		s.Line(-5.5, 0, 3.5, -5, 1.5, cloth, 6.8);
		s.Disc(3.5, -5, 1, Rgb{196, 150, 120}, 6.9);
	} else if (kind == 1) {
		s.Line(-6, 1, -6.5 - swing, -3.5, 1.6, cloth, 4.5);
		s.Line(6, 1, 6.5 + swing, -3.5, 1.6, cloth, 4.5);
		s.Disc(-6.5 - swing, -4, 0.9, Rgb{196, 150, 120}, 4.6);
		s.Disc(6.5 + swing, -4, 0.9, Rgb{196, 150, 120}, 4.6);
	} else {
		s.Line(2, 1, 2, -11, 1.5, p.track, 6);
		s.Line(-5.5, 0.5, 1.5, -5, 1.5, cloth, 5.8);
		s.Line(5.5, 0.5, 2.5, -2, 1.5, cloth, 5.8);
		s.Disc(1.8, -5, 1, Rgb{196, 150, 120}, 5.9);
	}
	const Rgb helmet = kind == 1 ? Rgb{30, 30, 36} : Shade(p.hull, 0.8);
	s.Disc(0, -1.8, 2.8, Shade(helmet, 0.75), 6.5);
	s.Disc(-0.4, -2.2, 2, helmet, 6.9);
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
	case VS_TANK: Tank(s, p, phase); return true;
	case VS_HEAVY_TANK: HeavyTank(s, p, phase); return true;
	case VS_ARTILLERY: Artillery(s, p, phase); return true;
	case VS_SIEGE_GUN: SiegeGun(s, p, phase); return true;
	case VS_FLAK: Flak(s, p); return true;
	case VS_HEAVY_LAUNCHER: Launcher(s, p); return true;
	case VS_TRUCK: Truck(s, p); return true;
	case VS_REPAIR: RepairTruck(s, p); return true;
	case VS_APC: Apc(s, p); return true;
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
	default: Tank(s, p, phase); break;
	}
}
