// The constructors' build menu: a list of the buildings on offer with their pictures,
// descriptions and values, the three build speeds, and Path, Cancel and Done; and the
// choice of a 2x2 site's square under the mouse.
#include "units/vehicles/vehicle.h"

#include <algorithm>
#include <memory>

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
#include "menus/button_drawers.h"
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"
#include "units/buildings/building.h"
#include "world/engine.h"
#include "world/player.h"

// Runs the dialog in which a constructor picks what to build and passes the choice to
// StartChosenBuilding. ShowBuildMenu fills a BuildMenu once with the offered types, then loops: it
// lets the engine run, reads the mouse, changes the offset, selection, speed or description
// switch, and has DrawList redraw. DrawList recomputes the turbo costs first, because the buttons,
// the numbers and the final order read them. A 2x2 builder gets no Path button; once its order is
// accepted, FindBigBuildSquare takes the square from the mouse, or passes -1, -1 without one.
void Vehicle::FindBigBuildSquare() {
	int mx = -1;
	int my = -1;
	if (gMouse) gMouse->GetMapField(mx, my);
	ChooseBigBuildSquare(mx, my);
}

namespace {

const int kRows = 9;
const int kRowPitch = 42;
const int kIconSize = 32;

const HitArea kCheckBox = {292, 265, 307, 279};
const HitArea kList = {490, 60, 559, 427};
const HitArea kArrowUp = {471, 440, 488, 456};
const HitArea kArrowDown = {491, 440, 508, 456};
// Shared by the drawing, the numbers beside the buttons and the click test, so the three move
// together.
const int kSpeedY[3] = {345, 370, 395};
const char* const kSpeedLabel[3] = {" x1", " x2", " x4"};

/// One offered building type and its list icon.
struct OfferedBuilding {
	int type = 0;
	SDL_Surface* icon = nullptr;
	~OfferedBuilding() {
		if (icon) SDL_FreeSurface(icon);
	}
};

/// The icon: the type's picture shrunk to 32 pixels over the player's colour.
SDL_Surface* MakeIcon(int type, const Player* player) {
	SDL_Surface* const icon = SDL_CreateRGBSurface(SDL_SWSURFACE, kIconSize, kIconSize, 32, 0xFF0000, 0xFF00, 0xFF, 0);
	if (!icon) return nullptr;
	// The masks above make the pixel value equal to 0xRRGGBB, so the key colour needs no mapping.
	// What neither colour nor picture covers stays transparent.
	SDL_FillRect(icon, nullptr, 0xFF00FF);
	SDL_SetColorKey(icon, SDL_SRCCOLORKEY, 0xFF00FF);
	if (player && player->color) SDL_BlitSurface(player->color, nullptr, icon, nullptr);
	SDL_Surface* const picture = gBuildingTypes[size_t(type)].img_org ? gBuildingTypes[size_t(type)].img_org
	                                                                   : gBuildingTypes[size_t(type)].img;
	if (picture) {
		SDL_Surface* scaled = nullptr;
		ScaleSurfaceNew(picture, &scaled, kIconSize);
		if (scaled) {
			// White in the picture becomes transparent, which lets the player's colour beneath
			// show through.
			SDL_SetColorKey(scaled, SDL_SRCCOLORKEY, SDL_MapRGB(scaled->format, 0xFF, 0xFF, 0xFF));
			SDL_BlitSurface(scaled, nullptr, icon, nullptr);
			SDL_FreeSurface(scaled);
		}
	}
	return icon;
}

/// Puts a part of the background picture back.
void Restore(int x, int y, int w, int h) {
	RestoreFromPicture(gGraphics.build_screen, x, y, w, h);
}

/// The marks round the selected icon.
void FrameSelected(int x, int y) {
	DrawCornerMarks(x - 4, y - 4, 39, 8, SDL_MapRGB(gBuffer->format, 0xE0, 0xE0, 0xE0));
}

/// The dialog's state while it is open.
struct BuildMenu {
	Vehicle* vehicle;
	// Held by pointer because an item frees its icon when it dies: a plain copy of an item would
	// free the same surface twice.
	std::vector<std::unique_ptr<OfferedBuilding>> items;
	int offset = 0;
	int selected = 0;
	// Index into the three speeds (0 is x1, 1 is x2, 2 is x4), or -1 when nothing is on offer.
	int speed = 1;
	TurboCosts turbo;
	bool show_description = false;

