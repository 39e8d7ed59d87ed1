// The mine manager: the production of all working mines of a sub-base, material by material,
// with the sub-base's usage and stores beside it. A click on a production bar sets the
// material's production there, the arrows move it by one unit; Done keeps the new
// distribution and Cancel puts back the one the dialog opened with. The game goes on under
// the dialog, which ends untouched when its mine is destroyed or deselected.
#include <string>

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "units/buildings/building.h"
#include "units/buildings/building_mine.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "world/base.h"

namespace {

/// The top of each material's section, from the dialog's corner.
const int kSectionY[kMineMaterialCount] = {70, 190, 310};
/// The rows of the HUD sheet that hold each material's full bar, ending at x 396.
const int kBarSheetY[kMineMaterialCount] = {339, 369, 400};
const char* const kTitleKeys[kMineMaterialCount] = {"Text~Title~Metal", "Text~Title~Oil", "Text~Title~Gold"};
constexpr int kBarX = 174;
constexpr int kBarWidth = 240;
constexpr int kBarHeight = 30;
constexpr int kRowStep = 37;
constexpr int kLeftArrowX = 139;
constexpr int kRightArrowX = 421;
constexpr int kArrowWidth = 26;
constexpr int kArrowHeight = 27;
constexpr int kDoneX = 514;
constexpr int kCancelX = 400;
constexpr int kButtonY = 430;
constexpr int kButtonWidth = 106;
constexpr int kButtonHeight = 40;

/// The dialog's corner: the 640 x 480 dialog in the middle of the screen.
int OriginX() {
	return gSettings.screen_width / 2 - 320;
}
int OriginY() {
	return gSettings.screen_height / 2 - 240;
}

/// Is the point inside the box of that corner (from the dialog's) and size; the right and
/// bottom edges lie outside.
bool InBox(int x, int y, int bx, int by, int w, int h) {
	x -= OriginX();
	y -= OriginY();
	return x >= bx && x < bx + w && y >= by && y < by + h;
}

/// What the sub-base needs of a material now and at most, what it stores and can store.
struct Balance {
	int need, most_need, stored, room;
};
Balance BalanceOf(const SubBase& sub_base, int material) {
	const Balance balances[kMineMaterialCount] = {
		{sub_base.metal_need, sub_base.max_metal_need, sub_base.metal, sub_base.max_metal},
		{sub_base.oil_need, sub_base.max_oil_need, sub_base.oil, sub_base.max_oil},
		{sub_base.gold_need, sub_base.max_gold_need, sub_base.gold, sub_base.max_gold},
	};
	return balances[material];
}

void DrawText(int x, int y, const std::string& text, int font) {
	if (gFontSet) gFontSet->ShowTextCentered(OriginX() + x, OriginY() + y, text, FontType(font), gBuffer);
}

/// One of the two big buttons at the dialog's bottom.
void DrawButton(const char* key, int x, bool pressed) {
	DrawBigButton(gLanguagePack.Translate(key), pressed, OriginX() + x, OriginY() + kButtonY, gBuffer);
}

/// An arrow in its pressed look from the HUD sheet, or released from the dialog picture.
void DrawArrow(int arrow, bool pressed) {
	const int material = arrow / 2;
	const bool right = arrow % 2 == 1;
	const int x = right ? kRightArrowX : kLeftArrowX;
	const int y = kSectionY[material] + 1;
	if (pressed) {
		BlitPart(gGraphics.hud_stuff, 122, right ? 308 : 280, kArrowWidth, kArrowHeight, OriginX() + x, OriginY() + y);
	} else {
		BlitPart(gGraphics.mine_manager, x, y, kArrowWidth, kArrowHeight, OriginX() + x, OriginY() + y);
	}
}

/// The dimming, the picture, the titles and the two buttons released.
void DrawFrame() {
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	BlitPart(gGraphics.mine_manager, 0, 0, 640, 480, OriginX(), OriginY());
	DrawText(230 + 174 / 2, 11, gLanguagePack.Translate("Text~Title~Mine"), FONT_NORMAL);
	for (int material = 0; material < kMineMaterialCount; material++) {
		DrawText(46 + 35, 78 + 120 * material, gLanguagePack.Translate(kTitleKeys[material]), FONT_NORMAL);
		DrawText(46 + 35, 115 + 121 * material, gLanguagePack.Translate("Text~Vehicles~Usage"), FONT_NORMAL);
		DrawText(46 + 35, 152 + 121 * material, gLanguagePack.Translate("Text~Comp~Reserve"), FONT_NORMAL);
	}
	DrawButton("Text~Button~Done", kDoneX, false);
	DrawButton("Text~Button~Cancel", kCancelX, false);
}

/// A big button that shows its pressed look while held and acts when let go over it.
struct HeldButton {
	int x;
	const char* key;
	bool held = false;

	/// Follows the mouse; true when it was let go over the button. redraw is set when its
	/// look changed.
	bool Update(const MenuInput& input, bool* redraw) {
		const bool over = InBox(input.x, input.y, x, kButtonY, kButtonWidth, kButtonHeight);
		if (input.Pressed() && over) {
			PlaySound(gSounds.MenuButton);
			held = true;
			DrawButton(key, x, true);
			*redraw = true;
			return false;
		}
		if (!held) return false;
		if (!over) {
			held = false;
			DrawButton(key, x, false);
			*redraw = true;
			return false;
		}
		if (input.buttons != 0) return false;
		held = false;
		return true;
	}
};

}  // namespace

