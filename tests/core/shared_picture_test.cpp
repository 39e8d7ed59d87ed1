// A drawn copy that uses its full-size picture's pixels: read-only while at 64 pixels a
// field, pixels of its own from the first rescale to another size on, the full-size
// picture never written, and the same pictures as a drawn copy with pixels of its own.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/pcx_reader.h"
#include "core/shared_picture.h"
#include "core/utilities.h"

namespace {

const Uint32 kKey = 0xFF00FF;

/// A 32-bit keyed picture of the size with a pattern and key-coloured holes.
SDL_Surface* Pattern(int w, int h) {
	SDL_Surface* const picture = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	for (int y = 0; y < h; y++) {
		Uint32* const row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
		for (int x = 0; x < w; x++) row[x] = (x + y) % 7 == 0 ? kKey : Uint32(x * 3 + y * 1000);
	}
	SDL_SetColorKey(picture, SDL_SRCCOLORKEY, kKey);
	return picture;
}

/// The visible pixels of a surface (w x h of its rows).
std::vector<Uint32> Pixels(SDL_Surface* surface) {
	std::vector<Uint32> pixels;
	SDL_LockSurface(surface);
	for (int y = 0; y < surface->h; y++) {
		const Uint32* const row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
		pixels.insert(pixels.end(), row, row + surface->w);
	}
	SDL_UnlockSurface(surface);
	return pixels;
}

/// What the keyed blit of the surface leaves on a grey board of its size.
std::vector<Uint32> Drawn(SDL_Surface* surface) {
	SDL_Surface* const board = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	SDL_FillRect(board, nullptr, 0x808080);
	SDL_BlitSurface(surface, nullptr, board, nullptr);
	std::vector<Uint32> pixels = Pixels(board);
	SDL_FreeSurface(board);
	return pixels;
}

TEST(SharedPictureTest, TheCopySharesUntilTheFirstRescaleAndThenShowsWhatAnOwnCopyShows) {
	const struct {
		const char* what;
		bool run_length;  ///< the copy drawn with SDL's run-length acceleration
		int width, height;
	} cases[] = {
		{"half size", false, 32, 16}, {"odd size", false, 21, 11}, {"one pixel", false, 1, 1},
		{"half size, run-length", true, 32, 16}, {"odd size, run-length", true, 21, 11},
	};
	for (const auto& c : cases) {
		SDL_Surface* const full_size = Pattern(64, 32);
		const std::vector<Uint32> before = Pixels(full_size);
		SDL_Surface* const shared = SharePicture(full_size);
		SDL_Surface* const own = CopyPicture(full_size);
		ASSERT_NE(nullptr, shared) << c.what;
		ASSERT_NE(nullptr, own) << c.what;
		for (SDL_Surface* copy : {shared, own}) {
			SDL_SetColorKey(copy, SDL_SRCCOLORKEY | (c.run_length ? SDL_RLEACCEL : 0), kKey);
			SDL_SetAlpha(copy, SDL_SRCALPHA, 50);
		}
		EXPECT_TRUE(SharesPixels(shared, full_size)) << c.what;
		EXPECT_FALSE(SharesPixels(own, full_size)) << c.what;
		EXPECT_EQ(Drawn(own), Drawn(shared)) << c.what;
		// A rescale to the full size leaves the pixels shared.
		ScaleSurfaceWH(full_size, shared, 64, 32);
		EXPECT_TRUE(SharesPixels(shared, full_size)) << c.what;
		EXPECT_EQ(Drawn(own), Drawn(shared)) << c.what;
		// A rescale to another size gives the copy pixels of its own and leaves the full-size
		// picture as it was.
		ScaleSurfaceWH(full_size, shared, c.width, c.height);
		ScaleSurfaceWH(full_size, own, c.width, c.height);
		EXPECT_FALSE(SharesPixels(shared, full_size)) << c.what;
		EXPECT_EQ(before, Pixels(full_size)) << c.what;
		ASSERT_EQ(c.width, shared->w) << c.what;
		ASSERT_EQ(c.height, shared->h) << c.what;
		EXPECT_EQ(Drawn(own), Drawn(shared)) << c.what;
		// Back at the full size from its own pixels.
		ScaleSurfaceWH(full_size, shared, 64, 32);
		ScaleSurfaceWH(full_size, own, 64, 32);
		EXPECT_EQ(Drawn(own), Drawn(shared)) << c.what;
		EXPECT_EQ(before, Pixels(full_size)) << c.what;
		SDL_FreeSurface(shared);
		SDL_FreeSurface(own);
		SDL_FreeSurface(full_size);
	}
}

TEST(SharedPictureTest, TheKeyFixingRescaleNeverWritesIntoTheOriginal) {
	SDL_Surface* const full_size = Pattern(64, 64);
	const std::vector<Uint32> before = Pixels(full_size);
	SDL_Surface* const shared = SharePicture(full_size);
	ScaleSurfaceWHFixKey(full_size, shared, 64, 64);
	EXPECT_FALSE(SharesPixels(shared, full_size));
	EXPECT_EQ(before, Pixels(full_size));
	EXPECT_NE(before, Pixels(shared));  // the key pixels took their neighbours' colours
	SDL_FreeSurface(full_size);
	SDL_FreeSurface(shared);
}

}  // namespace
