// Map files: the ".WRL" tile maps with their own terrain pictures, the own format naming
// the terrain types of "terrain.xml", the switch between the two terrain tables, names
// that must not leave the maps folder, broken files of both kinds, and the generated maps.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/settings.h"
#include "tests/world/map_file_builder.h"
#include "tests/world/world_fixture.h"
#include "world/game_map.h"
#include "world/terrain_tables.h"

namespace {

/// The table a "terrain.xml" would give: sea 0, grass 1, shore 2, rock 3.
const char* const kXmlNames[] = {"sea", "grass", "shore", "rock"};

// Fixture that gives each test the four-entry table above. AddTerrain runs in the order of
// kXmlNames, and the numbers the tests expect in map.terrain, such as 3 for rock, are positions in
// that order, so a further entry has to go at the end. A test may add a fifth entry itself, as the
// one on name length does; XmlTableActive is false from then on.
class MapFilesTest : public WorldTest {
protected:
	void SetUp() override {
		WorldTest::SetUp();
		AddTerrain("sea", 1, 0, 0);
		AddTerrain("grass", 0, 0, 0);
		AddTerrain("shore", 0, 1, 0);
		AddTerrain("rock", 0, 0, 1);
	}
	/// True when the active table is the "terrain.xml" one above.
	static bool XmlTableActive() {
		// The count and the vector are two separate variables, so both must say 4.
		if (gTerrainTypeCount != 4 || gTerrainTypes.size() != 4u) return false;
		for (int i = 0; i < 4; ++i) {
			// The count alone can't tell the tables apart: five.WRL below also yields four
			// entries. Entries made from a tile map have empty names, so the names settle it.
			if (gTerrainTypes[size_t(i)].name != kXmlNames[i]) return false;
		}
		return true;
	}
};

/// The colour of palette index i as the surfaces hold it.
Uint32 PaletteRgb(int i) {
	// Red sits in the highest of the three bytes: index 10 is {10, 245, 30} and gives 0x0AF51E.
	// Index 255 comes closest to the see-through key 0xFF00FF with 0xFF00FD, so no palette colour
	// can be mistaken for the key.
	const WrlColour c = WrlPaletteColour(i);
	return Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
}

/// True when the map holds a valid set of fields whose terrain indices all name entries.
bool MapIsValid(const GameMap& map) {
	// The pointers are tested before the loop reads through them, and the size is bounded before
	// it is squared. The edges 15 and 257, just outside these bounds, are among the broken files
	// below.
	if (!map.terrain || !map.fields || !map.resources || map.size < 16 || map.size > 256) return false;
	for (int i = 0; i < map.size * map.size; ++i) {
		// With an empty terrain table there is no upper bound to test, and just negative indices
		// fail.
		if (map.terrain[i] < 0 || (gTerrainTypeCount > 0 && map.terrain[i] >= gTerrainTypeCount)) return false;
	}
	return true;
}

/// An own-format map of the given size whose grid holds id(x, y).
std::string OwnMap(int size, int default_terrain, int (*id)(int, int),
	const std::vector<std::pair<int, std::string>>& pairs) {
	// x runs fastest, so field (x, y) lands at y * size + x, the index the tests use on
	// map.terrain. Since id is a plain function pointer, a lambda passed for it can't capture
	// anything.
	std::vector<int> grid;
	for (int y = 0; y < size; ++y) {
		for (int x = 0; x < size; ++x) grid.push_back(id(x, y));
	}
	return OwnMapBytes(size, default_terrain, grid, pairs);
}

/// A grid of id 1 everywhere.
int AllOne(int, int) {
	return 1;
}

// Ten tiles become eight terrain entries. The run of water tiles 2, 3 and 4 (type byte 1) is
// folded into entry 0 as three frames, and the other seven tiles follow in file order from entry 1
// on: tile 0 is entry 1, tile 1 is entry 2, tile 5 is entry 3 and tile 9 is entry 7.
TEST_F(MapFilesTest, WrlExampleOfTheFormat) {
	WrlFile file;
	file.width = file.height = 64;
	file.count = 10;
	file.types = {0, 0, 1, 1, 1, 2, 3, 0, 0, 0};
	// The factor 3 shifts the pattern from row to row, so a grid read with rows swapped or x and y
	// exchanged gives wrong terrain.
	file.tile_at = [](int x, int y) { return (x + 3 * y) % 10; };
	WriteFile("maps/example.WRL", WrlBytes(file));
	GameMap map;
	ASSERT_TRUE(map.LoadMap("example.WRL"));
	EXPECT_EQ(map.file_name, "example.WRL");
	EXPECT_EQ(map.size, 64);
	EXPECT_EQ(map.default_terrain, 0);
	ASSERT_EQ(gTerrainTypeCount, 8);
	ASSERT_EQ(gTerrainTypes.size(), 8u);
	EXPECT_EQ(map.terrain_list.count, 8);
	const TerrainType& water = gTerrainTypes[0];
	EXPECT_EQ(water.frames, 3);
	EXPECT_EQ(water.water, 1);
	// The three water frames lie side by side in one surface: 3 * 64 = 192 pixels.
	EXPECT_EQ(water.surface_original->w, 192);
	// Type byte 2 sets coast (tile 5, entry 3) and type byte 3 sets blocked (tile 6, entry 4).
	const struct {
		int coast, blocked;
	} flags[8] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
	for (int i = 0; i < 8; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(gTerrainTypes[size_t(i)].coast, flags[i].coast);
		EXPECT_EQ(gTerrainTypes[size_t(i)].blocked, flags[i].blocked);
		EXPECT_EQ(gTerrainTypes[size_t(i)].water, i == 0 ? 1 : 0);
		EXPECT_EQ(gTerrainTypes[size_t(i)].name, "");
		// The map's list holds pointers into the global table, in table order for a tile map.
		EXPECT_EQ(map.terrain_list[i], &gTerrainTypes[size_t(i)]);
		if (i > 0) {
			EXPECT_EQ(gTerrainTypes[size_t(i)].frames, 1);
		}
	}
	const int kTerrainOfTile[10] = {1, 2, 0, 0, 0, 3, 4, 5, 6, 7};
	// Mismatches are summed and tested once, so a broken loader gives one failure instead of up to
	// 4096.
	int wrong = 0;
	for (int y = 0; y < 64; ++y) {
		for (int x = 0; x < 64; ++x) wrong += map.terrain[y * 64 + x] != kTerrainOfTile[(x + 3 * y) % 10];
	}
	EXPECT_EQ(wrong, 0);
	// Tile 6 is the blocked one.
	EXPECT_EQ(map.terrain[0 * 64 + 6], 4);
	EXPECT_TRUE(WrlTerrainTableActive());
}

// Marks one row of the grid and one row of the pixels, so that a loader which forgets to turn
// either upside down is caught. With the default types, tile 0 (land) becomes terrain 1 and tile 2
// (coast) becomes terrain 2.
TEST_F(MapFilesTest, WrlRowsRunBottomUp) {
	WrlFile file;
	file.tile_at = [](int, int y) { return y == 15 ? 2 : 0; };
	file.pixel = [](int, int, int y) { return y == 63 ? 10 : 20; };
	// Offsets for a 16 x 16 map: the header takes 9 bytes, the byte grid 256 and the 16-bit grid
	// 512. The 16-bit grid therefore starts at 9 + 256, the tile count at 9 + 768 and the pixels
	// of tile 0 two bytes later. Both asserts test the writer, so a failure further down points at
	// the loader.
	const std::string bytes = WrlBytes(file);
	// The first entry of the stored grid is the bottom row's.
	ASSERT_EQ(bytes[9 + 256], 2);
	// The first stored row of tile 0 is its bottom row.
	ASSERT_EQ(bytes[9 + 768 + 2], 10);
	WriteFile("maps/rows.WRL", bytes);
	GameMap map;
	ASSERT_TRUE(map.LoadMap("rows.WRL"));
	// y = 15 is the bottom row in memory too, because the map counts its rows from the top.
	EXPECT_EQ(map.terrain[15 * 16 + 3], 2);
	EXPECT_EQ(map.terrain[0 * 16 + 3], 1);
	SDL_Surface* const land = gTerrainTypes[1].surface_original;
	EXPECT_EQ(RgbAt(land, 5, 63), PaletteRgb(10));
	EXPECT_EQ(RgbAt(land, 5, 0), PaletteRgb(20));
}

// On a land tile, palette indices 96 and 100 to 107 turn into the key colour and make the entry an
// overlay. The same indices on water are ordinary colours. The coast tile has none of them and
// stays without a colour key.
TEST_F(MapFilesTest, WrlOverlayPixelsShowTheDefaultTerrain) {
	WrlFile file;
	// Tiles 0 (land) and 1 (water) carry see-through values and index 96; tile 2 none.
	file.pixel = [](int tile, int x, int) { return tile == 2 ? 40 : x < 8 ? 100 + x : x < 16 ? 96 : 40; };
	WriteFile("maps/reef.WRL", WrlBytes(file));
	GameMap map;
	ASSERT_TRUE(map.LoadMap("reef.WRL"));
	const TerrainType& land = gTerrainTypes[1];
	const TerrainType& water = gTerrainTypes[0];
	const TerrainType& coast = gTerrainTypes[2];
	EXPECT_EQ(land.overlay, 1);
	EXPECT_EQ(water.overlay, 0);
	EXPECT_EQ(coast.overlay, 0);
	// x = 0 holds index 100 and x = 10 holds index 96; x = 20 is an opaque pixel with index 40.
	EXPECT_EQ(RgbAt(land.surface_original, 0, 0), 0xFF00FFu);
	EXPECT_EQ(RgbAt(land.surface_original, 10, 0), 0xFF00FFu);
	EXPECT_EQ(RgbAt(land.surface_original, 20, 0), PaletteRgb(40));
	EXPECT_EQ(RgbAt(water.surface_original, 0, 0), PaletteRgb(100));
	EXPECT_EQ(RgbAt(water.surface_original, 10, 0), PaletteRgb(96));
	EXPECT_EQ(land.surface->format->colorkey, 0xFF00FFu);
	// The shaded surfaces have a key of their own, so a keyed pixel has to be converted when the
	// shaded copy is made.
	EXPECT_EQ(land.shaded->format->colorkey, kShadedKeyColour);
	EXPECT_EQ(land.shaded_original->format->colorkey, kShadedKeyColour);
	EXPECT_EQ(coast.surface->flags & SDL_SRCCOLORKEY, 0u);
	// Drawn over a field, the see-through pixels leave the field's colour, in sight or not.
	SDL_Surface* const field = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
	SDL_Surface* const drawn[] = {land.surface, land.shaded, land.shaded_original};
	for (SDL_Surface* source : drawn) {
		// The field is refilled before each blit, or the pixels of the surface drawn before would
		// still be there. The three samples are x = 3 (index 103), x = 12 (index 96) and x = 30
		// (opaque).
		SDL_FillRect(field, nullptr, 0x123456);
		SDL_BlitSurface(source, nullptr, field, nullptr);
		EXPECT_EQ(RgbAt(field, 3, 30), 0x123456u);
		EXPECT_EQ(RgbAt(field, 12, 30), 0x123456u);
		EXPECT_NE(RgbAt(field, 30, 30), 0x123456u);
	}
	SDL_FreeSurface(field);
}

// File ids are free numbers that the pairs translate into table indices by name. Field (1, 1) has
// product 1 and the even sum 2, so it gets id 11, "rock", terrain 3. Field (1, 4) has product 4
// and the odd sum 5, so it gets id 3, "sea", terrain 0.
TEST_F(MapFilesTest, OwnFormatReadsGridPairsAndDefault) {
	const auto id = [](int x, int y) { return (x * y) % 3 == 0 ? 7 : (x + y) % 2 ? 3 : 11; };
	std::vector<int> grid;
	for (int y = 0; y < 20; ++y) {
		for (int x = 0; x < 20; ++x) grid.push_back(id(x, y));
	}
	WriteFile("maps/round.map", OwnMapBytes(20, 2, grid, {{7, "grass"}, {3, "sea"}, {11, "rock"}}));
	GameMap map;
	// A leftover resource, which a successful load has to clear.
	map.resources[0].value = 5;
	ASSERT_TRUE(map.LoadMap("round.map"));
	EXPECT_EQ(map.error_text, "");
	EXPECT_EQ(map.file_name, "round.map");
	EXPECT_EQ(map.size, 20);
	EXPECT_EQ(map.default_terrain, 2);
	ASSERT_EQ(map.terrain_list.count, 3);
	// The list follows the order of the pairs in the file, not that of the table: grass, sea,
	// rock.
	EXPECT_EQ(map.terrain_list[0], &gTerrainTypes[1]);
	EXPECT_EQ(map.terrain_list[1], &gTerrainTypes[0]);
	EXPECT_EQ(map.terrain_list[2], &gTerrainTypes[3]);
	int wrong = 0;
	for (int y = 0; y < 20; ++y) {
		for (int x = 0; x < 20; ++x) {
			const int expected = id(x, y) == 7 ? 1 : id(x, y) == 3 ? 0 : 3;
			wrong += map.terrain[y * 20 + x] != expected;
		}
	}
	EXPECT_EQ(wrong, 0);
	EXPECT_EQ(map.resources[0].value, 0);
	EXPECT_TRUE(XmlTableActive());
}

TEST_F(MapFilesTest, OwnFormatIdZeroIsLookedUpLikeAnyOtherFromTheFirstField) {
	// Id 0 names rock (terrain 3), also on the very first field and after other ids.
	std::vector<int> grid(256, 0);
	grid[1] = 5;
	WriteFile("maps/zero.map", OwnMapBytes(16, 0, grid, {{0, "rock"}, {5, "sea"}}));
	GameMap map;
	ASSERT_TRUE(map.LoadMap("zero.map"));
	EXPECT_EQ(map.terrain[0], 3);
	EXPECT_EQ(map.terrain[1], 0);
	EXPECT_EQ(map.terrain[2], 3);
	EXPECT_EQ(map.terrain[255], 3);
	// A first field naming id 0 without a pair is refused as any other unpaired id.
	WriteFile("maps/unpaired.map", OwnMapBytes(16, 0, std::vector<int>(256, 0), {{5, "sea"}}));
	GameMap refused;
	EXPECT_FALSE(refused.LoadMap("unpaired.map"));
}

// Both pairs use id 1. The fields take the first name, rock, while terrain_list still gets an
// entry for each pair.
TEST_F(MapFilesTest, OwnFormatFirstPairOfAnIdCounts) {
	WriteFile("maps/twice.map", OwnMap(16, 0, AllOne, {{1, "rock"}, {1, "sea"}}));
	GameMap map;
	ASSERT_TRUE(map.LoadMap("twice.map"));
	EXPECT_EQ(map.terrain[0], 3);
	EXPECT_EQ(map.terrain[255], 3);
	EXPECT_EQ(map.terrain_list.count, 2);
}

// A name may have 107 characters before its terminating zero; 108 are refused. The long name is
// added as the fifth terrain, hence index 4, so the accepted file can't fail for an unknown name.
TEST_F(MapFilesTest, OwnFormatNameOfTheLongestLengthIsRead) {
	const std::string longest(107, 'n');
	AddTerrain(longest, 0, 0, 0);
	WriteFile("maps/long.map", OwnMap(16, 0, AllOne, {{1, longest}}));
	WriteFile("maps/longer.map", OwnMap(16, 0, AllOne, {{1, longest + "n"}}));
	GameMap map;
	ASSERT_TRUE(map.LoadMap("long.map"));
	EXPECT_EQ(map.terrain[0], 4);
	EXPECT_FALSE(map.LoadMap("longer.map"));
	EXPECT_EQ(map.error_text, "wrong format");
}

// The magic is tested before the map is touched. A wrong one keeps size, default and fields of the
// map loaded before, and just file_name and error_text change. Once the magic is right, a failure
// empties the map instead, as the broken files below show.
TEST_F(MapFilesTest, WrongMagicLeavesTheMapAsItWas) {
	WriteFile("maps/good.map", OwnMap(20, 1, AllOne, {{1, "rock"}}));
	std::string bad = OwnMap(16, 0, AllOne, {{1, "grass"}});
	bad[5] = 'X';
	WriteFile("maps/bad.map", bad);
	WriteFile("maps/short.map", "[Hvs");
	GameMap map;
	ASSERT_TRUE(map.LoadMap("good.map"));
	for (const char* name : {"bad.map", "short.map"}) {
		EXPECT_FALSE(map.LoadMap(name));
		EXPECT_EQ(map.error_text, "wrong format");
		EXPECT_EQ(map.file_name, name);
		EXPECT_EQ(map.size, 20);
		EXPECT_EQ(map.default_terrain, 1);
		// 399 is the last field of the 20 x 20 map, so the old grid is still there to its end.
		EXPECT_EQ(map.terrain[399], 3);
	}
}

// No field uses id 2, yet its unknown name is enough to refuse the file. The edge of 40 was
// already read by then, and the map still falls back to the empty 16 x 16 one.
TEST_F(MapFilesTest, UnknownTerrainLeavesAnEmptySmallMap) {
	WriteFile("maps/lava.map", OwnMap(40, 0, AllOne, {{1, "grass"}, {2, "lava"}}));
	GameMap map;
	EXPECT_FALSE(map.LoadMap("lava.map"));
	EXPECT_EQ(map.error_text, "terrain not found");
	EXPECT_TRUE(LogHas("(WW): terrain not found: lava"));
	EXPECT_EQ(map.size, 16);
	EXPECT_TRUE(MapIsValid(map));
	EXPECT_EQ(map.terrain_list.count, 0);
}

// Neither a missing file nor the failed load after it may reset the map: the edge stays at the 32
// of a new GameMap and the changed field survives. file_name still takes the name that was asked
// for.
TEST_F(MapFilesTest, MissingFilesLeaveTheMapAsItWas) {
	GameMap map;
	map.terrain[3] = 2;
	EXPECT_FALSE(map.LoadMap("none.map"));
	EXPECT_EQ(map.error_text, "file not found");
	EXPECT_FALSE(map.LoadMap("none.WRL"));
	EXPECT_TRUE(LogHas("(WW): Cannot load map file!"));
	EXPECT_EQ(map.file_name, "none.WRL");
	EXPECT_EQ(map.size, 32);
	EXPECT_EQ(map.terrain[3], 2);
}

// The same tile map bytes are stored under each name, so the result shows which reader was chosen.
// The own-format reader finds no magic of its own and reports "wrong format", while a tile map
// that loads leaves error_text alone. Just ".WRL" and ".wrl" count, dot included, and nothing need
// stand before the dot.
TEST_F(MapFilesTest, FormatIsChosenByTheExactEnding) {
	const struct {
		const char* name;
		bool tile_map;
	} cases[] = {{"a.WRL", true}, {"a.wrl", true}, {"a.Wrl", false}, {"a.map", false}, {"ab", false},
		{"WRL", false}, {".wrl", true}};
	const std::string bytes = WrlBytes(WrlFile());
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		WriteFile(std::string("maps/") + c.name, bytes);
		GameMap map;
		map.error_text = "before";
		EXPECT_EQ(map.LoadMap(c.name), c.tile_map);
		EXPECT_EQ(map.error_text, c.tile_map ? "before" : "wrong format");
		EXPECT_TRUE(MapIsValid(map));
	}
}

