// Shots of units at fields: direction, timing, paying, hit and armour rules, cluster
// weapons, mines, and the lifetimes of attackers, rockets and big targets.

#include <cmath>

#include <gtest/gtest.h>

#include "core/language_pack.h"
#include "core/sound.h"
#include "tests/world/engine_fixture.h"
#include "world/attack_job.h"

namespace {

// Every test starts in a running 16 x 16 game, so an offset is x + 16 * y. The expected numbers
// rest on the fixture's tank: 20 hit points, 8 damage and 2 armour, which makes 6 lost per plain
// hit.
class AttackJobTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		StartGame(16);
	}
	/// A tank of the player on x, y facing dir.
	Vehicle* Tank(int x, int y, int player, int dir = 0) {
		Vehicle* const tank = engine->AddVehicle(x, y, VType(V_TANK), players[player], true, false);
		tank->dir = dir;
		// Two shots and ten rounds let a test fire at once; tests that check paying or fire in a
		// loop set their own values.
		tank->data.shots = 2;
		tank->data.ammo = 10;
		return tank;
	}
	/// One 50 ms tick; the map view that flies the rockets is not drawn here, so every
	/// rocket in flight lands on the tick it flies.
	void Tick() {
		// The engine's tick comes first, so a rocket launched in it is already in a list below and
		// arrives in the same tick.
		EngineWorld::Tick();
		for (const PointerList<Effect>* list : {&gGame->effects_top, &gGame->effects_bottom}) {
			for (int i = 0; i < list->count; i++) RocketArrived(list->Get(i)->rocket);
		}
	}
	/// A shot of the vehicle on the first field at the second.
	void Fire(int x, int y, int tx, int ty) { AddAttackJob(*engine, Offset(x, y), Offset(tx, ty), false, false, false, false, false); }
	/// Ticks until no shot runs, at most limit ticks; the ticks used.
	int RunShots(int limit = 100) {
		// Finished shots leave the job list by themselves, so an empty list ends the loop. The
		// limit turns a shot that never ends into a failed expectation instead of a hang.
		int ticks = 0;
		while (engine->attack_jobs->count > 0 && ticks < limit) {
			Tick();
			ticks++;
		}
		return ticks;
	}
	// Reads the job list by position, so it is meant for moments when a shot is still running;
	// after RunShots there is normally nothing left to read.
	AttackJob* Job(int index = 0) { return engine->attack_jobs->Get(index); }
};

TEST_F(AttackJobTest, DirectionFollowsTheSectors) {
	// Directions count clockwise in eighths from 0, north, with y growing southwards. (2, -5) lies
	// about 21.8 degrees off north, still inside the 22.5 degree half sector, so it gives 0. A
	// shot at the own field has no direction and returns the fallback, 3.
	const struct { int dx, dy, dir; } fields[] = {{0, -1, 0}, {1, 0, 2}, {0, 1, 4}, {-1, 0, 6}, {1, -1, 1}, {-1, 1, 5}, {2, -5, 0}, {0, 0, 3}};
	for (const auto& c : fields) EXPECT_EQ(c.dir, FireDirection(5, 5, 5 + c.dx, 5 + c.dy, 3)) << c.dx << "," << c.dy;
	// North owns both of its limits, 22.5 and 337.5, while 67.5 and 292.5 fall to the lower
	// sector. 400 is not wrapped to 40, which would give 1, but counts as beyond 337.5. NaN
	// returns the fallback.
	const struct { float angle; int dir; } angles[] = {{22.5f, 0}, {22.6f, 1}, {67.5f, 1}, {337.5f, 0}, {292.5f, 6}, {400.0f, 0}, {std::nanf(""), 3}};
	for (const auto& c : angles) EXPECT_EQ(c.dir, DirectionOfAngle(c.angle, 3)) << c.angle;
}

