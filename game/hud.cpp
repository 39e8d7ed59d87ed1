#include "game/hud.h"

// Scrolling and its clamp come with the HUD's buttons; until then the view stays where the
// caller put it.
void Hud::DoScroll(int) {}
