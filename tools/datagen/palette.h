#pragma once
// Reduces true-colour pictures to one palette of at most 256 colours, as the 8-bit
// formats need. Deterministic: the same pictures give the same palette and indices.

#include <cstdint>
#include <vector>

#include "image.h"

/// Pictures as palette indices: frames[i] holds width * height indices of picture i.
struct IndexedFrames {
	std::vector<Rgb> palette;                  ///< 1..256 colours, most used first
	std::vector<std::vector<uint8_t>> frames;
};

/// One shared palette for all pictures. When they hold at most max_colours colours together every
/// colour is kept exactly; otherwise magenta, white, black and `exact` stay exact and the
/// rest is reduced by median cut (a reduced colour never turns into a protected one).
/// max_colours (2..256) limits the palette, for formats that reserve some indices.
IndexedFrames Quantise(const std::vector<const Image*>& pictures, const std::vector<Rgb>& exact = {}, int max_colours = 256);
