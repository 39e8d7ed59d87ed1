// The move job's path search on the generated 256 x 256 planet: a fixed set of seeded
// random pairs of land fields, a quarter of them at the two ends of a road laid along a
// land row, reported by the median and the worst pair; beside them a short trip, a long
// one, and a trip whose path exists but lies beyond the search's node limit, so the search
// stops there and finds nothing. Each search makes the job as a move order does, so the
// search's allocations are measured.
//
// Run from any folder: orv_bench_path_finder [--benchmark_filter=...]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

namespace {

/// The planet, its one ground vehicle type and a player, made once.
struct Planet {
	GameMap map;
	Player* player = nullptr;
	bool ready = false;
	int short_from = -1, short_to = -1;
	int long_from = -1, long_to = -1;
	int node_limit_from = -1, node_limit_to = -1;
	/// The random pairs, from and to, the road pairs first.
	std::vector<std::pair<int, int>> pairs;
	int road_pairs = 0;
	/// The road rows: first field and length, laid only while the pairs are searched.
	std::vector<std::pair<int, int>> road_rows;
	BuildingType road_type;
};

/// How many random pairs are searched, and how many of them lie along a road.
const int kRandomPairs = 32;
const int kRoadPairs = 8;
const unsigned kPairSeed = 20070206;

/// True for a field a ground vehicle may stand on.
bool IsLand(const GameMap& map, int offset) {
	const TerrainType* const terrain = map.TerrainAt(offset);
	return terrain && !terrain->water && !terrain->coast && !terrain->blocked;
}

/// True when the fields from x, y eastward over length fields are passable land.
bool LandRow(const GameMap& map, int x, int y, int length) {
	for (int i = 0; i <= length; i++) {
		if (!map.Contains(x + i, y) || !IsLand(map, y * map.size + x + i)) return false;
	}
	return true;
}

/// The first field (from the map's middle rows) that starts a land row of the length.
int FindRow(const GameMap& map, int length) {
	for (int y = map.size / 2; y < map.size; y++) {
		for (int x = 0; x < map.size; x++) {
			if (LandRow(map, x, y, length)) return y * map.size + x;
		}
	}
	return -1;
}

/// The road rows on the planet for as long as it lives, owned by nobody.
class Roads {
public:
	explicit Roads(Planet& planet) : planet(planet) {
		for (const auto& [from, length] : planet.road_rows) {
			for (int i = 0; i <= length; i++) {
				if (planet.map.fields[from + i].base_building) continue;
				Building* const road = new Building(&planet.road_type, nullptr, nullptr);
				planet.map.fields[from + i].base_building = road;
				laid.push_back(from + i);
			}
		}
	}
	~Roads() {
		for (int offset : laid) {
			delete planet.map.fields[offset].base_building;
			planet.map.fields[offset].base_building = nullptr;
		}
	}
	Roads(const Roads&) = delete;
	Roads& operator=(const Roads&) = delete;

private:
	Planet& planet;
	std::vector<int> laid;
};

/// The seeded pairs: road pairs at the ends of random land rows of 20 to 60 fields that
/// get a road along them, then pairs of random land fields anywhere on the planet.
void MakePairs(Planet& planet) {
	std::mt19937 random(kPairSeed);
	const int size = planet.map.size;
	std::uniform_int_distribution<int> field(0, size * size - 1);
	std::uniform_int_distribution<int> length(20, 60);
	planet.road_type.data.is_road = 1;
	for (int tries = 0; planet.road_pairs < kRoadPairs && tries < 100000; tries++) {
		const int from = field(random);
		const int row = length(random);
		if (!LandRow(planet.map, from % size, from / size, row)) continue;
		planet.road_rows.emplace_back(from, row);
		planet.pairs.emplace_back(from, from + row);
		planet.road_pairs++;
	}
	while (int(planet.pairs.size()) < kRandomPairs) {
		const int from = field(random);
		const int to = field(random);
		if (from != to && IsLand(planet.map, from) && IsLand(planet.map, to)) planet.pairs.emplace_back(from, to);
	}
}

Planet& ThePlanet() {
	static Planet planet;
	static bool tried = false;
	if (tried) return planet;
	tried = true;
	const std::filesystem::path tree(ORV_TREE_DIR);
	gSettings.ColourDepth = 32;
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
	gSettings.maps_path = (tree / "maps").string();
	gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (LoadTerrain((tree / "terrain").string()) != 1 || !planet.map.LoadMap("Pangaea.map") || planet.map.size != 256) {
		std::fprintf(stderr, "the generated 256 x 256 planet is missing below %s\n", ORV_TREE_DIR);
		return planet;
	}
	VehicleType tank;
	tank.data.max_speed = 8;
	tank.data.speed = 8;
	std::snprintf(tank.data.name, sizeof tank.data.name, "Tank");
	gVehicleTypes.push_back(tank);
	gVehicleTypeCount = int(gVehicleTypes.size());
	gVehicleTypes.back().nr = gVehicleTypeCount - 1;
	planet.player = new Player("Bench", nullptr, 0);
	planet.player->InitMaps(planet.map.size);
	planet.short_from = FindRow(planet.map, 10);
	planet.short_to = planet.short_from + 10;
	planet.long_from = FindRow(planet.map, 60);
	planet.long_to = planet.long_from + 60;
	// 100 across and 50 down: the path is there, but needs more nodes than the search may make.
	planet.node_limit_from = planet.short_from;
	planet.node_limit_to = planet.short_from + 50 * planet.map.size + 100;
	MakePairs(planet);
	planet.ready = planet.short_from >= 0 && planet.long_from >= 0 && planet.node_limit_to < 256 * 256 &&
	               planet.road_pairs == kRoadPairs;
	return planet;
}

/// The planet's one vehicle, standing on a field for its searches and taken off again.
class Traveller {
public:
	Traveller(Planet& planet, int from) : planet(planet), from(from) {
		vehicle = new Vehicle(&gVehicleTypes.back(), planet.player);
		vehicle->posX = from % planet.map.size;
		vehicle->posY = from / planet.map.size;
		planet.map.fields[from].vehicle = vehicle;
	}
	~Traveller() {
		planet.map.fields[from].vehicle = nullptr;
		delete vehicle;
	}
	Traveller(const Traveller&) = delete;
	Traveller& operator=(const Traveller&) = delete;

