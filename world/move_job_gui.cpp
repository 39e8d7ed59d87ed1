// The path arrows of a move job on the map view.
#include "world/move_job.h"

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "game/game.h"
#include "game/hud.h"

// Picks the arrow by colour, direction and zoom size and blits it; without a hud the zoom counts
// as 64. The rectangle is copied because SDL_BlitSurface writes the clipped position back.
void MoveJob::DrawPath(const SDL_Rect& from, const SDL_Rect& to, bool beyond_turn) {
	const int direction = PathArrowDirection(from, to);
	const int size = PathArrowIndex(gGame && gGame->hud ? gGame->hud->zoom : 64);
	if (direction < 0 || size < 0 || !gBuffer) return;
	SDL_Surface* const arrow = gPathArrows[beyond_turn ? ARROW_BLUE : ARROW_GREEN][direction][size];
	if (!arrow) return;
	SDL_Rect target = from;
	SDL_BlitSurface(arrow, nullptr, gBuffer, &target);
}
