#pragma once
// What the save-game tests share: a map file of land in the maps folder, the engine
// fixture's unit types with a transporter, a carrier plane, a factory, a mine, a metal
// store and a depot added, a rich game built on them, and a second game to load into.

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/graphics_loader.h"
#include "game/hud.h"
#include "game/savegame.h"
#include "tests/fuzz/savegame_world.h"
#include "tests/world/engine_fixture.h"
#include "tests/world/map_file_builder.h"
#include "world/auto_survey.h"
#include "world/base.h"

/// The types the save tests add to the engine fixture's, after its own.
enum SaveVehicle { V_TRANSPORTER = V_COUNT, V_CARRIER };
enum SaveBuilding { B_FACTORY = B_COUNT, B_ORE_MINE, B_METAL_STORE, B_DEPOT };

/// The date every test save carries, so that two saves can be compared byte for byte.
const char* const kTestDate = "29.12.26 13:45:00";

class SaveTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		mkdir("maps", 0755);
		mkdir("saves", 0755);
		gSettings.saves_path = "saves";
		WriteFile("maps/land.map", OwnMapBytes(kEdge, 0, std::vector<int>(kEdge * kEdge, 0), {{0, "land"}}));
		UnitData transporter = VehicleData("Transporter", MOVEMENT_GROUND, 8, 2);
		transporter.store_kind = 4;
		transporter.Capacity_Units_Ground = 4;
		UnitData carrier = VehicleData("Carrier", MOVEMENT_AIR, 16, 2);
		carrier.store_kind = 4;
		carrier.Capacity_Units_Ground = 2;
		AddVehicleType(transporter);
		AddVehicleType(carrier);
		UnitData factory = NamedData("Factory");
		factory.can_build = 1;
		factory.is_big = 1;
		UnitData mine = NamedData("Ore mine");
		mine.is_mine = 1;
		mine.is_big = 1;
		UnitData store = NamedData("Metal store");
		store.store_kind = 1;
		store.max_cargo = 50;
		store.Capacity_Metal = 50;
		UnitData depot = NamedData("Depot");
		depot.store_kind = 4;
		depot.Capacity_Units_Ground = 6;
		for (UnitData* data : {&factory, &mine, &store, &depot}) {
			data->max_hit_points = data->hit_points = 10;
			AddBuildingType(*data);
		}
		for (int i = 0; i < kPlayerColourCount; ++i) {
			saved_colours[i] = gColourSurfaces[i];
			gColourSurfaces[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
		}
	}
	void TearDown() override {
		EndLoaded();
		gGame = original;
		EngineWorld::TearDown();
		for (int i = 0; i < kPlayerColourCount; ++i) {
			SDL_FreeSurface(gColourSurfaces[i]);
			gColourSurfaces[i] = saved_colours[i];
		}
	}
	static void AddVehicleType(const UnitData& data) {
		gVehicleTypes.emplace_back();
		gVehicleTypes.back().data = data;
		gVehicleTypes.back().nr = int(gVehicleTypes.size()) - 1;
		gVehicleTypeCount = int(gVehicleTypes.size());
	}
	static void AddBuildingType(const UnitData& data) {
		gBuildingTypes.emplace_back();
		gBuildingTypes.back().data = data;
		gBuildingTypes.back().nr = int(gBuildingTypes.size()) - 1;
		gBuildingTypeCount = int(gBuildingTypes.size());
	}

	/// The fixture's game on the map file, its players in colours 3 and 5.
	void StartSavedMapGame() {
		GameMap* const land = new GameMap();
		ASSERT_TRUE(land->LoadMap("land.map"));
		StartGameOn(land);
		original = gGame;
		players[0]->color = gColourSurfaces[3];
		players[1]->color = gColourSurfaces[5];
	}

	/// Moves a vehicle off its field into the store's list.
	static void Stow(Vehicle* vehicle, PointerList<Vehicle>* store, int x, int y, GameMap* on) {
		savegame_world::StowVehicle(vehicle, store, x, y, on);
	}

	/// A game with something of every kind the file keeps: transport nested three deep, a
	/// plane and a transporter on one field both carrying, small and big rubble, a 2x2
	/// builder at work, a factory with a list, a mine, a store with metal, a depot with a
	/// tank whose saved field another tank holds, two base layers on one field, a waiting
	/// move job, a surveyor at work, a sentry, raw materials, fractional research and
	/// hot-seat HUDs.
	void BuildRichGame() {
		StartSavedMapGame();
		Game& game = *gGame;
		game.round = 7;
		game.alien_tech = false;
		game.hot_seat = true;
		game.hot_seat_player = 1;
		game.turn_player = 2;
		engine->end_turn_count = 0;
		players[0]->credits = 120;
		players[1]->credits = 35;
		players[0]->research[2].level = 0.3;
		players[0]->research[2].centres = 1;
		players[0]->research[2].points_left = 7;
		players[0]->research_centres = 1;
		players[1]->vehicle_data[V_TANK].damage = 11;
		players[0]->hud.zoom = 32;
		players[0]->hud.offset_x = 128;
		players[0]->hud.fog = 1;
		game.hud->zoom = 48;
		game.hud->grid = 1;
		game.hud->offset_y = 64;
		game.active_player = players[1];
		map->resources[Offset(1, 1)] = MapResource{5, RESOURCE_METAL};
		map->resources[Offset(12, 3)] = MapResource{16, RESOURCE_GOLD};
		map->resources[Offset(2, 12)] = MapResource{3, RESOURCE_OIL};
		players[0]->resource_map[Offset(1, 1)] = 1;

		Vehicle* const outer = Drive(V_TRANSPORTER, 5, 5);
		Vehicle* const middle = Drive(V_TRANSPORTER, 6, 5);
		Vehicle* const inner = Drive(V_TANK, 7, 5);
		Vehicle* const beside = Drive(V_TANK, 4, 5);
		Stow(inner, middle->stored_vehicles, 6, 5, map);
		Stow(middle, outer->stored_vehicles, 5, 5, map);
		Stow(beside, outer->stored_vehicles, 5, 5, map);
		Vehicle* const carrier = Drive(V_CARRIER, 5, 5);
		Vehicle* const flown = Drive(V_TANK, 3, 3);
		Stow(flown, carrier->stored_vehicles, 5, 5, map);
		carrier->flight_height = 40;

		Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 9, 9);
		builder->is_building = 1;
		builder->building_typ = B_BIG;
		builder->build_rounds = 3;
		builder->build_costs = 24;
		for (const int offset : {Offset(10, 9), Offset(9, 10), Offset(10, 10)}) map->fields[offset].vehicle = builder;

		Vehicle* const mover = Drive(V_TANK, 1, 8, 1);
		ASSERT_NE(nullptr, engine->AddMoveJob(Offset(1, 8), Offset(4, 8), false, false, true));
		mover->dir = 3;
		Vehicle* const surveyor = Drive(V_SURVEYOR, 13, 13);
		new AutoSurveyJob(surveyor);
		surveyor->auto_job->start_x = 12;
		surveyor->auto_job->user_moved = 1;
		Vehicle* const guard = Drive(V_TANK, 2, 2, 1);
		guard->wachpost = 1;
		players[1]->AddSentryVehicle(guard);
		guard->data.ammo = 4;
		guard->commando_rank = 2;

		gGame->AddDirt(12, 12, 6, false);
		gGame->AddDirt(13, 1, 9, true);
		Building* const factory = Build(B_FACTORY, 1, 3);
		for (int type : {V_TANK, V_SURVEYOR}) {
			BuildListItem* const item = new BuildListItem();
			item->typ = VType(type);
			item->metal_remaining = type == V_TANK ? 12 : 24;
			factory->build_list->Add(item);
		}
		factory->build_speed = 1;
		factory->repeat_build = true;
		Building* const ore = Build(B_ORE_MINE, 3, 3);
		ore->max_metal_p = 7;
		ore->metal_prod = 4;
		Building* const store = Build(B_METAL_STORE, 5, 3);
		store->data.cargo = 20;
		Building* const depot = Build(B_DEPOT, 8, 1);
		Vehicle* const parked = Drive(V_TANK, 8, 2);
		Vehicle* const holder = Drive(V_TANK, 9, 2);
		Stow(parked, depot->stored_vehicles, 9, 2, map);
		holder->dir = 6;
		Build(B_PLATFORM, 11, 6);
		Build(B_ROAD, 11, 6);
		Build(B_SMALL, 6, 12, 1);
		players[0]->base->RebuildSubBases();
	}

	/// A new, empty game to load into, the running one, hot seat as asked.
	void StartEmptyGame(bool hot_seat) {
		loaded_map = new GameMap();
		loaded = new Game(nullptr, loaded_map);
		loaded->hot_seat = hot_seat;
		gGame = loaded;
	}
	/// Ends the saved game (its players, rubble and map) and keeps nothing of it.
	void EndOriginal() {
		if (!original) return;
		gGame = original;
		EndGame();
		original = nullptr;
	}
	/// Deletes the loaded game's players, the game and its map.
	void EndLoaded() {
		if (!loaded) return;
		gGame = loaded;
		DeleteLoadedPlayers(*loaded);
		delete loaded;
		delete loaded_map;
		loaded = nullptr;
		loaded_map = nullptr;
		gGame = nullptr;
	}
	/// Reads the bytes into a new empty game; the reader's answer.
	bool LoadBytes(const std::vector<uint8_t>& bytes, bool hot_seat = true) {
		EndLoaded();
		StartEmptyGame(hot_seat);
		return ReadSavegameBytes(*loaded, bytes.data(), bytes.size(), 0, "test.sav");
	}
	/// True when the loaded game holds nothing of a file: no player, rubble or unit.
	bool LoadedIsEmpty() const {
		if (loaded->players.count != 0 || loaded->dirt || loaded->active_player) return false;
		for (int i = 0; loaded_map->fields && i < loaded_map->size * loaded_map->size; ++i) {
			const MapField& f = loaded_map->fields[i];
			if (f.vehicle || f.plane || f.top_building || f.base_building || f.base_building_under) return false;
			if (loaded_map->resources[i].type != RESOURCE_NONE) return false;
		}
		return true;
	}

	/// The offset of a field of the test map, also when the saved game is gone.
	static int Cell(int x, int y) { return y * kEdge + x; }

	static const int kEdge = 16;
	Game* original = nullptr;
	Game* loaded = nullptr;
	GameMap* loaded_map = nullptr;
	SDL_Surface* saved_colours[kPlayerColourCount] = {};
};

/// A little-endian int32 of the bytes at the offset.
inline int Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
	uint32_t word = 0;
	for (int i = 0; i < 4; ++i) word |= uint32_t(bytes[offset + size_t(i)]) << (8 * i);
	return int(int32_t(word));
}

/// Writes a little-endian int32 into the bytes at the offset.
inline void PutInt32At(std::vector<uint8_t>& bytes, size_t offset, int value) {
	for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}
