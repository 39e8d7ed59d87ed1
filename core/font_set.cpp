#include "core/font_set.h"

#include <cctype>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/utilities.h"

namespace {

/// The language codes in the order of their numbers; a code's index is its number.
const char* const kLanguageCodes[] = {
	"ENG", "GER", "ALB", "DAN", "FAO", "FIN", "FRA", "FRE", "GLE", "ICE", "ISL", "ITA", "CAT", "DUT", "NLD",
	"NNO", "NOB", "POR", "SWE", "SPA", "HRV", "SCR", "POL", "RON", "RUM", "SLK", "SLO", "SLV", "CES", "CZE",
	"HUN", "EPO", "GLG", "MLT", "TUR", "EST", "LAV", "LIT", "BUL", "MAK", "MKD", "RUS", "SCC", "SRP", "UKR",
};

const int kGridSize = 16;

/// Where each font's overlay begins: its base picture's expected height minus six glyph rows,
/// so the overlay covers the codes 160..255.
const int kNormalOverlayY = 120;
const int kSmallOverlayY = 80;
const int kBigOverlayY = 160;

/// The small font's letter colour, the one colour the coloured copies replace.
const Uint8 kLetterRgb[3] = {0xF0, 0xD8, 0xB8};

/// True for the small fonts, which are drawn in capitals with a pixel between glyphs.
bool IsSmallType(int type) {
	return type >= FONT_SMALL_WHITE && type <= FONT_SMALL_YELLOW;
}

/// The glyph a character is drawn with; lookups go through unsigned char so that the
/// codes 128..255 index the upper half of the table.
unsigned char GlyphCode(char c, bool capitals) {
	const unsigned char code = static_cast<unsigned char>(c);
	return capitals && code >= 'a' && code <= 'z' ? static_cast<unsigned char>(code - 32) : code;
}

/// The colour bits of a pixel value; the spare byte of a 32-bit pixel may hold anything
/// after a blit, so it never decides whether a pixel is background.
Uint32 ColourMask(const SDL_PixelFormat* format) {
	const Uint32 mask = format->Rmask | format->Gmask | format->Bmask;
	return mask ? mask : 0xFFFFFFFFu;
}

/// One pixel of a locked surface of any depth, rows addressed by pitch.
Uint32 ReadPixel(const SDL_Surface* surface, int x, int y) {
	const Uint8* p = static_cast<const Uint8*>(surface->pixels) + size_t(y) * surface->pitch +
		size_t(x) * surface->format->BytesPerPixel;
	switch (surface->format->BytesPerPixel) {
	case 1: return *p;
	case 2: return *reinterpret_cast<const Uint16*>(p);
	case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
		return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
#else
		return Uint32(p[2]) | Uint32(p[1]) << 8 | Uint32(p[0]) << 16;
#endif
	default: return *reinterpret_cast<const Uint32*>(p);
	}
}

/// True when the column x of the cell rows y .. y + height - 1 holds a letter pixel.
bool ColumnHasInk(const SDL_Surface* font, int x, int y, int height, Uint32 background, Uint32 mask) {
	for (int row = y; row < y + height; ++row) {
		if ((ReadPixel(font, x, row) & mask) != background) return true;
	}
	return false;
}

/// The glyph of the cell at (x, y): from its first to its last column with ink, or the
/// whole cell when it has none (the blank and the codes without a glyph).
SDL_Rect MeasureCell(const SDL_Surface* font, int x, int y, int w, int h, Uint32 background, Uint32 mask) {
	SDL_Rect glyph = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	for (int left = x; left < x + w; ++left) {
		if (!ColumnHasInk(font, left, y, h, background, mask)) continue;
		int right = x + w - 1;
		while (!ColumnHasInk(font, right, y, h, background, mask)) --right;
		glyph.x = Sint16(left);
		glyph.w = Uint16(right - left + 1);
		break;
	}
	return glyph;
}

/// True when a pen position can be handed to SDL's 16-bit rectangles.
bool FitsRect(int x, int y) {
	return x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
}

/// The cell height of a font whose picture is missing, so that layouts keep their shape.
int NominalCellHeight(int type) {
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

/// Texts from the language files write their line breaks as backslash + 'n', and blanks
/// may come in runs: both are made plain before a block is wrapped.
std::string NormaliseBlock(const std::string& text) {
	std::string plain;
	plain.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
			plain += '\n';
			++i;
		} else if (text[i] != ' ' || plain.empty() || plain.back() != ' ') {
			plain += text[i];
		}
	}
	return plain;
}

