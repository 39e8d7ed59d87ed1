// The seeds of the save-game fuzz target are real saves: games of the fuzz world written by
// the game's own writer. This test makes them anew and checks that the committed seeds are
// exactly those bytes and that each loads; with ORV_WRITE_FUZZ_SEEDS set to a folder it
// writes them there (to refresh the committed ones after a change of the format).
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/savegame.h"
#include "tests/fuzz/savegame_world.h"
#include "tests/world/engine_fixture.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/auto_survey.h"
#include "world/base.h"

namespace {

namespace sw = savegame_world;

/// The committed seeds beside the fuzz target's source.
std::string SeedFolder() {
	// The path is cut at the last "/game/", so tests/game/savegame_seeds_test.cpp gives
	// tests/fuzz/seeds/savegame, and an earlier folder of that name does no harm.
	const std::string here = __FILE__;
	return here.substr(0, here.rfind("/game/")) + "/fuzz/seeds/savegame";
}

// Each seed follows one path: NewGame, units and settings, SavegameBytes, DeleteGame. Everything
// that goes into a save is fixed, dates included, because the bytes are compared with files;
// changing a value or the order of the additions can change them.
class SaveSeedsTest : public EngineWorld {
protected:
	/// A game of the fuzz world with the players named; the first is active.
	Game* NewGame(const std::vector<std::string>& names) {
		map = new GameMap();
		// EXPECT is used because ASSERT returns without a value and cannot stand in a function
		// that returns a Game.
		EXPECT_TRUE(map->LoadMap("fuzz.map"));
		gGame = new Game(nullptr, map);
		engine = gGame->engine;
		for (size_t i = 0; i < names.size(); ++i) {
			Player* const player = new Player(names[i], gColourSurfaces[i], int(i) + 1);
			player->InitMaps(map->size);
			gGame->players.Add(player);
		}
		// Needs at least one name.
		gGame->active_player = gGame->players[0];
		return gGame;
	}
	void DeleteGame() {
		// Players go first, while their game and map still exist, then the game, and last the map
		// it points to.
		DeleteLoadedPlayers(*gGame);
		delete gGame;
		gGame = nullptr;
		delete map;
		map = nullptr;
	}
	Vehicle* Add(int type, int x, int y, int player) {
		// The player is an index from 0, whereas the number given to the Player constructor starts
		// at 1.
		return engine->AddVehicle(x, y, &gVehicleTypes[size_t(type)], gGame->players[player], true, false);
	}
	void Stow(Vehicle* vehicle, PointerList<Vehicle>* store, int x, int y) {
		sw::StowVehicle(vehicle, store, x, y, map);
	}

