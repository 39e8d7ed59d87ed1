#include "menus/main_menu.h"

#include "core/frontend.h"
#include "core/startup.h"

// Until the menu's screens exist, the main menu shows the empty game window and waits for
// Escape or a close request, so the program can be left as a player expects.
void RunMainMenu() {
	for (;;) {
		SDL_Event event;
		while (PollEvent(&event)) {
			if (event.type == SDL_QUIT) return;
		}
		if (GetKeyState()[SDLK_ESCAPE]) return;
		PresentScreen();
		Delay(10);
	}
}
