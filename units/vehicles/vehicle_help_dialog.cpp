// The unit information page: the vehicle type's picture, description and values over the
// running game, until the player lets go of Done.
#include "units/vehicles/vehicle.h"

#include <SDL.h>

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/pcx_reader.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"
#include "world/engine.h"
#include "world/player.h"

namespace {

const char* const kHelpScreen = "gfx\\help_screen.pcx";

/// The Done button's place on the page, and the area that answers the mouse (it reaches
/// beyond the drawn button).
const int kDoneX = 474;
const int kDoneY = 452;
const int kDoneAreaW = 150;
const int kDoneAreaH = 29;

/// The page's background: the help screen picture, black where it is missing.
void DrawBackground(int x0, int y0) {
	SDL_Surface* const page = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, gBuffer->format->BitsPerPixel,
		gBuffer->format->Rmask, gBuffer->format->Gmask, gBuffer->format->Bmask, 0);
	if (!page) return;
	SDL_FillRect(page, nullptr, 0);
	const std::string path = NativePath(kHelpScreen);
	if (FileExists(path)) LoadPcxInto(path, page);
	SDL_SetColorKey(page, 0, 0);
	SDL_Rect to = {Sint16(x0), Sint16(y0), 640, 480};
	SDL_BlitSurface(page, nullptr, gBuffer, &to);
	SDL_FreeSurface(page);
}

/// Is the vehicle still one of a player's; only its address is compared, since the game
/// may have destroyed it under the page.
bool InGame(const Vehicle* vehicle) {
	if (!gGame) return true;
	for (int i = 0; i < gGame->players.count; i++) {
		for (const Vehicle* v = gGame->players[i]->vehicles; v; v = v->next) {
			if (v == vehicle) return true;
		}
	}
	return false;
}

void DrawDone(int x0, int y0, bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Done"), pressed, x0 + kDoneX, y0 + kDoneY, gBuffer);
}

}  // namespace

void Vehicle::ShowHelp() {
	if (!gBuffer || !gMouse) return;
	const int x0 = gSettings.screen_width / 2 - 320;
	const int y0 = gSettings.screen_height / 2 - 240;
	PlaySound(gSounds.HudButton);
	gMouse->SetCursor(CURSOR_HAND);
	gMouse->Draw(false, gBuffer);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	DrawBackground(x0, y0);
	if (typ && typ->info) {
		SDL_Rect to = {Sint16(x0 + 11), Sint16(y0 + 13), 0, 0};
		SDL_BlitSurface(typ->info, nullptr, gBuffer, &to);
	}
	if (gFontSet) {
		gFontSet->ShowTextCentered(x0 + 327 + 80, y0 + 11, gLanguagePack.Translate("Text~Title~Unitinfo"), FONT_NORMAL,
			gBuffer);
		SDL_Rect box = {Sint16(x0 + 349), Sint16(y0 + 66), 277, 181};
		if (typ) gFontSet->ShowTextAsBlock(box, typ->text, FONT_NORMAL, gBuffer);
	}
	ShowBigDetails();
	DrawDone(x0, y0, false);
	// The cursor's background comes from the page: the one saved above is the game's.
	PresentWithCursor();

	// The game goes on under the page; should it take this vehicle away or its selection,
	// the page closes without looking at it again. The help cursor also opens it for
	// vehicles that are not selected.
	const bool was_selected = gGame && gGame->selected_vehicle == this;
	MenuInput input;
	bool shown_pressed = false;
	for (;;) {
		if (gGame) {
			gGame->engine->Run();
			gGame->UpdateTimers();
			if ((was_selected && gGame->selected_vehicle != this) || !InGame(this)) return;
		}
		PumpEvents();
		input.Read();
		const bool inside = input.x >= x0 + kDoneX && input.x < x0 + kDoneX + kDoneAreaW && input.y >= y0 + kDoneY &&
		                    input.y < y0 + kDoneY + kDoneAreaH;
		if (inside && input.buttons != 0 && !shown_pressed) {
			PlaySound(gSounds.MenuButton);
			DrawDone(x0, y0, true);
			PresentWithCursor();
			shown_pressed = true;
		} else if (inside && input.buttons == 0 && input.last_buttons != 0) {
			return;
		} else if (!inside && shown_pressed) {
			DrawDone(x0, y0, false);
			PresentWithCursor();
			shown_pressed = false;
		}
		input.Remember();
	}
}
