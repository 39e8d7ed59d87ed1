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
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "units/vehicles/storage_dialog.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"

namespace {

constexpr int kSlotsPerPage = 6;
constexpr int kSlotSize = 128;
/// The slot's text lines: from 5 pixels in from its left edge to a pixel short of its right
/// one, 10 pixels apart.
constexpr int kSlotTextInset = 5;
constexpr int kSlotLineStep = 10;
/// The slots' picture corners from the dialog's corner.
const int kSlotX[kSlotsPerPage] = {17, 172, 327, 17, 172, 327};
// Slots are numbered left to right, then down, so slot 4 has its corner at (172, 244).
const int kSlotY[kSlotsPerPage] = {9, 9, 9, 244, 244, 244};

// The button sits 9 pixels left of and 182 below the slot's picture corner. ShowStorage tests
// presses with the same two offsets, so both places must change together.
void DrawActivate(int slot, bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Active"), pressed, StorageOriginX() + kSlotX[slot] - 9,
		StorageOriginY() + kSlotY[slot] + 182, gBuffer);
}

/// The paging arrows, lit or dark (a dark or pressed arrow shows the dialog picture's own face).
void DrawNextArrow(bool lit) {
	// The dark face is copied from the dialog picture at the very position it is drawn to, which
	// wipes out the lit face taken from the HUD sheet.
	if (lit) BlitPart(gGraphics.hud_stuff, 103, 452, 25, 25, StorageOriginX() + 530, StorageOriginY() + 426);
	else BlitPart(gGraphics.storage, 530, 426, 25, 25, StorageOriginX() + 530, StorageOriginY() + 426);
}
void DrawPreviousArrow(bool lit) {
	if (lit) BlitPart(gGraphics.hud_stuff, 130, 452, 25, 25, StorageOriginX() + 504, StorageOriginY() + 426);
	else BlitPart(gGraphics.storage, 504, 426, 25, 25, StorageOriginX() + 504, StorageOriginY() + 426);
}

}  // namespace

// Half the dialog's 640 pixels is taken from the middle of the screen: a width of 1024 gives 192.
int StorageOriginX() {
	return gSettings.screen_width / 2 - 320;
}
int StorageOriginY() {
	return gSettings.screen_height / 2 - 240;
}

bool InStorageBox(int x, int y, int bx, int by, int w, int h) {
	return x >= bx && x <= bx + w - 1 && y >= by && y <= by + h - 1;
}

void DrawStorageDone(bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), pressed, StorageOriginX() + 518, StorageOriginY() + 371,
		gBuffer);
}

bool OnStorageDone(int x, int y) {
	return InStorageBox(x, y, StorageOriginX() + 518, StorageOriginY() + 371, 77, 23);
}

int StoredNameWidth(int slot_width) {
	return slot_width - kSlotTextInset - 1;
}

