#pragma once
// The end of the active player's turn, the one way every caller ends it: in hot seat the
// turn passes to the next player, and the engine hears of it only once the round is
// complete.

class Game;

/// Ends the active player's turn (the End button, the end-turn key and the main loop once
/// the vehicles it waited for stand still).
void EndActivePlayerTurn(Game& game);
