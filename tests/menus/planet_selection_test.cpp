// The planet screen: the map list and its refusals, the name mapping, the paging, the
// previews of both map formats and the scripted choice of a map.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/string_list.h"
#include "menus/planet_selection.h"
#include "tests/menus/setup_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/world/map_file_builder.h"

namespace {

// Tests the planet screen at two levels: direct calls to its name, paging, list and preview
// functions, and whole runs of RunPlanetSelection driven by an InputScript. For a run, MakeMaps
// first writes a folder of small maps with its maps.xml; the test then queues clicks, hands the
// script over with Use and compares the returned file name, where an empty one means no map was
// chosen. What the screen draws can only be seen while it runs, so such checks sit in the script's
// on_pump callback and read pixels of gBuffer.
const int kOkX = 490, kBackX = 150, kButtonY = 454;
const int kBackArrow = 300, kForwardArrow = 330, kArrowY = 450;

/// A maps.xml naming the files.
std::string MapList(const std::vector<std::string>& files) {
	// The names go into the attribute as they are, without XML escaping, so a name with a quote or
	// an ampersand would give a list that does not parse.
	std::string xml = "<?xml version=\"1.0\" ?>\n<MapData>\n<MapList>\n";
	for (const std::string& f : files) xml += "<Map file=\"" + f + "\" />\n";
	return xml + "</MapList>\n</MapData>\n";
}

// Only the spellings ".WRL" and ".wrl" keep their name; the mixed "desert.Wrl" is treated like a
// picture name and becomes "desert.map". The three characters of "abc" hold no extension to swap
// and come back unchanged.
TEST(PlanetNames, FileForEntry) {
	const struct {
		const char* entry;
		const char* file;
	} cases[] = {
		{"Desert.WRL", "Desert.WRL"}, {"desert.wrl", "desert.wrl"}, {"desert.Wrl", "desert.map"},
		{"Island.bmp", "Island.map"}, {"a.bmp", "a.map"}, {"abc", "abc"},
	};
	for (const auto& c : cases) EXPECT_EQ(c.file, MapFileForEntry(c.entry)) << c.entry;
}

// The extension is dropped and the edge is shown twice, as maps are square. The markers of the
// selected map do not depend on the edge: with -1 only the brackets go.
TEST(PlanetNames, Captions) {
	EXPECT_EQ("> Island (112x112) <", PlanetCaption("Island.bmp", 112, true));
	EXPECT_EQ("Island (112x112)", PlanetCaption("Island.bmp", 112, false));
	EXPECT_EQ("Lost", PlanetCaption("Lost.bmp", -1, false)) << "edge unknown: the name alone";
	EXPECT_EQ("> Lost <", PlanetCaption("Lost.bmp", -1, true));
}

// The names come from a list file and end up in paths, so separators of both kinds, a colon and a
// leading dot are refused. Length is counted with the extension: "a.bm" has four characters and
// passes, "a.b" has three and does not.
TEST(PlanetNames, OnlyBareNamesOfFourCharactersOrMore) {
	const struct {
		const char* name;
		bool bare;
	} cases[] = {
		{"Island.bmp", true}, {"a.bm", true}, {"a.b", false}, {"", false}, {"../x.map", false},
		{"maps/x.bmp", false}, {"maps\\x.bmp", false}, {".hidden.bmp", false}, {"c:x.bmp", false},
	};
	for (const auto& c : cases) EXPECT_EQ(c.bare, IsBareMapName(c.name)) << c.name;
}

// A page shows eight slots in two rows of four, and an arrow moves by one row, so offsets go in
// fours. Forward needs an entry beyond the page: with 13 maps at offset 4 the page ends at entry
// 11 and entry 12 is left, with 10 maps nothing is.
TEST(PlanetPaging, ArrowsAndSlots) {
	const struct {
		int count, offset;
		bool back, forward;
	} pages[] = {
		{8, 0, false, false}, {9, 0, false, true}, {9, 4, true, false}, {10, 0, false, true},
		{10, 4, true, false}, {0, 0, false, false}, {13, 4, true, true},
	};
	for (const auto& p : pages) {
		EXPECT_EQ(p.back, PlanetBackEnabled(p.offset)) << p.count << "/" << p.offset;
		EXPECT_EQ(p.forward, PlanetForwardEnabled(p.count, p.offset)) << p.count << "/" << p.offset;
	}
	// Slots are 112 pixels square, 158 apart across and 197 down, from (25, 90). So x = 136 is the
	// last column of slot 0 and 137 lies in the gap. At offset 4 the point (341, 287) is slot 6,
	// entry 10, which a list of 10 does not have: -1.
	const struct {
		int x, y, offset, count, index;
	} slots[] = {
		{25, 90, 0, 10, 0}, {136, 201, 0, 10, 0}, {137, 201, 0, 10, -1}, {183, 90, 0, 10, 1},
		{499, 398, 0, 10, 7}, {25, 287, 4, 10, 8}, {183, 287, 4, 10, 9}, {341, 287, 4, 10, -1},
		{25, 90, 0, 0, -1}, {24, 90, 0, 10, -1},
	};
	for (const auto& s : slots) EXPECT_EQ(s.index, PlanetSlotAt(s.x, s.y, s.offset, s.count)) << s.x << "," << s.y;
}

class PlanetListTest : public SetupTest {};

TEST_F(PlanetListTest, MissingOrMalformedListIsRefused) {
	const struct {
		const char* content;  ///< null: no file
		const char* why;
	} cases[] = {
		{nullptr, "no file"},
		{"<MapData><MapList>", "cut off"},
		{"<Other><MapList><Map file=\"a.bmp\"/></MapList></Other>", "wrong root"},
		{"<MapData><Maps/></MapData>", "no MapList"},
		{"\xff\xfe\x00", "not XML at all"},
	};
	for (const auto& c : cases) {
		ClearLog();
		std::error_code ignored;
		// Each case starts without the maps.xml of the one before it.
		std::filesystem::remove_all("maps", ignored);
		if (c.content) WriteFile("maps/maps.xml", c.content);
		StringList names(20);
		EXPECT_FALSE(ReadMapList(kMapListPath, &names)) << c.why;
		// Counted before RunPlanetSelection, which is given the same bad list and could add a line
		// of its own.
		EXPECT_EQ(1, CountLogLines("Could not load maps.xml")) << c.why;
		// No script is set here: the screen has to give up by itself when there is no list.
		EXPECT_EQ("", RunPlanetSelection()) << c.why;
	}
}

// Three entries are refused and logged: the Map without a file attribute, "x" for its length and
// "../up.bmp" for its path. The XML comment and the loose text are passed over without a log line.
TEST_F(PlanetListTest, EntriesWithoutAPlainNameAreSkipped) {
	WriteFile("maps/maps.xml",
	          "<MapData><MapList><Map file=\"Isle.bmp\"/><!-- a note --><Map/>text<Map file=\"x\"/>"
	          "<Map file=\"../up.bmp\"/><Any file=\"Desert.WRL\"/></MapList></MapData>");
	ClearLog();
	StringList names(20);
	ASSERT_TRUE(ReadMapList(kMapListPath, &names));
	ASSERT_EQ(2, names.count);
	EXPECT_EQ("Isle.bmp", names.items[0]);
	EXPECT_EQ("Desert.WRL", names.items[1]) << "any element counts";
	EXPECT_EQ(3, CountLogLines("entry without a plain file name"));
}

// The type of each tile equals its row, so a picture built upside down would show 15 in row 0 and
// fail at the first pixel.
TEST_F(PlanetListTest, WrlMinimapIsReadBottomRowFirst) {
	WrlFile wrl;
	wrl.count = 16;
	wrl.types.assign(16, 0);
	wrl.tile_at = [](int, int y) { return y; };  // every field shows its row number
	WriteFile("Rows.WRL", WrlBytes(wrl));
	int edge = 0;
	SDL_Surface* picture = LoadWrlPreview("Rows.WRL", &edge);
	ASSERT_TRUE(picture);
	EXPECT_EQ(16, edge);
	EXPECT_EQ(16, picture->w);
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x) {
			const Uint8 index = static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x];
			ASSERT_EQ(y, index) << x << "," << y;
			const SDL_Color c = picture->format->palette->colors[index];
			// The index alone would not show a wrong palette, so the green part of the colour is
			// compared as well.
			ASSERT_EQ(WrlPaletteColour(y).g, c.g);
		}
	SDL_FreeSurface(picture);
}

