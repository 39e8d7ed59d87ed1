#include "units/building_art.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kConcrete{156, 154, 146};
constexpr Rgb kSlab{132, 132, 126};
constexpr Rgb kDark{58, 60, 64};
constexpr Rgb kMetal{168, 172, 176};
constexpr Rgb kGlass{84, 156, 190};
constexpr Rgb kLamp{150, 120, 60};
constexpr Rgb kGlowWarm{255, 204, 96};
constexpr Rgb kGlowCold{120, 230, 255};
constexpr Rgb kHazard{222, 178, 40};
constexpr Rgb kGold{220, 176, 52};
constexpr Rgb kOil{40, 38, 36};
constexpr Rgb kAlienHull{104, 70, 146};
constexpr Rgb kAlienDark{54, 34, 84};
constexpr Rgb kAlienGlow{90, 230, 210};
constexpr Rgb kRust{132, 96, 70};

/// The two layers a building is drawn on.
struct Pen {
	Sketch& s;     ///< the body picture
	Sketch& glow;  ///< the lamps that light up while the building works
	Rgb roof, roof_dark;  ///< the roofing of this kind of building
	/// A lamp: dim on the body, a bright spot with a halo on the glow layer.
	void Lamp(double x, double y, double r, Rgb colour) const {
		s.Disc(x, y, r, Mix(kLamp, colour, 0.3), -1);
		glow.Disc(x, y, r * 2.2, Shade(colour, 0.55), 0);
		glow.Disc(x, y, r * 1.4, Shade(colour, 0.8), 0);
		glow.Disc(x, y, r, colour, 0);
	}
	/// A window band: glass on the body, lit from inside on the glow layer.
	void Window(double x0, double y0, double x1, double y1, double z) const {
		s.Box(x0, y0, x1, y1, kGlass, z);
		glow.Box(x0 - 1, y0 - 1, x1 + 1, y1 + 1, Shade(kGlowWarm, 0.6), 0);
		glow.Box(x0, y0, x1, y1, kGlowWarm, 0);
	}
};

/// Yellow and black stripes along a box, for gates and edges.
void Hazard(Sketch& s, double x0, double y0, double x1, double y1, double z) {
	s.Box(x0, y0, x1, y1, kHazard, z);
	for (double x = x0; x < x1; x += 4) s.Poly({{x, y0}, {std::min(x + 2, x1), y0}, {std::min(x + 2 + (y1 - y0), x1), y1}, {std::min(x + (y1 - y0), x1), y1}}, kDark, -1);
}

/// A flat roof with a rim and a broad owner-coloured panel, so whose it is reads from afar.
void FlatRoof(const Pen& p, double x0, double y0, double x1, double y1, double z) {
	p.s.Box(x0, y0, x1, y1, p.roof_dark, z);
	p.s.Box(x0 + 2, y0 + 2, x1 - 2, y1 - 2, p.roof, z + 0.5);
	const double inset = std::min(x1 - x0, y1 - y0) > 24 ? 6 : 4;
	p.s.Box(x0 + inset, y0 + inset, x1 - inset, y1 - inset, kWhite, z + 0.8);
}

/// A hall roof of saw teeth across its length, the teeth in the owner's colour.
void SawRoof(const Pen& p, double x0, double y0, double x1, double y1, double z) {
	p.s.Box(x0, y0, x1, y1, p.roof_dark, z);
	for (double y = y0 + 2; y + 8 <= y1; y += 10) {
		p.s.Box(x0 + 2, y, x1 - 2, y + 1.5, p.roof, z + 1.6);
		p.s.Box(x0 + 2, y + 1.5, x1 - 2, y + 6, kWhite, z + 1.5);
		p.Window(x0 + 2, y + 6, x1 - 2, y + 8, z + 0.6);
	}
}

/// A ridge roof: two slopes meeting along the middle (north-south ridge).
void RidgeRoof(Sketch& s, double x0, double y0, double x1, double y1, double z, Rgb left, Rgb right) {
	const double xm = (x0 + x1) / 2;
	s.Box(x0, y0, xm, y1, left, z);
	s.Box(xm, y0, x1, y1, right, z);
	s.Line(xm, y0, xm, y1, 1.4, kDark, z + 1.5);
}

/// A round chimney or stack.
void Stack(Sketch& s, double x, double y, double r, double z) {
	s.Disc(x, y, r, kMetal, z);
	s.Disc(x, y, r * 0.6, kDark, z + 0.3);
}

