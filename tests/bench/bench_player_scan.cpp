// A player's scan update, which the game runs after every field a vehicle moves: clearing
// the scan and detection maps and marking every unit's circle again, on the largest map.
// The units are spread over the map on a fixed grid; the arguments give the number of
// vehicles and their scan radius.
//
// Run from any folder: orv_bench_player_scan [--benchmark_filter=...]

#include <cstring>

#include <benchmark/benchmark.h>

#include "core/unit_types.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace {

/// One vehicle type with the scan radius and one radar building type.
void MakeTypes(int scan) {
	ClearUnitTypes();
	VehicleType scout;
	std::strncpy(scout.data.name, "Scout", sizeof scout.data.name - 1);
	scout.data.scan = scan;
	scout.data.detects_stealth_b = 1;
	gVehicleTypes.push_back(scout);
	gVehicleTypeCount = 1;
	BuildingType radar;
	std::strncpy(radar.data.name, "Radar", sizeof radar.data.name - 1);
	radar.data.scan = scan + 4;
	radar.data.is_big = 1;
	gBuildingTypes.push_back(radar);
	gBuildingTypeCount = 1;
}

void PlayerScan(benchmark::State& state) {
	const int vehicles = static_cast<int>(state.range(0));
	const int scan = static_cast<int>(state.range(1));
	MakeTypes(scan);
	{
		Player player("Bench", nullptr, 1);
		player.InitMaps(256);
		for (int i = 0; i < vehicles; i++) player.AddVehicle((i * 37) % 256, (i * 91) % 256, &gVehicleTypes[0]);
		for (int i = 0; i < 10; i++) player.AddBuilding((i * 53) % 254, (i * 29) % 254, &gBuildingTypes[0]);
		for (auto _ : state) {
			player.DoScan();
			benchmark::DoNotOptimize(player.scan_map[0]);
		}
	}
	ClearUnitTypes();
}

}  // namespace

BENCHMARK(PlayerScan)->Args({10, 3})->Args({50, 5})->Args({200, 8})->Args({50, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
