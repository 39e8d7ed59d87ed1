// The end of a round (Engine::EndRound) of a game without a network link on the largest
// map, 256 x 256 fields of land, with two players of the arguments' buildings and vehicles
// each (the buildings in whole sub-bases of 20). 100 buildings in 5 sub-bases and 400
// vehicles (340 tanks, 40 surveyors, 20 constructors, 40 of them with a move job);
// 200 buildings in 10 sub-bases and 300 vehicles (255, 30, 15; 30 jobs), the size of a
// grown base; 400 buildings in 20 sub-bases and 1600 vehicles (1360, 160, 80; 160 jobs).
//
// Each player holds his own half of the map. His buildings stand in sub-bases of 20
// touching buildings in a row, ten rows side by side: 2 power plants (6 energy each),
// 5 metal stores, 5 mines (3 metal a turn), 4 factories (3 metal a turn into a tank that
// never gets finished), 3 research centres and 1 gun turret. The plants just cover the 12
// energy the mines, factories and centres need and the mines more than the factories' 12
// metal, so nothing has to stop and no plant is spare. His vehicles stand below on every
// second field of every second row: of each 20, 17 tanks (weapon, 2 shots, ammunition),
// 2 surveyors and 1 constructor. Every tenth vehicle (tanks and surveyors) has a move job,
// 3 fields down and 1 across, that waits for the next turn. The research centres are spread
// over the research areas, each with more points to go than any run counts down.
//
// Armies in contact (the third argument 1): the vehicles of both players stand instead in
// one band of interleaved rows across the map, the first player's on the even rows, the
// second's on the odd ones, on every field, and every armed vehicle is on sentry, with no
// move jobs. Each end of round then lets the sentries fire at every enemy they reach; the
// shots are taken back between rounds (untimed), as they would have been fired by the
// next round, so that every round finds its sentries ready. The counters give the vehicles
// under threat and the shots of a round.
//
// As in the game, only the local (first) player's base is settled and his research done;
// the units of both are refreshed. Autosave, the debug log and the sound stay off. Two
// rounds are ended before the measurement, so that every round measured finds the same
// state (full stores, the same plants running); a game that drifts from it is an error.
//
// Run from any folder: orv_bench_end_of_round [--benchmark_filter=...]

#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"
#include "world/terrain_tables.h"

