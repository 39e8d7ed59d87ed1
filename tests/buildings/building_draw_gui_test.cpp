// Buildings on the map view by pixel: connectors and their stubs, the fade-in, damage
// smoke, bars, value symbols and numbers.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "game/effects.h"
#include "game/unit_drawing.h"
#include "tests/game/map_view_fixture.h"
#include "units/buildings/building.h"
#include "world/base.h"

namespace {

// Each test draws into the screen buffer and reads single pixels back. The test pictures are plain
// colours with the type or cell added, so one pixel tells which picture landed there: kBuilding +
// B_SMALL, or kConnector + 1 for the first stub cell.
class BuildingDrawGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		StartScreenGame(16);
		SeeAll(players[0]);
	}
	/// The screen rectangle of the building's field.
	SDL_Rect RectOf(const Building& b) const {
		// The rectangle is 64x64 at full zoom even for a 2x2 building. The casts are needed
		// because SDL_Rect holds 16-bit positions and braces refuse a narrowing from int.
		return SDL_Rect{Sint16(ScreenX(b.posX)), Sint16(ScreenY(b.posY)), 64, 64};
	}
	/// The connectors of a building as a string of 0 and 1.
	static std::string Connectors(const Building& b) {
		std::string flags;
		for (const bool c : b.connectors) flags += c ? '1' : '0';
		return flags;
	}
};

// A connector depends on the neighbour's owner, its type and its place on the map, so each of
// these is broken once before a valid neighbour is built.
TEST_F(BuildingDrawGuiTest, ConnectorsNeedAnOwnConnectedNeighbourOnTheMap) {
	// On a 16-field map this is offset 3 * 16 + 15 = 63 and the next building stands at 4 * 16 =
	// 64, so a plain offset + 1 without an edge check would join them.
	Building* const east_edge = Build(B_SMALL, 15, 3);
	Build(B_SMALL, 0, 4);  // the field after the edge field in memory
	EXPECT_EQ("00000000", Connectors(*east_edge)) << "no east connector across the edge";
	Building* const centre = Build(B_SMALL, 6, 6);
	Build(B_SMALL, 7, 6, 1);  // another owner
	Build(B_ROAD, 6, 7);      // no sub-base
	EXPECT_EQ("00000000", Connectors(*centre));
	Build(B_SMALL, 5, 6);
	// The centre was built before this neighbour, so its connectors are worked out again before
	// they are read.
	CheckNeighbours(centre, map);
	EXPECT_EQ("00010000", Connectors(*centre)) << "west";
	// Each of the eight sides of a 2x2 building.
	const struct { int x, y; const char* flags; } sides[] = {{10, 9, "10000000"}, {11, 9, "00001000"},
		{12, 10, "01000000"}, {12, 11, "00000100"}, {10, 12, "00100000"}, {11, 12, "00000010"},
		{9, 10, "00010000"}, {9, 11, "00000001"}};
	Building* const big = Build(B_BIG, 10, 10);
	for (const auto& side : sides) {
		Building* const neighbour = Build(B_SMALL, side.x, side.y);
		CheckNeighbours(big, map);
		EXPECT_EQ(side.flags, Connectors(*big)) << side.x << "," << side.y;
		// The neighbour has to go before the next pass, or its flag would still be set beside the
		// new one.
		engine->DestroyObject(Offset(side.x, side.y), false);
		(void)neighbour;
	}
}

TEST_F(BuildingDrawGuiTest, StubsGoToTheirCellsAndFields) {
	Building* const small = Build(B_SMALL, 2, 2);
	Building* const big = Build(B_BIG, 4, 2);
	// The cell is connector % 4 + 1, so connectors 2 and 6 both use cell 3. On the big building dx
	// and dy pick the field that gets the stub: 6 goes to the lower right one at 64, 64.
	const struct { Building* b; int connector, cell, dx, dy; } cases[] = {
		{small, 0, 1, 0, 0}, {small, 1, 2, 0, 0}, {small, 2, 3, 0, 0}, {small, 3, 4, 0, 0},
		{big, 0, 1, 0, 0}, {big, 4, 1, 64, 0}, {big, 1, 2, 64, 0}, {big, 5, 2, 64, 64},
		{big, 2, 3, 0, 64}, {big, 6, 3, 64, 64}, {big, 3, 4, 0, 0}, {big, 7, 4, 0, 64}};
	for (const auto& c : cases) {
		// The flags are set by hand, one at a time, so that a pixel can only come from the stub
		// under test.
		std::memset(c.b->connectors, 0, sizeof c.b->connectors);
		c.b->connectors[c.connector] = true;
		Clear();
		c.b->DrawConnectors(300, 100);
		EXPECT_EQ(paint::kConnector + Uint32(c.cell), BufferPixel(300 + c.dx + 5, 100 + c.dy + 5)) << c.connector;
		// Both offsets are flipped for the big building, so the field diagonally opposite the stub
		// is read; it must stay black. For connector 4 at 64, 0 that is the field at 0, 64.
		const int other_dx = c.dx == 0 && c.b == big ? 64 : 0;
		if (c.b == big) {
			EXPECT_EQ(paint::kBlack, BufferPixel(300 + other_dx + 5, 100 + (c.dy == 0 ? 64 : 0) + 5)) << c.connector;
		}
	}
}

