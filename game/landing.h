#pragma once
// A player's landing: the vehicles he bought in the hangar and their placing round the
// landing field (Game::MakeLanding, game/landing.cpp).

#include <SDL.h>

/// One bought vehicle of a landing list; whoever fills the list owns it and its entries.
struct LandingUnit {
	SDL_Surface* icon = nullptr;  ///< borrowed from the hangar, valid only while it is open
	int type_index = 0;           ///< index into gVehicleTypes
	int costs = 0;                ///< credits paid for the vehicle itself
	int cargo = 0;                ///< raw material it lands with; 0 for none
};

/// True when a landing unit may be placed on field x, y of the running game's map: on the
/// map, without ground vehicle or top building, neither water nor coast, not blocked.
bool IsFreeLandingField(int x, int y);