TEST_F(MapFilesTest, NamesThatLeaveTheMapsFolderAreRefused) {
	// A valid map is stored at several of the places the names lead to, including beside and below
	// the maps folder. A name that got through would therefore load, and the refusal can't be put
	// down to a missing file.
	const std::string good = OwnMap(16, 0, AllOne, {{1, "grass"}});
	WriteFile("own.map", good);
	WriteFile("maps/own.map", good);
	WriteFile("maps/sub/own.map", good);
	WriteFile("maps/own..map", good);
	const char* const names[] = {"../own.map", "sub/own.map", "sub\\own.map", "/tmp/own.map", "\\own.map",
		"C:own.map", "", "..", "own..map"};
	for (const char* name : names) {
		SCOPED_TRACE(name);
		GameMap map;
		EXPECT_FALSE(map.LoadMap(name));
		EXPECT_EQ(map.error_text, "file not found");
		EXPECT_EQ(map.size, 32);
		// A refused name and a missing file share one error text; the log line tells them apart.
		EXPECT_TRUE(LogHas(std::string("(WW): Map name refused: ") + name));
	}
	GameMap map;
	EXPECT_TRUE(map.LoadMap("own.map"));
}

// Loads both formats in turn on one map object, so each load has to replace the table the one
// before left behind, and loading the same own map twice must change nothing.
TEST_F(MapFilesTest, TerrainTableSwitchesWithTheFormat) {
	WriteFile("maps/own.map", OwnMap(16, 2, [](int x, int) { return x % 2; }, {{0, "sea"}, {1, "rock"}}));
	WrlFile five;
	five.count = 5;
	// Water tiles 1 and 2 share one entry, so five tiles give four entries, the same number as the
	// "terrain.xml" table.
	five.types = {0, 1, 1, 2, 3};
	WriteFile("maps/small.WRL", WrlBytes(WrlFile()));
	WriteFile("maps/five.WRL", WrlBytes(five));
	GameMap map;
	const struct {
		const char* name;
		int count;
	} loads[] = {{"own.map", 4}, {"small.WRL", 3}, {"own.map", 4}, {"small.WRL", 3}, {"five.WRL", 4},
		{"own.map", 4}, {"own.map", 4}};
	for (const auto& load : loads) {
		SCOPED_TRACE(load.name);
		ASSERT_TRUE(map.LoadMap(load.name));
		EXPECT_EQ(gTerrainTypeCount, load.count);
		EXPECT_EQ(XmlTableActive(), load.count == 4 && load.name[0] == 'o');
		EXPECT_TRUE(MapIsValid(map));
		for (int i = 0; i < map.terrain_list.count; ++i) {
			const TerrainType* const entry = map.terrain_list[i];
			// A switch replaces the entries of the table, so a pointer kept from the previous one
			// would fall outside the vector's present range.
			EXPECT_TRUE(entry >= gTerrainTypes.data() && entry < gTerrainTypes.data() + gTerrainTypes.size());
		}
	}
	EXPECT_EQ(map.terrain[1], 3);
	EXPECT_EQ(map.default_terrain, 2);
	// A broken tile map keeps the table of the map before it.
	WriteFile("maps/broken.WRL", "WRL01");
	EXPECT_FALSE(map.LoadMap("broken.WRL"));
	EXPECT_TRUE(XmlTableActive());
}

