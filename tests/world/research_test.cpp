// Research: the step prices in IEEE doubles (the running level sum repeats some step
// numbers), points per centre, the bonus rule with its uneven steps for small bases, costs
// reaching existing units, the reports of a finished step, and nonsense values.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "tests/world/engine_fixture.h"
#include "world/research.h"

namespace {

const int kAttack = static_cast<int>(ResearchArea::Attack);
const int kRange = static_cast<int>(ResearchArea::Range);
const int kArmor = static_cast<int>(ResearchArea::Armor);
const int kSpeed = static_cast<int>(ResearchArea::Speed);
const int kCosts = static_cast<int>(ResearchArea::Costs);

/// Debug-log lines that carry the message of a finished step in the area.
int MessagesOf(int area) {
	// The whole line has to match, prefix included, and the text comes from the current language
	// pack, so a count does not depend on the wording of one translation.
	const std::string line = "(DD): " + gLanguagePack.Translate(gResearchMessageKeys[area]);
	int count = 0;
	for (const std::string& logged : ReadLogLines("orvs.log")) count += logged == line;
	return count;
}

}  // namespace

class ResearchTest : public EngineWorld {
protected:
	/// Assigns centres to areas as the research dialog would.
	void Assign(Player* player, int area, int centres) {
		// The area's count is replaced while the player's total is added to, so the two agree only
		// when each area is assigned once per player and game.
		player->research[area].centres = centres;
		player->research_centres += centres;
	}
	/// Runs the research of that many turns.
	void Turns(Player* player, int turns) {
		for (int i = 0; i < turns; i++) player->DoResearch();
	}
};

TEST_F(ResearchTest, StepPricesFollowTheRunningLevelSum) {
	// Expected state after each finished step. The levels are literal running sums compared
	// exactly, hence 0.30000000000000004 and not 0.3. The numbers in n fit ten times the level,
	// cut to a whole number, plus one: 0.7999999999999999 gives 7.99... and so 8 again, while
	// 0.8999999999999999 times ten rounds to 9.0 in a double and gives 10, so 9 never occurs. The
	// three prices belong to attack, range and armor, in that order.
	const struct {
		double level;
		int n;
		int price_half, price_one, price_quarter;
	} steps[] = {
		{0.1, 2, 30, 60, 15},
		{0.2, 3, 51, 103, 26},
		{0.30000000000000004, 4, 85, 170, 42},
		{0.4, 5, 135, 270, 67},
		{0.5, 6, 208, 416, 104},
		{0.6, 7, 313, 625, 156},
		{0.7, 8, 458, 916, 229},
		{0.7999999999999999, 8, 458, 916, 229},
		{0.8999999999999999, 10, 925, 1850, 463},
		{0.9999999999999999, 10, 925, 1850, 463},
		{1.0999999999999999, 11, 1280, 2560, 640},
		{1.2, 13, 2343, 4685, 1171},
	};
	StartGame(16);
	Player* const player = players[0];
	// More centres than any of these steps costs: every turn finishes one step per area.
	for (int area : {kAttack, kRange, kArmor}) Assign(player, area, 10000);
	for (const auto& step : steps) {
		player->DoResearch();
		SCOPED_TRACE(step.n);
		EXPECT_EQ(step.level, player->research[kAttack].level);
		EXPECT_EQ(step.n, ResearchStepNumber(step.level));
		EXPECT_EQ(step.price_half, player->research[kAttack].step_points);
		EXPECT_EQ(step.price_one, player->research[kRange].step_points);
		EXPECT_EQ(step.price_quarter, player->research[kArmor].step_points);
		// The 10000 centres overshoot every price, yet the next step starts at its full price.
		EXPECT_EQ(step.price_quarter, player->research[kArmor].points_left);
	}
	// The first step is priced by the start table, not by the curve.
	EXPECT_EQ(17, ResearchStepPrice(kAttack, 0.0));
	EXPECT_EQ(16, gResearchStartPoints[kAttack]);
}