/// Two cooling towers beside the turbine hall.
void PowerBig(const Pen& p) {
	Sketch& s = p.s;
	FlatRoof(p, -56, -8, 20, 52, 8);
	for (int i = 0; i < 3; ++i) s.Box(-50 + i * 22, 14, -36 + i * 22, 46, kMetal, 10);
	for (const double y : {-34.0, 22.0}) {
		const double x = y < 0 ? -24 : 40;
		s.Disc(x, y, 21, kConcrete, 18);
		s.Ring(x, y, 19, 2.4, kWhite, 18.5);
		s.Disc(x, y, 14, kDark, 16);
		p.Lamp(x, y, 6, kGlowWarm);
	}
	s.Line(-4, -20, 22, 10, 3, kMetal, 6);
	p.Lamp(-48, 2, 1.6, kGlowWarm);
	p.Lamp(10, 2, 1.6, kGlowWarm);
}

/// A laboratory block under a great glass dome.
void Research(const Pen& p) {
	Sketch& s = p.s;
	FlatRoof(p, -58, -20, 10, 56, 9);
	s.Disc(22, -22, 30, p.roof_dark, 12);
	s.Disc(22, -22, 27, kGlass, 16);
	s.Ring(22, -22, 18, 1.4, kMetal, 17);
	s.Line(22, -49, 22, 5, 1.4, kMetal, 17);
	s.Line(-5, -22, 49, -22, 1.4, kMetal, 17);
	p.Lamp(22, -22, 6, kGlowCold);
	s.Disc(36, 36, 15, p.roof_dark, 10);
	s.Disc(36, 36, 12, kGlass, 13);
	p.Lamp(36, 36, 3, kGlowCold);
	s.Line(-40, 0, -40, -46, 1.6, kMetal, 22);
	s.Disc(-40, -46, 3, kWhite, 22);
	for (int i = 0; i < 4; ++i) p.Lamp(-50 + i * 16, 46, 1.8, kGlowCold);
}

/// A deck on two piers, open water around it.
void Bridge(const Pen& p) {
	Sketch& s = p.s;
	for (const double x : {-20.0, 20.0}) s.Box(x - 4, -18, x + 4, 18, kSlab, 2);
	s.Box(-32, -14, 32, 14, kConcrete, 5);
	s.Box(-32, -10, 32, 10, Rgb{104, 104, 100}, 5.2);
	for (double x = -30; x < 32; x += 8) s.Line(x, -9, x, 9, 0.8, Rgb{92, 92, 88}, -1);
	s.Box(-32, -14, 32, -11, kMetal, 7);
	s.Box(-32, 11, 32, 14, kMetal, 7);
	for (double x = -28; x < 32; x += 14) {
		s.Box(x - 1.5, -15, x + 1.5, -10, kWhite, 7.5);
		s.Box(x - 1.5, 10, x + 1.5, 15, kWhite, 7.5);
	}
}

/// A low vault with its gold seal on the roof.
void GoldStore(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-22, -22, 22, 22, p.roof_dark, 7);
	s.Box(-19, -19, 19, 19, kWhite, 8);
	s.Disc(0, 0, 14, p.roof_dark, 10.5);
	s.Disc(0, 0, 12, kGold, 11);
	for (int i = 0; i < 6; ++i) {
		const double a = i * kPi / 3;
		s.Line(0, 0, 10 * std::cos(a), 10 * std::sin(a), 1.4, Shade(kGold, 0.7), -1);
	}
	s.Disc(0, 0, 3, Shade(kGold, 0.6), 12);
}

/// Piers around a basin the ships sail into.
void Dock(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-60, -60, -36, 60, kConcrete, 5);
	s.Box(36, -60, 60, 60, kConcrete, 5);
	s.Box(-60, 36, 60, 60, kConcrete, 5);
	s.Box(-58, 40, 58, 48, kWhite, 5.5);
	for (const double x : {-56.0, 42.0}) s.Box(x, -4, x + 14, 36, kWhite, 5.5);
	for (const double x : {-48.0, 48.0}) {
		FlatRoof(p, x - 10, -50, x + 10, -10, 9);
		s.Line(x, 10, x < 0 ? x + 34 : x - 34, 10, 3, kHazard, 14);
		s.Disc(x, 10, 5, kDark, 14);
	}
	for (double y = -56; y < 34; y += 12) {
		s.Disc(-34, y, 1.8, kDark, 6);
		s.Disc(34, y, 1.8, kDark, 6);
	}
}

