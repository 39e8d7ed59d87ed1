// Vehicles on the map view by pixel: screen position, bars, centring, stealth, sites and
// their marks, the fade-in, path arrows and the attack cursor's damage preview.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "game/unit_drawing.h"
#include "tests/game/map_view_fixture.h"
#include "world/move_job.h"
#include "world/path_finder.h"

namespace {

// Base colours of the two arrow sets, green for set 0 and blue for set 1. MakeArrows adds the
// direction to the lowest byte, so one pixel tells both set and direction: the blue arrow of
// direction 4 is 0x0000D4.
const Uint32 kArrowColour[2] = {0x00D000, 0x0000D0};

// Draws on a 16-field map that player 0 sees whole. The arrow table is a program global, so its
// pointers are saved before a test replaces them and put back before the base class tears down.
class VehicleDrawGuiTest : public MapViewTest {
protected:
	void SetUp() override {
		MapViewTest::SetUp();
		std::memcpy(saved_arrows, gPathArrows, sizeof saved_arrows);
		StartScreenGame(16);
		SeeAll(players[0]);
	}
	void TearDown() override {
		std::memcpy(gPathArrows, saved_arrows, sizeof saved_arrows);
		MapViewTest::TearDown();
	}
	/// Arrow pictures at the zoom: set s, direction d in kArrowColour[s] + d.
	void MakeArrows(int zoom) {
		for (int s = 0; s < 2; s++) {
			for (int d = 0; d < kPathArrowDirections; d++) {
				// Only the slot of this zoom's size is replaced, so a test must draw its path at
				// the zoom it passed here.
				gPathArrows[s][d][PathArrowIndex(zoom)] = Solid(zoom, zoom, kArrowColour[s] + Uint32(d));
			}
		}
	}
	/// Draws the vehicle at its field as the map view does.
	void DrawAt(Vehicle* v) { v->Draw(ScreenX(v->posX), ScreenY(v->posY)); }
	// Must keep the exact shape of gPathArrows: both copies take their length from this array.
	SDL_Surface* saved_arrows[2][kPathArrowDirections][kPathArrowSizes] = {};
};

TEST_F(VehicleDrawGuiTest, ScreenPositionAndBarsAtEachZoom) {
	Vehicle* const tank = Drive(V_TANK, 3, 2);
	tank->offX = 32;
	// Opposite signs on the two axes, so that an offset applied the wrong way round shows up in
	// the position.
	tank->offY = -16;
	tank->data.max_ammo = 10;
	tank->data.ammo = 4;
	// outer_h is zoom / 6 in whole pixels (64 gives 10, 17 gives 2). inner_h is two less for the
	// frame's edges, but at zoom 5, where the frame has no height at all, the fill still gets one
	// row.
	const struct { int zoom, outer_h, inner_h; } cases[] = {{5, 0, 1}, {12, 2, 0}, {17, 2, 0}, {64, 10, 8}};
	for (const auto& c : cases) {
		gGame->hud->zoom = c.zoom;
		gGame->hud->offset_x = 70;
		gGame->hud->offset_y = 10;
		const double scale = 64.0 / c.zoom;
		// The offset inside the field counts against the scroll offset, and the difference is
		// scaled and cut to whole pixels once. At zoom 5 the scale is 12.8, so 38 / 12.8 becomes 2
		// and x is 15 + 180 - 2 = 193.
		EXPECT_EQ(c.zoom * 3 + 180 - int((70 - 32) / scale), tank->GetScreenPosX()) << c.zoom;
		EXPECT_EQ(c.zoom * 2 + 18 - int((10 + 16) / scale), tank->GetScreenPosY()) << c.zoom;
		Clear();
		// Grey tells pixels the bars left alone from the black of their frame.
		SDL_FillRect(gBuffer, nullptr, 0x777777);
		tank->DrawHitpointBar();
		tank->DrawAmmoBar();
		const int x = tank->GetScreenPosX();
		const int y = tank->GetScreenPosY();
		// With 20 of 20 hit points the fill takes the whole inside of the frame: at zoom 64 it is
		// 62 pixels, from x + 1 to x + 62, in the rows y + 1 to y + 8.
		const int width = int((c.zoom - 2) / 20.0 * 20);
		// The frame is black where it has height, the bar green for full hit points.
		EXPECT_EQ(c.outer_h > 0 ? 0u : 0x777777u, BufferPixel(x + c.zoom - 1, y)) << c.zoom;
		EXPECT_EQ(c.inner_h > 0 ? 0x04AE04u : c.outer_h > 1 ? 0u : 0x777777u, BufferPixel(x + 1, y + 1)) << c.zoom;
		if (c.inner_h > 0) {
			EXPECT_EQ(0x04AE04u, BufferPixel(x + width, y + c.inner_h)) << c.zoom;
			EXPECT_NE(0x04AE04u, BufferPixel(x + width, y + c.inner_h + 1)) << c.zoom;
		}
		// The ammo bar stands on the field's lower edge, its own height up: at zoom 64 it starts
		// 54 rows below the top.
		const int ammo_y = y + c.zoom - c.zoom / 6;
		EXPECT_EQ(c.inner_h > 0 ? 0xDBDE00u : c.outer_h > 1 ? 0u : 0x777777u, BufferPixel(x + 1, ammo_y + 1))
			<< c.zoom << " 4 of 10 is yellow";
	}
}

TEST_F(VehicleDrawGuiTest, CentrePutsTheVehicleMidView) {
	Vehicle* const tank = Drive(V_TANK, 8, 9);
	gGame->hud->zoom = 64;
	// Cleared first, so the check at the end proves that Center itself asks for a new map drawing.
	gGame->map_dirty = false;
	tank->Center();
	// An offset of 320 puts the middle of the view, 224 pixels further on, at 544 = 8 * 64 + 32,
	// the centre of field 8.
	EXPECT_EQ(8 * 64 - 224 + 32, gGame->hud->offset_x);
	EXPECT_EQ(9 * 64 - 224 + 32, gGame->hud->offset_y);
	EXPECT_TRUE(gGame->map_dirty);
}

TEST_F(VehicleDrawGuiTest, StealthUnitsShowOnlyWhereTheViewerDetectsThem) {
	for (int x = 0; x < 16; x++) SetTerrain(x, 4, T_WATER);
	SetTerrain(5, 4, T_COAST);
	Vehicle* const sub = Drive(V_BOAT, 2, 4, 1);
	sub->data.stealth_b = 1;
	Vehicle* const coast_sub = Drive(V_BOAT, 5, 4, 1);
	coast_sub->data.stealth_b = 1;
	Vehicle* const spy = Drive(V_TANK, 2, 2, 1);
	spy->data.stealth_a = 1;
	// With both detection maps of the viewer empty, the first drawing can show a stealth unit only
	// because of its terrain. The second differs by one override and one detected field.
	std::memset(players[0]->detect_map_a, 0, size_t(players[0]->map_size));
	std::memset(players[0]->detect_map_b, 0, size_t(players[0]->map_size));
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kWater, At(2, 4)) << "a submarine on pure water out of detection";
	EXPECT_EQ(paint::kVehicle + V_BOAT, At(5, 4)) << "on the coast it shows";
	EXPECT_EQ(paint::kLand, At(2, 2));
	EXPECT_FALSE(sub->detected);
	// The override alone must reveal this unit, as its field in detect_map_a stays 0.
	spy->detection_override = 1;
	players[0]->detect_map_b[Offset(2, 4)] = 1;
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kVehicle + V_TANK, At(2, 2)) << "a revealed infiltrator";
	EXPECT_TRUE(sub->detected);
	// A detected submarine on pure water is drawn see-through.
	EXPECT_NE(paint::kVehicle + V_BOAT, At(2, 4));
	// Neither the plain boat colour nor plain water, so the pixel must be a mix of both.
	EXPECT_NE(paint::kWater, At(2, 4));
}

