// Loading the vehicle and building type tables from their list files and unit directories.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/flic.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/shared_picture.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_types.h"

namespace {

const uint32_t kRed = 0xFF0000;
// The colour the tests expect wherever a picture is meant to be see-through; the connector and
// road pictures carry it as their colour key.
const uint32_t kMagenta = 0xFF00FF;

/// A 256-colour PCX file of one colour.
void WritePcx(const std::string& path, int width, int height, uint32_t rgb = kRed) {
	WriteFile(path, UniformPcxFile(width, height, rgb));
}

/// The colour of a pixel as 0xRRGGBB.
uint32_t PixelRgb(SDL_Surface* surface, int x, int y) {
	SDL_LockSurface(surface);
	// The row offset is taken in bytes from the pitch, because a row may be longer than its
	// visible pixels, and only then is the pointer read as 32-bit pixels. The helper therefore
	// suits 32-bit surfaces only, and x and y must lie inside the surface.
	const Uint32 pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
	SDL_UnlockSurface(surface);
	Uint8 r, g, b;
	SDL_GetRGB(pixel, surface->format, &r, &g, &b);
	return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Returns the matching lines in log order with repeats kept, so the size of the result also counts
// how often something was reported.
std::vector<std::string> LogLines(const std::string& prefix) {
	std::vector<std::string> lines;
	for (const std::string& line : ReadLogLines("orvs.log")) {
		// Searching backwards from position 0 can only match at the very start, which makes this a
		// "starts with" test.
		if (line.rfind(prefix, 0) == 0) lines.push_back(line);
	}
	return lines;
}

// Compares whole lines, unlike LogLines, so an expected text must match the log letter by letter,
// level mark included.
bool Logged(const std::string& line) {
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The same text comes at two levels: as an error when a required picture is missing and the load
// stops, and as a warning when only an optional feature is lost.
const char kMissingGfxError[] = "(EE): Missing GFX - your ORVS install seems to be incomplete!";
const char kMissingGfxWarning[] = "(WW): Missing GFX - your ORVS install seems to be incomplete!";

// Fixture for tests that write a small unit tree with relative paths and then run the real loaders
// on it. The type tables, the language document and the load status are globals, so they are reset
// both before and after each test; otherwise one test's types or failure would show up in the
// next.
class UnitTypesTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		ClearUnitTypes();
		gLanguageDoc.Clear();
		gSettings.vehicles_path = "vehicles";
		gSettings.buildings_path = "buildings";
		gSettings.sounds_path = "sounds";
		gSettings.Language = "ENG";
		gLoadStatus = LOAD_RUNNING;
	}
	void TearDown() override {
		ClearUnitTypes();
		gLanguageDoc.Clear();
		gLoadStatus = LOAD_RUNNING;
		FolderTest::TearDown();
	}

	/// A vehicle directory with its data.xml and every required picture.
	void WriteVehicle(const std::string& directory, int number, const std::string& body = "",
	                  const std::string& name = "") {
		const std::string folder = "vehicles/" + directory + "/";
		WriteFile(folder + "data.xml", "<Unit ID='0 " + std::to_string(number) + "' name='" +
		                                   (name.empty() ? directory : name) + "'>" + body + "</Unit>");
		// One picture for each of the eight directions, img0.pcx to img7.pcx.
		for (int d = 0; d < 8; ++d) WritePcx(folder + "img" + std::to_string(d) + ".pcx", 64, 64);
		WritePcx(folder + "info.pcx", 32, 24);
		WritePcx(folder + "store.pcx", 32, 24);
	}
	/// A building directory with its data.xml and its picture.
	void WriteBuilding(const std::string& directory, int number, int width = 64, int height = 64,
	                   const std::string& body = "") {
		const std::string folder = "buildings/" + directory + "/";
		WriteFile(folder + "data.xml", "<Unit ID='1 " + std::to_string(number) + "' name='" + directory + "'>" +
		                                   body + "</Unit>");
		WritePcx(folder + "img.pcx", width, height);
		WritePcx(folder + "shw.pcx", width, height, 0);
	}
	// Wraps the entries in the two nodes that the loader looks for. A kind other than "vehicles"
	// writes the building list.
	void WriteList(const std::string& kind, const std::string& entries) {
		if (kind == "vehicles") {
			WriteFile("vehicles/vehicles.xml", "<VehicleData><Vehicles>" + entries + "</Vehicles></VehicleData>");
		} else {
			WriteFile("buildings/buildings.xml", "<BuildingsData><Buildings>" + entries + "</Buildings></BuildingsData>");
		}
	}
	// The directory doubles as the element name, which is the name that warnings quote. A
	// directory that is no valid XML name, such as "../outside", needs an entry written by hand.
	static std::string Entry(const std::string& directory, int number) {
		return "<" + directory + " directory='" + directory + "' num='" + std::to_string(number) + "'/>";
	}
};

// The list order 2, 1, 3 differs from the numeric order, so sorting by number would be noticed. It
// also shows that nr is the position in the table: v2 gets nr 0 although its number is 2.
TEST_F(UnitTypesTest, EntriesLoadInDocumentOrderAfterALeadingComment) {
	for (int i = 1; i <= 3; ++i) WriteVehicle("v" + std::to_string(i), i);
	WriteList("vehicles", "<!-- the types -->" + Entry("v2", 2) + Entry("v1", 1) + Entry("v3", 3));
	// The loaders return 1 when the step went through, 0 when the list file is unusable and -1
	// when a required picture is missing.
	ASSERT_EQ(1, LoadVehicles());
	ASSERT_EQ(3, gVehicleTypeCount);
	ASSERT_EQ(3u, gVehicleTypes.size());
	const char* names[] = {"v2", "v1", "v3"};
	for (int i = 0; i < 3; ++i) {
		EXPECT_EQ(i, gVehicleTypes[size_t(i)].nr);
		EXPECT_STREQ(names[i], gVehicleTypes[size_t(i)].data.name);
	}
	// The comment standing first in the list brings this warning, yet the three entries after it
	// still load.
	EXPECT_TRUE(Logged("(WW): No vehicles defined in vehicles.xml!"));
	EXPECT_TRUE(Logged("(II): Loading Vehicles"));
	EXPECT_EQ(LOAD_RUNNING, gLoadStatus);
}

TEST_F(UnitTypesTest, EntriesWithoutAnAttributeAreSkippedAndNamed) {
	WriteVehicle("v1", 1);
	WriteVehicle("v2", 2);
	// "second" has no num and "third" no directory. Both are passed over, and the good entry
	// behind them must still be reached.
	WriteList("vehicles", Entry("v1", 1) + "<second directory='v9'/><third num='3'/>" + Entry("v2", 2));
	ASSERT_EQ(1, LoadVehicles());
	ASSERT_EQ(2, gVehicleTypeCount);
	// Skipped entries leave no gap: v2 is the fourth entry of the list but takes position 1.
	EXPECT_EQ(1, gVehicleTypes[1].nr);
	EXPECT_EQ(2, gVehicleTypes[1].data.ID.second);
	EXPECT_TRUE(Logged("(WW): Can't read num-attribute from \"second\" - node"));
	EXPECT_TRUE(Logged("(WW): Can't read dierectory-attribute from \"third\" - node"));
	EXPECT_FALSE(Logged("(WW): No vehicles defined in vehicles.xml!"));
}

TEST_F(UnitTypesTest, DirectoriesOutsideTheUnitsFolderAreRefused) {
	WriteVehicle("v1", 1);
	// Puts a complete vehicle next to the vehicles folder, so its refusal can only come from the
	// directory name and not from missing files.
	WriteVehicle("../outside", 2);
	const struct {
		const char* directory;
		// Covers parent steps, both kinds of separator, absolute paths, a drive prefix and the
		// empty name. "v1/../v1" would lead back to a good folder and is refused all the same,
		// since the name itself is judged. Each row has its own number, so none can be turned away
		// as a repeated number.
		int number;
	} refused[] = {{"../outside", 2}, {"..", 3}, {"v1/../v1", 4}, {"v1\\..", 5}, {"/tmp", 6}, {"\\v1", 7}, {"c:v1", 8}, {"", 9}};
	std::string entries = Entry("v1", 1);
	for (const auto& r : refused) {
		entries += "<bad directory='" + std::string(r.directory) + "' num='" + std::to_string(r.number) + "'/>";
	}
	WriteList("vehicles", entries);
	ASSERT_EQ(1, LoadVehicles());
	EXPECT_EQ(1, gVehicleTypeCount);
	for (const auto& r : refused) {
		EXPECT_TRUE(Logged("(WW): Can't use directory \"" + std::string(r.directory) +
		                   "\" of \"bad\" - node in vehicles.xml: not a plain folder name")) << r.directory;
	}
	EXPECT_EQ(LOAD_RUNNING, gLoadStatus);
}

TEST_F(UnitTypesTest, RepeatedEntriesAreSkippedBeforeTheirPicturesLoad) {
	WriteBuilding("b1", 1);
	WriteBuilding("b2", 2);
	// The entries repeat in turn both directory and number, the directory alone, and the number
	// alone. The last one must load although the skipped "other" entry already named b2: only
	// accepted entries count as listed before.
	WriteList("buildings", Entry("b1", 1) + Entry("b1", 1) + "<again directory='b1' num='3'/>" +
	                           "<other directory='b2' num='1'/>" + Entry("b2", 2));
	ASSERT_EQ(1, LoadBuildings());
	ASSERT_EQ(2, gBuildingTypeCount);
	EXPECT_EQ(1, gBuildingTypes[0].data.ID.second);
	EXPECT_EQ(2, gBuildingTypes[1].data.ID.second);
	EXPECT_TRUE(Logged("(WW): Skipping \"b1\" - node in buildings.xml: directory \"b1\" or number 1 is listed before"));
	EXPECT_TRUE(Logged("(WW): Skipping \"again\" - node in buildings.xml: directory \"b1\" or number 3 is listed before"));
	EXPECT_TRUE(Logged("(WW): Skipping \"other\" - node in buildings.xml: directory \"b2\" or number 1 is listed before"));
	// The repeats never reached their data.xml or pictures.
	EXPECT_TRUE(LogLines("(WW): unit with id").empty());
}

// Covers a list that is absent, empty, cut short or built from the wrong nodes. In each case the
// loader returns 0 and also sets the load status to failed.
TEST_F(UnitTypesTest, UnusableListFilesFailTheStep) {
	const struct {
		bool vehicles;
		const char* content;  ///< null: no list file
		const char* error;    ///< null: only the file test's warning
	} cases[] = {
		{true, nullptr, nullptr},
		{true, "<VehicleData><Vehicles>", "(EE): Can't load vehicles.xml!"},
		{true, "<VehicleData><Vehicle/></VehicleData>", "(EE): Can't read \"VehicleData->Vehicles\" node!"},
		{true, "<Vehicles><Vehicles/></Vehicles>", "(EE): Can't read \"VehicleData->Vehicles\" node!"},
		{false, nullptr, nullptr},
		{false, "", "(EE): Can't load buildings.xml!"},
		{false, "<BuildingsData/>", "(EE): Can't read \"BuildingData->Building\" node!"},
	};
	for (const auto& c : cases) {
		// Null and "" are different cases: null leaves the list file out, while "" writes a file
		// with nothing in it.
		SCOPED_TRACE(c.content ? c.content : "no file");
		// Log, status and list files are reset for each row, because the checks below count error
		// lines and the rows without a file need the previous row's list gone.
		LogRestart();
		gLoadStatus = LOAD_RUNNING;
		std::remove("vehicles/vehicles.xml");
		std::remove("buildings/buildings.xml");
		if (c.content) WriteFile(c.vehicles ? "vehicles/vehicles.xml" : "buildings/buildings.xml", c.content);
		EXPECT_EQ(0, c.vehicles ? LoadVehicles() : LoadBuildings());
		EXPECT_EQ(LOAD_FAILED, gLoadStatus);
		// Exactly one error line is wanted, so a failure must not be reported a second time
		// further on. An absent file gives none.
		EXPECT_EQ(c.error ? 1u : 0u, LogLines("(EE)").size());
		if (c.error) {
			EXPECT_TRUE(Logged(c.error));
		}
	}
}

// The fault sits in the second of three types, which shows both sides of the stop: u1 stays in the
// table, while u2 and u3 do not get in.
TEST_F(UnitTypesTest, AMissingRequiredPictureStopsTheLoading) {
	const struct {
		bool vehicle;
		const char* file;
	} cases[] = {{true, "img3.pcx"}, {true, "img0.pcx"}, {true, "info.pcx"}, {true, "store.pcx"}, {false, "img.pcx"}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.file);
		LogRestart();
		const std::string kind = c.vehicle ? "vehicles" : "buildings";
		// All three folders are written again for each row, which brings back the picture that the
		// row before removed.
		for (int i = 1; i <= 3; ++i) {
			const std::string directory = "u" + std::to_string(i);
			if (c.vehicle) {
				WriteVehicle(directory, i);
			} else {
				WriteBuilding(directory, i);
			}
		}
		std::remove((kind + "/u2/" + c.file).c_str());
		WriteList(kind, Entry("u1", 1) + Entry("u2", 2) + Entry("u3", 3));
		EXPECT_EQ(-1, c.vehicle ? LoadVehicles() : LoadBuildings());
		EXPECT_EQ(1, c.vehicle ? gVehicleTypeCount : gBuildingTypeCount);
		EXPECT_EQ(1u, c.vehicle ? gVehicleTypes.size() : gBuildingTypes.size());
		// Comparing the whole list proves that this is the only error, not merely that it is among
		// them.
		EXPECT_EQ((std::vector<std::string>{kMissingGfxError}), LogLines("(EE)"));
	}
}