TEST_F(BuildingDrawGuiTest, ANewBuildingFadesInAndShowsItsStubsOnlyAfterwards) {
	gSettings.EnableAlphaEffects = true;
	Build(B_SMALL, 3, 2);
	Building* const fresh = Build(B_SMALL, 3, 3, 0, false);
	ASSERT_TRUE(fresh->connectors[0]);
	std::vector<int> alphas;
	for (int tick = 0; tick < 11; tick++) {
		// The value is noted before the drawing that changes it. It grows by 25 a tick from 10 to
		// 235; the next step would pass 255, so the fade ends and alpha becomes 0, which stands
		// for a finished building.
		alphas.push_back(fresh->alpha);
		Clear();
		// The tick flag is up for this one call only, so each pass advances the fade by exactly
		// one step.
		gTimer50ms = true;
		fresh->Draw(RectOf(*fresh));
		gTimer50ms = false;
		if (fresh->alpha != 0) {
			EXPECT_NE(paint::kConnector + 1, At(3, 3, 20, 0)) << "no stub while fading, alpha " << fresh->alpha;
		}
	}
	EXPECT_EQ(std::vector<int>({10, 35, 60, 85, 110, 135, 160, 185, 210, 235, 0}), alphas);
	Clear();
	fresh->Draw(RectOf(*fresh));
	EXPECT_EQ(paint::kConnector + 1, At(3, 3, 20, 0)) << "the north stub once it stands";
	EXPECT_EQ(paint::kBuilding + B_SMALL, At(3, 3, 2, 4));
	// Without alpha effects a new building stands at once, stubs and all.
	gSettings.EnableAlphaEffects = false;
	Building* const other = Build(B_SMALL, 4, 2, 0, false);
	Clear();
	other->Draw(RectOf(*other));
	EXPECT_EQ(0, other->alpha);
	EXPECT_EQ(paint::kBuilding + B_SMALL, At(4, 2, 2, 4));
	EXPECT_EQ(paint::kConnector + 4, At(4, 2, 20, 0)) << "its west stub";
}

TEST_F(BuildingDrawGuiTest, DamageSmokeGrowsWithTheDamageAndOnlyWhereSeen) {
	gSettings.EnableDamageEffects = true;
	Building* const big = Build(B_BIG, 2, 2);
	big->data.hit_points = 2;  // 20 % of 10
	// Smoke offsets are pixels from the building's upper left corner. Fixed values make the effect
	// positions exact: the first starts at x 2 * 64 + 10 = 138, the second at 2 * 64 + 70 = 198.
	big->smoke_x = 10, big->smoke_y = 12, big->smoke_x2 = 70, big->smoke_y2 = 80;
	Building* const small = Build(B_SMALL, 6, 2, 1);
	small->data.hit_points = 5;
	// This undoes SeeAll. The player's own big building must smoke all the same, while the enemy's
	// needs its field in the scan map.
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	gTimer100ms = true;
	big->Draw(RectOf(*big));
	small->Draw(RectOf(*small));
	gTimer100ms = false;
	ASSERT_EQ(2, gGame->effects_top.count) << "the enemy's building out of sight smokes unseen";
	const Effect* const first = gGame->effects_top.Get(0);
	const Effect* const second = gGame->effects_top.Get(1);
	EXPECT_EQ(FX_DARK_SMOKE, first->type);
	EXPECT_EQ(160, first->param);
	EXPECT_EQ(2 * 64 + 10, first->x);
	EXPECT_EQ(2 * 64 + 12, first->y);
	// The big building sends up two smokes, the second 50 weaker than the first: 160 and 110 at 2
	// of 10 hit points. The small one adds a single smoke, of 100 at 5 of 10.
	EXPECT_EQ(110, second->param);
	EXPECT_EQ(2 * 64 + 70, second->x);
	players[0]->scan_map[Offset(6, 2)] = 1;
	gTimer100ms = true;
	small->Draw(RectOf(*small));
	gTimer100ms = false;
	ASSERT_EQ(3, gGame->effects_top.count);
	EXPECT_EQ(100, gGame->effects_top.Get(2)->param);
	// No smoke between the ticks, nor with the setting off.
	small->Draw(RectOf(*small));
	gSettings.EnableDamageEffects = false;
	gTimer100ms = true;
	small->Draw(RectOf(*small));
	gTimer100ms = false;
	EXPECT_EQ(3, gGame->effects_top.count);
}

