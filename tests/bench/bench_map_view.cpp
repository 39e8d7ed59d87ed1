// The map view's redraw on the largest map with 500 vehicles a player, at zoom 5, 17 and 64
// in a 640 x 480 and a 1024 x 768 window, each beside one full-window blit of the back
// buffer in the same run, the yardstick of the goals: a zoom-64 redraw within 4 times the
// blit, a zoom-5 redraw in 1024 x 768 under 16 ms. The pictures are the generated tree's,
// scaled to the zoom before the timing starts; every field is in sight and fog is off, so
// every unit in the window is drawn.
//
// The 500 vehicles are spread over the whole map, so a zoom-64 window holds hardly any of
// them; two more views show the heavy scenes: a window where every field holds a vehicle
// of one of both players in turn (in every direction), and a window of the default size
// over a base of every building type joined by connectors. Each draws once from the kept
// owner-coloured pictures (kept:1) and once composing every unit anew (kept:0), the way
// the map was drawn before they were kept. Every case reports its time in full-window
// blits ("blits"), measured right after it.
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
#include "game/kept_pictures.h"
#include "tests/bench/blit_ratio.h"
#include "tests/bench/tree_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

const int kEdge = 256;
const int kVehiclesPerPlayer = 500;
/// The field in the middle of the window full of vehicles, and of the base.
const int kCrowdX = 200, kCrowdY = 60;
const int kBaseX = 60, kBaseY = 200;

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

/// Every field of a block around the crowd's centre, wider than a 1024 x 768 window at
/// zoom 64, holds a ground vehicle: the players and the types in turn, each facing its own
/// way. Fields already taken by the spread vehicles keep theirs.
void MakeCrowd() {
	GameMap& map = *gBench->map;
	std::vector<VehicleType*> ground;
	for (int t = 0; t < gVehicleTypeCount; t++) {
		if (gVehicleTypes[size_t(t)].data.movement_kind != MOVEMENT_AIR) ground.push_back(&gVehicleTypes[size_t(t)]);
	}
	int i = 0;
	for (int y = kCrowdY - 8; y <= kCrowdY + 8; y++) {
		for (int x = kCrowdX - 9; x <= kCrowdX + 9; x++, i++) {
			if (map.fields[y * kEdge + x].vehicle || ground.empty()) continue;
			Vehicle* const v = gGame->engine->AddVehicle(x, y, ground[size_t(i) % ground.size()], gBench->players[i % 2], true, false);
			if (v) v->dir = (i * 3) % 8;
		}
	}
}

/// Is a block of fields free of buildings (a spread vehicle may stand in the base).
bool FreeForBuilding(int x, int y, int edge) {
	const GameMap& map = *gBench->map;
	for (int j = 0; j < edge; j++) {
		for (int i = 0; i < edge; i++) {
			const MapField& field = map.fields[(y + j) * kEdge + x + i];
			if (field.top_building || field.base_building) return false;
		}
	}
	return true;
}

/// The first player's base around the base centre: one building of every type, the 2x2
/// ones on their concrete, packed row by row into a block as big as the default window,
/// and connectors on the fields left between them, so that the buildings join one base.
void MakeBase() {
	const int left = kBaseX - 4, top = kBaseY - 4, edge = 9;
	GameMap& map = *gBench->map;
	int connector = -1;
	int x = left, y = top;
	for (int t = 0; t < gBuildingTypeCount; t++) {
		BuildingType& type = gBuildingTypes[size_t(t)];
		if (type.data.is_walkable) connector = t;
		const int size = type.data.is_big ? 2 : 1;
		while (y + size <= top + edge && !FreeForBuilding(x, y, size)) {
			if (++x + size > left + edge) {
				x = left;
				y++;
			}
		}
		if (y + size > top + edge) break;
		gGame->engine->AddBuilding(x, y, &type, gBench->players[0], true);
	}
	if (connector < 0) return;
	for (int fy = top; fy < top + edge; fy++) {
		for (int fx = left; fx < left + edge; fx++) {
			if (!map.fields[fy * kEdge + fx].top_building) {
				gGame->engine->AddBuilding(fx, fy, &gBuildingTypes[size_t(connector)], gBench->players[0], true);
			}
		}
	}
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
	RunInBlits(state, gBuffer, gScreen, [] { gGame->DrawMap(false); });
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
	RunInBlits(state, gBuffer, gScreen, [] { gGame->DrawMap(true); });
}

/// A view centred on a field at zoom 64, drawn from kept pictures or composing anew.
void DrawViewOn(benchmark::State& state, int x, int y) {
	UseWindow(int(state.range(1)), int(state.range(2)), 64);
	gGame->hud->CentreOnField(x, y);
	KeepPictures(state.range(0) != 0);
	RunInBlits(state, gBuffer, gScreen, [] { gGame->DrawMap(false); });
	KeepPictures(true);
}

/// The window full of vehicles of both players.
void BM_DrawFullOfUnits(benchmark::State& state) {
	DrawViewOn(state, kCrowdX, kCrowdY);
}

/// The base in a window of the default size.
void BM_DrawBase(benchmark::State& state) {
	DrawViewOn(state, kBaseX, kBaseY);
}

void BM_FullWindowBlit(benchmark::State& state) {
	UseWindow(int(state.range(1)), int(state.range(2)), int(state.range(0)));
	gGame->DrawMap(false);
	RunInBlits(state, gBuffer, gScreen, [] { SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr); });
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
BENCHMARK(BM_DrawFullOfUnits)->Args({1, 1024, 768})->Args({0, 1024, 768})->ArgNames({"kept", "w", "h"})
	->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBase)->Args({1, 640, 480})->Args({0, 640, 480})->ArgNames({"kept", "w", "h"})
	->Unit(benchmark::kMicrosecond);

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
	MakeCrowd();
	MakeBase();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
