// The generator's art read as a player reads it: every vehicle type has an outline of its
// own in every direction and fills its field without being cut, the owner's colour covers a
// good share of every building and aircraft, the land variants that the maps mix meet
// without seams, and the sounds of the tree keep their loudness order (clicks below
// effects, voices above), their peaks under full scale together with the music, and their
// ends at zero.

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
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

/// Where a file of the tree belongs by its folder and name, as a player hears it.
SoundClass ClassOfFile(const std::filesystem::path& rel) {
	const std::string folder = rel.begin()->string();
	const std::string name = rel.stem().string();
	if (folder == "voices") return SC_VOICE;
	if (folder == "sounds") {
		for (const char* click : {"HudSwitch", "HudButton", "MenuButton", "Chat", "ObjectMenu", "quitsch", "panel_open", "panel_close"})
			if (name == click) return SC_CLICK;
		return name == "building" || name == "clearing" ? SC_LOOP : SC_EFFECT;
	}
	// A unit's idle, drive and running noises repeat; its start, stop and weapon play once.
	return name.rfind("wait", 0) == 0 || name.rfind("drive", 0) == 0 || name == "running" ? SC_LOOP : SC_EFFECT;
}

/// Both channels of an Ogg Vorbis track of the tree as 16-bit samples, one after the other
/// channel by channel; empty when it cannot be read.
std::vector<int16_t> ReadOggChannels(const std::string& path, std::vector<int16_t>* right) {
	OggVorbis_File file;
	if (ov_fopen(path.c_str(), &file) != 0) return {};
	std::vector<int16_t> left;
	char buffer[8192];
	int section = 0;
	for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
		const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
		for (long i = 0; i + 1 < got / 2; i += 2) {
			left.push_back(s[i]);
			right->push_back(s[i + 1]);
		}
	}
	ov_clear(&file);
	return left;
}

double Amplitude(double db) {
	return std::pow(10.0, db / 20.0);
}

/// The RMS level of the loudest music track (its louder channel), which a click must rise above.
double LoudestMusicRmsDb() {
	double loudest = -120.0;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(ORV_TREE_DIR) + "/music")) {
		if (entry.path().extension() != ".ogg") continue;
		std::vector<int16_t> right;
		const std::vector<int16_t> left = ReadOggChannels(entry.path().string(), &right);
		loudest = std::max({loudest, RmsDb(left), RmsDb(right)});
	}
	return loudest;
}

TEST(SoundLevels, EveryFileOfTheTreeStaysInItsClass) {
	// Every sound and voice of the tree: its loudness at its class's target (or below it,
	// down to the class's floor, where the class's peak holds it back), its peak under the
	// ceiling, and no step where it starts or ends.
	int files = 0;
	for (const char* folder : {"sounds", "voices", "vehicles", "buildings"}) {
		const std::filesystem::path root = std::filesystem::path(ORV_TREE_DIR) / folder;
		for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
			if (entry.path().extension() != ".wav" || entry.path().stem() == "dummy") continue;
			const std::string rel = std::filesystem::relative(entry.path(), ORV_TREE_DIR).string();
			const std::vector<int16_t> pcm = ReadWav(entry.path().string());
			ASSERT_FALSE(pcm.empty()) << rel << " is not a sound file";
			const ClassLevel level = LevelOf(ClassOfFile(std::filesystem::relative(entry.path(), ORV_TREE_DIR)));
			EXPECT_LE(PeakDb(pcm), level.ceiling_db + 0.05) << rel;
			EXPECT_LE(LevelDb(pcm), level.target_db + kLevelTolerance) << rel;
			EXPECT_GE(LevelDb(pcm), level.floor_db) << rel;
			EXPECT_LE(std::abs(int(pcm.front())), 16) << rel << " starts with a step";
			EXPECT_LE(std::abs(int(pcm.back())), 16) << rel << " ends with a step";
			files++;
		}
	}
	EXPECT_GT(files, 300);
	// The order the targets promise, with a margin a player hears.
	EXPECT_GE(TargetLevelDb(SC_EFFECT) - TargetLevelDb(SC_CLICK), 4.0);
	EXPECT_GE(TargetLevelDb(SC_VOICE) - TargetLevelDb(SC_EFFECT), 4.0);
	EXPECT_LT(TargetLevelDb(SC_LOOP), TargetLevelDb(SC_EFFECT));
}