/// Takes the next line off a paragraph: the text up to the blank at fits (the blank is
/// dropped), or, when not even the first word fits (fits 0), the first half of the text
/// with a hyphen. Always takes at least one character, so the wrap of a word wider than
/// its box ends however short the word is.
std::string CutLine(std::string& text, size_t fits) {
	if (fits > 0) {
		const std::string line = text.substr(0, fits);
		text.erase(0, fits + 1);
		return line;
	}
	const int half = int(text.size()) / 2 - 1;
	const size_t cut = half < 1 ? 1 : size_t(half);
	const std::string line = text.substr(0, cut) + "-";
	text.erase(0, cut);
	LogWriteText("Textbox defined to small for text! Can not snip text correctly!", LOG_ERROR);
	return line;
}

}  // namespace

FontSet::FontSet() {
	const int part = GetCharsetPart(GetLanguageNumber());
	LogWrite("Languagecode " + gSettings.Language + " set to " + IntToString(language) +
		". Loading charset iso-8559-" + IntToString(part), LOG_DEBUG);
	normal = LoadFont("latin_normal", kNormalOverlayY, part, normal_glyphs);
	small = LoadFont("latin_small", kSmallOverlayY, part, small_glyphs);
	MakeColouredSmallFonts();
	big = LoadFont("latin_big", kBigOverlayY, part, big_glyphs);
	big_gold = LoadFont("latin_big_gold", kBigOverlayY, part, big_gold_glyphs);
}

FontSet::~FontSet() {
	for (SDL_Surface* surface : {normal, big, big_gold, small, small_red, small_green, small_yellow}) {
		SDL_FreeSurface(surface);
	}
}

SDL_Surface* FontSet::LoadFont(const std::string& name, int overlay_y, int part, GlyphTable& table) {
	const std::string folder = gSettings.fonts_path + "\\";
	SDL_Surface* font = LoadPcx(folder + name + ".pcx", false);
	const std::string overlay_path = folder + name + "_iso-8559-" + IntToString(part) + ".pcx";
	if (font && FileExists(overlay_path)) {
		SDL_Surface* overlay = LoadPcx(overlay_path, false);
		if (overlay) {
			// Without its key the overlay replaces the rows it covers instead of mixing
			// its glyphs with those of another character set.
			SDL_SetColorKey(overlay, 0, 0);
			SDL_Rect at = {0, Sint16(overlay_y), 0, 0};
			SDL_BlitSurface(overlay, nullptr, font, &at);
			SDL_FreeSurface(overlay);
		}
	}
	BuildGlyphTable(font);
	if (font) table = current_glyphs;
	return font;
}

