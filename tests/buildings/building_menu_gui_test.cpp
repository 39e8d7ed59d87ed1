// The selected building's command menu, its values panel and big rows, its information page
// and the self-destruct dialog, headless on a fixture game driven by a script for the mouse.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "tests/menus/screenshot.h"
#include "tests/world/engine_fixture.h"
#include "units/buildings/building_menu.h"
#include "units/buildings/self_destruct_dialog.h"
#include "world/base.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {

/// The colour of a pixel of a 32-bit surface.
Uint32 PixelAt(const SDL_Surface* surface, int x, int y) {
	const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
	return row[x] & 0xFFFFFF;
}
void FillRect(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
	SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_FillRect(surface, &rect, colour);
}

/// The menu sheet's cell of picture x in the row (0 normal, 1 pressed) is one colour.
Uint32 CellColour(int picture, int row) { return 0x200000 * Uint32(row + 1) + Uint32(picture / 42 + 1); }

// Picture columns of the entries.
enum { P_ATTACK = 588, P_BUILD = 0, P_DISTRIBUTE = 504, P_TRANSFER = 42, P_START = 672, P_STOP = 210,
	P_SENTRY = 84, P_ACTIVATE = 462, P_LOAD = 420, P_RESEARCH = 714, P_GOLD = 798, P_UPGRADE_ALL = 756,
	P_UPGRADE = 798, P_DESTROY = 252, P_HELP = 840, P_DONE = 126 };

// The self-destruct pictures' colours.
const Uint32 kDialog = 0x303060;
const Uint32 kFaceUp = 0x40A040;
const Uint32 kFaceDown = 0xA04040;
const Uint32 kGlass = 0x8080F0;

/// A 32 x 32 game at 640 x 480 with a window, the menu sheet, the HUD surfaces and the
/// dialog pictures; field (x, y) shows at 180 + 64x, 18 + 64y.
class BuildingMenuTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		saved_graphics = gGraphics;
		saved_w = gSettings.screen_width;
		saved_h = gSettings.screen_height;
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gSettings.Windowmode = true;
		gSettings.Enabled = false;
		ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
		gScreen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
		gBuffer = Surface(640, 480, 0);
		gGraphics.hud = Surface(640, 480, 0x101010);
		gGraphics.hud_stuff = Surface(640, 480, 0x050505);
		gGraphics.hand = Surface(4, 4, 0xFFFFFF);
		gGraphics.object_menu = Surface(882, 42, 0);
		for (int x = 0; x <= 840; x += 42) {
			for (int row = 0; row < 2; row++) FillRect(gGraphics.object_menu, x, 21 * row, 42, 21, CellColour(x, row));
		}
		gGraphics.destruction = Surface(161, 151, kDialog);
		FillRect(gGraphics.destruction, 15, 13, 59, 56, kFaceUp);
		FillRect(gGraphics.destruction, 15, 95, 59, 56, kFaceDown);
		gGraphics.destruction_glas = Surface(59, 56, kGlass);
		gMouse = new Mouse();
		gMouse->Show();
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
		StartGame(32);
		gGame->SetPlayers(&gGame->players, 0);
		SeeAll(players[0]);
		gBuildingMenuPressed = -1;
	}
	void TearDown() override {
		EndGame();
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		gGraphics = saved_graphics;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		gBuffer = nullptr;
		gScreen = nullptr;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		gSettings.screen_width = saved_w;
		gSettings.screen_height = saved_h;
		EngineWorld::TearDown();
	}
	SDL_Surface* Surface(int w, int h, Uint32 colour) {
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		SDL_FillRect(surface, nullptr, colour);
		owned.push_back(surface);
		return surface;
	}
	/// Makes the building the selected one with its menu open.
	void Open(Building* building) {
		gGame->selected_building = building;
		building->Select();
		building->menu_active = true;
	}
	/// The main loop's passes as far as the menu goes: input, then the open menu; until the
	/// script is done and one more pass has seen its last state.
	void RunMenu() {
		for (int pass = 0; pass < 200; pass++) {
			const bool last = script.Finished();
			gGame->HandleInput();
			Building* const building = gGame->selected_building;
			if (building && building->menu_active) building->ShowMenu();
			if (last) break;
		}
	}
	/// The pictures the open menu draws, top to bottom; an entry pressed shows as -picture.
	std::vector<int> Drawn(Building* building) {
		SDL_FillRect(gBuffer, nullptr, 0);
		script.Move(2, 2);
		RunMenu();
		std::vector<int> pictures;
		const SDL_Rect rect = building->GetMenuRect();
		for (int i = 0; i * 22 < rect.h; i++) {
			const Uint32 colour = PixelAt(gBuffer, rect.x + 1, rect.y + 22 * i + 1);
			const int picture = int(colour & 0xFF) * 42 - 42;
			if (colour == 0) break;
			pictures.push_back(colour >> 16 == 0x40 ? -picture : picture);
		}
		return pictures;
	}
	/// The pictures the menu drew in the last pass, as Drawn reads them.
	std::vector<int> Cells(Building* building) {
		std::vector<int> pictures;
		const SDL_Rect rect = building->GetMenuRect();
		for (int i = 0; i * 22 < rect.h; i++) {
			const Uint32 colour = PixelAt(gBuffer, rect.x + 1, rect.y + 22 * i + 1);
			pictures.push_back(colour >> 16 == 0x40 ? -int((colour & 0xFF) * 42 - 42) : int((colour & 0xFF) * 42 - 42));
		}
		return pictures;
	}
	/// Queues a click on entry i of the open menu.
	void QueueEntry(Building* building, int index) {
		const SDL_Rect rect = building->GetMenuRect();
		script.Move(rect.x + 20, rect.y + 22 * index + 10).Press().Release();
	}
	/// Clicks entry i of the open menu through the input pass.
	void ClickEntry(Building* building, int index) {
		QueueEntry(building, index);
		RunMenu();
	}
	/// A type of the fixture with values changed, loaded for both players too.
	void SetType(int type, void (*change)(UnitData&)) {
		change(BType(type)->data);
		for (Player* player : players) change(player->building_data[type]);
	}
	/// A metal store right of (x, y) for the building's sub-base, filled with that metal.
	SubBase* StoreBeside(Building* building, int metal) {
		SetType(B_CONNECTOR, [](UnitData& d) {
			d.store_kind = 1;
			d.max_cargo = 50;
		});
		Build(B_CONNECTOR, building->posX + 1, building->posY);
		Base::AddMetal(building->sub_base, metal);
		return building->sub_base;
	}

	InputScript script{4000};
	GraphicsSet saved_graphics;
	int saved_w = 0, saved_h = 0;
	std::vector<SDL_Surface*> owned;
};

