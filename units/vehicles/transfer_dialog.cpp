// The transfer dialog of vehicles and store buildings: the sender and its receiver side by
// side, the amount with its arrow, the receiver's gauge, and Cancel and Done. The game goes
// on under it.
#include <cmath>

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "units/buildings/building.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "units/vehicles/transfer_dialog.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/player.h"

namespace {

/// The dialog picture's corner on the screen; every position below is a screen position.
constexpr int kDialogX = 166;
constexpr int kDialogY = 159;
/// The widest name line in the normal font that stays clear of the label between the sides.
constexpr int kNameWidth = 50;

/// A hit area whose both ends belong to it.
struct Area {
	int x0, y0, x1, y1;
	bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

const Area kCancel = {242, 284, 318, 303};
const Area kDone = {331, 284, 407, 306};
const Area kBar = {210, 245, 432, 264};

/// Restores a part of the dialog picture at its own place.
void RestoreDialog(int sx, int sy, int w, int h, int dx, int dy) {
	BlitPart(gGraphics.transfer, sx, sy, w, h, dx, dy);
}

/// The fill strip of the gauge for the carrier's material (metal, oil, gold).
int BarStripY(int store_kind) {
	return store_kind == 2 ? 273 : store_kind == 3 ? 290 : 256;
}

/// A picture shrunk by the divisor into a surface of its own, so the shared type pictures
/// keep their zoom; the caller frees it.
SDL_Surface* ShrunkPicture(SDL_Surface* original, int divisor) {
	if (!original || divisor <= 0) return nullptr;
	SDL_Surface* const copy = SDL_ConvertSurface(original, original->format, SDL_SWSURFACE);
	if (!copy) return nullptr;
	if (original->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(copy, SDL_SRCCOLORKEY, original->format->colorkey);
	ScaleSurfaceWH(original, copy, original->w / divisor, original->h / divisor);
	return copy;
}

/// Draws a 32 x 32 unit picture at (x, y): its first frame shrunk, over the colour when
/// given.
void DrawSmallUnit(SDL_Surface* original, int divisor, SDL_Surface* colour, int x, int y) {
	SDL_Surface* const small = ShrunkPicture(original, divisor);
	if (!small) return;
	const SDL_Rect cell = {0, 0, 32, 32};
	BlitOverColour(colour, small, cell, x, y, 255);
	SDL_FreeSurface(small);
}

/// A side's type name centred at x under its picture; a name too long for one line would
/// run into the dialog's label between the sides, so it is broken at a blank onto two.
void DrawSideName(int x, const std::string& name) {
	if (!gFontSet) return;
	const size_t blank = name.find(' ', name.size() / 2) != std::string::npos ? name.find(' ', name.size() / 2) : name.rfind(' ');
	if (gFontSet->GetTextLen(name, FONT_NORMAL) <= kNameWidth || blank == std::string::npos) {
		gFontSet->ShowTextCentered(x, 223, name, FONT_NORMAL, gBuffer);
		return;
	}
	gFontSet->ShowTextCentered(x, 216, name.substr(0, blank), FONT_NORMAL, gBuffer);
	gFontSet->ShowTextCentered(x, 227, name.substr(blank + 1), FONT_NORMAL, gBuffer);
}

/// The button press the dialog is following.
enum Held { HELD_NONE, HELD_CANCEL, HELD_DONE, HELD_RIGHT, HELD_LEFT };

/// An arrow: its area, the step it adds, its pressed face on the HUD sheet (y 177) and its
/// raised face in the dialog picture (y 88), both 19 x 18.
struct Arrow {
	Area area;
	int step;
	int pressed_x;
	int raised_x;
	Held held;
};

const Arrow kArrows[] = {
	{{443, 247, 461, 264}, 1, 257, 277, HELD_RIGHT},
	{{182, 247, 200, 264}, -1, 237, 16, HELD_LEFT},
};

/// The arrow under the point, null for none.
const Arrow* ArrowAt(int x, int y) {
	for (const Arrow& arrow : kArrows) {
		if (arrow.area.Has(x, y)) return &arrow;
	}
	return nullptr;
}

/// Shows what changed: the back buffer, then the cursor over it.
void ShowChange() {
	PresentWithCursor();
}

}  // namespace

void DrawTransferBar(int store_kind, int length) {
	if (length < 0) length = 0;
	if (length > kTransferBarWidth) length = kTransferBarWidth;
	RestoreDialog(44, 90, kTransferBarWidth, 16, 210, 249);
	if (length > 0) BlitPart(gGraphics.hud_stuff, 379 - length, BarStripY(store_kind), length, 16, 210, 249);
}

void DrawTransferValues(const TransferView& view, int& amount) {
	amount = ClampTransfer(amount, view.sender_stored, view.sender_capacity, view.receiver_capacity, view.receiver_stored);
	RestoreDialog(4, 30, 78, 14, 170, 189);
	RestoreDialog(229, 30, 78, 14, 395, 189);
	if (gFontSet) {
		gFontSet->ShowTextCentered(209, 189, IntToString(view.sender_stored - amount), 0, gBuffer);
		gFontSet->ShowTextCentered(434, 189, IntToString(view.receiver_stored + amount), 0, gBuffer);
	}
	RestoreDialog(141, 15, 29, 21, 307, 174);
	if (gFontSet) gFontSet->ShowTextCentered(321, 180, IntToString(amount < 0 ? -amount : amount), 0, gBuffer);
	if (amount < 0) {
		BlitPart(gGraphics.hud_stuff, 122, 263, 30, 16, 309, 203);
	} else {
		RestoreDialog(143, 44, 30, 16, 309, 203);
	}
	DrawTransferBar(view.store_kind, TransferBarLength(view.receiver_stored, amount, view.receiver_capacity));
}

/// The dialog's still parts: map and HUD under a dimmed veil, the picture, both sides with
/// their names, and the two buttons.
static void DrawTransferDialog(const TransferView& view) {
	if (gGame) gGame->DrawMap(false);
	BlitPart(gGraphics.hud, 0, 0, gGraphics.hud ? gGraphics.hud->w : 0, gGraphics.hud ? gGraphics.hud->h : 0, 0, 0);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	if (gGraphics.transfer) {
		SDL_Rect to = {kDialogX, kDialogY, 0, 0};
		SDL_BlitSurface(gGraphics.transfer, nullptr, gBuffer, &to);
	}
	Player* const active = gGame ? gGame->active_player : nullptr;
	SDL_Surface* const colour = active ? active->color : nullptr;
	const TransferSide* const sides[2] = {&view.sender, &view.receiver};
	const int picture_x[2] = {254, 358};
	const int name_x[2] = {268, 374};
	for (int i = 0; i < 2; i++) {
		DrawSmallUnit(sides[i]->picture, sides[i]->divisor, sides[i]->coloured ? colour : nullptr, picture_x[i], 179);
		DrawSideName(name_x[i], sides[i]->name);
	}
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), false, 240, 284, gBuffer);
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, 331, 284, gBuffer);
}

