// A building's weapon by the rules: what a turret may fire at (the target matrix, the
// offsets and scan map at and past the map's edge), the turning of its turret, a sentry
// turret firing at an enemy tank that drives into its reach, and a mine striking an enemy
// tank that drives onto it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "world/attack_job.h"

namespace {

/// A game on a 16-field map; the first player's small buildings are gun turrets of range 3.
class DefenceTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		Fresh();
	}
	/// A new game whose players' small buildings are turrets and whose mines strike, each
	/// player seeing every field.
	void Fresh() {
		if (gGame) EndGame();
		StartGame(16);
		for (Player* player : players) {
			UnitData& turret = player->building_data[B_SMALL];
			turret.attack_kind = 1;
			turret.max_shots = 2;
			turret.max_ammo = 6;
			turret.range = 3;
			turret.damage = 8;
			UnitData& mine = player->building_data[B_MINE];
			mine.attack_kind = 1;
			mine.max_shots = 1;
			mine.max_ammo = 1;
			mine.damage = 30;
		}
		SeeAll(players[0]);
		SeeAll(players[1]);
	}
	/// Ticks the engine until no move or attack job is left, at most limit ticks.
	void RunAllJobs(int limit = 3000) {
		for (int tick = 0; tick < limit && (engine->HasActiveMoveJobs() || engine->attack_jobs->count > 0); tick++) Tick();
	}
};

TEST_F(DefenceTest, TheTurretsTargetsByKindDetectionOwnerAndSelection) {
	struct Case {
		const char* name;
		int kind;               ///< the turret's attack kind
		const char* unit;       ///< what stands on the target field
		bool reach_only;
		bool can;
	};
	const std::vector<Case> cases = {
		{"detected enemy tank", 1, "tank", false, true},
		{"undetected enemy tank", 1, "hidden tank", false, false},
		{"undetected tank on an enemy connector", 1, "hidden tank on connector", false, true},
		{"own tank", 1, "own tank", false, false},
		{"own tank, reach only", 1, "own tank", true, true},
		{"selected enemy tank", 1, "selected tank", false, false},
		{"enemy mine not yet seen", 1, "mine", false, false},
		{"enemy mine seen", 1, "seen mine", false, true},
		{"enemy road", 1, "road", false, true},
		{"submarine against kind 1", 1, "submarine", false, false},
		{"submarine against kind 1, reach only", 1, "submarine", true, false},
		{"submarine against kind 2", 2, "submarine", false, true},
		{"plane against kind 1", 1, "plane", false, false},
		{"plane against kind 3", 3, "plane", false, true},
		{"submerged plane against kind 3", 3, "submerged plane", false, false},
		{"submerged plane against kind 3, reach only", 3, "submerged plane", true, false},
		{"tank against kind 3", 3, "tank", false, false},
		{"empty field", 1, "", false, false},
	};
	for (const Case& c : cases) {
		players[0]->building_data[B_SMALL].attack_kind = c.kind;
		Building* const turret = Build(B_SMALL, 4, 5);
		const std::string unit = c.unit;
		Vehicle* target = nullptr;
		if (unit == "tank" || unit == "hidden tank" || unit == "selected tank") target = Drive(V_TANK, 6, 5, 1);
		if (unit == "own tank") target = Drive(V_TANK, 6, 5, 0);
		if (unit == "plane") target = Drive(V_PLANE, 6, 5, 1);
		if (unit == "submerged plane") {
			target = Drive(V_PLANE, 6, 5, 1);
			target->data.stealth_b = 1;
		}
		if (unit == "submarine") {
			target = Drive(V_BOAT, 6, 5, 1);
			target->data.stealth_b = 1;
		}
		if (unit == "hidden tank on connector") {
			Build(B_CONNECTOR, 6, 5, 1);
			target = Drive(V_TANK, 6, 5, 1);
		}
		if (unit == "mine" || unit == "seen mine") Build(B_MINE, 6, 5, 1)->detected = unit == "seen mine";
		if (unit == "road") Build(B_ROAD, 6, 5, 1);
		if (target) target->detected = unit != "hidden tank" && unit != "hidden tank on connector";
		gGame->selected_vehicle = unit == "selected tank" ? target : nullptr;
		gGame->selected_building = turret;
		EXPECT_EQ(c.can, turret->CanAttackObject(Offset(6, 5), c.reach_only)) << c.name;
		gGame->selected_vehicle = nullptr;
		gGame->selected_building = nullptr;
		Fresh();
	}
}

