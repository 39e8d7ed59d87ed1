// Stand-in until the hot-seat turn passing is built: the turn stays with the player on
// turn and every end of his turn completes the round.
#include "game/game.h"

bool Game::NextHotSeatPlayer() {
	return true;
}
