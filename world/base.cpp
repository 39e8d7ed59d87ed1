// Joining and leaving sub-bases: a building joins the sub-base of the touching buildings of
// its owner, links several into one, or starts its own; removing one rebuilds its sub-base
// from the others, which may split it. The stores themselves live in the members' cargo.

#include "world/base.h"

#include <algorithm>

#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// Never a real sub-base: its address only tells "this building is joining right now".
SubBase joining_marker;

/// The fields around a building in the order of its connectors' neighbour walk.
struct Neighbours {
	int offsets[8];
	int connector[8];  ///< the connector flag each field stands for
	int count = 0;
};

/// The neighbour fields on the map around a 1x1 or 2x2 building, north, east, south, west;
/// fields beyond an edge are left out, so nothing wraps from one side of the map to the other.
Neighbours NeighbourFields(const Building& building, int size) {
	static const int kSmall[4][3] = {{0, -1, 0}, {1, 0, 1}, {0, 1, 2}, {-1, 0, 3}};
	static const int kBig[8][3] = {
		{0, -1, 0}, {1, -1, 4}, {2, 0, 1}, {2, 1, 5}, {0, 2, 2}, {1, 2, 6}, {-1, 0, 3}, {-1, 1, 7}};
	const bool big = building.data.is_big != 0;
	const int(*const steps)[3] = big ? kBig : kSmall;
	const int step_count = big ? 8 : 4;
	Neighbours result;
	for (int i = 0; i < step_count; i++) {
		const int x = building.posX + steps[i][0];
		const int y = building.posY + steps[i][1];
		if (x < 0 || y < 0 || x >= size || y >= size) continue;
		result.offsets[result.count] = y * size + x;
		result.connector[result.count] = steps[i][2];
		result.count++;
	}
	return result;
}

/// The top building of a neighbour field when it is the owner's and belongs to a sub-base.
Building* ConnectedNeighbour(const GameMap& map, int offset, const Building& building) {
	Building* const other = map.fields[offset].top_building;
	if (!other || other == &building || other->owner != building.owner || !other->sub_base) return nullptr;
	return other;
}

/// True when the list already holds the sub-base.
bool HasSubBase(const PointerList<SubBase>& list, const SubBase* sub_base) {
	for (int i = 0; i < list.count; i++) {
		if (list[i] == sub_base) return true;
	}
	return false;
}

/// Takes the sub-base out of the list; false when it was not in it.
bool TakeOut(PointerList<SubBase>& list, const SubBase* sub_base) {
	for (int i = 0; i < list.count; i++) {
		if (list[i] == sub_base) {
			list.RemoveAt(i);
			return true;
		}
	}
	return false;
}

/// A usable map: the base's own, else the running game's.
const GameMap* UsableMap(const GameMap* map) {
	if (!map && gGame) map = gGame->map;
	return map && map->fields && map->size > 0 ? map : nullptr;
}

/// The metal a working factory books now; nothing without a build list.
int FactoryBooking(const Building& building) {
	if (!building.build_list || building.build_list->count == 0) return 0;
	return MetalBooking(building.metal_per_round, building.build_list->Get(0)->metal_remaining);
}

/// Adds the building's store to the totals of its kind.
void AddStore(SubBase& sub_base, const UnitData& data) {
	int* const totals[3][2] = {{&sub_base.max_metal, &sub_base.metal}, {&sub_base.max_oil, &sub_base.oil},
		{&sub_base.max_gold, &sub_base.gold}};
	if (data.store_kind < 1 || data.store_kind > 3) return;
	*totals[data.store_kind - 1][0] += data.max_cargo;
	*totals[data.store_kind - 1][1] += data.cargo;
}

/// Clamps the change to what the sub-base can hold or give, books it and spreads it over the
/// members' stores of the kind in member order.
void ChangeStore(SubBase& sub_base, int kind, int& stored, int capacity, int amount) {
	if (stored + amount > capacity) amount = capacity - stored;
	if (stored + amount < 0) amount = -stored;
	if (amount == 0) return;
	stored += amount;
	for (int i = 0; i < sub_base.buildings.count && amount != 0; i++) {
		UnitData& data = sub_base.buildings[i]->data;
		if (data.store_kind != kind) continue;
		const int room = amount > 0 ? std::max(0, data.max_cargo - data.cargo) : std::max(0, data.cargo);
		const int moved = amount > 0 ? Min(amount, room) : -Min(-amount, room);
		data.cargo += moved;
		amount -= moved;
	}
}

}  // namespace

SubBase* const gJoiningSubBase = &joining_marker;

int MetalBooking(int rate, int owed) {
	const int booking = Min(rate, owed);
	return booking > 0 ? booking : 0;
}

void CheckNeighbours(Building* building, const GameMap* map) {
	if (!building) return;
	for (bool& connector : building->connectors) connector = false;
	map = UsableMap(map);
	if (!map) return;
	const Neighbours around = NeighbourFields(*building, map->size);
	for (int i = 0; i < around.count; i++) {
		if (ConnectedNeighbour(*map, around.offsets[i], *building)) building->connectors[around.connector[i]] = true;
	}
}

