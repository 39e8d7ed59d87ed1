#include "menus/dialogs.h"

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/authors_text.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "world/engine.h"

namespace {

/// A rectangle relative to the dialog's top-left corner.
struct Box {
	int x, y, w, h;
};

const Box kTextBox = {20, 20, 260, 81};
const Box kYesButton = {80, 150, 150, 29};
const Box kNoButton = {80, 185, 150, 29};
const Box kOkButton = {80, 185, 150, 29};
const Box kNumberTextBox = {30, 30, 238, 114};
const Box kNumberField = {246, 171, 30, 10};
const Box kUpArrow = {241, 187, 18, 17};
const Box kDownArrow = {261, 187, 18, 17};
const Box kAboutInner = {32, 28, 268, 203};

const char kPictureTest[] = "gfx\\dialog4.pcx";
const char kOkPicture[] = "gfx\\dialog2.pcx";
const char kNumberPicture[] = "gfx\\dialog6.pcx";
const char kAboutPicture[] = "gfx\\dialog4.pcx";

const Uint32 kOkPauseMs = 200;
const Uint32 kAboutPauseMs = 2;

// The about box's texts: the product line, the rights line and three paragraphs.
const char kProductLine[] = "O.R.V. Skarnold 0.1.5";
const char kRightsLine[] = "(C) 2007 the O.R.V. team";
const char* const kLicence[3] = {
	"A turn-based strategy game of planetary conquest: explore the planet, mine its metal, oil "
	"and gold, build bases, research and fight for it.",
	"Play it alone, in hot seat with friends on one computer, or over the network. It comes as "
	"it is, without any warranty.",
	"Every picture, sound and text in it was made by its own team; they are named on the next "
	"page.",
};

/// The dialogs' top-left corner: centred on the configured screen.
int DialogLeft() {
	return gSettings.screen_width / 2 - kDialogWidth / 2;
}

/// The dialogs' top edge.
int DialogTop() {
	return gSettings.screen_height / 2 - kDialogHeight / 2;
}

/// The box moved onto the screen as an SDL rectangle.
SDL_Rect ScreenRect(const Box& box) {
	return {Sint16(DialogLeft() + box.x), Sint16(DialogTop() + box.y), Uint16(box.w), Uint16(box.h)};
}

/// Hit test; with edges the right and bottom edge count as inside (the yes/no and number
/// dialogs), without them they do not (the OK dialog and the about box).
bool Inside(const Box& box, int x, int y, bool edges) {
	const int left = DialogLeft() + box.x;
	const int top = DialogTop() + box.y;
	if (x < left || y < top) return false;
	if (edges) return x <= left + box.w && y <= top + box.h;
	return x < left + box.w && y < top + box.h;
}

/// A dialog's own picture surface; always 32 bits, as the picture reader writes them.
SDL_Surface* MakeDialogSurface() {
	return SDL_CreateRGBSurface(SDL_SWSURFACE, kDialogWidth, kDialogHeight, 32, 0, 0, 0, 0);
}

/// The dialog picture loaded into a surface of its own when the test file exists; an
/// empty (black) box otherwise.
SDL_Surface* LoadDialogPicture(const char* picture) {
	SDL_Surface* surface = MakeDialogSurface();
	if (surface && FileExists(kPictureTest)) LoadPcxInto(picture, surface);
	return surface;
}

/// Copies a surface to the dialog's place in the back buffer.
void BlitToDialog(SDL_Surface* picture) {
	if (!picture) return;
	SDL_Rect target = {Sint16(DialogLeft()), Sint16(DialogTop()), 0, 0};
	SDL_BlitSurface(picture, nullptr, gBuffer, &target);
}

/// Repaints one box of the back buffer from the dialog picture.
void RepaintFromPicture(SDL_Surface* picture, const Box& box) {
	if (!picture) return;
	SDL_Rect source = {Sint16(box.x), Sint16(box.y), Uint16(box.w), Uint16(box.h)};
	SDL_Rect target = ScreenRect(box);
	SDL_BlitSurface(picture, &source, gBuffer, &target);
}

/// A dialog button in its box.
void DrawButtonAt(const Box& box, const std::string& label, bool pressed) {
	DrawDialogButton(label, DialogLeft() + box.x, DialogTop() + box.y, pressed);
}

/// Text word-wrapped into the width of its box, in the normal font.
void DrawTextBlock(const Box& box, const std::string& text) {
	SDL_Rect rect = ScreenRect(box);
	gFontSet->ShowTextAsBlock(rect, text, FONT_NORMAL, gBuffer);
}

/// Every action that ends a dialog and every accepted arrow click sounds the same.
void PlayDialogSound() {
	PlaySound(gSounds.HudButton);
}

/// The dialogs' pointer state: the previous position starts at (0, 0), so a cursor resting
/// there is not drawn until it moves, and a button already down counts as a press.
MenuInput DialogInput() {
	MenuInput input;
	input.last_x = 0;
	input.last_y = 0;
	return input;
}

/// A press in this pass with the pointer on the box.
bool PressedIn(const MenuInput& input, const Box& box, bool edges) {
	return input.Pressed() && Inside(box, input.x, input.y, edges);
}

/// The yes/no dialog's loop; true for Yes.
bool RunYesNoLoop() {
	MenuInput input = DialogInput();
	for (;;) {
		if (gGame) {
			gGame->engine->Run();
			gGame->UpdateTimers();
		}
		PumpEvents();
		input.Read();
		const bool yes = PressedIn(input, kYesButton, true);
		if (yes || PressedIn(input, kNoButton, true)) {
			PlayDialogSound();
			const std::string label = gLanguagePack.Translate(yes ? "Text~Button~Yes" : "Text~Button~No");
			DrawButtonAt(yes ? kYesButton : kNoButton, label, true);
			PresentWithCursor();
			return yes;
		}
		input.Remember();
	}
}

/// The OK dialog's loop: ends on a press inside OK or on Return let go.
void RunOkLoop() {
	MenuInput input = DialogInput();
	bool return_was_down = false;
	for (;;) {
		PumpEvents();
		const bool return_down = GetKeyState()[SDLK_RETURN] != 0;
		input.Read();
		if (PressedIn(input, kOkButton, false) || (return_was_down && !return_down)) return;
		return_was_down = return_down;
		input.Remember();
	}
}

/// The number field shows value.
void DrawNumberField(SDL_Surface* picture, int value) {
	RepaintFromPicture(picture, kNumberField);
	SDL_Rect rect = ScreenRect(kNumberField);
	gFontSet->ShowTextAtRect(rect, IntToString(value), FONT_NORMAL, gBuffer);
}

/// The number one arrow click makes of the field's value: up adds one up to the limit,
/// down takes one away down to 1; a refused step is logged instead of sounded.
int StepNumber(int value, bool up, int limit) {
	if (up) {
		if (value + 1 > limit) {
			LogWriteText("Numberlimit exceeded", LOG_WARNING);
			return value;
		}
		PlayDialogSound();
		return value + 1;
	}
	if (value > 1) {
		PlayDialogSound();
		return value - 1;
	}
	LogWriteText("Negative numbers not allowed", LOG_WARNING);
	return value;
}

/// The number dialog's loop of arrow clicks until OK; the value chosen.
int RunNumberLoop(SDL_Surface* picture, const std::string& label, int limit, int value) {
	MenuInput input = DialogInput();
	for (;;) {
		PumpEvents();
		input.Read();
		if (PressedIn(input, kOkButton, true)) {
			PlayDialogSound();
			DrawButtonAt(kOkButton, label, true);
			PresentWithCursor();
			return value;
		}
		const bool up = PressedIn(input, kUpArrow, true);
		if (up || PressedIn(input, kDownArrow, true)) {
			value = StepNumber(value, up, limit);
			DrawNumberField(picture, value);
			PresentScreen();
		}
		input.Remember();
	}
}

/// The centred line of the about box's title area: 0 the first, 1 the second.
void DrawTitleLine(int line, const std::string& text) {
	const int h = gFontSet->GetFontHeight(FONT_NORMAL);
	gFontSet->ShowTextCentered(DialogLeft() + kDialogWidth / 2, DialogTop() + 30 + line * h, text, FONT_NORMAL, gBuffer);
}

/// The about box's page text box, below the title lines.
Box AboutTextBox() {
	return {35, 3 * gFontSet->GetFontHeight(FONT_NORMAL) + 30, 232, 142};
}

/// Draws one page of the about box over its picture: 0..2 the licence paragraphs, 3 the
/// authors. The first and the last page mark their outward arrow inactive.
void DrawAboutPage(SDL_Surface* picture, int page, const std::string& authors) {
	RepaintFromPicture(picture, kAboutInner);
	DrawTitleLine(0, kProductLine);
	DrawTitleLine(1, page == 3 ? "AUTHORS:" : kRightsLine);
	DrawButtonAt(kOkButton, gLanguagePack.Translate("Text~Button~OK"), false);
	if (page == 0) DrawScrollArrow(gBuffer, ScreenRect(kUpArrow), 0);
	if (page == 3) {
		DrawScrollArrow(gBuffer, ScreenRect(kDownArrow), 1);
		SDL_Rect rect = ScreenRect(AboutTextBox());
		gFontSet->ShowTextAtRect(rect, authors, FONT_SMALL_WHITE, gBuffer);
		return;
	}
	DrawTextBlock(AboutTextBox(), kLicence[page]);
}

/// The about box's loop of page turns until OK.
void RunAboutLoop(SDL_Surface* picture, const std::string& authors) {
	MenuInput input = DialogInput();
	int page = 0;
	for (;;) {
		PumpEvents();
		input.Read();
		if (PressedIn(input, kOkButton, false)) {
			PlayDialogSound();
			DrawButtonAt(kOkButton, gLanguagePack.Translate("Text~Button~OK"), true);
			PresentWithCursor();
			Delay(kAboutPauseMs);
			return;
		}
		const bool up = PressedIn(input, kUpArrow, false);
		if (up || PressedIn(input, kDownArrow, false)) {
			const int next = page + (up ? -1 : 1);
			if (next < 0 || next > 3) {
				LogWriteText("Invalid index - can't show text in dialog", LOG_WARNING);
			} else {
				page = next;
				PlayDialogSound();
			}
			DrawAboutPage(picture, page, authors);
			PresentWithCursor();
		}
		input.Remember();
	}
}

}  // namespace