/// One broken own-format file and the error it must give.
struct BrokenOwnMap {
	const char* what;
	std::string bytes;
	const char* error;
};

// Each file but the two with other names is held to "wrong format", and the right magic in front
// means that the map ends as an empty 16 x 16 one, whatever edge the file claims.
TEST_F(MapFilesTest, BrokenOwnFormatFilesFailCleanly) {
	const std::string good = OwnMap(16, 0, AllOne, {{1, "grass"}});
	const std::string magic = "[Hvs O.R.V.-Map-File]";
	// Each pair is valid and repeated ids are allowed, so the number of pairs is the one thing
	// that can refuse this file.
	std::vector<std::pair<int, std::string>> many(4097, {1, "grass"});
	// Offsets behind the cuts: the magic has 21 bytes, the size follows at 21, the default at 25
	// and the grid at 29, so 27 bytes end inside the default. The unterminated name is given with
	// its length 7 because its bytes contain zeros, where a plain literal would end.
	const BrokenOwnMap cases[] = {
		{"magic only", magic, "wrong format"},
		{"size cut off", magic + "\x10\x00", "wrong format"},
		{"default cut off", good.substr(0, 27), "wrong format"},
		{"size 15", OwnMap(15, 0, AllOne, {{1, "grass"}}), "wrong format"},
		{"size 257", OwnMapBytes(257, 0, {}, {{1, "grass"}}), "wrong format"},
		{"size -1", OwnMapBytes(-1, 0, {}, {}), "wrong format"},
		{"size huge", OwnMapBytes(0x7FFFFFFF, 0, {}, {}), "wrong format"},
		{"grid cut off", OwnMapBytes(16, 0, std::vector<int>(100, 1), {}), "wrong format"},
		{"no pairs", OwnMap(16, 0, AllOne, {}), "wrong format"},
		{"pair id cut off", good + "\x01\x00", "wrong format"},
		{"name unterminated", good + std::string("\x02\x00\x00\x00gra", 7), "wrong format"},
		{"name too long", OwnMap(16, 0, AllOne, {{1, std::string(300, 'g')}}), "wrong format"},
		{"id without a pair", OwnMap(16, 0, [](int x, int) { return x == 9 ? 2 : 1; }, {{1, "grass"}}),
			"wrong format"},
		{"default -1", OwnMap(16, -1, AllOne, {{1, "grass"}}), "wrong format"},
		{"default past the table", OwnMap(16, 4, AllOne, {{1, "grass"}}), "wrong format"},
		{"too many pairs", OwnMap(16, 0, AllOne, many), "wrong format"},
		{"unknown terrain", OwnMap(16, 0, AllOne, {{1, "Grass"}}), "terrain not found"},
		{"empty name", OwnMap(16, 0, AllOne, {{1, ""}}), "terrain not found"},
	};
	for (const BrokenOwnMap& c : cases) {
		SCOPED_TRACE(c.what);
		WriteFile("maps/broken.map", c.bytes);
		GameMap map;
		EXPECT_FALSE(map.LoadMap("broken.map"));
		EXPECT_EQ(map.error_text, c.error);
		EXPECT_EQ(map.size, 16);
		EXPECT_TRUE(MapIsValid(map));
		EXPECT_EQ(map.terrain_list.count, 0);
		EXPECT_EQ(map.default_terrain, 0);
	}
}

