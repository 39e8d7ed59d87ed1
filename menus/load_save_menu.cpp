#include "menus/load_save_menu.h"

std::string gSaveSelection;

// The save slots are not listed yet: the screen is left as with Back.
int RunLoadSaveMenu(bool) {
	gSaveSelection.clear();
	return -1;
}
