#include "core/pcx_reader.h"

#include "core/log.h"
#include "core/settings.h"

// Stand-in until pictures are read: every picture is the reader's placeholder for a missing
// file, a black 100 x 20 surface without colour key.

SDL_Surface* LoadPcx(const std::string& path, bool software) {
	LogWrite("Pictures are not read by this build: " + path, LOG_WARNING);
	const Uint32 flags = software ? SDL_SWSURFACE : SDL_SRCCOLORKEY;
	SDL_Surface* surface = SDL_CreateRGBSurface(flags, 100, 20, gSettings.ColourDepth, 0, 0, 0, 0);
	if (surface) SDL_FillRect(surface, nullptr, 0);
	return surface;
}
