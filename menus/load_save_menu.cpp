/*
 * Shows ten save slots at a time in a 640 x 480 dialog and lets the player pick one to load or
 * save, or leave. The loop in RunLoadSaveMenu reads keys and mouse, turns a press into a slot
 * through SaveSlotAt, and redraws through DrawSaveSlots. That drawing also writes gSaveSelection
 * and gSaveSlot, so a page must be drawn after a change of slot or typed name before either global
 * is read. The file list is a snapshot of the save folder, taken on opening and again after a
 * successful save.
 */
#include "menus/load_save_menu.h"

#include <functional>

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/savegame.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/dialogs.h"
#include "menus/menu_input.h"

std::string gSaveSelection;
int gSaveSlot = 0;

namespace {

// The layout, relative to the dialog's top left.
const int kButtonY = 438;
const int kBigButtonWidth = 106;
const int kBigButtonHeight = 40;
const int kArrowWidth = 28;
const int kArrowHeight = 29;
const int kPrevArrowX = 33;
const int kNextArrowX = 63;
/// The right column of slots lies this far right of the left one; the hit areas 403.
const int kColumnShift = 398;
const int kTextColumnShift = 402;
const int kRowStep = 76;
/// The hit rows are 75 pixels apart.
const int kHitRowStep = 75;

/// One big labelled button of the screen.
struct BigButton {
	const char* key;
	int x;
	bool held = false;

	void Draw(const SDL_Rect& dialog, bool pressed) const {
		DrawBigButton(gLanguagePack.Translate(key), pressed, dialog.x + x, dialog.y + kButtonY, gBuffer);
	}
	bool Update(const MenuInput& input, const SDL_Rect& dialog) {
		const int left = dialog.x + x;
		const int top = dialog.y + kButtonY;
		const bool inside = input.x >= left && input.x < left + kBigButtonWidth && input.y >= top &&
		                    input.y < top + kBigButtonHeight;
		return FollowHeldButton(inside, held, input, [this, &dialog](bool pressed) { Draw(dialog, pressed); });
	}
};

/// A page arrow: its picture from the menu sheet, pressed or not.
void DrawArrow(const SDL_Rect& dialog, int x, int sheet_x, bool pressed) {
	if (!gGraphics.menu_buttons) return;
	// The pressed picture lies directly right of the normal one in the sheet: sheet_x 96 gives 96
	// released and 96 + 28 = 124 pressed.
	SDL_Rect source = {Sint16(pressed ? sheet_x + kArrowWidth : sheet_x), 40, kArrowWidth, kArrowHeight};
	SDL_Rect target = {Sint16(dialog.x + x), Sint16(dialog.y + kButtonY), 0, 0};
	SDL_BlitSurface(gGraphics.menu_buttons, &source, gBuffer, &target);
}

/// Copies a rectangle of the background picture (dialog coordinates) into the back buffer.
void RestoreBackground(const SDL_Rect& dialog, int x, int y, int w, int h) {
	if (!gGraphics.load_save_menu) return;
	SDL_Rect source = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_Rect target = {Sint16(dialog.x + x), Sint16(dialog.y + y), 0, 0};
	SDL_BlitSurface(gGraphics.load_save_menu, &source, gBuffer, &target);
}

/// The text of a save slot: its name as shown, date and mode tag.
struct SlotText {
	std::string name;
	std::string date;
	std::string mode;
};

/// One slot's number and text at page position p.
void DrawSlot(const SDL_Rect& dialog, int p, int number, bool selected, const SlotText* text) {
	// Positions run down the left column first: p = 7 is row 2 of the right column, its number
	// drawn at x 435 and y 72 + 152 = 224 of the dialog.
	const int row = p % 5;
	const bool right = p >= 5;
	if (gFontSet) {
		const int x = dialog.x + (right ? 435 : 35);
		const int y = dialog.y + 72 + kRowStep * row;
		gFontSet->ShowTextCentered(x, y, IntToString(number), selected ? FONT_BIG_GOLD : FONT_BIG, gBuffer);
	}
	if (!text || !gFontSet) return;
	const int x = dialog.x + 60 + (right ? kTextColumnShift : 0);
	const int y = dialog.y + kRowStep * row;
	gFontSet->ShowText(x, y + 87, text->name, FONT_NORMAL, gBuffer);
	gFontSet->ShowText(x, y + 64, text->date, FONT_SMALL_WHITE, gBuffer);
	gFontSet->ShowText(x + 113, y + 64, text->mode, FONT_SMALL_WHITE, gBuffer);
}

/// The whole screen without its slots: background, title, buttons and arrows.
void DrawFrame(const SDL_Rect& dialog, bool in_game, BigButton* buttons, int button_count) {
	SDL_FillRect(gBuffer, nullptr, 0);
	if (gGraphics.load_save_menu) {
		SDL_Rect target = {dialog.x, dialog.y, 0, 0};
		SDL_BlitSurface(gGraphics.load_save_menu, nullptr, gBuffer, &target);
	}
	if (gFontSet) {
		const char* const title = in_game ? "Text~Title~LoadSave" : "Text~Title~Load";
		gFontSet->ShowTextCentered(dialog.x + 320, dialog.y + 12, gLanguagePack.Translate(title), FONT_NORMAL, gBuffer);
	}
	for (int i = 0; i < button_count; ++i) buttons[i].Draw(dialog, false);
	DrawArrow(dialog, kPrevArrowX, 96, false);
	DrawArrow(dialog, kNextArrowX, 152, false);
}

}  // namespace

