#include "menus/multi_player_menu.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/startup.h"
#include "menus/button_drawers.h"
#include "menus/hot_seat.h"
#include "menus/menu_input.h"
#include "menus/saved_game.h"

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
		if (buttons[MULTI_HOT_SEAT_LOAD].Update(input)) return PlaySavedGame(true) ? MULTI_EXIT_RETURN : MULTI_EXIT_AGAIN;
		if (buttons[MULTI_BACK].Update(input)) return MULTI_EXIT_RETURN;
		input.Remember();
	}
}

}  // namespace

void RunMultiPlayerMenu() {
	while (RunMultiPlayerMenuOnce() == MULTI_EXIT_AGAIN) {
	}
}
