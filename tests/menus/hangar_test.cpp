// The hangar: which types it offers, what buying vehicles, cargo and upgrades costs and
// gives back, the rows of the upgrade entries, and the clicks of the screen.

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/unit_types.h"
#include "menus/hangar.h"
#include "tests/menus/setup_fixture.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace {

// The values index both gVehicleTypes and the list built in SetUp, so the two orders must agree.
// HV_FILLER is the first of the fillers, which take the indices 8 to 13.
enum HangarVehicle { HV_TANK, HV_TRUCK, HV_ARMED_TRUCK, HV_PLANE, HV_BOAT, HV_WALKER, HV_REGEN, HV_HOVER, HV_FILLER };
// Six fillers and the four other types that may land make 10 entries in buy mode, one more than
// the nine visible rows, so that the list can scroll.
const int kFillers = 6;
const int kVehicles = HV_FILLER + kFillers;
enum HangarBuilding { HB_GUN, HB_SHIELD, HB_PLAIN, HB_MINE, HB_COUNT };

// The numbers are the baseline of the price and upgrade checks below: changing the scan of 5 or
// the version of 1, for example, breaks their expected values.
UnitData Named(const char* name, int costs) {
	UnitData d;
	std::strncpy(d.name, name, sizeof d.name - 1);
	d.Built_Costs = costs;
	d.armor = 10;
	d.max_hit_points = 10;
	d.scan = 5;
	d.max_speed = 12;
	d.version = 1;
	return d;
}

// Takes and returns a copy, so it can be wrapped around Named inside a list.
UnitData Armed(UnitData d) {
	d.attack_kind = 1;
	d.damage = 10;
	d.max_shots = 2;
	d.range = 5;
	d.max_ammo = 10;
	return d;
}

/// Unit types of known values, a player with 100 credits and an empty landing list.
class HangarTest : public SetupTest {
protected:
	void SetUp() override {
		SetupTest::SetUp();
		types = std::make_unique<StandInUnitTypes>(kVehicles, HB_COUNT);
		std::vector<UnitData> v = {Armed(Named("Tank", 40)), Named("Truck", 40), Armed(Named("Armed truck", 30)),
			Named("Plane", 50), Named("Boat", 30), Named("Walker", 20), Named("Regen", 20), Named("Hover", 25)};
		v[HV_TRUCK].store_kind = 1;
		v[HV_TRUCK].max_cargo = 32;
		v[HV_ARMED_TRUCK].store_kind = 2;
		// A transporter by its store_kind even with no capacity, which gives the upgrade rows a
		// case with both weapons and a cargo line.
		v[HV_ARMED_TRUCK].max_cargo = 0;
		v[HV_PLANE].movement_kind = MOVEMENT_AIR;
		v[HV_BOAT].movement_kind = MOVEMENT_SEA;
		// This flag and regenerates on the next type keep a ground vehicle out of the buy list
		// while upgrade mode still shows it.
		v[HV_WALKER].is_walker = 1;
		v[HV_REGEN].regenerates = 1;
		v[HV_HOVER].movement_kind = MOVEMENT_AMPHIBIOUS;
		for (int i = 0; i < kFillers; ++i) v.push_back(Named("Filler", 10));
		for (int i = 0; i < kVehicles; ++i) gVehicleTypes[size_t(i)].data = v[size_t(i)];
		std::vector<UnitData> b = {Armed(Named("Gun", 60)), Named("Shield", 60), Named("Plain", 60), Armed(Named("Mine", 5))};
		b[HB_SHIELD].max_shield = 3;
		b[HB_SHIELD].range = 4;
		b[HB_SHIELD].energy_prod = 1;
		// Armour and scan of 1 are the values at which no upgrade is offered, so this building
		// keeps a single row, its hit points.
		b[HB_PLAIN].armor = 1;
		b[HB_PLAIN].scan = 1;
		b[HB_MINE].is_explosive_mine = 1;
		for (int i = 0; i < HB_COUNT; ++i) gBuildingTypes[size_t(i)].data = b[size_t(i)];
		player = new Player("Ada", nullptr, 1);
		player->credits = 100;
		gGraphics.upgrade = MakeSurface(640, 480, 0x151515);
	}
	void TearDown() override {
		// Only a hangar that the test opened itself is closed here; the tests that go through
		// RunHangar leave the flag false.
		if (open) CloseHangar(hangar);
		// The list holds plain pointers, and the units in it belong to the test once the hangar is
		// done. Taking them from the end deletes each one once and shifts no others.
		while (landing.count > 0) {
			delete landing[landing.count - 1];
			landing.RemoveAt(landing.count - 1);
		}
		delete player;
		types.reset();
		SetupTest::TearDown();
	}
	void Open() {
		OpenHangar(hangar, player, &landing, false);
		open = true;
	}
	/// The filtered list as (vehicle, index) pairs.
	std::vector<std::pair<bool, int>> Shown() const {
		std::vector<std::pair<bool, int>> out;
		// The index alone would be ambiguous: HV_TANK and HB_GUN are both 0.
		for (int i = 0; i < hangar.filtered.count; ++i) out.push_back({hangar.filtered[i]->is_vehicle, hangar.filtered[i]->type_index});
		return out;
	}
	/// Selects the filtered entry of a vehicle type.
	void SelectVehicle(int type) {
		for (int i = 0; i < hangar.filtered.count; ++i)
			if (hangar.filtered[i]->is_vehicle && hangar.filtered[i]->type_index == type) hangar.selected = i;
		// The loop leaves the selection untouched when the type is filtered out, as a plane is in
		// buy mode; this check reports that.
		ASSERT_EQ(type, SelectedType(hangar)->type_index);
	}

