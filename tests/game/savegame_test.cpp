// Save games: a rich game saved, loaded and saved again gives the same bytes and plays on
// the same; the header and the record offsets are pinned; stored vehicles, 2x2 rubble and
// 2x2 builders come back where they were; every kind of broken file is refused and leaves
// nothing behind; writing never loses a save; the autosave and the defeat save never
// destroy one the player made.
#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/log.h"
#include "core/platform.h"
#include "tests/core/sync_recorder.h"
#include "tests/game/savegame_fixture.h"
#include "tests/support/temp_folder.h"
#include "world/move_job.h"

namespace {

/// The save of the running game as Game::Save makes it, with the test date.
std::vector<uint8_t> SaveOf(Game& game, const std::string& name = "Rich") {
	if (game.active_player) game.active_player->hud = *game.hud;
	return SavegameBytes(game, name, kTestDate);
}

/// The offset of the vehicle record of the owner and type on the field, from start on; 0
/// when there is none.
size_t FindVehicleRecord(const std::vector<uint8_t>& bytes, size_t start, int field, int owner, int type) {
	for (size_t i = start; i + 14 <= bytes.size(); ++i) {
		if (bytes[i] == SAVE_RECORD_VEHICLE && bytes[i + 1] == 0 && Int32At(bytes, i + 2) == field &&
			Int32At(bytes, i + 6) == owner && Int32At(bytes, i + 10) == type) {
			return i;
		}
	}
	return 0;
}

}  // namespace

TEST_F(SaveTest, ARichGameComesBackByteForByteAndPlaysOnTheSame) {
	BuildRichGame();
	const std::vector<uint8_t> first = SaveOf(*gGame);
	// The saved game plays one move and one end of round.
	auto play = [this](Game& game) {
		Vehicle* const tank = game.map->fields[Cell(2, 2)].vehicle;
		ASSERT_NE(nullptr, tank);
		ASSERT_NE(nullptr, game.engine->AddMoveJob(Cell(2, 2), Cell(4, 1), false, false, false));
		for (int tick = 0; tick < 5000 && game.engine->HasActiveMoveJobs(); ++tick) {
			gTimer50ms = true;
			game.engine->Run();
		}
		gTimer50ms = false;
		game.engine->EndPlayerTurn(game.active_player->number);
		game.engine->CheckEndRound();
	};
	std::srand(7);
	play(*gGame);
	const std::vector<uint8_t> played = SaveOf(*gGame);
	ASSERT_NE(first, played);
	EndOriginal();

	ASSERT_TRUE(LoadBytes(first)) << ReadFile("orvs.log");
	EXPECT_EQ(first, SaveOf(*loaded));
	std::srand(7);
	play(*loaded);
	EXPECT_EQ(played, SaveOf(*loaded));
}

TEST_F(SaveTest, EachKindOfUnitAloneOnItsFieldComesBack) {
	StartSavedMapGame();
	// Every slot of a field once with nothing else on the field or beside it.
	Drive(V_PLANE, 2, 2);
	Drive(V_TANK, 6, 2);
	Build(B_ROAD, 10, 2);
	Build(B_SMALL, 2, 6, 1);
	Build(B_BIG, 6, 6, 1);
	gGame->AddDirt(10, 6, 4, false);
	const std::vector<uint8_t> first = SaveOf(*gGame);
	EndOriginal();
	ASSERT_TRUE(LoadBytes(first, false));
	const auto field = [&](int x, int y) -> const MapField& { return loaded_map->fields[Cell(x, y)]; };
	EXPECT_NE(nullptr, field(2, 2).plane);
	EXPECT_NE(nullptr, field(6, 2).vehicle);
	EXPECT_NE(nullptr, field(10, 2).base_building);
	EXPECT_NE(nullptr, field(2, 6).top_building);
	EXPECT_NE(nullptr, field(7, 7).top_building);
	EXPECT_NE(nullptr, field(10, 6).base_building);
	EXPECT_EQ(first, SaveOf(*loaded));
}

