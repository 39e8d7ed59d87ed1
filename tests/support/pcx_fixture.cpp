/*
 * Builds a PCX file in memory as a string: a 128-byte header, the encoded pixels, a marker byte
 * and 256 RGB triples.
 */
#include "tests/support/pcx_fixture.h"

/// Stores a little-endian 16-bit value.
static void Put16(std::string& bytes, size_t offset, int value) {
	bytes[offset] = char(value & 0xFF);
	bytes[offset + 1] = char((value >> 8) & 0xFF);
}

std::string PcxFile(int width, int height, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette) {
	std::string file(128, '\0');
	file[0] = 0x0A;
	file[1] = 5;
	file[2] = 1;
	file[3] = 8;
	// The header holds the last column and row, so a width of 64 is stored as 63.
	Put16(file, 8, width - 1);
	Put16(file, 10, height - 1);
	file[65] = 1;
	Put16(file, 66, width);
	for (const uint8_t index : indices) {
		// A byte with both top bits set would read as a run count, so 0xC5 goes out as 0xC1 0xC5.
		if (index >= 0xC0) file += char(0xC1);
		file += char(index);
	}
	file += '\x0C';
	for (int i = 0; i < 256; ++i) {
		const uint32_t colour = size_t(i) < palette.size() ? palette[size_t(i)] : 0;
		file += char(colour >> 16);
		file += char(colour >> 8);
		file += char(colour);
	}
	return file;
}

std::string UniformPcxFile(int width, int height, uint32_t rgb) {
	return PcxFile(width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 1), {0, rgb});
}
