#pragma once
// Uncompressed 24-bit BMP: the window icon and the planet previews the menus load.

#include <cstdint>
#include <vector>

#include "image.h"

std::vector<uint8_t> EncodeBmp(const Image& img);