bool RunTransferDialog(const TransferView& view, const std::function<bool()>& still_open, int& amount) {
	if (!gGame || !gMouse) return false;
	gMouse->SetCursor(CURSOR_HAND);
	DrawTransferDialog(view);
	amount = view.receiver_capacity;
	DrawTransferValues(view, amount);
	ShowChange();
	gMouse->update_status_line = false;
	MenuInput input;
	bool released_once = false;
	Held held = HELD_NONE;
	bool done = false;
	while (RunGamePass(still_open, input)) {
		if (input.buttons == 0) released_once = true;
		const bool down = released_once && input.buttons != 0;
		const bool was_down = released_once && input.last_buttons != 0;
		const bool press = down && !was_down;
		const int x = input.x;
		const int y = input.y;
		bool changed = false;
		if (press && kCancel.Has(x, y)) {
			PlaySound(gSounds.MenuButton);
			DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), true, 240, 284, gBuffer);
			held = HELD_CANCEL;
			changed = true;
		} else if (press && kDone.Has(x, y)) {
			PlaySound(gSounds.MenuButton);
			DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), true, 331, 284, gBuffer);
			held = HELD_DONE;
			changed = true;
		} else if (const Arrow* const arrow = press ? ArrowAt(x, y) : nullptr) {
			PlaySound(gSounds.ObjectMenu);
			amount += arrow->step;
			DrawTransferValues(view, amount);
			BlitPart(gGraphics.hud_stuff, arrow->pressed_x, 177, 19, 18, arrow->area.x0, arrow->area.y0);
			held = arrow->held;
			changed = true;
		} else if (press && kBar.Has(x, y)) {
			PlaySound(gSounds.ObjectMenu);
			amount = Round(double(x - 210) * (double(view.receiver_capacity) / kTransferBarWidth) - view.receiver_stored);
			DrawTransferValues(view, amount);
			changed = true;
		}
		if (!down && was_down) {
			if (held == HELD_CANCEL && kCancel.Has(x, y)) break;
			if (held == HELD_DONE && kDone.Has(x, y)) {
				done = true;
				break;
			}
			for (const Arrow& arrow : kArrows) {
				if (held == arrow.held) RestoreDialog(arrow.raised_x, 88, 19, 18, arrow.area.x0, arrow.area.y0);
			}
			if (held == HELD_CANCEL) DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), false, 240, 284, gBuffer);
			if (held == HELD_DONE) DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, 331, 284, gBuffer);
			changed = changed || held != HELD_NONE;
			held = HELD_NONE;
		} else if (down && held == HELD_CANCEL && !kCancel.Has(x, y)) {
			DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), false, 240, 284, gBuffer);
			held = HELD_NONE;
			changed = true;
		} else if (down && held == HELD_DONE && !kDone.Has(x, y)) {
			DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), false, 331, 284, gBuffer);
			held = HELD_NONE;
			changed = true;
		}
		if (changed) ShowChange();
		input.Remember();
	}
	if (gMouse) gMouse->update_status_line = true;
	return done;
}

