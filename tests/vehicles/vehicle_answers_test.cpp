// The rules behind what a vehicle tells and what its menus offer: the status line and the
// selection voice by their order of rules, the command menu's entries per ability, stopping
// and clearing, the build speeds, the types on offer, where a building may start and the
// square a 2x2 site takes.
#include <gtest/gtest.h>

#include "core/sound.h"
#include "tests/world/engine_fixture.h"
#include "world/move_job.h"

namespace {

// Puts units on the map of a freshly started game, writes their state fields directly and checks
// what the query and order methods make of them; no turn is played. Within a test the state mostly
// builds up, so a flag left set from an earlier step shows which of two rules comes first, and
// reordering the assignments changes what is proved. The fixture swaps the global voices for
// comparable addresses and keeps the ownerless rubble itself. The base SetUp has to run first and
// the base TearDown last, because both halves of the fixture work on the world in between.
class VehicleAnswersTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		saved_voices = gVoices;
		// Distinct stand-ins, only compared, never played.
		Mix_Chunk** const voices[] = {&gVoices.disabled, &gVoices.status_yellow, &gVoices.status_red,
			&gVoices.no_speed, &gVoices.build_done1, &gVoices.build_done2, &gVoices.clearing, &gVoices.ok1,
			&gVoices.ok2, &gVoices.ok3, &gVoices.low_ammo1, &gVoices.low_ammo2, &gVoices.wachposten,
			&gVoices.clearing_mines, &gVoices.laying_mines};
		// Each voice gets the address of its own int, so a comparison tells exactly which one was
		// chosen. The pointers must never be dereferenced or played. The list and the array both
		// have 15 entries; a further voice needs a larger array.
		for (size_t i = 0; i < sizeof voices / sizeof voices[0]; i++) *voices[i] = reinterpret_cast<Mix_Chunk*>(&fakes[i]);
		StartGame(16);
	}
	// The rubble goes while the map still exists, since its fields have to be searched. The real
	// voices come back so that no later test sees the false pointers.
	void TearDown() override {
		for (Building* rubble : rubbles) {
			for (int i = 0; i < map->size * map->size; i++) {
				// Big rubble is entered on four fields, so the whole map is searched and each
				// reference dropped before the delete; otherwise a field would point at freed
				// memory.
				if (map->fields[i].base_building == rubble) map->fields[i].base_building = nullptr;
			}
			delete rubble;
		}
		gVoices = saved_voices;
		EngineWorld::TearDown();
	}
	/// Rubble (a building without owner) of the dirt value on x, y; big covers the square.
	Building* Rubble(int x, int y, int dirt, bool big) {
		Building* const rubble = new Building(BType(big ? B_BIG : B_SMALL), nullptr, nullptr);
		rubble->posX = x;
		rubble->posY = y;
		rubble->dirt_value = dirt;
		rubble->data.is_big = big;
		// x, y is the upper left corner. Big rubble at 3,3 also covers 4,3, 3,4 and 4,4, so a
		// caller must leave one more column and row inside the map.
		for (int dy = 0; dy < (big ? 2 : 1); dy++) {
			for (int dx = 0; dx < (big ? 2 : 1); dx++) Field(x + dx, y + dy).base_building = rubble;
		}
		rubbles.push_back(rubble);
		return rubble;
	}
	VoiceSet saved_voices;
	// Only the addresses matter, the values are not read.
	int fakes[15] = {};
	// Owned by the fixture and deleted in TearDown.
	std::vector<Building*> rubbles;
};

// ---- Status line and voice ----------------------------------------------------------------

