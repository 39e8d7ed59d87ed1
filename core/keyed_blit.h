#pragma once
// The colour-keyed copy of one 32-bit picture onto another, as the loaders make it by the
// thousand (unit frames into their strips, strips into their copies and shadows, terrain
// over magenta). SDL copies such pictures through its general per-pixel converter; this is
// the same copy as a plain loop: the same clipping to the target's clip rectangle, the
// source pixels equal to its colour key left out, the others written with the unused top
// byte cleared, as SDL writes them into a target without alpha.

#include <SDL.h>

/// True when BlitKeyed32 copies these surfaces itself: both 32 bits with the same colour
/// masks and no alpha mask, a colour-keyed source without per-surface alpha, and neither in
/// need of locking.
bool CanBlitKeyed32(const SDL_Surface* source, const SDL_Surface* target);

/// Blits the whole source with its top-left corner at x, y of the target, as SDL_BlitSurface
/// does; surfaces CanBlitKeyed32 does not take go to SDL_BlitSurface itself.
void BlitKeyed32(SDL_Surface* source, SDL_Surface* target, int x, int y);

/// Fills the target with fill and blits the source over it at 0, 0, as SDL_FillRect and
/// BlitKeyed32 do one after the other. A source of the target's size over a target without a
/// clip rectangle is written in one pass instead, the fill only where the source has its key;
/// other surfaces get the fill and the blit.
void FillAndBlitKeyed32(SDL_Surface* source, SDL_Surface* target, Uint32 fill);