StringList* ListSaveFiles() {
	StringList* const all = ListFiles(gSettings.saves_path);
	StringList* const saves = new StringList(20);
	for (int i = 0; all && i < all->count; ++i) {
		const std::string& name = all->items[i];
		if (name.size() >= 3 && name.compare(name.size() - 3, 3, "sav") == 0) saves->Add(name);
	}
	delete all;
	return saves;
}

std::string SaveFileOfSlot(const StringList& files, int slot) {
	for (int i = 0; i < files.count; ++i) {
		if (SaveSlotOfFileName(files.items[i]) == slot) return files.items[i];
	}
	return "";
}

// The bounds are inclusive and leave three lines of pixels between slots that hit nothing: row 0
// covers y 46 to 117, row 1 starts at 121. The point (500, 200) lies in row 2 of the right column
// (196 to 267) and gives 2 + 5 = 7.
int SaveSlotAt(int x, int y) {
	const bool left = x >= 15 && x <= 219;
	const bool right = x >= 418 && x <= 622;
	if (!left && !right) return -1;
	for (int row = 0; row < 5; ++row) {
		if (y >= 46 + kHitRowStep * row && y <= 117 + kHitRowStep * row) return row + (right ? 5 : 0);
	}
	return -1;
}

void DrawSaveSlots(const StringList& files, int offset, int selected, bool save_style, bool cursor, bool take_over,
	const SDL_Rect& dialog) {
	// All patches are restored before any text is drawn, since new text laid over the old would
	// leave both visible.
	for (int p = 0; p < kSlotsPerPage; ++p) {
		const int row = p % 5;
		const int shift = p >= 5 ? kColumnShift : 0;
		RestoreBackground(dialog, 25 + shift, 70 + kRowStep * row, 26, 16);
		RestoreBackground(dialog, 55 + shift + (p >= 5 ? kTextColumnShift - kColumnShift : 0), 59 + kRowStep * row, 153, 41);
	}
	for (int p = 0; p < kSlotsPerPage; ++p) {
		const int slot = offset + p + 1;
		// selected counts from 0 across all pages while slots count from 1: offset 20 and p = 3
		// give slot 24, which matches when selected is 23. With -1 no slot matches, and both
		// selection globals keep their former values.
		const bool is_selected = slot == selected + 1;
		const std::string file = SaveFileOfSlot(files, slot);
		SlotText text;
		const bool has_save = !file.empty() && ReadSavegameHeader(file, &text.date, &text.name, &text.mode);
		text.name = text.name.substr(0, kMaxSaveNameShown);
		if (save_style && is_selected) {
			// Only the drawing right after a click takes the stored name over; later ones must
			// leave gInputText alone or they would undo the player's typing.
			if (take_over && has_save) gInputText = text.name;
			// The typed name stays within what the slot shows.
			if (gInputText.size() > kMaxSaveNameShown) gInputText.resize(kMaxSaveNameShown);
			// The underscore goes into the shown text alone, so it does not get into the name that
			// is saved.
			text.name = gInputText + (cursor ? "_" : "");
			gSaveSelection = gInputText;
			gSaveSlot = slot;
		} else if (!save_style && is_selected) {
			gSaveSelection = has_save ? file : "";
		}
		// The selected slot of a save screen gets its text even without a save, so the name being
		// typed for an empty slot is visible.
		DrawSlot(dialog, p, slot, is_selected, has_save || (save_style && is_selected) ? &text : nullptr);
	}
}