TEST_F(SaveTest, TextsAreCutAtTheLongestTheFileKeepsOrAtTheirFirstZeroByte) {
	StartSavedMapGame();
	players[0]->name = std::string(kMaxSaveText + 40, 'p');
	players[1]->name = std::string("Ab\0cd", 5);
	const std::vector<uint8_t> bytes = SaveOf(*gGame, std::string(kMaxSaveText, 'n'));
	EndOriginal();
	SavegameHeader header;
	ASSERT_TRUE(ParseSavegameHeader(bytes.data(), bytes.size(), header));
	EXPECT_EQ(std::string(kMaxSaveText - 1, 'n'), header.name);
	ASSERT_TRUE(LoadBytes(bytes, false));
	EXPECT_EQ(std::string(kMaxSaveText - 1, 'p'), loaded->players[0]->name);
	EXPECT_EQ("Ab", loaded->players[1]->name);
}

TEST_F(SaveTest, StoredVehiclesTwoByTwoUnitsAndHudsComeBackInTheirPlaces) {
	BuildRichGame();
	const std::vector<uint8_t> bytes = SaveOf(*gGame);
	EndOriginal();
	ASSERT_TRUE(LoadBytes(bytes)) << ReadFile("orvs.log");
	GameMap& m = *loaded_map;
	auto at = [&m](int x, int y) -> MapField& { return m.fields[y * m.size + x]; };
	// The transporter holds a tank and a transporter with a tank; the plane over it its own.
	Vehicle* const outer = at(5, 5).vehicle;
	ASSERT_NE(nullptr, outer);
	ASSERT_EQ(2, outer->stored_vehicles->count);
	Vehicle* const middle = outer->stored_vehicles->Get(0);
	EXPECT_EQ(V_TRANSPORTER, middle->typ->nr);
	ASSERT_EQ(1, middle->stored_vehicles->count);
	EXPECT_EQ(V_TANK, middle->stored_vehicles->Get(0)->typ->nr);
	EXPECT_EQ(V_TANK, outer->stored_vehicles->Get(1)->typ->nr);
	ASSERT_NE(nullptr, at(5, 5).plane);
	ASSERT_EQ(1, at(5, 5).plane->stored_vehicles->count);
	EXPECT_EQ(40, at(5, 5).plane->flight_height);
	// A stored vehicle whose saved field another tank holds leaves that tank on its field.
	Building* const depot = at(8, 1).top_building;
	ASSERT_NE(nullptr, depot);
	ASSERT_EQ(1, depot->stored_vehicles->count);
	ASSERT_NE(nullptr, at(9, 2).vehicle);
	EXPECT_EQ(6, at(9, 2).vehicle->dir);
	EXPECT_NE(depot->stored_vehicles->Get(0), at(9, 2).vehicle);
	// No stored vehicle stands on a field.
	for (int i = 0; i < m.size * m.size; ++i) {
		for (Vehicle* v : {m.fields[i].vehicle, m.fields[i].plane}) EXPECT_TRUE(!v || !v->loaded) << i;
	}
	// Big rubble lies on all four fields, the 2x2 builder stands on all four, the factory's
	// list and the base layers are back.
	Building* const big = at(13, 1).base_building;
	ASSERT_NE(nullptr, big);
	EXPECT_TRUE(big->big_dirt);
	for (MapField* f : {&at(14, 1), &at(13, 2), &at(14, 2)}) EXPECT_EQ(big, f->base_building);
	EXPECT_EQ(9, big->dirt_value);
	ASSERT_NE(nullptr, at(12, 12).base_building);
	EXPECT_FALSE(at(12, 12).base_building->big_dirt);
	int rubble = 0;
	for (Building* d = loaded->dirt; d; d = d->next) rubble++;
	EXPECT_EQ(2, rubble);
	Vehicle* const builder = at(9, 9).vehicle;
	ASSERT_NE(nullptr, builder);
	for (MapField* f : {&at(10, 9), &at(9, 10), &at(10, 10)}) EXPECT_EQ(builder, f->vehicle);
	Building* const factory = at(2, 4).top_building;
	ASSERT_NE(nullptr, factory);
	ASSERT_EQ(2, factory->build_list->count);
	EXPECT_EQ(V_SURVEYOR, factory->build_list->Get(1)->typ->nr);
	EXPECT_EQ(12, factory->build_list->Get(0)->metal_remaining);
	ASSERT_NE(nullptr, at(11, 6).base_building);
	EXPECT_TRUE(at(11, 6).base_building->data.is_road);
	ASSERT_NE(nullptr, at(11, 6).base_building_under);
	EXPECT_TRUE(at(11, 6).base_building_under->data.is_platform);
	// The store's metal is its own and its sub-base counts it.
	Building* const store = at(5, 3).top_building;
	ASSERT_NE(nullptr, store);
	EXPECT_EQ(20, store->data.cargo);
	ASSERT_NE(nullptr, store->sub_base);
	EXPECT_EQ(20, store->sub_base->metal);
	// The hot-seat player on turn is active with his HUD; the other keeps his.
	ASSERT_EQ(2, loaded->players.count);
	EXPECT_EQ(loaded->players[1], loaded->active_player);
	EXPECT_EQ(48, loaded->hud->zoom);
	EXPECT_EQ(1, loaded->hud->grid);
	EXPECT_EQ(32, loaded->players[0]->hud.zoom);
	EXPECT_EQ(gColourSurfaces[5], loaded->players[1]->color);
	EXPECT_DOUBLE_EQ(0.3, loaded->players[0]->research[2].level);
	EXPECT_EQ(11, loaded->players[1]->vehicle_data[V_TANK].damage);
	ASSERT_NE(nullptr, at(1, 8).vehicle);
	ASSERT_NE(nullptr, at(1, 8).vehicle->mjob);
	EXPECT_EQ(1, at(1, 8).vehicle->mjob->suspended);
	ASSERT_NE(nullptr, at(13, 13).vehicle->auto_job);
	EXPECT_EQ(12, at(13, 13).vehicle->auto_job->start_x);
	EXPECT_EQ(1, loaded->players[1]->sentries_ground->count);
	EXPECT_EQ(16, loaded_map->resources[Cell(12, 3)].value);
	EXPECT_EQ(7, loaded->round);
}

