// Depots, hangars and docks: which vehicles a building takes in, where they may come out,
// putting them out one by one or all at once, and the repair, reload and upgrade of the
// vehicles inside for 2 metal of the sub-base each. Offsets and indexes may come from
// another computer, so every one is tested against the map and the list first.
#include "core/log.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/base.h"
#include "world/player.h"

namespace {

/// What one service of a stored vehicle costs the sub-base.
constexpr int kServiceMetal = 2;

/// Store kinds of the buildings that keep vehicles.
constexpr int kStoresGround = 4;
constexpr int kStoresInfantry = 5;
constexpr int kStoresPlanes = 6;

/// The fields a building covers along each side: 2 for a 2x2 building, else 1.
int Footprint(const Building& building) {
	return building.data.is_big ? 2 : 1;
}

/// Does the offset name a field of the ring round the building, inside the map: next to
/// its fields, not one of them. Tested by column and row, so that no ring wraps round
/// the map's edge.
bool InExitRing(const Building& building, const GameMap* map, int offset) {
	if (!IsMapOffset(map, offset)) return false;
	const int side = Footprint(building);
	const int fx = offset % map->size;
	const int fy = offset / map->size;
	const int dx = fx - building.posX;
	const int dy = fy - building.posY;
	if (dx < -1 || dx > side || dy < -1 || dy > side) return false;
	return dx < 0 || dx >= side || dy < 0 || dy >= side;
}

/// The owner's current values of the stored vehicle's type, null when there are none.
const UnitData* CurrentValues(const Vehicle& vehicle) {
	const Player* const owner = vehicle.owner;
	if (!owner || !owner->vehicle_data || !vehicle.typ) return nullptr;
	const int nr = vehicle.typ->nr;
	return nr >= 0 && nr < owner->vehicle_data_count ? &owner->vehicle_data[nr] : nullptr;
}

/// Is a stored vehicle that leaves onto a field base-layered by a road or a platform
/// (a ship needs open water), or by a road, platform or bridge (a ground unit on water).
bool HasBase(const MapField& field, bool bridge_counts) {
	const Building* const base = field.base_building;
	if (!base) return false;
	return base->data.is_platform || base->data.is_road || (bridge_counts && base->data.is_bridge);
}

}  // namespace

int StorageGaugeHeight(int stored, int capacity) {
	if (stored <= 0 || capacity <= 0) return 0;
	const int height = Round(kMetalGaugeHeight / (double(capacity) / stored));
	return height > kMetalGaugeHeight ? kMetalGaugeHeight : height;
}

int Building::GetExitFields(int offsets[12]) const {
	const GameMap* const map = RunningMap();
	if (!map) return 0;
	const int side = Footprint(*this);
	int count = 0;
	for (int dy = -1; dy <= side; dy++) {
		for (int dx = -1; dx <= side; dx++) {
			const bool inside = dx >= 0 && dx < side && dy >= 0 && dy < side;
			if (inside || !map->Contains(posX + dx, posY + dy)) continue;
			offsets[count++] = (posY + dy) * map->size + posX + dx;
		}
	}
	return count;
}

bool Building::CanLoad(int offset) const {
	const GameMap* const map = RunningMap();
	if (!stored_vehicles || data.cargo >= data.max_cargo) return false;
	if (!InExitRing(*this, map, offset)) return false;
	const MapField& field = map->fields[offset];
	const int kind = data.store_kind;
	if (kind == kStoresPlanes) return field.plane && field.plane->owner == owner && !field.plane->loaded;
	if (kind != kStoresGround && kind != kStoresInfantry) return false;
	const Vehicle* const unit = field.vehicle;
	if (!unit || unit->owner != owner || unit->loaded || unit->is_building || unit->is_clearing) return false;
	if (kind == kStoresInfantry) return unit->data.is_walker != 0;
	if (unit->data.is_walker) return false;
	// A dock takes ships only, a depot on land no ships.
	const bool ship = unit->data.movement_kind == MOVEMENT_SEA;
	return data.needs_water ? ship : !ship;
}

void Building::StoreVehicle(int offset) {
	// The offset may come from another computer: the same tests as the player's click, so
	// that no other player's unit and no unit out of reach goes in.
	if (!CanLoad(offset)) return;
	MapField& field = RunningMap()->fields[offset];
	Vehicle* const unit = data.store_kind == kStoresPlanes ? field.plane : field.vehicle;
	TakeIntoCarrier(*unit, field, *stored_vehicles, data.cargo, selected);
}