TEST_F(VehicleDrawGuiTest, ABigSiteHasLongSelectionMarksAndAFinishedFrame) {
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 2, 2);
	// Four frames of 128 pixels, each one colour step above the last, so the pixel value names the
	// frame: frame 3 is 0x305033.
	VType(V_BIG_CONSTRUCTOR)->build = Strip(128, 4, 0x305030, 1);
	builder->is_building = 1;
	// Building with no rounds left is what makes the site count as finished and brings up the
	// blinking frame.
	builder->build_rounds = 0;
	builder->dir = 5;
	builder->selected = 1;
	gGame->blink_colour = 0xFFFFFF;
	gGame->anim_tick = 3;
	DrawAt(builder);
	EXPECT_EQ(0, builder->dir) << "a 2x2 builder faces north at once";
	const int x = ScreenX(2) + 1, y = ScreenY(2) + 1;
	EXPECT_EQ(0xFFFFFFu, BufferPixel(x + 31, y)) << "a 32-pixel mark";
	EXPECT_NE(0xFFFFFFu, BufferPixel(x + 32, y));
	EXPECT_EQ(0xFFFFFFu, BufferPixel(x + 128 - 2, y + 31));
	// The green falls by 0x1000 per animation tick; at tick 3 it is 0x00CF00.
	EXPECT_EQ(0x00FF00u - 3 * 0x1000, BufferPixel(ScreenX(2) + 3, ScreenY(2) + 40)) << "the finished frame blinks";
	EXPECT_EQ(0x305033u, BufferPixel(ScreenX(2) + 40, ScreenY(2) + 40)) << "frame anim_tick mod 4";
	// The shadow is the same one frame of its strip.
	gSettings.EnableShadows = true;
	VType(V_BIG_CONSTRUCTOR)->build_shw = Strip(128, 4, 0x0A0A0A, 1);
	Clear();
	DrawAt(builder);
	// The second frame of the strip would begin 128 pixels from the site's left edge, so drawing
	// the whole strip would tint this pixel.
	EXPECT_EQ(paint::kBlack, BufferPixel(ScreenX(2) + 130, ScreenY(2) + 40)) << "no other frames beside the site";
	// A site whose picture is missing draws no body and does not fail.
	VType(V_BIG_CONSTRUCTOR)->build = nullptr;
	DrawAt(builder);
}