/// One round tank on its bund.
void OilStore(const Pen& p) {
	Sketch& s = p.s;
	s.Disc(0, 0, 25, kSlab, 3);
	s.Disc(0, 0, 21, kMetal, 12);
	s.Disc(0, 0, 18, kWhite, 12.5);
	s.Disc(0, 0, 9, Shade(kMetal, 0.85), 13);
	s.Disc(0, 0, 3.6, kOil, 13.5);
	s.Line(18, -10, 25, -14, 2, kDark, 6);
}

/// Four bins of metal under hopper roofs.
void MetalStore(const Pen& p) {
	Sketch& s = p.s;
	for (int i = 0; i < 2; ++i)
		for (int j = 0; j < 2; ++j) {
			const double x = -13 + i * 26, y = -13 + j * 26;
			s.Box(x - 11, y - 11, x + 11, y + 11, p.roof_dark, 10);
			s.Box(x - 9, y - 9, x + 9, y + 9, kWhite, 12);
			s.Poly({{x - 9, y - 9}, {x + 9, y - 9}, {x, y}}, Shade(kMetal, 1.1), 13);
		}
}

/// An assembly hall whose owner-coloured roof carries a great dark delta-wing sign, beside
/// its runway.
void AirFactory(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-60, -58, 30, 30, p.roof_dark, 10);
	s.Box(-57, -55, 27, 27, kWhite, 10.5);
	s.Poly({{-15, -50}, {22, 20}, {-15, 8}, {-52, 20}}, p.roof_dark, 11);
	s.Box(-19, -40, -11, 16, p.roof, 11.2);
	s.Box(34, -58, 60, 60, kDark, 2);
	for (double y = -52; y < 60; y += 14) s.Box(45, y, 49, y + 7, kWhite, 2.3);
	s.Box(-60, 34, 30, 60, kSlab, 2);
	Hazard(s, -56, 30, 26, 34, 4);
	for (int i = 0; i < 5; ++i) p.Lamp(-52 + i * 18, 38, 1.8, kGlowWarm);
	s.Box(36, -58, 58, -40, kGlass, 14);
	s.Box(38, -56, 56, -42, kWhite, 14.4);
}

/// An organic hatchery of glowing pods.
void AlienFactory(const Pen& p) {
	Sketch& s = p.s;
	s.Oval(0, 0, 58, 52, kAlienDark, 6);
	s.Oval(0, 0, 50, 44, kAlienHull, 10);
	s.Oval(0, 0, 44, 38, kWhite, 10.5);
	for (int i = 0; i < 6; ++i) {
		const double a = i * kPi / 3 + 0.3;
		const double x = 34 * std::cos(a), y = 30 * std::sin(a);
		s.Disc(x, y, 10, kAlienDark, 14);
		s.Disc(x, y, 7, kAlienHull, 14.5);
		p.Lamp(x, y, 3.2, kAlienGlow);
	}
	s.Disc(0, 0, 18, kAlienDark, 18);
	s.Disc(0, 0, 13, kAlienGlow, 19);
	p.Lamp(0, 0, 7, kGlowCold);
}

/// Two long vaulted bays running north-south, each with an owner-coloured crown, three
/// tall stacks and a loading yard.
void HeavyFactory(const Pen& p) {
	Sketch& s = p.s;
	for (const double x0 : {-60.0, -12.0}) {
		const double w = 46;
		for (double x = x0; x < x0 + w; x += 2) {
			const double t = std::fabs((x + 1 - x0) / w * 2 - 1);
			s.Box(x, -60, x + 2, 46, Shade(p.roof, 1.1 - 0.45 * t), 16 - 8 * t * t);
		}
		s.Box(x0 + 12, -58, x0 + w - 12, 44, kWhite, 16.5);
		for (double y = -50; y < 44; y += 16) s.Box(x0 + 12, y, x0 + w - 12, y + 2, p.roof_dark, 16.7);
	}
	for (const double y : {-40.0, -14.0, 12.0}) Stack(s, 50, y, 7, 28);
	s.Box(36, -60, 60, 60, kSlab, 3);
	s.Box(-58, 46, 34, 60, kSlab, 3);
	Hazard(s, -40, 50, 14, 54, 5);
	for (int i = 0; i < 4; ++i) p.Lamp(-52 + i * 24, 56, 1.8, kGlowWarm);
}

