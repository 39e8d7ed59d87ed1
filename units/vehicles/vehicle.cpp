/*
 * Keeps a vehicle's state from creation with its owner's values, through the refresh that restores
 * speed and shots and moves building and clearing on by a round, to the removal of references to
 * it on destruction. Further methods answer whether a field can be built on, driven to or shot at,
 * without changing the vehicle. Fields are addressed by an offset, y * map size + x, which must be
 * checked against the map before it serves as an index. A finished building can lead on through
 * ContinueBuildPath to a move job towards (bandx, bandy).
 */
#include "units/vehicles/vehicle.h"

#include <cmath>

#include "core/graphics_loader.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

// The map of the running game, null outside a game.
static GameMap* CurrentMap() {
	return gGame ? gGame->map : nullptr;
}

// The engine of the running game, null outside a game.
static Engine* CurrentEngine() {
	return gGame ? gGame->engine : nullptr;
}

// The building type of an index that may have come from another computer; null outside
// the table.
static BuildingType* BuildingTypeAt(int index) {
	if (index < 0 || index >= gBuildingTypeCount || index >= int(gBuildingTypes.size())) return nullptr;
	return &gBuildingTypes[size_t(index)];
}

// The unit values a new vehicle starts from: the owner's (upgraded) values of the type,
// or the type's own when there is no owner or the owner has no entry for it.
static const UnitData& StartingData(const VehicleType* type, const Player* owner) {
	if (owner && owner->vehicle_data && type->nr >= 0 && type->nr < owner->vehicle_data_count) {
		return owner->vehicle_data[type->nr];
	}
	return type->data;
}

// The values are copied, so damage and spent shots leave the owner's table alone. Hit points and
// ammunition are filled before RefreshData, which takes the shots from the ammunition and adds a
// hit point to a regenerating unit below its maximum.
Vehicle::Vehicle(VehicleType* type, Player* owner_) : typ(type), owner(owner_), data(StartingData(type, owner_)) {
	data.hit_points = data.max_hit_points;
	data.ammo = data.max_ammo;
	if (data.store_kind == 4 || data.store_kind == 5) stored_vehicles = new PointerList<Vehicle>();
	smoke_x = Random(7) + 23;
	smoke_y = Random(7) + 23;
	RefreshData();
}

// Ends and deletes the automatic surveyor job of a vehicle (world/auto_survey.h).
void EndAutoSurveyJob(Vehicle* vehicle);

// Takes the vehicle out of every running attack job, so none keeps it (world/attack_job.h).
void EndAttackOf(Vehicle* vehicle);

Vehicle::~Vehicle() {
	if (mjob) {
		// The job is not deleted here but cut loose and marked finished, so that it no longer
		// points at the dying vehicle.
		mjob->vehicle = nullptr;
		mjob->MarkFinished();
		mjob = nullptr;
	}
	// Older finished jobs may still name the vehicle: none may keep the reference.
	if (Engine* const engine = CurrentEngine()) engine->ForgetVehicle(this);
	if (auto_job) EndAutoSurveyJob(this);
	if (wachpost && owner) owner->RemoveSentryVehicle(this);
	DeleteStored();
	delete stored_vehicles;
	if (attacking) EndAttackOf(this);
	// Two players can lock the same vehicle, so every lock list is searched, flag or not.
	UnlockVehicleEverywhere(this);
}

void Vehicle::GenerateName() {
	name = MakeUnitName(name, data.version, data.name);
}

void Vehicle::FinishBuildingInPlace() {
	is_building = 0;
	build_path = 0;
	Engine* const engine = CurrentEngine();
	if (engine) engine->AddBuilding(posX, posY, BuildingTypeAt(building_typ), owner, false);
}

