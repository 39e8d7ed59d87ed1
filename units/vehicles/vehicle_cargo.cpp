// Transporters: loading a neighbouring unit, putting a stored unit out again, and freeing
// the stored units with their carrier.
#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/unit_types.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/auto_survey.h"
#include "world/move_job.h"
#include "world/player.h"

bool Vehicle::CanLoad(int offset) const {
	const GameMap* const map = RunningMap();
	if (!stored_vehicles || loaded || data.cargo >= data.max_cargo) return false;
	if (!IsNextTo(map, posX, posY, offset, false)) return false;
	const Vehicle* const unit = map->fields[offset].vehicle;
	if (!unit || unit == this || unit->loaded) return false;
	// Only an air transporter lifts ships.
	if (data.movement_kind != MOVEMENT_AIR && unit->data.movement_kind == MOVEMENT_SEA) return false;
	if (data.store_kind == 5 && !unit->data.is_walker) return false;
	return unit->owner == owner && !unit->is_building && !unit->is_clearing;
}

/// Is the unit busy with its move job or a shot, so that it cannot be loaded now.
static bool IsBusy(const Vehicle& unit) {
	return unit.moving || unit.rotating || unit.attacking || unit.mj_active;
}

/// A unit going into a carrier drops every job that would act on the map: its move job,
/// its automatic survey and its sentry duty.
static void LeaveMapDuties(Vehicle& unit) {
	if (unit.mjob) {
		unit.mjob->MarkFinished();
		unit.mjob = nullptr;
		unit.mj_active = 0;
	}
	if (unit.auto_job) EndAutoSurveyJob(&unit);
	if (unit.wachpost) {
		unit.wachpost = 0;
		if (unit.owner) unit.owner->RemoveSentryVehicle(&unit);
	}
}

bool TakeIntoCarrier(Vehicle& unit, MapField& field, PointerList<Vehicle>& stored, int& cargo, bool carrier_selected) {
	if (IsBusy(unit)) return false;
	if (field.vehicle == &unit) field.vehicle = nullptr;
	if (field.plane == &unit) field.plane = nullptr;
	LeaveMapDuties(unit);
	unit.loaded = 1;
	stored.Add(&unit);
	cargo++;
	if (carrier_selected && gGame) gGame->details_dirty = true;
	if (gGame && gGame->selected_vehicle == &unit) {
		unit.DropSelection();
		gGame->selected_vehicle = nullptr;
	}
	if (gGame) gGame->map_dirty = true;
	if (unit.owner) unit.owner->DoScan();
	// The status line may still name the unit on the field it left.
	MarkStatusDirty();
	return true;
}

Vehicle* PutOutOfCarrier(PointerList<Vehicle>& stored, int index, int offset, int& cargo, bool carrier_selected) {
	GameMap* const map = RunningMap();
	if (index < 0 || index >= stored.count || !IsMapOffset(map, offset)) return nullptr;
	MapField& field = map->fields[offset];
	Vehicle* const unit = stored.Get(index);
	stored.RemoveAt(index);
	cargo--;
	if (carrier_selected && gGame) gGame->details_dirty = true;
	if (unit->data.movement_kind == MOVEMENT_AIR) {
		field.plane = unit;
	} else {
		field.vehicle = unit;
	}
	unit->posX = offset % map->size;
	unit->posY = offset / map->size;
	unit->loaded = 0;
	if (gGame) gGame->map_dirty = true;
	MarkStatusDirty();
	return unit;
}

void Vehicle::StoreVehicle(int offset) {
	// The offset may come from another computer: the same tests as the player's click.
	if (!CanLoad(offset)) return;
	GameMap* const map = RunningMap();
	Vehicle* const unit = map->fields[offset].vehicle;
	if (data.store_kind == 4 && data.movement_kind == MOVEMENT_SEA && unit->data.movement_kind == MOVEMENT_SEA) return;
	TakeIntoCarrier(*unit, map->fields[offset], *stored_vehicles, data.cargo, selected);
}

bool GroundFieldOpen(const GameMap& map, int offset) {
	const MapField& field = map.fields[offset];
	if (field.top_building && !field.top_building->data.is_walkable) return false;
	const TerrainType* const terrain = map.TerrainAt(offset);
	return !field.vehicle && terrain && !terrain->blocked;
}

bool Vehicle::CanExitTo(int offset, const VehicleType* type) const {
	const GameMap* const map = RunningMap();
	if (!type || !IsNextTo(map, posX, posY, offset, false)) return false;
	const MapField& field = map->fields[offset];
	const int kind = type->data.movement_kind;
	if (kind == MOVEMENT_AIR) return field.plane == nullptr;
	if (!GroundFieldOpen(*map, offset)) return false;
	if (kind == MOVEMENT_SEA) return map->IsWater(offset, true);
	if (kind == MOVEMENT_GROUND) return !map->IsWater(offset, false);
	return true;
}

void Vehicle::ExitVehicleTo(int index, int offset, bool received) {
	if (!stored_vehicles || index < 0 || index >= stored_vehicles->count) return;
	Vehicle* const unit = stored_vehicles->Get(index);
	// A received offset is another computer's word: the field is tested here as well, so
	// no unit is written off the map or over another one.
	if (!unit || !CanExitTo(offset, unit->typ)) {
		if (received) LogWrite("A stored unit was to leave onto a field it may not enter; refused", LOG_WARNING);
		return;
	}
	const GameMap* const map = RunningMap();
	PutOutOfCarrier(*stored_vehicles, index, offset, data.cargo, selected);
	activating_vehicle = 0;
	// A unit put out cannot fire in the same round.
	unit->data.shots = 0;
	unit->TriggerReactionFire();
	if (owner) owner->DoScan();
	TcpLink* const link = RunningLink();
	if (link && !received) {
		SendActivateUnit(link, false, data.movement_kind == MOVEMENT_AIR, index, offset, posY * map->size + posX, 0, 0);
	}
}

void Vehicle::DeleteStored() {
	if (!stored_vehicles) return;
	while (stored_vehicles->count > 0) {
		Vehicle* const stored = stored_vehicles->Get(0);
		stored_vehicles->RemoveAt(0);
		// A stored unit stays in its owner's list while it rides: it goes out of it here, so
		// the list never names a deleted unit.
		if (stored->owner) stored->owner->UnlinkVehicle(stored);
		stored->DeleteStored();
		delete stored;
	}
	delete stored_vehicles;
	stored_vehicles = nullptr;
}
