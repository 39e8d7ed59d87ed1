// The kept unit pictures on made-up surfaces: a picture drawn from its kept runs is exactly
// what SDL blits (every way a picture can be set up, at every kind of alpha, cells cut by
// the picture's edge and by the clip rectangle), and a body is kept once per picture cell
// and colour, only for opaque blits, holding its surfaces until it is forgotten.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "game/kept_pictures.h"
#include "game/unit_drawing.h"
#include "tests/game/buffer_pixels.h"

namespace {

// The key as a raw 32-bit pixel value, shared by Noise, the pictures and the scratch surface.
const Uint32 kKey = 0xFF00FF;

/// A 32-bit surface of noise in all four bytes, one pixel in key_one_in the key when keyed.
SDL_Surface* Noise(int w, int h, unsigned seed, bool keyed, int key_one_in = 3) {
	// The caller owns the surface and frees it. The fixed seed makes equal arguments give equal
	// pixels within a run, which Background relies on.
	SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	std::srand(seed);
	for (int y = 0; y < h; y++) {
		// Rows are found through the pitch, which counts bytes and may exceed w * 4, so the step
		// is taken on a byte pointer before the cast.
		Uint32* const row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < w; x++) {
			// Two draws of 16 bits fill the pixel, because rand() is only guaranteed to give 15
			// bits.
			row[x] = Uint32(std::rand() & 0xFFFF) << 16 | Uint32(std::rand() & 0xFFFF);
			if (keyed && std::rand() % key_one_in == 0) row[x] = kKey;
		}
	}
	return surface;
}

// Swaps the global back buffer and scratch surface for small ones of its own, so that the drawing
// functions work on known pixels, and starts each test with nothing kept and keeping switched on.
class KeptPicturesTest : public ::testing::Test {
protected:
	void SetUp() override {
		ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
		saved_buffer = gBuffer;
		saved_scratch = gGraphics.scratch;
		gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, 120, 90, 32, 0, 0, 0, 0);
		gGraphics.scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 128, 32, 0, 0, 0, 0);
		SDL_SetColorKey(gGraphics.scratch, SDL_SRCCOLORKEY, kKey);
		ForgetKeptPictures();
		KeepPictures(true);
	}
	void TearDown() override {
		// Kept entries hold references to surfaces, so they are dropped while SDL video is still
		// up; the saved globals go back only after the test's own surfaces are freed.
		ForgetKeptPictures();
		SDL_FreeSurface(gBuffer);
		SDL_FreeSurface(gGraphics.scratch);
		gBuffer = saved_buffer;
		gGraphics.scratch = saved_scratch;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}
	/// Fills the back buffer with the same noise before each way of drawing.
	void Background() {
		SDL_Surface* const noise = Noise(gBuffer->w, gBuffer->h, 99, false);
		// The previous case may have left a clip rectangle, and the noise would then cover only
		// that part and leave old pixels around it.
		SDL_SetClipRect(gBuffer, nullptr);
		SDL_BlitSurface(noise, nullptr, gBuffer, nullptr);
		SDL_FreeSurface(noise);
	}
	SDL_Surface* saved_buffer = nullptr;
	SDL_Surface* saved_scratch = nullptr;
};