TEST_F(UnitTypesTest, AMissingFeaturePictureSwitchesTheFeatureOff) {
	const std::string overlay = "<Graphic><Has_Overlay YN='Yes'/></Graphic>";
	const std::string build = "<Graphic><Animations><Build_Up YN='Yes'/></Animations></Graphic>";
	const std::string clear = "<Abilities><Can_Clear_Area YN='Yes'/></Abilities>";
	// Each feature is tried once complete and once with one file missing. A missing file clears
	// the feature's flag but keeps the pictures that did load: without build_shw.pcx, build is
	// still there. The clearing pictures share the build fields, so a missing clear_big.pcx leaves
	// build null while build_shw is set.
	const struct {
		const char* name;
		std::string body;
		const char* missing;  ///< null: every file there
		std::function<int(const VehicleType&)> flag;
		std::function<bool(const VehicleType&)> pictures;  ///< the feature's pictures as expected
	} cases[] = {
		{"overlay", overlay, nullptr, [](const VehicleType& t) { return t.data.Has_Overlay * 10 + t.data.has_overlay; },
		 [](const VehicleType& t) { return t.overlay && t.overlay_org; }},
		{"no overlay", overlay, "overlay.pcx", [](const VehicleType& t) { return t.data.Has_Overlay * 10 + t.data.has_overlay; },
		 [](const VehicleType& t) { return !t.overlay && !t.overlay_org; }},
		{"build", build, nullptr, [](const VehicleType& t) { return t.data.Animations_Build_Up; },
		 [](const VehicleType& t) { return t.build && t.build_org && t.build_shw && t.build_shw_org; }},
		{"no build shadow", build, "build_shw.pcx", [](const VehicleType& t) { return t.data.Animations_Build_Up; },
		 [](const VehicleType& t) { return t.build && t.build_org && !t.build_shw && !t.build_shw_org; }},
		{"clear", clear, nullptr, [](const VehicleType& t) { return t.data.Can_Clear_Area * 10 + t.data.can_clear; },
		 [](const VehicleType& t) { return t.clear_small && t.clear_small_shw && t.build && t.build_shw_org; }},
		{"no big clear", clear, "clear_big.pcx", [](const VehicleType& t) { return t.data.Can_Clear_Area * 10 + t.data.can_clear; },
		 [](const VehicleType& t) { return t.clear_small && !t.build && !t.build_org && t.build_shw; }},
	};
	// Where two flags are read, they are packed as tens and ones. 11 means both are set; 1 means
	// the missing picture cleared Has_Overlay or Can_Clear_Area while has_overlay or can_clear
	// kept its value. The build rows read a single flag, giving 1 and 0.
	const int expected_flags[] = {11, 1, 1, 0, 11, 1};
	int row = 0;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		LogRestart();
		WriteVehicle("v", 1, c.body);
		// All seven files are written for each row, so the one removed for an earlier row is back
		// and only c.missing is absent.
		for (const char* file : {"overlay.pcx", "build.pcx", "build_shw.pcx", "clear_small.pcx",
		                         "clear_small_shw.pcx", "clear_big.pcx", "clear_big_shw.pcx"}) {
			WritePcx(std::string("vehicles/v/") + file, 64, 64);
		}
		if (c.missing) std::remove((std::string("vehicles/v/") + c.missing).c_str());
		WriteList("vehicles", Entry("v", 1));
		ASSERT_EQ(1, LoadVehicles());
		const VehicleType& type = gVehicleTypes[0];
		EXPECT_EQ(expected_flags[row++], c.flag(type));
		EXPECT_TRUE(c.pictures(type));
		EXPECT_EQ(c.missing ? 1u : 0u, LogLines(kMissingGfxWarning).size());
	}
}

