#pragma once
// Large smooth titles (splash, main menu, logo), rasterised straight from DejaVu Sans Bold.

#include <string>

#include "image.h"

/// Draws text of pixel_size centred on cx with its baseline at y: a top-to-bottom
/// gradient, a dark rim and a soft drop shadow. Only for opaque pictures (the edges blend).
void DrawTitle(Image& img, int cx, int baseline, const std::string& text, int pixel_size, Rgb top, Rgb bottom);
