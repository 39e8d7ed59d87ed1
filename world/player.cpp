/*
 * Holds everything one player owns in a game: the unit lists, the private copies of the unit data,
 * the byte maps of what is seen, threatened and shielded, research, and the locks on other
 * players' units. The constructor sets up lists and data, but InitMaps must run before units are
 * added, because it allocates the maps they are marked on and ties the sentry indexes to the
 * threat maps. Circles on the scan and shield maps are only ever added, so DoScan and
 * RefreshShieldMap clear and redraw them from the unit lists. Each sentry list runs parallel to
 * its index, and both must change together. The destructor undoes all this in an order that keeps
 * pointers valid.
 */
#include "world/player.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/graphics_loader.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/circle_sweep.h"
#include "world/game_map.h"

// One entry per research area, in the order of the areas; InitMaps uses it both for the points
// left and for the size of the step.
const int gResearchStartPoints[kResearchAreaCount] = {16, 16, 33, 8, 8, 16, 33, 33};

namespace {

/// Marks every field of the circle's spans on the byte map.
void SweepCircle(int x, int y, int r, unsigned char* map, int edge, int extra) {
	// A span includes both of its ends, hence the + 1: from 3 to 5 marks three fields.
	SweepCircleRows(x, y, r, edge, extra, [&](int row, int from, int to) {
		std::memset(map + row * edge + from, 1, static_cast<size_t>(to - from + 1));
	});
}

/// A new zeroed byte map of the size.
unsigned char* NewByteMap(int size) {
	// The caller owns the array and frees it with delete[].
	unsigned char* const map = new unsigned char[size];
	std::memset(map, 0, static_cast<size_t>(size));
	return map;
}

/// Zeroes a byte map when it exists.
void ClearByteMap(unsigned char* map, int size) {
	if (map) std::memset(map, 0, static_cast<size_t>(size));
}

// Stores the low byte first whatever the machine's byte order: 258 becomes 2, 1, 0, 0. The detour
// through an unsigned value keeps the shifts well defined for negative numbers.
void WriteInt32(uint8_t* bytes, int32_t value) {
	const uint32_t bits = static_cast<uint32_t>(value);
	for (int i = 0; i < 4; i++) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The counterpart of WriteInt32. Each byte is widened before the shift, so the top byte cannot run
// into a sign bit.
int32_t ReadInt32(const uint8_t* bytes) {
	uint32_t bits = 0;
	for (int i = 0; i < 4; i++) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
	return static_cast<int32_t>(bits);
}

/// True when the vehicle has moves or shots left (the HUD's next and previous buttons).
bool CanStillAct(const Vehicle* vehicle) {
	return vehicle->data.speed > 0 || vehicle->data.shots > 0;
}

/// True when one of the flags that do not keep a player in the game is set.
bool IsMinorBuilding(const UnitData& data) {
	return data.is_road || data.is_walkable || data.is_bridge || data.is_platform || data.is_landing_pad ||
		data.is_explosive_mine;
}

/// Deletes every entry of a unit-reference list and the list.
void DeleteRefList(PointerList<UnitRef>* list) {
	if (!list) return;
	for (int i = list->count - 1; i >= 0; i--) delete list->Get(i);
	delete list;
}

/// Deletes every report and the list.
void DeleteReportList(PointerList<TurnReport>* list) {
	if (!list) return;
	for (int i = list->count - 1; i >= 0; i--) delete list->Get(i);
	delete list;
}

/// Empties a stored-vehicle list without deleting the vehicles (their owner's list holds
/// them too and deletes them).
void ForgetStored(PointerList<Vehicle>* stored) {
	while (stored && stored->count > 0) stored->RemoveAt(stored->count - 1);
}

}  // namespace

// Adds marks and never clears any, so overlapping circles simply merge. A radius of zero or less
// marks nothing, not even the centre.
void MarkCircle(int x, int y, int r, unsigned char* map, int edge) {
	if (r <= 0 || !map || edge <= 0) return;
	SweepCircle(x, y, r, map, edge, 0);
}

// The variant for big buildings: the radius shrinks by one while the sweep gets an extra of 1. A
// range of 5 is swept with radius 4, and a range of 1 marks nothing.
void MarkCircleBig(int x, int y, int r, unsigned char* map, int edge) {
	if (r <= 0 || !map || edge <= 0) return;
	r -= 1;
	if (r == 0) return;
	SweepCircle(x, y, r, map, edge, 1);
}

// Fills exactly 24 bytes: three integers at 0, 4 and 8, four zero bytes at 12, and the eight bytes
// of level at 16. ReadResearchState must keep to the same offsets.
void WriteResearchState(const ResearchState& state, uint8_t* bytes) {
	WriteInt32(bytes, state.centres);
	WriteInt32(bytes + 4, state.points_left);
	WriteInt32(bytes + 8, state.step_points);
	WriteInt32(bytes + 12, 0);
	uint64_t bits = 0;
	// Copying the raw bits keeps the level exact, without any rounding or conversion.
	std::memcpy(&bits, &state.level, sizeof bits);
	for (int i = 0; i < 8; i++) bytes[16 + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Skips bytes 12 to 15, which carry no value.
void ReadResearchState(const uint8_t* bytes, ResearchState& state) {
	state.centres = ReadInt32(bytes);
	state.points_left = ReadInt32(bytes + 4);
	state.step_points = ReadInt32(bytes + 8);
	uint64_t bits = 0;
	for (int i = 0; i < 8; i++) bits |= static_cast<uint64_t>(bytes[16 + i]) << (8 * i);
	std::memcpy(&state.level, &bits, sizeof bits);
}

// Each player keeps a lock list of its own, so all of them are searched for the unit. Without a
// game there is nothing to search.
void UnlockVehicleEverywhere(Vehicle* vehicle) {
	if (!gGame) return;
	for (int i = 0; i < gGame->players.count; i++) gGame->players[i]->UnlockVehicle(vehicle);
}

void UnlockBuildingEverywhere(Building* building) {
	if (!gGame) return;
	for (int i = 0; i < gGame->players.count; i++) gGame->players[i]->UnlockBuilding(building);
}

// Copies the data of every unit type, so a change to this player's values leaves the type tables
// and the other players alone. The byte maps are not made here, as the map size is unknown until
// InitMaps.
Player::Player(const std::string& name_, SDL_Surface* color_, int number_)
	: name(name_), color(color_), number(number_) {
	vehicle_data_count = gVehicleTypeCount > 0 ? gVehicleTypeCount : 0;
	building_data_count = gBuildingTypeCount > 0 ? gBuildingTypeCount : 0;
	// At least one element is allocated even when no types are loaded; the count still says 0.
	vehicle_data = new UnitData[vehicle_data_count > 0 ? vehicle_data_count : 1];
	for (int i = 0; i < vehicle_data_count; i++) vehicle_data[i] = gVehicleTypes[i].data;
	building_data = new UnitData[building_data_count > 0 ? building_data_count : 1];
	for (int i = 0; i < building_data_count; i++) building_data[i] = gBuildingTypes[i].data;
	base = new Base(this);
	sentries_air = new PointerList<UnitRef>();
	sentries_ground = new PointerList<UnitRef>();
	vehicle_reports = new PointerList<TurnReport>();
	building_reports = new PointerList<TurnReport>();
	locked_units = new PointerList<UnitRef>();
}

// Works from the outside in: map fields first, then the sentry indexes and lists, the units, the
// maps, and last the locks.
Player::~Player() {
	// A player may go while the game goes on (a defeat): no field may keep naming its units.
	if (gGame && gGame->map && gGame->map->fields) {
		// Must come before the units are deleted, because it reads the owner of every unit the
		// fields name.
		ClearUnitsFromMap(gGame->map->fields, gGame->map->size * gGame->map->size);
	}
	// The indexes are emptied before the entries they refer to are deleted with the lists.
	sentry_index_air.Clear();
	sentry_index_ground.Clear();
	DeleteRefList(sentries_air);
	sentries_air = nullptr;
	DeleteRefList(sentries_ground);
	sentries_ground = nullptr;
	// All stored lists are emptied before the first unit is deleted. A carried vehicle is also in
	// the vehicles list and is deleted from there, once.
	for (Vehicle* vehicle = vehicles; vehicle; vehicle = vehicle->next) {
		vehicle->wachpost = 0;
		ForgetStored(vehicle->stored_vehicles);
	}
	for (Building* building = buildings; building; building = building->next) {
		building->wachpost = false;
		ForgetStored(building->stored_vehicles);
	}
	while (vehicles) {
		Vehicle* const vehicle = vehicles;
		// Unlinking first moves the list head on, which is what lets the loop end.
		UnlinkVehicle(vehicle);
		delete vehicle;
	}
	while (buildings) {
		Building* const building = buildings;
		UnlinkBuilding(building);
		delete building;
	}
	delete[] vehicle_data;
	delete[] building_data;
	delete[] scan_map;
	delete[] resource_map;
	delete[] threat_map_air;
	delete[] threat_map_ground;
	delete[] detect_map_a;
	delete[] detect_map_b;
	delete[] shield_map;
	delete base;
	DeleteReportList(vehicle_reports);
	DeleteReportList(building_reports);
	// Unlock deletes the entry and also clears the flag on the unit, which belongs to another
	// player when ToggleLock set it. Those units must therefore still exist at this point.
	while (locked_units->count > 0) {
		const UnitRef* const ref = locked_units->Get(0);
		Unlock(ref->vehicle, ref->building);
	}
	delete locked_units;
}

// Can be called again: old maps are freed, and research starts over. A negative edge is treated as
// 0.
void Player::InitMaps(int edge) {
	if (edge < 0) edge = 0;
	map_edge = edge;
	map_size = edge * edge;
	// Holds the addresses of the member pointers, so that the loop can replace the maps
	// themselves.
	unsigned char** const maps[] = {&scan_map, &resource_map, &threat_map_air, &threat_map_ground, &detect_map_a,
		&detect_map_b};
	for (unsigned char** map : maps) {
		delete[] *map;
		*map = NewByteMap(map_size);
	}
	// The indexes are given the threat map pointers, so they have to be initialised after the maps
	// are allocated, and again whenever those are replaced.
	sentry_index_air.Init(edge, threat_map_air);
	sentry_index_ground.Init(edge, threat_map_ground);
	base->map = gGame ? gGame->map : nullptr;
	for (int area = 0; area < kResearchAreaCount; area++) {
		research[area] = ResearchState();
		research[area].points_left = gResearchStartPoints[area];
		research[area].step_points = gResearchStartPoints[area];
	}
	// A shield map exists only in games with alien_tech. Elsewhere it stays null, which
	// RefreshShieldMap and AbsorbDamage take as having no shields.
	delete[] shield_map;
	shield_map = nullptr;
	if (gGame && gGame->alien_tech) CreateShieldMap();
	color_raster = gColourRasterSurfaces[ColourSurfaceIndex(color)];
}

// The new map is blank; the circles appear with the next RefreshShieldMap.
void Player::CreateShieldMap() {
	delete[] shield_map;
	shield_map = NewByteMap(map_size);
}

// Puts the vehicle at the head of the list and marks its scan circle at once, without waiting for
// DoScan. Neither the map field nor the sentry lists are touched here.
Vehicle* Player::AddVehicle(int x, int y, VehicleType* type) {
	Vehicle* const vehicle = new Vehicle(type, this);
	vehicle->posX = x;
	vehicle->posY = y;
	vehicle->next = vehicles;
	if (vehicles) vehicles->prev = vehicle;
	vehicles = vehicle;
	vehicle->GenerateName();
	MarkCircle(x, y, vehicle->data.scan, scan_map, map_edge);
	return vehicle;
}

// Like AddVehicle, but an armed building also becomes a sentry right away.
Building* Player::AddBuilding(int x, int y, BuildingType* type) {
	Building* const building = new Building(type, this, base);
	building->posX = x;
	building->posY = y;
	building->next = buildings;
	if (buildings) buildings->prev = building;
	buildings = building;
	building->GenerateName();
	if (building->data.is_mine) building->InitMineProduction();
	if (building->data.scan > 0) {
		if (building->data.is_big) {
			MarkCircleBig(x, y, building->data.scan, scan_map, map_edge);
		} else {
			MarkCircle(x, y, building->data.scan, scan_map, map_edge);
		}
	}
	// Kind 0 has to be kept out here, as AddSentryBuilding would file it with the ground sentries.
	if (building->data.attack_kind != 0) AddSentryBuilding(building);
	return building;
}

// Takes the vehicle out of the list without deleting it; the caller then has to dispose of it.
void Player::UnlinkVehicle(Vehicle* vehicle) {
	if (vehicle->prev) {
		vehicle->prev->next = vehicle->next;
	} else if (vehicles == vehicle) {
		vehicles = vehicle->next;
	}
	if (vehicle->next) vehicle->next->prev = vehicle->prev;
	vehicle->next = nullptr;
	vehicle->prev = nullptr;
}

void Player::UnlinkBuilding(Building* building) {
	if (building->prev) {
		building->prev->next = building->next;
	} else if (buildings == building) {
		buildings = building->next;
	}
	if (building->next) building->next->prev = building->prev;
	building->next = nullptr;
	building->prev = nullptr;
}

// One sentry entry for the unit and its range circle at its own field.
void Player::MarkSentry(PointerList<UnitRef>* list, SentryIndex& index, Vehicle* vehicle, Building* building) const {
	// Exactly one of vehicle and building is set. The entry goes to the end of the list and of the
	// index, so the same position names the same unit in both.
	UnitRef* const ref = new UnitRef();
	ref->vehicle = vehicle;
	ref->building = building;
	list->Add(ref);
	// Held maps are drawn anew on their release: the circle waits for it.
	if (threat_maps_held) {
		index.AppendUnmarked(ref);
	} else {
		index.Append(ref);
	}
}

// Kind 3 goes to the air list only, kind 4 to both lists, and every other kind to the ground list
// only.
void Player::AddSentryVehicle(Vehicle* vehicle) {
	if (!sentries_air || !sentries_ground) return;
	const int kind = vehicle->data.attack_kind;
	if (kind == 3 || kind == 4) MarkSentry(sentries_air, sentry_index_air, vehicle, nullptr);
	if (kind != 3) MarkSentry(sentries_ground, sentry_index_ground, vehicle, nullptr);
}

void Player::AddSentryBuilding(Building* building) {
	if (!sentries_air || !sentries_ground) return;
	const int kind = building->data.attack_kind;
	if (kind == 3 || kind == 4) MarkSentry(sentries_air, sentry_index_air, nullptr, building);
	if (kind != 3) MarkSentry(sentries_ground, sentry_index_ground, nullptr, building);
}

// Deletes the first entry of the list that names the unit, and its index entry.
void Player::RemoveFirstRef(PointerList<UnitRef>* list, SentryIndex& index, const Vehicle* vehicle,
	const Building* building) {
	for (int i = 0; i < list->count; i++) {
		const UnitRef* const ref = list->Get(i);
		if ((vehicle && ref->vehicle == vehicle) || (building && ref->building == building)) {
			// The position found in the list is valid for the index too. The index lets go of the
			// entry before it is deleted.
			index.RemoveAt(i);
			delete ref;
			list->RemoveAt(i);
			return;
		}
	}
}

// Takes the unit of the attack kind out of its lists; their threat maps come out as a
// rebuild from the lists would make them, but only circles that changed are redrawn.
void Player::RemoveSentry(int kind, const Vehicle* vehicle, const Building* building) {
	// The kind picks the lists by the same rule as when adding, so it must still be the one the
	// unit was added with; otherwise an entry stays behind.
	if (!sentries_air || !sentries_ground) return;
	if (kind == 3 || kind == 4) {
		RemoveFirstRef(sentries_air, sentry_index_air, vehicle, building);
		if (!threat_maps_held) sentry_index_air.Remark();
	}
	if (kind != 3) {
		RemoveFirstRef(sentries_ground, sentry_index_ground, vehicle, building);
		if (!threat_maps_held) sentry_index_ground.Remark();
	}
	if (!threat_maps_held) FollowSentries();
}

void Player::RemoveSentryVehicle(Vehicle* vehicle) {
	RemoveSentry(vehicle->data.attack_kind, vehicle, nullptr);
}

void Player::RemoveSentryBuilding(Building* building) {
	RemoveSentry(building->data.attack_kind, nullptr, building);
}

void Player::RefreshThreatMapAir() {
	sentry_index_air.Rebuild();
}

void Player::RefreshThreatMapGround() {
	sentry_index_ground.Rebuild();
}

void Player::FollowSentries() {
	sentry_index_air.FollowReach();
	sentry_index_ground.FollowReach();
}

// Until the release, adding and removing sentries changes just the lists and indexes, which spares
// a redraw per unit. This is a flag and not a counter: holds do not nest, and the first release
// ends them all.
void Player::HoldThreatMaps() {
	threat_maps_held = true;
}

// Catches up on what was put off: both indexes are redrawn once for all changes made during the
// hold.
void Player::ReleaseThreatMaps() {
	threat_maps_held = false;
	sentry_index_air.Remark();
	sentry_index_ground.Remark();
	FollowSentries();
}

// Marks a single field on a byte map when it lies on the map.
static void MarkField(unsigned char* map, int edge, int x, int y) {
	if (map && x >= 0 && y >= 0 && x < edge && y < edge) map[y * edge + x] = 1;
}

// Rebuilds the scan map and both detection maps from nothing, since a circle that moved away
// cannot be erased on its own where others overlap it.
void Player::DoScan() {
	if (!scan_map) return;
	ClearByteMap(scan_map, map_size);
	ClearByteMap(detect_map_a, map_size);
	ClearByteMap(detect_map_b, map_size);
	for (const Vehicle* vehicle = vehicles; vehicle; vehicle = vehicle->next) {
		// A loaded vehicle contributes no sight of its own.
		if (vehicle->loaded) continue;
		// A disabled unit still sees the field it stands on, but detects nothing.
		if (vehicle->disabled > 0) {
			MarkField(scan_map, map_edge, vehicle->posX, vehicle->posY);
			continue;
		}
		const int scan = vehicle->data.scan;
		MarkCircle(vehicle->posX, vehicle->posY, scan, scan_map, map_edge);
		// A vehicle with both abilities is entered on the first map only.
		if (vehicle->data.detects_stealth_a) {
			MarkCircle(vehicle->posX, vehicle->posY, scan, detect_map_a, map_edge);
		} else if (vehicle->data.detects_stealth_b) {
			MarkCircle(vehicle->posX, vehicle->posY, scan, detect_map_b, map_edge);
		}
	}
	for (const Building* building = buildings; building; building = building->next) {
		if (building->disabled > 0) {
			MarkField(scan_map, map_edge, building->posX, building->posY);
		} else if (building->data.scan > 0) {
			if (building->data.is_big) {
				MarkCircleBig(building->posX, building->posY, building->data.scan, scan_map, map_edge);
			} else {
				MarkCircle(building->posX, building->posY, building->data.scan, scan_map, map_edge);
			}
		}
	}
}

Vehicle* Player::GetNextVehicle() {
	return GetNextVehicleAfter(gGame ? gGame->selected_vehicle : nullptr);
}

Vehicle* Player::GetPrevVehicle() {
	return GetPrevVehicleBefore(gGame ? gGame->selected_vehicle : nullptr);
}

// Walks the list as a ring and stops before coming back to the start. With A, B, C in the list and
// B selected, it tries C, then A. The selected vehicle itself is never returned, so null means
// that no other one can act.
Vehicle* Player::GetNextVehicleAfter(Vehicle* selected) {
	const bool from_selected = selected && selected->owner == this;
	Vehicle* const start = from_selected ? selected : vehicles;
	if (!start) return nullptr;
	// Without a selection of this player's own, the head is a candidate too and is tried first.
	if (!from_selected && CanStillAct(start)) return start;
	for (Vehicle* vehicle = start->next ? start->next : vehicles; vehicle != start;
		 vehicle = vehicle->next ? vehicle->next : vehicles) {
		if (CanStillAct(vehicle)) return vehicle;
	}
	return nullptr;
}

Vehicle* Player::GetPrevVehicleBefore(Vehicle* selected) {
	const bool from_selected = selected && selected->owner == this;
	Vehicle* const start = from_selected ? selected : vehicles;
	if (!start) return nullptr;
	if (!from_selected && CanStillAct(start)) return start;
	// Only the head of the list is stored, so the tail for the wrap-around has to be looked up.
	Vehicle* last = vehicles;
	while (last->next) last = last->next;
	for (Vehicle* vehicle = start->prev ? start->prev : last; vehicle != start;
		 vehicle = vehicle->prev ? vehicle->prev : last) {
		if (CanStillAct(vehicle)) return vehicle;
	}
	return nullptr;
}

// A new centre starts idle; it counts as unused until it is assigned to an area.
void Player::AddResearchCentre() {
	research_centres++;
	research_centres_unused++;
}

// Idle centres go first. If all are at work, the first area that has any loses one: with centres
// in areas 1 and 4, area 1 gives one up.
void Player::RemoveResearchCentre() {
	research_centres--;
	if (research_centres_unused > 0) {
		research_centres_unused--;
		return;
	}
	for (ResearchState& state : research) {
		if (state.centres > 0) {
			state.centres--;
			return;
		}
	}
}

void Player::RefreshShieldMap() {
	if (!shield_map) return;
	ClearByteMap(shield_map, map_size);
	for (const Building* building = buildings; building; building = building->next) {
		// Needs both a capacity and some charge left, so an exhausted shield drops out at the next
		// refresh.
		if (building->data.max_shield != 0 && building->data.shield != 0) {
			MarkCircleBig(building->posX, building->posY, building->data.range, shield_map, map_edge);
		}
	}
}

// Lets the shields covering the field take the damage in list order. With 10 damage and shields of
// 4 and 8, the first falls to 0, the second to 2, and the result is true. If damage is left over
// the result is false, yet the charge already used stays spent. The shield map is not redrawn
// here.
bool Player::AbsorbDamage(int offset, int damage) {
	if (!shield_map) return false;
	for (Building* building = buildings; building && damage > 0; building = building->next) {
		if (building->data.shield == 0 || !building->IsInRange(offset)) continue;
		if (damage > building->data.shield) {
			damage -= building->data.shield;
			building->data.shield = 0;
		} else {
			building->data.shield -= damage;
			damage = 0;
		}
		if (building->selected) MarkDetailsDirty();
	}
	return damage <= 0;
}

// Only buildings count: a player with vehicles but nothing beyond roads, mines and the like is
// defeated, as is one without any building.
bool Player::IsDefeated() const {
	for (const Building* building = buildings; building; building = building->next) {
		if (!IsMinorBuilding(building->data)) return false;
	}
	return true;
}

// Appends a lock entry for the unit and flags it.
void Player::Lock(Vehicle* vehicle, Building* building) {
	// Does not look for an existing entry; ToggleLock asks IsLocked first.
	UnitRef* const ref = new UnitRef();
	ref->vehicle = vehicle;
	ref->building = building;
	locked_units->Add(ref);
	if (vehicle) vehicle->is_locked = 1;
	if (building) building->is_locked = true;
}

// Deletes the unit's first lock entry and clears its flag; nothing when it has none.
void Player::Unlock(const Vehicle* vehicle, const Building* building) {
	if (!locked_units) return;
	for (int i = 0; i < locked_units->count; i++) {
		UnitRef* const ref = locked_units->Get(i);
		// The null tests are needed because a building's entry has a null vehicle, which would
		// otherwise match a search for a building by its null vehicle argument.
		if ((vehicle && ref->vehicle == vehicle) || (building && ref->building == building)) {
			if (ref->vehicle) ref->vehicle->is_locked = 0;
			if (ref->building) ref->building->is_locked = false;
			delete ref;
			locked_units->RemoveAt(i);
			return;
		}
	}
}

// Searches this player's own list instead of reading is_locked, because that flag sits on the unit
// and is shared by all players.
bool Player::IsLocked(const Vehicle* vehicle, const Building* building) const {
	for (int i = 0; i < locked_units->count; i++) {
		const UnitRef* const ref = locked_units->Get(i);
		if ((vehicle && ref->vehicle == vehicle) || (building && ref->building == building)) return true;
	}
	return false;
}

void Player::LockVehicle(Vehicle* vehicle) {
	if (vehicle) Lock(vehicle, nullptr);
}

void Player::LockBuilding(Building* building) {
	if (building) Lock(nullptr, building);
}

void Player::UnlockVehicle(Vehicle* vehicle) {
	if (vehicle) Unlock(vehicle, nullptr);
}

void Player::UnlockBuilding(Building* building) {
	if (building) Unlock(nullptr, building);
}

bool Player::IsVehicleLocked(const Vehicle* vehicle) const {
	return vehicle && IsLocked(vehicle, nullptr);
}

bool Player::IsBuildingLocked(const Building* building) const {
	return building && IsLocked(nullptr, building);
}

// Each unit on the field is switched on its own, so a locked tank below an unlocked plane ends up
// the other way round. Units without an owner and the player's own are passed over.
void Player::ToggleLock(MapField* field) {
	if (!field) return;
	Vehicle* const vehicles_here[] = {field->vehicle, field->plane};
	for (Vehicle* vehicle : vehicles_here) {
		if (!vehicle || !vehicle->owner || vehicle->owner == this) continue;
		if (IsVehicleLocked(vehicle)) {
			UnlockVehicle(vehicle);
		} else {
			LockVehicle(vehicle);
		}
	}
	Building* const buildings_here[] = {field->base_building, field->top_building};
	for (Building* building : buildings_here) {
		if (!building || !building->owner || building->owner == this) continue;
		if (IsBuildingLocked(building)) {
			UnlockBuilding(building);
		} else {
			LockBuilding(building);
		}
	}
}

// True when the field lies on the map and on this player's scan map.
bool Player::Sees(int x, int y) const {
	// The bounds are tested before the map is read, so any coordinates may be passed; without a
	// scan map nothing is seen.
	return scan_map && x >= 0 && y >= 0 && x < map_edge && y < map_edge && scan_map[y * map_edge + x];
}

void Player::ClearUnitsFromMap(MapField* fields, int field_count) const {
	if (!fields) return;
	for (int i = 0; i < field_count; i++) {
		MapField& field = fields[i];
		if (field.vehicle && field.vehicle->owner == this) field.vehicle = nullptr;
		if (field.plane && field.plane->owner == this) field.plane = nullptr;
		if (field.top_building && field.top_building->owner == this) field.top_building = nullptr;
		// Cleared before the base building is looked at, so that the step below can only move up a
		// building of another player.
		if (field.base_building_under && field.base_building_under->owner == this) field.base_building_under = nullptr;
		// When the upper base building goes, the one under it takes its place, so another player's
		// building there stays on the map.
		if (field.base_building && field.base_building->owner == this) {
			field.base_building = field.base_building_under;
			field.base_building_under = nullptr;
		}
	}
}
