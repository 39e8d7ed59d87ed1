// The input pass's orders headless, each through Game::HandleInput with a script for the
// keys and the mouse: cycling through a field's units, selection and the turn's end,
// typing a name and a chat line, the cursor's orders on a field that emptied since the
// cursor was chosen, moves and attacks by click, the start of a 2x2 site, and the End
// button's answers: wait while vehicles move, let waiting move jobs run first (alone or as
// host, on a client, in hot seat), or end the turn.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/key_bindings.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/input_orders.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "game/unit_panel.h"
#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"
#include "units/buildings/building_menu.h"
#include "world/attack_job.h"

extern int gMouseButtons;
extern int gMouseButtonsPrev;
extern int gLastToggleKey;
extern bool gEndTurnKeyLatch;

namespace {

/// A game at 640 x 480 with the cursor pictures, a back buffer and the HUD surfaces; the
/// map window shows field (x, y) at 180 + 64x, 18 + 64y.
class OrdersTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		saved_graphics = gGraphics;
		saved_fonts = gFontSet;
		saved_fonts_path = gSettings.fonts_path;
		saved_style = gMouseStyle;
		gBuffer = Surface(640, 480);
		gGraphics.hud = Surface(640, 480);
		gGraphics.hud_stuff = Surface(640, 480);
		SDL_Surface** const cursors[] = {&gGraphics.hand, &gGraphics.no, &gGraphics.select, &gGraphics.move,
			&gGraphics.pf_1, &gGraphics.pf_2, &gGraphics.pf_3, &gGraphics.pf_4, &gGraphics.pf_6, &gGraphics.pf_7,
			&gGraphics.pf_8, &gGraphics.pf_9, &gGraphics.help, &gGraphics.attack, &gGraphics.band_cur,
			&gGraphics.transf, &gGraphics.load, &gGraphics.muni, &gGraphics.repair, &gGraphics.steal,
			&gGraphics.disable, &gGraphics.activate};
		for (SDL_Surface** cursor : cursors) *cursor = Surface(16, 16);
		gMouse = new Mouse();
		// The status line names the unit under the mouse, and the cursor depends on it.
		gMouse->update_status_line = true;
		gSettings.Enabled = false;
		gMouseStyle = 1;
		saved_keys = {gKeyEndTurn, gKeyChat, gKeyCalcPath, gKeyFog, gKeyExit};
		gKeyEndTurn = SDLK_RETURN;
		gKeyChat = SDLK_TAB;
		gKeyCalcPath = SDLK_LSHIFT;
		gKeyFog = SDLK_f;
		gKeyExit = SDLK_ESCAPE;
		gMouseButtons = gMouseButtonsPrev = 0;
		gLastToggleKey = 0;
		gEndTurnKeyLatch = false;
		gInputText.clear();
		gInputLastChar = TEXT_KEY_NONE;
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
		StartGame(32);
		gGame->SetPlayers(&gGame->players, 0);
		SeeAll(players[0]);
		UpdateStatusLine(true);  // forgets the field of an earlier test
	}
	void TearDown() override {
		EndGame();
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		if (gFontSet != saved_fonts) delete gFontSet;
		gFontSet = saved_fonts;
		gSettings.fonts_path = saved_fonts_path;
		gMouseStyle = saved_style;
		gKeyEndTurn = saved_keys[0];
		gKeyChat = saved_keys[1];
		gKeyCalcPath = saved_keys[2];
		gKeyFog = saved_keys[3];
		gKeyExit = saved_keys[4];
		gGraphics = saved_graphics;
		gBuffer = nullptr;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		EngineWorld::TearDown();
	}
	SDL_Surface* Surface(int w, int h) {
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		owned.push_back(surface);
		return surface;
	}
	/// The generated tree's fonts; false without a tree.
	bool UseTreeFonts() {
		const std::string fonts = std::string(ORV_TREE_DIR) + "/fonts";
		if (!std::filesystem::exists(fonts + "/latin_normal.pcx")) return false;
		gSettings.fonts_path = fonts;
		gFontSet = new FontSet();
		return true;
	}
	/// Runs input passes until the script's steps are done; -1 when a pass left the game.
	int RunScript() {
		int result = 0;
		for (int pass = 0; pass < 1000 && !script.Finished() && result == 0; pass++) result = gGame->HandleInput();
		return result;
	}
	/// Runs n input passes.
	void Passes(int n) {
		for (int i = 0; i < n; i++) gGame->HandleInput();
	}
	static int FieldX(int x) { return 180 + 64 * x + 20; }
	static int FieldY(int y) { return 18 + 64 * y + 20; }
	/// Points at field (x, y) and lets one pass choose the cursor there.
	void PointAtField(int x, int y) {
		script.Move(FieldX(x), FieldY(y));
		RunScript();
	}
	/// A left (or right) click on field (x, y): point, press, release.
	void ClickField(int x, int y, int button = SDL_BUTTON_LEFT) {
		script.Move(FieldX(x), FieldY(y)).Press(button).Release(button);
		RunScript();
	}
	/// Selects the vehicle as a click would.
	void Select(Vehicle* vehicle) {
		gGame->selected_vehicle = vehicle;
		vehicle->Select();
	}
	/// The text of the newest message, "" when there is none.
	std::string LastMessage() const {
		const int count = gGame->messages.count;
		return count > 0 ? gGame->messages[count - 1]->text : "";
	}

	InputScript script{2000};
	GraphicsSet saved_graphics;
	FontSet* saved_fonts = nullptr;
	std::string saved_fonts_path;
	int saved_style = 0;
	std::vector<int> saved_keys;
	std::vector<SDL_Surface*> owned;
};

