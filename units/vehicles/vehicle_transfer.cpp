// Raw material between a transport vehicle and an own vehicle of the same store or an
// own building's sub-base: who may receive, how far an amount may go, and the exchange.
#include "core/sound.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/base.h"
#include "world/player.h"

/// A store kind's capacity and store in a sub-base (1 metal, 2 oil, 3 gold); false for
/// another kind.
static bool SubBaseStore(const SubBase& sub_base, int kind, int& capacity, int& stored) {
	switch (kind) {
	case 1: capacity = sub_base.max_metal; stored = sub_base.metal; return true;
	case 2: capacity = sub_base.max_oil; stored = sub_base.oil; return true;
	case 3: capacity = sub_base.max_gold; stored = sub_base.gold; return true;
	default: return false;
	}
}

bool Vehicle::FindTransferTarget(const MapField* field, TransferTarget& target) const {
	const GameMap* const map = RunningMap();
	target = TransferTarget();
	if (loaded || data.store_kind < 1 || data.store_kind > 3 || !gGame) return false;
	const int offset = OffsetOfField(map, field);
	if (!IsNextTo(map, posX, posY, offset, true)) return false;
	const Player* const active = gGame->active_player;
	if (field->vehicle) {
		const Vehicle* const other = field->vehicle;
		if (other == this || other->owner != active || other->data.store_kind != data.store_kind) return false;
		target.vehicle = field->vehicle;
		target.capacity = other->data.max_cargo;
		target.stored = other->data.cargo;
		return true;
	}
	const Building* const building = field->top_building;
	if (!building || building->owner != active || !building->sub_base) return false;
	if (!SubBaseStore(*building->sub_base, data.store_kind, target.capacity, target.stored)) return false;
	if (target.capacity <= 0) return false;
	target.building = field->top_building;
	return true;
}

bool Vehicle::CanTransferTo(MapField* field) const {
	TransferTarget target;
	return FindTransferTarget(field, target);
}

int ClampTransfer(int amount, int cargo, int max_cargo, int capacity, int stored) {
	if (cargo - amount < 0) amount = cargo;
	if (stored + amount < 0) amount = -stored;
	if (stored + amount > capacity) amount = capacity - stored;
	if (cargo - amount > max_cargo) amount = cargo - max_cargo;
	return amount;
}

int TransferBarLength(int stored, int amount, int capacity) {
	if (capacity <= 0) return 0;
	const long length = long(stored + amount) * kTransferBarWidth / capacity;
	return length < 0 ? 0 : length > kTransferBarWidth ? kTransferBarWidth : int(length);
}

int Vehicle::ApplyTransfer(MapField* field, int amount) {
	// The dialog ran with the game going on: the receiver may have gone, driven off or been
	// filled meanwhile, so it is found and the amount clamped again.
	TransferTarget target;
	if (!FindTransferTarget(field, target)) return 0;
	amount = ClampTransfer(amount, data.cargo, data.max_cargo, target.capacity, target.stored);
	if (amount == 0) return 0;
	data.cargo -= amount;
	if (target.vehicle) {
		target.vehicle->data.cargo += amount;
	} else if (data.store_kind == 1) {
		Base::AddMetal(target.building->sub_base, amount);
	} else if (data.store_kind == 2) {
		Base::AddOil(target.building->sub_base, amount);
	} else {
		Base::AddGold(target.building->sub_base, amount);
	}
	if (gGame) gGame->details_dirty = true;
	PlayVoice(gVoices.transfer_done);
	return amount;
}
