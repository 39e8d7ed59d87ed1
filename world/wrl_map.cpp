// The reader of ".WRL" tile maps. Such a file brings its own terrain pictures: one 64 x 64
// tile of palette indices per terrain, the water tiles as one run of animation frames. The
// whole file is checked before anything of it is used, so a broken file never leaves the
// game with a half-made terrain table.

#include <cstdint>
#include <vector>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/utilities.h"
#include "world/game_map.h"
#include "world/terrain_tables.h"

static const int kTileBytes = kFieldPixels * kFieldPixels;
static const long kHeaderSize = 9;
static const long kPaletteSize = 768;
/// Limits beyond any real map: they keep a hostile file from asking for gigabytes of
/// pictures, and the water strip within the 16-bit blit coordinates of SDL.
static const int kMaxWrlTiles = 1024;
static const int kMaxWaterFrames = 256;
/// Type bytes of the tiles.
static const unsigned char kTileWater = 1;
static const unsigned char kTileCoast = 2;
static const unsigned char kTileBlocked = 3;

/// What the checked header, type bytes, palette and grid of a ".WRL" file say.
struct WrlLayout {
	int edge = 0;
	int tile_count = 0;
	long tiles_position = 0;
	int first_water = 0;
	int water_count = 0;
	std::vector<unsigned char> types;
	std::vector<uint16_t> grid;  ///< in file order: bottom row first
	SDL_Color palette[256] = {};
};

enum WrlCheck {
	WRL_OK = 0,
	WRL_NOT_QUADRATIC = 1,
	WRL_BROKEN = 2,
};

/// Reads length bytes at the position; false when the file cannot give them all.
static bool ReadAt(FILE* file, long position, void* buffer, size_t length) {
	return std::fseek(file, position, SEEK_SET) == 0 && std::fread(buffer, 1, length, file) == length;
}

/// A little-endian 16-bit value at the position, signed or not; false when cut off.
static bool ReadInt16At(FILE* file, long position, bool is_signed, int* value) {
	unsigned char bytes[2];
	if (!ReadAt(file, position, bytes, 2)) return false;
	const int raw = bytes[0] | bytes[1] << 8;
	*value = is_signed ? int(int16_t(uint16_t(raw))) : raw;
	return true;
}

/// Finds the run of water tiles; false when the file has none.
static bool FindWaterRun(WrlLayout* layout) {
	int first = 0;
	while (first < layout->tile_count && layout->types[size_t(first)] != kTileWater) ++first;
	if (first == layout->tile_count) return false;
	int count = 0;
	while (first + count < layout->tile_count && layout->types[size_t(first + count)] == kTileWater) ++count;
	layout->first_water = first;
	layout->water_count = count;
	return true;
}

