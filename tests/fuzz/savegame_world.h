#pragma once
// The world the save-game fuzz target reads its inputs into, and the test that keeps its
// seeds real saves: a terrain table of land, a maps folder with a 16 x 16 land map
// "fuzz.map", a save folder, and unit types made in code for every kind of record (a
// tank, a plane, a surveyor, a transporter and a carrier plane; a road, a platform, a
// 2x2 factory, a metal store, a depot, a gun). The working folder is the current one.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/savegame.h"
#include "world/game_map.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace savegame_world {

/// The map's edge.
const int kEdge = 16;

/// Vehicle and building type indexes.
enum Vehicles { TANK, PLANE, SURVEYOR, TRANSPORTER, CARRIER, VEHICLE_COUNT };
enum Buildings { ROAD, PLATFORM, FACTORY, STORE, DEPOT, GUN, BUILDING_COUNT };

/// Values with a name and hit points.
inline UnitData Named(const char* name) {
	UnitData data;
	std::strncpy(data.name, name, sizeof data.name - 1);
	data.version = 1;
	data.max_hit_points = data.hit_points = 20;
	data.max_speed = data.speed = 8;
	data.scan = 2;
	return data;
}

/// Writes a little-endian int32.
inline void PutWord(FILE* file, int value) {
	for (int i = 0; i < 4; ++i) std::fputc(int((unsigned(value) >> (8 * i)) & 0xFF), file);
}

/// Makes the folders, the map file, the terrain table and the unit types; true when done.
inline bool Prepare() {
	mkdir("maps", 0755);
	mkdir("saves", 0755);
	gSettings.maps_path = "maps";
	gSettings.saves_path = "saves";
	FILE* const map = std::fopen("maps/fuzz.map", "wb");
	if (!map) return false;
	std::fputs("[Hvs O.R.V.-Map-File]", map);
	PutWord(map, kEdge);
	PutWord(map, 0);
	for (int i = 0; i < kEdge * kEdge; ++i) PutWord(map, 0);
	PutWord(map, 0);
	std::fwrite("land", 1, 5, map);
	if (std::fclose(map) != 0) return false;
	TerrainType land;
	land.name = "land";
	land.frames = 1;
	gTerrainTypes.clear();
	gTerrainTypes.push_back(land);
	gTerrainTypeCount = 1;

	UnitData vehicles[VEHICLE_COUNT] = {Named("Tank"), Named("Plane"), Named("Surveyor"), Named("Transporter"),
		Named("Carrier")};
	vehicles[TANK].attack_kind = 1;
	vehicles[TANK].range = 2;
	vehicles[TANK].max_ammo = vehicles[TANK].ammo = 6;
	vehicles[PLANE].movement_kind = 3;
	vehicles[SURVEYOR].can_survey = 1;
	vehicles[TRANSPORTER].store_kind = 4;
	vehicles[TRANSPORTER].Capacity_Units_Ground = 4;
	vehicles[CARRIER].movement_kind = 3;
	vehicles[CARRIER].store_kind = 4;
	UnitData buildings[BUILDING_COUNT] = {Named("Road"), Named("Platform"), Named("Factory"), Named("Store"),
		Named("Depot"), Named("Gun")};
	buildings[ROAD].is_base_layer = buildings[ROAD].is_road = 1;
	buildings[PLATFORM].is_base_layer = buildings[PLATFORM].is_platform = 1;
	buildings[FACTORY].can_build = 1;
	buildings[FACTORY].is_big = 1;
	buildings[STORE].store_kind = 1;
	buildings[STORE].max_cargo = 40;
	buildings[DEPOT].store_kind = 4;
	buildings[GUN].attack_kind = 1;
	buildings[GUN].range = 3;
	gVehicleTypes.clear();
	gBuildingTypes.clear();
	for (int i = 0; i < VEHICLE_COUNT; ++i) {
		gVehicleTypes.emplace_back();
		gVehicleTypes.back().data = vehicles[i];
		gVehicleTypes.back().nr = i;
	}
	for (int i = 0; i < BUILDING_COUNT; ++i) {
		gBuildingTypes.emplace_back();
		gBuildingTypes.back().data = buildings[i];
		gBuildingTypes.back().nr = i;
	}
	gVehicleTypeCount = VEHICLE_COUNT;
	gBuildingTypeCount = BUILDING_COUNT;
	return true;
}

/// Moves a vehicle off its field into the store's list at the store's field, as a store
/// holds it and as loading it gives it back.
inline void StowVehicle(Vehicle* vehicle, PointerList<Vehicle>* store, int x, int y, GameMap* on) {
	MapField& field = on->fields[vehicle->posY * on->size + vehicle->posX];
	if (field.vehicle == vehicle) field.vehicle = nullptr;
	if (field.plane == vehicle) field.plane = nullptr;
	vehicle->posX = x;
	vehicle->posY = y;
	vehicle->loaded = 1;
	store->Add(vehicle);
}

/// A new running game on an empty map object, ready to be read into.
struct EmptyGame {
	EmptyGame() : map(new GameMap()), game(new Game(nullptr, map)) { gGame = game; }
	~EmptyGame() {
		DeleteLoadedPlayers(*game);
		delete game;
		gGame = nullptr;
		delete map;
	}
	EmptyGame(const EmptyGame&) = delete;
	EmptyGame& operator=(const EmptyGame&) = delete;

	GameMap* map;
	Game* game;
};

}  // namespace savegame_world
