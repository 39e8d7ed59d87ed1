// Map effects as the map view draws them: how long each type lives, fog, rockets and
// torpedoes in flight with their attack jobs, drifting smoke, tracks and corpses.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "game/effects.h"
#include "tests/game/map_view_fixture.h"
#include "world/attack_job.h"

namespace {

// Drives the effect lists through AddEffect, AddRocketEffect and the two draw calls, then checks
// counts, painted fields and job state. Ages come from setting anim_tick by hand, so no real time
// has to pass, while movement and fading of tracks follow the gTimer50ms flag that Draw raises for
// one pass. A shot crosses both halves of the game: Fire queues an attack job and ticks the engine
// until the projectile appears as an effect, draws carry it until the job's impact is set, and a
// further engine tick deals the damage.
class EffectsGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		StartScreenGame(16);
		SeeAll(players[0]);
	}
	/// Draws both lists once, as a pass of the main loop with the map dirty does.
	void Draw(bool tick50 = false) {
		// The flag stands for both lists and is lowered again afterwards, so a later draw without
		// the tick moves nothing.
		gTimer50ms = tick50;
		gGame->DrawBottomEffects();
		gGame->DrawTopEffects();
		gTimer50ms = false;
	}
	int Count() const { return gGame->effects_top.count + gGame->effects_bottom.count; }
	/// A tank of the player that fires rockets (muzzle 1) or torpedoes (6) far enough.
	Vehicle* Launcher(int x, int y, int muzzle) {
		Vehicle* const tank = Drive(V_TANK, x, y, 0);
		tank->data.muzzle_type = muzzle;
		// The longest shot in these tests spans 10 fields, so the range does not limit it.
		tank->data.range = 20;
		tank->data.shots = 1;
		tank->data.ammo = 5;
		return tank;
	}
	/// Fires from the first field at the second and lets the engine turn the attacker
	/// and launch.
	AttackJob* Fire(int x, int y, int tx, int ty) {
		AddAttackJob(*engine, Offset(x, y), Offset(tx, ty), false, false, false, false, false);
		// Relies on both lists being empty on entry: with an effect already there, no tick would
		// run and the shot would not start.
		for (int i = 0; i < 10 && Count() == 0; i++) Tick();
		return engine->attack_jobs->count > 0 ? engine->attack_jobs->Get(0) : nullptr;
	}
};

TEST_F(EffectsGuiTest, EachTypeLivesToItsLastAgeAndGoesOnTheNextDraw) {
	// A last_age of 2 means drawn at ticks 100, 101 and 102 and removed by the draw at 103.
	const struct { int type, last_age; } types[] = {{FX_MUZZLE_BIG, 2}, {FX_MUZZLE_SMALL, 2}, {FX_MUZZLE_MED, 2},
		{FX_MUZZLE_MED_LONG, 5}, {FX_EXPLO_SMALL0, 11}, {FX_EXPLO_SMALL1, 20}, {FX_EXPLO_SMALL2, 10},
		{FX_EXPLO_BIG0, 14}, {FX_EXPLO_BIG1, 13}, {FX_EXPLO_BIG2, 15}, {FX_EXPLO_BIG3, 8}, {FX_EXPLO_BIG4, 10},
		{FX_HIT, 5}, {FX_SMOKE, 25}, {FX_SMOKE_BOTTOM, 25}, {FX_ABSORB, 10}, {FX_DARK_SMOKE, 50}};
	for (const auto& c : types) {
		gGame->anim_tick = 100;
		gGame->AddEffect(c.type, 3 * 64 + 32, 3 * 64 + 32, 0);
		// Set on the effect itself because AddEffect caps this alpha at 150. The high value leaves
		// age, not opacity, to end the smoke.
		if (c.type == FX_DARK_SMOKE) gGame->effects_top.Get(0)->smoke->alpha = 250;
		ASSERT_EQ(1, Count()) << c.type;
		EXPECT_EQ(c.type == FX_SMOKE_BOTTOM, gGame->effects_bottom.count == 1) << c.type;
		for (int age = 0; age <= c.last_age; age++) {
			gGame->anim_tick = 100 + uint32_t(age);
			Draw();
			EXPECT_EQ(1, Count()) << c.type << " age " << age;
		}
		// Moving the clock removes nothing; the effect goes in the draw that finds it too old.
		gGame->anim_tick = 100 + uint32_t(c.last_age) + 1;
		Draw();
		EXPECT_EQ(0, Count()) << c.type;
	}
}

TEST_F(EffectsGuiTest, AnExplosionDrawsTheFrameOfItsAge) {
	gGame->anim_tick = 10;
	gGame->AddEffect(FX_EXPLO_SMALL0, 3 * 64 + 32, 3 * 64 + 32, 0);
	gGame->AddEffect(FX_MUZZLE_SMALL, 1 * 64, 1 * 64, 6);
	// Two ticks after both were added: the explosion shows frame 2, while the muzzle flash keeps
	// frame 6, its last argument, whatever its age.
	gGame->anim_tick = 12;
	Draw();
	EXPECT_EQ(paint::kEffect + 3 * 0x100 + 2, At(3, 3)) << "small explosion, frame 2";
	EXPECT_EQ(paint::kEffect + 1 * 0x100 + 6, At(1, 1)) << "muzzle, its direction frame";
}

