// A building's values for the player: the small panel in the HUD's unit area, the big value
// rows of the information page, and the information page itself.

#include <string>

#include <SDL.h>

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "units/buildings/building.h"
#include "world/base.h"
#include "world/engine.h"

namespace {

// Symbol kinds of the panel's rows.
enum PanelSymbol {
	SYM_HITS = 1, SYM_AMMO, SYM_METAL, SYM_ENERGY, SYM_SHOTS, SYM_OIL, SYM_GOLD, SYM_VEHICLES,
	SYM_HUMANS, SYM_PLANES, SYM_SHIELD
};

/// One row of the HUD panel: "value/max" at x 31, the label at x 55, the symbols at x 88.
void PanelRow(int y, int value, int max, const char* key, int kind, int symbol_y, int width = 70) {
	SDL_Surface* const hud = gGraphics.hud;
	Building::DrawNumber(31, y, value, max, hud);
	if (gFontSet) gFontSet->ShowText(55, y, gLanguagePack.Translate(key), FONT_SMALL_WHITE, hud);
	Building::DrawSymbols(kind, 88, symbol_y, width, value, max, hud);
}

/// The second row of a raw-material store: the sub-base's stock of its material.
void StoreTotalRow(const Building& b) {
	const SubBase* const sb = b.sub_base;
	if (!sb) return;
	switch (b.data.store_kind) {
		case 1: PanelRow(201, sb->metal, sb->max_metal, "Text~Hud~Total", SYM_METAL, 198); break;
		case 2: PanelRow(201, sb->oil, sb->max_oil, "Text~Hud~Total", SYM_OIL, 198); break;
		case 3: PanelRow(201, sb->gold, sb->max_gold, "Text~Hud~Total", SYM_GOLD, 199); break;
		default: break;
	}
}

/// The rows of a store, a gun, a power plant or a worker building; the first that applies.
void KindRows(const Building& b, bool own) {
	const UnitData& d = b.data;
	const SubBase* const sb = b.sub_base;
	if (d.store_kind != 0) {
		if (!own) return;
		static const int kStoreSymbol[6] = {SYM_METAL, SYM_OIL, SYM_GOLD, SYM_VEHICLES, SYM_HUMANS, SYM_PLANES};
		if (d.store_kind >= 1 && d.store_kind <= 6) {
			PanelRow(189, d.cargo, d.max_cargo, "Text~Hud~Cargo", kStoreSymbol[d.store_kind - 1], 186,
			         d.store_kind == 6 ? 50 : 70);
		}
		StoreTotalRow(b);
	} else if (d.attack_kind != 0 && !d.is_explosive_mine) {
		if (own) PanelRow(189, d.ammo, d.max_ammo, "Text~Hud~AmmoShort", SYM_AMMO, 187);
		PanelRow(212, d.shots, d.max_shots, "Text~Hud~Shots", SYM_SHOTS, 212);
	} else if (d.energy_prod != 0) {
		PanelRow(189, b.is_working ? d.energy_prod : 0, d.energy_prod, "Text~Hud~Energy", SYM_ENERGY, 187);
		if (own && sb) {
			PanelRow(201, sb->energy_prod, sb->max_energy_prod, "Text~Hud~Total", SYM_ENERGY, 199);
			PanelRow(212, sb->energy_need, sb->max_energy_need, "Text~Hud~Usage", SYM_ENERGY, 212);
		}
	} else if (d.human_prod != 0) {
		PanelRow(189, d.human_prod, d.human_prod, "Text~Hud~Teams", SYM_HUMANS, 187);
		if (own && sb) {
			PanelRow(201, sb->human_prod, sb->human_prod, "Text~Hud~Total", SYM_HUMANS, 199);
			PanelRow(212, sb->human_need, sb->max_human_need, "Text~Hud~Usage", SYM_HUMANS, 210);
		}
	} else if (d.human_need != 0) {
		PanelRow(189, b.is_working ? d.human_need : 0, d.human_need, "Text~Hud~Usage", SYM_HUMANS, 187);
		if (own && sb) PanelRow(201, sb->human_need, sb->max_human_need, "Text~Hud~Total", SYM_HUMANS, 199);
	}
}

/// Big symbols of the HUD sheet at y 109: x, width, height by kind.
struct BigSymbol {
	int x, w, h;
};
const BigSymbol kBigSymbols[13] = {{0, 11, 12}, {11, 7, 11}, {18, 9, 14}, {27, 10, 14}, {37, 15, 7},
	{52, 13, 13}, {65, 11, 14}, {76, 13, 13}, {89, 12, 15}, {101, 11, 12}, {112, 13, 10}, {125, 13, 17},
	{138, 12, 16}};
const int kBigSymbolRow = 109;

/// One row of the big values: number, label, symbols; the red line below unless last.
struct BigRow {
	const char* key;
	int value;
	int base;
	int kind;
	int symbol_dy;
	bool left_aligned;
};

void DrawBigRow(const BigRow& row, int ox, int y, bool last) {
	if (gFontSet) {
		const std::string number = IntToString(row.value);
		if (row.left_aligned) gFontSet->ShowText(ox + 27, y, number, FONT_NORMAL, gBuffer);
		else gFontSet->ShowTextCentered(ox + 27, y, number, FONT_NORMAL, gBuffer);
		gFontSet->ShowText(ox + 42, y, gLanguagePack.Translate(row.key), FONT_NORMAL, gBuffer);
	}
	Building::DrawBigSymbols(row.kind, ox + 95, y + row.symbol_dy, 160, row.value, row.base, gBuffer);
	if (!last && gBuffer) {
		SDL_Rect line = {Sint16(ox), Sint16(y + 14), 242, 1};
		SDL_FillRect(gBuffer, &line, SDL_MapRGB(gBuffer->format, 0xFC, 0, 0));
	}
}

/// The rows the building shows, each under its condition, with the type's values as bases.
int CollectBigRows(const Building& b, BigRow rows[17]) {
	static const UnitData kNone;
	const UnitData& d = b.data;
	const UnitData& t = b.typ ? b.typ->data : kNone;
	int n = 0;
	auto add = [&](bool when, const char* key, int value, int base, int kind, int dy, bool left = false) {
		if (when) rows[n++] = BigRow{key, value, base, kind, dy, left};
	};
	const bool gun = d.attack_kind != 0 && !d.is_explosive_mine;
	add(d.max_shield != 0, "Text~Vehicles~Range", d.range, t.range, 5, -2);
	add(d.attack_kind != 0, "Text~Vehicles~Damage", d.damage, t.damage, 3, -3);
	add(gun, "Text~Vehicles~Shoots", d.max_shots, t.max_shots, 4, 2);
	add(gun, "Text~Vehicles~Range", d.range, t.range, 5, -2);
	add(gun, "Text~Vehicles~Ammo", d.ammo, t.max_ammo, 2, -2);
	if (d.store_kind >= 1 && d.store_kind <= 3) {
		add(true, "Text~Vehicles~Cargo", d.max_cargo, t.max_cargo, 7 + d.store_kind, -2);
	}
	add(d.energy_prod != 0, "Text~Vehicles~Produce", d.energy_prod, t.energy_prod, 11, -2);
	add(d.energy_prod != 0, "Text~Vehicles~Usage", d.oil_need, t.oil_need, 9, -2);
	add(d.human_prod != 0, "Text~Vehicles~Produce", d.human_prod, t.human_prod, 12, -2, true);
	add(true, "Text~Vehicles~Armor", d.armor, t.armor, 6, -2);
	add(true, "Text~Vehicles~Hitpoints", d.max_hit_points, t.max_hit_points, 1, -1);
	add(d.scan != 0, "Text~Vehicles~Scan", d.scan, t.scan, 7, -2);
	add(d.energy_need != 0, "Text~Vehicles~Usage", d.energy_need, t.energy_need, 11, -2);
	add(d.human_need != 0, "Text~Vehicles~Produce", d.human_need, t.human_need, 12, -2);
	add(d.metal_need != 0, "Text~Vehicles~Usage", d.metal_need, t.metal_need, 8, -2);
	add(d.gold_need != 0, "Text~Vehicles~Usage", d.gold_need, t.gold_need, 10, -2);
	add(true, "Text~Vehicles~Costs", d.Built_Costs, t.Built_Costs, 8, -2);
	return n;
}

}  // namespace

