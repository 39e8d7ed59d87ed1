/*
 * Builds a BMP in memory: a 14-byte file header, a 40-byte info header, then the pixels.
 */
#include "bmp_writer.h"

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
	for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& img) {
	const int w = img.Width(), h = img.Height();
	// Rounds up to a multiple of four: width 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
	const uint32_t row = uint32_t((w * 3 + 3) & ~3);
	const uint32_t data = row * uint32_t(h);
	std::vector<uint8_t> out;
	out.push_back('B');
	out.push_back('M');
	PutLe(out, 54 + data, 4);
	PutLe(out, 0, 4);
	PutLe(out, 54, 4);
	PutLe(out, 40, 4);
	PutLe(out, uint32_t(w), 4);
	// A positive height marks the rows as stored bottom-up, so the pixel loop has to start at h -
	// 1.
	PutLe(out, uint32_t(h), 4);
	PutLe(out, 1, 2);
	PutLe(out, 24, 2);
	PutLe(out, 0, 4);
	PutLe(out, data, 4);
	PutLe(out, 2835, 4);
	PutLe(out, 2835, 4);
	PutLe(out, 0, 4);
	PutLe(out, 0, 4);
	// Rows bottom-up, blue-green-red, each padded to four bytes.
	for (int y = h - 1; y >= 0; --y) {
		for (int x = 0; x < w; ++x) {
			const Rgb c = img.Get(x, y);
			out.push_back(c.b);
			out.push_back(c.g);
			out.push_back(c.r);
		}
		for (uint32_t pad = uint32_t(w) * 3; pad < row; ++pad) out.push_back(0);
	}
	return out;
}