void DrawStoredUnitSlot(const Vehicle* unit, SDL_Surface* background, SDL_Surface* empty, int sx, int sy, int width,
	bool dated) {
	const int x = StorageOriginX() + sx;
	const int y = StorageOriginY() + sy;
	// The picture area and the 30-pixel strip for the value rows are restored first, since names
	// and numbers are drawn straight over them and would otherwise pile up from page to page.
	// Source and target offsets match because the background has the dialog's own layout.
	BlitPart(background, sx, sy, width, kSlotSize, x, y);
	BlitPart(background, sx, sy + 144, width, 30, x, y + 144);
	if (!unit) {
		if (empty) BlitPart(empty, 0, 0, width, kSlotSize, x, y);
		return;
	}
	BlitPart(unit->typ->storage, 0, 0, width, kSlotSize, x, y);
	// A name too wide for the slot goes on in a second line; the outdated note follows it.
	int text_y = y + 5;
	// Each name line moves text_y on, so the outdated note lands at y + 15 after a one-line name
	// and at y + 25 after two lines.
	for (const std::string& line : ListNameLines(unit->name, StoredNameWidth(width))) {
		if (gFontSet) gFontSet->ShowText(x + kSlotTextInset, text_y, line, FONT_SMALL_WHITE, gBuffer);
		text_y += kSlotLineStep;
	}
	if (dated && gFontSet) {
		gFontSet->ShowText(x + kSlotTextInset, text_y, "(" + gLanguagePack.Translate("Text~Comp~Dated") + ")",
			FONT_SMALL_WHITE, gBuffer);
	}
	const UnitData& values = unit->data;
	Vehicle::DrawNumber(x + 19, y + 144, values.hit_points, values.max_hit_points, gBuffer);
	if (gFontSet) gFontSet->ShowText(x + 33, y + 144, gLanguagePack.Translate("Text~Hud~Hitpoints"), 3, gBuffer);
	Vehicle::DrawSymbols(1, x + 66, y + 144, 58, values.hit_points, values.max_hit_points, gBuffer);
	if (values.attack_kind == 0) return;
	Vehicle::DrawNumber(x + 19, y + 159, values.ammo, values.max_ammo, gBuffer);
	if (gFontSet) gFontSet->ShowText(x + 33, y + 159, gLanguagePack.Translate("Text~Hud~AmmoShort"), 3, gBuffer);
	Vehicle::DrawSymbols(2, x + 66, y + 159, 58, values.ammo, values.max_ammo, gBuffer);
}

// The next arrow lights only when units are left over: with six a page, 6 units leave it dark and
// 7 light it.
StorageControls::StorageControls(int per_page_, int count) : per_page(per_page_), next_lit(count > per_page_) {}

void StorageControls::Draw() const {
	DrawNextArrow(next_lit);
	DrawPreviousArrow(previous_lit);
	DrawStorageDone(false);
}

// The caller hands in the count afresh because the game runs on and the store may change. With 14
// units and six a page, the next arrow takes first from 0 to 6 and then to 12, where 18 < 14 fails
// and next_lit goes out. A press on a dark arrow falls through to STORAGE_PRESS_NONE.
StoragePress StorageControls::Press(int x, int y, int count) {
	const int ox = StorageOriginX();
	const int oy = StorageOriginY();
	if (next_lit && InStorageBox(x, y, ox + 530, oy + 426, 25, 25)) {
		PlaySound(gSounds.ObjectMenu);
		first += per_page;
		next_lit = first + per_page < count;
		// Drawn dark as its pressed face even when next_lit holds; Follow lights it again on
		// release.
		DrawNextArrow(false);
		previous_lit = true;
		DrawPreviousArrow(true);
		next_held = true;
		return STORAGE_PRESS_PAGE;
	}
	if (previous_lit && InStorageBox(x, y, ox + 504, oy + 426, 25, 25)) {
		PlaySound(gSounds.ObjectMenu);
		first -= per_page;
		if (first <= 0) {
			first = 0;
			previous_lit = false;
		}
		DrawPreviousArrow(false);
		next_lit = first + per_page < count;
		DrawNextArrow(next_lit);
		previous_held = true;
		return STORAGE_PRESS_PAGE;
	}
	if (OnStorageDone(x, y)) {
		PlaySound(gSounds.MenuButton);
		DrawStorageDone(true);
		done_held = true;
		return STORAGE_PRESS_DONE;
	}
	return STORAGE_PRESS_NONE;
}

// Dragging off Done clears done_held, so coming back with the button still down does not press it
// again, and letting go there does not close the dialog.
bool StorageControls::Follow(int x, int y, bool released, bool& leave) {
	if (!released) {
		if (!done_held || OnStorageDone(x, y)) return false;
		DrawStorageDone(false);
		done_held = false;
		return true;
	}
	const bool held = next_held || previous_held || done_held;
	// Must be worked out before the held flags are cleared below.
	leave = done_held && OnStorageDone(x, y);
	if (done_held) DrawStorageDone(false);
	if (next_held && next_lit) DrawNextArrow(true);
	if (previous_held && previous_lit) DrawPreviousArrow(true);
	next_held = previous_held = done_held = false;
	return held;
}

