// The input pass's orders. The cursor picture that the last pass chose says what a click
// means; but the mouse may have moved onto another field since, or the field may have
// emptied, so every order asks its own test again on the clicked field before it acts.
#include "game/input_orders.h"

#include <cstdlib>

#include "core/font_set.h"
#include "core/key_bindings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "game/unit_panel.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

extern int gMouseButtons;
extern int gMouseButtonsPrev;

namespace {

/// The widest unit name and chat line that can be typed, in the normal font's pixels.
const int kRenameWidth = 128;
const int kChatWidth = 440;
/// The unit panel's name box.
const int kNameBoxLeft = 10, kNameBoxRight = 138, kNameBoxTop = 29, kNameBoxBottom = 39;

/// Is the bound key held (an unbound key, 0, never is).
bool Held(const Uint8* keys, int key) {
	return key > 0 && key < SDLK_LAST && keys[key];
}

/// Width of a text in the normal font; 0 without fonts.
int TextWidth(const std::string& text) {
	return gFontSet ? gFontSet->GetTextLen(text, FONT_NORMAL) : 0;
}

/// The map field under the mouse with its offset, or null outside the map window and
/// beyond the map's last column or row.
MapField* FieldUnderMouse(const Game& game, int& offset) {
	offset = -1;
	if (!gMouse || !game.map || !game.map->fields) return nullptr;
	int x = -1, y = -1;
	gMouse->GetMapField(x, y);
	const int raw = gMouse->GetMapOffset();
	// GetMapField clamps a field past the edge; the raw offset tells that it was past it.
	if (x < 0 || raw != y * game.map->size + x) return nullptr;
	offset = raw;
	return &game.map->fields[offset];
}

/// Is the cursor showing the picture of the id (an unloaded picture never is shown).
bool CursorIs(int id) {
	const SDL_Surface* const picture = CursorPicture(id);
	return gMouse && picture && gMouse->cursor == picture;
}

bool Own(const Game& game, const Vehicle* vehicle) {
	return vehicle && vehicle->owner && vehicle->owner == game.active_player;
}
bool Own(const Game& game, const Building* building) {
	return building && building->owner && building->owner == game.active_player;
}

int OffsetOf(const Game& game, const Vehicle& vehicle) {
	return vehicle.posY * game.map->size + vehicle.posX;
}

bool IsPlane(const Vehicle& vehicle) {
	return vehicle.data.movement_kind == MOVEMENT_AIR;
}

/// The engine's link, null without a network game.
TcpLink* Link(const Game& game) {
	return game.engine ? game.engine->network : nullptr;
}

/// Drops the selection: the unit is deselected, the name entry ends and its sound stops.
void DropSelected(Game& game) {
	if (game.selected_vehicle) {
		game.selected_vehicle->Deselect();
		game.selected_vehicle = nullptr;
	} else if (game.selected_building) {
		game.selected_building->Deselect();
		game.selected_building = nullptr;
	} else {
		return;
	}
	game.rename_active = false;
	StopLoopEffect(game.unit_sound_channel);
}

void SelectVehicle(Game& game, Vehicle* vehicle) {
	game.selected_vehicle = vehicle;
	vehicle->Select();
	game.unit_sound_channel = vehicle->PlayStatusSound();
}

void SelectBuilding(Game& game, Building* building) {
	game.selected_building = building;
	building->Select();
	game.unit_sound_channel = building->PlayRunningSound();
}

/// The unit of a kind on the field, as a vehicle or a building (the other null).
void UnitOfKind(const MapField& field, int kind, Vehicle*& vehicle, Building*& building) {
	vehicle = nullptr;
	building = nullptr;
	switch (kind) {
	case FIELD_GROUND_VEHICLE: vehicle = field.vehicle; break;
	case FIELD_TOP_BUILDING: building = field.top_building; break;
	case FIELD_BASE_BUILDING: building = field.base_building; break;
	case FIELD_PLANE: vehicle = field.plane; break;
	default: break;
	}
}

/// The kind of the field's slot that holds the selected unit, FIELD_NONE when it stands
/// elsewhere.
int SelectedKindOn(const Game& game, const MapField& field) {
	const Vehicle* const vehicle = game.selected_vehicle;
	const Building* const building = game.selected_building;
	if (vehicle && field.vehicle == vehicle) return FIELD_GROUND_VEHICLE;
	if (vehicle && field.plane == vehicle) return FIELD_PLANE;
	if (building && field.top_building == building) return FIELD_TOP_BUILDING;
	if (building && field.base_building == building) return FIELD_BASE_BUILDING;
	return FIELD_NONE;
}

// ---- The old-school information page and the right click ---------------------------------

/// The information page of the first unit on the field in the order given.
void ShowHelpOfFirst(const MapField& field, const int* order, int count) {
	for (int i = 0; i < count; i++) {
		Vehicle* vehicle = nullptr;
		Building* building = nullptr;
		UnitOfKind(field, order[i], vehicle, building);
		// Rubble has no owner and no page.
		if (building && !building->owner) building = nullptr;
		if (vehicle) {
			vehicle->ShowHelp();
			return;
		}
		if (building) {
			building->ShowHelp();
			return;
		}
	}
}

/// The right click: ends help mode, or cycles through the units of the selected unit's
/// field, or drops a selection that stands elsewhere.
void RightClick(Game& game, MapField* field) {
	if (game.help_mode) {
		game.help_mode = false;
		return;
	}
	const int kind = field ? SelectedKindOn(game, *field) : FIELD_NONE;
	if (kind == FIELD_NONE) {
		DropSelected(game);
		return;
	}
	const int next = NextFieldUnit(*field, kind);
	DropSelected(game);
	Vehicle* vehicle = nullptr;
	Building* building = nullptr;
	UnitOfKind(*field, next, vehicle, building);
	if (vehicle) SelectVehicle(game, vehicle);
	else if (building) SelectBuilding(game, building);
}

// ---- The cursor's orders -------------------------------------------------------------------

/// A site starts: the other computers hear of it (message type 17 or 20), and the
/// builder's looping sound becomes the one of its new state.
void AnnounceSite(Game& game, Vehicle& vehicle, int offset, int message_type) {
	if (TcpLink* const link = Link(game)) {
		SendStartBuild(link, offset, vehicle.building_typ, vehicle.build_rounds, vehicle.build_costs, vehicle.bandx,
			vehicle.bandy, message_type);
	}
	StopLoopEffect(game.unit_sound_channel);
	game.unit_sound_channel = vehicle.PlayStatusSound();
}

/// The build band's end was chosen: the site starts. A 2x2 builder stands on all four
/// fields of its square from now on.
void StartBand(Game& game, Vehicle& vehicle) {
	GameMap& map = *game.map;
	const int here = OffsetOf(game, vehicle);
	vehicle.place_band = 0;
	vehicle.is_building = 1;
	if (vehicle.data.can_build == 2) {
		if (!map.Contains(vehicle.bandx, vehicle.bandy) || !map.Contains(vehicle.bandx + 1, vehicle.bandy + 1)) {
			vehicle.is_building = 0;
			return;
		}
		AnnounceSite(game, vehicle, here, MSG_START_BUILD_BIG);
		// Its old field keeps no trace of it when it lies outside the square.
		const bool inside = vehicle.posX >= vehicle.bandx && vehicle.posX <= vehicle.bandx + 1 &&
		                    vehicle.posY >= vehicle.bandy && vehicle.posY <= vehicle.bandy + 1;
		if (!inside && map.fields[here].vehicle == &vehicle) map.fields[here].vehicle = nullptr;
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) map.fields[(vehicle.bandy + dy) * map.size + vehicle.bandx + dx].vehicle = &vehicle;
		}
		vehicle.posX = vehicle.bandx;
		vehicle.posY = vehicle.bandy;
		return;
	}
	if (vehicle.bandx == vehicle.posX && vehicle.bandy == vehicle.posY) {
		vehicle.is_building = 0;
		return;
	}
	AnnounceSite(game, vehicle, here, MSG_START_BUILD);
}

