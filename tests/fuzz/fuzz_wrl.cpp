// Fuzzes the reader of ".WRL" tile maps with arbitrary "maps/fuzz.WRL" contents. Every run
// starts from a "terrain.xml" table (names, no pictures) that a refused file must leave
// active; an accepted file must give a table its grid fits. The file and the log are
// written into the working folder, so it is run from a scratch folder.

#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include <SDL.h>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_input.h"
#include "world/game_map.h"
#include "world/terrain_tables.h"

static const char* const kXmlNames[] = {"sea", "grass", "shore", "rock"};

/// The folder, the settings, the dimming overlay and the "terrain.xml" table, made once.
static bool Prepare() {
	mkdir("maps", 0755);
	gSettings.maps_path = "maps";
	gSettings.ColourDepth = 32;
	gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (!gGraphics.dim_overlay) return false;
	SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
	for (const char* name : kXmlNames) {
		TerrainType terrain;
		terrain.name = name;
		gTerrainTypes.push_back(terrain);
	}
	gTerrainTypeCount = int(gTerrainTypes.size());
	return true;
}

/// True when the active table is the "terrain.xml" one.
static bool XmlTableActive() {
	return gTerrainTypeCount == 4 && gTerrainTypes.size() == 4u && gTerrainTypes[3].name == kXmlNames[3];
}

/// True when the map holds fields whose terrain indices all name table entries.
static bool MapIsValid(const GameMap& map) {
	if (!map.terrain || !map.fields || !map.resources || map.size < 16 || map.size > 256) return false;
	for (int i = 0; i < map.size * map.size; ++i) {
		if (map.terrain[i] < 0 || map.terrain[i] >= gTerrainTypeCount) return false;
	}
	return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared) return 0;
	UseTerrainXmlTable();
	if (!WriteFuzzInput("maps/fuzz.WRL", data, size)) return 0;
	LogRestart();
	GameMap map;
	const bool loaded = map.LoadMap("fuzz.WRL");
	if (!MapIsValid(map)) __builtin_trap();
	if (!loaded && !XmlTableActive()) __builtin_trap();
	if (loaded) {
		const TerrainType& water = gTerrainTypes[0];
		if (!WrlTerrainTableActive() || !water.water || !water.surface_original) __builtin_trap();
		if (water.frames * 64 != water.surface_original->w || map.terrain_list.count != gTerrainTypeCount) {
			__builtin_trap();
		}
	}
	return 0;
}
