// Fuzzes the FLIC decoder with arbitrary video files held in memory: opening, a few
// frames past the end (so the video loops), a rewind and one frame more.

#include <cstdint>

#include <SDL.h>

#include "core/flic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
	int code = 0;
	FlicAnimation* animation = FlicOpen(stream, &code);
	if (!animation) return 0;
	for (int i = 0; i < 6; ++i) FlicNextFrame(animation);
	FlicRewind(animation);
	FlicNextFrame(animation);
	FlicClose(animation);
	return 0;
}