	std::unique_ptr<StandInUnitTypes> types;
	Player* player = nullptr;
	PointerList<LandingUnit> landing;
	Hangar hangar;
	bool open = false;
};

TEST_F(HangarTest, FilterTable) {
	Open();
	using V = std::vector<std::pair<bool, int>>;
	// The amphibious hover counts as a ground vehicle; the walker and the regenerating type are
	// missing because they may not land.
	V ground_vehicles = {{true, HV_TANK}, {true, HV_TRUCK}, {true, HV_ARMED_TRUCK}, {true, HV_HOVER}};
	for (int i = 0; i < kFillers; ++i) ground_vehicles.push_back({true, HV_FILLER + i});
	const struct {
		// The braces below give, in order: ground, then air and sea, buildings, armed only, and
		// last buy mode (false is upgrade mode).
		HangarFilters filters;
		V shown;
		const char* why;
	} cases[] = {
		{{true, false, false, false, false, true}, ground_vehicles, "buy mode: ground vehicles that may land"},
		{{true, true, true, true, false, true}, ground_vehicles, "buy mode hides air, sea and buildings even when lit"},
		{{false, false, false, false, false, true}, {}, "nothing on"},
		{{true, false, false, false, true, true}, {{true, HV_TANK}, {true, HV_ARMED_TRUCK}}, "armed only"},
		{{false, true, true, false, false, false}, {{true, HV_PLANE}, {true, HV_BOAT}}, "upgrade mode: air and sea"},
		{{true, false, false, false, false, false},
		 {{true, HV_TANK}, {true, HV_TRUCK}, {true, HV_ARMED_TRUCK}, {true, HV_WALKER}, {true, HV_REGEN}, {true, HV_HOVER},
		  {true, HV_FILLER}, {true, HV_FILLER + 1}, {true, HV_FILLER + 2}, {true, HV_FILLER + 3}, {true, HV_FILLER + 4},
		  {true, HV_FILLER + 5}},
		 "upgrade mode shows walkers and regenerating types"},
		{{false, false, false, true, true, false}, {{false, HB_GUN}, {false, HB_MINE}}, "armed buildings"},
		{{false, false, false, true, false, false}, {{false, HB_GUN}, {false, HB_SHIELD}, {false, HB_PLAIN}, {false, HB_MINE}}, "buildings"},
	};
	for (const auto& c : cases) {
		hangar.filters = c.filters;
		// Each case filters anew from the full list, so the cases do not depend on their order.
		FilterHangarTypes(&hangar.filtered, hangar.all, &hangar.selected, &hangar.offset, hangar.filters);
		EXPECT_EQ(c.shown, Shown()) << c.why;
	}
}

