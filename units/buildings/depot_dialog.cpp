// The storage dialog of depots, hangars and docks: six stored vehicles a page (four planes
// in a hangar) with their pictures and values, Active, Repair, Reload and Upgrade for each,
// the same for all in the right column, the sub-base's metal with its gauge, the paging
// arrows and Done; and the exit markers round the building while a chosen vehicle waits to
// be put out. The game goes on under the dialog, which ends at once when the building is
// destroyed or deselected.
#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "units/buildings/building.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "units/vehicles/storage_dialog.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"

namespace {

/// The slots of a page: their picture corners from the dialog's corner, the picture width,
/// where the slot's buttons start from the corner, and the background they lie on.
struct StorageLayout {
	int slots;
	const int* x;
	const int* y;
	int width;
	int button_dx;
	SDL_Surface* background;
};

const int kGroundX[6] = {17, 172, 327, 17, 172, 327};
const int kGroundY[6] = {9, 9, 9, 244, 244, 244};
const int kPlaneX[4] = {17, 243, 17, 243};
const int kPlaneY[4] = {9, 9, 244, 244};

/// Six ground vehicles or infantry a page, four planes in a hangar.
StorageLayout LayoutOf(const Building& building) {
	if (building.data.store_kind == 6) return {4, kPlaneX, kPlaneY, 200, 27, gGraphics.storage};
	return {6, kGroundX, kGroundY, 128, -9, gGraphics.storage_ground};
}

/// The four buttons of a slot, from its buttons' corner.
struct SlotButton {
	const char* key;
	int dx, dy;
};
enum { SLOT_ACTIVE, SLOT_REPAIR, SLOT_RELOAD, SLOT_UPGRADE, SLOT_BUTTONS };
const SlotButton kSlotButtons[SLOT_BUTTONS] = {
	{"Text~Button~Active", 0, 0},
	{"Text~Button~Repair", 75, 0},
	{"Text~Button~Reload", 0, 25},
	{"Text~Button~Upgrade", 75, 25},
};

/// The service a slot button gives (the Active button none).
StoreService ServiceOf(int button) {
	return button == SLOT_REPAIR ? SERVICE_REPAIR : button == SLOT_RELOAD ? SERVICE_RELOAD : SERVICE_UPGRADE;
}

/// The screen corner of a slot's button.
void SlotButtonCorner(const StorageLayout& layout, int slot, int button, int& x, int& y) {
	x = StorageOriginX() + layout.x[slot] + layout.button_dx + kSlotButtons[button].dx;
	y = StorageOriginY() + layout.y[slot] + 182 + kSlotButtons[button].dy;
}

/// The right column's buttons for all: their keys, rows and services.
struct AllButton {
	const char* key;
	int dy;
	StoreService service;
};
const AllButton kAllServices[3] = {
	{"Text~Button~Reload", 271, SERVICE_RELOAD},
	{"Text~Button~Repair", 296, SERVICE_REPAIR},
	{"Text~Button~Upgrade", 321, SERVICE_UPGRADE},
};
constexpr int kActivateAllY = 246;
constexpr int kColumnX = 518;

/// Is the point on a slot's button with that screen corner: 73 x 23 of its 77 x 23 face,
/// so that two buttons side by side never share a point.
bool OnSlotButton(int x, int y, int bx, int by) {
	return InStorageBox(x, y, bx, by, 73, 23);
}
/// Is the point on a button of the right column, its whole 77 x 23 face.
bool OnColumnButton(int x, int y, int bx, int by) {
	return InStorageBox(x, y, bx, by, 77, 23);
}

/// May the slot's button act for the vehicle now.
bool SlotButtonActs(const Building& building, const Vehicle* unit, int button) {
	if (!unit) return false;
	if (button == SLOT_ACTIVE) return true;
	if (!building.sub_base || building.sub_base->metal < 2) return false;
	return building.NeedsService(*unit, ServiceOf(button));
}

/// The voice after a service, none after an upgrade.
void PlayServiceVoice(StoreService service) {
	if (service == SERVICE_RELOAD) PlayVoice(gVoices.loaded);
	else if (service == SERVICE_REPAIR) PlayVoice(gVoices.repaired);
}

/// The dialog's background for the building's store kind.
void DrawBackground(const Building& building) {
	const int ox = StorageOriginX();
	const int oy = StorageOriginY();
	if (building.data.store_kind == 6) {
		BlitPart(gGraphics.storage, 0, 0, 640, 480, ox, oy);
		return;
	}
	BlitPart(gGraphics.storage_ground, 0, 0, 480, 480, ox, oy);
	BlitPart(gGraphics.storage, 480, 0, 160, 480, ox + 480, oy);
}

/// Waits, the game going on, until the mouse button is let go; false when the building
/// went meanwhile.
bool WaitForRelease(const Building* building, MenuInput& input) {
	while (input.buttons != 0) {
		input.Remember();
		if (!RunDialogPass(building, input)) return false;
	}
	return true;
}

}  // namespace

