// The small controls the building and vehicle dialogs share.
#include "menus/dialog_controls.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/utilities.h"
#include "menus/button_drawers.h"
#include "menus/menu_input.h"

namespace {

// Draws dialog parts into gBuffer and prepares what lists show: icon surfaces and names broken to
// a column's width. Drawing and presenting are separate steps; of these functions, just the
// button's Follow presents, and it does so when its look changes. DrawListName takes its line
// breaks from ListNameLines, so measuring and drawing use the same small font.
const Uint32 kIconKey = 0xFF00FF;
const int kIconSize = 32;

}  // namespace

void SmallButton::Draw(bool pressed) const {
	DrawSmallButton(gLanguagePack.Translate(key), pressed, x, y, gBuffer);
}

// A release counts when buttons is 0 now but last_buttons was not, so the caller must store each
// pass's state before the next read. A press begun elsewhere and dragged here counts too. On
// release it returns before redrawing, leaving held set.
bool SmallButton::Follow(const MenuInput& input) {
	const bool over = Contains(input.x, input.y);
	if (over && input.buttons == 0 && input.last_buttons != 0) return true;
	const bool show = over && input.buttons != 0;
	if (show != held) {
		held = show;
		Draw(show);
		PresentWithCursor();
	}
	return false;
}

void DrawHudPiece(int from_x, int from_y, int x, int y) {
	if (!gGraphics.hud_stuff || !gBuffer) return;
	SDL_Rect from = {Sint16(from_x), Sint16(from_y), 18, 17};
	SDL_Rect to = {Sint16(x), Sint16(y), 18, 17};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, gBuffer, &to);
}

void DrawCornerMarks(int x, int y, int size, int mark, Uint32 colour) {
	if (!gBuffer) return;
	const int r = x + size - 1;
	const int b = y + size - 1;
	const Uint16 m = Uint16(mark);
	// r and b are the last column and row inside the square: x 10, size 32 and mark 4 give r 41,
	// and the right strokes cover 38 to 41.
	const SDL_Rect strokes[8] = {
		{Sint16(x), Sint16(y), m, 1}, {Sint16(r - mark + 1), Sint16(y), m, 1}, {Sint16(x), Sint16(b), m, 1},
		{Sint16(r - mark + 1), Sint16(b), m, 1}, {Sint16(x), Sint16(y), 1, m}, {Sint16(x), Sint16(b - mark + 1), 1, m},
		{Sint16(r), Sint16(y), 1, m}, {Sint16(r), Sint16(b - mark + 1), 1, m},
	};
	for (SDL_Rect stroke : strokes) SDL_FillRect(gBuffer, &stroke, colour);
}

SDL_Surface* MakeUnitIcon(SDL_Surface* picture, int divisor, SDL_Surface* background) {
	if (!picture || divisor <= 0) return nullptr;
	const int w = picture->w / divisor > 0 ? picture->w / divisor : 1;
	const int h = picture->h / divisor > 0 ? picture->h / divisor : 1;
	const int icon_w = w < kIconSize ? w : kIconSize;
	const int icon_h = h < kIconSize ? h : kIconSize;
	SDL_Surface* const shrunk = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0, 0, 0, 0);
	SDL_Surface* const icon = SDL_CreateRGBSurface(SDL_SWSURFACE, icon_w, icon_h, 32, 0, 0, 0, 0);
	if (!shrunk || !icon) {
		if (shrunk) SDL_FreeSurface(shrunk);
		if (icon) SDL_FreeSurface(icon);
		return nullptr;
	}
	ScaleSurfaceWH(picture, shrunk, w, h);
	SDL_SetColorKey(shrunk, SDL_SRCCOLORKEY, kIconKey);
	// Filling with the key first keeps whatever neither background nor picture covers transparent.
	SDL_FillRect(icon, nullptr, kIconKey);
	SDL_SetColorKey(icon, SDL_SRCCOLORKEY, kIconKey);
	if (background) SDL_BlitSurface(background, nullptr, icon, nullptr);
	SDL_Rect source = {0, 0, Uint16(icon_w), Uint16(icon_h)};
	SDL_BlitSurface(shrunk, &source, icon, nullptr);
	SDL_FreeSurface(shrunk);
	return icon;
}

std::vector<std::string> ListNameLines(const std::string& name, int width) {
	if (!gFontSet || gFontSet->GetTextLen(name, FONT_SMALL_WHITE) <= width) return {name};
	// Searches backwards for the longest first part that fits and stops before index 0, so that
	// part is never empty. "Anti-Air Gun" tries "Anti-Air" first, then "Anti-" with "Air Gun". The
	// second part is not measured.
	for (size_t i = name.size(); i-- > 1;) {
		if (name[i] != ' ' && name[i] != '-') continue;
		// A hyphen stays with the first part; a blank goes.
		const std::string first = name.substr(0, name[i] == '-' ? i + 1 : i);
		if (gFontSet->GetTextLen(first, FONT_SMALL_WHITE) <= width) return {first, name.substr(i + 1)};
	}
	return {name};
}

void DrawListName(int x, int y, const std::string& name, int width) {
	if (!gFontSet || !gBuffer) return;
	const std::vector<std::string> lines = ListNameLines(name, width);
	const int height = gFontSet->GetFontHeight(FONT_SMALL_WHITE);
	int line_y = lines.size() > 1 ? y - height / 2 : y;
	for (const std::string& line : lines) {
		gFontSet->ShowText(x, line_y, line, FONT_SMALL_WHITE, gBuffer);
		line_y += height;
	}
}
