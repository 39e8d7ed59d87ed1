// A player's locked units on the map view: their scan and range circles and their bars.
#include "world/player.h"

#include <algorithm>

#include "core/frontend.h"
#include "game/hud.h"
#include "game/map_view.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"

namespace {

const uint32_t kScanColour = 0xE3E300;
const uint32_t kGroundRangeColour = 0xE20000;
const uint32_t kAirRangeColour = 0xFCA800;
const uint32_t kShieldColour = 0x9CFFA5;

/// A circle of `fields` fields at the zoom plus a few pixels; values from save games and
/// other computers can be anything, so the product is kept in range.
int Radius(int fields, int zoom, int extra) {
	const long long radius = static_cast<long long>(fields) * zoom + extra;
	return static_cast<int>(std::max(0LL, std::min(radius, 1LL << 20)));
}

/// The circles and bars of a locked vehicle.
void DrawVehicleMarks(const Hud& hud, Vehicle& vehicle, int z) {
	const int cx = vehicle.GetScreenPosX() + z / 2;
	const int cy = vehicle.GetScreenPosY() + z / 2;
	const UnitData& data = vehicle.data;
	if (hud.scan) DrawCircle(cx, cy, Radius(data.scan, z, 0), kScanColour, gBuffer);
	if (hud.range && (data.attack_kind == 1 || data.attack_kind == 2)) {
		DrawCircle(cx, cy, Radius(data.range, z, 1), kGroundRangeColour, gBuffer);
	}
	if (hud.range && data.attack_kind == 3) DrawCircle(cx, cy, Radius(data.range, z, 2), kAirRangeColour, gBuffer);
	if (hud.ammo && data.attack_kind != 0) vehicle.DrawAmmoBar();
	if (hud.hitpoints) vehicle.DrawHitpointBar();
}

/// The circles and bars of a locked building.
void DrawBuildingMarks(const Hud& hud, Building& building, int z) {
	const UnitData& data = building.data;
	const int x = building.GetScreenPosX();
	const int y = building.GetScreenPosY();
	// The scan and shield circles centre on a 2x2 building's middle.
	const int centre = data.is_big ? z : z / 2;
	const bool mine = data.is_explosive_mine != 0;
	if (hud.scan) DrawCircle(x + centre, y + centre, Radius(data.scan, z, 0), kScanColour, gBuffer);
	if (hud.range && !mine && (data.attack_kind == 1 || data.attack_kind == 2)) {
		DrawCircle(x + z / 2, y + z / 2, Radius(data.range, z, 2), kGroundRangeColour, gBuffer);
	}
	if (hud.range && data.attack_kind == 3) {
		DrawCircle(x + z / 2, y + z / 2, Radius(data.range, z, 2), kAirRangeColour, gBuffer);
	}
	if (hud.range && data.max_shield != 0) {
		DrawCircle(x + centre, y + centre, Radius(data.range, z, 3), kShieldColour, gBuffer);
	}
	if (hud.ammo && data.attack_kind != 0 && !mine) building.DrawAmmoBar();
	if (hud.hitpoints) building.DrawHitpointBar();
}

/// Draws the scan and range circles and the bars of one locked unit as the HUD's toggles
/// ask.
void DrawLockedUnitMarks(const Hud* hud, const UnitRef& ref) {
	if (!hud || !gBuffer) return;
	const int z = std::max(5, std::min(64, hud->zoom));
	if (ref.vehicle) {
		DrawVehicleMarks(*hud, *ref.vehicle, z);
	} else if (ref.building) {
		DrawBuildingMarks(*hud, *ref.building, z);
	}
}

}  // namespace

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
