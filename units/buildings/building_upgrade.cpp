// Bringing buildings up to their owner's current values of the type, one or all of the type,
// as the command menu offers it; each upgrade costs 2 metal of the paying sub-base.

#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/player.h"

namespace {

/// The metal one upgrade costs.
const int kUpgradeMetal = 2;

/// The owner's current values of the building's type, or null when there are none.
const UnitData* CurrentValues(const Building& building) {
	if (!building.owner || !building.typ || !building.owner->building_data) return nullptr;
	const int nr = building.typ->nr;
	if (nr < 0 || nr >= building.owner->building_data_count) return nullptr;
	return &building.owner->building_data[nr];
}

/// Copies the values an upgrade changes and pays for it from the sub-base; a building at
/// full strength takes the new maximum, a damaged one keeps its hit points.
void ApplyUpgrade(Building& building, const UnitData& current, SubBase* payer) {
	TakeUpgradedValues(building.data, current);
	building.GenerateName();
	Base::AddMetal(payer, -kUpgradeMetal);
	if (building.selected) MarkDetailsDirty();
}

/// Tells the other computers which building was upgraded.
void AnnounceUpgrade(const Building& building) {
	TcpLink* const link = GameLink();
	if (link) link->SendData(MSG_UPGRADE_BUILDING, IntToString(building.FieldOffset()).c_str());
}

}  // namespace

void TakeUpgradedValues(UnitData& values, const UnitData& current) {
	if (values.hit_points == values.max_hit_points) values.hit_points = current.max_hit_points;
	values.version = current.version;
	values.max_speed = current.max_speed;
	values.max_hit_points = current.max_hit_points;
	values.armor = current.armor;
	values.scan = current.scan;
	values.range = current.range;
	values.max_shots = current.max_shots;
	values.damage = current.damage;
	values.max_ammo = current.max_ammo;
	values.Built_Costs = current.Built_Costs;
}

bool Building::IsOutdated() const {
	const UnitData* const current = CurrentValues(*this);
	return current && current->version != data.version;
}

void Building::Upgrade(bool announce) {
	const UnitData* const current = CurrentValues(*this);
	if (!current || !sub_base || sub_base->metal < kUpgradeMetal) return;
	ApplyUpgrade(*this, *current, sub_base);
	owner->DoScan();
	if (announce) AnnounceUpgrade(*this);
}

// Only outdated buildings are paid for and counted: one already current would cost metal
// for nothing.
int Building::UpgradeAll(int* total) {
	int upgraded = 0;
	int of_type = 0;
	const UnitData* const current = CurrentValues(*this);
	SubBase* const payer = sub_base;
	if (current && payer && owner->base) {
		const PointerList<SubBase>& subbases = owner->base->subbases;
		for (int i = 0; i < subbases.count; i++) {
			const PointerList<Building>& members = subbases[i]->buildings;
			for (int k = 0; k < members.count; k++) {
				Building* const member = members[k];
				if (member->typ != typ) continue;
				of_type++;
				if (payer->metal < kUpgradeMetal || !member->IsOutdated()) continue;
				ApplyUpgrade(*member, *current, payer);
				AnnounceUpgrade(*member);
				upgraded++;
			}
		}
		owner->DoScan();
	}
	if (total) *total = of_type;
	return upgraded;
}
