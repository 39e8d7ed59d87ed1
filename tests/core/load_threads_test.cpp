// The unit types and the interface pictures load on several threads: with one thread and
// with eight, the same files give the same results, the same pictures and the same log,
// line for line, also when files are missing and a load stops half-way.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/graphics_loader.h"
#include "core/platform.h"
#include "core/load_jobs.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "tests/support/temp_folder.h"

namespace {

/// The size, depth and pixels of a picture (0 for none), folded into one number.
uint64_t Digest(const SDL_Surface* surface, uint64_t hash = 1469598103934665603ull) {
	auto fold = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
	if (!surface) {
		fold(0);
		return hash;
	}
	fold(uint64_t(surface->w) << 32 | uint64_t(surface->h));
	fold(surface->format->BitsPerPixel);
	fold(surface->flags & SDL_SRCCOLORKEY ? surface->format->colorkey : 0xFFFFFFFFFull);
	const size_t row = size_t(surface->w) * surface->format->BytesPerPixel;
	for (int y = 0; y < surface->h; ++y) {
		const Uint8* const pixels = static_cast<const Uint8*>(surface->pixels) + size_t(y) * surface->pitch;
		for (size_t x = 0; x < row; ++x) fold(pixels[x]);
	}
	return hash;
}

/// What one load gave: its result, the log it wrote and the digest of what it made.
struct LoadOutcome {
	int result = 0;
	int status = 0;
	std::vector<std::string> log;
	uint64_t made = 0;
};

class LoadThreadsTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		tree = ORV_TREE_DIR;
		if (!std::ifstream(tree + "/vehicles/vehicles.xml")) GTEST_SKIP() << "no generated tree at " << tree;
		// Hard links: the test may remove files of its copy and leaves the tree alone.
		for (const char* folder : {"vehicles", "buildings", "sounds", "gfx"}) {
			std::filesystem::copy(tree + "/" + folder, folder,
			                      std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
		}
		gSettings.vehicles_path = "vehicles";
		gSettings.buildings_path = "buildings";
		gSettings.sounds_path = "sounds";
		gSettings.Language = "ENG";
		gSettings.ColourDepth = 32;
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gSettings.EnableDebug = true;
		ASSERT_TRUE(LoadXmlFile(gLanguageDoc, tree + "/languages/lang_eng.xml"));
	}
	void TearDown() override {
		gLoadThreadLimit = 0;
		gSettings.EnableDebug = false;
		ClearUnitTypes();
		gLanguageDoc.Clear();
		gLoadStatus = LOAD_RUNNING;
		FolderTest::TearDown();
	}

	/// Runs the load on that many threads from a fresh log and status.
	static LoadOutcome LoadOn(int threads, const std::function<int()>& load, const std::function<uint64_t()>& made) {
		gLoadThreadLimit = threads;
		gLoadStatus = LOAD_RUNNING;
		std::filesystem::remove("orvs.log");
		LogRestart();
		LoadOutcome outcome;
		outcome.result = load();
		outcome.status = gLoadStatus;
		outcome.log = ReadLogLines("orvs.log");
		outcome.made = made();
		return outcome;
	}

	/// Loads with one thread and with eight and expects the same outcome.
	static void ExpectSameOnOneAndMany(const std::function<int()>& load, const std::function<uint64_t()>& made,
	                                   int expected_result) {
		const LoadOutcome one = LoadOn(1, load, made);
		const LoadOutcome many = LoadOn(8, load, made);
		EXPECT_EQ(expected_result, one.result);
		EXPECT_EQ(one.result, many.result);
		EXPECT_EQ(one.status, many.status);
		EXPECT_GT(one.log.size(), 5u);
		EXPECT_EQ(one.log, many.log);
		EXPECT_EQ(one.made, many.made);
	}

	std::string tree;
};

