// The HUD of the game screen headless: zoom and scrolling limits, the edge zones, the
// rescaled picture sizes, the minimap's sampling on a padded surface, the status line's
// redraw rule, the message list's ageing and the landing's edge cases.

#include <cstring>
#include <filesystem>
#include <functional>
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
#include "game/held_pace.h"
#include "game/hud.h"
#include "game/landing.h"
#include "game/mouse.h"
#include "game/unit_panel.h"
#include "tests/world/engine_fixture.h"

namespace {

/// A game on a land map of the edge with the screen's cursor, at 640 x 480.
class HudTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		saved_graphics = gGraphics;
		SDL_Surface** const cursors[] = {&gGraphics.hand, &gGraphics.no, &gGraphics.select, &gGraphics.move,
			&gGraphics.pf_1, &gGraphics.pf_2, &gGraphics.pf_3, &gGraphics.pf_4, &gGraphics.pf_6, &gGraphics.pf_7,
			&gGraphics.pf_8, &gGraphics.pf_9, &gGraphics.help, &gGraphics.attack, &gGraphics.band_cur,
			&gGraphics.transf, &gGraphics.load, &gGraphics.muni, &gGraphics.repair, &gGraphics.steal,
			&gGraphics.disable, &gGraphics.activate};
		for (SDL_Surface** cursor : cursors) {
			*cursor = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0, 0, 0, 0);
			owned.push_back(*cursor);
		}
		gMouse = new Mouse();
	}
	void TearDown() override {
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		gGraphics = saved_graphics;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		EngineWorld::TearDown();
	}
	GraphicsSet saved_graphics;
	std::vector<SDL_Surface*> owned;
	/// Points the cursor at x, y through a script.
	void PointAt(int x, int y) {
		script.Move(x, y);
		InstallInputScript(&script);
		PumpEvents();
		gMouse->UpdatePos();
	}
	InputScript script{1000};
};

TEST_F(HudTest, SetZoomKeepsTheZoomBetweenTheMapsFitAnd64) {
	const struct {
		int edge, asked, zoom;
	} cases[] = {{64, 100, 64}, {64, 1, 7}, {64, 30, 30}, {16, 1, 28}, {16, 64, 64}, {256, 1, 5}, {256, 4, 5}};
	for (const auto& c : cases) {
		EndGame();
		StartGame(c.edge);
		gGame->hud->SetZoom(c.asked);
		EXPECT_EQ(c.zoom, gGame->hud->zoom) << c.edge << " " << c.asked;
	}
}

TEST_F(HudTest, ScrollingStaysInsideTheMapAndASmallMapKeepsZero) {
	StartGame(64);
	Hud& hud = *gGame->hud;
	for (int i = 0; i < 400; i++) hud.DoScroll(3);
	EXPECT_EQ(3648, hud.offset_x);
	EXPECT_EQ(3648, hud.offset_y);
	for (int i = 0; i < 400; i++) hud.DoScroll(7);
	EXPECT_EQ(0, hud.offset_x);
	EXPECT_EQ(0, hud.offset_y);
	// A 20-field map at its smallest zoom (22) is narrower than the window: the upper limit
	// is negative, and the offsets stay 0.
	EndGame();
	StartGame(20);
	Hud& small = *gGame->hud;
	small.SetZoom(1);
	for (int direction : {3, 6, 2, 9, 1}) {
		small.DoScroll(direction);
		EXPECT_EQ(0, small.offset_x) << direction;
		EXPECT_EQ(0, small.offset_y) << direction;
	}
}

TEST_F(HudTest, AWildLoadedStateIsKeptUsable) {
	StartGame(64);
	Hud& hud = *gGame->hud;
	const struct {
		int zoom, x, y;
		int want_zoom, want_x, want_y;
	} cases[] = {{0, -5, 99999999, 7, 0, 0}, {1000, 1 << 30, -(1 << 30), 64, 3648, 0}, {32, 100, 200, 32, 100, 200}};
	for (const auto& c : cases) {
		hud.zoom = c.zoom;
		hud.offset_x = c.x;
		hud.offset_y = c.y;
		hud.Clamp();
		EXPECT_EQ(c.want_zoom, hud.zoom) << c.zoom;
		EXPECT_EQ(c.want_x, hud.offset_x) << c.zoom;
		EXPECT_EQ(c.want_y, hud.offset_y) << c.zoom;
	}
}

TEST_F(HudTest, ZoomingBackRestoresTheOffsets) {
	StartGame(64);
	Hud& hud = *gGame->hud;
	hud.offset_x = 1600;
	hud.offset_y = 1200;
	hud.Clamp();  // as the game loop's prologue does, whatever zoom an earlier game left
	hud.SetZoom(32);
	EXPECT_NE(1600, hud.offset_x);
	hud.SetZoom(64);
	EXPECT_EQ(1600, hud.offset_x);
	EXPECT_EQ(1200, hud.offset_y);
}

