// The files of a vehicle folder.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data_tree.h"
#include "flc_writer.h"
#include "rng.h"
#include "units/unit_files.h"
#include "units/unit_portraits.h"
#include "units/unit_xml.h"
#include "units/vehicle_art.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWalkerFrames = 13;
/// The radius a model may reach from the field's centre and stay whole when turned.
constexpr double kFieldReach = 30.5;

/// How far the model reaches from its origin at one pixel per model unit, in pixels.
double ModelReach(const UnitDesign& u) {
	Sketch s(160, 160, 1);
	s.Place(80, 80, 0, 1.0);
	DrawVehicleModel(s, u, 0.0);
	const Image img = s.Render();
	double reach = 1;
	for (int y = 0; y < img.Height(); ++y)
		for (int x = 0; x < img.Width(); ++x)
			if (img.Get(x, y) != kMagenta) reach = std::max(reach, std::hypot(x + 0.5 - 80, y + 0.5 - 80));
	return reach;
}

/// Scale of the model on its 64-pixel field: every type as large as it fits in all eight
/// directions (its reach inside the field's inner circle), small craft a little smaller
/// than big ones; soldiers are drawn larger than life.
double MapScale(const UnitDesign& u) {
	if (IsWalkerShape(u.shape)) return 2.2;
	return std::min(1.25, kFieldReach / ModelReach(u));
}

/// The eight direction pictures and their shadows (0 north, clockwise).
void WriteBodies(DataTree& tree, const std::string& base, const UnitDesign& u) {
	for (int d = 0; d < 8; ++d) {
		WritePcx(tree, base + "img" + std::to_string(d) + ".pcx", VehicleBody(u, d, false));
		WritePcx(tree, base + "shw" + std::to_string(d) + ".pcx", VehicleBody(u, d, true));
	}
}

/// Walkers: 13 frames per direction, frame 0 standing, then one full stride.
void WriteWalkerFrames(DataTree& tree, const std::string& base, const UnitDesign& u) {
	for (int d = 0; d < 8; ++d)
		for (int k = 0; k < kWalkerFrames; ++k) {
			Sketch s(64, 64, 4);
			s.Place(32, 32, d * kPi / 4, MapScale(u));
			DrawVehicleModel(s, u, k == 0 ? -1.0 : double(k - 1) / (kWalkerFrames - 1));
			char name[32];
			std::snprintf(name, sizeof name, "img%d_%02d.pcx", d, k);
			WritePcx(tree, base + name, s.Render());
		}
}

/// The poses of the portraits; aircraft float above their shadows.
Pose PortraitPose(const UnitDesign& u, double cx, double cy, double size) {
	double scale = size / 48.0;
	if (IsShipShape(u.shape)) scale = size / 66.0;
	else if (IsWalkerShape(u.shape)) scale = size / (u.shape == VS_INFANTRY ? 40.0 : 26.0);
	else if (IsAircraftShape(u.shape)) scale = size / 60.0;
	return {cx, cy, -0.55, scale, IsAircraftShape(u.shape) ? 10.0 : 0.0};
}

/// Where a type is seen in its information portrait.
Backdrop OutdoorOf(const UnitDesign& u) {
	if (IsAircraftShape(u.shape)) return BD_AIR;
	return IsShipShape(u.shape) ? BD_SEA : BD_LAND;
}

/// The portraits show a whole squad of riflemen; every other type alone.
void PaintPortraitModel(Sketch& s, const UnitDesign& u, double phase) {
	if (u.shape != VS_INFANTRY) {
		DrawVehicleModel(s, u, phase);
		return;
	}
	const Point places[3] = {{0, -9}, {-11, 7}, {11, 7}};
	for (const Point& at : places) {
		s.Shift(at.first, at.second);
		DrawVehicleModel(s, u, phase);
		s.Shift(-at.first, -at.second);
	}
}

/// info.pcx, store.pcx and video.flc.
void WritePortraits(DataTree& tree, const std::string& base, const UnitDesign& u) {
	const ModelPainter paint = [&u](Sketch& s, double phase) { PaintPortraitModel(s, u, phase); };
	const uint64_t seed = SeedOf(u.dir.c_str());
	WritePcx(tree, base + "info.pcx", Portrait(320, 240, OutdoorOf(u), seed, paint, PortraitPose(u, 160, 120, 170)));
	// Aircraft sit in the wide slots of the hangar dialog, everything else in square ones.
	const int store_w = IsAircraftShape(u.shape) ? 200 : 128;
	WritePcx(tree, base + "store.pcx", Portrait(store_w, 128, BD_HANGAR, seed + 1, paint, PortraitPose(u, store_w / 2.0, 64, 100)));
	const Pose video = PortraitPose(u, 64, 64, 96);
	const std::vector<Image> frames = TurningFrames(paint, video.scale, video.lift, 32);
	const std::vector<uint8_t> flc = EncodeFlc(frames, 70);
	if (flc.empty()) std::fprintf(stderr, "datagen: cannot encode the video of %s\n", u.dir.c_str());
	else tree.WriteBytes(base + "video.flc", flc);
}

