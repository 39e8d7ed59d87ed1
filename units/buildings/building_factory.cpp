// A factory's build list: the rounds and metal of a vehicle at the three build speeds, the
// metal a working factory spends on its first item each round, the list the build menu
// hands over, and the finished vehicle leaving the factory, once or again and again.

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// Metal per round at x1, x2 and x4 in units of the factory's metal need.
const int kRateFactor[3] = {1, 4, 12};
/// How much the progress made at the present speed (the row) lowers each speed's costs,
/// in units of the metal need.
const int kProgressFactor[3][3] = {{1, 2, 3}, {2, 4, 6}, {4, 8, 12}};

/// The speed held within 0..2.
int ClampSpeed(int speed) {
	return speed < 0 ? 0 : speed > 2 ? 2 : speed;
}

/// A wide value held within the range of int.
int ClampToInt(int64_t value) {
	if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
	if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
	return int(value);
}

/// The same for a double, for the rounded rounds.
int ClampToInt(double value) {
	if (!(value == value)) return 0;
	if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
	if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
	return int(value);
}

/// The cost grown from start by whole steps while it stays within the limit.
int64_t GrowWithin(int64_t start, int64_t step, int64_t limit) {
	if (start + step > limit) return start;
	return start + step * ((limit - start) / step);
}

/// True for a base-layer building that ground vehicles can leave onto over water.
bool CarriesGround(const Building* building) {
	return building && (building->data.is_road || building->data.is_bridge || building->data.is_platform);
}

}  // namespace

int Building::FactoryRateAt(int speed) const {
	const int q = data.Needs_Metal > 0 ? data.Needs_Metal : 1;
	return q * kRateFactor[ClampSpeed(speed)];
}

// Each speed pays whole rounds: x2 grows from the cost by twice the need while it stays
// within twice the cost, x4 from there by four times the need within three times the cost.
// Progress at the present speed carries over to all three in proportion. A metal need of 0
// counts as 1, so no division is by 0 and every factory finishes.
void Building::CalcTurboBuild(int rounds[3], int costs[3], int cost, int remaining) const {
	const int64_t q = data.Needs_Metal > 0 ? data.Needs_Metal : 1;
	const int64_t c = cost;
	int64_t wide[3];
	wide[0] = c;
	wide[1] = GrowWithin(c, 2 * q, 2 * c);
	wide[2] = GrowWithin(wide[1], 4 * q, 3 * c);
	if (remaining >= 0) {
		const int s = ClampSpeed(build_speed);
		const float g = float(wide[s] - remaining) / float(q * kRateFactor[s]);
		for (int i = 0; i < 3; i++) {
			wide[i] -= int64_t(std::trunc(double(q) * kProgressFactor[s][i] * double(g)));
		}
	}
	for (int i = 0; i < 3; i++) costs[i] = ClampToInt(wide[i]);
	rounds[0] = ClampToInt(std::ceil(double(costs[0]) / double(q)));
	if (data.can_build == 5) {
		rounds[1] = rounds[2] = 0;
		return;
	}
	rounds[1] = ClampToInt(std::ceil(double(costs[1]) / double(4 * q)));
	rounds[2] = ClampToInt(std::ceil(double(costs[2]) / double(12 * q)));
}

void Building::FindFactoryExits(bool& land, bool& water) const {
	land = water = false;
	const GameMap* const map = gGame ? gGame->map : nullptr;
	if (!map || !map->fields) return;
	for (int dy = -1; dy <= 2; dy++) {
		for (int dx = -1; dx <= 2; dx++) {
			if (dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) continue;  // the factory's own area
			const int x = posX + dx;
			const int y = posY + dy;
			if (!map->Contains(x, y)) continue;
			const int offset = y * map->size + x;
			if (!map->IsWater(offset, true) || CarriesGround(map->fields[offset].base_building)) {
				land = true;
			} else {
				water = true;
			}
		}
	}
}

bool Building::OffersVehicleType(int type_index) const {
	if (type_index < 0 || type_index >= gVehicleTypeCount || type_index >= int(gVehicleTypes.size())) return false;
	const UnitData& type = gVehicleTypes[size_t(type_index)].data;
	const int m = type.movement_kind;
	bool kind_fits = false;
	switch (data.can_build) {
	case 1: kind_fits = m != MOVEMENT_AIR && m != MOVEMENT_SEA && !type.factory2_unit && !type.is_walker; break;
	case 2: kind_fits = type.factory2_unit != 0; break;
	case 3: kind_fits = m == MOVEMENT_SEA; break;
	case 4: kind_fits = m == MOVEMENT_AIR; break;
	case 5: kind_fits = type.is_walker != 0; break;
	default: return false;
	}
	if (!kind_fits || (type.regenerates != 0) != (data.builds_regenerating != 0)) return false;
	if (m != MOVEMENT_SEA && m != MOVEMENT_GROUND) return true;
	bool land = false;
	bool water = false;
	FindFactoryExits(land, water);
	return m == MOVEMENT_SEA ? water : land;
}