TEST_F(SaveTest, ALoadedGamesThreatMapsAndSentryIndexesShowEverySentryAtItsLoadedRange) {
	StartSavedMapGame();
	UnitData& gun = players[1]->building_data[B_SMALL];
	gun.attack_kind = 4;
	gun.range = 2;
	gun.max_shots = gun.shots = 1;
	// Guns whose saved range is not their type's: the reader gives each the type's entries
	// first, then its own values. The third one's saved kind fires at the ground only, so
	// the air entry of its type stays with it, at its loaded range; the last one fires at
	// nothing and keeps only that air entry.
	const struct {
		int x, y, range, kind;
	} guns[] = {{2, 2, 4, 4}, {12, 3, 1, 4}, {6, 12, 3, 1}, {10, 13, 2, 0}};
	for (const auto& g : guns) {
		Building* const building = Build(B_SMALL, g.x, g.y, 1);
		building->data.range = g.range;
		building->data.attack_kind = g.kind;
	}
	const int tank_ranges[] = {1, 3, 2};
	for (int i = 0; i < 3; i++) {
		Vehicle* const tank = Drive(V_TANK, 3 + 4 * i, 8, 1);
		tank->data.range = tank_ranges[i];
		tank->wachpost = 1;
		tank->UpdateSentryLists();
	}
	ASSERT_TRUE(LoadBytes(SaveOf(*gGame)));
	const Player& loaded_player = *loaded->players[1];
	ASSERT_EQ(4, loaded_player.sentries_air->count);
	ASSERT_EQ(6, loaded_player.sentries_ground->count);
	const auto listed = [&](const PointerList<UnitRef>& list, int x, int y) {
		const Building* const gun = loaded_map->fields[Cell(x, y)].top_building;
		for (int i = 0; i < list.count; i++) {
			if (gun && list.Get(i)->building == gun) return true;
		}
		return false;
	};
	EXPECT_TRUE(listed(*loaded_player.sentries_ground, 6, 12));
	EXPECT_FALSE(listed(*loaded_player.sentries_ground, 10, 13));
	EXPECT_TRUE(listed(*loaded_player.sentries_air, 10, 13));
	// What a rebuild from the lists draws.
	const auto drawn = [&](const PointerList<UnitRef>& list) {
		std::vector<unsigned char> bytes(size_t(kEdge * kEdge), 0);
		for (int i = 0; i < list.count; i++) {
			const UnitRef* const ref = list.Get(i);
			if (ref->vehicle) MarkCircle(ref->vehicle->posX, ref->vehicle->posY, ref->vehicle->data.range, bytes.data(), kEdge);
			if (ref->building) {
				MarkCircle(ref->building->posX, ref->building->posY, ref->building->data.range, bytes.data(), kEdge);
			}
		}
		return bytes;
	};
	const std::vector<unsigned char> air = drawn(*loaded_player.sentries_air);
	const std::vector<unsigned char> ground = drawn(*loaded_player.sentries_ground);
	EXPECT_EQ(air, std::vector<unsigned char>(loaded_player.threat_map_air, loaded_player.threat_map_air + air.size()));
	EXPECT_EQ(ground,
		std::vector<unsigned char>(loaded_player.threat_map_ground, loaded_player.threat_map_ground + ground.size()));
	// The gun of range 4 reaches (2, 6), which its type's range would not.
	EXPECT_EQ(1, loaded_player.threat_map_air[Cell(2, 6)]);
	EXPECT_EQ(0, loaded_player.threat_map_air[Cell(2, 7)]);
	EXPECT_EQ(1, loaded_player.threat_map_air[Cell(6, 9)]);
	// Reaction fire asks the indexes: each field names the list's first sentry whose loaded
	// range may reach it.
	const auto first_reaching = [&](const PointerList<UnitRef>& list, int x, int y) -> const UnitRef* {
		for (int i = 0; i < list.count; i++) {
			const UnitRef* const ref = list.Get(i);
			const int ux = ref->vehicle ? ref->vehicle->posX : ref->building->posX;
			const int uy = ref->vehicle ? ref->vehicle->posY : ref->building->posY;
			const int range = ref->vehicle ? ref->vehicle->data.range : ref->building->data.range;
			if (std::abs(x - ux) <= range && std::abs(y - uy) <= range) return ref;
		}
		return nullptr;
	};
	const auto everyone = [](const UnitRef&) { return true; };
	EXPECT_EQ(loaded_player.sentries_air->count, loaded_player.sentry_index_air.Count());
	EXPECT_EQ(loaded_player.sentries_ground->count, loaded_player.sentry_index_ground.Count());
	for (int y = 0; y < kEdge; y++) {
		for (int x = 0; x < kEdge; x++) {
			ASSERT_EQ(first_reaching(*loaded_player.sentries_air, x, y),
				loaded_player.sentry_index_air.FirstReaching(Cell(x, y), everyone))
				<< x << "," << y;
			ASSERT_EQ(first_reaching(*loaded_player.sentries_ground, x, y),
				loaded_player.sentry_index_ground.FirstReaching(Cell(x, y), everyone))
				<< x << "," << y;
		}
	}
}

