#pragma once
// 8-bit, one plane, RLE PCX with the 256-colour palette at the end: the only flavour the
// game reads. Rows are not padded (bytes per line = width).

#include <cstdint>
#include <vector>

#include "image.h"

/// Encodes img. A picture of at most 256 colours keeps every colour exactly; a richer one
/// is quantised to 256, keeping magenta, white, black and the colours in `exact` exact.
std::vector<uint8_t> EncodePcx(const Image& img, const std::vector<Rgb>& exact = {});

/// Encodes a picture already given as palette indices (w * h of them, palette of up to 256).
std::vector<uint8_t> EncodePcxIndexed(int w, int h, const std::vector<uint8_t>& indices, const std::vector<Rgb>& palette);
