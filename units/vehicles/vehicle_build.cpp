// The rules of the constructors' build menu: the types offered, the faster build speeds and
// what they cost, where a building may be started, and the square a 2x2 site takes.
#include "units/vehicles/vehicle.h"

#include <algorithm>

#include "core/graphics_loader.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The running game's map with fields, null outside a game.
const GameMap* Map() {
	return gGame && gGame->map && gGame->map->fields ? gGame->map : nullptr;
}

/// The building type of an index, null outside the table.
const BuildingType* TypeAt(int index) {
	if (index < 0 || index >= int(gBuildingTypes.size())) return nullptr;
	return &gBuildingTypes[size_t(index)];
}

/// Metal of a step of x2 and of x4 in exchange for one round.
const int kDoubleStep = 4;
const int kQuadStep = 8;

}  // namespace

/// One faster speed built on the one below it (from_rounds, from_costs): each step trades a
/// round for step metal while the cargo pays, a round is left and the costs stay within
/// the limit; rounds stay 0 when the speed is not offered.
static void FasterSpeed(int from_rounds, int from_costs, int step, int limit, int cost_max, int cargo, int& rounds,
	int& costs) {
	if (from_rounds <= 1 || from_costs + step > cost_max || cargo < from_costs + step) return;
	rounds = from_rounds;
	costs = from_costs;
	while (cargo >= costs + step && rounds > 1) {
		rounds--;
		costs += step;
		if (costs + step > limit) break;
	}
}

TurboCosts CalcTurbo(int cost, int cost_max, int metal_per_round, int cargo) {
	TurboCosts turbo;
	const int q = metal_per_round == 0 ? 1 : metal_per_round;
	if (q < 0 || cargo < cost) return turbo;
	turbo.costs[0] = cost;
	turbo.rounds[0] = cost / q;
	// x2 costs at most twice the base; x4 is bound only by the most cost.
	FasterSpeed(turbo.rounds[0], turbo.costs[0], kDoubleStep, std::min(2 * cost, cost_max), cost_max, cargo,
		turbo.rounds[1], turbo.costs[1]);
	FasterSpeed(turbo.rounds[1], turbo.costs[1], kQuadStep, cost_max, cost_max, cargo, turbo.rounds[2], turbo.costs[2]);
	return turbo;
}

int FallBackSpeed(int speed, const TurboCosts& turbo) {
	if (speed == 2 && turbo.rounds[2] == 0) speed = 1;
	if (speed == 1 && turbo.rounds[1] == 0) speed = 0;
	if (speed == 0 && turbo.rounds[0] == 0) speed = -1;
	return speed;
}

std::vector<int> Vehicle::OfferedBuildTypes(bool alien_tech) const {
	std::vector<int> offered;
	for (size_t i = 0; i < gBuildingTypes.size(); i++) {
		const UnitData& type = gBuildingTypes[i].data;
		if (type.is_explosive_mine) continue;
		if (data.can_build == 2 && !type.is_big) continue;
		if (data.can_build == 1 && type.is_big) continue;
		if (!alien_tech && type.regenerates) continue;
		offered.push_back(int(i));
	}
	return offered;
}

bool Vehicle::CanStartBuildingHere(int building_type) const {
	const GameMap* const map = Map();
	const BuildingType* const type = TypeAt(building_type);
	if (!map || !type || !map->Contains(posX, posY)) return false;
	const int offset = posY * map->size + posX;
	const Building* const base = map->fields[offset].base_building;
	const UnitData& t = type->data;
	const bool on_platform = base && base->data.is_platform;
	if (base && (base->data.is_platform || base->data.is_bridge) && t.is_base_layer && !t.is_road) return false;
	if (on_platform || t.is_walkable) return true;
	const bool wet = map->IsWater(offset, false);
	const bool crossing = t.is_bridge || t.is_platform;
	if (wet && !t.needs_water) return false;
	if (!wet && t.needs_water && !crossing) return false;
	if (!wet) return !crossing;
	const bool open_water = map->IsWater(offset, true);
	return open_water || crossing;
}