TEST_F(VehicleAnswersTest, TheStatusLineTakesTheFirstRuleThatApplies) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Waits"));
	tank->disabled = 3;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Disabled") + " (3)");
	// The vehicle is still disabled for 3 rounds here, which is what makes this a test of
	// precedence.
	tank->wachpost = 1;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Sentry")) << "a disabled sentry reads sentry";
	MoveJob job(map, Offset(2, 2), Offset(3, 2), false);
	tank->mjob = &job;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Moving")) << "the move job comes before sentry";
	// The job lives on the stack, so the vehicle has to let go of it before the test ends. It also
	// outranks sentry, and would hide the states that follow.
	tank->mjob = nullptr;
	tank->wachpost = 0;
	tank->disabled = 0;
	tank->is_clearing = 1;
	tank->clearing_rounds = 2;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Clearing") + " (2)");
	tank->clearing_rounds = 0;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Clearing_Fin"));
	// Clearing stays set, so this shows that laying mines ranks above it; the next step leaves
	// laying set as well and shows that clearing mines ranks above both.
	tank->lay_mines = 1;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Laying"));
	tank->clear_mines = 1;
	EXPECT_EQ(tank->GetStatusText(), T("Text~Comp~Clearing_Mine"));
}

// The other player learns that something is being built, but neither the type nor the rounds left.
TEST_F(VehicleAnswersTest, AConstructorNamesItsBuildingOnlyToItsOwner) {
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	builder->is_building = 1;
	builder->building_typ = B_SMALL;
	builder->build_rounds = 4;
	EXPECT_EQ(builder->GetStatusTextFor(players[0]), T("Text~Comp~Producing") + ": Small (4)");
	EXPECT_EQ(builder->GetStatusTextFor(players[1]), T("Text~Comp~Producing"));
	builder->building_typ = 999;  // an index from another computer outside the table
	// The name is left blank rather than read past the table's end, hence the two spaces before
	// the bracket.
	EXPECT_EQ(builder->GetStatusTextFor(players[0]), T("Text~Comp~Producing") + ":  (4)");
	builder->build_rounds = 0;
	EXPECT_EQ(builder->GetStatusTextFor(players[0]), T("Text~Comp~Producing_Fin"));
}

struct RankCase {
	int rank;
	const char* word;
	const char* suffix;
};

// The rank goes on a second line below the normal status. The word changes between 2 and 3, while
// the bonus shows the rank itself: rank 3 reads as veteran with +3.
TEST_F(VehicleAnswersTest, AnOwnInfiltratorTellsItsRank) {
	Vehicle* const spy = Drive(V_TANK, 2, 2);
	spy->data.is_commando = 1;
	const RankCase cases[] = {{0, "Text~Comp~Greenhorn", ""}, {2, "Text~Comp~Greenhorn", " +2"},
		{3, "Text~Comp~Veteran", " +3"}, {4, "Text~Comp~Veteran", " +4"}, {5, "Text~Comp~Veteran", " +5"}, {6, "", ""}};
	for (const RankCase& c : cases) {
		spy->commando_rank = c.rank;
		const std::string word = *c.word ? T(c.word) : "";
		EXPECT_EQ(spy->GetStatusTextFor(players[0]), T("Text~Comp~Waits") + "\n" + word + c.suffix) << c.rank;
	}
	EXPECT_EQ(spy->GetStatusTextFor(players[1]), T("Text~Comp~Waits")) << "another player sees it wait";
}

