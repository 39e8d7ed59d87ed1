// The start-up load on the generated tree, step by step in the order the loading thread
// runs them (without its fixed pauses), each beside a raw read (open, fstat, read, close) of the
// very files that step opened, measured in the same run. Everything a step made is freed
// between iterations, outside the timing. The counters say how often the step opened its
// files (opens per distinct file: 1 is once each) and what it holds afterwards.
//
// Run from any folder: orv_bench_startup_load [--benchmark_min_time=...]

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/key_bindings.h"
#include "core/language_pack.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "core/wav_chunk.h"
#include "tests/bench/tree_folder.h"

// ---- Opened files ---------------------------------------------------------------------
// Every file of the load is opened through the C library, by fopen (SDL's streams, the XML
// reader, the log) or by open (the readers that read a file whole); the bench puts itself
// in front of both to see which files a step opens, on every loading thread. One function
// records, under a lock; each stand-in in front of a library call only hands its path on.

namespace {

bool gRecording = false;
std::map<std::string, int>& gOpened = *new std::map<std::string, int>();
/// The unit types and pictures are read on several threads at once.
std::mutex& gOpenedLock = *new std::mutex();

/// The C library's own function of that name, of the given type.
template <typename Function>
Function RealFunction(const char* name) {
	return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// The C library's own fopen.
FILE* RealFopen(const char* path, const char* mode) {
	using Fopen = FILE* (*)(const char*, const char*);
	static const Fopen real = RealFunction<Fopen>("fopen");
	return real(path, mode);
}

/// Notes a file opened for reading while recording (the logs are written, not read).
void NoteRead(const char* path, bool reading) {
	if (!gRecording || !path || !reading) return;
	const std::lock_guard<std::mutex> hold(gOpenedLock);
	++gOpened[path];
}

/// True for an fopen mode that reads.
bool ReadsMode(const char* mode) {
	return mode && mode[0] == 'r';
}

/// True for open flags that read only.
bool ReadsFlags(int flags) {
	return (flags & O_ACCMODE) == O_RDONLY;
}

/// The mode argument of an open call: there only when the call may create the file.
mode_t CreationMode(int flags, va_list arguments) {
	return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenatFunction = int (*)(int, const char*, int, ...);

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
	NoteRead(path, ReadsMode(mode));
	return RealFopen(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
	NoteRead(path, ReadsMode(mode));
	return RealFopen(path, mode);
}

extern "C" int open(const char* path, int flags, ...) {
	static const OpenFunction real = RealFunction<OpenFunction>("open");
	va_list arguments;
	va_start(arguments, flags);
	const mode_t mode = CreationMode(flags, arguments);
	va_end(arguments);
	NoteRead(path, ReadsFlags(flags));
	return real(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
	static const OpenFunction real = RealFunction<OpenFunction>("open64");
	va_list arguments;
	va_start(arguments, flags);
	const mode_t mode = CreationMode(flags, arguments);
	va_end(arguments);
	NoteRead(path, ReadsFlags(flags));
	return real(path, flags, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
	static const OpenatFunction real = RealFunction<OpenatFunction>("openat");
	va_list arguments;
	va_start(arguments, flags);
	const mode_t mode = CreationMode(flags, arguments);
	va_end(arguments);
	NoteRead(path, ReadsFlags(flags));
	return real(folder, path, flags, mode);
}

namespace {

// ---- The steps ------------------------------------------------------------------------

bool LoadFonts() {
	delete gFontSet;
	gFontSet = new FontSet();
	return true;
}

bool LoadLanguage() {
	if (SetupLanguage() != 1) return false;
	gLanguageDoc = gLanguagePack.Document();
	return true;
}

/// Frees the interface sounds or the voices, so the next load starts from nothing.
template <typename Set>
void FreeChunks(Set& set) {
	Mix_Chunk** const first = reinterpret_cast<Mix_Chunk**>(&set);
	for (size_t i = 0; i < sizeof(Set) / sizeof(Mix_Chunk*); ++i) {
		if (first[i] != gDummySound) Mix_FreeChunk(first[i]);
		first[i] = nullptr;
	}
}

/// One loading step: its loader, and what frees its results (the graphics, effects, terrain
/// and unit loaders free their earlier results themselves when they start).
struct Step {
	const char* name;
	bool (*load)();
	void (*free)();
};

const Step kSteps[] = {
	{"fonts", LoadFonts, [] { delete gFontSet; gFontSet = nullptr; }},
	{"language", LoadLanguage, [] { gLanguageDoc.Clear(); }},
	{"keys", [] { return LoadKeys() == 1; }, [] {}},
	{"graphics", [] { return LoadGraphics(gSettings.gfx_path) == 1; }, [] {}},
	{"effects", [] { return LoadEffects(gSettings.fx_path) == 1; }, [] {}},
	{"terrain", [] { return LoadTerrain(gSettings.terrain_path) == 1; }, [] {}},
	{"vehicles", [] { return LoadVehicles() == 1; }, [] {}},
	{"buildings", [] { return LoadBuildings() == 1; }, [] {}},
	{"music", [] { return LoadMusic(gSettings.music_path) == 1; }, [] {}},
	{"sounds", [] { return LoadSounds(gSettings.sounds_path) == 1; }, [] { FreeChunks(gSounds); }},
	{"voices", [] { return LoadVoices(gSettings.voices_path) == 1; }, [] { FreeChunks(gVoices); }},
};

/// The files each step opened in the first load, by step.
std::map<std::string, std::vector<std::string>>& gStepFiles = *new std::map<std::string, std::vector<std::string>>();
/// Opens per distinct file in that load, by step.
std::map<std::string, double>& gStepOpens = *new std::map<std::string, double>();

/// Every step once, recording what each opens; false when one failed.
bool FirstLoad() {
	bool ok = true;
	for (const Step& step : kSteps) {
		gOpened.clear();
		gRecording = true;
		ok = step.load() && ok;
		gRecording = false;
		int opens = 0;
		std::vector<std::string>& files = gStepFiles[step.name];
		for (const auto& [path, count] : gOpened) {
			// Only files that are there count: a missing one costs an open that fails.
			if (std::filesystem::is_regular_file(path)) files.push_back(path);
			opens += count;
		}
		gStepOpens[step.name] = files.empty() ? 0.0 : double(opens) / double(files.size());
	}
	return ok;
}

/// Opens, sizes, reads whole and closes every file (open, fstat, read, close); the bytes
/// read.
size_t RawRead(const std::vector<std::string>& files) {
	static std::vector<char> buffer;
	size_t total = 0;
	for (const std::string& path : files) {
		const int file = open(path.c_str(), O_RDONLY);
		if (file < 0) continue;
		struct stat about;
		if (fstat(file, &about) == 0 && about.st_size > 0) {
			if (buffer.size() < size_t(about.st_size)) buffer.resize(size_t(about.st_size));
			const ssize_t got = read(file, buffer.data(), size_t(about.st_size));
			if (got > 0) total += size_t(got);
		}
		close(file);
	}
	return total;
}

/// Every file the load opened, once.
std::vector<std::string> AllFiles() {
	std::vector<std::string> all;
	for (const auto& [name, files] : gStepFiles) all.insert(all.end(), files.begin(), files.end());
	return all;
}

/// The step's load, freed between iterations.
void BM_Load(benchmark::State& state, const Step* step) {
	for (auto _ : state) {
		if (!step->load()) {
			state.SkipWithError("the loading step failed");
			return;
		}
		state.PauseTiming();
		step->free();
		state.ResumeTiming();
	}
	state.counters["files"] = double(gStepFiles[step->name].size());
	state.counters["opens_per_file"] = gStepOpens[step->name];
	// Leave the step loaded for the steps after it.
	step->load();
}

/// The raw read of the files the step opened.
void BM_RawRead(benchmark::State& state, const Step* step) {
	size_t bytes = 0;
	for (auto _ : state) bytes = RawRead(gStepFiles[step->name]);
	state.counters["files"] = double(gStepFiles[step->name].size());
	state.counters["MB"] = double(bytes) / 1e6;
}

/// All steps in their order, freed between iterations. Each iteration also reads the same
/// files raw, untimed for Google Benchmark, so that the counters give the load's time, the
/// raw read's and their ratio from one run.
/// The processor time of every thread of the process so far, user and system.
double ProcessorSeconds() {
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
	return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_LoadAll(benchmark::State& state) {
	const std::vector<std::string> all = AllFiles();
	double load_seconds = 0.0;
	double load_processor_seconds = 0.0;
	double raw_seconds = 0.0;
	for (auto _ : state) {
		const auto start = std::chrono::steady_clock::now();
		const double processor_start = ProcessorSeconds();
		for (const Step& step : kSteps) {
			if (!step.load()) {
				state.SkipWithError("a loading step failed");
				return;
			}
		}
		load_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		load_processor_seconds += ProcessorSeconds() - processor_start;
		state.PauseTiming();
		for (const Step& step : kSteps) step.free();
		ClearUnitTypes();
		FreeTerrainTypes();
		const auto raw_start = std::chrono::steady_clock::now();
		benchmark::DoNotOptimize(RawRead(all));
		raw_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - raw_start).count();
		state.ResumeTiming();
	}
	state.counters["load_ms"] = load_seconds * 1e3 / double(state.iterations());
	state.counters["raw_ms"] = raw_seconds * 1e3 / double(state.iterations());
	state.counters["ratio"] = raw_seconds > 0.0 ? load_seconds / raw_seconds : 0.0;
	// The loading threads' time together: what the load costs the machine, beside how long
	// it takes.
	state.counters["all_threads_ms"] = load_processor_seconds * 1e3 / double(state.iterations());
	for (const Step& step : kSteps) step.load();
}

/// The raw read of every file of the load.
void BM_RawReadAll(benchmark::State& state) {
	const std::vector<std::string> all = AllFiles();
	size_t bytes = 0;
	for (auto _ : state) bytes = RawRead(all);
	state.counters["files"] = double(all.size());
	state.counters["MB"] = double(bytes) / 1e6;
}

// ---- What the loaded tree holds -------------------------------------------------------

/// Pixel bytes of a surface.
double Bytes(const SDL_Surface* surface) {
	return surface ? double(surface->pitch) * surface->h : 0.0;
}

/// Sample bytes of a chunk (the stand-in counted once, apart).
double Bytes(const Mix_Chunk* chunk) {
	return chunk && chunk != gDummySound ? double(chunk->alen) : 0.0;
}

/// Bytes of every surface field of a record of surface pointers.
template <typename Record>
double SurfaceBytes(const Record& record, std::initializer_list<SDL_Surface* const Record::*> fields) {
	double total = 0;
	for (auto field : fields) total += Bytes(record.*field);
	return total;
}

/// A running FNV-1a hash of what the load made: a change of the loaders that keeps every
/// picture and sound shows the same value before and after.
struct Checksum {
	Uint64 value = 14695981039346656037ull;
	void Add(const void* data, size_t bytes) {
		for (const Uint8* p = static_cast<const Uint8*>(data); bytes--; ++p) value = (value ^ *p) * 1099511628211ull;
	}
	template <typename T>
	void AddValue(const T& v) { Add(&v, sizeof(v)); }
	/// Size, format, key, alpha, the palette of an 8-bit picture and the pixels of each row
	/// (not the padding).
	void Add(const SDL_Surface* surface) {
		AddValue(surface != nullptr);
		if (!surface) return;
		const SDL_PixelFormat* f = surface->format;
		for (Uint32 v : {Uint32(surface->w), Uint32(surface->h), Uint32(f->BitsPerPixel), f->Rmask, f->Gmask, f->Bmask,
		                 f->Amask, surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA), f->colorkey, Uint32(f->alpha)}) {
			AddValue(v);
		}
		if (f->palette) Add(f->palette->colors, sizeof(SDL_Color) * size_t(f->palette->ncolors));
		for (int y = 0; y < surface->h; ++y) {
			Add(static_cast<const Uint8*>(surface->pixels) + size_t(y) * surface->pitch, size_t(surface->w) * f->BytesPerPixel);
		}
	}
	/// The chunk as it is played: one still waiting is readied first.
	void Add(Mix_Chunk* chunk) {
		AddValue(chunk != nullptr);
		if (!chunk) return;
		ReadyChunk(chunk);
		AddValue(chunk->alen);
		AddValue(chunk->volume);
		Add(chunk->abuf, chunk->alen);
	}
};

/// The checksum of every unit picture and sound, terrain, effect, player colour, resource
/// symbol, interface sound and voice after a whole load.
Uint64 LoadedChecksum() {
	Checksum sum;
	for (const VehicleType& t : gVehicleTypes) {
		for (int d = 0; d < 8; ++d) {
			for (const SDL_Surface* s : {t.img[d], t.img_org[d], t.shw[d], t.shw_org[d]}) sum.Add(s);
		}
		for (const SDL_Surface* s : {t.build, t.build_org, t.build_shw, t.build_shw_org, t.clear_small, t.clear_small_org,
		                             t.clear_small_shw, t.clear_small_shw_org, t.overlay, t.overlay_org, t.storage, t.info}) {
			sum.Add(s);
		}
		for (Mix_Chunk* c : {t.wait, t.wait_water, t.start, t.start_water, t.stop, t.stop_water, t.drive,
		                     t.drive_water, t.attack}) {
			sum.Add(c);
		}
	}
	for (const BuildingType& t : gBuildingTypes) {
		for (const SDL_Surface* s : {t.img, t.img_org, t.shw, t.shw_org, t.eff, t.eff_org, t.video, t.info}) sum.Add(s);
		for (Mix_Chunk* c : {t.start, t.running, t.stop, t.attack}) sum.Add(c);
	}
	for (const TerrainType& t : gTerrainTypes) {
		for (const SDL_Surface* s : {t.surface, t.surface_original, t.shaded, t.shaded_original}) sum.Add(s);
	}
	EffectImage* const* const effects = reinterpret_cast<EffectImage* const*>(&gEffects);
	for (size_t i = 0; i < sizeof(EffectSet) / sizeof(EffectImage*); ++i) {
		sum.Add(effects[i] ? effects[i]->source : nullptr);
		sum.Add(effects[i] ? effects[i]->zoomed : nullptr);
	}
	for (int i = 0; i < kPlayerColourCount; ++i) {
		sum.Add(gColourSurfaces[i]);
		sum.Add(gColourRasterSurfaces[i]);
	}
	for (const SDL_Surface* s : {gResourceSurface, gResourceSurfaceZoomed, gResourceSurfaceGreen,
	                             gResourceSurfaceGreenZoomed, gResourceSurfaceYellow, gResourceSurfaceYellowZoomed,
	                             gGraphics.hud, gGraphics.hud_stuff, gGraphics.menu_stuff, gGraphics.band_big,
	                             gGraphics.band_big_original, gGraphics.big_beton, gGraphics.big_beton_zoomed}) {
		sum.Add(s);
	}
	Mix_Chunk* const* const sounds = reinterpret_cast<Mix_Chunk* const*>(&gSounds);
	for (size_t i = 0; i < sizeof(SoundSet) / sizeof(Mix_Chunk*); ++i) sum.Add(sounds[i]);
	Mix_Chunk* const* const voices = reinterpret_cast<Mix_Chunk* const*>(&gVoices);
	for (size_t i = 0; i < sizeof(VoiceSet) / sizeof(Mix_Chunk*); ++i) sum.Add(voices[i]);
	return sum.value;
}

/// Megabytes held by each table after a whole load, and the peak resident size.
void ReportHeld() {
	double vehicles = 0, vehicle_sounds = 0, buildings = 0, building_sounds = 0, terrain = 0, effects = 0;
	for (const VehicleType& t : gVehicleTypes) {
		for (int d = 0; d < 8; ++d) vehicles += Bytes(t.img[d]) + Bytes(t.img_org[d]) + Bytes(t.shw[d]) + Bytes(t.shw_org[d]);
		vehicles += SurfaceBytes(t, {&VehicleType::build, &VehicleType::build_org, &VehicleType::build_shw,
		                             &VehicleType::build_shw_org, &VehicleType::clear_small, &VehicleType::clear_small_org,
		                             &VehicleType::clear_small_shw, &VehicleType::clear_small_shw_org,
		                             &VehicleType::overlay, &VehicleType::overlay_org, &VehicleType::storage,
		                             &VehicleType::info});
		for (Mix_Chunk* c : {t.wait, t.wait_water, t.start, t.start_water, t.stop, t.stop_water, t.drive, t.drive_water, t.attack}) {
			vehicle_sounds += Bytes(c);
		}
	}
	for (const BuildingType& t : gBuildingTypes) {
		buildings += SurfaceBytes(t, {&BuildingType::img, &BuildingType::img_org, &BuildingType::shw,
		                              &BuildingType::shw_org, &BuildingType::eff, &BuildingType::eff_org,
		                              &BuildingType::video, &BuildingType::info});
		for (Mix_Chunk* c : {t.start, t.running, t.stop, t.attack}) building_sounds += Bytes(c);
	}
	for (const TerrainType& t : gTerrainTypes) {
		terrain += Bytes(t.surface) + Bytes(t.surface_original) + Bytes(t.shaded) + Bytes(t.shaded_original);
	}
	EffectImage* const* const first = reinterpret_cast<EffectImage* const*>(&gEffects);
	for (size_t i = 0; i < sizeof(EffectSet) / sizeof(EffectImage*); ++i) {
		if (first[i]) effects += Bytes(first[i]->source) + Bytes(first[i]->zoomed);
	}
	double interface_sounds = 0;
	for (const auto* set : {reinterpret_cast<Mix_Chunk* const*>(&gSounds), reinterpret_cast<Mix_Chunk* const*>(&gVoices)}) {
		const size_t count = set == reinterpret_cast<Mix_Chunk* const*>(&gSounds) ? sizeof(SoundSet) : sizeof(VoiceSet);
		for (size_t i = 0; i < count / sizeof(Mix_Chunk*); ++i) interface_sounds += Bytes(set[i]);
	}
	struct rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	std::printf("Held after a whole load (MB): vehicle pictures %.1f, vehicle sounds %.1f, building pictures %.1f, "
	            "building sounds %.1f, terrain %.1f, effects %.1f, interface sounds and voices %.1f, stand-in %.1f\n",
	            vehicles / 1e6, vehicle_sounds / 1e6, buildings / 1e6, building_sounds / 1e6, terrain / 1e6,
	            effects / 1e6, interface_sounds / 1e6, gDummySound ? gDummySound->alen / 1e6 : 0.0);
	long pages = 0, resident = 0;
	if (FILE* const statm = RealFopen("/proc/self/statm", "r")) {
		if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
		std::fclose(statm);
	}
	std::printf("Peak resident size: %.1f MB, resident after the load: %.1f MB\n", double(usage.ru_maxrss) / 1e3,
	            double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6);
	std::printf("Checksum of what the load made: %016llx\n", static_cast<unsigned long long>(LoadedChecksum()));
}

}  // namespace

int main(int argc, char** argv) {
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (SDL_Init(SDL_INIT_VIDEO) != 0 || !EnterTreeCopy()) return 1;
	// The sounds are read as the game reads them, into an open mixer.
	if (gSettings.Enabled && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) SoundInit(gSettings.Frequency, gSettings.ChunkSize);
	if (!FirstLoad()) {
		std::fprintf(stderr, "a loading step failed: see orvs.log\n");
		return 1;
	}
	ReportHeld();
	for (const Step& step : kSteps) {
		benchmark::RegisterBenchmark((std::string("BM_Load/") + step.name).c_str(), BM_Load, &step)
		    ->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark((std::string("BM_RawRead/") + step.name).c_str(), BM_RawRead, &step)
		    ->Unit(benchmark::kMillisecond);
	}
	benchmark::RegisterBenchmark("BM_LoadAll", BM_LoadAll)->Unit(benchmark::kMillisecond);
	benchmark::RegisterBenchmark("BM_RawReadAll", BM_RawReadAll)->Unit(benchmark::kMillisecond);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	return 0;
}
