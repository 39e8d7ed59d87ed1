// The typed chat commands as one table: which lines are commands, what each switches or
// changes, and how a cheat is announced; then the cheats of a game with other computers.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "game/game.h"
#include "tests/world/base_fixture.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/player.h"

namespace {

// Puts a distinct one-pixel surface into each slot of the colour tables, so a test can tell which
// colour a player got by comparing pointers. The kill test also calls SetUp and TearDown itself,
// so the two must stay exact opposites that can run in turn more than once.
class ChatCommandTest : public BaseTest {
protected:
	void SetUp() override {
		BaseTest::SetUp();
		for (int i = 0; i < kPlayerColourCount; ++i) {
			saved_colours[i] = gColourSurfaces[i];
			saved_rasters[i] = gColourRasterSurfaces[i];
			colours[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
			gColourSurfaces[i] = colours[i];
			// One surface stands in both tables, so colours[i] is the expected value for color and
			// color_raster alike, and TearDown frees it just once.
			gColourRasterSurfaces[i] = colours[i];
		}
	}
	void TearDown() override {
		// The base world goes first, while the surfaces its players may point to still exist. Each
		// table slot then gets its old pointer back before the test's surface is freed, so no slot
		// is left pointing to freed memory.
		BaseTest::TearDown();
		for (int i = 0; i < kPlayerColourCount; ++i) {
			gColourSurfaces[i] = saved_colours[i];
			gColourRasterSurfaces[i] = saved_rasters[i];
			SDL_FreeSurface(colours[i]);
		}
	}
	/// The announcement of a cheat by the first player.
	static std::string Announced(const char* cheat) {
		return "Red " + T("Text~Comp~Cheat") + " \"" + cheat + "\"";
	}
	SDL_Surface* colours[kPlayerColourCount] = {};

private:
	SDL_Surface* saved_colours[kPlayerColourCount] = {};
	SDL_Surface* saved_rasters[kPlayerColourCount] = {};
};

// The rows run in order on one game and build on each other: the second "credits" expects 2000
// because the first left 1000, and "Trace on" finds the trace still off from the row before.
// Inserting or moving a row can change what later rows must expect.
TEST_F(ChatCommandTest, TheCommandTable) {
	/// One row: the typed line, whether it is a command, the cheat it announces (null: the
	/// announcement stays as it was), and what must hold afterwards.
	struct Row {
		const char* text;
		bool command;
		const char* cheat;
		// Called after the command has run, so it sees the state the line left behind.
		std::function<bool()> holds;
	};
	Game* const g = gGame;
	// The colour rows expect the number to wrap around eight colours: 10 gives 2, while -1 and -9
	// both give 7. 99999999999 also gives 7, which is the remainder of the number itself and of
	// the largest 32-bit int. Text that is no number gives colour 0, but "color" without an
	// argument is no command and changes nothing.
	const Row rows[] = {
		{"fps on", true, nullptr, [g] { return g->debug_fps && g->frame_count == 0 && g->cycle_count == 0; }},
		{"fps on ", false, nullptr, [] { return true; }},
		{"fps off", true, nullptr, [g] { return !g->debug_fps; }},
		{"base on", true, nullptr, [g] { return g->debug_base; }},
		{"base off", true, nullptr, [g] { return !g->debug_base; }},
		{"wache on", true, nullptr, [g] { return g->debug_sentry; }},
		{"wache off", true, nullptr, [g] { return !g->debug_sentry; }},
		{"fx on", true, nullptr, [g] { return g->debug_fx; }},
		{"fx off", true, nullptr, [g] { return !g->debug_fx; }},
		{"trace on", true, nullptr, [g] { return g->debug_trace; }},
		{"trace off", true, nullptr, [g] { return !g->debug_trace; }},
		{"Trace on", false, nullptr, [g] { return !g->debug_trace; }},
		{"log on", true, nullptr, [g] { return g->debug_log && g->engine->log_file; }},
		{"log off", true, nullptr, [g] { return !g->debug_log && !g->engine->log_file; }},
		{"show log", true, nullptr, [g] { return g->debug_show_log; }},
		{"hide log", true, nullptr, [g] { return !g->debug_show_log; }},
		{"ping", true, nullptr, [g] { return !g->engine->ping_records; }},
		{"color 10", true, nullptr, [this, g] { return g->active_player->color == colours[2]; }},
		{"color -1", true, nullptr, [this, g] { return g->active_player->color == colours[7]; }},
		{"color -9", true, nullptr, [this, g] { return g->active_player->color == colours[7]; }},
		{"color 3", true, nullptr, [this, g] { return g->active_player->color_raster == colours[3]; }},
		{"color x", true, nullptr, [this, g] { return g->active_player->color == colours[0]; }},
		{"color", false, nullptr, [this, g] { return g->active_player->color == colours[0]; }},
		{"color 99999999999", true, nullptr, [this, g] { return g->active_player->color == colours[7]; }},
		{"credits", true, "Credits", [g] { return g->active_player->credits == 1000; }},
		{"credits", true, "Credits", [g] { return g->active_player->credits == 2000; }},
		{"credits ", false, "Credits", [g] { return g->active_player->credits == 2000; }},
		{"fog off", true, "Fog Off", [this] { return Marked(players[0]->scan_map) == 256; }},
		{"survey", true, "Survey", [this] { return Marked(players[0]->resource_map) == 256; }},
		{"hello", false, "Survey", [] { return true; }},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(std::string("\"") + row.text + "\"");
		// Copied before the command runs, since a row without a cheat must leave the last
		// announcement standing.
		const std::string before = gGame->cheat_text;
		EXPECT_EQ(row.command, gGame->DoCommand(row.text));
		// A refused line may name a cheat too: "credits " and "hello" expect the announcement of
		// an earlier row to be still there.
		EXPECT_EQ(row.cheat ? Announced(row.cheat) : before, gGame->cheat_text);
		EXPECT_TRUE(row.holds());
	}
	EXPECT_EQ("Red", gGame->cheat_player);
}

// Each line counts as a command and is announced, even when its coordinates are malformed, off the
// map or name an empty field; only the destruction differs. A space is accepted after the comma
// but not before it, and "kill 4,3" shows that x comes first.
TEST_F(ChatCommandTest, KillTakesTheGroundUnitAndThePlaneOfItsFieldOnly) {
	const struct {
		const char* text;
		bool destroyed;
	} cases[] = {
		{"kill 3,4", true}, {"kill 3, 4", true}, {"kill 3 ,4", false}, {"kill a,b", false}, {"kill 3", false},
		{"kill 99,4", false}, {"kill -1,4", false}, {"kill 4,3", false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		// Builds a new world for each case, so neither destroyed units nor the announcement of the
		// case before can decide this one. The framework's own TearDown then takes down the last
		// world.
		TearDown();
		SetUp();
		Vehicle* const tank = Drive(V_TANK, 3, 4, 1);
		Vehicle* const plane = Drive(V_PLANE, 3, 4, 1);
		ASSERT_TRUE(tank && plane);
		EXPECT_TRUE(gGame->DoCommand(c.text));
		EXPECT_EQ(Announced("Kill"), gGame->cheat_text);
		// Comparing with the flag also proves that both units are still on their field when the
		// line should destroy nothing.
		EXPECT_EQ(c.destroyed, Field(3, 4).vehicle == nullptr);
		EXPECT_EQ(c.destroyed, Field(3, 4).plane == nullptr);
	}
}

TEST_F(ChatCommandTest, GodOffClearsTheMapAndShowsIt) {
	Drive(V_TANK, 1, 1, 1);
	Drive(V_PLANE, 2, 1, 0);
	Place(5, 5, B_METAL_STORE, 1);
	EXPECT_TRUE(gGame->DoCommand("god off"));
	EXPECT_EQ(Announced("God Off"), gGame->cheat_text);
	EXPECT_EQ(nullptr, players[0]->vehicles);
	EXPECT_EQ(nullptr, players[1]->vehicles);
	EXPECT_EQ(nullptr, players[1]->buildings);
	EXPECT_EQ(256, Marked(players[0]->scan_map));
}

TEST_F(ChatCommandTest, LoadFillsTheSelectedVehicleOrTheSelectedStore) {
	Vehicle* const truck = Drive(V_CONSTRUCTOR, 1, 1);
	truck->data.cargo = 3;
	gGame->selected_vehicle = truck;
	EXPECT_TRUE(gGame->DoCommand("load"));
	EXPECT_EQ(truck->data.max_cargo, truck->data.cargo);
	EXPECT_EQ(Announced("Load"), gGame->cheat_text);

	Building* const store = Place(5, 5, B_METAL_STORE);
	// A second store beside the first joins its base, which raises the shared capacity to 60 while
	// the cargo of the selected store still ends at 30.
	Place(6, 5, B_METAL_STORE);
	store->sub_base->AddMetal(12);
	ASSERT_EQ(12, store->data.cargo);
	// Leaves the store as the only selection.
	gGame->selected_vehicle = nullptr;
	gGame->selected_building = store;
	EXPECT_TRUE(gGame->DoCommand("load"));
	EXPECT_EQ(30, store->data.cargo);
	EXPECT_EQ(30, store->sub_base->metal) << "the stock is the members' cargo";
	EXPECT_EQ(60, store->sub_base->max_metal);
}

TEST_F(ChatCommandTest, WithOtherComputersTheCheatsAreChat) {
	TestLink link(true);
	// A network link on the engine is what turns the cheats into chat; "fps on" stays a command.
	engine->network = &link.link;
	for (const char* text : {"credits", "fog off", "survey", "kill 3,4", "god off", "load"}) {
		EXPECT_FALSE(gGame->DoCommand(text)) << text;
	}
	EXPECT_TRUE(gGame->DoCommand("fps on"));
	EXPECT_EQ(0, players[0]->credits);
	EXPECT_EQ("", gGame->cheat_text);
	// The link is local to this test and is gone before TearDown runs, so the engine must not keep
	// its address.
	engine->network = nullptr;
}

}  // namespace

namespace {

TEST_F(ChatCommandTest, TheTraceDumpsOneLineOfEightPixelsPerGroupOfMembers) {
	Vehicle* const transporter = Drive(V_TANK, 4, 4);
	transporter->stored_vehicles = new PointerList<Vehicle>();
	Vehicle* const stored = Drive(V_TANK, 6, 6);
	transporter->stored_vehicles->Add(stored);
	int y = 31;
	gGame->TraceVehicle(transporter, &y, 185);
	// From 31, nine lines of 8 pixels and one for the stored tank lead to 111.
	EXPECT_EQ(31 + 9 * 8 + 8, y) << "nine lines and one per stored vehicle";
	// The tank was added to the list without leaving its own field, so it is taken out again
	// before the world is torn down.
	transporter->stored_vehicles->RemoveAt(0);

	Building* const factory = Place(8, 8, B_FACTORY);
	GiveOrder(factory, 10, 2);
	GiveOrder(factory, 10, 2);
	y = 0;
	gGame->TraceBuilding(factory, &y, 185);
	EXPECT_EQ(7 * 8 + 2 * 8, y) << "seven lines and one per build-list item";
	// The overlay over a field with both units draws without a font and a screen.
	gGame->trace_field = &Field(4, 4);
	gGame->DrawTrace();
	// The pointer leads to a field of this test's map, so it must not outlive the test.
	gGame->trace_field = nullptr;
}

}  // namespace