// A walker's 13 frames of a direction are joined into one strip of 64-pixel cells, 13 * 64 = 832
// wide. Each 20 by 10 frame is centred in its cell: the left edge is 32 - 10 = 22 and the top is
// 32 - 5 = 27. The pixel positions checked below follow from these numbers.
TEST_F(UnitTypesTest, WalkersGetFrameStripsWithComputedShadows) {
	WriteVehicle("walker", 1, "<Graphic><Animations><Movement YN='Yes'/></Animations></Graphic>");
	for (int d = 0; d < 8; ++d) {
		for (int k = 0; k < 13; ++k) {
			char name[64];
			std::snprintf(name, sizeof(name), "vehicles/walker/img%d_%02d.pcx", d, k);
			// Leaves out img2_07.pcx alone, so the gap can be looked for in one cell of one
			// direction.
			if (!(d == 2 && k == 7)) WritePcx(name, 20, 10);
		}
	}
	WriteList("vehicles", Entry("walker", 1));
	ASSERT_EQ(1, LoadVehicles());
	const VehicleType& type = gVehicleTypes[0];
	EXPECT_EQ(1, type.data.is_walker);
	ASSERT_NE(nullptr, type.img[2]);
	EXPECT_EQ(832, type.img[2]->w);
	EXPECT_EQ(64, type.img[2]->h);
	EXPECT_EQ(kMagenta, PixelRgb(type.img[2], 64 * 7 + 32, 32));   // the missing frame
	EXPECT_EQ(kRed, PixelRgb(type.img[2], 64 * 6 + 32, 32));
	EXPECT_EQ(kRed, PixelRgb(type.img[2], 64 * 6 + 22, 27));       // the frame's top-left corner
	EXPECT_EQ(kMagenta, PixelRgb(type.img[2], 64 * 6 + 21, 27));
	// The same cell in another direction is filled, so the gap stays where the file is missing.
	EXPECT_EQ(kRed, PixelRgb(type.img[0], 64 * 7 + 32, 32));
	EXPECT_EQ(kRed, PixelRgb(type.img_org[2], 64 * 6 + 32, 32));
	EXPECT_EQ(0u, PixelRgb(type.shw_org[2], 64 * 6 + 22 + 3, 27 + 3));  // the outline moved by 3, 3
	// The shadow starts at 25, 30 in its cell, so the frame's own corner at 22, 27 is still
	// background there.
	EXPECT_EQ(kMagenta, PixelRgb(type.shw_org[2], 64 * 6 + 22, 27));
	// 41, 36 is the frame's last pixel (22 + 19, 27 + 9), so this is the far corner of the shadow.
	EXPECT_EQ(0u, PixelRgb(type.shw[2], 64 * 6 + 41 + 3, 36 + 3));
	EXPECT_EQ(kMagenta, PixelRgb(type.shw[2], 64 * 7 + 32, 32));
	EXPECT_EQ(50, type.shw[2]->format->alpha);
	// A missing walker frame is not an error, whereas a missing img3.pcx ends the load.
	EXPECT_TRUE(LogLines("(EE)").empty());
}

