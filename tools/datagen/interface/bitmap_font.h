#pragma once
// A font sheet (16 x 16 glyph cells on magenta) measured and drawn the way the game does,
// so labels baked into pictures look exactly like the game's own texts.

#include <string>

#include "image.h"

class BitmapFont {
public:
	BitmapFont() = default;
	/// Measures the sheet; small fonts are drawn upper-case with one extra pixel per glyph.
	BitmapFont(const Image& sheet, Rgb shadow, bool small);

	int Height() const { return cell_h; }
	int TextWidth(const std::string& text) const;
	/// Draws text with its top-left corner at (x, y). A tint other than magenta recolours
	/// the letters and keeps their shadow.
	void Draw(Image& dst, int x, int y, const std::string& text, Rgb tint = kMagenta) const;
	/// Draws text centred on cx (the game's integer halving).
	void DrawCentred(Image& dst, int cx, int y, const std::string& text, Rgb tint = kMagenta) const;

private:
	struct Cell {
		int x = 0, y = 0, w = 0;
	};
	unsigned char Fold(unsigned char c) const;

	Image sheet;
	Rgb shadow;
	bool small = false;
	int cell_w = 0, cell_h = 0;
	Cell cells[256];
};
