// The storage dialog of depots and hangars and the store buildings' transfer dialog, on
// plain-coloured pictures in a headless back buffer driven by a script: pages, the services
// for metal and their buttons, activate one or all, the metal gauge, the transfer of oil,
// and a building destroyed while its dialog is open.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "game/mouse.h"
#include "tests/vehicles/dialog_world.h"
#include "world/base.h"

namespace {

// The storage dialog's places at 640 x 480 (its corner at 0, 0).
constexpr int kNextX = 540, kNextY = 436;
constexpr int kPreviousX = 514, kPreviousY = 436;
constexpr int kDoneX = 550, kDoneY = 380;
constexpr int kColumnX = 550;
constexpr int kActivateAllY = 256, kReloadAllY = 281, kRepairAllY = 306, kUpgradeAllY = 331;
/// A point on a slot button of ground slot 0: Active, Repair, Reload, Upgrade.
constexpr int kSlotActive[2] = {30, 200};
constexpr int kSlotRepair[2] = {105, 200};
constexpr int kSlotReload[2] = {30, 225};

/// A game on a 16-field map with a 640 x 480 back buffer, a mouse and single-coloured
/// dialog pictures; the input comes from the script.
class DepotDialogTest : public DialogWorld {
protected:
	void SetUp() override {
		DialogWorld::SetUp();
		StartGame(16);
	}
	/// Makes the player's type a store of the kind with the places and builds one at x, y.
	Building* Store(int type, int kind, int places, int x, int y) {
		UnitData& values = players[0]->building_data[type];
		values.store_kind = kind;
		values.max_cargo = places;
		return Build(type, x, y);
	}
	/// A selected 2x2 depot at 6, 6 with a metal silo beside it holding the metal, and the
	/// vehicles of the type stored.
	Building* Depot(int metal, int vehicles, int kind = 4, int type = V_TANK) {
		Building* const depot = Store(B_BIG, kind, 8, 6, 6);
		if (metal > 0) {
			Store(B_SMALL, 1, 100, 8, 6);
			Base::AddMetal(depot->sub_base, metal);
		}
		for (int i = 0; i < vehicles; i++) {
			Drive(type, 5, 5);
			depot->StoreVehicle(Offset(5, 5));
		}
		EXPECT_EQ(vehicles, depot->data.cargo);
		gGame->selected_building = depot;
		depot->selected = true;
		return depot;
	}
	/// The metal gauge's height: the sheet's pixels up its middle column.
	static int GaugeHeight() {
		int height = 0;
		for (int y = 106; y < 106 + 115; y++) height += Pixel(556, y) == kSheetColour;
		return height;
	}
};

TEST_F(DepotDialogTest, SevenStoredVehiclesMakeAPageOfSixAndOneAndActiveChoosesOne) {
	Building* const depot = Depot(0, 7);
	// The previous arrow is dark on the first page; the next one turns it; slot 1 of the
	// second page is empty and its Active does nothing; Done leaves.
	script.Move(0, 0).Hold(2).Click(kPreviousX, kPreviousY).Hold(2).Click(kNextX, kNextY).Hold(2);
	script.Click(kNextX, kNextY).Hold(2);  // dark now: stays on the second page
	script.Click(kSlotActive[0] + 155, kSlotActive[1]).Hold(2).Click(kDoneX, kDoneY);
	depot->ShowStorage();
	EXPECT_TRUE(script.Finished());
	EXPECT_FALSE(depot->activating_vehicle);
	// Next, back again, and Active of slot 0 chooses the first vehicle.
	script.Move(0, 0).Hold(2).Click(kNextX, kNextY).Hold(2).Click(kPreviousX, kPreviousY).Hold(2);
	script.Click(kSlotActive[0], kSlotActive[1]).Hold(2);
	depot->ShowStorage();
	EXPECT_TRUE(depot->activating_vehicle);
	EXPECT_EQ(0, depot->vehicle_to_activate);
	// On the second page slot 0 is the seventh.
	script.Move(0, 0).Hold(2).Click(kNextX, kNextY).Hold(2).Click(kSlotActive[0], kSlotActive[1]).Hold(2);
	depot->ShowStorage();
	EXPECT_EQ(6, depot->vehicle_to_activate);
	EXPECT_EQ(7, depot->data.cargo);  // chosen, not yet out
}

TEST_F(DepotDialogTest, AHangarShowsFourPlanesAPage) {
	Building* const hangar = Depot(0, 5, 6, V_PLANE);
	// The plane slots' buttons start 27 pixels right of the picture.
	script.Move(0, 0).Hold(2).Click(kNextX, kNextY).Hold(2).Click(17 + 27 + 20, 200).Hold(2);
	hangar->ShowStorage();
	EXPECT_TRUE(hangar->activating_vehicle);
	EXPECT_EQ(4, hangar->vehicle_to_activate);
}

TEST_F(DepotDialogTest, TheSlotButtonsServeForTwoMetalAndAButtonThatCannotActDoesNothing) {
	Building* const depot = Depot(7, 2);
	Vehicle* const first = depot->stored_vehicles->Get(0);
	Vehicle* const second = depot->stored_vehicles->Get(1);
	first->data.hit_points = 4;
	first->data.ammo = 2;
	second->data.ammo = 0;
	// Repair slot 0 (7 -> 5), Repair again (whole now: nothing), Reload all (5 -> 3 -> 1),
	// Repair all (nothing needs it), Done.
	script.Move(0, 0).Hold(2).Click(kSlotRepair[0], kSlotRepair[1]).Hold(2).Click(kSlotRepair[0], kSlotRepair[1]).Hold(2);
	script.Click(kColumnX, kReloadAllY).Hold(2).Click(kColumnX, kRepairAllY).Hold(2);
	script.Click(kColumnX, kUpgradeAllY).Hold(2).Click(kDoneX, kDoneY);
	depot->ShowStorage();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(20, first->data.hit_points);
	EXPECT_EQ(10, first->data.ammo);
	EXPECT_EQ(10, second->data.ammo);
	EXPECT_EQ(1, depot->sub_base->metal);
	// With 1 metal left the Reload of a slot does nothing.
	first->data.ammo = 0;
	script.Move(0, 0).Hold(2).Click(kSlotReload[0], kSlotReload[1]).Hold(2).Click(kDoneX, kDoneY).Hold(2);
	depot->ShowStorage();
	EXPECT_EQ(0, first->data.ammo);
	EXPECT_EQ(1, depot->sub_base->metal);
}

TEST_F(DepotDialogTest, ActiveForAllPutsOutEveryVehicleAFieldIsFreeFor) {
	Building* const depot = Depot(0, 3);
	// Only two of the twelve fields round the depot are free.
	int exits[12];
	const int count = depot->GetExitFields(exits);
	for (int i = 2; i < count; i++) Drive(V_TANK, exits[i] % 16, exits[i] / 16);
	script.Move(0, 0).Hold(2).Click(kColumnX, kActivateAllY).Hold(2);
	depot->ShowStorage();
	EXPECT_EQ(1, depot->data.cargo);
	EXPECT_NE(nullptr, map->fields[exits[0]].vehicle);
	EXPECT_NE(nullptr, map->fields[exits[1]].vehicle);
	EXPECT_EQ(0, map->fields[exits[0]].vehicle->loaded);
}

TEST_F(DepotDialogTest, TheMetalGaugeFollowsTheSubBaseAndStaysEmptyWithoutRoom) {
	Building* const depot = Depot(50, 0);
	depot->DrawStorageMetal();
	EXPECT_EQ(58, GaugeHeight());  // half of 115, rounded
	Base::AddMetal(depot->sub_base, -50);
	depot->DrawStorageMetal();
	EXPECT_EQ(0, GaugeHeight());
	// A depot without any metal store: no room, no gauge.
	Building* const lone = Store(B_BIG, 4, 8, 1, 1);
	lone->DrawStorageMetal();
	EXPECT_EQ(0, GaugeHeight());
	bool reload = true, repair = true, upgrade = true;
	lone->DrawStorageAllButtons(reload, repair, upgrade);
	EXPECT_FALSE(reload || repair || upgrade);
}

TEST_F(DepotDialogTest, ADepotDestroyedUnderItsDialogEndsItUntouched) {
	Depot(10, 2);
	Building* const depot = gGame->selected_building;
	script.Move(0, 0).Hold(3).WaitUntil([&] {
		engine->DestroyObject(Offset(6, 6), false);
		return true;
	}).Hold(5);
	depot->ShowStorage();  // the building is gone when it returns
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(nullptr, Field(6, 6).top_building);
	while (!script.Finished()) PumpEvents();
	// Destroyed while Active was held: the wait for the release ends as well.
	Building* const again = Depot(0, 1);
	script.Move(kSlotActive[0], kSlotActive[1]).Hold(2).Press().Hold(2).WaitUntil([&] {
		engine->DestroyObject(Offset(6, 6), false);
		return true;
	}).Hold(5).Release().Hold(1);
	again->ShowStorage();
	EXPECT_EQ(nullptr, gGame->selected_building);
	while (!script.Finished()) PumpEvents();
}

TEST_F(DepotDialogTest, TheGameScreenMarksTheFreeFieldsRoundADepotWhoseVehicleWaitsToLeave) {
	constexpr Uint32 kMarker = 0xABCDEF;
	gGraphics.activate_field_zoomed = Surface(5 * 64, 64, kMarker);
	gGame->SetPlayers(&gGame->players, 0);
	Building* const depot = Store(B_BIG, 4, 8, 2, 2);
	Drive(V_TANK, 1, 1);
	depot->StoreVehicle(Offset(1, 1));
	Drive(V_TANK, 4, 4);
	gGame->selected_building = depot;
	depot->selected = true;
	depot->activating_vehicle = true;
	depot->vehicle_to_activate = 0;
	int passes = 0;
	script.Move(300, 440);
	script.on_pump = [&](int) {
		if (++passes == 5) gGame->leave = true;
	};
	gGame->Run();
	// Field (x, y) shows at 180 + 64x, 18 + 64y.
	const auto marked = [](int x, int y) { return Pixel(180 + 64 * x + 32, 18 + 64 * y + 32) == kMarker; };
	EXPECT_TRUE(marked(1, 1));
	EXPECT_TRUE(marked(4, 1));
	EXPECT_TRUE(marked(1, 4));
	EXPECT_FALSE(marked(4, 4));  // a tank stands there
	EXPECT_FALSE(marked(2, 2));  // the depot's own field
	EXPECT_FALSE(marked(5, 2));  // two columns away
}

/// Two oil tanks of one sub-base, the first one selected in transfer mode.
class BuildingTransferDialogTest : public DepotDialogTest {
protected:
	void OilTanks(int first_oil, int second_oil) {
		sender = Store(B_SMALL, 2, 50, 4, 4);
		receiver = Store(B_SMALL, 2, 50, 5, 4);
		ASSERT_EQ(sender->sub_base, receiver->sub_base);
		sender->data.cargo = first_oil;
		receiver->data.cargo = second_oil;
		sender->sub_base->oil = first_oil + second_oil;
		gGame->selected_building = sender;
		sender->selected = true;
		sender->transfer = true;
	}
	Building* sender = nullptr;
	Building* receiver = nullptr;
};

TEST_F(BuildingTransferDialogTest, OilMovesBetweenTwoTanksWithinWhatTheSenderHolds) {
	OilTanks(30, 10);
	int length_at_open = -1;
	// Opens with all the sender holds (30 of the receiver's room of 40); the right arrow
	// cannot raise it, the left one takes 5 back; Done.
	script.Press().Hold(2).Move(360, 295).Release().Hold(2).WaitUntil([&] {
		length_at_open = GaugeLength();
		return true;
	});
	script.Click(450, 255).Hold(1);
	for (int i = 0; i < 5; i++) script.Click(190, 255).Hold(1);
	script.Click(368, 294);
	sender->ShowTransfer(&Field(5, 4));
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(178, length_at_open);  // 40 of 50
	EXPECT_EQ(5, sender->data.cargo);
	EXPECT_EQ(35, receiver->data.cargo);
	EXPECT_EQ(40, sender->sub_base->oil);
	EXPECT_FALSE(sender->transfer);
	// Cancel moves nothing; a press on the gauge's left end empties the receiver into the
	// sender.
	sender->transfer = true;
	script.Move(300, 400).Hold(2).Click(210, 255).Hold(1).Click(280, 293).Hold(1);
	sender->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(5, sender->data.cargo);
	sender->transfer = true;
	script.Move(300, 400).Hold(2).Click(210, 255).Hold(1).Click(368, 294).Hold(1);
	sender->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(40, sender->data.cargo);
	EXPECT_EQ(0, receiver->data.cargo);
}

TEST_F(BuildingTransferDialogTest, AReceiverWithoutRoomKeepsTheGaugeEmpty) {
	OilTanks(30, 0);
	receiver->data.max_cargo = 0;
	int length = -1;
	script.Move(300, 400).Hold(2).Click(450, 255).Hold(1).WaitUntil([&] {
		length = GaugeLength();
		return true;
	});
	script.Click(368, 294).Hold(1);
	sender->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(0, length);
	EXPECT_EQ(30, sender->data.cargo);
}

TEST_F(BuildingTransferDialogTest, ASenderDestroyedUnderTheDialogEndsItUntouched) {
	OilTanks(30, 10);
	script.Move(300, 400).Hold(3).WaitUntil([&] {
		engine->DestroyObject(Offset(4, 4), false);
		return true;
	}).Hold(5);
	Building* const doomed = sender;
	doomed->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(10, receiver->data.cargo);
	while (!script.Finished()) PumpEvents();
	// The receiver destroyed: the dialog ends, the sender keeps its oil.
	sender = Store(B_SMALL, 2, 50, 4, 4);
	sender->data.cargo = 20;
	gGame->selected_building = sender;
	sender->transfer = true;
	script.Move(300, 400).Hold(3).WaitUntil([&] {
		engine->DestroyObject(Offset(5, 4), false);
		return true;
	}).Hold(5);
	sender->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(20, sender->data.cargo);
	while (!script.Finished()) PumpEvents();
}

}  // namespace