TEST(FieldCycleTest, TheNextUnitOfAFieldGoesRoundAndSkipsRubble) {
	Player owner("Red", nullptr, 0);
	VehicleType vehicle_type;
	BuildingType building_type;
	Vehicle ground(&vehicle_type, &owner);
	Vehicle plane(&vehicle_type, &owner);
	Building top(&building_type, &owner, nullptr);
	Building road(&building_type, &owner, nullptr);
	Building rubble(&building_type, nullptr, nullptr);
	MapField three;  // ground vehicle, top building and plane, on rubble
	three.vehicle = &ground;
	three.top_building = &top;
	three.plane = &plane;
	three.base_building = &rubble;
	MapField road_and_plane;
	road_and_plane.base_building = &road;
	road_and_plane.plane = &plane;
	MapField alone;
	alone.vehicle = &ground;
	const struct {
		const MapField* field;
		int current, next;
	} cases[] = {
		{&three, FIELD_GROUND_VEHICLE, FIELD_TOP_BUILDING},
		{&three, FIELD_TOP_BUILDING, FIELD_PLANE},  // the rubble is no unit
		{&three, FIELD_PLANE, FIELD_GROUND_VEHICLE},
		{&road_and_plane, FIELD_PLANE, FIELD_BASE_BUILDING},
		{&road_and_plane, FIELD_BASE_BUILDING, FIELD_PLANE},
		{&alone, FIELD_GROUND_VEHICLE, FIELD_NONE},
	};
	for (const auto& c : cases) EXPECT_EQ(c.next, NextFieldUnit(*c.field, c.current)) << c.current;
}

TEST_F(OrdersTest, RightClicksCycleThroughTheFieldsUnitsAndTheOnlyUnitIsDropped) {
	gGame->AddDirt(2, 2, 3, false);
	ASSERT_NE(nullptr, Field(2, 2).base_building);
	Building* const connector = Build(B_CONNECTOR, 2, 2);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const plane = Drive(V_PLANE, 2, 2);
	ASSERT_EQ(tank, Field(2, 2).vehicle);
	ASSERT_EQ(plane, Field(2, 2).plane);
	ASSERT_EQ(connector, Field(2, 2).top_building);
	ASSERT_EQ(nullptr, Field(2, 2).base_building->owner);
	Select(tank);
	const void* const expected[] = {connector, plane, tank, connector};
	for (const void* unit : expected) {
		ClickField(2, 2, SDL_BUTTON_RIGHT);
		const void* const selected = gGame->selected_vehicle ? static_cast<const void*>(gGame->selected_vehicle)
		                                                     : static_cast<const void*>(gGame->selected_building);
		EXPECT_EQ(unit, selected);
		EXPECT_FALSE(gGame->selected_vehicle && gGame->selected_building);
	}
	EXPECT_TRUE(connector->selected);
	EXPECT_FALSE(tank->selected);

	// A lone unit is dropped; a right click elsewhere drops the selection as well.
	Vehicle* const scout = Drive(V_SURVEYOR, 5, 5);
	gGame->selected_building->Deselect();
	gGame->selected_building = nullptr;
	Select(scout);
	ClickField(5, 5, SDL_BUTTON_RIGHT);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	Select(scout);
	ClickField(1, 1, SDL_BUTTON_RIGHT);
	EXPECT_EQ(nullptr, gGame->selected_vehicle);
	EXPECT_FALSE(scout->selected);
}

TEST_F(OrdersTest, TheOldSchoolRightButtonShowsHelpAndBothButtonsCycle) {
	Drive(V_TANK, 2, 2);
	Vehicle* const plane = Drive(V_PLANE, 2, 2);
	gMouseStyle = 0;
	Select(Field(2, 2).vehicle);
	// The help page waits for Done to be let go.
	script.Move(FieldX(2), FieldY(2)).Press(SDL_BUTTON_RIGHT).Release(SDL_BUTTON_RIGHT).Move(500, 460).Press().Release();
	RunScript();
	EXPECT_TRUE(script.Finished()) << "the help page closed on Done";
	EXPECT_EQ(Field(2, 2).vehicle, gGame->selected_vehicle) << "the right button opens the help page only";
	script.Move(FieldX(2), FieldY(2)).Press(SDL_BUTTON_LEFT).Press(SDL_BUTTON_RIGHT).Release(SDL_BUTTON_RIGHT).Release(
		SDL_BUTTON_LEFT);
	RunScript();
	EXPECT_EQ(plane, gGame->selected_vehicle) << "both buttons together cycle";
	// A right click in help mode only ends help mode.
	gGame->help_mode = true;
	gMouseStyle = 1;
	ClickField(2, 2, SDL_BUTTON_RIGHT);
	EXPECT_FALSE(gGame->help_mode);
	EXPECT_EQ(plane, gGame->selected_vehicle);
}