/// Scaffold poles and beams around a building site of side cell, with welding sparks.
void Scaffold(Sketch& s, double half, int frame) {
	const Rgb pole{150, 150, 144}, beam{200, 160, 50};
	const double h = half - 4;
	for (const int x : {-1, 1})
		for (const int y : {-1, 1}) s.Disc(x * h, y * h, 2.6, pole, 10);
	s.Line(-h, -h, h, -h, 1.6, beam, 9);
	s.Line(-h, h, h, h, 1.6, beam, 9);
	s.Line(-h, -h, -h, h, 1.6, beam, 9);
	s.Line(h, -h, h, h, 1.6, beam, 9);
	// A wall rising on the site and the welder's sparks, different in every frame.
	Rng rng(SeedOf("sparks") + uint64_t(frame));
	const double wall = h * (0.5 + 0.12 * frame);
	s.Line(-h + 3, -h + 3, -h + 3 + wall, -h + 3, 3, pole, 6);
	s.Line(-h + 3, -h + 3, -h + 3, -h + 3 + wall, 3, pole, 6);
	for (int i = 0; i < 4; ++i) {
		const double x = rng.Range(-h, h), y = rng.Range(-h, h);
		s.Disc(x, y, 2.2, Rgb{255, 200, 90}, 12);
		s.Disc(x, y, 1.2, Rgb{255, 246, 200}, 12.5);
	}
}

/// build.pcx and build_shw.pcx: four frames of the constructor at work on its site.
void WriteBuildStrip(DataTree& tree, const std::string& base, const UnitDesign& u) {
	const int cell = u.shape == VS_BIG_CONSTRUCTOR ? 128 : 64;
	Image strip(cell * 4, cell, kMagenta), shadow(cell * 4, cell, kMagenta);
	for (int k = 0; k < 4; ++k) {
		Sketch s(cell, cell, 4);
		s.Place(cell / 2.0, cell / 2.0, 0, 1.0);
		Scaffold(s, cell / 2.0, k);
		DrawVehicleModel(s, u, k / 4.0);
		const double a = -0.5 + 0.33 * k, reach = cell * 0.32;
		s.Line(0, 6, reach * std::sin(a), 6 - reach * std::cos(a), 2.6, Rgb{230, 180, 40}, 11);
		s.Disc(reach * std::sin(a), 6 - reach * std::cos(a), 2, Rgb{58, 60, 64}, 11.5);
		strip.Blit(s.Render(), k * cell, 0);
		shadow.Blit(s.Shadow(0.6), k * cell, 0);
	}
	WritePcx(tree, base + "build.pcx", strip);
	WritePcx(tree, base + "build_shw.pcx", shadow);
}

/// One clearing strip: the dozer pushing through rubble with dust around it.
void WriteClearStrip(DataTree& tree, const std::string& base, const UnitDesign& u, int cell, const std::string& name) {
	Image strip(cell * 4, cell, kMagenta), shadow(cell * 4, cell, kMagenta);
	for (int k = 0; k < 4; ++k) {
		Sketch s(cell, cell, 4);
		s.Place(cell / 2.0, cell / 2.0, 0, 1.0);
		Rng rng(SeedOf("dust") + uint64_t(k * 7 + cell));
		const double half = cell / 2.0 - 6;
		for (int i = 0; i < cell / 8; ++i)
			s.Disc(rng.Range(-half, half), rng.Range(-half, half), rng.Range(2, 5), Rgb{120, 104, 84}, 2);
		DrawVehicleModel(s, u, k / 4.0);
		for (int i = 0; i < 6; ++i) {
			const double a = rng.Range(0, 2 * kPi), r = rng.Range(14, half);
			s.Disc(r * std::cos(a), r * std::sin(a), rng.Range(3, 7), Rgb{176, 160, 132}, -1);
		}
		strip.Blit(s.Render(), k * cell, 0);
		shadow.Blit(s.Shadow(0.6), k * cell, 0);
	}
	WritePcx(tree, base + name + ".pcx", strip);
	WritePcx(tree, base + name + "_shw.pcx", shadow);
}

/// The movement sounds (and the water ones for types that swim) and the weapon's sound.
void WriteVehicleSounds(DataTree& tree, const std::string& base, const UnitDesign& u) {
	const std::string land = u.move_sound;
	const std::string water = u.water_sound.empty() ? land : u.water_sound;
	for (const char* role : {"wait", "start", "stop", "drive"}) {
		WriteSound(tree, base, u, role, land);
		if (u.Swims()) WriteSound(tree, base, u, std::string(role) + "_water", water);
	}
	if (!u.attack_sound.empty()) WriteSound(tree, base, u, "attack", u.attack_sound);
}

}  // namespace

Image VehicleBody(const UnitDesign& u, int dir, bool shadow) {
	Sketch s(64, 64, 4);
	s.Place(32, 32, dir * kPi / 4, MapScale(u));
	DrawVehicleModel(s, u, u.walker ? -1.0 : 0.0);
	return shadow ? s.Shadow(0.6) : s.Render();
}

void WriteVehicleFolder(DataTree& tree, const UnitDesign& u) {
	const std::string base = "vehicles/" + u.dir + "/";
	tree.WriteText(base + "data.xml", UnitDataXml(u));
	if (u.walker) WriteWalkerFrames(tree, base, u);
	else WriteBodies(tree, base, u);
	WritePortraits(tree, base, u);
	if (u.build_up) WriteBuildStrip(tree, base, u);
	if (u.can_clear) {
		WriteClearStrip(tree, base, u, 64, "clear_small");
		WriteClearStrip(tree, base, u, 128, "clear_big");
	}
	WriteVehicleSounds(tree, base, u);
}