/// The type of stored vehicle number index, null when there is none.
const VehicleType* StoredType(const PointerList<Vehicle>* stored, int index) {
	if (!stored || index < 0 || index >= stored->count) return nullptr;
	const Vehicle* const vehicle = stored->Get(index);
	return vehicle ? vehicle->typ : nullptr;
}

/// The stored vehicle the carrier (a vehicle or a building) chose leaves onto the field,
/// when it may.
template <typename Carrier>
void PutOutStored(Carrier& carrier, int offset) {
	const VehicleType* const type = StoredType(carrier.stored_vehicles, carrier.vehicle_to_activate);
	if (!type || !carrier.CanExitTo(offset, type)) return;
	carrier.ExitVehicleTo(carrier.vehicle_to_activate, offset, false);
	PlaySound(gSounds.activate);
	UpdateStatusLine(true);
}

/// Reloads (repair false) or repairs the unit on the field for 2 of the vehicle's cargo.
void Supply(Game& game, Vehicle& supplier, MapField& field, int offset, bool repair) {
	Building* building = nullptr;
	Vehicle* const vehicle = SupplyTargetOn(field, building);
	if (!vehicle && !building) return;
	PlaySound(repair ? gSounds.repair : gSounds.reload);
	supplier.data.cargo -= 2;
	UnitData& data = vehicle ? vehicle->data : building->data;
	int& value = repair ? data.hit_points : data.ammo;
	value = repair ? data.max_hit_points : data.max_ammo;
	if (TcpLink* const link = Link(game)) {
		SendRepairOrReload(link, building != nullptr, vehicle && vehicle == field.plane, offset, value,
			repair ? MSG_REPAIR : MSG_RELOAD);
	}
	supplier.ShowDetails();
}

