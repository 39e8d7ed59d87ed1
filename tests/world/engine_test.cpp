// The engine's rules for units on the map: adding, the layers of buildings, destruction,
// moving between fields, renaming, the job step and what a network game is told.
#include <gtest/gtest.h>

#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"
#include "world/base.h"

namespace {

// A unit is known in two places: the linked list of its player and the slots of the map's fields.
// The helpers ask about each side separately, so a test can tell a unit that left only one of
// them. They compare addresses and do not read the unit, which lets tests pass one that the engine
// has already taken out of the game.
class EngineTest : public EngineWorld {
protected:
	/// True when the player's building list holds the building.
	static bool Owns(const Player* player, const Building* building) {
		for (const Building* b = player->buildings; b; b = b->next) {
			if (b == building) return true;
		}
		return false;
	}
	static bool OwnsVehicle(const Player* player, const Vehicle* vehicle) {
		for (const Vehicle* v = player->vehicles; v; v = v->next) {
			if (v == vehicle) return true;
		}
		return false;
	}
	/// No field of the map names the building.
	bool Unreferenced(const Building* building) const {
		// The whole map is searched, not just one field, because a 2x2 building is named by four
		// fields and a forgotten one would keep a stale pointer. All three building slots count,
		// since a building can move from the base slot to the one under it.
		for (int i = 0; i < map->size * map->size; i++) {
			const MapField& f = map->fields[i];
			if (f.top_building == building || f.base_building == building || f.base_building_under == building) {
				return false;
			}
		}
		return true;
	}
	bool VehicleUnreferenced(const Vehicle* vehicle) const {
		// Ground units and planes have a slot each, and a big constructor at work fills several
		// fields, so both slots of every field are checked.
		for (int i = 0; i < map->size * map->size; i++) {
			if (map->fields[i].vehicle == vehicle || map->fields[i].plane == vehicle) return false;
		}
		return true;
	}
};

TEST_F(EngineTest, AddVehicleEntersTheLayerSlotAndNeverDisplaces) {
	StartGame(16);
	// With init false the vehicle starts at fade_alpha 10, while the plane below, added with init
	// true, starts at 0.
	Vehicle* const tank = Drive(V_TANK, 3, 4, 0, false);
	ASSERT_NE(tank, nullptr);
	EXPECT_EQ(Field(3, 4).vehicle, tank);
	EXPECT_EQ(players[0]->vehicles, tank);
	EXPECT_EQ(tank->fade_alpha, 10);
	EXPECT_EQ(tank->name, "MK I Tank");
	Vehicle* const plane = Drive(V_PLANE, 3, 4);
	EXPECT_EQ(Field(3, 4).plane, plane);
	EXPECT_EQ(plane->fade_alpha, 0);
#ifdef NDEBUG
	// With assertions compiled out, a second ground unit on a taken field is still created and
	// listed by its player, but the slot keeps the first tank.
	Vehicle* const second = Drive(V_TANK, 3, 4, 1);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(Field(3, 4).vehicle, tank);
	EXPECT_TRUE(OwnsVehicle(players[1], second));
#else
	// With assertions on, the same call has to abort with a message containing "slot". The death
	// test runs it in a child process, so this world is unchanged for the checks that follow.
	EXPECT_DEATH(Drive(V_TANK, 3, 4, 1), "slot");
#endif
	// Column 16 is one past the last. As a plain offset it would be 0 * 16 + 16 = 16, which is the
	// valid field (0, 1), so the coordinates themselves have to be tested.
	EXPECT_EQ(Drive(V_TANK, 16, 0), nullptr);
	EXPECT_EQ(engine->AddVehicle(1, 1, nullptr, players[0], true, false), nullptr);
	EXPECT_EQ(engine->AddVehicle(1, 1, VType(V_TANK), nullptr, true, false), nullptr);
}

// At (0, 5) the 3x3 square around the surveyor loses its left column, which leaves 2 columns x 3
// rows = 6 marks.
TEST_F(EngineTest, ASurveyorMarksTheRawMaterialsAroundIt) {
	StartGame(16);
	Drive(V_SURVEYOR, 0, 5);
	int marked = 0;
	for (int i = 0; i < map->size * map->size; i++) marked += players[0]->resource_map[i];
	EXPECT_EQ(marked, 6);
	EXPECT_EQ(players[0]->resource_map[Offset(1, 4)], 1);
	// The surveyor stands at offset 80, and 80 - 1 = 79 is (15, 4), the far end of the row above.
	// A mark there would mean that the square wrapped around the map edge.
	EXPECT_EQ(players[0]->resource_map[Offset(15, 4)], 0);
}

// One starting stack and the expected slots of (4, 4) after one more building. Offsets are linear
// on a map of edge 16: 1 is (5, 4), 16 is (4, 5), 17 is (5, 5), and -17 is (3, 3), from where a
// 2x2 building still covers (4, 4).
struct LayerCase {
	const char* name;
	std::vector<std::pair<int, int>> before;  ///< building type and offset from (4, 4)
	int added;
	// What the field (4, 4) holds afterwards: index into the list of placed buildings
	// (before..., then the added one), -1 none.
	int top;
	int base;
	int under;
	std::vector<int> deleted;  ///< indexes of buildings no longer in the owner's list
};

TEST_F(EngineTest, AddBuildingFollowsTheLayerRules) {
	// Indexes count in order of placing. In the third case the road is 0, the platform 1 and the
	// added mine 2: the mine takes the base slot, the platform moves under it, and the road, for
	// which no third slot exists, is deleted.
	const LayerCase cases[] = {
		{"a road", {}, B_ROAD, -1, 0, -1, {}},
		{"a platform over a road", {{B_ROAD, 0}}, B_PLATFORM, -1, 1, 0, {}},
		{"a third base-layer building", {{B_ROAD, 0}, {B_PLATFORM, 0}}, B_MINE, -1, 2, 1, {0}},
		{"a small building on a road", {{B_ROAD, 0}}, B_SMALL, 1, -1, -1, {0}},
		{"a small building on a mine", {{B_MINE, 0}}, B_SMALL, 1, -1, -1, {0}},
		{"a small building on a platform", {{B_PLATFORM, 0}}, B_SMALL, 1, 0, -1, {}},
		{"a small building on a bridge", {{B_BRIDGE, 0}}, B_SMALL, 1, 0, -1, {}},
		{"a connector on a road", {{B_ROAD, 0}}, B_CONNECTOR, 1, 0, -1, {}},
		{"a small building over a small one", {{B_SMALL, 0}}, B_SMALL, 1, -1, -1, {0}},
		{"a big building over roads and mines", {{B_ROAD, 0}, {B_MINE, 1}, {B_ROAD, 17}, {B_SMALL, 16}}, B_BIG, 4,
			-1, -1, {0, 1, 2, 3}},
		{"a big building keeps a platform", {{B_PLATFORM, 0}}, B_BIG, 1, 0, -1, {}},
		{"a small building on a big one", {{B_BIG, -17}}, B_SMALL, 1, -1, -1, {0}},
	};
	for (const LayerCase& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		std::vector<Building*> placed;
		for (const auto& b : c.before) {
			const int offset = Offset(4, 4) + b.second;
			// The linear offset is split back into column and row: 68 - 17 = 51 gives 51 % 16 = 3
			// and 51 / 16 = 3.
			placed.push_back(Build(b.first, offset % 16, offset / 16));
			ASSERT_NE(placed.back(), nullptr);
		}
		// Only the building under test is added with init false, which is why it is the one
		// expected to start at alpha 10.
		placed.push_back(Build(c.added, 4, 4, 0, false));
		ASSERT_NE(placed.back(), nullptr);
		EXPECT_EQ(placed.back()->alpha, 10);
		const MapField& field = Field(4, 4);
		EXPECT_EQ(field.top_building, c.top < 0 ? nullptr : placed[size_t(c.top)]);
		EXPECT_EQ(field.base_building, c.base < 0 ? nullptr : placed[size_t(c.base)]);
		EXPECT_EQ(field.base_building_under, c.under < 0 ? nullptr : placed[size_t(c.under)]);
		// Both directions are checked: listed buildings must still be owned, and the others must
		// be gone from the owner's list and from every field.
		for (size_t i = 0; i < placed.size(); i++) {
			const bool gone = std::find(c.deleted.begin(), c.deleted.end(), int(i)) != c.deleted.end();
			EXPECT_EQ(Owns(players[0], placed[i]), !gone) << i;
			if (gone) {
				EXPECT_TRUE(Unreferenced(placed[i])) << i;
			}
		}
		// StartGame overwrites the fixture's pointers without freeing what they held, so each
		// round of a loop has to end its game first. After a failed ASSERT, TearDown does it
		// instead.
		EndGame();
	}
}

TEST_F(EngineTest, ABigBuildingStandsOnAllFourFieldsAndFitsOnTheMapOnly) {
	StartGame(16);
	Building* const big = Build(B_BIG, 14, 14);
	ASSERT_NE(big, nullptr);
	for (const int offset : {Offset(14, 14), Offset(15, 14), Offset(14, 15), Offset(15, 15)}) {
		EXPECT_EQ(map->fields[offset].top_building, big);
	}
	EXPECT_EQ(Build(B_BIG, 15, 3), nullptr);
	EXPECT_EQ(Build(B_BIG, 3, 15), nullptr);
	// The refused building at (15, 3) would also have needed column 16 of row 3. That is offset
	// 64, the same as (0, 4), so a missing edge check would show here.
	EXPECT_EQ(Field(0, 4).top_building, nullptr);
	EXPECT_EQ(Field(0, 0).top_building, nullptr);
}

// A 2x2 building on the last column, the last row or in the corner, ringed by its owner's
// buildings that it joins, with a scan and a range that it marks; one a field further out
// does not fit and leaves nothing behind.
TEST_F(EngineTest, ABigBuildingAtTheMapEdgeJoinsScansAndLeavesCleanly) {
	const int kEdge = kMinMapSize;
	const struct {
		const char* name;
		int x, y;
		bool fits;
	} cases[] = {
		{"last column", kEdge - 2, 5, true},
		{"last row", 5, kEdge - 2, true},
		{"corner", kEdge - 2, kEdge - 2, true},
		{"over the right edge", kEdge - 1, 5, false},
		{"over the bottom edge", 5, kEdge - 1, false},
		{"over the corner", kEdge - 1, kEdge - 1, false},
	};
	// The type table is changed before StartGame, so the values are in place when players and
	// buildings are made. SetUp fills the table anew for each test, so the change does not reach
	// others.
	BType(B_BIG)->data.scan = 4;
	BType(B_BIG)->data.range = 3;
	BType(B_BIG)->data.attack_kind = 1;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(kEdge);
		// The owner's small buildings on every field around the square that lies on the map.
		int ring = 0;
		for (int y = c.y - 1; y <= c.y + 2; y++) {
			for (int x = c.x - 1; x <= c.x + 2; x++) {
				const bool inside = x >= c.x && x <= c.x + 1 && y >= c.y && y <= c.y + 1;
				// Twelve fields surround a 2x2 square in the open. On the last column the four to
				// the right fall off the map and 8 remain; in the corner 5 remain.
				if (inside || !map->Contains(x, y)) continue;
				ASSERT_NE(Build(B_SMALL, x, y), nullptr);
				ring++;
			}
		}
		// Counted after the ring is built, so a later difference can only come from the big
		// building.
		const int scanned = Marked(players[0]->scan_map);
		Building* const big = Build(B_BIG, c.x, c.y, 0, false);
		if (!c.fits) {
			EXPECT_EQ(big, nullptr);
			// A refused building must not have marked any scan before it was turned down.
			EXPECT_EQ(Marked(players[0]->scan_map), scanned);
			EndGame();
			continue;
		}
		ASSERT_NE(big, nullptr);
		ASSERT_NE(big->sub_base, nullptr);
		// Every ring building that touches a side joined the one sub-base.
		EXPECT_GE(big->sub_base->buildings.count, 2);
		// The lower bound is the big building with one neighbour, the upper one the whole ring
		// plus the big building itself.
		EXPECT_LE(big->sub_base->buildings.count, ring + 1);
		EXPECT_GT(Marked(players[0]->scan_map), scanned);
		engine->DestroyObject(Offset(c.x, c.y), false);
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) EXPECT_NE(Field(c.x + dx, c.y + dy).top_building, big);
		}
		EndGame();
	}
}

