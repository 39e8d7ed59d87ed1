#include "menus/button_drawers.h"

#include <algorithm>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/frontend.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/mouse.h"

int gLastMenuPicture = 0;

namespace {

/// Where a button's two faces lie in their sheet and where its label goes.
struct ButtonFace {
	SDL_Surface* GraphicsSet::*sheet;
	int w, h;
	int up_x, up_y;
	int down_x, down_y;
	int font;
	int label_x, label_y;  ///< label centre and top, relative to the button
	int pressed_drop;      ///< how far the label sinks while pressed
};

const ButtonFace kSmallButton = {&GraphicsSet::hud_stuff, 77, 23, 308, 455, 230, 455, FONT_NORMAL, 38, 4, 1};
const ButtonFace kBigButton = {&GraphicsSet::hud_stuff, 106, 40, 0, 370, 0, 411, FONT_BIG, 53, 11, 1};
const ButtonFace kMenuButton = {&GraphicsSet::menu_stuff, 200, 29, 0, 0, 0, 30, FONT_BIG, 100, 7, 0};
const ButtonFace kDialogButton = {&GraphicsSet::menu_stuff, 150, 29, 0, 60, 0, 90, FONT_BIG, 75, 7, 0};
const ButtonFace kShortButton = {&GraphicsSet::menu_buttons, 48, 40, 0, 40, 49, 40, FONT_BIG, 24, 11, 0};

// The sheet pairs of the spare drawer: not pressed, then pressed, 109 apart, 218 a pair.
const int kSheetPairWidth = 218;
const int kSheetFaceWidth = 109;

const int kMenuPictureWidth = 640;
const int kMenuPictureHeight = 480;
const char kMenuPicture[] = "gfx\\main.pcx";
const char kVersionNumber[] = "0.1.5";

/// Copies the face at (sx, sy) of the sheet and centres the label on it.
void DrawFace(const ButtonFace& face, int sx, int sy, const std::string& label, bool pressed, int x, int y,
              SDL_Surface* surface) {
	if (!surface) return;
	SDL_Rect source = {Sint16(sx), Sint16(sy), Uint16(face.w), Uint16(face.h)};
	SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
	SDL_Surface* const sheet = gGraphics.*face.sheet;
	if (sheet) SDL_BlitSurface(sheet, &source, surface, &target);
	const int drop = pressed ? face.pressed_drop : 0;
	if (gFontSet) gFontSet->ShowTextCentered(x + face.label_x, y + face.label_y + drop, label, face.font, surface);
}

/// A button with its face chosen by the pressed flag.
void DrawButton(const ButtonFace& face, const std::string& label, bool pressed, int x, int y, SDL_Surface* surface) {
	DrawFace(face, pressed ? face.down_x : face.up_x, pressed ? face.down_y : face.up_y, label, pressed, x, y, surface);
}

/// One frame line of an option label: the frame colour, or the background's pixels.
void DrawFrameLine(int x, int y, int w, int h, bool selected, SDL_Surface* background) {
	SDL_Rect line = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	if (selected) {
		SDL_FillRect(gBuffer, &line, kOptionFrameColour);
	} else if (background) {
		SDL_Rect target = line;
		SDL_BlitSurface(background, &line, gBuffer, &target);
	}
}

/// Index draw among count types that avoids last when last is one of them.
int DrawIndexBesides(int count, int last) {
	if (last < 0 || last >= count) return Random(count);
	const int index = Random(count - 1);
	return index >= last ? index + 1 : index;
}

/// True when a kind with count types can show one other than last.
bool OffersOther(int count, int last) {
	return count > 1 || (count == 1 && last != 0);
}

}  // namespace

void DrawSmallButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface) {
	DrawButton(kSmallButton, label, pressed, x, y, surface);
}

void DrawBigButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface) {
	DrawButton(kBigButton, label, pressed, x, y, surface);
}

void DrawMenuButton(const std::string& label, bool pressed, int x, int y, SDL_Surface* surface) {
	DrawButton(kMenuButton, label, pressed, x, y, surface);
}

void DrawDialogButton(const std::string& label, int x, int y, bool pressed) {
	DrawButton(kDialogButton, label, pressed, x, y, gBuffer);
}

void DrawSheetButton(const std::string& label, int x, int y, int index, bool pressed) {
	const ButtonFace face = {&GraphicsSet::menu_buttons, kSheetFaceWidth, 40, 0, 0, 0, 0, FONT_BIG, 54, 11, 0};
	const int sx = index * kSheetPairWidth + (pressed ? kSheetFaceWidth : 0);
	DrawFace(face, sx, 0, label, pressed, x, y, gBuffer);
}

void DrawShortButton(const std::string& label, int x, int y, bool pressed) {
	DrawButton(kShortButton, label, pressed, x, y, gBuffer);
}

