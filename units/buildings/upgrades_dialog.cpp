// The gold upgrades dialog: every unit type of the game in a filtered list, the selected
// type's picture, values and the price of each value's next step with its buy and undo
// arrows, and the credits with their gauge. Purchases change the owner's values at once;
// Done keeps them as a new version of each changed type, Cancel takes them all back. The
// game goes on under it.

#include <SDL.h>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "units/buildings/building.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "units/buildings/gold_upgrades.h"
#include "units/buildings/upgrade_list_gui.h"
#include "world/player.h"

namespace {

/// A hit area whose both ends belong to it.
struct Area {
	int x0, y0, x1, y1;
	bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

const Area kListDown = {491, 386, 508, 402};
const Area kListUp = {470, 386, 487, 402};
const Area kDescriptionBox = {292, 265, 307, 279};
const Area kTypeList = {490, 60, 559, 374};
const int kListRowHeight = 34;

/// The filter button i (ground, air, sea, buildings, attack only).
Area FilterArea(int i) { return {467 + 33 * i, 411, 498 + 33 * i, 441}; }
/// The game's filter flag behind button i.
bool* FilterFlag(Game& game, int i) {
	bool* const flags[5] = {&game.filter_ground, &game.filter_air, &game.filter_sea, &game.filter_buildings,
		&game.filter_attack_only};
	return i >= 0 && i < 5 ? flags[i] : nullptr;
}

/// Restores a part of the dialog picture at its own place.
void Restore(int x, int y, int w, int h) {
	BlitPart(gGraphics.upgrade, x, y, w, h, x, y);
}

void DrawCentred(int x, int y, const std::string& text) {
	if (gFontSet) gFontSet->ShowTextCentered(x, y, text, FONT_NORMAL, gBuffer);
}

/// The description box: its ticked look while descriptions are off, the picture's own
/// while on.
void DrawDescriptionBox() {
	if (gSettings.EnableDescribtions) {
		Restore(291, 264, 17, 17);
	} else {
		BlitPart(gGraphics.hud_stuff, 393, 46, 18, 17, 291, 264);
	}
}

/// The list column and the selected type's page.
void DrawUpgradeList(const GoldUpgrades& dialog) {
	UpgradeListLook look;
	look.picture = gGraphics.upgrade;
	look.values = gGame ? gGame->active_player : dialog.payer;
	look.credits = dialog.payer ? dialog.payer->credits : 0;
	look.descriptions = gSettings.EnableDescribtions;
	look.name_width = kListNameWidth;
	DrawUpgradeTypeList(dialog.shown, dialog.selected, dialog.offset, look);
}

/// The five filter buttons: lit from the HUD sheet when on, the picture's own when off.
void DrawUpgradeFilters() {
	if (!gGame) return;
	for (int i = 0; i < 5; ++i) {
		const Area area = FilterArea(i);
		if (*FilterFlag(*gGame, i)) {
			BlitPart(gGraphics.hud_stuff, 152 + 33 * i, 479, 32, 31, area.x0, area.y0);
		} else {
			Restore(area.x0, area.y0, 32, 31);
		}
	}
}

/// The credits line and the gauge that empties from 115 pixels as the credits at the
/// opening are spent.
void DrawUpgradeCredits(const GoldUpgrades& dialog) {
	Restore(371, 301, 22, 115);
	Restore(312, 265, 150, 26);
	const int credits = dialog.payer ? dialog.payer->credits : 0;
	DrawCentred(381, 275, "Credits: " + IntToString(credits));
	const int h = CreditsBarHeight(credits, dialog.credits_at_open);
	if (h > 0) BlitPart(gGraphics.hud_stuff, 118, 336, 16, h, 375, 416 - h);
}

/// The whole dialog: picture, buttons, titles, box, list, filters and credits.
void DrawUpgradesDialog(const GoldUpgrades& dialog, const SmallButton& done, const SmallButton& cancel) {
	if (gGraphics.upgrade) SDL_BlitSurface(gGraphics.upgrade, nullptr, gBuffer, nullptr);
	done.Draw(false);
	cancel.Draw(false);
	DrawCentred(407, 11, gLanguagePack.Translate("Text~Title~Updates"));
	DrawCentred(216, 266, gLanguagePack.Translate("Text~Comp~Description"));
	DrawDescriptionBox();
	DrawUpgradeList(dialog);
	DrawUpgradeFilters();
	DrawUpgradeCredits(dialog);
}

/// The lists with their icons on the active player's colour.
void OpenDialogLists(GoldUpgrades& dialog, Player* payer) {
	OpenGoldUpgrades(dialog, payer, GameTypeFilters(*gGame));
	SDL_Surface* const colour = gGame->active_player ? gGame->active_player->color : nullptr;
	for (int i = 0; i < dialog.all.count; ++i) AddUpgradeIcon(*dialog.all[i], colour);
}

void CloseDialogLists(GoldUpgrades& dialog) {
	for (int i = 0; i < dialog.all.count; ++i) {
		if (dialog.all[i]->icon) SDL_FreeSurface(dialog.all[i]->icon);
		dialog.all[i]->icon = nullptr;
	}
	CloseGoldUpgrades(dialog);
}

/// The buy or undo arrow under the pointer: the first active entry whose row holds it.
bool HandleBuyClick(GoldUpgrades& dialog, int x, int y) {
	const UpgradeListItem* const item = SelectedUpgradeItem(dialog);
	if (!item || x < 283 || x > 318) return false;
	for (int k = 0; k < kUpgradeRows; ++k) {
		if (!item->entries[k].active || y < 293 + 19 * k || y > 311 + 19 * k) continue;
		return x <= 300 ? UndoGoldUpgrade(dialog, k) : BuyGoldUpgrade(dialog, k);
	}
	return false;
}

/// What a press does to the list, the box, the prices and the filters; true when the
/// dialog must be shown again.
bool HandlePress(GoldUpgrades& dialog, int x, int y) {
	if (kListDown.Has(x, y)) {
		PlaySound(gSounds.ObjectMenu);
		if (ScrollUpgradeListDown(dialog)) DrawUpgradeList(dialog);
		BlitPart(gGraphics.hud_stuff, 249, 151, 18, 17, kListDown.x0, kListDown.y0);
		return true;
	}
	if (kListUp.Has(x, y)) {
		PlaySound(gSounds.ObjectMenu);
		if (ScrollUpgradeListUp(dialog)) DrawUpgradeList(dialog);
		BlitPart(gGraphics.hud_stuff, 230, 151, 18, 17, kListUp.x0, kListUp.y0);
		return true;
	}
	if (kDescriptionBox.Has(x, y)) {
		PlaySound(gSounds.ObjectMenu);
		gSettings.EnableDescribtions = !gSettings.EnableDescribtions;
		DrawDescriptionBox();
		DrawUpgradeList(dialog);
		return true;
	}
	if (kTypeList.Has(x, y)) {
		if (!SelectUpgradeRow(dialog, (y - kTypeList.y0) / kListRowHeight)) return false;
		PlaySound(gSounds.ObjectMenu);
		DrawUpgradeList(dialog);
		return true;
	}
	if (HandleBuyClick(dialog, x, y)) {
		PlaySound(gSounds.ObjectMenu);
		DrawUpgradeList(dialog);
		DrawUpgradeCredits(dialog);
		return true;
	}
	for (int i = 0; i < 5 && gGame; ++i) {
		if (!FilterArea(i).Has(x, y)) continue;
		PlaySound(gSounds.HudSwitch);
		bool* const flag = FilterFlag(*gGame, i);
		*flag = !*flag;
		FilterUpgradeList(&dialog.shown, dialog.all, &dialog.selected, &dialog.offset, GameTypeFilters(*gGame));
		DrawUpgradeList(dialog);
		DrawUpgradeFilters();
		return true;
	}
	return false;
}

}  // namespace

void Building::ShowUpgrades() {
	if (!gGame || !gMouse || !owner) return;
	Player* const payer = owner;
	GoldUpgrades dialog;
	OpenDialogLists(dialog, payer);
	SmallButton done(447, 452, "Text~Button~Done");
	SmallButton cancel(360, 452, "Text~Button~Cancel");
	gMouse->SetCursor(CURSOR_HAND);
	DrawUpgradesDialog(dialog, done, cancel);
	PresentWithCursor();
	gMouse->update_status_line = false;
	MenuInput input;
	// A button still down from the menu's click counts only once it has been let go.
	bool armed = false;
	bool cancelled = false;
	int shown_credits = payer->credits;
	// The game goes on under the dialog. When this building is no longer the selected one
	// (destroyed, deselected) the dialog ends without touching it, and what was bought
	// counts as done, so the other computers learn of it.
	while (RunDialogPass(this, input)) {
		if (input.buttons == 0) armed = true;
		if (!armed) {
			input.Remember();
			continue;
		}
		bool redraw = false;
		if (input.buttons == 0 && input.last_buttons != 0) {
			Restore(kListDown.x0, kListDown.y0, 18, 17);
			Restore(kListUp.x0, kListUp.y0, 18, 17);
			redraw = true;
		}
		if (input.Pressed() && (cancel.Contains(input.x, input.y) || done.Contains(input.x, input.y))) {
			PlaySound(gSounds.MenuButton);
		}
		if (cancel.Follow(input)) {
			cancelled = true;
			break;
		}
		if (done.Follow(input)) break;
		if (input.Pressed() && HandlePress(dialog, input.x, input.y)) redraw = true;
		// Credits earned or spent under the dialog change the gauge and the buy arrows.
		if (payer->credits != shown_credits) {
			DrawUpgradeList(dialog);
			DrawUpgradeCredits(dialog);
			shown_credits = payer->credits;
			redraw = true;
		}
		if (redraw) PresentWithCursor();
		input.Remember();
	}
	if (cancelled) {
		CancelGoldUpgrades(dialog);
	} else {
		FinishGoldUpgrades(dialog, GameLink());
	}
	CloseDialogLists(dialog);
	gMouse->update_status_line = true;
	if (!gGame) return;
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
