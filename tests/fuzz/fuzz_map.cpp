// Fuzzes the reader of the own map format, and the raw-material placement on whatever it
// loads, with arbitrary "maps/fuzz.map" contents. The terrain table holds names as the
// generated "terrain.xml" has them, without pictures, so good maps read deep. The file and
// the log are written into the working folder, so it is run from a scratch folder.

#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_input.h"
#include "world/game_map.h"

/// A terrain type without pictures.
static void AddTerrain(const std::string& name, int water, int blocked) {
	TerrainType terrain;
	terrain.name = name;
	terrain.water = (unsigned char)water;
	terrain.blocked = (unsigned char)blocked;
	terrain.frames = 1;
	gTerrainTypes.push_back(terrain);
}

/// The folder and the terrain table every run needs, made once.
static bool Prepare() {
	mkdir("maps", 0755);
	gSettings.maps_path = "maps";
	const char* const plain[] = {"sea", "grass", "grass_dark", "meadow", "dirt", "sand", "rock"};
	for (const char* name : plain) AddTerrain(name, name[1] == 'e', name[0] == 'r');
	// The land variants, two of every land kind, as the generator names them.
	for (int kind = 1; kind < 7; ++kind)
		for (int variant = 2; variant <= 3; ++variant)
			AddTerrain(std::string(plain[kind]) + "_" + std::to_string(variant), 0, plain[kind][0] == 'r');
	for (int shape = 0; shape < 256; ++shape) {
		char name[16];
		std::snprintf(name, sizeof name, "coast_%02x", shape);
		AddTerrain(name, 0, 0);
	}
	gTerrainTypeCount = int(gTerrainTypes.size());
	return true;
}

/// True when the map holds fields whose terrain indices all name table entries.
static bool MapIsValid(const GameMap& map) {
	if (!map.terrain || !map.fields || !map.resources || map.size < 16 || map.size > 256) return false;
	for (int i = 0; i < map.size * map.size; ++i) {
		if (map.terrain[i] < 0 || map.terrain[i] >= gTerrainTypeCount) return false;
	}
	return map.default_terrain >= 0 && map.default_terrain < gTerrainTypeCount;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared) return 0;
	if (!WriteFuzzInput("maps/fuzz.map", data, size)) return 0;
	LogRestart();
	GameMap map;
	const bool loaded = map.LoadMap("fuzz.map");
	if (!MapIsValid(map)) __builtin_trap();
	if (loaded != map.error_text.empty()) __builtin_trap();
	if (loaded) {
		// The last bytes choose the amounts, so placement meets every kind of loaded map.
		const int choice = size > 0 ? data[size - 1] : 0;
		map.PlaceResources(choice & 3, choice >> 2 & 3, choice >> 4 & 3, choice >> 6 & 3);
		for (int i = 0; i < map.size * map.size; ++i) {
			if (map.resources[i].value > 16 || map.resources[i].type > RESOURCE_GOLD) __builtin_trap();
		}
	}
	return 0;
}