TEST_F(KeptPicturesTest, APictureIsDrawnAsSdlBlitsItEveryWayItIsSetUp) {
	const struct {
		const char* what;
		bool keyed;
		int alpha;  // -1: no alpha
		bool rle;
		// At 40 the keyed pixels are rare and the runs between them long; at 3 the runs are short.
		// Without a key the value has no effect.
		int key_one_in;
	} setups[] = {
		{"keyed at alpha 50", true, 50, false, 3},
		{"keyed at alpha 50, long runs", true, 50, false, 40},
		{"keyed at alpha 1", true, 1, false, 3},
		{"keyed at alpha 254", true, 254, false, 3},
		{"keyed and opaque", true, 255, false, 3},
		{"keyed at alpha 0", true, 0, false, 3},
		{"keyed without alpha", true, -1, false, 3},
		{"alpha without key", false, 50, false, 3},
		{"keyed and run-length encoded", true, 50, true, 3},
	};
	// In a 64x64 picture these are the whole, an inner part, one starting outside the top left
	// (30x34 of it inside) and one running past the bottom right (14x14 inside).
	const SDL_Rect cells[] = {{0, 0, 64, 64}, {16, 8, 32, 40}, {-10, -6, 40, 40}, {50, 50, 40, 40}};
	const SDL_Rect clips[] = {{0, 0, 120, 90}, {20, 15, 50, 40}};
	// On the 120x90 buffer the whole cell fits at the first point, passes the left and bottom
	// edges at the second, and the right and top edges at the third. Under the small clip, which
	// spans x 20 to 69 and y 15 to 54, the last two points must draw nothing.
	const int points[][2] = {{10, 10}, {-20, 70}, {90, -12}};
	// 300 lies above the 0 to 255 range, so both ways of drawing must also agree on how they treat
	// such a value.
	const int alphas[] = {kAlphaAsLoaded, 255, 120, 1, 254, 0, 300};
	for (const auto& setup : setups) {
		SDL_Surface* const picture = Noise(64, 64, 7, setup.keyed, setup.key_one_in);
		if (setup.keyed) SDL_SetColorKey(picture, SDL_SRCCOLORKEY | (setup.rle ? SDL_RLEACCEL : 0), kKey);
		// The run-length flag is repeated here because SDL_SetAlpha without it withdraws the
		// request made with the key. A negative alpha skips the call, which differs from alpha
		// 255, where the SDL_SRCALPHA flag is set.
		if (setup.alpha >= 0) SDL_SetAlpha(picture, SDL_SRCALPHA | (setup.rle ? SDL_RLEACCEL : 0), Uint8(setup.alpha));
		for (const SDL_Rect& cell : cells) {
			for (const SDL_Rect& clip : clips) {
				for (const auto& point : points) {
					for (const int alpha : alphas) {
						// Names the one combination that failed out of 168 for each setup.
						const std::string where = std::string(setup.what) + ", cell at " + std::to_string(cell.x) + "," +
							std::to_string(cell.y) + ", clip " + std::to_string(clip.w) + ", point " +
							std::to_string(point[0]) + "," + std::to_string(point[1]) + ", alpha " + std::to_string(alpha);
						Background();
						SDL_Rect clip_rect = clip;
						SDL_SetClipRect(gBuffer, &clip_rect);
						BlitWithAlpha(picture, &cell, point[0], point[1], alpha);
						const std::vector<Uint32> blitted = BufferPixels();
						// Twice: the second time from the runs kept by the first.
						for (const char* time : {"first", "kept"}) {
							Background();
							// Has to follow Background, which resets the clip to the whole buffer.
							SDL_SetClipRect(gBuffer, &clip_rect);
							DrawPicture(picture, cell, point[0], point[1], alpha);
							EXPECT_EQ("", FirstDifference(blitted, BufferPixels())) << where << ", " << time;
						}
					}
				}
			}
		}
		// Each setup starts with nothing kept, and the entries go before the test gives up its own
		// reference to the picture.
		ForgetKeptPictures();
		SDL_FreeSurface(picture);
	}
}