/// One broken ".WRL" file and the warning it must log.
struct BrokenWrl {
	const char* what;
	std::string bytes;
	const char* warning;
};

/// The small tile map (land, water, coast) changed by one edit.
std::string EditedWrl(void (*edit)(WrlFile&)) {
	WrlFile file;
	edit(file);
	return WrlBytes(file);
}

TEST_F(MapFilesTest, BrokenWrlFilesFailCleanly) {
	const std::string good = WrlBytes(WrlFile());
	const char* const broken = "(WW): Cannot load map file!";
	// Most cases change one field and let WrlBytes fill in the rest. For a count of 2000,
	// tiles_written = 3 keeps the file small instead of writing about 8 MB of pixels. The case
	// with 300 water tiles is complete; folded into one entry they would need a strip of 300 * 64
	// = 19200 pixels.
	const BrokenWrl cases[] = {
		{"empty", "", broken},
		{"header cut off", good.substr(0, 8), broken},
		{"not quadratic", EditedWrl([](WrlFile& f) { f.height = 20; }), "(WW): Map must be quadratic!"},
		{"edge 0", EditedWrl([](WrlFile& f) { f.width = f.height = 0; }), broken},
		{"edge -16", EditedWrl([](WrlFile& f) { f.width = f.height = -16; }), broken},
		{"edge 15", EditedWrl([](WrlFile& f) { f.width = f.height = 15; }), broken},
		{"edge 257", EditedWrl([](WrlFile& f) { f.width = f.height = 257; }), broken},
		{"no tiles", EditedWrl([](WrlFile& f) { f.count = 0; f.types = {}; }), broken},
		{"tile count -1", EditedWrl([](WrlFile& f) { f.count = -1; }), broken},
		{"tile count too large", EditedWrl([](WrlFile& f) { f.count = 2000; f.tiles_written = 3; }), broken},
		{"index not below the count", EditedWrl([](WrlFile& f) { f.tile_at = [](int x, int) { return x; }; }), broken},
		{"no water", EditedWrl([](WrlFile& f) { f.types = {0, 0, 2}; }), broken},
		{"tiles cut off", EditedWrl([](WrlFile& f) { f.tiles_written = 2; }), broken},
		{"type bytes cut off", EditedWrl([](WrlFile& f) { f.types = {0, 1}; }), broken},
		{"water run too long", EditedWrl([](WrlFile& f) { f.count = 300; f.types.assign(300, 1); }), broken},
	};
	for (const BrokenWrl& c : cases) {
		SCOPED_TRACE(c.what);
		// Cases share their warning texts, so the log starts afresh or a line from an earlier case
		// would satisfy the check.
		LogRestart();
		WriteFile("maps/broken.WRL", c.bytes);
		GameMap map;
		EXPECT_FALSE(map.LoadMap("broken.WRL"));
		EXPECT_TRUE(LogHas(c.warning));
		EXPECT_EQ(map.size, 16);
		EXPECT_TRUE(MapIsValid(map));
		EXPECT_EQ(map.terrain_list.count, 0);
		// A failed tile map must not leave its own terrain entries behind.
		EXPECT_TRUE(XmlTableActive());
	}
}

