// The map itself: its sizes, that new fields start empty, the water test on every kind of
// terrain, and the four pictures a terrain type is made of.

#include <gtest/gtest.h>

#include "world/game_map.h"
#include "tests/world/world_fixture.h"

namespace {

// Exercises GameMap on its own: the default size, the clamping in NewMap, release and reuse,
// terrain lookup, and the building of a terrain type's surfaces. AddTerrain appends to the global
// gTerrainTypes, so the numbers written into map.terrain are indexes in the order of those calls.
// Fields lie in flat arrays of size * size entries, and one offset addresses the same field in
// each of them. A query for a field or terrain that does not exist is expected to answer false or
// null.
class GameMapTest : public WorldTest {};

/// True when every field of the map is terrain 0, empty, and without raw material.
bool AllFieldsEmpty(const GameMap& map) {
	for (int i = 0; i < map.size * map.size; ++i) {
		const MapField& f = map.fields[i];
		// Type and value of a resource are tested apart, because a reset that cleared only one of
		// them would leave half a deposit behind.
		if (map.terrain[i] != 0 || f.vehicle || f.plane || f.base_building || f.base_building_under ||
			f.top_building || f.reserviert || f.air_reserviert || map.resources[i].value ||
			map.resources[i].type != RESOURCE_NONE) {
			return false;
		}
	}
	return true;
}

TEST_F(GameMapTest, FreshMapIsThirtyTwoFieldsOfTerrainZero) {
	GameMap map;
	EXPECT_EQ(map.size, 32);
	ASSERT_NE(map.terrain, nullptr);
	EXPECT_TRUE(AllFieldsEmpty(map));
	EXPECT_EQ(map.default_terrain, 0);
	EXPECT_EQ(map.terrain_list.count, 0);
	EXPECT_EQ(map.file_name, "");
}

TEST_F(GameMapTest, NewMapClampsTheSizeAndEmptiesEveryField) {
	// Sizes below 16 rise to 16 and sizes above 256 fall to 256. 17 stays 17, so nothing is
	// rounded to a multiple.
	const struct {
		int asked, size;
	} cases[] = {{10, 16}, {300, 256}, {64, 64}, {16, 16}, {256, 256}, {17, 17}, {-4, 16}};
	GameMap map;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.asked);
		// Leave traces in the old fields, so emptiness is not an accident of fresh memory.
		map.terrain[0] = 3;
		map.resources[1].value = 9;
		map.resources[1].type = RESOURCE_GOLD;
		map.fields[2].reserviert = 1;
		map.default_terrain = 2;
		ASSERT_TRUE(map.NewMap(c.asked));
		EXPECT_EQ(map.size, c.size);
		EXPECT_EQ(map.default_terrain, 0);
		EXPECT_TRUE(AllFieldsEmpty(map));
	}
}

TEST_F(GameMapTest, ReleaseMapTwiceIsHarmless) {
	AddTerrain("sand", 0, 0, 0);
	GameMap map;
	map.terrain_list.Add(&gTerrainTypes[0]);
	map.ReleaseMap();
	EXPECT_EQ(map.terrain, nullptr);
	EXPECT_EQ(map.fields, nullptr);
	EXPECT_EQ(map.resources, nullptr);
	// The list only lets go of its entries: the type it pointed to stays in gTerrainTypes, whose
	// size is still 1 below.
	EXPECT_EQ(map.terrain_list.count, 0);
	map.ReleaseMap();
	EXPECT_EQ(map.terrain, nullptr);
	EXPECT_FALSE(map.IsWater(0, false));
	EXPECT_EQ(map.TerrainAt(0), nullptr);
	EXPECT_EQ(gTerrainTypes.size(), 1u);
	EXPECT_TRUE(map.NewMap(20));
	EXPECT_EQ(map.size, 20);
}