TEST_F(SaveTest, GoldenBytesPinTheHeaderAndTheRecordOffsets) {
	StartSavedMapGame();
	gGame->players.RemoveAt(1);
	map->resources[Cell(3, 0)] = MapResource{4, RESOURCE_OIL};
	Drive(V_TANK, 5, 0);
	Build(B_SMALL, 6, 0);
	const std::vector<uint8_t> bytes = SaveOf(*gGame, "Gold");
	gGame->players.Add(players[1]);
	const uint8_t header[] = {6, 0, 0, 0, '0', '.', '1', '.', '5', 0, 18, 0, 0, 0, '2', '9', '.', '1', '2', '.',
		'2', '6', ' ', '1', '3', ':', '4', '5', ':', '0', '0', 0, 5, 0, 0, 0, 'G', 'o', 'l', 'd', 0, 'I', 'N', 'D', 0};
	ASSERT_GE(bytes.size(), sizeof header);
	EXPECT_EQ(0, std::memcmp(header, bytes.data(), sizeof header));
	// The game fields: the map name, round 1, no alien tech, hot-seat player 0, simultaneous,
	// turn player 0, no ended turns, one player.
	const size_t fields = sizeof header;
	EXPECT_EQ(9, Int32At(bytes, fields));
	EXPECT_EQ(0, std::memcmp("land.map", &bytes[fields + 4], 9));
	EXPECT_EQ(1, Int32At(bytes, fields + 13));
	EXPECT_EQ(1, Int32At(bytes, fields + 31));
	// The player block: number, colour, credits, name, S^2 survey bytes, 8 x 24 research,
	// the centres, every type's 504 value bytes and the 48 HUD bytes.
	const size_t player = fields + 35;
	EXPECT_EQ(0, Int32At(bytes, player));
	EXPECT_EQ(3, Int32At(bytes, player + 4));
	const size_t block = 12 + 4 + 4 + kEdge * kEdge + 8 * 24 + 8 + size_t(gVehicleTypeCount + gBuildingTypeCount) * 504 + 48;
	const size_t resource = player + block;
	EXPECT_EQ(64, Int32At(bytes, resource - 48 + 28));
	// The records in field order: the oil at 3, the tank at 5, the building at 6.
	EXPECT_EQ(SAVE_RECORD_RESOURCE, bytes[resource]);
	EXPECT_EQ(Cell(3, 0), Int32At(bytes, resource + 1));
	EXPECT_EQ(RESOURCE_OIL, bytes[resource + 5]);
	EXPECT_EQ(4, bytes[resource + 6]);
	const size_t vehicle = resource + 7;
	EXPECT_EQ(SAVE_RECORD_VEHICLE, bytes[vehicle]);
	EXPECT_EQ(0, bytes[vehicle + 1]);
	EXPECT_EQ(Cell(5, 0), Int32At(bytes, vehicle + 2));
	EXPECT_EQ(V_TANK, Int32At(bytes, vehicle + 10));
	const size_t building = vehicle + 588;
	EXPECT_EQ(SAVE_RECORD_BUILDING, bytes[building]);
	EXPECT_EQ(0, bytes[building + 1]);
	EXPECT_EQ(Cell(6, 0), Int32At(bytes, building + 2));
	EXPECT_EQ(B_SMALL, Int32At(bytes, building + 10));
	EXPECT_EQ(building + 573, bytes.size());
}

