#include "game/unit_panel.h"

#include <SDL.h>

#include "core/graphics_loader.h"

// The status line belongs to the game screen, which does not run yet.
void UpdateStatusLine(bool) {}

void ClearUnitName() {
	if (!gGraphics.hud_stuff || !gGraphics.hud) return;
	SDL_Rect from = {0, 215, 155, 48};
	SDL_Rect to = {8, 171, 155, 48};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, gGraphics.hud, &to);
}