bool Vehicle::BigSiteFieldFree(int x, int y) const {
	const GameMap* const map = Map();
	const BuildingType* const type = TypeAt(building_typ);
	if (!map || !type || !map->Contains(x, y)) return false;
	const int offset = y * map->size + x;
	const MapField& field = map->fields[offset];
	const UnitData& t = type->data;
	if (field.vehicle || field.reserviert) return false;
	if (field.top_building && !field.top_building->data.is_walkable) return false;
	if (field.base_building && !field.base_building->owner) return false;
	const bool platform = field.base_building && field.base_building->data.is_platform;
	const bool wet = map->IsWater(offset, false);
	const bool coast = wet && !map->IsWater(offset, true);
	if (coast && !platform && !t.is_walkable) return false;
	if (wet && !platform && !t.needs_water && !t.is_walkable) return false;
	const TerrainType* const terrain = map->TerrainAt(offset);
	if (terrain && terrain->blocked) return false;
	if (t.needs_water && !wet) return false;
	return true;
}

void Vehicle::ChooseBigBuildSquare(int mx, int my) {
	const int x = posX;
	const int y = posY;
	// The squares A (up-left), B (up-right), C (down-right), D (down-left) by their corner.
	const int corner[4][2] = {{x - 1, y - 1}, {x, y - 1}, {x, y}, {x - 1, y}};
	bool possible[4];
	for (int k = 0; k < 4; k++) {
		possible[k] = true;
		for (int dy = 0; dy < 2 && possible[k]; dy++) {
			for (int dx = 0; dx < 2 && possible[k]; dx++) {
				const int fx = corner[k][0] + dx;
				const int fy = corner[k][1] + dy;
				if ((fx != x || fy != y) && !BigSiteFieldFree(fx, fy)) possible[k] = false;
			}
		}
	}
	const bool toward[4] = {mx <= x && my <= y, mx >= x && my <= y, mx >= x && my >= y, mx <= x && my >= y};
	int chosen = -1;
	for (int k = 0; k < 4 && chosen < 0; k++) {
		if (toward[k] && possible[k]) chosen = k;
	}
	for (int k = 0; k < 4 && chosen < 0; k++) {
		if (possible[k]) chosen = k;
	}
	if (chosen >= 0) {
		bandx = corner[chosen][0];
		bandy = corner[chosen][1];
	} else if (data.can_build == 2) {
		place_band = 0;
	} else {
		bandx = x;
		bandy = y;
	}
}

bool Vehicle::StartChosenBuilding(int building_type, int rounds, int costs, bool path) {
	const GameMap* const map = Map();
	if (!map || !map->Contains(posX, posY)) return false;
	const int offset = posY * map->size + posX;
	const Building* const base = map->fields[offset].base_building;
	if (base && !base->owner) return false;
	if (!TypeAt(building_type)) return false;
	building_typ = building_type;
	if (!CanStartBuildingHere(building_type)) return false;
	build_rounds = rounds;
	build_costs = costs;
	build_round_start = build_rounds;
	if (path) {
		path_step_costs = build_costs;
		place_band = 1;
		return true;
	}
	if (data.can_build == 2) {
		place_band = 1;
		build_big_saved_pos = offset;
		const bool wet = map->IsWater(offset, false);
		big_beton_shown = wet ? 0 : 1;
		big_beton_alpha = wet ? 255 : 10;
		return true;
	}
	is_building = 1;
	if (gGame && gGame->engine && gGame->engine->network) {
		SendStartBuild(gGame->engine->network, offset, building_typ, build_rounds, build_costs, bandx, bandy,
			MSG_START_BUILD);
	}
	if (gGame && gGame->selected_vehicle == this) {
		StopLoopEffect(gGame->unit_sound_channel);
		gGame->unit_sound_channel = PlayStatusSound();
	}
	return true;
}
