#pragma once
// A picture's working copy that shares the pixels of its original. The map draws the
// working copies and the zoom rescales them from the originals; at the full size of 64
// pixels a field both hold the same pixels, so the working copy borrows the original's
// until the first rescale writes into it, which gives it pixels of its own first. A shared
// working copy is only ever read: the drawing reads it, and nothing but the rescale writes
// into a working copy.

#include <SDL.h>

/// A new surface over the picture's own pixels, with its size, format and palette; it
/// never frees them (SDL_FreeSurface leaves borrowed pixels alone), so it must not outlive
/// the picture. Null (logged) when SDL cannot make it.
SDL_Surface* SharePicture(SDL_Surface* picture);

/// Does the surface borrow the original's pixels?
bool SharesPixels(const SDL_Surface* surface, const SDL_Surface* original);

/// Gives a surface that borrows its pixels a copy of its own, which SDL_FreeSurface then
/// frees; nothing for a surface that owns its pixels. False (logged) when there is no
/// memory, and the surface still borrows.
bool OwnPixels(SDL_Surface* surface);