TEST_F(BuildingMenuTest, TheEntriesFollowTheBuildingsAbilities) {
	const struct Case {
		const char* what;
		void (*type)(UnitData&);
		void (*unit)(Building&);
		std::vector<int> pictures;
	} cases[] = {
		{"stopped factory with a list", [](UnitData& d) { d.can_build = 1; d.uses_energy = 1; },
			[](Building& b) { b.build_list->Add(new BuildListItem{nullptr, 10}); },
			{P_BUILD, P_START, P_DESTROY, P_HELP, P_DONE}},
		{"stopped factory without a list", [](UnitData& d) { d.can_build = 1; d.uses_energy = 1; },
			[](Building&) {}, {P_BUILD, P_DESTROY, P_HELP, P_DONE}},
		{"factory whose vehicle waits to come out", [](UnitData& d) { d.can_build = 1; d.uses_energy = 1; },
			[](Building& b) { b.build_list->Add(new BuildListItem{nullptr, 0}); }, {}},
		{"working mine", [](UnitData& d) { d.is_mine = 1; d.uses_energy = 1; },
			[](Building& b) { b.is_working = true; }, {P_DISTRIBUTE, P_STOP, P_DESTROY, P_HELP, P_DONE}},
		{"stopped mine", [](UnitData& d) { d.is_mine = 1; d.uses_energy = 1; }, [](Building&) {},
			{P_START, P_DESTROY, P_HELP, P_DONE}},
		{"metal store", [](UnitData& d) { d.store_kind = 1; }, [](Building&) {},
			{P_TRANSFER, P_DESTROY, P_HELP, P_DONE}},
		{"depot", [](UnitData& d) { d.store_kind = 4; }, [](Building&) {},
			{P_ACTIVATE, P_LOAD, P_DESTROY, P_HELP, P_DONE}},
		{"working research centre", [](UnitData& d) { d.can_research = 1; },
			[](Building& b) { b.is_working = true; }, {P_STOP, P_RESEARCH, P_DESTROY, P_HELP, P_DONE}},
		{"gold building", [](UnitData& d) { d.gold_need = 2; }, [](Building&) {},
			{P_GOLD, P_DESTROY, P_HELP, P_DONE}},
		{"gun, sentry drawn pressed", [](UnitData& d) { d.attack_kind = 1; d.max_shots = 2; },
			[](Building& b) { b.data.shots = 2; }, {P_ATTACK, -P_SENTRY, P_DESTROY, P_HELP, P_DONE}},
		{"gun without shots", [](UnitData& d) { d.attack_kind = 1; d.max_shots = 2; },
			[](Building& b) { b.data.shots = 0; }, {-P_SENTRY, P_DESTROY, P_HELP, P_DONE}},
		{"road", [](UnitData&) {}, [](Building&) {}, {P_HELP, P_DONE}},
	};
	for (const Case& c : cases) {
		const int type = std::string(c.what) == "road" ? B_ROAD : B_SMALL;
		BType(B_SMALL)->data = FixtureBuildings()[B_SMALL];
		for (Player* player : players) player->building_data[B_SMALL] = BType(B_SMALL)->data;
		SetType(B_SMALL, c.type);
		Building* const building = Build(type, 5, 5);
		ASSERT_NE(nullptr, building) << c.what;
		if (!building->build_list) building->build_list = new PointerList<BuildListItem>();
		c.unit(*building);
		Open(building);
		EXPECT_EQ(c.pictures, Drawn(building)) << c.what;
		if (!c.pictures.empty()) {
			EXPECT_EQ(int(c.pictures.size()), building->GetMenuSize()) << c.what;
		}
		building->Deselect();
		gGame->selected_building = nullptr;
		engine->DestroyBuildingOn(Offset(5, 5));
	}
}

