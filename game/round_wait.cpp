#include "game/round_wait.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "game/mouse.h"
#include "world/round_wait.h"

namespace {

/// Where the cursor was last drawn during the wait; -1 before the first pass.
int gWaitMouseX = -1;
int gWaitMouseY = -1;

// Keeps the window's events going and the cursor drawn where the pointer is: after the
// position was read, the cursor is drawn again when it moved.
void WaitScreenPass() {
	PumpEvents();
	if (!gMouse) return;
	gMouse->UpdatePos();
	if (gMouse->x == gWaitMouseX && gMouse->y == gWaitMouseY) return;
	gWaitMouseX = gMouse->x;
	gWaitMouseY = gMouse->y;
	if (gBuffer) gMouse->Draw(true, gScreen);
}

// Shows the syncing notice over the map and the waiting cursor; the status line stops
// following the pointer until the wait is over.
void ShowSyncing() {
	if (gBuffer && gFontSet) {
		gFontSet->ShowTextCentered(320, 235, gLanguagePack.Translate("Text~Multiplayer~Network_Syncing"), 1, gBuffer);
		PresentScreen();
	}
	if (!gMouse) return;
	gMouse->update_status_line = false;
	gMouse->SetCursor(CURSOR_HAND);
	if (gScreen) gMouse->Draw(false, gScreen);
}

void EndWait() {
	gWaitMouseX = -1;
	gWaitMouseY = -1;
	if (gMouse) gMouse->update_status_line = true;
}

const RoundWaitScreen kRoundWaitScreen = {WaitScreenPass, ShowSyncing, EndWait};

}  // namespace

void InstallRoundWaitScreen() {
	SetRoundWaitScreen(&kRoundWaitScreen);
}
