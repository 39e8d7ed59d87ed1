// The status line at the bottom of the game screen (the field under the mouse and the unit
// seen there) and the unit panel in the HUD's top-left corner (the selected unit's video or
// picture, its name and its status).
#include "game/unit_panel.h"

#include <cstdio>

#include <SDL.h>

#include "core/flic.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/player.h"

/// The field the status line was last drawn for; -1, -1 none.
int gStatusFieldX = -1;
int gStatusFieldY = -1;

namespace {

/// Blanks the preview bar inside the attack cursor's picture.
void ClearAttackBar() {
	if (!gMouse || gMouse->cursor != gGraphics.attack || !gGraphics.attack) return;
	SDL_Rect bar = {1, 29, 35, 3};
	SDL_FillRect(gGraphics.attack, &bar, 0);
}

/// The unit the status line names on a field, first match; its name, or null for none.
const std::string* NameOnField(const MapField& field, const Player* player) {
	if (field.vehicle && (field.vehicle->detected || field.vehicle->owner == player)) return &field.vehicle->name;
	if (field.plane) return &field.plane->name;
	if (field.top_building) return &field.top_building->name;
	const Building* const base = field.base_building;
	if (base && base->owner && (base->owner == player || base->detected)) return &base->name;
	return nullptr;
}

/// A 2x2 builder choosing its square takes the one toward the field under the mouse; a
/// path's end is chosen where the band is drawn.
void ChooseBuildSquare() {
	Vehicle* const vehicle = gGame->selected_vehicle;
	if (vehicle && vehicle->place_band && vehicle->data.can_build == 2) vehicle->FindBigBuildSquare();
}

}  // namespace

void UpdateStatusLine(bool force) {
	if (!gGame || !gMouse || !gGame->map || !gGame->map->fields) return;
	int x = -1, y = -1;
	gMouse->GetMapField(x, y);
	if (x == gStatusFieldX && y == gStatusFieldY && !force) return;
	gStatusFieldX = x;
	gStatusFieldY = y;
	SDL_Surface* const hud = gGraphics.hud;
	const int h = gSettings.screen_height;
	if (hud && gGraphics.hud_stuff) {
		SDL_Rect from_coords = {262, 25, 64, 16};
		SDL_Rect to_coords = {265, Sint16(h - 21), 64, 16};
		SDL_BlitSurface(gGraphics.hud_stuff, &from_coords, hud, &to_coords);
		SDL_Rect from_name = {64, 198, 215, 16};
		SDL_Rect to_name = {342, Sint16(h - 21), 215, 16};
		SDL_BlitSurface(gGraphics.hud_stuff, &from_name, hud, &to_name);
	}
	gGame->hud_dirty = true;
	if (x < 0 || y < 0) return;
	char coords[32];
	std::snprintf(coords, sizeof coords, "%03d-%03d", x, y);
	if (gFontSet && hud) gFontSet->ShowTextCentered(297, h - 17, coords, FONT_NORMAL, hud);
	const Player* const player = gGame->active_player;
	const int offset = y * gGame->map->size + x;
	if (!player || !player->scan_map || !player->scan_map[offset]) {
		gGame->trace_field = nullptr;
		ClearAttackBar();
		return;
	}
	MapField& field = gGame->map->fields[offset];
	// The infiltrator's cursor shows its chance against the unit on the field.
	if (const Vehicle* const infiltrator = gGame->selected_vehicle) {
		if (gMouse->cursor && gMouse->cursor == gGraphics.steal) infiltrator->DrawCommandoCursor(&field, true);
		else if (gMouse->cursor && gMouse->cursor == gGraphics.disable) infiltrator->DrawCommandoCursor(&field, false);
	}
	const std::string* const name = NameOnField(field, player);
	if (!name) {
		ClearAttackBar();
		gGame->trace_field = nullptr;
		ChooseBuildSquare();
		return;
	}
	gGame->trace_field = &field;
	if (gFontSet && hud) gFontSet->ShowTextCentered(449, h - 17, *name, FONT_NORMAL, hud);
	// The attack cursor shows the target's hit points after the shot of the selected vehicle,
	// else of the selected building.
	if (gMouse->cursor == gGraphics.attack) {
		if (const Vehicle* const attacker = gGame->selected_vehicle) {
			attacker->DrawAttackCursor(&field, attacker->data.attack_kind);
		} else if (const Building* const turret = gGame->selected_building) {
			turret->DrawAttackCursor(&field, turret->data.attack_kind);
		}
	}
	ChooseBuildSquare();
}

void ClearUnitName() {
	if (!gGraphics.hud_stuff || !gGraphics.hud) return;
	SDL_Rect from = {0, 215, 155, 48};
	SDL_Rect to = {8, 171, 155, 48};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, gGraphics.hud, &to);
}

void Game::DrawUnitPanel() {
	if (!unit_video && !unit_picture) return;
	if (!selected_vehicle && !selected_building) return;
	SDL_Surface* const picture = unit_video && unit_video->surface ? unit_video->surface : unit_picture;
	if (picture && gBuffer) {
		SDL_Rect from = {0, 0, 128, 128};
		SDL_Rect to = {10, 29, 128, 128};
		SDL_BlitSurface(picture, &from, gBuffer, &to);
	}
	if (!gFontSet || !gBuffer) return;
	if (rename_active) {
		SDL_Rect bar = {10, 31, 128, 6};
		SDL_FillRect(gBuffer, &bar, SDL_MapRGB(gBuffer->format, 0x40, 0x40, 0x40));
		gFontSet->ShowText(10, 32, gInputText + (anim_tick % 2 == 1 ? "_" : ""), FONT_SMALL_GREEN, gBuffer);
	} else {
		const std::string& name = selected_vehicle ? selected_vehicle->name : selected_building->name;
		gFontSet->ShowText(10, 32, name, FONT_SMALL_GREEN, gBuffer);
	}
	if (selected_vehicle) {
		gFontSet->ShowText(10, 40, selected_vehicle->GetStatusText(), FONT_SMALL_WHITE, gBuffer);
	} else if (selected_building) {
		gFontSet->ShowText(10, 40, selected_building->GetStatusText(), FONT_SMALL_WHITE, gBuffer);
	}
}
