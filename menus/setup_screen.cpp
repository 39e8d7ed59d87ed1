/*
 * Pictures are loaded into surfaces the caller keeps, painted whole into gBuffer, and copied back
 * piecewise to erase what was drawn over them.
 */
#include "menus/setup_screen.h"

#include "core/frontend.h"
#include "core/pcx_reader.h"

SDL_Surface* LoadSetupPicture(const std::string& path) {
	// Always 32 bits: the picture reader and the screens' pixel work use 32-bit pixels.
	SDL_Surface* const picture = SDL_CreateRGBSurface(SDL_SWSURFACE, kSetupWidth, kSetupHeight, 32, 0, 0, 0, 0);
	if (picture) LoadPcxInto(path, picture);
	return picture;
}

void DrawSetupBackground(SDL_Surface* picture) {
	if (!gBuffer) return;
	SDL_FillRect(gBuffer, nullptr, 0);
	// Checked after the fill, so a null picture still wipes the previous screen.
	if (!picture) return;
	SDL_Rect target = {0, 0, 0, 0};
	SDL_BlitSurface(picture, nullptr, gBuffer, &target);
}

void RestoreFromPicture(SDL_Surface* picture, int x, int y, int w, int h) {
	if (!picture || !gBuffer) return;
	SDL_Rect source = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	// SDL takes the size from the source rectangle and ignores the target's, hence the zeros.
	SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(picture, &source, gBuffer, &target);
}