TEST_F(SaveTest, EveryBrokenFileIsRefusedAndLeavesNothingBehind) {
	BuildRichGame();
	const std::vector<uint8_t> good = SaveOf(*gGame);
	// Offsets into the good file, found from its layout.
	const size_t version = 4;
	const size_t fields = 45;  // after the header with the name "Rich"
	const size_t count_at = fields + 13 + 4 + 1 + 4 + 1 + 4 + 4;
	const size_t player = count_at + 4;
	const size_t block = 12 + 4 + 4 + kEdge * kEdge + 8 * 24 + 8 + size_t(gVehicleTypeCount + gBuildingTypeCount) * 504 + 48;
	// The second player's name "Blue" is one letter longer than "Red".
	const size_t records = player + 2 * block + 1;
	ASSERT_EQ(SAVE_RECORD_RESOURCE, good[records]);
	ASSERT_EQ(Cell(1, 1), Int32At(good, records + 1));
	// The sentry tank at (2, 2), without jobs.
	const size_t tank = FindVehicleRecord(good, records, Cell(2, 2), 1, V_TANK);
	ASSERT_NE(0u, tank);
	struct Case {
		const char* what;
		std::function<void(std::vector<uint8_t>&)> change;
	};
	const Case cases[] = {
		{"version length 0", [&](std::vector<uint8_t>& b) { PutInt32At(b, 0, 0); }},
		{"version length -1", [&](std::vector<uint8_t>& b) { PutInt32At(b, 0, -1); }},
		{"version length 10^6", [&](std::vector<uint8_t>& b) { PutInt32At(b, 0, 1000000); }},
		{"name without its zero", [&](std::vector<uint8_t>& b) { b[fields - 5] = 'x'; }},
		{"first version number", [&](std::vector<uint8_t>& b) { b[version] = '1'; }},
		{"second version number", [&](std::vector<uint8_t>& b) { b[version + 2] = '2'; }},
		{"third version number", [&](std::vector<uint8_t>& b) { b[version + 4] = '6'; }},
		{"mode tag", [&](std::vector<uint8_t>& b) { b[fields - 4] = 'X'; }},
		{"0 players", [&](std::vector<uint8_t>& b) { PutInt32At(b, count_at, 0); }},
		{"10^6 players", [&](std::vector<uint8_t>& b) { PutInt32At(b, count_at, 1000000); }},
		{"colour 9", [&](std::vector<uint8_t>& b) { PutInt32At(b, player + 4, 9); }},
		{"two players of one number", [&](std::vector<uint8_t>& b) { PutInt32At(b, player + block, 0); }},
		{"zoom 0", [&](std::vector<uint8_t>& b) { PutInt32At(b, player + block - 48 + 28, 0); }},
		{"unknown owner", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 6, 77); }},
		{"type beyond the count", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 10, gVehicleTypeCount); }},
		{"index -1", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 2, -1); }},
		{"index S^2", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 2, kEdge * kEdge); }},
		{"resource index S^2", [&](std::vector<uint8_t>& b) { PutInt32At(b, records + 1, kEdge * kEdge); }},
		{"resource type 4", [&](std::vector<uint8_t>& b) { b[records + 5] = 4; }},
		{"dir 9", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 1 + 13 + 504 + 2, 9); }},
		{"movement kind 7", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 14 + 448, 7); }},
		{"unknown record type", [&](std::vector<uint8_t>& b) { b[tank] = 3; }},
		{"a stored vehicle on the map", [&](std::vector<uint8_t>& b) { PutInt32At(b, tank + 1 + 13 + 504 + 2 + 63, 5); }},
	};
	EndOriginal();
	for (const Case& c : cases) {
		std::vector<uint8_t> bytes = good;
		c.change(bytes);
		EXPECT_FALSE(LoadBytes(bytes)) << c.what;
		EXPECT_TRUE(LoadedIsEmpty()) << c.what;
	}
	// The good file itself loads, so every refusal above came from its change.
	EXPECT_TRUE(LoadBytes(good));
	EXPECT_TRUE(LogHas("(EE): Savegametest.savhas a wrong version"));
}