TEST_F(AttackJobTest, MuzzleTypeDecidesTheStrikingTick) {
	// Rockets land on the tick they are fired (Tick above).
	const struct { int muzzle, ticks_to_impact; } cases[] = {{0, 3}, {2, 3}, {3, 3}, {4, 3}, {7, 1}, {1, 1}, {6, 1}, {9, 1}};
	Vehicle* const target = Tank(4, 3, 1);
	Vehicle* const tank = Tank(4, 4, 0);
	for (const auto& c : cases) {
		tank->data.muzzle_type = c.muzzle;
		tank->data.shots = 1;
		target->data.hit_points = 20;
		Fire(4, 4, 4, 3);
		// The loop stops one tick before the impact. For the types with 1 it does not run at all,
		// so the next check sees the job as it was just created.
		for (int t = 0; t < c.ticks_to_impact - 1; t++) Tick();
		EXPECT_EQ(0, Job()->impact) << c.muzzle;
		Tick();
		EXPECT_EQ(1, Job()->impact) << c.muzzle;
		// The impact mark and the damage are two separate ticks: the target is still whole here,
		// and the following tick takes the hit points and removes the job.
		EXPECT_EQ(20, target->data.hit_points) << c.muzzle;
		Tick();
		EXPECT_EQ(14, target->data.hit_points) << c.muzzle;  // 8 damage less 2 armour
		EXPECT_EQ(0, engine->attack_jobs->count) << c.muzzle;
		EXPECT_EQ(0, tank->attacking);
	}
}

TEST_F(AttackJobTest, AShotIsPaid) {
	// A shot costs max_speed / max_shots of speed: 12 / 3 = 4 leaves 8. Nothing is taken when the
	// unit may drive after firing or when max_shots is 0, which must not be divided by. With 2
	// left the cost of 4 stops at 0 and does not go negative.
	const struct { int max_speed, max_shots, drive_after_fire, speed, speed_after; } cases[] = {
		{12, 3, 0, 12, 8}, {12, 3, 1, 12, 12}, {12, 0, 0, 12, 12}, {12, 3, 0, 2, 0}};
	// This target is not healed between the cases. Four hits of 6 use up its 20 hit points, so a
	// fifth case would find no vehicle here.
	Tank(4, 3, 1);
	Vehicle* const tank = Tank(4, 4, 0);
	for (const auto& c : cases) {
		tank->data.max_speed = c.max_speed;
		tank->data.max_shots = c.max_shots;
		tank->data.drive_after_fire = c.drive_after_fire;
		tank->data.speed = c.speed;
		tank->data.shots = 1;
		tank->data.ammo = 5;
		tank->attack_mode = 1;
		Fire(4, 4, 4, 3);
		RunShots();
		EXPECT_EQ(c.speed_after, tank->data.speed) << c.max_shots << " " << c.speed;
		EXPECT_EQ(0, tank->data.shots);
		EXPECT_EQ(4, tank->data.ammo);
		EXPECT_EQ(0, tank->attack_mode);
	}
}

// The tank faces north and the enemy stands east, so the first shot has to turn it to 2 before
// firing. The hit points go 20, 14, 8, 2, and the fourth shot destroys the target.
TEST_F(AttackJobTest, TankTurnsAndFiresUntilTheEnemyIsDestroyed) {
	Vehicle* const tank = Tank(4, 4, 0, 0);
	Tank(6, 4, 1);
	int shots = 0;
	// The bound of 10 ends the loop if the target never dies; the shot count below then fails.
	while (Field(6, 4).vehicle && shots < 10) {
		tank->data.shots = 1;
		Fire(4, 4, 6, 4);
		RunShots();
		shots++;
	}
	EXPECT_EQ(2, tank->dir);
	EXPECT_EQ(4, shots);  // 20 hit points, 6 per shot
	EXPECT_EQ(nullptr, Field(6, 4).vehicle);
	EXPECT_EQ(nullptr, players[1]->vehicles);
	EXPECT_EQ(0, tank->attacking);
	EXPECT_EQ(0, tank->rotating);
}

TEST_F(AttackJobTest, ArmourOnlyAbsorbs) {
	// Damage less armour never drops under zero: 1 against 5 leaves 20 and does not heal to 24.
	const struct { int damage, armor, left; } cases[] = {{8, 2, 14}, {2, 2, 20}, {1, 5, 20}, {30, 0, 0}};
	Vehicle* const tank = Tank(4, 4, 0);
	// The tank gets no new shots between the cases, yet the last one, fired after its two are
	// spent, must still destroy the target. A job, once ordered, is thus not held back by an empty
	// shot count.
	for (const auto& c : cases) {
		Vehicle* const target = Field(4, 3).vehicle ? Field(4, 3).vehicle : Tank(4, 3, 1);
		target->data.hit_points = 20;
		target->data.armor = c.armor;
		tank->data.damage = c.damage;
		Fire(4, 4, 4, 3);
		RunShots();
		// The field is read again because a destroyed target is gone and the old pointer must not
		// be followed.
		const Vehicle* const left = Field(4, 3).vehicle;
		EXPECT_EQ(c.left, left ? left->data.hit_points : 0) << c.damage << " " << c.armor;
	}
}

