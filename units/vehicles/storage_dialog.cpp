// A transporter's storage dialog: six stored units a page with their pictures, names and
// values, paging arrows, Activate per unit and Done; and the exit markers round it while
// a chosen unit waits to be put out. The game goes on under the dialog.
#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"

namespace {

constexpr int kSlotsPerPage = 6;
constexpr int kSlotSize = 128;
/// The slots' picture corners from the dialog's corner.
const int kSlotX[kSlotsPerPage] = {17, 172, 327, 17, 172, 327};
const int kSlotY[kSlotsPerPage] = {9, 9, 9, 244, 244, 244};

/// The dialog's corner: the 640 x 480 dialog in the middle of the screen.
int OriginX() {
	return gSettings.screen_width / 2 - 320;
}
int OriginY() {
	return gSettings.screen_height / 2 - 240;
}

/// Is the point inside the box of that corner and size, both ends included.
bool InBox(int x, int y, int bx, int by, int w, int h) {
	return x >= bx && x <= bx + w - 1 && y >= by && y <= by + h - 1;
}

/// The paging arrows, lit or dark (a dark arrow shows the dialog picture's own face).
void DrawNextArrow(bool lit) {
	if (lit) BlitPart(gGraphics.hud_stuff, 103, 452, 25, 25, OriginX() + 530, OriginY() + 426);
	else BlitPart(gGraphics.storage, 530, 426, 25, 25, OriginX() + 530, OriginY() + 426);
}
void DrawPreviousArrow(bool lit) {
	if (lit) BlitPart(gGraphics.hud_stuff, 130, 452, 25, 25, OriginX() + 504, OriginY() + 426);
	else BlitPart(gGraphics.storage, 504, 426, 25, 25, OriginX() + 504, OriginY() + 426);
}

void DrawDone(bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), pressed, OriginX() + 518, OriginY() + 371, gBuffer);
}

void DrawActivate(int slot, bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Active"), pressed, OriginX() + kSlotX[slot] - 9,
		OriginY() + kSlotY[slot] + 182, gBuffer);
}

}  // namespace

void Vehicle::DrawStorageSlots(int first) {
	const int ox = OriginX();
	const int oy = OriginY();
	const int count = stored_vehicles ? stored_vehicles->count : 0;
	for (int slot = 0; slot < kSlotsPerPage; slot++) {
		const int x = ox + kSlotX[slot];
		const int y = oy + kSlotY[slot];
		const int index = first + slot;
		const Vehicle* const unit = index >= 0 && index < count ? stored_vehicles->Get(index) : nullptr;
		BlitPart(gGraphics.storage_ground, kSlotX[slot], kSlotY[slot], kSlotSize, kSlotSize, x, y);
		if (unit) {
			BlitPart(unit->typ->storage, 0, 0, kSlotSize, kSlotSize, x, y);
			if (gFontSet) gFontSet->ShowText(x + 5, y + 5, unit->name, 3, gBuffer);
		}
		DrawActivate(slot, unit == nullptr);
		BlitPart(gGraphics.storage_ground, kSlotX[slot], kSlotY[slot] + 144, kSlotSize, 30, x, y + 144);
		if (!unit) continue;
		const UnitData& values = unit->data;
		DrawNumber(x + 19, y + 144, values.hit_points, values.max_hit_points, gBuffer);
		if (gFontSet) gFontSet->ShowText(x + 33, y + 144, gLanguagePack.Translate("Text~Hud~Hitpoints"), 3, gBuffer);
		DrawSymbols(1, x + 66, y + 144, 58, values.hit_points, values.max_hit_points, gBuffer);
		if (values.attack_kind == 0) continue;
		DrawNumber(x + 19, y + 159, values.ammo, values.max_ammo, gBuffer);
		if (gFontSet) gFontSet->ShowText(x + 33, y + 159, gLanguagePack.Translate("Text~Hud~AmmoShort"), 3, gBuffer);
		DrawSymbols(2, x + 66, y + 159, 58, values.ammo, values.max_ammo, gBuffer);
	}
}

void Vehicle::DrawExitPoints(const VehicleType* type) {
	const GameMap* const map = gGame ? gGame->map : nullptr;
	if (!map || !type || !gGame->hud) return;
	const int z = gGame->hud->zoom;
	const int x = GetScreenPosX();
	const int y = GetScreenPosY();
	for (int dy = -1; dy <= 1; dy++) {
		for (int dx = -1; dx <= 1; dx++) {
			if (dx == 0 && dy == 0) continue;
			if (!map->Contains(posX + dx, posY + dy)) continue;
			if (CanExitTo((posY + dy) * map->size + posX + dx, type)) gGame->DrawExitMarker(x + dx * z, y + dy * z);
		}
	}
}