TEST_F(SaveTest, AFileCutShortAtAnyOffsetIsRefused) {
	BuildRichGame();
	const std::vector<uint8_t> good = SaveOf(*gGame);
	EndOriginal();
	StartEmptyGame(false);
	// One game takes every cut: a refusal leaves it as empty as it was.
	size_t refused = 0;
	for (size_t length = 0; length < good.size(); ++length) {
		const bool read = ReadSavegameBytes(*loaded, good.data(), length, 0, "cut.sav");
		// A cut exactly between two records is a whole, shorter game.
		if (read) {
			EXPECT_TRUE(length > 0 && (good[length] <= SAVE_RECORD_BUILDING)) << length;
			EndLoaded();
			StartEmptyGame(false);
			continue;
		}
		refused++;
		ASSERT_TRUE(LoadedIsEmpty()) << length;
	}
	EXPECT_GT(refused, good.size() - 40);
}

TEST_F(SaveTest, StoresNestedTenThousandDeepAreRefused) {
	StartSavedMapGame();
	Vehicle* const outer = Drive(V_TRANSPORTER, 4, 4);
	Vehicle* const inner = Drive(V_TRANSPORTER, 5, 4);
	Stow(inner, outer->stored_vehicles, 4, 4, map);
	const std::vector<uint8_t> two = SaveOf(*gGame);
	EndOriginal();
	// The file ends with the outer record (588 + 4 + 588 bytes): repeat the inner one.
	const size_t inner_at = two.size() - 588;
	const std::vector<uint8_t> head(two.begin(), two.begin() + long(inner_at));
	std::vector<uint8_t> record(two.begin() + long(inner_at), two.end());
	std::vector<uint8_t> deep = head;
	const int depth = 10000;
	for (int i = 0; i < depth; ++i) {
		std::vector<uint8_t> step = record;
		PutInt32At(step, step.size() - 5, i + 1);
		step.back() = 1;
		deep.insert(deep.end(), step.begin(), step.end());
		const uint8_t next[4] = {uint8_t((i + 2) & 0xFF), uint8_t((i + 2) >> 8), 0, 0};
		deep.insert(deep.end(), next, next + 4);
	}
	deep.insert(deep.end(), record.begin(), record.end());
	EXPECT_FALSE(LoadBytes(deep));
	EXPECT_TRUE(LoadedIsEmpty());
	EXPECT_TRUE(LoadBytes(two));
}

