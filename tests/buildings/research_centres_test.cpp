// The research dialog's rules: the arrows that move centres between the areas and the
// unassigned pool, the knob of an area's share, the level as shown, and a research centre
// that goes while working leaving the pool once.

#include <string>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "world/research.h"

namespace {

class ResearchCentresTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		StartGame(16);
		player = players[0];
	}
	/// The player has working centres, the given ones still unassigned.
	void Centres(int total, int unused) {
		player->research_centres = total;
		player->research_centres_unused = unused;
	}
	Player* player = nullptr;
};

TEST_F(ResearchCentresTest, ArrowsMoveOneCentreWithinTheirLimits) {
	Centres(2, 2);
	EXPECT_FALSE(TakeResearchCentre(*player, 0)) << "an area without centres gives none back";
	EXPECT_TRUE(GiveResearchCentre(*player, 3));
	EXPECT_TRUE(GiveResearchCentre(*player, 3));
	EXPECT_FALSE(GiveResearchCentre(*player, 5)) << "no centre left unassigned";
	EXPECT_EQ(2, player->research[3].centres);
	EXPECT_EQ(0, player->research_centres_unused);
	EXPECT_EQ(0, player->research[5].centres);
	// Emptying the area: the last centre goes back, its turns column empties.
	EXPECT_TRUE(TakeResearchCentre(*player, 3));
	EXPECT_TRUE(TakeResearchCentre(*player, 3));
	EXPECT_FALSE(TakeResearchCentre(*player, 3));
	EXPECT_EQ(0, player->research[3].centres);
	EXPECT_EQ(2, player->research_centres_unused);
	EXPECT_EQ(0, ResearchTurnsLeft(player->research[3]));
	for (int area : {-1, kResearchAreaCount, 1000}) {
		EXPECT_FALSE(GiveResearchCentre(*player, area)) << area;
		EXPECT_FALSE(TakeResearchCentre(*player, area)) << area;
		EXPECT_EQ(0, ResearchKnobOffset(*player, area)) << area;
	}
	EXPECT_EQ(2, player->research_centres_unused);
}

TEST_F(ResearchCentresTest, KnobStandsByTheAreasShare) {
	const struct {
		int total, in_area;
		int offset;
		const char* why;
	} cases[] = {
		{1, 1, 36, "one centre, all in the area"},
		{1, 0, 0, "one centre elsewhere"},
		{3, 1, 12, "a third"},
		{3, 2, 24, "two thirds"},
		{7, 3, 15, "truncated: 15.43"},
		{0, 0, 0, "no working centre at all: nothing to divide by"},
		{2, 3, 36, "more in the area than working (a centre lost under the dialog): never beyond the bar"},
	};
	for (const auto& c : cases) {
		player->research[2].centres = c.in_area;
		Centres(c.total, 0);
		EXPECT_EQ(c.offset, ResearchKnobOffset(*player, 2)) << c.why;
	}
}

TEST_F(ResearchCentresTest, LevelsShowAsPercent) {
	EXPECT_EQ("0", ResearchLevelText(0.0));
	EXPECT_EQ("10", ResearchLevelText(0.1));
	EXPECT_EQ("30", ResearchLevelText(0.1 + 0.1 + 0.1)) << "0.30000000000000004 in six digits";
	EXPECT_EQ("80", ResearchLevelText(0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1));
}

TEST_F(ResearchCentresTest, TurnsLeftRoundUpAndNeedCentres) {
	ResearchState state;
	state.points_left = 16;
	state.centres = 0;
	EXPECT_EQ(0, ResearchTurnsLeft(state));
	state.centres = 3;
	EXPECT_EQ(6, ResearchTurnsLeft(state));
	state.centres = 16;
	EXPECT_EQ(1, ResearchTurnsLeft(state));
}

// A working research centre destroyed by the running game leaves the pool once: the sub-base
// takes it out when it goes, and a stop before that would have cleared its working flag.
TEST_F(ResearchCentresTest, AWorkingCentreDestroyedLeavesThePoolOnce) {
	gBuildingTypes[B_SMALL].data.can_research = 1;
	player->building_data[B_SMALL].can_research = 1;
	Building* const lab = Build(B_SMALL, 4, 4);
	Building* const other = Build(B_SMALL, 5, 4);
	ASSERT_TRUE(lab->StartWork(false) || lab->is_working);
	ASSERT_TRUE(other->StartWork(false) || other->is_working);
	ASSERT_EQ(2, player->research_centres);
	ASSERT_TRUE(GiveResearchCentre(*player, 0));
	ASSERT_TRUE(GiveResearchCentre(*player, 0));
	engine->DestroyObject(Offset(4, 4), false);
	EXPECT_EQ(1, player->research_centres);
	EXPECT_EQ(0, player->research_centres_unused);
	EXPECT_EQ(1, player->research[0].centres);
	other->StopWork(false, false);
	EXPECT_EQ(0, player->research_centres);
	EXPECT_EQ(0, player->research[0].centres);
}

}  // namespace
