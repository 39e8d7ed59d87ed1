// The generator's art read as a player reads it: every vehicle type has an outline of its
// own in every direction and fills its field without being cut, the owner's colour covers a
// good share of every building and aircraft, the land variants that the maps mix meet
// without seams, and the sounds of the tree keep their loudness order (clicks below
// effects, voices above).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/levels.h"
#include "audio/sound_kit.h"
#include "interface/map_gen.h"
#include "interface/terrain.h"
#include "units/unit_design.h"
#include "units/unit_files.h"
#include "units/vehicle_art.h"

namespace {

/// Two outlines closer than this share of their joint area are told apart by colour only.
constexpr double kMinOutlineDifference = 0.15;

/// Which pixels of a picture the unit covers.
std::vector<bool> MaskOf(const Image& img) {
	std::vector<bool> mask(img.pixels.size());
	for (size_t i = 0; i < img.pixels.size(); ++i) mask[i] = img.pixels[i] != kMagenta;
	return mask;
}

/// The share of the joint area that only one of the two outlines covers (0 same, 1 apart).
double OutlineDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
	size_t either = 0, one = 0;
	for (size_t i = 0; i < a.size(); ++i) {
		either += a[i] || b[i];
		one += a[i] != b[i];
	}
	return either ? double(one) / double(either) : 0.0;
}

TEST(VehicleArt, EveryPairOfTypesHasItsOwnOutlineInEveryDirection) {
	const std::vector<UnitDesign> roster = VehicleRoster();
	for (int dir = 0; dir < 8; ++dir) {
		std::vector<std::vector<bool>> masks;
		for (const UnitDesign& u : roster) masks.push_back(MaskOf(VehicleBody(u, dir, false)));
		for (size_t i = 0; i < roster.size(); ++i)
			for (size_t j = i + 1; j < roster.size(); ++j)
				EXPECT_GE(OutlineDifference(masks[i], masks[j]), kMinOutlineDifference)
				    << roster[i].dir << " and " << roster[j].dir << " look alike facing " << dir;
	}
}

TEST(VehicleArt, OutlineDifferenceTellsSameFromApart) {
	const std::vector<UnitDesign> roster = VehicleRoster();
	const std::vector<bool> tank = MaskOf(VehicleBody(roster.front(), 0, false));
	EXPECT_EQ(OutlineDifference(tank, tank), 0.0);
	std::vector<bool> none(tank.size(), false);
	EXPECT_EQ(OutlineDifference(tank, none), 1.0);
}

TEST(VehicleArt, EveryTypeFillsMostOfItsFieldAndIsNeverCut) {
	for (const UnitDesign& u : VehicleRoster())
		for (int dir = 0; dir < 8; ++dir) {
			const Image img = VehicleBody(u, dir, false);
			int left = img.Width(), right = -1, top = img.Height(), bottom = -1;
			for (int y = 0; y < img.Height(); ++y)
				for (int x = 0; x < img.Width(); ++x)
					if (img.Get(x, y) != kMagenta) {
						left = std::min(left, x);
						right = std::max(right, x);
						top = std::min(top, y);
						bottom = std::max(bottom, y);
					}
			ASSERT_GE(right, 0) << u.dir << " draws nothing facing " << dir;
			EXPECT_TRUE(left > 0 && top > 0 && right < img.Width() - 1 && bottom < img.Height() - 1)
			    << u.dir << " touches the field's edge facing " << dir;
			// Soldiers are slim; everything else spans most of the field one way or the other.
			const int span = std::max(right - left, bottom - top) + 1;
			EXPECT_GE(span, IsWalkerShape(u.shape) ? 30 : 40) << u.dir << " is small facing " << dir;
		}
}

/// The samples of a mono 16-bit WAV file of the tree; empty when it is not one.
std::vector<int16_t> ReadWav(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return {};
	std::vector<int16_t> pcm((bytes.size() - 44) / 2);
	for (size_t i = 0; i < pcm.size(); ++i)
		pcm[i] = int16_t(uint8_t(bytes[44 + 2 * i]) | (uint8_t(bytes[45 + 2 * i]) << 8));
	return pcm;
}

/// The owner's colour (white in the pictures) covers at least this share of what a building
/// draws, and of its whole field, so that whose it is reads at zoom 16.
constexpr double kMinOwnerShareOfBuilding = 0.2;
constexpr double kMinOwnerShareOfField = 0.1;
/// Aircraft fly over everything; their owner must read against any ground.
constexpr double kMinOwnerShareOfAircraft = 0.18;

