// The vehicle command menu: the column of picture buttons beside the selected vehicle, and
// the orders its entries give when a click is let go over them.
#include "units/vehicles/vehicle.h"

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/unit_panel.h"
#include "net/senders.h"
#include "world/auto_survey.h"
#include "world/engine.h"
#include "world/game_map.h"

// Every ShowMenu pass both reads the mouse and paints the column. While a button is held over the
// menu, the row under the mouse is kept here; a later pass with the buttons up and the mouse still
// over the menu hands that row's command to RunMenuEntry. GetMenuEntries fixes the order, so one
// index serves as row and command, and GetMenuRect supplies the same place for drawing and hit
// testing. The value is shared by all vehicles, and -1 means that no entry is held.
int gMenuPressedItem = -1;

namespace {

const int kEntryWidth = 42;
const int kEntryHeight = 21;
// One pixel more than the entry height, which leaves a gap between buttons.
const int kEntryPitch = 22;
/// The menu keeps this far from the top and bottom screen edge, and from the right one.
const int kEdgeMargin = 24;
const int kRightMargin = 12;

/// The entry's x on the menu sheet.
int SheetX(UnitCommand command) {
	// The command's enum value doubles as its pixel offset on the sheet; clearing mines borrows
	// the picture of CmdClear.
	return command == CmdClearMines ? int(CmdClear) : int(command);
}

/// Is the entry drawn pressed in this pass.
bool DrawnPressed(const Vehicle& vehicle, UnitCommand command, bool held_on_it) {
	// A running survey job already looks pressed, so holding the mouse on it shows the raised
	// picture instead.
	if (command == CmdAuto && vehicle.auto_job) return !held_on_it;
	if (command == CmdSentry && vehicle.wachpost) return true;
	return held_on_it;
}

/// Switches sentry duty and tells the other computers.
void ToggleSentry(Vehicle& vehicle) {
	vehicle.wachpost = vehicle.wachpost ? 0 : 1;
	TcpLink* const link = gGame && gGame->engine ? gGame->engine->network : nullptr;
	if (link && gGame->map) {
		SendSetSentry(link, vehicle.data.movement_kind == MOVEMENT_AIR, vehicle.posY * gGame->map->size + vehicle.posX,
			vehicle.wachpost != 0);
	}
	vehicle.UpdateSentryLists();
}

}  // namespace

SDL_Rect Vehicle::GetMenuRect() const {
	const int n = GetMenuSize();
	int s = gGame && gGame->hud ? gGame->hud->zoom : 64;
	// A builder at work on a large site covers 2x2 fields, so at zoom 64 the menu has to clear 128
	// pixels.
	if (data.can_build == 2 && is_building) s *= 2;
	const int x = GetScreenPosX();
	const int y = GetScreenPosY();
	const int height = kEntryPitch * n;
	SDL_Rect rect;
	// Right of the vehicle if it fits, else left: at width 640 and s = 64, x = 521 still gives
	// 585, while 522 gives 480.
	rect.x = Sint16(x + s + kEntryWidth < gSettings.screen_width - kRightMargin ? x + s : x - kEntryWidth);
	// Centres the column on the vehicle: five entries are 110 high, so with s = 64 it starts 23
	// pixels above y.
	const int y1 = y - (height - s) / 2;
	if (y1 <= kEdgeMargin) rect.y = kEdgeMargin;
	else if (y1 + height >= gSettings.screen_height - kEdgeMargin) rect.y = Sint16(gSettings.screen_height - kEdgeMargin - height);
	else rect.y = Sint16(y1);
	rect.w = kEntryWidth;
	rect.h = Uint16(height);
	return rect;
}

bool Vehicle::MouseOverMenu(int x, int y) const {
	const SDL_Rect rect = GetMenuRect();
	return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

void Vehicle::RunMenuEntry(UnitCommand command) {
	menu_active = 0;
	PlaySound(gSounds.ObjectMenu);
	switch (command) {
		case CmdAttack:
			attack_mode = 1;
			if (gGame && gGame->hud) gGame->hud->CheckScroll();
			UpdateStatusLine(true);
			break;
		case CmdBuild:
			// With a move job present StopOrder ends just that job and returns.
			if (mjob) StopOrder();
			ShowBuildMenu();  // the vehicle may be gone afterwards
			break;
		case CmdTransfer: transfer = 1; break;
		case CmdAuto:
			if (auto_job) {
				delete auto_job;
				auto_job = nullptr;
			} else {
				new AutoSurveyJob(this);  // becomes auto_job
			}
			break;
		case CmdStop: StopOrder(); break;
		case CmdClear: StartClearing(); break;
		case CmdSentry: ToggleSentry(*this); break;
		case CmdActivate: ShowStorage(); break;
		case CmdLoad: load_active = 1; break;
		case CmdReload: muni_active = 1; break;
		case CmdRepair: repair_active = 1; break;
		case CmdLayMines:
			lay_mines = lay_mines ? 0 : 1;
			clear_mines = 0;
			LayMine();
			break;
		case CmdClearMines:
			clear_mines = clear_mines ? 0 : 1;
			lay_mines = 0;
			ClearMine();
			break;
		case CmdDisable: disable_active = 1; break;
		case CmdSteal: steal_active = 1; break;
		case CmdHelp: ShowHelp(); break;
		case CmdDone: break;
	}
}

void Vehicle::ShowMenu() {
	transfer = 0;
	if (moving || rotating || !gMouse) return;
	const SDL_Rect rect = GetMenuRect();
	const bool over = MouseOverMenu(gMouse->x, gMouse->y);
	int pressed = -1;
	int released = -1;
	if (gMouse->GetButtons() != 0 && over) {
		// With rect.y at 100, a mouse y of 150 gives 50 / 22 = 2, the third entry.
		pressed = (gMouse->y - rect.y) / kEntryPitch;
		gMenuPressedItem = pressed;
	} else {
		// Letting go outside the menu leaves released at -1, so the press is dropped without an
		// order.
		if (over) released = gMenuPressedItem;
		gMenuPressedItem = -1;
	}
	const std::vector<UnitCommand> entries = GetMenuEntries();
	for (int k = 0; k < int(entries.size()); k++) {
		if (k == released) {
			RunMenuEntry(entries[size_t(k)]);  // may end the vehicle: nothing more here
			return;
		}
		// Tested after the release check, so orders work even without the button sheet.
		if (!gGraphics.object_menu || !gBuffer) continue;
		const bool down = DrawnPressed(*this, entries[size_t(k)], k == pressed);
		SDL_Rect from = {Sint16(SheetX(entries[size_t(k)])), Sint16(down ? kEntryHeight : 0), kEntryWidth, kEntryHeight};
		SDL_Rect to = {rect.x, Sint16(rect.y + kEntryPitch * k), kEntryWidth, kEntryHeight};
		SDL_BlitSurface(gGraphics.object_menu, &from, gBuffer, &to);
	}
}