TEST_F(HudTest, TheScreenEdgesScrollAndShowTheirArrows) {
	StartGame(64);
	const struct {
		int x, y, cursor, dx, dy;
	} cases[] = {
		{0, 100, CURSOR_SCROLL_4, -1, 0}, {0, 20, CURSOR_SCROLL_7, -1, -1}, {20, 0, CURSOR_SCROLL_7, -1, -1},
		{639, 100, CURSOR_SCROLL_6, 1, 0}, {622, 100, CURSOR_SCROLL_6, 1, 0}, {300, 0, CURSOR_SCROLL_8, 0, -1},
		{300, 479, CURSOR_SCROLL_2, 0, 1}, {300, 462, CURSOR_SCROLL_2, 0, 1}, {0, 440, CURSOR_SCROLL_1, -1, 1},
		{639, 440, CURSOR_SCROLL_3, 1, 1}, {600, 0, CURSOR_SCROLL_9, 1, -1},
	};
	Hud& hud = *gGame->hud;
	for (const auto& c : cases) {
		hud.offset_x = hud.offset_y = 1600;
		script.Advance(kHeldStepMs);  // each case a step of the clock after the last
		PointAt(c.x, c.y);
		hud.CheckScroll();
		EXPECT_EQ(CursorPicture(c.cursor), gMouse->cursor) << c.x << "," << c.y;
		EXPECT_EQ(1600 + c.dx * 32, hud.offset_x) << c.x << "," << c.y;
		EXPECT_EQ(1600 + c.dy * 32, hud.offset_y) << c.x << "," << c.y;
	}
	// One pixel in from the left edge, or over the panel, nothing scrolls.
	hud.offset_x = hud.offset_y = 1600;
	PointAt(1, 100);
	hud.CheckScroll();
	EXPECT_EQ(1600, hud.offset_x);
}

/// What one held input does to the view: the scroll offset on x and the zoom.
struct HeldResult {
	int offset_x, zoom;
};

/// Holds a scroll key, the right edge or a zoom key through the game's input pass from tick
/// 0 to tick held_ms of the script's clock, one pass each pass_ms, then lets go for a pass.
HeldResult HoldThroughPasses(int key, int pointer_x, int pass_ms, int held_ms) {
	InputScript clock(5000);
	clock.Move(pointer_x, 200);
	if (key) clock.KeyDown(SDLKey(key));
	InstallInputScript(&clock);
	gGame->hud->offset_x = gGame->hud->offset_y = 0;
	gGame->hud->SetZoom(64);
	for (int t = 0; t <= held_ms; t += pass_ms) {
		gGame->HandleInput();
		clock.Advance(Uint32(pass_ms));
	}
	clock.Move(300, 200);
	if (key) clock.KeyUp(SDLKey(key));
	gGame->HandleInput();
	InstallInputScript(nullptr);
	return {gGame->hud->offset_x, gGame->hud->zoom};
}

TEST_F(HudTest, HeldScrollAndZoomInputsKeepThePaceOfTheClockAtAnyPassRate) {
	StartGame(64);
	gKeyScroll6a = SDLK_RIGHT;
	gKeyZoomOuta = SDLK_MINUS;
	const int saved_speed = gSettings.ScrollSpeed;
	gSettings.ScrollSpeed = 32;  // the data tree's
	const struct {
		const char* what;
		int key, pointer_x;
	} inputs[] = {{"the scroll key", SDLK_RIGHT, 300}, {"the right edge", 0, 639}, {"the zoom key", SDLK_MINUS, 300}};
	for (const auto& input : inputs) {
		// A second held at 10 and at 1000 passes a second goes the same way.
		const HeldResult slow = HoldThroughPasses(input.key, input.pointer_x, 100, 1000);
		const HeldResult fast = HoldThroughPasses(input.key, input.pointer_x, 1, 1000);
		EXPECT_EQ(slow.zoom, fast.zoom) << input.what;
		if (input.key != SDLK_MINUS) EXPECT_EQ(slow.offset_x, fast.offset_x) << input.what;
		// A tap of a tenth of a second moves at least one step at both rates.
		for (int pass_ms : {100, 1}) {
			const HeldResult tap = HoldThroughPasses(input.key, input.pointer_x, pass_ms, 100);
			EXPECT_TRUE(tap.offset_x >= 32 || tap.zoom < 64) << input.what << " at " << pass_ms << " ms a pass";
		}
		if (input.key == SDLK_MINUS) {
			// A second of the zoom key is far from the map's smallest zoom (7).
			EXPECT_GE(fast.zoom, 40);
			EXPECT_LT(fast.zoom, 64);
		} else {
			// 8 to 12 fields a second at zoom 64 and the default speed.
			EXPECT_GE(fast.offset_x, 8 * 64) << input.what;
			EXPECT_LE(fast.offset_x, 12 * 64) << input.what;
		}
	}
	gKeyScroll6a = gKeyZoomOuta = 0;
	gSettings.ScrollSpeed = saved_speed;
}