void Building::DrawStoragePage(int first) {
	const StorageLayout layout = LayoutOf(*this);
	const int count = stored_vehicles ? stored_vehicles->count : 0;
	SDL_Surface* const empty = data.needs_water ? gGraphics.edock : nullptr;
	for (int slot = 0; slot < layout.slots; slot++) {
		const int index = first + slot;
		const Vehicle* const unit = index >= 0 && index < count ? stored_vehicles->Get(index) : nullptr;
		const bool dated = unit && NeedsService(*unit, SERVICE_UPGRADE);
		DrawStoredUnitSlot(unit, layout.background, empty, layout.x[slot], layout.y[slot], layout.width, dated);
		for (int button = 0; button < SLOT_BUTTONS; button++) {
			int x = 0, y = 0;
			SlotButtonCorner(layout, slot, button, x, y);
			const bool acts = SlotButtonActs(*this, unit, button);
			DrawSmallButton(gLanguagePack.Translate(kSlotButtons[button].key), !acts, x, y, gBuffer);
		}
	}
}

void Building::DrawStorageMetal() {
	const int ox = StorageOriginX();
	const int oy = StorageOriginY();
	const int stored = sub_base ? sub_base->metal : 0;
	const int capacity = sub_base ? sub_base->max_metal : 0;
	BlitPart(gGraphics.storage, 490, 80, 136, 145, ox + 490, oy + 80);
	if (gFontSet) {
		const std::string line = gLanguagePack.Translate("Text~Title~Metal") + ": " + IntToString(stored);
		gFontSet->ShowTextCentered(ox + 557, oy + 86, line, FONT_NORMAL, gBuffer);
	}
	// The gauge fills from below: its lower part of the sheet's full column.
	const int height = StorageGaugeHeight(stored, capacity);
	if (height > 0) {
		BlitPart(gGraphics.hud_stuff, 135, 335 + kMetalGaugeHeight - height, 20, height, ox + 546,
			oy + 106 + kMetalGaugeHeight - height);
	}
}

void Building::DrawStorageAllButtons(bool& reload_all, bool& repair_all, bool& upgrade_all) {
	const int x = StorageOriginX() + kColumnX;
	const int oy = StorageOriginY();
	const bool any = stored_vehicles && stored_vehicles->count > 0;
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Active"), !any, x, oy + kActivateAllY, gBuffer);
	bool* const flags[3] = {&reload_all, &repair_all, &upgrade_all};
	for (int i = 0; i < 3; i++) {
		*flags[i] = CanServiceAny(kAllServices[i].service);
		DrawSmallButton(gLanguagePack.Translate(kAllServices[i].key), !*flags[i], x, oy + kAllServices[i].dy, gBuffer);
	}
}

void Building::DrawExitPoints(const VehicleType* type) {
	const GameMap* const map = gGame ? gGame->map : nullptr;
	if (!map || !type || !gGame->hud) return;
	const int zoom = gGame->hud->zoom;
	const int sx = GetScreenPosX();
	const int sy = GetScreenPosY();
	int exits[12];
	const int count = GetExitFields(exits);
	for (int i = 0; i < count; i++) {
		if (!CanExitTo(exits[i], type)) continue;
		const int dx = exits[i] % map->size - posX;
		const int dy = exits[i] / map->size - posY;
		gGame->DrawExitMarker(sx + dx * zoom, sy + dy * zoom);
	}
}

/// What a press in the dialog asks of it.
enum DialogStep {
	STEP_STAY,    ///< it goes on
	STEP_END,     ///< it ends
	STEP_CHOSEN,  ///< a vehicle was chosen to leave: it ends, the game screen takes over
	STEP_GONE,    ///< the building went while the dialog waited: nothing of it is touched
};

/// Draws what a service changes: the page, the metal and the column.
static void RedrawAfterService(Building& building, int first) {
	building.DrawStoragePage(first);
	building.DrawStorageMetal();
	bool reload_all = false, repair_all = false, upgrade_all = false;
	building.DrawStorageAllButtons(reload_all, repair_all, upgrade_all);
}