TEST_F(VehicleAnswersTest, TheSelectionVoiceFollowsItsOrderOfRules) {
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	builder->is_building = 1;
	builder->build_rounds = 3;
	EXPECT_EQ(builder->SelectVoice(), nullptr) << "an undamaged constructor still building says nothing";
	// From here to the disabled step each new trouble is added to the earlier ones, so every
	// expected voice beats those before it: no speed beats the silence of building, yellow beats
	// no speed, red beats yellow, disabled beats red.
	builder->data.speed = 0;
	EXPECT_EQ(builder->SelectVoice(), gVoices.no_speed);
	builder->data.hit_points = 10;  // 10 of 20: not above the half
	EXPECT_EQ(builder->SelectVoice(), gVoices.status_yellow);
	builder->data.hit_points = 5;  // a quarter exactly
	EXPECT_EQ(builder->SelectVoice(), gVoices.status_red);
	builder->disabled = 1;
	EXPECT_EQ(builder->SelectVoice(), gVoices.disabled);
	builder->disabled = 0;
	builder->data.hit_points = 20;
	builder->data.speed = 8;
	builder->build_rounds = 0;
	// Either voice may come up at each call, so repeated calls check that no other one does; they
	// do not prove that both occur.
	for (int i = 0; i < 20; i++) {
		Mix_Chunk* const voice = builder->SelectVoice();
		EXPECT_TRUE(voice == gVoices.build_done1 || voice == gVoices.build_done2);
	}
	builder->is_building = 0;
	builder->is_clearing = 1;
	builder->clearing_rounds = 1;
	EXPECT_EQ(builder->SelectVoice(), gVoices.clearing);
	builder->clearing_rounds = 0;
	// Finished clearing answers with exactly ok2, whereas the idle tank at the end may answer with
	// any of the three.
	EXPECT_EQ(builder->SelectVoice(), gVoices.ok2);
	Vehicle* const tank = Drive(V_TANK, 4, 4);
	tank->data.ammo = 0;
	// Sentry is set together with the empty magazine to show that low ammunition is reported
	// first. One round is enough to end the warning.
	tank->wachpost = 1;
	Mix_Chunk* const low = tank->SelectVoice();
	EXPECT_TRUE(low == gVoices.low_ammo1 || low == gVoices.low_ammo2);
	tank->data.ammo = 1;
	EXPECT_EQ(tank->SelectVoice(), gVoices.wachposten);
	tank->wachpost = 0;
	tank->clear_mines = 1;
	// Both mine orders are set at once: clearing wins, the same order as in the status line.
	tank->lay_mines = 1;
	EXPECT_EQ(tank->SelectVoice(), gVoices.clearing_mines);
	tank->clear_mines = 0;
	EXPECT_EQ(tank->SelectVoice(), gVoices.laying_mines);
	tank->lay_mines = 0;
	const Mix_Chunk* const ok = tank->SelectVoice();
	EXPECT_TRUE(ok == gVoices.ok1 || ok == gVoices.ok2 || ok == gVoices.ok3);
}

// The answer depends on the terrain, on what is built there and on the kind of unit: the same
// bridge field counts as land for the hovercraft and as water for the boat.
TEST_F(VehicleAnswersTest, AGroundUnitCrossesABridgeAsLandAndAShipSailsUnderIt) {
	SetTerrain(3, 3, T_WATER);
	Vehicle* const hover = Drive(V_HOVER, 3, 3);
	EXPECT_TRUE(hover->DrivesOnWater());
	Building* const bridge = Build(B_BRIDGE, 3, 3);
	ASSERT_EQ(Field(3, 3).base_building, bridge);
	EXPECT_FALSE(hover->DrivesOnWater()) << "an amphibious unit on a bridge sounds like land";
	Vehicle* const boat = Drive(V_BOAT, 4, 3);
	SetTerrain(4, 3, T_WATER);
	EXPECT_TRUE(boat->DrivesOnWater());
	// Only the position changes, not the map's entry for the vehicle, which is enough for this
	// question. It is set back before the platform is built on the boat's own field.
	boat->posX = 3;  // under the bridge
	EXPECT_TRUE(boat->DrivesOnWater());
	boat->posX = 4;
	Build(B_PLATFORM, 4, 3);
	EXPECT_FALSE(boat->DrivesOnWater()) << "a platform sounds like land for everyone";
}

// ---- The command menu's entries -----------------------------------------------------------