TEST(SoundLevels, MusicVoiceTwoEffectsAndTheLoopStayUnderFullScale) {
	// The music's peaks as the game decodes them, under its mastered peak and the voices'.
	double music_peak = -120.0;
	int tracks = 0;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(ORV_TREE_DIR) + "/music")) {
		if (entry.path().extension() != ".ogg") continue;
		std::vector<int16_t> right;
		const std::vector<int16_t> left = ReadOggChannels(entry.path().string(), &right);
		ASSERT_FALSE(left.empty()) << entry.path();
		music_peak = std::max({music_peak, PeakDb(left), PeakDb(right)});
		EXPECT_LE(std::max(RmsDb(left), RmsDb(right)), kMusicPeakDb - 12.0) << entry.path();
		EXPECT_LE(std::abs(int(left.front())) + std::abs(int(right.front())), 32) << entry.path() << " starts with a step";
		tracks++;
	}
	EXPECT_EQ(tracks, 5);
	EXPECT_LE(music_peak, kMusicPeakDb + 0.5);
	// At full volume SDL's mixer adds the channels: the loudest moment a game has (the music,
	// a voice, two effects or clicks and the selected unit's loop) must not reach full scale.
	const double effect = std::max(LevelOf(SC_EFFECT).ceiling_db, LevelOf(SC_CLICK).ceiling_db);
	const double sum = Amplitude(music_peak) + Amplitude(LevelOf(SC_VOICE).ceiling_db) + 2.0 * Amplitude(effect) +
	                   Amplitude(LevelOf(SC_LOOP).ceiling_db);
	EXPECT_LT(sum, 0.99);
}

TEST(SoundLevels, ClicksStandAboveTheMusic) {
	// A click's loudest 100 ms rise a few dB above the loudest track's RMS, so that it is
	// heard while the music plays.
	const double music = LoudestMusicRmsDb();
	ASSERT_GT(music, -60.0);
	for (const char* name : {"HudSwitch", "HudButton", "MenuButton", "Chat", "ObjectMenu", "quitsch", "panel_open", "panel_close"}) {
		const std::vector<int16_t> pcm = ReadWav(std::string(ORV_TREE_DIR) + "/sounds/" + name + ".wav");
		ASSERT_FALSE(pcm.empty()) << name;
		EXPECT_GE(WindowLevelDb(pcm, 0.1), music + 3.0) << name;
	}
}

/// The RMS level of samples [from, from + length) of a loop, taken round its seam.
double LoopStretchDb(const std::vector<int16_t>& loop, size_t from, size_t length) {
	std::vector<int16_t> stretch;
	for (size_t i = 0; i < length; ++i) stretch.push_back(loop[(from + i) % loop.size()]);
	return RmsDb(stretch);
}

TEST(SoundLevels, LoopsRunSmoothlyThroughTheirSeam) {
	// Where a loop runs from its end into its start, its level moves no more than it does
	// anywhere else in it (between two neighbouring 50 ms): the fades at its ends sit at a
	// zero of its quietest moment and make no gap a player hears while it repeats.
	int loops = 0;
	for (const char* folder : {"sounds", "vehicles", "buildings"}) {
		for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(ORV_TREE_DIR) / folder)) {
			const std::filesystem::path rel = std::filesystem::relative(entry.path(), ORV_TREE_DIR);
			if (entry.path().extension() != ".wav" || ClassOfFile(rel) != SC_LOOP) continue;
			const std::vector<int16_t> pcm = ReadWav(entry.path().string());
			ASSERT_GT(pcm.size(), 4410u) << rel;
			const size_t n = pcm.size(), half = 1102, step = 220;  // 50 and 10 ms
			const double seam_move = std::abs(LoopStretchDb(pcm, n - half, half) - LoopStretchDb(pcm, 0, half));
			double most_move = 0.0;
			for (size_t at = step * 6; at + half + step * 6 <= n; at += step) {
				most_move = std::max(most_move, std::abs(LoopStretchDb(pcm, at - half, half) - LoopStretchDb(pcm, at, half)));
			}
			EXPECT_LE(seam_move, most_move + 1.0) << rel;
			loops++;
		}
	}
	EXPECT_GT(loops, 100);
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
	// A quiet tone and a loud burst both come out at the target the writer is asked for
	// when the ceiling leaves them room.
	Rng rng(7);
	Wave tone = Glide(0.5, 440, 440);
	Scale(tone, 0.01);
	const Wave burst = NoiseBurst(0.4, 900, 2, 0.005, 0.1, rng);
	const Wave waves[] = {tone, burst};
	for (const Wave& w : waves) {
		const std::vector<int16_t> pcm = ToPcmAtLevel(w, TargetLevelDb(SC_EFFECT), 0.0);
		EXPECT_NEAR(LevelDb(pcm), TargetLevelDb(SC_EFFECT), kLevelTolerance);
	}
	// Under the effects' ceiling the tone still meets it; the burst's peaks hold it back,
	// never past the ceiling and no more than the limiter's bend below the target's gain.
	const ClassLevel effect = LevelOf(SC_EFFECT);
	EXPECT_NEAR(LevelDb(ToPcmAtLevel(tone, effect.target_db, effect.ceiling_db)), effect.target_db, kLevelTolerance);
	const std::vector<int16_t> held = ToPcmAtLevel(burst, effect.target_db, effect.ceiling_db);
	EXPECT_LE(PeakDb(held), effect.ceiling_db + 0.05);
	EXPECT_GT(PeakDb(held), effect.ceiling_db - 1.0);
	EXPECT_LT(LevelDb(held), effect.target_db - kLevelTolerance);
	EXPECT_GE(LevelDb(held), effect.floor_db);
}

}  // namespace