TEST_F(HudTest, TheCursorOverTheMapSaysWhatAClickWouldDo) {
	StartGame(64);
	SeeAll(players[0]);
	Vehicle* const tank = Drive(V_TANK, 3, 3);
	Drive(V_TANK, 5, 3, 1);
	gGame->selected_vehicle = tank;
	Hud& hud = *gGame->hud;
	// Field (x, y) at zoom 64 and offset 0 lies at 180 + 64x, 18 + 64y.
	PointAt(180 + 4 * 64 + 10, 18 + 3 * 64 + 10);
	hud.CheckScroll();
	EXPECT_EQ(CursorPicture(CURSOR_MOVE), gMouse->cursor);
	PointAt(100, 200);  // the panel beats every mode
	tank->attack_mode = 1;
	hud.CheckScroll();
	EXPECT_EQ(CursorPicture(CURSOR_HAND), gMouse->cursor);
	PointAt(180 + 5 * 64 + 10, 18 + 3 * 64 + 10);
	hud.CheckScroll();
	EXPECT_EQ(CursorPicture(CURSOR_ATTACK), gMouse->cursor);
	// An enemy's vehicle selected for viewing gives no mode cursor.
	gGame->selected_vehicle = gGame->map->fields[3 * 64 + 5].vehicle;
	gGame->selected_vehicle->attack_mode = 1;
	hud.CheckScroll();
	EXPECT_NE(CursorPicture(CURSOR_ATTACK), gMouse->cursor);
	gGame->selected_vehicle = nullptr;
}

/// One row of the cursor table: what the test sets up on a fresh game, the field the mouse
/// points at and the cursor the pass must choose.
struct CursorCase {
	const char* what;
	std::function<void()> setup;
	int field_x, field_y;
	int cursor;
};

/// The id of the cursor picture shown, -1 for none, so that a failure names the cursor.
int ShownCursor() {
	for (int id = 0; id < CURSOR_COUNT; id++) {
		if (CursorPicture(id) == gMouse->cursor) return id;
	}
	return -1;
}

