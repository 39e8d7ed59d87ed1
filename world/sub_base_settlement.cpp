// The end-of-turn settlement of a player's sub-bases: oil, energy, metal, gold and workers
// are balanced by switching off what cannot be supplied, the turn's production and
// consumption go into the stores, gold becomes credits, the power plants are re-arranged,
// and the members are repaired, rearmed and their factories advanced.

#include <string>

#include "core/language_pack.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// Puts the translated shortage or optimisation message on the screen.
void Announce(const char* key) {
	if (gGame) gGame->AddMessage(gLanguagePack.Translate(key));
}

/// True when the member is a power plant.
bool IsGenerator(const Building& building) {
	return building.data.energy_prod > 0;
}

/// Switches off, forced, the members the test picks, in member order, until the balance holds.
template <class Picks, class Holds>
void SwitchOffUntil(SubBase& sub_base, Picks picks, Holds holds) {
	for (int i = 0; i < sub_base.buildings.count && !holds(); i++) {
		Building* const member = sub_base.buildings[i];
		if (picks(*member)) member->StopWork(true, false);
	}
}

/// Oil first: without fuel the generators stop, before energy is balanced.
void SettleOil(SubBase& s) {
	const auto holds = [&s] { return s.oil_prod - s.oil_need >= 0 || s.oil_prod - s.oil_need + s.oil >= 0; };
	if (!holds()) {
		Announce("Text~Comp~Fuel_Low");
		for (int i = 0; i < s.buildings.count && s.energy_prod > 0 && !holds(); i++) {
			if (IsGenerator(*s.buildings[i])) s.buildings[i]->StopWork(true, false);
		}
	}
	s.AddOil(s.oil_prod - s.oil_need);
}

/// Energy consumers that the working plants cannot feed stop.
void SettleEnergy(SubBase& s) {
	if (s.energy_need <= s.energy_prod) return;
	Announce("Text~Comp~Energy_Low");
	SwitchOffUntil(s, [](const Building& b) { return b.data.energy_need > 0; },
		[&s] { return s.energy_need <= s.energy_prod; });
}

/// This turn's metal consumption is paid from this turn's production and the stores.
void SettleMetal(SubBase& s) {
	const auto holds = [&s] { return s.metal_prod - s.metal_need + s.metal >= 0; };
	if (!holds()) {
		Announce("Text~Comp~Metal_Low");
		SwitchOffUntil(s, [](const Building& b) { return b.data.metal_need > 0; }, holds);
	}
	s.AddMetal(s.metal_prod - s.metal_need);
}

/// The same for gold; what the consumers need becomes the owner's credits.
void SettleGold(SubBase& s, Player* owner) {
	const auto holds = [&s] { return s.gold_prod - s.gold_need + s.gold >= 0; };
	if (!holds()) {
		Announce("Text~Comp~Gold_Low");
		SwitchOffUntil(s, [](const Building& b) { return b.data.gold_need > 0; }, holds);
	}
	s.AddGold(s.gold_prod - s.gold_need);
	if (owner) owner->credits += s.gold_need;
}

/// Buildings without enough workers stop.
void SettleWorkers(SubBase& s) {
	if (s.human_need <= s.human_prod) return;
	Announce("Text~Comp~Team_Low");
	SwitchOffUntil(s, [](const Building& b) { return b.data.human_need > 0; },
		[&s] { return s.human_need <= s.human_prod; });
}

/// One metal repairs a tenth of the hit points, at least 2.
void Repair(SubBase& s, Building& b, const GameMap* map) {
	UnitData& data = b.data;
	if (data.hit_points >= data.max_hit_points || s.metal < 1) return;
	const int tenth = data.max_hit_points / 10;
	data.hit_points = Min(data.hit_points + (tenth < 3 ? 2 : tenth), data.max_hit_points);
	s.AddMetal(-1);
	TcpLink* const link = GameLink();
	if (link) SendRepairOrReload(link, true, false, b.FieldOffset(map), data.hit_points, MSG_REPAIR);
}