// Each call takes one layer. The first hits the tank and the platform it stands on but leaves the
// small building in the top slot; only the second call, with no vehicle left on the field, reaches
// that one.
TEST_F(EngineTest, DestroyObjectTakesTheVehicleAndItsRoadThenTheBuilding) {
	StartGame(16);
	Build(B_SMALL, 5, 5);
	Building* const platform = Build(B_PLATFORM, 5, 5);
	Vehicle* const tank = Drive(V_TANK, 5, 5, 1);
	ASSERT_NE(tank, nullptr);
	engine->DestroyObject(Offset(5, 5), false);
	EXPECT_TRUE(VehicleUnreferenced(tank));
	EXPECT_EQ(players[1]->vehicles, nullptr);
	EXPECT_FALSE(Owns(players[0], platform));
	// The platform went with the tank; the tank's rubble takes the field.
	ASSERT_NE(Field(5, 5).base_building, nullptr);
	EXPECT_EQ(Field(5, 5).base_building->owner, nullptr);
	// Rubble is worth half the building costs: 24 / 2 = 12 for the tank.
	EXPECT_EQ(Field(5, 5).base_building->dirt_value, 12);
	ASSERT_NE(Field(5, 5).top_building, nullptr);
	engine->DestroyObject(Offset(5, 5), false);
	EXPECT_EQ(Field(5, 5).top_building, nullptr);
	EXPECT_EQ(players[0]->buildings, nullptr);
}

