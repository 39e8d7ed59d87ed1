// The HUD's costly redraws on the largest map, 256 x 256 fields, with two players of 500
// vehicles each, each beside one full-window blit of the back buffer in the same run:
// rescaling the zoom-dependent pictures by one zoom step, by the jump from 64 to 5 and by
// the whole walk 64 -> 5 of a held zoom key, and the minimap. Every case reports its time
// in full-window blits ("blits"), measured right after it.
//
// The pictures are the generated tree's own, loaded as the game loads them: every vehicle
// and building type with its shadows, build and effect pictures, the terrains, the rubble,
// the interface marks and the effect strips.
//
// Run from any folder: orv_bench_hud_gui [--benchmark_filter=...]

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/bench/blit_ratio.h"
#include "tests/bench/tree_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

const int kEdge = 256;
const int kUnitsPerPlayer = 500;

/// The game: two players of 500 vehicles each on every second field of their half, every
/// field seen by the first, the map's terrain from every terrain of the tree.
class BenchGame {
public:
	BenchGame() {
		map.NewMap(kEdge);
		for (int i = 0; i < kEdge * kEdge; i++) map.terrain[i] = (i / 7 + i / kEdge) % gTerrainTypeCount;
		for (int t = 0; t < gTerrainTypeCount; t++) map.terrain_list.Add(&gTerrainTypes[size_t(t)]);
		gGame = new Game(nullptr, &map);
		for (int p = 0; p < 2; p++) {
			players[p] = new Player(p == 0 ? "Red" : "Blue", gColourSurfaces[p], p + 1);
			players[p]->InitMaps(kEdge);
			gGame->players.Add(players[p]);
			for (int k = 0; k < kUnitsPerPlayer; k++) {
				const int x = (k * 2) % kEdge;
				const int y = p * kEdge / 2 + (k * 2) / kEdge * 2;
				gGame->engine->AddVehicle(x, y, &gVehicleTypes[size_t(k % gVehicleTypeCount)], players[p], true, false);
			}
		}
		gGame->active_player = players[0];
		std::memset(players[0]->scan_map, 1, size_t(kEdge * kEdge));
	}
	~BenchGame() {
		for (Player*& player : players) {
			player->ClearUnitsFromMap(map.fields, kEdge * kEdge);
			gGame->RemovePlayer(player);
			delete player;
		}
		delete gGame;
		gGame = nullptr;
	}
	GameMap map;
	Player* players[2] = {nullptr, nullptr};
};

BenchGame& Game() {
	static BenchGame* game = new BenchGame();
	return *game;
}

/// The yardstick itself: one full-window blit of the 640 x 480 back buffer.
void FullWindowBlit(benchmark::State& state) {
	RunInBlits(state, gBuffer, gScreen, [] { SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr); });
}

/// One zoom step, as a held zoom key makes it: the pictures remade one pixel smaller.
void ScaleGraphicsOneStep(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	int zoom = 40;
	RunInBlits(state, gBuffer, gScreen, [&] {
		zoom = zoom == 40 ? 39 : 40;
		hud.zoom = zoom;
		hud.ScaleGraphics();
	});
}

/// Microseconds of the step alone, without the paused preparation before it.
template <typename Step>
double Timed(Step step) {
	const auto start = std::chrono::steady_clock::now();
	step();
	const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
	return spent.count();
}

/// Rescales to the zoom.
void ScaleTo(Hud& hud, int zoom) {
	hud.zoom = zoom;
	hud.ScaleGraphics();
}

/// The jump from full size to the smallest zoom (the slider's far end).
void ScaleGraphics64To5(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	double measured = 0;
	for (auto _ : state) {
		state.PauseTiming();
		ScaleTo(hud, 64);
		state.ResumeTiming();
		measured += Timed([&] { ScaleTo(hud, 5); });
	}
	ReportInBlits(state, measured, gBuffer, gScreen);
}

/// The whole walk of a held zoom-out key, 59 steps from 64 down to 5.
void ScaleGraphicsWalk64To5(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	double measured = 0;
	for (auto _ : state) {
		measured += Timed([&] {
			for (int zoom = 63; zoom >= 5; zoom--) ScaleTo(hud, zoom);
		});
		state.PauseTiming();
		ScaleTo(hud, 64);
		state.ResumeTiming();
	}
	ReportInBlits(state, measured, gBuffer, gScreen);
}

/// The minimap with units, fog and filter off (every field seen: every unit is drawn).
void DrawMinimap(benchmark::State& state) {
	Game();
	RunInBlits(state, gBuffer, gScreen, [] { gGame->DrawMinimap(false, nullptr); });
}

BENCHMARK(FullWindowBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphicsOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphics64To5)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphicsWalk64To5)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawMinimap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 || !EnterTreeCopy()) return 1;
	gSettings.Enabled = false;
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
	gScreen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
	gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (!gScreen || !gBuffer) return 1;
	if (LoadGraphics(gSettings.gfx_path) != 1 || LoadEffects(gSettings.fx_path) != 1 ||
		LoadTerrain(gSettings.terrain_path) != 1 || LoadVehicles() != 1 || LoadBuildings() != 1) {
		return 2;
	}
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