TEST_F(VehicleDrawGuiTest, AShiftedBigBuilderKeepsTheMarksAndFrameOfItsSquare) {
	// Shifted by the other computer it is drawn as a vehicle, but selected it is still the
	// builder of the whole square.
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 2, 2);
	builder->is_building = 1;
	// Rounds are still left, so no finished frame mixes with the marks and the owner frame.
	builder->build_rounds = 2;
	builder->build_override = 1;
	builder->selected = 1;
	gGame->blink_colour = 0xFFFFFF;
	gGame->hud->colour = 1;
	DrawAt(builder);
	const int x = ScreenX(2) + 1, y = ScreenY(2) + 1;
	EXPECT_EQ(0xFFFFFFu, BufferPixel(x + 31, y)) << "a 32-pixel mark";
	EXPECT_EQ(0xFFFFFFu, BufferPixel(x + 128 - 2, y + 31)) << "the far corner of the square";
	// A one-field mark would be 16 pixels long and have its right corner here, 64 pixels from the
	// left edge instead of 128.
	EXPECT_NE(0xFFFFFFu, BufferPixel(x + 64 - 2, y + 15)) << "no one-field mark";
	// Row 70 lies below the first field and between the selection marks, so only a frame two
	// fields high can colour it.
	EXPECT_EQ(paint::kRed, BufferPixel(x, y + 70)) << "the owner frame runs down the square";
	EXPECT_EQ(paint::kRed, BufferPixel(x + 70, y + 125)) << "and along its bottom";
}