TEST_F(VehicleAnswersTest, TheMenuOffersWhatTheAbilitiesAndStateAllow) {
	using E = std::vector<UnitCommand>;
	Vehicle* const plain = Drive(V_HOVER, 1, 1);
	EXPECT_EQ(plain->GetMenuEntries(), (E{CmdHelp, CmdDone}));
	EXPECT_EQ(plain->GetMenuSize(), 2);

	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	// Store kind 1 adds the transfer entry; kind 4, on the carrier below, gives activate and load
	// instead.
	builder->data.store_kind = 1;
	EXPECT_EQ(builder->GetMenuEntries(), (E{CmdBuild, CmdTransfer, CmdHelp, CmdDone}));
	builder->is_building = 1;
	builder->build_rounds = 2;
	EXPECT_EQ(builder->GetMenuEntries(), (E{CmdStop, CmdHelp, CmdDone})) << "building: no build, no transfer";
	builder->build_rounds = 0;
	EXPECT_EQ(builder->GetMenuEntries(), (E{CmdHelp, CmdDone})) << "a finished site has nothing to stop";

	Vehicle* const truck = Drive(V_HOVER, 3, 3);
	truck->data.can_reload = truck->data.can_repair = 1;
	truck->data.can_lay_mines = 1;
	truck->data.max_cargo = 10;
	// The amounts sit on the limits: laying needs 1 unit of cargo, reload and repair need 2, and
	// clearing mines needs free room, so it disappears at 10 of 10.
	const int cargos[] = {0, 1, 2, 10};
	const E expected[] = {{CmdClearMines, CmdHelp, CmdDone}, {CmdLayMines, CmdClearMines, CmdHelp, CmdDone},
		{CmdReload, CmdRepair, CmdLayMines, CmdClearMines, CmdHelp, CmdDone}, {CmdReload, CmdRepair, CmdLayMines, CmdHelp, CmdDone}};
	for (int i = 0; i < 4; i++) {
		truck->data.cargo = cargos[i];
		EXPECT_EQ(truck->GetMenuEntries(), expected[i]) << "cargo " << cargos[i];
	}

	Vehicle* const carrier = Drive(V_HOVER, 4, 4);
	carrier->data.store_kind = 4;
	EXPECT_EQ(carrier->GetMenuEntries(), (E{CmdActivate, CmdLoad, CmdHelp, CmdDone}));

	Vehicle* const spy = Drive(V_TANK, 5, 5);
	spy->data.is_commando = 1;
	EXPECT_EQ(spy->GetMenuEntries(), (E{CmdAttack, CmdSentry, CmdDisable, CmdSteal, CmdHelp, CmdDone}));
	spy->data.shots = 0;
	EXPECT_EQ(spy->GetMenuEntries(), (E{CmdSentry, CmdHelp, CmdDone})) << "no shots: no attack, disable or steal";

	Vehicle* const scout = Drive(V_SURVEYOR, 6, 6);
	// The ability alone offers nothing; the clear entry appears once rubble lies under the unit,
	// and stop takes its place while the work runs.
	scout->data.can_clear = 1;
	EXPECT_EQ(scout->GetMenuEntries(), (E{CmdAuto, CmdHelp, CmdDone}));
	Rubble(6, 6, 8, false);
	EXPECT_EQ(scout->GetMenuEntries(), (E{CmdAuto, CmdClear, CmdHelp, CmdDone}));
	scout->is_clearing = 1;
	scout->clearing_rounds = 1;
	EXPECT_EQ(scout->GetMenuEntries(), (E{CmdAuto, CmdStop, CmdHelp, CmdDone}));
}

// ---- Stopping and clearing ----------------------------------------------------------------

