#include "interface/noise.h"

#include <cmath>

double LatticeValue(int x, int y, uint64_t seed) {
	uint64_t h = seed ^ (uint64_t(uint32_t(x)) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(y)) * 0xC2B2AE3D27D4EB4Full);
	h ^= h >> 31;
	h *= 0xBF58476D1CE4E5B9ull;
	h ^= h >> 29;
	return double(h >> 11) / 9007199254740992.0;
}

/// Smoothstep weight, so the noise has no visible lattice.
static double Fade(double t) {
	return t * t * (3 - 2 * t);
}

/// v modulo period (non-negative), or v itself without a period.
static int Wrap(int v, int period) {
	if (period <= 0) return v;
	const int m = v % period;
	return m < 0 ? m + period : m;
}

double ValueNoise(double x, double y, double cell, uint64_t seed, int period) {
	const double fx = x / cell, fy = y / cell;
	const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
	const double tx = Fade(fx - x0), ty = Fade(fy - y0);
	const double a = LatticeValue(Wrap(x0, period), Wrap(y0, period), seed);
	const double b = LatticeValue(Wrap(x0 + 1, period), Wrap(y0, period), seed);
	const double c = LatticeValue(Wrap(x0, period), Wrap(y0 + 1, period), seed);
	const double d = LatticeValue(Wrap(x0 + 1, period), Wrap(y0 + 1, period), seed);
	return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double Fractal(double x, double y, double cell, int octaves, uint64_t seed, int period) {
	double sum = 0, weight = 0, amp = 1;
	for (int o = 0; o < octaves; ++o) {
		// The lattice period follows the cell size so the tile still repeats.
		const int p = period > 0 ? int(std::lround(period / cell)) : 0;
		sum += amp * ValueNoise(x, y, cell, seed + uint64_t(o) * 7919, p);
		weight += amp;
		amp *= 0.5;
		cell /= 2;
		if (cell < 1) break;
	}
	return sum / weight;
}

double TileFractal(double x, double y, double cell, int octaves, uint64_t seed, int period) {
	double sum = 0, weight = 0, amp = 1;
	for (int o = 0; o < octaves; ++o) {
		const int p = int(std::lround(period / cell));
		// A fixed shift keeps the period, and a different fraction of the cell per octave
		// keeps the lattices apart.
		const double sx = cell * (0.31 + 0.17 * o), sy = cell * (0.63 - 0.13 * o);
		sum += amp * ValueNoise(x + sx, y + sy, cell, seed + uint64_t(o) * 7919, p);
		weight += amp;
		amp *= 0.5;
		cell /= 2;
		if (cell < 1) break;
	}
	return sum / weight;
}
