#pragma once
// A planet's fields: land kinds from noise, rock on high ground, sand along the shore and
// coast in the sea beside the land (so coast, which ground units cannot enter, never
// walls the land in); each land field shows one of its kind's pictures, mixed at random.

#include <cstdint>
#include <vector>

struct MapField {
	int kind = 0;        ///< a TerrainIndex
	int coast_bits = 0;  ///< CoastBits of a coast field (then kind is TERRAIN_SEA), else 0
	int variant = 0;     ///< which picture of a land kind the field shows (0 the plain one)
};

struct MapPlan {
	const char* name;
	int size;
	uint64_t seed;
	double land;     ///< share of land
	double island;   ///< 0: open noise; towards 1: land gathers in the middle
};

std::vector<MapField> GenerateFields(const MapPlan& plan);
