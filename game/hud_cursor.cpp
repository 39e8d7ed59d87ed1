// Edge scrolling and the map cursor: at a screen edge the view scrolls at the pace of the clock;
// elsewhere the cursor picture is chosen from what lies under the mouse and the mode of
// the selected unit. The input pass compares that picture in the next pass to decide what
// a click does, so the order of the cases is the game's behaviour.
#include "game/hud.h"

#include "core/frontend.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/held_pace.h"
#include "game/mouse.h"
#include "game/unit_panel.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The clock of the edge zones: one for all of them, so that sliding along an edge into
/// its corner keeps the pace.
HeldPace gEdgePace;

/// Sets the cursor; a changed picture means the map must show it.
void Show(int cursor) {
	if (gMouse->SetCursor(cursor) && gGame) gGame->map_dirty = true;
}

/// The scroll zone the mouse is in: its keypad direction, 0 none. The left and top edges
/// react on the outermost pixel, the right and bottom ones on an 18-pixel band, and the
/// corners reach 30 pixels (48 on the right and bottom) along each edge.
int EdgeDirection(int x, int y, int w, int h) {
	if (x <= 0 && y > 30 && y < h - 48) return 4;
	if (x >= w - 18 && y > 30 && y < h - 48) return 6;
	if ((x <= 0 && y <= 30) || (y <= 0 && x <= 30)) return 7;
	if ((x >= w - 18 && y <= 30) || (y <= 0 && x >= w - 48)) return 9;
	if (y <= 0 && x > 30 && x < w - 48) return 8;
	if (y >= h - 18 && x > 30 && x < w - 48) return 2;
	if ((x <= 0 && y >= h - 48) || (y >= h - 18 && x <= 30)) return 1;
	if ((x >= w - 18 && y >= h - 48) || (y >= h - 18 && x >= w - 48)) return 3;
	return 0;
}

/// The scroll cursor of a keypad direction.
int ScrollCursor(int direction) {
	switch (direction) {
	case 1: return CURSOR_SCROLL_1;
	case 2: return CURSOR_SCROLL_2;
	case 3: return CURSOR_SCROLL_3;
	case 4: return CURSOR_SCROLL_4;
	case 6: return CURSOR_SCROLL_6;
	case 7: return CURSOR_SCROLL_7;
	case 8: return CURSOR_SCROLL_8;
	default: return CURSOR_SCROLL_9;
	}
}

/// The type of the stored unit chosen to be put out, null when the choice names none.
const VehicleType* TypeToActivate(const PointerList<Vehicle>* stored, int index) {
	if (!stored || index < 0 || index >= stored->count || !stored->Get(index)) return nullptr;
	return stored->Get(index)->typ;
}

/// A yes-or-no case: the cursor when the test holds, else the no-entry sign.
void ShowIf(bool holds, int cursor) {
	Show(holds ? cursor : CURSOR_NO);
}

/// Sets a cursor whose picture the status line fills in (a chance or a damage preview):
/// a changed picture also redraws the status line.
void ShowWithPreview(int cursor) {
	if (!gMouse->SetCursor(cursor)) return;
	gGame->map_dirty = true;
	UpdateStatusLine(true);
}

}  // namespace