TEST_F(EngineTest, DestroyObjectOnAPlaneLeavesTheGround) {
	StartGame(16);
	Vehicle* const plane = Drive(V_PLANE, 2, 2);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	// The second argument picks the air layer, so the tank on the same field is not touched.
	engine->DestroyObject(Offset(2, 2), true);
	EXPECT_EQ(Field(2, 2).plane, nullptr);
	EXPECT_EQ(Field(2, 2).vehicle, tank);
	EXPECT_FALSE(OwnsVehicle(players[0], plane));
}

// The game keeps plain pointers to the selected units. Destroying a unit has to clear them, also
// when the unit goes only as a side effect, like the road under the walker.
TEST_F(EngineTest, DestroyingTheSelectionClearsItAndMarksTheMinimap) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Building* const road = Build(B_ROAD, 3, 3);
	Building* const depot = Build(B_SMALL, 5, 5);
	Vehicle* const walker = Drive(V_WALKER, 3, 3);
	tank->selected = 1;
	gGame->selected_vehicle = tank;
	// Reset first, so that the check after the call shows that the destruction itself set the
	// mark.
	gGame->minimap_dirty = false;
	engine->DestroyObject(Offset(2, 2), false);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	EXPECT_TRUE(gGame->minimap_dirty);
	gGame->selected_building = road;  // the road goes with the vehicle on it
	engine->DestroyObject(Offset(3, 3), false);
	EXPECT_FALSE(OwnsVehicle(players[0], walker));
	EXPECT_EQ(nullptr, gGame->selected_building);
	gGame->selected_building = depot;
	engine->DestroyObject(Offset(5, 5), false);
	EXPECT_EQ(nullptr, gGame->selected_building);
}