void FontSet::MakeColouredSmallFonts() {
	if (!small) return;
	struct Colour {
		SDL_Surface** surface;
		Uint8 r, g, b;
	};
	const Colour colours[] = {{&small_red, 0xE6, 0x00, 0x00}, {&small_green, 0x04, 0xAE, 0x04}, {&small_yellow, 0xDB, 0xDE, 0x00}};
	// Keyed on its letter colour, the small font leaves the fill colour where its letters
	// are and brings its magenta background everywhere else.
	SDL_SetColorKey(small, SDL_SRCCOLORKEY, SDL_MapRGB(small->format, kLetterRgb[0], kLetterRgb[1], kLetterRgb[2]));
	// The settings admit only real depths; a record never read gives the font's own depth.
	const int configured = gSettings.ColourDepth;
	const bool real_depth = configured == 8 || configured == 15 || configured == 16 || configured == 24 || configured == 32;
	const int depth = real_depth ? configured : small->format->BitsPerPixel;
	for (const Colour& colour : colours) {
		SDL_Surface* surface = SDL_CreateRGBSurface(SDL_HWSURFACE, small->w, small->h, depth, 0, 0, 0, 0);
		if (!surface) {
			LogSdlError(LOG_ERROR);
			continue;
		}
		SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
		SDL_BlitSurface(small, nullptr, surface, nullptr);
		SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0xFF, 0x00, 0xFF));
		*colour.surface = surface;
	}
	SDL_SetColorKey(small, SDL_SRCCOLORKEY, SDL_MapRGB(small->format, 0xFF, 0x00, 0xFF));
}

SDL_Surface* FontSet::FontSurface(int type) const {
	switch (type) {
	case FONT_BIG: return big;
	case FONT_BIG_GOLD: return big_gold;
	case FONT_SMALL_WHITE: return small;
	case FONT_SMALL_RED: return small_red;
	case FONT_SMALL_GREEN: return small_green;
	case FONT_SMALL_YELLOW: return small_yellow;
	default: return normal;
	}
}

void FontSet::SetFontType(int type) {
	if (type == font_type) return;
	font_type = type;
	current_surface = FontSurface(type);
	switch (type) {
	case FONT_BIG: current_glyphs = big_glyphs; break;
	case FONT_BIG_GOLD: current_glyphs = big_gold_glyphs; break;
	case FONT_SMALL_WHITE:
	case FONT_SMALL_RED:
	case FONT_SMALL_GREEN:
	case FONT_SMALL_YELLOW: current_glyphs = small_glyphs; break;
	default: current_glyphs = normal_glyphs; break;
	}
}

int FontSet::CellHeight() const {
	return current_surface ? current_surface->h / kGridSize : NominalCellHeight(font_type);
}

int FontSet::GetFontHeight(int type) {
	SetFontType(type);
	return CellHeight();
}

void FontSet::MeasureText(const std::string& text, int type, int& width, int& height) {
	SetFontType(type);
	const bool capitals = IsSmallType(type);
	const int extra = capitals ? 1 : 0;
	const int blank = current_surface ? current_surface->w / 32 : 0;
	width = 0;
	height = CellHeight();
	for (const char c : text) {
		if (c == '\0') break;
		if (c == ' ') width += blank;
		else if (c == '\n') height += CellHeight();
		else if (c != '\r') width += current_glyphs.rects[GlyphCode(c, capitals)].w + extra;
	}
}

SDL_Rect FontSet::GetTextSize(const std::string& text, int type) {
	int width = 0, height = 0;
	MeasureText(text, type, width, height);
	SDL_Rect size = {0, 0, Uint16(width > 0xFFFF ? 0xFFFF : width), Uint16(height > 0xFFFF ? 0xFFFF : height)};
	return size;
}

int FontSet::GetTextLen(const std::string& text, int type) {
	int width = 0, height = 0;
	MeasureText(text, type, width, height);
	return width;
}

void FontSet::ShowText(int x, int y, const std::string& text, int type, SDL_Surface* surface) {
	SetFontType(type);
	const bool capitals = IsSmallType(type);
	const int extra = capitals ? 1 : 0;
	if (!current_surface || !surface) return;
	const int blank = current_surface->w / 32;
	int pen_x = x, pen_y = y;
	for (const char c : text) {
		if (c == '\0') break;
		if (c == ' ') {
			pen_x += blank;
		} else if (c == '\n') {
			pen_x = x;
			pen_y += CellHeight();
		} else if (c != '\r') {
			SDL_Rect glyph = current_glyphs.rects[GlyphCode(c, capitals)];
			const int advance = glyph.w + extra;
			if (FitsRect(pen_x, pen_y)) {
				SDL_Rect at = {Sint16(pen_x), Sint16(pen_y), 0, 0};
				SDL_BlitSurface(current_surface, &glyph, surface, &at);
			}
			pen_x += advance;
		}
	}
}

