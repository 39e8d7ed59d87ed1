// The transfer dialog's arrows, gauge and Done, the storage dialog's pages, and the value
// lines, on plain-coloured pictures in a headless back buffer driven by a script.
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "game/mouse.h"
#include "tests/vehicles/dialog_world.h"

namespace {

/// A game on a 12-field map with the dialogs' screen; the input comes from the script.
class VehicleDialogsTest : public DialogWorld {
protected:
	void SetUp() override {
		DialogWorld::SetUp();
		StartGame(12);
	}
	/// A tanker of 50 with the cargo beside another of 50 with its own.
	void Tankers(int cargo, int other_cargo) {
		tanker = Drive(V_CONSTRUCTOR, 4, 4);
		receiver = Drive(V_CONSTRUCTOR, 5, 4);
		for (Vehicle* v : {tanker, receiver}) {
			v->data.store_kind = 2;
			v->data.max_cargo = 50;
		}
		tanker->data.cargo = cargo;
		receiver->data.cargo = other_cargo;
		gGame->selected_vehicle = tanker;
		tanker->selected = 1;
		tanker->transfer = 1;
	}

	Vehicle* tanker = nullptr;
	Vehicle* receiver = nullptr;
};

TEST_F(VehicleDialogsTest, TheDialogOpensWithWhatTheReceiverTakesAndTheArrowsStopAtTheLimits) {
	Tankers(30, 45);
	int length_at_open = -1;
	// A button held when the dialog opens counts only after it was let go once.
	script.Press().Hold(2).Move(360, 295).Release().Hold(2).WaitUntil([&] {
		length_at_open = GaugeLength();
		return true;
	});
	for (int i = 0; i < 3; i++) script.Click(450, 255).Hold(1);  // the right arrow: no room left
	script.Click(368, 294).Hold(1);
	tanker->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(223, length_at_open);  // 45 + 5 of 50
	EXPECT_EQ(25, tanker->data.cargo);
	EXPECT_EQ(50, receiver->data.cargo);
	EXPECT_EQ(0, tanker->transfer);
}

TEST_F(VehicleDialogsTest, TheLeftEndOfTheGaugeTakesEverythingBackAndTheLeftArrowStaysThere) {
	Tankers(30, 10);
	int length = -1;
	script.Move(300, 400).Hold(2).Click(210, 255).Hold(1).Click(190, 255).Hold(1).Click(190, 255).Hold(1);
	script.WaitUntil([&] {
		length = GaugeLength();
		return true;
	});
	script.Click(368, 294).Hold(1);
	tanker->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(0, length);
	EXPECT_EQ(40, tanker->data.cargo);
	EXPECT_EQ(0, receiver->data.cargo);
}

TEST_F(VehicleDialogsTest, CancelAndAReceiverThatDroveOffMoveNothing) {
	Tankers(30, 10);
	script.Move(300, 400).Hold(2).Click(280, 293).Hold(1);
	tanker->ShowTransfer(&Field(5, 4));
	EXPECT_EQ(30, tanker->data.cargo);
	EXPECT_EQ(10, receiver->data.cargo);
	// The receiver leaves while the dialog is open: the dialog ends.
	script.Move(300, 400).Hold(2).WaitUntil([&] {
		engine->MoveVehicle(5, 4, 6, 4, true, false);
		return true;
	}).Hold(5);
	tanker->ShowTransfer(&Field(5, 4));
	while (!script.Finished()) PumpEvents();
	EXPECT_EQ(30, tanker->data.cargo);
	EXPECT_EQ(10, receiver->data.cargo);
}

TEST_F(VehicleDialogsTest, TheGaugeOfAReceiverWithoutCapacityStaysEmpty) {
	Tankers(30, 0);
	for (const int length : {-5, 0, 100, 223, 400}) {
		tanker->DrawTransferBar(length);
		EXPECT_EQ(length < 0 ? 0 : length > 223 ? 223 : length, GaugeLength()) << length;
	}
	int amount = 7;
	tanker->DrawTransferValues(amount, 0, 0);
	EXPECT_EQ(0, amount);
	EXPECT_EQ(0, GaugeLength());
}

TEST_F(VehicleDialogsTest, SevenStoredUnitsMakeTwoPagesAndActivateChoosesTheSeventh) {
	Vehicle* const carrier = Drive(V_HOVER, 4, 4);
	carrier->data.store_kind = 4;
	carrier->data.max_cargo = 8;
	carrier->stored_vehicles = new PointerList<Vehicle>();
	const int around[7][2] = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}};
	for (const auto& field : around) {
		Drive(V_TANK, field[0], field[1]);
		carrier->StoreVehicle(Offset(field[0], field[1]));
	}
	ASSERT_EQ(7, carrier->data.cargo);
	gGame->selected_vehicle = carrier;
	carrier->selected = 1;
	// Slot 1 on the second page is empty: its Activate does nothing, Done leaves.
	script.Move(0, 0).Hold(2).Click(541, 437).Hold(2).Click(172 - 9 + 30, 9 + 182 + 10).Hold(2);
	script.Click(555, 382).Hold(2);
	carrier->ShowStorage();
	EXPECT_EQ(0, carrier->activating_vehicle);
	// Slot 0 of the second page is the seventh unit.
	script.Move(0, 0).Hold(2).Click(541, 437).Hold(2).Click(17 - 9 + 30, 9 + 182 + 10).Hold(2);
	carrier->ShowStorage();
	EXPECT_EQ(1, carrier->activating_vehicle);
	EXPECT_EQ(6, carrier->vehicle_to_activate);
	// Put out beside it: it leaves the list, the six others stay in order.
	const Vehicle* const seventh = carrier->stored_vehicles->Get(6);
	carrier->ExitVehicleTo(6, Offset(5, 5), false);
	EXPECT_EQ(seventh, Field(5, 5).vehicle);
	EXPECT_EQ(6, carrier->data.cargo);
}

