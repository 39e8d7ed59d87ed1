// Starting and stopping a building's work, which books its needs and productions into the
// balances of its sub-base, and the self-destruction of the command menu.

#include <string>

#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

// A factory's metal per turn as booked now: its rate, or less when the first item needs less.
int Building::FactoryMetalBooking() const {
	if (data.metal_need == 0 || !build_list || build_list->count == 0) return 0;
	const int remaining = build_list->Get(0)->metal_remaining;
	const int booking = Min(metal_per_round, remaining);
	return booking > 0 ? booking : 0;
}

// Starts idle power plants of the sub-base in member order until the production covers the
// need: first the small ones only, then every one.
bool Building::CoverEnergy(int need, bool small_only) {
	for (int i = 0; i < sub_base->buildings.count && sub_base->energy_prod < need; i++) {
		Building* const plant = sub_base->buildings[i];
		if (plant == this || !plant->IsPowerPlant()) continue;
		if (small_only && !IsSmallPowerPlant(plant->data)) continue;
		plant->StartWork(false);
	}
	return sub_base->energy_prod >= need;
}

// What every started building books, once its checks have passed.
void Building::BookStart() {
	sub_base->human_need += data.human_need;
	if (data.metal_need != 0) sub_base->metal_need += FactoryMetalBooking();
	sub_base->gold_need += data.gold_need;
	if (data.is_mine) {
		sub_base->metal_prod += metal_prod;
		sub_base->oil_prod += oil_prod;
		sub_base->gold_prod += gold_prod;
	}
}

// Tells the other computers of a network game that the building started or stopped.
void Building::AnnounceWork(int message_type) const {
	TcpLink* const link = GameLink();
	if (link) link->SendData(message_type, IntToString(FieldOffset()).c_str());
}

// The start or stop sound, and the running sound that follows it (none once stopped).
void Building::SwitchSound(bool starting) {
	if (gGame) StopLoopEffect(gGame->unit_sound_channel);
	if (typ) PlaySound(starting ? typ->start : typ->stop);
	if (gGame) gGame->unit_sound_channel = PlayRunningSound();
}

// True when the building has anything to book into a sub-base.
static bool NeedsSubBase(const UnitData& data) {
	return data.human_need != 0 || data.energy_prod != 0 || data.energy_need != 0 || data.oil_need != 0 ||
		data.metal_need != 0 || data.gold_need != 0 || data.is_mine;
}

bool Building::StartWork(bool unchecked) {
	if (is_working || disabled > 0) return false;
	if (unchecked) {
		is_working = true;
		effect_alpha = 0;
		return true;
	}
	if (!sub_base && NeedsSubBase(data)) {
		LogWrite("A building outside every sub-base cannot work: " + name, LOG_WARNING);
		return false;
	}
	if (sub_base) {
		if (data.human_need != 0 && sub_base->human_need + data.human_need > sub_base->human_prod) {
			if (gGame) gGame->AddMessage(gLanguagePack.Translate("Text~Comp~Team_Low"));
			return false;
		}
		if (IsPowerPlant()) {
			if (sub_base->oil_need + data.oil_need > sub_base->oil + sub_base->oil_prod) {
				if (gGame) gGame->AddMessage(gLanguagePack.Translate("Text~Comp~Fuel_Insufficient"));
				return false;
			}
			sub_base->energy_prod += data.energy_prod;
			sub_base->oil_need += data.oil_need;
		} else if (IsConsumer()) {
			const int need = sub_base->energy_need + data.energy_need;
			if (need > sub_base->max_energy_prod) {
				if (gGame) gGame->AddMessage(gLanguagePack.Translate("Text~Comp~Energy_Insufficient"));
				return false;
			}
			if (need > sub_base->energy_prod) {
				if (gGame) gGame->AddMessage(gLanguagePack.Translate("Text~Comp~Energy_ToLow"));
				if (!CoverEnergy(need, true) && !CoverEnergy(need, false)) return false;
			}
			sub_base->energy_need += data.energy_need;
		}
		BookStart();
	}
	is_working = true;
	effect_alpha = 0;
	SwitchSound(true);
	if (selected) MarkDetailsDirty();
	AnnounceWork(MSG_START_WORK);
	if (data.can_research && owner) owner->AddResearchCentre();
	return true;
}

// Takes a shield building's shield down; its owner's shield map follows at once.
static void DropShield(Building& building) {
	if (building.data.max_shield == 0) return;
	building.data.shield = 0;
	if (building.owner) building.owner->RefreshShieldMap();
}

void Building::StopWork(bool force, bool received) {
	if (!is_working) return;
	if (received) {
		// Only the flag follows the other computer, but a shield that stopped there must
		// not go on absorbing here.
		is_working = false;
		DropShield(*this);
		return;
	}
	if (sub_base) {
		if (IsPowerPlant()) {
			if (sub_base->energy_need > sub_base->energy_prod - data.energy_prod && !force) {
				if (gGame) gGame->AddMessage(gLanguagePack.Translate("Text~Comp~Energy_IsNeeded"));
				return;
			}
			sub_base->energy_prod -= data.energy_prod;
			sub_base->oil_need -= data.oil_need;
		} else if (IsConsumer()) {
			sub_base->energy_need -= data.energy_need;
		}
		if (data.metal_need != 0) sub_base->metal_need -= FactoryMetalBooking();
		sub_base->gold_need -= data.gold_need;
		sub_base->human_need -= data.human_need;
		if (data.is_mine) {
			sub_base->metal_prod -= metal_prod;
			sub_base->oil_prod -= oil_prod;
			sub_base->gold_prod -= gold_prod;
		}
	}
	DropShield(*this);
	is_working = false;
	SwitchSound(false);
	if (selected) MarkDetailsDirty();
	AnnounceWork(MSG_STOP_WORK);
	if (data.can_research && owner) owner->RemoveResearchCentre();
}

// The building goes, and with a platform first the building on top of it; a vehicle
// standing on the field stays. A client only asks the host, which destroys and tells every
// computer to spare the vehicles as well.
void Building::CarryOutSelfDestruction() {
	if (!gGame || !gGame->engine || !gGame->map || !gGame->map->fields) return;
	GameMap* const map = gGame->map;
	if (!map->Contains(posX, posY)) return;
	const int offset = FieldOffset();
	const MapField& field = map->fields[offset];
	const bool carries_top = data.is_platform && field.top_building && field.top_building != this;
	TcpLink* const link = GameLink();
	for (int i = 0; i < (carries_top ? 2 : 1); i++) {
		if (link && !link->is_host) {
			SendDestroyObject(link, offset, false, true);
		} else {
			gGame->engine->DestroyBuildingOn(offset);
		}
	}
}

bool Building::HasWaitingVehicle() const {
	if (!build_list || build_list->count == 0 || is_working) return false;
	const BuildListItem* const item = build_list->Get(0);
	return item && item->metal_remaining <= 0;
}
