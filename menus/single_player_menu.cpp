#include "menus/single_player_menu.h"

// The single-player set-up screens are not built yet: the main menu comes straight back.
void RunSinglePlayerMenu() {}