TEST_F(EngineTest, DestroyObjectLeavesRubbleAndEmptyFieldsAlone) {
	StartGame(16);
	// Rubble is a building without an owner. This one is put into the field by hand and is in no
	// list, so the test takes it out of the field and deletes it itself at the end.
	Building* const rubble = new Building(BType(B_SMALL), nullptr, nullptr);
	rubble->posX = 7;
	rubble->posY = 7;
	Field(7, 7).base_building = rubble;
	engine->DestroyObject(Offset(7, 7), false);
	EXPECT_EQ(Field(7, 7).base_building, rubble);
	engine->DestroyObject(Offset(1, 1), false);
	// -1 and 256 are the offsets just outside the valid range 0 to 255 of a 16 x 16 map; both must
	// be ignored.
	engine->DestroyObject(-1, false);
	engine->DestroyObject(16 * 16, true);
	Field(7, 7).base_building = nullptr;
	delete rubble;
}

TEST_F(EngineTest, DestroyingABigBuildingFromAnyOfItsFieldsClearsAllFour) {
	for (int corner = 0; corner < 4; corner++) {
		SCOPED_TRACE(corner);
		StartGame(16);
		Build(B_BIG, 6, 6);
		// The corner number gives the column by % 2 and the row by / 2: 0 is (6, 6), 1 is (7, 6),
		// 2 is (6, 7) and 3 is (7, 7).
		engine->DestroyObject(Offset(6 + corner % 2, 6 + corner / 2), false);
		EXPECT_EQ(players[0]->buildings, nullptr);
		// One 2x2 rubble worth half the costs covers the square; no field keeps the building.
		Building* const rubble = Field(6, 6).base_building;
		ASSERT_NE(rubble, nullptr);
		EXPECT_EQ(rubble->owner, nullptr);
		EXPECT_TRUE(rubble->big_dirt);
		// Half of the 30 a fixture building costs. All four fields share this one rubble object,
		// so it is counted once and heads the game's dirt list.
		EXPECT_EQ(rubble->dirt_value, 15);
		for (const int offset : {Offset(6, 6), Offset(7, 6), Offset(6, 7), Offset(7, 7)}) {
			EXPECT_EQ(map->fields[offset].top_building, nullptr);
			EXPECT_EQ(map->fields[offset].base_building, rubble);
		}
		EXPECT_EQ(gGame->dirt, rubble);
		EndGame();
	}
}

TEST_F(EngineTest, DestroyingABigConstructorFreesItsWholeSite) {
	StartGame(16);
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 14, 14);
	builder->is_building = 1;
	builder->building_typ = B_BIG;
	builder->bandx = 14;
	builder->bandy = 14;
	// Drive enters the builder in one field only, so the other three of its site are filled by
	// hand. The site lies in the map's corner and is hit at the field farthest from bandx, bandy,
	// so the engine has to work back to all four.
	for (const int offset : {Offset(15, 14), Offset(14, 15), Offset(15, 15)}) map->fields[offset].vehicle = builder;
	engine->DestroyObject(Offset(15, 15), false);
	EXPECT_TRUE(VehicleUnreferenced(builder));
	EXPECT_EQ(players[0]->vehicles, nullptr);
}

// The fifth argument lifts the need for a reservation and nothing more: a taken target, a target
// off the map and an empty start field still stop the move.
TEST_F(EngineTest, MoveVehicleNeedsAReservedFreeFieldUnlessOverridden) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	engine->MoveVehicle(3, 3, 4, 3, false, false);
	EXPECT_EQ(Field(3, 3).vehicle, tank);
	// The reservation is used up by the move: reserviert goes from 1 back to 0 once the tank has
	// arrived.
	engine->ReserveField(4, 3, false);
	EXPECT_EQ(Field(4, 3).reserviert, 1);
	engine->MoveVehicle(3, 3, 4, 3, false, false);
	EXPECT_EQ(Field(4, 3).vehicle, tank);
	EXPECT_EQ(Field(3, 3).vehicle, nullptr);
	EXPECT_EQ(Field(4, 3).reserviert, 0);
	EXPECT_EQ(tank->posX, 4);
	engine->MoveVehicle(4, 3, 5, 4, true, false);
	EXPECT_EQ(Field(5, 4).vehicle, tank);
	Vehicle* const other = Drive(V_TANK, 6, 4, 1);
	// Even an overridden move must not push the other player's tank out of its slot.
	engine->MoveVehicle(5, 4, 6, 4, true, false);
	EXPECT_EQ(Field(5, 4).vehicle, tank);
	EXPECT_EQ(Field(6, 4).vehicle, other);
	engine->MoveVehicle(5, 4, 16, 4, true, false);
	EXPECT_EQ(tank->posX, 5);
	engine->MoveVehicle(8, 8, 9, 8, true, false);
	EXPECT_EQ(Field(9, 8).vehicle, nullptr);
}

