// The loaders' keyed copy against SDL_BlitSurface on the same surfaces: pixels with and
// without the key and with stray top bytes, placed inside, across every edge and outside
// the target, with and without a clip rectangle, and the surfaces it leaves to SDL.

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/keyed_blit.h"

namespace {

// The top byte is zero. Cases that need a key with a stray top byte add it themselves.
const Uint32 kMagenta = 0xFF00FF;

/// A 32-bit surface of pseudo-random pixels, every third one the key and some with a top byte.
SDL_Surface* NoiseSurface(int w, int h, Uint32 seed, Uint32 key) {
	// Zero masks let SDL choose its default layout for 32 bits, which has no alpha mask. The
	// caller owns the surface and must free it.
	SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	for (int y = 0; y < h; ++y) {
		// The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
		// pixels.
		Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < w; ++x) {
			// Unsigned overflow wraps, and the seed advances for key pixels too, so equal
			// arguments give equal surfaces. The tests rely on this to start two targets alike.
			seed = seed * 1664525u + 1013904223u;
			// At y = 0, x = 0 gets the key, x = 5 keeps all 32 bits of the seed and x = 1 has its
			// top byte cleared.
			row[x] = (x + y) % 3 == 0 ? key : (x % 5 == 0 ? seed : seed & 0xFFFFFF);
		}
	}
	return surface;
}

/// True when both surfaces hold the same pixel bytes.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
	// Equal pitch and height are needed before the comparison below, which reads the same number
	// of bytes from both surfaces.
	if (a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
	// Whole bytes are compared, including the unused top byte, so a copy that clears it where the
	// other keeps it fails.
	return std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * a->h) == 0;
}

// A 17x13 source goes onto a 36x30 target. At 19,17 it just fits the corner, at 20,18 it sticks
// out by one, and at -17,-13 it lies just outside.
TEST(KeyedBlitTest, SameAsSdlAtEveryPlacement) {
	const struct {
		int x, y;
		bool clip;
		Uint32 key;
	} cases[] = {
		{0, 0, false, kMagenta},   {3, 3, false, 0xFFFFFF},  {-5, -4, false, kMagenta}, {30, 20, false, kMagenta},
		{-20, 25, false, kMagenta}, {40, 40, false, kMagenta}, {-17, -13, false, kMagenta}, {2, 1, true, kMagenta},
		{-3, 12, true, kMagenta},  {0, 0, false, 0xFFFFFFFF}, {19, 17, false, kMagenta}, {20, 18, false, kMagenta},
		{-1, -1, false, kMagenta}, {24, 19, true, kMagenta},  {23, 19, true, kMagenta},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.clip ? " clipped" : ""));
		// The pixels get the key without its top byte, while the surface gets the full value. With
		// 0xFFFFFFFF this tests that the top byte plays no part in matching.
		SDL_Surface* source = NoiseSurface(17, 13, 7, c.key & 0xFFFFFF);
		SDL_SetColorKey(source, SDL_SRCCOLORKEY, c.key);
		SDL_Surface* ours = NoiseSurface(36, 30, 99, 0x123456);
		SDL_Surface* sdls = NoiseSurface(36, 30, 99, 0x123456);
		if (c.clip) {
			// The rectangle covers columns 4 to 23 and rows 5 to 19, so a source placed at 23,19
			// touches one pixel and one at 24,19 touches none.
			SDL_Rect clip = {4, 5, 20, 15};
			SDL_SetClipRect(ours, &clip);
			SDL_SetClipRect(sdls, &clip);
		}
		// Makes certain the case runs the keyed copy itself; otherwise two SDL blits could be
		// compared with each other.
		ASSERT_TRUE(CanBlitKeyed32(source, ours));
		BlitKeyed32(source, ours, c.x, c.y);
		// SDL_BlitSurface writes the clipped rectangle back, so each case builds a new one. The
		// width and height given here are ignored.
		SDL_Rect at = {Sint16(c.x), Sint16(c.y), 0, 0};
		SDL_BlitSurface(source, nullptr, sdls, &at);
		EXPECT_TRUE(SamePixels(ours, sdls));
		SDL_FreeSurface(source);
		SDL_FreeSurface(ours);
		SDL_FreeSurface(sdls);
	}
}

