#pragma once
// PNG (8-bit RGB) for the contact sheet a person looks at; the game never reads PNG.

#include <cstdint>
#include <vector>

#include "image.h"

/// Encodes img as a PNG with its own deflate (fixed Huffman codes and LZ77 matches).
std::vector<uint8_t> EncodePng(const Image& img);