/// The number of the first unit folder "uN" a log line names, or 0.
int FolderNamed(const std::string& line) {
	for (size_t at = line.find('u'); at != std::string::npos; at = line.find('u', at + 1)) {
		const bool after_separator = at > 0 && (line[at - 1] == '/' || line[at - 1] == '\\');
		// The length check keeps line[at + 2] inside the string. The cast is needed because
		// isdigit is undefined for negative char values.
		if (after_separator && at + 2 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1])) &&
		    (line[at + 2] == '/' || line[at + 2] == '\\')) {
			return line[at + 1] - '0';
		}
	}
	return 0;
}

TEST_F(UnitTypesTest, TheLogReadsAsIfOneThreadHadLoadedTheTypesInTurn) {
	// Many lines a type: debug lines, a warning for every node its data.xml lacks, and for
	// the walkers a line for each missing frame, in every direction.
	gSettings.EnableDebug = true;
	const std::string walker = "<Graphic><Animations><Movement YN='Yes'/></Animations></Graphic>";
	for (int i = 1; i <= 6; ++i) {
		const std::string directory = "u" + std::to_string(i);
		// Two walkers with plain vehicles around them make the types differ much in work, so lines
		// out of turn would have a chance to appear.
		const bool walks = i == 2 || i == 4;
		WriteVehicle(directory, i, walks ? walker : "");
		for (int d = 0; walks && d < 8; ++d) {
			for (int k = 0; k < 13; ++k) {
				char name[64];
				std::snprintf(name, sizeof(name), "vehicles/%s/img%d_%02d.pcx", directory.c_str(), d, k);
				// Leaves out every frame where d + k is divisible by 3, which is 35 of the 104.
				// Direction 0 lacks frames 0, 3, 6, 9 and 12, direction 1 lacks 2, 5, 8 and 11.
				// The pattern shifts with the direction, so swapped directions would be noticed.
				if ((d + k) % 3 != 0) WritePcx(name, 20, 10);
			}
		}
	}
	// u5 fails, so four types remain, and u6 must leave no trace in the log.
	std::remove("vehicles/u5/store.pcx");
	std::string list;
	for (int i = 1; i <= 6; ++i) list += Entry("u" + std::to_string(i), i);
	WriteList("vehicles", list);
	LogRestart();
	EXPECT_EQ(-1, LoadVehicles());
	EXPECT_EQ(4, gVehicleTypeCount);
	EXPECT_EQ(4u, gVehicleTypes.size());

	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(kMissingGfxError, lines.back()) << "the failed type's error ends the load";
	int folder = 0;
	// Seven slots let the folder numbers 1 to 6 be used as indexes; slot 0 stays unused.
	std::vector<int> lines_of(7, 0);
	std::vector<std::string> missing_frames[7];
	for (const std::string& line : lines) {
		const int named = FolderNamed(line);
		if (!named) continue;
		EXPECT_GE(named, folder) << "a line of u" << named << " after one of u" << folder << ": " << line;
		// Keeps the highest folder seen so far, so each line that comes too late is measured
		// against it and reported, not just the first.
		folder = std::max(folder, named);
		++lines_of[size_t(named)];
		const size_t frame = line.find("img");
		if (line.rfind("(WW): Couldn't open", 0) == 0 && frame != std::string::npos) {
			// Cuts the line down to the file name, such as "img1_02.pcx", to compare it with the
			// expected list whatever path stands before it.
			missing_frames[named].push_back(line.substr(frame));
		}
	}
	// u5 is included: the lines of the failed type up to its failure belong in the log.
	for (int i = 1; i <= 5; ++i) EXPECT_GT(lines_of[size_t(i)], 30) << "u" << i;
	EXPECT_EQ(0, lines_of[6]) << "nothing of the type after the one that failed";
	for (const int i : {2, 4}) {
		std::vector<std::string> expected;
		for (int d = 0; d < 8; ++d) {
			for (int k = 0; k < 13; ++k) {
				char name[32];
				std::snprintf(name, sizeof(name), "img%d_%02d.pcx", d, k);
				if ((d + k) % 3 == 0) expected.push_back(name);
			}
		}
		EXPECT_EQ(expected, missing_frames[i]) << "the frames of u" << i << " in the order they are read";
	}
	// SetUp and TearDown of this class leave EnableDebug alone, so the test puts it back itself.
	gSettings.EnableDebug = false;
}