void SubBase::AddBuilding(Building* building) {
	if (!building) return;
	buildings.Add(building);
	const UnitData& data = building->data;
	const bool working = building->is_working;
	AddStore(*this, data);
	if (data.energy_prod > 0) {
		max_energy_prod += data.energy_prod;
		max_oil_need += data.oil_need;
		if (working) energy_prod += data.energy_prod;
		if (working) oil_need += data.oil_need;
	} else if (data.energy_need > 0) {
		max_energy_need += data.energy_need;
		if (working) energy_need += data.energy_need;
	}
	if (data.metal_need > 0) {
		max_metal_need += 12 * data.metal_need;
		if (working) metal_need += FactoryBooking(*building);
	}
	if (data.gold_need > 0) {
		max_gold_need += data.gold_need;
		if (working) gold_need += data.gold_need;
	}
	if (data.is_mine && working) {
		metal_prod += building->metal_prod;
		oil_prod += building->oil_prod;
		gold_prod += building->gold_prod;
	}
	human_prod += data.human_prod;
	if (data.human_need > 0) {
		max_human_need += data.human_need;
		if (working) human_need += data.human_need;
	}
}

void SubBase::AddMetal(int amount) {
	ChangeStore(*this, 1, metal, max_metal, amount);
}

void SubBase::AddOil(int amount) {
	ChangeStore(*this, 2, oil, max_oil, amount);
}

void SubBase::AddGold(int amount) {
	ChangeStore(*this, 3, gold, max_gold, amount);
}

void Base::AddMetal(SubBase* sub_base, int amount) {
	if (sub_base) sub_base->AddMetal(amount);
}

void Base::AddOil(SubBase* sub_base, int amount) {
	if (sub_base) sub_base->AddOil(amount);
}

void Base::AddGold(SubBase* sub_base, int amount) {
	if (sub_base) sub_base->AddGold(amount);
}

Base::~Base() {
	for (int i = subbases.count - 1; i >= 0; i--) delete subbases[i];
}

void Base::AddBuilding(Building* building) {
	if (!building || building->data.is_base_layer) return;
	building->sub_base = gJoiningSubBase;
	PointerList<SubBase> candidates;
	const GameMap* const usable = UsableMap(map);
	if (usable) {
		const Neighbours around = NeighbourFields(*building, usable->size);
		for (int i = 0; i < around.count; i++) {
			Building* const other = ConnectedNeighbour(*usable, around.offsets[i], *building);
			// A building still waiting to rejoin carries the marker and has no sub-base yet.
			if (!other || other->sub_base == gJoiningSubBase) continue;
			if (!HasSubBase(candidates, other->sub_base)) candidates.Add(other->sub_base);
			CheckNeighbours(other, usable);
		}
	}
	if (candidates.count == 0) {
		for (bool& connector : building->connectors) connector = false;
	} else {
		CheckNeighbours(building, usable);
	}
	if (candidates.count == 1) {
		candidates[0]->AddBuilding(building);
		building->sub_base = candidates[0];
		return;
	}
	SubBase* const joined = new SubBase();
	joined->AddBuilding(building);
	building->sub_base = joined;
	subbases.Add(joined);
	for (int c = 0; c < candidates.count; c++) MergeInto(joined, candidates[c]);
}

// The old sub-base hands over its members in list order and goes.
void Base::MergeInto(SubBase* joined, SubBase* old) {
	for (int i = 0; i < old->buildings.count; i++) {
		Building* const member = old->buildings[i];
		joined->AddBuilding(member);
		member->sub_base = joined;
	}
	// Only a sub-base of this base is freed; anything else stays with whoever owns it.
	if (TakeOut(subbases, old)) delete old;
}

void Base::RemoveBuilding(Building* building) {
	if (!building) return;
	const UnitData& data = building->data;
	if (data.is_road || data.is_platform || data.is_bridge || data.is_explosive_mine) return;
	SubBase* const old = building->sub_base;
	building->sub_base = nullptr;
	if (old && old != gJoiningSubBase) {
		for (int i = 0; i < old->buildings.count; i++) old->buildings[i]->sub_base = nullptr;
		const bool ours = TakeOut(subbases, old);
		for (int i = 0; i < old->buildings.count; i++) {
			if (old->buildings[i] != building) AddBuilding(old->buildings[i]);
		}
		if (ours) delete old;
	}
	if (building->is_working && data.can_research && owner) owner->RemoveResearchCentre();
}

void Base::RebuildSubBases() {
	PointerList<SubBase> old;
	while (subbases.count > 0) {
		old.Add(subbases[0]);
		subbases.RemoveAt(0);
	}
	// Every member forgets its old record first, so that no joining building takes a
	// record for a neighbour's sub-base that is already being discarded.
	for (int s = 0; s < old.count; s++) {
		for (int i = 0; i < old[s]->buildings.count; i++) old[s]->buildings[i]->sub_base = nullptr;
	}
	for (int s = 0; s < old.count; s++) {
		for (int i = 0; i < old[s]->buildings.count; i++) AddBuilding(old[s]->buildings[i]);
		delete old[s];
	}
}
