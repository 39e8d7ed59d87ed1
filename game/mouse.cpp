#include "game/mouse.h"

Mouse::Mouse() {}

Mouse::~Mouse() {
	if (!background) return;
	SDL_FreeSurface(background);
	SDL_FreeSurface(cursor);
}
