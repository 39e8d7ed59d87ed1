// The map window by pixel: fog, the units of seen fields, big buildings seen at one
// field, terrain animation, grid, survey, the window's clip at every zoom and offset, and
// the circle outline on surfaces of any pitch and depth.
#include "game/map_view.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/map_view_fixture.h"

namespace {

class MapViewGuiTest : public MapViewTest {};

TEST_F(MapViewGuiTest, FogDarkensUnseenFieldsAndUnitsShowOnlyWhereSeen) {
	StartScreenGame(16);
	Drive(V_TANK, 2, 2, 1);  // an enemy on a field out of sight
	Drive(V_BOAT, 3, 2, 0);  // the player's own, which sees its field
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	players[0]->scan_map[Offset(3, 2)] = 1;
	for (const bool fog : {false, true}) {
		gGame->hud->fog = fog;
		Clear();
		gGame->DrawMap(false);
		EXPECT_EQ(fog ? paint::kLandDark : paint::kLand, At(2, 2)) << fog;
		EXPECT_EQ(paint::kVehicle + V_BOAT, At(3, 2)) << fog;
		EXPECT_EQ(paint::kRed, At(3, 2, 32, 32)) << "the owner's colour shows through the body";
		EXPECT_EQ(fog ? paint::kLandDark : paint::kLand, At(2, 2, 32, 32)) << "no unit on an unseen field";
	}
}

TEST_F(MapViewGuiTest, ABigBuildingIsDrawnFromAnyFieldInSight) {
	StartScreenGame(16);
	Build(B_BIG, 3, 3, 1);
	Build(B_BIG, 5, 3, 1);
	std::memset(players[0]->scan_map, 0, size_t(players[0]->map_size));
	players[0]->scan_map[Offset(4, 4)] = 1;  // the lower right field of the first
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kBuilding + B_BIG, At(3, 3, 8, 8)) << "drawn from its hidden top-left field";
	EXPECT_EQ(paint::kLand, At(5, 3)) << "the other stays unseen";
	// One field left of and above the view, it is still drawn partly.
	SeeAll(players[0]);
	gGame->hud->offset_x = 4 * 64;
	gGame->hud->offset_y = 4 * 64;
	Clear();
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kBuilding + B_BIG, BufferPixel(180 + 40, 18 + 40));
	EXPECT_EQ(paint::kBlue, BufferPixel(180 + 1, 18 + 1)) << "its owner's colour in the middle";
	EXPECT_EQ(paint::kBlack, BufferPixel(179, 19)) << "nothing left of the map window";
}

TEST_F(MapViewGuiTest, TerrainFrameFollowsTheAnimationTick) {
	StartScreenGame(16);
	MakePictures(64, 3);
	SeeAll(players[0]);
	for (uint32_t tick = 0; tick < 7; tick++) {
		gGame->anim_tick = tick;
		gGame->DrawMap(true);
		EXPECT_EQ(paint::kLand + (tick % 3) * 8, At(1, 1)) << tick;
	}
	// A one-frame terrain is drawn whole, whatever the tick.
	MakePictures(64, 1);
	gGame->anim_tick = 5;
	gGame->DrawMap(true);
	EXPECT_EQ(paint::kLand, At(1, 1));
}

TEST_F(MapViewGuiTest, SeeThroughTerrainShowsTheDefaultTerrainUnderIt) {
	StartScreenGame(16);
	SeeAll(players[0]);
	gTerrainTypes[T_COAST].overlay = 1;
	SDL_SetColorKey(gTerrainTypes[T_COAST].surface, SDL_SRCCOLORKEY, paint::kCoast);
	SetTerrain(5, 5, T_COAST);
	map->default_terrain = T_WATER;
	gGame->DrawMap(true);
	EXPECT_EQ(paint::kWater, At(5, 5));
}

TEST_F(MapViewGuiTest, GridFollowsTheScrollPosition) {
	StartScreenGame(16, 32);
	gGame->hud->grid = 1;
	gGame->hud->offset_x = 64 + 20;  // 10 pixels into a field at zoom 32
	gGame->DrawMap(true);
	const int first = 32 - 10 + 180;
	EXPECT_EQ(0x305C04u, BufferPixel(first, 100));
	EXPECT_EQ(0x305C04u, BufferPixel(first + 32, 100));
	EXPECT_EQ(paint::kLand, BufferPixel(first + 1, 100));
	EXPECT_EQ(0x305C04u, BufferPixel(300, 18 + 32));
}