bool Building::CanExitTo(int offset, const VehicleType* type) const {
	const GameMap* const map = RunningMap();
	if (!type || !InExitRing(*this, map, offset)) return false;
	const MapField& field = map->fields[offset];
	const int kind = type->data.movement_kind;
	if (kind == MOVEMENT_AIR) return field.plane == nullptr;
	if (!GroundFieldOpen(*map, offset)) return false;
	if (kind == MOVEMENT_SEA) return map->IsWater(offset, true) && !HasBase(field, false);
	if (kind == MOVEMENT_GROUND && map->IsWater(offset, false)) return HasBase(field, true);
	return true;
}

void Building::ExitVehicleTo(int index, int offset, bool received) {
	if (!stored_vehicles || index < 0 || index >= stored_vehicles->count) {
		if (received) LogWrite("A building was to put out a stored unit it does not hold; refused", LOG_WARNING);
		return;
	}
	Vehicle* const unit = stored_vehicles->Get(index);
	// Another computer's field is tested as the player's click is: never off the map,
	// never onto a unit or a building.
	if (!unit || !CanExitTo(offset, unit->typ)) {
		if (received) LogWrite("A stored unit was to leave a building onto a field it may not enter; refused", LOG_WARNING);
		return;
	}
	PutOutOfCarrier(*stored_vehicles, index, offset, data.cargo, selected);
	activating_vehicle = false;
	// The others learn of the unit before any sentry's shot at it.
	TcpLink* const link = RunningLink();
	if (link && !received) {
		SendActivateUnit(link, true, false, index, offset, FieldOffset(), unit->data.hit_points, unit->data.ammo);
	}
	unit->TriggerReactionFire();
	if (owner) owner->DoScan();
}

int Building::ActivateAllStored() {
	int exits[12];
	const int exit_count = GetExitFields(exits);
	int put_out = 0;
	int index = 0;
	while (stored_vehicles && index < stored_vehicles->count) {
		const VehicleType* const type = stored_vehicles->Get(index)->typ;
		int target = -1;
		for (int i = 0; i < exit_count && target < 0; i++) {
			if (CanExitTo(exits[i], type)) target = exits[i];
		}
		// Without a free field the vehicle stays; the next one moves up only when one left.
		if (target < 0) {
			index++;
			continue;
		}
		ExitVehicleTo(index, target, false);
		put_out++;
	}
	return put_out;
}

bool Building::NeedsService(const Vehicle& vehicle, StoreService service) const {
	const UnitData& values = vehicle.data;
	switch (service) {
	case SERVICE_RELOAD: return values.ammo < values.max_ammo;
	case SERVICE_REPAIR: return values.hit_points < values.max_hit_points;
	case SERVICE_UPGRADE: {
		const UnitData* const current = CurrentValues(vehicle);
		return current && current->version != values.version;
	}
	}
	return false;
}

bool Building::ServiceStored(int index, StoreService service) {
	if (!stored_vehicles || index < 0 || index >= stored_vehicles->count) return false;
	if (!sub_base || sub_base->metal < kServiceMetal) return false;
	Vehicle& vehicle = *stored_vehicles->Get(index);
	if (!NeedsService(vehicle, service)) return false;
	switch (service) {
	case SERVICE_RELOAD: vehicle.data.ammo = vehicle.data.max_ammo; break;
	case SERVICE_REPAIR: vehicle.data.hit_points = vehicle.data.max_hit_points; break;
	case SERVICE_UPGRADE:
		TakeUpgradedValues(vehicle.data, *CurrentValues(vehicle));
		vehicle.GenerateName();
		break;
	}
	Base::AddMetal(sub_base, -kServiceMetal);
	if (selected && gGame) gGame->details_dirty = true;
	return true;
}

int Building::ServiceAllStored(StoreService service) {
	int served = 0;
	for (int i = 0; stored_vehicles && i < stored_vehicles->count; i++) {
		if (!sub_base || sub_base->metal < kServiceMetal) break;
		served += ServiceStored(i, service) ? 1 : 0;
	}
	return served;
}

bool Building::CanServiceAny(StoreService service) const {
	if (!stored_vehicles || !sub_base || sub_base->metal < kServiceMetal) return false;
	for (int i = 0; i < stored_vehicles->count; i++) {
		if (NeedsService(*stored_vehicles->Get(i), service)) return true;
	}
	return false;
}
