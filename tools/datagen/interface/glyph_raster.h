#pragma once
// Glyph shapes from Debian's DejaVu outlines, rasterised with FreeType at one pixel size,
// for the game's bitmap fonts.

#include <cstdint>
#include <string>
#include <vector>

/// One glyph as on/off pixels; (left, top) is the offset of the bitmap from the pen
/// position on the baseline (top grows upwards, as FreeType gives it).
struct GlyphMask {
	int width = 0, height = 0, left = 0, top = 0, advance = 0;
	std::vector<uint8_t> on; ///< width * height, 1 = ink
	bool Get(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * size_t(width) + size_t(x)]; }
};

class GlyphRaster {
public:
	/// Opens a font file at a pixel size; Ok() tells whether it worked (message on stderr).
	GlyphRaster(const std::string& font_path, int pixel_size);
	~GlyphRaster();
	GlyphRaster(const GlyphRaster&) = delete;
	GlyphRaster& operator=(const GlyphRaster&) = delete;

	bool Ok() const { return face != nullptr; }
	/// The glyph of a Unicode code point, hinted for crisp one-bit pixels; empty when absent.
	GlyphMask Glyph(uint32_t code) const;
	/// The glyph with smooth edges: `on` then holds coverage 0..255 instead of 0/1.
	GlyphMask SmoothGlyph(uint32_t code) const;

private:
	GlyphMask Render(uint32_t code, bool smooth) const;
	void* library = nullptr; ///< FT_Library, kept opaque so callers need no FreeType headers
	void* face = nullptr;    ///< FT_Face
};
