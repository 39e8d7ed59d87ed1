#pragma once
// The game's bitmap fonts: every text on screen is drawn through the one FontSet, gFontSet.

#include <string>

#include <SDL.h>

enum FontType {
	FONT_NORMAL = 0,
	FONT_BIG = 1,
	FONT_BIG_GOLD = 2,
	FONT_SMALL_WHITE = 3,
	FONT_SMALL_RED = 4,
	FONT_SMALL_GREEN = 5,
	FONT_SMALL_YELLOW = 6,
};

class FontSet {
public:
	FontSet();
	~FontSet();
	FontSet(const FontSet&) = delete;
	FontSet& operator=(const FontSet&) = delete;

	/// The cell height of the type's font.
	int GetFontHeight(int type);
	/// Draws text with its top-left corner at (x, y).
	void ShowText(int x, int y, const std::string& text, int type, SDL_Surface* surface);
};

extern FontSet* gFontSet;
