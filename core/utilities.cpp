#include "core/utilities.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/settings.h"
#include "core/shared_picture.h"

int RandomFromDraw(long r, long rand_max, int n) {
	if (n <= 1 || rand_max <= 0) return 0;
	// The generator may reach much further than 32767 (RAND_MAX is 2^31-1 here); scaling by
	// its true range keeps every result a valid index.
	const int result = int(double(r) / double(rand_max) * n);
	return result >= n ? n - 1 : result < 0 ? 0 : result;
}

int Random(int n) {
	return RandomFromDraw(std::rand(), RAND_MAX, n);
}

std::string IntToString(int value) {
	std::ostringstream text;
	text << value;
	return text.str();
}

std::string DoubleToString(double value) {
	std::ostringstream text;
	text << value;
	return text.str();
}

double RoundTo(double x, int digits) {
	const double scale = std::pow(10.0, digits);
	double t = x * scale;
	t = t >= 0 ? std::floor(t + 0.5) : std::ceil(t - 0.5);
	return t / scale;
}

int Round(double x) {
	return int(RoundTo(x, 0));
}

int Min(int a, int b) {
	return b < a ? b : a;
}

int TurnStep(int dir, int target) {
	if (target < 0 || target > 7 || dir == target) return dir;
	const int clockwise = ((target - dir) % 8 + 8) % 8;
	return clockwise > 3 ? ((dir + 7) % 8 + 8) % 8 : ((dir + 1) % 8 + 8) % 8;
}

int ParseInt(const char* text) {
	if (!text) return 0;
	const char* p = text;
	while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
	const bool negative = *p == '-';
	if (*p == '-' || *p == '+') ++p;
	long long value = 0;
	for (; *p >= '0' && *p <= '9'; ++p) {
		value = value * 10 + (*p - '0');
		if (value > -(long long)INT_MIN) value = -(long long)INT_MIN;  // saturate, keep reading digits
	}
	if (negative) value = -value;
	if (value > INT_MAX) return INT_MAX;
	return int(value);
}

// ---- Shrinking -----------------------------------------------------------------------

/// The shared nearest-neighbour walk: rows and columns are chosen by error sums, so no pixel
/// is divided for. src_pitch and dst_pitch are in pixels; fix_key mends magenta pixels.
static void ShrinkPixels(const uint32_t* src, int src_w, int src_h, int src_pitch,
                         uint32_t* dst, int dst_w, int dst_h, int dst_pitch, bool fix_key) {
	int rows_written = 0;
	int row_sum = src_h;
	for (int j = 0; j < src_h && rows_written < dst_h; ++j, row_sum += dst_h) {
		if (row_sum < src_h) continue;
		row_sum -= src_h;
		const uint32_t* src_row = src + size_t(j) * size_t(src_pitch);
		uint32_t* dst_row = dst + size_t(rows_written) * size_t(dst_pitch);
		int cols_written = 0;
		int col_sum = src_w;
		for (int i = 0; i < src_w && cols_written < dst_w; ++i, col_sum += dst_w) {
			if (col_sum < src_w) continue;
			col_sum -= src_w;
			uint32_t pixel = src_row[i];
			if (fix_key && pixel == kKeyColour) {
				if (i > 0 && src_row[i - 1] != kKeyColour) pixel = src_row[i - 1];
				else if (i + 1 < src_w && src_row[i + 1] != kKeyColour) pixel = src_row[i + 1];
			}
			dst_row[cols_written++] = pixel;
		}
		++rows_written;
	}
}

/// The size a picture shrinks to: strips wider than high keep their whole 64-pixel frames.
static void ShrunkSize(const SDL_Surface* source, int size, int& width, int& height) {
	height = size;
	width = source->w > source->h ? size * (source->w / 64) : size;
}

/// Shrinks source into an existing full-size working copy, which then reports width x height.
static void ShrinkInPlace(SDL_Surface* source, SDL_Surface* dest, int width, int height, bool fix_key) {
	if (!source || !dest) return;
	if (SharesPixels(dest, source)) {
		// At the full size the shared pixels are already the picture; any other size is
		// written into pixels of the copy's own.
		if (width >= source->w && height >= source->h && !fix_key) {
			dest->w = source->w;
			dest->h = source->h;
			SDL_SetClipRect(dest, nullptr);
			return;
		}
	}
	SDL_LockSurface(dest);
	SDL_LockSurface(source);
	// The working copy was made at the source's full size; its own pitch stays as it is.
	dest->w = source->w;
	dest->h = source->h;
	// Under the lock, so that SDL's run-length copy of the surface follows the new pixels.
	if (SharesPixels(dest, source) && !OwnPixels(dest)) {
		SDL_UnlockSurface(source);
		SDL_UnlockSurface(dest);
		return;
	}
	const int w = width < source->w ? width : source->w;
	const int h = height < source->h ? height : source->h;
	ShrinkPixels(static_cast<const uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4,
	             static_cast<uint32_t*>(dest->pixels), w, h, dest->pitch / 4, fix_key);
	SDL_UnlockSurface(source);
	SDL_UnlockSurface(dest);
	// Never more than the allocation holds, and blits clip to the new size, not the old one.
	dest->w = w;
	dest->h = h;
	SDL_SetClipRect(dest, nullptr);
}

