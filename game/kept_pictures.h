#pragma once
// The unit pictures as the map view shows them, kept ready between frames, so that a
// window full of units costs little more than its terrain:
// - each cell of a vehicle or building picture already laid over each owner's colour, drawn
//   with one keyed, run-length encoded blit, where composing it takes a fill and three blits;
// - each cell of a keyed picture (shadows, connector stubs, foundations, rubble, effect
//   pictures) as the runs of its pixels that are not the key, copied or blended straight
//   into the back buffer with the very arithmetic of SDL's keyed blits, the transparent
//   pixels never visited.
// A kept cell is made the first time it is drawn and dropped when the zoom rescales the
// pictures (Hud::ScaleGraphics); a player who takes another colour simply finds or makes
// the cells of the new one. The picture on screen is the same pixel for pixel as drawing
// each unit anew.
//
// A cell is known by the picture surface, its size, the cell and the colour surface it was
// made from. The kept copy holds a reference on those surfaces, so that no address can be
// handed to another picture while the copy lives.

#include <SDL.h>

/// Draws the picture's cell over the owner's colour at (x, y), exactly what BlitOverColour
/// draws; an opaque blit (alpha 255) comes from the kept copy, a see-through one is
/// composed anew.
void DrawOverColour(SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha);
/// Draws the picture's cell at (x, y) with the alpha, exactly what BlitWithAlpha draws; a
/// keyed picture in the back buffer's format (a shadow, a connector stub, a foundation, an
/// effect picture) from the kept runs of the cell, copied or blended.
void DrawPicture(SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha);
/// Drops every kept cell: the pictures they were made from have been rescaled.
void ForgetKeptPictures();
/// How many cells are kept now.
int KeptPictureCount();
/// Whether the drawing uses kept cells (the default) or draws every cell anew as the
/// dialogs do; the map view shows the same picture either way.
void KeepPictures(bool keep);