bool ShowYesNoDialog(const std::string& text) {
	gMouse->SetCursor(CURSOR_HAND);
	if (gGame) gGame->DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) {
		SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	}
	LoadPcxInto(gGraphics.dialog2_path, gGraphics.dialog);
	BlitToDialog(gGraphics.dialog);
	DrawButtonAt(kYesButton, gLanguagePack.Translate("Text~Button~Yes"), false);
	DrawButtonAt(kNoButton, gLanguagePack.Translate("Text~Button~No"), false);
	DrawTextBlock(kTextBox, text);
	PresentWithCursor();
	const bool yes = RunYesNoLoop();
	LoadPcxInto(gGraphics.dialog_path, gGraphics.dialog);
	if (gGame) gGame->map_dirty = true;
	return yes;
}

/// A copy of what the back buffer holds where the dialogs are drawn.
static SDL_Surface* CopyUnderDialog() {
	SDL_Surface* const under = MakeDialogSurface();
	if (!under) return nullptr;
	SDL_Rect source = {Sint16(DialogLeft()), Sint16(DialogTop()), Uint16(kDialogWidth), Uint16(kDialogHeight)};
	SDL_BlitSurface(gBuffer, &source, under, nullptr);
	return under;
}

void ShowOkDialog(const std::string& text, bool restore) {
	SDL_Surface* const picture = LoadDialogPicture(kOkPicture);
	SDL_Surface* const under = CopyUnderDialog();
	gMouse->SetCursor(CURSOR_HAND);
	const std::string label = gLanguagePack.Translate("Text~Button~OK");
	BlitToDialog(picture);
	DrawTextBlock(kTextBox, text);
	DrawButtonAt(kOkButton, label, false);
	PresentWithCursor();
	Delay(kOkPauseMs);
	RunOkLoop();
	PlayDialogSound();
	DrawButtonAt(kOkButton, label, true);
	PresentScreen();
	Delay(kOkPauseMs);
	gMouse->Draw(false, gScreen);
	DrawButtonAt(kOkButton, label, false);
	PresentScreen();
	if (restore) {
		BlitToDialog(under);
		PresentScreen();
	}
	SDL_FreeSurface(under);
	SDL_FreeSurface(picture);
}