// The file has 13838 bytes: 779 up to the pixels, 3 * 4096 pixels, 768 palette bytes and 3 type
// bytes. Steps of 37 try 374 lengths from 0 to 13801, which reach into each of these sections.
TEST_F(MapFilesTest, EveryTruncationOfATileMapFails) {
	const std::string good = WrlBytes(WrlFile());
	int accepted = 0;
	for (size_t length = 0; length < good.size(); length += 37) {
		WriteFile("maps/cut.WRL", good.substr(0, length));
		GameMap map;
		accepted += map.LoadMap("cut.WRL");
		EXPECT_TRUE(MapIsValid(map)) << length;
	}
	EXPECT_EQ(accepted, 0);
	// One byte short, the last type byte is gone; the full file at the end proves that the cuts
	// were the reason for the failures.
	WriteFile("maps/cut.WRL", good.substr(0, good.size() - 1));
	GameMap map;
	EXPECT_FALSE(map.LoadMap("cut.WRL"));
	EXPECT_TRUE(XmlTableActive());
	WriteFile("maps/cut.WRL", good);
	EXPECT_TRUE(map.LoadMap("cut.WRL"));
}

TEST_F(MapFilesTest, GeneratedMapsOfTheTreeLoad) {
	const std::filesystem::path tree(ORV_TREE_DIR);
	ASSERT_TRUE(std::filesystem::is_directory(tree / "maps")) << tree;
	gSettings.maps_path = (tree / "maps").string();
	// The fixture's four entries must go first, as the maps name terrains of the tree's own table.
	ClearTerrain();
	ASSERT_EQ(LoadTerrain((tree / "terrain").string()), 1);
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(tree / "maps")) {
		const std::string name = entry.path().filename().string();
		const std::string ending = name.size() > 4 ? name.substr(name.size() - 4) : "";
		if (ending == ".map" || ending == ".WRL") names.push_back(name);
	}
	// A directory iterator gives no fixed order; sorting makes the sequence of table switches the
	// same on each run.
	std::sort(names.begin(), names.end());
	ASSERT_GE(names.size(), 10u);
	int tile_maps = 0;
	// Twice round, so every own map also follows a tile map.
	for (int round = 0; round < 2; ++round) {
		for (const std::string& name : names) {
			SCOPED_TRACE(name);
			GameMap map;
			ASSERT_TRUE(map.LoadMap(name)) << map.error_text;
			const std::string bytes = ReadFile((tree / "maps" / name).string());
			const bool tile_map = name.substr(name.size() - 4) == ".WRL";
			tile_maps += tile_map;
			// The expected edge is read from the file itself: at byte 5 after "WRL01", or at byte
			// 21 after the own magic. Two bytes suffice for the 32-bit size too, since a valid
			// edge is at most 256. The mask undoes the sign of char.
			const int edge = tile_map ? (bytes[5] & 0xFF) | (bytes[6] & 0xFF) << 8
			                          : (bytes[21] & 0xFF) | (bytes[22] & 0xFF) << 8;
			EXPECT_EQ(map.size, edge);
			EXPECT_TRUE(MapIsValid(map));
			EXPECT_GT(map.terrain_list.count, 0);
			EXPECT_LT(map.default_terrain, gTerrainTypeCount);
			EXPECT_EQ(WrlTerrainTableActive(), tile_map);
			// Raw materials find room on every generated planet.
			std::srand(unsigned(edge));
			map.PlaceResources(3, 3, 3, 3);
			int laid = 0;
			for (int i = 0; i < map.size * map.size; ++i) laid += map.resources[i].value > 0;
			// More than one field in 200 must hold something: on a 64 x 64 map 4096 / 200 = 20, so
			// at least 21 fields.
			EXPECT_GT(laid, map.size * map.size / 200);
		}
	}
	// Counted over both rounds, so one tile map in the folder is enough.
	EXPECT_GE(tile_maps, 2);
}

}  // namespace
