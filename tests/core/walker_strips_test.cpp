// A walker's three strip copies made in one pass against the plain construction they
// stand for: each copy filled with its key, the keyed copies one after another, the shadow
// blackened.
// The frame strips hold frames across the cell edges and the strip's ends, a cell left
// magenta as a missing frame does, white and magenta pixels, and colours with a top byte.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/keyed_blit.h"
#include "core/utilities.h"
#include "core/walker_strips.h"

namespace {

const Uint32 kWhite = 0xFFFFFF;
const int kCell = 64;
const int kStripWidth = 13 * kCell;

/// A 32-bit strip of the walker's size with a colour key, filled with fill.
SDL_Surface* Strip(Uint32 key, Uint32 fill) {
	SDL_Surface* strip = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCCOLORKEY, kStripWidth, kCell, 32, 0, 0, 0, 0);
	SDL_SetColorKey(strip, SDL_SRCCOLORKEY, key);
	SDL_FillRect(strip, nullptr, fill);
	return strip;
}

/// The pixel at x, y of a 32-bit surface.
Uint32& Pixel(SDL_Surface* surface, int x, int y) {
	return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch)[x];
}

/// A keyed frame of w x h: a body of pseudo-random colours with magenta holes and a white
/// patch, as the frame pictures are drawn.
SDL_Surface* Frame(int w, int h, Uint32 seed) {
	SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	SDL_SetColorKey(frame, SDL_SRCCOLORKEY, kKeyColour);
	for (int y = 0; y < h; ++y) {
		for (int x = 0; x < w; ++x) {
			seed = seed * 1664525u + 1013904223u;
			Pixel(frame, x, y) = (x + 2 * y) % 7 == 0 ? kKeyColour : (x < 4 && y < 4 ? kWhite : seed & 0xFFFFFF);
		}
	}
	return frame;
}

/// The frame strip: frames centred in their cells as the loader places them, some wider
/// or taller than a cell, the first and last across the strip's ends, cell 5 missing.
SDL_Surface* FrameStrip() {
	SDL_Surface* strip = Strip(kWhite, kKeyColour);
	const struct {
		int w, h;
	} frames[] = {{90, 70}, {20, 10}, {64, 64}, {1, 1}, {70, 30}, {0, 0}, {30, 66}, {63, 63}, {64, 1}, {5, 64},
	              {40, 40}, {66, 20}, {100, 80}};
	for (int k = 0; k < 13; ++k) {
		if (frames[k].w == 0) continue;
		SDL_Surface* frame = Frame(frames[k].w, frames[k].h, Uint32(k + 1));
		BlitKeyed32(frame, strip, kCell * k + kCell / 2 - frame->w / 2, kCell / 2 - frame->h / 2);
		SDL_FreeSurface(frame);
	}
	return strip;
}

/// A strip of colours no frame file gives, written straight into it: the keys and
/// near-keys with a top byte, which the copies must tell apart as keyed copies do.
SDL_Surface* StrayStrip() {
	SDL_Surface* strip = Strip(kWhite, kKeyColour);
	const Uint32 strays[] = {kWhite, kKeyColour, 0xFF000000 | kKeyColour, 0x01000000 | kWhite, 0, 0xFF000000,
	                         0x00FF00FE, 0x123456, 0xFFFFFFFF};
	Uint32 seed = 5;
	for (int y = 0; y < kCell; ++y) {
		for (int x = 0; x < kStripWidth; ++x) {
			seed = seed * 1664525u + 1013904223u;
			Pixel(strip, x, y) = strays[(seed >> 16) % (sizeof strays / sizeof strays[0])];
		}
	}
	return strip;
}

/// The silhouette as the loader made it: every pixel whose colour is not magenta black.
void Silhouette(SDL_Surface* surface) {
	for (int y = 0; y < surface->h; ++y) {
		for (int x = 0; x < surface->w; ++x) {
			if ((Pixel(surface, x, y) & 0xFFFFFF) != kKeyColour) Pixel(surface, x, y) = 0;
		}
	}
}

/// True when both surfaces hold the same pixel bytes.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
	if (a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
	return std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * a->h) == 0;
}

TEST(WalkerStripsTest, CopiesMatchTheKeyedCopiesOfTheStrip) {
	const struct {
		const char* name;
		SDL_Surface* (*make)();
	} cases[] = {{"frames", FrameStrip}, {"stray colours", StrayStrip}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		SDL_Surface* strip = c.make();
		// The plain construction: fills, three keyed copies and the blackening.
		SDL_Surface* keyed_org = Strip(kWhite, kWhite);
		SDL_Surface* keyed_shadow_org = Strip(kKeyColour, kKeyColour);
		SDL_Surface* keyed_shadow = Strip(kKeyColour, kKeyColour);
		BlitKeyed32(strip, keyed_org, 0, 0);
		BlitKeyed32(keyed_org, keyed_shadow_org, 3, 3);
		Silhouette(keyed_shadow_org);
		BlitKeyed32(keyed_shadow_org, keyed_shadow, 0, 0);
		// The new one onto strips of other contents: every pixel must be written.
		SDL_Surface* org = Strip(kWhite, 0x5A5A5A5A);
		SDL_Surface* shadow_org = Strip(kKeyColour, 0x5A5A5A5A);
		SDL_Surface* shadow = Strip(kKeyColour, 0xA5A5A5A5);
		ASSERT_TRUE(MakeWalkerCopies(strip, org, shadow_org, shadow));
		EXPECT_TRUE(SamePixels(keyed_org, org));
		EXPECT_TRUE(SamePixels(keyed_shadow_org, shadow_org));
		EXPECT_TRUE(SamePixels(keyed_shadow, shadow));
		// The edges the offset leaves: magenta above and left of the outline, black within.
		EXPECT_EQ(kKeyColour, Pixel(shadow, 2, 40));
		EXPECT_EQ(kKeyColour, Pixel(shadow_org, 400, 2));
		for (SDL_Surface* s : {strip, keyed_org, keyed_shadow_org, keyed_shadow, org, shadow_org, shadow}) SDL_FreeSurface(s);
	}
}

}  // namespace