namespace {

/// The edge of the largest map.
const int kEdge = 256;
/// Buildings in one sub-base, and the type of each place in its row.
const int kSubBaseSize = 20;
enum BenchBuilding { B_STORE, B_PLANT, B_MINE, B_FACTORY, B_RESEARCH, B_TURRET };
const BenchBuilding kSubBaseRow[kSubBaseSize] = {B_PLANT, B_STORE, B_MINE, B_FACTORY, B_RESEARCH, B_MINE, B_STORE,
	B_FACTORY, B_MINE, B_RESEARCH, B_STORE, B_PLANT, B_MINE, B_FACTORY, B_RESEARCH, B_STORE, B_MINE, B_FACTORY,
	B_STORE, B_TURRET};
enum BenchVehicle { V_TANK, V_SURVEYOR, V_CONSTRUCTOR };
/// Metal a mine makes and a factory spends per turn.
const int kMineMetal = 3;
const int kFactoryMetal = 3;
/// Research points of every area: more than any run counts down.
const int kResearchPoints = 1 << 30;

/// Unit values with the name set and the hit points of a whole unit.
UnitData Named(const char* name) {
	UnitData data;
	std::strncpy(data.name, name, sizeof data.name - 1);
	data.version = 1;
	data.max_hit_points = 20;
	data.hit_points = 20;
	return data;
}

/// A ground vehicle type's values.
UnitData VehicleData(const char* name, int scan) {
	UnitData data = Named(name);
	data.movement_kind = MOVEMENT_GROUND;
	data.max_speed = 8;
	data.speed = 8;
	data.scan = scan;
	data.armor = 2;
	return data;
}

/// Fills the type tables: the vehicles and buildings of BenchVehicle and BenchBuilding.
void MakeTypes() {
	ClearUnitTypes();
	UnitData tank = VehicleData("Tank", 3);
	tank.attack_kind = 1;
	tank.max_shots = 2;
	tank.max_ammo = 10;
	tank.range = 2;
	tank.damage = 8;
	UnitData surveyor = VehicleData("Surveyor", 3);
	surveyor.can_survey = 1;
	UnitData constructor = VehicleData("Constructor", 2);
	constructor.can_build = 1;
	constructor.max_cargo = 40;
	for (const UnitData& data : {tank, surveyor, constructor}) {
		gVehicleTypes.emplace_back();
		gVehicleTypes.back().data = data;
		gVehicleTypes.back().nr = int(gVehicleTypes.size()) - 1;
	}
	gVehicleTypeCount = int(gVehicleTypes.size());

	UnitData store = Named("Store");
	store.store_kind = 1;
	store.max_cargo = 100;
	UnitData plant = Named("Power plant");
	plant.energy_prod = 6;
	UnitData mine = Named("Mine");
	mine.is_mine = 1;
	mine.energy_need = 1;
	UnitData factory = Named("Factory");
	factory.energy_need = 1;
	factory.metal_need = kFactoryMetal;
	factory.can_build = 1;
	UnitData research = Named("Research centre");
	research.energy_need = 1;
	research.can_research = 1;
	UnitData turret = Named("Gun turret");
	turret.attack_kind = 1;
	turret.max_shots = 1;
	turret.max_ammo = 6;
	turret.range = 3;
	turret.damage = 10;
	for (const UnitData& data : {store, plant, mine, factory, research, turret}) {
		gBuildingTypes.emplace_back();
		gBuildingTypes.back().data = data;
		gBuildingTypes.back().nr = int(gBuildingTypes.size()) - 1;
	}
	gBuildingTypeCount = int(gBuildingTypes.size());
}

/// One terrain type, passable land, that every field of a new map has.
void MakeLand() {
	FreeTerrainTable(gTerrainTypes);
	TerrainType land;
	land.name = "land";
	land.frames = 1;
	gTerrainTypes.push_back(land);
	gTerrainTypeCount = int(gTerrainTypes.size());
}

/// A game on the largest map with two players of the same units; the first is the local one.
class BenchGame {
public:
	/// Places the buildings (in whole sub-bases) and vehicles of each player; fault tells
	/// what does not stand or work as meant (empty: all).
	BenchGame(int buildings, int vehicles, bool contact_) : contact(contact_) {
		gSettings.EnableAutosave = false;
		MakeLand();
		MakeTypes();
		map.NewMap(kEdge);
		gGame = new Game(nullptr, &map);
		building_count = buildings / kSubBaseSize * kSubBaseSize;
		vehicle_count = vehicles;
		for (int p = 0; p < 2; p++) {
			players[p] = new Player(p == 0 ? "Red" : "Blue", nullptr, p);
			players[p]->InitMaps(kEdge);
			gGame->players.Add(players[p]);
			const int top = p * kEdge / 2;
			if (!PlaceBase(*players[p], top, building_count)) fault = "a building could not be placed";
			const bool placed = contact ? PlaceArmy(*players[p], p, vehicle_count)
			                            : PlaceVehicles(*players[p], top, vehicle_count);
			if (!placed) fault = "a vehicle or its move job could not be placed";
		}
		gGame->active_player = players[0];
		for (int i = 0; i < 2; i++) {
			gGame->engine->EndRound();
			TakeBackShots();
		}
		if (fault.empty()) fault = Steady();
	}
	/// Deletes the players before the game, as the menus do, and empties the tables.
	~BenchGame() {
		for (Player*& player : players) {
			if (player) player->ClearUnitsFromMap(map.fields, kEdge * kEdge);
			if (player) gGame->RemovePlayer(player);
			delete player;
			player = nullptr;
		}
		delete gGame;
		gGame = nullptr;
		ClearUnitTypes();
		FreeTerrainTable(gTerrainTypes);
		gTerrainTypeCount = 0;
	}
	BenchGame(const BenchGame&) = delete;
	BenchGame& operator=(const BenchGame&) = delete;

	GameMap map;
	Player* players[2] = {nullptr, nullptr};
	std::string fault;
	int building_count = 0;  ///< of each player
	int vehicle_count = 0;
	int move_jobs = 0;       ///< of both players
	bool contact = false;    ///< the armies stand in contact

	/// Deletes the shots of reaction fire and readies every sentry again; the shots the
	/// round started.
	int TakeBackShots() {
		Engine& engine = *gGame->engine;
		const int shots = engine.attack_jobs->count;
		DeleteAttackJobs(engine);
		for (Player* player : players) {
			for (Vehicle* v = player->vehicles; v; v = v->next) v->attacking = 0;
			for (Building* b = player->buildings; b; b = b->next) b->attacking = false;
		}
		return shots;
	}
	/// The vehicles standing where an enemy's ground sentries reach (his threat map).
	int Threatened() const {
		int count = 0;
		for (int p = 0; p < 2; p++) {
			const unsigned char* const threat = players[1 - p]->threat_map_ground;
			for (const Vehicle* v = players[p]->vehicles; v; v = v->next) count += threat[v->posY * kEdge + v->posX] != 0;
		}
		return count;
	}