/// Reads the tile-index grid and checks that every index names a tile.
static bool ReadGrid(FILE* file, WrlLayout* layout, std::string* reason) {
	const size_t fields = size_t(layout->edge) * size_t(layout->edge);
	std::vector<unsigned char> bytes(fields * 2);
	if (!ReadAt(file, kHeaderSize + long(fields), bytes.data(), bytes.size())) {
		*reason = "the tile grid is cut off";
		return false;
	}
	layout->grid.resize(fields);
	for (size_t i = 0; i < fields; ++i) {
		layout->grid[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
		if (layout->grid[i] >= layout->tile_count) {
			*reason = "tile index " + IntToString(layout->grid[i]) + " is not below the tile count " +
				IntToString(layout->tile_count);
			return false;
		}
	}
	return true;
}

/// Reads the palette and the type bytes behind the tiles and finds the water run.
static bool ReadPaletteAndTypes(FILE* file, WrlLayout* layout, std::string* reason) {
	const long palette_position = layout->tiles_position + long(kTileBytes) * layout->tile_count;
	unsigned char palette[kPaletteSize];
	layout->types.resize(size_t(layout->tile_count));
	if (!ReadAt(file, palette_position, palette, sizeof palette) ||
		!ReadAt(file, palette_position + kPaletteSize, layout->types.data(), layout->types.size())) {
		*reason = "the tiles, palette or type bytes are cut off";
		return false;
	}
	for (int i = 0; i < 256; ++i) {
		layout->palette[i].r = palette[3 * i];
		layout->palette[i].g = palette[3 * i + 1];
		layout->palette[i].b = palette[3 * i + 2];
	}
	if (!FindWaterRun(layout)) {
		*reason = "no tile is water";
		return false;
	}
	if (layout->water_count > kMaxWaterFrames) {
		*reason = "more than " + IntToString(kMaxWaterFrames) + " water tiles";
		return false;
	}
	return true;
}

/// Checks every number of the file and reads what the terrain table and the grid need.
static WrlCheck ReadWrlLayout(FILE* file, WrlLayout* layout, std::string* reason) {
	int width = 0;
	int height = 0;
	if (!ReadInt16At(file, 5, true, &width) || !ReadInt16At(file, 7, true, &height)) {
		*reason = "the header is cut off";
		return WRL_BROKEN;
	}
	if (width != height) return WRL_NOT_QUADRATIC;
	if (width < kMinMapSize || width > kMaxMapSize) {
		*reason = "edge length " + IntToString(width) + " outside 16..256";
		return WRL_BROKEN;
	}
	layout->edge = width;
	const long count_position = kHeaderSize + 3L * width * width;
	if (!ReadInt16At(file, count_position, true, &layout->tile_count)) {
		*reason = "cut off before the tile count";
		return WRL_BROKEN;
	}
	if (layout->tile_count < 1 || layout->tile_count > kMaxWrlTiles) {
		*reason = "tile count " + IntToString(layout->tile_count) + " outside 1.." + IntToString(kMaxWrlTiles);
		return WRL_BROKEN;
	}
	layout->tiles_position = count_position + 2;
	if (!ReadPaletteAndTypes(file, layout, reason) || !ReadGrid(file, layout, reason)) return WRL_BROKEN;
	return WRL_OK;
}

SDL_Surface* GameMap::LoadWrlTile(FILE* file, long tiles_position, const SDL_Color* palette, int tile,
	int first_water, int water_count, bool* overlay) {
	if (overlay) *overlay = false;
	if (!file || !palette || tile < 0) return nullptr;
	unsigned char bytes[kTileBytes];
	if (!ReadAt(file, tiles_position + long(kTileBytes) * tile, bytes, sizeof bytes)) return nullptr;
	SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, kFieldPixels, kFieldPixels, 8, 0, 0, 0, 0);
	if (!surface) return nullptr;
	const bool land = tile < first_water || tile >= first_water + water_count;
	SDL_Color colours[256];
	for (int i = 0; i < 256; ++i) colours[i] = palette[i];
	// Land tiles are keyed on magenta where they show the default terrain through.
	if (land) colours[96].r = 255, colours[96].g = 0, colours[96].b = 255;
	SDL_SetColors(surface, colours, 0, 256);
	SDL_LockSurface(surface);
	Uint8* const pixels = static_cast<Uint8*>(surface->pixels);
	for (int row = 0; row < kFieldPixels; ++row) {
		// The file stores the bottom row first.
		Uint8* const line = pixels + (kFieldPixels - 1 - row) * surface->pitch;
		for (int x = 0; x < kFieldPixels; ++x) {
			unsigned char value = bytes[row * kFieldPixels + x];
			if (land && value >= 97 && value <= 127) {
				value = 96;
				if (overlay) *overlay = true;
			}
			line[x] = value;
		}
	}
	SDL_UnlockSurface(surface);
	return surface;
}