/// A slipway with a hull on the stocks under two gantries.
void Shipyard(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-60, -60, -40, 60, kConcrete, 5);
	s.Box(40, -60, 60, 60, kConcrete, 5);
	s.Box(-60, 40, 60, 60, kConcrete, 5);
	s.Box(-40, -58, 40, 40, Rgb{70, 84, 96}, 1);
	// The hull on the stocks, painted in the owner's colour.
	s.Poly({{0, -52}, {15, -32}, {16, 30}, {-16, 30}, {-15, -32}}, kWhite, 3);
	for (double y = -46; y < 34; y += 10) s.Line(-14, y, 14, y, 1.6, kRust, 4);
	s.Line(0, -50, 0, 36, 2.4, kRust, 4.5);
	for (const double y : {-30.0, 10.0}) {
		s.Box(-60, y - 3, 60, y + 3, kHazard, 20);
		s.Box(-6, y - 5, 6, y + 5, kDark, 21);
	}
	s.Box(-58, 44, 58, 48, kWhite, 5.5);
	for (const double x : {-56.0, 44.0}) s.Box(x, -56, x + 12, 38, kWhite, 5.5);
	for (int i = 0; i < 4; ++i) p.Lamp(-45 + i * 30, 54, 1.8, kGlowWarm);
}

/// A saw-tooth hall with its gate and yard.
void Factory(const Pen& p) {
	Sketch& s = p.s;
	SawRoof(p, -60, -60, 60, 30, 12);
	s.Box(-60, 26, 60, 30, kWhite, 12.5);
	s.Box(-60, 34, 60, 60, kSlab, 3);
	FlatRoof(p, 20, 32, 58, 58, 9);
	Hazard(s, -50, 30, 10, 35, 5);
	Stack(s, -44, -46, 7, 26);
	Stack(s, -26, -46, 6, 24);
	for (int i = 0; i < 3; ++i) p.Lamp(-46 + i * 22, 44, 1.8, kGlowWarm);
}

/// A store shed with a row of garage doors under an owner-coloured roof, and crates on its
/// yard.
void Depot(const Pen& p) {
	Sketch& s = p.s;
	FlatRoof(p, -60, -58, 60, 20, 10);
	for (int i = 0; i < 4; ++i) {
		const double x = -52 + i * 28;
		s.Box(x, 20, x + 20, 30, kDark, 4);
		Hazard(s, x, 20, x + 20, 22, 4.5);
	}
	s.Box(-60, 30, 60, 60, kSlab, 2);
	for (int i = 0; i < 5; ++i) s.Box(-50 + i * 22, 40, -38 + i * 22, 52, kRust, 5);
	for (int i = 0; i < 3; ++i) Stack(s, -40 + i * 40, -30, 4, 13);
}

/// An arched hangar opening onto its apron: the arch's crown in the owner's colour, its
/// big doors dark.
void Hangar(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-56, -60, 56, 28, p.roof_dark, 12);
	for (double x = -54; x < 54; x += 4) {
		const double t = std::abs(x + 1.5) / 54.0;
		s.Box(x, -58, x + 3, 26, Shade(p.roof, 1.15 - 0.4 * t), 18 - 10 * t * t);
	}
	s.Box(-22, -58, 22, 26, kWhite, 18.5);
	for (double y = -50; y < 26; y += 12) s.Line(-22, y, 22, y, 1, p.roof_dark, -1);
	s.Box(-44, 26, 44, 32, kDark, 8);
	Hazard(s, -40, 32, 40, 36, 5);
	s.Box(-60, 36, 60, 60, kSlab, 2);
	for (double x = -46; x < 56; x += 20) s.Box(x, 46, x + 10, 49, kWhite, 2.3);
}

/// A golden dome ringed by lamps.
void Mint(const Pen& p) {
	Sketch& s = p.s;
	FlatRoof(p, -58, -58, 58, 58, 9);
	s.Disc(0, 0, 34, p.roof_dark, 12);
	s.Disc(0, 0, 30, kGold, 18);
	s.Ring(0, 0, 22, 1.6, Shade(kGold, 0.75), 19);
	s.Disc(0, 0, 10, Shade(kGold, 1.12), 21);
	for (int i = 0; i < 8; ++i) {
		const double a = i * kPi / 4;
		s.Disc(44 * std::cos(a), 44 * std::sin(a), 4, kConcrete, 14);
		p.Lamp(44 * std::cos(a), 44 * std::sin(a), 1.6, kGlowWarm);
	}
	p.Lamp(0, 0, 5, kGlowWarm);
}

/// A dish on a mast over an owner-coloured base; the dish's face in the owner's colour.
void Radar(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-24, -24, 24, 24, p.roof_dark, 6);
	s.Box(-21, -21, 21, 21, kWhite, 6.5);
	s.Disc(0, 0, 5, kDark, 16);
	s.Oval(0, -4, 24, 13, kMetal, 22);
	s.Oval(0, -3, 20, 9, kWhite, 22.4);
	s.Oval(0, -3, 6, 3, Shade(kMetal, 0.8), 22.6);
	s.Line(0, -4, 0, -16, 1.4, kDark, 24);
	s.Disc(0, -16, 2, kHazard, 24);
}