TEST_F(BuildingDrawGuiTest, BarsAtFullAndSmallestZoom) {
	Building* const b = Build(B_SMALL, 1, 1);
	b->data.max_ammo = 10;
	// The inside of the bar is the zoom less a border pixel at each end: 62 at zoom 64, so 5 of 10
	// fills 31 and 2 of 10 fills 12, the fraction dropped. Its height is 64 / 6 - 2 = 8; at zoom 5
	// that would fall below zero, and one row must still show.
	const struct { int zoom, hp, ammo, inner_h, hp_width; Uint32 hp_colour; } cases[] = {
		{64, 10, 10, 8, 62, 0x04AE04}, {64, 5, 3, 8, 31, 0xDBDE00}, {64, 2, 0, 8, 12, 0xE60000},
		{5, 10, 10, 1, 3, 0x04AE04}};
	for (const auto& c : cases) {
		gGame->hud->zoom = c.zoom;
		b->data.hit_points = c.hp;
		b->data.ammo = c.ammo;
		Clear();
		b->DrawHitpointBar();
		b->DrawAmmoBar();
		const int x = b->GetScreenPosX();
		const int y = b->GetScreenPosY();
		const int h = c.zoom / 6;
		EXPECT_EQ(c.hp_colour, BufferPixel(x + 1, y + 1)) << c.zoom << " " << c.hp;
		EXPECT_EQ(c.hp_colour, BufferPixel(x + c.hp_width, y + c.inner_h)) << c.zoom << " " << c.hp;
		EXPECT_EQ(paint::kBlack, BufferPixel(x + c.hp_width + 1, y + 1)) << c.zoom << " " << c.hp;
		EXPECT_EQ(paint::kBlack, BufferPixel(x + 1, y + c.inner_h + 1)) << c.zoom;
		// The ammunition bar lies along the field's lower edge, with its first inner row at 64 -
		// 10 + 1 = 55. At zoom 5 h is 0, so the formula finds no row there.
		if (c.zoom == 64) {
			EXPECT_EQ(c.ammo > 0 ? BarColour(c.ammo, 10) : paint::kBlack, BufferPixel(x + 1, y + 64 - h + 1));
		}
	}
	// A type without ammunition draws an empty frame.
	gGame->hud->zoom = 64;
	// A maximum of 0 must not be divided by; the frame is still drawn, with nothing in it.
	b->data.max_ammo = 0;
	Clear();
	b->DrawAmmoBar();
	EXPECT_EQ(paint::kBlack, BufferPixel(b->GetScreenPosX() + 1, b->GetScreenPosY() + 64 - 10 + 1));
}

