// Fuzzes the PCX reader with arbitrary picture files: both variants and the 8-bit reader,
// into targets smaller, deeper and rowier than the picture, and into a target it has to
// make. The file and the log are written into the working folder, so it is run from a
// scratch folder.

#include <cstdint>
#include <cstdio>

#include <SDL.h>

#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "tests/fuzz/fuzz_input.h"

/// Loads the file into a fresh surface of the given size and depth and frees it again.
static void LoadInto(int width, int height, int depth) {
	SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, 0, 0, 0, 0);
	if (!target) return;
	LoadPcxInto("fuzz.pcx", target);
	SDL_FreeSurface(target);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (!WriteFuzzInput("fuzz.pcx", data, size)) return 0;

	LogRestart();
	gSettings.ColourDepth = 32;
	SDL_FreeSurface(LoadPcx("fuzz.pcx", size % 2 == 0));
	SDL_FreeSurface(LoadPalettePcxIfPresent("fuzz.pcx"));
	LoadInto(40, 30, 32);
	LoadInto(7, 300, 16);
	LoadInto(3, 3, 24);
	SDL_Surface* made = nullptr;
	LoadPcxInto("fuzz.pcx", &made);
	SDL_FreeSurface(made);
	return 0;
}
