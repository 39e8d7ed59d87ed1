#pragma once
// A drawn copy that uses the pixels of its full-size picture. The map draws the drawn
// copies and the zoom rescales them from the full-size pictures ("_org"); at 64 pixels a
// field both would hold the same pixels, so the drawn copy points at the full-size
// picture's pixels until a rescale to another size, which first gives it pixels of its
// own. While it points there it is only read: the drawing reads it, and nothing but the
// rescale writes into a drawn copy.

#include <SDL.h>

/// A new surface over the picture's pixels, with its size, format and palette; it never
/// frees them (SDL_FreeSurface leaves pixels it did not allocate alone), so it must not
/// outlive the picture. Null (logged) when SDL cannot make it.
SDL_Surface* SharePicture(SDL_Surface* picture);

/// Does the drawn copy use the pixels of this full-size picture?
bool SharesPixels(const SDL_Surface* surface, const SDL_Surface* full_size);

/// Gives a surface that uses another's pixels a copy of its own, which SDL_FreeSurface then
/// frees; nothing for a surface with pixels of its own. False (logged) when there is no
/// memory, and the surface still uses the other's.
bool OwnPixels(SDL_Surface* surface);
