#pragma once
// Screenshots of the headless screen tests: the back buffer as a PNG picture in the
// build's screens/ folder, for a person to look at.

#include <string>

#include <SDL.h>

/// Writes the 32-bit surface as screens/<name>.png; false when it could not be written.
bool SaveScreenshot(SDL_Surface* surface, const std::string& name);
