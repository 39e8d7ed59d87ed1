// Laying the raw materials of a new game: spots chosen among random candidates so that they
// keep apart and avoid water, one to four clusters of metal, oil or gold per spot. The draws
// happen in a fixed order, so one seed always gives the same planet.

#include <vector>

#include "core/graphics_loader.h"
#include "core/utilities.h"
#include "world/game_map.h"

static PlacementRandom sRandom = Random;

void SetPlacementRandom(PlacementRandom source) {
	sRandom = source ? source : Random;
}

/// A draw of 0 .. n-1; a scripted source is held to that range too.
static int Draw(int n) {
	const int value = sRandom(n);
	if (n <= 1 || value < 0) return 0;
	return value >= n ? n - 1 : value;
}

static const int kMaxResourceValue = 16;
/// Candidates drawn per spot; the least crowded one wins.
static const int kCandidates = 10;
/// Tries to jump from one cluster of a spot to the next before staying where it is.
static const int kJumpTries = 100;
/// Field edge per spot edge, by density.
static const int kSpotDivisor[4] = {14, 10, 8, 6};

/// The amounts of the three raw materials and the density, each 0..3.
struct PlacementAmounts {
	int metal;
	int oil;
	int gold;
	int density;
};

/// The input clamped to 0..3.
static int ClampAmount(int value) {
	return value < 0 ? 0 : value > 3 ? 3 : value;
}

/// Adds to a field's raw material, at most 16.
static void AddValue(MapResource* resource, int amount) {
	const int value = resource->value + amount;
	resource->value = (unsigned char)(value > kMaxResourceValue ? kMaxResourceValue : value);
}

/// The offset of the least crowded of the candidates; the earlier wins a tie.
static int ChooseCandidate(const std::vector<int>& weights, int field_count) {
	int chosen = Draw(field_count - 1);
	for (int i = 1; i < kCandidates; ++i) {
		const int candidate = Draw(field_count - 1);
		if (weights[size_t(candidate)] < weights[size_t(chosen)]) chosen = candidate;
	}
	return chosen;
}

/// One cluster at offset p: the centre gets the type of the cycle, the four diagonal
/// neighbours a random type and a little of it.
static void PlaceCluster(GameMap* map, int p, int* cycle, const PlacementAmounts& amounts) {
	const int size = map->size;
	const int x = p % size;
	const int y = p / size;
	const int amount[3] = {amounts.metal, amounts.oil, amounts.gold};
	MapResource& centre = map->resources[p];
	centre.type = (unsigned char)(RESOURCE_METAL + *cycle);
	AddValue(&centre, Draw(5) + 4 * amount[*cycle] + 2);
	*cycle = (*cycle + 1) % 3;
	const bool neighbour[3] = {x > 0 && y > 0, x < size - 1 && y > 0, x > 0 && y < size - 1};
	const int neighbour_offset[3] = {p - size - 1, p - size + 1, p + size - 1};
	for (int i = 0; i < 3; ++i) {
		if (!neighbour[i]) continue;
		MapResource& field = map->resources[neighbour_offset[i]];
		field.type = (unsigned char)(Draw(3) + 1);
		AddValue(&field, Draw(4));
	}
	if (x < size - 1 && y < size - 1) {
		MapResource& field = map->resources[p + size + 1];
		field.type = (unsigned char)(Draw(3) + 1);
		field.value = (unsigned char)(Draw(4) + 1);
	}
}

/// The offset of the next cluster of a spot, a short random step from p on the map.
static int JumpFrom(int p, int size) {
	for (int i = 0; i < kJumpTries; ++i) {
		const int dx = Draw(6) - 3;
		const int next = p + dx + (Draw(6) - 3) * size;
		if (next >= 0 && next < size * size) return next;
	}
	return p;
}

/// Pushes later spots away from p: every field in the square around it, outside its own
/// row and column, gets more weight the nearer its row is.
static void SpaceAround(std::vector<int>* weights, int size, int p, int density) {
	const int x = p % size;
	const int y = p / size;
	const int reach = 18 - 6 * density;
	for (int dx = 1; dx < reach; ++dx) {
		for (int dy = 1; dy < reach; ++dy) {
			const int xs[2] = {x + dx, x - dx};
			const int ys[2] = {y - dy, y + dy};
			for (const int fy : ys) {
				for (const int fx : xs) {
					if (fx >= 0 && fy >= 0 && fx < size && fy < size) (*weights)[size_t(fy * size + fx)] += 16 - dy;
				}
			}
		}
	}
	(*weights)[size_t(p)] += 999;
}

/// The number of spots for the map's size and the density.
static int SpotCount(int size, int density) {
	const int s = size / kSpotDivisor[density];
	return s * s < 4 ? 4 : s * s;
}

void GameMap::PlaceResources(int metal, int oil, int gold, int density) {
	if (!resources || !terrain) return;
	const int field_count = size * size;
	for (int i = 0; i < field_count; ++i) resources[i] = MapResource();
	const PlacementAmounts amounts = {ClampAmount(metal), ClampAmount(oil), ClampAmount(gold), ClampAmount(density)};
	std::vector<int> weights(size_t(field_count), 0);
	for (int i = 0; i < field_count; ++i) {
		if (IsWater(i, true)) weights[size_t(i)] = 5;
	}
	int spots = SpotCount(size, amounts.density);
	// A blocked pick gives its spot back; on a map of mostly blocked fields that could go
	// on for ever, so the picks that may miss are counted.
	int misses_left = field_count;
	int cycle = 0;
	while (spots > 0) {
		int p = ChooseCandidate(weights, field_count);
		const TerrainType* const type = TerrainAt(p);
		if (type && type->blocked) {
			if (--misses_left < 0) break;
			continue;
		}
		const int extra = Draw(15) == 0 ? Draw(3) + 1 : 0;
		for (int cluster = 0; cluster <= extra; ++cluster) {
			PlaceCluster(this, p, &cycle, amounts);
			if (cluster < extra) p = JumpFrom(p, size);
		}
		SpaceAround(&weights, size, p, amounts.density);
		--spots;
	}
}
