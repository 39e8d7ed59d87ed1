#pragma once
// A walker's direction is drawn from four strips of 13 cells: the frames as read, their
// full-size copy the zoom rescales from, and the shadow and its full-size copy. The three
// copies follow from the frames alone; they are made here in one pass over the strip.

#include <SDL.h>

/// The offset of a walker's shadow from its body, right and down.
const int kWalkerShadowOffset = 3;

/// Writes the three copies of the frame strip, every pixel of each: org is the strip copied
/// over org's colour key (the strip's own key left out), shadow_org the outline of org moved
/// by the shadow offset, black over its colour key (pixels of the magenta key colour stay
/// as they are), and shadow that outline copied over shadow's key. The pixels are those of
/// keyed blits onto strips filled with their keys, followed by blackening. All four are
/// 32-bit surfaces of one size and format; false (logged) when one cannot be locked.
bool MakeWalkerCopies(SDL_Surface* strip, SDL_Surface* org, SDL_Surface* shadow_org, SDL_Surface* shadow);