/// The round base every turret sits on.
void TurretBase(Sketch& s) {
	s.Poly({{-14, -24}, {14, -24}, {24, -14}, {24, 14}, {14, 24}, {-14, 24}, {-24, 14}, {-24, -14}}, kConcrete, 6);
	s.Ring(0, 0, 19, 4, kWhite, 6.5);
}

/// A single cannon, turned to direction dir.
void GunTurret(const Pen& p, int dir) {
	Sketch& s = p.s;
	TurretBase(s);
	s.Turn(dir * kPi / 4);
	s.Disc(0, 2, 12, p.roof, 12);
	s.Disc(0, 2, 8, kWhite, 12.5);
	s.Line(0, -4, 0, -28, 4, kMetal, 13);
	s.Box(-3, -29, 3, -26, kDark, 13.2);
}

/// Twin light guns, turned to direction dir.
void FlakTurret(const Pen& p, int dir) {
	Sketch& s = p.s;
	TurretBase(s);
	s.Turn(dir * kPi / 4);
	s.Box(-10, -6, 10, 12, p.roof, 12);
	s.Box(-7, -3, 7, 9, kWhite, 12.5);
	for (const double x : {-4.5, 4.5}) s.Line(x, -4, x, -26, 2.2, kMetal, 13);
}

/// A box of four rockets, turned to direction dir.
void MissileTurret(const Pen& p, int dir) {
	Sketch& s = p.s;
	TurretBase(s);
	s.Turn(dir * kPi / 4);
	s.Box(-13, -14, 13, 12, p.roof, 12);
	for (int i = 0; i < 2; ++i)
		for (int j = 0; j < 2; ++j) {
			const double x = -6.5 + i * 13, y = -7 + j * 12;
			s.Disc(x, y, 4.5, kDark, 12.6);
			s.Disc(x, y, 2.8, kWhite, 13);
		}
}

/// A small disc in the ground.
void LandMine(const Pen& p) {
	Sketch& s = p.s;
	s.Disc(0, 0, 9, kDark, 2);
	s.Ring(0, 0, 6.5, 2, kWhite, 2.4);
	s.Disc(0, 0, 2.6, Rgb{160, 40, 30}, 2.8);
}

/// A spiked float.
void SeaMine(const Pen& p) {
	Sketch& s = p.s;
	for (int i = 0; i < 8; ++i) {
		const double a = i * kPi / 4;
		s.Line(0, 0, 13 * std::cos(a), 13 * std::sin(a), 1.8, kDark, 4);
	}
	s.Disc(0, 0, 9, Rgb{70, 72, 78}, 5);
	s.Disc(-2, -2, 5, kWhite, 5.5);
}

/// A shaft tower over the drill, ore heaps and the works.
void Mine(const Pen& p, bool alien) {
	Sketch& s = p.s;
	const Rgb hull = alien ? kAlienHull : p.roof;
	s.Box(-58, 10, 10, 58, alien ? kAlienDark : p.roof_dark, 8);
	s.Box(-55, 13, 7, 55, kWhite, 9);
	s.Box(-55, 13, 7, 18, hull, 9.4);
	for (int i = 0; i < 3; ++i) s.Oval(30, -30 + i * 22, 14, 9, alien ? kAlienGlow : kRust, 5 + i);
	s.Line(-24, -2, 40, -40, 4, kMetal, 10);
	const double cx = -22, cy = -24;
	s.Box(cx - 20, cy - 20, cx + 20, cy + 20, kDark, 4);
	for (const int k : {-1, 1}) {
		s.Line(cx - 18, cy + k * 18, cx + 18, cy - k * 18, 2.6, alien ? kAlienHull : kHazard, 24);
		s.Line(cx + k * 18, cy - 18, cx + k * 18, cy + 18, 2.6, alien ? kAlienHull : kHazard, 24);
	}
	s.Disc(cx, cy, 8, kMetal, 30);
	s.Disc(cx, cy, 4, kDark, 30.5);
	p.Lamp(cx, cy, 2.4, alien ? kGlowCold : kGlowWarm);
	for (int i = 0; i < 3; ++i) p.Lamp(-48 + i * 24, 46, 1.8, alien ? kGlowCold : kGlowWarm);
}

