/*
 * Copies groups of values into a UnitDesign; no text may be null, and weapon fields not passed in
 * keep their values.
 */
#include "units/unit_design.h"

void SetNames(UnitDesign& u, const char* eng, const char* ger, const char* desc_eng, const char* desc_ger) {
	u.name_eng = eng;
	u.name_ger = ger;
	u.desc_eng = desc_eng;
	u.desc_ger = desc_ger;
}

void SetWeapon(UnitDesign& u, int damage, int range, int shots, int ammo, const char* sound) {
	u.weapon.damage = damage;
	u.weapon.range = range;
	u.weapon.shots = shots;
	u.weapon.ammo = ammo;
	u.attack_sound = sound;
}