TEST_F(VehicleAnswersTest, StoppingABigSiteGivesBackItsFourFields) {
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 5, 5);
	// Builds by hand the state of a running 2x2 site: the constructor has left 5,5, stands on all
	// four fields from 6,6 to 7,7, and remembers 5,5 as the place to return to.
	Field(5, 5).vehicle = nullptr;
	for (const auto& f : {std::make_pair(6, 6), std::make_pair(7, 6), std::make_pair(7, 7), std::make_pair(6, 7)}) {
		Field(f.first, f.second).vehicle = builder;
	}
	builder->posX = builder->bandx = 6;
	builder->posY = builder->bandy = 6;
	builder->build_big_saved_pos = Offset(5, 5);
	builder->is_building = 1;
	builder->build_path = 1;
	builder->build_rounds = 3;
	builder->StopOrder();
	EXPECT_EQ(builder->is_building, 0);
	EXPECT_EQ(builder->build_path, 0);
	EXPECT_EQ(Field(5, 5).vehicle, builder);
	// A field that kept its pointer would leave the constructor on the map in two places.
	for (const auto& f : {std::make_pair(6, 6), std::make_pair(7, 6), std::make_pair(7, 7), std::make_pair(6, 7)}) {
		EXPECT_EQ(Field(f.first, f.second).vehicle, nullptr) << f.first << "," << f.second;
	}
	EXPECT_EQ(builder->posX, 5);
	EXPECT_EQ(builder->posY, 5);
}

TEST_F(VehicleAnswersTest, ClearingTakesTheRubblesSquareOnlyWhenNoOtherUnitStandsThere) {
	// The dozer stands on the lower right field of the rubble's square, so its own presence must
	// not count as an obstacle.
	Vehicle* const dozer = Drive(V_SURVEYOR, 4, 4);
	dozer->data.can_clear = 1;
	Rubble(3, 3, 13, true);
	Vehicle* const tank = Drive(V_TANK, 3, 4);
	EXPECT_FALSE(dozer->StartClearing()) << "the tank would lose its place on the map";
	EXPECT_EQ(dozer->is_clearing, 0);
	EXPECT_EQ(Field(3, 4).vehicle, tank);
	// Position and both map entries have to change together, or the map and the unit would
	// disagree about where the tank is.
	tank->posX = 8;
	Field(3, 4).vehicle = nullptr;
	Field(8, 4).vehicle = tank;
	ASSERT_TRUE(dozer->StartClearing());
	// Dirt 13 gives 13 / 4 + 1 = 3 + 1 = 4 rounds.
	EXPECT_EQ(dozer->clearing_rounds, 13 / 4 + 1);
	EXPECT_EQ(dozer->clear_big, 1);
	// Clearing big rubble moves the unit's position from 4,4 to the square's upper left corner,
	// and all four fields then point to it.
	EXPECT_EQ(dozer->posX, 3);
	EXPECT_EQ(dozer->posY, 3);
	for (int i : {Offset(3, 3), Offset(4, 3), Offset(3, 4), Offset(4, 4)}) EXPECT_EQ(map->fields[i].vehicle, dozer);
	dozer->StopOrder();
	EXPECT_EQ(dozer->is_clearing, 0);
	// Unlike a stopped 2x2 site, the dozer does not go back: it keeps 3,3, and 4,4, where it
	// started, is left empty.
	EXPECT_EQ(Field(3, 3).vehicle, dozer);
	for (int i : {Offset(4, 3), Offset(3, 4), Offset(4, 4)}) EXPECT_EQ(map->fields[i].vehicle, nullptr);
	Vehicle* const other = Drive(V_SURVEYOR, 10, 10);
	EXPECT_FALSE(other->StartClearing()) << "no rubble, no clearing";
}

// ---- Build speeds, offered types, placement -----------------------------------------------

struct TurboCase {
	// The price at x1, the most that may be spent, the metal used per round at x1, and the metal
	// on board.
	int cost, cost_max, q, cargo;
	TurboCosts expected;
	int speed_after;  ///< from a start at x2
};

