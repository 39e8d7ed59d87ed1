// The whole start-up load on the generated tree: fonts, language pack, key bindings,
// interface pictures, effects, terrain, vehicle and building types, music list, sounds and
// voices, in the order the loading thread runs them (without its fixed pauses).
//
// Run from any folder: orv_bench_startup_load

#include <cstdlib>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/key_bindings.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "tests/bench/tree_folder.h"

namespace {

/// Every loading step once; false when one failed.
bool LoadEverything() {
	delete gFontSet;
	gFontSet = new FontSet();
	bool ok = gLanguagePack.SetLanguage(gSettings.Language) == 0 && gLanguagePack.ReadLanguagePack() == 0;
	ok = LoadKeys() == 1 && ok;
	ok = LoadGraphics(gSettings.gfx_path) == 1 && ok;
	ok = LoadEffects(gSettings.fx_path) == 1 && ok;
	ok = LoadTerrain(gSettings.terrain_path) == 1 && ok;
	ok = LoadVehicles() == 1 && ok;
	ok = LoadBuildings() == 1 && ok;
	ok = LoadMusic(gSettings.music_path) == 1 && ok;
	ok = LoadSounds(gSettings.sounds_path) == 1 && ok;
	ok = LoadVoices(gSettings.voices_path) == 1 && ok;
	return ok;
}

void BM_StartupLoad(benchmark::State& state) {
	for (auto _ : state) {
		if (!LoadEverything()) {
			state.SkipWithError("a loading step failed");
			return;
		}
	}
	state.counters["vehicle_types"] = double(gVehicleTypes.size());
	state.counters["building_types"] = double(gBuildingTypes.size());
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO) != 0 || !EnterTreeCopy()) return 1;
	// The sounds are read as the game reads them, into an open mixer.
	if (gSettings.Enabled && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) SoundInit(gSettings.Frequency, gSettings.ChunkSize);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