/// Terrain 0: the water tiles side by side as its animation frames.
static bool MakeWaterTerrain(FILE* file, const WrlLayout& layout, TerrainType* water) {
	const int width = layout.water_count * kFieldPixels;
	SDL_Surface* const strip = SDL_CreateRGBSurface(SDL_SWSURFACE, width, kFieldPixels, 32, 0, 0, 0, 0);
	if (!strip) return false;
	bool overlay = false;
	bool complete = true;
	for (int j = 0; j < layout.water_count && complete; ++j) {
		SDL_Surface* const tile = GameMap::LoadWrlTile(file, layout.tiles_position, layout.palette,
			layout.first_water + j, layout.first_water, layout.water_count, &overlay);
		SDL_Rect target = {Sint16(j * kFieldPixels), 0, 0, 0};
		complete = tile && SDL_BlitSurface(tile, nullptr, strip, &target) == 0;
		SDL_FreeSurface(tile);
	}
	complete = complete && MakeTerrainSurfacesFrom(strip, width, *water);
	SDL_FreeSurface(strip);
	if (!complete) return false;
	water->frames = water->surface_original->w / kFieldPixels;
	water->water = 1;
	water->overlay = overlay;
	return true;
}

/// A land, coast or blocked terrain from one tile.
static bool MakeLandTerrain(FILE* file, const WrlLayout& layout, int tile, TerrainType* land) {
	bool overlay = false;
	SDL_Surface* const picture = GameMap::LoadWrlTile(file, layout.tiles_position, layout.palette, tile,
		layout.first_water, layout.water_count, &overlay);
	const bool made = picture && MakeTerrainSurfacesFrom(picture, kFieldPixels, *land);
	SDL_FreeSurface(picture);
	if (!made) return false;
	land->frames = 1;
	land->overlay = overlay;
	land->coast = layout.types[size_t(tile)] == kTileCoast;
	land->blocked = layout.types[size_t(tile)] == kTileBlocked;
	if (overlay) {
		SDL_SetColorKey(land->surface, SDL_SRCCOLORKEY, kKeyColour);
		SDL_SetColorKey(land->surface_original, SDL_SRCCOLORKEY, kKeyColour);
		SDL_SetColorKey(land->shaded, SDL_SRCCOLORKEY, kShadedKeyColour);
		SDL_SetColorKey(land->shaded_original, SDL_SRCCOLORKEY, kShadedKeyColour);
	}
	return true;
}

/// The terrain table of the file: water first, then the other tiles in tile order.
static bool BuildWrlTable(FILE* file, const WrlLayout& layout, std::vector<TerrainType>* table) {
	table->resize(size_t(layout.tile_count - layout.water_count + 1));
	if (!MakeWaterTerrain(file, layout, &(*table)[0])) return false;
	for (int k = 0; k + 1 < int(table->size()); ++k) {
		const int tile = k < layout.first_water ? k : k + layout.water_count;
		if (!MakeLandTerrain(file, layout, tile, &(*table)[size_t(k + 1)])) return false;
	}
	return true;
}

/// The terrain a tile index stands for: the water run is terrain 0, the others follow.
static int WrlTerrainIndex(int tile, const WrlLayout& layout) {
	if (tile < layout.first_water) return tile + 1;
	if (tile < layout.first_water + layout.water_count) return 0;
	return tile + 1 - layout.water_count;
}

bool GameMap::LoadWrl(FILE* file, const std::string& path) {
	WrlLayout layout;
	std::string reason;
	const WrlCheck check = ReadWrlLayout(file, &layout, &reason);
	ReleaseMap();
	if (check == WRL_NOT_QUADRATIC) {
		LogWriteText("Map must be quadratic!", LOG_WARNING);
		return FailLoad();
	}
	std::vector<TerrainType> table;
	if (check == WRL_OK && !BuildWrlTable(file, layout, &table)) reason = "its terrain pictures cannot be made";
	if (!reason.empty()) {
		FreeTerrainTable(table);
		LogWriteText("Cannot load map file!", LOG_WARNING);
		LogWrite("Map file " + path + " refused: " + reason, LOG_WARNING);
		return FailLoad();
	}
	InstallWrlTerrainTable(table);
	if (!NewMap(layout.edge)) return FailLoad();
	for (TerrainType& type : gTerrainTypes) terrain_list.Add(&type);
	for (int row = 0; row < size; ++row) {
		const int y = size - 1 - row;
		for (int x = 0; x < size; ++x) {
			terrain[y * size + x] = WrlTerrainIndex(layout.grid[size_t(row * size + x)], layout);
		}
	}
	return true;
}