TEST_F(ResearchTest, PointsComeOnePerCentreAndTheSurplusIsLost) {
	StartGame(16);
	Player* const player = players[0];
	// Two centres take 14 of the 16 starting points in seven turns. The eighth turn reaches
	// exactly zero, which already finishes the step.
	Assign(player, kAttack, 2);
	Turns(player, 7);
	EXPECT_EQ(2, player->research[kAttack].points_left);
	EXPECT_EQ(0.0, player->research[kAttack].level);
	Turns(player, 1);
	EXPECT_EQ(0.1, player->research[kAttack].level);
	EXPECT_EQ(30, player->research[kAttack].points_left);

	// Three centres against 2 points overshoot by one, and the next step still costs 60, not 59.
	player->research[kRange].points_left = 2;
	Assign(player, kRange, 3);
	player->research[kArmor].points_left = 5;
	Turns(player, 1);
	EXPECT_EQ(60, player->research[kRange].points_left);
	EXPECT_EQ(60, player->research[kRange].step_points);
	// An area without centres keeps its points and its level.
	EXPECT_EQ(5, player->research[kArmor].points_left);
	EXPECT_EQ(0.0, player->research[kArmor].level);
}

TEST_F(ResearchTest, SmallBasesGainOnlyInSomeSteps) {
	const struct {
		int base;
		int gains[9];
	} cases[] = {
		{10, {1, 1, 1, 1, 1, 1, 1, 0, 2}},
		{4, {0, 0, 1, 0, 1, 0, 0, 1, 0}},
		{0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
	};
	for (const auto& c : cases) {
		VType(V_TANK)->data.armor = c.base;
		StartGame(16);
		Player* const player = players[0];
		Assign(player, kArmor, 10000);
		for (int step = 0; step < 9; step++) {
			// This must be a copy, because the entry it is compared with changes in place during
			// the research call.
			const UnitData before = player->vehicle_data[V_TANK];
			player->DoResearch();
			const UnitData& after = player->vehicle_data[V_TANK];
			SCOPED_TRACE(std::to_string(c.base) + " step " + std::to_string(step + 1));
			EXPECT_EQ(before.armor + c.gains[step], after.armor);
			// The version goes up only when the value really changed, so a step without a gain
			// leaves it alone.
			EXPECT_EQ(before.version + (c.gains[step] != 0 ? 1 : 0), after.version);
		}
		// The type's own values are the unupgraded base.
		EXPECT_EQ(c.base, VType(V_TANK)->data.armor);
		// Each case needs a fresh game, since the gains are listed from level zero.
		EndGame();
	}
}

TEST_F(ResearchTest, ACostsStepLowersOnlyThePlayersEntriesAndUnits) {
	StartGame(16);
	Player* const researcher = players[0];
	Vehicle* const own_tank = engine->AddVehicle(2, 2, VType(V_TANK), researcher, false, false);
	Building* const own_block = engine->AddBuilding(5, 5, BType(B_SMALL), researcher, false);
	Vehicle* const other_tank = engine->AddVehicle(9, 9, VType(V_TANK), players[1], false, false);
	const int version = researcher->vehicle_data[V_TANK].version;
	// 33 centres are enough to finish the first costs step in a single turn.
	Assign(researcher, kCosts, 33);
	researcher->DoResearch();
	EXPECT_EQ(22, researcher->vehicle_data[V_TANK].Built_Costs);
	EXPECT_EQ(22, own_tank->data.Built_Costs);
	EXPECT_EQ(27, researcher->building_data[B_SMALL].Built_Costs);
	EXPECT_EQ(27, own_block->data.Built_Costs);
	// A cheaper price does not count as a new version, unlike a gain in armor.
	EXPECT_EQ(version, researcher->vehicle_data[V_TANK].version);
	EXPECT_EQ(24, players[1]->vehicle_data[V_TANK].Built_Costs);
	EXPECT_EQ(24, other_tank->data.Built_Costs);
	EXPECT_EQ(24, VType(V_TANK)->data.Built_Costs);
}

TEST_F(ResearchTest, SpeedLeavesBuildingsAlone) {
	VType(V_TANK)->data.max_speed = 20;
	// The building gets the same speed as the tank, so its unchanged 20 cannot come from a base
	// too small to gain.
	BType(B_SMALL)->data.max_speed = 20;
	StartGame(16);
	Player* const player = players[0];
	Assign(player, kSpeed, 16);
	player->DoResearch();
	EXPECT_EQ(22, player->vehicle_data[V_TANK].max_speed);
	EXPECT_EQ(20, player->building_data[B_SMALL].max_speed);
}

TEST_F(ResearchTest, FinishedStepsAreReportedWithOneVoice) {
	// MessagesOf reads the debug log, so debug output has to be on before the first step is
	// finished.
	gSettings.EnableDebug = true;
	gSettings.Enabled = true;
	StartGame(16);
	Player* const player = players[0];
	// Neither area finishes in this turn: attack falls from 16 to 15 and armor from 8 to 1.
	Assign(player, kAttack, 1);
	Assign(player, kArmor, 7);
	const int channel = gNextVoiceChannel;
	player->DoResearch();
	EXPECT_EQ(0, player->research_finished);
	EXPECT_EQ(channel, gNextVoiceChannel);
	EXPECT_EQ(0, MessagesOf(kAttack) + MessagesOf(kArmor));

	// Both areas now finish in the same turn. Each logs its own message, but the voice channel
	// moves on only once.
	player->research[kAttack].points_left = 1;
	player->research[kArmor].points_left = 1;
	player->DoResearch();
	EXPECT_EQ(1, player->research_finished);
	EXPECT_EQ(NextChannel(channel, kFirstVoiceChannel, kLastVoiceChannel), gNextVoiceChannel);
	EXPECT_EQ(1, MessagesOf(kAttack));
	EXPECT_EQ(1, MessagesOf(kArmor));
	EXPECT_EQ(0, MessagesOf(kRange));
}

TEST_F(ResearchTest, ANetworkGameHearsOfEveryFinishedStep) {
	TestLink client(false);
	StartGame(16, &client.link);
	Player* const player = players[1];
	Assign(player, kRange, 33);
	Assign(player, kArmor, 8);
	player->DoResearch();
	// Two steps finished in one turn send two separate messages. Comparing the whole list also
	// fixes their order and rules out extra ones.
	EXPECT_EQ(client.Sent(), std::vector<std::string>({"33:1#2", "33:1#3"}));
}

TEST_F(ResearchTest, ZeroAndNonsenseValuesStayHarmless) {
	// Turns are rounded up: 10 points with 3 centres take 4 turns, 9 points take 3. Without
	// centres or points left the answer is 0. In the last row, adding centres minus one to the
	// points before dividing would overflow an int.
	const struct {
		int centres, points_left, turns;
	} turns[] = {{0, 10, 0}, {-2, 10, 0}, {3, 10, 4}, {3, 9, 3}, {5, 0, 0}, {1, -4, 0}, {2, 2147483647, 1073741824}};
	for (const auto& t : turns) {
		ResearchState state;
		state.centres = t.centres;
		state.points_left = t.points_left;
		EXPECT_EQ(t.turns, ResearchTurnsLeft(state)) << t.centres << " " << t.points_left;
	}
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double huge = 1e300;
	const int most = std::numeric_limits<int>::max();
	// A price that cannot be computed or does not fit an int becomes the largest int, which also
	// holds for an area index past the end.
	EXPECT_EQ(most, ResearchStepPrice(kAttack, nan));
	EXPECT_EQ(most, ResearchStepPrice(kAttack, huge));
	EXPECT_EQ(most, ResearchStepPrice(kAttack, -5.0));
	EXPECT_EQ(most, ResearchStepPrice(kResearchAreaCount, 0.1));
	EXPECT_EQ(5, RaisedValue(5, 0, 0.3));
	EXPECT_EQ(5, RaisedValue(5, 10, nan));
	EXPECT_EQ(most, RaisedValue(most, 10, huge));
	EXPECT_EQ(nullptr, ResearchFieldOf(-1));

	StartGame(16);
	Player* const player = players[0];
	const UnitData before = player->vehicle_data[V_TANK];
	// With this level in place, an invalid area wrongly handled as attack would show up in the
	// damage.
	player->research[kAttack].level = huge;
	player->UpgradeResearchArea(static_cast<ResearchArea>(kResearchAreaCount));
	player->UpgradeResearchArea(static_cast<ResearchArea>(-1));
	EXPECT_EQ(before.damage, player->vehicle_data[V_TANK].damage);
	// Centres collected beyond any price only ever finish one step a turn.
	player->research[kAttack].level = 0.0;
	// Taking the largest int from this value gives -4294967294, far outside the int range, so the
	// subtraction must not be done in plain int.
	player->research[kAttack].points_left = std::numeric_limits<int>::min() + 1;
	Assign(player, kAttack, most);
	player->DoResearch();
	EXPECT_EQ(0.1, player->research[kAttack].level);
	EXPECT_EQ(30, player->research[kAttack].points_left);
}
