#pragma once
// Single pixels of any surface, addressed by its pitch and written in its own format: the
// minimap and the circles of the map view draw pixel by pixel. The caller locks the surface.

#include <SDL.h>

/// The colour 0xRRGGBB of the pixel at x, y; 0 outside the surface or for null.
Uint32 ReadPixel(const SDL_Surface* surface, int x, int y);
/// The colour of a picture's top-left pixel.
inline Uint32 FirstPixel(const SDL_Surface* surface) { return ReadPixel(surface, 0, 0); }
/// Writes the colour 0xRRGGBB at x, y when the point lies inside both the surface and clip.
void PutPixelClipped(SDL_Surface* surface, const SDL_Rect& clip, int x, int y, Uint32 colour);
