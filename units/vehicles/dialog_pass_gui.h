#pragma once
// One pass of a vehicle's modal dialog while the game goes on under it.

#include "core/frontend.h"
#include "game/game.h"
#include "menus/menu_input.h"
#include "world/engine.h"

/// Runs the game one step, pumps and reads the mouse; false when the vehicle is no longer
/// the selected one (destroyed, stolen, loaded), so that the dialog ends without it.
inline bool RunDialogPass(const Vehicle* vehicle, MenuInput& input) {
	if (!gGame || gGame->selected_vehicle != vehicle) return false;
	gGame->engine->Run();
	gGame->UpdateTimers();
	PumpEvents();
	input.Read();
	return gGame && gGame->selected_vehicle == vehicle;
}