TEST_F(BuildingMenuTest, OutdatedBuildingsOfferTheUpgradesFromTwoMetal) {
	Building* const building = Build(B_SMALL, 5, 5);
	SubBase* const sub_base = StoreBeside(building, 0);
	players[0]->building_data[B_SMALL].version = 2;
	Open(building);
	for (int metal : {0, 1, 2, 3}) {
		Base::AddMetal(sub_base, metal - sub_base->metal);
		ASSERT_EQ(metal, sub_base->metal);
		const std::vector<int> with = {P_UPGRADE_ALL, P_UPGRADE, P_DESTROY, P_HELP, P_DONE};
		const std::vector<int> without = {P_DESTROY, P_HELP, P_DONE};
		EXPECT_EQ(metal >= 2 ? with : without, Drawn(building)) << metal;
	}
	// A building without sub-base never shows them.
	Building* const road = Build(B_ROAD, 2, 3);
	players[0]->building_data[B_ROAD].version = 2;
	Open(road);
	EXPECT_EQ((std::vector<int>{P_HELP, P_DONE}), Drawn(road));
}

TEST_F(BuildingMenuTest, TheMenuKeepsOffTheScreensEdges) {
	Build(B_SMALL, 1, 1);
	Building* const big = Build(B_BIG, 20, 20);
	ASSERT_NE(nullptr, big);
	Building* const small = map->fields[Offset(1, 1)].top_building;
	const int h = 22 * small->GetMenuSize();  // help, done, destroy: 66
	const struct {
		Building* building;
		int offset_x, offset_y;  // map pixels at zoom 64
		int x, y;
	} cases[] = {
		{small, 0, 64, 180 + 64 + 64, 24},                         // near the top: y 24
		{small, 0, -4 * 64, 180 + 64 + 64, 18 + 5 * 64 - (h - 64) / 2},  // middle: centred
		{small, 0, -6 * 64, 180 + 64 + 64, 480 - 24 - h},          // near the bottom
		{small, -6 * 64, 64, 180 + 7 * 64 - 42, 24},               // right edge: to the left
		// The building at x 522: its menu would end exactly 12 pixels short of the right
		// edge, which already sends it to the left; one pixel further left it opens right.
		{small, -278, 64, 522 - 42, 24},
		{small, -277, 64, 521 + 64, 24},
		{big, 18 * 64, 16 * 64, 180 + 2 * 64 + 128, 18 + 4 * 64 - (h - 128) / 2},  // 2x2 doubles s
	};
	for (const auto& c : cases) {
		gGame->hud->offset_x = c.offset_x;
		gGame->hud->offset_y = c.offset_y;
		const SDL_Rect rect = c.building->GetMenuRect();
		EXPECT_EQ(c.x, rect.x) << c.offset_x << "," << c.offset_y;
		EXPECT_EQ(c.y, rect.y) << c.offset_x << "," << c.offset_y;
		EXPECT_EQ(42, rect.w);
		EXPECT_EQ(22 * c.building->GetMenuSize(), rect.h);
		// Both edges belong to the menu, the next pixel does not.
		EXPECT_TRUE(c.building->MouseOverMenu(rect.x, rect.y));
		EXPECT_TRUE(c.building->MouseOverMenu(rect.x + 42, rect.y + rect.h));
		EXPECT_FALSE(c.building->MouseOverMenu(rect.x + 43, rect.y));
		EXPECT_FALSE(c.building->MouseOverMenu(rect.x, rect.y + rect.h + 1));
		EXPECT_FALSE(c.building->MouseOverMenu(rect.x - 1, rect.y));
	}
}

