// The infiltrator's cursor: the chance of the attempt as a green share of a red bar, black
// without a target.
#include <SDL.h>

#include "core/graphics_loader.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"

void Vehicle::DrawCommandoCursor(const MapField* field, bool steal) const {
	SDL_Surface* const cursor = steal ? gGraphics.steal : gGraphics.disable;
	if (!cursor) return;
	SDL_Rect bar = {1, 28, 35, 3};
	const Vehicle* const vehicle = field ? field->vehicle : nullptr;
	const Building* const building = field && !steal && !vehicle ? field->top_building : nullptr;
	if (!vehicle && !building) {
		SDL_FillRect(cursor, &bar, SDL_MapRGB(cursor->format, 0, 0, 0));
		return;
	}
	SDL_FillRect(cursor, &bar, SDL_MapRGB(cursor->format, 0xFF, 0, 0));
	// Only a disabled vehicle can be stolen: for any other the bar stays red.
	const int chance = steal && vehicle->disabled == 0 ? 0 : CalcCommandoChance(steal);
	bar.w = Uint16(chance * 35 / 100);
	if (bar.w > 0) SDL_FillRect(cursor, &bar, SDL_MapRGB(cursor->format, 0, 0xFF, 0));
}