TEST_F(OrdersTest, AClickSelectsAUnitAndASecondOneOpensItsMenu) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const enemy = Drive(V_TANK, 4, 4, 1);
	ClickField(2, 2);
	EXPECT_EQ(tank, gGame->selected_vehicle);
	EXPECT_EQ(0, tank->menu_active);
	ClickField(2, 2);
	EXPECT_EQ(1, tank->menu_active);
	tank->menu_active = 0;
	// Another player's unit can be looked at, but its menu never opens.
	ClickField(4, 4);
	EXPECT_EQ(enemy, gGame->selected_vehicle);
	EXPECT_FALSE(tank->selected);
	ClickField(4, 4);
	EXPECT_EQ(0, enemy->menu_active);
}

// The build menu's Done lies in the bottom scroll band: letting go of it ends the menu, and
// the map stays where it was until the mouse moves on; the band scrolls again after that.
TEST_F(OrdersTest, LettingGoOfADialogsButtonInTheScrollBandDoesNotScrollTheMap) {
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	ClickField(2, 2);
	ClickField(2, 2);
	ASSERT_EQ(1, builder->menu_active);
	const SDL_Rect rect = builder->GetMenuRect();
	const std::vector<UnitCommand> entries = builder->GetMenuEntries();
	const int build = int(std::find(entries.begin(), entries.end(), CmdBuild) - entries.begin());
	ASSERT_LT(build, int(entries.size()));
	const Hud& hud = *gGame->hud;
	const int offset_x = hud.offset_x;
	const int offset_y = hud.offset_y;
	// The entry opens the menu; the lower part of Done (387..463, 452..475) closes it.
	const int done_x = 387 + 38;
	const int done_y = 471;
	ASSERT_GE(done_y, 480 - 18);
	script.Move(rect.x + 21, rect.y + 22 * build + 10).Press().Hold(1).Release();
	script.Move(done_x, done_y).Press().Hold(1).Release().Hold(3);
	// The open command menu answers in the drawing of the map, as the game's loop draws it.
	for (int pass = 0; pass < 100 && !script.Finished(); pass++) {
		gGame->HandleInput();
		if (builder->menu_active) builder->ShowMenu();
	}
	EXPECT_EQ(0, builder->menu_active);
	EXPECT_EQ(offset_x, hud.offset_x);
	EXPECT_EQ(offset_y, hud.offset_y);
	// Moving in the band is edge scrolling again.
	script.Move(done_x, done_y + 2).Hold(1);
	RunScript();
	EXPECT_GT(hud.offset_y, offset_y);
}

TEST_F(OrdersTest, AfterEndNoClickSelectsOrMovesButTheHudStillAnswers) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const scout = Drive(V_SURVEYOR, 5, 2);
	Select(tank);
	script.Tap(SDLK_RETURN);  // the end-turn key
	RunScript();
	ASSERT_EQ(1, gGame->hud->turn_ended);
	EXPECT_EQ(1, engine->end_turn_count);
	ClickField(3, 3);  // the move cursor was shown there
	EXPECT_EQ(nullptr, tank->mjob);
	EXPECT_FALSE(engine->HasActiveMoveJobs());
	ClickField(5, 2);
	EXPECT_EQ(tank, gGame->selected_vehicle);
	EXPECT_FALSE(scout->selected);
	// The fog box on the left panel still toggles.
	script.Move(140, 340).Press().Release();
	RunScript();
	EXPECT_EQ(1, gGame->hud->fog);
	// A second press of the key does not end the turn again.
	script.Tap(SDLK_RETURN);
	RunScript();
	EXPECT_EQ(1, engine->end_turn_count);
}

