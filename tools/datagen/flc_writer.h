#pragma once
// FLC animations (magic 0xAF12, 8 bits per pixel) for the unit videos.

#include <cstdint>
#include <vector>

#include "image.h"

/// Encodes the frames (all of one size, width a multiple of 4) with one shared palette of
/// at most 256 colours; delay_ms is stored as the frame delay.
std::vector<uint8_t> EncodeFlc(const std::vector<Image>& frames, uint32_t delay_ms);