TEST_F(VehicleDialogsTest, TheValueLinesFollowTheUnitsArmsAndStore) {
	const struct {
		int attack_kind, store_kind, lines;
	} cases[] = {{1, 0, 9}, {0, 0, 5}, {0, 1, 6}, {0, 2, 6}, {0, 3, 6}, {0, 4, 5}};
	for (const auto& c : cases) {
		SDL_FillRect(gBuffer, nullptr, 0);
		Vehicle* const unit = Drive(V_TANK, 6, 6);
		unit->data.attack_kind = c.attack_kind;
		unit->data.store_kind = c.store_kind;
		unit->ShowBigDetails();
		int lines = 0;
		for (int y = 240 + 57 + 14; y < 480; y += 19) lines += Pixel(16, y) == 0xFC0000;
		EXPECT_EQ(c.lines, lines) << c.attack_kind << " " << c.store_kind;
		engine->DestroyObject(Offset(6, 6), false);
	}
}

}  // namespace

namespace {

/// The colour of the steal or disable cursor's bar pixel at x (row 29).
Uint32 BarPixel(SDL_Surface* cursor, int x) {
	return static_cast<const Uint32*>(cursor->pixels)[29 * cursor->pitch / 4 + x] & 0xFFFFFF;
}

TEST_F(VehicleDialogsTest, TheCommandoCursorShowsTheChanceAndARedBarForATankNotDisabled) {
	gGraphics.steal = Surface(40, 32, 0x123456);
	gGraphics.disable = Surface(40, 32, 0x123456);
	Vehicle* const commando = Drive(V_WALKER, 4, 4);
	Vehicle* const tank = Drive(V_TANK, 5, 4, 1);
	Building* const plant = Build(B_SMALL, 4, 6, 1);
	(void)plant;
	const struct {
		int x, y, rank;
		bool steal, disabled;
		int green;  // width of the green part, -1: the bar is black
	} cases[] = {
		{5, 4, 0, true, false, 0},   // not disabled: red only
		{5, 4, 0, true, true, 7},    // 20 % of 35
		{5, 4, 3, true, true, 26},   // 75 %
		{5, 4, 4, false, false, 35}, // 100 %
		{5, 4, 5, false, false, 31}, // 90 %
		{4, 6, 0, false, false, 28}, // a building, 80 %
		{4, 6, 0, true, false, -1},  // a building cannot be stolen
		{6, 6, 0, false, false, -1}, // nothing there
	};
	for (const auto& c : cases) {
		commando->commando_rank = c.rank;
		tank->disabled = c.disabled ? 2 : 0;
		SDL_Surface* const cursor = c.steal ? gGraphics.steal : gGraphics.disable;
		commando->DrawCommandoCursor(&Field(c.x, c.y), c.steal);
		int green = 0, red = 0, black = 0;
		for (int x = 1; x < 36; x++) {
			const Uint32 pixel = BarPixel(cursor, x);
			green += pixel == 0x00FF00;
			red += pixel == 0xFF0000;
			black += pixel == 0;
		}
		if (c.green < 0) {
			EXPECT_EQ(35, black) << c.x << "," << c.y << " rank " << c.rank;
		} else {
			EXPECT_EQ(c.green, green) << c.x << "," << c.y << " rank " << c.rank;
			EXPECT_EQ(35 - c.green, red) << c.x << "," << c.y << " rank " << c.rank;
		}
		EXPECT_EQ(0x123456u, BarPixel(cursor, 36));  // nothing outside the bar
	}
}

}  // namespace