	int Count() const { return int(items.size()); }
	const UnitData& Values(int type) const {
		const Player* const owner = vehicle->owner;
		// The owner's own values come first, as they may differ from the type's common ones; the
		// type's values serve when he has none for it.
		if (owner && owner->building_data && type < owner->building_data_count) return owner->building_data[type];
		return gBuildingTypes[size_t(type)].data;
	}
	/// Restores and draws the list, the chosen type and the speeds.
	void DrawList();
	/// The three speeds of the chosen type; a speed not offered falls back.
	void ChooseSpeeds();
	void DrawRows() const;
	void DrawSelected() const;
	void DrawSpeeds() const;
	void DrawCheckBox() const;
};

void BuildMenu::DrawSpeeds() const {
	for (int k = 0; k < 3; k++) {
		DrawSmallButton(gLanguagePack.Translate("Text~Button~Build") + kSpeedLabel[k], k == speed, 292, kSpeedY[k],
			gBuffer);
	}
}

void BuildMenu::DrawCheckBox() const {
	// The background picture itself shows the box as switched on, so only the off state needs a
	// piece drawn over it.
	if (show_description) Restore(291, 264, 18, 17);
	else DrawHudPiece(393, 46, 291, 264);
}

void BuildMenu::ChooseSpeeds() {
	if (Count() == 0) {
		turbo = TurboCosts();
		speed = -1;
		return;
	}
	// Metal per round: a builder without a value builds with one.
	if (vehicle->data.Needs_Metal == 0) vehicle->data.Needs_Metal = 1;
	const UnitData& data = Values(items[size_t(selected)]->type);
	turbo = CalcTurbo(data.Built_Costs, data.Built_Costs_Max, vehicle->data.Needs_Metal, vehicle->data.cargo);
	// The result is stored, so the next type selected starts from the speed fallen back to, not
	// from the one clicked earlier.
	speed = FallBackSpeed(speed, turbo);
}

void BuildMenu::DrawRows() const {
	for (int row = 0; row < kRows && offset + row < Count(); row++) {
		const OfferedBuilding& item = *items[size_t(offset + row)];
		// Row 2, for example, has its icon at y 58 + 84 = 142 and its text 12 pixels lower, at
		// 154.
		const int y = 58 + kRowPitch * row;
		if (item.icon) {
			SDL_Rect to = {490, Sint16(y), kIconSize, kIconSize};
			SDL_BlitSurface(item.icon, nullptr, gBuffer, &to);
		}
		if (offset + row == selected) FrameSelected(490, y);
		if (!gFontSet) continue;
		const UnitData& values = Values(item.type);
		const int name_y = 70 + kRowPitch * row;
		DrawListName(530, name_y, values.name, kListNameBesideCosts);
		gFontSet->ShowTextCentered(616, name_y, IntToString(values.Built_Costs), FONT_SMALL_WHITE, gBuffer);
	}
}

void BuildMenu::DrawSelected() const {
	const int type = items[size_t(selected)]->type;
	BuildingType& building_type = gBuildingTypes[size_t(type)];
	if (building_type.info) {
		SDL_Rect to = {11, 13, 0, 0};
		SDL_BlitSurface(building_type.info, nullptr, gBuffer, &to);
		if (show_description && gFontSet) {
			// The text keeps 10 pixels clear of each edge: a picture 300 wide gives a box 280
			// wide.
			SDL_Rect box = {21, 23, Uint16(building_type.info->w - 20), Uint16(building_type.info->h - 20)};
			gFontSet->ShowTextAsBlock(box, building_type.text, FONT_NORMAL, gBuffer);
		}
	}
	Restore(11, 290, 260, 176);
	// A temporary building of the type, made only so that the building's own method can draw the
	// values.
	Building values(&building_type, vehicle->owner, nullptr);
	values.wachpost = false;  // a shown type is on no sentry list
	values.ShowBigDetails();
	if (!gFontSet) return;
	const UnitData& data = Values(type);
	for (int k = 0; k < 3; k++) {
		// The x1 row is worked out here and always shown: costs of 24 at 2 metal a round give 12
		// rounds. The division relies on ChooseSpeeds having raised a zero Needs_Metal to 1.
		const int rounds = k == 0 ? data.Built_Costs / vehicle->data.Needs_Metal : turbo.rounds[k];
		const int costs = k == 0 ? data.Built_Costs : turbo.costs[k];
		if (k > 0 && rounds <= 0) continue;
		gFontSet->ShowTextCentered(389, kSpeedY[k] + 5, IntToString(rounds), FONT_NORMAL, gBuffer);
		gFontSet->ShowTextCentered(429, kSpeedY[k] + 5, IntToString(costs), FONT_NORMAL, gBuffer);
	}
}

void BuildMenu::DrawList() {
	Restore(479, 52, 150, 378);
	Restore(373, 344, 77, 72);
	// Must come before the drawing: it sets the speed the buttons show as chosen. With an empty
	// list the return below keeps DrawSelected from indexing an item that does not exist.
	ChooseSpeeds();
	DrawSpeeds();
	if (Count() == 0) return;
	DrawRows();
	DrawSelected();
}

}  // namespace