void FontSet::ShowTextAtRect(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface) {
	ShowText(rect.x, rect.y, text, type, surface);
}

int FontSet::ShowTextCentered(int x, int y, const std::string& text, int type, SDL_Surface* surface) {
	ShowText(x - GetTextLen(text, type) / 2, y, text, type, surface);
	return 0;
}

void FontSet::ShowTextAsBlock(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface) {
	const std::string plain = NormaliseBlock(text);
	int y = rect.y;
	size_t start = 0;
	for (size_t end = plain.find('\n'); end != std::string::npos; end = plain.find('\n', start)) {
		y = ShowParagraphAt(rect.x, y, rect.w, plain.substr(start, end - start), type, surface);
		start = end + 1;
	}
	ShowParagraphAt(rect.x, y, rect.w, plain.substr(start), type, surface);
}

int FontSet::ShowParagraph(const SDL_Rect& rect, const std::string& text, int type, SDL_Surface* surface) {
	return ShowParagraphAt(rect.x, rect.y, rect.w, text, type, surface);
}

int FontSet::ShowParagraphAt(int x, int y, int width, std::string text, int type, SDL_Surface* surface) {
	const int line_height = GetFontHeight(type);
	auto draw = [&](const std::string& line) {
		ShowText(x, y, line, type, surface);
		y += line_height;
	};
	if (GetTextLen(text, type) <= width) {
		draw(text);
		return y;
	}
	// Blanks already tried are marked in a copy; fits is the last blank up to which the
	// text fits, 0 for none.
	std::string marked = text;
	size_t fits = 0;
	for (;;) {
		const size_t blank = marked.find(' ');
		if (blank == std::string::npos) {
			if (GetTextLen(text, type) > width) draw(CutLine(text, fits));
			draw(text);
			return y;
		}
		marked[blank] = '#';
		if (GetTextLen(text.substr(0, blank), type) <= width) {
			fits = blank;
			continue;
		}
		draw(CutLine(text, fits));
		marked = text;
		fits = 0;
	}
}

int FontSet::GetLanguageNumber() {
	std::string code = gSettings.Language;
	for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
	language = 0;
	for (int i = 0; i < int(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0])); ++i) {
		if (code == kLanguageCodes[i]) language = i;
	}
	return language;
}

int FontSet::GetCharsetPart(int number) const {
	if (number >= 20 && number <= 30) return 2;
	if (number >= 31 && number <= 34) return 3;
	if (number >= 35 && number <= 37) return 4;
	if (number >= 38 && number <= 44) return 5;
	return 1;
}

void FontSet::BuildGlyphTable(SDL_Surface* font) {
	if (!font) {
		LogWriteText("Got NULL surface for font", LOG_ERROR);
		return;
	}
	if (SDL_MUSTLOCK(font) && SDL_LockSurface(font) < 0) {
		LogSdlError(LOG_ERROR);
		return;
	}
	const Uint32 mask = ColourMask(font->format);
	const Uint32 background = SDL_MapRGB(font->format, 0xFF, 0x00, 0xFF) & mask;
	const int cell_w = font->w / kGridSize;
	const int cell_h = font->h / kGridSize;
	for (int j = 0; j < kGridSize; ++j) {
		for (int k = 0; k < kGridSize; ++k) {
			current_glyphs.rects[j * kGridSize + k] = MeasureCell(font, k * cell_w, j * cell_h, cell_w, cell_h, background, mask);
		}
	}
	if (SDL_MUSTLOCK(font)) SDL_UnlockSurface(font);
}