TEST_F(KeptPicturesTest, ABodyIsKeptOncePerCellAndColourForOpaqueBlitsOnly) {
	SDL_Surface* const picture = Noise(128, 64, 3, true);
	// The key moves away from the value Noise scattered, so about a third of the pixels still hold
	// kKey: they are solid in this picture, yet equal the key of the scratch surface.
	SDL_SetColorKey(picture, SDL_SRCCOLORKEY, 0xFFFFFF);
	SDL_Surface* const red = Noise(64, 64, 11, false);
	SDL_Surface* const blue = Noise(64, 64, 12, false);
	// Taken before anything is drawn, so that the counts after forgetting can be compared exactly.
	const int picture_refs = picture->refcount, red_refs = red->refcount;
	const SDL_Rect first = {0, 0, 64, 64}, second = {64, 0, 64, 64};
	const struct {
		const char* what;
		SDL_Surface* colour;
		SDL_Rect cell;
		int alpha;
		// A running total, since nothing is forgotten between steps: red and blue over the first
		// cell make 2, red over the second makes 3, the blits at alpha 100 add none, no colour
		// counts as a further one and makes 4, and the cell of width 0 adds none.
		int kept_after;
	} steps[] = {
		{"the first cell in red", red, first, 255, 1},
		{"the same again", red, first, 255, 1},
		{"in blue", blue, first, 255, 2},
		{"the second cell", red, second, 255, 3},
		{"see-through", red, second, 100, 3},
		{"see-through, new", blue, second, 100, 3},
		{"without colour", nullptr, first, 255, 4},
		{"an empty cell", red, {0, 0, 0, 64}, 255, 4},
	};
	for (const auto& step : steps) {
		// The 64 pixel wide cell lies inside the buffer at 5, is cut on the left at -30 and on the
		// right at 100. The count is checked after all three, so neither position nor clipping may
		// add an entry.
		for (const int x : {5, -30, 100}) {
			Background();
			BlitOverColour(step.colour, picture, step.cell, x, 20, step.alpha);
			const std::vector<Uint32> composed = BufferPixels();
			Background();
			DrawOverColour(step.colour, picture, step.cell, x, 20, step.alpha);
			EXPECT_EQ("", FirstDifference(composed, BufferPixels())) << step.what << " at " << x;
		}
		EXPECT_EQ(step.kept_after, KeptPictureCount()) << step.what;
	}
	EXPECT_GT(picture->refcount, picture_refs) << "the kept cells hold their picture";
	ForgetKeptPictures();
	EXPECT_EQ(0, KeptPictureCount());
	EXPECT_EQ(picture_refs, picture->refcount);
	EXPECT_EQ(red_refs, red->refcount);
	// Kept cells off: nothing is kept.
	KeepPictures(false);
	// The same call kept an entry in the first step above, so a count of 0 here comes from the
	// switch alone.
	DrawOverColour(red, picture, first, 5, 5, 255);
	KeepPictures(true);
	EXPECT_EQ(0, KeptPictureCount());
	for (SDL_Surface* surface : {picture, red, blue}) SDL_FreeSurface(surface);
}

TEST_F(KeptPicturesTest, OnlyKeyedPicturesInTheBufferFormatAreKeptAsRuns) {
	const struct {
		const char* what;
		int depth;
		bool keyed;
		int alpha;  // -1: no alpha of its own
		bool rle;
		// The count expected after one draw. Where it is 0 the picture must still appear exactly
		// as SDL blits it.
		int kept;
	} cases[] = {
		{"keyed", 32, true, -1, false, 1},
		{"keyed at alpha 50", 32, true, 50, false, 1},
		{"keyed at alpha 0", 32, true, 0, false, 0},
		{"not keyed", 32, false, -1, false, 0},
		{"keyed in 16 bits", 16, true, -1, false, 0},
		{"keyed and run-length encoded", 32, true, -1, true, 0},
	};
	const SDL_Rect cell = {0, 0, 32, 32};
	for (const auto& c : cases) {
		SDL_Surface* const picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, c.depth, 0, 0, 0, 0);
		SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 0x20, 0x40, 0x60));
		// The key is mapped through the picture's own format, because the 32-bit kKey would not
		// fit the 16-bit case. The fill colour differs from it, so the whole cell is solid.
		if (c.keyed) SDL_SetColorKey(picture, SDL_SRCCOLORKEY | (c.rle ? SDL_RLEACCEL : 0), SDL_MapRGB(picture->format, 0xFF, 0, 0xFF));
		if (c.alpha >= 0) SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(c.alpha));
		Background();
		BlitWithAlpha(picture, &cell, 7, 9, kAlphaAsLoaded);
		const std::vector<Uint32> blitted = BufferPixels();
		Background();
		DrawPicture(picture, cell, 7, 9, kAlphaAsLoaded);
		EXPECT_EQ("", FirstDifference(blitted, BufferPixels())) << c.what;
		EXPECT_EQ(c.kept, KeptPictureCount()) << c.what;
		// Lets the next case count from zero.
		ForgetKeptPictures();
		SDL_FreeSurface(picture);
	}
}

TEST_F(KeptPicturesTest, NoPictureDrawsNothing) {
	Background();
	const std::vector<Uint32> before = BufferPixels();
	DrawPicture(nullptr, SDL_Rect{0, 0, 8, 8}, 1, 1, kAlphaAsLoaded);
	// Neither a colour nor a picture is given, so the buffer and the count must both stay
	// untouched.
	DrawOverColour(nullptr, nullptr, SDL_Rect{0, 0, 8, 8}, 1, 1, 255);
	EXPECT_EQ(before, BufferPixels());
	EXPECT_EQ(0, KeptPictureCount());
}

}  // namespace
