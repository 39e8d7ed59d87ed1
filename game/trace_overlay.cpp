// The trace overlay ("trace on"): the raw state of the units on the field under the mouse,
// member by member under the members' own names, printed over the map for debugging.
#include "game/game.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/mouse.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// Where the dumps start and how far apart their lines and units stand.
const int kTraceX = 185;
// The first dump line sits one kLineStep below the reservation words, which Reservations draws at
// y 23: 23 + 8 = 31. Moving either value alone breaks that spacing.
const int kTraceTop = 31;
const int kLineStep = 8;
// Added after a unit's last line has already moved y on by kLineStep, so the next unit starts 28
// pixels below that line.
const int kUnitGap = 20;

/// A pointer member as its numeric value, as a debugger would show it.
std::string Address(const void* pointer) {
	// Printed in decimal, without a 0x prefix.
	return std::to_string(reinterpret_cast<uintptr_t>(pointer));
}

/// A flag or number member.
std::string Number(long long value) {
	// Bools widen to long long as well, so a flag prints as 0 or 1.
	return std::to_string(value);
}

/// A name between double quotes.
std::string Quoted(const std::string& name) {
	return "\"" + name + "\"";
}

/// Prints one line at (x, *y) and moves *y to the next.
void Line(const std::string& text, int* y, int x) {
	// Without a font the text is skipped, but y still advances, so the caller's layout doesn't
	// depend on the font.
	if (gFontSet) gFontSet->ShowText(x, *y, text, FONT_SMALL_WHITE, gBuffer);
	*y += kLineStep;
}

/// The lines of a unit's stored vehicles, one each.
void StoredLines(const PointerList<Vehicle>* stored, int* y, int x) {
	// A null list gives no lines, just like an empty one.
	if (!stored) return;
	for (int i = 0; i < stored->count; i++) Line(" store " + Number(i) + ": " + Quoted(stored->Get(i)->name), y, x);
}

/// The two reservation words of the field.
void Reservations(const MapField& field) {
	// The words have fixed places side by side, x 185 and 285, so that both can show at once and
	// neither moves the dump.
	if (!gFontSet) return;
	if (field.reserviert) gFontSet->ShowText(185, 23, "reserviert", FONT_SMALL_WHITE, gBuffer);
	if (field.air_reserviert) gFontSet->ShowText(285, 23, "air-reserviert", FONT_SMALL_WHITE, gBuffer);
}

}  // namespace

// Dereferences the vehicle at once, so the caller must rule out null, as DrawTrace does. Prints
// nine fixed lines plus one per stored vehicle and leaves *y below the last. With two stored
// vehicles and a start at 31, *y ends at 31 + 11 * 8 = 119.
void Game::TraceVehicle(const Vehicle* vehicle, int* y, int x) {
	const Vehicle& v = *vehicle;
	const std::string owner_name = v.owner ? v.owner->name : "<null>";
	// The plus signs inside the labels are literal text, not the sign of the value: 5 prints as
	// "+5", -1 as "+-1".
	Line("name: " + Quoted(v.name) + " owner: " + Quoted(owner_name) + " posX: +" + Number(v.posX) +
		" posY: " + Number(v.posY) + " offX: " + Number(v.offX) + " offY: " + Number(v.offY), y, x);
	Line("dir: " + Number(v.dir) + " selected: " + Number(v.selected) + " moving: +" + Number(v.moving) +
		" rotating: " + Number(v.rotating) + " mjob: " + Address(v.mjob) + " mj_active: " + Number(v.mj_active) +
		" menu_active: " + Number(v.menu_active), y, x);
	Line("attack_mode: " + Number(v.attack_mode) + " attacking: " + Number(v.attacking) + " wachpost: +" +
		Number(v.wachpost) + " transfer: " + Number(v.transfer) + " ditherx: " + Number(v.ditherx) +
		" dithery: " + Number(v.dithery), y, x);
	Line("is_building: " + Number(v.is_building) + " building_typ: " + Number(v.building_typ) + " build_costs: +" +
		Number(v.build_costs) + " build_rounds: " + Number(v.build_rounds) + " build_round_start: " +
		Number(v.build_round_start), y, x);
	Line("place_band: " + Number(v.place_band) + " bandx: " + Number(v.bandx) + " bandy: +" + Number(v.bandy) +
		" build_big_saved_pos: " + Number(v.build_big_saved_pos) + " build_path: " + Number(v.build_path), y, x);
	Line("build_override: " + Number(v.build_override) + " is_clearing: " + Number(v.is_clearing) +
		" clearing_rounds: +" + Number(v.clearing_rounds) + " clear_big: " + Number(v.clear_big) + " loaded: " +
		Number(v.loaded), y, x);
	Line("commando_rank: " + Number(v.commando_rank) + " steal_active: " + Number(v.steal_active) +
		" disable_active: +" + Number(v.disable_active) + " disabled: " + Number(v.disabled) +
		" detection_override: " + Number(v.detection_override), y, x);
	Line("is_locked: " + Number(v.is_locked) + " detected: " + Number(v.detected) + " clear_mines: +" +
		Number(v.clear_mines) + " lay_mines: " + Number(v.lay_mines) + " repair_active: " + Number(v.repair_active) +
		" muni_active: " + Number(v.muni_active), y, x);
	// A missing list is counted as 0, so the dump doesn't tell it from an empty one.
	const int stored = v.stored_vehicles ? v.stored_vehicles->count : 0;
	Line("load_active: " + Number(v.load_active) + " activating_vehicle: " + Number(v.activating_vehicle) +
		" vehicle_to_activate: +" + Number(v.vehicle_to_activate) + " stored_vehicles_count: " + Number(stored), y, x);
	StoredLines(v.stored_vehicles, y, x);
}

