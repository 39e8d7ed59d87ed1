// Automatic surveyors: the worth of a field, the choice of the next field, the job table,
// a surveyor exploring on its own, and a surveyor inside a transporter.
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "world/auto_survey.h"

namespace {

class AutoSurveyTest : public EngineWorld {
protected:
	/// A surveyor of the player at x, y under automatic surveying.
	Vehicle* Surveyor(int x, int y, int player = 0) {
		Vehicle* const vehicle = engine->AddVehicle(x, y, VType(V_SURVEYOR), players[player], true, false);
		if (vehicle) new AutoSurveyJob(vehicle);
		return vehicle;
	}
	/// Marks every field of the player's resource map surveyed.
	void SurveyAll(int player = 0) { std::memset(players[player]->resource_map, 1, size_t(players[player]->map_size)); }
	void Unsurvey(int x, int y, int player = 0) { players[player]->resource_map[Offset(x, y)] = 0; }
	int SurveyedCount(int player = 0) const {
		int count = 0;
		for (int i = 0; i < players[player]->map_size; i++) count += players[player]->resource_map[i];
		return count;
	}
	/// A new 16 x 16 game with a surveyor at (8, 8), then the case's own arrangement.
	Vehicle* ArrangedSurveyor(const std::function<void()>& arrange) {
		StartGame(16);
		Vehicle* const surveyor = Surveyor(8, 8);
		if (surveyor) arrange();
		return surveyor;
	}
};

// Score of a field around a surveyor at (8, 8) that started there; the expected value is
// worked out in floats as the surveyor does.
struct ScoreCase {
	const char* name;
	std::function<void()> arrange;
	int x, y;
	float expected;
};

class ScoreFieldTest : public AutoSurveyTest {};

TEST_F(ScoreFieldTest, TableOfFields) {
	const float root2 = std::sqrt(2.0f);
	const std::vector<ScoreCase> cases = {
		{"straight step uncovering three", [] {}, 9, 8, 3.0f - 1.49f},
		{"diagonal step with four unsurveyed is halved",
			[this] {
				SurveyAll();
				const int fields[4][2] = {{10, 8}, {10, 9}, {10, 10}, {9, 10}};
				for (const auto& f : fields) Unsurvey(f[0], f[1]);
			},
			9, 9, 2.0f - 1.49f * root2},
		{"nothing to uncover", [this] { SurveyAll(); }, 9, 8, kNoSurveyScore},
		{"only the field itself unsurveyed",
			[this] {
				SurveyAll();
				Unsurvey(9, 8);
			},
			9, 8, kNoSurveyScore},
		{"rock", [this] { SetTerrain(9, 8, T_ROCK); }, 9, 8, kNoSurveyScore},
		{"reserved for a move", [this] { Field(9, 8).reserviert = 1; }, 9, 8, kNoSurveyScore},
		{"another vehicle", [this] { engine->AddVehicle(9, 8, VType(V_TANK), players[1], true, false); },
			9, 8, kNoSurveyScore},
		{"a building", [this] { Build(B_SMALL, 9, 8, 0); }, 9, 8, kNoSurveyScore},
		{"a walkable building", [this] { Build(B_CONNECTOR, 9, 8, 0); }, 9, 8, 3.0f - 1.49f},
		{"an enemy mine", [this] { Build(B_MINE, 9, 8, 1); }, 9, 8, kNoSurveyScore},
		{"an own mine", [this] { Build(B_MINE, 9, 8, 0); }, 9, 8, 3.0f - 1.49f},
		{"an own road", [this] { Build(B_ROAD, 9, 8, 0); }, 9, 8, 3.0f - 1.49f},
		// The one at (10, 6) surveyed (10, 7): two fields are left to uncover.
		{"an own surveyor near the field", [this] { Surveyor(10, 6, 0); }, 9, 8,
			2.0f - 1.49f - 9.0f / 5.0f},
		{"a foreign surveyor near the field", [this] { Surveyor(10, 6, 1); }, 9, 8, 3.0f - 1.49f},
		{"an own surveyor two fields off",
			[this] {
				Surveyor(11, 8, 0);
				SurveyAll();
				for (int y : {7, 8, 9}) Unsurvey(10, y);
			},
			9, 8, 3.0f - 1.49f - 9.0f / 4.0f},
		{"far from the start point", [this] { players[0]->vehicles->auto_job->start_x = -7000; }, 9,
			8, kNoSurveyScore},
		{"off the map", [] {}, -1, 8, kNoSurveyScore},
	};
	for (const ScoreCase& c : cases) {
		SCOPED_TRACE(c.name);
		Vehicle* const surveyor = ArrangedSurveyor(c.arrange);
		ASSERT_NE(surveyor, nullptr);
		EXPECT_FLOAT_EQ(surveyor->auto_job->ScoreField(c.x, c.y), c.expected);
		EndGame();
	}
}

TEST_F(ScoreFieldTest, FieldsOffTheMapDoNotCount) {
	StartGame(16);
	Vehicle* const surveyor = Surveyor(1, 1);
	std::memset(players[0]->resource_map, 0, size_t(players[0]->map_size));
	// (0, 1) has five neighbours on the map, one of them the surveyor's own field.
	EXPECT_FLOAT_EQ(surveyor->auto_job->ScoreField(0, 1), 5.0f - 1.49f);
}

// Where a surveyor at (8, 8) heads on its next decision; -1 when it asks for no job.
struct ChoiceCase {
	const char* name;
	std::function<void()> arrange;
	int dest_x, dest_y;
};

TEST_F(AutoSurveyTest, ChoiceOfTarget) {
	const std::vector<ChoiceCase> cases = {
		{"first of the equal straight steps", [] {}, 7, 8},
		{"that one blocked: the next in order", [this] { SetTerrain(7, 8, T_ROCK); }, 8, 7},
		{"away from an own surveyor", [this] { Surveyor(6, 8, 0); }, 9, 8},
		{"a foreign surveyor does not push", [this] { Surveyor(6, 8, 1); }, 7, 8},
		{"surveyed around: the cheapest field of the map",
			[this] {
				SurveyAll();
				Unsurvey(13, 8);
				Unsurvey(8, 12);
			},
			8, 12},
		{"equal costs: the first in scan order",
			[this] {
				SurveyAll();
				Unsurvey(12, 8);
				Unsurvey(8, 12);
			},
			8, 12},
		{"an enemy mine is never chosen",
			[this] {
				SurveyAll();
				Unsurvey(12, 8);
				Build(B_MINE, 12, 8, 1);
			},
			-1, -1},
		{"nothing left", [this] { SurveyAll(); }, -1, -1},
	};
	for (const ChoiceCase& c : cases) {
		SCOPED_TRACE(c.name);
		Vehicle* const surveyor = ArrangedSurveyor(c.arrange);
		ASSERT_NE(surveyor, nullptr);
		surveyor->auto_job->ChooseMove();
		MoveJob* const job = surveyor->mjob;
		EXPECT_EQ(surveyor->auto_job->last_move_job, job);
		if (c.dest_x < 0) {
			EXPECT_EQ(job, nullptr);
		} else if (job) {
			EXPECT_EQ(job->dest_x, c.dest_x);
			EXPECT_EQ(job->dest_y, c.dest_y);
		} else {
			ADD_FAILURE() << "no move job";
		}
		EndGame();
	}
}

TEST_F(AutoSurveyTest, IdleSurveyorDecidesEveryTwelfthTick) {
	StartGame(16);
	Vehicle* const surveyor = Surveyor(8, 8);
	AutoSurveyJob* const job = surveyor->auto_job;
	SurveyAll();
	int decisions = 0;
	for (int tick = 1; tick <= 36; tick++) {
		job->DoStep();
		if (job->counter == 0) {
			EXPECT_EQ(tick % 12, 0) << tick;
			decisions++;
		}
	}
	EXPECT_EQ(decisions, 3);
	EXPECT_EQ(surveyor->mjob, nullptr);
	// Something to find again: the next decision drives there.
	Unsurvey(3, 3);
	for (int tick = 0; tick < 11; tick++) job->DoStep();
	EXPECT_EQ(surveyor->mjob, nullptr);
	job->DoStep();
	ASSERT_NE(surveyor->mjob, nullptr);
	EXPECT_EQ(surveyor->mjob->dest_x, 3);
	EXPECT_EQ(surveyor->mjob->dest_y, 3);
}

TEST_F(AutoSurveyTest, StartPointFollowsThePlayerOrIsDrawnAfterTheVehicle) {
	StartGame(64);
	Vehicle* const surveyor = Surveyor(40, 30);
	AutoSurveyJob* const job = surveyor->auto_job;
	job->start_x = 10;
	job->start_y = 30;
	job->UpdateStartPoint();
	// 30 fields off: 7/19 of the way is kept.
	EXPECT_EQ(job->start_x, int(40 + (10 - 40) * 7.0 / 19.0));
	EXPECT_EQ(job->start_y, 30);
	job->start_x = 21;
	job->UpdateStartPoint();
	EXPECT_EQ(job->start_x, 21);
	job->user_moved = 1;
	job->UpdateStartPoint();
	EXPECT_EQ(job->start_x, 40);
	EXPECT_EQ(job->user_moved, 0);
}

TEST_F(AutoSurveyTest, AJobThePlayerGaveCountsAsHisMove) {
	StartGame(16);
	Vehicle* const surveyor = Surveyor(8, 8);
	AutoSurveyJob* const job = surveyor->auto_job;
	job->ChooseMove();
	job->DoStep();
	EXPECT_EQ(job->user_moved, 0);
	engine->AddMoveJob(Offset(8, 8), Offset(2, 2), false, false, false);
	job->DoStep();
	EXPECT_EQ(job->user_moved, 1);
	EXPECT_EQ(job->last_move_job, nullptr);
}

TEST_F(AutoSurveyTest, TableRenumbersAndSurvivesANewEngine) {
	StartGame(16);
	Vehicle* const first = Surveyor(2, 2);
	Vehicle* const middle = Surveyor(6, 2);
	Vehicle* const last = Surveyor(10, 2);
	ASSERT_EQ(gAutoSurveyJobCount, 3);
	EXPECT_EQ(last->auto_job->index, 2);
	EXPECT_EQ(last->auto_job->counter, 2);
	EndAutoSurveyJob(middle);
	EXPECT_EQ(middle->auto_job, nullptr);
	ASSERT_EQ(gAutoSurveyJobCount, 2);
	EXPECT_EQ(gAutoSurveyJobs[0], first->auto_job);
	EXPECT_EQ(gAutoSurveyJobs[1], last->auto_job);
	EXPECT_EQ(last->auto_job->index, 1);
	// A new game's engine empties the table; the old jobs go with their vehicles later
	// without touching the new table.
	Engine other(map, nullptr);
	EXPECT_EQ(gAutoSurveyJobCount, 0);
	Vehicle* const fresh = engine->AddVehicle(12, 12, VType(V_SURVEYOR), players[1], true, false);
	new AutoSurveyJob(fresh);
	EndAutoSurveyJob(first);
	EndAutoSurveyJob(last);
	ASSERT_EQ(gAutoSurveyJobCount, 1);
	EXPECT_EQ(gAutoSurveyJobs[0], fresh->auto_job);
	EXPECT_EQ(fresh->auto_job->index, 0);
	SetAutoSurveyEngine(engine);
}

TEST_F(AutoSurveyTest, DeletedSurveyorLeavesTheTable) {
	StartGame(16);
	Vehicle* const surveyor = Surveyor(4, 4);
	Surveyor(8, 8);
	ASSERT_EQ(gAutoSurveyJobCount, 2);
	players[0]->UnlinkVehicle(surveyor);
	Field(4, 4).vehicle = nullptr;
	delete surveyor;
	ASSERT_EQ(gAutoSurveyJobCount, 1);
	EXPECT_EQ(gAutoSurveyJobs[0]->index, 0);
	for (int tick = 0; tick < 30; tick++) Tick();
}

TEST_F(AutoSurveyTest, AJobWithoutVehicleOrOwnerDoesNothing) {
	StartGame(16);
	AutoSurveyJob orphan(nullptr);
	Vehicle* const stray = new Vehicle(VType(V_SURVEYOR), nullptr);
	// The vehicle owns its job and deletes it with itself.
	AutoSurveyJob* const ownerless = new AutoSurveyJob(stray);
	for (AutoSurveyJob* job : {&orphan, ownerless}) {
		for (int tick = 0; tick < 30; tick++) job->DoStep();
		job->ChooseMove();
		job->SearchMap();
		job->UpdateStartPoint();
		EXPECT_EQ(job->ScoreField(1, 1), kNoSurveyScore);
	}
	EXPECT_EQ(engine->move_jobs, nullptr);
	EXPECT_EQ(stray->auto_job, ownerless);
	EXPECT_EQ(gAutoSurveyJobCount, 2);
	delete stray;
	EXPECT_EQ(gAutoSurveyJobCount, 1);
}

TEST_F(AutoSurveyTest, ExploresByItselfOverRounds) {
	StartGame(16);
	Vehicle* const surveyor = Surveyor(2, 2);
	int surveyed = SurveyedCount();
	EXPECT_EQ(surveyed, 9);
	for (int round = 0; round < 4; round++) {
		for (int tick = 0; tick < 400; tick++) Tick();
		const int now = SurveyedCount();
		EXPECT_GT(now, surveyed) << "round " << round;
		surveyed = now;
		EXPECT_TRUE(map->Contains(surveyor->posX, surveyor->posY));
		EXPECT_EQ(Field(surveyor->posX, surveyor->posY).vehicle, surveyor);
		// The round's end: finished jobs go, a waiting one may go on, the points come back.
		engine->RemoveFinishedMoveJobs();
		if (surveyor->mjob) surveyor->mjob->end_for_turn = 0;
		surveyor->RefreshData();
	}
	EXPECT_GE(surveyed, 30);
}

TEST_F(AutoSurveyTest, LoadedSurveyorStopsAndNeverDrivesItsTransporter) {
	gVehicleTypes[V_TANK].data.store_kind = 4;
	gVehicleTypes[V_TANK].data.max_cargo = 2;
	StartGame(16);
	Vehicle* const surveyor = Surveyor(5, 5);
	Vehicle* const carrier = engine->AddVehicle(6, 5, VType(V_TANK), players[0], true, false);
	ASSERT_NE(carrier->stored_vehicles, nullptr);
	// Loading: the surveyor leaves the map and keeps its last field.
	Field(5, 5).vehicle = nullptr;
	surveyor->loaded = 1;
	carrier->stored_vehicles->Add(surveyor);
	// The carrier then drives onto the field the surveyor was loaded from.
	engine->AddMoveJob(Offset(6, 5), Offset(5, 5), false, false, false);
	RunJobs();
	ASSERT_EQ(Field(5, 5).vehicle, carrier);
	engine->RemoveFinishedMoveJobs();
	ASSERT_EQ(carrier->mjob, nullptr);
	for (int tick = 0; tick < 100; tick++) Tick();
	EXPECT_EQ(carrier->mjob, nullptr);
	EXPECT_EQ(surveyor->mjob, nullptr);
	EXPECT_EQ(Field(5, 5).vehicle, carrier);
	EXPECT_FALSE(engine->HasActiveMoveJobs());
	// Even a decision forced by hand drives nothing from a field it does not stand on.
	surveyor->auto_job->ChooseMove();
	EXPECT_EQ(carrier->mjob, nullptr);
	EXPECT_EQ(engine->move_jobs, nullptr);
}

}  // namespace
