#include "menus/program_main.h"

#include "core/startup.h"
#include "game/mouse.h"
#include "game/round_wait.h"
#include "menus/main_menu.h"

// The start-up knows nothing of the screens above it: the window gets its cursor and the
// rules their screens here, the cursor goes before Quit frees the screen.
int Main() {
	if (StartUp() == -1) return -1;
	gMouse = new Mouse();
	InstallRoundWaitScreen();
	RunMainMenu();
	delete gMouse;
	gMouse = nullptr;
	Quit();
}