TEST_F(OrdersTest, ChatOpensWithTabNotAltTabAndReturnEndsTheLineNotTheTurn) {
	const struct {
		bool alt;
		bool opens;
	} cases[] = {{true, false}, {false, true}};
	for (const auto& c : cases) {
		gGame->chat_active = false;
		gInputText = "left over";
		if (c.alt) script.KeyDown(SDLK_LALT);
		script.Tap(SDLK_TAB);
		if (c.alt) script.KeyUp(SDLK_LALT);
		RunScript();
		EXPECT_EQ(c.opens, gGame->chat_active) << c.alt;
		EXPECT_EQ(c.opens, gInputText.empty()) << c.alt;
	}
	// Typing: "h", "i", then Alt+quote ("#"); the bound keys wait meanwhile.
	script.Tap(SDLK_h).Tap(SDLK_i).KeyDown(SDLK_LALT).Tap(SDLK_QUOTE).KeyUp(SDLK_LALT).Tap(SDLK_f);
	RunScript();
	EXPECT_EQ("hi#f", gInputText) << "f is the fog key, but it types while the line is open";
	EXPECT_EQ(0, gGame->hud->fog);
	script.KeyDown(SDLK_RETURN).Hold(3).KeyUp(SDLK_RETURN);
	RunScript();
	EXPECT_FALSE(gGame->chat_active);
	EXPECT_EQ(0, gGame->hud->turn_ended) << "the Return that ended the chat line does not end the turn";
	EXPECT_EQ(0, engine->end_turn_count);
	// Alone, the line shows in the player's own message list.
	ASSERT_GT(gGame->messages.count, 0);
	EXPECT_EQ("Red: hif", gGame->messages[gGame->messages.count - 1]->text);
	// A command is carried out and not shown.
	const int shown = gGame->messages.count;
	script.Tap(SDLK_TAB).Tap(SDLK_f).Tap(SDLK_x).Tap(SDLK_SPACE).Tap(SDLK_o).Tap(SDLK_n);
	script.KeyDown(SDLK_RETURN).Hold(3).KeyUp(SDLK_RETURN);
	RunScript();
	EXPECT_TRUE(gGame->debug_fx);
	EXPECT_EQ(shown, gGame->messages.count);
	EXPECT_EQ("Red: hi", ChatLine("Red", "hi#"));
	EXPECT_EQ("Red: a:b", ChatLine("R#ed", "#a:b#"));
}

TEST_F(OrdersTest, TheTypedLinesStopAtTheirWidths) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree";
	gGame->chat_active = true;
	gInputText.clear();
	for (int i = 0; i < 120; i++) script.Tap(SDLK_m);
	RunScript();
	EXPECT_LT(gFontSet->GetTextLen(">" + gInputText + "_", FONT_NORMAL), 440);
	EXPECT_GE(gFontSet->GetTextLen(">" + gInputText + "m_", FONT_NORMAL), 440);
	script.Tap(SDLK_RETURN);
	RunScript();

	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Select(tank);
	gGame->rename_active = true;
	gInputText.clear();
	for (int i = 0; i < 60; i++) script.Tap(SDLK_m);
	RunScript();
	EXPECT_LT(gFontSet->GetTextLen(gInputText, FONT_NORMAL), 128);
	EXPECT_GE(gFontSet->GetTextLen(gInputText + "m", FONT_NORMAL), 128);
}

TEST_F(OrdersTest, TheNameBoxRenamesTheOwnUnitWithoutHashes) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const enemy = Drive(V_TANK, 4, 4, 1);
	Select(enemy);
	script.Move(50, 33).Press().Release();
	RunScript();
	EXPECT_FALSE(gGame->rename_active) << "another player's unit keeps its name";
	enemy->Deselect();
	Select(tank);
	tank->name = "MK I Tank";
	script.Move(137, 38).Press().Release();
	RunScript();
	ASSERT_TRUE(gGame->rename_active);
	EXPECT_EQ("MK I Tank", gInputText);
	script.Tap(SDLK_SPACE).KeyDown(SDLK_LALT).Tap(SDLK_QUOTE).KeyUp(SDLK_LALT).Tap(SDLK_x).Tap(SDLK_RETURN);
	RunScript();
	EXPECT_FALSE(gGame->rename_active);
	EXPECT_EQ("MK I Tank x", tank->name);
	EXPECT_EQ(0, engine->end_turn_count);
	// The name box ends at x 138 and y 39.
	script.Move(138, 33).Press().Release().Move(50, 39).Press().Release();
	RunScript();
	EXPECT_FALSE(gGame->rename_active);
}

TEST_F(OrdersTest, AClickMovesTheSelectedVehicleThroughAnEngineMoveJob) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Select(tank);
	PointAtField(4, 3);
	ASSERT_EQ(CursorPicture(CURSOR_MOVE), gMouse->cursor);
	ClickField(4, 3);
	ASSERT_NE(nullptr, tank->mjob);
	EXPECT_TRUE(engine->HasActiveMoveJobs());
	RunJobs();
	EXPECT_EQ(4, tank->posX);
	EXPECT_EQ(3, tank->posY);
	EXPECT_EQ(tank, Field(4, 3).vehicle);
	// With the path key held the job waits for Proceed.
	script.KeyDown(SDLK_LSHIFT);
	ClickField(6, 3);
	script.KeyUp(SDLK_LSHIFT);
	RunScript();
	ASSERT_NE(nullptr, tank->mjob);
	EXPECT_EQ(1, tank->mjob->suspended);
	EXPECT_FALSE(engine->HasActiveMoveJobs());
}

