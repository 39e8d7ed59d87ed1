/*
 * Turns a map plan into a grid of terrain fields, the same grid for the same plan. A first pass
 * fills height and wetness from noise, then the sea level is read off the sorted heights and every
 * field is marked as land or sea. Only then does a second pass choose the kinds, since coast and
 * shore depend on neighbours on all sides.
 */
#include "interface/map_gen.h"

#include <algorithm>
#include <cmath>

#include "interface/noise.h"
#include "interface/terrain.h"

namespace {

/// The value below which `share` of the values lie.
double Quantile(std::vector<double> v, double share) {
	// Sorts its own copy, so the caller's order survives. The index is clamped to the last value:
	// share 0.55 of 256 values gives index 140.
	if (v.empty()) return 0;
	std::sort(v.begin(), v.end());
	const size_t i = std::min(v.size() - 1, size_t(std::max(0.0, share) * double(v.size())));
	return v[i];
}

/// Whether (x, y) lies on the map and is land.
bool IsLand(const std::vector<char>& land, int s, int x, int y) {
	return x >= 0 && y >= 0 && x < s && y < s && land[size_t(y) * size_t(s) + size_t(x)];
}

/// Coast shape of a sea field from its land neighbours.
int CoastBitsAt(const std::vector<char>& land, int s, int x, int y) {
	const bool n = IsLand(land, s, x, y - 1), e = IsLand(land, s, x + 1, y), so = IsLand(land, s, x, y + 1), w = IsLand(land, s, x - 1, y);
	int bits = (n ? COAST_N : 0) | (e ? COAST_E : 0) | (so ? COAST_S : 0) | (w ? COAST_W : 0);
	// A corner counts only when both sides next to it are free of land; land to the north and
	// north-east gives COAST_N alone.
	if (!n && !e && IsLand(land, s, x + 1, y - 1)) bits |= COAST_NE;
	if (!so && !e && IsLand(land, s, x + 1, y + 1)) bits |= COAST_SE;
	if (!so && !w && IsLand(land, s, x - 1, y + 1)) bits |= COAST_SW;
	if (!n && !w && IsLand(land, s, x - 1, y - 1)) bits |= COAST_NW;
	return bits;
}

}  // namespace

std::vector<MapField> GenerateFields(const MapPlan& plan) {
	const int s = plan.size;
	const size_t n = size_t(s) * size_t(s);
	std::vector<double> height(n), wet(n);
	const double cell = std::max(4.0, s / 3.5);
	for (int y = 0; y < s; ++y)
		for (int x = 0; x < s; ++x) {
			const double dx = (x + 0.5) / s - 0.5, dy = (y + 0.5) / s - 0.5;
			// Lowers the ground with the squared distance from the middle, by up to nearly 1.1
			// times island at the corners.
			const double fall = plan.island * (dx * dx + dy * dy) * 2.2;
			height[size_t(y) * size_t(s) + size_t(x)] = Fractal(x, y, cell, 5, plan.seed, 0) - fall;
			wet[size_t(y) * size_t(s) + size_t(x)] = Fractal(x, y, cell * 0.8, 3, plan.seed + 99, 0);
		}
	// Taking the level from the heights themselves keeps the land share close to the plan, however
	// the noise and the fall turn out.
	const double sea_level = Quantile(height, 1.0 - plan.land);
	std::vector<char> land(n);
	std::vector<double> land_heights;
	for (size_t i = 0; i < n; ++i)
		if ((land[i] = height[i] >= sea_level)) land_heights.push_back(height[i]);
	const double rock_level = Quantile(land_heights, 0.93);
	std::vector<MapField> fields(n);
	for (int y = 0; y < s; ++y)
		for (int x = 0; x < s; ++x) {
			const size_t i = size_t(y) * size_t(s) + size_t(x);
			MapField& f = fields[i];
			if (!land[i]) {
				f.kind = TERRAIN_SEA;
				f.coast_bits = CoastBitsAt(land, s, x, y);
				continue;
			}
			// Neighbours beyond the map do not count as sea here, so land at the map's edge is not
			// turned to sand.
			bool shore = false;
			for (int dy = -1; dy <= 1; ++dy)
				for (int dx = -1; dx <= 1; ++dx) shore = shore || (!IsLand(land, s, x + dx, y + dy) && x + dx >= 0 && y + dy >= 0 && x + dx < s && y + dy < s);
			if (shore) f.kind = TERRAIN_SAND;
			else if (height[i] >= rock_level) f.kind = TERRAIN_ROCK;
			else if (wet[i] < 0.36) f.kind = TERRAIN_DIRT;
			else if (wet[i] < 0.55) f.kind = TERRAIN_GRASS;
			else if (wet[i] < 0.7) f.kind = TERRAIN_GRASS_DARK;
			else f.kind = TERRAIN_MEADOW;
			// The variants of a kind share their edges: any mix of them reads as one ground
			// whose pattern no longer repeats field by field.
			f.variant = std::min(kLandVariants - 1, int(LatticeValue(x, y, plan.seed + 77) * kLandVariants));
		}
	return fields;
}