/// The dialog's background, Done and arrows, and the first page.
static void DrawStorageDialog(Vehicle& carrier) {
	const int ox = OriginX();
	const int oy = OriginY();
	BlitPart(gGraphics.storage, 480, 0, 160, 480, ox + 480, oy);
	BlitPart(gGraphics.storage_ground, 0, 0, 480, 480, ox, oy);
	DrawDone(false);
	const int count = carrier.stored_vehicles ? carrier.stored_vehicles->count : 0;
	if (count > kSlotsPerPage) DrawNextArrow(true);
	carrier.DrawStorageSlots(0);
}

void Vehicle::ShowStorage() {
	if (!gGame || !gMouse || !stored_vehicles) return;
	load_active = 0;
	gMouse->SetCursor(CURSOR_HAND);
	DrawStorageDialog(*this);
	PresentWithCursor();
	gMouse->update_status_line = false;
	const int ox = OriginX();
	const int oy = OriginY();
	int first = 0;
	bool next_lit = stored_vehicles->count > kSlotsPerPage;
	bool previous_lit = false;
	bool next_held = false;
	bool previous_held = false;
	bool done_held = false;
	MenuInput input;
	// The game goes on under the dialog: it ends when this vehicle is no longer the selected
	// one, and then touches nothing of it.
	while (RunDialogPass(this, input)) {
		const int x = input.x;
		const int y = input.y;
		const bool press = input.Pressed();
		const int count = stored_vehicles->count;
		bool changed = false;
		if (press && next_lit && InBox(x, y, ox + 530, oy + 426, 25, 25)) {
			PlaySound(gSounds.ObjectMenu);
			first += kSlotsPerPage;
			next_lit = first + kSlotsPerPage < count;
			DrawStorageSlots(first);
			BlitPart(gGraphics.storage, 530, 426, 25, 25, ox + 530, oy + 426);
			previous_lit = true;
			DrawPreviousArrow(true);
			next_held = true;
			changed = true;
		} else if (press && previous_lit && InBox(x, y, ox + 504, oy + 426, 25, 25)) {
			PlaySound(gSounds.ObjectMenu);
			first -= kSlotsPerPage;
			if (first <= 0) {
				first = 0;
				previous_lit = false;
			}
			DrawStorageSlots(first);
			BlitPart(gGraphics.storage, 504, 426, 25, 25, ox + 504, oy + 426);
			next_lit = count > kSlotsPerPage;
			DrawNextArrow(next_lit);
			previous_held = true;
			changed = true;
		} else if (press && InBox(x, y, ox + 518, oy + 371, 77, 23)) {
			PlaySound(gSounds.MenuButton);
			DrawDone(true);
			done_held = true;
			changed = true;
		}
		for (int slot = 0; press && slot < kSlotsPerPage; slot++) {
			const int index = first + slot;
			if (index >= count || !InBox(x, y, ox + kSlotX[slot] - 9, oy + kSlotY[slot] + 182, 73, 23)) continue;
			PlaySound(gSounds.MenuButton);
			activating_vehicle = 1;
			vehicle_to_activate = index;
			DrawActivate(slot, true);
			PresentWithCursor();
			// The choice is made: the game screen shows where the unit may go once the
			// button is let go.
			while (input.buttons != 0 && gGame && gGame->selected_vehicle == this) {
				gGame->engine->Run();
				PumpEvents();
				input.Remember();
				input.Read();
			}
			if (gGame) gGame->trace_field = nullptr;
			if (gMouse) gMouse->update_status_line = true;
			return;
		}
		if (input.buttons == 0 && input.last_buttons != 0) {
			if (done_held && InBox(x, y, ox + 518, oy + 371, 77, 23)) break;
			if (done_held) DrawDone(false);
			if (next_held && next_lit) DrawNextArrow(true);
			if (previous_held && previous_lit) DrawPreviousArrow(true);
			changed = changed || done_held || next_held || previous_held;
			done_held = next_held = previous_held = false;
		} else if (done_held && !InBox(x, y, ox + 518, oy + 371, 77, 23)) {
			DrawDone(false);
			done_held = false;
			changed = true;
		}
		if (changed) PresentWithCursor();
		input.Remember();
	}
	if (gMouse) gMouse->update_status_line = true;
	if (gGame && gGame->selected_vehicle == this) {
		gGame->map_dirty = true;
		gGame->hud_dirty = true;
		gGame->screen_dirty = true;
	}
}
