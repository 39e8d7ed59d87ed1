// The files of a building folder and the rubble strips.

#include <cstdio>

#include "data_tree.h"
#include "generators.h"
#include "pcx_writer.h"
#include "rng.h"
#include "units/building_art.h"
#include "units/unit_files.h"
#include "units/unit_portraits.h"
#include "units/unit_xml.h"

namespace {

/// Cells of the connector sheet in order: which sides (north, east, south, west) join.
constexpr bool kConnectorCells[16][4] = {
	{false, false, false, false}, {true, false, false, false}, {false, true, false, false},
	{false, false, true, false}, {false, false, false, true}, {true, false, true, false},
	{false, true, false, true}, {true, false, false, true}, {true, true, false, false},
	{false, true, true, false}, {false, false, true, true}, {true, false, true, true},
	{true, true, false, true}, {true, true, true, false}, {false, true, true, true},
	{true, true, true, true},
};

/// Types that stand in water show the sea behind them.
bool OnWater(const UnitDesign& u) {
	return u.costs_sea > 0 && u.costs_ground <= 0;
}

/// Ground pieces lie flat: a shadow would only darken the field they cover, so theirs is empty.
bool CastsShadow(const UnitDesign& u) {
	return u.shape != BS_ROAD && u.shape != BS_LAND_MINE && u.shape != BS_PLATFORM && u.shape != BS_LANDING_PAD;
}

/// The connector sheet and its shadow: 16 cells of 64 pixels.
void WriteConnector(DataTree& tree, const std::string& base) {
	Image sheet(1024, 64, kMagenta), shadow(1024, 64, kMagenta);
	for (int k = 0; k < 16; ++k) {
		Sketch s(64, 64, 4);
		s.Place(32, 32, 0, 1.0);
		DrawConnectorCell(s, kConnectorCells[k][0], kConnectorCells[k][1], kConnectorCells[k][2], kConnectorCells[k][3]);
		sheet.Blit(s.Render(), k * 64, 0);
		shadow.Blit(s.Shadow(0.6), k * 64, 0);
	}
	WritePcx(tree, base + "img.pcx", sheet);
	WritePcx(tree, base + "shw.pcx", shadow);
}

/// Frame f of the building on its cell-sized body and glow sketches, centred.
void DrawCentred(Sketch& body, Sketch& glow, const UnitDesign& u, int frame) {
	body.Place(body.Width() / 2.0, body.Height() / 2.0, 0, 1.0);
	glow.Place(glow.Width() / 2.0, glow.Height() / 2.0, 0, 1.0);
	DrawBuildingModel(body, glow, u, frame);
}

/// img.pcx (one picture or a strip of frames), shw.pcx and, with Power_On, effect.pcx.
void WriteBody(DataTree& tree, const std::string& base, const UnitDesign& u) {
	const int cell = 64 * u.size, frames = u.frames > 0 ? u.frames : 1;
	Image strip(cell * frames, cell, kMagenta);
	for (int f = 1; f < frames; ++f) strip.Blit(BuildingBody(u, f), f * cell, 0);
	// The first frame also casts the shadow and carries the lamps of the power-on effect.
	Sketch body(cell, cell, 4), glow(cell, cell, 4);
	DrawCentred(body, glow, u, 0);
	strip.Blit(body.Render(), 0, 0);
	WritePcx(tree, base + "shw.pcx", CastsShadow(u) ? body.Shadow(0.6) : Image(cell, cell, kMagenta));
	if (u.power_on) WritePcx(tree, base + "effect.pcx", glow.Render());
	WritePcx(tree, base + "img.pcx", strip);
}

/// The concrete a building stands on in the portraits (the map lays its own).
void Foundation(Sketch& s, const UnitDesign& u) {
	if (OnWater(u) || u.shape == BS_LAND_MINE || u.shape == BS_ROAD || u.shape == BS_CONNECTOR) return;
	const double h = 32.0 * u.size;
	s.Box(-h, -h, h, h, Rgb{124, 124, 118}, 0.5);
	s.Box(-h + 2, -h + 2, h - 2, h - 2, Rgb{136, 136, 130}, 0.7);
}

/// video.pcx and info.pcx: the building on its ground.
void WriteStills(DataTree& tree, const std::string& base, const UnitDesign& u) {
	const ModelPainter paint = [&u](Sketch& s, double) {
		Sketch no_glow(1, 1, 1);
		Foundation(s, u);
		if (u.shape == BS_CONNECTOR) DrawConnectorCell(s, true, true, true, true);
		else DrawBuildingModel(s, no_glow, u, 1);
	};
	const Backdrop bd = OnWater(u) ? BD_SEA : BD_LAND;
	const uint64_t seed = SeedOf(u.dir.c_str());
	const double span = 64.0 * u.size;
	WritePcx(tree, base + "video.pcx", Portrait(128, 128, bd, seed, paint, {64, 64, 0, 112.0 / span}));
	WritePcx(tree, base + "info.pcx", Portrait(320, 240, bd, seed + 1, paint, {160, 120, 0, 200.0 / span}));
}

/// start, running, stop and, when armed, attack.
void WriteBuildingSounds(DataTree& tree, const std::string& base, const UnitDesign& u) {
	WriteSound(tree, base, u, "start", u.move_sound);
	WriteSound(tree, base, u, "running", u.move_sound);
	WriteSound(tree, base, u, "stop", u.move_sound);
	if (!u.attack_sound.empty()) WriteSound(tree, base, u, "attack", u.attack_sound);
}

/// One rubble strip: variants side by side, and its shadow.
void WriteRubbleStrip(DataTree& tree, const std::string& name, int size, int variants) {
	const int cell = 64 * size;
	Image strip(cell * variants, cell, kMagenta), shadow(cell * variants, cell, kMagenta);
	for (int v = 0; v < variants; ++v) {
		Sketch s(cell, cell, 4);
		s.Place(cell / 2.0, cell / 2.0, 0, 1.0);
		DrawRubble(s, size, v);
		strip.Blit(s.Render(), v * cell, 0);
		shadow.Blit(s.Shadow(0.6), v * cell, 0);
	}
	WritePcx(tree, "buildings/" + name + ".pcx", strip);
	WritePcx(tree, "buildings/" + name + "_shw.pcx", shadow);
}

}  // namespace