int ShowNumberDialog(const std::string& text, int limit, int start) {
	if (limit < 0 || start < 0) {
		LogWriteText("Can't ask for negative numbers in number dialog", LOG_WARNING);
		return -1;
	}
	if (start > limit) {
		LogWriteText("Got default value bigger than maximum value", LOG_WARNING);
		start = limit;
	}
	int value = start;
	SDL_Surface* const picture = LoadDialogPicture(kNumberPicture);
	const std::string label = gLanguagePack.Translate("Text~Button~OK");
	BlitToDialog(picture);
	DrawButtonAt(kOkButton, label, false);
	DrawTextBlock(kNumberTextBox, text);
	DrawNumberField(picture, value);
	PresentWithCursor();
	value = RunNumberLoop(picture, label, limit, value);
	SDL_FreeSurface(picture);
	return value;
}

void DrawScrollArrow(SDL_Surface* surface, const SDL_Rect& rect, int type) {
	if (!surface) {
		LogWriteText("Invalid surface - can't apply gfx arrow", LOG_WARNING);
		return;
	}
	if (type != 0 && type != 1) {
		LogWriteText("Invalid arrow type - can't serve here", LOG_WARNING);
		type = 0;
	}
	SDL_Rect source = {Sint16(type == 0 ? 230 : 249), 151, 18, 17};
	SDL_Rect target = {rect.x, rect.y, 0, 0};
	if (gGraphics.hud_stuff) SDL_BlitSurface(gGraphics.hud_stuff, &source, surface, &target);
}

void ShowAboutDialog() {
	const std::string authors = ReadAuthorsText();
	gMouse->SetCursor(CURSOR_HAND);
	SDL_BlitSurface(gScreen, nullptr, gBuffer, nullptr);
	SDL_Surface* picture = MakeDialogSurface();
	if (picture && FileExists(kAboutPicture)) LoadPcxInto(kAboutPicture, picture);
	BlitToDialog(picture);
	DrawAboutPage(picture, 0, authors);
	PresentWithCursor();
	RunAboutLoop(picture, authors);
	SDL_FreeSurface(picture);
}