int RunLoadSaveMenu(bool in_game) {
	PlaySound(gSounds.HudButton);
	if (gMouse) gMouse->SetCursor(CURSOR_HAND);
	const SDL_Rect dialog = {Sint16(gSettings.screen_width / 2 - 320), Sint16(gSettings.screen_height / 2 - 240), 640, 480};
	BigButton back{"Text~Button~Back", 353};
	BigButton save{"Text~Button~Save", 132};
	BigButton exit{"Text~Button~Exit", 246};
	BigButton load{"Text~Button~Load", 514};
	// The array holds copies, so from here on the held flags live in shown. Entry 1 is Save in a
	// game and Load otherwise; Exit is drawn and handled only in a game.
	BigButton shown[3] = {back, in_game ? save : load, exit};
	const int shown_count = in_game ? 3 : 2;
	DrawFrame(dialog, in_game, shown, shown_count);
	StringList* files = ListSaveFiles();
	int offset = 0;
	int selected = -1;
	bool blink = true;
	bool prev_held = false;
	bool next_held = false;
	DrawSaveSlots(*files, offset, selected, false, false, false, dialog);
	PresentWithCursor();
	// Shows the page in the screen's style after a change.
	auto redraw = [&](bool cursor, bool take_over) {
		DrawSaveSlots(*files, offset, selected, in_game, cursor, take_over, dialog);
		PresentWithCursor();
	};
	MenuInput input;
	int result = -1;
	for (;;) {
		PumpEvents();
		// Outside a game no timer runs: the flags are a finished game's and mean nothing.
		if (in_game) Game::UpdateTimers();
		Uint8* const keys = GetKeyState();
		if (keys[SDLK_ESCAPE]) {
			gInputText.clear();
			break;
		}
		if (ReadTextInput(keys) || (in_game && gTimer200ms)) {
			redraw(blink, false);
			blink = !blink;
		}
		input.Read();
		const int position = input.Pressed() ? SaveSlotAt(input.x - dialog.x, input.y - dialog.y) : -1;
		if (position >= 0) {
			PlaySound(gSounds.ObjectMenu);
			// Clearing first makes an empty slot start with an empty name, because take_over fills
			// gInputText only from an existing save.
			gInputText.clear();
			selected = offset + position;
			redraw(false, true);
		}
		if (shown[0].Update(input, dialog)) break;
		if (in_game && shown[2].Update(input, dialog)) {
			shown[2].Draw(dialog, false);
			if (gGame) gGame->leave = true;
			break;
		}
		if (in_game && shown[1].Update(input, dialog)) {
			// One press, one try: a save that fails is not tried again while the pointer rests.
			shown[1].held = false;
			shown[1].Draw(dialog, false);
			if (selected >= 0 && gGame) {
				// Drawing first brings gSaveSelection and gSaveSlot up to date with the typed
				// text, and Save is handed exactly these two.
				DrawSaveSlots(*files, offset, selected, true, false, false, dialog);
				if (gGame->Save(gSaveSelection, gSaveSlot)) {
					delete files;
					files = ListSaveFiles();
					selected = -1;
					gInputText.clear();
				} else {
					ShowOkDialog(gLanguagePack.Translate("Text~Comp~Save_Failed"), true);
				}
			}
			redraw(false, false);
		}
		if (!in_game && shown[1].Update(input, dialog)) {
			shown[1].Draw(dialog, false);
			if (selected >= 0) {
				DrawSaveSlots(*files, offset, selected, false, false, false, dialog);
				// An empty slot ends the screen with 1 as well; gSaveSelection is then empty.
				result = 1;
				break;
			}
			PresentWithCursor();
		}
		const auto arrow = [&](bool& held, int x, int sheet_x, int step) {
			const bool inside = input.x >= dialog.x + x && input.x < dialog.x + x + kArrowWidth &&
			                    input.y >= dialog.y + kButtonY && input.y < dialog.y + kButtonY + kArrowHeight;
			const bool act = FollowHeldButton(inside, held, input, [&](bool pressed) { DrawArrow(dialog, x, sheet_x, pressed); });
			if (!act) return;
			// FollowHeldButton answers true on each pass while the flag stands and the pointer
			// rests there with no button down, so without this one click would turn page after
			// page.
			held = false;
			const int moved = offset + step;
			// Offsets run from 0 to 90: a step from 90 to 100, or from 0 to -10, is dropped, and
			// page and selection stay.
			if (moved >= 0 && moved <= kSlotsPerPage * (kSavePages - 1)) {
				offset = moved;
				selected = -1;
			}
			DrawArrow(dialog, x, sheet_x, false);
			redraw(false, false);
		};
		arrow(prev_held, kPrevArrowX, 96, -kSlotsPerPage);
		arrow(next_held, kNextArrowX, 152, kSlotsPerPage);
		// This ends the pass: the buttons above compare with the previous one, and remembering
		// earlier would hide a press from those still to be handled.
		input.Remember();
	}
	delete files;
	if (in_game && gGame) {
		// The game screen lies under this one: all of it is drawn anew.
		gGame->hud_dirty = true;
		gGame->map_dirty = true;
		gGame->screen_dirty = true;
		gGame->minimap_dirty = true;
	}
	return result;
}
