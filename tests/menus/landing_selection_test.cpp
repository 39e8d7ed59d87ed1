// The landing selection: the field under a point, the terrain rule, the drawing of the
// shrunk map and the press that lands.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "menus/landing_selection.h"
#include "tests/menus/setup_fixture.h"
#include "world/game_map.h"

namespace {

enum LandingTerrain { L_LAND, L_WATER, L_COAST, L_ROCK, L_OVERLAY, L_COUNT };
const Uint32 kTerrainColour[L_COUNT] = {0x30A030, 0x2040C0, 0xC0B080, 0x808080, 0xFF00FF};
/// The one pixel of the overlay terrain that is not see-through.
const Uint32 kOverlayDot = 0xE0E000;

TEST(LandingField, At640x480WithA64Map) {
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
	const struct {
		int x, y;
		bool inside;
		int fx, fy;
	} cases[] = {
		{0, 0, true, 0, 0},     {6, 6, true, 0, 0},   {7, 0, true, 1, 0},     {13, 14, true, 1, 2},
		{447, 447, true, 63, 63}, {448, 0, false, 0, 0}, {0, 448, false, 0, 0}, {-1, 5, false, 0, 0},
		{300, 200, true, 42, 28},
	};
	for (const auto& c : cases) {
		int fx = -1, fy = -1;
		ASSERT_EQ(c.inside, GetLandingField(c.x, c.y, 64, &fx, &fy)) << c.x << "," << c.y;
		if (!c.inside) continue;
		EXPECT_EQ(c.fx, fx) << c.x << "," << c.y;
		EXPECT_EQ(c.fy, fy) << c.x << "," << c.y;
		EXPECT_EQ(c.x / 7, fx);
		EXPECT_EQ(c.y / 7, fy);
	}
}

TEST(LandingField, OtherScreensAndSizesStayOnTheMap) {
	const struct {
		int w, h, size, x, y, fx, fy;
	} cases[] = {
		{800, 600, 64, 57, 0, 6, 0},        // a column where the shown and the landed field once differed
		{1024, 768, 256, 831, 735, 255, 255},
		{640, 480, 256, 100, 447, 57, 255},
		{640, 480, 16, 447, 0, 15, 0},
		{400, 300, 256, 207, 267, 254, 255}, // a window narrower than the map
	};
	for (const auto& c : cases) {
		gSettings.screen_width = c.w;
		gSettings.screen_height = c.h;
		int fx = -1, fy = -1;
		ASSERT_TRUE(GetLandingField(c.x, c.y, c.size, &fx, &fy)) << c.w;
		EXPECT_EQ(c.fx, fx) << c.w << " " << c.x;
		EXPECT_EQ(c.fy, fy) << c.w << " " << c.y;
	}
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
}

/// A 64-field map of land with a terrain table of pictures in known colours.
class LandingTest : public SetupTest {
protected:
	void SetUp() override {
		SetupTest::SetUp();
		saved_terrain.swap(gTerrainTypes);
		saved_terrain_count = gTerrainTypeCount;
		const int flags[L_COUNT][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
		for (int i = 0; i < L_COUNT; ++i) {
			TerrainType terrain;
			terrain.water = Uint8(flags[i][0]);
			terrain.coast = Uint8(flags[i][1]);
			terrain.blocked = Uint8(flags[i][2]);
			terrain.frames = 1;
			terrain.surface_original = MakeSurface(64, 64, kTerrainColour[i]);
			gTerrainTypes.push_back(terrain);
		}
		Fill(gTerrainTypes[L_OVERLAY].surface_original, 0, 0, 10, 10, kOverlayDot);
		gTerrainTypeCount = L_COUNT;
		gGraphics.panel_top = MakeSurface(180, 479, 0x505050);
		gGraphics.panel_bottom = MakeSurface(180, 240, 0x606060);
		// The frame shows the map window through its key colour.
		SDL_SetColorKey(gGraphics.hud, SDL_SRCCOLORKEY, 0xFF00FF);
		Fill(gGraphics.hud, 180, 18, 448, 448, 0xFF00FF);
		map.NewMap(64);
	}
	void TearDown() override {
		gTerrainTypes.clear();
		gTerrainTypes.swap(saved_terrain);
		gTerrainTypeCount = saved_terrain_count;
		SetupTest::TearDown();
	}
	void SetTerrain(int x, int y, int terrain) { map.terrain[y * map.size + x] = terrain; }

	GameMap map;

private:
	std::vector<TerrainType> saved_terrain;
	int saved_terrain_count = 0;
};

TEST_F(LandingTest, TerrainRule) {
	SetTerrain(1, 0, L_WATER);
	SetTerrain(2, 0, L_COAST);
	SetTerrain(3, 0, L_ROCK);
	SetTerrain(4, 0, L_OVERLAY);
	const struct {
		int x, y;
		bool allowed;
		const char* why;
	} cases[] = {
		{183, 20, true, "land"},          {190, 20, false, "water"},     {197, 20, false, "coast"},
		{204, 20, false, "blocked"},      {211, 20, true, "overlay land"}, {179, 100, false, "the closed panel"},
		{180, 17, false, "the HUD top"},  {627, 465, true, "last pixel of the window"},
		{628, 100, false, "right frame"}, {300, 466, false, "bottom frame"},
	};
	for (const auto& c : cases) EXPECT_EQ(c.allowed, LandingAllowedAt(c.x, c.y, &map)) << c.why;
	EXPECT_EQ(L_WATER, GetLandingTerrain(7, 0, &map));
	EXPECT_EQ(0, GetLandingTerrain(-1, 0, &map));
	EXPECT_EQ(0, GetLandingTerrain(0, 448, &map));
}

TEST_F(LandingTest, EveryCellShowsItsTerrainAndSeeThroughShowsTheDefault) {
	SetTerrain(1, 0, L_WATER);
	SetTerrain(4, 0, L_OVERLAY);
	map.default_terrain = L_ROCK;
	DrawLandingMap(&map);
	EXPECT_EQ(kTerrainColour[L_LAND], Pixel(gBuffer, 180, 18));
	EXPECT_EQ(kTerrainColour[L_LAND], Pixel(gBuffer, 186, 24));
	for (int x = 187; x < 194; ++x) EXPECT_EQ(kTerrainColour[L_WATER], Pixel(gBuffer, x, 20)) << x;
	EXPECT_EQ(kTerrainColour[L_LAND], Pixel(gBuffer, 194, 20));
	// A 7-pixel cell samples every ninth pixel of the 64-pixel frame: the dot covers the
	// cell's first two columns and rows.
	EXPECT_EQ(kOverlayDot, Pixel(gBuffer, 208, 18));
	EXPECT_EQ(kOverlayDot, Pixel(gBuffer, 209, 19));
	EXPECT_EQ(kTerrainColour[L_ROCK], Pixel(gBuffer, 210, 18)) << "see-through shows the default terrain";
	EXPECT_EQ(0x505050u, Pixel(gBuffer, 10, 10)) << "the closed panel";
	EXPECT_EQ(face::kHud, Pixel(gBuffer, 300, 5)) << "the frame";
}

TEST_F(LandingTest, HeldOverWaterThenMovedOntoLandLandsThere) {
	for (int x = 0; x < 64; ++x) SetTerrain(x, 10, L_WATER);
	InputScript script(300);
	script.Move(180 + 7 * 20 + 3, 18 + 7 * 10 + 3).Press().Hold(5);  // water: nothing
	script.Move(180 + 7 * 20 + 3, 18 + 7 * 11 + 3).Hold(5);          // still held, now on land
	Use(script);
	int x = -1, y = -1;
	RunLandingSelection(&x, &y, &map);
	EXPECT_EQ(20, x);
	EXPECT_EQ(11, y);
	EXPECT_LT(script.Pumps(), 10) << "landed as soon as the pointer reached land";
}

TEST_F(LandingTest, TheLandedFieldIsTheFieldTheCursorAllowed) {
	OpenScreen(800, 600);
	for (int y = 0; y < 64; ++y) SetTerrain(5, y, L_WATER);
	// Pixel column 57 of the window lies on field 6, land; field 5 beside it is water.
	InputScript script(100);
	script.Move(180 + 57, 18 + 100).Press().Hold(3);
	Use(script);
	int x = -1, y = -1;
	RunLandingSelection(&x, &y, &map);
	EXPECT_EQ(6, x);
	EXPECT_TRUE(LandingAllowedAt(180 + 57, 118, &map));
}

TEST_F(LandingTest, WithTheRunningGamesHud) {
	gGame = new Game(nullptr, &map);
	InputScript script(100);
	script.Move(200, 30).Hold(2).Press().Hold(2);
	Use(script);
	int x = -1, y = -1;
	RunLandingSelection(&x, &y, &map);
	EXPECT_EQ(2, x);
	EXPECT_EQ(1, y);
	EXPECT_EQ(gGraphics.move, gMouse->cursor);
	delete gGame;
	gGame = nullptr;
}

}  // namespace
