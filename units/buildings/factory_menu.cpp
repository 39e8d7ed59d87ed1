// The factory build menu: the vehicle types this factory can build here on the right, the
// queue of the build list in the middle, the selected type's page with its rounds and costs
// at the three speeds on the left; Build and Delete fill the queue, Done hands it to the
// factory at the chosen speed, Cancel leaves the factory as it was. The game runs on under
// the menu, which closes as soon as the factory is no longer the selected building.
#include "units/buildings/factory_menu.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/player.h"

namespace {

const int kOfferedRows = 9;
const int kQueueRows = 5;
const int kRowPitch = 42;
const int kSpeedY[3] = {345, 370, 395};
const char* const kSpeedLabel[3] = {" x1", " x2", " x4"};
const Uint32 kMarkRgb = 0xE0E0E0;

const HitArea kOfferedDown = {491, 440, 508, 456};
const HitArea kOfferedUp = {471, 440, 488, 456};
const HitArea kQueueUp = {327, 293, 344, 309};
const HitArea kQueueDown = {347, 293, 364, 309};
const HitArea kDescriptionBox = {292, 265, 307, 279};
const HitArea kRepeatBox = {447, 322, 462, 336};
const HitArea kOfferedList = {490, 60, 559, 427};
const HitArea kQueueList = {330, 60, 457, 269};
const HitArea kSpeedButtons[3] = {{292, 345, 367, 366}, {292, 369, 367, 390}, {292, 394, 367, 415}};

/// The menu's picture, drawn at the top left corner.
SDL_Surface* Picture() {
	return gGraphics.fac_build_screen;
}

/// A check box: the HUD sheet's empty box when off, the picture's own when on.
void DrawCheckBox(int x, int y, bool on) {
	if (on) RestoreFromPicture(Picture(), x, y, 18, 17);
	else DrawHudPiece(393, 46, x, y);
}

/// The marks round the selected row's icon: two squares with the list's focus, one without.
void MarkSelected(int x, int y, bool has_focus) {
	const Uint32 colour = SDL_MapRGB(gBuffer->format, (kMarkRgb >> 16) & 0xFF, (kMarkRgb >> 8) & 0xFF, kMarkRgb & 0xFF);
	if (has_focus) {
		DrawCornerMarks(x - 3, y - 3, 37, 8, colour);
		DrawCornerMarks(x - 5, y - 5, 41, 10, colour);
	} else {
		DrawCornerMarks(x - 4, y - 4, 39, 8, colour);
	}
}

/// Draws the rows of a list from offset: icons at icon_x, names at name_x, the owner's costs
/// at cost_x when given.
void DrawRows(const Building& factory, const PointerList<BuildMenuItem>& list, int selected, int offset, int rows,
	bool has_focus, int icon_x, int name_x, int cost_x) {
	for (int row = 0; row < rows && offset + row < list.count; row++) {
		const BuildMenuItem& item = *list[offset + row];
		const int y = 58 + kRowPitch * row;
		if (item.icon) {
			SDL_Rect to = {Sint16(icon_x), Sint16(y), 0, 0};
			SDL_BlitSurface(item.icon, nullptr, gBuffer, &to);
		}
		if (offset + row == selected) MarkSelected(icon_x, y, has_focus);
		DrawListName(name_x, 70 + kRowPitch * row, gVehicleTypes[size_t(item.type_index)].data.name,
			cost_x >= 0 ? kListNameBesideCosts : kListNameWidth);
		if (cost_x >= 0 && gFontSet) {
			gFontSet->ShowTextCentered(cost_x, 70 + kRowPitch * row, IntToString(factory.OwnerVehicleCost(item.type_index)),
				FONT_SMALL_WHITE, gBuffer);
		}
	}
}

/// The page of the type: its picture with the description, its values, and the speed table
/// for an item with that much metal left (-1: not started).
void DrawPage(const Building& factory, int type_index, int remaining) {
	RestoreFromPicture(Picture(), 373, 344, 77, 72);
	RestoreFromPicture(Picture(), 11, 290, 260, 176);
	if (type_index < 0) {
		RestoreFromPicture(Picture(), 11, 13, 260, 240);
		return;
	}
	VehicleType& type = gVehicleTypes[size_t(type_index)];
	if (type.info) {
		SDL_Rect to = {11, 13, 0, 0};
		SDL_BlitSurface(type.info, nullptr, gBuffer, &to);
		if (gSettings.EnableDescribtions && gFontSet && type.info->w > 20 && type.info->h > 20) {
			SDL_Rect box = {21, 23, Uint16(type.info->w - 20), Uint16(type.info->h - 20)};
			gFontSet->ShowTextAsBlock(box, type.text, FONT_NORMAL, gBuffer);
		}
	} else {
		RestoreFromPicture(Picture(), 11, 13, 260, 240);
	}
	Vehicle shown(&type, gGame ? gGame->active_player : nullptr);
	shown.ShowBigDetails();
	if (!gFontSet) return;
	int rounds[3];
	int costs[3];
	factory.CalcTurboBuild(rounds, costs, factory.OwnerVehicleCost(type_index), remaining);
	for (int k = 0; k < 3; k++) {
		if (k > 0 && rounds[k] <= 0) continue;
		gFontSet->ShowTextCentered(389, kSpeedY[k] + 5, IntToString(rounds[k]), FONT_NORMAL, gBuffer);
		gFontSet->ShowTextCentered(429, kSpeedY[k] + 5, IntToString(costs[k]), FONT_NORMAL, gBuffer);
	}
}

/// Frees the lines of a list; the icons go only with the list that owns them.
void ClearList(PointerList<BuildMenuItem>& list, bool owns_icons) {
	for (int i = 0; i < list.count; i++) {
		if (owns_icons && list[i]->icon) SDL_FreeSurface(list[i]->icon);
		delete list[i];
	}
	while (list.count > 0) list.RemoveAt(list.count - 1);
}

/// An arrow shows its pressed look from the press until the mouse button is let go.
struct Arrow {
	HitArea area;
	int look_x, look_y;  ///< its pressed look on the HUD sheet
	bool pressed = false;
	/// True on the pass it is pressed; restores its look once let go.
	bool Press(const MenuInput& input) {
		if (pressed && input.buttons == 0) {
			pressed = false;
			RestoreFromPicture(Picture(), area.x0, area.y0, 18, 17);
			PresentWithCursor();
			return false;
		}
		if (pressed || input.buttons == 0 || !area.Contains(input.x, input.y)) return false;
		pressed = true;
		PlaySound(gSounds.ObjectMenu);
		DrawHudPiece(look_x, look_y, area.x0, area.y0);
		return true;
	}
};

/// Build and Delete act on the release that follows a press on them, wherever it is.
struct PressButton {
	SmallButton button;
	bool pressed = false;
	/// True on the release after a press on it.
	bool Released(const MenuInput& input) {
		if (!pressed) {
			if (input.Pressed() && button.Contains(input.x, input.y)) {
				pressed = true;
				PlaySound(gSounds.MenuButton);
				button.Draw(true);
				PresentWithCursor();
			}
			return false;
		}
		if (input.buttons != 0) return false;
		pressed = false;
		button.Draw(false);
		return true;
	}
};

/// The menu's state while it is open.
struct FactoryMenu {
	Building* factory = nullptr;
	PointerList<BuildMenuItem> offered;  ///< owns the icons of the offered types
	PointerList<BuildMenuItem> queue;
	PointerList<BuildMenuItem> unoffered;  ///< icons of listed types the factory no longer offers
	int offered_selected = 0;
	int offered_offset = 0;
	int queue_selected = 0;
	int queue_offset = 0;
	bool queue_focus = false;
	int speed = 0;
	bool repeat = false;

