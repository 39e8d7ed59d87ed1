// The vehicle's value lines: each value as a number, its label and a row of large symbols
// whose red divider marks the type's own value, so upgrades show as extra symbols.
#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "units/vehicles/vehicle.h"

namespace {

/// One line: label key, the unit's value, the type's value, the symbol kind and its lift.
struct ValueLine {
	const char* key;
	int value;
	int mark;
	int kind;
	int dy;
};

/// The symbol kind of the cargo line by the carried material.
int CargoKind(int store_kind) {
	return store_kind == 2 ? 9 : store_kind == 3 ? 10 : 8;
}

}  // namespace

void Vehicle::ShowBigDetails() {
	const UnitData& own = data;
	const UnitData& type = typ->data;
	ValueLine lines[10];
	int count = 0;
	if (own.attack_kind != 0) {
		lines[count++] = {"Text~Vehicles~Damage", own.damage, type.damage, 3, -3};
		lines[count++] = {"Text~Vehicles~Shoots", own.max_shots, type.max_shots, 4, 2};
		lines[count++] = {"Text~Vehicles~Range", own.range, type.range, 5, -2};
		lines[count++] = {"Text~Vehicles~Ammo", own.ammo, type.max_ammo, 2, -2};
	}
	if (own.store_kind >= 1 && own.store_kind <= 3) {
		lines[count++] = {"Text~Vehicles~Cargo", own.max_cargo, type.max_cargo, CargoKind(own.store_kind), -2};
	}
	lines[count++] = {"Text~Vehicles~Armor", own.armor, type.armor, 6, -2};
	lines[count++] = {"Text~Vehicles~Hitpoints", own.max_hit_points, type.max_hit_points, 1, -1};
	lines[count++] = {"Text~Vehicles~Scan", own.scan, type.scan, 7, -2};
	lines[count++] = {"Text~Vehicles~Speed", own.max_speed / 2, type.max_speed / 2, 0, 0};
	lines[count++] = {"Text~Vehicles~Costs", own.Built_Costs, type.Built_Costs, 8, -2};
	const int x0 = gSettings.screen_width / 2 - 304;
	int y = gSettings.screen_height / 2 + 57;
	for (int i = 0; i < count; i++, y += 19) {
		const ValueLine& line = lines[i];
		if (gFontSet) {
			gFontSet->ShowTextCentered(x0 + 27, y, IntToString(line.value), 0, gBuffer);
			gFontSet->ShowText(x0 + 42, y, gLanguagePack.Translate(line.key), 0, gBuffer);
		}
		DrawSymbolsBig(line.kind, x0 + 95, y + line.dy, 160, line.value, line.mark, gBuffer);
		if (gBuffer) {
			SDL_Rect rule = {Sint16(x0), Sint16(y + 14), 242, 1};
			SDL_FillRect(gBuffer, &rule, SDL_MapRGB(gBuffer->format, 0xFC, 0x00, 0x00));
		}
	}
}