// Only the selected building owns the unit area of the HUD: another one's values would
// overwrite the panel of the unit the player looks at.
void Building::ShowDetails() {
	SDL_Surface* const hud = gGraphics.hud;
	if (!selected || !hud) return;
	if (gGraphics.hud_stuff) {
		SDL_Rect from = {0, 215, 155, 48};
		SDL_Rect to = {8, 171, 0, 0};
		SDL_BlitSurface(gGraphics.hud_stuff, &from, hud, &to);
	}
	PanelRow(177, data.hit_points, data.max_hit_points, "Text~Hud~Hitpoints", SYM_HITS, 174);
	if (data.max_shield != 0) PanelRow(189, data.shield, data.max_shield, "Text~Hud~Shield", SYM_SHIELD, 186);
	const bool own = gGame && owner && owner == gGame->active_player;
	KindRows(*this, own);
	if (gGame) gGame->hud_dirty = true;
}

void Building::DrawBigSymbols(int kind, int x, int y, int width, int value, int base, SDL_Surface* surface) {
	if (!gGraphics.hud_stuff || !surface || kind < 0 || kind > 12 || value <= 0) return;
	const BigSymbol& symbol = kBigSymbols[kind];
	const int w = symbol.w;
	int room = width - w;
	if (base < value) room -= w + 3;
	// No room at all would shrink the step for ever.
	if (room <= 0) return;
	int step = w;
	while (value * step >= room) {
		step--;
		if (step <= 3) {
			step = w;
			value /= 2;
			base /= 2;
		}
	}
	SDL_Rect from = {Sint16(symbol.x), Sint16(kBigSymbolRow), Uint16(w), Uint16(symbol.h)};
	int px = x;
	for (int i = 0; i < value; i++) {
		if (i == base && i > 0) {
			px += w + 3;
			SDL_Rect line = {Sint16(px - w / 2), Sint16(y), 1, Uint16(symbol.h)};
			SDL_FillRect(surface, &line, SDL_MapRGB(surface->format, 0xFC, 0, 0));
		}
		SDL_Rect to = {Sint16(px), Sint16(y), 0, 0};
		SDL_Rect cell = from;
		SDL_BlitSurface(gGraphics.hud_stuff, &cell, surface, &to);
		px += step;
	}
}