TEST_F(MapViewGuiTest, SurveyShowsTheSymbolOfEachSurveyedField) {
	StartScreenGame(16);
	SeeAll(players[0]);
	map->resources[Offset(1, 1)] = {5, RESOURCE_OIL};
	map->resources[Offset(2, 1)] = {3, RESOURCE_GOLD};
	map->resources[Offset(3, 1)] = {7, RESOURCE_METAL};
	map->resources[Offset(5, 1)] = {9, RESOURCE_METAL};  // not surveyed
	for (int x : {1, 2, 3, 4}) players[0]->resource_map[Offset(x, 1)] = 1;
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kLand, At(1, 1)) << "the layer is off";
	gGame->hud->survey = 1;
	gGame->DrawMap(false);
	EXPECT_EQ(0x00E005u, At(1, 1));
	EXPECT_EQ(0xE0E003u, At(2, 1));
	EXPECT_EQ(0xE0E0E7u, At(3, 1));
	EXPECT_EQ(0xE0E0E0u, At(4, 1)) << "an empty surveyed field shows symbol 0";
	EXPECT_EQ(paint::kLand, At(5, 1));
}

TEST_F(MapViewGuiTest, ShieldsTintTheFieldsTheyCover) {
	StartScreenGame(16);
	SeeAll(players[0]);
	players[0]->CreateShieldMap();
	players[0]->shield_map[Offset(6, 6)] = 1;
	gGame->hud->status = 1;
	gGame->DrawMap(false);
	EXPECT_EQ(paint::kRed, At(6, 6));
	EXPECT_EQ(paint::kLand, At(5, 6));
}

// Every zoom at offsets inside, at the edge of and far beyond the map: nothing is written
// outside the map window and nothing is read outside the map (run under ASan).
TEST_F(MapViewGuiTest, ZoomAndOffsetSweepStaysInsideTheWindow) {
	for (const int edge : {16, 256}) {
		StartScreenGame(edge);
		SeeAll(players[0]);
		Drive(V_TANK, edge - 1, edge - 1, 0);
		Build(B_BIG, edge - 2, 0, 0);
		gGame->AddEffect(FX_EXPLO_BIG0, (edge - 1) * 64 + 32, 32, 0);
		gGame->AddEffect(FX_DARK_SMOKE, edge * 64 - 10, edge * 64 - 10, 100);
		const int far = edge * 64;
		for (int zoom = 5; zoom <= 64; zoom++) {
			MakePictures(zoom);
			gGame->hud->zoom = zoom;
			for (const int offset : {0, 1, 63, far / 2, far - 1, far, far + 4000, -1, -5000}) {
				gGame->hud->offset_x = offset;
				gGame->hud->offset_y = far - offset;
				Clear();
				gGame->hud->grid = 1;
				gGame->hud->survey = 1;
				gGame->DrawMap(false);
				gGame->DrawTopEffects();
				ASSERT_EQ(paint::kBlack, BufferPixel(179, 200)) << edge << " z " << zoom << " o " << offset;
				ASSERT_EQ(paint::kBlack, BufferPixel(640 - 12, 200)) << edge << " z " << zoom << " o " << offset;
				ASSERT_EQ(paint::kBlack, BufferPixel(300, 480 - 14)) << edge << " z " << zoom << " o " << offset;
				ASSERT_EQ(paint::kBlack, BufferPixel(300, 17)) << edge << " z " << zoom << " o " << offset;
			}
			FreePictures();
		}
		// Inside the map the window is all terrain at the top left.
		MakePictures(64);
		gGame->hud->zoom = 64;
		gGame->hud->offset_x = gGame->hud->offset_y = 0;
		gGame->DrawMap(true);
		EXPECT_EQ(paint::kLand, BufferPixel(180, 18));
		EndGame();
	}
}

