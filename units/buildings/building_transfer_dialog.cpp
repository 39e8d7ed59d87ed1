// A store building's transfer dialog: the shared transfer dialog with the building as the
// sender. The game goes on under it; the dialog ends at once when the building is
// destroyed or deselected, or its receiver went.
#include "core/unit_types.h"
#include "game/game.h"
#include "game/mouse.h"
#include "units/buildings/building.h"
#include "units/vehicles/transfer_dialog.h"
#include "units/vehicles/vehicle.h"

namespace {

/// The view of the transfer: both sides' pictures and names and their stores.
TransferView BuildingTransferView(const Building& sender, const BuildingTransfer& transfer) {
	TransferView view;
	view.store_kind = sender.data.store_kind;
	if (sender.typ) view.sender = BuildingTransferSide(*sender.typ);
	if (transfer.vehicle) {
		view.receiver = VehicleTransferSide(*transfer.vehicle->typ);
	} else if (transfer.building && transfer.building->typ) {
		view.receiver = BuildingTransferSide(*transfer.building->typ);
	}
	view.sender_stored = transfer.sender_stored;
	view.sender_capacity = transfer.sender_capacity;
	view.receiver_stored = transfer.receiver_stored;
	view.receiver_capacity = transfer.receiver_capacity;
	return view;
}

}  // namespace

void Building::ShowTransfer(MapField* field) {
	BuildingTransfer opened;
	if (!gGame || !gMouse || !FindTransferReceiver(field, opened)) return;
	int amount = 0;
	// Gone under the dialog (an attack, a received message): the dialog ends and nothing of
	// the building or its receiver is touched again.
	const bool done = RunTransferDialog(BuildingTransferView(*this, opened), [this, field] {
		BuildingTransfer now;
		return gGame && gGame->selected_building == this && FindTransferReceiver(field, now);
	}, amount);
	if (!gGame || gGame->selected_building != this) return;
	if (done) ApplyTransfer(field, amount);
	transfer = false;
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