TEST_F(BuildingMenuTest, TheReleaseActsOnTheEntryUnderTheMouseAndOutsideForgetsThePress) {
	SetType(B_SMALL, [](UnitData& d) { d.store_kind = 1; d.uses_energy = 1; });
	Building* const store = Build(B_SMALL, 5, 5);
	Open(store);
	ASSERT_EQ((std::vector<int>{P_TRANSFER, P_START, P_DESTROY, P_HELP, P_DONE}), Drawn(store));
	const SDL_Rect rect = store->GetMenuRect();
	// Pressed on transfer, dragged to start: the start acts, the transfer does not.
	script.Move(rect.x + 20, rect.y + 5).Press().Move(rect.x + 20, rect.y + 22 + 5);
	RunMenu();
	EXPECT_EQ((std::vector<int>{P_TRANSFER, -P_START, P_DESTROY, P_HELP, P_DONE}), Cells(store));
	script.Release();
	RunMenu();
	EXPECT_TRUE(store->is_working);
	EXPECT_FALSE(store->transfer);
	EXPECT_FALSE(store->menu_active);
	// Released off the menu: nothing, and the press is forgotten.
	store->StopWork(false, false);
	store->menu_active = true;
	script.Move(rect.x + 20, rect.y + 5).Press().Move(2, 2).Release();
	RunMenu();
	EXPECT_EQ(-1, gBuildingMenuPressed);
	script.Move(rect.x + 20, rect.y + 5);
	RunMenu();
	EXPECT_TRUE(store->menu_active);
	EXPECT_FALSE(store->transfer);
}

TEST_F(BuildingMenuTest, TheGameLoopTakesAClickQuickerThanAMapRedraw) {
	SetType(B_SMALL, [](UnitData& d) { d.uses_energy = 1; });
	Building* const building = Build(B_SMALL, 5, 5);
	Open(building);
	const SDL_Rect rect = building->GetMenuRect();
	bool quiet = false;
	script.Move(rect.x + 20, rect.y + 10).Hold(40).WaitUntil([&] {
		// No timer: the map is not redrawn any more while the click comes.
		RemoveTimer(gGame->timer_id);
		gGame->timer_id = nullptr;
		return true;
	}).Hold(5).WaitUntil([&] {
		quiet = !gGame->map_dirty;
		return true;
	}).Press().Release().Hold(3).WaitUntil([&] {
		gGame->leave = true;
		return true;
	});
	gGame->Run();
	EXPECT_TRUE(quiet);
	EXPECT_TRUE(building->is_working);
	EXPECT_FALSE(building->menu_active);
}

TEST_F(BuildingMenuTest, SentryTogglesTheOwnersSentryListAndAttackArmsTheCursor) {
	SetType(B_SMALL, [](UnitData& d) { d.attack_kind = 1; d.max_shots = 2; d.range = 3; });
	Building* const gun = Build(B_SMALL, 5, 5);
	gun->data.shots = 2;
	ASSERT_TRUE(gun->wachpost);
	const int listed = players[0]->sentries_ground->count;
	Open(gun);
	ASSERT_EQ((std::vector<int>{P_ATTACK, -P_SENTRY, P_DESTROY, P_HELP, P_DONE}), Drawn(gun));
	ClickEntry(gun, 1);
	EXPECT_FALSE(gun->wachpost);
	EXPECT_EQ(listed - 1, players[0]->sentries_ground->count);
	Open(gun);
	ASSERT_EQ((std::vector<int>{P_ATTACK, P_SENTRY, P_DESTROY, P_HELP, P_DONE}), Drawn(gun));
	ClickEntry(gun, 1);
	EXPECT_TRUE(gun->wachpost);
	EXPECT_EQ(listed, players[0]->sentries_ground->count);
	Open(gun);
	ClickEntry(gun, 0);
	EXPECT_TRUE(gun->attacking_mode);
	EXPECT_FALSE(gun->menu_active);
}

