#include "menus/multi_player_menu.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/startup.h"
#include "game/game.h"
#include "menus/button_drawers.h"
#include "menus/dialogs.h"
#include "menus/hot_seat.h"
#include "menus/load_save_menu.h"
#include "menus/menu_input.h"
#include "world/game_map.h"

namespace {

enum MultiButton {
	MULTI_TCPIP_HOST,
	MULTI_TCPIP_CLIENT,
	MULTI_HOT_SEAT_NEW,
	MULTI_HOT_SEAT_LOAD,
	MULTI_BACK,
	MULTI_BUTTON_COUNT,
};

/// How one run of the menu ended.
enum MultiExit {
	MULTI_EXIT_RETURN,  ///< back to the main menu
	MULTI_EXIT_AGAIN,   ///< the load screen was left with Back: show the menu afresh
};

/// The background, the title and the buttons, not pressed.
void DrawMultiPlayerMenu(MenuButton* buttons) {
	DrawMenuBackground(false);
	if (gFontSet) {
		gFontSet->ShowTextCentered(gSettings.screen_width / 2, gSettings.screen_height / 2 - 93,
		                           gLanguagePack.Translate("Text~Button~Multi_Player"), FONT_NORMAL, gBuffer);
	}
	for (int i = 0; i < MULTI_BUTTON_COUNT; ++i) buttons[i].Draw(false);
	PresentWithCursor();
}

/// Network play is not built: the pressed button springs back and the notice is shown.
void ShowNotImplemented(MenuButton& button) {
	button.held = false;
	button.Draw(false);
	ShowOkDialog(gLanguagePack.Translate("Text~Error_Messages~INFO_Not_Implemented"), true);
	PresentWithCursor();
}

/// A saved game chosen on the load screen, played as a hot-seat game; false when the load
/// screen was left with Back.
bool LoadHotSeatGame() {
	if (RunLoadSaveMenu(false) == -1) return false;
	GameMap* const map = new GameMap();
	gGame = new Game(nullptr, map);
	ResetShadowSurface();
	if (!gSaveSelection.empty()) {
		// Whatever mode the save was made in, from here it is played as hot seat.
		gGame->hot_seat = true;
		gGame->Load(gSaveSelection, 0);
	}
	delete gGame;
	gGame = nullptr;
	delete map;
	return true;
}

/// One showing of the menu, until a button or Escape leaves it.
MultiExit RunMultiPlayerMenuOnce() {
	MenuButton buttons[MULTI_BUTTON_COUNT] = {
		{"Text~Button~TCPIP_Host", -50},
		{"Text~Button~TCPIP_Client", -15},
		{"Text~Button~HotSeat_New", 20},
		{"Text~Button~HotSeat_Load", 55},
		{"Text~Button~Back", 125},
	};
	DrawMultiPlayerMenu(buttons);
	MenuInput input;
	for (;;) {
		PumpEvents();
		if (GetKeyState()[SDLK_ESCAPE]) return MULTI_EXIT_RETURN;
		input.Read();
		UpdateMenuPicture(input);
		for (int i = MULTI_TCPIP_HOST; i <= MULTI_TCPIP_CLIENT; ++i) {
			buttons[i].Update(input);
			if (buttons[i].held) ShowNotImplemented(buttons[i]);
		}
		if (buttons[MULTI_HOT_SEAT_NEW].Update(input)) {
			RunHotSeatGame();
			return MULTI_EXIT_RETURN;
		}
		if (buttons[MULTI_HOT_SEAT_LOAD].Update(input)) return LoadHotSeatGame() ? MULTI_EXIT_RETURN : MULTI_EXIT_AGAIN;
		if (buttons[MULTI_BACK].Update(input)) return MULTI_EXIT_RETURN;
		input.Remember();
	}
}

}  // namespace

void RunMultiPlayerMenu() {
	while (RunMultiPlayerMenuOnce() == MULTI_EXIT_AGAIN) {
	}
}
