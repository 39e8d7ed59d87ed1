// A mine's production: the first distribution when it is placed, one reported by the owner's
// computer, and the mine manager's redistribution over the working mines of a sub-base.
#include "units/buildings/building_mine.h"

#include "core/unit_data.h"
#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The map the mine stands on: its base's, else the running game's; null without fields.
const GameMap* MineMap(const Building& mine) {
	const GameMap* map = mine.base ? mine.base->map : nullptr;
	if (!map && gGame) map = gGame->map;
	// Callers index fields and resources by y * size + x without testing them again, so a map
	// lacking either one or without a size counts as no map.
	return map && map->fields && map->resources && map->size > 0 ? map : nullptr;
}

/// The yield of a material as a field of the mine.
int& YieldField(Building& mine, int material) {
	// The index is not tested here: material must be 0 to 2, in the order metal, oil, gold.
	int* const fields[kMineMaterialCount] = {&mine.max_metal_p, &mine.max_oil_p, &mine.max_gold_p};
	return *fields[material];
}

void Empty(PointerList<Building>& list) {
	while (list.count > 0) list.RemoveAt(list.count - 1);
}

}  // namespace

int MineCapacity(const UnitData& data) {
	return data.regenerates ? kRaisedMineCapacity : kMineCapacity;
}

// The reference writes straight into the mine and leaves its sub-base alone. Whoever changes a
// working mine through it must book the same difference with SubBaseProduction.
int& MineProduction(Building& mine, int material) {
	int* const fields[kMineMaterialCount] = {&mine.metal_prod, &mine.oil_prod, &mine.gold_prod};
	return *fields[material];
}

int MineProduction(const Building& mine, int material) {
	// The cast only lets both overloads share one lookup; the value is read and returned as a
	// copy.
	return MineProduction(const_cast<Building&>(mine), material);
}

int MineYield(const Building& mine, int material) {
	return YieldField(const_cast<Building&>(mine), material);
}

int& SubBaseProduction(SubBase& sub_base, int material) {
	int* const fields[kMineMaterialCount] = {&sub_base.metal_prod, &sub_base.oil_prod, &sub_base.gold_prod};
	return *fields[material];
}

int MineTotal(const Building& mine) {
	return mine.metal_prod + mine.oil_prod + mine.gold_prod;
}

int MineBarFill(int value, int maximum, int width) {
	if (maximum <= 0 || value <= 0) return 0;
	if (value >= maximum) return width;
	// Rounds down: 5 of 24 on a bar of 100 pixels gives 20.
	return int(double(value) / maximum * width);
}

int MineBarBlocked(int blocked, int maximum, int fill, int width) {
	if (maximum <= 0) return width;
	if (blocked <= 0 || fill >= width) return 0;
	const int b = blocked >= maximum ? width : int(double(blocked) / maximum * width);
	// The filled part wins where the two would overlap: 12 of 24 blocked on 100 pixels is 50, but
	// with 70 filled only 30 are left.
	return b > width - fill ? width - fill : b;
}

void Building::InitMineProduction() {
	// The yields below are summed with +=, so they must start at zero. Without a map the mine
	// simply keeps zeros.
	max_metal_p = max_oil_p = max_gold_p = 0;
	metal_prod = oil_prod = gold_prod = 0;
	const GameMap* const map = MineMap(*this);
	if (!map) return;
	// The four fields in the order top-left, top-right, bottom-right, bottom-left; a field
	// past the map's edge holds nothing (no wrap into the next row).
	const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (const auto& corner : corners) {
		const int x = posX + corner[0];
		const int y = posY + corner[1];
		if (!map->Contains(x, y)) continue;
		const MapResource& ground = map->resources[y * map->size + x];
		if (ground.type >= RESOURCE_METAL && ground.type <= RESOURCE_GOLD) {
			// Fields of the same material add up: metal of 5 and 7 under two fields yields 12.
			YieldField(*this, ground.type - RESOURCE_METAL) += ground.value;
		}
	}
	// The capacity is handed out greedily, metal first, then oil, then gold. Yields of 10, 9 and 4
	// with a capacity of 16 become productions of 10, 6 and 0.
	int rest = MineCapacity(data);
	for (int material = 0; material < kMineMaterialCount && rest > 0; material++) {
		const int produced = Min(MineYield(*this, material), rest);
		MineProduction(*this, material) = produced;
		rest -= produced;
	}
}

bool Building::TakeMineProduction(const Player* sender, int metal, int oil, int gold) {
	if (!owner || sender != owner || !data.is_mine) return false;
	const int wanted[kMineMaterialCount] = {metal, oil, gold};
	// Everything is tested before anything is written, so a refused report changes nothing. The
	// wide type keeps the sum of three ints from overflowing.
	long long total = 0;
	for (int material = 0; material < kMineMaterialCount; material++) {
		if (wanted[material] < 0 || wanted[material] > MineYield(*this, material)) return false;
		total += wanted[material];
	}
	if (total > MineCapacity(data)) return false;
	for (int material = 0; material < kMineMaterialCount; material++) {
		int& production = MineProduction(*this, material);
		// The difference must be booked before the old production is overwritten: going from 6 to
		// 10 adds 4. An idle mine books nothing here, since BookStart adds its productions when it
		// starts.
		if (is_working && sub_base) SubBaseProduction(*sub_base, material) += wanted[material] - production;
		production = wanted[material];
	}
	return true;
}

