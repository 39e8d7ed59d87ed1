// A building's weapon: what lies within its range, what it may fire at, the turning of its
// turret while it fires, and the shot of an explosive mine at the vehicle that drove onto it.
// The energy shield measures its reach by the same range test.
#include <cmath>

#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The map the building stands on: the running game's, else its base's; null without fields.
const GameMap* DefenceMap(const Building& building) {
	const GameMap* map = gGame ? gGame->map : nullptr;
	if (!map && building.base) map = building.base->map;
	return map && map->fields && map->size > 0 ? map : nullptr;
}

/// Does the unit belong to the side that aims: the player at the screen or the building's own.
bool OwnSide(const Player* unit_owner, const Player* owner) {
	const Player* const active = gGame ? gGame->active_player : nullptr;
	return unit_owner == owner || (active && unit_owner == active);
}

}  // namespace

bool Building::IsInRange(int offset) const {
	const int edge = owner ? owner->map_edge : 0;
	if (edge <= 0 || offset < 0 || offset >= edge * edge) return false;
	const double dx = offset % edge - posX;
	const double dy = offset / edge - posY;
	return std::sqrt(dx * dx + dy * dy) <= data.range;
}

bool Building::CanAttackObject(int offset, bool reach_only) const {
	if (data.attack_kind == 0 || data.shots == 0 || attacking || offset < 0 || !owner) return false;
	const GameMap* const map = DefenceMap(*this);
	// The field and the scan map are both read at the offset: it must lie inside each.
	if (!map || offset >= map->size * map->size) return false;
	if (!owner->scan_map || offset >= owner->map_size || !owner->scan_map[offset]) return false;
	if (!IsInRange(offset)) return false;
	const AimTargets aim = AimTargetsOn(map->fields[offset], data.attack_kind);
	if (aim.out_of_reach) return false;
	if (reach_only) return true;
	const Vehicle* const target = aim.vehicle;
	const Building* const building = aim.building;
	const Vehicle* const selected_vehicle = gGame ? gGame->selected_vehicle : nullptr;
	const Building* const selected_building = gGame ? gGame->selected_building : nullptr;
	if (target && target->detected) return target != selected_vehicle && !OwnSide(target->owner, owner);
	if (building) return building != selected_building && !OwnSide(building->owner, owner);
	return false;
}

void Building::RotateTo(int direction) {
	dir = TurnStep(dir, direction);
}

void Building::DetonateMine() {
	Engine* const engine = gGame ? gGame->engine : nullptr;
	if (!engine) return;
	const int offset = FieldOffset(engine->map);
	AddAttackJob(*engine, offset, offset, false, false, false, true, false);
}
