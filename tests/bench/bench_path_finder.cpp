// The move job's path search on the generated 256 x 256 planet: a short trip, a long one
// and an impossible one (the search runs into its node limit and finds nothing). Each
// iteration makes the job as a move order does, so the search's allocations are measured.
//
// Run from any folder: orv_bench_path_finder [--benchmark_filter=...]

#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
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
	int impossible_from = -1, impossible_to = -1;
};

/// True when the fields from x, y eastward over length fields are passable land.
bool LandRow(const GameMap& map, int x, int y, int length) {
	for (int i = 0; i <= length; i++) {
		if (!map.Contains(x + i, y)) return false;
		const TerrainType* const terrain = map.TerrainAt(y * map.size + x + i);
		if (!terrain || terrain->water || terrain->coast || terrain->blocked) return false;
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
	// 100 across and 50 down: more nodes than the search may make.
	planet.impossible_from = planet.short_from;
	planet.impossible_to = planet.short_from + 50 * planet.map.size + 100;
	planet.ready = planet.short_from >= 0 && planet.long_from >= 0 && planet.impossible_to < 256 * 256;
	return planet;
}

/// Searches from one field to another as many times as the benchmark asks.
void Trip(benchmark::State& state, int Planet::*from, int Planet::*to) {
	Planet& planet = ThePlanet();
	if (!planet.ready) {
		state.SkipWithError("no planet");
		return;
	}
	Vehicle* const vehicle = new Vehicle(&gVehicleTypes.back(), planet.player);
	vehicle->posX = planet.*from % planet.map.size;
	vehicle->posY = planet.*from / planet.map.size;
	planet.map.fields[planet.*from].vehicle = vehicle;
	int nodes = 0;
	bool found = false;
	for (auto _ : state) {
		MoveJob job(&planet.map, planet.*from, planet.*to, false);
		nodes = job.LastNodeCount();
		found = !job.finished;
		vehicle->mjob = nullptr;
		benchmark::DoNotOptimize(job.waypoints);
	}
	state.counters["nodes"] = nodes;
	state.counters["found"] = found;
	planet.map.fields[planet.*from].vehicle = nullptr;
	delete vehicle;
}

void BM_ShortTrip(benchmark::State& state) {
	Trip(state, &Planet::short_from, &Planet::short_to);
}
void BM_LongTrip(benchmark::State& state) {
	Trip(state, &Planet::long_from, &Planet::long_to);
}
void BM_ImpossibleTrip(benchmark::State& state) {
	Trip(state, &Planet::impossible_from, &Planet::impossible_to);
}

BENCHMARK(BM_ShortTrip);
BENCHMARK(BM_LongTrip);
BENCHMARK(BM_ImpossibleTrip);

}  // namespace

BENCHMARK_MAIN();