// In these rows each round saved costs 4 metal at x2, up to double the price, and 8 more at x4, up
// to the maximum cost or the cargo. Row two: 20 / 2 = 10 rounds; x2 saves 5 for 20 metal, giving 5
// rounds at 40; x4 saves 4 more for 32, giving 1 round at 72. With a cargo of 30, x2 stops at 28
// because 32 would be too much.
TEST_F(VehicleAnswersTest, TurboBuildingTradesRoundsForMetal) {
	const TurboCase cases[] = {
		{20, 40, 2, 100, {{10, 5, 0}, {20, 40, 0}}, 1},
		{20, 100, 2, 100, {{10, 5, 1}, {20, 40, 72}}, 1},
		{20, 100, 2, 30, {{10, 8, 0}, {20, 28, 0}}, 1},
		{10, 100, 3, 100, {{3, 1, 0}, {10, 18, 0}}, 1},
		{20, 100, 2, 19, {{0, 0, 0}, {0, 0, 0}}, -1},  // the cargo cannot pay for x1
		{2, 100, 3, 100, {{0, 0, 0}, {2, 0, 0}}, -1},   // cheaper than one round's metal
		{20, 100, 0, 100, {{20, 15, 8}, {20, 40, 96}}, 1},  // no metal per round counts as one
	};
	for (const TurboCase& c : cases) {
		const TurboCosts turbo = CalcTurbo(c.cost, c.cost_max, c.q, c.cargo);
		for (int k = 0; k < 3; k++) {
			EXPECT_EQ(turbo.rounds[k], c.expected.rounds[k]) << "C" << c.cost << " M" << c.cost_max << " q" << c.q
			                                                 << " cargo " << c.cargo << " speed " << k;
			// Zero rounds means the speed is not offered, so its cost has no meaning and is not
			// compared.
			if (turbo.rounds[k] > 0) {
				EXPECT_EQ(turbo.costs[k], c.expected.costs[k]) << "C" << c.cost << " speed " << k;
			}
		}
		// The start at x2 is index 1. The result is index 1 when x2 is offered, and -1 when no
		// speed is.
		EXPECT_EQ(FallBackSpeed(1, turbo), c.speed_after) << "C" << c.cost << " cargo " << c.cargo;
	}
	EXPECT_EQ(FallBackSpeed(2, CalcTurbo(20, 40, 2, 100)), 1) << "x4 not offered falls back to x2";
}

TEST_F(VehicleAnswersTest, EachConstructorIsOfferedItsSizeWithoutMinesAndAlienTypesOnlyWhenAllowed) {
	// This flag marks a type as alien: the sea building is listed only when the argument allows
	// such types.
	gBuildingTypes[B_SEA].data.regenerates = 1;
	Vehicle* const small = Drive(V_CONSTRUCTOR, 1, 1);
	Vehicle* const big = Drive(V_BIG_CONSTRUCTOR, 3, 3);
	EXPECT_EQ(small->OfferedBuildTypes(false), (std::vector<int>{B_ROAD, B_BRIDGE, B_PLATFORM, B_SMALL, B_CONNECTOR}));
	EXPECT_EQ(small->OfferedBuildTypes(true), (std::vector<int>{B_ROAD, B_BRIDGE, B_PLATFORM, B_SMALL, B_CONNECTOR, B_SEA}));
	EXPECT_EQ(big->OfferedBuildTypes(true), (std::vector<int>{B_BIG}));
	// The big constructor has this one type to offer, so marking it alien leaves nothing.
	gBuildingTypes[B_BIG].data.regenerates = 1;
	EXPECT_TRUE(big->OfferedBuildTypes(false).empty()) << "an empty list, which the menu must bear";
}

// One row: the ground, what already stands on it, the type to be started there, and whether that
// is permitted.
struct PlaceCase {
	int terrain;
	int base;  ///< -1 none
	int type;
	bool allowed;
};