TEST_F(PlanetListTest, BrokenWrlPreviewsAreRefused) {
	const struct {
		int width;
		int count;
		int tiles_written;
		// A 16 x 16 minimap alone takes 256 bytes, so keeping 200 cuts the file before the minimap
		// ends; keeping 6 cuts it inside the header.
		size_t cut;  ///< bytes kept, 0: all
		const char* why;
	} cases[] = {
		{0, 1, -1, 0, "edge 0"},       {-16, 1, -1, 0, "negative edge"}, {300, 1, -1, 0, "edge too large"},
		{15, 1, -1, 0, "edge below 16"}, {16, 1, -1, 6, "header cut off"}, {16, 1, -1, 200, "minimap cut off"},
		{16, 1, 0, 0, "tiles and palette missing"}, {16, -3, 0, 0, "negative tile count"},
		{16, 30000, 0, 0, "tile count beyond any map"},
	};
	for (const auto& c : cases) {
		WrlFile wrl;
		wrl.width = wrl.height = c.width;
		wrl.count = c.count;
		wrl.tiles_written = c.tiles_written;
		std::string bytes = WrlBytes(wrl);
		if (c.cut) bytes.resize(c.cut);
		WriteFile("Bad.WRL", bytes);
		ClearLog();
		// Starts at 0 so that the -1 expected below must have been written by the loader.
		int edge = 0;
		EXPECT_EQ(nullptr, LoadWrlPreview("Bad.WRL", &edge)) << c.why;
		EXPECT_EQ(-1, edge) << c.why;
		EXPECT_EQ(1, CountLogLines("Map preview refused")) << c.why;
	}
}