TEST_F(BuildingMenuTest, StartStopAndTheTwoUpgradesByClicks) {
	SetType(B_SMALL, [](UnitData& d) { d.uses_energy = 1; d.max_hit_points = 10; d.armor = 1; });
	Building* const building = Build(B_SMALL, 5, 5);
	SubBase* const sub_base = StoreBeside(building, 9);
	Open(building);
	ASSERT_EQ((std::vector<int>{P_START, P_DESTROY, P_HELP, P_DONE}), Drawn(building));
	ClickEntry(building, 0);
	EXPECT_TRUE(building->is_working);
	EXPECT_FALSE(building->menu_active);
	Open(building);
	ASSERT_EQ((std::vector<int>{P_STOP, P_DESTROY, P_HELP, P_DONE}), Drawn(building));
	ClickEntry(building, 0);
	EXPECT_FALSE(building->is_working);

	// The owner's research made a mark 2; a full building takes the new maximum.
	UnitData& current = players[0]->building_data[B_SMALL];
	current.version = 2;
	current.max_hit_points = 14;
	current.armor = 3;
	Open(building);
	ASSERT_EQ(P_UPGRADE, Drawn(building)[2]);
	ClickEntry(building, 2);
	EXPECT_EQ(2, building->data.version);
	EXPECT_EQ(14, building->data.hit_points);
	EXPECT_EQ(14, building->data.max_hit_points);
	EXPECT_EQ(3, building->data.armor);
	EXPECT_EQ(7, sub_base->metal);
	EXPECT_EQ("MK II Small", building->name);

	// Mark 3: a damaged building keeps its hit points.
	current.version = 3;
	current.max_hit_points = 18;
	building->data.hit_points = 5;
	Open(building);
	ClickEntry(building, 2);
	EXPECT_EQ(5, building->data.hit_points);
	EXPECT_EQ(18, building->data.max_hit_points);
	EXPECT_EQ(5, sub_base->metal);

	// Upgrade all: three more of the type, one of them already current, one in a sub-base
	// of its own; 5 metal pay for two of the three outdated ones.
	current.version = 4;
	Building* const far = Build(B_SMALL, 20, 20);
	Building* const fresh = Build(B_SMALL, 6, 6);  // listed before near: paid for first if it were
	Building* const near = Build(B_SMALL, 5, 6);
	fresh->data.version = 4;
	near->data.version = far->data.version = 1;
	ASSERT_EQ(sub_base, near->sub_base);
	ASSERT_NE(sub_base, far->sub_base);
	Open(building);
	ASSERT_EQ(P_UPGRADE_ALL, Drawn(building)[1]);
	ClickEntry(building, 1);
	EXPECT_EQ(1, sub_base->metal);
	EXPECT_EQ("2 von 4 aufgerüstet.", gGame->messages[gGame->messages.count - 1]->text);
	const int upgraded = (building->data.version == 4) + (near->data.version == 4) + (far->data.version == 4);
	EXPECT_EQ(2, upgraded);
	EXPECT_EQ(4, fresh->data.version);
}

TEST_F(BuildingMenuTest, ThreeMetalUpgradeOneOfTheType) {
	Building* const building = Build(B_SMALL, 5, 5);
	SubBase* const sub_base = StoreBeside(building, 3);
	Build(B_SMALL, 5, 6);
	players[0]->building_data[B_SMALL].version = 2;
	int total = 0;
	EXPECT_EQ(1, building->UpgradeAll(&total));
	EXPECT_EQ(2, total);
	EXPECT_EQ(1, sub_base->metal);
}

/// The details panel: which rows a building shows. The symbol sheet's row at y 98 is painted
/// by column, so the panel's pixel at x 88 names the symbol drawn there (0 for none).
class DetailsTest : public BuildingMenuTest {
protected:
	void SetUp() override {
		BuildingMenuTest::SetUp();
		for (int x = 0; x < 640; x++) FillRect(gGraphics.hud_stuff, x, 98, 1, 20, 0x100 + Uint32(x));
	}
	/// The symbol source column at the panel's row of symbols at y, or -1 for none.
	int SymbolAt(int y) const {
		const Uint32 colour = PixelAt(gGraphics.hud, 88, y + 1);
		return colour >= 0x100 && colour < 0x100 + 640 ? int(colour) - 0x100 : -1;
	}
};

