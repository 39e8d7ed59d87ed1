// The end of the local player's turn, from the HUD's End button and the end-turn key: it
// waits while vehicles move, lets waiting move jobs run first, or ends the turn (in hot
// seat it hands the turn to the next player).
#include "game/hud.h"

#include "core/language_pack.h"
#include "core/sound.h"
#include "game/game.h"
#include "game/hot_seat.h"
#include "net/tcp_link.h"
#include "world/engine.h"
#include "world/player.h"

void Hud::EndTurn() {
	if (!gGame || !gGame->engine) return;
	Game& game = *gGame;
	Engine& engine = *game.engine;
	PlaySound(gSounds.HudButton);
	if (engine.HasActiveMoveJobs()) {
		DrawEndButton(false);
		game.AddMessage(gLanguagePack.Translate("Text~Comp~Turn_Wait"));
		return;
	}
	if (engine.ResumeMoveJobs()) {
		game.AddMessage(gLanguagePack.Translate("Text~Comp~Turn_Automove"));
		const TcpLink* const link = engine.network;
		if (!link || link->is_host) {
			// The main loop ends the turn once the resumed vehicles stand still.
			game.wait_for_turn_end = true;
			if (!game.hot_seat) turn_ended = 1;
		} else {
			// A client's jobs wait for the host's paths: the player presses End again.
			turn_ended = 0;
			DrawEndButton(false);
		}
		return;
	}
	// The hot-seat switch may show another player's HUD: the flag goes on the one shown.
	EndActivePlayerTurn(game);
}