void DrawOptionLabel(const std::string& text, int x, int y, bool selected, SDL_Surface* background, bool centred) {
	if (!gFontSet || !gBuffer) return;
	const int w = gFontSet->GetTextLen(text, FONT_NORMAL);
	if (centred) {
		gFontSet->ShowTextCentered(x, y, text, FONT_NORMAL, gBuffer);
	} else {
		gFontSet->ShowText(x, y, text, FONT_NORMAL, gBuffer);
		x += w / 2;
	}
	const int left = x - w / 2 - 4;
	const int top = y - 2;
	DrawFrameLine(left, top, w + 8, 1, selected, background);
	// One pixel longer, so the bottom line closes the lower right corner.
	DrawFrameLine(left, top + 14, w + 9, 1, selected, background);
	DrawFrameLine(left, top, 1, 14, selected, background);
	DrawFrameLine(left + w + 8, top, 1, 14, selected, background);
}

/// The title picture, centred on a black screen; read from its file every time.
static void DrawMenuPicture() {
	SDL_FillRect(gBuffer, nullptr, 0);
	// Always 32 bits, whatever depth is configured: the picture reader writes 32-bit pixels.
	SDL_Surface* picture =
		SDL_CreateRGBSurface(SDL_SWSURFACE, kMenuPictureWidth, kMenuPictureHeight, 32, 0, 0, 0, 0);
	if (!picture) return;
	LoadPcxInto(kMenuPicture, picture);
	SDL_Rect target = {Sint16(gSettings.screen_width / 2 - kMenuPictureWidth / 2),
	                   Sint16(gSettings.screen_height / 2 - kMenuPictureHeight / 2), 0, 0};
	SDL_BlitSurface(picture, nullptr, gBuffer, &target);
	SDL_FreeSurface(picture);
}

/// The main menu's title and its four buttons, not pressed.
static void DrawMainMenuButtons() {
	const int cx = gSettings.screen_width / 2;
	const int cy = gSettings.screen_height / 2;
	if (gFontSet) {
		gFontSet->ShowTextCentered(cx, cy - 93, gLanguagePack.Translate("Text~Title~MainMenu"), FONT_NORMAL, gBuffer);
	}
	const struct {
		const char* key;
		int dy;
	} buttons[] = {
		{"Text~Button~Single_Player", -50},
		{"Text~Button~Multi_Player", -15},
		{"Text~Button~Mani", 90},
		{"Text~Button~Exit", 125},
	};
	for (const auto& button : buttons) {
		DrawMenuButton(gLanguagePack.Translate(button.key), false, cx + 70, cy + button.dy, gBuffer);
	}
}

void DrawMenuBackground(bool main_buttons) {
	if (!gBuffer) return;
	DrawMenuPicture();
	if (gFontSet) {
		const std::string credits = gLanguagePack.Translate("Text~Main~Credits_Skarnold") + " " + kVersionNumber;
		gFontSet->ShowTextCentered(gSettings.screen_width / 2, gSettings.screen_height / 2 + 225, credits, FONT_NORMAL,
		                           gBuffer);
	}
	if (main_buttons) DrawMainMenuButtons();
	ShowRandomUnitPicture();
	if (gMouse) {
		gMouse->Show();
		gMouse->SetCursor(CURSOR_HAND);
	}
}

MenuPicture ChooseMenuPicture(int vehicle_count, int building_count, int last) {
	const bool building_first = Random(3) == 1;
	const int counts[2] = {building_first ? building_count : vehicle_count,
	                       building_first ? vehicle_count : building_count};
	for (int pass = 0; pass < 2; ++pass) {
		if (!OffersOther(counts[pass], last)) continue;
		return {building_first != (pass == 1), DrawIndexBesides(counts[pass], last)};
	}
	// No kind has another type to offer: the only one is shown again.
	for (int pass = 0; pass < 2; ++pass) {
		if (counts[pass] > 0) return {building_first != (pass == 1), 0};
	}
	return {false, -1};
}

/// A table's count of types, never more than it holds.
static int TypeCount(int count, size_t held) {
	return count < 0 ? 0 : std::min(count, int(held));
}

void ShowRandomUnitPicture() {
	const MenuPicture choice = ChooseMenuPicture(TypeCount(gVehicleTypeCount, gVehicleTypes.size()),
	                                             TypeCount(gBuildingTypeCount, gBuildingTypes.size()), gLastMenuPicture);
	if (choice.index < 0 || !gBuffer) return;
	SDL_Surface* const info = choice.building ? gBuildingTypes[size_t(choice.index)].info
	                                          : gVehicleTypes[size_t(choice.index)].info;
	SDL_Rect target = {Sint16(gSettings.screen_width / 2 - 304), Sint16(gSettings.screen_height / 2 - 58), 0, 0};
	if (info) SDL_BlitSurface(info, nullptr, gBuffer, &target);
	gLastMenuPicture = choice.index;
}

void ResetShadowSurface() {
	SDL_Surface* const overlay = gGraphics.dim_overlay;
	if (!overlay) return;
	SDL_FillRect(overlay, nullptr, 0);
	SDL_SetAlpha(overlay, SDL_SRCALPHA, 50);
}
