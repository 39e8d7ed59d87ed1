// The end-of-turn settlement of one player's base on the largest map: the buildings stand
// in rows of touching mines, plants, factories and stores, so that they form a few large
// sub-bases; the argument gives the number of buildings. Joining them is measured apart.
// The factories' orders are far larger than any run can finish, so every settlement finds
// the base as the first did; a run that ends otherwise reports an error.
//
// Run from any folder: orv_bench_settlement [--benchmark_filter=...]

#include <cstring>

#include <benchmark/benchmark.h>

#include "core/unit_types.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

const int kEndlessOrder = 1 << 30;

/// A type with the name and the values the settlement reads.
BuildingType Type(const char* name, int store_kind, int energy_prod, int energy_need, int metal_need) {
	BuildingType type;
	std::strncpy(type.data.name, name, sizeof type.data.name - 1);
	type.data.max_hit_points = 20;
	type.data.store_kind = store_kind;
	type.data.max_cargo = store_kind ? 100 : 0;
	type.data.energy_prod = energy_prod;
	type.data.energy_need = energy_need;
	type.data.metal_need = metal_need;
	type.data.can_build = metal_need ? 1 : 0;
	return type;
}

void MakeTypes() {
	ClearUnitTypes();
	VehicleType tank;
	std::strncpy(tank.data.name, "Tank", sizeof tank.data.name - 1);
	gVehicleTypes.push_back(tank);
	gVehicleTypeCount = 1;
	gBuildingTypes = {Type("Store", 1, 0, 0, 0), Type("Plant", 0, 1, 0, 0), Type("Factory", 0, 0, 1, 3),
		Type("Mine", 0, 0, 1, 0)};
	gBuildingTypes[3].data.is_mine = 1;
	for (int i = 0; i < 4; i++) gBuildingTypes[size_t(i)].nr = i;
	gBuildingTypeCount = 4;
}

/// Places the buildings in rows of 200 and starts them; the player's first base is filled.
void PlaceBase(Engine& engine, Player& player, int count) {
	for (int i = 0; i < count; i++) {
		Building* const b = engine.AddBuilding(i % 200, (i / 200) * 2, &gBuildingTypes[size_t(i % 4)], &player, true);
		if (!b) continue;
		if (b->data.is_mine) b->metal_prod = 2;
		if (b->build_list) {
			BuildListItem* const item = new BuildListItem();
			item->typ = &gVehicleTypes[0];
			// At one metal a round this outlasts a billion settlements.
			item->metal_remaining = kEndlessOrder;
			b->build_list->Add(item);
			b->metal_per_round = 1;
		}
	}
	for (Building* b = player.buildings; b; b = b->next) {
		if (b->data.energy_prod) b->StartWork(false);
	}
	for (Building* b = player.buildings; b; b = b->next) b->StartWork(false);
}

/// A game on the largest map with one player whose base holds the buildings.
class BenchWorld {
public:
	explicit BenchWorld(int count) {
		MakeTypes();
		map.NewMap(256);
		gGame = new Game(nullptr, &map);
		player = new Player("Bench", nullptr, 0);
		player->InitMaps(256);
		gGame->players.Add(player);
		gGame->active_player = player;
		PlaceBase(*gGame->engine, *player, count);
	}
	~BenchWorld() {
		player->ClearUnitsFromMap(map.fields, 256 * 256);
		gGame->RemovePlayer(player);
		delete player;
		delete gGame;
		gGame = nullptr;
		ClearUnitTypes();
	}
	BenchWorld(const BenchWorld&) = delete;
	BenchWorld& operator=(const BenchWorld&) = delete;

	GameMap map;
	Player* player = nullptr;
};

/// The buildings of the player that are working.
int WorkingBuildings(const Player& player) {
	int working = 0;
	for (const Building* b = player.buildings; b; b = b->next) working += b->is_working ? 1 : 0;
	return working;
}

void Settlement(benchmark::State& state) {
	BenchWorld world(static_cast<int>(state.range(0)));
	const int working = WorkingBuildings(*world.player);
	const int sub_bases = world.player->base->subbases.count;
	for (auto _ : state) {
		world.player->base->EndTurn();
		benchmark::DoNotOptimize(world.player->credits);
	}
	// Every settlement measured must have found the base as the first did.
	if (WorkingBuildings(*world.player) != working || world.player->base->subbases.count != sub_bases) {
		state.SkipWithError("the base changed while it was measured");
	}
	state.counters["working"] = working;
	state.counters["sub_bases"] = sub_bases;
}

void Rebuild(benchmark::State& state) {
	BenchWorld world(static_cast<int>(state.range(0)));
	for (auto _ : state) {
		world.player->base->RebuildSubBases();
		benchmark::DoNotOptimize(world.player->base->subbases.count);
	}
}

}  // namespace

BENCHMARK(Settlement)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rebuild)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