	~FactoryMenu() {
		ClearList(queue, false);
		ClearList(offered, true);
		ClearList(unoffered, true);
	}
	/// The icon of the type: the offered line's, else one made for the queue.
	SDL_Surface* IconOf(int type_index);
	/// Fills both lists from the factory.
	void Open();
	/// Draws both lists (the one with the focus with its page) and the speed buttons.
	void DrawLists() {
		factory->DrawBuildTypeList(offered, offered_selected, offered_offset, !queue_focus);
		factory->DrawBuildQueue(queue, queue_selected, queue_offset, queue_focus);
	}
	/// Appends the selected offered type to the queue and scrolls to it.
	void AddSelected();
	/// Deletes queue line index and keeps selection and scroll within the rest.
	void DeleteQueued(int index);
	/// Handles a press on the lists, the boxes and the speed buttons; true when the lists
	/// must be drawn again.
	bool HandlePress(const MenuInput& input);
	/// Done: the queue becomes the factory's build list at the chosen speed.
	void Apply();
};

SDL_Surface* FactoryMenu::IconOf(int type_index) {
	for (int i = 0; i < offered.count; i++) {
		if (offered[i]->type_index == type_index) return offered[i]->icon;
	}
	for (int i = 0; i < unoffered.count; i++) {
		if (unoffered[i]->type_index == type_index) return unoffered[i]->icon;
	}
	BuildMenuItem* const kept = new BuildMenuItem();
	kept->type_index = type_index;
	kept->icon = MakeUnitIcon(gVehicleTypes[size_t(type_index)].img_org[0], 2,
		gGame && gGame->active_player ? gGame->active_player->color : nullptr);
	unoffered.Add(kept);
	return kept->icon;
}

// A listed type the factory no longer offers stays in the queue: its vehicle, perhaps half
// paid, waits for an exit rather than being dropped with the metal spent on it.
void FactoryMenu::Open() {
	SDL_Surface* const colour = gGame && gGame->active_player ? gGame->active_player->color : nullptr;
	for (int type_index : factory->OfferedVehicleTypes()) {
		BuildMenuItem* const item = new BuildMenuItem();
		item->type_index = type_index;
		item->icon = MakeUnitIcon(gVehicleTypes[size_t(type_index)].img_org[0], 2, colour);
		offered.Add(item);
	}
	for (int i = 0; factory->build_list && i < factory->build_list->count; i++) {
		const BuildListItem* const listed = factory->build_list->Get(i);
		if (!listed->typ) continue;
		const int type_index = listed->typ->nr;
		if (type_index < 0 || type_index >= int(gVehicleTypes.size())) continue;
		BuildMenuItem* const item = new BuildMenuItem();
		item->type_index = type_index;
		item->metal_remaining = listed->metal_remaining < 0 ? 0 : listed->metal_remaining;
		item->icon = IconOf(type_index);
		queue.Add(item);
	}
	queue_focus = queue.count > 0;
	speed = factory->build_speed < 0 || factory->build_speed > 2 ? 0 : factory->build_speed;
	repeat = factory->repeat_build;
}

void FactoryMenu::AddSelected() {
	if (offered_selected < 0 || offered_selected >= offered.count) return;
	BuildMenuItem* const item = new BuildMenuItem();
	item->type_index = offered[offered_selected]->type_index;
	item->icon = offered[offered_selected]->icon;
	queue.Add(item);
	if (queue_offset + kQueueRows < queue.count) queue_offset = queue.count - kQueueRows;
	if (queue_selected < queue_offset) queue_selected = queue_offset;
}

void FactoryMenu::DeleteQueued(int index) {
	if (index < 0 || index >= queue.count) return;
	delete queue[index];
	queue.RemoveAt(index);
	if (queue_selected >= queue.count && queue_selected > 0) queue_selected = queue.count - 1;
	if (queue.count - queue_offset < kQueueRows && queue_offset > 0) queue_offset--;
}

bool FactoryMenu::HandlePress(const MenuInput& input) {
	const int x = input.x;
	const int y = input.y;
	if (kDescriptionBox.Contains(x, y)) {
		PlaySound(gSounds.ObjectMenu);
		gSettings.EnableDescribtions = !gSettings.EnableDescribtions;
		DrawCheckBox(291, 264, gSettings.EnableDescribtions);
		return true;
	}
	if (kRepeatBox.Contains(x, y)) {
		PlaySound(gSounds.ObjectMenu);
		repeat = !repeat;
		DrawCheckBox(447, 322, repeat);
		PresentWithCursor();
		return false;
	}
	for (int k = 0; k < 3; k++) {
		if (!kSpeedButtons[k].Contains(x, y)) continue;
		if (k > 0 && factory->data.can_build == 5) return false;
		PlaySound(gSounds.MenuButton);
		speed = k;
		factory->DrawBuildSpeedButtons(speed);
		PresentWithCursor();
		return false;
	}
	if (kOfferedList.Contains(x, y)) {
		const int index = offered_offset + (y - 60) / kRowPitch;
		if (index >= offered.count) return false;
		PlaySound(gSounds.ObjectMenu);
		if (index == offered_selected && !queue_focus) AddSelected();
		offered_selected = index;
		queue_focus = false;
		return true;
	}
	if (kQueueList.Contains(x, y)) {
		const int index = queue_offset + (y - 60) / kRowPitch;
		if (index >= queue.count) return false;
		PlaySound(gSounds.ObjectMenu);
		const bool remove = index == queue_selected && queue_focus;
		queue_selected = index;
		if (remove) DeleteQueued(index);
		queue_focus = true;
		return true;
	}
	return false;
}

void FactoryMenu::Apply() {
	std::vector<std::pair<int, int>> items;
	for (int i = 0; i < queue.count; i++) items.emplace_back(queue[i]->type_index, queue[i]->metal_remaining);
	if (!factory->SetBuildList(gGame->active_player, items, speed, repeat)) {
		LogWrite("The factory refused its new build list: " + factory->name, LOG_WARNING);
	}
}

}  // namespace

