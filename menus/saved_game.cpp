#include "menus/saved_game.h"

#include "game/game.h"
#include "menus/button_drawers.h"
#include "menus/load_save_menu.h"
#include "world/game_map.h"

bool PlaySavedGame(bool hot_seat) {
	if (RunLoadSaveMenu(false) == -1) return false;
	GameMap* const map = new GameMap();
	gGame = new Game(nullptr, map);
	ResetShadowSurface();
	if (!gSaveSelection.empty()) {
		// Loaded from the multi-player menu, any save is played as hot seat.
		gGame->hot_seat = hot_seat;
		gGame->Load(gSaveSelection, 0);
	}
	delete gGame;
	gGame = nullptr;
	delete map;
	return true;
}
