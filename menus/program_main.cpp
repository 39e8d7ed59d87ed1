#include "menus/program_main.h"

#include "core/frontend.h"
#include "core/startup.h"
#include "game/mouse.h"
#include "game/round_wait.h"
#include "menus/main_menu.h"

namespace {

/// The end of the program, as the main menu's Exit leads to it: the cursor goes before Quit
/// frees the screen. Nothing is saved on the way.
[[noreturn]] void EndProgram() {
	SetQuitHandler(nullptr);
	delete gMouse;
	gMouse = nullptr;
	Quit();
}

}  // namespace

// The start-up knows nothing of the screens above it: the window gets its cursor and the
// rules their screens here. From here on the window's close button and SIGTERM (SDL's quit
// event) end the program from whatever screen sees them, at its next pass.
int Main() {
	if (StartUp() == -1) return -1;
	gMouse = new Mouse();
	InstallRoundWaitScreen();
	SetQuitHandler(EndProgram);
	RunMainMenu();
	EndProgram();
}