TEST_F(HangarTest, FilterKeepsSelectionAndOffsetInside) {
	Open();
	// Nine rows are visible, so the offset may reach the entry count less nine: with 12 entries,
	// selection 14 and offset 5 become 11 and 3. An empty list gives 0 for both, not -1.
	const struct {
		int selected, offset;
		HangarFilters filters;
		int want_selected, want_offset;
	} cases[] = {
		{8, 5, {true, false, false, false, false, true}, 8, 1},   // 10 entries: offset up to 1
		{10, 2, {true, false, false, false, false, false}, 10, 2}, // 12 entries: offset up to 3
		{14, 5, {true, false, false, false, false, false}, 11, 3},
		{7, 1, {true, false, false, false, true, true}, 1, 0},
		{3, 3, {false, false, false, false, false, true}, 0, 0},  // empty list
	};
	for (const auto& c : cases) {
		int selected = c.selected, offset = c.offset;
		FilterHangarTypes(&hangar.filtered, hangar.all, &selected, &offset, c.filters);
		EXPECT_EQ(c.want_selected, selected) << c.selected << "/" << c.offset;
		EXPECT_EQ(c.want_offset, offset) << c.selected << "/" << c.offset;
	}
}

TEST_F(HangarTest, UpgradeRows) {
	Open();
	const struct {
		bool vehicle;
		int type;
		// 0 is a real kind, so an empty row needs a negative mark. The cargo line takes up a row
		// without being an upgrade, which is why a transporter has a -1 there and its other rows
		// move down.
		int kinds[kUpgradeRows];  ///< -1: no entry in that row
		const char* why;
	} cases[] = {
		{true, HV_TANK, {0, 2, 3, 0, 0, 0, 3, 1}, "armed vehicle: weapons, armour, hit points, scan, speed"},
		{true, HV_TRUCK, {-1, 0, 0, 3, 1, -1, -1, -1}, "transporter: the cargo line first"},
		{true, HV_ARMED_TRUCK, {0, 2, 3, 0, -1, 0, 0, 3}, "armed transporter: no room for speed"},
		{false, HB_GUN, {0, 2, 3, 0, 0, 0, 3, -1}, "gun"},
		{false, HB_SHIELD, {3, -1, -1, 0, 0, 3, -1, -1}, "shield, then two energy lines"},
		{false, HB_PLAIN, {-1, 0, -1, -1, -1, -1, -1, -1}, "armour 1 and scan 1 are not offered"},
		{false, HB_MINE, {0, 0, 0, 3, -1, -1, -1, -1}, "a mine: damage of the weapon values"},
	};
	for (const auto& c : cases) {
		UpgradeEntry entries[kUpgradeRows];
		if (c.vehicle) {
			SetVehicleUpgrades(entries, c.type, player);
		} else {
			SetBuildingUpgrades(entries, c.type, player);
		}
		for (int r = 0; r < kUpgradeRows; ++r) {
			EXPECT_EQ(c.kinds[r] >= 0, entries[r].active) << c.why << " row " << r;
			// The kind is compared only in active rows; an empty row makes no promise about it.
			if (c.kinds[r] >= 0) {
				EXPECT_EQ(c.kinds[r], entries[r].kind) << c.why << " row " << r;
			}
		}
	}
	UpgradeEntry tank[kUpgradeRows];
	SetVehicleUpgrades(tank, HV_TANK, player);
	// The entry points into the player's own data, so a purchase changes this player's units and
	// not the loaded type.
	EXPECT_EQ(&player->vehicle_data[HV_TANK].damage, tank[0].value);
	EXPECT_EQ(10, tank[0].price) << "damage 10 at twice the rule";
	EXPECT_EQ(CalcUpgradePrice(5, 5, UPGRADE_KIND_REACH), tank[6].price) << "scan 5";
}