/// A marked pad with lamps at its corners.
void LandingPad(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-30, -30, 30, 30, kSlab, 2);
	s.Ring(0, 0, 20, 3, kWhite, 2.4);
	s.Box(-2, -12, 2, 12, kHazard, 2.4);
	s.Box(-12, -2, 12, 2, kHazard, 2.4);
	for (const int x : {-26, 26})
		for (const int y : {-26, 26}) p.Lamp(x, y, 2, kGlowWarm);
}

/// A steel deck on the water.
void Platform(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-32, -32, 32, 32, Rgb{110, 112, 110}, 3);
	for (double x = -32; x < 32; x += 16) s.Line(x, -32, x, 32, 1, Rgb{84, 86, 86}, -1);
	for (double y = -32; y < 32; y += 16) s.Line(-32, y, 32, y, 1, Rgb{84, 86, 86}, -1);
	Hazard(s, -32, -32, 32, -29, 3.5);
	Hazard(s, -32, 29, 32, 32, 3.5);
	for (const int x : {-24, 24})
		for (const int y : {-20, 20}) s.Box(x - 3, y - 3, x + 3, y + 3, kWhite, 3.4);
}

/// A dome whose fan turns with the frame and whose lamps blink.
void Habitat(const Pen& p, int frame) {
	Sketch& s = p.s;
	s.Disc(0, 0, 27, p.roof_dark, 6);
	s.Disc(0, 0, 24, Rgb{150, 186, 170}, 14);
	s.Ring(0, 0, 16, 1.4, kMetal, 14.5);
	s.Ring(0, 0, 23, 7, kWhite, 14.6);
	s.Disc(0, 0, 8, kDark, 15);
	const double a = frame * kPi / 16;
	for (int i = 0; i < 3; ++i) {
		const double b = a + i * 2 * kPi / 3;
		s.Line(0, 0, 7 * std::cos(b), 7 * std::sin(b), 2.4, kMetal, 16);
	}
	const double blink = frame % 2 == 0 ? 1.0 : 0.45;
	for (int i = 0; i < 4; ++i) {
		const double b = i * kPi / 2 + kPi / 4;
		s.Disc(20 * std::cos(b), 20 * std::sin(b), 1.8, Shade(kGlowWarm, blink), 15);
	}
}

/// A small house with a ridge roof: one slope in the owner's colour, owner-coloured bands on
/// the other.
void Barracks(const Pen& p) {
	Sketch& s = p.s;
	RidgeRoof(s, -26, -22, 26, 22, 10, kWhite, p.roof_dark);
	for (double y = -18; y < 20; y += 10) s.Box(3, y, 24, y + 5, kWhite, 10.5);
	s.Box(-24, 22, 24, 28, kSlab, 2);
	s.Disc(-18, 25, 1.6, kDark, 14);
	s.Box(-18, 24, -10, 27, kWhite, 14);
}

/// A concrete slab covering the whole field.
void Road(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-32, -32, 32, 32, Rgb{118, 118, 112}, 1);
	s.Box(-30, -30, 30, 30, Rgb{128, 128, 122}, 1.2);
	s.Line(-30, 0, 30, 0, 0.8, Rgb{110, 110, 104}, -1);
	s.Line(0, -30, 0, 30, 0.8, Rgb{110, 110, 104}, -1);
}

/// A star-shaped crystal tower on an owner-coloured ring, its heart in the owner's colour.
void AlienSpire(const Pen& p) {
	Sketch& s = p.s;
	s.Disc(0, 0, 22, kAlienDark, 6);
	s.Ring(0, 0, 18, 6, kWhite, 6.5);
	std::vector<Point> star;
	for (int i = 0; i < 10; ++i) {
		const double a = i * kPi / 5, r = i % 2 == 0 ? 20 : 9;
		star.push_back({r * std::sin(a), -r * std::cos(a)});
	}
	s.Poly(star, kAlienHull, 16);
	std::vector<Point> heart;
	for (const Point& q : star) heart.push_back({q.first * 0.7, q.second * 0.7});
	s.Poly(heart, kWhite, 17);
	s.Disc(0, 0, 6, kAlienDark, 20);
	s.Disc(0, 0, 4, kAlienGlow, 26);
	s.Ring(0, 0, 23, 1.2, kAlienGlow, 7);
}

/// A massive concrete block, its top in the owner's colour.
void Barrier(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-26, -26, 26, 26, kSlab, 8);
	s.Poly({{-26, -26}, {26, -26}, {18, -18}, {-18, -18}}, Shade(kConcrete, 1.1), 10);
	s.Box(-18, -18, 18, 18, kConcrete, 12);
	s.Box(-15, -15, 15, 15, kWhite, 12.2);
	Hazard(s, -18, -2, 18, 2, 12.4);
}