TEST_F(DefenceTest, NoShotsAJobRunningOrAFieldOutsideTheMapOrTheScanGiveNoTarget) {
	Building* const turret = Build(B_SMALL, 13, 14);
	Drive(V_TANK, 14, 15, 1);
	ASSERT_TRUE(turret->CanAttackObject(Offset(14, 15), false));
	// Past the last field of the map and of the scan map: no read there.
	EXPECT_FALSE(turret->CanAttackObject(16 * 16, false));
	EXPECT_FALSE(turret->CanAttackObject(16 * 16 + 1, true));
	EXPECT_FALSE(turret->CanAttackObject(-1, true));
	EXPECT_FALSE(turret->CanAttackObject(1 << 30, true));
	// Out of range: 4 fields to the left of a range-3 turret.
	Drive(V_TANK, 9, 14, 1);
	EXPECT_FALSE(turret->CanAttackObject(Offset(9, 14), false));
	players[0]->scan_map[Offset(14, 15)] = 0;
	EXPECT_FALSE(turret->CanAttackObject(Offset(14, 15), true));
	players[0]->scan_map[Offset(14, 15)] = 1;
	turret->attacking = true;
	EXPECT_FALSE(turret->CanAttackObject(Offset(14, 15), true));
	turret->attacking = false;
	turret->data.shots = 0;
	EXPECT_FALSE(turret->CanAttackObject(Offset(14, 15), true));
	// A building without a weapon aims at nothing.
	Building* const plain = Build(B_BIG, 10, 12);
	EXPECT_FALSE(plain->CanAttackObject(Offset(10, 14), true));
}

TEST_F(DefenceTest, TheTurretTurnsOneStepTheShorterWayRound) {
	struct Case {
		int from, to;
		std::vector<int> steps;
	};
	const std::vector<Case> cases = {
		{0, 4, {7, 6, 5, 4}}, {0, 3, {1, 2, 3}}, {6, 1, {7, 0, 1}}, {2, 2, {}}, {5, 0, {6, 7, 0}}, {1, 6, {0, 7, 6}},
	};
	Building* const turret = Build(B_SMALL, 4, 4);
	for (const Case& c : cases) {
		turret->dir = c.from;
		std::vector<int> seen;
		for (int i = 0; i < 8 && turret->dir != c.to; i++) {
			turret->RotateTo(c.to);
			seen.push_back(turret->dir);
		}
		EXPECT_EQ(c.steps, seen) << c.from << " to " << c.to;
	}
	// A direction outside the eight leaves the turret as it is.
	turret->dir = 3;
	turret->RotateTo(8);
	turret->RotateTo(-1);
	EXPECT_EQ(3, turret->dir);
}

TEST_F(DefenceTest, ASentryTurretFiresAtAnEnemyTankThatDrivesIntoItsReach) {
	Building* const turret = Build(B_SMALL, 9, 5, 1);
	ASSERT_TRUE(turret->wachpost);
	Vehicle* const tank = Drive(V_TANK, 2, 5);
	tank->detected = 1;
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(2, 5), Offset(8, 5), false, false, false));
	for (int tick = 0; tick < 3000 && engine->attack_jobs->count == 0 && engine->HasActiveMoveJobs(); tick++) Tick();
	ASSERT_EQ(1, engine->attack_jobs->count) << "no reaction fire";
	// The tank was stopped where the turret first reached it, 3 fields from it; its move
	// job (4 fields a turn) ends there.
	EXPECT_EQ(6, tank->posX);
	RunAllJobs();
	EXPECT_LT(tank->data.hit_points, 20);
	EXPECT_LT(turret->data.shots, turret->data.max_shots);
	// A turret out of shots lets the next tank pass.
	turret->data.shots = 0;
	Vehicle* const second = Drive(V_TANK, 2, 7);
	second->detected = 1;
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(2, 7), Offset(6, 7), false, false, false));
	RunAllJobs();
	EXPECT_EQ(6, second->posX);
	EXPECT_EQ(20, second->data.hit_points);
}

TEST_F(DefenceTest, AMineStrikesTheEnemyTankThatDrivesOntoItButNotItsOwnersNorAMineDetector) {
	Building* const mine = Build(B_MINE, 5, 5, 1);
	ASSERT_FALSE(mine->detected);
	Vehicle* const tank = Drive(V_TANK, 2, 5);
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(2, 5), Offset(8, 5), false, false, false));
	RunAllJobs();
	// The shot of 30 against 20 hit points and armour 2 destroys the tank on the mine.
	EXPECT_EQ(nullptr, Field(5, 5).vehicle);
	EXPECT_EQ(nullptr, players[0]->vehicles);
	(void)tank;
	(void)mine;
	// The owner's own tank and a mine-detecting one drive over a mine unharmed.
	Building* const second = Build(B_MINE, 5, 8, 1);
	Vehicle* const own = Drive(V_TANK, 3, 8, 1);
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(3, 8), Offset(7, 8), false, false, false));
	RunAllJobs();
	EXPECT_EQ(7, own->posX);
	Vehicle* const detector = Drive(V_TANK, 2, 8);
	detector->data.detects_mines = 1;
	ASSERT_NE(nullptr, engine->AddMoveJob(Offset(2, 8), Offset(6, 8), false, false, false));
	RunAllJobs();
	EXPECT_EQ(6, detector->posX);
	EXPECT_EQ(20, detector->data.hit_points);
	EXPECT_EQ(1, second->data.shots);
}

}  // namespace