TEST_F(SaveTest, AStoreNamingAVehicleItDoesNotHoldKeepsNoGapAndTheVehicleGoes) {
	StartSavedMapGame();
	Vehicle* const outer = Drive(V_TRANSPORTER, 4, 4);
	Stow(Drive(V_TANK, 5, 4), outer->stored_vehicles, 4, 4, map);
	Stow(Drive(V_TANK, 6, 4), outer->stored_vehicles, 4, 4, map);
	std::vector<uint8_t> bytes = SaveOf(*gGame);
	EndOriginal();
	// The outer record's identifiers lie before the two nested records.
	const size_t ids = bytes.size() - 2 * 588 - 8;
	ASSERT_EQ(1, Int32At(bytes, ids));
	ASSERT_EQ(2, Int32At(bytes, ids + 4));
	PutInt32At(bytes, ids, 9);
	ASSERT_TRUE(LoadBytes(bytes));
	Vehicle* const back = loaded_map->fields[Cell(4, 4)].vehicle;
	ASSERT_NE(nullptr, back);
	ASSERT_EQ(1, back->stored_vehicles->count);
	EXPECT_NE(nullptr, back->stored_vehicles->Get(0));
	int vehicles = 0;
	for (Vehicle* v = loaded->players[0]->vehicles; v; v = v->next) vehicles++;
	EXPECT_EQ(2, vehicles);
	EXPECT_TRUE(LogHas("(WW): A save game's stored vehicle belongs to no store: 1"));
}

TEST_F(SaveTest, AMapNameThatIsAPathIsRefused) {
	StartSavedMapGame();
	Drive(V_TANK, 1, 1);
	map->file_name = "../x";
	const std::vector<uint8_t> bytes = SaveOf(*gGame);
	EndOriginal();
	WriteFile("x", ReadFile("maps/land.map"));
	EXPECT_FALSE(LoadBytes(bytes));
	EXPECT_TRUE(LoadedIsEmpty());
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldSave) {
	StartSavedMapGame();
	ASSERT_TRUE(gGame->Save("Old", 4));
	const std::string old_save = ReadFile("saves/savegame004.sav");
	ASSERT_FALSE(old_save.empty());
	struct Case {
		const char* what;
		std::function<void()> break_it;
		std::function<void()> mend;
	};
	rlimit saved_limit = {};
	const Case cases[] = {
		{"the temporary file's name is a folder", [] { mkdir("saves/savegame004.sav.tmp", 0755); },
			[] { rmdir("saves/savegame004.sav.tmp"); }},
		{"the device is full", [&] {
			 signal(SIGXFSZ, SIG_IGN);
			 getrlimit(RLIMIT_FSIZE, &saved_limit);
			 rlimit small = saved_limit;
			 // Room for the log's lines, not for the save.
			 small.rlim_cur = ReadFile("orvs.log").size() + 4096;
			 setrlimit(RLIMIT_FSIZE, &small);
		 },
			[&] {
				setrlimit(RLIMIT_FSIZE, &saved_limit);
				signal(SIGXFSZ, SIG_DFL);
			}},
	};
	for (const Case& c : cases) {
		c.break_it();
		const bool saved = gGame->Save("New", 4);
		c.mend();
		EXPECT_FALSE(saved) << c.what;
		EXPECT_EQ(old_save, ReadFile("saves/savegame004.sav")) << c.what;
		EXPECT_TRUE(LogHas("(EE): Can't open Savefile \"savegame4.sav\" for writing")) << c.what;
	}
	// A save folder that is a file takes no save either.
	gSettings.saves_path = "maps/land.map";
	EXPECT_FALSE(gGame->Save("New", 4));
	gSettings.saves_path = "saves";
	EXPECT_TRUE(gGame->Save("New", 4));
	std::string name;
	ASSERT_TRUE(ReadSavegameHeader("savegame004.sav", nullptr, &name, nullptr));
	EXPECT_EQ("New", name);
}

TEST_F(SaveTest, ASaveIsOnTheDiskBeforeItsNameAndItsNameAfterTheRename) {
	StartSavedMapGame();
	char folder[PATH_MAX];
	ASSERT_TRUE(getcwd(folder, sizeof folder));
	const std::string saves = std::string(folder) + "/saves";
	StartSyncRecord();
	ASSERT_TRUE(gGame->Save("Cut", 7));
	// The whole file under its temporary name first, then the folder that holds its name.
	EXPECT_EQ(StopSyncRecord(), (std::vector<std::string>{saves + "/savegame007.sav.tmp", saves}));
	std::string name;
	ASSERT_TRUE(ReadSavegameHeader("savegame007.sav", nullptr, &name, nullptr));
	EXPECT_EQ("Cut", name);
}

