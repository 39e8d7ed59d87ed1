#pragma once
// The square planet a game is played on: for every field a terrain, the units standing on
// it and the raw material in its ground. A field is addressed by its offset y * size + x;
// every per-field array is indexed by it. The map refers to units and terrain types, it
// owns neither: the players own the units, the terrain table owns the terrain types.

#include <cstdio>
#include <string>

#include <SDL.h>

#include "core/pointer_list.h"

class Building;
class Vehicle;
struct TerrainType;

/// What lies in the ground of a field.
enum ResourceType {
	RESOURCE_NONE = 0,
	RESOURCE_METAL = 1,
	RESOURCE_OIL = 2,
	RESOURCE_GOLD = 3,
};

/// The units on one field; a 2x2 unit is entered in all four fields of its square.
struct MapField {
	Vehicle* vehicle = nullptr;               ///< ground or sea vehicle
	Vehicle* plane = nullptr;                 ///< air vehicle above the field
	Building* base_building = nullptr;        ///< road, platform, bridge, mine or rubble
	Building* base_building_under = nullptr;  ///< a second base-layer building under the first
	Building* top_building = nullptr;         ///< the normal building
	unsigned char reserviert = 0;             ///< a ground move job's next step
	unsigned char air_reserviert = 0;         ///< the same for planes
};

/// The raw material of one field: an amount 0..16 of a ResourceType.
struct MapResource {
	unsigned char value = 0;
	unsigned char type = RESOURCE_NONE;
};

/// Edge lengths a map can have.
const int kMinMapSize = 16;
const int kMaxMapSize = 256;
/// Pixels per field edge at full zoom, and per terrain frame.
const int kFieldPixels = 64;

class GameMap {
public:
	/// An empty 32 x 32 map of terrain 0.
	GameMap();
	~GameMap();
	GameMap(const GameMap&) = delete;
	GameMap& operator=(const GameMap&) = delete;

	/// A new, empty set of fields of the size clamped to 16..256; false (map left without
	/// fields, logged) when memory runs out.
	bool NewMap(int new_size);
	/// Frees the fields; harmless on a map that has none.
	void ReleaseMap();
	/// Water or coast at the offset; with not_coast only water. False outside the map.
	bool IsWater(int offset, bool not_coast) const;
	/// The terrain type of the field, or null outside the map or the terrain table.
	const TerrainType* TerrainAt(int offset) const;
	/// True when x, y lies on the map.
	bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size; }
	/// Fills the four surfaces of terrain entry index from a strip of width x 64 pixels.
	static bool MakeTerrainSurfaces(SDL_Surface* strip, int index, int width);

	/// Loads a map file of the maps folder by its plain file name; ".WRL" and ".wrl" names
	/// are tile maps, every other name the own format. False on any failure, after which
	/// the map holds either what it held (file missing, wrong kind) or an empty 16 x 16 map.
	bool LoadMap(const std::string& name);
	/// One 64 x 64 tile of an open ".WRL" file as a new 8-bit surface, or null when the
	/// file cannot give it. Land tiles turn palette index 96 magenta and report in overlay
	/// whether they held see-through pixels (97..127, stored as 96).
	static SDL_Surface* LoadWrlTile(FILE* file, long tiles_position, const SDL_Color* palette, int tile,
		int first_water, int water_count, bool* overlay);

	/// Lays clusters of metal, oil and gold into the ground (amounts and density 0..3).
	void PlaceResources(int metal, int oil, int gold, int density);

	int size = 0;                         ///< fields per edge, 16..256 while fields exist
	int* terrain = nullptr;               ///< index into gTerrainTypes per field; null without fields
	int default_terrain = 0;              ///< drawn under every overlay terrain
	MapField* fields = nullptr;
	MapResource* resources = nullptr;
	PointerList<TerrainType> terrain_list; ///< the terrain types this map uses (not owned)
	std::string error_text;               ///< last own-format load error
	std::string file_name;                ///< as given to LoadMap, without the folder

private:
	bool LoadWrl(FILE* file, const std::string& path);
	bool LoadOwnFormat(FILE* file, const std::string& path);
	/// Ends a load that failed after the old fields were given up: an empty 16 x 16 map.
	bool FailLoad();
};

/// Builds the four surfaces of a terrain type from a strip of width x 64 pixels: the strip
/// as it is, its keyed working copy, and the darkened pair. False when a surface cannot
/// be made or the dimming overlay is missing; the terrain's surfaces are freed then.
bool MakeTerrainSurfacesFrom(SDL_Surface* strip, int width, TerrainType& terrain);

/// Where PlaceResources draws its random numbers (0 .. n-1); Random unless a test scripts
/// the draws. Null restores Random.
typedef int (*PlacementRandom)(int n);
void SetPlacementRandom(PlacementRandom source);
