#pragma once
// A headless game screen for the map view tests: the engine fixture's map, game and two
// players, SDL's dummy video with a back buffer, and stand-in pictures of known solid
// colours for terrain, units, effects and the shared sheets, made at the zoom a test asks
// for, so that what the map view draws can be read back by pixel.

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/world/engine_fixture.h"

/// Colours of the stand-in pictures.
namespace paint {
const Uint32 kLand = 0x208020;
const Uint32 kLandDark = 0x104010;
const Uint32 kWater = 0x2020C0;
const Uint32 kWaterDark = 0x101060;
const Uint32 kCoast = 0xC0C060;
const Uint32 kCoastDark = 0x606030;
const Uint32 kRock = 0x808080;
const Uint32 kRockDark = 0x404040;
const Uint32 kRed = 0xC00000;    ///< player 0's colour
const Uint32 kBlue = 0x0000C0;   ///< player 1's colour
/// Vehicle type t is drawn in kVehicle + t, building type t in kBuilding + t.
const Uint32 kVehicle = 0x600000;
const Uint32 kBuilding = 0x006000;
const Uint32 kRoad = 0x505050;
const Uint32 kConcrete = 0x707070;
/// Connector cell k is kConnector + k.
const Uint32 kConnector = 0x400040;
const Uint32 kRubble = 0x603010;
/// Effect picture of type t is kEffect + t.
const Uint32 kEffect = 0x000060;
const Uint32 kBlack = 0x000000;
}  // namespace paint

/// A 32-bit pixel of the back buffer without its top byte.
inline Uint32 BufferPixel(int x, int y) {
	return RgbAt(gBuffer, x, y);
}

class MapViewTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		setenv("SDL_AUDIODRIVER", "dummy", 0);
		saved_settings = gSettings;
		saved_graphics = gGraphics;
		saved_effects = gEffects;
		saved_dirt[0] = gDirtSmall;
		saved_dirt[1] = gDirtBig;
		saved_dirt[2] = gDirtSmallShw;
		saved_dirt[3] = gDirtBigShw;
		saved_road = gRoadImage;
		saved_connector = gConnectorImage;
		saved_resources[0] = gResourceSurfaceZoomed;
		saved_resources[1] = gResourceSurfaceGreenZoomed;
		saved_resources[2] = gResourceSurfaceYellowZoomed;
		gSettings.Enabled = false;
		gSettings.EnableAlphaEffects = false;
		gSettings.EnableShadows = false;
		gSettings.EnableAnimations = false;
		gSettings.EnableDamageEffects = false;
		ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
		OpenScreen(640, 480);
	}

	void TearDown() override {
		if (gGame) {
			// The game's effects use the stand-in pictures' records only; delete them here.
			EndGame();
		}
		FreePictures();
		for (SDL_Surface* surface : kept) SDL_FreeSurface(surface);
		kept.clear();
		gSettings = saved_settings;
		gGraphics = saved_graphics;
		gEffects = saved_effects;
		gDirtSmall = saved_dirt[0];
		gDirtBig = saved_dirt[1];
		gDirtSmallShw = saved_dirt[2];
		gDirtBigShw = saved_dirt[3];
		gRoadImage = saved_road;
		gConnectorImage = saved_connector;
		gResourceSurfaceZoomed = saved_resources[0];
		gResourceSurfaceGreenZoomed = saved_resources[1];
		gResourceSurfaceYellowZoomed = saved_resources[2];
		SDL_FreeSurface(gBuffer);
		gBuffer = nullptr;
		gScreen = nullptr;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		EngineWorld::TearDown();
	}

	/// A screen and a black back buffer of that size, and the configured size to match.
	void OpenScreen(int w, int h) {
		gSettings.screen_width = w;
		gSettings.screen_height = h;
		if (gBuffer) SDL_FreeSurface(gBuffer);
		gScreen = SDL_SetVideoMode(w, h, 32, SDL_SWSURFACE);
		gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
		ASSERT_TRUE(gScreen && gBuffer) << SDL_GetError();
	}

	/// A 32-bit surface in one colour, freed after the test.
	SDL_Surface* Solid(int w, int h, Uint32 colour) {
		SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(1, w), std::max(1, h), 32, 0, 0, 0, 0);
		SDL_FillRect(surface, nullptr, colour);
		owned.push_back(surface);
		return surface;
	}

	/// A strip of `frames` cells of side z; cell k in colour + k * step.
	SDL_Surface* Strip(int z, int frames, Uint32 colour, Uint32 step, int height = -1) {
		SDL_Surface* const strip = Solid(z * frames, height < 0 ? z : height, 0);
		for (int k = 0; k < frames; k++) {
			SDL_Rect cell = {Sint16(k * z), 0, Uint16(z), Uint16(height < 0 ? z : height)};
			SDL_FillRect(strip, &cell, colour + Uint32(k) * step);
		}
		return strip;
	}

	/// Starts a game on an edge x edge land map and gives every picture the zoom's size.
	void StartScreenGame(int edge, int zoom = 64) {
		StartGame(edge);
		for (int i = 0; i < 2; i++) {
			players[i]->color = Solid(128, 128, i == 0 ? paint::kRed : paint::kBlue);
			kept.push_back(players[i]->color);
			owned.pop_back();
		}
		gGame->hud->zoom = zoom;
		MakePictures(zoom);
	}

	/// Every stand-in picture at the zoom.
	void MakePictures(int z, int terrain_frames = 1) {
		static const Uint32 kTerrain[4][2] = {{paint::kLand, paint::kLandDark}, {paint::kWater, paint::kWaterDark},
			{paint::kCoast, paint::kCoastDark}, {paint::kRock, paint::kRockDark}};
		for (size_t t = 0; t < gTerrainTypes.size() && t < 4; t++) {
			gTerrainTypes[t].frames = terrain_frames;
			gTerrainTypes[t].surface = Strip(z, terrain_frames, kTerrain[t][0], 0x000008);
			gTerrainTypes[t].shaded = Strip(z, terrain_frames, kTerrain[t][1], 0x000008);
		}
		gGraphics.scratch = Solid(128, 128, 0xFF00FF);
		SDL_SetColorKey(gGraphics.scratch, SDL_SRCCOLORKEY, 0xFF00FF);
		for (size_t v = 0; v < gVehicleTypes.size(); v++) {
			for (int d = 0; d < 8; d++) gVehicleTypes[v].img[d] = Body(z, z, paint::kVehicle + Uint32(v));
		}
		for (size_t b = 0; b < gBuildingTypes.size(); b++) {
			const int side = gBuildingTypes[b].data.is_big ? 2 * z : z;
			gBuildingTypes[b].img = Body(side, side, paint::kBuilding + Uint32(b));
		}
		gRoadImage = Solid(z, z, paint::kRoad);
		gConnectorImage = Strip(z, 16, paint::kConnector, 1);
		SDL_SetColorKey(gConnectorImage, SDL_SRCCOLORKEY, 0xFF00FF);
		gGraphics.big_beton_zoomed = Solid(2 * z, 2 * z, paint::kConcrete);
		gDirtSmall = Strip(z, 3, paint::kRubble, 1);
		gDirtBig = Strip(2 * z, 2, paint::kRubble + 0x10, 1);
		gDirtSmallShw = nullptr;
		gDirtBigShw = nullptr;
		gResourceSurfaceZoomed = Strip(z, 17, 0xE0E0E0, 1);
		gResourceSurfaceGreenZoomed = Strip(z, 17, 0x00E000, 1);
		gResourceSurfaceYellowZoomed = Strip(z, 17, 0xE0E000, 1);
		gGraphics.activate_field_zoomed = Strip(z, 5, 0x0000A0, 1);
		MakeEffects(z);
	}

	/// Effect pictures: strips of 64 cells of the size each type draws, cell k of type t in
	/// kEffect + t * 0x100 + k.
	void MakeEffects(int z) {
		EffectImage** const images[] = {&gEffects.muzzle_big, &gEffects.muzzle_small, &gEffects.muzzle_med,
			&gEffects.explo_small0, &gEffects.explo_small1, &gEffects.explo_small2, &gEffects.explo_big0,
			&gEffects.explo_big1, &gEffects.explo_big2, &gEffects.explo_big3, &gEffects.explo_big4, &gEffects.hit,
			&gEffects.smoke, &gEffects.rocket, &gEffects.dark_smoke, &gEffects.tracks, &gEffects.corpse,
			&gEffects.absorb};
		int i = 0;
		for (EffectImage** image : images) {
			EffectImage* const made = new EffectImage();
			const bool big = image == &gEffects.explo_small1 || image == &gEffects.explo_small2 ||
				(image >= &gEffects.explo_big0 && image <= &gEffects.explo_big4);
			const int side = big ? 2 * z : z;
			const int cell = image == &gEffects.dark_smoke ? int(z * 0.375) : side;
			made->zoomed = Strip(cell, 64, paint::kEffect + Uint32(i) * 0x100, 1, side);
			made->source = Solid(64, big ? 128 : 64, 0);
			*image = made;
			effect_images.push_back(made);
			i++;
		}
	}

	/// A unit body: solid colour with a white square in the middle where the owner's
	/// colour shows through (white is the pictures' transparent key), and a see-through
	/// (magenta) band along its top edge.
	SDL_Surface* Body(int w, int h, Uint32 colour) {
		SDL_Surface* const body = Solid(w, h, colour);
		SDL_Rect band = {0, 0, Uint16(w), Uint16(std::max(1, h / 32))};
		SDL_FillRect(body, &band, 0xFF00FF);
		SDL_Rect hole = {Sint16(w / 2 - w / 8), Sint16(h / 2 - h / 8), Uint16(std::max(1, w / 4)), Uint16(std::max(1, h / 4))};
		SDL_FillRect(body, &hole, 0xFFFFFF);
		SDL_SetColorKey(body, SDL_SRCCOLORKEY, 0xFFFFFF);
		return body;
	}

	/// Frees the pictures made so far (the players' colours stay), before pictures of
	/// another zoom are made.
	void FreePictures() {
		// The terrain table frees its own pictures after the test; these are ours.
		for (TerrainType& terrain : gTerrainTypes) terrain.surface = terrain.shaded = nullptr;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		owned.clear();
		for (EffectImage* image : effect_images) delete image;
		effect_images.clear();
	}

	/// The screen corner of field (x, y) at the shown zoom and offset.
	int ScreenX(int x) const { return 180 + x * gGame->hud->zoom - int(gGame->hud->offset_x / (64.0 / gGame->hud->zoom)); }
	int ScreenY(int y) const { return 18 + y * gGame->hud->zoom - int(gGame->hud->offset_y / (64.0 / gGame->hud->zoom)); }
	/// The colour at a point inside field (x, y): (dx, dy) from its corner.
	Uint32 At(int x, int y, int dx = 2, int dy = 2) const { return BufferPixel(ScreenX(x) + dx, ScreenY(y) + dy); }
	/// Clears the back buffer.
	void Clear() { SDL_FillRect(gBuffer, nullptr, 0); }

	std::vector<SDL_Surface*> owned;
	std::vector<SDL_Surface*> kept;  ///< the players' colours, freed last
	std::vector<EffectImage*> effect_images;

private:
	Settings saved_settings;
	GraphicsSet saved_graphics;
	EffectSet saved_effects;
	SDL_Surface* saved_dirt[4] = {};
	SDL_Surface* saved_road = nullptr;
	SDL_Surface* saved_connector = nullptr;
	SDL_Surface* saved_resources[3] = {};
};
