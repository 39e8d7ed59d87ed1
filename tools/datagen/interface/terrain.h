#pragma once
// Terrain pictures and "terrain.xml": seamless 64x64 land tiles, animated sea, blocked
// rock, and coast tiles whose water part is see-through so the animated sea shows.

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

/// Neighbour bits of a coast field: edges with land, and corners with land where both
/// edges beside them are water.
enum CoastBits {
	COAST_N = 1, COAST_E = 2, COAST_S = 4, COAST_W = 8,
	COAST_NE = 16, COAST_SE = 32, COAST_SW = 64, COAST_NW = 128,
};

/// The terrain kinds of the own maps, in the document order of "terrain.xml".
enum TerrainIndex {
	TERRAIN_SEA, TERRAIN_GRASS, TERRAIN_GRASS_DARK, TERRAIN_MEADOW, TERRAIN_DIRT, TERRAIN_SAND, TERRAIN_ROCK,
	TERRAIN_FIXED_COUNT  ///< the land variants follow, then a coast kind per coast shape in use
};

/// Pictures of every land kind: the plain one and the variants that the maps mix field by
/// field. All of a kind share their edges, so any two lie side by side without a seam.
constexpr int kLandVariants = 3;
/// The index in the kinds list of variant v (0 the plain kind) of a land kind.
int LandVariantIndex(TerrainIndex kind, int variant);

struct TerrainKind {
	std::string name;
	bool water = false, coast = false, blocked = false, overlay = false;
	int coast_bits = 0;
	Image picture; ///< 64 high, frames side by side
	Rgb mean;      ///< the field's colour on previews
};

/// Every terrain kind: the fixed ones, the land variants (named after their kind with "_2",
/// "_3", ...), then a coast kind for each shape in coast_shapes (sorted, no repeats). Coast
/// kinds are named "coast_" + two hex digits.
std::vector<TerrainKind> MakeTerrains(const std::vector<int>& coast_shapes);
/// "terrain.xml" for those kinds.
std::string TerrainXml(const std::vector<TerrainKind>& kinds);
/// Land texture sample used for both land tiles and the beaches of coast tiles.
Rgb SandAt(int x, int y);
/// One coast tile of a shape; water_key gives magenta water (for overlays) or opaque water.
Image CoastTile(int bits, bool water_key);
/// Frame f of n of the animated sea.
Image SeaFrame(int f, int n);
/// Variant v of a land kind's tile (0 the plain one).
Image LandTile(TerrainIndex kind, int variant = 0);
