#include "core/font_set.h"

// Stand-in until the bitmap fonts are read: the font pictures are not loaded and texts are
// not drawn; only the cell heights of the four fonts are known.

FontSet::FontSet() {}

FontSet::~FontSet() {}

int FontSet::GetFontHeight(int type) {
	switch (type) {
	case FONT_BIG:
	case FONT_BIG_GOLD: return 16;
	case FONT_SMALL_WHITE:
	case FONT_SMALL_RED:
	case FONT_SMALL_GREEN:
	case FONT_SMALL_YELLOW: return 8;
	default: return 12;
	}
}

void FontSet::ShowText(int, int, const std::string&, int, SDL_Surface*) {}