TEST_F(PlanetListTest, OwnMapEdge) {
	WriteFile("Good.map", OwnMapBytes(112, 0, {}, {}));
	WriteFile("Huge.map", OwnMapBytes(100000, 0, {}, {}));
	// Only one byte follows the header text. It is 0x70, or 112, a good edge by itself, so the
	// refusal shows that an incomplete number is not accepted.
	WriteFile("Short.map", "[Hvs O.R.V.-Map-File]\x70");
	// Long enough to hold an edge after the header, so it is the header text that gets it refused.
	WriteFile("Other.map", std::string("[Not a map file here!]") + std::string(8, '\x10'));
	EXPECT_EQ(112, ReadOwnMapEdge("Good.map"));
	EXPECT_EQ(-1, ReadOwnMapEdge("Huge.map"));
	EXPECT_EQ(-1, ReadOwnMapEdge("Short.map"));
	EXPECT_EQ(-1, ReadOwnMapEdge("Other.map"));
	EXPECT_EQ(-1, ReadOwnMapEdge("Missing.map"));
}

/// A map folder of count own-format maps named Map0.bmp .. with previews of their own
/// colour, plus whatever the test adds.
class PlanetScreenTest : public SetupTest {
protected:
	// Entries of extra are listed after the numbered maps, and no files are made for them; a test
	// that wants some writes them itself. The ASSERT inside needs a void function and on failure
	// leaves only this helper, not the calling test.
	void MakeMaps(int count, const std::vector<std::string>& extra = {}) {
		gSettings.maps_path = "maps";
		std::vector<std::string> files;
		std::filesystem::create_directories("maps");
		for (int i = 0; i < count; ++i) {
			const std::string name = "Map" + std::to_string(i);
			// Red tells the maps apart: entry 4 gives 0x500040. It stays within its byte up to i =
			// 14.
			SDL_Surface* preview = MakeSurface(112, 112, 0x100000 * Uint32(i + 1) + 0x40);
			ASSERT_EQ(0, SDL_SaveBMP(preview, ("maps/" + name + ".bmp").c_str()));
			WriteFile("maps/" + name + ".map", OwnMapBytes(32 + i, 0, {}, {}));
			files.push_back(name + ".bmp");
		}
		for (const std::string& f : extra) files.push_back(f);
		WriteFile("maps/maps.xml", MapList(files));
	}
};

