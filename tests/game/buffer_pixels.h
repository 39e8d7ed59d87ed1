#pragma once
// The back buffer's pixels as the drawing tests compare them: every 32 bits of each, the
// unused top byte included, row by row.

#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/frontend.h"

/// Every pixel of the back buffer (32 bits a pixel), row by row.
inline std::vector<Uint32> BufferPixels() {
	std::vector<Uint32> pixels;
	SDL_LockSurface(gBuffer);
	for (int y = 0; y < gBuffer->h; y++) {
		const Uint32* const row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(gBuffer->pixels) + y * gBuffer->pitch);
		pixels.insert(pixels.end(), row, row + gBuffer->w);
	}
	SDL_UnlockSurface(gBuffer);
	return pixels;
}

/// Where two pictures of the back buffer first differ, and how; empty when they are equal.
inline std::string FirstDifference(const std::vector<Uint32>& expected, const std::vector<Uint32>& drawn) {
	for (size_t i = 0; i < expected.size() && i < drawn.size(); i++) {
		if (expected[i] == drawn[i]) continue;
		char text[96];
		std::snprintf(text, sizeof text, "(%d, %d): %08X instead of %08X", int(i % size_t(gBuffer->w)),
		              int(i / size_t(gBuffer->w)), unsigned(drawn[i]), unsigned(expected[i]));
		return text;
	}
	return expected.size() == drawn.size() ? "" : "another size";
}