TEST_F(OrdersTest, AClickOnAnEnemyFires) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const enemy = Drive(V_TANK, 3, 3, 1);
	Select(tank);
	PointAtField(3, 3);
	ASSERT_EQ(CursorPicture(CURSOR_ATTACK), gMouse->cursor);
	ClickField(3, 3);
	EXPECT_EQ(1, engine->attack_jobs->count);
	for (int tick = 0; tick < 200 && engine->attack_jobs->count > 0; tick++) Tick();
	EXPECT_LT(enemy->data.hit_points, 20);
	EXPECT_LT(tank->data.shots, tank->data.max_shots);
}

TEST_F(OrdersTest, ThePressThatEndsADialogIsNoClickOnTheMapUnderIt) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree";
	// The question's No button lies over field 2, 4, where a tank of the player stands.
	Vehicle* const tank = Drive(V_TANK, 2, 4);
	script.Move(300, 100).KeyDown(SDLK_ESCAPE).Hold(1).KeyUp(SDLK_ESCAPE);
	script.Move(325, 325).Press().Hold(3).Release().Hold(2);
	EXPECT_EQ(0, RunScript()) << "No left the game";
	EXPECT_EQ(nullptr, gGame->selected_vehicle) << "the press on No selected the tank under it";
	// A click of its own there selects it.
	script.Press().Release();
	RunScript();
	EXPECT_EQ(tank, gGame->selected_vehicle);
}

TEST_F(OrdersTest, AFactorysHiddenMenuLeavesTheExitFieldsUnderItToTheMouse) {
	// A finished vehicle waits: the factory draws no menu, though it is still open.
	Building* const factory = Build(B_SMALL, 2, 2);
	factory->build_list = new PointerList<BuildListItem>();
	BuildListItem* const item = new BuildListItem();
	item->typ = VType(V_SURVEYOR);
	factory->build_list->Add(item);
	gGame->selected_building = factory;
	factory->Select();
	factory->menu_active = true;
	// The menu's place reaches into the exit field right of the factory.
	const SDL_Rect menu = factory->GetMenuRect();
	const int x = menu.x + 5, y = FieldY(2);
	ASSERT_TRUE(x >= FieldX(3) - 20 && x < FieldX(3) + 44 && y >= menu.y && y < menu.y + menu.h)
		<< menu.x << "," << menu.y << " " << menu.w << "x" << menu.h;
	EXPECT_FALSE(factory->MouseOverMenu(x, y));
	script.Move(x, y);
	RunScript();
	EXPECT_EQ(CursorPicture(CURSOR_ACTIVATE), gMouse->cursor);
	// The game loop draws the menu every pass: hidden until the press puts the vehicle out,
	// then shown again under the held button, which is none of its presses.
	factory->ShowMenu();
	script.Press();
	RunScript();
	ASSERT_NE(nullptr, Field(3, 2).vehicle) << "the click did not put the vehicle out";
	EXPECT_EQ(V_SURVEYOR, Field(3, 2).vehicle->typ - &gVehicleTypes[0]);
	factory->ShowMenu();
	ASSERT_EQ(-1, gBuildingMenuPressed) << "the press that put the vehicle out pressed a menu entry";
	script.Release();
	RunScript();
	factory->ShowMenu();
	EXPECT_TRUE(factory->menu_active) << "the release acted on the menu";
	// The next press on the menu is the menu's.
	script.Press();
	RunScript();
	factory->ShowMenu();
	EXPECT_NE(-1, gBuildingMenuPressed);
	script.Move(FieldX(6), FieldY(6)).Release();
	RunScript();
	factory->ShowMenu();
	// A factory with nothing waiting keeps its menu's place.
	factory->menu_active = true;
	EXPECT_TRUE(factory->MouseOverMenu(x, y));
}

