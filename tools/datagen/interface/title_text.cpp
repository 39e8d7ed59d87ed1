/*
 * Draws a line of text in two stages: it first rasterises the glyphs and adds up their advances,
 * since centring needs the full width, then paints shadow, rim and letters. Each pass covers all
 * glyphs before the next starts, so no shadow or rim falls on a neighbouring letter.
 */
#include "interface/title_text.h"

#include <algorithm>
#include <vector>

#include "interface/glyph_raster.h"

namespace {

struct Placed {
	GlyphMask g;
	int x;
};

}  // namespace

void DrawTitle(Image& img, int cx, int baseline, const std::string& text, int pixel_size, Rgb top, Rgb bottom) {
	const GlyphRaster raster("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", pixel_size);
	if (!raster.Ok()) return;
	std::vector<Placed> glyphs;
	int pen = 0;
	for (const char ch : text) {
		GlyphMask g = raster.SmoothGlyph(static_cast<unsigned char>(ch));
		// Read before the move below hands g over to the vector.
		const int adv = g.advance;
		glyphs.push_back({std::move(g), pen});
		pen += adv;
	}
	const int x0 = cx - pen / 2;
	// Three passes: shadow, rim, letters.
	for (int pass = 0; pass < 3; ++pass)
		for (const Placed& p : glyphs)
			for (int y = 0; y < p.g.height; ++y)
				for (int x = 0; x < p.g.width; ++x) {
					const double a = p.g.on[size_t(y) * size_t(p.g.width) + size_t(x)] / 255.0;
					if (a <= 0) continue;
					const int px = x0 + p.x + p.g.left + x, py = baseline - p.g.top + y;
					if (pass == 0) img.Blend(px + 3, py + 4, {0, 0, 0}, a * 0.55);
					if (pass == 1)
						for (int d = 0; d < 4; ++d) img.Blend(px + (d == 0) - (d == 1), py + (d == 2) - (d == 3), {30, 18, 6}, a);
					if (pass == 2) {
						// For size 40 the gradient spans 30 rows: 15 above the baseline gives 0.5.
						const double v = std::clamp(double(py - (baseline - pixel_size * 0.75)) / (pixel_size * 0.75), 0.0, 1.0);
						img.Blend(px, py, Mix(top, bottom, v), a);
					}
				}
}
