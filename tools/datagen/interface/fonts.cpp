#include "interface/fonts.h"

#include <string>

#include "interface/glyph_raster.h"
#include "interface/output.h"

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

/// How one font sheet looks.
struct FontStyle {
	const char* file;      ///< base name in fonts/
	const char* face;      ///< DejaVu file
	int pixel_size;
	int cell_w, cell_h;
	int baseline;          ///< row of the baseline within a cell
	Rgb ink_top, ink_bottom;  ///< letters shade from top to bottom
	Rgb shadow;
};

/// The small font's letters must be exactly this colour: the game recolours only it.
constexpr Rgb kSmallInk{0xF0, 0xD8, 0xB8};

constexpr FontStyle kStyles[] = {
	{"latin_normal", "DejaVuSans.ttf", 10, 16, 12, 9, {238, 238, 230}, {196, 202, 212}, {16, 16, 20}},
	{"latin_big", "DejaVuSans-Bold.ttf", 13, 16, 16, 12, {255, 255, 255}, {170, 182, 200}, {12, 12, 20}},
	{"latin_big_gold", "DejaVuSans-Bold.ttf", 13, 16, 16, 12, {255, 236, 150}, {206, 132, 28}, {40, 20, 0}},
	{"latin_small", "DejaVuSansCondensed-Bold.ttf", 8, 8, 8, 6, kSmallInk, kSmallInk, {24, 18, 12}},
};

/// Whether a character code gets a glyph (printable ASCII and Latin-1 letters and signs).
bool HasGlyph(int code) {
	return (code > 32 && code < 127) || code > 160;
}

/// Draws one glyph with its shadow into its cell of the sheet.
void DrawGlyph(Image& sheet, const FontStyle& st, int code, const GlyphMask& g) {
	const int cx = (code % 16) * st.cell_w, cy = (code / 16) * st.cell_h;
	const int ox = g.left > 0 ? g.left : 0;
	Image cell(st.cell_w, st.cell_h, kMagenta);
	for (int y = 0; y < g.height; ++y)
		for (int x = 0; x < g.width; ++x) {
			const int px = ox + x, py = st.baseline - g.top + y;
			// The last column stays free for the shadow, so glyphs never touch.
			if (!g.Get(x, y) || px >= st.cell_w - 1 || py < 0 || py >= st.cell_h) continue;
			const double t = st.cell_h > 1 ? double(py) / (st.cell_h - 1) : 0;
			cell.Set(px, py, Mix(st.ink_top, st.ink_bottom, t));
		}
	for (int y = st.cell_h - 1; y >= 0; --y)
		for (int x = st.cell_w - 1; x >= 0; --x)
			if (cell.Get(x, y) == kMagenta && x > 0 && y > 0) {
				const Rgb up_left = cell.Get(x - 1, y - 1);
				if (up_left != kMagenta && up_left != st.shadow) cell.Set(x, y, st.shadow);
			}
	// A glyph with ink on its last row still needs a shadow column beside it.
	for (int y = 0; y < st.cell_h; ++y)
		for (int x = st.cell_w - 2; x >= 0; --x)
			if (y == st.cell_h - 1 && cell.Get(x, y) != kMagenta && cell.Get(x, y) != st.shadow && cell.Get(x + 1, y) == kMagenta) cell.Set(x + 1, y, st.shadow);
	sheet.Blit(cell, cx, cy);
}

/// The whole 16 x 16 glyph sheet of a style; ok turns false when the font is missing.
Image MakeSheet(const FontStyle& st, bool& ok) {
	Image sheet(st.cell_w * 16, st.cell_h * 16, kMagenta);
	const GlyphRaster raster(std::string(kFontDir) + st.face, st.pixel_size);
	if (!raster.Ok()) {
		ok = false;
		return sheet;
	}
	for (int code = 0; code < 256; ++code)
		if (HasGlyph(code)) DrawGlyph(sheet, st, code, raster.Glyph(uint32_t(code)));
	return sheet;
}

}  // namespace

Fonts MakeFonts(Output& out) {
	Fonts fonts;
	fonts.ok = true;
	Image sheets[4];
	for (int i = 0; i < 4; ++i) {
		const FontStyle& st = kStyles[i];
		sheets[i] = MakeSheet(st, fonts.ok);
		const std::vector<Rgb> exact{st.shadow, st.ink_top};
		fonts.ok = out.Pcx(std::string("fonts/") + st.file + ".pcx", sheets[i], exact) && fonts.ok;
		// The overlay holds rows 10..15 (codes 160..255): the ISO-8859-1 letters.
		const Image overlay = sheets[i].Crop(0, st.cell_h * 10, st.cell_w * 16, st.cell_h * 6);
		fonts.ok = out.Pcx(std::string("fonts/") + st.file + "_iso-8559-1.pcx", overlay, exact) && fonts.ok;
	}
	fonts.normal = BitmapFont(sheets[0], kStyles[0].shadow, false);
	fonts.big = BitmapFont(sheets[1], kStyles[1].shadow, false);
	fonts.gold = BitmapFont(sheets[2], kStyles[2].shadow, false);
	fonts.small = BitmapFont(sheets[3], kStyles[3].shadow, true);
	return fonts;
}

BitmapFont CaptionFont() {
	bool ok = true;
	return BitmapFont(MakeSheet(kStyles[3], ok), kStyles[3].shadow, true);
}