/// A surface over memory of our own: rows padded beyond the pixels, with canary bytes
/// before, between and after the rows.
struct PaddedSurface {
	static constexpr Uint8 kCanary = 0xA5;
	PaddedSurface(int w_, int h_, int bytes_per_pixel, int padding) : w(w_), h(h_), bpp(bytes_per_pixel) {
		pitch = w * bpp + padding;
		memory.assign(size_t(kGuard + pitch * h + kGuard), kCanary);
		for (int y = 0; y < h; y++) std::memset(&memory[size_t(kGuard + y * pitch)], 0, size_t(w * bpp));
		Uint32 masks[4] = {0, 0, 0, 0};
		if (bpp == 2) {
			masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
		} else {
			masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
		}
		surface = SDL_CreateRGBSurfaceFrom(&memory[kGuard], w, h, bpp * 8, pitch, masks[0], masks[1], masks[2], 0);
	}
	~PaddedSurface() { SDL_FreeSurface(surface); }
	/// True when every byte outside the pixels still holds the canary.
	bool CanariesIntact() const {
		for (size_t i = 0; i < memory.size(); i++) {
			const long offset = long(i) - kGuard;
			const bool pixel = offset >= 0 && offset < long(pitch) * h && offset % pitch < w * bpp;
			if (!pixel && memory[i] != kCanary) return false;
		}
		return true;
	}
	/// The number of pixels that are not black.
	int Lit() const {
		int count = 0;
		for (int y = 0; y < h; y++) {
			for (int x = 0; x < w * bpp; x += bpp) {
				bool lit = false;
				for (int b = 0; b < bpp; b++) lit = lit || memory[size_t(kGuard + y * pitch + x + b)] != 0;
				count += lit;
			}
		}
		return count;
	}
	bool IsLit(int x, int y) const {
		for (int b = 0; b < bpp; b++) {
			if (memory[size_t(kGuard + y * pitch + x * bpp + b)] != 0) return true;
		}
		return false;
	}
	static constexpr int kGuard = 64;
	int w, h, bpp, pitch;
	std::vector<Uint8> memory;
	SDL_Surface* surface = nullptr;
};

TEST_F(MapViewGuiTest, CircleWritesOnlyItsOwnPixelsAtAnyPitchAndDepth) {
	const struct { int x, y, r; bool seen; } circles[] = {
		{10, 10, 6, true}, {0, 0, 5, true}, {29, 19, 8, true}, {-3, 10, 5, true}, {15, -4, 6, true},
		{10, 10, 40, false}, {-20, -20, 5, false}, {60, 10, 5, false}, {10, 10, 0, false}, {10, 10, 2000000000, false},
	};
	for (const int bpp : {1, 2, 3, 4}) {
		for (const auto& c : circles) {
			PaddedSurface padded(30, 20, bpp, 12);  // rows 12 bytes longer than their pixels
			ASSERT_TRUE(padded.surface) << SDL_GetError();
			DrawCircle(c.x, c.y, c.r, 0xFFFFFF, padded.surface);
			EXPECT_TRUE(padded.CanariesIntact()) << bpp << " " << c.x << "," << c.y << " r " << c.r;
			EXPECT_EQ(c.seen, padded.Lit() > 0) << bpp << " " << c.x << "," << c.y << " r " << c.r;
			// Every lit pixel lies on the outline.
			for (int y = 0; y < padded.h; y++) {
				for (int x = 0; x < padded.w; x++) {
					if (!padded.IsLit(x, y)) continue;
					const double d = std::hypot(x - c.x, y - c.y);
					EXPECT_NEAR(double(c.r), d, 1.0) << bpp << " pixel " << x << "," << y;
				}
			}
		}
	}
	// The outline is whole: eight-fold symmetric round its centre.
	PaddedSurface padded(40, 40, 4, 12);
	DrawCircle(20, 20, 9, 0xFF0000, padded.surface);
	for (int y = 0; y < 40; y++) {
		for (int x = 0; x < 40; x++) {
			if (!padded.IsLit(x, y)) continue;
			const int dx = x - 20, dy = y - 20;
			for (const auto& m : {std::pair<int, int>{-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}}) {
				EXPECT_TRUE(padded.IsLit(20 + m.first, 20 + m.second)) << dx << "," << dy;
			}
		}
	}
	EXPECT_EQ(Uint8(0x00), padded.memory[size_t(PaddedSurface::kGuard + 11 * padded.pitch + 20 * 4 + 3)]);
	EXPECT_TRUE(padded.IsLit(21, 11));
}

