#pragma once
// The four bitmap fonts of the game and their ISO-8859-1 overlays.

#include "interface/bitmap_font.h"

class Output;

/// The generated fonts, measured, for labels baked into other pictures.
struct Fonts {
	BitmapFont normal, big, gold, small;
	bool ok = false;
};

/// Rasterises the fonts, writes "fonts/..." and returns them.
Fonts MakeFonts(Output& out);
/// The small font alone, not written anywhere: captions of the contact sheets.
BitmapFont CaptionFont();