/// A long storage hall under a ridge roof: one slope in the owner's colour, the other with
/// owner-coloured skylight bands.
void Hall(const Pen& p) {
	Sketch& s = p.s;
	RidgeRoof(s, -56, -58, 56, 48, 12, kWhite, p.roof_dark);
	for (double y = -50; y < 48; y += 20) s.Box(8, y, 54, y + 6, kWhite, 12.5);
	s.Box(-60, 48, 60, 60, kSlab, 2);
	Hazard(s, -30, 48, 30, 51, 3);
}

/// An engine house with its stacks and a fuel tank capped in the owner's colour.
void Generator(const Pen& p) {
	Sketch& s = p.s;
	FlatRoof(p, -28, -12, 14, 28, 8);
	s.Disc(-10, 6, 6, kMetal, 11);
	s.Disc(4, 6, 6, kMetal, 11);
	Stack(s, -14, -20, 4.5, 16);
	Stack(s, -2, -20, 4.5, 16);
	p.Lamp(-14, -20, 2.2, kGlowWarm);
	p.Lamp(-2, -20, 2.2, kGlowWarm);
	s.Disc(22, -6, 9, kMetal, 9);
	s.Disc(22, -6, 7, kWhite, 9.4);
	s.Disc(22, -6, 2, kOil, 9.6);
}

/// A drill ground with a running track in the owner's colour.
void Training(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-60, -60, 60, 60, Rgb{122, 116, 90}, 1);
	s.Ring(0, 0, 44, 11, kWhite, 1.4);
	s.Ring(0, 0, 44, 1, Rgb{150, 92, 70}, 1.5);
	for (int i = 0; i < 3; ++i) s.Box(-20 + i * 14, -6, -16 + i * 14, 6, kDark, 5);
	FlatRoof(p, -58, -58, -28, -34, 10);
	FlatRoof(p, 28, 34, 58, 58, 10);
	for (int i = 0; i < 4; ++i) p.Lamp(-50 + i * 30, 50, 1.6, kGlowWarm);
}

/// A mast with crossed aerials over an owner-coloured base.
void Jammer(const Pen& p) {
	Sketch& s = p.s;
	s.Box(-20, -20, 20, 20, p.roof_dark, 5);
	s.Box(-17, -17, 17, 17, kWhite, 5.5);
	for (const int k : {-1, 1}) s.Line(-20, k * 20, 20, -k * 20, 1.6, kMetal, 24);
	s.Line(-24, 0, 24, 0, 2, kMetal, 26);
	s.Line(0, -24, 0, 24, 2, kMetal, 26);
	s.Disc(0, 0, 4, kHazard, 28);
}

/// Each kind of building has its own roofing, so a base reads at a glance.
Rgb RoofOf(int shape) {
	switch (shape) {
	case BS_FACTORY: return {104, 118, 142};
	case BS_HEAVY_FACTORY: return {130, 108, 92};
	case BS_AIR_FACTORY: return {138, 150, 164};
	case BS_SHIPYARD: case BS_DOCK: return {100, 128, 128};
	case BS_DEPOT: return {112, 120, 94};
	case BS_HANGAR: return {150, 154, 160};
	case BS_RESEARCH: return {172, 178, 186};
	case BS_POWER_BIG: case BS_GENERATOR: return {136, 110, 102};
	case BS_MINT: return {134, 118, 94};
	case BS_HALL: case BS_METAL_STORE: return {146, 136, 108};
	case BS_BARRACKS: case BS_TRAINING: return {104, 118, 84};
	default: return {118, 124, 132};
	}
}

/// The buildings whose picture is a strip of frames.
bool DrawFramed(const Pen& p, int shape, int frame) {
	switch (shape) {
	case BS_GUN_TURRET: GunTurret(p, frame); return true;
	case BS_FLAK_TURRET: FlakTurret(p, frame); return true;
	case BS_MISSILE_TURRET: MissileTurret(p, frame); return true;
	case BS_HABITAT: Habitat(p, frame); return true;
	default: return false;
	}
}

