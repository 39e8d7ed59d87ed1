#pragma once
// Writers of the two map formats for the tests: every number is written as
// asked, so broken files are as easy to make as good ones.

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Appends a little-endian 16-bit value.
inline void PutInt16(std::string& out, int value) {
	out += char(value & 0xFF);
	out += char((value >> 8) & 0xFF);
}

/// Appends a little-endian 32-bit value.
inline void PutInt32(std::string& out, int value) {
	for (int i = 0; i < 4; ++i) out += char((unsigned(value) >> (8 * i)) & 0xFF);
}

/// The colour of palette index i in the files below: every index its own colour.
struct WrlColour {
	int r, g, b;
};
inline WrlColour WrlPaletteColour(int i) {
	return {i, 255 - i, (i * 3) & 0xFF};
}

/// A ".WRL" file. Field and pixel coordinates count from the top; the writer stores rows
/// bottom first as the format wants.
struct WrlFile {
	int width = 16;
	int height = 16;
	int count = 3;                                    ///< n as written
	std::vector<int> types = {0, 1, 2};               ///< the type bytes written
	int tiles_written = -1;                           ///< -1: count
	std::function<int(int x, int y)> tile_at = [](int, int) { return 0; };
	std::function<int(int tile, int x, int y)> pixel = [](int tile, int, int) { return tile + 1; };
};

inline std::string WrlBytes(const WrlFile& file) {
	std::string out = "WRL01";
	PutInt16(out, file.width);
	PutInt16(out, file.height);
	const int w = file.width > 0 ? file.width : 0;
	const int h = file.height > 0 ? file.height : 0;
	for (int y = h - 1; y >= 0; --y) {
		for (int x = 0; x < w; ++x) out += char(file.tile_at(x, y) & 0xFF);
	}
	for (int y = h - 1; y >= 0; --y) {
		for (int x = 0; x < w; ++x) PutInt16(out, file.tile_at(x, y));
	}
	PutInt16(out, file.count);
	const int tiles = file.tiles_written >= 0 ? file.tiles_written : (file.count > 0 ? file.count : 0);
	for (int t = 0; t < tiles; ++t) {
		for (int y = 63; y >= 0; --y) {
			for (int x = 0; x < 64; ++x) out += char(file.pixel(t, x, y) & 0xFF);
		}
	}
	for (int i = 0; i < 256; ++i) {
		const WrlColour c = WrlPaletteColour(i);
		out += char(c.r), out += char(c.g), out += char(c.b);
	}
	for (const int type : file.types) out += char(type);
	return out;
}

/// A file of the own format: magic, size, default terrain, the grid as given (it may be
/// shorter or longer than size x size), then the id/name pairs.
inline std::string OwnMapBytes(int size, int default_terrain, const std::vector<int>& grid,
	const std::vector<std::pair<int, std::string>>& pairs) {
	std::string out = "[Hvs O.R.V.-Map-File]";
	PutInt32(out, size);
	PutInt32(out, default_terrain);
	for (const int id : grid) PutInt32(out, id);
	for (const auto& pair : pairs) {
		PutInt32(out, pair.first);
		out += pair.second;
		out += '\0';
	}
	return out;
}