void MineDistribution::Collect(SubBase* sub_base_) {
	sub_base = sub_base_;
	Empty(mines);
	for (int& amount : yield) amount = 0;
	if (sub_base) {
		for (int i = 0; i < sub_base->buildings.count; i++) {
			Building* const member = sub_base->buildings[i];
			if (!member->data.is_mine || !member->is_working) continue;
			mines.Add(member);
			for (int material = 0; material < kMineMaterialCount; material++) yield[material] += MineYield(*member, material);
		}
	}
	ComputeFree();
}

bool MineDistribution::Matches(const SubBase* current) const {
	if (current != sub_base) return false;
	if (!current) return mines.count == 0;
	int listed = 0;
	for (int i = 0; i < current->buildings.count; i++) {
		const Building* const member = current->buildings[i];
		if (!member->data.is_mine || !member->is_working) continue;
		if (listed >= mines.count || mines[listed] != member) return false;
		listed++;
	}
	// A shorter live list passes the loop without a mismatch; this catches mines missing from the
	// end.
	return listed == mines.count;
}

void MineDistribution::ComputeFree() {
	for (int& amount : free) amount = 0;
	for (int i = 0; i < mines.count; i++) {
		const Building& mine = *mines[i];
		// The same room is offered to each material: at 12 of 16, with 10 metal and 2 oil left in
		// the ground, 4 metal and 2 oil count as free. The free amounts therefore overlap and must
		// not be added together.
		const int room = MineCapacity(mine.data) - MineTotal(mine);
		if (room <= 0) continue;
		for (int material = 0; material < kMineMaterialCount; material++) {
			const int ground = MineYield(mine, material) - MineProduction(mine, material);
			if (ground > 0) free[material] += Min(room, ground);
		}
	}
}

bool MineDistribution::Raise(int material) {
	if (material < 0 || material >= kMineMaterialCount) return false;
	for (int i = 0; i < mines.count; i++) {
		Building& mine = *mines[i];
		if (MineTotal(mine) >= MineCapacity(mine.data)) continue;
		if (MineProduction(mine, material) >= MineYield(mine, material)) continue;
		MineProduction(mine, material)++;
		if (sub_base) SubBaseProduction(*sub_base, material)++;
		// One unit uses up room that the other materials shared, so all three free amounts are
		// computed anew.
		ComputeFree();
		return true;
	}
	return false;
}

bool MineDistribution::Lower(int material) {
	if (material < 0 || material >= kMineMaterialCount) return false;
	for (int i = 0; i < mines.count; i++) {
		Building& mine = *mines[i];
		if (MineProduction(mine, material) <= 0) continue;
		MineProduction(mine, material)--;
		if (sub_base) SubBaseProduction(*sub_base, material)--;
		ComputeFree();
		return true;
	}
	return false;
}

void MineDistribution::MoveTo(int material, int target) {
	if (!sub_base || material < 0 || material >= kMineMaterialCount) return;
	// A reference, so the loops below see each step that Lower and Raise book.
	const int& production = SubBaseProduction(*sub_base, material);
	if (production > target && production > 0) {
		while (production > target && production > 0 && Lower(material)) {
		}
		return;
	}
	// A target beyond what the mines can give ends the loop as soon as nothing is free or Raise
	// fails.
	while (production < target && free[material] != 0 && Raise(material)) {
	}
}

int MineDistribution::BarTarget(int material, int x, int width) const {
	if (width <= 0 || material < 0 || material >= kMineMaterialCount) return 0;
	// Scales by the summed yield, not the capacity: column 50 of 200 with a yield of 40 gives 10.
	// The result can exceed what is reachable, and MoveTo then stops short.
	return Round(double(x) * yield[material] / width);
}

void MineDistribution::Remember() {
	saved.clear();
	for (int i = 0; i < mines.count; i++) {
		Building* const mine = mines[i];
		saved.push_back({mine, {mine->metal_prod, mine->oil_prod, mine->gold_prod}});
	}
}

void MineDistribution::Restore(const Player* owner) {
	if (!owner) return;
	for (const Saved& entry : saved) {
		Building* mine = owner->buildings;
		while (mine && mine != entry.mine) mine = mine->next;
		// The remembered pointer is only compared until the owner's list confirms it; a mine no
		// longer found there is skipped.
		if (!mine || !mine->data.is_mine) continue;
		for (int material = 0; material < kMineMaterialCount; material++) {
			int& production = MineProduction(*mine, material);
			// Goes by the mine's present state and sub-base, not those at Remember. A mine stopped
			// since then has already been taken out of the balance, so only its own productions
			// are put back.
			if (mine->is_working && mine->sub_base) {
				SubBaseProduction(*mine->sub_base, material) += entry.production[material] - production;
			}
			production = entry.production[material];
		}
	}
	// The listed mines may be gone: the list is emptied rather than read again, and a
	// caller that goes on collects it anew.
	Empty(mines);
	sub_base = nullptr;
	for (int& amount : free) amount = 0;
}
