// The HUD of the game screen headless: zoom and scrolling limits, the edge zones, the
// rescaled picture sizes, the minimap's sampling on a padded surface, the status line's
// redraw rule, the message list's ageing and the landing's edge cases.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/key_bindings.h"
#include "core/settings.h"
#include "game/game.h"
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

TEST_F(HudTest, TheStatusLineRedrawsOnlyWhenTheFieldChanges) {
	StartGame(64);
	SDL_Surface* const saved_hud = gGraphics.hud;
	SDL_Surface* const saved_sheet = gGraphics.hud_stuff;
	SDL_Surface* const frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	SDL_Surface* const sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	SDL_FillRect(sheet, nullptr, 0x123456);
	gGraphics.hud = frame;
	gGraphics.hud_stuff = sheet;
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
	gGraphics.hud = saved_hud;
	gGraphics.hud_stuff = saved_sheet;
	SDL_FreeSurface(frame);
	SDL_FreeSurface(sheet);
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
	// A map of water has no landing field: the search ends with nothing placed.
	EndGame();
	StartGame(16);
	for (int i = 0; i < 16 * 16; i++) map->terrain[i] = T_WATER;
	gGame->MakeLanding(8, 8, players[0], &units, true);
	EXPECT_EQ(nullptr, players[0]->vehicles);
	EXPECT_EQ(nullptr, players[0]->buildings);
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
