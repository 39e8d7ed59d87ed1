/*
 * Trims each of the 256 glyph cells to its inked columns once, in the constructor, then measures
 * and draws text from those widths. TextWidth and Draw fold characters and advance by the same
 * rules, so a change to one has to be made in the other, or DrawCentred places text off centre.
 */
#include "interface/bitmap_font.h"

BitmapFont::BitmapFont(const Image& sheet_, Rgb shadow_, bool small_) : sheet(sheet_), shadow(shadow_), small(small_), cell_w(sheet_.Width() / 16), cell_h(sheet_.Height() / 16) {
	for (int code = 0; code < 256; ++code) {
		Cell& c = cells[code];
		c.x = (code % 16) * cell_w;
		c.y = (code / 16) * cell_h;
		c.w = cell_w;
		int lo = -1, hi = -1;
		for (int x = 0; x < cell_w; ++x)
			for (int y = 0; y < cell_h; ++y)
				if (sheet.Get(c.x + x, c.y + y) != kMagenta) {
					if (lo < 0) lo = x;
					hi = x;
				}
		// An empty cell keeps the full width, as the game measures it.
		if (lo >= 0) {
			// Only the sides are trimmed, so glyphs keep their height within the cell. Ink in
			// columns 3 to 7 moves x by 3 and gives w = 5.
			c.x += lo;
			c.w = hi - lo + 1;
		}
	}
}

/// Small fonts have capitals only: the game folds a-z before drawing.
unsigned char BitmapFont::Fold(unsigned char c) const {
	return small && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

int BitmapFont::TextWidth(const std::string& text) const {
	int w = 0;
	for (const char ch : text) {
		// The cast matters where char is signed: codes above 127 would otherwise give a negative
		// index into cells.
		const unsigned char c = Fold(static_cast<unsigned char>(ch));
		if (c == ' ') w += sheet.Width() / 32;
		else if (c != '\n' && c != '\r') w += cells[c].w + (small ? 1 : 0);
	}
	return w;
}

void BitmapFont::Draw(Image& dst, int x, int y, const std::string& text, Rgb tint) const {
	int pen = x;
	for (const char ch : text) {
		const unsigned char c = Fold(static_cast<unsigned char>(ch));
		if (c == ' ') {
			pen += sheet.Width() / 32;
			continue;
		}
		if (c == '\n') {
			pen = x;
			y += cell_h;
			continue;
		}
		if (c == '\r') continue;
		const Cell& cell = cells[c];
		for (int yy = 0; yy < cell_h; ++yy)
			for (int xx = 0; xx < cell.w; ++xx) {
				const Rgb p = sheet.Get(cell.x + xx, cell.y + yy);
				if (p == kMagenta) continue;
				// The shadow is recognised by exact colour; under a tint all other shades of a
				// glyph become that one colour.
				dst.Set(pen + xx, y + yy, tint != kMagenta && p != shadow ? tint : p);
			}
		pen += cell.w + (small ? 1 : 0);
	}
}

void BitmapFont::DrawCentred(Image& dst, int cx, int y, const std::string& text, Rgb tint) const {
	Draw(dst, cx - TextWidth(text) / 2, y, text, tint);
}
