#include "menus/main_menu.h"

#include "core/frontend.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/dialogs.h"
#include "menus/menu_input.h"
#include "menus/multi_player_menu.h"
#include "menus/single_player_menu.h"

namespace {

/// The main menu's buttons, in the order they are handled.
enum MainButton {
	MAIN_SINGLE_PLAYER,
	MAIN_MULTI_PLAYER,
	MAIN_ABOUT,
	MAIN_EXIT,
	MAIN_BUTTON_COUNT,
};

/// The whole main menu again after a screen it opened has returned.
void RedrawMainMenu() {
	DrawMenuBackground(true);
	PresentWithCursor();
}

}  // namespace

void RunMainMenu() {
	PlayMusic(gSettings.music_path + "\\" + "main.ogg");
	RedrawMainMenu();
	MenuButton buttons[MAIN_BUTTON_COUNT] = {
		{"Text~Button~Single_Player", -50},
		{"Text~Button~Multi_Player", -15},
		{"Text~Button~Mani", 90},
		{"Text~Button~Exit", 125},
	};
	MenuInput input;
	// Escape ends the menu only once it has been up since the last sub-menu returned, so
	// an Escape that left a sub-menu does not end the program as well.
	bool escape_ready = true;
	for (;;) {
		PumpEvents();
		Uint8* const keys = GetKeyState();
		if (keys[SDLK_ESCAPE] && escape_ready) break;
		if (!keys[SDLK_ESCAPE]) escape_ready = true;
		input.Read();
		ReadTextInput(keys);
		UpdateMenuPicture(input);
		if (buttons[MAIN_SINGLE_PLAYER].Update(input)) {
			RunSinglePlayerMenu();
			RedrawMainMenu();
			buttons[MAIN_SINGLE_PLAYER].held = false;
			escape_ready = false;
		}
		if (buttons[MAIN_MULTI_PLAYER].Update(input)) {
			RunMultiPlayerMenu();
			RedrawMainMenu();
			buttons[MAIN_MULTI_PLAYER].held = false;
			escape_ready = false;
		}
		if (buttons[MAIN_ABOUT].Update(input)) {
			gMouse->Draw(false, gScreen);
			ShowAboutDialog();
			RedrawMainMenu();
			buttons[MAIN_ABOUT].held = false;
		}
		if (buttons[MAIN_EXIT].Update(input)) break;
		input.Remember();
	}
	ResetShadowSurface();
	StopMusic();
}