TEST_F(AttackJobTest, TheLocalPlayerHearsOfHisUnitsHitAndDestroyed) {
	gSettings.EnableDebug = true;
	gSettings.Enabled = true;
	Vehicle* const enemy = Tank(4, 4, 1);
	Vehicle* const own = Tank(4, 3, 0);
	own->name = "Scout";
	// The first case leaves the unit at 14, the second kills it. The killing case has to stay
	// last, since the unit is not placed anew within the loop.
	const struct { int hit_points; const char* key; } cases[] = {{20, "Text~Comp~Attacked"}, {1, "Text~Comp~Destroyed"}};
	for (const auto& c : cases) {
		own->data.hit_points = c.hit_points;
		// Taken before the shot, so that the check below proves exactly one voice message: the
		// next channel has moved on by one step.
		const int channel = gNextVoiceChannel;
		Fire(4, 4, 4, 3);
		RunShots();
		const std::string text = "[4,3] Scout " + gLanguagePack.Translate(c.key) + " (";
		int told = 0;
		// The whole log is searched, including lines of the earlier case; the translated key in
		// the text keeps the two messages apart.
		for (const std::string& line : ReadLogLines("orvs.log")) told += line.find(text) != std::string::npos;
		EXPECT_EQ(1, told) << c.key;
		EXPECT_EQ(NextChannel(channel, kFirstVoiceChannel, kLastVoiceChannel), gNextVoiceChannel) << c.key;
		enemy->data.shots = 2;
	}
	// The other side is not told of its losses on this computer.
	Tank(4, 3, 0);
	Field(4, 4).vehicle->name = "Raider";
	Field(4, 4).vehicle->data.hit_points = 1;
	Fire(4, 3, 4, 4);
	RunShots();
	EXPECT_EQ(nullptr, Field(4, 4).vehicle);
	for (const std::string& line : ReadLogLines("orvs.log")) EXPECT_EQ(std::string::npos, line.find("Raider"));
}

TEST_F(AttackJobTest, OnlyKindTwoReachesStealthVehicles) {
	// Kind 1 and kind 3 both miss a stealth vehicle, and kind 1 hits the same vehicle once the
	// flag is off, so the flag alone makes the difference.
	const struct { int kind; bool stealth; int left; } cases[] = {{1, true, 20}, {2, true, 14}, {1, false, 14}, {3, true, 20}};
	Vehicle* const tank = Tank(4, 4, 0);
	Vehicle* const target = Tank(4, 3, 1);
	for (const auto& c : cases) {
		target->data.hit_points = 20;
		target->data.stealth_b = c.stealth;
		tank->data.attack_kind = c.kind;
		Fire(4, 4, 4, 3);
		RunShots();
		EXPECT_EQ(c.left, target->data.hit_points) << c.kind << " " << c.stealth;
	}
}

// A building and a plane share the field. The building goes 10, 7, 4 under 3 damage, and even kind
// 4 prefers it to the plane. Only when it is gone does kind 4 reach the plane, which loses 3 - 2 =
// 1.
TEST_F(AttackJobTest, AGroundShotHitsTheBuildingAndKindFourThePlaneOfAnEmptyField) {
	Vehicle* const tank = Tank(4, 4, 0);
	Vehicle* const plane = engine->AddVehicle(4, 2, VType(V_PLANE), players[1], true, false);
	Building* const building = engine->AddBuilding(4, 2, BType(B_SMALL), players[1], true);
	tank->data.damage = 3;  // buildings of the fixture have no armour
	Fire(4, 4, 4, 2);
	RunShots();
	EXPECT_EQ(7, building->data.hit_points);
	EXPECT_EQ(20, plane->data.hit_points);
	tank->data.attack_kind = 4;
	Fire(4, 4, 4, 2);
	RunShots();
	EXPECT_EQ(4, building->data.hit_points);
	engine->DestroyObject(Offset(4, 2), false);
	Fire(4, 4, 4, 2);
	RunShots();
	EXPECT_EQ(19, plane->data.hit_points);
}