/// The move order: a 2x2 site's builder first steps to the corner of its square nearest
/// the target, then the move job is made (suspended while the path key is held).
void OrderMove(Game& game, Vehicle& vehicle, int target, const Uint8* keys) {
	const bool suspended = Held(keys, gKeyCalcPath);
	if (IsPlane(vehicle)) {
		game.engine->AddMoveJob(OffsetOf(game, vehicle), target, false, true, suspended);
		return;
	}
	const bool big_site = (vehicle.is_building && vehicle.data.can_build == 2) || (vehicle.is_clearing && vehicle.clear_big);
	if (big_site) {
		const int mx = target % game.map->size;
		const int my = target / game.map->size;
		const int x = vehicle.posX;
		const int y = vehicle.posY;
		// The corners in the order they are tried: the first within one field of the target.
		const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
		int nx = x, ny = y;
		for (const auto& corner : corners) {
			const int cx = x + corner[0];
			const int cy = y + corner[1];
			if (std::abs(mx - cx) <= 1 && std::abs(my - cy) <= 1) {
				nx = cx;
				ny = cy;
				break;
			}
		}
		if (nx != x || ny != y) {
			vehicle.posX = nx;
			vehicle.posY = ny;
			if (TcpLink* const link = Link(game)) {
				SendShiftBuilder(link, vehicle.bandy * game.map->size + vehicle.bandx, nx - vehicle.bandx, ny - vehicle.bandy);
			}
		}
	}
	game.engine->AddMoveJob(OffsetOf(game, vehicle), target, false, false, suspended);
}