/// A press on the right column: Active puts out everything it can and ends the dialog;
/// reload, repair and upgrade serve every vehicle that needs it while the metal lasts.
static DialogStep PressColumn(Building& building, int x, int y, MenuInput& input, int first) {
	const int ox = StorageOriginX() + kColumnX;
	const int oy = StorageOriginY();
	const bool any = building.stored_vehicles->count > 0;
	if (any && OnColumnButton(x, y, ox, oy + kActivateAllY)) {
		PlaySound(gSounds.MenuButton);
		DrawSmallButton(gLanguagePack.Translate("Text~Button~Active"), true, ox, oy + kActivateAllY, gBuffer);
		PresentWithCursor();
		if (!WaitForRelease(&building, input)) return STEP_GONE;
		gGame->trace_field = nullptr;
		PlaySound(gSounds.activate);
		building.ActivateAllStored();
		return STEP_END;
	}
	for (const AllButton& button : kAllServices) {
		if (!OnColumnButton(x, y, ox, oy + button.dy) || !building.CanServiceAny(button.service)) continue;
		PlaySound(gSounds.MenuButton);
		building.ServiceAllStored(button.service);
		PlayServiceVoice(button.service);
		RedrawAfterService(building, first);
	}
	return STEP_STAY;
}

/// A press on a slot's buttons: Active chooses the vehicle to leave and ends the dialog;
/// repair, reload and upgrade serve that one vehicle.
static DialogStep PressSlot(Building& building, int x, int y, MenuInput& input, int first) {
	const StorageLayout layout = LayoutOf(building);
	const int count = building.stored_vehicles->count;
	for (int slot = 0; slot < layout.slots; slot++) {
		const int index = first + slot;
		const Vehicle* const unit = index < count ? building.stored_vehicles->Get(index) : nullptr;
		for (int button = 0; button < SLOT_BUTTONS; button++) {
			int bx = 0, by = 0;
			SlotButtonCorner(layout, slot, button, bx, by);
			if (!OnSlotButton(x, y, bx, by) || !SlotButtonActs(building, unit, button)) continue;
			PlaySound(gSounds.MenuButton);
			if (button != SLOT_ACTIVE) {
				building.ServiceStored(index, ServiceOf(button));
				PlayServiceVoice(ServiceOf(button));
				RedrawAfterService(building, first);
				return STEP_STAY;
			}
			building.activating_vehicle = true;
			building.vehicle_to_activate = index;
			DrawSmallButton(gLanguagePack.Translate(kSlotButtons[button].key), true, bx, by, gBuffer);
			PresentWithCursor();
			// The player chooses the field on the game screen once the button is let go.
			if (!WaitForRelease(&building, input)) return STEP_GONE;
			gGame->trace_field = nullptr;
			return STEP_CHOSEN;
		}
	}
	return STEP_STAY;
}

/// Draws the whole dialog: background, page, arrows, Done, metal and the column.
static void DrawStorageDialog(Building& building, const StorageControls& controls) {
	DrawBackground(building);
	controls.Draw();
	RedrawAfterService(building, controls.first);
}

void Building::ShowStorage() {
	if (!gGame || !gMouse || !stored_vehicles) return;
	load_active = false;
	gMouse->SetCursor(CURSOR_HAND);
	StorageControls controls(LayoutOf(*this).slots, stored_vehicles->count);
	DrawStorageDialog(*this, controls);
	PresentWithCursor();
	gMouse->update_status_line = false;
	MenuInput input;
	// Every pass asks whether the building is still the selected one: destroyed under the
	// dialog, it is never touched again.
	while (RunDialogPass(this, input)) {
		const int x = input.x;
		const int y = input.y;
		const bool press = input.Pressed();
		const int count = stored_vehicles->count;
		const StoragePress pressed = press ? controls.Press(x, y, count) : STORAGE_PRESS_NONE;
		if (pressed == STORAGE_PRESS_PAGE) DrawStoragePage(controls.first);
		DialogStep step = STEP_STAY;
		if (press && pressed == STORAGE_PRESS_NONE) {
			step = PressColumn(*this, x, y, input, controls.first);
			if (step == STEP_STAY) step = PressSlot(*this, x, y, input, controls.first);
		}
		if (step == STEP_GONE || step == STEP_CHOSEN) {
			if (gMouse) gMouse->update_status_line = true;
			return;
		}
		if (step == STEP_END) break;
		bool leave = false;
		const bool followed = controls.Follow(x, y, input.buttons == 0 && input.last_buttons != 0, leave);
		if (leave) break;
		if (press || followed) PresentWithCursor();
		input.Remember();
	}
	if (gMouse) gMouse->update_status_line = true;
	// Gone under the dialog: nothing of it may be touched.
	if (!gGame || gGame->selected_building != this) return;
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