// The last argument picks the layer: the plane for vehicles, the base layer for buildings. The top
// slot is empty and column 40 is off the map, so "Nothing" and "Nobody" must change no name.
TEST_F(EngineTest, RenamingNamesTheUnitOfTheLayer) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const plane = Drive(V_PLANE, 2, 2);
	Building* const road = Build(B_ROAD, 2, 2);
	engine->RenameVehicle(2, 2, "Bolt", false, false);
	engine->RenameVehicle(2, 2, "Hawk", false, true);
	engine->RenameBuilding(2, 2, "Lane", false, true);
	engine->RenameBuilding(2, 2, "Nothing", false, false);
	engine->RenameVehicle(40, 2, "Nobody", false, false);
	EXPECT_EQ(tank->name, "Bolt");
	EXPECT_EQ(plane->name, "Hawk");
	EXPECT_EQ(road->name, "Lane");
}

TEST_F(EngineTest, RunStepsNoJobWithoutTheTimerFlag) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	// Direction 2 faces towards growing x, so the tank need not turn and the first tick already
	// moves it by 16.
	tank->dir = 2;
	ASSERT_NE(engine->AddMoveJob(Offset(2, 2), Offset(5, 2), false, false, false), nullptr);
	for (int i = 0; i < 10; i++) engine->Run();
	EXPECT_EQ(tank->offX, 0);
	EXPECT_FALSE(tank->moving);
	Tick();
	EXPECT_EQ(tank->offX, 16);
}

// The finished job is removed while the list is being stepped. If the step went on to the next
// index after the removal, the second job would slide into the freed place and be passed over,
// leaving tanks[1] at offX 0.
TEST_F(EngineTest, AJobThatEndsDoesNotMakeTheStepSkipTheNext) {
	StartGame(16);
	Vehicle* tanks[3];
	MoveJob* jobs[3];
	for (int i = 0; i < 3; i++) {
		tanks[i] = Drive(V_TANK, 2, 2 + 3 * i);
		tanks[i]->dir = 2;
		jobs[i] = engine->AddMoveJob(Offset(2, 2 + 3 * i), Offset(6, 2 + 3 * i), false, false, false);
		ASSERT_NE(jobs[i], nullptr);
	}
	jobs[0]->MarkFinished();
	Tick();
	EXPECT_EQ(engine->active_move_jobs->count, 2);
	EXPECT_EQ(tanks[0]->mjob, nullptr);
	EXPECT_EQ(tanks[1]->offX, 16);
	EXPECT_EQ(tanks[2]->offX, 16);
}

// The ticks tell the speed. A tank moves 16 a tick and needs 4 for a field, which makes 64; on
// that scale 2 ticks mean 32 a tick and 8 ticks mean 8.
struct TickCase {
	const char* name;
	int vehicle;
	int road;  ///< base-layer building under the target field, -1 none
	int ticks;
};

TEST_F(EngineTest, TicksPerField) {
	const TickCase cases[] = {
		{"ground", V_TANK, -1, 4},
		{"ground onto a road", V_TANK, B_ROAD, 2},
		{"ground onto a bridge", V_TANK, B_BRIDGE, 2},
		{"walker", V_WALKER, -1, 8},
		{"air", V_PLANE, -1, 2},
		{"sea", V_BOAT, -1, 4},
	};
	for (const TickCase& c : cases) {
		SCOPED_TRACE(c.name);
		StartGame(16);
		if (c.vehicle == V_BOAT) {
			for (int x = 0; x < 16; x++) SetTerrain(x, 3, T_WATER);
		}
		// The bridge field is water, so the tank can only cross it because of the bridge.
		if (c.road == B_BRIDGE) SetTerrain(4, 3, T_WATER);
		if (c.road >= 0) Build(c.road, 4, 3);
		Vehicle* const unit = Drive(c.vehicle, 3, 3);
		unit->dir = 2;
		const bool air = c.vehicle == V_PLANE;
		ASSERT_NE(engine->AddMoveJob(Offset(3, 3), Offset(4, 3), false, air, false), nullptr);
		int ticks = 0;
		// The limit ends the loop when the unit does not move at all; the check of the ticks then
		// fails instead of the test hanging.
		while (unit->posX == 3 && ticks < 50) {
			Tick();
			ticks++;
		}
		EXPECT_EQ(ticks, c.ticks);
		EXPECT_EQ(air ? Field(4, 3).plane : Field(4, 3).vehicle, unit);
		EXPECT_EQ(unit->offX, 0);
		// Arriving and ending the job are separate steps: the unit enters the field in one tick,
		// and the job is taken off in the next.
		Tick();
		EXPECT_FALSE(engine->HasActiveMoveJobs());
		EXPECT_EQ(unit->mjob, nullptr);
		EndGame();
	}
}

