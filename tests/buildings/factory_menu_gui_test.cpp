// The factory build menu on plain-coloured pictures in a headless back buffer, driven by a
// script: Build, Delete, the double clicks on both lists, the speeds and the repeat box,
// Done handing the queue to the factory with its progress converted, Cancel leaving it as it
// was, a factory that offers nothing, and a factory destroyed while its menu is open.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "tests/vehicles/dialog_world.h"
#include "tests/world/base_fixture.h"

namespace {

// Points on the menu's controls (its corner at 0, 0).
constexpr int kBuild[2] = {591, 451};
constexpr int kDelete[2] = {418, 302};
constexpr int kDone[2] = {417, 462};
constexpr int kCancel[2] = {330, 462};
constexpr int kRepeat[2] = {452, 328};
constexpr int kQueueDown[2] = {352, 298};
constexpr int kOfferedUp[2] = {475, 445};
constexpr int kOfferedDown[2] = {495, 445};
constexpr int kSpeedY[3] = {355, 380, 405};

/// The offered list's and the queue's row r.
int OfferedRowY(int r) { return 70 + 42 * r; }

class FactoryMenuTest : public DialogWorldOf<BaseTest> {
protected:
	void SetUp() override {
		DialogWorldOf<BaseTest>::SetUp();
		gGraphics.fac_build_screen = Surface(640, 480, kDialogColour);
		factory = Place(6, 6, B_FACTORY);
		factory->data.Needs_Metal = 2;
		factory->data.metal_need = 2;
		players[0]->vehicle_data[V_TANK].Built_Costs = 24;
		gGame->selected_building = factory;
		factory->selected = true;
	}
	/// A click at the point with a pass before, between and after.
	InputScript& Click(int x, int y) { return script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(2); }
	InputScript& Click(const int (&point)[2]) { return Click(point[0], point[1]); }
	/// Runs the menu on the queued clicks until it closes, then the passes after it.
	void RunMenu() {
		factory->ShowBuildMenu();
		while (!script.Finished()) PumpEvents();
	}
	/// The factory's list as "type:metal" items.
	std::vector<std::string> List() const {
		std::vector<std::string> items;
		for (int i = 0; i < factory->build_list->count; i++) {
			const BuildListItem* const item = factory->build_list->Get(i);
			items.push_back(std::string(item->typ->data.name) + ":" + std::to_string(item->metal_remaining));
		}
		return items;
	}

	Building* factory = nullptr;
};

TEST_F(FactoryMenuTest, BuildAndDoneHandTheQueueToTheFactoryAtEachSpeed) {
	const struct {
		int speed;
		bool repeat;
		const char* tank;
		int rate;
	} cases[] = {{0, false, "Tank:24", 2}, {1, true, "Tank:48", 8}, {2, false, "Tank:72", 24}};
	for (const auto& c : cases) {
		ASSERT_TRUE(factory->SetBuildList(players[0], {}, 0, false));
		Click(kBuild);
		Click(320, kSpeedY[c.speed]);
		if (c.repeat) Click(kRepeat);
		Click(kDone);
		RunMenu();
		EXPECT_EQ(std::vector<std::string>{c.tank}, List()) << c.speed;
		EXPECT_EQ(c.speed, factory->build_speed);
		EXPECT_EQ(c.rate, factory->metal_per_round);
		EXPECT_EQ(c.repeat, factory->repeat_build);
		EXPECT_TRUE(factory->is_working) << c.speed;
	}
}

TEST_F(FactoryMenuTest, DoneKeepsAStartedItemsProgressInProportion) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, 0, false));
	factory->StopWork(false, false);
	factory->build_list->Get(0)->metal_remaining = 10;
	Click(320, kSpeedY[1]);
	Click(kDone);
	RunMenu();
	EXPECT_EQ(std::vector<std::string>{"Tank:20"}, List());
	EXPECT_EQ(8, factory->metal_per_round);
}

TEST_F(FactoryMenuTest, CancelLeavesListSpeedAndRepeatAsTheyWere) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}, {V_HOVER, -1}}, 1, true));
	factory->build_list->Get(0)->metal_remaining = 30;
	Click(kBuild);
	Click(500, OfferedRowY(1)).Click(500, OfferedRowY(1));
	Click(345, OfferedRowY(0)).Click(345, OfferedRowY(0));
	Click(kDelete);
	Click(320, kSpeedY[2]);
	Click(kRepeat);
	Click(kCancel);
	RunMenu();
	EXPECT_EQ((std::vector<std::string>{"Tank:30", "Hover:48"}), List());
	EXPECT_EQ(1, factory->build_speed);
	EXPECT_EQ(8, factory->metal_per_round);
	EXPECT_TRUE(factory->repeat_build);
	EXPECT_TRUE(factory->is_working);
}

TEST_F(FactoryMenuTest, ADoubleClickAddsAnOfferedTypeOrRemovesAQueuedOne) {
	// The offered types of a ground factory on land: Tank, Hover, Constructor, Big
	// constructor, Surveyor. A first click selects, a second adds.
	Click(500, OfferedRowY(1)).Click(500, OfferedRowY(1)).Click(500, OfferedRowY(1));
	Click(500, OfferedRowY(0));
	Click(kBuild);
	// The queue: Hover, Hover, Tank. Its second row selected, then removed.
	Click(345, OfferedRowY(1)).Click(345, OfferedRowY(1));
	// A click below the last row does nothing.
	Click(345, OfferedRowY(4)).Click(345, OfferedRowY(4));
	Click(kDone);
	RunMenu();
	EXPECT_EQ((std::vector<std::string>{"Hover:24", "Tank:24"}), List());
}