TEST_F(PlanetScreenTest, SelectionSurvivesScrollingAndOkReturnsIt) {
	MakeMaps(10);
	InputScript script(400);
	script.Click(30, 95).Hold(1);                                   // Map0
	script.Click(kForwardArrow, kArrowY).Hold(1);                   // entries 4..9
	std::vector<Uint32> slot0;
	// The point (60, 130) lies inside slot 0. Every pass adds its colour and only the last one is
	// compared, after both clicks on the arrow.
	script.on_pump = [&](int) { slot0.push_back(Pixel(gBuffer, 60, 130)); };
	script.Click(kForwardArrow, kArrowY).Hold(1);                   // disabled: stays
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	EXPECT_EQ("Map0.map", RunPlanetSelection());
	ASSERT_FALSE(slot0.empty());
	// Had the second click scrolled too, slot 0 would show entry 8, which is 0x900040.
	EXPECT_EQ(0x500040u, slot0.back()) << "slot 0 shows entry 4 after one page forward";
}

TEST_F(PlanetScreenTest, BackArrowReturnsToTheFirstPage) {
	MakeMaps(9);
	InputScript script(400);
	// The same slot means another entry on each page: slot 0 at offset 4 is entry 4. The later
	// click on slot 1 at offset 0 then replaces that choice with entry 1.
	script.Click(kForwardArrow, kArrowY).Hold(1).Click(30, 95).Hold(1);  // entry 4
	script.Click(kBackArrow, kArrowY).Hold(1).Click(190, 95).Hold(1);    // entry 1
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	EXPECT_EQ("Map1.map", RunPlanetSelection());
}

TEST_F(PlanetScreenTest, OkWithNothingSelectedIsNotPressed) {
	MakeMaps(3);
	InputScript script(400);
	bool ok_pressed = false;
	// The pressed face shows only while the button is held, so a single sighting is kept for the
	// rest of the run.
	script.on_pump = [&](int) { ok_pressed = ok_pressed || Pixel(gBuffer, 395, 445) == face::kMenuDown; };
	script.Move(kOkX, kButtonY).Press().Hold(2).Release().Hold(2);
	// Slot 4 with three maps: a click there must not select anything.
	script.Move(30, 95 + 197).Press().Release().Hold(1);  // an empty slot of the second row
	script.Move(kBackX, kButtonY).Press().Release().Hold(2);
	Use(script);
	EXPECT_EQ("", RunPlanetSelection());
	EXPECT_FALSE(ok_pressed);
}

// Map0 is selected before the key, so the empty result shows that Escape drops a choice already
// made.
TEST_F(PlanetScreenTest, EscapeLeavesWithNothing) {
	MakeMaps(3);
	InputScript script(100);
	script.Click(30, 95).Hold(2).KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	EXPECT_EQ("", RunPlanetSelection());
}

TEST_F(PlanetScreenTest, MissingAndBrokenFilesLeaveTheirSlotsSafe) {
	// The list becomes Map0, Gone, Bad, Broken in slots 0 to 3, all on the first page, so the
	// screen meets each bad file as soon as it opens.
	MakeMaps(1, {"Gone.bmp", "Bad.WRL", "Broken.bmp"});
	WrlFile wrl;
	wrl.width = wrl.height = -5;
	WriteFile("maps/Bad.WRL", WrlBytes(wrl));
	// Starts with the signature of a bitmap, so the loader gets past that and fails on the rest.
	WriteFile("maps/Broken.bmp", "BM not really");
	WriteFile("maps/Broken.map", "short");
	InputScript script(400);
	script.Click(190, 95).Hold(1);  // Gone.bmp: empty slot, still selectable
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	// The name is returned although no such file exists; the caller has to cope with a map that
	// cannot be opened.
	EXPECT_EQ("Gone.map", RunPlanetSelection());
}

TEST_F(PlanetScreenTest, Screenshot) {
	if (!UseTreeLook()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	LinkTree("maps");
	gSettings.maps_path = "maps";
	InputScript script(400);
	script.Click(200, 150).Hold(1);
	// The pump numbers depend on the steps of the script: a step added or lengthened before them
	// changes what the pictures show.
	script.on_pump = [&](int pump) {
		if (pump == 3) {
			EXPECT_TRUE(SaveScreenshot(gBuffer, "setup/planet_selection"));
		}
		if (pump == 9) {
			EXPECT_TRUE(SaveScreenshot(gBuffer, "setup/planet_selection_page2"));
		}
	};
	script.Click(kForwardArrow, kArrowY).Hold(1);
	script.Move(kOkX, kButtonY).Press().Release().Hold(2);
	Use(script);
	// The click at (200, 150) falls into slot 1, so this name is tied to the second entry of the
	// tree's own maps.xml.
	EXPECT_EQ("Lagoon.map", RunPlanetSelection());
}

}  // namespace
