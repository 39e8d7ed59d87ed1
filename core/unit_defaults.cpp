#include "core/unit_defaults.h"

#include <climits>
#include <cstring>

#include "core/unit_types.h"

namespace {

/// A flag of the game block and the type numbers of one kind (0 vehicle, 1 building)
/// that have it; the list ends at the first 0.
struct IdFlag {
	uint8_t UnitData::*field;
	int kind;
	int numbers[11];
};

const IdFlag kIdFlags[] = {
	{&UnitData::is_commando, 0, {13}},
	{&UnitData::stealth_b, 0, {6, 30}},
	{&UnitData::factory2_unit, 0, {2, 3, 4, 5, 7, 12, 19, 21, 26, 32}},
	{&UnitData::regenerates, 0, {2, 3, 4, 5}},
	{&UnitData::regenerates, 1, {10, 23, 30}},
	{&UnitData::is_base_layer, 1, {3, 21, 25, 28, 29}},
	{&UnitData::is_road, 1, {28}},
	{&UnitData::is_walkable, 1, {4}},
	{&UnitData::is_mine, 1, {22, 23}},
	{&UnitData::cycles_frames, 1, {26}},
	{&UnitData::is_bridge, 1, {3}},
	{&UnitData::is_platform, 1, {25}},
	{&UnitData::needs_water, 1, {3, 6, 12, 25, 29}},
	{&UnitData::is_landing_pad, 1, {24}},
	{&UnitData::is_explosive_mine, 1, {21, 29}},
	{&UnitData::builds_regenerating, 1, {10}},
};

/// A can_build value and the IDs that have it.
struct BuildKind {
	int value;
	int kind;
	int number;
};

const BuildKind kBuildKinds[] = {
	{1, 0, 24}, {1, 1, 13},
	{2, 0, 19}, {2, 1, 10}, {2, 1, 11},
	{3, 1, 12},
	{4, 1, 9},
	{5, 1, 34},
};

/// True when the ID is one of the flag's.
bool HasIdFlag(const IdFlag& flag, const UnitIdPair& id) {
	if (flag.kind != id.first) return false;
	for (int number : flag.numbers) {
		if (number == 0) return false;
		if (number == id.second) return true;
	}
	return false;
}

/// The sum inside the integer range; the values come from files.
int SaturatingSum(const int* values, int count) {
	long long sum = 0;
	for (int i = 0; i < count; ++i) sum += values[i];
	return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

/// A need read from data.xml split into what the type produces (negative) and needs.
void SplitNeed(int value, int& produced, int& needed) {
	produced = value < 0 ? (value == INT_MIN ? INT_MAX : -value) : 0;
	needed = value < 0 ? 0 : value;
}

/// The first of the six values above 0, in the order air, infantry, land, mine, sea,
/// submarine; 0 when none is.
int FirstAboveZero(const int (&values)[6]) {
	for (int value : values) {
		if (value > 0) return value;
	}
	return 0;
}

/// The weapon defaults: one of everything against every target.
void WriteWeaponDefaults(WeaponData& weapon) {
	weapon = WeaponData();
	weapon.Turret_Gfx = "None";
	weapon.Ammo_Quantity = 1;
	weapon.land_damage = weapon.land_range = 1;
	weapon.sea_damage = weapon.sea_range = 1;
	weapon.air_damage = weapon.air_range = 1;
	weapon.mine_damage = weapon.mine_range = 1;
	weapon.submarine_damage = weapon.submarine_range = 1;
	weapon.infantry_damage = weapon.infantry_range = 1;
	weapon.wmd_damage = weapon.wmd_range = 1;
	weapon.Shots = 1;
	weapon.Destination_Area = 1;
}

/// Movement, store and attack kinds.
void ConvertKinds(UnitData& d, const WeaponData& w) {
	d.movement_kind = 0;
	if (d.Costs_Ground > 0.0f) {
		d.movement_kind = d.Costs_Sea > 0.0f ? 2 : 0;
	} else if (d.Costs_Sea > 0.0f) {
		d.movement_kind = 1;
	}
	if (d.Costs_Air > 0.0f) d.movement_kind = 3;

	d.store_kind = d.Capacity_Metal > 0 ? 1
	               : d.Capacity_Oil > 0 ? 2
	               : d.Capacity_Gold > 0 ? 3
	               : d.Capacity_Units_Sea > 0 || d.Capacity_Units_Ground > 0 ? 4
	               : d.Capacity_Units_Infantry > 0 ? 5
	               : d.Capacity_Units_Air > 0 ? 6
	               : 0;
	d.building_store_kind = d.store_kind;

	if (w.land_damage > 0) {
		d.attack_kind = w.air_damage > 0 ? 4 : w.submarine_damage > 0 ? 2 : 1;
	} else {
		d.attack_kind = w.air_damage > 0 ? 3 : w.submarine_damage > 0 ? 2 : 0;
	}
}

/// The flags copied from or tested on the data.xml block.
void ConvertFlags(UnitData& d, const WeaponData& w) {
	d.can_repair = d.Can_Repair;
	d.can_survey = d.Range_Resources > 0;
	d.can_clear = d.Can_Clear_Area;
	d.has_overlay = d.Has_Overlay;
	d.can_lay_mines = d.Can_Place_Mines;
	d.detects_mines = d.Range_Mine > 0;
	d.detects_stealth_b = d.Range_Submarine > 0;
	d.detects_stealth_a = d.Range_Ground > 0;
	d.makes_tracks = d.Makes_Tracks > 0;
	d.is_walker = d.Animations_Movement;
	d.is_big = d.Size_Length >= 2;
	d.power_on_animation = d.Animations_Power_On;
	d.can_research = d.Can_Research;
	d.can_reload = d.Can_Rearm;
	// The weapon allows the whole movement when twice its value is the (doubled) sum.
	d.drive_after_fire = 2LL * w.Movement_Allowed == d.Movement_Sum;
}

/// The flags and the factory kind bound to unit IDs.
void ConvertIdFlags(UnitData& d) {
	for (const IdFlag& flag : kIdFlags) d.*flag.field = 0;
	for (const IdFlag& flag : kIdFlags) {
		if (HasIdFlag(flag, d.ID)) d.*flag.field = 1;
	}
	d.stealth_a = d.is_commando;
	d.can_build = 0;
	for (const BuildKind& build : kBuildKinds) {
		if (build.kind == d.ID.first && build.number == d.ID.second) d.can_build = build.value;
	}
}

}  // namespace

void SetUnitDataDefaults(UnitData& d) {
	d = UnitData();
	d.ID.first = d.ID.second = -1;
	d.name_text = "unknown";
	d.description = "Default";
	d.base_version = 1;
	d.Is_Controllable = d.Can_Be_Captured = d.Can_Be_Disabled = 1;
	d.Size_Length = d.Size_Width = 1;
	d.Is_Target_Land = d.Is_Target_Mine = d.Is_Target_Building = 1;
	d.Armor = 1;
	d.Hitpoints = 1;
	d.Built_Costs = d.Built_Costs_Max = 1;
	d.Is_Produced_by = NewUnitIdPair();
	d.weapons = NewWeaponData();
	if (d.weapons) WriteWeaponDefaults(*d.weapons);
	d.Landing_Type = 1;
	d.Makes_Tracks = 12;
	d.Range_Sight = 1;
	d.base_speed = 1;
	d.Costs_Ground = 1.0f;
	d.Factor_Coast = d.Factor_Wood = 1.5f;
	d.Factor_Road = 0.5f;
	d.Factor_Bridge = d.Factor_Platform = d.Factor_Wreck = 1.0f;
	d.Can_Use_Unit_As_Garage = NewUnitIdPair();
}

void ConvertUnitDataValues(UnitData& d) {
	// Without a weapon record (no memory at load) the type has no weapon at all.
	const WeaponData w = d.weapons ? *d.weapons : WeaponData();
	std::memset(d.name, 0, sizeof(d.name));
	if (d.name_text) std::strncpy(d.name, d.name_text, sizeof(d.name) - 1);
	d.version = d.base_version;
	d.max_speed = d.Movement_Sum;
	d.speed = d.base_speed;
	d.max_hit_points = d.Hitpoints;
	d.hit_points = d.base_hit_points;
	d.armor = d.Armor;
	d.scan = d.Range_Sight;
	d.range = FirstAboveZero({w.air_range, w.infantry_range, w.land_range, w.mine_range, w.sea_range, w.submarine_range});
	d.max_shots = w.Shots;
	d.shots = w.shots;
	d.damage = FirstAboveZero({w.air_damage, w.infantry_damage, w.land_damage, w.mine_damage, w.sea_damage, w.submarine_damage});
	const int capacities[] = {d.Capacity_Metal, d.Capacity_Oil, d.Capacity_Gold, d.Capacity_Units_Air,
	                          d.Capacity_Units_Sea, d.Capacity_Units_Ground, d.Capacity_Units_Infantry};
	const int cargo = SaturatingSum(capacities, 7);
	d.max_cargo = cargo > 0 ? cargo : 0;
	d.cargo = 0;
	d.max_ammo = w.Ammo_Quantity;
	d.ammo = w.ammo;
	SplitNeed(d.Needs_Energy, d.energy_prod, d.energy_need);
	SplitNeed(d.Needs_Humans, d.human_prod, d.human_need);
	d.oil_need = d.Needs_Oil;
	d.metal_need = d.Needs_Metal;
	d.gold_need = d.Converts_Gold;
	d.max_shield = d.Energy_Shield_Strength;
	d.shield = d.base_shield;
	ConvertKinds(d, w);
	ConvertFlags(d, w);
	ConvertIdFlags(d);
	d.uses_energy = d.energy_prod != 0 || d.energy_need != 0;
	d.muzzle_type = 2;
	d.frame_count = 0;
}

void SetDefaultUnitData(int index, bool vehicle) {
	if (UnitData* data = FindTypeData(index, vehicle)) SetUnitDataDefaults(*data);
}

void ConvertUnitData(int index, bool vehicle) {
	UnitData* data = FindTypeData(index, vehicle);
	if (!data) return;
	const std::string description = data->description ? data->description : "";
	if (vehicle) {
		gVehicleTypes[size_t(index)].text = description;
	} else {
		gBuildingTypes[size_t(index)].text = description;
	}
	ConvertUnitDataValues(*data);
}
