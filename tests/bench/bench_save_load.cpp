// Saving and loading a grown game beside a raw write and read of the same bytes: a map of
// 256 x 256 fields of land with two players of 500 units each, 400 tanks on sentry in rows
// and 100 gun turrets on sentry among them, and raw materials on every tenth field. Each
// iteration saves the game into slot 1 (Game::Save) and loads it into a new game
// (Game::ReadSave); the raw I/O of the save's bytes (fopen, fwrite, fclose; open, fstat,
// read, close) is timed in the same iteration, untimed for Google Benchmark, so that the
// counters give the game's time, the raw time and their ratio from one run.
// The game writes a save durably (fsync of the file and its folder around the rename),
// which the plain raw write does not: durable_us and ratio_durable give the same bytes
// written that way (and read plainly) as a second baseline.
//
// Run from any folder (it works in a new folder under /tmp):
// orv_bench_save_load [--benchmark_filter=...]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/savegame.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"
#include "world/terrain_tables.h"

namespace {

const int kEdge = 256;
const int kVehicles = 400;   ///< of each player
const int kBuildings = 100;  ///< of each player

/// Unit values with a name and whole hit points.
UnitData Armed(const char* name, int range) {
	UnitData data;
	std::strncpy(data.name, name, sizeof data.name - 1);
	data.version = 1;
	data.max_hit_points = data.hit_points = 20;
	data.attack_kind = 1;
	data.max_shots = data.shots = 2;
	data.max_ammo = data.ammo = 10;
	data.range = range;
	data.damage = 8;
	data.scan = 3;
	return data;
}

/// One tank type and one turret type; one land terrain; the colour surfaces players name.
void MakeTables() {
	ClearUnitTypes();
	UnitData tank = Armed("Tank", 2);
	tank.movement_kind = MOVEMENT_GROUND;
	tank.max_speed = tank.speed = 8;
	gVehicleTypes.emplace_back();
	gVehicleTypes.back().data = tank;
	gVehicleTypeCount = 1;
	gBuildingTypes.emplace_back();
	gBuildingTypes.back().data = Armed("Gun turret", 3);
	gBuildingTypeCount = 1;
	FreeTerrainTable(gTerrainTypes);
	TerrainType land;
	land.name = "land";
	land.frames = 1;
	gTerrainTypes.push_back(land);
	gTerrainTypeCount = 1;
	for (SDL_Surface*& colour : gColourSurfaces) colour = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
}

/// Appends a little-endian 32-bit value.
void PutInt32(std::string& out, int value) {
	for (int i = 0; i < 4; ++i) out += char((unsigned(value) >> (8 * i)) & 0xFF);
}

/// Writes maps/land.map: the own format, every field the land terrain.
bool WriteLandMap() {
	std::string bytes = "[Hvs O.R.V.-Map-File]";
	PutInt32(bytes, kEdge);
	PutInt32(bytes, 0);
	for (int i = 0; i < kEdge * kEdge; i++) PutInt32(bytes, 0);
	PutInt32(bytes, 0);
	bytes += "land";
	bytes += '\0';
	FILE* const file = std::fopen("maps/land.map", "wb");
	if (!file) return false;
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	return std::fclose(file) == 0 && written;
}

/// The game to save: both players' units in their own half, every unit on sentry.
bool MakeGame(GameMap& map) {
	if (!map.LoadMap("land.map")) return false;
	gGame = new Game(nullptr, &map);
	for (int i = 0; i < kEdge * kEdge; i += 10) map.resources[i] = MapResource{5, RESOURCE_METAL};
	for (int p = 0; p < 2; p++) {
		Player* const player = new Player(p == 0 ? "Red" : "Blue", gColourSurfaces[p + 1], p);
		player->InitMaps(kEdge);
		gGame->players.Add(player);
		const int top = p * kEdge / 2 + 8;
		for (int i = 0; i < kVehicles + kBuildings; i++) {
			const int x = (i % 100) * 2;
			const int y = top + (i / 100) * 4 + (i % 5 == 4 ? 2 : 0);
			if (i % 5 == 4) {
				if (!gGame->engine->AddBuilding(x, y, &gBuildingTypes[0], player, true)) return false;
				continue;
			}
			Vehicle* const tank = gGame->engine->AddVehicle(x, y, &gVehicleTypes[0], player, true, false);
			if (!tank) return false;
			tank->wachpost = 1;
			tank->UpdateSentryLists();
		}
	}
	gGame->active_player = gGame->players[0];
	return true;
}

/// Writes and reads back the bytes as plainly as the system allows; false on a fault.
bool RawWriteAndRead(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& back) {
	FILE* const out = std::fopen("raw.bin", "wb");
	if (!out) return false;
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	if (std::fclose(out) != 0 || !written) return false;
	const int in = open("raw.bin", O_RDONLY);
	if (in < 0) return false;
	struct stat about;
	bool read_all = fstat(in, &about) == 0;
	back.resize(read_all ? size_t(about.st_size) : 0);
	read_all = read_all && read(in, back.data(), back.size()) == ssize_t(back.size());
	return close(in) == 0 && read_all;
}

/// The same bytes written as durably as the game writes a save (flushed to the disk under a
/// temporary name, renamed, the folder flushed), so that the share of the disk's waits in
/// the game's time shows beside the plain ratio; false on a fault.
bool DurableRawWrite(const std::vector<uint8_t>& bytes) {
	FILE* const out = std::fopen("raw.tmp", "wb");
	if (!out) return false;
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	const bool flushed = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
	if (std::fclose(out) != 0 || !written || !flushed || std::rename("raw.tmp", "raw.bin") != 0) return false;
	const int folder = open(".", O_RDONLY | O_DIRECTORY);
	const bool synced = folder >= 0 && fsync(folder) == 0;
	return folder >= 0 && close(folder) == 0 && synced;
}

double Seconds(std::chrono::steady_clock::duration span) {
	return std::chrono::duration<double>(span).count();
}

void SaveAndLoad(benchmark::State& state) {
	char folder[] = "/tmp/orv-bench-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("maps", 0755) != 0 || mkdir("saves", 0755) != 0) {
		state.SkipWithError("no work folder");
		return;
	}
	gSettings.EnableAutosave = false;
	gSettings.saves_path = "saves";
	gSettings.maps_path = "maps";
	MakeTables();
	GameMap map;
	if (!WriteLandMap() || !MakeGame(map)) {
		state.SkipWithError("the game could not be made");
		return;
	}
	Game* const saved_game = gGame;
	const std::string file_name = SaveSlotFileName(1);
	std::vector<uint8_t> bytes;
	std::vector<uint8_t> back;
	double game_seconds = 0.0;
	double save_seconds = 0.0;  ///< Game::Save alone, per iteration
	double load_seconds = 0.0;  ///< the new game and its Game::ReadSave, per iteration
	double raw_seconds = 0.0;
	double durable_seconds = 0.0;  ///< the durable write and a plain read, per iteration
	for (auto _ : state) {
		const auto start = std::chrono::steady_clock::now();
		gGame = saved_game;
		const bool saved = saved_game->Save("Bench", 1);
		const auto saved_at = std::chrono::steady_clock::now();
		GameMap loaded_map;
		Game* const loaded = new Game(nullptr, &loaded_map);
		gGame = loaded;
		const bool read = loaded->ReadSave(file_name, 0);
		const auto loaded_at = std::chrono::steady_clock::now();
		game_seconds += Seconds(loaded_at - start);
		save_seconds += Seconds(saved_at - start);
		load_seconds += Seconds(loaded_at - saved_at);
		state.PauseTiming();
		const bool whole = read && loaded->players.count == 2;
		DeleteLoadedPlayers(*loaded);
		delete loaded;
		gGame = saved_game;
		FILE* const file = std::fopen(("saves/" + file_name).c_str(), "rb");
		bytes.assign(size_t(4) << 20, 0);
		bytes.resize(file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0);
		if (file) std::fclose(file);
		const auto raw_start = std::chrono::steady_clock::now();
		const bool raw = RawWriteAndRead(bytes, back);
		raw_seconds += Seconds(std::chrono::steady_clock::now() - raw_start);
		const auto durable_start = std::chrono::steady_clock::now();
		const bool durable = DurableRawWrite(bytes) && RawWriteAndRead(bytes, back);
		durable_seconds += Seconds(std::chrono::steady_clock::now() - durable_start);
		if (!saved || !whole || !raw || !durable || back != bytes) {
			state.SkipWithError("a save, load or raw write and read failed");
			state.ResumeTiming();
			break;
		}
		state.ResumeTiming();
	}
	state.counters["file_kB"] = double(bytes.size()) / 1000.0;
	state.counters["raw_us"] = raw_seconds * 1e6 / double(state.iterations());
	state.counters["game_us"] = game_seconds * 1e6 / double(state.iterations());
	state.counters["ratio"] = raw_seconds > 0.0 ? game_seconds / raw_seconds : 0.0;
	// Beside it: the durable write of the same bytes (as the game's save) and a plain read.
	state.counters["durable_us"] = durable_seconds * 1e6 / double(state.iterations());
	state.counters["ratio_durable"] = durable_seconds > 0.0 ? game_seconds / durable_seconds : 0.0;
	state.counters["save_us"] = save_seconds * 1e6 / double(state.iterations());
	state.counters["load_us"] = load_seconds * 1e6 / double(state.iterations());
	// The game's own work beside the plain raw write and read: the disk's waits that only the
	// durable write has (durable_us - raw_us: the flushes and the rename) are taken out of the
	// game's time, that is (game_us - (durable_us - raw_us)) / raw_us.
	const double disk_waits = durable_seconds - raw_seconds;
	state.counters["ratio_without_disk_waits"] = raw_seconds > 0.0 ? (game_seconds - disk_waits) / raw_seconds : 0.0;
	for (int i = saved_game->players.count - 1; i >= 0; i--) {
		Player* const player = saved_game->players[i];
		player->ClearUnitsFromMap(map.fields, kEdge * kEdge);
		saved_game->RemovePlayer(player);
		delete player;
	}
	delete saved_game;
	gGame = nullptr;
}

}  // namespace

BENCHMARK(SaveAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
