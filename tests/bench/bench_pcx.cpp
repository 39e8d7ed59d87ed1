// Decoding the generated tree's pictures with the game's PCX reader against SDL_image's
// PCX loader on the same files. SDL_image gives an 8-bit palettised surface; the game
// needs 32-bit pixels keyed on magenta, so the loader is also measured with that
// conversion added. Before measuring, every file is decoded both ways and compared pixel
// by pixel, so the two readers are known to agree. New pictures are decoded straight into
// their surface; two more measurements show what the loaders add: a picture with the
// second copy that the zoom works on (copied, not decoded again), and the menus' decoding
// into a held 640 x 480 surface, which goes through palette indices since a refused file
// must leave that surface as it was.
//
// Run from any folder: orv_bench_pcx [--benchmark_filter=...]

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "core/pcx_reader.h"
#include "core/settings.h"

namespace {

/// The tree's ".pcx" files below the folder (the whole tree for "").
std::vector<std::string> Pictures(const std::string& folder) {
	std::vector<std::string> files;
	std::error_code error;
	const std::filesystem::path root = std::filesystem::path(ORV_TREE_DIR) / folder;
	for (auto it = std::filesystem::recursive_directory_iterator(root, error);
	     !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
		if (it->is_regular_file() && it->path().extension() == ".pcx") files.push_back(it->path().string());
	std::sort(files.begin(), files.end());
	return files;
}

/// SDL_image's picture as a 32-bit surface keyed on magenta, as the game uses it.
SDL_Surface* LoadConverted(const std::string& path) {
	SDL_Surface* picture = IMG_Load(path.c_str());
	if (!picture) return nullptr;
	SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
	SDL_Surface* converted = model ? SDL_ConvertSurface(picture, model->format, SDL_SWSURFACE) : nullptr;
	if (converted) SDL_SetColorKey(converted, SDL_SRCCOLORKEY, 0xFF00FF);
	SDL_FreeSurface(model);
	SDL_FreeSurface(picture);
	return converted;
}

/// True when both surfaces have the same size and 32-bit pixels.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
	if (!a || !b || a->w != b->w || a->h != b->h) return false;
	for (int y = 0; y < a->h; ++y) {
		const Uint8* row_a = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
		const Uint8* row_b = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
		if (!std::equal(row_a, row_a + 4 * a->w, row_b)) return false;
	}
	return true;
}

/// The first file the two readers disagree on, or "".
std::string FirstDisagreement(const std::vector<std::string>& files) {
	for (const std::string& file : files) {
		SDL_Surface* ours = LoadPcx(file, true);
		SDL_Surface* theirs = LoadConverted(file);
		const bool same = SamePixels(ours, theirs);
		SDL_FreeSurface(ours);
		SDL_FreeSurface(theirs);
		if (!same) return file;
	}
	return "";
}

/// Shared frame of the three measurements: the files of one folder, checked once.
template <typename Load>
void Measure(benchmark::State& state, const std::string& folder, Load load) {
	gSettings.ColourDepth = 32;
	const std::vector<std::string> files = Pictures(folder);
	if (files.empty()) {
		state.SkipWithError(("no pictures in " ORV_TREE_DIR "/" + folder).c_str());
		return;
	}
	const std::string disagreement = FirstDisagreement(files);
	if (!disagreement.empty()) {
		state.SkipWithError(("the readers disagree on " + disagreement).c_str());
		return;
	}
	Sint64 bytes = 0;
	for (const std::string& file : files) bytes += Sint64(std::filesystem::file_size(file));
	for (auto _ : state) {
		for (const std::string& file : files) {
			SDL_Surface* surface = load(file);
			benchmark::DoNotOptimize(surface);
			SDL_FreeSurface(surface);
		}
	}
	state.SetItemsProcessed(state.iterations() * Sint64(files.size()));
	state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadPcx(benchmark::State& state, const std::string& folder) {
	Measure(state, folder, [](const std::string& file) { return LoadPcx(file, false); });
}

void BM_LoadPcxWithCopy(benchmark::State& state, const std::string& folder) {
	Measure(state, folder, [](const std::string& file) {
		SDL_Surface* picture = LoadPcx(file, false);
		SDL_Surface* copy = CopyPicture(picture);
		SDL_FreeSurface(copy);
		return picture;
	});
}

void BM_LoadPcxIntoHeld(benchmark::State& state, const std::string& folder) {
	SDL_Surface* held = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	// The held surface outlives the measurement; Measure frees the null it is handed.
	Measure(state, folder, [held](const std::string& file) {
		LoadPcxInto(file, held);
		return static_cast<SDL_Surface*>(nullptr);
	});
	SDL_FreeSurface(held);
}

void BM_ImgLoad(benchmark::State& state, const std::string& folder) {
	Measure(state, folder, [](const std::string& file) { return IMG_Load(file.c_str()); });
}

void BM_ImgLoadTo32Bits(benchmark::State& state, const std::string& folder) {
	Measure(state, folder, LoadConverted);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LoadPcx, gfx, std::string("gfx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPcxWithCopy, gfx, std::string("gfx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPcxIntoHeld, gfx, std::string("gfx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoad, gfx, std::string("gfx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoadTo32Bits, gfx, std::string("gfx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPcx, vehicles, std::string("vehicles"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoad, vehicles, std::string("vehicles"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoadTo32Bits, vehicles, std::string("vehicles"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPcx, whole_tree, std::string(""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPcxWithCopy, whole_tree, std::string(""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoad, whole_tree, std::string(""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImgLoadTo32Bits, whole_tree, std::string(""))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