TEST_F(EngineTest, TheVehicleTurnsBeforeItDrives) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	tank->dir = 6;
	engine->AddMoveJob(Offset(3, 3), Offset(4, 3), false, false, false);
	// Without the 100 ms flag the tank only starts to turn. From 6 to 2 is a half turn, four steps
	// of one direction each, so four ticks with the flag finish it, and the tank drives only on
	// the fifth.
	Tick(false);
	EXPECT_TRUE(tank->rotating);
	EXPECT_EQ(tank->dir, 6);
	for (int i = 0; i < 4; i++) Tick(true);
	EXPECT_EQ(tank->dir, 2);
	EXPECT_EQ(tank->offX, 0);
	Tick();
	EXPECT_EQ(tank->offX, 16);
}

TEST_F(EngineTest, PointsThatDoNotPayTheNextFieldWaitForTheNextTurn) {
	StartGame(16);
	// Set in the player's own values before the tank is made, so it starts with 5 points. A
	// straight field costs 2, so two fields leave 5 - 2 - 2 = 1, too little for a third. That
	// point moves to saved_speed and the speed drops to 0.
	players[0]->vehicle_data[V_TANK].max_speed = 5;
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->dir = 2;
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(6, 2), false, false, false);
	ASSERT_NE(job, nullptr);
	RunJobs();
	EXPECT_EQ(tank->posX, 4);
	EXPECT_EQ(tank->data.speed, 0);
	EXPECT_EQ(job->saved_speed, 1);
	EXPECT_TRUE(job->end_for_turn);
	EXPECT_EQ(tank->mjob, job);
	EXPECT_FALSE(tank->mj_active);
	// The next turn: the round's end refreshes the vehicle and clears the wait.
	tank->RefreshData();
	job->end_for_turn = 0;
	EXPECT_TRUE(engine->ResumeMoveJobs());
	RunJobs();
	EXPECT_EQ(tank->posX, 6);
	EXPECT_EQ(tank->data.speed, 5 + 1 - 2 - 2);
	EXPECT_EQ(tank->mjob, nullptr);
}

TEST_F(EngineTest, AnUnseenBlockerMakesTheJobPlanAgain) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->dir = 2;
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(4, 2), false, false, false);
	ASSERT_NE(job, nullptr);
	// The first waypoint is the tank's own field, so next is the first step. The plan goes
	// straight through (3, 2), where the enemy is placed only afterwards.
	ASSERT_EQ(job->waypoints->next->x, 3);
	Drive(V_TANK, 3, 2, 1);
	SeeAll(players[0]);
	RunJobs();
	// Around the blocker: two diagonal steps that use up the 8 points.
	EXPECT_EQ(Field(4, 2).vehicle, tank);
	EXPECT_EQ(tank->data.speed, 0);
}

TEST_F(EngineTest, AJobForADestroyedVehicleForgetsIt) {
	StartGame(16);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	MoveJob* const first = engine->AddMoveJob(Offset(2, 2), Offset(6, 2), false, false, true);
	MoveJob* const second = engine->AddMoveJob(Offset(2, 2), Offset(2, 6), false, false, true);
	// A new job for the same vehicle finishes the old one, but both stay in move_jobs until
	// finished jobs are removed. So the destruction has to clear the vehicle in each of them, not
	// just in the tank's current job.
	ASSERT_TRUE(first->finished);
	ASSERT_EQ(tank->mjob, second);
	engine->DestroyObject(Offset(2, 2), false);
	EXPECT_EQ(first->vehicle, nullptr);
	EXPECT_EQ(second->vehicle, nullptr);
	engine->RemoveFinishedMoveJobs();
	EXPECT_EQ(engine->move_jobs, nullptr);
}

// The column of rock cuts the map in two. The caller still gets a job, already finished and not
// active, which stays in move_jobs until RemoveFinishedMoveJobs.
TEST_F(EngineTest, NoPathGivesAFinishedJobThatTheRoundRemoves) {
	StartGame(16);
	for (int y = 0; y < 16; y++) SetTerrain(8, y, T_ROCK);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(12, 2), false, false, false);
	ASSERT_NE(job, nullptr);
	EXPECT_TRUE(job->finished);
	EXPECT_FALSE(engine->HasActiveMoveJobs());
	engine->RemoveFinishedMoveJobs();
	EXPECT_EQ(engine->move_jobs, nullptr);
	EXPECT_EQ(tank->mjob, nullptr);
}