void Vehicle::ShowBuildMenu() {
	if (!gBuffer || !gMouse || !gGame) return;
	BuildMenu menu;
	menu.vehicle = this;
	menu.show_description = gSettings.EnableDescribtions;
	for (int type : OfferedBuildTypes(gGame->alien_tech)) {
		std::unique_ptr<OfferedBuilding> item(new OfferedBuilding);
		item->type = type;
		item->icon = MakeIcon(type, gGame->active_player);
		menu.items.push_back(std::move(item));
	}
	const bool big_builder = data.can_build == 2;
	// The band starts on the vehicle's own field, and DrawPath draws no building path while the
	// two are equal.
	bandx = posX;
	bandy = posY;
	gMouse->SetCursor(CURSOR_HAND);
	if (gGraphics.build_screen) SDL_BlitSurface(gGraphics.build_screen, nullptr, gBuffer, nullptr);
	if (gFontSet) {
		gFontSet->ShowTextCentered(407, 11, gLanguagePack.Translate("Text~Title~Build"), FONT_NORMAL, gBuffer);
		gFontSet->ShowTextCentered(216, 266, gLanguagePack.Translate("Text~Comp~Description"), FONT_NORMAL, gBuffer);
	}
	SmallButton path(339, 428, "Text~Button~Path");
	SmallButton cancel(300, 452, "Text~Button~Cancel");
	SmallButton done(387, 452, "Text~Button~Done");
	if (!big_builder) path.Draw(false);
	cancel.Draw(false);
	done.Draw(false);
	menu.DrawCheckBox();
	menu.DrawList();
	PresentWithCursor();
	// Every exit from the loop is a break, so the line after it is sure to switch this on again.
	gMouse->update_status_line = false;

	MenuInput input;
	input.last_x = input.last_y = 0;
	bool arrow_shown = false;
	for (;;) {
		// Loading the vehicle into a carrier or handing it to a thief clears selected_vehicle. The
		// test below compares pointers only, so it holds even for a deleted vehicle.
		gGame->engine->Run();
		gGame->UpdateTimers();
		// The game goes on under the menu: should it take the vehicle away, the menu
		// closes without looking at it again.
		if (gGame->selected_vehicle != this) break;
		PumpEvents();
		input.Read();
		const bool press = input.Pressed();
		bool redraw = false;
		if (press && kArrowDown.Contains(input.x, input.y)) {
			PlaySound(gSounds.ObjectMenu);
			// The last page stays full: with 12 entries a step from 0 goes to 3, not 9. With fewer
			// than nine the inner value is negative and becomes 0. The selection then follows into
			// the visible rows.
			menu.offset = std::max(0, std::min(menu.offset + kRows, menu.Count() - kRows));
			if (menu.selected < menu.offset) menu.selected = menu.offset;
			DrawHudPiece(249, 151, 491, 440);
			arrow_shown = redraw = true;
		} else if (press && kArrowUp.Contains(input.x, input.y)) {
			PlaySound(gSounds.ObjectMenu);
			menu.offset = std::max(0, menu.offset - kRows);
			// Going from offset 3 back to 0 moves a selection of 11 to 8, the last visible row.
			if (menu.selected > menu.offset + kRows - 1) menu.selected = menu.offset + kRows - 1;
			DrawHudPiece(230, 151, 471, 440);
			arrow_shown = redraw = true;
		} else if (press && kList.Contains(input.x, input.y)) {
			// A click at y 300 gives row 5; in a list of five entries the test below ignores it.
			const int row = (input.y - 60) / kRowPitch;
			const int entry = menu.Count() > 8 ? menu.offset + row : row;
			if (entry < menu.Count()) {
				PlaySound(gSounds.ObjectMenu);
				menu.selected = entry;
				redraw = true;
			}
		} else if (press && kCheckBox.Contains(input.x, input.y)) {
			PlaySound(gSounds.ObjectMenu);
			menu.show_description = !menu.show_description;
			gSettings.EnableDescribtions = menu.show_description;
			menu.DrawCheckBox();
			redraw = true;
		} else if (press) {
			for (int k = 0; k < 3; k++) {
				// A speed without rounds is not offered and ignores the click. Only the buttons
				// are redrawn, since the numbers beside them do not depend on the chosen speed.
				if (input.x >= 292 && input.x < 292 + 77 && input.y >= kSpeedY[k] && input.y < kSpeedY[k] + 23 &&
				    menu.turbo.rounds[k] > 0) {
					PlaySound(gSounds.MenuButton);
					menu.speed = k;
					menu.DrawSpeeds();
					PresentWithCursor();
				}
			}
		}
		if (arrow_shown && input.buttons == 0) {
			// One strip, x 471 to 508, covers both arrows, so it need not be known which one was
			// pressed.
			Restore(471, 440, 38, 17);
			arrow_shown = false;
			PresentWithCursor();
		}
		if (redraw) {
			menu.DrawList();
			PresentWithCursor();
		}
		if (cancel.Follow(input)) {
			PlaySound(gSounds.MenuButton);
			break;
		}
		// A 2x2 builder never had this button drawn, so its place must not react either.
		const bool chose_path = !big_builder && path.Follow(input);
		if (chose_path || done.Follow(input)) {
			PlaySound(gSounds.MenuButton);
			// With nothing on offer, Done simply closes the menu without an order.
			if (menu.speed >= 0 && menu.Count() > 0) {
				const int type = menu.items[size_t(menu.selected)]->type;
				const int k = menu.speed;
				if (StartChosenBuilding(type, menu.turbo.rounds[k], menu.turbo.costs[k], chose_path) && big_builder) {
					FindBigBuildSquare();
				}
			}
			break;
		}
		input.Remember();
	}
	// From here on the vehicle is not touched, as it may be gone. The menu was painted over the
	// game's screen buffer, so map and HUD are both marked for redrawing.
	gMouse->update_status_line = true;
	if (gGame) {
		gGame->map_dirty = true;
		gGame->hud_dirty = true;
	}
}
