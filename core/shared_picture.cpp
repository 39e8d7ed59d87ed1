/*
 * Makes surfaces that borrow another surface's pixel memory and later detaches them. SDL_PREALLOC,
 * which SDL sets on a surface made from existing pixels, marks the borrowing: SharesPixels tests
 * it and OwnPixels clears it.
 */
#include "core/shared_picture.h"

#include <cstdlib>
#include <cstring>

#include "core/log.h"

SDL_Surface* SharePicture(SDL_Surface* picture) {
	if (!picture) return nullptr;
	const SDL_PixelFormat* const f = picture->format;
	SDL_Surface* const shared = SDL_CreateRGBSurfaceFrom(picture->pixels, picture->w, picture->h, f->BitsPerPixel,
		picture->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask);
	if (!shared) {
		LogSdlError(LOG_ERROR);
		return nullptr;
	}
	// SDL_CreateRGBSurfaceFrom takes only size, depth, pitch and masks, so palette, colour key and
	// alpha are carried over here.
	if (f->palette && shared->format->palette) SDL_SetColors(shared, f->palette->colors, 0, f->palette->ncolors);
	if (picture->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(shared, SDL_SRCCOLORKEY, f->colorkey);
	if (picture->flags & SDL_SRCALPHA) SDL_SetAlpha(shared, SDL_SRCALPHA, f->alpha);
	return shared;
}

bool SharesPixels(const SDL_Surface* surface, const SDL_Surface* full_size) {
	return surface && full_size && surface != full_size && (surface->flags & SDL_PREALLOC) &&
		surface->pixels == full_size->pixels;
}

bool OwnPixels(SDL_Surface* surface) {
	if (!surface || !(surface->flags & SDL_PREALLOC) || !surface->pixels) return true;
	// Pitch counts row padding too, so the copy keeps the same row layout.
	const size_t bytes = size_t(surface->pitch) * size_t(surface->h);
	// SDL_FreeSurface gives pixels without SDL_PREALLOC back with SDL_free.
	void* const own = SDL_malloc(bytes > 0 ? bytes : 1);
	if (!own) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return false;
	}
	std::memcpy(own, surface->pixels, bytes);
	surface->pixels = own;
	// Cleared only once the new block is in place; earlier, SDL_FreeSurface would free the
	// picture's pixels.
	surface->flags &= ~Uint32(SDL_PREALLOC);
	return true;
}
