/*
 * Copies the surface's pixels into an RGB image, encodes that as PNG in memory and writes the
 * bytes out.
 */
#include "tests/menus/screenshot.h"

#include <filesystem>
#include <fstream>

#include "png_writer.h"

bool SaveScreenshot(SDL_Surface* surface, const std::string& name) {
	if (!surface || surface->format->BytesPerPixel != 4) return false;
	Image img(surface->w, surface->h);
	SDL_LockSurface(surface);
	for (int y = 0; y < surface->h; ++y) {
		// The pitch counts bytes and may exceed four times the width, so rows are stepped in
		// bytes.
		const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < surface->w; ++x) {
			Uint8 r, g, b;
			SDL_GetRGB(row[x], surface->format, &r, &g, &b);
			img.Set(x, y, {r, g, b});
		}
	}
	SDL_UnlockSurface(surface);
	const std::filesystem::path file = std::filesystem::path(ORV_SCREENS_DIR) / (name + ".png");
	std::error_code ignored;
	// A name such as "chain/hangar" needs its subfolder; if that cannot be made, the stream fails
	// and false is returned.
	std::filesystem::create_directories(file.parent_path(), ignored);
	const std::vector<uint8_t> png = EncodePng(img);
	std::ofstream out(file, std::ios::binary);
	out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
	return bool(out);
}