TEST_F(EngineTest, EachNoPathVoiceAnswersAboutHalfTheTime) {
	NoPathVoices voices;
	if (!voices.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
	StartGame(16);
	for (int y = 0; y < 16; y++) SetTerrain(8, y, T_ROCK);
	Drive(V_TANK, 2, 2);
	const NoPathVoices::Count heard =
		voices.Play([&] { engine->AddMoveJob(Offset(2, 2), Offset(12, 2), false, false, false); }, 200);
	EXPECT_EQ(0, heard.other);
	// An even choice gives about 100 of 200 with a spread of about 7, so 70 leaves wide room for
	// chance and still catches a lopsided choice.
	EXPECT_GE(heard.first, 70);
	EXPECT_GE(heard.second, 70);
	engine->RemoveFinishedMoveJobs();
}

TEST_F(EngineTest, AConstructorLeavingItsFinishedSitePlacesTheBuilding) {
	StartGame(16);
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 4, 4);
	builder->is_building = 1;
	builder->building_typ = B_SMALL;
	builder->build_rounds = 0;
	ASSERT_NE(engine->AddMoveJob(Offset(4, 4), Offset(5, 4), false, false, false), nullptr);
	// No tick has run yet: ordering the move is enough to end the work and place the building.
	EXPECT_FALSE(builder->is_building);
	ASSERT_NE(Field(4, 4).top_building, nullptr);
	EXPECT_EQ(Field(4, 4).top_building->typ, BType(B_SMALL));
	// An unfinished site is given up, and a type index from outside the table places nothing.
	Vehicle* const other = Drive(V_CONSTRUCTOR, 8, 8);
	other->is_building = 1;
	other->building_typ = B_SMALL;
	other->build_rounds = 2;
	engine->AddMoveJob(Offset(8, 8), Offset(9, 8), false, false, false);
	EXPECT_EQ(Field(8, 8).top_building, nullptr);
	Vehicle* const third = Drive(V_CONSTRUCTOR, 10, 10);
	third->is_building = 1;
	// The fixture has eight building types, so this index must be checked before the table is read
	// with it.
	third->building_typ = 999;
	engine->AddMoveJob(Offset(10, 10), Offset(11, 10), false, false, false);
	EXPECT_EQ(Field(10, 10).top_building, nullptr);
}

TEST_F(EngineTest, ABigConstructorLeavesAllFourFieldsOfItsSite) {
	StartGame(16);
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 4, 4);
	builder->is_building = 1;
	builder->building_typ = B_BIG;
	builder->bandx = 4;
	builder->bandy = 4;
	for (const int offset : {Offset(5, 4), Offset(4, 5), Offset(5, 5)}) map->fields[offset].vehicle = builder;
	// The target lies outside the 2x2 site. The building can take its four fields only if the
	// builder gives up all of them, not just the one it drives from.
	ASSERT_NE(engine->AddMoveJob(Offset(4, 4), Offset(3, 4), false, false, false), nullptr);
	RunJobs();
	EXPECT_EQ(Field(3, 4).vehicle, builder);
	for (const int offset : {Offset(4, 4), Offset(5, 4), Offset(4, 5), Offset(5, 5)}) {
		EXPECT_EQ(map->fields[offset].vehicle, nullptr);
		ASSERT_NE(map->fields[offset].top_building, nullptr);
		EXPECT_EQ(map->fields[offset].top_building->typ, BType(B_BIG));
	}
}

TEST_F(EngineTest, AClientAsksTheHostForMoves) {
	TestLink client(false);
	StartGame(16, &client.link);
	Drive(V_TANK, 2, 2);
	EXPECT_EQ(engine->sync_number, -1);
	EXPECT_EQ(engine->AddMoveJob(Offset(2, 2), Offset(5, 2), false, false, false), nullptr);
	// The start (2, 2) is offset 2 * 16 + 2 = 34 and the target (5, 2) is 37. The client makes no
	// job of its own and only sends the wish.
	EXPECT_EQ(client.Sent(), std::vector<std::string>({"2:34#37#0"}));
	EXPECT_EQ(engine->move_jobs, nullptr);
}

TEST_F(EngineTest, TheHostAnnouncesWhatChangesTheWorld) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	EXPECT_EQ(engine->sync_number, 0);
	Vehicle* const tank = engine->AddVehicle(2, 2, VType(V_TANK), players[0], false, false);
	engine->AddVehicle(9, 9, VType(V_TANK), players[1], false, true);
	engine->AddBuilding(9, 2, BType(B_SMALL), players[0], false);
	engine->AddBuilding(9, 4, BType(B_SMALL), players[1], false);
	engine->RenameVehicle(2, 2, "Bolt", false, false);
	// The second player's tank and building send nothing. In the building message 9 and 2 are the
	// field and 4 is the index of B_SMALL.
	EXPECT_EQ(host.Sent(), std::vector<std::string>({"27:0#0#2#2", "19:9#2#4#0", "7:2#2#Bolt#0"}));
	host.Forget();
	tank->dir = 2;
	ASSERT_NE(engine->AddMoveJob(Offset(2, 2), Offset(4, 2), false, false, false), nullptr);
	RunJobs();
	// Each field gives a pair: a message with the offsets of both fields, 34 and 35, then one with
	// their coordinates. The last message names the field where the job ended, 36.
	const std::vector<std::string> steps = {"4:34#35#0", "3:2#2#3#2#0", "4:35#36#0", "3:3#2#4#2#0", "6:36#0"};
	EXPECT_EQ(host.Sent(), steps);
	host.Forget();
	engine->DestroyObject(Offset(4, 2), false);
	EXPECT_EQ(host.Sent(), std::vector<std::string>({"13:36#0"}));
}