void Vehicle::RefreshData() {
	data.speed = data.max_speed;
	data.shots = Min(data.ammo, data.max_shots);
	if (data.regenerates && data.hit_points < data.max_hit_points) data.hit_points++;
	// Fixed before build_rounds is counted down, so the round that ends the building is still
	// handled below. It also keeps the division from meeting zero rounds.
	const bool constructing = is_building && build_rounds != 0;
	if (constructing) {
		// Integer division leaves the remainder to later rounds: costs of 10 over 3 rounds are
		// paid as 3, 3 and 4. Cargo stops at zero when it cannot cover a step.
		const int step = build_costs / build_rounds;
		data.cargo = data.cargo - step < 0 ? 0 : data.cargo - step;
		build_costs -= step;
		build_rounds--;
		if (build_rounds == 0) {
			if (selected && gGame) {
				StopLoopEffect(gGame->unit_sound_channel);
				gGame->unit_sound_channel = PlayStatusSound();
			}
			const BuildingType* const type = BuildingTypeAt(building_typ);
			if (type && owner && gGame && owner == gGame->active_player && gGame->engine) {
				gGame->engine->AddReport(type->data.name, false);
			}
			const bool at_path_end = bandx == posX && bandy == posY;
			// Base layers and walkable types are put down where the vehicle stands, at the path's
			// end or once the cargo is used up. FinishBuildingInPlace clears build_path, so the
			// path block below is then skipped.
			if (type && (type->data.is_base_layer || type->data.is_walkable) && (at_path_end || data.cargo == 0)) {
				FinishBuildingInPlace();
			}
		}
		if (build_path) {
			const bool own_turn = gGame && ((owner && owner == gGame->active_player) || gGame->hot_seat);
			const bool at_path_end = bandx == posX && bandy == posY;
			// The path goes on only for the active player's own vehicle or in a hot-seat game;
			// once the rounds are done, failing any condition here drops it.
			if (own_turn && build_rounds == 0 && data.can_build == 1 && !at_path_end) {
				ContinueBuildPath();
			} else if (build_rounds == 0) {
				build_path = 0;
			}
		}
	} else {
		build_path = 0;
	}
	if (is_clearing && clearing_rounds != 0) {
		clearing_rounds--;
		if (clearing_rounds == 0 && selected && gGame) {
			StopLoopEffect(gGame->unit_sound_channel);
			gGame->unit_sound_channel = PlayStatusSound();
		}
	}
}

// Takes one step towards (bandx, bandy), columns before rows: the first direction that still has
// distance to go and passes CanBuildAt wins. From (5, 5) to (3, 8) it tries (4, 5) and, if that is
// refused, (5, 6). When both fail the path ends.
void Vehicle::ContinueBuildPath() {
	const GameMap* const map = CurrentMap();
	Engine* const engine = CurrentEngine();
	if (data.cargo < path_step_costs || !map || !engine) {
		build_path = 0;
		return;
	}
	const int here = posY * map->size + posX;
	int target = -1;
	if (bandx < posX && CanBuildAt(here - 1, building_typ)) {
		target = here - 1;
	} else if (bandx > posX && CanBuildAt(here + 1, building_typ)) {
		target = here + 1;
	} else if (bandy < posY && CanBuildAt(here - map->size, building_typ)) {
		target = here - map->size;
	} else if (bandy > posY && CanBuildAt(here + map->size, building_typ)) {
		target = here + map->size;
	}
	if (target < 0) {
		build_path = 0;
		return;
	}
	MoveJob* const job = engine->AddMoveJob(here, target, false, false, false);
	if (job && !job->finished && data.cargo >= path_step_costs) {
		job->build_on_arrival = 1;
		return;
	}
	// A job that is missing or already finished, or cargo that no longer covers the step, undoes
	// the move. is_building returns to 1, which with no rounds left CanDrive reads as a finished
	// site still to be left.
	if (job) job->finished = 1;
	mjob = nullptr;
	moving = 0;
	is_building = 1;
	build_path = 0;
}

bool Vehicle::CanBuildAt(int offset, int building_type) const {
	const GameMap* const map = CurrentMap();
	const BuildingType* const type = BuildingTypeAt(building_type);
	if (!map || !map->fields || !type || offset < 0 || offset >= map->size * map->size) return false;
	const MapField& field = map->fields[offset];
	const Building* const base = field.base_building;
	const Building* const top = field.top_building;
	if (type->data.is_base_layer && base && !base->data.is_road && !base->data.is_platform) return false;
	if (top && !top->data.is_walkable) return false;
	if (type->data.needs_water) return map->IsWater(offset, false);
	if (!map->IsWater(offset, false)) return true;
	// On water, a type that does not need it must stand on a platform, unless it is walkable
	// itself.
	return (base && base->data.is_platform) || type->data.is_walkable;
}

void Vehicle::DecSpeed(int points) {
	data.speed -= points;
	// A unit that cannot move has no movement to share its shots with.
	if (data.attack_kind != 0 && data.max_speed > 0) {
		// Shots shrink with the speed left: with 2 shots for a speed of 16, a speed of 8 still
		// gives 1, while 7 gives 0.875, cut to 0. The count is only ever lowered, and units with
		// drive_after_fire keep theirs.
		const float ratio = float(data.max_shots) / float(data.max_speed);
		const double shots_paid = double(float(data.speed) * ratio);
		if (shots_paid > -2147483648.0 && shots_paid < 2147483647.0) {
			const int s = int(shots_paid);
			if (!data.drive_after_fire && s >= 0 && s < data.shots) data.shots = s;
		}
	}
	if (selected) MarkDetailsDirty();
}

int Vehicle::CalcHitpointsAfterHit(int damage) const {
	// Armor is taken off the damage: 20 hit points with armor 6 and damage 10 leave 16. Damage
	// below the armor would add points, so the result is capped at the present value. The wide
	// type keeps the sum from overflowing.
	long long left = (long long)data.hit_points + data.armor - damage;
	if (left > data.hit_points) left = data.hit_points;
	return left < 0 ? 0 : int(left);
}