TEST_F(DetailsTest, ThePanelShowsWhatTheOwnerMaySee) {
	const struct Case {
		const char* what;
		void (*type)(UnitData&);
		int player;
		bool working;
		std::vector<int> rows;     // symbol rows y
		std::vector<int> symbols;  // their source column at x 88
	} cases[] = {
		{"own metal store", [](UnitData& d) { d.store_kind = 1; d.max_cargo = 20; }, 0, false, {174, 186, 198},
			{14, 60, 67}},
		{"another's store", [](UnitData& d) { d.store_kind = 1; d.max_cargo = 20; }, 1, false, {174}, {14}},
		{"another's gun: shots, no ammunition", [](UnitData& d) { d.attack_kind = 1; d.max_shots = 2; d.max_ammo = 4; },
			1, false, {174, 212}, {14, 88}},
		{"own gun", [](UnitData& d) { d.attack_kind = 1; d.max_shots = 2; d.max_ammo = 4; }, 0, false,
			{174, 187, 212}, {14, 50, 88}},
		{"stopped power plant: 0 of its production", [](UnitData& d) { d.energy_prod = 3; }, 0, false,
			{174, 187, 199}, {14, 81, 81}},
		{"working power plant", [](UnitData& d) { d.energy_prod = 3; }, 0, true, {174, 187, 199}, {14, 74, 81}},
		{"zero maxima", [](UnitData& d) { d.max_hit_points = 0; d.hit_points = 0; d.attack_kind = 1; }, 0, false,
			{}, {}},
	};
	for (const Case& c : cases) {
		BType(B_SMALL)->data = FixtureBuildings()[B_SMALL];
		for (Player* player : players) player->building_data[B_SMALL] = BType(B_SMALL)->data;
		SetType(B_SMALL, c.type);
		Building* const building = Build(B_SMALL, 5, 5, c.player);
		ASSERT_NE(nullptr, building);
		building->data.shots = building->data.max_shots;
		building->data.ammo = building->data.max_ammo;
		building->data.cargo = building->data.max_cargo;
		if (c.working) building->StartWork(true);
		SDL_FillRect(gGraphics.hud, nullptr, 0x101010);
		Open(building);
		std::vector<int> symbols;
		for (int y : c.rows) symbols.push_back(SymbolAt(y));
		EXPECT_EQ(c.symbols, symbols) << c.what;
		for (int y : {174, 186, 187, 198, 199, 212}) {
			bool listed = false;
			for (int row : c.rows) listed = listed || row == y || row + 1 == y || row == y + 1;
			if (!listed) {
				EXPECT_EQ(-1, SymbolAt(y)) << c.what << " y " << y;
			}
		}
		building->Deselect();
		gGame->selected_building = nullptr;
		engine->DestroyBuildingOn(Offset(5, 5));
	}
}

TEST_F(DetailsTest, OnlyTheSelectedBuildingDrawsThePanel) {
	Building* const building = Build(B_SMALL, 5, 5);
	SDL_FillRect(gGraphics.hud, nullptr, 0x101010);
	building->ShowDetails();
	EXPECT_EQ(-1, SymbolAt(174));
	EXPECT_EQ(0x101010u, PixelAt(gGraphics.hud, 8, 171));
	Open(building);
	EXPECT_EQ(14, SymbolAt(174));
}

TEST_F(BuildingMenuTest, BigSymbolsSetTheUpgradedPartApart) {
	// Kind 5 is 13 pixels wide at x 52 of the sheet's row at y 109.
	FillRect(gGraphics.hud_stuff, 52, 109, 13, 13, 0x00FF00);
	const Uint32 red = 0xFC0000;
	const struct {
		int value, base, symbols_end;  // the first pixel right of the last symbol
		int line_x;                    // -1: no line
	} cases[] = {
		{30, 20, 10 + 96 + 9 * 4 + 13, 10 + 96 - 6},  // step 4: 20 symbols, the line, 10 more
		{80, 80, 10 + 19 * 7 + 13, -1},              // halved twice: 20 symbols at step 7
		{3, 0, 10 + 2 * 13 + 13 + 16, -1},           // base 0: no line before the first
		{0, 0, 10, -1},
	};
	for (const auto& c : cases) {
		SDL_FillRect(gBuffer, nullptr, 0);
		Building::DrawBigSymbols(5, 10, 50, 160, c.value, c.base, gBuffer);
		int last_green = 9;
		bool line = false;
		for (int x = 0; x < 300; x++) {
			const Uint32 colour = PixelAt(gBuffer, x, 55);
			if (colour == 0x00FF00) last_green = x;
			if (colour == red) {
				line = true;
				EXPECT_EQ(c.line_x, x) << c.value;
			}
		}
		EXPECT_EQ(c.line_x >= 0, line) << c.value;
		if (c.base > 0 || c.value == 0) {
			EXPECT_EQ(c.symbols_end, last_green + 1) << c.value;
		}
	}
	// No room and zero maxima: nothing drawn, no endless squeeze.
	SDL_FillRect(gBuffer, nullptr, 0);
	Building::DrawBigSymbols(5, 10, 50, 10, 30, 20, gBuffer);
	Building::DrawBigSymbols(5, 10, 50, 0, 0, 0, gBuffer);
	EXPECT_EQ(0u, PixelAt(gBuffer, 12, 55));
}