TEST_F(BuildingDrawGuiTest, SymbolsSqueezeIntoTheirWidth) {
	gGraphics.hud_stuff = Solid(300, 120, 0x101010);
	SDL_Rect filled = {0, 98, 7, 7}, empty = {7, 98, 7, 7};
	SDL_FillRect(gGraphics.hud_stuff, &filled, 0x00A000);
	SDL_FillRect(gGraphics.hud_stuff, &empty, 0xA00000);
	SDL_Surface* const target = Solid(200, 20, 0);
	// The values 10 of 40 come out as 5 filled symbols of 20. In a width of 100 they stand 100 /
	// 20 = 5 apart, so each 7-pixel symbol is overlapped by the next and only the last, from 95 to
	// 101, shows whole.
	Building::DrawSymbols(0, 0, 5, 100, 10, 40, target);
	for (int i = 0; i < 20; i++) {
		EXPECT_EQ(i < 5 ? 0x00A000u : 0xA00000u, RgbAt(target, i * 5, 6)) << "symbol " << i;
	}
	EXPECT_EQ(0xA00000u, RgbAt(target, 19 * 5 + 6, 6)) << "the last one at full width";
	EXPECT_EQ(0u, RgbAt(target, 19 * 5 + 7, 6));
	// No room, or an unknown kind, draws nothing and returns.
	SDL_FillRect(target, nullptr, 0);
	Building::DrawSymbols(0, 0, 5, 0, 10, 40, target);
	Building::DrawSymbols(0, 0, 5, -5, 10, 40, target);
	Building::DrawSymbols(12, 0, 5, 100, 10, 40, target);
	EXPECT_EQ(0u, RgbAt(target, 0, 6));
}

TEST_F(BuildingDrawGuiTest, NumberColourFollowsTheShareLeft) {
	if (!std::filesystem::exists(std::string(ORV_TREE_DIR) + "/fonts/latin_normal.pcx")) GTEST_SKIP() << "no tree";
	FontSet* const saved = gFontSet;
	gSettings.fonts_path = std::string(ORV_TREE_DIR) + "/fonts";
	gFontSet = new FontSet();
	// The three values lie either side of the colour changes: 16 of 30 is just over half, 10 is a
	// third, and 7 is just under a quarter.
	const struct { int value; int font; } cases[] = {{10, FONT_SMALL_YELLOW}, {16, FONT_SMALL_GREEN}, {7, FONT_SMALL_RED}};
	for (const auto& c : cases) {
		SDL_Surface* const drawn = Solid(100, 20, 0);
		SDL_Surface* const expected = Solid(100, 20, 0);
		Building::DrawNumber(50, 5, c.value, 30, drawn);
		gFontSet->ShowTextCentered(50, 5, std::to_string(c.value) + "/30", c.font, expected);
		EXPECT_EQ(0, std::memcmp(drawn->pixels, expected->pixels, size_t(drawn->pitch * drawn->h))) << c.value;
		// The same text in white must differ. Without this check two blank surfaces would compare
		// equal and the test would pass with nothing drawn.
		SDL_FillRect(expected, nullptr, 0);
		gFontSet->ShowTextCentered(50, 5, std::to_string(c.value) + "/30", FONT_SMALL_WHITE, expected);
		EXPECT_NE(0, std::memcmp(drawn->pixels, expected->pixels, size_t(drawn->pitch * drawn->h))) << c.value;
	}
	delete gFontSet;
	// The font set is global, so the previous one is put back for later tests. The loop uses
	// EXPECT, which lets a mismatch still reach this line.
	gFontSet = saved;
}

TEST_F(BuildingDrawGuiTest, RubbleAndAnEnemyMineUntilDetected) {
	gGame->AddDirt(2, 2, 5, false);
	// The newest rubble is at the head of the list, so its picture must be set before the next
	// AddDirt puts another in front.
	gGame->dirt->dirt_typ = 2;
	gGame->AddDirt(4, 2, 5, true);
	gGame->dirt->dirt_typ = 1;
	Building* const mine = Build(B_MINE, 6, 2, 1);
	mine->detected = false;
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kRubble + 2, At(2, 2));
	// Big rubble starts at 4, 2 and covers 2x2 fields, so its lower right field is read. The added
	// 0x10 marks the big pictures.
	EXPECT_EQ(paint::kRubble + 0x10 + 1, At(5, 3));
	EXPECT_EQ(paint::kLand, At(6, 2));
	mine->detected = true;
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kBuilding + B_MINE, At(6, 2));
}

}  // namespace