TEST_F(VehicleDrawGuiTest, ASmallBuilderTurnsNorthOneStepPerTick) {
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 2, 2);
	builder->is_building = 1;
	builder->dir = 5;
	std::vector<int> dirs;
	for (int i = 0; i < 4; i++) {
		// This extra draw would add a second step per round if turning did not wait for the tick.
		// Directions wrap after 7, so 5 goes through 6 and 7 to 0 and stays there.
		DrawAt(builder);  // no tick, no turn
		gTimer50ms = true;
		DrawAt(builder);
		gTimer50ms = false;
		dirs.push_back(builder->dir);
	}
	EXPECT_EQ(std::vector<int>({6, 7, 0, 0}), dirs);
}

TEST_F(VehicleDrawGuiTest, FadeInOnlyOnTicksAndOpaqueWithoutAlphaEffects) {
	Vehicle* const fresh = Drive(V_TANK, 2, 2, 0, false);
	// A unit that has just appeared starts at 10 and gains 25 per tick, but only while alpha
	// effects are on: one tick later it is 35.
	EXPECT_EQ(10, fresh->fade_alpha);
	DrawAt(fresh);
	EXPECT_EQ(paint::kVehicle + V_TANK, At(2, 2)) << "opaque without alpha effects";
	EXPECT_EQ(10, fresh->fade_alpha);
	gSettings.EnableAlphaEffects = true;
	gTimer50ms = false;
	DrawAt(fresh);
	EXPECT_EQ(10, fresh->fade_alpha) << "no tick, no change";
	gTimer50ms = true;
	DrawAt(fresh);
	gTimer50ms = false;
	EXPECT_EQ(35, fresh->fade_alpha);
}

TEST_F(VehicleDrawGuiTest, APathIsBlueWhereATurnsMovementEnds) {
	MakeArrows(64);
	Vehicle* const tank = Drive(V_TANK, 0, 1);
	MoveJob job(map, Offset(0, 1), Offset(5, 1), false);
	ASSERT_TRUE(job.waypoints);
	int count = 0;
	for (Waypoint* w = job.waypoints; w; w = w->next) {
		// A fixed cost makes the turn ends depend on the speed values alone, not on terrain or
		// unit type. The six waypoints include the tank's own field.
		w->cost = 2;
		count++;
	}
	ASSERT_EQ(6, count);
	// Each field after the first costs 2. With 4 points now, fields 1 and 2 are paid and field 2
	// is blue; the next turn's 8 points would reach past the end. The last field is blue only when
	// the points come out even: in the second case 4 + 2 saved reach field 3 and 4 more end
	// exactly on field 5, while the third case arrives with one point over.
	const struct { int speed, saved, max_speed; std::vector<bool> blue; } cases[] = {
		{4, 0, 8, {false, false, true, false, false, false}},
		// No points now: blue on its own field, then where the next turns end.
		{0, 2, 4, {true, false, false, true, false, true}},
		// Three points a turn pay one field and carry one: each field ends a turn.
		{2, 1, 2, {false, true, true, true, true, false}},
	};
	for (const auto& c : cases) {
		tank->data.speed = c.speed;
		tank->data.max_speed = c.max_speed;
		job.saved_speed = c.saved;
		Clear();
		tank->DrawPath();
		for (int i = 0; i < 6; i++) {
			const Uint32 east = 4;  // keypad 6
			EXPECT_EQ(kArrowColour[c.blue[size_t(i)] ? 1 : 0] + east, At(i, 1)) << c.speed << " waypoint " << i;
		}
	}
	// The job is local to this test, so the tank must not keep a pointer to it.
	tank->mjob = nullptr;
	// A build path: blue arrows all one way, also where the path bends.
	Vehicle* const builder = Drive(V_CONSTRUCTOR, 1, 3);
	builder->build_path = 1;
	builder->bandx = 4;
	builder->bandy = 5;
	Clear();
	builder->DrawPath();
	// The path runs diagonally until the row is reached, then straight: from 1, 3 to 4, 5 it takes
	// two diagonal steps and one east. Field 2, 3 would be covered if it went straight first.
	const int fields[][2] = {{1, 3}, {2, 4}, {3, 5}, {4, 5}};
	for (const auto& f : fields) EXPECT_EQ(kArrowColour[1] + 4, At(f[0], f[1])) << f[0] << "," << f[1];
	EXPECT_EQ(paint::kBlack, At(5, 5));
	EXPECT_EQ(paint::kBlack, At(2, 3));
}

