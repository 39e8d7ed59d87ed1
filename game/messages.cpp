// The on-map message list: the texts in the top-left corner of the map window, aged and
// drawn on every map redraw. A message goes after 15 seconds, or when the newer ones above
// it already fill 200 pixels.
#include "game/game.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"

/// Ticks of 100 ms a message stays.
static const uint32_t kMessageLifetime = 150;
/// Height of the stack above which older messages go.
static const int kMessageStackHeight = 200;

void Game::DrawMessages() {
	// Newest first: the height of what stays decides whether an older message fits.
	int h = 0;
	for (int i = messages.count - 1; i >= 0; i--) {
		ScreenMessage* const message = messages[i];
		if (message->tick + kMessageLifetime < anim_tick || h > kMessageStackHeight) {
			delete message;
			messages.RemoveAt(i);
			continue;
		}
		h += message->width * 11 / 296 + 14;
	}
	if (messages.count == 0 || !gBuffer) return;
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) {
		SDL_Rect from = {0, 0, 250, Uint16(h + 6)};
		SDL_Rect to = {180, 30, 250, Uint16(h + 6)};
		SDL_BlitSurface(gGraphics.dim_overlay, &from, gBuffer, &to);
	}
	if (!gFontSet) return;
	int y = 34;
	for (int i = 0; i < messages.count; i++) {
		const ScreenMessage* const message = messages[i];
		SDL_Rect rect = {182, Sint16(y), 246, Uint16(h)};
		gFontSet->ShowTextAsBlock(rect, message->text, FONT_NORMAL, gBuffer);
		y += message->width * 11 / 300 + 14;
	}
}