TEST_F(HangarTest, BuyingAndDeletingVehicles) {
	Open();
	SelectVehicle(HV_TRUCK);
	ASSERT_TRUE(BuyLandingUnit(hangar));
	EXPECT_EQ(60, player->credits);
	ASSERT_EQ(1, landing.count);
	EXPECT_EQ(HV_TRUCK, landing[0]->type_index);
	EXPECT_EQ(40, landing[0]->costs);
	// Written directly and never paid for, so the refund ends above the starting 100: 60 + 40 + 12
	// / 5, rounded down to 2, is 102.
	landing[0]->cargo = 12;
	ASSERT_TRUE(DeleteLandingUnit(hangar));
	EXPECT_EQ(102, player->credits) << "40 back and 2 for the cargo";
	EXPECT_EQ(0, landing.count);
	EXPECT_FALSE(DeleteLandingUnit(hangar)) << "nothing left";
	// One credit below the price of 40, the nearest amount that must be refused; the refusal takes
	// nothing.
	player->credits = 39;
	EXPECT_FALSE(BuyLandingUnit(hangar)) << "too dear";
	EXPECT_EQ(39, player->credits);
}

TEST_F(HangarTest, LandingListScrollsToTheBoughtUnit) {
	Open();
	player->credits = 1000;
	SelectVehicle(HV_FILLER);
	for (int i = 0; i < 7; ++i) ASSERT_TRUE(BuyLandingUnit(hangar));
	EXPECT_EQ(6, hangar.landing_selected);
	// Five landing rows are visible: with the seventh unit selected the list shows 2 to 6.
	// Deleting it moves both the selection and the offset back by one.
	EXPECT_EQ(2, hangar.landing_offset);
	hangar.landing_selected = 6;
	ASSERT_TRUE(DeleteLandingUnit(hangar));
	EXPECT_EQ(5, hangar.landing_selected);
	EXPECT_EQ(1, hangar.landing_offset);
}

TEST_F(HangarTest, CargoCosts) {
	Open();
	SelectVehicle(HV_TRUCK);
	ASSERT_TRUE(BuyLandingUnit(hangar));
	// A click at the top of the bar asks for all 32: 0, 5, .. 35 cut to 32, seven credits.
	ASSERT_TRUE(SetLandingCargoFromBar(hangar, 303));
	EXPECT_EQ(32, landing[0]->cargo);
	// 60 were left after the truck, less one credit for each of the seven started loads.
	EXPECT_EQ(53, player->credits);
	EXPECT_EQ(115, CargoBarHeight(32, 32));
	// The bar is 115 pixels high and ends at y 416, so this point is 58 pixels above its foot: 58
	// * 32 / 115 is 16, and cargo goes in steps of 5.
	ASSERT_TRUE(SetLandingCargoFromBar(hangar, 301 + 115 - 58));  // half the bar: 16, rounded down to 15
	EXPECT_EQ(15, landing[0]->cargo);
	// Going from 32 down to 15 unloads 17, which pays for three full loads: 53 + 3.
	EXPECT_EQ(56, player->credits);
	ASSERT_TRUE(RemoveLandingCargo(hangar));
	EXPECT_EQ(10, landing[0]->cargo);
	EXPECT_EQ(57, player->credits);
	ASSERT_TRUE(AddLandingCargo(hangar));
	EXPECT_EQ(56, player->credits);
	// 15 to 32 from the bar: 20, 25, 30, 35 cut to 32, four credits.
	ASSERT_TRUE(SetLandingCargoFromBar(hangar, 301));
	EXPECT_EQ(32, landing[0]->cargo);
	EXPECT_EQ(52, player->credits);
	ASSERT_TRUE(DeleteLandingUnit(hangar));
	// 32 / 5 rounds down to 6. The last load of 2 cost a whole credit, and that one does not come
	// back.
	EXPECT_EQ(52 + 40 + 6, player->credits) << "the cargo refunds one credit per 5";
}