namespace {

TEST_F(BuildingDrawGuiTest, AWorkingBuildingPulsesOnTheTicks) {
	gSettings.EnableAnimations = true;
	BType(B_SMALL)->eff = Solid(64, 64, 0xF0F0F0);
	SDL_SetAlpha(BType(B_SMALL)->eff, SDL_SRCALPHA, 10);
	Building* const b = Build(B_SMALL, 2, 2);
	b->data.power_on_animation = 1;
	b->is_working = true;
	b->effect_alpha = 200;
	b->effect_rising = true;
	std::vector<int> alphas;
	for (int i = 0; i < 6; i++) {
		gTimer50ms = true;
		b->Draw(RectOf(*b));
		gTimer50ms = false;
		alphas.push_back(b->effect_alpha);
	}
	// The first tick carries 200 past 220, which sets the pulse to 255 and turns it downwards;
	// each later tick takes off 30.
	EXPECT_EQ(std::vector<int>({255, 225, 195, 165, 135, 105}), alphas) << "above 220 it peaks and falls";
	// At its peak the pulse is opaque, whatever alpha its picture was loaded with.
	b->effect_alpha = 255;
	b->Draw(RectOf(*b));
	EXPECT_EQ(0xF0F0F0u, At(2, 2, 10, 10));
	// The picture belongs to the type and is shared by its buildings, so an alpha left changed by
	// one drawing would show in the next.
	EXPECT_EQ(10, BType(B_SMALL)->eff->format->alpha) << "the picture keeps its own alpha";
	// No pulse between the ticks, nor while idle.
	b->Draw(RectOf(*b));
	EXPECT_EQ(255, b->effect_alpha);
	b->is_working = false;
	b->data.uses_energy = 1;
	gTimer50ms = true;
	b->Draw(RectOf(*b));
	gTimer50ms = false;
	EXPECT_EQ(255, b->effect_alpha);
}

TEST_F(BuildingDrawGuiTest, ColourFrameSelectionAndAWaitingVehicle) {
	Building* const b = Build(B_BIG, 2, 2);
	gGame->hud->colour = 1;
	b->selected = true;
	gGame->blink_colour = 0xFEFEFE;
	// A new list item with nothing set counts as finished, which is enough to make the building
	// show a waiting vehicle.
	b->build_list = new PointerList<BuildListItem>();
	b->build_list->Add(new BuildListItem());
	gGame->anim_tick = 2;
	b->Draw(RectOf(*b));
	const int x = ScreenX(2), y = ScreenY(2);
	EXPECT_EQ(0xFEFEFEu, BufferPixel(x + 1, y + 1)) << "selection corner";
	EXPECT_EQ(0xFEFEFEu, BufferPixel(x + 1 + 31, y + 1)) << "128 / 4 long";
	EXPECT_EQ(paint::kRed, BufferPixel(x + 1 + 40, y + 1)) << "the owner's colour frame";
	EXPECT_EQ(paint::kRed, BufferPixel(x + 1 + 125, y + 60));
	// The waiting frame lies one pixel inside the colour frame, and its green darkens with the
	// tick: at tick 2 it is 0x00FF00 - 0x2000 = 0x00DF00.
	EXPECT_EQ(0x00FF00u - 2 * 0x1000, BufferPixel(x + 2 + 40, y + 2)) << "the finished vehicle waits";
	EXPECT_EQ(0x00FF00u - 2 * 0x1000, BufferPixel(x + 2, y + 2 + 123));
}

}  // namespace

namespace {

TEST_F(BuildingDrawGuiTest, FramesFollowTheTickWhenAnimatedElseTheTurret) {
	BType(B_SMALL)->img = Strip(64, 4, 0x500000, 0x10);
	Building* const b = Build(B_SMALL, 2, 2);
	b->data.frame_count = 4;
	b->dir = 3;
	for (const bool animated : {false, true}) {
		b->data.cycles_frames = animated;
		// Animations are on in both passes, so cycles_frames alone decides: without it the frame
		// stays at dir, 3; with it ticks 4 and 5 wrap round to frames 0 and 1.
		gSettings.EnableAnimations = true;
		for (uint32_t tick = 0; tick < 6; tick++) {
			gGame->anim_tick = tick;
			b->Draw(RectOf(*b));
			const Uint32 frame = animated ? tick % 4 : 3;
			EXPECT_EQ(0x500000u + frame * 0x10, At(2, 2, 10, 10)) << animated << " tick " << tick;
		}
	}
	// Still set to cycle, the building would show frame 1 at tick 1, 0x500010. Disabled, it falls
	// back to the frame of its dir, 3, which is 0x500030.
	b->disabled = 2;
	gGame->anim_tick = 1;
	b->Draw(RectOf(*b));
	EXPECT_EQ(0x500030u, At(2, 2, 10, 10)) << "a disabled building stands still";
}

}  // namespace