Image BuildingBody(const UnitDesign& u, int frame) {
	const int cell = 64 * u.size;
	Sketch body(cell, cell, 4), glow(cell, cell, 4);
	DrawCentred(body, glow, u, frame);
	return body.Render();
}

bool WritePcx(DataTree& tree, const std::string& path, const Image& img) {
	const std::vector<uint8_t> bytes = EncodePcx(img);
	if (bytes.empty()) {
		std::fprintf(stderr, "datagen: cannot encode %s\n", path.c_str());
		return false;
	}
	return tree.WriteBytes(path, bytes);
}

void WriteSound(DataTree& tree, const std::string& base, const UnitDesign& u, const std::string& role, const std::string& style) {
	const std::string name = base + role + ".wav";
	const std::vector<uint8_t> wav = MakeUnitSound(role, style, SeedOf(name.c_str()) ^ uint64_t(u.kind * 100 + u.num));
	if (wav.empty()) std::fprintf(stderr, "datagen: no sound for %s\n", name.c_str());
	else tree.WriteBytes(name, wav);
}

void WriteBuildingFolder(DataTree& tree, const UnitDesign& u) {
	const std::string base = "buildings/" + u.dir + "/";
	tree.WriteText(base + "data.xml", UnitDataXml(u));
	if (u.shape == BS_CONNECTOR) WriteConnector(tree, base);
	else WriteBody(tree, base, u);
	WriteStills(tree, base, u);
	WriteBuildingSounds(tree, base, u);
}

void WriteRubble(DataTree& tree) {
	// The game picks one of 3 small and one of 2 big variants; a spare of each stays unused.
	WriteRubbleStrip(tree, "dirt_small", 1, 4);
	WriteRubbleStrip(tree, "dirt_big", 2, 3);
}
