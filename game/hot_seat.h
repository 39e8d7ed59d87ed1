#pragma once
// The end of the active player's turn, the one way every caller ends it: in hot seat the
// turn passes to the next player, and the engine hears of it only once the round is
// complete.

class Game;
class Player;

/// Ends the active player's turn (the End button, the end-turn key and the main loop once
/// the vehicles it waited for stand still).
void EndActivePlayerTurn(Game& game);
/// In hot seat, when the end of the round took out the player on turn (defeated), the next
/// one takes over: his view, his notice and the start of his turn.
void TakeOverFromDefeatedPlayer(Game& game);
/// The notice that hands the computer to the player ("<name> is taking the turn"), once
/// no mouse button is held any more; it waits for OK.
void ShowTurnNotice(const Player& player);