TEST_F(HangarTest, CreditsNeverGoNegative) {
	Open();
	SelectVehicle(HV_TRUCK);
	ASSERT_TRUE(BuyLandingUnit(hangar));
	player->credits = 0;
	EXPECT_FALSE(AddLandingCargo(hangar));
	// True here means that the click was taken, not that cargo was loaded: with no credits the
	// unit stays empty.
	ASSERT_TRUE(SetLandingCargoFromBar(hangar, 301));
	EXPECT_EQ(0, landing[0]->cargo);
	EXPECT_EQ(0, player->credits);
	player->credits = 2;
	ASSERT_TRUE(SetLandingCargoFromBar(hangar, 301));
	// Loading stops when the money runs out: two credits buy two loads of 5, although the click
	// asked for 32.
	EXPECT_EQ(10, landing[0]->cargo);
	EXPECT_EQ(0, player->credits);
	SelectVehicle(HV_TANK);
	for (int row = 0; row < kUpgradeRows; ++row) EXPECT_FALSE(BuyHangarUpgrade(hangar, row)) << row;
	EXPECT_EQ(0, player->credits);
}

TEST_F(HangarTest, AnUpgradeStepAndItsUndoAreARoundTrip) {
	Open();
	SelectVehicle(HV_TANK);
	// A copy, not a reference, as the steps below change the player's data in place.
	const UnitData before = player->vehicle_data[HV_TANK];
	ASSERT_TRUE(BuyHangarUpgrade(hangar, 0));  // damage 10 -> 12 for 10
	EXPECT_EQ(12, player->vehicle_data[HV_TANK].damage);
	EXPECT_EQ(90, player->credits);
	// The price follows the raised value: the first step cost 10, the next one would cost 32.
	EXPECT_EQ(32, SelectedType(hangar)->entries[0].price);
	ASSERT_TRUE(BuyHangarUpgrade(hangar, 7));  // speed
	EXPECT_FALSE(UndoHangarUpgrade(hangar, 1)) << "nothing bought on that row";
	ASSERT_TRUE(UndoHangarUpgrade(hangar, 7));
	ASSERT_TRUE(UndoHangarUpgrade(hangar, 0));
	// Undo gives back what the step had cost, 10 for the damage, not the 32 that the row showed
	// afterwards.
	EXPECT_EQ(100, player->credits);
	EXPECT_EQ(before.damage, player->vehicle_data[HV_TANK].damage);
	EXPECT_EQ(before.max_speed, player->vehicle_data[HV_TANK].max_speed);
	EXPECT_EQ(0, SelectedType(hangar)->entries[0].purchased);
}

TEST_F(HangarTest, VersionRisesOnceWhereAStepStaysBought) {
	Open();
	SelectVehicle(HV_TANK);
	ASSERT_TRUE(BuyHangarUpgrade(hangar, 0));
	// A second row on the same type, to show that the version rises per type and not per step: it
	// goes from 1 to 2, not to 3.
	ASSERT_TRUE(BuyHangarUpgrade(hangar, 3));
	SelectVehicle(HV_TRUCK);
	ASSERT_TRUE(BuyHangarUpgrade(hangar, 1));
	ASSERT_TRUE(UndoHangarUpgrade(hangar, 1));
	CloseHangar(hangar);
	// The versions are raised on closing, so the test closes the hangar itself and clears the flag
	// to keep TearDown from closing it twice.
	open = false;
	EXPECT_EQ(2, player->vehicle_data[HV_TANK].version);
	EXPECT_EQ(1, player->vehicle_data[HV_TRUCK].version);
	EXPECT_EQ(1, gVehicleTypes[HV_TANK].data.version) << "the loaded type stays";
}