// A strip must be wider than 128 pixels to count: 128 gives 0, but 129 gives 129 / 64 = 2, rounded
// down, and 192 gives 3. Number 4 stays at 0 even with 256 pixels, where number 1 gets 4.
TEST_F(UnitTypesTest, BuildingPictureStripsGiveTheirFrameCount) {
	const struct {
		int number;
		int width;
		int height;
		int frames;
	} cases[] = {{1, 256, 64, 4}, {2, 128, 64, 0}, {5, 192, 64, 3}, {6, 129, 64, 2}, {4, 256, 64, 0}};
	std::string list;
	for (const auto& c : cases) {
		WriteBuilding("b" + std::to_string(c.number), c.number, c.width, c.height);
		list += Entry("b" + std::to_string(c.number), c.number);
	}
	WriteList("buildings", list);
	ASSERT_EQ(1, LoadBuildings());
	for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
		EXPECT_EQ(cases[i].frames, gBuildingTypes[i].data.frame_count) << cases[i].width;
	}
}

TEST_F(UnitTypesTest, SpecialBuildingsAreNoted) {
	// The order matters, as the mine and bridgehead globals hold table positions and not type
	// numbers. Number 21 stands at position 2, so gLandMineType is 2, and number 29 at position 3
	// gives gSeaMineType 3.
	const int numbers[] = {4, 28, 21, 29, 22, 8, 33, 2};
	std::string list;
	for (int number : numbers) {
		WriteBuilding("b" + std::to_string(number), number);
		list += Entry("b" + std::to_string(number), number);
	}
	for (const char* file : {"dirt_big.pcx", "dirt_big_shw.pcx", "dirt_small.pcx", "dirt_small_shw.pcx"}) {
		WritePcx(std::string("buildings/") + file, 64, 64);
	}
	WriteList("buildings", list);
	ASSERT_EQ(1, LoadBuildings());
	// Compares pointers: the global is the very surface held in the table, not a copy of it.
	EXPECT_EQ(gBuildingTypes[0].img, gConnectorImage);
	EXPECT_EQ(gBuildingTypes[0].shw, gConnectorShadow);
	EXPECT_EQ(gBuildingTypes[1].img, gRoadImage);
	EXPECT_EQ(kMagenta, gRoadImage->format->colorkey);
	EXPECT_EQ(kMagenta, gConnectorImage->format->colorkey);
	// Number 21 is keyed on white, unlike the connector and the road.
	EXPECT_EQ(0xFFFFFFu, gBuildingTypes[2].img->format->colorkey);
	EXPECT_EQ(2, gLandMineType);
	EXPECT_EQ(3, gSeaMineType);
	EXPECT_EQ(4, gBridgeheadMineType);
	EXPECT_EQ(5, gBridgeheadType8);
	EXPECT_EQ(6, gBridgeheadType33);
	for (SDL_Surface* rubble : {gDirtBig, gDirtBigOrg, gDirtBigShw, gDirtBigShwOrg, gDirtSmall, gDirtSmallOrg,
	                            gDirtSmallShw, gDirtSmallShwOrg}) {
		EXPECT_NE(nullptr, rubble);
	}
	EXPECT_EQ(50, gDirtSmallShw->format->alpha);
	EXPECT_EQ(LOAD_RUNNING, gLoadStatus);

	// Without the rubble the step still ends, but the start-up fails.
	for (const char* file : {"dirt_big.pcx", "dirt_big_shw.pcx", "dirt_small.pcx", "dirt_small_shw.pcx"}) {
		std::remove((std::string("buildings/") + file).c_str());
	}
	// Loading again without clearing first must not keep old rubble: the shadow loaded before is
	// null afterwards. The return value is still 1, so a caller learns of this failure only from
	// gLoadStatus.
	ASSERT_EQ(1, LoadBuildings());
	EXPECT_EQ(nullptr, gDirtSmallShw);
	EXPECT_EQ(LOAD_FAILED, gLoadStatus);
	EXPECT_EQ(0, gBuildingTypes[7].data.is_walkable);
}