TEST_F(HudTest, EachModeOfTheSelectedUnitGivesItsCursorInTheirOrder) {
	// The infiltrator's pictures at their real size, for the chance bar in row 28.
	for (SDL_Surface** picture : {&gGraphics.steal, &gGraphics.disable}) {
		*picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 36, 36, 32, 0, 0, 0, 0);
		owned.push_back(*picture);
	}
	// The selected unit stands on (2, 2); its neighbour is (3, 2), (5, 2) is out of reach.
	Vehicle* unit = nullptr;
	Building* factory = nullptr;
	// A vehicle of the constructor's type with the store kind and cargo, selected.
	const auto carrier = [&](int store_kind, int cargo) {
		// A new vehicle starts from its owner's values of the type.
		for (Player* const player : players) {
			ASSERT_LT(int(V_CONSTRUCTOR), player->vehicle_data_count);
			player->vehicle_data[V_CONSTRUCTOR].store_kind = store_kind;
			player->vehicle_data[V_CONSTRUCTOR].max_cargo = 40;
		}
		unit = Drive(V_CONSTRUCTOR, 2, 2);
		unit->data.cargo = cargo;
		gGame->selected_vehicle = unit;
	};
	// A tank of the player on the field, worn by the given ammo and hit points.
	const auto tank = [&](int x, int y, int player, int ammo, int hit_points) {
		Vehicle* const vehicle = Drive(V_TANK, x, y, player);
		vehicle->data.ammo = ammo;
		vehicle->data.max_hit_points = 20;
		vehicle->data.hit_points = hit_points;
		return vehicle;
	};
	const auto select_factory = [&] {
		factory = Build(B_SMALL, 2, 2);
		gGame->selected_building = factory;
	};
	const CursorCase cases[] = {
		{"transfer to an own truck", [&] { carrier(1, 20); unit->transfer = 1; Drive(V_CONSTRUCTOR, 3, 2)->data.cargo = 0; },
		 3, 2, CURSOR_TRANSFER},
		{"transfer beats help mode", [&] { carrier(1, 20); unit->transfer = 1; Drive(V_CONSTRUCTOR, 3, 2); gGame->help_mode = true; },
		 3, 2, CURSOR_TRANSFER},
		{"transfer to a tank of another store", [&] { carrier(1, 20); unit->transfer = 1; tank(3, 2, 0, 10, 20); },
		 3, 2, CURSOR_NO},
		{"transfer to an enemy's truck", [&] { carrier(1, 20); unit->transfer = 1; Drive(V_CONSTRUCTOR, 3, 2, 1); },
		 3, 2, CURSOR_NO},
		{"transfer over an empty field", [&] { carrier(1, 20); unit->transfer = 1; }, 3, 2, CURSOR_NO},
		{"an enemy's truck in transfer mode", [&] {
			 carrier(1, 20);
			 gGame->selected_vehicle = Drive(V_CONSTRUCTOR, 4, 4, 1);
			 gGame->selected_vehicle->transfer = 1;
			 Drive(V_CONSTRUCTOR, 3, 2);
		 }, 3, 2, CURSOR_SELECT},
		{"the open menu beats the map", [&] {
			 carrier(0, 0);
			 tank(3, 2, 1, 10, 20);
			 unit->steal_active = 1;
			 unit->menu_active = 1;
		 }, -1, -1, CURSOR_HAND},
		{"steal an enemy's vehicle in reach", [&] { carrier(0, 0); unit->steal_active = 1; tank(3, 2, 1, 10, 20); },
		 3, 2, CURSOR_STEAL},
		{"steal an own vehicle", [&] { carrier(0, 0); unit->steal_active = 1; tank(3, 2, 0, 10, 20); }, 3, 2, CURSOR_NO},
		{"steal out of reach", [&] { carrier(0, 0); unit->steal_active = 1; tank(5, 2, 1, 10, 20); }, 5, 2, CURSOR_NO},
		{"steal a building", [&] { carrier(0, 0); unit->steal_active = 1; Build(B_SMALL, 3, 2, 1); }, 3, 2, CURSOR_NO},
		{"disable an enemy's building", [&] { carrier(0, 0); unit->disable_active = 1; Build(B_SMALL, 3, 2, 1); },
		 3, 2, CURSOR_DISABLE},
		{"disable an enemy's vehicle", [&] { carrier(0, 0); unit->disable_active = 1; tank(3, 2, 1, 10, 20); },
		 3, 2, CURSOR_DISABLE},
		{"steal and disable both on: steal asks first", [&] {
			 carrier(0, 0);
			 unit->steal_active = unit->disable_active = 1;
			 Build(B_SMALL, 3, 2, 1);
		 }, 3, 2, CURSOR_NO},
		{"reload a tank short of ammo", [&] { carrier(0, 10); unit->muni_active = 1; tank(3, 2, 0, 5, 20); },
		 3, 2, CURSOR_MUNI},
		{"reload a full tank", [&] { carrier(0, 10); unit->muni_active = 1; tank(3, 2, 0, 10, 20); }, 3, 2, CURSOR_NO},
		{"reload beats load", [&] {
			 carrier(0, 10);
			 unit->muni_active = unit->load_active = 1;
			 tank(3, 2, 0, 5, 20);
		 }, 3, 2, CURSOR_MUNI},
		{"repair a damaged tank", [&] { carrier(0, 10); unit->repair_active = 1; tank(3, 2, 0, 10, 5); },
		 3, 2, CURSOR_REPAIR},
		{"repair without material", [&] { carrier(0, 1); unit->repair_active = 1; tank(3, 2, 0, 10, 5); },
		 3, 2, CURSOR_NO},
		{"repair an enemy's tank", [&] { carrier(0, 10); unit->repair_active = 1; tank(3, 2, 1, 10, 5); },
		 3, 2, CURSOR_NO},
		{"load an own tank", [&] { carrier(4, 0); unit->load_active = 1; tank(3, 2, 0, 10, 20); }, 3, 2, CURSOR_LOAD},
		{"load an enemy's tank", [&] { carrier(4, 0); unit->load_active = 1; tank(3, 2, 1, 10, 20); }, 3, 2, CURSOR_NO},
		{"load into a full transporter", [&] {
			 carrier(4, 0);
			 unit->data.cargo = unit->data.max_cargo;
			 unit->load_active = 1;
			 tank(3, 2, 0, 10, 20);
		 }, 3, 2, CURSOR_NO},
		{"put a stored tank out onto free land", [&] {
			 carrier(4, 0);
			 tank(3, 2, 0, 10, 20);
			 unit->StoreVehicle(Offset(3, 2));
			 unit->activating_vehicle = 1;
		 }, 2, 3, CURSOR_ACTIVATE},
		{"put a stored tank out onto a taken field", [&] {
			 carrier(4, 0);
			 tank(3, 2, 0, 10, 20);
			 unit->StoreVehicle(Offset(3, 2));
			 tank(2, 3, 0, 10, 20);
			 unit->activating_vehicle = 1;
		 }, 2, 3, CURSOR_NO},
		{"put out a stored unit that is not there", [&] {
			 carrier(4, 0);
			 unit->activating_vehicle = 1;
			 unit->vehicle_to_activate = 3;
		 }, 2, 3, CURSOR_NO},
		{"a building in transfer mode", [&] { select_factory(); factory->transfer = true; Drive(V_CONSTRUCTOR, 3, 2); },
		 3, 2, CURSOR_NO},
		{"a factory's finished vehicle onto free land", [&] {
			 select_factory();
			 factory->build_list = new PointerList<BuildListItem>();
			 BuildListItem* const item = new BuildListItem();
			 item->typ = VType(V_TANK);
			 factory->build_list->Add(item);
		 }, 2, 3, CURSOR_ACTIVATE},
		{"a factory's finished vehicle onto a taken field", [&] {
			 select_factory();
			 factory->build_list = new PointerList<BuildListItem>();
			 BuildListItem* const item = new BuildListItem();
			 item->typ = VType(V_TANK);
			 factory->build_list->Add(item);
			 tank(2, 3, 0, 10, 20);
		 }, 2, 3, CURSOR_NO},
		{"a factory still building", [&] {
			 select_factory();
			 factory->build_list = new PointerList<BuildListItem>();
			 BuildListItem* const item = new BuildListItem();
			 item->typ = VType(V_TANK);
			 item->metal_remaining = 10;
			 factory->build_list->Add(item);
		 }, 2, 3, CURSOR_HAND},
		{"a building putting out a stored unit", [&] { select_factory(); factory->activating_vehicle = true; },
		 2, 3, CURSOR_NO},
		{"a building in load mode", [&] { select_factory(); factory->load_active = true; tank(3, 2, 0, 10, 20); },
		 3, 2, CURSOR_NO},
		{"an enemy's building in load mode", [&] {
			 factory = Build(B_SMALL, 2, 2, 1);
			 gGame->selected_building = factory;
			 factory->load_active = true;
		 }, 2, 3, CURSOR_HAND},
	};
	for (const CursorCase& c : cases) {
		if (gGame) EndGame();
		unit = nullptr;
		factory = nullptr;
		StartGame(64);
		SeeAll(players[0]);
		gMouse->SetCursor(CURSOR_HAND);
		SDL_FillRect(gGraphics.steal, nullptr, 0);
		SDL_FillRect(gGraphics.disable, nullptr, 0);
		c.setup();
		int x = 180 + c.field_x * 64 + 10;
		int y = 18 + c.field_y * 64 + 10;
		if (c.field_x < 0) {
			const SDL_Rect menu = unit->GetMenuRect();
			x = menu.x + menu.w / 2;
			y = menu.y + menu.h / 2;
		}
		PointAt(x, y);
		UpdateStatusLine(true);
		gGame->hud->CheckScroll();
		EXPECT_EQ(c.cursor, ShownCursor()) << c.what;
		// The infiltrator's cursor came with the status line's chance bar in it.
		if (c.cursor == CURSOR_STEAL || c.cursor == CURSOR_DISABLE) {
			SDL_Surface* const picture = gMouse->cursor;
			const Uint32* const bar = static_cast<const Uint32*>(picture->pixels) + 28 * picture->pitch / 4 + 1;
			EXPECT_EQ(SDL_MapRGB(picture->format, 0xFF, 0, 0), bar[34]) << c.what;
			EXPECT_EQ(c.cursor == CURSOR_DISABLE ? SDL_MapRGB(picture->format, 0, 0xFF, 0) : bar[34], bar[0]) << c.what;
		}
	}
}