/// The tables: counts, and every type's values and pictures.
uint64_t UnitTablesDigest() {
	uint64_t hash = Digest(nullptr) ^ uint64_t(gVehicleTypeCount) << 8 ^ uint64_t(gBuildingTypeCount);
	for (const VehicleType& type : gVehicleTypes) {
		hash = Digest(nullptr, hash ^ uint64_t(type.data.ID.second) ^ uint64_t(type.data.Has_Overlay) << 16);
		for (int d = 0; d < 8; ++d) hash = Digest(type.shw[d], Digest(type.img[d], hash));
		hash = Digest(type.build, Digest(type.overlay, Digest(type.storage, Digest(type.info, hash))));
		hash ^= type.wait != nullptr ? 0x5A : 0;
	}
	for (const BuildingType& type : gBuildingTypes) {
		hash = Digest(type.eff, Digest(type.video, Digest(type.info, Digest(type.shw, Digest(type.img, hash)))));
		hash ^= uint64_t(type.data.frame_count) << 24;
	}
	return hash ^ uint64_t(uintptr_t(gRoadImage != nullptr)) << 40 ^ uint64_t(uintptr_t(gConnectorImage != nullptr)) << 41;
}

/// Every picture of the interface set, by its place in the set.
uint64_t GraphicsDigest() {
	uint64_t hash = Digest(nullptr);
	SDL_Surface* const* const first = &gGraphics.hud;
	for (int i = 0; i < 56; ++i) hash = Digest(first[i], hash);
	return hash;
}

TEST_F(LoadThreadsTest, UnitTypesLoadAndLogAlikeOnOneThreadAndOnMany) {
	const struct {
		const char* name;
		std::vector<const char*> removed;
		int result;
	} cases[] = {
		{"every file there", {}, 1},
		{"a walker's frames", {"vehicles/infiltrator/img0_00.pcx", "vehicles/rocket_trooper/img7_03.pcx"}, 1},
		// More frames, a feature picture and a sound are missing, then a portrait stops the
		// load (each case keeps the files the ones before it removed).
		{"missing files", {"vehicles/infantry/img3_05.pcx", "vehicles/infantry/img6_12.pcx", "vehicles/dozer/clear_big.pcx",
		                   "vehicles/repair/store.pcx", "vehicles/tank/wait.wav"}, -1},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		for (const char* file : c.removed) ASSERT_TRUE(std::filesystem::remove(file)) << file;
		ExpectSameOnOneAndMany([] { return LoadVehicles(); }, UnitTablesDigest, c.result);
		ClearUnitTypes();
	}
}

TEST_F(LoadThreadsTest, BuildingTypesLoadAndLogAlikeOnOneThreadAndOnMany) {
	std::vector<std::string> folders;
	for (const auto& entry : std::filesystem::directory_iterator("buildings")) {
		if (entry.is_directory()) folders.push_back(entry.path().filename().string());
	}
	ASSERT_GT(folders.size(), 3u);
	ExpectSameOnOneAndMany([] { return LoadBuildings(); }, UnitTablesDigest, 1);
	ClearUnitTypes();
	// Some building's picture missing stops the load there.
	std::sort(folders.begin(), folders.end());
	ASSERT_TRUE(std::filesystem::remove("buildings/" + folders[folders.size() / 2] + "/img.pcx"));
	ExpectSameOnOneAndMany([] { return LoadBuildings(); }, UnitTablesDigest, -1);
}

TEST_F(LoadThreadsTest, InterfacePicturesLoadAndLogAlikeOnOneThreadAndOnMany) {
	const struct {
		const char* name;
		const char* removed;  ///< null: none
		int result;
	} cases[] = {
		{"every file there", nullptr, 1},
		{"a picture that is not required", "gfx/pf_3.pcx", 1},
		{"a required picture in the middle of its list", "gfx/help.pcx", 0},
	};
	// Each case keeps the files the ones before it removed.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		if (c.removed) ASSERT_TRUE(std::filesystem::remove(c.removed)) << c.removed;
		ExpectSameOnOneAndMany([] { return LoadGraphics("gfx"); }, GraphicsDigest, c.result);
	}
	// As when read one by one: the pictures before the missing one are there, the ones
	// after it neither loaded nor logged.
	EXPECT_NE(nullptr, gGraphics.move);
	for (SDL_Surface* later : {gGraphics.transf, gGraphics.repair, gGraphics.pf_1, gGraphics.object_menu}) {
		EXPECT_EQ(nullptr, later);
	}
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "(DD): File loaded: gfx\\move.pcx"));
	EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "(DD): File loaded: gfx\\transf.pcx"));
}

}  // namespace
