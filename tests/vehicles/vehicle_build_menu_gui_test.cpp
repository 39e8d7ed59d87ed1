// The constructors' build menu by scripted mouse: Done starts the chosen type at the chosen
// speed and tells the other computers in the message's field order, Path waits for the
// path's end, rubble and an empty list start nothing, scrolling moves the choice, and the
// menu ends by itself when the game takes the vehicle away.
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "game/mouse.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/game/map_view_fixture.h"

namespace {

const int kDoneX = 400, kDoneY = 460;
const int kPathX = 360, kPathY = 440;
const int kCancelX = 320, kCancelY = 460;

class BuildMenuGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		StartScreenGame(16);
		SeeAll(players[0]);
		gGraphics.hud_stuff = Solid(640, 480, 0x404040);
		gGraphics.build_screen = Solid(640, 480, 0x303030);
		for (SDL_Surface** cursor : {&gGraphics.hand, &gGraphics.no}) *cursor = Solid(16, 16, 0);
		gMouse = new Mouse();
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
		builder = Drive(V_CONSTRUCTOR, 4, 4);
		builder->data.cargo = 40;
		builder->data.Needs_Metal = 2;
		gGame->selected_vehicle = builder;
		// The offered types of a 1x1 builder: road, bridge, platform, small, connector, sea.
	}
	void TearDown() override {
		if (gGame) gGame->engine->network = nullptr;
		delete link;
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		MapViewTest::TearDown();
	}
	/// A client link whose packets stay in its resend list.
	void Connect() {
		link = new TcpLink(false);
		link->state = TCP_STATE_CONNECTED;
		gGame->engine->network = link;
	}
	std::string LastSent() const {
		if (!link || link->resend_list->count == 0) return "";
		const NetPacket& packet = *link->resend_list->Get(link->resend_list->count - 1);
		return std::to_string(packet.iTyp) + ":" + packet.text;
	}
	/// Clicks (press and let go) at x, y.
	void Click(int x, int y) { script.Move(x, y).Press().Hold(1).Release().Hold(1); }
	/// The middle of list row r.
	static int RowY(int r) { return 60 + 42 * r + 16; }
	Vehicle* builder = nullptr;
	TcpLink* link = nullptr;
	InputScript script;
};

TEST_F(BuildMenuGuiTest, DoneStartsTheChosenTypeAtTwiceTheSpeedAndTellsTheOthers) {
	Connect();
	gBuildingTypes[B_SMALL].data.Built_Costs_Max = 60;
	players[0]->building_data[B_SMALL].Built_Costs = 20;  // the owner's upgraded cost counts
	players[0]->building_data[B_SMALL].Built_Costs_Max = 60;
	Click(500, RowY(3));  // Small; the road chosen first has no x2, so x1 stays
	Click(300, 375);      // x2
	Click(kDoneX, kDoneY);
	builder->ShowBuildMenu();
	EXPECT_EQ(builder->is_building, 1);
	EXPECT_EQ(builder->building_typ, B_SMALL);
	const TurboCosts turbo = CalcTurbo(20, 60, 2, 40);
	EXPECT_EQ(builder->build_rounds, turbo.rounds[1]);
	EXPECT_EQ(builder->build_costs, turbo.costs[1]);
	EXPECT_EQ(builder->build_round_start, builder->build_rounds);
	const std::string expected = std::to_string(MSG_START_BUILD) + ":" + std::to_string(Offset(4, 4)) + "#" +
		std::to_string(B_SMALL) + "#" + std::to_string(turbo.rounds[1]) + "#" + std::to_string(turbo.costs[1]) + "#4#4";
	EXPECT_EQ(LastSent(), expected);
}

TEST_F(BuildMenuGuiTest, PathWaitsForTheEndAndX1IsChosenByItsButton) {
	Click(500, RowY(0));  // Road
	Click(300, 350);      // x1
	Click(kPathX, kPathY);
	builder->ShowBuildMenu();
	EXPECT_EQ(builder->is_building, 0);
	EXPECT_EQ(builder->place_band, 1);
	EXPECT_EQ(builder->building_typ, B_ROAD);
	EXPECT_EQ(builder->build_rounds, 30 / 2) << "x1: the cost over the metal per round";
	EXPECT_EQ(builder->path_step_costs, 30);
}

TEST_F(BuildMenuGuiTest, RubbleCancelAndAnEmptyListStartNothing) {
	Building rubble(BType(B_SMALL), nullptr, nullptr);
	Field(4, 4).base_building = &rubble;
	Click(kDoneX, kDoneY);
	builder->ShowBuildMenu();
	Field(4, 4).base_building = nullptr;
	EXPECT_EQ(builder->is_building, 0);
	EXPECT_EQ(builder->place_band, 0);

	Click(kCancelX, kCancelY);
	builder->ShowBuildMenu();
	EXPECT_EQ(builder->is_building, 0);

	// A 2x2 builder without a single big type on offer.
	gBuildingTypes[B_BIG].data.regenerates = 1;
	Vehicle* const big = Drive(V_BIG_CONSTRUCTOR, 8, 8);
	big->data.cargo = 80;
	gGame->selected_vehicle = big;
	Click(500, RowY(0));
	Click(kDoneX, kDoneY);
	big->ShowBuildMenu();
	EXPECT_EQ(big->place_band, 0);
}

TEST_F(BuildMenuGuiTest, ScrollingDownMovesTheChoiceOnlyWhenThereIsMoreToShow) {
	// Six types on offer: scrolling keeps the first row, and the first entry stays chosen.
	Click(495, 445);
	Click(kDoneX, kDoneY);
	builder->ShowBuildMenu();
	EXPECT_EQ(builder->building_typ, B_ROAD);
	// Twelve types: one page down shows entries 3 to 11 and chooses entry 3.
	for (int i = 0; i < 6; i++) {
		gBuildingTypes.push_back(gBuildingTypes[B_SMALL]);
		gBuildingTypes.back().nr = int(gBuildingTypes.size()) - 1;
	}
	builder->is_building = 0;
	builder->data.cargo = 40;
	Click(495, 445);
	Click(kDoneX, kDoneY);
	builder->ShowBuildMenu();
	EXPECT_EQ(builder->building_typ, B_SMALL) << "entry 3 of the list";
}

TEST_F(BuildMenuGuiTest, TheMenuEndsWhenTheGameDestroysTheVehicle) {
	// The engine destroys the constructor while the menu is open; under the sanitizers a
	// look at it afterwards would be caught.
	script.Move(300, 300).Hold(5);
	script.on_pump = [&](int pump) {
		if (pump == 3) engine->DestroyObject(Offset(4, 4), false);
	};
	builder->ShowBuildMenu();
	EXPECT_EQ(gGame->selected_vehicle, nullptr);
	EXPECT_EQ(Field(4, 4).vehicle, nullptr);
	EXPECT_LE(script.Pumps(), 6);
}

}  // namespace