TEST_F(BuildingMenuTest, TheBigRowsFollowTheKindOfBuilding) {
	// The rows show as red lines between them: count the lines at the rows' x.
	auto lines = [&](Building* building) {
		SDL_FillRect(gBuffer, nullptr, 0);
		building->ShowBigDetails();
		int count = 0;
		for (int y = 0; y < 480; y++) count += PixelAt(gBuffer, 16 + 1, y) == 0xFC0000;
		return count;
	};
	Building* const plain = Build(B_SMALL, 5, 5);
	EXPECT_EQ(2, lines(plain));  // armor, hit points, costs
	SetType(B_BIG, [](UnitData& d) { d.attack_kind = 1; d.damage = 4; d.max_shots = 1; d.range = 2; d.scan = 3; });
	Building* const gun = Build(B_BIG, 10, 10);
	EXPECT_EQ(7, lines(gun));  // damage, shots, range, ammo, armor, hit points, scan, costs
}

TEST_F(BuildingMenuTest, TheHelpPageShowsNoPixelOfTheGameScreenUnderTheCursor) {
	Building* const building = Build(B_SMALL, 5, 5);
	Open(building);
	// The game screen, in a colour of its own, with the cursor last drawn on the screen at
	// 200, 200 after a move.
	const Uint32 kGameColour = 0x5A7A3C;
	FillRect(gBuffer, 0, 0, 640, 480, kGameColour);
	FillRect(gScreen, 0, 0, 640, 480, kGameColour);
	script.Move(200, 200);
	PumpEvents();
	gMouse->SetCursor(CURSOR_HAND);
	gMouse->Draw(true, gScreen);
	// The page opens where the cursor stands; the pointer moves on, then Done.
	script.Move(230, 220).Hold(3).Move(240, 260).Hold(3).Move(500, 460).Press().Hold(1).Release();
	int most_seen = 0;
	script.on_pump = [&](int) {
		int count = 0;
		for (int y = 0; y < 480; y++) {
			for (int x = 0; x < 640; x++) count += PixelAt(gScreen, x, y) == kGameColour ? 1 : 0;
		}
		most_seen = std::max(most_seen, count);
	};
	building->ShowHelp();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(0, most_seen) << "pixels of the game screen on the page";
}

TEST_F(BuildingMenuTest, TheHelpPageClosesOnAReleaseInsideItsButtonAndIsBlackWithoutItsPicture) {
	Building* const building = Build(B_SMALL, 5, 5);
	Open(building);
	// Pressed outside, released inside the 150 x 29 area (beyond the drawn button).
	script.Move(100, 100).Press().Move(474 + 149, 452 + 28).Release();
	building->ShowHelp();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(0u, PixelAt(gBuffer, 600, 300));  // no help_screen.pcx here: black
	SaveScreenshot(gBuffer, "buildings/fixture_help");
	// The help entry opens it; the game may end the building meanwhile.
	Open(building);
	const int help = building->GetMenuSize() - 2;
	const SDL_Rect rect = building->GetMenuRect();
	script.Move(rect.x + 20, rect.y + 22 * help + 10).Press().Release();
	script.WaitUntil([&] {
		engine->DestroyBuildingOn(Offset(5, 5));
		return true;
	});
	script.Move(480, 460).Press().Release();
	RunMenu();
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(nullptr, map->fields[Offset(5, 5)].top_building ? map->fields[Offset(5, 5)].top_building->owner : nullptr);
}