TEST_F(AttackJobTest, ShieldsAbsorbingEverythingSpareTheTarget) {
	// The shield meets the raw 8 damage before armour counts: 10 keeps 2, and 8 is just enough. A
	// shield of 3 is drained to 0 but softens nothing, so the target takes the full 8 - 2 = 6 and
	// not the remainder.
	const struct { int shield, left, shield_left; } cases[] = {{10, 20, 2}, {8, 20, 0}, {3, 14, 0}};
	gGame->alien_tech = true;
	players[1]->CreateShieldMap();
	Vehicle* const tank = Tank(4, 4, 0);
	Vehicle* const target = Tank(4, 3, 1);
	Building* const shield = engine->AddBuilding(5, 2, BType(B_SMALL), players[1], true);
	shield->data.range = 3;
	shield->data.max_shield = 10;
	for (const auto& c : cases) {
		target->data.hit_points = 20;
		shield->data.shield = c.shield;
		// The cover of the field is entered by hand for each case, so it does not depend on what
		// the shot before left in the map.
		players[1]->shield_map[Offset(4, 3)] = 1;
		Fire(4, 4, 4, 3);
		RunShots();
		EXPECT_EQ(c.left, target->data.hit_points) << c.shield;
		EXPECT_EQ(c.shield_left, shield->data.shield) << c.shield;
	}
	(void)tank;
}

TEST_F(AttackJobTest, ReactionFireShootsAgainWhileShotsLast) {
	Vehicle* const sentry = Tank(4, 4, 0);
	Vehicle* const target = Tank(4, 3, 1);
	sentry->data.shots = 2;
	// The last flag marks reaction fire. One order then spends both shots, 20 - 6 - 6 = 8, where a
	// plain order fires once.
	AddAttackJob(*engine, Offset(4, 4), Offset(4, 3), false, false, false, false, true);
	RunShots();
	EXPECT_EQ(8, target->data.hit_points);
	EXPECT_EQ(0, sentry->data.shots);
	EXPECT_EQ(0, sentry->attacking);
}

TEST_F(AttackJobTest, AClientOnlyAsksTheHostCreatesAndTells) {
	// A host creates the job and tells the others. A client only sends its request and waits. An
	// order that came over the link is carried out but not sent again, or it would echo between
	// the computers.
	const struct { bool host, received; int jobs; size_t sent; } cases[] = {
		{true, false, 1, 1}, {false, false, 0, 1}, {false, true, 1, 0}};
	for (const auto& c : cases) {
		// The link can only be handed over when a game starts, so the plain game has to end first.
		EndGame();
		TestLink link(c.host);
		StartGame(16, &link.link);
		Tank(4, 4, 0);
		AddAttackJob(*engine, Offset(4, 4), Offset(4, 3), c.received, false, true, false, false);
		EXPECT_EQ(c.jobs, engine->attack_jobs->count) << c.host << c.received;
		const std::vector<std::string> sent = link.Sent();
		EXPECT_EQ(c.sent, sent.size()) << c.host << c.received;
		if (!sent.empty()) {
			// The offsets are 4 + 4 * 16 = 68 and 4 + 3 * 16 = 52; the single 1 is the one flag
			// set in the call above.
			EXPECT_EQ("12:68#52#0#1#0", sent[0]);
		}
		// The linked game must end while the link, local to this round, still exists. A plain game
		// follows so that the next round, or the teardown, has one to end.
		EndGame();
		StartGame(16);
	}
}

TEST_F(AttackJobTest, ClusterWeaponsHitForeignSeenNeighbours) {
	Vehicle* const tank = Tank(4, 8, 0);
	tank->data.muzzle_type = 5;
	tank->data.damage = 12;
	Tank(6, 4, 1);                                // the target: 12 - 2
	Vehicle* const west = Tank(5, 4, 1);         // half: 6 - 2
	Vehicle* const diagonal = Tank(7, 5, 1);     // half
	Vehicle* const far = Tank(8, 4, 1);          // quarter: 3 - 2
	Vehicle* const own = Tank(6, 5, 0);          // own units are spared
	Vehicle* const hidden = Tank(6, 3, 1);       // unseen units are spared
	// It stands right beside the target and would otherwise lose 4 like the other neighbours.
	hidden->detected = 0;
	Vehicle* const beyond = Tank(9, 4, 1);       // three steps away
	AddAttackJob(*engine, Offset(4, 8), Offset(6, 4), false, false, false, false, false);
	RunShots();
	EXPECT_EQ(10, Field(6, 4).vehicle->data.hit_points);
	EXPECT_EQ(16, west->data.hit_points);
	EXPECT_EQ(16, diagonal->data.hit_points);
	EXPECT_EQ(19, far->data.hit_points);
	EXPECT_EQ(20, own->data.hit_points);
	EXPECT_EQ(20, hidden->data.hit_points);
	EXPECT_EQ(20, beyond->data.hit_points);
	// The halved and quartered damage must not remain in the attacker's own data, or its next shot
	// would be weaker.
	EXPECT_EQ(12, tank->data.damage);
}