/// What share of the drawn (not magenta) pixels carry the owner's colour; the drawn share
/// of the whole picture goes to *cover.
double OwnerShare(const Image& img, double* cover) {
	size_t drawn = 0, owner = 0;
	for (const Rgb& p : img.pixels) {
		if (p == kMagenta) continue;
		++drawn;
		owner += p == kWhite;
	}
	*cover = img.pixels.empty() ? 0.0 : double(drawn) / double(img.pixels.size());
	return drawn ? double(owner) / double(drawn) : 0.0;
}

TEST(BuildingArt, OwnerColourCoversAGoodShareOfEveryOwnedBuilding) {
	int checked = 0;
	for (const UnitDesign& u : BuildingRoster()) {
		// Roads, bridges, connectors, pads and platforms are ground works anyone may use,
		// and the explosive mines hide in the ground: they carry no owner's colour to speak of.
		if (u.infrastructure || u.target_mine) continue;
		const int frames = std::max(1, u.frames);
		for (int f = 0; f < frames; ++f) {
			double cover = 0;
			const double share = OwnerShare(BuildingBody(u, f), &cover);
			EXPECT_GE(share, kMinOwnerShareOfBuilding) << u.dir << " frame " << f << " shows its owner on too little of it";
			EXPECT_GE(share * cover, kMinOwnerShareOfField) << u.dir << " frame " << f << " shows its owner on too little of its field";
		}
		++checked;
	}
	EXPECT_GE(checked, 20);
}

TEST(VehicleArt, EveryAircraftShowsItsOwnerInEveryDirection) {
	int checked = 0;
	for (const UnitDesign& u : VehicleRoster()) {
		if (!IsAircraftShape(u.shape)) continue;
		for (int dir = 0; dir < 8; ++dir) {
			double cover = 0;
			EXPECT_GE(OwnerShare(VehicleBody(u, dir, false), &cover), kMinOwnerShareOfAircraft) << u.dir << " facing " << dir;
		}
		++checked;
	}
	EXPECT_EQ(checked, 4);
}

TEST(BuildingArt, OwnerShareCountsOnlyTheOwnerColour) {
	Image img(4, 4, kMagenta);
	double cover = 0;
	EXPECT_EQ(OwnerShare(img, &cover), 0.0);
	EXPECT_EQ(cover, 0.0);
	img.Set(0, 0, kWhite);
	img.Set(1, 0, Rgb{254, 255, 255});
	EXPECT_DOUBLE_EQ(OwnerShare(img, &cover), 0.5);
	EXPECT_DOUBLE_EQ(cover, 2.0 / 16.0);
}

/// The land kinds that come in variants.
const TerrainIndex kLandKinds[] = {TERRAIN_GRASS, TERRAIN_GRASS_DARK, TERRAIN_MEADOW, TERRAIN_DIRT, TERRAIN_SAND, TERRAIN_ROCK};
/// The band along a tile's edges that every variant of a kind keeps from the plain tile.
constexpr int kSharedEdge = 3;

TEST(TerrainArt, VariantsShareThePlainTilesEdgesAndDifferInside) {
	for (const TerrainIndex kind : kLandKinds) {
		const Image plain = LandTile(kind, 0);
		for (int v = 1; v < kLandVariants; ++v) {
			const Image variant = LandTile(kind, v);
			int edge_misses = 0, inside = 0, inside_changed = 0;
			for (int y = 0; y < 64; ++y)
				for (int x = 0; x < 64; ++x) {
					const bool edge = std::min({x, y, 63 - x, 63 - y}) < kSharedEdge;
					const bool same = variant.Get(x, y) == plain.Get(x, y);
					if (edge) edge_misses += !same;
					else if (std::min({x, y, 63 - x, 63 - y}) >= 16) {
						++inside;
						inside_changed += !same;
					}
				}
			EXPECT_EQ(edge_misses, 0) << "variant " << v << " of kind " << kind << " leaves a seam";
			EXPECT_GT(inside_changed, inside / 2) << "variant " << v << " of kind " << kind << " looks like the plain tile";
		}
	}
}