bool Vehicle::IsInRange(int offset) const {
	const GameMap* const map = CurrentMap();
	if (!map || map->size <= 0) return false;
	const double dx = offset % map->size - posX;
	const double dy = offset / map->size - posY;
	// Straight-line distance with the limit included: at range 5 a field 3 across and 4 down is in
	// range, one 4 and 4 away (about 5.66) is not.
	return std::sqrt(dx * dx + dy * dy) <= data.range;
}

bool Vehicle::CanAttackObject(int offset, bool reach_only) const {
	const GameMap* const map = CurrentMap();
	if (data.attack_kind == 0 || data.shots == 0 || attacking || offset < 0) return false;
	if (!map || !map->fields || offset >= map->size * map->size) return false;
	if (!owner || !owner->scan_map || offset >= owner->map_size || !owner->scan_map[offset]) return false;
	if (!IsInRange(offset)) return false;
	const AimTargets aim = AimTargetsOn(map->fields[offset], data.attack_kind);
	if (aim.out_of_reach) return false;
	if (reach_only) return true;
	const Vehicle* const target = aim.vehicle;
	const Building* const building = aim.building;
	// A detected vehicle decides alone, even with a building on the same field; an undetected one
	// is passed over and the building answers.
	if (target && target->detected) return target->owner != owner;
	if (building) return building->owner != owner;
	return false;
}

bool Vehicle::CanLeaveSiteTo(int offset) const {
	const GameMap* const map = CurrentMap();
	const int x = offset % map->size;
	const int y = offset / map->size;
	const bool big = data.can_build == 2 || clear_big;
	// The site's 3x3 (2x2 site: 4x4) surroundings, by column and row so nothing wraps.
	const int far = big ? 2 : 1;
	// Expects a map and offset already checked, as CanDrive does. On a map 10 wide, the offset
	// before a vehicle at (0, 3) is 29, which is (9, 2) and is turned down by its column.
	if (x < posX - 1 || x > posX + far || y < posY - 1 || y > posY + far) return false;
	const MapField& field = map->fields[offset];
	if (field.reserviert || field.vehicle) return false;
	return !field.top_building || field.top_building->data.is_walkable;
}

bool Vehicle::CanDrive(int offset) const {
	const GameMap* const map = CurrentMap();
	if (!map || !map->fields || offset < 0 || offset >= map->size * map->size) return false;
	const bool finished_site = (is_building && build_rounds == 0) || (is_clearing && clearing_rounds == 0);
	if (finished_site && !CanLeaveSiteTo(offset)) return false;
	const TerrainType* const terrain = map->TerrainAt(offset);
	const bool blocked = !terrain || terrain->blocked;
	const Building* const base = map->fields[offset].base_building;
	// Over water a bridge, platform or road carries ground units; a platform or road shuts out sea
	// units, while a bridge lets them pass.
	switch (data.movement_kind) {
	case MOVEMENT_GROUND:
		if (blocked) return false;
		if (!map->IsWater(offset, false)) return true;
		return base && (base->data.is_bridge || base->data.is_platform || base->data.is_road);
	case MOVEMENT_SEA:
		if (!map->IsWater(offset, true)) return false;
		return !(base && (base->data.is_platform || base->data.is_road));
	case MOVEMENT_AMPHIBIOUS:
		return !blocked;
	case MOVEMENT_AIR:
		return true;
	default:
		return false;
	}
}

void Vehicle::SurveyResources() {
	if (!owner || !owner->resource_map || owner->map_edge <= 0) return;
	const int edge = owner->map_edge;
	for (int y = posY - 1; y <= posY + 1; y++) {
		for (int x = posX - 1; x <= posX + 1; x++) {
			// The nine fields round the vehicle are cut at the map's edge: at the corner (0, 0)
			// only four are marked.
			if (x < 0 || y < 0 || x >= edge || y >= edge || y * edge + x >= owner->map_size) continue;
			owner->resource_map[y * edge + x] = 1;
		}
	}
}

void Vehicle::DropSelection() {
	selected = 0;
	menu_active = 0;
	attack_mode = 0;
	place_band = 0;
	transfer = 0;
	load_active = 0;
	activating_vehicle = 0;
	muni_active = 0;
	repair_active = 0;
	steal_active = 0;
	disable_active = 0;
	if (gGame) {
		StopLoopEffect(gGame->unit_sound_channel);
		// With -1 no old channel number is left for a later StopLoopEffect to act on.
		gGame->unit_sound_channel = -1;
		gGame->details_dirty = true;
	}
}

void Vehicle::RotateTo(int direction) {
	dir = TurnStep(dir, direction);
}