// Around the corner field many neighbours lie off the map. As a bare offset (-1, 1) would be 15,
// the field (15, 0) on the far side, so coordinates have to be checked before the offset is
// formed.
TEST_F(AttackJobTest, ClusterHitsStayOnTheMap) {
	Vehicle* const tank = Tank(3, 3, 0);
	tank->data.muzzle_type = 5;
	Vehicle* const target = Tank(0, 0, 1);
	Fire(3, 3, 0, 0);
	RunShots();
	EXPECT_EQ(14, target->data.hit_points);
}

TEST_F(AttackJobTest, AMineIsSpentOrGoesWithItsVictim) {
	const struct { int damage; bool survives; } cases[] = {{5, true}, {50, false}};
	for (const auto& c : cases) {
		Building* const mine = engine->AddBuilding(7, 7, BType(B_MINE), players[1], true);
		mine->data.damage = c.damage;
		Vehicle* const tank = Tank(7, 7, 0);
		// Attacker and target are the same field; the fourth flag says that the building there
		// fires, which is what allows it.
		AddAttackJob(*engine, Offset(7, 7), Offset(7, 7), false, false, false, true, false);
		ASSERT_EQ(1, engine->attack_jobs->count);
		RunShots();
		// A spent mine leaves nothing; a destroyed tank leaves its rubble.
		Building* const left = Field(7, 7).base_building;
		EXPECT_EQ(c.survives, left == nullptr) << c.damage;
		if (left) {
			EXPECT_EQ(nullptr, left->owner);
			gGame->RemoveDirt(left);
		}
		EXPECT_EQ(nullptr, players[1]->buildings) << c.damage;
		// After the deadly case the tank pointer is only compared, not followed; its hit points
		// are read in the surviving case alone.
		EXPECT_EQ(c.survives, Field(7, 7).vehicle == tank) << c.damage;
		if (c.survives) {
			EXPECT_EQ(17, tank->data.hit_points);  // 5 less 2 armour
		}
		// Takes the surviving tank away so that the next case can place its own here.
		if (Field(7, 7).vehicle) engine->DestroyObject(Offset(7, 7), false);
	}
}

// Four orders are refused: a vehicle at its own field, a building's shot where no building stands,
// an offset below zero, and 256, the first one past the map's last offset of 255.
TEST_F(AttackJobTest, ASelfAttackIsOnlyAnOwnedMines) {
	Tank(2, 2, 0);
	AddAttackJob(*engine, Offset(2, 2), Offset(2, 2), false, false, false, false, false);
	AddAttackJob(*engine, Offset(2, 2), Offset(2, 2), false, false, false, true, false);
	AddAttackJob(*engine, -1, Offset(2, 2), false, false, false, false, false);
	AddAttackJob(*engine, Offset(2, 2), 16 * 16, false, false, false, false, false);
	EXPECT_EQ(0, engine->attack_jobs->count);
}

TEST_F(AttackJobTest, TwoUnitsKillingEachOtherInOneTick) {
	Vehicle* const first = Tank(4, 4, 0, 0);
	// It already faces south, so neither side loses a tick to turning and both shots strike in the
	// same tick. The jobs run in the order they were added: the first kills its target before the
	// second one's damage is due.
	Vehicle* const second = Tank(4, 3, 1, 4);
	first->data.muzzle_type = 7;
	second->data.muzzle_type = 7;
	second->data.hit_points = 1;
	Fire(4, 4, 4, 3);
	Fire(4, 3, 4, 4);
	RunShots();
	EXPECT_EQ(nullptr, Field(4, 3).vehicle);
	EXPECT_EQ(first, Field(4, 4).vehicle);
	EXPECT_EQ(20, first->data.hit_points);
	EXPECT_EQ(0, engine->attack_jobs->count);
}

TEST_F(AttackJobTest, AnAttackerThatDiesMidShotEndsItsShot) {
	Vehicle* const tank = Tank(4, 4, 0);
	Tank(4, 3, 1);
	Fire(4, 4, 4, 3);
	Tick();
	engine->DestroyObject(Offset(4, 4), false);
	EXPECT_NE(tank, Field(4, 4).vehicle);
	// The job outlives its attacker for a while, so its pointer has to be cleared at once; the
	// remaining ticks would otherwise reach into a deleted vehicle. The shot then ends without
	// hurting the target.
	EXPECT_EQ(nullptr, Job()->vehicle);
	RunShots();
	EXPECT_EQ(20, Field(4, 3).vehicle->data.hit_points);
}