void Hud::CheckScroll(bool scroll) {
	if (!gMouse || !gGame) return;
	const int x = gMouse->x;
	const int y = gMouse->y;
	const int w = gSettings.screen_width;
	const int h = gSettings.screen_height;
	const int direction = scroll ? EdgeDirection(x, y, w, h) : 0;
	const int steps = gEdgePace.StepsDue(direction != 0, GetTicks());
	if (direction != 0) {
		Show(ScrollCursor(direction));
		for (int step = 0; step < steps; step++) DoScroll(direction);
		return;
	}

	const Player* const player = gGame->active_player;
	Vehicle* const vehicle = gGame->selected_vehicle;
	Building* const building = gGame->selected_building;
	const bool own_vehicle = vehicle && vehicle->owner == player;
	const bool own_building = building && building->owner == player;
	const bool in_map_window = x >= kMapWindowLeft && x < w - 12 && y >= kMapWindowTop && y < h - 14;

	if (own_vehicle && vehicle->place_band) {
		Show(x >= kMapWindowLeft ? CURSOR_BAND : CURSOR_NO);
		return;
	}
	// A transfer chooses its receiver among the units the player sees, wherever the mouse is.
	if ((own_vehicle && vehicle->transfer) || (own_building && building->transfer)) {
		MapField* const traced = gGame->trace_field;
		if (vehicle) ShowIf(traced && vehicle->CanTransferTo(traced), CURSOR_TRANSFER);
		else ShowIf(traced && building->CanTransferTo(traced), CURSOR_TRANSFER);
		return;
	}
	if (gGame->help_mode) {
		Show(CURSOR_HELP);
		return;
	}
	if (x < kMapWindowLeft) {
		if (gMouse->SetCursor(CURSOR_HAND)) {
			gGame->map_dirty = true;
			gGame->trace_field = nullptr;
		}
		return;
	}
	if (x >= 390 && x < 462 && y >= 2 && y < 23) {
		Show(CURSOR_HAND);
		gGame->trace_field = nullptr;
		end_hover = 1;
		return;
	}
	if (end_hover) {
		end_hover = 0;
		UpdateStatusLine(true);
	}
	// Over an open command menu the pointer picks an entry, it gives no order on the map.
	if ((vehicle && vehicle->menu_active && vehicle->MouseOverMenu(x, y)) ||
	    (building && building->menu_active && building->MouseOverMenu(x, y))) {
		Show(CURSOR_HAND);
		return;
	}

	// Past this point every case reads the field under the mouse: one outside the map
	// (the view can reach past its last column) is no field at all.
	const GameMap* const map = gGame->map;
	const int offset = gMouse->GetMapOffset();
	const bool on_map = map && offset >= 0 && offset < map->size * map->size;

	if (own_vehicle && vehicle->attack_mode && in_map_window) {
		ShowIf(on_map && vehicle->IsInRange(offset), CURSOR_ATTACK);
		return;
	}
	if (own_vehicle && (vehicle->steal_active || vehicle->disable_active) && in_map_window) {
		// Steal is asked first: a vehicle with both flags set steals.
		const bool steal = vehicle->steal_active;
		if (on_map && vehicle->IsCommandoTarget(offset, steal)) ShowWithPreview(steal ? CURSOR_STEAL : CURSOR_DISABLE);
		else Show(CURSOR_NO);
		return;
	}
	if (own_building && building->attacking_mode && in_map_window) {
		ShowIf(on_map && building->IsInRange(offset), CURSOR_ATTACK);
		return;
	}
	if (!on_map) {
		Show(CURSOR_HAND);
		return;
	}
	if ((own_vehicle && vehicle->CanAttackObject(offset, false)) ||
	    (own_building && building->CanAttackObject(offset, false))) {
		ShowWithPreview(CURSOR_ATTACK);
		return;
	}
	if (own_vehicle && vehicle->muni_active) {
		ShowIf(vehicle->CanSupply(offset), CURSOR_MUNI);
		return;
	}
	if (own_vehicle && vehicle->repair_active) {
		ShowIf(vehicle->CanRepair(offset), CURSOR_REPAIR);
		return;
	}
	const MapField& field = map->fields[offset];
	if (gGame->trace_field) {
		const bool drives_there = own_vehicle && vehicle->data.movement_kind != 3 && !field.vehicle &&
		                          (!field.top_building || field.top_building->data.is_walkable);
		const bool flies_there = own_vehicle && vehicle->data.movement_kind == 3 && !field.plane;
		const bool factory_waits = own_building && building->HasWaitingVehicle();
		const bool building_mode = own_building && (building->load_active || building->activating_vehicle);
		const bool vehicle_mode = own_vehicle && (vehicle->load_active || vehicle->activating_vehicle);
		if (!drives_there && !flies_there && !factory_waits && !building_mode && !vehicle_mode) {
			Show(CURSOR_SELECT);
			return;
		}
	}
	if (own_vehicle && in_map_window) {
		const bool free = !vehicle->is_building && !vehicle->is_clearing && !vehicle->load_active &&
		                  !vehicle->activating_vehicle;
		const bool site_done = (vehicle->is_building && vehicle->build_rounds == 0) ||
		                       (vehicle->is_clearing && vehicle->clearing_rounds == 0);
		if (free || site_done) {
			if (vehicle->mj_active) Show(CURSOR_NO);
			else Show(vehicle->CanDrive(offset) ? CURSOR_MOVE : CURSOR_NO);
			return;
		}
	}
	if (own_building && building->HasWaitingVehicle()) {
		ShowIf(building->CanExitTo(offset, building->build_list->Get(0)->typ), CURSOR_ACTIVATE);
		return;
	}
	if (own_building && building->activating_vehicle) {
		const VehicleType* const type = TypeToActivate(building->stored_vehicles, building->vehicle_to_activate);
		ShowIf(type && building->CanExitTo(offset, type), CURSOR_ACTIVATE);
		return;
	}
	if (own_vehicle && vehicle->activating_vehicle) {
		const VehicleType* const type = TypeToActivate(vehicle->stored_vehicles, vehicle->vehicle_to_activate);
		ShowIf(type && vehicle->CanExitTo(offset, type), CURSOR_ACTIVATE);
		return;
	}
	if (own_building && building->load_active) {
		ShowIf(building->CanLoad(offset), CURSOR_LOAD);
		return;
	}
	if (own_vehicle && vehicle->load_active) {
		ShowIf(vehicle->CanLoad(offset), CURSOR_LOAD);
		return;
	}
	Show(CURSOR_HAND);
}