TEST_F(UnitTypesTest, NamesComeFromTheLanguageDocument) {
	// Holds an entry for a type that is not loaded, a comment between entries, an entry without a
	// localized name and a type listed twice. The doubled backslash puts a backslash and an "n"
	// into the XML, which the loader turns into a line break.
	gLanguageDoc.Parse(
		"<ORV_Language_File><Text/><Units>"
		"<Vehicle ID='0 9' ENG='Nobody' localized='Niemand'>x</Vehicle>"
		"<!-- comment -->"
		"<Vehicle ID='0 1' ENG='Scout' localized='Kundschafter'>Fast\\nand light</Vehicle>"
		"<Vehicle ID='0 2' ENG='Tank'/>"
		"<Building ID='1 1' ENG='Plant' localized='Kraftwerk'>Makes energy</Building>"
		"<Building ID='1 1' ENG='Power Plant' localized='Grosskraftwerk'/>"
		"</Units></ORV_Language_File>");
	WriteVehicle("v1", 1, "<Description>own</Description>");
	WriteVehicle("v2", 2, "<Description>own</Description>");
	WriteList("vehicles", Entry("v1", 1) + Entry("v2", 2));
	WriteBuilding("b1", 1);
	WriteList("buildings", Entry("b1", 1));
	// The second plant entry wins for the name; having no text, it keeps the first one's.
	const struct {
		// "ENG" picks the ENG attribute, and "GER" picks localized. Tank has no localized name, so
		// in the second row the name from data.xml, "v2", remains.
		const char* language;
		const char* scout;
		const char* tank;
		const char* plant;
	} cases[] = {{"ENG", "Scout", "Tank", "Power Plant"}, {"GER", "Kundschafter", "v2", "Grosskraftwerk"}};
	for (const auto& c : cases) {
		gSettings.Language = c.language;
		ASSERT_EQ(1, LoadVehicles());
		ASSERT_EQ(1, LoadBuildings());
		EXPECT_STREQ(c.scout, gVehicleTypes[0].data.name);
		EXPECT_EQ("Fast\nand light", gVehicleTypes[0].text);
		EXPECT_STREQ(c.tank, gVehicleTypes[1].data.name);
		EXPECT_EQ("own", gVehicleTypes[1].text);  // an entry without text keeps the description
		EXPECT_STREQ(c.plant, gBuildingTypes[0].data.name);
		EXPECT_EQ("Makes energy", gBuildingTypes[0].text);
	}
	LoadUnitNames(0, 7, true);  // no such type: nothing happens
	EXPECT_STREQ("Kundschafter", gVehicleTypes[0].data.name_text);
}