void ScaleSurfaceNew(SDL_Surface* source, SDL_Surface** out, int size) {
	if (!source || !out) return;
	int width, height;
	ShrunkSize(source, size, width, height);
	*out = SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, width, height, gSettings.ColourDepth, 0, 0, 0, 0);
	if (!*out) return;
	SDL_LockSurface(*out);
	SDL_LockSurface(source);
	ShrinkPixels(static_cast<const uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4,
	             static_cast<uint32_t*>((*out)->pixels), width, height, (*out)->pitch / 4, false);
	SDL_UnlockSurface(source);
	SDL_UnlockSurface(*out);
}

void ScaleSurface(SDL_Surface* source, SDL_Surface* dest, int size) {
	if (!source) return;
	int width, height;
	ShrunkSize(source, size, width, height);
	ShrinkInPlace(source, dest, width, height, false);
}

void ScaleSurfaceWH(SDL_Surface* source, SDL_Surface* dest, int width, int height) {
	ShrinkInPlace(source, dest, width, height, false);
}

void ScaleSurfaceWHFixKey(SDL_Surface* source, SDL_Surface* dest, int width, int height) {
	ShrinkInPlace(source, dest, width, height, true);
}

// ---- Lines, arrows and rasters --------------------------------------------------------

/// Writes one pixel when it lies on the surface.
static void PlotPixel(SDL_Surface* surface, int x, int y, uint32_t colour) {
	if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
	static_cast<uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)] = colour;
}

void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, SDL_Surface* surface) {
	if (!surface) return;
	if (x2 < x1) {
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	const int dx = x2 - x1;
	const int dy = std::abs(y2 - y1);
	const int y_step = y2 < y1 ? -1 : 1;
	int e = 0;
	if (dx > dy) {
		while (x1 != x2) {
			if (e > dx) {
				e -= dx;
				y1 += y_step;
			}
			PlotPixel(surface, x1, y1, colour);
			++x1;
			e += dy;
		}
	} else {
		while (y1 != y2) {
			if (e > dy) {
				e -= dy;
				++x1;
			}
			PlotPixel(surface, x1, y1, colour);
			y1 += y_step;
			e += dx;
		}
	}
}

SDL_Surface* MakeArrowSurface(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour, int size) {
	SDL_Surface* surface = SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, size, size, gSettings.ColourDepth, 0, 0, 0, 0);
	if (!surface) return nullptr;
	SDL_SetColorKey(surface, SDL_SRCCOLORKEY, kKeyColour);
	SDL_FillRect(surface, nullptr, kKeyColour);
	SDL_LockSurface(surface);
	const float s = size / 64.0f;
	const int ax = Round(x1 * s), ay = Round(y1 * s);
	const int bx = Round(x2 * s), by = Round(y2 * s);
	const int cx = Round(x3 * s), cy = Round(y3 * s);
	DrawLine(ax, ay, bx, by, colour, surface);
	DrawLine(bx, by, cx, cy, colour, surface);
	DrawLine(cx, cy, ax, ay, colour, surface);
	SDL_UnlockSurface(surface);
	return surface;
}

void MakeRasterSurface(SDL_Surface** out, SDL_Surface* source) {
	if (!out) return;
	*out = SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, 64, 64, gSettings.ColourDepth, 0, 0, 0, 0);
	if (!*out) return;
	if (source) SDL_BlitSurface(source, nullptr, *out, nullptr);
	SDL_SetColorKey(*out, SDL_SRCCOLORKEY, kKeyColour);
	for (int y = 1; y < 64; y += 2) {
		SDL_Rect row = {0, Sint16(y), 64, 1};
		SDL_FillRect(*out, &row, kKeyColour);
	}
	for (int x = 1; x < 64; x += 2) {
		SDL_Rect column = {Sint16(x), 0, 1, 64};
		SDL_FillRect(*out, &column, kKeyColour);
	}
}
