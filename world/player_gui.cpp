// A player's locked units on the map view: their scan and range circles and their bars.
#include "world/player.h"

#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"

/// Draws the scan and range circles and the bars of one locked unit; the map view that
/// draws them is not there yet.
static void DrawLockedUnitMarks(const Hud*, const UnitRef&) {}

void Player::DrawLockedUnits(Hud* shown_hud) {
	int i = 0;
	while (i < locked_units->count) {
		UnitRef* const ref = locked_units->Get(i);
		const int x = ref->vehicle ? ref->vehicle->posX : ref->building->posX;
		const int y = ref->vehicle ? ref->vehicle->posY : ref->building->posY;
		if (!Sees(x, y)) {
			Unlock(ref->vehicle, ref->building);
			continue;
		}
		DrawLockedUnitMarks(shown_hud, *ref);
		i++;
	}
}
