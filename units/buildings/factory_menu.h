#pragma once
// One line of the factory build menu's lists: the offered types and the queue.

struct SDL_Surface;

struct BuildMenuItem {
	SDL_Surface* icon = nullptr;  ///< owned by the menu, shared by the queue's lines of the type
	int type_index = 0;           ///< index into gVehicleTypes
	int metal_remaining = -1;     ///< queue: metal left as taken from the build list, -1 when added
};