void Vehicle::DrawStorageSlots(int first) {
	const int count = stored_vehicles ? stored_vehicles->count : 0;
	for (int slot = 0; slot < kSlotsPerPage; slot++) {
		const int index = first + slot;
		// Slots past the last unit get null and are drawn bare, with their button pressed: 14
		// units with first at 12 fill slots 0 and 1 only.
		const Vehicle* const unit = index >= 0 && index < count ? stored_vehicles->Get(index) : nullptr;
		DrawStoredUnitSlot(unit, gGraphics.storage_ground, nullptr, kSlotX[slot], kSlotY[slot], kSlotSize, false);
		DrawActivate(slot, unit == nullptr);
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
			// Checked by column and row before the offset is formed; otherwise a neighbour beyond
			// the left or right edge would turn into a field of another row.
			if (!map->Contains(posX + dx, posY + dy)) continue;
			if (CanExitTo((posY + dy) * map->size + posX + dx, type)) gGame->DrawExitMarker(x + dx * z, y + dy * z);
		}
	}
}

/// The dialog's background, Done and arrows, and the first page.
static void DrawStorageDialog(Vehicle& carrier, const StorageControls& controls) {
	const int ox = StorageOriginX();
	const int oy = StorageOriginY();
	BlitPart(gGraphics.storage, 480, 0, 160, 480, ox + 480, oy);
	BlitPart(gGraphics.storage_ground, 0, 0, 480, 480, ox, oy);
	controls.Draw();
	carrier.DrawStorageSlots(0);
}

void Vehicle::ShowStorage() {
	if (!gGame || !gMouse || !stored_vehicles) return;
	load_active = 0;
	gMouse->SetCursor(CURSOR_HAND);
	StorageControls controls(kSlotsPerPage, stored_vehicles->count);
	DrawStorageDialog(*this, controls);
	PresentWithCursor();
	gMouse->update_status_line = false;
	const int ox = StorageOriginX();
	const int oy = StorageOriginY();
	MenuInput input;
	// The game goes on under the dialog: it ends when this vehicle is no longer the selected
	// one, and then touches nothing of it.
	while (RunDialogPass(this, input)) {
		const int x = input.x;
		const int y = input.y;
		const bool press = input.Pressed();
		// Read anew in each pass, since the game step may have changed the store.
		const int count = stored_vehicles->count;
		const StoragePress pressed = press ? controls.Press(x, y, count) : STORAGE_PRESS_NONE;
		if (pressed == STORAGE_PRESS_PAGE) DrawStorageSlots(controls.first);
		bool changed = pressed != STORAGE_PRESS_NONE;
		for (int slot = 0; press && slot < kSlotsPerPage; slot++) {
			const int index = controls.first + slot;
			// The button of an empty slot is drawn but takes no press. On the second page first is
			// 6, so slot 2 stands for index 8.
			if (index >= count || !InStorageBox(x, y, ox + kSlotX[slot] - 9, oy + kSlotY[slot] + 182, 73, 23)) continue;
			PlaySound(gSounds.MenuButton);
			// Only the choice is recorded here, as an index into stored_vehicles; nothing in the
			// dialog puts the unit out.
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
			// The vehicle may be gone after the wait, so from here on no member of it is touched.
			if (gGame) gGame->trace_field = nullptr;
			if (gMouse) gMouse->update_status_line = true;
			return;
		}
		bool leave = false;
		// Follow stands before the || so that it runs even when the press has already changed
		// something.
		changed = controls.Follow(x, y, input.buttons == 0 && input.last_buttons != 0, leave) || changed;
		if (leave) break;
		if (changed) PresentWithCursor();
		input.Remember();
	}
	if (gMouse) gMouse->update_status_line = true;
	// Compares the pointer alone, as the loop may have ended because the vehicle was destroyed.
	if (gGame && gGame->selected_vehicle == this) {
		gGame->map_dirty = true;
		gGame->hud_dirty = true;
		gGame->screen_dirty = true;
	}
}