void Building::DrawMineBar(int kind, int value, int maximum, int row, bool show_number, int blocked) const {
	if (kind < 1 || kind > kMineMaterialCount || row < 0 || row > 2) return;
	const int section = kSectionY[kind - 1] + kRowStep * row;
	const int x = OriginX() + kBarX;
	const int y = OriginY() + section;
	BlitPart(gGraphics.mine_manager, kBarX, section, kBarWidth, kBarHeight, x, y);
	const int fill = MineBarFill(value, maximum, kBarWidth);
	if (fill > 0) BlitPart(gGraphics.hud_stuff, 396 - fill, kBarSheetY[kind - 1], fill, kBarHeight, x, y);
	const int blocked_width = MineBarBlocked(blocked, maximum, fill, kBarWidth);
	if (blocked_width > 0) BlitPart(gGraphics.hud_stuff, 156, 307, blocked_width, kBarHeight, x + kBarWidth - blocked_width, y);
	if (show_number && gFontSet) gFontSet->ShowTextCentered(OriginX() + 294, y + 8, IntToString(value), FONT_BIG, gBuffer);
}

void Building::DrawMineBars(const MineDistribution& mines) const {
	if (!mines.sub_base) return;
	SubBase& sub_base = *mines.sub_base;
	for (int material = 0; material < kMineMaterialCount; material++) {
		const int production = SubBaseProduction(sub_base, material);
		const int yield = mines.yield[material];
		DrawMineBar(material + 1, production, yield, 0, true, yield - production - mines.free[material]);
		const Balance balance = BalanceOf(sub_base, material);
		const int need = balance.need;
		DrawMineBar(material + 1, need, balance.most_need, 1, false, 0);
		const std::string usage = IntToString(need) + " (" + IntToString(production - need) + " / " +
			gLanguagePack.Translate("Text~Comp~Turn") + ")";
		DrawText(294, kSectionY[material] + 45, usage, FONT_BIG);
	}
}

/// The production and usage rows, and the stores row below them.
static void DrawAllBars(const Building& mine, const MineDistribution& mines) {
	mine.DrawMineBars(mines);
	if (!mines.sub_base) return;
	for (int material = 0; material < kMineMaterialCount; material++) {
		const Balance balance = BalanceOf(*mines.sub_base, material);
		mine.DrawMineBar(material + 1, balance.stored, balance.room, 2, true, 0);
	}
}

void Building::ShowMineManager() {
	if (!gGame || !gMouse || !gBuffer || gGame->selected_building != this) return;
	MineDistribution mines;
	mines.Collect(sub_base);
	mines.Remember();
	gMouse->SetCursor(CURSOR_HAND);
	DrawFrame();
	DrawAllBars(*this, mines);
	PresentWithCursor();
	gMouse->update_status_line = false;
	HeldButton done{kDoneX, "Text~Button~Done"};
	HeldButton cancel{kCancelX, "Text~Button~Cancel"};
	int arrow_held = -1;  // material * 2, + 1 for the right arrow
	bool cancelled = false;
	MenuInput input;
	while (RunDialogPass(this, input)) {
		bool redraw = false;
		// The game under the dialog may have destroyed, stopped or cut off a mine: the list
		// is read again from the sub-base as it is now.
		if (!mines.Matches(sub_base)) {
			mines.Collect(sub_base);
			DrawAllBars(*this, mines);
			redraw = true;
		}
		if (done.Update(input, &redraw)) break;
		if (cancel.Update(input, &redraw)) {
			cancelled = true;
			break;
		}
		for (int material = 0; material < kMineMaterialCount; material++) {
			const int top = kSectionY[material];
			if (input.Pressed() && InBox(input.x, input.y, kBarX, top, kBarWidth, kBarHeight)) {
				PlaySound(gSounds.ObjectMenu);
				mines.MoveTo(material, mines.BarTarget(material, input.x - OriginX() - kBarX, kBarWidth));
				DrawAllBars(*this, mines);
				redraw = true;
			}
			if (input.buttons == 0 || arrow_held >= 0) continue;
			const bool right = InBox(input.x, input.y, kRightArrowX, top + 1, kArrowWidth, kArrowHeight);
			const bool left = InBox(input.x, input.y, kLeftArrowX, top + 1, kArrowWidth, kArrowHeight);
			if (!right && !left) continue;
			PlaySound(gSounds.ObjectMenu);
			const bool moved = right ? (mines.free[material] != 0 && mines.Raise(material)) : mines.Lower(material);
			if (moved) DrawAllBars(*this, mines);
			arrow_held = material * 2 + (right ? 1 : 0);
			DrawArrow(arrow_held, true);
			redraw = true;
		}
		if (input.buttons == 0 && arrow_held >= 0) {
			DrawArrow(arrow_held, false);
			arrow_held = -1;
			redraw = true;
		}
		if (redraw) PresentWithCursor();
		input.Remember();
	}
	if (gMouse) gMouse->update_status_line = true;
	if (!gGame || gGame->selected_building != this) return;
	if (cancelled) mines.Restore(owner);
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