/// The first items of the left click: the order of the cursor, each asking its test again
/// on the clicked field. True when an item matched (the click ends there, also when its
/// test now refuses).
bool CursorOrder(Game& game, MapField* field, int offset, const Uint8* keys) {
	Vehicle* const vehicle = Own(game, game.selected_vehicle) ? game.selected_vehicle : nullptr;
	Building* const building = Own(game, game.selected_building) ? game.selected_building : nullptr;
	TcpLink* const link = Link(game);

	if (CursorIs(CURSOR_TRANSFER) && (vehicle || building)) {
		if (vehicle && field && vehicle->CanTransferTo(field)) vehicle->ShowTransfer(field);
		else if (!vehicle && field && building->CanTransferTo(field)) building->ShowTransfer(field);
		return true;
	}
	if (CursorIs(CURSOR_BAND) && vehicle && vehicle->place_band) {
		StartBand(game, *vehicle);
		return true;
	}
	if (CursorIs(CURSOR_ACTIVATE) && building && building->activating_vehicle) {
		if (field) PutOutStored(*building, offset);
		return true;
	}
	if (CursorIs(CURSOR_ACTIVATE) && vehicle && vehicle->activating_vehicle) {
		if (field) PutOutStored(*vehicle, offset);
		return true;
	}
	if (CursorIs(CURSOR_ACTIVATE) && building && building->build_list && building->build_list->count > 0) {
		if (field && building->PutOutFinishedVehicle(offset, game.active_player)) UpdateStatusLine(true);
		return true;
	}
	if (CursorIs(CURSOR_LOAD) && building && building->load_active) {
		if (field && building->CanLoad(offset)) {
			PlaySound(gSounds.load);
			building->StoreVehicle(offset);
			if (link) SendStoreUnit(link, building->data.store_kind == 6, true, offset, building->FieldOffset(), false);
		}
		return true;
	}
	if (CursorIs(CURSOR_LOAD) && vehicle && vehicle->load_active) {
		if (field && vehicle->CanLoad(offset)) {
			PlaySound(gSounds.load);
			vehicle->StoreVehicle(offset);
			if (link) SendStoreUnit(link, false, false, offset, OffsetOf(game, *vehicle), IsPlane(*vehicle));
		}
		return true;
	}
	if (CursorIs(CURSOR_MUNI) && vehicle && vehicle->muni_active) {
		if (field && vehicle->CanSupply(offset)) Supply(game, *vehicle, *field, offset, false);
		return true;
	}
	if (CursorIs(CURSOR_REPAIR) && vehicle && vehicle->repair_active) {
		if (field && vehicle->CanRepair(offset)) Supply(game, *vehicle, *field, offset, true);
		return true;
	}
	if (CursorIs(CURSOR_MOVE) && vehicle && !vehicle->moving && !vehicle->rotating && !vehicle->attacking &&
	    !game.hud->turn_ended) {
		if (field && vehicle->CanDrive(offset)) OrderMove(game, *vehicle, offset, keys);
		return true;
	}
	return false;
}

/// Attack kinds that fire: 1 and 2 at ground targets, 3 and 4 also (or only) at planes.
bool Fires(int attack_kind) {
	return attack_kind >= 1 && attack_kind <= 4;
}
bool AtAir(int attack_kind) {
	return attack_kind == 3 || attack_kind == 4;
}

/// The selected vehicle fires at the field; a move job it still holds is given up.
void VehicleAttack(Game& game, Vehicle& vehicle, int offset) {
	const int here = OffsetOf(game, vehicle);
	const bool plane = IsPlane(vehicle);
	if (Fires(vehicle.data.attack_kind)) {
		AddAttackJob(*game.engine, here, offset, false, plane, AtAir(vehicle.data.attack_kind), false, false);
	}
	if (vehicle.mjob) {
		vehicle.mjob->MarkFinished();
		vehicle.mjob = nullptr;
		vehicle.mj_active = 0;
		TcpLink* const link = Link(game);
		if (link && !link->is_host) SendMoveJobControl(link, here, plane, MSG_STOP_MOVE_JOB);
	}
}

/// Selects the unit, or opens its menu when it is the own selected unit already.
template <typename Unit>
void SelectOrOpen(Game& game, Unit* unit, Unit* selected, void (*select)(Game&, Unit*)) {
	game.rename_active = false;
	if (unit == selected) {
		if (Own(game, unit)) {
			unit->menu_active = 1;
			PlaySound(gSounds.HudButton);
		}
		return;
	}
	DropSelected(game);
	select(game, unit);
}