// Four sources the fast copy must decline: no colour key, a surface alpha of 100, 16 bits per
// pixel, and an alpha mask.
TEST(KeyedBlitTest, OtherSurfacesAreLeftToSdl) {
	SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 20, 32, 0, 0, 0, 0);
	SDL_Surface* unkeyed = NoiseSurface(8, 8, 3, kMagenta);
	SDL_Surface* see_through = NoiseSurface(8, 8, 3, kMagenta);
	SDL_SetColorKey(see_through, SDL_SRCCOLORKEY, kMagenta);
	SDL_SetAlpha(see_through, SDL_SRCALPHA, 100);
	SDL_Surface* shallow = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0, 0, 0, 0);
	SDL_SetColorKey(shallow, SDL_SRCCOLORKEY, 0);
	SDL_Surface* with_alpha = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
	SDL_SetColorKey(with_alpha, SDL_SRCCOLORKEY, 0);
	for (SDL_Surface* source : {unkeyed, see_through, shallow, with_alpha}) {
		EXPECT_FALSE(CanBlitKeyed32(source, target));
		SDL_Surface* ours = NoiseSurface(20, 20, 5, 0);
		SDL_Surface* sdls = NoiseSurface(20, 20, 5, 0);
		// Called in spite of the refusal above: BlitKeyed32 has to reach SDL's result for these
		// surfaces by itself, so callers need not ask first.
		BlitKeyed32(source, ours, 3, 4);
		SDL_Rect at = {3, 4, 0, 0};
		SDL_BlitSurface(source, nullptr, sdls, &at);
		EXPECT_TRUE(SamePixels(ours, sdls));
		SDL_FreeSurface(ours);
		SDL_FreeSurface(sdls);
		// The loop frees the four sources created above, so they must not be used after it.
		SDL_FreeSurface(source);
	}
	EXPECT_FALSE(CanBlitKeyed32(nullptr, target));
	SDL_FreeSurface(target);
}

// The combined call must equal the two separate steps even where the sizes differ. A source 20
// wide on a target 24 wide leaves four columns showing only the fill, and a height of 17 leaves
// one row.
TEST(KeyedBlitTest, FillAndBlitIsTheFillFollowedByTheBlit) {
	const struct {
		const char* name;
		int source_w, source_h;
		bool keyed, clip;
		Uint32 key;
	} cases[] = {
		{"same size", 24, 18, true, false, kMagenta},
		{"key with a top byte", 24, 18, true, false, 0xFF000000 | kMagenta},
		{"white key", 24, 18, true, false, 0xFFFFFF},
		{"narrower source", 20, 18, true, false, kMagenta},
		{"lower source", 24, 17, true, false, kMagenta},
		{"clipped target", 24, 18, true, true, kMagenta},
		{"unkeyed source", 24, 18, false, false, kMagenta},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		SDL_Surface* source = NoiseSurface(c.source_w, c.source_h, 11, c.key & 0xFFFFFF);
		if (c.keyed) SDL_SetColorKey(source, SDL_SRCCOLORKEY, c.key);
		SDL_Surface* ours = NoiseSurface(24, 18, 3, 0x123456);
		SDL_Surface* twice = NoiseSurface(24, 18, 3, 0x123456);
		if (c.clip) {
			// With this clip both the fill and the copy must stay inside 15x11 pixels, and the
			// noise around them must survive.
			SDL_Rect clip = {2, 3, 15, 11};
			SDL_SetClipRect(ours, &clip);
			SDL_SetClipRect(twice, &clip);
		}
		FillAndBlitKeyed32(source, ours, 0x00ABCDEF);
		SDL_FillRect(twice, nullptr, 0x00ABCDEF);
		// The reference uses BlitKeyed32 and not SDL, so this test builds on the placement test
		// above.
		BlitKeyed32(source, twice, 0, 0);
		EXPECT_TRUE(SamePixels(ours, twice));
		SDL_FreeSurface(source);
		SDL_FreeSurface(ours);
		SDL_FreeSurface(twice);
	}
}

}  // namespace