TEST_F(OrdersTest, AnOrderOnAFieldThatEmptiedSinceTheCursorWasChosenDoesNothing) {
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Select(tank);
	tank->data.cargo = 10;
	// The attack cursor was chosen over an enemy that is gone when the click comes.
	Vehicle* const enemy = Drive(V_TANK, 3, 3, 1);
	PointAtField(3, 3);
	ASSERT_EQ(CursorPicture(CURSOR_ATTACK), gMouse->cursor);
	engine->DestroyObject(Offset(3, 3), false);
	(void)enemy;
	script.Press().Release();
	RunScript();
	EXPECT_EQ(0, engine->attack_jobs->count);

	// Every mode's cursor, clicked on an empty field and off the map: nothing happens, and
	// the missing unit is never reached.
	Building* const factory = Build(B_SMALL, 6, 6);
	factory->build_list = new PointerList<BuildListItem>();
	BuildListItem* const item = new BuildListItem();
	item->typ = VType(V_SURVEYOR);
	factory->build_list->Add(item);
	const struct {
		int cursor;
		bool on_factory;
		unsigned char Vehicle::*vehicle_mode;
		bool Building::*building_mode;
	} cases[] = {
		{CURSOR_TRANSFER, false, &Vehicle::transfer, nullptr},
		{CURSOR_TRANSFER, true, nullptr, &Building::transfer},
		{CURSOR_LOAD, false, &Vehicle::load_active, nullptr},
		{CURSOR_LOAD, true, nullptr, &Building::load_active},
		{CURSOR_MUNI, false, &Vehicle::muni_active, nullptr},
		{CURSOR_REPAIR, false, &Vehicle::repair_active, nullptr},
		{CURSOR_ACTIVATE, false, &Vehicle::activating_vehicle, nullptr},
		{CURSOR_ACTIVATE, true, nullptr, &Building::activating_vehicle},
		{CURSOR_ACTIVATE, true, nullptr, nullptr},  // the factory's finished vehicle
		{CURSOR_ATTACK, false, &Vehicle::attack_mode, nullptr},
		{CURSOR_STEAL, false, &Vehicle::steal_active, nullptr},
		{CURSOR_DISABLE, false, &Vehicle::disable_active, nullptr},
	};
	const int vehicles_before = [&] {
		int count = 0;
		for (const Vehicle* v = players[0]->vehicles; v; v = v->next) count++;
		return count;
	}();
	for (const auto& c : cases) {
		for (const bool off_map : {false, true}) {
			if (gGame->selected_vehicle) gGame->selected_vehicle->Deselect();
			if (gGame->selected_building) gGame->selected_building->Deselect();
			gGame->selected_vehicle = nullptr;
			gGame->selected_building = nullptr;
			if (c.on_factory) {
				gGame->selected_building = factory;
				if (c.building_mode) factory->*c.building_mode = true;
			} else {
				gGame->selected_vehicle = tank;
				tank->*c.vehicle_mode = 1;
			}
			if (off_map) script.Move(60, 150);
			else script.Move(FieldX(5), FieldY(2));  // out of the tank's range
			RunScript();
			gMouse->SetCursor(c.cursor);  // as a pass over another field chose it
			script.Press().Release();
			RunScript();
			EXPECT_EQ(10, tank->data.cargo) << c.cursor;
			EXPECT_EQ(0, engine->attack_jobs->count) << c.cursor;
			EXPECT_EQ(nullptr, Field(5, 2).vehicle) << c.cursor;
			EXPECT_EQ(1, factory->build_list->count) << c.cursor;
			if (c.vehicle_mode) tank->*c.vehicle_mode = 0;
			if (c.building_mode) factory->*c.building_mode = false;
		}
	}
	int vehicles_after = 0;
	for (const Vehicle* v = players[0]->vehicles; v; v = v->next) vehicles_after++;
	EXPECT_EQ(vehicles_before, vehicles_after);
}

TEST_F(OrdersTest, ABigSiteStartsOnItsSquareAndLeavesNoTraceOnTheOldField) {
	const struct {
		int from_x, from_y, band_x, band_y;
	} cases[] = {{6, 6, 2, 2}, {3, 3, 2, 2}, {1, 4, 2, 4}};
	// The squares are set by hand, also ones away from the builder: the status line, which
	// would choose them from the mouse, stays out of it.
	gMouse->update_status_line = false;
	for (const auto& c : cases) {
		Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, c.from_x, c.from_y);
		Select(builder);
		builder->place_band = 1;
		builder->bandx = c.band_x;
		builder->bandy = c.band_y;
		ClickField(c.band_x + 1, c.band_y + 1);
		EXPECT_EQ(0, builder->place_band);
		EXPECT_EQ(1, builder->is_building);
		EXPECT_EQ(c.band_x, builder->posX);
		EXPECT_EQ(c.band_y, builder->posY);
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) EXPECT_EQ(builder, Field(c.band_x + dx, c.band_y + dy).vehicle) << c.from_x;
		}
		const bool inside = c.from_x >= c.band_x && c.from_x <= c.band_x + 1 && c.from_y >= c.band_y &&
		                    c.from_y <= c.band_y + 1;
		if (!inside) {
			EXPECT_EQ(nullptr, Field(c.from_x, c.from_y).vehicle) << c.from_x;
		}
		// Clean up the square for the next case.
		builder->Deselect();
		gGame->selected_vehicle = nullptr;
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) Field(c.band_x + dx, c.band_y + dy).vehicle = nullptr;
		}
		Field(c.from_x, c.from_y).vehicle = nullptr;
		builder->posX = builder->posY = 20;
		Field(20, 20).vehicle = builder;
		builder->is_building = 0;
	}
	// A small site whose band ends on the builder's own field is not built.
	Vehicle* const small = Drive(V_CONSTRUCTOR, 5, 5);
	Select(small);
	small->place_band = 1;
	small->bandx = 5;
	small->bandy = 5;
	ClickField(5, 5);
	EXPECT_EQ(0, small->place_band);
	EXPECT_EQ(0, small->is_building);
}