TEST_F(FactoryMenuTest, TheQueueScrollsNoFurtherThanItsLastFiveRows) {
	std::vector<std::pair<int, int>> seven;
	for (int i = 0; i < 7; i++) seven.emplace_back(i % 2 == 0 ? V_TANK : V_HOVER, -1);
	seven.back().first = V_SURVEYOR;
	ASSERT_TRUE(factory->SetBuildList(players[0], seven, 0, false));
	for (int i = 0; i < 5; i++) Click(kQueueDown);
	// Row 0 now shows item 2 (a tank); a double click removes it.
	Click(345, OfferedRowY(0)).Click(345, OfferedRowY(0));
	Click(kDone);
	RunMenu();
	EXPECT_EQ((std::vector<std::string>{"Tank:24", "Hover:24", "Hover:24", "Tank:24", "Hover:24", "Surveyor:24"}),
		List());
}

TEST_F(FactoryMenuTest, TheOfferedListScrollsByPagesAndTheChoiceFollows) {
	// Eight more ground types make thirteen on offer: the last page starts at the fifth.
	for (int i = 1; i <= 8; i++) {
		const std::string name = "Extra " + std::to_string(i);
		gVehicleTypes.emplace_back();
		gVehicleTypes.back().data = VehicleData(name.c_str(), MOVEMENT_GROUND, 8, 2);
		gVehicleTypes.back().nr = int(gVehicleTypes.size()) - 1;
	}
	gVehicleTypeCount = int(gVehicleTypes.size());
	ASSERT_EQ(13u, factory->OfferedVehicleTypes().size());
	Click(kOfferedDown);
	Click(kBuild);  // the choice rose to the page's first row: the surveyor
	Click(kOfferedDown);
	Click(500, OfferedRowY(8));
	Click(kBuild);  // the last row of the last page
	Click(kOfferedUp);
	Click(kBuild);  // the choice fell to the first page's last row
	Click(kDone);
	RunMenu();
	EXPECT_EQ((std::vector<std::string>{"Surveyor:24", "Extra 8:24", "Extra 4:24"}), List());
}

TEST_F(FactoryMenuTest, DeleteTakesTheSelectedItemAndNothingWhenTheQueueIsEmpty) {
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}, {V_HOVER, -1}}, 0, false));
	Click(345, OfferedRowY(1));
	for (int i = 0; i < 4; i++) Click(kDelete);
	Click(kDone);
	RunMenu();
	EXPECT_TRUE(List().empty());
	EXPECT_FALSE(factory->is_working);
}

TEST_F(FactoryMenuTest, AStartedTypeNoLongerOfferedKeepsItsPlaceAndItsProgress) {
	// A boat half built before the factory's water exit was built over: Done keeps it with
	// its metal, behind it the new tank; the vehicle waits until it can leave.
	players[0]->vehicle_data[V_BOAT].Built_Costs = 24;
	factory->build_list->Add(new BuildListItem{&gVehicleTypes[V_BOAT], 10});
	factory->metal_per_round = 2;
	ASSERT_FALSE(factory->OffersVehicleType(V_BOAT));
	Click(500, OfferedRowY(0));
	Click(kBuild);
	Click(kDone);
	RunMenu();
	EXPECT_EQ((std::vector<std::string>{"Boat:10", "Tank:24"}), List());
}

TEST_F(FactoryMenuTest, AFactoryThatOffersNothingBuildsNothing) {
	factory->data.can_build = 3;  // a shipyard on dry land
	Click(kBuild);
	Click(500, OfferedRowY(0)).Click(500, OfferedRowY(0));
	Click(kDone);
	RunMenu();
	EXPECT_TRUE(List().empty());
	EXPECT_FALSE(factory->is_working);
}

TEST_F(FactoryMenuTest, KindFiveBuildsAtSingleSpeedOnly) {
	factory->data.can_build = 5;
	Click(kBuild);
	Click(320, kSpeedY[2]);
	Click(320, kSpeedY[1]);
	Click(kDone);
	RunMenu();
	EXPECT_EQ(std::vector<std::string>{"Walker:24"}, List());
	EXPECT_EQ(0, factory->build_speed);
	EXPECT_EQ(2, factory->metal_per_round);
}

TEST_F(FactoryMenuTest, AFactoryDestroyedUnderItsMenuEndsItUntouched) {
	// Destroyed while Build is held down: the menu ends and never looks at it again.
	ASSERT_TRUE(factory->SetBuildList(players[0], {{V_TANK, -1}}, 0, false));
	script.Move(kBuild[0], kBuild[1]).Hold(2).Press().Hold(2).WaitUntil([&] {
		engine->DestroyObject(Offset(6, 6), false);
		return true;
	}).Hold(3).Release().Hold(3);
	factory->ShowBuildMenu();  // the factory is gone when it returns
	factory = nullptr;
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(nullptr, Field(6, 6).top_building);
	while (!script.Finished()) PumpEvents();
}

}  // namespace