void Building::DrawBuildSpeedButtons(int speed) {
	for (int k = 0; k < 3; k++) {
		DrawSmallButton(gLanguagePack.Translate("Text~Button~Build") + kSpeedLabel[k], k == speed, 292, kSpeedY[k], gBuffer);
	}
}

void Building::DrawBuildTypeList(const PointerList<BuildMenuItem>& offered, int selected, int offset, bool has_focus) {
	RestoreFromPicture(Picture(), 479, 52, 150, 378);
	DrawRows(*this, offered, selected, offset, kOfferedRows, has_focus, 490, 530, 616);
	if (!has_focus) return;
	DrawPage(*this, selected >= 0 && selected < offered.count ? offered[selected]->type_index : -1, -1);
}

void Building::DrawBuildQueue(const PointerList<BuildMenuItem>& queue, int selected, int offset, bool has_focus) {
	RestoreFromPicture(Picture(), 330, 49, 128, 233);
	DrawRows(*this, queue, selected, offset, kQueueRows, has_focus, 340, 375, -1);
	if (!has_focus) return;
	const bool valid = selected >= 0 && selected < queue.count;
	DrawPage(*this, valid ? queue[selected]->type_index : -1, valid ? queue[selected]->metal_remaining : -1);
}

void Building::ShowBuildMenu() {
	if (!gBuffer || !gMouse || !gGame || !gGame->engine || !build_list) return;
	Game& game = *gGame;
	FactoryMenu menu;
	menu.factory = this;
	menu.Open();
	gMouse->SetCursor(CURSOR_HAND);
	if (Picture()) SDL_BlitSurface(Picture(), nullptr, gBuffer, nullptr);
	SmallButton done(387, 452, "Text~Button~Done");
	SmallButton cancel(300, 452, "Text~Button~Cancel");
	PressButton remove{SmallButton(388, 292, "Text~Button~Delete")};
	PressButton build{SmallButton(561, 441, "Text~Button~Build")};
	done.Draw(false);
	cancel.Draw(false);
	remove.button.Draw(false);
	build.button.Draw(false);
	if (gFontSet) {
		gFontSet->ShowTextCentered(407, 11, gLanguagePack.Translate("Text~Title~Build"), FONT_NORMAL, gBuffer);
		gFontSet->ShowTextCentered(216, 266, gLanguagePack.Translate("Text~Comp~Description"), FONT_NORMAL, gBuffer);
		gFontSet->ShowTextCentered(408, 328, gLanguagePack.Translate("Text~Comp~Repeat"), FONT_NORMAL, gBuffer);
	}
	DrawCheckBox(291, 264, gSettings.EnableDescribtions);
	menu.DrawLists();
	DrawBuildSpeedButtons(menu.speed);
	DrawCheckBox(447, 322, menu.repeat);
	PresentWithCursor();
	gMouse->update_status_line = false;

	Arrow offered_down{kOfferedDown, 249, 151};
	Arrow offered_up{kOfferedUp, 230, 151};
	Arrow queue_up{kQueueUp, 230, 151};
	Arrow queue_down{kQueueDown, 249, 151};
	MenuInput input;
	for (;;) {
		game.engine->Run();
		game.UpdateTimers();
		PumpEvents();
		// The game goes on under the menu: should it take the factory away, the menu closes
		// without looking at it again.
		if (game.selected_building != this) break;
		input.Read();
		bool redraw = false;
		if (offered_down.Press(input)) {
			const int last = menu.offered.count - kOfferedRows;
			menu.offered_offset = std::max(0, std::min(menu.offered_offset + kOfferedRows, last));
			if (menu.offered_selected < menu.offered_offset) menu.offered_selected = menu.offered_offset;
			redraw = true;
		} else if (offered_up.Press(input)) {
			menu.offered_offset = std::max(0, menu.offered_offset - kOfferedRows);
			const int last_shown = menu.offered_offset + kOfferedRows - 1;
			if (menu.offered_selected > last_shown) menu.offered_selected = last_shown;
			redraw = true;
		} else if (queue_up.Press(input)) {
			if (menu.queue_offset > 0) menu.queue_offset--;
			redraw = true;
		} else if (queue_down.Press(input)) {
			if (menu.queue_offset < menu.queue.count - kQueueRows) menu.queue_offset++;
			redraw = true;
		} else if (input.Pressed()) {
			redraw = menu.HandlePress(input);
		}
		// Build with nothing offered has nothing to add.
		if (build.Released(input)) {
			menu.AddSelected();
			redraw = true;
		}
		if (remove.Released(input)) {
			menu.DeleteQueued(menu.queue_selected);
			redraw = true;
		}
		if (redraw) {
			menu.DrawLists();
			PresentWithCursor();
		}
		if (input.Pressed() && (cancel.Contains(input.x, input.y) || done.Contains(input.x, input.y))) {
			PlaySound(gSounds.MenuButton);
		}
		if (cancel.Follow(input)) break;
		if (done.Follow(input)) {
			menu.Apply();
			break;
		}
		input.Remember();
	}
	gMouse->update_status_line = true;
	game.map_dirty = true;
	game.hud_dirty = true;
}
