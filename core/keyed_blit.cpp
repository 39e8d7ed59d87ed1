/*
 * Copies a 32-bit picture pixel by pixel onto another of the same layout, leaving out the pixels
 * equal to the source's colour key. Both copying functions first ask CanBlitKeyed32 whether the
 * pixel memory can be used directly; surfaces it refuses go through SDL's own calls. The plain
 * blit clips its area first, while the combined fill and blit takes its single pass only when
 * there is nothing to clip.
 */
#include "core/keyed_blit.h"

bool CanBlitKeyed32(const SDL_Surface* source, const SDL_Surface* target) {
	if (!source || !target) return false;
	// Equal masks let a pixel be copied as one number without converting its channels, and
	// surfaces that need no lock can be read and written at once.
	const SDL_PixelFormat* const s = source->format;
	const SDL_PixelFormat* const t = target->format;
	return s->BitsPerPixel == 32 && t->BitsPerPixel == 32 && s->Rmask == t->Rmask && s->Gmask == t->Gmask &&
	       s->Bmask == t->Bmask && s->Amask == 0 && t->Amask == 0 && (source->flags & SDL_SRCCOLORKEY) &&
	       !(source->flags & SDL_SRCALPHA) && !SDL_MUSTLOCK(source) && !SDL_MUSTLOCK(target);
}

/// The part of a blit that is left after clipping: source corner, target corner and size.
struct BlitArea {
	int source_x = 0, source_y = 0, target_x = 0, target_y = 0, w = 0, h = 0;
};

/// Clips one axis of the blit to the clip rectangle's [low, low + size).
static void ClipAxis(int& source, int& target, int& length, int low, int size) {
	// With low 0 and size 5, a length of 10 at target -3 becomes source 3, target 0, length 7, and
	// then length 5. A picture wholly outside ends with a length of zero or less, which the caller
	// must test.
	if (target < low) {
		source += low - target;
		length -= low - target;
		target = low;
	}
	if (target + length > low + size) length = low + size - target;
}

/// The source's whole picture placed at x, y and clipped to the target's clip rectangle.
static BlitArea ClipToTarget(const SDL_Surface* source, const SDL_Surface* target, int x, int y) {
	BlitArea area;
	area.target_x = x, area.target_y = y, area.w = source->w, area.h = source->h;
	const SDL_Rect& clip = target->clip_rect;
	ClipAxis(area.source_x, area.target_x, area.w, clip.x, clip.w);
	ClipAxis(area.source_y, area.target_y, area.h, clip.y, clip.h);
	return area;
}

void BlitKeyed32(SDL_Surface* source, SDL_Surface* target, int x, int y) {
	if (!CanBlitKeyed32(source, target)) {
		SDL_Rect at = {Sint16(x), Sint16(y), 0, 0};
		SDL_BlitSurface(source, nullptr, target, &at);
		return;
	}
	const BlitArea area = ClipToTarget(source, target, x, y);
	if (area.w <= 0 || area.h <= 0) return;
	const Uint32 key = source->format->colorkey;
	for (int row = 0; row < area.h; ++row) {
		// The pitch counts bytes, so the row is found on a byte pointer and the column is added
		// after the cast, in pixels.
		const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
		                                                     size_t(area.source_y + row) * source->pitch) + area.source_x;
		Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
		                                       size_t(area.target_y + row) * target->pitch) + area.target_x;
		for (int i = 0; i < area.w; ++i) {
			const Uint32 pixel = from[i];
			if (pixel != key) to[i] = pixel & 0x00FFFFFF;
		}
	}
}

/// True when the target's clip rectangle is the whole of it.
static bool ClipsNothing(const SDL_Surface* surface) {
	const SDL_Rect& clip = surface->clip_rect;
	return clip.x == 0 && clip.y == 0 && clip.w == surface->w && clip.h == surface->h;
}

void FillAndBlitKeyed32(SDL_Surface* source, SDL_Surface* target, Uint32 fill) {
	const bool one_pass = CanBlitKeyed32(source, target) && source->w == target->w && source->h == target->h &&
	                      ClipsNothing(target);
	if (!one_pass) {
		SDL_FillRect(target, nullptr, fill);
		BlitKeyed32(source, target, 0, 0);
		return;
	}
	const Uint32 key = source->format->colorkey;
	for (int row = 0; row < source->h; ++row) {
		const Uint32* from =
		    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + size_t(row) * source->pitch);
		Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + size_t(row) * target->pitch);
		// The fill is written as given, while a copied pixel loses its top byte: 0xFF123456
		// becomes 0x00123456.
		for (int i = 0; i < source->w; ++i) to[i] = from[i] != key ? from[i] & 0x00FFFFFF : fill;
	}
}
