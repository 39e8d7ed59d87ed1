// A vehicle's services below the screens: loading and putting out, supply and repair,
// mines, reaction fire, the infiltrator's work and the transfer arithmetic.
#include <cmath>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/unit_types.h"
#include "core/utilities.h"
#include "tests/world/engine_fixture.h"
#include "world/attack_job.h"
#include "world/auto_survey.h"
#include "world/base.h"

namespace {

/// The engine world with the mine types set and restored, and helpers for carriers.
class VehicleServicesTest : public EngineWorld {
protected:
	// The mine types are globals of the whole program. They are saved here and put back in
	// TearDown, because a test may point them elsewhere: the sea layer's test sets the land type
	// to B_ROAD and then to 99, which would otherwise leak into the tests after it.
	void SetUp() override {
		EngineWorld::SetUp();
		saved_land_mine = gLandMineType;
		saved_sea_mine = gSeaMineType;
		gLandMineType = B_MINE;
		gSeaMineType = B_MINE;
	}
	void TearDown() override {
		// The third player has to go before the base class tears its world down, since the
		// clean-up still reads the map's fields and gGame. His units leave the fields first, then
		// he leaves the game's list, and only then is he deleted, so neither keeps a pointer to
		// him.
		if (third) {
			third->ClearUnitsFromMap(map->fields, map->size * map->size);
			gGame->RemovePlayer(third);
			delete third;
			third = nullptr;
		}
		gLandMineType = saved_land_mine;
		gSeaMineType = saved_sea_mine;
		EngineWorld::TearDown();
	}
	/// A vehicle of the type on x, y turned into a carrier of the store kind and capacity.
	Vehicle* Carrier(int type, int x, int y, int store_kind, int capacity, int player = 0) {
		Vehicle* const carrier = Drive(type, x, y, player);
		carrier->data.store_kind = store_kind;
		carrier->data.max_cargo = capacity;
		// For a carrier the cargo is a count of units on board: each one loaded adds 1, each one
		// put out takes 1 away. Zero therefore matches the empty list of stored vehicles, which is
		// created below only where the vehicle has none yet.
		carrier->data.cargo = 0;
		if (!carrier->stored_vehicles) carrier->stored_vehicles = new PointerList<Vehicle>();
		return carrier;
	}
	/// A third player with his maps, in the game's list after the other two.
	Player* AddThirdPlayer() {
		// Being added last puts him behind players 0 and 1 in the list. The reaction fire test
		// needs this order to show that an enemy without a sentry does not end the search.
		third = new Player("Green", nullptr, 2);
		third->InitMaps(map->size);
		gGame->players.Add(third);
		return third;
	}
	/// Does the player's list hold the vehicle.
	static bool Lists(const Player* player, const Vehicle* vehicle) {
		// This follows the owner's chain and not the map, so a unit riding in a carrier is still
		// found. It answers who owns a vehicle, not where it stands.
		for (const Vehicle* v = player->vehicles; v; v = v->next) {
			if (v == vehicle) return true;
		}
		return false;
	}
	/// Does one of the player's ground sentry entries name the vehicle.
	static bool OnSentry(const Player* player, const Vehicle* vehicle) {
		for (int i = 0; i < player->sentries_ground->count; i++) {
			if (player->sentries_ground->Get(i)->vehicle == vehicle) return true;
		}
		return false;
	}
	/// An armed tank of the player on sentry duty on x, y.
	Vehicle* Sentry(int x, int y, int player) {
		Vehicle* const tank = Drive(V_TANK, x, y, player);
		// The flag alone lists nothing: UpdateSentryLists reads it and adds or removes the entry.
		// A test that changes wachpost by hand has to call it again before it expects a difference
		// in who fires.
		tank->wachpost = 1;
		tank->UpdateSentryLists();
		return tank;
	}