/// Two metal fill an empty magazine.
void Reload(SubBase& s, Building& b, const GameMap* map) {
	UnitData& data = b.data;
	if (data.attack_kind == 0 || data.ammo != 0 || s.metal < 2) return;
	data.ammo = data.max_ammo;
	s.AddMetal(-2);
	TcpLink* const link = GameLink();
	if (link) SendRepairOrReload(link, true, false, b.FieldOffset(map), data.max_ammo, MSG_RELOAD);
}

/// Repairs and reloads while the sub-base has metal; the factories advance on the metal
/// the settlement has already paid for them, also when none is left in the store.
void ServeMembers(SubBase& s, const GameMap* map) {
	for (int i = 0; i < s.buildings.count; i++) {
		Building* const member = s.buildings[i];
		Repair(s, *member, map);
		Reload(s, *member, map);
		member->ProgressBuildList();
	}
}

/// The power plants of the sub-base split into the small ones (1 energy) and the others.
struct Generators {
	PointerList<Building> small;
	PointerList<Building> big;
};

/// Fills the two lists in member order.
void SortGenerators(const SubBase& s, Generators& result) {
	for (int i = 0; i < s.buildings.count; i++) {
		Building* const member = s.buildings[i];
		if (!IsGenerator(*member)) continue;
		if (IsSmallPowerPlant(member->data)) {
			result.small.Add(member);
		} else {
			result.big.Add(member);
		}
	}
}

/// Switches off, not forced, the plants of the list from index from on.
void SwitchOffFrom(const PointerList<Building>& plants, int from) {
	for (int i = from; i < plants.count; i++) plants[i]->StopWork(false, false);
}

/// Both kinds: whole big plants for the need, small ones for the rest, the others off.
bool MixGenerators(SubBase& s, const Generators& plants) {
	const int before = s.energy_prod;
	int big = s.energy_need / 6;
	int small = s.energy_need % 6;
	if (small >= 3 && big < plants.big.count) {
		big++;
		small = 0;
	}
	if (small > plants.small.count && big < plants.big.count) {
		small = 0;
		big++;
	}
	big = Min(big, plants.big.count);
	for (int i = 0; i < big; i++) plants.big[i]->StartWork(false);
	int started = 0;
	while (started < plants.small.count && (started < small || s.energy_need > s.energy_prod)) {
		plants.small[started]->StartWork(false);
		started++;
	}
	SwitchOffFrom(plants.big, big);
	SwitchOffFrom(plants.small, started);
	return s.energy_prod != before;
}

}  // namespace

bool Base::OptimizeEnergy(SubBase* sub_base) {
	if (!sub_base || sub_base->energy_prod == 0) return false;
	SubBase& s = *sub_base;
	Generators plants;
	SortGenerators(s, plants);
	if (s.energy_need == 0) {
		SwitchOffFrom(plants.small, 0);
		SwitchOffFrom(plants.big, 0);
		return plants.small.count + plants.big.count > 0;
	}
	if (plants.big.count == 0) {
		bool tried = false;
		for (int i = 0; i < plants.small.count && s.energy_need < s.energy_prod; i++) {
			plants.small[i]->StopWork(false, false);
			tried = true;
		}
		return tried;
	}
	if (plants.small.count == 0) {
		bool tried = false;
		for (int i = 0; i < plants.big.count && s.energy_prod >= s.energy_need + 6; i++) {
			plants.big[i]->StopWork(false, false);
			tried = true;
		}
		return tried;
	}
	return MixGenerators(s, plants);
}

// The balances go in a fixed order: fuel decides which plants run, energy which consumers
// run, and only then are the materials of the running buildings booked.
void Base::SettleSubBase(SubBase* sub_base) {
	SubBase& s = *sub_base;
	SettleOil(s);
	SettleEnergy(s);
	SettleMetal(s);
	SettleGold(s, owner);
	SettleWorkers(s);
	if (OptimizeEnergy(sub_base)) Announce("Text~Comp~Energy_Optimize");
	const GameMap* const usable = map ? map : gGame ? gGame->map : nullptr;
	ServeMembers(s, usable);
}

void Base::EndTurn() {
	for (int i = 0; i < subbases.count; i++) SettleSubBase(subbases[i]);
	if (gGame && gGame->selected_building) gGame->details_dirty = true;
}