TEST_F(MapViewGuiTest, CircleKeepsToTheClipRectangle) {
	StartScreenGame(16);
	SDL_Rect window = {180, 18, 448, 448};
	SDL_SetClipRect(gBuffer, &window);
	DrawCircle(180, 100, 30, 0xE3E300, gBuffer);
	SDL_SetClipRect(gBuffer, nullptr);
	int left = 0, right = 0;
	for (int y = 0; y < 480; y++) {
		for (int x = 0; x < 640; x++) {
			if (BufferPixel(x, y) != 0xE3E300) continue;
			(x < 180 ? left : right)++;
		}
	}
	EXPECT_EQ(0, left);
	EXPECT_GT(right, 20);
}

TEST_F(MapViewGuiTest, ExitMarkerFrameFollowsTheTick) {
	StartScreenGame(16, 32);
	for (uint32_t tick = 0; tick < 6; tick++) {
		gGame->anim_tick = tick;
		gGame->DrawExitMarker(300, 200);
		EXPECT_EQ(0x0000A0u + tick % 5, BufferPixel(301, 201)) << tick;
		EXPECT_EQ(0x0000A0u + tick % 5, BufferPixel(331, 231)) << tick;
		EXPECT_EQ(paint::kBlack, BufferPixel(332, 201)) << "one field of the zoom";
	}
}

}  // namespace

namespace {

TEST_F(MapViewGuiTest, TerrainOfAnotherPixelFormatIsStillDrawn) {
	StartScreenGame(16);
	SDL_Surface* const other = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 16, 0xF800, 0x07E0, 0x001F, 0);
	SDL_FillRect(other, nullptr, SDL_MapRGB(other->format, 0xF8, 0x00, 0x00));
	owned.push_back(other);
	gTerrainTypes[T_LAND].surface = other;
	gGame->DrawMap(true);
	EXPECT_EQ(0xF80000u, At(1, 1));
	// A keyed picture of the buffer's own format leaves its key out, also at the window's
	// edge, where it is clipped.
	SDL_Surface* const keyed = Solid(64, 64, 0x112233);
	SDL_Rect hole = {0, 0, 64, 8};
	SDL_FillRect(keyed, &hole, 0xFF00FF);
	SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, 0xFF00FF);
	gTerrainTypes[T_LAND].surface = keyed;
	gGame->hud->offset_x = 20;
	Clear();
	gGame->DrawMap(true);
	EXPECT_EQ(paint::kBlack, BufferPixel(200, 19)) << "the key is left out";
	EXPECT_EQ(0x112233u, BufferPixel(180, 30)) << "clipped at the window's left edge";
	EXPECT_EQ(paint::kBlack, BufferPixel(179, 30));
}

TEST_F(MapViewGuiTest, AKeyedTerrainCopiesEachPixelThatIsNotTheKeyAsItIs) {
	StartScreenGame(16);
	gGame->hud->grid = false;
	// Noise in all four bytes, the key scattered singly and in stretches.
	SDL_Surface* const keyed = Solid(64, 64, 0);
	std::srand(5);
	for (int y = 0; y < 64; y++) {
		Uint32* const row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(keyed->pixels) + y * keyed->pitch);
		for (int x = 0; x < 64; x++) {
			row[x] = Uint32(std::rand() & 0xFFFF) << 16 | Uint32(std::rand() & 0xFFFF);
			if (std::rand() % 4 == 0 || (y % 9 == 0 && x > 20 && x < 31)) row[x] = 0xFF00FF;
		}
	}
	SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, 0xFF00FF);
	gTerrainTypes[T_LAND].surface = keyed;
	for (const int offset : {0, 23}) {
		gGame->hud->offset_x = offset;
		SDL_FillRect(gBuffer, nullptr, 0x01020304);
		gGame->DrawMap(true);
		int wrong = 0;
		for (int y = 0; y < 64; y++) {
			const Uint32* const row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(keyed->pixels) + y * keyed->pitch);
			for (int x = 0; x < 64; x++) {
				const int sx = ScreenX(2) + x, sy = ScreenY(1) + y;
				const Uint32 drawn = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(gBuffer->pixels) + sy * gBuffer->pitch)[sx];
				wrong += drawn != (row[x] == 0xFF00FFu ? 0x01020304u : row[x]);
			}
		}
		EXPECT_EQ(0, wrong) << "offset " << offset;
	}
}

}  // namespace
