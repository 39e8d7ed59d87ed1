// The cheats' effects on the world, for a game without other computers.
#include "world/cheats.h"

#include <cstring>

#include "core/graphics_loader.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

int CheatColourIndex(int number) {
	// C++'s % keeps the sign of the number; a colour index never goes negative.
	return ((number % kPlayerColourCount) + kPlayerColourCount) % kPlayerColourCount;
}

void CheatSetColour(Player& player, int number) {
	const int index = CheatColourIndex(number);
	player.color = gColourSurfaces[index];
	player.color_raster = gColourRasterSurfaces[index];
}

void CheatRevealMap(Player& player) {
	if (player.scan_map) std::memset(player.scan_map, 1, size_t(player.map_size));
}

void CheatSurveyMap(Player& player) {
	if (player.resource_map) std::memset(player.resource_map, 1, size_t(player.map_size));
}

void CheatKill(Engine& engine, int x, int y) {
	const GameMap* const map = engine.map;
	if (!map || !map->Contains(x, y)) return;
	const int offset = y * map->size + x;
	engine.DestroyObject(offset, false);
	engine.DestroyObject(offset, true);
}

void CheatGodOff(Engine& engine, Player& player) {
	const GameMap* const map = engine.map;
	if (!map || !map->fields) return;
	const int count = map->size * map->size;
	for (int offset = 0; offset < count; offset++) {
		if (map->fields[offset].plane) engine.DestroyObject(offset, true);
		const MapField& field = map->fields[offset];
		const bool owned_base = field.base_building && field.base_building->owner;
		// A 2x2 building goes with the first of its fields; the others are empty then.
		if (field.vehicle || owned_base || field.top_building) engine.DestroyObject(offset, false);
	}
	CheatRevealMap(player);
}

namespace {

/// A store is filled, and its sub-base's stock of the resource grows by what it gained
/// (the stock is the sum of its members' cargo).
void RefillStore(Building& building) {
	UnitData& data = building.data;
	SubBase* const sub_base = building.sub_base;
	int SubBase::*stock = nullptr;
	if (data.store_kind == 1) stock = &SubBase::metal;
	if (data.store_kind == 2) stock = &SubBase::oil;
	if (data.store_kind == 3) stock = &SubBase::gold;
	const bool booked = sub_base && sub_base != gJoiningSubBase && stock;
	if (booked) sub_base->*stock -= data.cargo;
	data.cargo = data.max_cargo;
	if (booked) sub_base->*stock += data.cargo;
}

}  // namespace

void CheatRefill(Vehicle* vehicle, Building* building) {
	if (vehicle) {
		vehicle->data.cargo = vehicle->data.max_cargo;
		vehicle->data.ammo = vehicle->data.max_ammo;
		return;
	}
	if (!building) return;
	const int kind = building->data.store_kind;
	if (kind >= 1 && kind <= 3) RefillStore(*building);
	building->data.ammo = building->data.max_ammo;
}
