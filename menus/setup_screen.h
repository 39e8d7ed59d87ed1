#pragma once
// What the set-up screens of a new game share: their 640 x 480 background pictures at the
// top-left corner of a black back buffer.

#include <string>

#include <SDL.h>

/// Size of every set-up screen's picture.
const int kSetupWidth = 640;
const int kSetupHeight = 480;

/// A new 640 x 480 surface holding the picture; black when the file is missing or refused.
/// Null only when SDL cannot make the surface. The caller frees it.
SDL_Surface* LoadSetupPicture(const std::string& path);
/// The back buffer black with the picture (when there is one) at its top-left corner.
void DrawSetupBackground(SDL_Surface* picture);
/// Copies a rectangle of the picture to the same place of the back buffer.
void RestoreFromPicture(SDL_Surface* picture, int x, int y, int w, int h);
