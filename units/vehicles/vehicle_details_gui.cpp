// The selected vehicle's values panel in the HUD: hit points, speed, cargo or ammunition
// and shots as coloured numbers and rows of symbols; and the large symbol rows of the
// dialogs' data lines.
#include "units/vehicles/vehicle.h"

#include <SDL.h>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/utilities.h"
#include "game/game.h"

namespace {

/// One kind of small symbol on the HUD sheet at y 98: full x, empty x, size; hit points
/// have three pairs by share (green, yellow, red).
struct SymbolCut {
	int full_x;
	int empty_x;
	int w;
	int h;
};

const int kSymbolY = 98;
const SymbolCut kSymbols[10] = {
	{0, 7, 7, 7},       // speed
	{14, 20, 6, 9},     // hit points (green pair; yellow and red follow)
	{50, 55, 5, 7},     // ammunition
	{60, 67, 7, 10},    // metal
	{74, 81, 7, 7},     // spare
	{88, 96, 8, 4},     // shots
	{104, 112, 8, 9},   // oil
	{120, 129, 9, 8},   // gold
	{138, 154, 16, 8},  // stored sea or ground units
	{170, 178, 8, 9},   // stored infantry
};
const int kHitPointPairs[3][2] = {{14, 20}, {26, 32}, {38, 44}};

/// Large symbols on the HUD sheet at y 109: x and size per kind.
const int kBigSymbolY = 109;
const SymbolCut kBigSymbols[11] = {
	{0, 0, 11, 12}, {11, 0, 7, 11}, {18, 0, 9, 14}, {27, 0, 10, 14}, {37, 0, 15, 7}, {52, 0, 13, 13},
	{65, 0, 11, 14}, {76, 0, 13, 13}, {89, 0, 12, 15}, {101, 0, 11, 12}, {112, 0, 13, 10},
};

/// Copies a w x h cut of the HUD sheet to (x, y) of the surface.
void BlitCut(int from_x, int from_y, int w, int h, int x, int y, SDL_Surface* surface) {
	if (!gGraphics.hud_stuff || !surface) return;
	SDL_Rect from = {Sint16(from_x), Sint16(from_y), Uint16(w), Uint16(h)};
	SDL_Rect to = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, surface, &to);
}

/// A label of the values panel.
void Label(int y, const char* key) {
	if (gFontSet) gFontSet->ShowText(55, y, gLanguagePack.Translate(key), FONT_SMALL_WHITE, gGraphics.hud);
}

/// The symbol kind of a store kind's cargo row.
int CargoSymbol(int store_kind) {
	switch (store_kind) {
		case 1: return 3;
		case 2: return 6;
		case 3: return 7;
		case 4: return 8;
		default: return 9;
	}
}

}  // namespace

SymbolLayout LayOutSymbols(int symbol_width, int width, int maximum) {
	SymbolLayout layout{maximum, 1, symbol_width};
	if (symbol_width <= 0 || maximum <= 0) return layout;
	while (layout.count > 0 && layout.spacing * layout.count > width) {
		layout.spacing--;
		if (layout.spacing < 4) {
			layout.count /= 2;
			layout.step *= 2;
			layout.spacing = symbol_width;
		}
	}
	return layout;
}

int NumberFont(int value, int maximum) {
	if (value > maximum / 2) return FONT_SMALL_GREEN;
	if (value > maximum / 4) return FONT_SMALL_YELLOW;
	return FONT_SMALL_RED;
}

void Vehicle::DrawSymbols(int kind, int x, int y, int width, int value, int maximum, SDL_Surface* surface) {
	if (kind < 0 || kind > 9) return;
	SymbolCut cut = kSymbols[kind];
	if (kind == 1) {
		const int pair = value > maximum / 2 ? 0 : value > maximum / 4 ? 1 : 2;
		cut.full_x = kHitPointPairs[pair][0];
		cut.empty_x = kHitPointPairs[pair][1];
	}
	const SymbolLayout layout = LayOutSymbols(cut.w, width, maximum);
	int left = value;
	for (int i = 0; i < layout.count; i++) {
		BlitCut(left > 0 ? cut.full_x : cut.empty_x, kSymbolY, cut.w, cut.h, x + i * layout.spacing, y, surface);
		left -= layout.step;
	}
}

void Vehicle::DrawNumber(int x, int y, int value, int maximum, SDL_Surface* surface) {
	if (!gFontSet || !surface) return;
	gFontSet->ShowTextCentered(x, y, IntToString(value) + "/" + IntToString(maximum), NumberFont(value, maximum),
		surface);
}

void Vehicle::DrawSymbolsBig(int kind, int x, int y, int width, int count, int mark, SDL_Surface* surface) {
	if (kind < 0 || kind > 10 || !surface) return;
	const SymbolCut cut = kBigSymbols[kind];
	const int w = cut.w;
	width -= w;
	if (mark > 0 && mark < count) width -= w + 3;
	int m = w;
	while (count > 0 && m * count > width) {
		m--;
		if (m < 4) {
			count /= 2;
			mark /= 2;
			m = w;
		}
	}
	for (int i = 0; i < count; i++) {
		if (i == mark && mark > 0) {
			x += w + 3;
			SDL_Rect line = {Sint16(x - w / 2), Sint16(y), 1, Uint16(cut.h)};
			SDL_FillRect(surface, &line, SDL_MapRGB(surface->format, 0xFC, 0, 0));
		}
		BlitCut(cut.full_x, kBigSymbolY, w, cut.h, x, y, surface);
		x += m;
	}
}

void Vehicle::ShowDetails() {
	SDL_Surface* const hud = gGraphics.hud;
	if (!hud) return;
	BlitCut(0, 215, 155, 48, 8, 171, hud);
	DrawNumber(31, 177, data.hit_points, data.max_hit_points, hud);
	Label(177, "Text~Hud~Hitpoints");
	DrawSymbols(1, 88, 174, 70, data.hit_points, data.max_hit_points, hud);
	DrawNumber(31, 201, data.speed / 2, data.max_speed / 2, hud);
	Label(201, "Text~Hud~Speed");
	DrawSymbols(0, 88, 199, 70, data.speed / 2, data.max_speed / 2, hud);
	const bool own = gGame && owner && owner == gGame->active_player;
	if (data.store_kind != 0 && own) {
		DrawNumber(31, 189, data.cargo, data.max_cargo, hud);
		Label(189, "Text~Hud~Cargo");
		DrawSymbols(CargoSymbol(data.store_kind), 88, data.store_kind == 3 ? 187 : 186, 70, data.cargo,
			data.max_cargo, hud);
	} else if (data.attack_kind != 0) {
		if (own) {
			DrawNumber(31, 189, data.ammo, data.max_ammo, hud);
			Label(189, "Text~Hud~AmmoShort");
			DrawSymbols(2, 88, 187, 70, data.ammo, data.max_ammo, hud);
		}
		DrawNumber(31, 212, data.shots, data.max_shots, hud);
		Label(212, "Text~Hud~Shots");
		DrawSymbols(5, 88, 212, 70, data.shots, data.max_shots, hud);
	}
	if (gGame) gGame->hud_dirty = true;
}
