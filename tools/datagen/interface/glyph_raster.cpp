/*
 * Turns font outlines into pixel masks through FreeType. If the constructor fails at either step,
 * the face stays null and Render returns empty masks. Pixels are copied out because the face's one
 * glyph slot is overwritten by the next load.
 */
#include "interface/glyph_raster.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

GlyphRaster::GlyphRaster(const std::string& font_path, int pixel_size) {
	FT_Library lib = nullptr;
	if (FT_Init_FreeType(&lib) != 0) {
		std::fprintf(stderr, "datagen: FreeType does not start\n");
		return;
	}
	library = lib;
	FT_Face f = nullptr;
	if (FT_New_Face(lib, font_path.c_str(), 0, &f) != 0 || FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixel_size)) != 0) {
		std::fprintf(stderr, "datagen: cannot open font %s (install fonts-dejavu-core)\n", font_path.c_str());
		// The face can be open with only the size refused; not yet stored, it would escape the
		// destructor.
		if (f) FT_Done_Face(f);
		return;
	}
	face = f;
}

GlyphRaster::~GlyphRaster() {
	// The face goes first, since FT_Done_FreeType also frees faces still open.
	if (face) FT_Done_Face(static_cast<FT_Face>(face));
	if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

GlyphMask GlyphRaster::Glyph(uint32_t code) const {
	return Render(code, false);
}

GlyphMask GlyphRaster::SmoothGlyph(uint32_t code) const {
	return Render(code, true);
}

/// Loads and renders one glyph, one-bit or with coverage.
GlyphMask GlyphRaster::Render(uint32_t code, bool smooth) const {
	GlyphMask g;
	if (!face) return g;
	FT_Face f = static_cast<FT_Face>(face);
	const FT_UInt index = FT_Get_Char_Index(f, code);
	if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_RENDER | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO)) != 0) return g;
	const FT_Bitmap& bm = f->glyph->bitmap;
	g.width = int(bm.width);
	g.height = int(bm.rows);
	g.left = f->glyph->bitmap_left;
	g.top = f->glyph->bitmap_top;
	// Advances come in 1/64 pixel: 640 gives 10.
	g.advance = int(f->glyph->advance.x >> 6);
	g.on.assign(size_t(g.width) * size_t(g.height), 0);
	for (int y = 0; y < g.height; ++y)
		for (int x = 0; x < g.width; ++x) {
			const unsigned char* row = bm.buffer + long(y) * bm.pitch;
			// One-bit rows pack eight pixels per byte, highest bit first: x = 10 reads bit 5 of
			// byte 1.
			const int level = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
			g.on[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(smooth ? level : level >= 128 ? 1 : 0);
		}
	return g;
}
