/*
 * Converts between 0xRRGGBB and a surface's stored pixel value; both functions turn away points
 * outside the surface before forming an address, and their byte layouts for each pixel size must
 * stay matched.
 */
#include "game/pixels.h"

#include <cstring>

Uint32 ReadPixel(const SDL_Surface* surface, int x, int y) {
	if (!surface || !surface->pixels || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
	const int bpp = surface->format->BytesPerPixel;
	const Uint8* const at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
	Uint32 raw = 0;
	switch (bpp) {
	case 1: raw = *at; break;
	case 2: {
		Uint16 pair = 0;
		std::memcpy(&pair, at, 2);  // a padded pitch may leave rows unaligned
		raw = pair;
		break;
	}
	// Lowest byte first, as PutPixelClipped writes it: bytes 33 22 11 (hex) give 0x112233.
	case 3: raw = Uint32(at[0]) | Uint32(at[1]) << 8 | Uint32(at[2]) << 16; break;
	default: std::memcpy(&raw, at, 4); break;
	}
	Uint8 r = 0, g = 0, b = 0;
	SDL_GetRGB(raw, surface->format, &r, &g, &b);
	return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

void PutPixelClipped(SDL_Surface* surface, const SDL_Rect& clip, int x, int y, Uint32 colour) {
	if (!surface || !surface->pixels) return;
	if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
	// Right and bottom edges are exclusive: clip.x 10 with clip.w 5 admits 10 to 14.
	if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
	// Each cast keeps the low byte: 0x112233 >> 8 is 0x1122, cut to green 0x22. A palette surface
	// gets its closest entry, so ReadPixel may return another colour.
	const Uint32 raw = SDL_MapRGB(surface->format, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour));
	const int bpp = surface->format->BytesPerPixel;
	Uint8* const at = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
	switch (bpp) {
	case 1: *at = Uint8(raw); break;
	case 2: {
		const Uint16 pair = Uint16(raw);
		std::memcpy(at, &pair, 2);  // a padded pitch may leave rows unaligned
		break;
	}
	case 3:
		at[0] = Uint8(raw);
		at[1] = Uint8(raw >> 8);
		at[2] = Uint8(raw >> 16);
		break;
	default: std::memcpy(at, &raw, 4); break;
	}
}
