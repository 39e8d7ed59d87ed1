// Stand-in until the chat commands exist: no line is a command, every line is chat.
#include "game/game.h"

bool Game::DoCommand(const std::string&) {
	return false;
}
