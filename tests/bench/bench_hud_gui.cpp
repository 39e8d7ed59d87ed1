// The HUD's costly redraws on the largest map, 256 x 256 fields, with two players of 500
// vehicles each, each beside one full-window blit of the back buffer in the same run:
// rescaling the zoom-dependent pictures by one zoom step, by the jump from 64 to 5 and by
// the whole walk 64 -> 5 of a held zoom key, and the minimap.
//
// The pictures are made here at the sizes of the generated tree: 24 vehicle types of eight
// 64-pixel bodies and shadows (4 of them with 4-frame build animations), 40 building types
// of 64 or 128 pixels with shadows (8 with effect pictures), 24 terrains used by the map
// (8 of them 4-frame strips) with their darkened copies, the four rubble pictures, the
// interface marks and the effect strips with their frame counts.
//
// Run from any folder: orv_bench_hud_gui [--benchmark_filter=...]

#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"
#include "world/terrain_tables.h"

namespace {

const int kEdge = 256;
const int kUnitsPerPlayer = 500;

std::vector<SDL_Surface*> gOwned;

/// A picture of the size in a colour, kept until the end of the run.
SDL_Surface* Picture(int w, int h, Uint32 colour) {
	SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
	SDL_FillRect(surface, nullptr, colour);
	gOwned.push_back(surface);
	return surface;
}

/// A source picture and its working copy of the same size.
void Pair(SDL_Surface** source, SDL_Surface** copy, int w, int h, Uint32 colour) {
	*source = Picture(w, h, colour);
	*copy = Picture(w, h, colour);
}

EffectImage* Effect(int frames, int size) {
	EffectImage* const image = new EffectImage();
	Pair(&image->source, &image->zoomed, frames * size, size, 0x808080);
	return image;
}

/// The type tables, the terrain table and the interface pictures at the tree's sizes.
void MakePictures() {
	ClearUnitTypes();
	for (int t = 0; t < 24; t++) {
		gVehicleTypes.emplace_back();
		VehicleType& type = gVehicleTypes.back();
		type.nr = t;
		type.data.movement_kind = MOVEMENT_GROUND;
		type.data.max_speed = type.data.speed = 8;
		type.data.max_hit_points = type.data.hit_points = 20;
		type.data.attack_kind = t % 2;
		for (int d = 0; d < 8; d++) {
			Pair(&type.img_org[d], &type.img[d], 64, 64, 0x404000 + Uint32(t));
			Pair(&type.shw_org[d], &type.shw[d], 64, 64, 0x101010);
		}
		if (t % 6 == 0) {
			Pair(&type.build_org, &type.build, 512, 128, 0x606000);
			Pair(&type.build_shw_org, &type.build_shw, 512, 128, 0x101010);
		}
	}
	gVehicleTypeCount = int(gVehicleTypes.size());
	for (int t = 0; t < 40; t++) {
		gBuildingTypes.emplace_back();
		BuildingType& type = gBuildingTypes.back();
		type.nr = t;
		const int size = t % 3 == 0 ? 128 : 64;
		type.data.is_big = size == 128;
		Pair(&type.img_org, &type.img, size, size, 0x004040 + Uint32(t));
		Pair(&type.shw_org, &type.shw, size, size, 0x101010);
		if (t % 5 == 0) Pair(&type.eff_org, &type.eff, size, size, 0xFF00FF);
	}
	gBuildingTypeCount = int(gBuildingTypes.size());

	FreeTerrainTable(gTerrainTypes);
	for (int t = 0; t < 24; t++) {
		TerrainType terrain;
		terrain.frames = t % 3 == 0 ? 4 : 1;
		Pair(&terrain.surface_original, &terrain.surface, 64 * terrain.frames, 64, 0x208020 + Uint32(t));
		Pair(&terrain.shaded_original, &terrain.shaded, 64 * terrain.frames, 64, 0x104010 + Uint32(t));
		gTerrainTypes.push_back(terrain);
	}
	gTerrainTypeCount = int(gTerrainTypes.size());

	Pair(&gDirtSmallOrg, &gDirtSmall, 192, 64, 0x503010);
	Pair(&gDirtSmallShwOrg, &gDirtSmallShw, 192, 64, 0x101010);
	Pair(&gDirtBigOrg, &gDirtBig, 256, 128, 0x503010);
	Pair(&gDirtBigShwOrg, &gDirtBigShw, 256, 128, 0x101010);
	Pair(&gGraphics.band_small_original, &gGraphics.band_small, 64, 64, 0x00FF00);
	Pair(&gGraphics.band_big_original, &gGraphics.band_big, 128, 128, 0x00FF00);
	Pair(&gGraphics.big_beton, &gGraphics.big_beton_zoomed, 128, 128, 0x808080);
	Pair(&gGraphics.activate_field, &gGraphics.activate_field_zoomed, 5 * 64, 64, 0x00FFFF);
	Pair(&gResourceSurface, &gResourceSurfaceZoomed, 17 * 64, 64, 0xFFFFFF);
	Pair(&gResourceSurfaceGreen, &gResourceSurfaceGreenZoomed, 17 * 64, 64, 0x00FF00);
	Pair(&gResourceSurfaceYellow, &gResourceSurfaceYellowZoomed, 17 * 64, 64, 0xFFFF00);
	gEffects.muzzle_big = Effect(8, 64);
	gEffects.muzzle_small = Effect(8, 64);
	gEffects.muzzle_med = Effect(8, 64);
	gEffects.explo_small0 = Effect(12, 64);
	gEffects.explo_small1 = Effect(21, 128);
	gEffects.explo_small2 = Effect(11, 128);
	gEffects.explo_big0 = Effect(15, 128);
	gEffects.explo_big1 = Effect(14, 128);
	gEffects.explo_big2 = Effect(16, 128);
	gEffects.explo_big3 = Effect(9, 128);
	gEffects.explo_big4 = Effect(11, 128);
	gEffects.hit = Effect(6, 64);
	gEffects.smoke = Effect(1, 64);
	gEffects.rocket = Effect(8, 28);
	gEffects.dark_smoke = Effect(51, 24);
	gEffects.tracks = Effect(8, 64);
	gEffects.corpse = Effect(1, 64);
	gEffects.absorb = Effect(11, 64);
	gGraphics.hud = Picture(640, 480, 0x303030);
}

/// The game: two players of 500 vehicles each on every second field of their half, every
/// field seen by the first, the map's terrain from all 24 types.
class BenchGame {
public:
	BenchGame() {
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gSettings.ColourDepth = 32;
		MakePictures();
		map.NewMap(kEdge);
		for (int i = 0; i < kEdge * kEdge; i++) map.terrain[i] = (i / 7 + i / kEdge) % 24;
		for (int t = 0; t < 24; t++) map.terrain_list.Add(&gTerrainTypes[size_t(t)]);
		gGame = new Game(nullptr, &map);
		for (int p = 0; p < 2; p++) {
			players[p] = new Player(p == 0 ? "Red" : "Blue", Picture(64, 64, p == 0 ? 0xFF0000 : 0x0000FF), p + 1);
			players[p]->InitMaps(kEdge);
			gGame->players.Add(players[p]);
			for (int k = 0; k < kUnitsPerPlayer; k++) {
				const int x = (k * 2) % kEdge;
				const int y = p * kEdge / 2 + (k * 2) / kEdge * 2;
				gGame->engine->AddVehicle(x, y, &gVehicleTypes[size_t(k % 24)], players[p], true, false);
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

/// The yardstick: one full-window blit of a 640 x 480 back buffer.
void FullWindowBlit(benchmark::State& state) {
	SDL_Surface* const buffer = Picture(640, 480, 0x123456);
	SDL_Surface* const screen = Picture(640, 480, 0);
	for (auto _ : state) {
		SDL_BlitSurface(buffer, nullptr, screen, nullptr);
		benchmark::ClobberMemory();
	}
}

/// One zoom step, as a held zoom key makes it: the pictures remade one pixel smaller.
void ScaleGraphicsOneStep(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	int zoom = 40;
	for (auto _ : state) {
		zoom = zoom == 40 ? 39 : 40;
		hud.zoom = zoom;
		hud.ScaleGraphics();
	}
}

/// The jump from full size to the smallest zoom (the slider's far end).
void ScaleGraphics64To5(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	for (auto _ : state) {
		state.PauseTiming();
		hud.zoom = 64;
		hud.ScaleGraphics();
		state.ResumeTiming();
		hud.zoom = 5;
		hud.ScaleGraphics();
	}
}

/// The whole walk of a held zoom-out key, 59 steps from 64 down to 5.
void ScaleGraphicsWalk64To5(benchmark::State& state) {
	Game();
	Hud& hud = *gGame->hud;
	for (auto _ : state) {
		for (int zoom = 63; zoom >= 5; zoom--) {
			hud.zoom = zoom;
			hud.ScaleGraphics();
		}
		state.PauseTiming();
		hud.zoom = 64;
		hud.ScaleGraphics();
		state.ResumeTiming();
	}
}

/// The minimap with units, fog and filter off (every field seen: every unit is drawn).
void DrawMinimap(benchmark::State& state) {
	Game();
	for (auto _ : state) {
		gGame->DrawMinimap(false, nullptr);
		benchmark::ClobberMemory();
	}
}

BENCHMARK(FullWindowBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphicsOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphics64To5)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleGraphicsWalk64To5)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawMinimap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