void Building::ShowBigDetails() {
	const int ox = gSettings.screen_width / 2 - 304;
	const int oy = gSettings.screen_height / 2 - 240;
	BigRow rows[17];
	const int count = CollectBigRows(*this, rows);
	for (int i = 0; i < count; i++) DrawBigRow(rows[i], ox, oy + 297 + 19 * i, i == count - 1);
}

namespace {

const char kHelpPicture[] = "gfx\\help_screen.pcx";

/// The information page of the building's type over the dimmed game; the surface is freed.
void DrawHelpPage(Building& b, int dx, int dy) {
	SDL_Surface* const page = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (page) {
		// Without the picture the page stays black.
		SDL_FillRect(page, nullptr, 0);
		if (FileExists(kHelpPicture)) LoadPcxInto(kHelpPicture, page);
		SDL_Rect to = {Sint16(dx), Sint16(dy), 0, 0};
		SDL_BlitSurface(page, nullptr, gBuffer, &to);
		SDL_FreeSurface(page);
	}
	if (b.typ && b.typ->info) {
		SDL_Rect to = {Sint16(dx + 11), Sint16(dy + 13), 0, 0};
		SDL_BlitSurface(b.typ->info, nullptr, gBuffer, &to);
	}
	if (gFontSet) {
		gFontSet->ShowTextCentered(dx + 332 + 76, dy + 11, gLanguagePack.Translate("Text~Title~Unitinfo"), FONT_NORMAL, gBuffer);
		if (b.typ) {
			SDL_Rect block = {Sint16(dx + 345), Sint16(dy + 66), 274, 181};
			gFontSet->ShowTextAsBlock(block, b.typ->text, FONT_NORMAL, gBuffer);
		}
	}
	b.ShowBigDetails();
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, dx + 474, dy + 452, gBuffer);
}

}  // namespace

// The game goes on behind the page: the building may be destroyed while it is open, so the
// loop never touches it after the first picture.
void Building::ShowHelp() {
	PlaySound(gSounds.HudButton);
	if (gMouse) {
		gMouse->SetCursor(CURSOR_HAND);
		gMouse->Draw(true, gBuffer);
	}
	if (gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	const int dx = gSettings.screen_width / 2 - 320;
	const int dy = gSettings.screen_height / 2 - 240;
	DrawHelpPage(*this, dx, dy);
	PresentScreen();
	// The cursor's background comes from the page, where the cursor stands now.
	if (gMouse) gMouse->Draw(false, gScreen);
	const std::string done = gLanguagePack.Translate("Text~Button~Done");
	bool was_down = false;
	bool shown_pressed = false;
	int last_x = -1, last_y = -1;
	while (gMouse) {
		if (gGame && gGame->engine) gGame->engine->Run();
		Game::UpdateTimers();
		PumpEvents();
		gMouse->UpdatePos();
		const bool down = gMouse->GetButtons() != 0;
		const int x = gMouse->x, y = gMouse->y;
		if (x != last_x || y != last_y) gMouse->Draw(true, gScreen);
		last_x = x;
		last_y = y;
		const bool inside = x >= dx + 474 && x < dx + 624 && y >= dy + 452 && y < dy + 481;
		if (inside && down && !shown_pressed) {
			PlaySound(gSounds.MenuButton);
			DrawSmallButton(done, true, dx + 474, dy + 452, gBuffer);
			PresentScreen();
			shown_pressed = true;
		} else if (!inside && shown_pressed) {
			DrawSmallButton(done, false, dx + 474, dy + 452, gBuffer);
			PresentScreen();
			shown_pressed = false;
		}
		if (inside && !down && was_down) break;
		was_down = down;
		Delay(1);
	}
	if (gGame) gGame->map_dirty = gGame->hud_dirty = true;
}