TEST_F(VehicleDrawGuiTest, AttackCursorShowsTheHitPointsAfterTheShot) {
	gGraphics.attack = Solid(36, 32, 0x123456);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	Vehicle* const target = Drive(V_TANK, 3, 2, 1);  // 20 hit points, armour 2
	Building* const building = Build(B_SMALL, 5, 5, 1);
	// Counts exact colours over the 35 bar pixels and returns them as green, red, black: hit
	// points left, hit points lost to the shot, and those already missing.
	auto widths = [&]() {
		int green = 0, red = 0, black = 0;
		for (int x = 1; x < 36; x++) {
			const Uint32 p = RgbAt(gGraphics.attack, x, 30);
			green += p == 0x00FF00, red += p == 0xFF0000, black += p == 0;
		}
		return std::vector<int>({green, red, black});
	};
	// Armour is taken off the damage, and the widths are cut to whole pixels. 8 - 2 leaves 14 of
	// 20, which is 24 of 35. From 10 hit points, 4 remain (7 pixels) of a bar that reached 17, so
	// 10 are red and 18 black. Damage 1 against armour 2 takes nothing rather than healing.
	const struct { int damage, hp; std::vector<int> expected; } cases[] = {
		{8, 20, {24, 11, 0}}, {8, 10, {7, 10, 18}}, {30, 20, {0, 35, 0}}, {1, 20, {35, 0, 0}}};
	for (const auto& c : cases) {
		tank->data.damage = c.damage;
		target->data.hit_points = c.hp;
		tank->DrawAttackCursor(&Field(3, 2), 1);
		EXPECT_EQ(c.expected, widths()) << c.damage << " " << c.hp;
	}
	tank->data.damage = 8;
	tank->DrawAttackCursor(&Field(5, 5), 1);
	EXPECT_EQ(std::vector<int>({7, 28, 0}), widths()) << "a building without armour keeps 2 of 10";
	(void)building;
	// The test is against the game's selected unit, not the vehicle whose method draws the cursor.
	gGame->selected_vehicle = target;
	tank->DrawAttackCursor(&Field(3, 2), 1);
	EXPECT_EQ(std::vector<int>({0, 0, 35}), widths()) << "the selected unit itself";
	gGame->selected_vehicle = nullptr;
	tank->DrawAttackCursor(&Field(9, 9), 1);
	EXPECT_EQ(std::vector<int>({0, 0, 35}), widths()) << "an empty field";
	EXPECT_EQ(0x123456u, RgbAt(gGraphics.attack, 0, 30)) << "the bar starts at x 1";
}

}  // namespace