/// The big buildings of a base.
bool DrawLarge(const Pen& p, int shape) {
	switch (shape) {
	case BS_POWER_BIG: PowerBig(p); return true;
	case BS_RESEARCH: Research(p); return true;
	case BS_DOCK: Dock(p); return true;
	case BS_AIR_FACTORY: AirFactory(p); return true;
	case BS_ALIEN_FACTORY: AlienFactory(p); return true;
	case BS_HEAVY_FACTORY: HeavyFactory(p); return true;
	case BS_SHIPYARD: Shipyard(p); return true;
	case BS_FACTORY: Factory(p); return true;
	case BS_DEPOT: Depot(p); return true;
	case BS_HANGAR: Hangar(p); return true;
	case BS_MINT: Mint(p); return true;
	case BS_MINE: Mine(p, false); return true;
	case BS_ALIEN_MINE: Mine(p, true); return true;
	case BS_HALL: Hall(p); return true;
	case BS_TRAINING: Training(p); return true;
	default: return false;
	}
}

/// The small buildings and ground works.
void DrawSmall(const Pen& p, int shape) {
	switch (shape) {
	case BS_BRIDGE: Bridge(p); break;
	case BS_GOLD_STORE: GoldStore(p); break;
	case BS_OIL_STORE: OilStore(p); break;
	case BS_METAL_STORE: MetalStore(p); break;
	case BS_RADAR: Radar(p); break;
	case BS_LAND_MINE: LandMine(p); break;
	case BS_SEA_MINE: SeaMine(p); break;
	case BS_LANDING_PAD: LandingPad(p); break;
	case BS_PLATFORM: Platform(p); break;
	case BS_BARRACKS: Barracks(p); break;
	case BS_ROAD: Road(p); break;
	case BS_ALIEN_SPIRE: AlienSpire(p); break;
	case BS_BARRIER: Barrier(p); break;
	case BS_GENERATOR: Generator(p); break;
	case BS_JAMMER: Jammer(p); break;
	default: Barrier(p); break;
	}
}

}  // namespace

void DrawBuildingModel(Sketch& body, Sketch& glow, const UnitDesign& u, int frame) {
	const Rgb roof = RoofOf(u.shape);
	const Pen p{body, glow, roof, Shade(roof, 0.72)};
	if (DrawFramed(p, u.shape, frame)) return;
	if (DrawLarge(p, u.shape)) return;
	DrawSmall(p, u.shape);
}

void DrawConnectorCell(Sketch& s, bool north, bool east, bool south, bool west) {
	const Rgb duct{96, 100, 104}, top{140, 144, 146}, line{220, 170, 40};
	const bool arms[4] = {north, east, south, west};
	for (int k = 0; k < 4; ++k) {
		if (!arms[k]) continue;
		const double a = k * kPi / 2;
		const double c = std::cos(a), sn = std::sin(a);
		// Arm from the centre towards side k (north first, clockwise).
		auto at = [&](double across, double along) { return Point{across * c - along * sn, across * sn + along * c}; };
		s.Poly({at(-7, 0), at(7, 0), at(7, -32), at(-7, -32)}, duct, 2.5);
		s.Poly({at(-4, 0), at(4, 0), at(4, -32), at(-4, -32)}, top, 3.2);
		s.Poly({at(-0.8, -8), at(0.8, -8), at(0.8, -32), at(-0.8, -32)}, line, -1);
	}
	s.Box(-10, -10, 10, 10, duct, 3.5);
	s.Box(-7, -7, 7, 7, top, 4.2);
	s.Disc(0, 0, 3, line, 4.6);
}

void DrawRubble(Sketch& s, int size, int variant) {
	Rng rng(SeedOf("rubble") + uint64_t(size * 16 + variant));
	const double half = 28.0 * size;
	const int pieces = 10 * size * size;
	const Rgb tones[4] = {{104, 100, 92}, {86, 80, 72}, {126, 120, 110}, {70, 62, 56}};
	for (int i = 0; i < pieces; ++i) {
		const double x = rng.Range(-half * 0.75, half * 0.75), y = rng.Range(-half * 0.75, half * 0.75);
		const double r = rng.Range(2.5, 6.5) * (size == 2 ? 1.3 : 1.0);
		std::vector<Point> pts;
		const int n = 4 + rng.Below(3);
		const double turn = rng.Range(0, kPi);
		for (int k = 0; k < n; ++k) {
			const double a = turn + 2 * kPi * k / n;
			const double rr = r * rng.Range(0.6, 1.1);
			pts.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
		}
		s.Poly(pts, tones[rng.Below(4)], rng.Range(1.5, 4.5));
	}
	for (int i = 0; i < 3 * size; ++i) {
		const double x = rng.Range(-half * 0.6, half * 0.6), y = rng.Range(-half * 0.6, half * 0.6);
		const double a = rng.Range(0, kPi);
		s.Line(x, y, x + 14 * std::cos(a), y + 14 * std::sin(a), 1.4, Rgb{120, 84, 60}, 5);
	}
}