TEST(TerrainArt, MapsMixEveryVariantUnderItsOwnName) {
	const std::vector<TerrainKind> kinds = MakeTerrains({});
	for (const TerrainIndex kind : kLandKinds)
		for (int v = 1; v < kLandVariants; ++v) {
			const TerrainKind& k = kinds.at(size_t(LandVariantIndex(kind, v)));
			EXPECT_EQ(k.name, kinds[size_t(kind)].name + "_" + std::to_string(v + 1));
			EXPECT_EQ(k.blocked, kind == TERRAIN_ROCK) << k.name;
			EXPECT_FALSE(k.water || k.coast || k.overlay) << k.name;
		}
	EXPECT_EQ(LandVariantIndex(TERRAIN_SEA, 2), TERRAIN_SEA);
	EXPECT_EQ(kinds.size(), size_t(LandVariantIndex(TERRAIN_ROCK, kLandVariants - 1) + 1));
	// A planet shows every picture of a kind, each on a fair share of its fields.
	const MapPlan plan{"Test", 64, 7003, 0.62, 0.4};
	std::vector<std::vector<int>> count(TERRAIN_FIXED_COUNT, std::vector<int>(kLandVariants, 0));
	for (const MapField& f : GenerateFields(plan)) {
		ASSERT_TRUE(f.variant >= 0 && f.variant < kLandVariants);
		if (f.kind == TERRAIN_SEA) {
			EXPECT_EQ(f.variant, 0);
		}
		count[size_t(f.kind)][size_t(f.variant)]++;
	}
	for (const TerrainIndex kind : {TERRAIN_GRASS, TERRAIN_SAND}) {
		const int all = count[size_t(kind)][0] + count[size_t(kind)][1] + count[size_t(kind)][2];
		ASSERT_GT(all, 60) << "kind " << kind;
		for (int v = 0; v < kLandVariants; ++v) EXPECT_GT(count[size_t(kind)][size_t(v)], all / 5) << "kind " << kind << " variant " << v;
	}
}

/// The loudness of a tree file; fails the test when it cannot be read.
double LevelOfFile(const std::string& rel) {
	const std::vector<int16_t> pcm = ReadWav(std::string(ORV_TREE_DIR) + "/" + rel);
	EXPECT_FALSE(pcm.empty()) << rel << " is not a sound file";
	return LevelDb(pcm);
}

TEST(SoundLevels, ClicksBelowEffectsBelowVoices) {
	struct Case {
		const char* file;
		SoundClass kind;
	};
	const Case cases[] = {
		{"sounds/HudButton.wav", SC_CLICK}, {"sounds/MenuButton.wav", SC_CLICK}, {"sounds/HudSwitch.wav", SC_CLICK},
		{"sounds/ObjectMenu.wav", SC_CLICK}, {"sounds/quitsch.wav", SC_CLICK}, {"sounds/building.wav", SC_LOOP},
		{"sounds/load.wav", SC_EFFECT}, {"sounds/activate.wav", SC_EFFECT},
		{"sounds/exp_big0.wav", SC_EFFECT}, {"sounds/exp_small1.wav", SC_EFFECT}, {"sounds/repair.wav", SC_EFFECT},
		{"vehicles/tank/attack.wav", SC_EFFECT}, {"vehicles/tank/drive.wav", SC_LOOP},
		{"voices/attacking_us.wav", SC_VOICE}, {"voices/build_done1.wav", SC_VOICE},
	};
	for (const Case& c : cases) {
		const double level = LevelOfFile(c.file);
		EXPECT_NEAR(level, TargetLevelDb(c.kind), kLevelTolerance) << c.file;
	}
	// The order the targets promise, with a margin a player hears.
	EXPECT_GE(TargetLevelDb(SC_EFFECT) - TargetLevelDb(SC_CLICK), 4.0);
	EXPECT_GE(TargetLevelDb(SC_VOICE) - TargetLevelDb(SC_EFFECT), 4.0);
}

TEST(SoundLevels, LevelOfKnownSignals) {
	// A full-scale square wave is at 0 dB, half of it 6 dB lower, silence far below.
	std::vector<int16_t> square(22050);
	for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 32767 : -32767;
	EXPECT_NEAR(LevelDb(square), 0.0, 0.1);
	for (int16_t& s : square) s = int16_t(s / 2);
	EXPECT_NEAR(LevelDb(square), -6.02, 0.1);
	EXPECT_LT(LevelDb(std::vector<int16_t>(1000, 0)), -90.0);
	EXPECT_LT(LevelDb({}), -90.0);
}

TEST(SoundLevels, LevelledSignalMeetsItsTarget) {
	// A quiet tone and a loud burst both come out at the target the writer is asked for.
	Rng rng(7);
	Wave tone = Glide(0.5, 440, 440);
	Scale(tone, 0.01);
	const Wave burst = NoiseBurst(0.4, 900, 2, 0.005, 0.1, rng);
	const Wave waves[] = {tone, burst};
	for (const Wave& w : waves) {
		const std::vector<int16_t> pcm = ToPcmAtLevel(w, TargetLevelDb(SC_EFFECT));
		EXPECT_NEAR(LevelDb(pcm), TargetLevelDb(SC_EFFECT), kLevelTolerance);
	}
}

}  // namespace