	// Owned by the fixture and null unless AddThirdPlayer ran, which is how TearDown knows whether
	// there is anything to remove.
	Player* third = nullptr;
	int saved_land_mine = 0;
	int saved_sea_mine = 0;
};

// The carrier stands on 4, 4 in every case, so 5, 4 and the diagonal 5, 5 are neighbours and 6, 4
// is one field too far. Store kind 4 takes the tank and kind 5 takes infantry instead. CanLoad is
// asked first and StoreVehicle called afterwards regardless, which proves that the order repeats
// the checks and does not rely on the caller.
TEST_F(VehicleServicesTest, ATransporterLoadsOnlyANeighbourOfItsOwnerThatItCanCarry) {
	StartGame(12);
	SetTerrain(5, 5, T_WATER);
	const struct {
		const char* what;
		int carrier_type, store_kind, capacity, cargo;
		int unit_type, x, y, owner;
		bool busy_building, walker;
		bool loads;
	} cases[] = {
		{"tank beside a ground transporter", V_HOVER, 4, 2, 0, V_TANK, 5, 4, 0, false, false, true},
		{"full transporter", V_HOVER, 4, 2, 2, V_TANK, 5, 4, 0, false, false, false},
		{"two fields away", V_HOVER, 4, 2, 0, V_TANK, 6, 4, 0, false, false, false},
		{"ship beside a ground transporter", V_HOVER, 4, 2, 0, V_BOAT, 5, 5, 0, false, false, false},
		{"ship beside an air transporter", V_PLANE, 4, 2, 0, V_BOAT, 5, 5, 0, false, false, true},
		{"tank for an infantry carrier", V_HOVER, 5, 2, 0, V_TANK, 5, 4, 0, false, false, false},
		{"infantry for an infantry carrier", V_HOVER, 5, 2, 0, V_WALKER, 5, 4, 0, false, true, true},
		{"unit at work on a building", V_HOVER, 4, 2, 0, V_CONSTRUCTOR, 5, 4, 0, true, false, false},
		{"another player's tank", V_HOVER, 4, 2, 0, V_TANK, 5, 4, 1, false, false, false},
	};
	for (const auto& c : cases) {
		Vehicle* const carrier = Carrier(c.carrier_type, 4, 4, c.store_kind, c.capacity);
		// The full transporter gets the number 2 without two units in its list; the refusal rests
		// on the count against the capacity.
		carrier->data.cargo = c.cargo;
		Vehicle* const unit = Drive(c.unit_type, c.x, c.y, c.owner);
		unit->is_building = c.busy_building ? 1 : 0;
		const int offset = Offset(c.x, c.y);
		EXPECT_EQ(c.loads, carrier->CanLoad(offset)) << c.what;
		// The order as another computer might send it goes through the same tests.
		carrier->StoreVehicle(offset);
		EXPECT_EQ(c.loads, unit->loaded == 1) << c.what;
		EXPECT_EQ(c.loads ? nullptr : unit, Field(c.x, c.y).vehicle) << c.what;
		EXPECT_EQ(c.cargo + (c.loads ? 1 : 0), carrier->data.cargo) << c.what;
		// All cases share one map, so each must leave it empty. A refused unit still stands on its
		// field and is destroyed by itself, while a loaded one is off the map and goes with its
		// carrier on the next line.
		if (!c.loads) engine->DestroyObject(offset, false);
		engine->DestroyObject(Offset(4, 4), c.carrier_type == V_PLANE);
		EXPECT_EQ(nullptr, Field(c.x, c.y).vehicle) << c.what;
	}
}

// The carrier has room for three and holds at most two throughout, so every refusal here comes
// from the state of the unit and not from a lack of space.
TEST_F(VehicleServicesTest, ABusyUnitStaysAndALoadedUnitLeavesItsSelectionSentryAndSurvey) {
	StartGame(12);
	Vehicle* const carrier = Carrier(V_HOVER, 4, 4, 4, 3);
	Vehicle* const busy = Drive(V_TANK, 5, 4);
	// Only the flag is set, with no move job behind it, so the flag by itself must be enough to
	// keep the unit on its field.
	busy->mj_active = 1;
	carrier->StoreVehicle(Offset(5, 4));
	EXPECT_EQ(busy, Field(5, 4).vehicle);
	EXPECT_EQ(0, busy->loaded);
	EXPECT_EQ(0, carrier->data.cargo);

	Vehicle* const sentry = Sentry(3, 4, 0);
	ASSERT_TRUE(OnSentry(players[0], sentry));
	// Selection is kept in two places, the game's pointer and the vehicle's own flag. Loading has
	// to clear both, or the game would go on treating a unit that is off the map as the selected
	// one.
	gGame->selected_vehicle = sentry;
	sentry->selected = 1;
	carrier->StoreVehicle(Offset(3, 4));
	EXPECT_EQ(1, sentry->loaded);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	EXPECT_EQ(0, sentry->selected);
	EXPECT_EQ(0, sentry->wachpost);
	EXPECT_FALSE(OnSentry(players[0], sentry));
	EXPECT_TRUE(Lists(players[0], sentry));  // it rides in the carrier, still the owner's

	Vehicle* const surveyor = Drive(V_SURVEYOR, 4, 3);
	surveyor->auto_job = new AutoSurveyJob(surveyor);
	carrier->StoreVehicle(Offset(4, 3));
	EXPECT_EQ(1, surveyor->loaded);
	EXPECT_EQ(nullptr, surveyor->auto_job);
	EXPECT_EQ(2, carrier->data.cargo);

	// A unit in the middle of its shot stays as well, with no move job too: its attack job
	// still turns it and fires from its field.
	Vehicle* const gunner = Drive(V_TANK, 5, 5);
	// Without this the refusal below could come from a move job, and the test would say nothing
	// about the attacking flag.
	ASSERT_EQ(nullptr, gunner->mjob);
	gunner->attacking = 1;
	carrier->StoreVehicle(Offset(5, 5));
	EXPECT_EQ(gunner, Field(5, 5).vehicle);
	EXPECT_EQ(0, gunner->loaded);
	EXPECT_EQ(2, carrier->data.cargo);
}

// CanExitTo is asked with a vehicle type and not with a stored unit, so nothing has to be loaded
// for the table. The carrier on 4, 4 has water to one side, coast to the other and rock on 4, 5,
// and a tank and a building stand on two of its diagonals.
TEST_F(VehicleServicesTest, AStoredUnitLeavesOnlyOntoAFieldItsMovementAllows) {
	StartGame(12);
	SetTerrain(5, 4, T_WATER);
	SetTerrain(3, 4, T_COAST);
	SetTerrain(4, 5, T_ROCK);
	Vehicle* const carrier = Carrier(V_PLANE, 4, 4, 4, 4);
	Drive(V_TANK, 3, 3);
	Build(B_SMALL, 5, 5);
	const struct {
		int type, x, y;
		bool exits;
	} cases[] = {
		{V_BOAT, 5, 4, true},   {V_BOAT, 3, 4, false},  {V_BOAT, 4, 3, false},  // open water only
		{V_TANK, 4, 3, true},   {V_TANK, 3, 4, false},  {V_TANK, 5, 4, false},  // land only
		{V_TANK, 4, 5, false},  {V_TANK, 3, 3, false},  {V_TANK, 5, 5, false},  // rock, a unit, a building
		{V_HOVER, 3, 4, true},  {V_HOVER, 5, 4, true},  {V_HOVER, 4, 5, false},
		{V_PLANE, 5, 5, true},  {V_PLANE, 4, 4, false}, {V_PLANE, 6, 4, false},  // own field, too far
		{V_TANK, -1, 4, false},
	};
	for (const auto& c : cases) {
		// The case with x = -1 is handed over as the plain offset -1 without going through Offset,
		// so that the method really receives a value below the map.
		const int offset = c.x < 0 ? -1 : Offset(c.x, c.y);
		EXPECT_EQ(c.exits, carrier->CanExitTo(offset, VType(c.type))) << c.type << " " << c.x << "," << c.y;
	}
	// On a map of 12 by 12 the offsets run from 0 to 143, so 144 is the first one past the end. A
	// plane is asked about because terrain cannot be the reason for the refusal.
	EXPECT_FALSE(carrier->CanExitTo(map->size * map->size, VType(V_PLANE)));
	Drive(V_PLANE, 3, 3);
	EXPECT_FALSE(carrier->CanExitTo(Offset(3, 3), VType(V_PLANE)));
}

TEST_F(VehicleServicesTest, AUnitPutOutHasNoShotsDrawsFireAndIsAnnounced) {
	TestLink link(true);
	StartGame(12, &link.link);
	Vehicle* const carrier = Carrier(V_HOVER, 4, 4, 4, 2);
	Vehicle* const tank = Drive(V_TANK, 5, 4);
	carrier->StoreVehicle(Offset(5, 4));
	ASSERT_EQ(1, tank->loaded);
	// The count is taken after the loading and the set-up, so it shows that none of the refused
	// calls below sends anything. Each has one thing wrong: with one unit on board index 0 is the
	// only valid one, 4, 5 is a free neighbour, 12 x 12 + 3 = 147 lies past the last offset 143,
	// and 3, 3 is in reach but taken.
	SeeAll(players[1]);
	Sentry(7, 5, 1);
	const size_t sent_before = link.Sent().size();
	// Out of range of the list, off the map, onto a taken field: nothing changes.
	carrier->ExitVehicleTo(1, Offset(4, 5), false);
	carrier->ExitVehicleTo(-1, Offset(4, 5), false);
	carrier->ExitVehicleTo(0, map->size * map->size + 3, true);
	carrier->ExitVehicleTo(0, -20, true);
	Drive(V_TANK, 3, 3);
	carrier->ExitVehicleTo(0, Offset(3, 3), true);
	EXPECT_EQ(1, tank->loaded);
	EXPECT_EQ(1, carrier->data.cargo);
	EXPECT_EQ(sent_before, link.Sent().size());

	// This flag and the two shots are set so that their clearing can be seen. The successful exit
	// must end the carrier's choosing mode and leave the unit without a shot for the moment.
	carrier->activating_vehicle = 1;
	tank->data.shots = 2;
	// The field 5, 5 is two away from the enemy sentry on 7, 5, just within the tank's range of 2,
	// while the carrier on 4, 4 is three away. The shot counted below is therefore drawn by the
	// unit that came out.
	carrier->ExitVehicleTo(0, Offset(5, 5), false);
	EXPECT_EQ(0, tank->loaded);
	EXPECT_EQ(tank, Field(5, 5).vehicle);
	EXPECT_EQ(5, tank->posX);
	EXPECT_EQ(5, tank->posY);
	EXPECT_EQ(0, tank->data.shots);
	EXPECT_EQ(0, carrier->data.cargo);
	EXPECT_EQ(0, carrier->activating_vehicle);
	EXPECT_EQ(1, engine->attack_jobs->count);  // the enemy sentry fired at once
	const std::vector<std::string> sent = link.Sent();
	bool announced = false;
	// The message carries the field the unit was put on and then the carrier's field. All messages
	// sent are searched, so the test does not depend on where it falls among the others.
	for (const std::string& message : sent) announced = announced || message == "24:0#0#0#" + std::to_string(Offset(5, 5)) + "#" + std::to_string(Offset(4, 4)) + "#0#0";
	EXPECT_TRUE(announced);
}

// The lambdas capture by reference and read the engine when they are called. They can thus be
// written down before a game exists, and each works on the world its own pass of the loop has just
// started.
TEST_F(VehicleServicesTest, TheStatusLineIsRedrawnWhenAUnitLeavesItsFieldOrItsOwner) {
	// The status line names the unit under the mouse; whatever takes a unit off its field or
	// gives it to another player asks for it to be drawn again.
	const struct {
		const char* what;
		std::function<void(Vehicle& carrier, Vehicle& tank)> act;
	} cases[] = {
		{"loaded", [&](Vehicle& carrier, Vehicle&) { carrier.StoreVehicle(Offset(5, 4)); }},
		{"put out", [&](Vehicle& carrier, Vehicle&) {
			 carrier.StoreVehicle(Offset(5, 4));
			 // Loading has already asked for a redraw, so the flag is taken back here. Otherwise
			 // the case would pass even if putting the unit out did nothing.
			 gGame->status_dirty = false;
			 carrier.ExitVehicleTo(0, Offset(5, 5), true);
		 }},
		{"stolen", [&](Vehicle& carrier, Vehicle& tank) {
			 carrier.data.is_commando = 1;
			 ReceiveCommandoSuccess(carrier, Field(tank.posX, tank.posY), true);
		 }},
		{"destroyed", [&](Vehicle&, Vehicle&) { engine->DestroyObject(Offset(5, 4), false); }},
	};
	for (const auto& c : cases) {
		StartGame(12);
		Vehicle* const carrier = Carrier(V_HOVER, 4, 4, 4, 2);
		// The name is compared through std::string because comparing two char pointers would
		// compare addresses. Only the tank to be stolen belongs to the other player.
		Vehicle* const tank = Drive(V_TANK, 5, 4, c.what == std::string("stolen") ? 1 : 0);
		// Cleared after the units are placed and just before the action, so that only the action
		// can set it.
		gGame->status_dirty = false;
		c.act(*carrier, *tank);
		EXPECT_TRUE(gGame->status_dirty) << c.what;
		EndGame();
	}
}

// The inner carrier counts as one unit for the outer one, although it holds two itself. Destroying
// the outer one must remove four of the five vehicles from the owner's list, which leaves the
// bystander alone.
TEST_F(VehicleServicesTest, ATransporterInATransporterGoesWithAllItCarriesAndTheListStaysWhole) {
	StartGame(12);
	Vehicle* const outer = Carrier(V_HOVER, 4, 4, 4, 3);
	Vehicle* const inner = Carrier(V_HOVER, 5, 4, 4, 3);
	Vehicle* const tank = Drive(V_TANK, 6, 4);
	Vehicle* const walker = Drive(V_WALKER, 6, 5);
	Vehicle* const bystander = Drive(V_TANK, 1, 1);
	inner->StoreVehicle(Offset(6, 4));
	inner->StoreVehicle(Offset(6, 5));
	outer->StoreVehicle(Offset(5, 4));
	ASSERT_EQ(2, inner->data.cargo);
	ASSERT_EQ(1, outer->data.cargo);
	engine->DestroyObject(Offset(4, 4), false);
	int count = 0;
	for (const Vehicle* v = players[0]->vehicles; v; v = v->next) {
		// The pointers of the destroyed units are only compared and not followed, since what they
		// point to is gone. The outer carrier is covered by the count of 1 below.
		EXPECT_TRUE(v != inner && v != tank && v != walker);
		if (v->next) {
			EXPECT_EQ(v, v->next->prev);
		}
		count++;
	}
	EXPECT_EQ(1, count);
	EXPECT_EQ(bystander, players[0]->vehicles);
}

// The tank starts six columns from the sentries, out of their range of 2, and drives past them
// towards 9, 6. Both stand close enough together to reach it at nearly the same moment, so a
// single attack job shows that the first shot ends the search, and its source tells which sentry
// took it.
TEST_F(VehicleServicesTest, TheFirstSentryThatReachesTheFieldFiresOnceAndEndsTheMove) {
	StartGame(16);
	SeeAll(players[1]);
	Sentry(8, 4, 1);
	Sentry(8, 5, 1);
	Vehicle* const tank = Drive(V_TANK, 2, 4);
	MoveJob* const job = engine->AddMoveJob(Offset(2, 4), Offset(9, 6), false, false, false);
	ASSERT_NE(nullptr, job);
	RunJobs();
	EXPECT_EQ(1, engine->attack_jobs->count);
	EXPECT_EQ(nullptr, tank->mjob);
	EXPECT_EQ(0, tank->moving);
	// It stopped where the first sentry reached it (range 2), not at its destination.
	EXPECT_LE(8 - tank->posX, 2);
	EXPECT_NE(Offset(9, 6), Offset(tank->posX, tank->posY));
	const AttackJob* const shot = engine->attack_jobs->Get(0);
	EXPECT_EQ(Offset(8, 4), shot->src_offset);
}

// Each step changes one condition and keeps the earlier ones, so the order matters: scan is
// removed and restored, the target becomes a submarine, the field is detected, and last the weapon
// is changed to one that reaches it. A step moved elsewhere would be refused or accepted for
// another reason.
TEST_F(VehicleServicesTest, ReactionFireAsksSightThreatAndScanOfEveryEnemyInTurn) {
	StartGame(16);
	Player* const green = AddThirdPlayer();
	SeeAll(green);
	// Only the third player covers the field: the second is passed over, the third fires.
	Vehicle* const watcher = engine->AddVehicle(6, 7, VType(V_TANK), green, true, false);
	watcher->wachpost = 1;
	watcher->UpdateSentryLists();
	watcher->UpdateSentryLists();  // a second call lists it once
	EXPECT_EQ(1, green->sentries_ground->count);
	Vehicle* const target = Drive(V_TANK, 6, 5, 0);
	// The shot is taken back and the sentry ready again for the next case.
	const auto take_back = [&] {
		DeleteAttackJobs(*engine);
		watcher->attacking = 0;
	};
	EXPECT_TRUE(target->TriggerReactionFire());
	ASSERT_EQ(1, engine->attack_jobs->count);
	EXPECT_EQ(Offset(6, 7), engine->attack_jobs->Get(0)->src_offset);
	take_back();

	// Threat without scan draws nothing; a submarine outside detection draws nothing.
	std::memset(green->scan_map, 0, size_t(green->map_size));
	EXPECT_FALSE(target->TriggerReactionFire());
	SeeAll(green);
	target->data.stealth_b = 1;
	EXPECT_FALSE(target->TriggerReactionFire());
	green->detect_map_b[Offset(6, 5)] = 1;
	EXPECT_FALSE(target->TriggerReactionFire());  // seen, but a gun cannot reach under water
	watcher->data.attack_kind = 2;
	EXPECT_TRUE(target->TriggerReactionFire());
	take_back();
	// Off duty: nobody fires.
	watcher->wachpost = 0;
	watcher->UpdateSentryLists();
	EXPECT_FALSE(target->TriggerReactionFire());
	EXPECT_EQ(0, engine->attack_jobs->count);
}

// Both players see the whole map, so sight cannot explain why the first call fires nothing. The
// own tank on 6, 5 is two fields from the sentry, a distance at which the sentry of the test above
// does fire at an enemy.
TEST_F(VehicleServicesTest, ReactionFireNeverShootsAtItsOwnPlayersUnits) {
	StartGame(16);
	SeeAll(players[0]);
	SeeAll(players[1]);
	// The red sentry covers both fields; red's own tank drives into its reach, then blue's.
	Sentry(6, 7, 0);
	Vehicle* const own = Drive(V_TANK, 6, 5, 0);
	EXPECT_FALSE(own->TriggerReactionFire());
	EXPECT_EQ(0, engine->attack_jobs->count);
	Vehicle* const enemy = Drive(V_TANK, 7, 6, 1);
	EXPECT_TRUE(enemy->TriggerReactionFire());
	ASSERT_EQ(1, engine->attack_jobs->count);
	EXPECT_EQ(Offset(6, 7), engine->attack_jobs->Get(0)->src_offset);
	EXPECT_EQ(Offset(7, 6), engine->attack_jobs->Get(0)->dest_offset);
}

// The arrangements are not undone between cases: each builds on the state the one before it left.
// The tank stays short of ammunition and hits from the second case on, so the later refusals come
// from the truck's metal, the movement or the attack. Reordering the rows would change what they
// test.
TEST_F(VehicleServicesTest, SupplyAndRepairServeOnlyAnOwnIdleNeighbourThatNeedsIt) {
	StartGame(12);
	Vehicle* const truck = Drive(V_CONSTRUCTOR, 4, 4);
	truck->data.cargo = 2;
	Vehicle* const tank = Drive(V_TANK, 5, 4);
	Vehicle* const plane = Drive(V_PLANE, 3, 4);
	Drive(V_TANK, 4, 5, 1);
	Vehicle* const far_tank = Drive(V_TANK, 6, 4);
	// The plane needs a weapon and room for ammunition, or the landed case would find nothing to
	// supply.
	plane->data.attack_kind = 3;
	plane->data.max_ammo = 4;
	const struct {
		const char* what;
		std::function<void()> arrange;
		int offset;
		bool supply, repair;
	} cases[] = {
		{"tank with ammunition and hits full", [&] {}, Offset(5, 4), false, false},
		{"tank short of both", [&] { tank->data.ammo = 3; tank->data.hit_points = 5; }, Offset(5, 4), true, true},
		{"truck with 1 metal left", [&] { truck->data.cargo = 1; }, Offset(5, 4), false, false},
		{"moving tank", [&] { truck->data.cargo = 2; tank->moving = 1; }, Offset(5, 4), false, false},
		{"attacking tank", [&] { tank->moving = 0; tank->attacking = 1; }, Offset(5, 4), false, false},
		{"plane in the air", [&] { tank->attacking = 0; plane->data.ammo = 0; plane->data.hit_points = 1; }, Offset(3, 4), false, false},
		{"landed plane", [&] { plane->flight_height = 0; }, Offset(3, 4), true, true},
		{"itself", [&] { truck->data.max_ammo = 5; truck->data.attack_kind = 1; truck->data.hit_points = 1; }, Offset(4, 4), false, false},
		{"another player's tank", [&] { Field(4, 5).vehicle->data.ammo = 0; Field(4, 5).vehicle->data.hit_points = 1; }, Offset(4, 5), false, false},
		{"two fields away", [&] { far_tank->data.ammo = 0; far_tank->data.hit_points = 1; }, Offset(6, 4), false, false},
		{"off the map", [&] {}, -1, false, false},
	};
	for (const auto& c : cases) {
		c.arrange();
		EXPECT_EQ(c.supply, truck->CanSupply(c.offset)) << c.what;
		EXPECT_EQ(c.repair, truck->CanRepair(c.offset)) << c.what;
	}
	// An own gun building takes ammunition; an unarmed one only repairs.
	Building* const gun = Build(B_SMALL, 5, 3);
	gun->data.attack_kind = 1;
	gun->data.max_ammo = 6;
	gun->data.ammo = 2;
	EXPECT_TRUE(truck->CanSupply(Offset(5, 3)));
	EXPECT_FALSE(truck->CanRepair(Offset(5, 3)));
	gun->data.attack_kind = 0;
	gun->data.hit_points = 3;
	EXPECT_FALSE(truck->CanSupply(Offset(5, 3)));
	EXPECT_TRUE(truck->CanRepair(Offset(5, 3)));
}

// The layer's cargo counts its mines. Laying takes it from 2 to 1 and clearing brings it back to
// 2, while a refused call leaves it alone, so the cargo shows whether anything happened.
TEST_F(VehicleServicesTest, AMineLayerLaysOneMinePerFieldAndClearsOnlyItsOwnLeavingTheRoad) {
	TestLink link(false);
	StartGame(12, &link.link);
	Vehicle* const layer = Drive(V_CONSTRUCTOR, 4, 4);
	layer->data.can_lay_mines = 1;
	layer->data.max_cargo = 3;
	layer->data.cargo = 0;
	layer->LayMine();
	EXPECT_EQ(nullptr, Field(4, 4).base_building);  // no mines on board

	layer->data.cargo = 2;
	// The road is there before the mine. Laying must move it to base_building_under and clearing
	// must bring it back up; if the slot were simply overwritten, the road would be lost from the
	// field.
	Build(B_ROAD, 4, 4);
	layer->LayMine();
	Building* const mine = Field(4, 4).base_building;
	ASSERT_NE(nullptr, mine);
	EXPECT_TRUE(mine->data.is_explosive_mine);
	EXPECT_EQ(players[0], mine->owner);
	EXPECT_EQ(1, layer->data.cargo);
	ASSERT_NE(nullptr, Field(4, 4).base_building_under);
	EXPECT_TRUE(Field(4, 4).base_building_under->data.is_road);
	EXPECT_EQ("19:4#4#" + std::to_string(B_MINE) + "#0", link.Sent().back());  // a client tells the host
	layer->LayMine();  // a second mine on the same field is refused
	EXPECT_EQ(1, layer->data.cargo);

	layer->ClearMine();
	EXPECT_EQ(2, layer->data.cargo);
	ASSERT_NE(nullptr, Field(4, 4).base_building);
	EXPECT_TRUE(Field(4, 4).base_building->data.is_road);
	EXPECT_EQ(nullptr, Field(4, 4).base_building_under);
	EXPECT_EQ("31:" + std::to_string(Offset(4, 4)), link.Sent().back());
	int mines = 0;
	// The field alone would not prove that the mine is gone, since the owner keeps his buildings
	// in a list of their own. The mine has to be out of both.
	for (const Building* b = players[0]->buildings; b; b = b->next) mines += b->data.is_explosive_mine;
	EXPECT_EQ(0, mines);

	// An enemy mine stays; a full layer clears nothing.
	engine->AddBuilding(5, 5, BType(B_MINE), players[1], true);
	engine->MoveVehicle(4, 4, 5, 5, true, false);
	ASSERT_EQ(layer, Field(5, 5).vehicle);
	// With 1 of 3 on board there is room for another mine, so the owner is what keeps this one in
	// the ground.
	layer->data.cargo = 1;
	layer->ClearMine();
	EXPECT_NE(nullptr, Field(5, 5).base_building);
	EXPECT_EQ(1, layer->data.cargo);
}

TEST_F(VehicleServicesTest, ASeaLayerLaysTheSeaTypeAndAMissingTypeLaysNothing) {
	StartGame(12);
	SetTerrain(4, 4, T_WATER);
	Vehicle* const boat = Drive(V_BOAT, 4, 4);
	boat->data.cargo = 2;
	boat->data.max_cargo = 2;
	// The sea type still names the mine from SetUp. If the boat read the land type it would lay a
	// road, and the comparison of types below would show it.
	gLandMineType = B_ROAD;  // the land type must not be taken
	boat->LayMine();
	ASSERT_NE(nullptr, Field(4, 4).base_building);
	EXPECT_EQ(BType(B_MINE), Field(4, 4).base_building->typ);
	Vehicle* const tank = Drive(V_TANK, 6, 6);
	tank->data.cargo = 2;
	tank->LayMine();  // the land mine index names no mine
	EXPECT_EQ(nullptr, Field(6, 6).base_building);
	gLandMineType = 99;
	tank->LayMine();
	EXPECT_EQ(nullptr, Field(6, 6).base_building);
	// Checked after both attempts, with an index that names a road and with 99: a failed laying
	// must not use up a mine.
	EXPECT_EQ(2, tank->data.cargo);
}

TEST_F(VehicleServicesTest, ADetectorMarksTheMinesAroundItAndNothingAcrossTheEdge) {
	StartGame(12);
	// This mine catches a search that steps by offset alone. On a 12-wide map numbered row by row,
	// 0, 4 is 48, and the step down and to the left gives 48 + 12 - 1 = 59, which is 11, 4 on the
	// far side.
	Building* const right_edge = engine->AddBuilding(11, 4, BType(B_MINE), players[1], true);
	Building* const near = engine->AddBuilding(1, 5, BType(B_MINE), players[1], true);
	Building* const own = engine->AddBuilding(0, 3, BType(B_MINE), players[0], true);
	Building* const far = engine->AddBuilding(2, 4, BType(B_MINE), players[1], true);
	// The marks are taken off after all four mines are placed, so whatever is marked later was
	// marked by the detector.
	for (Building* mine : {right_edge, near, own, far}) mine->detected = false;
	Vehicle* const detector = Drive(V_TANK, 0, 4);
	detector->DetectMines();
	EXPECT_FALSE(right_edge->detected);
	EXPECT_TRUE(near->detected);
	EXPECT_TRUE(own->detected);
	EXPECT_FALSE(far->detected);
}

// The chance depends on the rank alone, so a bare vehicle with no owner and no world is enough.
// The chances are percentages and do not rise all the way: disabling peaks at 100 with rank 4 and
// drops to 90 with rank 5. Ranks -1 and 6 must give 0, so the rank has to be checked before it is
// used as an index.
TEST(CommandoChanceTest, TheRankTableGivesEachChanceAndNothingOutsideIt) {
	VehicleType type;
	Vehicle commando(&type, nullptr);
	const struct {
		int rank, steal, disable;
	} cases[] = {{0, 20, 80}, {1, 30, 90}, {2, 50, 95}, {3, 75, 98}, {4, 80, 100}, {5, 80, 90}, {6, 0, 0}, {-1, 0, 0}};
	for (const auto& c : cases) {
		commando.commando_rank = c.rank;
		EXPECT_EQ(c.steal, commando.CalcCommandoChance(true)) << c.rank;
		EXPECT_EQ(c.disable, commando.CalcCommandoChance(false)) << c.rank;
	}
}

/// A world with an infiltrator of the first player on 4, 4.
class CommandoTest : public VehicleServicesTest {
protected:
	void SetUp() override {
		VehicleServicesTest::SetUp();
		StartGame(12);
		commando = Drive(V_WALKER, 4, 4);
		commando->data.is_commando = 1;
		commando->data.stealth_a = 1;
		// Each attempt costs a shot, so 50 leaves enough for the loops of 20 and 30 attempts in
		// the tests below.
		commando->data.shots = 50;
		commando->data.max_shots = 50;
		// Success is drawn at random. A fixed seed makes a run repeat the same draws with the same
		// C library.
		std::srand(7);
	}
	Vehicle* commando = nullptr;
};

// A tank that is not disabled already counts as a target for stealing. The method only says
// whether an attempt may be made, not whether it can succeed; the building on 5, 5 may be disabled
// but not stolen.
TEST_F(CommandoTest, OnlyAnEnemyNeighbourIsATargetAndPlanesNeverAre) {
	Drive(V_TANK, 5, 4, 1);
	Drive(V_TANK, 3, 4, 0);
	Drive(V_PLANE, 4, 5, 1);
	Build(B_SMALL, 5, 5, 1);
	Drive(V_TANK, 6, 4, 1);
	const struct {
		int x, y;
		bool steal, disable;
	} cases[] = {{5, 4, true, true}, {3, 4, false, false}, {4, 5, false, false}, {5, 5, false, true},
		{6, 4, false, false}, {4, 4, false, false}};
	for (const auto& c : cases) {
		EXPECT_EQ(c.steal, commando->IsCommandoTarget(Offset(c.x, c.y), true)) << c.x << "," << c.y;
		EXPECT_EQ(c.disable, commando->IsCommandoTarget(Offset(c.x, c.y), false)) << c.x << "," << c.y;
	}
	EXPECT_FALSE(commando->IsCommandoTarget(-1, false));
	EXPECT_FALSE(commando->IsCommandoTarget(map->size * map->size, false));
}

TEST_F(CommandoTest, ARankFourDisableAlwaysWorksAndTheRankStopsAtFive) {
	commando->commando_rank = 4;
	for (int attempt = 0; attempt < 20; attempt++) {
		Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
		tank->data.speed = 8;
		tank->data.shots = 2;
		commando->CommandoOperation(Offset(5, 4), false);
		EXPECT_EQ(4, tank->disabled);
		EXPECT_EQ(0, tank->data.speed);
		EXPECT_EQ(0, tank->data.shots);
		EXPECT_EQ(5, commando->commando_rank);
		// The success has just raised the rank to 5, where the chance is 90 and not 100. Without
		// putting it back, the next attempts could fail and the loop would no longer prove
		// certainty.
		commando->commando_rank = 4;
		engine->DestroyObject(Offset(5, 4), false);
	}
	EXPECT_EQ(30, commando->data.shots);
	commando->commando_rank = 5;
	Drive(V_TANK, 5, 4, 1);
	int successes = 0;
	for (int attempt = 0; attempt < 200; attempt++) {
		// The same tank serves all 200 attempts. Its state is cleared and the single shot given
		// back each time, so that each attempt can be paid for and counted by itself.
		Field(5, 4).vehicle->disabled = 0;
		commando->data.shots = 1;
		commando->CommandoOperation(Offset(5, 4), false);
		successes += Field(5, 4).vehicle->disabled > 0;
		EXPECT_LE(commando->commando_rank, 5);
	}
	// About 180 successes are expected. The wide bounds let another random sequence pass, and
	// still tell 90 percent from certainty and from a much lower chance.
	EXPECT_GT(successes, 150);  // 90 % of 200
	EXPECT_LT(successes, 200);
}

TEST_F(CommandoTest, ARankThreeDisableLastsThreeRoundsAndStopsTheTanksMove) {
	commando->commando_rank = 3;
	Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
	tank->mjob = engine->AddMoveJob(Offset(5, 4), Offset(9, 4), false, false, false);
	ASSERT_NE(nullptr, tank->mjob);
	tank->mj_active = 1;
	// The pointer is kept because the tank lets go of its job when it is disabled. The job itself
	// is only marked as finished, so it can still be read below.
	MoveJob* const job = tank->mjob;
	// Seeding again right before the attempt keeps the draw independent of any random numbers used
	// while the world was set up.
	std::srand(1);
	commando->CommandoOperation(Offset(5, 4), false);
	// 98 %: with this seed the attempt succeeds.
	ASSERT_GT(tank->disabled, 0);
	EXPECT_EQ(3, tank->disabled);
	EXPECT_EQ(4, commando->commando_rank);
	EXPECT_EQ(nullptr, tank->mjob);
	EXPECT_EQ(1, job->finished);
	EXPECT_EQ(0, tank->mj_active);
}

TEST_F(CommandoTest, StealingATankThatIsNotDisabledFailsRevealsTheCommandoAndCostsTheShot) {
	Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
	commando->commando_rank = 4;
	for (int attempt = 0; attempt < 30; attempt++) {
		// All three states are reset for every attempt, so each failure has to reveal the commando
		// and end the stealing mode anew and cannot pass on what the last one left.
		commando->detected = 0;
		commando->detection_override = 0;
		commando->steal_active = 1;
		commando->CommandoOperation(Offset(5, 4), true);
		EXPECT_EQ(players[1], tank->owner);
		EXPECT_EQ(1, commando->detected);
		EXPECT_EQ(1, commando->detection_override);
		EXPECT_EQ(0, commando->steal_active);
	}
	// 30 failures from 50 shots leave 20: a failed attempt costs as much as a successful one, but
	// it does not raise the rank.
	EXPECT_EQ(20, commando->data.shots);
	EXPECT_EQ(4, commando->commando_rank);
}

TEST_F(CommandoTest, AStolenTankMovesToTheThiefsListsAndLeavesTheVictimsSentry) {
	TestLink link(true);
	// The game from SetUp has no link, so it is ended and a new one started with it. The old
	// commando goes with the old game, which is why the pointer is set again before it is used.
	EndGame();
	StartGame(12, &link.link);
	commando = Drive(V_WALKER, 4, 4);
	commando->data.is_commando = 1;
	commando->data.shots = 40;
	commando->commando_rank = 4;
	Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
	tank->wachpost = 1;
	tank->UpdateSentryLists();
	ASSERT_TRUE(OnSentry(players[1], tank));
	int attempts = 0;
	while (tank->owner != players[0] && attempts < 40) {
		// Disabled again before every attempt, because only a disabled tank can be stolen. At 80
		// percent a try may still fail, hence the loop; its limit of 40 matches the shots given
		// above.
		tank->disabled = 2;
		commando->CommandoOperation(Offset(5, 4), true);
		attempts++;
	}
	ASSERT_EQ(players[0], tank->owner);
	EXPECT_TRUE(Lists(players[0], tank));
	EXPECT_FALSE(Lists(players[1], tank));
	EXPECT_FALSE(OnSentry(players[1], tank));
	EXPECT_EQ(0, tank->wachpost);
	EXPECT_EQ(5, commando->commando_rank);
	bool announced = false;
	// The message names the commando's field first and the stolen tank's second.
	for (const std::string& m : link.Sent()) announced = announced || m == "36:1#" + std::to_string(Offset(4, 4)) + "#" + std::to_string(Offset(5, 4));
	EXPECT_TRUE(announced);
	// The tank is now its own: no more target.
	EXPECT_FALSE(commando->IsCommandoTarget(Offset(5, 4), true));
}

TEST_F(CommandoTest, ABuildingCanBeDisabledButNotStolen) {
	Building* const plant = Build(B_SMALL, 5, 5, 1);
	plant->data.shots = 3;
	commando->commando_rank = 4;
	commando->CommandoOperation(Offset(5, 5), true);  // no vehicle to steal there
	// The steal order is refused when the target is checked, before anything is drawn, so unlike a
	// failed attempt it costs no shot.
	EXPECT_EQ(50, commando->data.shots);
	commando->CommandoOperation(Offset(5, 5), false);
	EXPECT_EQ(4, plant->disabled);
	EXPECT_EQ(0, plant->data.shots);
	EXPECT_EQ(players[1], plant->owner);
}

TEST_F(CommandoTest, TheOperationChecksItsTargetAndShotAgain) {
	Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
	commando->commando_rank = 4;
	commando->data.shots = 0;
	// The mode must end even when the commando has no shot left, or the player would stay in
	// target selection with an order that cannot be carried out.
	commando->disable_active = 1;
	commando->CommandoOperation(Offset(5, 4), false);
	EXPECT_EQ(0, tank->disabled);
	EXPECT_EQ(0, commando->data.shots);
	EXPECT_EQ(0, commando->disable_active);
	commando->data.shots = 3;
	// The target drove away before the click, a far field, an offset off the map.
	for (const int offset : {Offset(6, 4), Offset(4, 6), -5, map->size * map->size + 1}) {
		commando->CommandoOperation(offset, false);
		EXPECT_EQ(3, commando->data.shots) << offset;
	}
	EXPECT_EQ(4, commando->commando_rank);
}

// A positive amount goes to the receiver and a negative one comes back. In the first row 50 is cut
// to the receiver's room, 50 - 45 = 5; in the second -46 is cut to the carrier's room, 50 - 30 =
// 20. In the third the carrier has room for 70, but the receiver holds only 45.
TEST(TransferArithmeticTest, TheAmountIsClampedInOrderAndTheGaugeNeverDividesByZero) {
	const struct {
		int amount, cargo, max_cargo, capacity, stored, expected;
	} clamps[] = {
		{50, 30, 50, 50, 45, 5},     // opens with what the receiver can take
		{-46, 30, 50, 50, 45, -20},  // back no further than the carrier's room
		{-50, 30, 100, 50, 45, -45},  // at most what the receiver holds
		{40, 30, 50, 100, 0, 30},    // at most the carrier's cargo
		{0, 0, 0, 0, 0, 0},
		{5, 0, 0, 0, 0, 0},
		{-5, 0, 0, 0, 0, 0},
	};
	for (const auto& c : clamps) {
		EXPECT_EQ(c.expected, ClampTransfer(c.amount, c.cargo, c.max_cargo, c.capacity, c.stored))
			<< c.amount << " " << c.cargo << "/" << c.max_cargo << " " << c.stored << "/" << c.capacity;
	}
	const struct {
		int stored, amount, capacity, length;
	} bars[] = {{0, 0, 0, 0}, {5, 3, 0, 0}, {45, 5, 50, 223}, {0, 25, 50, 111}, {10, -10, 50, 0}, {60, 0, 50, 223}, {-5, 0, 50, 0}};
	// The bar shows the store after the transfer, on a length of 223. For 0 + 25 of 50 that is
	// 111.5, cut to 111; 60 of 50 stops at 223, anything below zero gives 0, and so does a
	// capacity of zero, where the share cannot be worked out.
	for (const auto& c : bars) EXPECT_EQ(c.length, TransferBarLength(c.stored, c.amount, c.capacity)) << c.stored << "+" << c.amount << "/" << c.capacity;
	// Halves are rounded away from zero on both sides, so an amount and its opposite round to the
	// same size.
	EXPECT_EQ(-3, Round(-2.5));
	EXPECT_EQ(3, Round(2.5));
}

TEST_F(VehicleServicesTest, TransferGoesToAnAdjacentOwnReceiverOfTheSameMaterialAndIsCheckedAgainOnDone) {
	StartGame(12);
	Vehicle* const truck = Drive(V_CONSTRUCTOR, 4, 4);
	truck->data.store_kind = 1;
	truck->data.max_cargo = 50;
	truck->data.cargo = 30;
	Vehicle* const other = Drive(V_CONSTRUCTOR, 5, 4);
	other->data.store_kind = 1;
	other->data.max_cargo = 50;
	other->data.cargo = 45;
	Vehicle* const tanker = Drive(V_CONSTRUCTOR, 3, 4);
	tanker->data.store_kind = 2;
	Vehicle* const enemy = Drive(V_CONSTRUCTOR, 4, 5, 1);
	enemy->data.store_kind = 1;
	Building* const store = Build(B_SMALL, 3, 3);
	ASSERT_NE(nullptr, store->sub_base);
	store->sub_base->max_metal = 100;
	store->sub_base->metal = 10;
	const struct {
		int x, y;
		bool accepted;
	} cases[] = {{5, 4, true}, {3, 4, false}, {4, 5, false}, {3, 3, true}, {4, 4, false}, {6, 4, false}};
	for (const auto& c : cases) EXPECT_EQ(c.accepted, truck->CanTransferTo(&Field(c.x, c.y))) << c.x << "," << c.y;
	EXPECT_FALSE(truck->CanTransferTo(nullptr));
	// A field that is no part of the map has no position to compare with the truck's, so it must
	// be refused like the null pointer above.
	MapField stray;
	EXPECT_FALSE(truck->CanTransferTo(&stray));
	// The own field counts: a building under the truck's own field would.
	truck->data.store_kind = 3;
	EXPECT_FALSE(truck->CanTransferTo(&Field(3, 3)));  // no gold store in that sub-base
	store->sub_base->max_gold = 20;
	EXPECT_TRUE(truck->CanTransferTo(&Field(3, 3)));
	truck->data.store_kind = 1;

	// The other truck has room for 50 - 45 = 5, so only 5 of the 50 asked for move: 30 becomes 25
	// here and 45 becomes 50 there. The return value is the amount really moved, and callers
	// cannot assume it equals what they asked for.
	EXPECT_EQ(5, truck->ApplyTransfer(&Field(5, 4), 50));  // clamped again
	EXPECT_EQ(25, truck->data.cargo);
	EXPECT_EQ(50, other->data.cargo);
	// A negative amount loads from the store: its 10 metal go to the truck, 25 + 10 = 35, and
	// leave it empty.
	EXPECT_EQ(-10, truck->ApplyTransfer(&Field(3, 3), -10));
	EXPECT_EQ(35, truck->data.cargo);
	EXPECT_EQ(0, store->sub_base->metal);
	EXPECT_EQ(0, truck->ApplyTransfer(&Field(3, 3), 0));
	// The receiver drove away while the dialog was open: nothing moves.
	engine->MoveVehicle(5, 4, 6, 4, true, false);
	// The field is looked at again when the transfer is applied, so the truck that now stands on
	// 6, 4 is not reached through the field it was chosen on.
	EXPECT_EQ(0, truck->ApplyTransfer(&Field(5, 4), -3));
	EXPECT_EQ(35, truck->data.cargo);
	EXPECT_EQ(50, other->data.cargo);
}

}  // namespace
