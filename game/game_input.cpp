// The input pass of the game screen, as far as it reaches the HUD: the exit key with its
// question, the jump to the last positioned message, the end-turn key, scrolling and zoom
// by keys, the HUD toggles by key and by click, the zoom slider and the minimap, the
// command buttons and the edge scrolling with the choice of the map cursor; typing and the
// orders on the map come from game/input_orders.cpp.
#include "game/game.h"

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/key_bindings.h"
#include "core/language_pack.h"
#include "game/held_pace.h"
#include "game/hud.h"
#include "game/input_orders.h"
#include "game/mouse.h"
#include "menus/dialogs.h"
#include "menus/menu_input.h"

/// The mouse button mask of this pass and of the previous one.
int gMouseButtons = 0;
int gMouseButtonsPrev = 0;
/// The toggle key handled last, 0 when none is held: a held key toggles once.
int gLastToggleKey = 0;
/// Set when the end-turn key acted, cleared in the first pass it is up.
bool gEndTurnKeyLatch = false;
/// The dialog passes counted when the input pass last read the mouse buttons.
unsigned gButtonReadsSeen = 0;

namespace {

/// Is the bound key held (an unbound key, 0, never is).
bool Held(const Uint8* keys, int key) {
	return key > 0 && key < SDLK_LAST && keys[key];
}

/// The clocks of the scroll keys (all of them together) and of the two zoom directions.
HeldPace gScrollKeyPace;
HeldPace gZoomInPace;
HeldPace gZoomOutPace;

/// Every scroll key held scrolls in its direction, at the pace of the clock.
void ScrollByKeys(Hud& hud, const Uint8* keys) {
	const struct {
		int key;
		int direction;
	} kScrollKeys[] = {
		{gKeyScroll8a, 8}, {gKeyScroll8b, 8}, {gKeyScroll2a, 2}, {gKeyScroll2b, 2}, {gKeyScroll6a, 6},
		{gKeyScroll6b, 6}, {gKeyScroll4a, 4}, {gKeyScroll4b, 4}, {gKeyScroll7, 7}, {gKeyScroll9, 9},
		{gKeyScroll1, 1}, {gKeyScroll3, 3},
	};
	bool any = false;
	for (const auto& entry : kScrollKeys) any = any || Held(keys, entry.key);
	const int steps = gScrollKeyPace.StepsDue(any, GetTicks());
	for (int step = 0; step < steps; step++) {
		for (const auto& entry : kScrollKeys) {
			if (Held(keys, entry.key)) hud.DoScroll(entry.direction);
		}
	}
}

/// The zoom keys: one zoom step at a time, at the pace of the clock.
void ZoomByKeys(Hud& hud, const Uint8* keys) {
	const Uint32 now = GetTicks();
	const int in = gZoomInPace.StepsDue(Held(keys, gKeyZoomIna) || Held(keys, gKeyZoomInb), now);
	const int out = gZoomOutPace.StepsDue(Held(keys, gKeyZoomOuta) || Held(keys, gKeyZoomOutb), now);
	if (in != out) hud.SetZoom(hud.zoom + in - out);
}

/// The first held toggle key toggles its overlay once until it is let go.
void ToggleByKeys(Hud& hud, const Uint8* keys) {
	const struct {
		int key;
		void (Hud::*set)(bool);
		unsigned char Hud::*byte;
	} kToggleKeys[] = {
		{gKeyFog, &Hud::SetFog, &Hud::fog}, {gKeyGrid, &Hud::SetGrid, &Hud::grid},
		{gKeyScan, &Hud::SetScan, &Hud::scan}, {gKeyRange, &Hud::SetRange, &Hud::range},
		{gKeyAmmo, &Hud::SetAmmo, &Hud::ammo}, {gKeyHitpoints, &Hud::SetHitpoints, &Hud::hitpoints},
		{gKeyColors, &Hud::SetColour, &Hud::colour}, {gKeyStatus, &Hud::SetStatus, &Hud::status},
		{gKeySurvey, &Hud::SetSurvey, &Hud::survey},
	};
	for (const auto& entry : kToggleKeys) {
		if (!Held(keys, entry.key)) continue;
		if (entry.key != gLastToggleKey) {
			(hud.*entry.set)(!(hud.*entry.byte));
			gLastToggleKey = entry.key;
		}
		return;
	}
	gLastToggleKey = 0;
}

/// The dialog passes counted when the input pass looked last, and the spot where the pointer
/// stood when it saw that a dialog had run since; -1 when none is held.
unsigned gDialogReadsSeen = 0;
int gDialogSpotX = -1;
int gDialogSpotY = -1;

/// True while the pointer still rests where a dialog let go of it: the click on the dialog's
/// button was the dialog's, so a button lying in a scroll band does not scroll the map. Once
/// the pointer moves, the edges scroll as always.
bool PointerLeftByDialog() {
	if (!gMouse) return false;
	if (gMenuInputReads != gDialogReadsSeen) {
		gDialogReadsSeen = gMenuInputReads;
		gDialogSpotX = gMouse->x;
		gDialogSpotY = gMouse->y;
	}
	if (gMouse->x == gDialogSpotX && gMouse->y == gDialogSpotY) return true;
	gDialogSpotX = gDialogSpotY = -1;
	return false;
}

}  // namespace

int Game::HandleInput() {
	PumpEvents();
	Uint8* const keys = GetKeyState();

	// No bound keys while a name or a chat line is typed.
	const bool typing = TypeGameText(*this, keys);
	if (!typing && Held(keys, gKeyExit)) {
		if (ShowYesNoDialog(gLanguagePack.Translate("Text~Comp~End_Game"))) {
			DrawMap(false);
			if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
			return -1;
		}
	}
	if (!typing && Held(keys, gKeyJumpToAction) && last_message_x != -1) {
		hud->CentreOnField(last_message_x, last_message_y);
		last_message_x = -1;
	}
	if (!typing && Held(keys, gKeyEndTurn)) {
		if (!gEndTurnKeyLatch && !hud->turn_ended) {
			hud->DrawEndButton(true);
			hud->EndTurn();
			gEndTurnKeyLatch = true;
		}
	} else if (!Held(keys, gKeyEndTurn)) {
		gEndTurnKeyLatch = false;
	}
	if (!typing) {
		OpenChatByKey(*this, keys);
		ScrollByKeys(*hud, keys);
		ZoomByKeys(*hud, keys);
		ToggleByKeys(*hud, keys);
	}

	if (gMouse) {
		gMouse->UpdatePos();
		gMouseButtons = gMouse->GetButtons();
	}
	// A dialog ran since the last look (opened by a key, a menu entry or a click): the
	// button that ended it is still its own, no click on the map.
	if (gMenuInputReads != gButtonReadsSeen) {
		gButtonReadsSeen = gMenuInputReads;
		gMouseButtonsPrev = gMouseButtons;
	}
	HandleMapOrders(*this, keys);
	if (gMouseButtons != 0 && !help_mode) hud->CheckSliderAndMinimapClick();
	hud->CheckButtons();
	hud->CheckScroll(!PointerLeftByDialog());
	gMouseButtonsPrev = gMouseButtons;
	return 0;
}