/// A surface of the size whose rows carry padding bytes after the pixels, all canaries.
struct PaddedSurface {
	PaddedSurface(int w, int h, int padding) : pitch(w * 4 + padding), bytes(size_t(pitch) * size_t(h) + 64, 0xAB) {
		surface = SDL_CreateRGBSurfaceFrom(bytes.data(), w, h, 32, pitch, 0xFF0000, 0xFF00, 0xFF, 0);
	}
	~PaddedSurface() { SDL_FreeSurface(surface); }
	/// Are the padding bytes of every row and the bytes after the last row untouched.
	bool CanariesIntact(int w, int h) const {
		for (int row = 0; row < h; row++) {
			for (int b = w * 4; b < pitch; b++) {
				if (bytes[size_t(row * pitch + b)] != 0xAB) return false;
			}
		}
		for (size_t b = size_t(pitch) * size_t(h); b < bytes.size(); b++) {
			if (bytes[b] != 0xAB) return false;
		}
		return true;
	}
	int pitch;
	std::vector<Uint8> bytes;
	SDL_Surface* surface = nullptr;
};

TEST_F(HudTest, TheMinimapSamplesOneFieldPerPixelStepOnAPaddedSurface) {
	// Four land terrains whose pictures start with their own colour.
	const Uint32 colours[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
	std::vector<SDL_Surface*> pictures;
	const int first = int(gTerrainTypes.size());
	for (int t = 0; t < 4; t++) {
		AddTerrain("t" + std::to_string(t), 0, 0, 0);
		SDL_Surface* const picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
		SDL_FillRect(picture, nullptr, colours[t]);
		gTerrainTypes[size_t(first + t)].surface_original = picture;
		pictures.push_back(picture);
	}
	for (int edge : {56, 112, 224}) {
		EndGame();
		StartGame(edge);
		for (int i = 0; i < edge * edge; i++) map->terrain[i] = first + (i % edge) % 4;
		PaddedSurface padded(112, 112, 20);
		gGame->DrawMinimap(true, padded.surface);
		EXPECT_TRUE(padded.CanariesIntact(112, 112)) << edge;
		for (int j : {0, 1, 2, 3, 57, 110, 111}) {
			const int column = edge * j / 112;
			Uint32 pixel = 0;
			std::memcpy(&pixel, padded.bytes.data() + 5 * padded.pitch + j * 4, 4);
			EXPECT_EQ(colours[column % 4], pixel & 0xFFFFFF) << "edge " << edge << " pixel " << j;
		}
	}
	for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
	for (int t = 0; t < 4; t++) gTerrainTypes[size_t(first + t)].surface_original = nullptr;
}

TEST_F(HudTest, TheMinimapShowsOnlyDetectedUnitsAndUnderItsFilterOnlyArmedOnes) {
	// One field per pixel: land in its own colour, each player in his.
	StartGame(112);
	SDL_Surface* const land = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	SDL_Surface* const red = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	SDL_Surface* const blue = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	SDL_FillRect(land, nullptr, 0x336633);
	SDL_FillRect(red, nullptr, 0xC00000);
	SDL_FillRect(blue, nullptr, 0x0000C0);
	gTerrainTypes[T_LAND].surface_original = land;
	players[0]->color = red;
	players[1]->color = blue;
	SeeAll(players[0]);
	Vehicle* const hidden = Drive(V_TANK, 10, 5, 1);
	hidden->detected = 0;
	Drive(V_TANK, 11, 5, 1);
	Drive(V_SURVEYOR, 12, 5, 1);
	Vehicle* const own_hidden = Drive(V_SURVEYOR, 13, 5, 0);
	own_hidden->detected = 0;
	Drive(V_TANK, 14, 5, 0);
	const struct {
		const char* what;
		int x;
		Uint32 plain, filtered;
	} cases[] = {
		{"an undetected enemy tank", 10, 0x336633, 0x336633},
		{"a detected enemy tank", 11, 0x0000C0, 0x0000C0},
		{"an unarmed enemy surveyor", 12, 0x0000C0, 0x336633},
		{"the own undetected surveyor", 13, 0x336633, 0x336633},
		{"the own tank", 14, 0xC00000, 0xC00000},
		{"an empty field", 15, 0x336633, 0x336633},
	};
	for (const bool filter : {false, true}) {
		gGame->hud->minimap_filter = filter ? 1 : 0;
		PaddedSurface padded(112, 112, 0);
		gGame->DrawMinimap(false, padded.surface);
		for (const auto& c : cases) {
			Uint32 pixel = 0;
			std::memcpy(&pixel, padded.bytes.data() + 5 * padded.pitch + c.x * 4, 4);
			EXPECT_EQ(filter ? c.filtered : c.plain, pixel & 0xFFFFFF) << c.what << (filter ? " under the filter" : "");
		}
	}
	players[0]->color = players[1]->color = nullptr;
	gTerrainTypes[T_LAND].surface_original = nullptr;
	for (SDL_Surface* surface : {land, red, blue}) SDL_FreeSurface(surface);
}

TEST_F(HudTest, TheViewFrameOfAWildOffsetStaysOnTheMinimap) {
	StartGame(64);
	PaddedSurface hud(640, 480, 12);
	SDL_Surface* const saved = gGraphics.hud;
	gGraphics.hud = hud.surface;
	for (int offset : {-100000, 3000, 1 << 30}) {
		gGame->hud->offset_x = offset;
		gGame->hud->offset_y = -offset;
		gGame->DrawMinimap(false, nullptr);
		EXPECT_TRUE(hud.CanariesIntact(640, 480)) << offset;
	}
	gGraphics.hud = saved;
}

/// A HUD surface and a HUD sheet of one background colour in place of the game's, put
/// back when it goes.
struct StatusLineSurfaces {
	StatusLineSurfaces() : saved_hud(gGraphics.hud), saved_sheet(gGraphics.hud_stuff) {
		SDL_FillRect(sheet, nullptr, kBackground);
		gGraphics.hud = frame;
		gGraphics.hud_stuff = sheet;
	}
	~StatusLineSurfaces() {
		gGraphics.hud = saved_hud;
		gGraphics.hud_stuff = saved_sheet;
		SDL_FreeSurface(frame);
		SDL_FreeSurface(sheet);
	}
	StatusLineSurfaces(const StatusLineSurfaces&) = delete;
	StatusLineSurfaces& operator=(const StatusLineSurfaces&) = delete;
	static const Uint32 kBackground = 0x123456;
	SDL_Surface* const frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	SDL_Surface* const sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	SDL_Surface* const saved_hud;
	SDL_Surface* const saved_sheet;
};

TEST_F(HudTest, TheStatusLineRedrawsOnlyWhenTheFieldChanges) {
	StartGame(64);
	StatusLineSurfaces surfaces;
	SDL_Surface* const frame = surfaces.frame;
	auto mark = [&] {
		SDL_Rect box = {265, 459, 64, 16};
		SDL_FillRect(frame, &box, 0xFF0000);
	};
	auto marked = [&] { return (static_cast<Uint32*>(frame->pixels)[462 * frame->pitch / 4 + 300] & 0xFFFFFF) == 0xFF0000; };
	PointAt(200, 40);
	UpdateStatusLine(false);
	mark();
	PointAt(210, 50);  // the same field
	UpdateStatusLine(false);
	EXPECT_TRUE(marked());
	UpdateStatusLine(true);
	EXPECT_FALSE(marked());
	mark();
	PointAt(300, 50);  // the next field
	UpdateStatusLine(false);
	EXPECT_FALSE(marked());
}

TEST_F(HudTest, TheStatusLineNamesNoUndetectedEnemyVehicle) {
	const std::string fonts = std::string(ORV_TREE_DIR) + "/fonts";
	if (!std::filesystem::exists(fonts + "/latin_normal.pcx")) GTEST_SKIP() << "no generated tree";
	const std::string saved_fonts_path = gSettings.fonts_path;
	FontSet* const saved_fonts = gFontSet;
	gSettings.fonts_path = fonts;
	gFontSet = new FontSet();
	StatusLineSurfaces surfaces;
	SDL_Surface* const frame = surfaces.frame;
	// The pixels of the name box that are not its background: the name drawn there.
	const auto name_pixels = [&] {
		int count = 0;
		for (int y = 459; y < 475; y++) {
			for (int x = 342; x < 557; x++)
				count += (static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xFFFFFF) !=
					StatusLineSurfaces::kBackground;
		}
		return count;
	};
	StartGame(64);
	SeeAll(players[0]);
	Drive(V_TANK, 1, 1, 1)->detected = 0;
	Drive(V_TANK, 2, 1, 1);
	Drive(V_TANK, 3, 1, 0)->detected = 0;
	const struct {
		const char* what;
		int x;
		bool named;
	} cases[] = {{"an undetected enemy tank", 1, false}, {"a detected enemy tank", 2, true},
		{"the own undetected tank", 3, true}, {"an empty field", 4, false}};
	for (const auto& c : cases) {
		PointAt(180 + c.x * 64 + 10, 18 + 64 + 10);
		UpdateStatusLine(true);
		EXPECT_EQ(c.named, name_pixels() > 0) << c.what;
	}
	delete gFontSet;
	gFontSet = saved_fonts;
	gSettings.fonts_path = saved_fonts_path;
}

TEST_F(HudTest, MessagesGoAfter150TicksOrWhenTheStackIsTooHigh) {
	StartGame(16);
	gGame->anim_tick = 1000;
	gGame->AddMessage("old");
	gGame->anim_tick = 1001;
	gGame->AddMessage("newer");
	gGame->anim_tick = 1150;
	gGame->DrawMessages();
	EXPECT_EQ(2, gGame->messages.count);  // 150 ticks old stays
	gGame->anim_tick = 1151;
	gGame->DrawMessages();
	ASSERT_EQ(1, gGame->messages.count);  // 151 ticks old goes
	EXPECT_EQ("newer", gGame->messages[0]->text);
	// Without a font every message counts 14 pixels: a message goes once the newer ones
	// above it passed 200, so 15 stay (the 15th starts at 196).
	for (int i = 0; i < 30; i++) gGame->AddMessage("line");
	gGame->DrawMessages();
	EXPECT_EQ(15, gGame->messages.count);
	EXPECT_EQ("line", gGame->messages[0]->text);
}

TEST_F(HudTest, TheBridgeheadAtTheTopEdgeLeavesOutTheRowAboveAndAllWaterEnds) {
	gBridgeheadType33 = B_SMALL;
	gBridgeheadType8 = B_SMALL;
	gBridgeheadMineType = B_BIG;
	StartGame(16);
	PointerList<LandingUnit> units;
	LandingUnit tank;
	tank.type_index = V_TANK;
	units.Add(&tank);
	gGame->MakeLanding(8, 0, players[0], &units, true);
	// The block of the square round (8, 0): rows -1 are off the map, so (7, 0) is its corner.
	EXPECT_NE(nullptr, Field(7, 0).top_building);
	EXPECT_EQ(RESOURCE_METAL, map->resources[Offset(8, 0)].type);
	EXPECT_EQ(10, map->resources[Offset(8, 0)].value);
	EXPECT_EQ(RESOURCE_OIL, map->resources[Offset(9, 1)].type);
	EXPECT_EQ(RESOURCE_OIL, map->resources[Offset(7, 1)].type);
	EXPECT_EQ(RESOURCE_NONE, map->resources[Offset(7, 15)].type);  // nothing wrapped round
	EXPECT_NE(nullptr, players[0]->vehicles);
	// The bridgehead's buildings land idle, the mine too: each waits for the player's Start.
	for (const Building* building = players[0]->buildings; building; building = building->next) {
		EXPECT_FALSE(building->is_working) << building->name;
	}
	// A map of water has no landing field: the search ends with nothing placed.
	EndGame();
	StartGame(16);
	for (int i = 0; i < 16 * 16; i++) map->terrain[i] = T_WATER;
	gGame->MakeLanding(8, 8, players[0], &units, true);
	EXPECT_EQ(nullptr, players[0]->vehicles);
	EXPECT_EQ(nullptr, players[0]->buildings);
}

TEST_F(HudTest, ALandingFieldIsFreeLandOnly) {
	StartGame(16);
	map->terrain[Offset(3, 3)] = T_WATER;
	map->terrain[Offset(4, 3)] = T_COAST;
	map->terrain[Offset(5, 3)] = T_ROCK;
	Drive(V_TANK, 6, 3);
	Build(B_SMALL, 7, 3);
	const struct {
		const char* what;
		int x, y;
		bool free;
	} cases[] = {
		{"land", 2, 3, true},    {"water", 3, 3, false},   {"coast", 4, 3, false}, {"rock", 5, 3, false},
		{"a vehicle", 6, 3, false}, {"a building", 7, 3, false}, {"off the map", 16, 3, false},
		{"above the map", 2, -1, false},
	};
	for (const auto& c : cases) EXPECT_EQ(c.free, IsFreeLandingField(c.x, c.y)) << c.what;
}

TEST_F(HudTest, TheFirstUnitLandsUpAndLeftOfTheField) {
	StartGame(32);
	PointerList<LandingUnit> units;
	LandingUnit first, second;
	units.Add(&first);
	units.Add(&second);
	gGame->MakeLanding(10, 10, players[0], &units, false);
	EXPECT_NE(nullptr, Field(9, 9).vehicle);
	EXPECT_NE(nullptr, Field(10, 9).vehicle);
}

TEST_F(HudTest, AHeldToggleKeyTogglesOnceAndTheFirstHeldKeyWins) {
	StartGame(32);
	gKeyFog = SDLK_f;
	gKeyGrid = SDLK_g;
	Hud& hud = *gGame->hud;
	script.Move(300, 200).KeyDown(SDLK_f).Hold(4).KeyUp(SDLK_f).Hold(1).KeyDown(SDLK_f).Hold(1).KeyUp(SDLK_f);
	script.Hold(1).KeyDown(SDLK_g).KeyDown(SDLK_f).Hold(3);
	InstallInputScript(&script);
	std::string fog, grid;
	for (int pass = 0; pass < 15; pass++) {
		EXPECT_EQ(0, gGame->HandleInput());
		fog += hud.fog ? '1' : '0';
		grid += hud.grid ? '1' : '0';
	}
	// Down for five passes: one toggle; up, down again: the second toggle; then grid, and
	// with fog held beside it fog wins, once.
	EXPECT_EQ("011111110000011", fog);
	EXPECT_EQ("000000000000111", grid);
	gKeyFog = gKeyGrid = 0;
}

TEST_F(HudTest, TheJumpKeyCentresTheLastPositionedMessageOnce) {
	StartGame(64);
	gKeyJumpToAction = SDLK_F1;
	gGame->AddMessageAt("Tank Detected", 40, 30);
	script.Move(300, 200).KeyDown(SDLK_F1).Hold(3);
	InstallInputScript(&script);
	gGame->HandleInput();
	gGame->HandleInput();
	EXPECT_EQ(40 * 64 - 224 + 32, gGame->hud->offset_x);
	EXPECT_EQ(30 * 64 - 224 + 32, gGame->hud->offset_y);
	EXPECT_EQ(-1, gGame->last_message_x);
	// Used once: scrolling away and holding the key does not jump back.
	gGame->hud->DoScroll(4);
	const int moved = gGame->hud->offset_x;
	gGame->HandleInput();
	EXPECT_EQ(moved, gGame->hud->offset_x);
	gKeyJumpToAction = 0;
}

TEST_F(HudTest, ASliderDragWithoutMovingAndARepeatedMinimapClickDoNothingAgain) {
	StartGame(64);
	Hud& hud = *gGame->hud;
	PointAt(80, 280);
	hud.CheckSliderAndMinimapClick();
	const int zoom = hud.zoom;
	EXPECT_LT(zoom, 64);
	hud.zoom = 40;
	hud.CheckSliderAndMinimapClick();  // the same x: no new step
	EXPECT_EQ(40, hud.zoom);
	hud.zoom = 64;
	PointAt(60, 400);
	hud.CheckSliderAndMinimapClick();
	const int x = hud.offset_x;
	hud.offset_x = 0;
	hud.CheckSliderAndMinimapClick();  // the same point again
	EXPECT_EQ(0, hud.offset_x);
	EXPECT_GT(x, 0);
}

}  // namespace
