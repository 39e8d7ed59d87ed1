#pragma once
// Space scenes for the splash picture and the menu backgrounds: stars, lit planets.

#include <cstdint>

#include "image.h"

/// Deep-space gradient with seeded stars and a faint nebula.
void DrawStarfield(Image& img, uint64_t seed);
/// A planet lit from the upper left: continents and seas from noise, an atmosphere rim.
void DrawPlanet(Image& img, double cx, double cy, double r, uint64_t seed, Rgb sea, Rgb land);
