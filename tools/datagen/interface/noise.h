#pragma once
// Smooth value noise for textures (metal, terrain, clouds): deterministic, tileable.

#include <cstdint>

/// Hash of a lattice point to [0, 1).
double LatticeValue(int x, int y, uint64_t seed);
/// Smooth noise at (x, y) with lattice cells of `cell` pixels, repeating every `period`
/// cells (0: no repetition).
double ValueNoise(double x, double y, double cell, uint64_t seed, int period = 0);
/// Several octaves of ValueNoise, 0..1; tileable over `period` pixels when period > 0.
double Fractal(double x, double y, double cell, int octaves, uint64_t seed, int period = 0);
/// Fractal noise for a terrain tile, tileable over `period` pixels, whose octaves' lattices
/// are shifted against each other: plain octaves all meet on the tile's corners and grid
/// lines, where their extremes add up into dots and lines that repeat with every tile.
double TileFractal(double x, double y, double cell, int octaves, uint64_t seed, int period);