TransferSide VehicleTransferSide(const VehicleType& type) {
	return {type.img_org[0], 2, true, type.data.name};
}

TransferSide BuildingTransferSide(const BuildingType& type) {
	// A walkable building lies flat under the units: no owner's colour under it.
	return {type.img_org, type.data.is_big ? 4 : 2, type.data.is_walkable == 0, type.data.name};
}

/// The view of a vehicle's transfer: from its own cargo to the receiver's store.
static TransferView VehicleTransferView(const Vehicle& carrier, const TransferTarget& target) {
	TransferView view;
	view.store_kind = carrier.data.store_kind;
	view.sender = VehicleTransferSide(*carrier.typ);
	if (target.vehicle) {
		view.receiver = VehicleTransferSide(*target.vehicle->typ);
	} else if (target.building && target.building->typ) {
		view.receiver = BuildingTransferSide(*target.building->typ);
	}
	view.sender_stored = carrier.data.cargo;
	view.sender_capacity = carrier.data.max_cargo;
	view.receiver_stored = target.stored;
	view.receiver_capacity = target.capacity;
	return view;
}

void Vehicle::DrawTransferBar(int length) {
	::DrawTransferBar(data.store_kind, length);
}

void Vehicle::DrawTransferValues(int& amount, int capacity, int stored) {
	TransferView view;
	view.store_kind = data.store_kind;
	view.sender_stored = data.cargo;
	view.sender_capacity = data.max_cargo;
	view.receiver_stored = stored;
	view.receiver_capacity = capacity;
	::DrawTransferValues(view, amount);
}

void Vehicle::ShowTransfer(MapField* field) {
	TransferTarget target;
	if (!gGame || !gMouse || !FindTransferTarget(field, target)) return;
	int amount = 0;
	// The game goes on under the dialog: it ends when this vehicle is no longer the selected
	// one (destroyed, stolen, loaded) or its receiver went, and then touches nothing of it.
	const bool done = RunTransferDialog(VehicleTransferView(*this, target), [this, field] {
		TransferTarget now;
		return gGame && gGame->selected_vehicle == this && FindTransferTarget(field, now);
	}, amount);
	if (!gGame || gGame->selected_vehicle != this) return;
	if (done) ApplyTransfer(field, amount);
	transfer = 0;
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