	/// The seeds by file name.
	std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeSeeds() {
		std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
		NewGame({"Solo"});
		seeds.push_back({"empty.sav", SavegameBytes(*gGame, "Empty", "01.01.27 10:00:00")});
		DeleteGame();

		Game* const game = NewGame({"Ann", "Bo"});
		game->round = 4;
		map->resources[17] = MapResource{6, RESOURCE_METAL};
		map->resources[40] = MapResource{2, RESOURCE_OIL};
		Vehicle* const outer = Add(sw::TRANSPORTER, 3, 3, 0);
		Vehicle* const middle = Add(sw::TRANSPORTER, 4, 3, 0);
		// The tank is stowed before its transporter is, giving three levels: tank in middle,
		// middle in outer. The coordinates passed to Stow are those of the unit that takes the
		// cargo.
		Stow(Add(sw::TANK, 5, 3, 0), middle->stored_vehicles, 4, 3);
		Stow(middle, outer->stored_vehicles, 3, 3);
		// Placed on outer's field, so one field holds two units that each carry cargo.
		Vehicle* const carrier = Add(sw::CARRIER, 3, 3, 0);
		Stow(Add(sw::TANK, 6, 6, 0), carrier->stored_vehicles, 3, 3);
		Add(sw::PLANE, 8, 8, 1);
		Vehicle* const guard = Add(sw::TANK, 10, 2, 1);
		guard->wachpost = 1;
		gGame->players[1]->AddSentryVehicle(guard);
		// The pointer is not kept here, as the job attaches itself to its vehicle.
		new AutoSurveyJob(Add(sw::SURVEYOR, 12, 12, 0));
		Add(sw::TANK, 1, 10, 0);
		// Offsets are row times map size plus column, so this goes from 1, 10, where the tank was
		// just placed, to 4, 10.
		engine->AddMoveJob(10 * map->size + 1, 10 * map->size + 4, false, false, true);
		Building* const factory = engine->AddBuilding(6, 8, &gBuildingTypes[sw::FACTORY], gGame->players[0], true);
		BuildListItem* const item = new BuildListItem();
		item->typ = &gVehicleTypes[sw::TANK];
		item->metal_remaining = 9;
		factory->build_list->Add(item);
		Building* const store = engine->AddBuilding(8, 8, &gBuildingTypes[sw::STORE], gGame->players[0], true);
		store->data.cargo = 12;
		Building* const depot = engine->AddBuilding(9, 8, &gBuildingTypes[sw::DEPOT], gGame->players[0], true);
		Stow(Add(sw::TANK, 9, 9, 0), depot->stored_vehicles, 9, 8);
		engine->AddBuilding(2, 14, &gBuildingTypes[sw::PLATFORM], gGame->players[1], true);
		// Platform and road share a field, so the save holds two base layers there.
		engine->AddBuilding(2, 14, &gBuildingTypes[sw::ROAD], gGame->players[1], true);
		engine->AddBuilding(13, 2, &gBuildingTypes[sw::GUN], gGame->players[1], true);
		gGame->AddDirt(0, 15, 3, false);
		gGame->AddDirt(14, 14, 7, true);
		// Called once player 0's buildings are all in place, so the sub-bases take in every one of
		// them.
		gGame->players[0]->base->RebuildSubBases();
		seeds.push_back({"units.sav", SavegameBytes(*gGame, "Units", "01.01.27 10:01:00")});
		DeleteGame();

		NewGame({"One", "Two", "Three"});
		gGame->hot_seat = true;
		gGame->hot_seat_player = 2;
		gGame->players[2]->hud.zoom = 20;
		gGame->players[1]->research[4].level = 0.2;
		Add(sw::TANK, 7, 7, 2);
		seeds.push_back({"hot_seat.sav", SavegameBytes(*gGame, "Hot", "01.01.27 10:02:00")});
		DeleteGame();
		return seeds;
	}
};

TEST_F(SaveSeedsTest, TheCommittedSeedsAreTheWritersSavesAndLoad) {
	// Must come before MakeSeeds, which loads fuzz.map and indexes the type tables by the sw ids.
	ASSERT_TRUE(sw::Prepare());
	const auto seeds = MakeSeeds();
	const char* const out = std::getenv("ORV_WRITE_FUZZ_SEEDS");
	for (const auto& seed : seeds) {
		if (out) {
			// Written before the comparison, so a run that writes into the seed folder itself then
			// reads back the new bytes. With another folder, the comparison is still against the
			// committed files.
			ASSERT_TRUE(WriteFileSafely(std::string(out) + "/" + seed.first, seed.second));
		}
		std::vector<uint8_t> committed;
		// Reads at most 16 MiB; a seed that cannot be read ends the test, while a mismatch below
		// lets the remaining seeds be checked.
		ASSERT_TRUE(ReadWholeFile(SeedFolder() + "/" + seed.first, 1 << 24, committed)) << seed.first;
		EXPECT_EQ(seed.second, committed) << seed.first << ": the format changed; write the seeds anew";
		sw::EmptyGame empty;
		// The committed bytes are loaded, not the fresh ones, each into its own empty game.
		EXPECT_TRUE(ReadSavegameBytes(*empty.game, committed.data(), committed.size(), 0, seed.first)) << seed.first;
		EXPECT_GT(empty.game->players.count, 0) << seed.first;
	}
}

}  // namespace