/// Where the pointer rests and the band the vehicle then shows.
struct BandCase {
	int mouse_x, mouse_y, band_x, band_y;
};

/// Points at each case's field in turn on the running game screen and compares the band
/// the vehicle shows there; after() adds the script's last steps before the loop is left.
void ExpectBands(InputScript& script, const Vehicle& vehicle, const std::vector<BandCase>& cases, int (*field_x)(int),
	int (*field_y)(int), const std::function<void()>& after) {
	std::vector<std::pair<int, int>> bands;
	for (const BandCase& c : cases) {
		script.Move(field_x(c.mouse_x), field_y(c.mouse_y)).Hold(3).WaitUntil([&] {
			bands.emplace_back(vehicle.bandx, vehicle.bandy);
			return true;
		});
	}
	after();
	script.WaitUntil([] {
		gGame->leave = true;
		return true;
	});
	gGame->leave = false;
	gGame->Run();
	ASSERT_EQ(cases.size(), bands.size());
	for (size_t i = 0; i < bands.size(); i++) {
		EXPECT_EQ(cases[i].band_x, bands[i].first) << "mouse on " << cases[i].mouse_x << ", " << cases[i].mouse_y;
		EXPECT_EQ(cases[i].band_y, bands[i].second) << "mouse on " << cases[i].mouse_x << ", " << cases[i].mouse_y;
	}
}

TEST_F(OrdersTest, TheBuildBandFollowsTheMouseInTheGameLoop) {
	// A path's end: the field under the mouse in the builder's row or column, else its own
	// field; a click then starts the path there.
	Vehicle* const small = Drive(V_CONSTRUCTOR, 3, 3);
	Select(small);
	small->place_band = 1;
	ExpectBands(script, *small, {{5, 3, 5, 3}, {3, 1, 3, 1}, {0, 3, 0, 3}, {5, 5, 3, 3}, {4, 2, 3, 3}, {3, 3, 3, 3}},
		FieldX, FieldY, [&] { script.Move(FieldX(3), FieldY(5)).Hold(3).Press().Hold(2).Release().Hold(3); });
	EXPECT_EQ(0, small->place_band);
	EXPECT_EQ(1, small->is_building);
	EXPECT_EQ(1, small->build_path);
	EXPECT_EQ(3, small->bandx);
	EXPECT_EQ(5, small->bandy);

	// A 2x2 builder's square turns toward the field under the mouse. The game's scan at its
	// start sees only round the units: the status line, which chooses the square, stops on a
	// field not seen.
	small->Deselect();
	gGame->selected_vehicle = nullptr;
	Vehicle* const big = Drive(V_BIG_CONSTRUCTOR, 2, 6);
	Select(big);
	big->StartChosenBuilding(B_BIG, 1, 1, false);
	ASSERT_EQ(1, big->place_band);
	script.WaitUntil([&] {
		SeeAll(players[0]);
		return true;
	});
	ExpectBands(script, *big, {{1, 5, 1, 5}, {3, 5, 2, 5}, {3, 7, 2, 6}, {1, 7, 1, 6}}, FieldX, FieldY, [] {});
}

TEST_F(OrdersTest, ABigSitesBuilderLeavesFromTheCornerNearestTheTarget) {
	const struct {
		int target_x, target_y, start_x, start_y;
	} cases[] = {{1, 1, 2, 2}, {4, 2, 3, 2}, {4, 3, 3, 2}, {4, 4, 3, 3}, {3, 4, 3, 3}, {1, 4, 2, 3}, {2, 1, 2, 2}};
	for (const auto& c : cases) {
		Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 2, 2);
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) Field(2 + dx, 2 + dy).vehicle = builder;
		}
		builder->is_building = 1;
		builder->build_rounds = 0;
		builder->bandx = builder->bandy = 2;
		Select(builder);
		ClickField(c.target_x, c.target_y);
		ASSERT_NE(nullptr, builder->mjob) << c.target_x << "," << c.target_y;
		EXPECT_EQ(c.start_x, builder->mjob->waypoints->x) << c.target_x << "," << c.target_y;
		EXPECT_EQ(c.start_y, builder->mjob->waypoints->y) << c.target_x << "," << c.target_y;
		RunJobs();
		builder->Deselect();
		gGame->selected_vehicle = nullptr;
		for (int i = 0; i < map->size * map->size; i++) {
			if (map->fields[i].vehicle == builder) map->fields[i].vehicle = nullptr;
		}
		builder->posX = builder->posY = 25;
		Field(25, 25).vehicle = builder;
		builder->is_building = 0;
	}
}

/// Does a sent message of the type exist ("type:text" as TestLink lists them).
bool SentType(const std::vector<std::string>& sent, int type) {
	const std::string prefix = std::to_string(type) + ":";
	for (const std::string& message : sent) {
		if (message.compare(0, prefix.size(), prefix) == 0) return true;
	}
	return false;
}