namespace {

TEST_F(VehicleDrawGuiTest, HoverAndFoundationChangeOnlyOnTicks) {
	Vehicle* const plane = Drive(V_PLANE, 4, 4);
	gGame->anim_tick = 3;
	for (int i = 0; i < 20; i++) {
		// 7 lies outside the hover range of -1 to 0, so it survives only if the draw leaves both
		// values alone.
		plane->ditherx = plane->dithery = 7;
		DrawAt(plane);
		EXPECT_EQ(7, plane->ditherx) << "no tick, no hover";
	}
	bool moved = false;
	for (int i = 0; i < 20; i++) {
		gTimer50ms = true;
		DrawAt(plane);
		gTimer50ms = false;
		EXPECT_TRUE(plane->ditherx >= -1 && plane->ditherx <= 0 && plane->dithery >= -1 && plane->dithery <= 0);
		// One tick may leave both offsets at 0, so movement is asked of the twenty draws together.
		moved = moved || plane->ditherx != 0 || plane->dithery != 0;
	}
	EXPECT_TRUE(moved);
	gGame->anim_tick = 10;
	gTimer50ms = true;
	DrawAt(plane);
	gTimer50ms = false;
	// Neither offset can be above 0 here, so a sum of 0 means both are 0.
	EXPECT_EQ(0, plane->ditherx + plane->dithery) << "every tenth tick it holds still";
	Vehicle* const builder = Drive(V_BIG_CONSTRUCTOR, 8, 2);
	builder->is_building = 1;
	builder->build_rounds = 3;
	builder->big_beton_shown = 1;
	builder->big_beton_alpha = 200;
	DrawAt(builder);
	EXPECT_EQ(200, builder->big_beton_alpha);
	// Three ticks go 225, 250 and then 255, where an uncapped step would give 275.
	for (int i = 0; i < 3; i++) {
		gTimer50ms = true;
		DrawAt(builder);
		gTimer50ms = false;
	}
	EXPECT_EQ(255, builder->big_beton_alpha) << "rises by 25 a tick up to 255";
}

TEST_F(VehicleDrawGuiTest, AShipPassesUnderBridges) {
	for (int x = 0; x < 16; x++) SetTerrain(x, 4, T_WATER);
	Build(B_BRIDGE, 3, 4);
	Build(B_BRIDGE, 4, 4);
	Vehicle* const ship = Drive(V_BOAT, 3, 4);
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kBuilding + B_BRIDGE, At(3, 4, 10, 10)) << "the bridge over the ship";
	ship->moving = 1;
	ship->mj_active = 1;
	MoveJob job(map, Offset(3, 4), Offset(5, 4), false);
	ship->mjob = &job;
	ship->offX = 20;
	// With the buffer cleared and only the ship drawn, the bridge on the next field can come from
	// nowhere but the ship's own Draw.
	Clear();
	ship->Draw(ScreenX(3), ScreenY(4));
	EXPECT_EQ(paint::kBuilding + B_BRIDGE, At(4, 4, 10, 10)) << "and the bridge it sails to";
	ship->mjob = nullptr;
	ship->moving = ship->mj_active = 0;
}

}  // namespace

namespace {

TEST_F(VehicleDrawGuiTest, TheOverlayCyclesUnlessDisabledOrMissing) {
	gSettings.EnableAnimations = true;
	VehicleType* const type = VType(V_TANK);
	// Three 16-pixel frames, 0x10 apart in colour; tick 3 wraps round to frame 0.
	type->overlay = Strip(16, 3, 0x00A000, 0x10);
	type->overlay_org = Solid(48, 16, 0);
	Vehicle* const tank = Drive(V_TANK, 2, 2);
	tank->data.Has_Overlay = 1;
	for (uint32_t tick = 0; tick < 4; tick++) {
		gGame->anim_tick = tick;
		DrawAt(tank);
		EXPECT_EQ(0x00A000u + (tick % 3) * 0x10, At(2, 2, 32, 32)) << tick;
	}
	tank->disabled = 1;
	// Tick 2 would pick frame 2, colour 0x00A020, if the overlay still cycled.
	gGame->anim_tick = 2;
	DrawAt(tank);
	EXPECT_EQ(0x00A000u, At(2, 2, 32, 32)) << "frame 0 while disabled";
	tank->data.Has_Overlay = 0;
	Clear();
	DrawAt(tank);
	EXPECT_EQ(paint::kRed, At(2, 2, 32, 32)) << "no overlay flag, no overlay";
	type->overlay = nullptr;
	tank->data.Has_Overlay = 1;
	// The flag is set but there is no picture: the draw only has to come through without failing.
	DrawAt(tank);
}

}  // namespace
