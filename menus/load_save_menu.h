#pragma once
// The load/save menu: the screen on which the player picks a save slot.

#include <string>

/// After a load screen: the file name of the selected slot's save, empty for an empty slot.
extern std::string gSaveSelection;

/// Runs the screen, as a save screen in a game and a load screen otherwise; 1 when Load was
/// pressed with a slot selected, -1 for Back and every other way out.
int RunLoadSaveMenu(bool in_game);