	/// One search to the field, made as a move order makes it; true when a path was found.
	bool Search(int to, int& nodes) {
		MoveJob job(&planet.map, from, to, false);
		nodes = job.LastNodeCount();
		vehicle->mjob = nullptr;
		benchmark::DoNotOptimize(job.waypoints);
		return !job.finished;
	}

private:
	Planet& planet;
	int from;
	Vehicle* vehicle = nullptr;
};

/// Searches from one field to another as many times as the benchmark asks.
void Trip(benchmark::State& state, int Planet::*from, int Planet::*to) {
	Planet& planet = ThePlanet();
	if (!planet.ready) {
		state.SkipWithError("no planet");
		return;
	}
	Traveller traveller(planet, planet.*from);
	int nodes = 0;
	bool found = false;
	for (auto _ : state) found = traveller.Search(planet.*to, nodes);
	state.counters["nodes"] = nodes;
	state.counters["found"] = found;
}

/// Every seeded pair once per iteration; the counters give each pair's mean time as the
/// median and the worst over the pairs, in microseconds, and how many paths were found.
void BM_RandomLandPairs(benchmark::State& state) {
	Planet& planet = ThePlanet();
	if (!planet.ready) {
		state.SkipWithError("no planet");
		return;
	}
	const Roads roads(planet);
	const size_t count = planet.pairs.size();
	std::vector<double> seconds(count, 0.0);
	std::vector<int> nodes(count, 0);
	int found = 0, found_on_roads = 0;
	for (auto _ : state) {
		found = found_on_roads = 0;
		for (size_t i = 0; i < count; i++) {
			Traveller traveller(planet, planet.pairs[i].first);
			const auto start = std::chrono::steady_clock::now();
			const bool path = traveller.Search(planet.pairs[i].second, nodes[i]);
			seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
			found += path ? 1 : 0;
			found_on_roads += path && int(i) < planet.road_pairs ? 1 : 0;
		}
	}
	std::vector<double> mean(count);
	for (size_t i = 0; i < count; i++) mean[i] = seconds[i] / double(state.iterations()) * 1e6;
	std::vector<double> sorted = mean;
	std::sort(sorted.begin(), sorted.end());
	const size_t worst = size_t(std::max_element(mean.begin(), mean.end()) - mean.begin());
	state.counters["median_us"] = count % 2 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2;
	state.counters["worst_us"] = mean[worst];
	state.counters["worst_nodes"] = nodes[worst];
	state.counters["pairs"] = double(count);
	state.counters["found"] = found;
	state.counters["road_pairs"] = planet.road_pairs;
	state.counters["found_on_roads"] = found_on_roads;
}

void BM_ShortTrip(benchmark::State& state) {
	Trip(state, &Planet::short_from, &Planet::short_to);
}
void BM_LongTrip(benchmark::State& state) {
	Trip(state, &Planet::long_from, &Planet::long_to);
}
void BM_PathBeyondNodeLimit(benchmark::State& state) {
	Trip(state, &Planet::node_limit_from, &Planet::node_limit_to);
}

BENCHMARK(BM_ShortTrip);
BENCHMARK(BM_LongTrip);
BENCHMARK(BM_PathBeyondNodeLimit);
BENCHMARK(BM_RandomLandPairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
