// The map view's redraw on the largest map with 500 vehicles a player, at zoom 5, 17 and 64
// in a 640 x 480 and a 1024 x 768 window, each beside one full-window blit of the back
// buffer in the same run, the yardstick of the goals: a zoom-64 redraw within 4 times the
// blit, a zoom-5 redraw in 1024 x 768 under 16 ms. The pictures are the generated tree's,
// scaled to the zoom before the timing starts; every field is in sight and fog is off, so
// every unit in the window is drawn.
//
// Run from any folder: orv_bench_map_view [--benchmark_filter=...]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/bench/tree_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

const int kEdge = 256;
const int kVehiclesPerPlayer = 500;

/// The running game of the benchmarks, made once.
struct BenchGame {
	GameMap* map = nullptr;
	Game* game = nullptr;
	Player* players[2] = {};
};

BenchGame* gBench = nullptr;

/// The first ground vehicle types of the tree, in turn.
int VehicleTypeFor(int i) {
	return gVehicleTypeCount > 0 ? i % gVehicleTypeCount : 0;
}

/// A 256 x 256 map of every terrain in patches, two players with 500 vehicles each spread
/// over it and a few buildings, all in sight.
bool MakeGame() {
	gBench = new BenchGame();
	gBench->map = new GameMap();
	GameMap& map = *gBench->map;
	map.NewMap(kEdge);
	// Patches of the solid terrains (land, sea, rock), one patch in eight of see-through
	// coast pieces, which draw the default terrain under them: about as much coast as a
	// generated planet has.
	std::vector<int> solid, coast;
	for (int t = 0; t < gTerrainTypeCount; t++) (gTerrainTypes[size_t(t)].overlay ? coast : solid).push_back(t);
	if (solid.empty()) return false;
	for (int y = 0; y < kEdge; y++) {
		for (int x = 0; x < kEdge; x++) {
			const int patch = (x / 7) * 3 + (y / 5);
			const bool shore = patch % 8 == 7 && !coast.empty();
			const int t = shore ? coast[size_t(patch % coast.size())] : solid[size_t(patch % solid.size())];
			map.terrain[y * kEdge + x] = t;
		}
	}
	map.default_terrain = solid[0];
	for (int t = 0; t < gTerrainTypeCount; t++) map.terrain_list.Add(&gTerrainTypes[size_t(t)]);
	gBench->game = new Game(nullptr, gBench->map);
	gGame = gBench->game;
	static PointerList<Player> players;
	for (int p = 0; p < 2; p++) {
		gBench->players[p] = new Player(p == 0 ? "Red" : "Blue", gColourSurfaces[p], p + 1);
		gBench->players[p]->InitMaps(kEdge);
		players.Add(gBench->players[p]);
	}
	gGame->SetPlayers(&players, 0);
	int placed = 0;
	for (int p = 0; p < 2; p++) {
		for (int i = 0; i < kVehiclesPerPlayer; i++) {
			// An odd multiplier spreads the vehicles over distinct fields of the whole map.
			const int field = ((i * 2 + p) * 40503) & 0xFFFF;
			const int x = field % kEdge;
			const int y = field / kEdge;
			VehicleType* const type = &gVehicleTypes[size_t(VehicleTypeFor(i))];
			if (type->data.movement_kind == MOVEMENT_AIR) {
				if (map.fields[y * kEdge + x].plane) continue;
			} else if (map.fields[y * kEdge + x].vehicle) {
				continue;
			}
			placed += gGame->engine->AddVehicle(x, y, type, gBench->players[p], true, false) != nullptr;
		}
	}
	for (int i = 0; i < 60; i++) {
		const int type = i % gBuildingTypeCount;
		const int x = (i * 53) % (kEdge - 2), y = (i * 29) % (kEdge - 2);
		const MapField& field = map.fields[y * kEdge + x];
		if (!field.top_building && !field.base_building) {
			gGame->engine->AddBuilding(x, y, &gBuildingTypes[size_t(type)], gBench->players[i % 2], true);
		}
	}
	std::memset(gBench->players[0]->scan_map, 1, size_t(kEdge * kEdge));
	if (placed <= 900) fprintf(stderr, "only %d vehicles placed of %d types\n", placed, gVehicleTypeCount);
	return placed > 900;
}

/// A window and back buffer of the size, and the HUD at the zoom with the view in the
/// middle of the map.
void UseWindow(int w, int h, int zoom) {
	gSettings.screen_width = w;
	gSettings.screen_height = h;
	if (gBuffer) SDL_FreeSurface(gBuffer);
	gScreen = SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
	gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	Hud& hud = *gGame->hud;
	hud.zoom = zoom;
	hud.ScaleGraphics();
	hud.CentreOnField(kEdge / 2, kEdge / 2);
}

void BM_DrawMap(benchmark::State& state) {
	const int zoom = int(state.range(0));
	UseWindow(int(state.range(1)), int(state.range(2)), zoom);
	for (auto _ : state) {
		gGame->DrawMap(false);
		benchmark::ClobberMemory();
	}
	int shown = 0;
	for (Vehicle* v = gBench->players[0]->vehicles; v; v = v->next) {
		const int x = v->GetScreenPosX(), y = v->GetScreenPosY();
		shown += x > 180 - zoom && y > 18 - zoom && x < int(state.range(1)) - 12 && y < int(state.range(2)) - 14;
	}
	state.counters["own_vehicles_in_window"] = shown;
}

/// The terrain and grid alone (the map's own pictures), to tell the terrain's share of a
/// redraw from the units'.
void BM_DrawTerrainOnly(benchmark::State& state) {
	UseWindow(int(state.range(1)), int(state.range(2)), int(state.range(0)));
	for (auto _ : state) {
		gGame->DrawMap(true);
		benchmark::ClobberMemory();
	}
}

void BM_FullWindowBlit(benchmark::State& state) {
	UseWindow(int(state.range(1)), int(state.range(2)), int(state.range(0)));
	gGame->DrawMap(false);
	for (auto _ : state) {
		SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr);
		benchmark::ClobberMemory();
	}
}

void Sizes(benchmark::internal::Benchmark* bench) {
	for (const int zoom : {5, 17, 64}) {
		bench->Args({zoom, 640, 480});
		bench->Args({zoom, 1024, 768});
	}
	bench->ArgNames({"zoom", "w", "h"});
}

BENCHMARK(BM_FullWindowBlit)->Args({64, 640, 480})->Args({64, 1024, 768})->ArgNames({"zoom", "w", "h"})
	->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMap)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTerrainOnly)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || !EnterTreeCopy()) return 1;
	gSettings.Enabled = false;
	gSettings.EnableShadows = true;
	gSettings.EnableAnimations = true;
	gScreen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
	gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (LoadGraphics(gSettings.gfx_path) != 1 || LoadEffects(gSettings.fx_path) != 1 ||
		LoadTerrain(gSettings.terrain_path) != 1 || LoadVehicles() != 1 || LoadBuildings() != 1) {
		return 2;
	}
	if (!MakeGame()) return 3;
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
