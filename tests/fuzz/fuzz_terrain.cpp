// Fuzzes the terrain table reader with arbitrary "terrain.xml" contents beside one small
// terrain picture, "t.pcx", that the documents may name. The files and the log are written
// into the working folder, so it is run from a scratch folder.

#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include <SDL.h>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "tests/fuzz/fuzz_input.h"

/// A 128 x 64 picture of two frames, palette entry 0 magenta, so overlay keys have work.
static std::string TerrainPicture() {
	std::string file(128, '\0');
	file[0] = 0x0A, file[1] = 5, file[2] = 1, file[3] = 8, file[8] = 127, file[10] = 63, file[65] = 1;
	file[66] = char(128);
	for (int y = 0; y < 64; ++y) {
		for (int x = 0; x < 128; x += 32) file += char(0xC0 + 32), file += char((x + y) % 3);
	}
	file += char(0x0C);
	file += char(0xFF), file += char(0), file += char(0xFF);
	for (int i = 3; i < 768; ++i) file += char(i * 7);
	return file;
}

/// The folder, the picture and the dimming surface every run needs, made once.
static bool Prepare() {
	gSettings.ColourDepth = 32;
	mkdir("terrain", 0755);
	const std::string picture = TerrainPicture();
	if (!WriteFuzzInput("terrain/t.pcx", picture.data(), picture.size())) return false;
	gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 40, 32, 0, 0, 0, 0);
	if (!gGraphics.dim_overlay) return false;
	SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
	return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared || !WriteFuzzInput("terrain/terrain.xml", data, size)) return 0;
	LogRestart();
	gLoadStatus = LOAD_RUNNING;
	LoadTerrain("terrain");
	for (const TerrainType& terrain : gTerrainTypes) {
		if (terrain.surface && terrain.frames != terrain.surface_original->w / 64) __builtin_trap();
	}
	return 0;
}