TEST_F(EffectsGuiTest, AFoggedExplosionAgesUnseenAndShowsOnceItsFieldIsSeen) {
	// Undoes the SeeAll of SetUp, so both explosions start on unseen fields.
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	gGame->anim_tick = 0;
	gGame->AddEffect(FX_EXPLO_SMALL0, 3 * 64 + 32, 3 * 64 + 32, 0);
	gGame->AddEffect(FX_EXPLO_SMALL0, 5 * 64 + 32, 5 * 64 + 32, 0);
	for (uint32_t tick = 0; tick <= 5; tick++) {
		gGame->anim_tick = tick;
		// Repaints the land on each pass, so the pixel checked below shows what this pass drew.
		gGame->DrawMap(false);
		Draw();
		EXPECT_EQ(2, Count()) << tick;
		EXPECT_EQ(paint::kLand, At(3, 3)) << tick;
	}
	// Uncovers one of the two fields; the explosion at (5, 5) stays unseen to its end.
	players[0]->scan_map[Offset(3, 3)] = 1;
	gGame->anim_tick = 6;
	Draw();
	EXPECT_EQ(paint::kEffect + 3 * 0x100 + 6, At(3, 3)) << "seen from now on, at its age";
	// This type's last age is 11, so 12 is the first tick at which it is gone.
	gGame->anim_tick = 12;
	Draw();
	EXPECT_EQ(0, Count()) << "both end at their time, the unseen one too";
}

TEST_F(EffectsGuiTest, ARocketFliesTenFieldsInTenPassesAndOnlyThenStrikes) {
	Launcher(1, 5, 1);
	Vehicle* const target = Drive(V_TANK, 11, 5, 1);
	AttackJob* const job = Fire(1, 5, 11, 5);
	ASSERT_TRUE(job);
	ASSERT_EQ(1, gGame->effects_top.count);
	int passes = 0;
	// The draw sets impact on arrival; the cap of 20 passes keeps a rocket that never arrives from
	// hanging the test.
	while (!job->impact && passes < 20) {
		Draw(true);
		passes++;
		Draw(false);  // passes without the tick move nothing
	}
	EXPECT_GE(passes, 9);
	EXPECT_LE(passes, 10);
	EXPECT_EQ(0, Count()) << "the rocket is gone and left no smoke without alpha effects";
	// Arrival alone does no damage. The engine's next tick takes the 6 points, from 20 to 14.
	EXPECT_EQ(20, target->data.hit_points);
	Tick();
	EXPECT_EQ(14, target->data.hit_points) << "the job strikes once the rocket is there";
}

TEST_F(EffectsGuiTest, WithAlphaEffectsARocketLeavesEightPuffsPerTick) {
	gSettings.EnableAlphaEffects = true;
	Launcher(1, 5, 1);
	Drive(V_TANK, 1, 1, 1);
	Fire(1, 5, 1, 1);
	ASSERT_EQ(1, gGame->effects_top.count);
	Draw(true);
	EXPECT_EQ(1 + 8, gGame->effects_top.count);
	// Index 0 is still the rocket, which has four fields to fly, so index 1 is the first puff
	// added.
	const Effect* const puff = gGame->effects_top.Get(1);
	EXPECT_EQ(FX_SMOKE, puff->type);
	EXPECT_EQ(1 * 64, puff->x);
	EXPECT_EQ(5 * 64, puff->y) << "the first puff where the rocket started";
}

TEST_F(EffectsGuiTest, ATorpedoRunningAgroundHitsNothing) {
	for (int x = 0; x < 16; x++) SetTerrain(x, 5, T_WATER);
	// The land lies 5 fields from the launcher and the boat 9, so a torpedo that ignored it would
	// need more passes than allowed below.
	SetTerrain(6, 5, T_LAND);
	Launcher(1, 5, 6);
	Vehicle* const target = Drive(V_BOAT, 10, 5, 1);
	AttackJob* const job = Fire(1, 5, 10, 5);
	ASSERT_TRUE(job);
	ASSERT_EQ(1, gGame->effects_bottom.count);
	int passes = 0;
	while (!job->impact && passes < 20) {
		Draw(true);
		passes++;
	}
	EXPECT_LT(passes, 8) << "it stops at the land field";
	EXPECT_EQ(0, Count());
	// A target equal to the source marks a shot that hits nothing. It is read before the tick,
	// which takes the job off the list.
	EXPECT_EQ(job->src_offset, job->dest_offset);
	Tick();
	EXPECT_EQ(20, target->data.hit_points);
	EXPECT_EQ(0, engine->attack_jobs->count);
}