TEST(HangarBars, NoDivisionByZero) {
	const struct {
		// Both bars are 115 pixels at full height and round down: 50 of 100 gives 57. A maximum of
		// 0 gives height 0, values above the maximum stop at 115, and negative ones at 0.
		int credits, start, cargo, max, credits_h, cargo_h;
	} cases[] = {
		{100, 100, 32, 32, 115, 115}, {50, 100, 16, 32, 57, 57}, {0, 0, 0, 0, 0, 0},
		{10, 0, 5, 0, 0, 0}, {150, 100, 40, 32, 115, 115}, {-5, 100, -5, 32, 0, 0},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(c.credits_h, CreditsBarHeight(c.credits, c.start)) << c.credits << "/" << c.start;
		EXPECT_EQ(c.cargo_h, CargoBarHeight(c.cargo, c.max)) << c.cargo << "/" << c.max;
	}
}

TEST_F(HangarTest, ColourIndex) {
	SDL_Surface* colours[8];
	SDL_Surface* saved[8];
	for (int i = 0; i < 8; ++i) {
		// The global surfaces are put back at the end, since they outlive this test.
		saved[i] = gColourSurfaces[i];
		gColourSurfaces[i] = colours[i] = MakeSurface(4, 4, Uint32(i));
	}
	EXPECT_EQ(5, GetColourIndex(colours[5]));
	// A null or unknown surface also gives 0, the index of the first colour, so a 0 alone does not
	// prove a match.
	EXPECT_EQ(0, GetColourIndex(nullptr));
	EXPECT_EQ(0, GetColourIndex(gGraphics.upgrade));
	for (int i = 0; i < 8; ++i) gColourSurfaces[i] = saved[i];
}

// The screen, clicked: the list rows start at y 60 and are 34 pixels high.
const int kDoneX = 480, kDoneY = 460;

TEST_F(HangarTest, TheFirstClickOnRowZeroBuysIt) {
	InputScript script(300);
	// A click on a row that is already selected buys it, and the screen opens with row 0 selected.
	script.Click(500, 75).Hold(2);
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	RunHangar(player, &landing);
	ASSERT_EQ(1, landing.count) << "row 0 was selected from the start";
	EXPECT_EQ(HV_TANK, landing[0]->type_index);
	EXPECT_EQ(60, player->credits);
	// The landing unit outlives the screen, so it must not keep a pointer to a picture that the
	// hangar released.
	EXPECT_EQ(nullptr, landing[0]->icon) << "the icon went with the hangar";
}

TEST_F(HangarTest, ClicksBelowTheNinthRowSelectNothing) {
	InputScript script(400);
	script.Click(500, 60 + 34 * 3 + 5).Hold(2);                            // row 3: select
	// The ninth row ends at 60 + 34 * 9 = 366. Had one of these clicks selected the tenth entry,
	// the next click on row 3 would only select again and nothing would be bought.
	for (int y = 366; y <= 374; y += 4) script.Click(500, y).Hold(1);       // below row 8
	script.Click(500, 60 + 34 * 3 + 5).Hold(2);                            // row 3 again: buy
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	RunHangar(player, &landing);
	ASSERT_EQ(1, landing.count);
	EXPECT_EQ(HV_HOVER, landing[0]->type_index) << "the strip below changed no selection";
}

TEST_F(HangarTest, BuyButtonPlusAndMinusAndDone) {
	InputScript script(600);
	script.Move(600, 398).Press().Hold(2).Release().Hold(1);  // Buy: the tank, 40
	script.Click(310, 300).Hold(1);                           // plus on row 0: damage for 10
	script.Click(310, 300 + 19 * 5).Hold(1);                  // plus on hit points
	script.Click(290, 300 + 19 * 5).Hold(1);                  // and its minus
	// Done acts on a release over the button, so letting go at y 300 keeps the screen open.
	script.Move(kDoneX, kDoneY).Press().Hold(1).Move(kDoneX, 300).Hold(1).Release().Hold(1);  // dragged off: stays
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	RunHangar(player, &landing);
	ASSERT_EQ(1, landing.count);
	// 100 - 40 for the tank - 10 for the damage; the hit point step and its undo cancel out.
	EXPECT_EQ(50, player->credits);
	EXPECT_EQ(12, player->vehicle_data[HV_TANK].damage);
	EXPECT_EQ(10, player->vehicle_data[HV_TANK].max_hit_points);
	EXPECT_EQ(2, player->vehicle_data[HV_TANK].version);
}

