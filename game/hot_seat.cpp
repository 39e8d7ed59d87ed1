// Hot seat on the screen: the hand-over from one player to the next behind a black board
// and the turn notice, and the one place where a player's turn ends.
#include "game/hot_seat.h"

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "menus/dialogs.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/player.h"

/// The input pass's mouse buttons of this pass and the one before (game/game_input.cpp).
extern int gMouseButtons;
extern int gMouseButtonsPrev;

namespace {

/// The minimap's place on the HUD frame, blacked out with the map.
const SDL_Rect kMinimapRect = {15, 356, 112, 112};

/// Nobody sees the outgoing player's board: the map black, the HUD frame over it and the
/// minimap black too.
void HideBoard() {
	if (!gBuffer) return;
	SDL_Surface* const black = SDL_CreateRGBSurface(SDL_SWSURFACE, gBuffer->w, gBuffer->h, 32, 0, 0, 0, 0);
	if (!black) return;
	SDL_FillRect(black, nullptr, 0);
	SDL_BlitSurface(black, nullptr, gBuffer, nullptr);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	SDL_Rect from = kMinimapRect;
	SDL_Rect to = kMinimapRect;
	SDL_BlitSurface(black, &from, gBuffer, &to);
	SDL_FreeSurface(black);
}

/// The outgoing player's selection goes with him.
void DeselectAll(Game& game) {
	if (game.selected_building) game.selected_building->Deselect();
	if (game.selected_vehicle) game.selected_vehicle->Deselect();
	game.selected_building = nullptr;
	game.selected_vehicle = nullptr;
}

/// The screen's side of a hand-over to the active player, whose HUD copy is shown: the
/// pictures at his zoom, the HUD drawn as he left it, the board hidden and his notice.
void ShowHandOver(Game& game) {
	Hud& hud = *game.hud;
	// The swapped-in state shifts from its own zoom, and the pictures follow it.
	const int32_t x = hud.offset_x;
	const int32_t y = hud.offset_y;
	hud.Clamp();
	hud.ScaleGraphics();
	hud.DrawAll();
	hud.DrawEndButton(false);
	hud.offset_x = x;
	hud.offset_y = y;
	DeselectAll(game);
	HideBoard();
	ShowTurnNotice(*game.active_player);
	// The notice ends on the press of OK: the button still held is no click on the map.
	gMouseButtons = gMouseButtonsPrev = gMouse ? gMouse->GetButtons() : 0;
}

}  // namespace

bool Game::NextHotSeatPlayer() {
	const bool round_complete = SwapHotSeatPlayer();
	if (!active_player) return round_complete;
	ShowHandOver(*this);
	BeginHotSeatTurn();
	if (!round_complete) engine->MakeTurnReport();
	return round_complete;
}

void TakeOverFromDefeatedPlayer(Game& game) {
	if (!game.hot_seat || !game.active_player) return;
	game.InstallHotSeatHud();
	ShowHandOver(game);
	game.BeginHotSeatTurn();
}

void ShowTurnNotice(const Player& player) {
	// A button still held from the screen or notice just before (a defeat at the end of
	// the round follows the first player's notice) would close this one at once.
	while (gMouse && gMouse->GetButtons() != 0) {
		PumpEvents();
		Delay(1);
	}
	ShowOkDialog(player.name + gLanguagePack.Translate("Text~Multiplayer~Player_Turn"), true);
}

void EndActivePlayerTurn(Game& game) {
	if (!game.active_player || !game.engine) return;
	if (game.hot_seat && !game.NextHotSeatPlayer()) return;
	if (!game.active_player) return;
	game.engine->EndPlayerTurn(game.active_player->number);
	game.hud->turn_ended = 1;
}
