#include "game/unit_panel.h"

// The status line belongs to the game screen, which does not run yet.
void UpdateStatusLine(bool) {}
