// Random bounds, rounding and number texts, and the pixel routines of the zoomable view.

#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/utilities.h"

namespace {

// RandomFromDraw takes the draw and its maximum as arguments, so the edges can be forced instead
// of waited for. 32767 is the smallest RAND_MAX that the C standard allows and lies below the
// largest bound tested, 1000000.
TEST(UtilitiesTest, RandomStaysBelowItsBoundAtTheGeneratorsExtremes) {
	const long kMaxima[] = {32767, RAND_MAX};
	const int kBounds[] = {1, 2, 3, 7, 100, 1000000};
	for (long rand_max : kMaxima) {
		for (int n : kBounds) {
			for (long r : {0L, 1L, rand_max / 2, rand_max - 1, rand_max}) {
				const int value = RandomFromDraw(r, rand_max, n);
				EXPECT_GE(value, 0);
				EXPECT_LT(value, n) << "draw " << r << " of " << rand_max;
			}
			EXPECT_EQ(0, RandomFromDraw(0, rand_max, n));
			// The topmost draw is the risky one: a plain r * n / rand_max would give n here, one
			// past the end.
			EXPECT_EQ(n - 1, RandomFromDraw(rand_max, rand_max, n));
		}
	}
	// Bounds of zero or less have no valid range, so they give 0, just as the bound 1 does.
	for (int n : {0, -5, 1}) EXPECT_EQ(0, RandomFromDraw(RAND_MAX, RAND_MAX, n));
}

TEST(UtilitiesTest, RandomDrawsBothHalves) {
	std::srand(7);
	int counts[2] = {0, 0};
	for (int i = 0; i < 2000; ++i) {
		const int value = Random(2);
		// Must be an ASSERT, because the value is used as an index into counts on the next line.
		ASSERT_TRUE(value == 0 || value == 1);
		++counts[value];
	}
	// About 1000 of each are expected with a spread of some 22, so 800 is far enough off to hold
	// for any reasonable generator.
	EXPECT_GT(counts[0], 800);
	EXPECT_GT(counts[1], 800);
	for (int i = 0; i < 100; ++i) EXPECT_EQ(0, Random(1));
}

TEST(UtilitiesTest, RoundingAndTexts) {
	// Halves go away from zero on both sides. RoundTo does the same at a decimal place: -1.25 is
	// -12.5 tenths, which becomes -13 and so -1.3.
	EXPECT_EQ(3, Round(2.5));
	EXPECT_EQ(-3, Round(-2.5));
	EXPECT_EQ(2, Round(2.4999));
	EXPECT_DOUBLE_EQ(-1.3, RoundTo(-1.25, 1));
	EXPECT_DOUBLE_EQ(1.24, RoundTo(1.2449, 2));
	EXPECT_EQ("-7", IntToString(-7));
	EXPECT_EQ("0.5", DoubleToString(0.5));
	// The text has at most six significant digits, so a large number loses its last digits and
	// turns to exponent form.
	EXPECT_EQ("1.23457e+06", DoubleToString(1234567.0));
	EXPECT_EQ(4, Min(4, 9));
	EXPECT_EQ(-2, Min(4, -2));
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit; in "- 3" that is the blank after the sign, hence 0. Values out of range end at INT_MAX or
// INT_MIN.
TEST(UtilitiesTest, ParseIntIsAtoiWithoutOverflow) {
	const struct { const char* text; int value; } cases[] = {
		{"42", 42}, {"  -17x", -17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"12.9", 12}, {"- 3", 0},
		{"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
		{"-99999999999999999999999", INT_MIN}, {"99999999999999999999999", INT_MAX},
	};
	for (const auto& c : cases) EXPECT_EQ(c.value, ParseInt(c.text)) << "'" << c.text << "'";
	EXPECT_EQ(0, ParseInt(nullptr));
}

/// A 32-bit software surface of the game's pixel layout.
SDL_Surface* MakeSurface(int w, int h) {
	// With all masks zero, SDL picks its default layout for the depth, without alpha.
	return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
}

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
	// Rows are stepped by pitch / 4 and not by w, because ScaleSurfaceWH makes w smaller while the
	// pitch stays. The caller must keep x and y in range.
	return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

void SetPixel(SDL_Surface* s, int x, int y, uint32_t c) {
	static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = c;
}

/// Every pixel holds its own coordinates, so a copy tells where it came from.
SDL_Surface* MakeCoordinatePicture(int w, int h) {
	SDL_Surface* s = MakeSurface(w, h);
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x) SetPixel(s, x, y, uint32_t(y << 12 | x));
	return s;
}

class PixelTest : public testing::Test {
protected:
	// The colour depth is set to 32 because the pixel helpers read four bytes per pixel.
	void SetUp() override { gSettings.ColourDepth = 32; }
	void TearDown() override { gSettings = Settings(); }
};

TEST_F(PixelTest, ShrinkInPlaceKeepsPitchAndCanBeRepeated) {
	SDL_Surface* source = MakeCoordinatePicture(64, 64);
	SDL_Surface* work = MakeSurface(64, 64);
	const int pitch = work->pitch;
	ScaleSurfaceWH(source, work, 32, 32);
	EXPECT_EQ(32, work->w);
	EXPECT_EQ(32, work->h);
	EXPECT_EQ(pitch, work->pitch);
	for (int i = 0; i < 32; ++i)
		for (int k = 0; k < 32; ++k) ASSERT_EQ(uint32_t((2 * i) << 12 | (2 * k)), PixelAt(work, k, i));
	// Going from 32 up to 48 works because the surface still has its 64 by 64 memory and the
	// pixels come from source again, not from the shrunken copy.
	ScaleSurfaceWH(source, work, 48, 48);
	EXPECT_EQ(48, work->w);
	// Destination column k is source column ceil(k * 64 / 48).
	for (int k = 0; k < 48; ++k) EXPECT_EQ(uint32_t((k * 64 + 47) / 48), PixelAt(work, k, 0) & 0xFFF) << k;
	for (int i = 0; i < 48; ++i) EXPECT_EQ(uint32_t((i * 64 + 47) / 48), PixelAt(work, 0, i) >> 12) << i;
	SDL_FreeSurface(work);
	SDL_FreeSurface(source);
}

TEST_F(PixelTest, ShrinkingNeverGrows) {
	SDL_Surface* source = MakeCoordinatePicture(16, 16);
	SDL_Surface* work = MakeSurface(16, 16);
	// The fill colour is no coordinate value of this picture, so a pixel left unwritten would be
	// noticed.
	SDL_FillRect(work, nullptr, 0xABCDEF);
	ScaleSurfaceWH(source, work, 16, 8);
	for (int k = 0; k < 16; ++k) EXPECT_EQ(uint32_t(k), PixelAt(work, k, 0));
	EXPECT_EQ(uint32_t(2 << 12 | 5), PixelAt(work, 5, 1));
	SDL_FreeSurface(work);
	SDL_FreeSurface(source);
}

TEST_F(PixelTest, ScaleSurfaceNewShrinksStripsFrameByFrame) {
	SDL_Surface* strip = MakeCoordinatePicture(512, 64);
	// Starts as null, so the call has to create the surface, which the test then frees.
	SDL_Surface* small = nullptr;
	ScaleSurfaceNew(strip, &small, 16);
	ASSERT_NE(nullptr, small);
	EXPECT_EQ(128, small->w);
	EXPECT_EQ(16, small->h);
	// Frame f's first column starts at source column 64 f.
	for (int f = 0; f < 8; ++f) EXPECT_EQ(uint32_t(64 * f), PixelAt(small, 16 * f, 0)) << f;
	// 64 to 16 is a step of 4, so pixel 1, 1 comes from 4, 4.
	EXPECT_EQ(uint32_t(4 << 12 | 4), PixelAt(small, 1, 1));
	SDL_FreeSurface(small);
	SDL_FreeSurface(strip);
}

TEST_F(PixelTest, FixKeyFillsOutlineHoles) {
	SDL_Surface* source = MakeSurface(4, 1);
	const uint32_t red = 0xFF0000, key = kKeyColour;
	const uint32_t row[] = {red, key, key, key};
	for (int x = 0; x < 4; ++x) SetPixel(source, x, 0, row[x]);
	SDL_Surface* work = MakeSurface(4, 1);
	// The size stays the same, so only the key repair is at work.
	ScaleSurfaceWHFixKey(source, work, 4, 1);
	EXPECT_EQ(red, PixelAt(work, 0, 0));
	EXPECT_EQ(red, PixelAt(work, 1, 0));  // left neighbour is red
	// Pixel 1 has just become red in the result, but pixel 2 stays magenta. Neighbours are
	// therefore judged by the source; reading them from the result would smear red along the whole
	// row.
	EXPECT_EQ(key, PixelAt(work, 2, 0));  // magenta on both sides stays
	EXPECT_EQ(key, PixelAt(work, 3, 0));
	SetPixel(source, 3, 0, 0x00FF00);
	ScaleSurfaceWHFixKey(source, work, 4, 1);
	EXPECT_EQ(0x00FF00u, PixelAt(work, 2, 0));  // then the right neighbour
	SDL_FreeSurface(work);
	SDL_FreeSurface(source);
}

/// The points a line plots, as "x,y " pairs.
std::string Plotted(SDL_Surface* s) {
	std::string points;
	for (int y = 0; y < s->h; ++y)
		for (int x = 0; x < s->w; ++x)
			if (PixelAt(s, x, y) == 1) points += std::to_string(x) + "," + std::to_string(y) + " ";
	return points;
}

TEST_F(PixelTest, DrawLineWalksWithoutItsEndPoint) {
	// The point left out is not always the second one given: from 10,5 to 3,5 the pixels 3 to 9
	// are set, so the start is missing. A line from a point to itself plots nothing.
	const struct { int x1, y1, x2, y2; const char* points; } cases[] = {
		{0, 0, 4, 4, "0,0 0,1 1,2 2,3 "},
		{10, 5, 3, 5, "3,5 4,5 5,5 6,5 7,5 8,5 9,5 "},
		{2, 2, 2, 2, ""},
		{0, 0, 6, 2, "0,0 1,0 2,0 3,0 4,1 5,1 "},
		{0, 3, 0, 0, "0,1 0,2 0,3 "},
		{-3, 1, 3, 1, "0,1 1,1 2,1 "},  // clipped at the left edge
		{10, 0, 14, 4, "10,0 10,1 11,2 "},  // runs out of the 12-pixel surface
	};
	for (const auto& c : cases) {
		SDL_Surface* s = MakeSurface(12, 8);
		SDL_FillRect(s, nullptr, 0);
		DrawLine(c.x1, c.y1, c.x2, c.y2, 1, s);
		EXPECT_EQ(c.points, Plotted(s)) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
		SDL_FreeSurface(s);
	}
}

TEST_F(PixelTest, ArrowIsAKeyedTriangleOutlineScaledToItsSize) {
	// The corners are given on a 64-pixel grid and scaled to the last argument. At size 32 the
	// corner 30, 40 lands on 15, 20.
	SDL_Surface* full = MakeArrowSurface(10, 10, 50, 10, 30, 40, 1, 64);
	ASSERT_NE(nullptr, full);
	EXPECT_EQ(64, full->w);
	EXPECT_EQ(kKeyColour, PixelAt(full, 30, 20));  // inside stays transparent
	EXPECT_EQ(1u, PixelAt(full, 10, 10));
	EXPECT_EQ(1u, PixelAt(full, 30, 40));
	SDL_Surface* half = MakeArrowSurface(10, 10, 50, 10, 30, 40, 1, 32);
	ASSERT_NE(nullptr, half);
	EXPECT_EQ(32, half->w);
	EXPECT_EQ(1u, PixelAt(half, 5, 5));
	EXPECT_EQ(1u, PixelAt(half, 15, 20));
	EXPECT_EQ(kKeyColour, PixelAt(half, 25, 5));  // the end point of a line is not plotted
	SDL_FreeSurface(half);
	SDL_FreeSurface(full);
}

TEST_F(PixelTest, RasterKeepsOnePixelInFour) {
	SDL_Surface* grey = MakeSurface(64, 64);
	SDL_FillRect(grey, nullptr, 0x808080);
	SDL_Surface* raster = nullptr;
	MakeRasterSurface(&raster, grey);
	ASSERT_NE(nullptr, raster);
	int kept = 0;
	for (int y = 0; y < 64; ++y)
		for (int x = 0; x < 64; ++x) {
			// Masks off the top byte, which holds no colour in this layout.
			const uint32_t pixel = PixelAt(raster, x, y) & 0xFFFFFF;
			if (pixel == 0x808080) {
				++kept;
				EXPECT_TRUE(x % 2 == 0 && y % 2 == 0) << x << "," << y;
			} else {
				EXPECT_EQ(kKeyColour, pixel);
			}
		}
	// One pixel in each 2 by 2 block is kept: 64 * 64 / 4 = 1024. With the check on even
	// coordinates, this proves that none of them is missing.
	EXPECT_EQ(1024, kept);
	EXPECT_TRUE(raster->flags & SDL_SRCCOLORKEY);
	SDL_FreeSurface(raster);
	SDL_FreeSurface(grey);
}

}  // namespace
