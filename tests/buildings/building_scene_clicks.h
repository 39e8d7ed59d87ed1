#pragma once
// What the scene tests of the buildings use to play their menus by the script, beside the
// scenes' shared clicks (tests/game/scene_clicks.h): the game's input passes as the main loop
// runs them with the selected building's menu, the row of a command-menu entry found by its
// picture, and a player's clicks on fields and on the building's menu entries.

#include <functional>

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/game/scene_clicks.h"
#include "units/buildings/building.h"

/// The colour of a pixel of a surface of any depth, as 0xRRGGBB.
inline Uint32 SceneColourAt(SDL_Surface* surface, int x, int y) {
	const int bpp = surface->format->BytesPerPixel;
	const Uint8* const p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
	Uint32 pixel = 0;
	if (bpp == 1) pixel = *p;
	else if (bpp == 2) pixel = *reinterpret_cast<const Uint16*>(p);
	else if (bpp == 4) pixel = *reinterpret_cast<const Uint32*>(p);
	else pixel = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
	Uint8 r = 0, g = 0, b = 0;
	SDL_GetRGB(pixel, surface->format, &r, &g, &b);
	return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

/// The row of the open menu that shows the entry's picture, -1 when none does: the menu is
/// drawn and each row compared with the sheet's cell.
inline int SceneMenuRow(Building& building, int picture) {
	building.ShowMenu();
	const SDL_Rect rect = building.GetMenuRect();
	SDL_Surface* const sheet = gGraphics.object_menu;
	for (int row = 0; sheet && row * 22 < rect.h; row++) {
		int same = 0;
		for (int y = 0; y < 21; y++) {
			for (int x = 0; x < 42; x++) {
				same += SceneColourAt(gBuffer, rect.x + x, rect.y + 22 * row + y) == SceneColourAt(sheet, picture + x, y);
			}
		}
		if (same > 42 * 21 * 9 / 10) return row;
	}
	return -1;
}

/// Drives the game's passes as the main loop does for orders and the building's menu, until
/// the script is done and one more pass has seen its last state.
inline void RunScenePasses(Game& game, InputScript& script) {
	for (int pass = 0; pass < 2000; pass++) {
		const bool last = script.Finished();
		game.HandleInput();
		if (Building* const building = game.selected_building) {
			if (building->menu_active) building->ShowMenu();
		}
		if (last) break;
	}
}

/// Pointing and clicking on the map and on the menu, for the local player.
struct ScenePlayer {
	Game& game;
	InputScript& script;

	/// Points at the field and lets the passes choose the cursor there.
	void PointAt(int fx, int fy) {
		int sx = 0, sy = 0;
		FieldToScreen(*game.hud, fx, fy, sx, sy);
		script.Move(sx, sy).Hold(3);
		RunScenePasses(game, script);
	}
	/// A click on the field with the cursor its passes chose.
	void ClickField(int fx, int fy) {
		PointAt(fx, fy);
		script.Press().Hold(2).Release().Hold(2);
		RunScenePasses(game, script);
	}
	/// Opens the selected building's menu by a click on it and clicks the entry's row; the
	/// dialog it opens takes the steps queued by in_dialog after the click. False when the
	/// menu does not offer the entry.
	bool ChooseEntry(Building& building, int picture, const std::function<void()>& in_dialog) {
		if (!building.menu_active) ClickField(building.posX, building.posY);
		const int row = building.menu_active ? SceneMenuRow(building, picture) : -1;
		if (row < 0) return false;
		const SDL_Rect rect = building.GetMenuRect();
		script.Move(rect.x + 20, rect.y + 22 * row + 10).Hold(2).Press().Hold(2).Release();
		if (in_dialog) in_dialog();
		RunScenePasses(game, script);
		return true;
	}
};