TEST_F(EffectsGuiTest, ATorpedoPassesUnderAnOwnBridge) {
	for (int x = 0; x < 16; x++) SetTerrain(x, 5, T_WATER);
	SetTerrain(6, 5, T_LAND);
	Build(B_BRIDGE, 6, 5, 1);
	Launcher(1, 5, 6);
	Vehicle* const target = Drive(V_BOAT, 10, 5, 1);
	AttackJob* const job = Fire(1, 5, 10, 5);
	for (int passes = 0; !job->impact && passes < 20; passes++) Draw(true);
	// The target field is kept, unlike in the run aground, so the tick below damages the boat.
	EXPECT_NE(job->src_offset, job->dest_offset);
	Tick();
	EXPECT_EQ(14, target->data.hit_points);
}

TEST_F(EffectsGuiTest, ARocketAtItsOwnFieldArrivesOnItsFirstDraw) {
	AttackJob job(map, Offset(4, 4), Offset(4, 4), false, false, false, false);
	RocketData* const rocket = new RocketData();
	rocket->start_x = rocket->target_x = 4 * 64;
	rocket->start_y = rocket->target_y = 4 * 64;
	rocket->job = &job;
	job.rocket = rocket;
	gGame->AddRocketEffect(FX_ROCKET, 4 * 64, 4 * 64, rocket);
	// Start and target coincide, so a step computed by dividing by the distance would not be
	// finite, and such a rocket would never arrive. Checked before the draw that ends the flight.
	EXPECT_TRUE(std::isfinite(rocket->step_x) && std::isfinite(rocket->step_y));
	Draw(true);
	EXPECT_EQ(1, job.impact);
	EXPECT_EQ(nullptr, job.rocket);
	EXPECT_EQ(0, Count());
}

TEST_F(EffectsGuiTest, AnEffectThatCannotFlyIsRefusedAndItsShotStillStrikes) {
	AttackJob job(map, Offset(4, 4), Offset(6, 4), false, false, false, false);
	RocketData* const rocket = new RocketData();
	rocket->job = &job;
	job.rocket = rocket;
	// FX_HIT is no flying type. Its job must still get impact set, or it would wait for a
	// projectile that never comes.
	gGame->AddRocketEffect(FX_HIT, 4 * 64, 4 * 64, rocket);
	gGame->AddRocketEffect(FX_ROCKET, 4 * 64, 4 * 64, nullptr);
	gGame->AddEffect(99, 0, 0, 0);
	EXPECT_EQ(0, Count());
	EXPECT_EQ(1, job.impact);
	EXPECT_EQ(nullptr, job.rocket);
}

TEST_F(EffectsGuiTest, DriftingSmokeLeavesTheMapWithoutReadingOffIt) {
	for (const float wind : {0.0f, 1.6f, 3.2f, 4.7f}) {
		gGame->wind_direction = wind;
		gGame->AddEffect(FX_DARK_SMOKE, 2, 2, 200);
		// Two puffs near opposite corners: whichever way the wind blows, one of them is close to
		// an edge it drifts towards.
		gGame->AddEffect(FX_DARK_SMOKE, 16 * 64 - 3, 16 * 64 - 3, 200);
		const Effect* const smoke = gGame->effects_top.Get(0);
		EXPECT_EQ(150, smoke->smoke->alpha) << "no denser than 150";
		// The angle is in radians: at 1.6 the sine is about 1, so dx must lie between 1.5 and 2.5.
		EXPECT_NEAR(2.0f * std::sin(wind), smoke->smoke->dx, 0.5f) << wind;
		for (int pass = 0; pass < 200 && Count() > 0; pass++) {
			gGame->anim_tick = uint32_t(pass / 2);
			Draw(pass % 2 == 0);
		}
		EXPECT_EQ(0, Count()) << wind;
	}
}

TEST_F(EffectsGuiTest, TracksFadeByTheTickAndCorpsesByTheDraw) {
	gGame->AddEffect(FX_TRACKS, 64, 64, 3);
	ASSERT_EQ(1, gGame->effects_bottom.count);
	EXPECT_EQ(100, gGame->effects_bottom.Get(0)->track->alpha);
	EXPECT_EQ(3, gGame->effects_bottom.Get(0)->track->frame);
	int ticks = 0;
	while (Count() > 0 && ticks < 500) {
		Draw(true);
		Draw(false);
		ticks++;
	}
	// Alpha starts at 100 and loses 1 per 50 ms tick, and the draws in between take nothing: 99
	// ticks bring it to 1.
	EXPECT_EQ(99, ticks) << "gone at alpha 1";
	gGame->AddEffect(FX_CORPSE, 64, 64, 0);
	EXPECT_EQ(255, gGame->effects_bottom.Get(0)->param);
	int draws = 0;
	while (Count() > 0 && draws < 500) {
		Draw(false);
		draws++;
	}
	// The corpse ignores the 0 it was given and counts from 255 down to 0, one step a draw with or
	// without the tick, which makes 256 draws.
	EXPECT_EQ(256, draws);
}

}  // namespace
