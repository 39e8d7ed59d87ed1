#include "menus/landing_selection.h"

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/landing.h"
#include "game/mouse.h"
#include "menus/hangar.h"
#include "menus/menu_input.h"
#include "world/game_map.h"

namespace {

// The map window of the game screen: from (180, 18) to 12 pixels before the right edge and
// 14 before the bottom.
const int kWindowLeft = 180;
const int kWindowTop = 18;
const int kWindowMarginX = 192;
const int kWindowMarginY = 32;
/// Every map is first laid onto a square of this many pixels.
const double kSquare = 448.0;
const Uint32 kTransparent = 0xFF00FF;

int WindowWidth() {
	return gSettings.screen_width - kWindowMarginX;
}

int WindowHeight() {
	return gSettings.screen_height - kWindowMarginY;
}

/// The field of one axis for a pixel of the 448-pixel square.
int FieldOnSquare(double pixel, int size) {
	const double field = size < kSquare ? pixel / (kSquare / size) : pixel * (size / kSquare);
	const int f = int(field);
	return f < 0 ? 0 : (f >= size ? size - 1 : f);
}

/// The 32-bit pixel of a terrain picture, or the key colour outside it or for another depth.
Uint32 TerrainPixel(const SDL_Surface* picture, int x, int y) {
	if (!picture || picture->format->BytesPerPixel != 4 || x >= picture->w || y >= picture->h) return kTransparent;
	const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
	return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
}

/// The unscaled picture of a terrain index, or null.
const SDL_Surface* TerrainPicture(int index) {
	return index >= 0 && index < gTerrainTypeCount ? gTerrainTypes[size_t(index)].surface_original : nullptr;
}

/// Chooses the cursor for the pointer: move over an allowed field, no elsewhere; true when
/// the picture changed.
bool ChooseCursor(const GameMap* map) {
	return gMouse->SetCursor(LandingAllowedAt(gMouse->x, gMouse->y, map) ? CURSOR_MOVE : CURSOR_NO);
}

/// Copies a whole picture to (x, y) of the back buffer.
void Blit(SDL_Surface* picture, int x, int y) {
	if (!picture) return;
	SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(picture, nullptr, gBuffer, &target);
}

}  // namespace

bool GetLandingField(int x, int y, int size, int* field_x, int* field_y) {
	const int w = WindowWidth(), h = WindowHeight();
	if (size <= 0 || x < 0 || y < 0 || x >= w || y >= h) return false;
	*field_x = FieldOnSquare(x * (kSquare / w), size);
	*field_y = FieldOnSquare(y * (kSquare / h), size);
	return true;
}

int GetLandingTerrain(int x, int y, const GameMap* map) {
	int fx = 0, fy = 0;
	if (!map || !map->terrain || !GetLandingField(x, y, map->size, &fx, &fy)) return 0;
	return map->terrain[fy * map->size + fx];
}

bool LandingAllowedAt(int x, int y, const GameMap* map) {
	int fx = 0, fy = 0;
	if (!map || !map->terrain || !GetLandingField(x - kWindowLeft, y - kWindowTop, map->size, &fx, &fy)) return false;
	const int index = map->terrain[fy * map->size + fx];
	if (index < 0 || index >= gTerrainTypeCount) return false;
	const TerrainType& terrain = gTerrainTypes[size_t(index)];
	return !terrain.water && !terrain.coast && !terrain.blocked;
}

void DrawLandingMap(const GameMap* map) {
	if (!gBuffer || !map || map->size <= 0) return;
	if (gBuffer->format->BytesPerPixel != 4) {
		LogWriteText("Landing selection: the map preview needs a 32-bit screen", LOG_WARNING);
	} else {
		const int w = WindowWidth(), h = WindowHeight();
		// A map larger than the window gets cells of one pixel rather than none.
		const int fw = w / map->size > 0 ? w / map->size : 1;
		const int fh = h / map->size > 0 ? h / map->size : 1;
		const SDL_Surface* const fallback = TerrainPicture(map->default_terrain);
		SDL_LockSurface(gBuffer);
		for (int py = 0; py < h && kWindowTop + py < gBuffer->h; ++py) {
			Uint32* const row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(gBuffer->pixels) + (kWindowTop + py) * gBuffer->pitch);
			for (int px = 0; px < w && kWindowLeft + px < gBuffer->w; ++px) {
				// Every pixel of a cell shows the field under the cell's top left corner.
				const SDL_Surface* const picture = TerrainPicture(GetLandingTerrain(px / fw * fw, py / fh * fh, map));
				const int frame = picture ? picture->h : 0;
				const int sx = px % fw * (frame / fw), sy = py % fh * (frame / fh);
				Uint32 colour = TerrainPixel(picture, sx, sy);
				if (colour == kTransparent) colour = TerrainPixel(fallback, sx, sy);
				row[kWindowLeft + px] = colour == kTransparent ? 0 : colour;
			}
		}
		SDL_UnlockSurface(gBuffer);
	}
	if (gGame && gGame->hud) gGame->hud->DrawAll();
	Blit(gGraphics.hud, 0, 0);
	Blit(gGraphics.panel_top, 0, gSettings.screen_height / 2 - 479);
	Blit(gGraphics.panel_bottom, 0, gSettings.screen_height / 2);
}

void RunLandingSelection(int* x, int* y, GameMap* map) {
	DrawLandingMap(map);
	PresentScreen();
	gMouse->UpdatePos();
	ChooseCursor(map);
	gMouse->Draw(false, gScreen);
	int last_x = gMouse->x, last_y = gMouse->y;
	for (;;) {
		PumpEvents();
		gMouse->UpdatePos();
		const Uint8 buttons = gMouse->GetButtons();
		const bool changed = ChooseCursor(map);
		if (changed || gMouse->x != last_x || gMouse->y != last_y) gMouse->Draw(true, gScreen);
		if (buttons && gMouse->cursor == gGraphics.move &&
		    GetLandingField(gMouse->x - kWindowLeft, gMouse->y - kWindowTop, map->size, x, y)) {
			return;
		}
		last_x = gMouse->x;
		last_y = gMouse->y;
		Delay(1);
	}
}

void RunPlayerLanding(Player* player, GameMap* map, bool fixed_bridgehead) {
	PointerList<LandingUnit>* const landing = new PointerList<LandingUnit>();
	RunHangar(player, landing);
	int x = 0, y = 0;
	RunLandingSelection(&x, &y, map);
	gGame->MakeLanding(x, y, player, landing, fixed_bridgehead);
	while (landing->count > 0) {
		delete (*landing)[landing->count - 1];
		landing->RemoveAt(landing->count - 1);
	}
	delete landing;
}