/// The selection by a left click on a field, first match.
void SelectOnField(Game& game, MapField& field) {
	Vehicle* const vehicle = game.selected_vehicle;
	Building* const building = game.selected_building;
	if (vehicle && (field.plane == vehicle || field.vehicle == vehicle)) {
		if (!vehicle->moving && !vehicle->rotating && Own(game, vehicle)) {
			vehicle->menu_active = 1;
			PlaySound(gSounds.HudButton);
		}
		return;
	}
	if (building && (field.base_building == building || field.top_building == building)) {
		if (Own(game, building)) {
			building->menu_active = 1;
			PlaySound(gSounds.HudButton);
		}
		return;
	}
	Vehicle* const plane = field.plane;
	Vehicle* const ground = field.vehicle;
	if (plane && !plane->moving && !plane->rotating) {
		SelectOrOpen(game, plane, vehicle, &SelectVehicle);
		return;
	}
	if (ground && !ground->moving && !ground->rotating && (!plane || (Own(game, ground) && !ground->menu_active))) {
		SelectOrOpen(game, ground, vehicle, &SelectVehicle);
		return;
	}
	if (field.top_building) {
		SelectOrOpen(game, field.top_building, building, &SelectBuilding);
		return;
	}
	if (field.base_building && field.base_building->owner) SelectOrOpen(game, field.base_building, building, &SelectBuilding);
}

/// A click on the unit panel's name box starts typing the own selected unit's new name.
void CheckNameBox(Game& game) {
	const int x = gMouse->x;
	const int y = gMouse->y;
	if (x < kNameBoxLeft || x >= kNameBoxRight || y < kNameBoxTop || y >= kNameBoxBottom) return;
	if (game.selected_vehicle) {
		if (!Own(game, game.selected_vehicle)) return;
		gInputText = game.selected_vehicle->name;
	} else if (game.selected_building) {
		if (!Own(game, game.selected_building)) return;
		gInputText = game.selected_building->name;
	} else {
		return;
	}
	game.rename_active = true;
}

/// The rest of the left click when no cursor order took it.
void PlainClick(Game& game, MapField* field, int offset) {
	game.hud->CheckToggleClick();
	Vehicle* const selected_vehicle = game.selected_vehicle;
	Building* const selected_building = game.selected_building;
	const bool over_menu = (selected_vehicle && selected_vehicle->menu_active &&
	                           selected_vehicle->MouseOverMenu(gMouse->x, gMouse->y)) ||
	                       (!selected_vehicle && selected_building && selected_building->menu_active &&
	                           selected_building->MouseOverMenu(gMouse->x, gMouse->y));
	if (!over_menu) {
		Vehicle* const vehicle = Own(game, selected_vehicle) ? selected_vehicle : nullptr;
		Building* const building = Own(game, selected_building) ? selected_building : nullptr;
		if (CursorIs(CURSOR_ATTACK) && vehicle && !vehicle->attacking && !vehicle->mj_active) {
			const bool target = field && (vehicle->attack_mode ? vehicle->IsInRange(offset) : vehicle->CanAttackObject(offset, false));
			if (target) VehicleAttack(game, *vehicle, offset);
		} else if (CursorIs(CURSOR_ATTACK) && building && !building->attacking) {
			const bool target = field && (building->attacking_mode ? building->IsInRange(offset) : building->CanAttackObject(offset, false));
			if (target && Fires(building->data.attack_kind)) {
				AddAttackJob(*game.engine, building->FieldOffset(), offset, false, false, AtAir(building->data.attack_kind), true,
					false);
			}
		} else if (CursorIs(CURSOR_STEAL) && vehicle) {
			if (field && vehicle->IsCommandoTarget(offset, true)) vehicle->CommandoOperation(offset, true);
		} else if (CursorIs(CURSOR_DISABLE) && vehicle) {
			if (field && vehicle->IsCommandoTarget(offset, false)) vehicle->CommandoOperation(offset, false);
		} else if (field && !game.hud->turn_ended) {
			SelectOnField(game, *field);
		}
	}
	CheckNameBox(game);
}

