#include "units/roster_check.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "units/latin1.h"

namespace {

// The unupgraded values the price tables have rows for (and a step for).
const std::set<int> kPointKeys{2, 4, 6, 8, 9, 10, 12, 14, 15, 16, 18, 20, 22, 24, 28, 32, 56};  // damage, ammo, armour, hit points
const std::set<int> kReachKeys{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 18};                    // range, scan
const std::set<int> kSpeedKeys{5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 20, 28};                 // Movement_Sum
const std::set<int> kShotKeys{1, 2};

// The type numbers the game's code looks for.
const std::set<int> kFixedVehicles{2, 3, 4, 5, 6, 7, 12, 13, 19, 21, 24, 26, 30, 32};
const std::set<int> kFixedBuildings{3, 4, 6, 8, 9, 10, 11, 12, 13, 21, 22, 23, 24, 25, 26, 28, 29, 30, 33, 34};

/// Reports one problem; returns false so callers can fold it into their result.
bool Fail(const UnitDesign& u, const std::string& what) {
	std::fprintf(stderr, "datagen: unit %s (%s): %s\n", u.Id().c_str(), u.dir.c_str(), what.c_str());
	return false;
}

/// Whether v is one of the keys; reports it when not.
bool Key(const UnitDesign& u, const char* what, int v, const std::set<int>& keys) {
	return keys.count(v) ? true : Fail(u, std::string(what) + " " + std::to_string(v) + " has no upgrade price");
}

/// Whether the weapon hits anything at all (then its values are priced).
bool HasTargets(const WeaponDesign& w) {
	return w.damage > 0 && (w.land || w.sea || w.air || w.mine || w.submarine || w.infantry);
}

/// The priced values and the name of one type.
bool CheckValues(const UnitDesign& u) {
	bool ok = Key(u, "armour", u.armor, kPointKeys) & Key(u, "hit points", u.hitpoints, kPointKeys) & Key(u, "scan", u.sight, kReachKeys);
	if (u.IsVehicle()) ok &= Key(u, "speed", u.speed, kSpeedKeys);
	if (HasTargets(u.weapon)) {
		ok &= Key(u, "damage", u.weapon.damage, kPointKeys) & Key(u, "ammo", u.weapon.ammo, kPointKeys) & Key(u, "shots", u.weapon.shots, kShotKeys);
		// A mine's weapon reaches only its own field.
		if (u.weapon.range != 0 || u.IsVehicle()) ok &= Key(u, "range", u.weapon.range, kReachKeys);
	}
	if (Latin1(u.name_eng).size() > 27 || Latin1(u.name_ger).size() > 27) ok &= Fail(u, "name longer than 27 characters");
	if (u.frames == 1 || u.frames == 2) ok &= Fail(u, "a strip needs 3 frames or more");
	return ok;
}

/// One table: kinds, unique numbers and folders, the fixed numbers.
bool CheckTable(const std::vector<UnitDesign>& units, int kind, const std::set<int>& fixed) {
	bool ok = true;
	std::set<int> nums;
	std::set<std::string> dirs;
	for (const UnitDesign& u : units) {
		if (u.kind != kind) ok &= Fail(u, "listed in the wrong table");
		if (!nums.insert(u.num).second) ok &= Fail(u, "number used twice");
		if (!dirs.insert(u.dir).second) ok &= Fail(u, "folder used twice");
		ok &= CheckValues(u);
	}
	for (const int n : fixed)
		if (!nums.count(n)) {
			std::fprintf(stderr, "datagen: no unit type %d %d, which the game needs\n", kind, n);
			ok = false;
		}
	return ok;
}

/// Both kinds of power plant the energy optimiser tells apart.
bool HasGenerators(const std::vector<UnitDesign>& buildings) {
	const auto makes = [&buildings](int energy) {
		return std::any_of(buildings.begin(), buildings.end(), [energy](const UnitDesign& u) { return u.energy == energy; });
	};
	if (makes(-1) && makes(-6)) return true;
	std::fprintf(stderr, "datagen: the roster needs a small (-1) and a big (-6) power plant\n");
	return false;
}

}  // namespace

bool CheckRoster(const std::vector<UnitDesign>& vehicles, const std::vector<UnitDesign>& buildings) {
	const bool v = CheckTable(vehicles, 0, kFixedVehicles);
	const bool b = CheckTable(buildings, 1, kFixedBuildings);
	return v && b && HasGenerators(buildings);
}