/// The self-destruct dialog at 640 x 480: its picture is 161 x 151 at (240, 165).
class SelfDestructTest : public BuildingMenuTest {
protected:
	void SetUp() override {
		BuildingMenuTest::SetUp();
		// Every pump is a 50 ms tick of the game's timer.
		script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
		building = Build(B_SMALL, 5, 5);
		Open(building);
	}
	static int X(int dx) { return 240 + dx; }
	static int Y(int dy) { return 165 + dy; }
	/// A press and release at the dialog's point.
	void Click(int dx, int dy) { script.Move(X(dx), Y(dy)).Press().Release(); }

	Building* building = nullptr;
};

TEST_F(SelfDestructTest, CancelGivesFalseAtItsRightAndBottomEdges) {
	for (const auto& point : {std::pair<int, int>{160, 67}, {89, 46}}) {
		Click(point.first, point.second);
		EXPECT_FALSE(ShowSelfDestructDialog());
		EXPECT_TRUE(script.Finished());
	}
	// Cancel through the menu: the building stays.
	QueueEntry(building, building->GetMenuSize() - 3);
	Click(100, 50);
	RunMenu();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(building, map->fields[Offset(5, 5)].top_building);
}

TEST_F(SelfDestructTest, ArmingBelowTheButtonDoesNothingAndTheGlassStays) {
	Click(120, 35);  // the arming button's bottom row is outside
	script.Hold(10);
	SDL_Surface* shot = nullptr;
	script.WaitUntil([&] {
		shot = shot ? shot : SDL_ConvertSurface(gBuffer, gBuffer->format, SDL_SWSURFACE);
		return true;
	});
	Click(100, 50);
	EXPECT_FALSE(ShowSelfDestructDialog());
	ASSERT_NE(nullptr, shot);
	EXPECT_EQ(kGlass, PixelAt(shot, X(40), Y(20)));
	SDL_FreeSurface(shot);
}

TEST_F(SelfDestructTest, ArmedTheGlassSlidesAwayAndTheDestroyButtonDestroysTheBuildingOnly) {
	// A tank stands on the building's field (a platform of its own type).
	SetType(B_PLATFORM, [](UnitData&) {});
	Building* const platform = Build(B_PLATFORM, 3, 3);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	ASSERT_NE(nullptr, tank);
	building->Deselect();
	Open(platform);
	QueueEntry(platform, platform->GetMenuSize() - 3);
	std::vector<Uint32> glass;  // the cover's top pixel row and a low one, pass by pass
	Click(120, 20);  // arm
	// Released on the destroy button while the glass is still there: nothing.
	script.Move(X(40), Y(60)).Press().Release();
	script.WaitUntil([&] {
		glass.push_back(PixelAt(gBuffer, X(40), Y(13 + 50)));
		return glass.size() > 8;
	});
	// Its first press shows no pressed face, the release destroys all the same.
	Uint32 face = 0;
	script.Move(X(40), Y(60)).Press().WaitUntil([&] {
		face = PixelAt(gBuffer, X(40), Y(60));
		return true;
	});
	script.Release();
	RunMenu();
	SaveScreenshot(gBuffer, "buildings/fixture_self_destruct_open");
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(kFaceUp, face);
	ASSERT_FALSE(glass.empty());
	EXPECT_EQ(kFaceUp, glass.back());  // the cover is gone
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(tank, map->fields[Offset(3, 3)].vehicle);
	const Building* const left = map->fields[Offset(3, 3)].base_building;
	EXPECT_TRUE(left == nullptr || left->owner == nullptr);
}

TEST_F(SelfDestructTest, TheBuildingEndedByTheGameEndsTheDialog) {
	const int destroy = building->GetMenuSize() - 3;
	const SDL_Rect rect = building->GetMenuRect();
	script.Move(rect.x + 20, rect.y + 22 * destroy + 10).Press().Release();
	Click(120, 20);
	script.Hold(2).WaitUntil([&] {
		engine->DestroyBuildingOn(Offset(5, 5));
		return true;
	}).Hold(2);
	RunMenu();
	EXPECT_TRUE(script.Finished());
	EXPECT_EQ(nullptr, gGame->selected_building);
	EXPECT_EQ(nullptr, players[0]->buildings);
}

TEST_F(SelfDestructTest, TheClosedDialogAndTheMenuForAPersonToLookAt) {
	script.Hold(1);
	Click(100, 50);
	EXPECT_FALSE(ShowSelfDestructDialog());
	SaveScreenshot(gBuffer, "buildings/fixture_self_destruct_closed");
	Open(building);
	Drawn(building);
	SaveScreenshot(gBuffer, "buildings/fixture_menu");
}

}  // namespace
