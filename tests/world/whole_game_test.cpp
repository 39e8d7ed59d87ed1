// A whole game without a screen, every round ended through the engine as the game loop
// ends it: a base whose buildings join into sub-bases, a mine and a power plant that settle
// at the end of the round, a factory that finishes a tank, research centres that finish a
// step, a tank that fights the enemy over several turns and leaves rubble, an automatic
// surveyor, and the defeat of a player who lost his last building; first in simultaneous
// play, then in hot seat, where every player's turn begins on its own.
#include <gtest/gtest.h>

#include <string>

#include "core/language_pack.h"
#include "core/log.h"
#include "tests/world/base_fixture.h"
#include "world/attack_job.h"
#include "world/auto_survey.h"

namespace {

const int kEdge = 32;
const int kArmor = static_cast<int>(ResearchArea::Armor);
const int kHitpoints = static_cast<int>(ResearchArea::Hitpoints);

/// True when the game showed the message since the log was last restarted (the message
/// list reaches the debug log for now).
bool Told(const std::string& text) {
	return LogHas("(DD): " + text);
}

/// The message of a defeated player.
std::string DefeatOf(const std::string& name) {
	return T("Text~Multiplayer~Player") + " " + name + " " + T("Text~Comp~Defeated") + "!";
}

/// The first message of a turn: the round that begins.
std::string TurnStart(int round) {
	return T("Text~Comp~Turn_Start") + " " + std::to_string(round);
}

class WholeGameTest : public BaseTest {
protected:
	/// The base fixture's types on a map big enough for two bases, a battle and a surveyor.
	void SetUp() override {
		BaseTest::SetUp();
		EndGame();
		StartGame(kEdge);
	}
	/// Gives centres that started work to an area, as the research dialog does.
	static void Assign(Player* player, int area, int centres) {
		player->research[area].centres += centres;
		player->research_centres_unused -= centres;
	}
	/// Steps the engine until the running shots have struck.
	void PlayOutShots() {
		for (int tick = 0; tick < 100 && engine->attack_jobs->count > 0; tick++) Tick();
		EXPECT_EQ(0, engine->attack_jobs->count) << "a shot that never ends";
	}
	/// The player fires the tank at the field as long as it may this turn, each shot played
	/// out on the engine's ticks; the shots fired.
	int FireAtWill(Vehicle* tank, int x, int y) {
		int fired = 0;
		while (fired < 10 && tank->CanAttackObject(Offset(x, y), false)) {
			AddAttackJob(*engine, Offset(tank->posX, tank->posY), Offset(x, y), false, false, false, false, false);
			PlayOutShots();
			fired++;
		}
		return fired;
	}
	/// The player fires the turret once at the field when it has a shot left and reaches the
	/// field; true when it fired.
	bool FireTurret(Building* turret, int x, int y) {
		if (turret->data.shots <= 0 || !turret->IsInRange(Offset(x, y))) return false;
		AddAttackJob(*engine, Offset(turret->posX, turret->posY), Offset(x, y), false, false, false, true, false);
		PlayOutShots();
		return true;
	}
	/// Drives the vehicle of the field one field on and waits for the step.
	void DriveOneField(int x, int y, int x2, int y2) {
		ASSERT_NE(nullptr, engine->AddMoveJob(Offset(x, y), Offset(x2, y2), false, false, false));
		RunJobs();
		ASSERT_NE(nullptr, Field(x2, y2).vehicle);
	}
	/// The rest of the turn on the engine's ticks (surveyors drive on), then the local player
	/// ends his turn and the round ends; the log keeps only what the round's end told.
	void PlayOutRound(int ticks) {
		for (int tick = 0; tick < ticks; tick++) Tick();
		LogRestart();
		engine->EndPlayerTurn(gGame->active_player->number);
		engine->CheckEndRound();
	}
	/// The hot-seat turn switch as the game loop will make it: the next player takes the
	/// seat and his units are refreshed. Every player but the first has his base and
	/// research settled and his turn report now; the first one's turn begins with the end of
	/// the round, which settles his. The log keeps only what the switch told.
	void NextHotSeatTurn() {
		LogRestart();
		Game& game = *gGame;
		game.hot_seat_player = (game.hot_seat_player + 1) % game.players.count;
		Player* const player = game.players[game.hot_seat_player];
		game.active_player = player;
		const bool first = game.hot_seat_player == 0;
		if (!first) {
			if (player->base) player->base->EndTurn();
			player->DoResearch();
		}
		for (Vehicle* vehicle = player->vehicles; vehicle; vehicle = vehicle->next) vehicle->RefreshData();
		for (Building* building = player->buildings; building; building = building->next) {
			if (building->data.attack_kind != 0) building->RefreshData();
		}
		if (!first) {
			engine->MakeTurnReport();
		} else {
			engine->EndPlayerTurn(player->number);
			engine->CheckEndRound();
		}
	}
	/// The total metal the metal stores of the sub-base hold.
	static int StoredMetal(const SubBase* sub_base) {
		int metal = 0;
		for (int i = 0; i < sub_base->buildings.count; i++) {
			const Building* const member = sub_base->buildings[i];
			if (member->data.store_kind == 1) metal += member->data.cargo;
		}
		return metal;
	}
};

// Five rounds of simultaneous play, Red against Blue: Red's base forms and works, his tank
// destroys Blue's tank and block over three turns, his surveyor explores on its own, and
// Blue, left with a road, is told he is defeated but stays in the game.
TEST_F(WholeGameTest, SimultaneousRoundsBuildResearchFightAndSurvey) {
	Player* const red = players[0];
	Player* const blue = players[1];
	red->building_data[B_BIG_PLANT].oil_need = 1;

	// Red's base: a block of touching buildings becomes one sub-base with the totals of all.
	Building* const store = Place(2, 2, B_METAL_STORE);
	Building* const oil_store = Place(3, 2, B_OIL_STORE);
	Building* const mine = Place(4, 2, B_ORE_MINE);
	Building* const plant = Place(5, 2, B_BIG_PLANT);
	Building* const factory = Place(2, 3, B_FACTORY);
	Building* const lab = Place(3, 3, B_LAB);
	Building* const consumer = Place(4, 3, B_CONSUMER);
	Building* const second_lab = Place(2, 4, B_LAB);
	ASSERT_EQ(1, OwnBase().subbases.count);
	SubBase* s = store->sub_base;
	for (const Building* member : {oil_store, mine, plant, factory, lab, consumer, second_lab}) {
		EXPECT_EQ(s, member->sub_base) << member->name;
	}
	EXPECT_EQ(8, s->buildings.count);
	EXPECT_EQ(30, s->max_metal);
	EXPECT_EQ(30, s->max_oil);
	EXPECT_EQ(6, s->max_energy_prod);
	EXPECT_EQ(0, s->energy_prod);
	// A store beyond a road stands in a sub-base of its own: roads join none.
	Building* const road = Place(7, 2, B_ROAD);
	Building* const far_store = Place(8, 2, B_METAL_STORE);
	EXPECT_EQ(nullptr, road->sub_base);
	EXPECT_EQ(2, OwnBase().subbases.count);
	EXPECT_NE(s, far_store->sub_base);
	// A gold store built on the road replaces it and links both into one.
	Building* const link = Place(7, 2, B_GOLD_STORE);
	EXPECT_EQ(nullptr, Field(7, 2).base_building);
	ASSERT_EQ(1, OwnBase().subbases.count);
	s = OwnBase().subbases[0];
	EXPECT_EQ(s, far_store->sub_base);
	EXPECT_EQ(s, link->sub_base);
	EXPECT_EQ(s, store->sub_base);
	EXPECT_EQ(10, s->buildings.count);
	EXPECT_EQ(60, s->max_metal);
	EXPECT_EQ(30, s->max_gold);

	// Everything goes to work: 4 metal and 3 oil mined, 1 oil burnt, 2 energy used, a tank
	// owing 5 metal at 3 a turn, two research centres on hit points.
	mine->metal_prod = 4;
	mine->oil_prod = 3;
	GiveOrder(factory, 5, 3);
	for (Building* const building : {mine, plant, consumer, factory, lab, second_lab}) {
		ASSERT_TRUE(building->StartWork(false)) << building->name;
	}
	EXPECT_EQ(6, s->energy_prod);
	EXPECT_EQ(2, s->energy_need);
	EXPECT_EQ(1, s->oil_need);
	EXPECT_EQ(4, s->metal_prod);
	EXPECT_EQ(3, s->metal_need);
	EXPECT_EQ(2, red->research_centres);
	Assign(red, kHitpoints, 2);
	EXPECT_EQ(0, red->research_centres_unused);
	EXPECT_EQ(8, red->research[kHitpoints].points_left);

	// The armies: Red's tank and automatic surveyor; Blue's tank, a block and a road.
	Vehicle* const tank = engine->AddVehicle(16, 10, VType(V_TANK), red, true, false);
	Vehicle* const surveyor = engine->AddVehicle(4, 24, VType(V_SURVEYOR), red, true, false);
	Vehicle* const enemy = engine->AddVehicle(19, 10, VType(V_TANK), blue, true, false);
	Place(16, 12, B_SMALL, 1);
	Place(20, 14, B_ROAD, 1);
	ASSERT_TRUE(tank && surveyor && enemy);
	new AutoSurveyJob(surveyor);
	ASSERT_NE(nullptr, surveyor->auto_job);
	int surveyed = Marked(red->resource_map);
	EXPECT_EQ(9, surveyed);
	const int start_hit_points = red->vehicle_data[V_TANK].max_hit_points;

	// Round 1: Blue's tank comes one field closer; Red's tank fires both its shots at it and
	// may not fire a third.
	EXPECT_EQ(1, gGame->round);
	DriveOneField(19, 10, 18, 10);
	EXPECT_EQ(6, enemy->data.speed);
	EXPECT_EQ(2, FireAtWill(tank, 18, 10));
	EXPECT_EQ(8, enemy->data.hit_points);  // 8 damage less 2 armour, twice
	EXPECT_EQ(0, tank->data.shots);
	EXPECT_EQ(0, tank->data.speed);
	EXPECT_EQ(8, tank->data.ammo);
	PlayOutRound(400);

	// Round 2 begins: every unit of both players is refreshed, Red's base is settled.
	EXPECT_EQ(2, gGame->round);
	EXPECT_EQ(0, engine->end_turn_count);
	EXPECT_TRUE(Told(TurnStart(2)));
	EXPECT_EQ(8, tank->data.speed);
	EXPECT_EQ(2, tank->data.shots);
	EXPECT_EQ(8, enemy->data.speed);
	EXPECT_EQ(2, enemy->data.shots);
	EXPECT_EQ(1, s->metal);  // 4 mined, 3 paid to the factory
	EXPECT_EQ(s->metal, StoredMetal(s));
	EXPECT_EQ(2, s->oil);    // 3 mined, 1 burnt
	EXPECT_EQ(2, oil_store->data.cargo);
	EXPECT_TRUE(plant->is_working);
	EXPECT_TRUE(consumer->is_working);
	EXPECT_EQ(2, factory->build_list->Get(0)->metal_remaining);
	EXPECT_EQ(2, s->metal_need);
	EXPECT_TRUE(factory->is_working);
	EXPECT_EQ(6, red->research[kHitpoints].points_left);
	EXPECT_GT(Marked(red->resource_map), surveyed);
	surveyed = Marked(red->resource_map);

	// Round 2: two more hits destroy Blue's tank; rubble worth half its costs stays behind.
	EXPECT_EQ(2, FireAtWill(tank, 18, 10));
	EXPECT_EQ(nullptr, Field(18, 10).vehicle);
	EXPECT_EQ(nullptr, blue->vehicles);
	Building* const wreck = Field(18, 10).base_building;
	ASSERT_NE(nullptr, wreck);
	EXPECT_EQ(nullptr, wreck->owner);
	EXPECT_EQ(12, wreck->dirt_value);  // half of the tank's 24
	EXPECT_EQ(wreck, gGame->dirt);
	EXPECT_FALSE(blue->IsDefeated());  // his block still stands
	PlayOutRound(400);

	// Round 3 begins: the factory got its last 2 metal and finished the tank; the turn report
	// told it and emptied the report list.
	EXPECT_EQ(3, gGame->round);
	EXPECT_EQ(0, factory->build_list->Get(0)->metal_remaining);
	EXPECT_FALSE(factory->is_working);
	EXPECT_EQ(0, s->metal_need);
	EXPECT_EQ(3, s->metal);
	EXPECT_EQ(4, s->oil);
	EXPECT_TRUE(Told(TurnStart(3)));
	EXPECT_TRUE(Told("Tank " + T("Text~Comp~Finished") + "."));
	EXPECT_EQ(0, red->vehicle_reports->count);
	EXPECT_EQ(4, red->research[kHitpoints].points_left);
	EXPECT_FALSE(Told(DefeatOf("Blue")));
	EXPECT_GT(Marked(red->resource_map), surveyed);
	surveyed = Marked(red->resource_map);

	// Round 3: Blue's last building that counts falls; the road left does not keep him in.
	EXPECT_EQ(2, FireAtWill(tank, 16, 12));  // 10 hit points, no armour
	EXPECT_EQ(nullptr, Field(16, 12).top_building);
	Building* const ruin = Field(16, 12).base_building;
	ASSERT_NE(nullptr, ruin);
	EXPECT_EQ(nullptr, ruin->owner);
	EXPECT_EQ(15, ruin->dirt_value);  // half of the block's 30
	EXPECT_EQ(ruin, gGame->dirt);
	EXPECT_EQ(wreck, ruin->next);
	ASSERT_NE(nullptr, blue->buildings);
	EXPECT_TRUE(blue->buildings->data.is_road);
	EXPECT_TRUE(blue->IsDefeated());
	EXPECT_EQ(4, tank->data.ammo);
	PlayOutRound(400);

	// Round 4 begins: a single-player defeat is only told; Blue stays in the game.
	EXPECT_EQ(4, gGame->round);
	EXPECT_TRUE(Told(DefeatOf("Blue")));
	ASSERT_EQ(2, gGame->players.count);
	EXPECT_EQ(blue, gGame->players[1]);
	EXPECT_EQ(7, s->metal);
	EXPECT_EQ(2, red->research[kHitpoints].points_left);
	EXPECT_EQ(0.0, red->research[kHitpoints].level);
	EXPECT_GT(Marked(red->resource_map), surveyed);
	surveyed = Marked(red->resource_map);
	PlayOutRound(400);

	// Round 5 begins: the research step is done; Red's own tank values rise, Blue's and the
	// tank already built keep theirs; the next step costs more.
	EXPECT_EQ(5, gGame->round);
	EXPECT_EQ(0.1, red->research[kHitpoints].level);
	EXPECT_EQ(15, red->research[kHitpoints].points_left);
	EXPECT_TRUE(Told(T("Text~Comp~Research_Hitpoints")));
	EXPECT_EQ(0, red->research_finished);
	EXPECT_EQ(start_hit_points + 2, red->vehicle_data[V_TANK].max_hit_points);
	EXPECT_EQ(start_hit_points, blue->vehicle_data[V_TANK].max_hit_points);
	EXPECT_EQ(start_hit_points, tank->data.max_hit_points);
	EXPECT_TRUE(Told(DefeatOf("Blue")));
	EXPECT_EQ(2, gGame->players.count);
	EXPECT_EQ(11, s->metal);
	EXPECT_EQ(8, s->oil);
	EXPECT_GT(Marked(red->resource_map), surveyed);
	// The surveyor explored by itself and stands on its field.
	EXPECT_GE(Marked(red->resource_map), 30);
	EXPECT_EQ(surveyor, Field(surveyor->posX, surveyor->posY).vehicle);
}

// Five rounds of hot seat: each player's units, base and research wake when his own turn
// begins, the round ends when the first player's turn comes again, and Blue, who lost his
// last building, leaves the game with his units at the round's end.
TEST_F(WholeGameTest, HotSeatTurnsRefreshAndSettleEachPlayerWhenHisTurnBegins) {
	gGame->hot_seat = true;
	Player* const red = players[0];
	Player* const blue = players[1];
	// Red: a store and a mine of 2 metal, a turret, a tank. Blue: a store, a mine of 3 metal
	// and a research centre in one column, a tank out of the turret's reach.
	UnitData& turret_data = red->building_data[B_SMALL];
	turret_data.attack_kind = 1;
	turret_data.max_shots = 1;
	turret_data.max_ammo = 4;
	turret_data.range = 2;
	turret_data.damage = 3;
	Building* const turret = Place(6, 5, B_SMALL);
	Building* const red_store = Place(2, 2, B_METAL_STORE);
	Building* const red_mine = Place(3, 2, B_ORE_MINE);
	Place(12, 3, B_METAL_STORE, 1);
	Building* const blue_mine = Place(12, 4, B_ORE_MINE, 1);
	Building* const blue_lab = Place(12, 5, B_LAB, 1);
	red_mine->metal_prod = 2;
	blue_mine->metal_prod = 3;
	ASSERT_TRUE(red_mine->StartWork(false));
	ASSERT_TRUE(blue_mine->StartWork(false));
	ASSERT_TRUE(blue_lab->StartWork(false));
	Assign(blue, kArmor, 1);
	SubBase* const red_base = red_store->sub_base;
	SubBase* const blue_base = blue_mine->sub_base;
	ASSERT_EQ(1, blue->base->subbases.count);
	Vehicle* const tank = engine->AddVehicle(10, 4, VType(V_TANK), red, true, false);
	Vehicle* const enemy = engine->AddVehicle(6, 8, VType(V_TANK), blue, true, false);
	ASSERT_TRUE(tank && enemy);
	tank->data.damage = 12;  // one shot per building

	// Round 1, Red's turn: his tank drives one field.
	EXPECT_EQ(0, gGame->hot_seat_player);
	DriveOneField(10, 4, 11, 4);
	EXPECT_EQ(6, tank->data.speed);
	// Blue's turn begins: his base and research are settled, not Red's; Red's tank waits
	// for Red's next turn; the round goes on.
	NextHotSeatTurn();
	EXPECT_EQ(blue, gGame->active_player);
	EXPECT_EQ(1, gGame->hot_seat_player);
	EXPECT_EQ(1, gGame->round);
	EXPECT_TRUE(Told(TurnStart(1)));
	EXPECT_EQ(3, blue_base->metal);
	EXPECT_EQ(7, blue->research[kArmor].points_left);
	EXPECT_EQ(0, red_base->metal);
	EXPECT_EQ(6, tank->data.speed);
	// Blue's tank comes into the turret's reach.
	DriveOneField(6, 8, 6, 7);
	EXPECT_EQ(6, enemy->data.speed);
	// Red's turn again ends the round: Red's tank and turret are refreshed and his base is
	// settled; Blue's are not.
	NextHotSeatTurn();
	EXPECT_EQ(red, gGame->active_player);
	EXPECT_EQ(0, gGame->hot_seat_player);
	EXPECT_EQ(2, gGame->round);
	EXPECT_TRUE(Told(TurnStart(2)));
	EXPECT_EQ(8, tank->data.speed);
	EXPECT_EQ(2, tank->data.shots);
	EXPECT_EQ(1, turret->data.shots);
	EXPECT_EQ(6, enemy->data.speed);
	EXPECT_EQ(2, red_base->metal);
	EXPECT_EQ(3, blue_base->metal);
	EXPECT_EQ(7, blue->research[kArmor].points_left);

	// Round 2, Red's turn: the turret hits Blue's tank once; Red's tank destroys Blue's mine
	// and store, and only the research centre is left of Blue's base.
	EXPECT_TRUE(FireTurret(turret, 6, 7));
	EXPECT_FALSE(FireTurret(turret, 6, 7));
	EXPECT_EQ(19, enemy->data.hit_points);  // 3 damage less 2 armour
	EXPECT_EQ(0, turret->data.shots);
	EXPECT_EQ(3, turret->data.ammo);
	EXPECT_EQ(1, FireAtWill(tank, 12, 4));
	EXPECT_EQ(1, FireAtWill(tank, 12, 3));
	EXPECT_EQ(0, tank->data.shots);
	EXPECT_EQ(0, tank->data.speed);
	ASSERT_EQ(1, blue->base->subbases.count);
	EXPECT_EQ(blue_lab, blue->base->subbases[0]->buildings[0]);
	EXPECT_EQ(1, blue->base->subbases[0]->buildings.count);
	EXPECT_FALSE(blue->IsDefeated());
	NextHotSeatTurn();
	EXPECT_EQ(blue, gGame->active_player);
	EXPECT_EQ(8, enemy->data.speed);
	EXPECT_EQ(0, tank->data.shots);
	EXPECT_EQ(0, tank->data.speed);
	EXPECT_EQ(0, turret->data.shots);
	EXPECT_EQ(6, blue->research[kArmor].points_left);
	NextHotSeatTurn();
	EXPECT_EQ(3, gGame->round);
	EXPECT_EQ(2, tank->data.shots);
	EXPECT_EQ(1, turret->data.shots);
	EXPECT_FALSE(Told(DefeatOf("Blue")));
	EXPECT_EQ(2, gGame->players.count);
	EXPECT_EQ(4, red_base->metal);

	// Round 3: the research centre falls too; without a centre Blue's research stands still,
	// and the end of the round takes him out of the game with his tank.
	EXPECT_EQ(1, FireAtWill(tank, 12, 5));
	EXPECT_EQ(nullptr, Field(12, 5).top_building);
	EXPECT_EQ(nullptr, blue->buildings);
	EXPECT_EQ(0, blue->research_centres);
	EXPECT_EQ(0, blue->research[kArmor].centres);
	EXPECT_TRUE(blue->IsDefeated());
	NextHotSeatTurn();
	EXPECT_EQ(blue, gGame->active_player);
	EXPECT_EQ(6, blue->research[kArmor].points_left);
	EXPECT_EQ(0, blue->base->subbases.count);
	// Blue's tank sets off on a long drive and waits half-way for his next turn.
	MoveJob* const drive = engine->AddMoveJob(Offset(6, 7), Offset(6, 20), false, false, false);
	ASSERT_NE(nullptr, drive);
	RunJobs();
	EXPECT_EQ(11, enemy->posY);
	EXPECT_EQ(drive, enemy->mjob);
	EXPECT_TRUE(drive->end_for_turn);
	NextHotSeatTurn();
	ForgetRemovedPlayers();
	EXPECT_EQ(4, gGame->round);
	EXPECT_TRUE(Told(DefeatOf("Blue")));
	ASSERT_EQ(1, gGame->players.count);
	EXPECT_EQ(red, gGame->players[0]);
	EXPECT_EQ(nullptr, players[1]);
	EXPECT_EQ(red, gGame->active_player);
	EXPECT_EQ(0, gGame->hot_seat_player);
	EXPECT_EQ(nullptr, Field(6, 11).vehicle);
	int reserved = 0;
	for (int i = 0; i < kEdge * kEdge; i++) reserved += map->fields[i].reserviert;
	EXPECT_EQ(0, reserved);
	EXPECT_EQ(6, red_base->metal);
	EXPECT_FALSE(gGame->quit);

	// Red plays on alone: each of his turns is a round of its own.
	DriveOneField(11, 4, 11, 5);
	EXPECT_EQ(6, tank->data.speed);
	NextHotSeatTurn();
	EXPECT_EQ(5, gGame->round);
	EXPECT_EQ(8, tank->data.speed);
	EXPECT_EQ(8, red_base->metal);
	EXPECT_FALSE(Told(DefeatOf("Blue")));
	EXPECT_EQ(1, gGame->players.count);
	// The drive of the tank that went with Blue ended with it and left with the round.
	EXPECT_EQ(nullptr, engine->move_jobs);
}

}  // namespace
