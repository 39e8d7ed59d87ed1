#include "world/game_map.h"

#include <new>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/utilities.h"

GameMap::GameMap() {
	NewMap(32);
}

GameMap::~GameMap() {
	ReleaseMap();
}

bool GameMap::NewMap(int new_size) {
	if (new_size < kMinMapSize) new_size = kMinMapSize;
	if (new_size > kMaxMapSize) new_size = kMaxMapSize;
	ReleaseMap();
	const int count = new_size * new_size;
	// Value-initialised: every terrain 0, every field empty, every raw material none/0, as
	// a map that is loaded without PlaceResources must start (saved and network games).
	terrain = new (std::nothrow) int[count]();
	fields = new (std::nothrow) MapField[count]();
	resources = new (std::nothrow) MapResource[count]();
	size = new_size;
	default_terrain = 0;
	if (!terrain || !fields || !resources) {
		LogWrite("Out of memory for a map of " + IntToString(new_size) + " fields a side", LOG_ERROR);
		ReleaseMap();
		return false;
	}
	return true;
}

void GameMap::ReleaseMap() {
	delete[] terrain;
	delete[] fields;
	delete[] resources;
	terrain = nullptr;
	fields = nullptr;
	resources = nullptr;
	while (terrain_list.count > 0) terrain_list.RemoveAt(terrain_list.count - 1);
}

const TerrainType* GameMap::TerrainAt(int offset) const {
	if (!terrain || offset < 0 || offset >= size * size) return nullptr;
	const int index = terrain[offset];
	if (index < 0 || index >= gTerrainTypeCount || index >= int(gTerrainTypes.size())) return nullptr;
	return &gTerrainTypes[size_t(index)];
}

bool GameMap::IsWater(int offset, bool not_coast) const {
	const TerrainType* const type = TerrainAt(offset);
	if (!type || (!type->water && !type->coast)) return false;
	return not_coast ? type->water != 0 : true;
}

/// Frees a surface and clears the pointer.
static void DropSurface(SDL_Surface*& surface) {
	SDL_FreeSurface(surface);
	surface = nullptr;
}

/// Frees the four pictures of a terrain type.
static void FreeTerrainSurfaces(TerrainType& terrain) {
	DropSurface(terrain.surface_original);
	DropSurface(terrain.surface);
	DropSurface(terrain.shaded_original);
	DropSurface(terrain.shaded);
}

bool MakeTerrainSurfacesFrom(SDL_Surface* strip, int width, TerrainType& terrain) {
	if (!strip || strip->w != width || strip->h != kFieldPixels || !gGraphics.dim_overlay) {
		LogWriteText("Cannot make terrain pictures: no strip or no dimming overlay", LOG_ERROR);
		return false;
	}
	FreeTerrainSurfaces(terrain);
	// Every copy starts magenta, so see-through parts keep the key colour the map view
	// keys on; the original is opaque wherever the strip is.
	MakeTerrainKeyedCopy(strip, &terrain.surface_original);
	MakeTerrainKeyedCopy(terrain.surface_original, &terrain.surface);
	MakeTerrainKeyedCopy(terrain.surface_original, &terrain.shaded_original);
	if (terrain.shaded_original) DarkenSurface(terrain.shaded_original);
	MakeTerrainKeyedCopy(terrain.shaded_original, &terrain.shaded);
	if (terrain.surface_original && terrain.surface && terrain.shaded_original && terrain.shaded) return true;
	FreeTerrainSurfaces(terrain);
	return false;
}

bool GameMap::MakeTerrainSurfaces(SDL_Surface* strip, int index, int width) {
	if (index < 0 || index >= int(gTerrainTypes.size())) return false;
	return MakeTerrainSurfacesFrom(strip, width, gTerrainTypes[size_t(index)]);
}
