#pragma once
// One vehicle of a landing list, as the hangar fills it and the network lobby passes it on.

#include <SDL.h>

/// One bought vehicle of a landing list; whoever fills the list owns it and its entries.
struct LandingUnit {
	SDL_Surface* icon = nullptr;  ///< borrowed from the hangar, valid only while it is open
	int type_index = 0;           ///< index into gVehicleTypes
	int costs = 0;                ///< credits paid for the vehicle itself
	int cargo = 0;                ///< raw material it lands with; 0 for none
};