TEST_F(AttackJobTest, AnAttackerThatDiesWithTwoShotsRunningEndsBoth) {
	Vehicle* const tank = Tank(4, 4, 0);
	Tank(4, 3, 1);
	Tank(5, 4, 1);
	Fire(4, 4, 4, 3);
	// A second order is accepted while the first still runs, so one vehicle can be named by two
	// jobs. Clearing only the first match would leave the other pointing at a deleted vehicle.
	Fire(4, 4, 5, 4);
	ASSERT_EQ(2, engine->attack_jobs->count);
	engine->DestroyObject(Offset(4, 4), false);
	EXPECT_NE(tank, Field(4, 4).vehicle);
	EXPECT_EQ(nullptr, Job(0)->vehicle);
	EXPECT_EQ(nullptr, Job(1)->vehicle);
	RunShots();
	EXPECT_EQ(20, Field(4, 3).vehicle->data.hit_points);
	EXPECT_EQ(20, Field(5, 4).vehicle->data.hit_points);
}

TEST_F(AttackJobTest, ATurretTurnsFiresAndEndsWhenDestroyedMidShot) {
	const struct { bool destroy_first; int left; } cases[] = {{false, 14}, {true, 20}};
	for (const auto& c : cases) {
		Building* const turret = engine->AddBuilding(2, 2, BType(B_SMALL), players[0], true);
		turret->data.damage = 8;
		turret->data.shots = 1;
		turret->data.ammo = 1;
		turret->data.muzzle_type = 2;
		Vehicle* const target = Field(2, 4).vehicle ? Field(2, 4).vehicle : Tank(2, 4, 1);
		target->data.hit_points = 20;
		AddAttackJob(*engine, Offset(2, 2), Offset(2, 4), false, false, false, true, false);
		Tick();
		// Muzzle type 2 strikes on the third tick at the earliest, so after one tick the turret
		// dies before its shot lands and the target keeps its 20.
		if (c.destroy_first) engine->DestroyObject(Offset(2, 2), false);
		RunShots();
		EXPECT_EQ(c.left, target->data.hit_points) << c.destroy_first;
		EXPECT_EQ(0, engine->attack_jobs->count);
		// The turret no longer exists in that case and must not be read below.
		if (c.destroy_first) continue;
		EXPECT_EQ(4, turret->dir);
		EXPECT_EQ(0, turret->data.shots);
		EXPECT_FALSE(turret->attacking);
		engine->DestroyObject(Offset(2, 2), false);
	}
}

TEST_F(AttackJobTest, ARocketOutlivesItsJob) {
	Tank(4, 4, 0);
	Fire(4, 4, 4, 3);
	// Job and rocket point at each other. Deleting the job must clear the rocket's side, and the
	// arrival and release that follow have to cope with a rocket without a job. The rocket itself
	// stays with the test, which deletes it.
	RocketData* const rocket = new RocketData();
	rocket->job = Job();
	Job()->rocket = rocket;
	DeleteAttackJobs(*engine);
	EXPECT_EQ(nullptr, rocket->job);
	RocketArrived(rocket);
	ReleaseRocket(rocket);
	delete rocket;
	EXPECT_EQ(0, engine->attack_jobs->count);
}

TEST_F(AttackJobTest, ABigBuildingHitOnAnyFieldIsDestroyedWhole) {
	// The building at (5, 5) covers these four fields, and each is aimed at once. If any of them
	// kept a pointer to the destroyed building, the next round could not build there again.
	const int hit_fields[][2] = {{5, 5}, {6, 5}, {5, 6}, {6, 6}};
	Vehicle* const tank = Tank(6, 8, 0);
	tank->data.damage = 50;
	for (const auto& hit : hit_fields) {
		ASSERT_NE(nullptr, engine->AddBuilding(5, 5, BType(B_BIG), players[1], true));
		Fire(6, 8, hit[0], hit[1]);
		RunShots();
		for (int y = 5; y < 7; y++) {
			for (int x = 5; x < 7; x++) EXPECT_EQ(nullptr, Field(x, y).top_building) << hit[0] << "," << hit[1];
		}
		EXPECT_EQ(nullptr, players[1]->buildings);
	}
}

}  // namespace
