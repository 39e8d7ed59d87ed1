#pragma once
// Small picture files for the tests, in the one PCX flavour the game reads (8 bits, one
// plane, RLE, the palette at the end). Kept apart from the data generator's writer, so a
// mistake in one cannot hide in the other.

#include <cstdint>
#include <string>
#include <vector>

/// A PCX file of width x height palette indices, row-major. Every index is written on its
/// own, those of 0xC0 and more behind a run byte of one. palette holds 0xRRGGBB entries
/// from index 0 on; the rest of the 256 are black.
std::string PcxFile(int width, int height, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette);
/// A picture of one colour.
std::string UniformPcxFile(int width, int height, uint32_t rgb);