// Bare water takes the sea building, bridge and connector, but a small building only on a
// platform. A bridge carries none of the types tried on it, and the coast takes bridge and
// platform but neither the small nor the sea building.
TEST_F(VehicleAnswersTest, ABuildingStartsOnlyWhereItsTypeMayStand) {
	gBuildingTypes[B_BRIDGE].data.needs_water = 1;
	gBuildingTypes[B_PLATFORM].data.needs_water = 1;
	const PlaceCase cases[] = {
		{T_LAND, -1, B_SMALL, true}, {T_LAND, -1, B_SEA, false}, {T_LAND, -1, B_BRIDGE, false},
		{T_LAND, -1, B_CONNECTOR, true}, {T_LAND, -1, B_ROAD, true},
		{T_WATER, -1, B_SEA, true}, {T_WATER, -1, B_SMALL, false}, {T_WATER, -1, B_BRIDGE, true},
		{T_WATER, -1, B_CONNECTOR, true},
		{T_COAST, -1, B_SEA, false}, {T_COAST, -1, B_BRIDGE, true}, {T_COAST, -1, B_PLATFORM, true},
		{T_COAST, -1, B_SMALL, false},
		{T_WATER, B_PLATFORM, B_SMALL, true}, {T_WATER, B_PLATFORM, B_ROAD, true},
		{T_WATER, B_PLATFORM, B_PLATFORM, false}, {T_WATER, B_BRIDGE, B_ROAD, false},
		{T_WATER, B_BRIDGE, B_SMALL, false}, {T_WATER, B_BRIDGE, B_PLATFORM, false},
	};
	int i = 0;
	for (const PlaceCase& c : cases) {
		const int x = 1 + i % 12;
		const int y = 1 + 3 * (i / 12);
		SetTerrain(x, y, c.terrain);
		if (c.base >= 0) Build(c.base, x, y);
		Vehicle* const builder = Drive(V_CONSTRUCTOR, x, y + 1);
		// Only the position is moved onto the tested field, for the length of the question; the
		// map still has the builder one field lower, and the position is put back afterwards so
		// that both agree again.
		builder->posY = y;
		EXPECT_EQ(builder->CanStartBuildingHere(c.type), c.allowed)
			<< "terrain " << c.terrain << " base " << c.base << " type " << c.type;
		builder->posY = y + 1;
		i++;
	}
}

TEST_F(VehicleAnswersTest, TheBigSquareFollowsTheMouseQuadrantAndFallsBackToTheFirstPossible) {
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 5, 5);
	builder->building_typ = B_BIG;
	builder->place_band = 1;
	// The field under the mouse and the expected upper left corner of the square.
	struct Case {
		int mx, my, x, y;
	};
	// The four squares containing 5,5 have their corners at 4,4 (A), 5,4 (B), 5,5 (C) and 4,5 (D).
	// The mouse at 6,4 lies to the upper right and picks B; on the builder's own field it names no
	// quadrant, and A is taken.
	const Case free_cases[] = {{4, 4, 4, 4}, {6, 4, 5, 4}, {6, 6, 5, 5}, {4, 6, 4, 5}, {5, 5, 4, 4}};
	for (const Case& c : free_cases) {
		builder->ChooseBigBuildSquare(c.mx, c.my);
		EXPECT_EQ(builder->bandx, c.x) << c.mx << "," << c.my;
		EXPECT_EQ(builder->bandy, c.y) << c.mx << "," << c.my;
	}
	// 4,4 belongs to A alone. Likewise 6,4, 6,6 and 4,6 each lie in just one square, so every
	// obstacle below rules out exactly one choice.
	Drive(V_TANK, 4, 4);  // A is taken
	builder->ChooseBigBuildSquare(4, 4);
	EXPECT_EQ(builder->bandx, 5) << "the first possible square, B";
	EXPECT_EQ(builder->bandy, 4);
	SetTerrain(6, 6, T_ROCK);  // C blocked
	builder->ChooseBigBuildSquare(6, 6);
	EXPECT_EQ(builder->bandx, 5);
	EXPECT_EQ(builder->bandy, 4);
	Drive(V_TANK, 6, 4);  // B taken
	Drive(V_TANK, 4, 6);  // D taken
	builder->ChooseBigBuildSquare(6, 6);
	EXPECT_EQ(builder->place_band, 0) << "no square: the choice ends";
}

}  // namespace