TEST_F(SaveTest, TheAutosaveAndTheDefeatSaveNeverDestroyAPlayersSave) {
	StartSavedMapGame();
	const auto name_in = [](int slot) {
		std::string name;
		return ReadSavegameHeader(SaveSlotFileName(slot), nullptr, &name, nullptr) ? name : std::string("-");
	};
	struct Case {
		const char* what;
		std::vector<int> taken;  ///< slots holding a player's save "Mine" before
		int reserved;
		const char* reserved_name;  ///< the slot's save before, null for none
		bool written;
		int moved_to;  ///< where "Mine" of the reserved slot went, 0 nowhere
	};
	const Case cases[] = {
		{"empty slot", {}, kAutosaveSlot, nullptr, true, 0},
		{"an older autosave", {}, kAutosaveSlot, kAutosaveName, true, 0},
		{"a player's save", {}, kAutosaveSlot, "Mine", true, 1},
		{"slots 1 to 9 taken", {1, 2, 3, 4, 5, 6, 7, 8, 9}, kAutosaveSlot, "Mine", true, 11},
		{"the defeat save's slot", {}, kDefeatSaveSlot, "Mine", true, 1},
	};
	for (const Case& c : cases) {
		for (int slot = 1; slot <= kSaveSlotCount; ++slot) RemoveFile(SaveFilePath(SaveSlotFileName(slot)));
		for (int slot : c.taken) ASSERT_TRUE(gGame->Save("Mine", slot));
		if (c.reserved_name) {
			ASSERT_TRUE(gGame->Save(c.reserved_name, c.reserved));
		}
		const std::string name = c.reserved == kAutosaveSlot ? kAutosaveName : kDefeatSaveName;
		EXPECT_EQ(c.written, c.reserved == kAutosaveSlot ? gGame->Autosave() : gGame->SaveReserved(name, c.reserved))
			<< c.what;
		EXPECT_EQ(name, name_in(c.reserved)) << c.what;
		if (c.moved_to) {
			EXPECT_EQ("Mine", name_in(c.moved_to)) << c.what;
		}
	}
	// Every slot taken: the player's save stays, nothing is written and the player is told.
	for (int slot = 1; slot <= kSaveSlotCount; ++slot) ASSERT_TRUE(gGame->Save("Mine", slot));
	const int messages = gGame->messages.count;
	EXPECT_FALSE(gGame->Autosave());
	EXPECT_EQ("Mine", name_in(kAutosaveSlot));
	EXPECT_EQ(messages + 1, gGame->messages.count);
}

TEST_F(SaveTest, SlotNamesAndHeadersOfShortOrStrangeFiles) {
	EXPECT_EQ("savegame007.sav", SaveSlotFileName(7));
	EXPECT_EQ("savegame100.sav", SaveSlotFileName(100));
	const struct {
		const char* name;
		int slot;
	} names[] = {{"savegame007.sav", 7}, {"x100.sav", 100}, {"000.sav", 0}, {"sav", 0}, {"", 0}, {"ab.sav", 0},
		{"savegameabc.sav", 0}};
	for (const auto& n : names) EXPECT_EQ(n.slot, SaveSlotOfFileName(n.name)) << n.name;
	WriteFile("saves/savegame001.sav", "short");
	EXPECT_FALSE(ReadSavegameHeader("savegame001.sav", nullptr, nullptr, nullptr));
	EXPECT_TRUE(LogHas("(EE): Can't open Savegame: savegame001.sav"));
	EXPECT_FALSE(ReadSavegameHeader("savegame002.sav", nullptr, nullptr, nullptr));
}

TEST(ReadWholeFileTest, ReadsEveryByteOfFilesAroundItsStepAndRefusesOneOverTheLimit) {
	TempFolder folder;
	for (const size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(300001)}) {
		std::string content(size, '\0');
		for (size_t i = 0; i < size; ++i) content[i] = char((i * 7 + i / 251) & 0xFF);
		WriteFile("whole.bin", content);
		std::vector<uint8_t> bytes(3, 9);
		ASSERT_TRUE(ReadWholeFile("whole.bin", size_t(1) << 24, bytes)) << size;
		EXPECT_EQ(content, std::string(bytes.begin(), bytes.end())) << size;
		// Exactly at the limit is still read; one byte over it is refused.
		EXPECT_TRUE(ReadWholeFile("whole.bin", size, bytes)) << size;
		EXPECT_EQ(size, bytes.size());
		if (size > 0) EXPECT_FALSE(ReadWholeFile("whole.bin", size - 1, bytes)) << size;
	}
	std::vector<uint8_t> none;
	EXPECT_FALSE(ReadWholeFile("missing.bin", 100, none));
}
