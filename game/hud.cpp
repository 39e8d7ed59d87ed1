#include "game/hud.h"

// Scrolling and its clamp come with the HUD's buttons; until then the view stays where the
// caller put it.
void Hud::DoScroll(int) {}

// The HUD surface comes with the game screen; the button's state is what the game reads.
void Hud::DrawEndButton(bool pressed) {
	end_pressed = pressed;
}

// The round is drawn with the HUD's counters.
void Hud::DrawRound() {}