	/// What is amiss after rounds ended: every unit must still be there, every building
	/// work, the research count and the move jobs still wait. Empty when all is so.
	std::string Steady() const {
		for (const Player* const player : players) {
			int buildings = 0, vehicles = 0, jobs = 0;
			for (const Building* b = player->buildings; b; b = b->next) {
				if (!b->is_working) return "a building stopped: " + b->name;
				buildings++;
			}
			for (const Vehicle* v = player->vehicles; v; v = v->next) {
				vehicles++;
				if (v->mjob && !v->mjob->finished) jobs++;
			}
			if (buildings != building_count || vehicles != vehicle_count) return "units were lost";
			if (jobs * 2 != move_jobs) return "move jobs were lost";
		}
		const Player& local = *players[0];
		if (local.research_centres != building_count / kSubBaseSize * 3 || local.research[0].centres == 0 ||
			local.research[0].points_left >= kResearchPoints) {
			return "the research does not count";
		}
		return std::string();
	}

private:
	/// The sub-bases in rows of ten from the top of the player's half, started plants
	/// first; the research centres go to the areas in turn. False when a building is missing.
	static bool PlaceBase(Player& player, int top, int count) {
		Engine& engine = *gGame->engine;
		for (int i = 0; i < count; i++) {
			const int sub_base = i / kSubBaseSize;
			const int x = 4 + (sub_base % 10) * (kSubBaseSize + 4) + i % kSubBaseSize;
			const int y = top + 2 + (sub_base / 10) * 3;
			Building* const b = engine.AddBuilding(x, y, &gBuildingTypes[kSubBaseRow[i % kSubBaseSize]], &player, true);
			if (!b) return false;
			if (b->data.is_mine) b->metal_prod = kMineMetal;
			if (b->build_list) {
				BuildListItem* const item = new BuildListItem();
				item->typ = &gVehicleTypes[V_TANK];
				item->metal_remaining = 1000000000;
				b->build_list->Add(item);
				b->metal_per_round = kFactoryMetal;
			}
		}
		for (Building* b = player.buildings; b; b = b->next) {
			if (b->data.energy_prod) b->StartWork(false);
		}
		for (Building* b = player.buildings; b; b = b->next) b->StartWork(false);
		for (int area = 0; player.research_centres_unused > 0; area = (area + 1) % kResearchAreaCount) {
			player.research[area].centres++;
			player.research[area].points_left = kResearchPoints;
			player.research_centres_unused--;
		}
		return true;
	}

	/// The army of player p in the band of interleaved rows from row 64: every field of
	/// every second row, the armed vehicles on sentry. False when one is missing.
	static bool PlaceArmy(Player& player, int p, int count) {
		Engine& engine = *gGame->engine;
		for (int i = 0; i < count; i++) {
			const int x = i % kEdge;
			const int y = 64 + (i / kEdge) * 2 + p;
			const int kind = i % 20 < 17 ? V_TANK : i % 20 < 19 ? V_SURVEYOR : V_CONSTRUCTOR;
			Vehicle* const vehicle = engine.AddVehicle(x, y, &gVehicleTypes[size_t(kind)], &player, true, false);
			if (!vehicle) return false;
			if (vehicle->data.attack_kind == 0) continue;
			vehicle->wachpost = 1;
			vehicle->UpdateSentryLists();
		}
		return true;
	}

	/// The vehicles on every second field of every second row below the base; every tenth
	/// gets a move job to a free field that waits for the next turn. False when one is missing.
	bool PlaceVehicles(Player& player, int top, int count) {
		Engine& engine = *gGame->engine;
		for (int i = 0; i < count; i++) {
			const int x = (i % (kEdge / 2)) * 2;
			const int y = top + 12 + (i / (kEdge / 2)) * 2;
			const int kind = i % 20 < 17 ? V_TANK : i % 20 < 19 ? V_SURVEYOR : V_CONSTRUCTOR;
			if (!engine.AddVehicle(x, y, &gVehicleTypes[size_t(kind)], &player, true, false)) return false;
			if (i % 10 != 7) continue;
			MoveJob* const job = engine.AddMoveJob(y * kEdge + x, (y + 3) * kEdge + x + 1, false, false, true);
			if (!job || job->finished) return false;
			job->end_for_turn = 1;
			move_jobs++;
		}
		return true;
	}
};

/// Ends one round per iteration; the arguments give the buildings and vehicles of each player.
void EndOfRound(benchmark::State& state) {
	BenchGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
	if (!game.fault.empty()) {
		state.SkipWithError(game.fault.c_str());
		return;
	}
	Engine& engine = *gGame->engine;
	int shots = 0;
	for (auto _ : state) {
		engine.EndRound();
		benchmark::DoNotOptimize(gGame->round);
		if (!game.contact) continue;
		state.PauseTiming();
		shots = game.TakeBackShots();
		state.ResumeTiming();
	}
	// Every round measured must have found the game as the first did.
	const std::string after = game.Steady();
	if (!after.empty()) state.SkipWithError(("after the rounds: " + after).c_str());
	state.counters["sub_bases"] = game.players[0]->base->subbases.count;
	state.counters["move_jobs"] = game.move_jobs;
	state.counters["threatened"] = game.Threatened();
	state.counters["shots"] = shots;
}

}  // namespace

BENCHMARK(EndOfRound)
	->ArgNames({"buildings", "vehicles", "contact"})
	->Args({100, 400, 0})
	->Args({200, 300, 0})
	->Args({400, 1600, 0})
	->Args({100, 400, 1})
	->Args({400, 2000, 1})
	->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
