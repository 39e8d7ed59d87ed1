#pragma once
// The game's bitmap fonts: every text on screen is drawn through the one FontSet, gFontSet.
//
// A font picture holds 256 glyphs in a 16 x 16 grid, one cell per 8-bit character code, on a
// magenta background. The glyphs of the codes 160..255 differ between the ISO-8859 parts, so
// the part the configured language needs is laid over the lower six rows of each picture.
// Texts are 8-bit strings in that character set: a character's code is its glyph index.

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

/// Where each glyph lies in its font picture, indexed by character code.
struct GlyphTable {
	SDL_Rect rects[256];
};

class FontSet {
public:
	/// Loads the four font pictures with the configured language's overlays, makes the
	/// coloured small fonts and measures every glyph.
	FontSet();
	~FontSet();
	FontSet(const FontSet&) = delete;
	FontSet& operator=(const FontSet&) = delete;

	/// Selects the surface and glyph table of a type; a repeated type costs nothing.
	void SetFontType(int type);
	/// The cell height of the type's font (12 normal, 16 big, 8 small); selects the type.
	int GetFontHeight(int type);
	/// x = y = 0 and the text's width and height; selects the type.
	SDL_Rect GetTextSize(const std::string& text, int type);
	/// The width GetTextSize gives.
	int GetTextLen(const std::string& text, int type);
	/// Draws text with its top-left corner at (x, y).
	void ShowText(int x, int y, const std::string& text, int type, SDL_Surface* surface);
	/// ShowText at the rectangle's corner; its size is not used.
	void ShowTextAtRect(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface);
	/// ShowText horizontally centred on x; always 0.
	int ShowTextCentered(int x, int y, const std::string& text, int type, SDL_Surface* surface);
	/// Draws the text's paragraphs word-wrapped to the rectangle's width, one below the
	/// other from its corner; the height is not a limit.
	void ShowTextAsBlock(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface);
	/// Draws one paragraph word-wrapped to the rectangle's width; the y below its last line.
	int ShowParagraph(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface);
	/// The configured language code as a number 0..44 (0 for every unknown code), also
	/// kept in language.
	int GetLanguageNumber();
	/// The ISO-8859 part 1..5 a language number needs.
	int GetCharsetPart(int number) const;
	/// Measures the 256 glyphs of a font picture into current_glyphs.
	void BuildGlyphTable(SDL_Surface* font);

	/// The selected table (read by the tests and by code that lays out glyph by glyph).
	const GlyphTable& CurrentGlyphs() const { return current_glyphs; }
	/// The surface a type draws from; null when it could not be made.
	SDL_Surface* FontSurface(int type) const;

private:
	/// Loads a base picture with its overlay and measures it into table.
	SDL_Surface* LoadFont(const std::string& name, int overlay_y, int part, GlyphTable& table);
	/// Makes the three coloured copies of the small font.
	void MakeColouredSmallFonts();
	/// Width and height of a text as GetTextSize measures it, without 16-bit limits.
	void MeasureText(const std::string& text, int type, int& width, int& height);
	/// ShowParagraph from a y that may lie beyond the rectangle's 16-bit range.
	int ShowParagraphAt(int x, int y, int width, std::string text, int type, SDL_Surface* surface);
	/// The cell height of the selected font.
	int CellHeight() const;

	int language = 0;
	SDL_Surface* current_surface = nullptr;
	SDL_Surface* normal = nullptr;
	SDL_Surface* big = nullptr;
	SDL_Surface* big_gold = nullptr;
	SDL_Surface* small = nullptr;
	SDL_Surface* small_red = nullptr;
	SDL_Surface* small_green = nullptr;
	SDL_Surface* small_yellow = nullptr;
	GlyphTable current_glyphs = {};
	GlyphTable normal_glyphs = {};
	GlyphTable big_glyphs = {};
	GlyphTable big_gold_glyphs = {};
	GlyphTable small_glyphs = {};
	int font_type = -1;
};

extern FontSet* gFontSet;
