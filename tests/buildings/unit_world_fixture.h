#pragma once
// What the player and building tests share: unit types made in code, a 16 x 16 game
// without network and players whose maps are sized to it.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/unit_data.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "tests/support/temp_folder.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

/// A unit data record with a name and the values a test sets afterwards.
inline UnitData NamedData(const char* name) {
	UnitData data;
	std::strncpy(data.name, name, sizeof data.name - 1);
	data.version = 1;
	return data;
}

class UnitWorldTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		ClearUnitTypes();
		map = new GameMap();
		map->NewMap(16);
		gGame = new Game(nullptr, map);
	}
	void TearDown() override {
		for (Player* player : players) {
			gGame->RemovePlayer(player);
			delete player;
		}
		players.clear();
		delete gGame;
		gGame = nullptr;
		delete map;
		ClearUnitTypes();
		FolderTest::TearDown();
	}
	/// Appends a vehicle type; pointers to types are taken only after all are added.
	static int AddVehicleType(const UnitData& data) {
		VehicleType type;
		type.data = data;
		type.nr = int(gVehicleTypes.size());
		gVehicleTypes.push_back(type);
		gVehicleTypeCount = int(gVehicleTypes.size());
		return type.nr;
	}
	static int AddBuildingType(const UnitData& data) {
		BuildingType type;
		type.data = data;
		type.nr = int(gBuildingTypes.size());
		gBuildingTypes.push_back(type);
		gBuildingTypeCount = int(gBuildingTypes.size());
		return type.nr;
	}
	/// A player of the game with maps for the game's map; the fixture deletes it.
	Player* NewPlayer(int number) {
		Player* const player = new Player("Player " + std::to_string(number), nullptr, number);
		player->InitMaps(map->size);
		gGame->players.Add(player);
		players.push_back(player);
		return player;
	}
	/// Counts the marked fields of a byte map of the game's map.
	int Marked(const unsigned char* bytes) const {
		int count = 0;
		for (int i = 0; i < map->size * map->size; i++) count += bytes[i] != 0;
		return count;
	}

	GameMap* map = nullptr;
	std::vector<Player*> players;
};
