#pragma once
// One pass of a unit's modal dialog while the game goes on under it.

#include "core/frontend.h"
#include "game/game.h"
#include "menus/menu_input.h"
#include "world/engine.h"

/// Runs the game one step, pumps and reads the mouse; false when the dialog's unit is no
/// longer there for it (still_open answers, before the step and after it), so that the
/// dialog ends without touching it.
template <typename StillOpen>
bool RunGamePass(const StillOpen& still_open, MenuInput& input) {
	if (!gGame || !still_open()) return false;
	gGame->engine->Run();
	gGame->UpdateTimers();
	PumpEvents();
	input.Read();
	return gGame && still_open();
}

/// The pass of a vehicle's dialog: it ends when the vehicle is no longer the selected one
/// (destroyed, stolen, loaded).
inline bool RunDialogPass(const Vehicle* vehicle, MenuInput& input) {
	return RunGamePass([vehicle] { return gGame && gGame->selected_vehicle == vehicle; }, input);
}

/// The pass of a building's dialog: it ends when the building is no longer the selected
/// one (destroyed by an attack or a received message, deselected).
inline bool RunDialogPass(const Building* building, MenuInput& input) {
	return RunGamePass([building] { return gGame && gGame->selected_building == building; }, input);
}