TEST_F(EngineTest, AGroundUnitStopsOnAnEnemyMine) {
	StartGame(16);
	Building* const mine = Build(B_MINE, 4, 2, 1);
	mine->data.damage = 6;
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->dir = 2;
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(6, 2), false, false, false);
	ASSERT_NE(job, nullptr);
	RunJobs();
	EXPECT_EQ(tank->posX, 4);
	EXPECT_EQ(tank->mjob, nullptr);
	EXPECT_FALSE(tank->mj_active);
	// The mine strikes the tank (armour 2 takes two of its six points) and is spent.
	for (int i = 0; i < 5; i++) Tick();
	// 6 damage less 2 armour is 4, and 20 - 4 = 16.
	EXPECT_EQ(tank->data.hit_points, 16);
	EXPECT_EQ(Field(4, 2).base_building, nullptr);
	EXPECT_EQ(engine->attack_jobs->count, 0);
	// A unit that detects mines drives on.
	Vehicle* const sweeper = Drive(V_TANK, 2, 8);
	sweeper->data.detects_mines = 1;
	sweeper->dir = 2;
	Build(B_MINE, 4, 8, 1);
	engine->AddMoveJob(Offset(2, 8), Offset(6, 8), false, false, false);
	RunJobs();
	EXPECT_EQ(sweeper->posX, 6);
}

TEST_F(EngineTest, AClientWhoseStepTheHostOvertookGivesThePointsBack) {
	TestLink client(false);
	StartGame(16, &client.link);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->dir = 2;
	// With the third argument true the client makes the job itself instead of asking the host.
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(3, 2), true, false, false);
	ASSERT_NE(job, nullptr);
	job->saved_speed = 1;
	tank->data.speed = 3;
	Tick();
	Tick();
	ASSERT_EQ(tank->offX, 32);
	// The host's move arrives when the tank is halfway, at 32 of 64. The tank is set on the new
	// field at once and its own job ends, so the kept point returns and the field is paid once: 3
	// + 1 - 2 = 2.
	engine->MoveVehicle(2, 2, 3, 2, true, false);
	EXPECT_EQ(Field(3, 2).vehicle, tank);
	EXPECT_EQ(tank->offX, 0);
	EXPECT_FALSE(tank->moving);
	EXPECT_EQ(tank->mjob, nullptr);
	EXPECT_TRUE(job->finished);
	EXPECT_EQ(tank->data.speed, 3 + 1 - 2);
	Tick();
	EXPECT_FALSE(engine->HasActiveMoveJobs());
	// A client keeps the active mark of its vehicle until the host ends the job.
	EXPECT_TRUE(client.Sent().empty());
}

TEST_F(EngineTest, TheHostTellsWhenAJobWaitsForTheNextTurn) {
	TestLink host(true);
	ASSERT_TRUE(host.connected());
	StartGame(16, &host.link);
	players[0]->vehicle_data[V_TANK].max_speed = 3;
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->dir = 2;
	engine->AddMoveJob(Offset(2, 2), Offset(5, 2), false, false, false);
	RunJobs();
	EXPECT_EQ(tank->posX, 3);
	// With 3 points only one field of 2 can be paid. The second step is announced but not carried
	// out; the last message then gives the field of the wait, 35, and the job's target, 37.
	EXPECT_EQ(host.Sent(), std::vector<std::string>({"4:34#35#0", "3:2#2#3#2#0", "4:35#36#0", "8:35#37#0"}));
	host.Forget();
	tank->RefreshData();
	tank->mjob->end_for_turn = 0;
	EXPECT_TRUE(engine->ResumeMoveJobs());
	RunJobs();
	// 3 fresh points and the 1 kept back pay for both fields left.
	EXPECT_EQ(tank->posX, 5);
	EXPECT_EQ(tank->data.speed, 0);
	EXPECT_EQ(host.Sent().front(), "15:35#1#0");
}

TEST_F(EngineTest, AClientAsksTheHostToResumeItsWaitingJobs) {
	TestLink client(false);
	StartGame(16, &client.link);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	MoveJob* const job = engine->AddMoveJob(Offset(2, 2), Offset(5, 2), true, false, true);
	ASSERT_NE(job, nullptr);
	// The job was made suspended; clearing the mark lets ResumeMoveJobs pick it up.
	job->suspended = 0;
	EXPECT_TRUE(engine->ResumeMoveJobs());
	EXPECT_EQ(client.Sent(), std::vector<std::string>({"14:34#0"}));
	EXPECT_EQ(tank->mjob, nullptr);
	EXPECT_TRUE(job->finished);
	// The local job ended when the host was asked, so a second call finds nothing to resume and
	// does not ask again.
	EXPECT_FALSE(engine->ResumeMoveJobs());
}

TEST_F(EngineTest, RunDropsReceivedMessagesItCannotApplyYet) {
	TestLink client(false);
	StartGame(16, &client.link);
	// The link is closed and the message has neither type nor text set. Run must still empty the
	// queue, or such messages would pile up.
	client.link.state = TCP_STATE_CLOSED;
	client.link.AppendReceived(new GameMessage());
	engine->Run();
	EXPECT_EQ(client.link.ReceivedCount(), 0);
}

}  // namespace