TEST_F(UnitTypesTest, AVehicleWithoutVideoHasNoPathToOpen) {
	WriteVehicle("filmed", 1);
	// The content is no real video, yet the load succeeds and the path is set: at this point only
	// the file's presence counts.
	WriteFile("vehicles/filmed/video.flc", "not a video");
	WriteVehicle("plain", 2);
	WriteList("vehicles", Entry("filmed", 1) + Entry("plain", 2));
	ASSERT_EQ(1, LoadVehicles());
	EXPECT_EQ("vehicles\\filmed\\video.flc", gVehicleTypes[0].FLCFile);
	EXPECT_EQ("", gVehicleTypes[1].FLCFile);
	int error = 0;
	// With the empty path, opening must end in a null result and an error code that the caller can
	// handle.
	EXPECT_EQ(nullptr, FlicOpen(OpenRWops(gVehicleTypes[1].FLCFile, "rb"), &error));
	EXPECT_EQ(FLIC_SDL_ERROR, error);
}

TEST_F(UnitTypesTest, TheGeneratedTreeLoadsCompletely) {
	const std::string tree = ORV_TREE_DIR;
	// The streams are opened only to see whether both lists exist. Without a generated tree the
	// test is skipped, not failed.
	if (!std::ifstream(tree + "/vehicles/vehicles.xml") || !std::ifstream(tree + "/buildings/buildings.xml")) {
		GTEST_SKIP() << "no generated tree at " << tree;
	}
	ASSERT_TRUE(LoadTreeTypes("ENG"));
	EXPECT_EQ(LOAD_RUNNING, gLoadStatus);
	EXPECT_GT(gVehicleTypeCount, 0);
	EXPECT_GT(gBuildingTypeCount, 0);
	// Comparing with an empty vector instead of asking empty() makes a failure print the offending
	// lines.
	EXPECT_EQ(std::vector<std::string>(), LogLines("(EE)"));
	EXPECT_EQ(std::vector<std::string>(), LogLines("(WW): Can't read"));
	EXPECT_EQ(std::vector<std::string>(), LogLines("(WW): ID"));
	EXPECT_EQ(std::vector<std::string>(), LogLines("(WW): unit with id"));
	EXPECT_EQ(std::vector<std::string>(), LogLines(kMissingGfxWarning));
	for (const VehicleType& type : gVehicleTypes) {
		EXPECT_STRNE("unknown", type.data.name) << type.nr;
		EXPECT_EQ(0, type.data.ID.first);
		for (SDL_Surface* picture : type.img) EXPECT_NE(nullptr, picture);
		// The portraits are only blitted onto the screen buffer: held at 8 bits.
		for (const SDL_Surface* portrait : {type.info, type.storage}) {
			ASSERT_NE(nullptr, portrait) << type.nr;
			EXPECT_EQ(8, portrait->format->BitsPerPixel) << type.nr;
		}
		// At the full size the drawn pictures are their originals' pixels, held once.
		for (int d = 0; d < 8 && !type.data.Animations_Movement; d++) {
			EXPECT_TRUE(SharesPixels(type.img[d], type.img_org[d])) << type.nr;
		}
	}
	for (const BuildingType& type : gBuildingTypes) {
		EXPECT_STRNE("unknown", type.data.name) << type.nr;
		EXPECT_EQ(1, type.data.ID.first);
		EXPECT_TRUE(SharesPixels(type.img, type.img_org)) << type.nr;
		for (const SDL_Surface* portrait : {type.info, type.video}) {
			// A building may lack its video portrait, so the depth is checked only where a
			// portrait exists; info is then required below.
			if (portrait) {
				EXPECT_EQ(8, portrait->format->BitsPerPixel) << type.nr;
			}
		}
		EXPECT_NE(nullptr, type.info) << type.nr;
	}
	EXPECT_NE(nullptr, gConnectorImage);
	EXPECT_NE(nullptr, gRoadImage);
	EXPECT_NE(nullptr, gDirtBig);
	EXPECT_NE(gLandMineType, gSeaMineType);
}

}  // namespace
