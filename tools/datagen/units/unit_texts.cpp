// The names and descriptions of the roster for the Units section of the language files.

#include "generators.h"
#include "units/latin1.h"
#include "units/unit_design.h"

/// One roster entry as a language-file text.
static UnitText TextOf(const UnitDesign& u) {
	UnitText t;
	t.kind = u.kind;
	t.num = u.num;
	t.name_eng = Latin1(u.name_eng);
	t.name_ger = Latin1(u.name_ger);
	t.desc_eng = Latin1(u.desc_eng);
	t.desc_ger = Latin1(u.desc_ger);
	return t;
}

std::vector<UnitText> UnitTexts() {
	std::vector<UnitText> out;
	for (const UnitDesign& u : VehicleRoster()) out.push_back(TextOf(u));
	for (const UnitDesign& u : BuildingRoster()) out.push_back(TextOf(u));
	return out;
}
