// A whole short game without a screen: a generated planet of the own format with its raw
// materials, two players who land a constructor, a surveyor and a tank each, a tank that
// drives 10 fields over two turns and a surveyor that finds raw materials, checked field by
// field, map by map and value by value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/engine_fixture.h"
#include "tests/world/map_file_builder.h"

namespace {

const int kEdge = 64;

class ScenarioTest : public EngineWorld {
protected:
	/// Writes the planet: land, a lake in the north-east, a rock ridge in the south.
	static void WritePlanet() {
		std::vector<int> grid(size_t(kEdge * kEdge), 0);
		for (int y = 2; y < 12; y++) {
			for (int x = 40; x < 56; x++) grid[size_t(y * kEdge + x)] = 1;
		}
		for (int x = 40; x < 56; x++) grid[size_t(12 * kEdge + x)] = 2;
		for (int x = 5; x < 30; x++) grid[size_t(50 * kEdge + x)] = 3;
		const std::vector<std::pair<int, std::string>> names = {{0, "land"}, {1, "water"}, {2, "coast"}, {3, "rock"}};
		WriteFile("maps/Scenario.map", OwnMapBytes(kEdge, 0, grid, names));
	}
	/// Lands the three units of a player; returns them constructor, surveyor, tank.
	std::vector<Vehicle*> Land(int player, int x, int y) {
		return {engine->AddVehicle(x, y + 1, VType(V_CONSTRUCTOR), players[player], true, false),
			engine->AddVehicle(x + 1, y + 1, VType(V_SURVEYOR), players[player], true, false),
			engine->AddVehicle(x, y, VType(V_TANK), players[player], true, false)};
	}
	/// The end of a round: every unit refreshed, waiting jobs free to go on.
	void EndRound() {
		for (Player* player : players) {
			for (Vehicle* vehicle = player->vehicles; vehicle; vehicle = vehicle->next) vehicle->RefreshData();
		}
		for (MoveJob* job = engine->move_jobs; job; job = job->next) job->end_for_turn = 0;
		engine->RemoveFinishedMoveJobs();
	}
	int ReservedFields() const {
		int count = 0;
		for (int i = 0; i < kEdge * kEdge; i++) count += map->fields[i].reserviert + map->fields[i].air_reserviert;
		return count;
	}
};

TEST_F(ScenarioTest, LandDriveAndSurveyOverTwoTurns) {
	WritePlanet();
	GameMap* const planet = new GameMap();
	ASSERT_TRUE(planet->LoadMap("Scenario.map")) << planet->error_text;
	ASSERT_EQ(planet->size, kEdge);
	std::srand(7);
	planet->PlaceResources(2, 2, 2, 2);
	int with_material = 0;
	for (int i = 0; i < kEdge * kEdge; i++) {
		const MapResource& resource = planet->resources[i];
		with_material += resource.value > 0;
		EXPECT_LE(resource.value, 16);
		if (resource.value > 0) {
			EXPECT_NE(resource.type, RESOURCE_NONE);
		}
	}
	ASSERT_GT(with_material, 0);
	for (int i = 0; i < kEdge * kEdge; i++) {
		if (planet->terrain[i] == T_ROCK) {
			EXPECT_EQ(planet->resources[i].value, 0) << i;
		}
	}
	StartGameOn(planet);
	for (Player* player : players) player->vehicle_data[V_TANK].max_speed = 12;

	// Landing: every unit on its field, its scan marked, nothing seen of the other side.
	const std::vector<Vehicle*> red = Land(0, 10, 20);
	const std::vector<Vehicle*> blue = Land(1, 50, 40);
	for (const std::vector<Vehicle*>* units : {&red, &blue}) {
		for (Vehicle* unit : *units) {
			ASSERT_NE(unit, nullptr);
			EXPECT_EQ(Field(unit->posX, unit->posY).vehicle, unit);
			EXPECT_EQ(unit->fade_alpha, 0);
		}
	}
	Vehicle* const tank = red[2];
	Vehicle* const surveyor = red[1];
	EXPECT_EQ(tank->name, "MK I Tank");
	EXPECT_EQ(tank->data.speed, 12);
	EXPECT_EQ(tank->data.shots, 2);
	EXPECT_EQ(tank->data.hit_points, 20);
	EXPECT_EQ(players[0]->scan_map[Offset(13, 20)], 1);
	EXPECT_EQ(players[0]->scan_map[Offset(50, 40)], 0);
	EXPECT_EQ(players[1]->scan_map[Offset(50, 40)], 1);
	EXPECT_EQ(players[1]->scan_map[Offset(10, 20)], 0);
	EXPECT_EQ(Marked(players[0]->resource_map), 9);
	EXPECT_EQ(players[0]->resource_map[Offset(10, 22)], 1);
	EXPECT_EQ(players[1]->resource_map[Offset(10, 22)], 0);

	// Turn one: 10 fields east; 12 points pay for 6 of them.
	MoveJob* const job = engine->AddMoveJob(Offset(10, 20), Offset(20, 20), false, false, false);
	ASSERT_NE(job, nullptr);
	ASSERT_FALSE(job->finished);
	RunJobs();
	EXPECT_EQ(tank->posX, 16);
	EXPECT_EQ(tank->posY, 20);
	EXPECT_EQ(Field(16, 20).vehicle, tank);
	EXPECT_EQ(Field(10, 20).vehicle, nullptr);
	EXPECT_EQ(tank->data.speed, 0);
	EXPECT_EQ(tank->data.shots, 0);
	EXPECT_EQ(tank->mjob, job);
	EXPECT_TRUE(job->end_for_turn);
	EXPECT_EQ(job->saved_speed, 0);
	EXPECT_FALSE(tank->moving);
	EXPECT_EQ(tank->offX, 0);
	EXPECT_EQ(ReservedFields(), 0);
	EXPECT_EQ(players[0]->scan_map[Offset(19, 20)], 1);
	EXPECT_EQ(players[0]->scan_map[Offset(21, 20)], 0);
	EXPECT_FALSE(engine->HasActiveMoveJobs());

	// The surveyor drives south through raw materials and marks what it passes.
	ASSERT_NE(engine->AddMoveJob(Offset(11, 21), Offset(11, 24), false, false, false), nullptr);
	RunJobs();
	EXPECT_EQ(surveyor->posY, 24);
	for (int y = 20; y <= 25; y++) {
		for (int x = 10; x <= 12; x++) EXPECT_EQ(players[0]->resource_map[Offset(x, y)], 1) << x << "," << y;
	}
	EXPECT_EQ(Marked(players[0]->resource_map), 18);

	// Turn two: the tank goes on with fresh points and arrives.
	EndRound();
	EXPECT_EQ(tank->data.speed, 12);
	EXPECT_EQ(tank->data.shots, 2);
	EXPECT_TRUE(engine->ResumeMoveJobs());
	RunJobs();
	EXPECT_EQ(tank->posX, 20);
	EXPECT_EQ(Field(20, 20).vehicle, tank);
	EXPECT_EQ(Field(16, 20).vehicle, nullptr);
	EXPECT_EQ(tank->data.speed, 4);
	EXPECT_EQ(tank->data.shots, 0);
	EXPECT_EQ(tank->mjob, nullptr);
	EXPECT_EQ(ReservedFields(), 0);
	EXPECT_EQ(players[0]->scan_map[Offset(23, 20)], 1);
	// What the tank left behind is out of sight again: the scan is rebuilt after each field.
	EXPECT_EQ(players[0]->scan_map[Offset(16, 20)], 0);
	EXPECT_EQ(players[1]->scan_map[Offset(20, 20)], 0);
	EXPECT_EQ(tank->data.hit_points, 20);
	engine->RemoveFinishedMoveJobs();
	EXPECT_EQ(engine->move_jobs, nullptr);
	// Blue's units never moved.
	for (Vehicle* unit : blue) EXPECT_EQ(Field(unit->posX, unit->posY).vehicle, unit);
}

}  // namespace
