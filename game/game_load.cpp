// Playing a saved game: the save is read into the new game, the shown HUD state is made
// ready for its zoom, the game runs, and the players the file brought go with it.
#include "game/game.h"

#include "game/hud.h"
#include "game/savegame.h"

void Game::Load(const std::string& file_name, int player_index) {
	if (!ReadSave(file_name, player_index)) return;
	hud->Clamp();
	// The pictures are at full size when a game starts: the saved zoom needs them scaled.
	if (hud->zoom != 64) {
		hud->scaled_zoom = -1;
		hud->ScaleGraphics();
	}
	Run();
	DeleteLoadedPlayers(*this);
}
