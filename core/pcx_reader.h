#pragma once
// The game's pictures: 256-colour PCX files turned into 32-bit surfaces keyed on magenta.

#include <string>

#include <SDL.h>

/// The picture as a new surface; a missing file gives a small black placeholder.
SDL_Surface* LoadPcx(const std::string& path, bool software);
