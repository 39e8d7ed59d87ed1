// A store building's transfer of its material (metal, oil or gold): to an own vehicle of the
// same store beside the sub-base, from the sub-base's stores; or to another store of the
// same sub-base, from the building's own store. Either way no store leaves 0 .. its room.
#include "core/sound.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/base.h"
#include "world/player.h"

namespace {

/// The sub-base's store and room of a raw material (1 metal, 2 oil, 3 gold).
void SubBaseStore(const SubBase& sub_base, int kind, int& stored, int& capacity) {
	switch (kind) {
	case 1: stored = sub_base.metal; capacity = sub_base.max_metal; return;
	case 2: stored = sub_base.oil; capacity = sub_base.max_oil; return;
	default: stored = sub_base.gold; capacity = sub_base.max_gold; return;
	}
}

/// Does the field lie within one column and one row of a member of the sub-base, a 2x2
/// member with both of its columns and rows.
bool NextToSubBase(const SubBase& sub_base, const GameMap& map, int offset) {
	const int fx = offset % map.size;
	const int fy = offset / map.size;
	for (int i = 0; i < sub_base.buildings.count; i++) {
		const Building* const member = sub_base.buildings[i];
		const int side = member->data.is_big ? 2 : 1;
		if (fx >= member->posX - 1 && fx <= member->posX + side && fy >= member->posY - 1 && fy <= member->posY + side) {
			return true;
		}
	}
	return false;
}

}  // namespace

bool Building::FindTransferReceiver(const MapField* field, BuildingTransfer& transfer) const {
	transfer = BuildingTransfer();
	const GameMap* const map = RunningMap();
	const int kind = data.store_kind;
	if (!gGame || !sub_base || kind < 1 || kind > 3) return false;
	const int offset = OffsetOfField(map, field);
	if (offset < 0) return false;
	const Player* const active = gGame->active_player;
	// A vehicle on the field is the receiver or nothing is: the buildings under it do not count.
	if (Vehicle* const vehicle = field->vehicle) {
		if (vehicle->owner != active || vehicle->data.store_kind != kind) return false;
		if (!NextToSubBase(*sub_base, *map, offset)) return false;
		transfer.vehicle = vehicle;
		transfer.receiver_stored = vehicle->data.cargo;
		transfer.receiver_capacity = vehicle->data.max_cargo;
		SubBaseStore(*sub_base, kind, transfer.sender_stored, transfer.sender_capacity);
		return true;
	}
	Building* const other = field->top_building;
	if (!other || other == this || other->sub_base != sub_base || other->owner != active) return false;
	if (other->data.store_kind != kind) return false;
	// Between two stores of one sub-base the material moves from this store's own cargo:
	// the sub-base's total would let it give more than it holds, or take back more than it
	// has room for.
	transfer.building = other;
	transfer.receiver_stored = other->data.cargo;
	transfer.receiver_capacity = other->data.max_cargo;
	transfer.sender_stored = data.cargo;
	transfer.sender_capacity = data.max_cargo;
	return true;
}

bool Building::CanTransferTo(MapField* field) const {
	BuildingTransfer transfer;
	return FindTransferReceiver(field, transfer);
}

int Building::ApplyTransfer(MapField* field, int amount) {
	// The game went on under the dialog: the receiver may have gone or the stores changed,
	// so both are found and the amount clamped again.
	BuildingTransfer transfer;
	if (!FindTransferReceiver(field, transfer)) return 0;
	amount = ClampTransfer(amount, transfer.sender_stored, transfer.sender_capacity, transfer.receiver_capacity,
		transfer.receiver_stored);
	if (amount == 0) return 0;
	if (transfer.building) {
		data.cargo -= amount;
		transfer.building->data.cargo += amount;
	} else {
		if (data.store_kind == 1) Base::AddMetal(sub_base, -amount);
		else if (data.store_kind == 2) Base::AddOil(sub_base, -amount);
		else Base::AddGold(sub_base, -amount);
		transfer.vehicle->data.cargo += amount;
	}
	if (gGame) gGame->details_dirty = true;
	PlayVoice(gVoices.transfer_done);
	return amount;
}