TEST_F(HangarTest, AButtonStillHeldFromTheScreenBeforeBuysNothing) {
	// The turn notice before the hangar ends on the press of its OK: the release comes here.
	InputScript script(600);
	// The pointer is on the plus of row 0, where a fresh click would buy damage for 10.
	script.Move(310, 300).Press().Hold(3).Release().Hold(2);
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	PumpEvents();
	PumpEvents();
	// Checks the precondition: the two pumps above must have played the press, or the hangar would
	// see an ordinary click and the test would show nothing about a held button.
	ASSERT_NE(0, gMouse->GetButtons());
	RunHangar(player, &landing);
	EXPECT_EQ(100, player->credits);
	EXPECT_EQ(1, player->vehicle_data[HV_TANK].version);
}

}  // namespace

namespace {

TEST_F(HangarTest, LandingListCargoButtonsAndDeleteByClick) {
	InputScript script(900);
	script.Click(500, 60 + 34 * 1 + 5).Hold(1);                // select the truck (40)
	script.Move(600, 398).Press().Hold(1).Release().Hold(1);   // Buy
	script.Click(420, 430).Hold(1).Click(420, 430).Hold(1);    // two loads of 5: two credits
	script.Click(440, 430).Hold(1);                            // one back
	script.Click(500, 60 + 34 * 1 + 5).Hold(1);                // the selected row again: a second truck
	// Delete works on the selected landing unit, so the first truck, the one with cargo, is
	// selected again before it.
	script.Click(380, 22 + 21).Hold(1);                        // landing row 0: select the first
	int cargo_seen = -1;
	script.on_pump = [&](int) {
		// Sampled while both trucks exist. After the deletion the count is 1, so the last value
		// seen before it is kept.
		if (landing.count == 2) cargo_seen = landing[0]->cargo;
	};
	script.Move(420, 250).Press().Hold(1).Release().Hold(1);   // Delete: the first truck
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	RunHangar(player, &landing);
	EXPECT_EQ(5, cargo_seen) << "the first truck's load before it went";
	ASSERT_EQ(1, landing.count);
	// The truck that stays is the second one, which was never loaded.
	EXPECT_EQ(0, landing[0]->cargo);
	EXPECT_EQ(100 - 40 - 2 + 1 - 40 + 40 + 1, player->credits) << "costs and a credit for the 5 back";
}

TEST_F(HangarTest, ModeAndFilterButtons) {
	InputScript script(900);
	script.Click(548, 466).Hold(1);   // upgrade mode
	script.Click(515, 425).Hold(1);   // air on
	script.Click(482, 425).Hold(1);   // ground off: the plane alone
	script.Click(500, 65).Hold(1);    // row 0 again: a plane is not bought by a second click
	// An unarmed plane has no weapon rows and no cargo line, so its hit points are in row 1, right
	// after armour.
	script.Click(310, 293 + 19 * 1 + 5).Hold(1);  // plus on hit points of the plane
	script.Move(kDoneX, kDoneY).Press().Release().Hold(2);
	Use(script);
	RunHangar(player, &landing);
	EXPECT_EQ(0, landing.count);
	// Only the direction is checked, so the test does not depend on the step size or the price of
	// hit points.
	EXPECT_GT(player->vehicle_data[HV_PLANE].max_hit_points, 10);
	EXPECT_LT(player->credits, 100);
	EXPECT_EQ(2, player->vehicle_data[HV_PLANE].version);
}

}  // namespace
