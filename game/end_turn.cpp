// The end of the local player's turn, from the HUD's End button and the end-turn key.
#include "game/hud.h"

// Ending the turn from the HUD comes with the end-of-turn screen; until then End only
// shows itself pressed while held.
void Hud::EndTurn() {}
