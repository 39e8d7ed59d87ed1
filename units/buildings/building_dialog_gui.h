#pragma once
// What the building's modal dialogs share: one pass of the running game under the dialog,
// and the small labelled buttons that show their pressed look while held and act when let
// go over them.

#include <string>

#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "game/game.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "world/engine.h"

class Building;

/// Runs the game one step, pumps and reads the mouse; false when the building is no longer
/// the selected one (destroyed, deselected), so that the dialog ends without touching it.
inline bool RunBuildingDialogPass(const Building* building, MenuInput& input) {
	if (!gGame || gGame->selected_building != building) return false;
	gGame->engine->Run();
	gGame->UpdateTimers();
	PumpEvents();
	input.Read();
	return gGame && gGame->selected_building == building;
}

/// A 77 x 23 button of a dialog with its label key; both edges of its area belong to it.
struct DialogSmallButton {
	const char* key;
	int x, y;
	bool held = false;

	DialogSmallButton(const char* key_, int x_, int y_) : key(key_), x(x_), y(y_) {}
	bool Contains(int px, int py) const { return px >= x && px <= x + 76 && py >= y && py <= y + 22; }
	void Draw(bool pressed) const { DrawSmallButton(gLanguagePack.Translate(key), pressed, x, y, gBuffer); }
	/// Follows the mouse: a press over it plays the click and shows it pressed, leaving it
	/// shows it released. True when the buttons were let go over it after a press; redraw
	/// is set when its look changed.
	bool Update(const MenuInput& input, bool* redraw) {
		const bool over = Contains(input.x, input.y);
		if (input.Pressed() && over) {
			PlaySound(gSounds.MenuButton);
			held = true;
			Draw(true);
			*redraw = true;
			return false;
		}
		if (!held) return false;
		if (!over) {
			held = false;
			Draw(false);
			*redraw = true;
			return false;
		}
		if (input.buttons == 0 && input.last_buttons != 0) {
			held = false;
			return true;
		}
		return false;
	}
};