/// The left click: the lock, then the cursor's order, help, or the plain click.
void LeftClick(Game& game, MapField* field, int offset, const Uint8* keys) {
	if (field && game.hud->lock && game.active_player) game.active_player->ToggleLock(field);
	if (CursorOrder(game, field, offset, keys)) return;
	if (game.help_mode) {
		if (!field) return;
		const int order[] = {FIELD_PLANE, FIELD_GROUND_VEHICLE, FIELD_TOP_BUILDING, FIELD_BASE_BUILDING};
		ShowHelpOfFirst(*field, order, 4);
		game.help_mode = false;
		return;
	}
	PlainClick(game, field, offset);
}

}  // namespace

std::string ChatLine(const std::string& player_name, const std::string& typed) {
	return StripMessageSeparators(player_name + ": " + typed);
}

int NextFieldUnit(const MapField& field, int current) {
	for (int step = 1; step <= 3; step++) {
		const int kind = (current + step) % 4;
		Vehicle* vehicle = nullptr;
		Building* building = nullptr;
		UnitOfKind(field, kind, vehicle, building);
		if (building && !building->owner) building = nullptr;
		if (vehicle || building) return kind;
	}
	return FIELD_NONE;
}

bool TypeGameText(Game& game, Uint8* keys) {
	if (game.rename_active) {
		ReadTextInput(keys);
		if (gInputDone) {
			game.rename_active = false;
			const std::string name = StripMessageSeparators(gInputText);
			if (Vehicle* const vehicle = game.selected_vehicle) {
				game.engine->RenameVehicle(vehicle->posX, vehicle->posY, name, false, IsPlane(*vehicle));
			} else if (Building* const building = game.selected_building) {
				game.engine->RenameBuilding(building->posX, building->posY, name, false, building->data.is_base_layer != 0);
			}
		} else if (!gInputText.empty() && TextWidth(gInputText) >= kRenameWidth) {
			gInputText.pop_back();
		}
		return true;
	}
	if (game.chat_active) {
		ReadTextInput(keys);
		if (gInputDone) {
			game.chat_active = false;
			if (!gInputText.empty() && !game.DoCommand(gInputText)) {
				const std::string name = game.active_player ? game.active_player->name : "";
				game.engine->SendChatMessage(ChatLine(name, gInputText));
			}
		} else if (!gInputText.empty() && TextWidth(">" + gInputText + "_") >= kChatWidth) {
			gInputText.pop_back();
		}
		return true;
	}
	return false;
}

void OpenChatByKey(Game& game, const Uint8* keys) {
	if (!Held(keys, gKeyChat) || keys[SDLK_LALT] || keys[SDLK_RALT]) return;
	game.chat_active = true;
	gInputText.clear();
}

void HandleMapOrders(Game& game, const Uint8* keys) {
	if (!gMouse || !game.hud) return;
	int offset = -1;
	MapField* const field = FieldUnderMouse(game, offset);
	if (gMouseStyle == 0 && gMouseButtons == 4 && gMouseButtonsPrev != 4 && field) {
		const int order[] = {FIELD_GROUND_VEHICLE, FIELD_PLANE, FIELD_BASE_BUILDING, FIELD_TOP_BUILDING};
		ShowHelpOfFirst(*field, order, 4);
		gMouseButtons = 0;
	}
	if (gMouseStyle == 0 && gMouseButtons == 5) gMouseButtons = 4;
	if (gMouseButtons == 4 && gMouseButtonsPrev != 4) {
		RightClick(game, field);
	} else if (gMouseButtons != 0 && gMouseButtonsPrev == 0 && gMouseButtons != 4) {
		LeftClick(game, field, offset, keys);
	}
}