TEST_F(OrdersTest, AClientTellsTheHostOfASiteAndOfAMoveGivenUpForAnAttack) {
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 6, 6);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Drive(V_TANK, 3, 3, 1);
	// A waiting move job made before the link, as the host's answer would leave it.
	engine->AddMoveJob(Offset(2, 2), Offset(2, 6), false, false, true);
	ASSERT_NE(nullptr, tank->mjob);
	TestLink link(false);
	engine->network = &link.link;

	Select(builder);
	builder->place_band = 1;
	builder->bandx = 4;
	builder->bandy = 5;
	ClickField(5, 6);
	EXPECT_EQ(1, builder->is_building);
	EXPECT_TRUE(SentType(link.Sent(), MSG_START_BUILD_BIG));
	builder->Deselect();

	Select(tank);
	PointAtField(3, 3);
	ASSERT_EQ(CursorPicture(CURSOR_ATTACK), gMouse->cursor);
	ClickField(3, 3);
	EXPECT_EQ(nullptr, tank->mjob);
	EXPECT_EQ(0, tank->mj_active);
	EXPECT_TRUE(SentType(link.Sent(), MSG_STOP_MOVE_JOB));
	engine->network = nullptr;
}

TEST_F(OrdersTest, HelpModeShowsOnePageOnAMapClickAndStaysOverThePanel) {
	Drive(V_TANK, 2, 2);
	const struct {
		int x, y;
		bool stays;
		bool page;  ///< the click opens the unit's information page, closed by Done
	} cases[] = {{FieldX(2), FieldY(2), false, true}, {FieldX(5), FieldY(5), false, false}, {60, 150, true, false}};
	for (const auto& c : cases) {
		gGame->help_mode = true;
		script.Move(c.x, c.y).Press().Release();
		if (c.page) script.Move(500, 460).Press().Release();
		RunScript();
		EXPECT_TRUE(script.Finished()) << c.x << "," << c.y;
		EXPECT_EQ(c.stays, gGame->help_mode) << c.x << "," << c.y;
		EXPECT_EQ(nullptr, gGame->selected_vehicle) << "help selects nothing";
	}
}

/// What stands on the map when End is pressed.
enum JobState { NO_JOBS, MOVING, WAITING };

TEST_F(OrdersTest, EndWaitsResumesOrEndsTheTurn) {
	const struct {
		const char* name;
		JobState jobs;
		bool hot_seat;
		bool client;
		const char* message;  ///< the language key of the new message, null for none
		bool wait_for_end;
		int turn_ended;
		int end_turns;
	} cases[] = {
		{"vehicles moving", MOVING, false, false, "Text~Comp~Turn_Wait", false, 0, 0},
		{"waiting jobs, alone", WAITING, false, false, "Text~Comp~Turn_Automove", true, 1, 0},
		{"waiting jobs, hot seat", WAITING, true, false, "Text~Comp~Turn_Automove", true, 0, 0},
		{"waiting jobs, client", WAITING, false, true, "Text~Comp~Turn_Automove", false, 0, 0},
		{"alone", NO_JOBS, false, false, nullptr, false, 1, 1},
	};
	// End in hot seat without jobs hands the turn on behind its notice: tests/game/hot_seat_gui_test.cpp.
	for (const auto& c : cases) {
		EndGame();
		StartGame(32);
		Vehicle* const tank = Drive(V_TANK, 2, 2);
		if (c.jobs != NO_JOBS) {
			engine->AddMoveJob(Offset(2, 2), Offset(6, 2), false, false, c.jobs == WAITING);
			ASSERT_NE(nullptr, tank->mjob) << c.name;
			ASSERT_EQ(c.jobs == MOVING, engine->HasActiveMoveJobs()) << c.name;
		}
		std::unique_ptr<TestLink> link;
		if (c.client) {
			link.reset(new TestLink(false));
			engine->network = &link->link;
		}
		gGame->hot_seat = c.hot_seat;
		Hud& hud = *gGame->hud;
		hud.DrawEndButton(true);
		const int messages = gGame->messages.count;
		hud.EndTurn();
		if (c.message) {
			EXPECT_EQ(messages + 1, gGame->messages.count) << c.name;
			EXPECT_EQ(T(c.message), LastMessage()) << c.name;
		} else {
			EXPECT_EQ(messages, gGame->messages.count) << c.name;
		}
		EXPECT_EQ(c.wait_for_end, gGame->wait_for_turn_end) << c.name;
		EXPECT_EQ(c.turn_ended, hud.turn_ended) << c.name;
		EXPECT_EQ(c.end_turns, engine->end_turn_count) << c.name;
		// The button stays down only while the turn is ended or the vehicles are sent on.
		const bool down = c.turn_ended == 1 || (c.jobs == WAITING && !c.client);
		EXPECT_EQ(down ? 1 : 0, hud.end_pressed) << c.name;
		engine->network = nullptr;
	}
}

}  // namespace