// Works like TraceVehicle, with a non-null building required, but has seven fixed lines, followed
// in two places by the stored vehicles and the build list.
void Game::TraceBuilding(const Building* building, int* y, int x) {
	const Building& b = *building;
	const std::string owner_name = b.owner ? b.owner->name : "<null>";
	Line("name: " + Quoted(b.name) + " owner: " + Quoted(owner_name) + " posX: +" + Number(b.posX) +
		" posY: " + Number(b.posY) + " selected: " + Number(b.selected), y, x);
	Line("dir: " + Number(b.dir) + " menu_active: " + Number(b.menu_active) + " wachpost: +" + Number(b.wachpost) +
		" attacking_mode: +" + Number(b.attacking_mode) + " base: " + Address(b.base) + " sub_base: " +
		Address(b.sub_base), y, x);
	Line("attacking: " + Number(b.attacking) + " UnitsData.dirt_typ: " + Number(b.dirt_typ) +
		" UnitsData.dirt_value: +" + Number(b.dirt_value) + " big_dirt: " + Number(b.big_dirt) + " is_working: " +
		Number(b.is_working) + " transfer: " + Number(b.transfer), y, x);
	Line("metal_prod: " + Number(b.metal_prod) + " oil_prod: " + Number(b.oil_prod) + " gold_prod: +" +
		Number(b.gold_prod) + " max_metal_p: " + Number(b.max_metal_p) + " max_oil_p: " + Number(b.max_oil_p) +
		" max_gold_p: " + Number(b.max_gold_p), y, x);
	Line("is_locked: " + Number(b.is_locked) + " disabled: " + Number(b.disabled) + " detected: +" +
		Number(b.detected) + " activating_vehicle: " + Number(b.activating_vehicle) + " vehicle_to_activate: " +
		Number(b.vehicle_to_activate), y, x);
	const int stored = b.stored_vehicles ? b.stored_vehicles->count : 0;
	Line("load_active: " + Number(b.load_active) + " stored_vehicles_count: " + Number(stored), y, x);
	StoredLines(b.stored_vehicles, y, x);
	const int items = b.build_list ? b.build_list->count : 0;
	Line("build_speed: " + Number(b.build_speed) + " repeat_build: " + Number(b.repeat_build) +
		" build_list_count: +" + Number(items), y, x);
	for (int j = 0; j < items; j++) {
		// An entry may have no type; it then keeps its line, with number -1 and an empty name.
		const VehicleType* const type = b.build_list->Get(j)->typ;
		const std::string number = type ? Number(type->nr) : "-1";
		// The length is capped at the array's size, so a name that fills it without a closing NUL
		// isn't read past its end.
		const std::string type_name = type ? std::string(type->data.name, strnlen(type->data.name, sizeof type->data.name)) : "";
		Line("  build " + Number(j) + ": " + number + " " + type_name, y, x);
	}
}

// UpdateStatusLine sets trace_field to a scanned field on which it can name a unit, and to null
// when the field is unscanned or has none to name. With it set, the units are read afresh at each
// draw; without it, only the reservation words of the field under the mouse appear.
void Game::DrawTrace() {
	if (trace_field) {
		const MapField& field = *trace_field;
		Reservations(field);
		int y = kTraceTop;
		// Vehicle, plane, top building and base building share one y, so each present unit stacks
		// below the previous one and an absent one leaves no gap.
		for (const Vehicle* vehicle : {field.vehicle, field.plane}) {
			if (!vehicle) continue;
			TraceVehicle(vehicle, &y, kTraceX);
			y += kUnitGap;
		}
		// A base building without an owner is dumped too, with "<null>" as its owner, although the
		// status line wouldn't name it.
		for (const Building* building : {field.top_building, field.base_building}) {
			if (!building) continue;
			TraceBuilding(building, &y, kTraceX);
			y += kUnitGap;
		}
		return;
	}
	if (!gMouse || !map || !map->fields) return;
	int x = -1, y = -1;
	gMouse->GetMapField(x, y);
	// Fields are stored row by row: on a map of size 100, x 5 and y 2 give index 205. The Contains
	// test must come first, as it guards this index.
	if (map->Contains(x, y)) Reservations(map->fields[y * map->size + x]);
}