TEST_F(GameMapTest, IsWaterByTerrainAndCoastRule) {
	AddTerrain("land", 0, 0, 0);
	AddTerrain("water", 1, 0, 0);
	AddTerrain("coast", 0, 1, 0);
	GameMap map;
	map.terrain[1] = 1;
	map.terrain[2] = 2;
	// Coast counts as water unless not_coast is set, while real water ignores the flag. Offset 32
	// * 32 = 1024 is one past the last field, 1023.
	const struct {
		int offset;
		bool not_coast, water;
	} cases[] = {
		{0, false, false}, {0, true, false},  // land
		{1, false, true}, {1, true, true},    // water
		{2, false, true}, {2, true, false},   // coast
		{-1, false, false}, {32 * 32, false, false},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(map.IsWater(c.offset, c.not_coast), c.water) << c.offset << " " << c.not_coast;
	}
}

TEST_F(GameMapTest, TerrainIndexOutsideTheTableIsNoTerrain) {
	AddTerrain("land", 0, 0, 0);
	GameMap map;
	// With one type in the table, 1 is the first index past its end and -1 lies before its start.
	map.terrain[5] = 1;
	map.terrain[6] = -1;
	EXPECT_EQ(map.TerrainAt(0), &gTerrainTypes[0]);
	EXPECT_EQ(map.TerrainAt(5), nullptr);
	EXPECT_EQ(map.TerrainAt(6), nullptr);
	EXPECT_FALSE(map.IsWater(5, false));
}

TEST_F(GameMapTest, TerrainSurfacesFromAStrip) {
	AddTerrain("", 0, 0, 0);
	SDL_Surface* const strip = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 64, 32, 0, 0, 0, 0);
	SDL_FillRect(strip, nullptr, 0x80C040);
	ASSERT_TRUE(GameMap::MakeTerrainSurfaces(strip, 0, 128));
	const TerrainType& t = gTerrainTypes[0];
	SDL_Surface* const made[] = {t.surface, t.surface_original, t.shaded, t.shaded_original};
	for (SDL_Surface* surface : made) {
		ASSERT_NE(surface, nullptr);
		EXPECT_EQ(surface->w, 128);
		EXPECT_EQ(surface->h, 64);
		EXPECT_EQ(surface->format->BitsPerPixel, 32);
	}
	EXPECT_EQ(RgbAt(t.surface, 127, 63), 0x80C040u);
	EXPECT_EQ(RgbAt(t.surface_original, 0, 0), 0x80C040u);
	// About 205/255 of every component, at both ends of the strip.
	for (const int x : {0, 127}) {
		// In whole numbers 0x80 * 205 / 255 is 102 and 0xC0 gives 154; the margin of 2 leaves room
		// for rounding in the blend.
		const Uint32 dark = RgbAt(t.shaded, x, 10);
		EXPECT_NEAR(int(dark >> 16), 0x80 * 205 / 255, 2);
		EXPECT_NEAR(int(dark >> 8 & 0xFF), 0xC0 * 205 / 255, 2);
		EXPECT_EQ(RgbAt(t.shaded_original, x, 10), dark);
	}
	SDL_FreeSurface(strip);
}

TEST_F(GameMapTest, TerrainSurfacesRefuseWhatTheyCannotMake) {
	AddTerrain("", 0, 0, 0);
	SDL_Surface* const strip = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
	EXPECT_FALSE(GameMap::MakeTerrainSurfaces(strip, 1, 64));
	EXPECT_FALSE(GameMap::MakeTerrainSurfaces(strip, -1, 64));
	EXPECT_FALSE(GameMap::MakeTerrainSurfaces(strip, 0, 128));
	EXPECT_FALSE(GameMap::MakeTerrainSurfaces(nullptr, 0, 64));
	// The pointer is nulled after the free so that the call meets a missing overlay and not a
	// dangling one.
	SDL_FreeSurface(gGraphics.dim_overlay);
	gGraphics.dim_overlay = nullptr;
	EXPECT_FALSE(GameMap::MakeTerrainSurfaces(strip, 0, 64));
	// A refused call must leave the type without surfaces, even when the strip itself was good.
	EXPECT_EQ(gTerrainTypes[0].surface, nullptr);
	EXPECT_EQ(gTerrainTypes[0].shaded, nullptr);
	SDL_FreeSurface(strip);
}

}  // namespace