std::vector<int> Building::OfferedVehicleTypes() const {
	std::vector<int> offered;
	for (int i = 0; i < gVehicleTypeCount && i < int(gVehicleTypes.size()); i++) {
		if (OffersVehicleType(i)) offered.push_back(i);
	}
	return offered;
}

int Building::OwnerVehicleCost(int type_index) const {
	if (type_index < 0) return 0;
	if (owner && owner->vehicle_data && type_index < owner->vehicle_data_count) {
		return owner->vehicle_data[type_index].Built_Costs;
	}
	return type_index < int(gVehicleTypes.size()) ? gVehicleTypes[size_t(type_index)].data.Built_Costs : 0;
}

bool Building::SetBuildList(const Player* by, const std::vector<std::pair<int, int>>& items, int speed,
	bool repeat) {
	if (!build_list || !owner || by != owner || speed < 0 || speed > 2) return false;
	if (data.can_build == 5 && speed != 0) return false;
	for (const auto& item : items) {
		if (item.first < 0 || item.first >= gVehicleTypeCount || item.first >= int(gVehicleTypes.size())) return false;
		if (item.second < 0 && !OffersVehicleType(item.first)) return false;
		if (item.second >= 0) {
			bool listed = false;
			for (int i = 0; i < build_list->count && !listed; i++) {
				listed = build_list->Get(i)->typ == &gVehicleTypes[size_t(item.first)];
			}
			if (!listed) return false;
		}
	}
	if (is_working) StopWork(false, false);
	metal_per_round = FactoryRateAt(speed);
	for (int i = 0; i < build_list->count; i++) delete build_list->Get(i);
	while (build_list->count > 0) build_list->RemoveAt(build_list->count - 1);
	// The old speed still holds here, so that a started item's progress carries over.
	for (const auto& item : items) {
		int rounds[3];
		int costs[3];
		CalcTurboBuild(rounds, costs, OwnerVehicleCost(item.first), item.second);
		BuildListItem* const added = new BuildListItem();
		added->typ = &gVehicleTypes[size_t(item.first)];
		added->metal_remaining = costs[speed];
		build_list->Add(added);
	}
	build_speed = speed;
	repeat_build = repeat;
	if (build_list->count > 0) StartWork(false);
	if (gGame && selected) gGame->details_dirty = true;
	return true;
}

// The metal for this round left the sub-base's store when the settlement paid the booked
// need, so a working factory advances whatever the store holds afterwards, 0 included:
// otherwise a sub-base that spends its last metal on its factory pays and gets nothing.
void Building::ProgressBuildList() {
	if (!is_working || data.can_build == 0 || !build_list || build_list->count == 0) return;
	BuildListItem* const item = build_list->Get(0);
	if (item->metal_remaining > 0) {
		const int paid = MetalBooking(metal_per_round, item->metal_remaining);
		item->metal_remaining -= paid;
		if (item->metal_remaining < 0) item->metal_remaining = 0;
		if (sub_base) sub_base->metal_need += MetalBooking(metal_per_round, item->metal_remaining) - paid;
	}
	if (item->metal_remaining >= 1) return;
	if (gGame && owner && owner == gGame->active_player && item->typ && gGame->engine) {
		gGame->engine->AddReport(item->typ->data.name, true);
	}
	StopWork(false, false);
}

bool Building::PutOutFinishedVehicle(int offset, const Player* by) {
	if (!owner || by != owner || !HasWaitingVehicle()) return false;
	if (!gGame || !gGame->engine || !gGame->map || !gGame->map->fields) return false;
	GameMap& map = *gGame->map;
	if (offset < 0 || offset >= map.size * map.size) return false;
	BuildListItem* const item = build_list->Get(0);
	if (!item->typ || !CanExitTo(offset, item->typ)) return false;
	// A finished vehicle never lands on another unit: it waits for a free field instead.
	const MapField& field = map.fields[offset];
	if ((item->typ->data.movement_kind == MOVEMENT_AIR ? field.plane : field.vehicle) != nullptr) return false;
	if (!gGame->engine->AddVehicle(offset % map.size, offset / map.size, item->typ, owner, false, false)) return false;
	build_list->RemoveAt(0);
	if (repeat_build) {
		int rounds[3];
		int costs[3];
		CalcTurboBuild(rounds, costs, OwnerVehicleCost(item->typ->nr), -1);
		item->metal_remaining = costs[ClampSpeed(build_speed)];
		build_list->Add(item);
		StartWork(false);
	} else {
		delete item;
		if (build_list->count > 0) StartWork(false);
	}
	gGame->status_dirty = true;
	gGame->map_dirty = true;
	gGame->minimap_dirty = true;
	if (selected) gGame->details_dirty = true;
	return true;
}
