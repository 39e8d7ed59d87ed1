/*
 * Turns raw mouse state into the press, hold and release rules that menus and dialogs share. A
 * loop calls Read at the start of a pass, hands the same MenuInput to its buttons, and ends with
 * Remember, which makes this pass the previous one. The button types differ in where they lie;
 * FollowHeldButton decides for them. Their drawing goes to the back buffer, so PresentWithCursor
 * must follow before it is seen.
 */
#include "menus/menu_input.h"

#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "menus/dialogs.h"

namespace {

const int kButtonWidth = 200;
const int kButtonHeight = 29;
const int kButtonOffsetX = 70;

// The unit picture area, relative to the screen centre.
const int kPictureLeft = -304;
const int kPictureTop = -58;
const int kPictureWidth = 320;
const int kPictureHeight = 240;

}  // namespace

unsigned gMenuInputReads = 0;

void MenuInput::Read() {
	// A dialog run in between has moved the counter on: this input last saw 7, the dialog read up
	// to 20, and 20 differs from 7. Copying the current buttons then keeps Pressed false until
	// they are let go.
	const bool other_loop_read = reads_seen != 0 && reads_seen != gMenuInputReads;
	reads_seen = ++gMenuInputReads;
	gMouse->UpdatePos();
	buttons = gMouse->GetButtons();
	if (other_loop_read) last_buttons = buttons;
	x = gMouse->x;
	y = gMouse->y;
	if (x != last_x || y != last_y) gMouse->Draw(true, gScreen);
}

void MenuInput::Remember() {
	last_x = x;
	last_y = y;
	last_buttons = buttons;
	Delay(1);
}

void MenuButton::Draw(bool pressed) const {
	DrawMenuButton(gLanguagePack.Translate(key), pressed, gSettings.screen_width / 2 + kButtonOffsetX,
	               gSettings.screen_height / 2 + dy, gBuffer);
}

bool MenuButton::Contains(int x, int y) const {
	const int left = gSettings.screen_width / 2 + kButtonOffsetX;
	const int top = gSettings.screen_height / 2 + dy;
	return x >= left && x < left + kButtonWidth && y >= top && y < top + kButtonHeight;
}

bool FollowHeldButton(bool inside, bool& held, const MenuInput& input, const std::function<void(bool)>& draw) {
	if (inside && input.Pressed()) {
		held = true;
		PlaySound(gSounds.MenuButton);
		draw(true);
		PresentWithCursor();
		return false;
	}
	// Stays true while the pointer rests here, so a caller whose loop goes on must clear held or
	// the action repeats.
	if (inside) return held && input.buttons == 0;
	if (held) {
		held = false;
		draw(false);
		PresentWithCursor();
	}
	return false;
}

bool MenuButton::Update(const MenuInput& input) {
	return FollowHeldButton(Contains(input.x, input.y), held, input, [this](bool pressed) { Draw(pressed); });
}

void ScreenButton::Draw(bool pressed) const {
	DrawMenuButton(gLanguagePack.Translate(key), pressed, x, y, gBuffer);
}

bool ScreenButton::Contains(int px, int py) const {
	return px >= x && px < x + kButtonWidth && py >= y && py < y + kButtonHeight;
}

bool ScreenButton::Update(const MenuInput& input, bool enabled) {
	const bool inside = enabled && Contains(input.x, input.y);
	return FollowHeldButton(inside, held, input, [this](bool pressed) { Draw(pressed); });
}

void ShowNotImplemented(MenuButton& button) {
	// Cleared here, since the press is answered at once and no release is waited for.
	button.held = false;
	button.Draw(false);
	ShowOkDialog(gLanguagePack.Translate("Text~Error_Messages~INFO_Not_Implemented"), true);
	PresentWithCursor();
}

void PresentWithCursor() {
	PresentScreen();
	gMouse->Draw(false, gScreen);
}

bool UpdateMenuPicture(const MenuInput& input) {
	const int left = gSettings.screen_width / 2 + kPictureLeft;
	const int top = gSettings.screen_height / 2 + kPictureTop;
	const bool inside =
		input.x >= left && input.x < left + kPictureWidth && input.y >= top && input.y < top + kPictureHeight;
	if (!inside || !input.Pressed()) return false;
	PlaySound(gSounds.ObjectMenu);
	ShowRandomUnitPicture();
	PresentWithCursor();
	return true;
}
