/*
 * Turns a picture into PCX bytes in memory: header, run-length coded rows, then a marker byte and
 * 256 palette entries. A true-colour picture first goes through Quantise, then takes the same path
 * as one that arrives as indices. Bad sizes give an empty vector and a message on stderr.
 */
#include "pcx_writer.h"

#include <cstdio>

#include "palette.h"

namespace {

void PutU16(std::vector<uint8_t>& out, size_t at, int v) {
	out[at] = uint8_t(v & 0xFF);
	out[at + 1] = uint8_t((v >> 8) & 0xFF);
}

/// The 128-byte header: version 5, RLE, 8 bits, one plane, unpadded rows.
std::vector<uint8_t> Header(int w, int h) {
	std::vector<uint8_t> out(128, 0);
	out[0] = 0x0A;
	out[1] = 5;
	out[2] = 1;
	out[3] = 8;
	PutU16(out, 8, w - 1);
	PutU16(out, 10, h - 1);
	PutU16(out, 12, 72);
	PutU16(out, 14, 72);
	out[65] = 1;
	PutU16(out, 66, w);
	PutU16(out, 68, 1);
	return out;
}

/// RLE of one row; runs stop at the row end because the reader cuts them there.
void EncodeRow(const uint8_t* row, int w, std::vector<uint8_t>& out) {
	for (int x = 0; x < w;) {
		int n = 1;
		while (x + n < w && n < 63 && row[x + n] == row[x]) ++n;
		// A byte with both top bits set announces a run, so even a lone 200 needs one and goes out
		// as C1 C8; a lone 5 stays 05.
		if (n > 1 || row[x] >= 0xC0) out.push_back(uint8_t(0xC0 + n));
		out.push_back(row[x]);
		x += n;
	}
}

}  // namespace

std::vector<uint8_t> EncodePcxIndexed(int w, int h, const std::vector<uint8_t>& indices, const std::vector<Rgb>& palette) {
	if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || indices.size() != size_t(w) * size_t(h)) {
		std::fprintf(stderr, "datagen: cannot encode a %dx%d PCX from %zu pixels\n", w, h, indices.size());
		return {};
	}
	std::vector<uint8_t> out = Header(w, h);
	for (int y = 0; y < h; ++y) EncodeRow(indices.data() + size_t(y) * size_t(w), w, out);
	out.push_back(0x0C);
	for (int i = 0; i < 256; ++i) {
		// A short palette is filled up with black, because the trailer has a fixed length.
		const Rgb c = size_t(i) < palette.size() ? palette[size_t(i)] : kBlack;
		out.push_back(c.r);
		out.push_back(c.g);
		out.push_back(c.b);
	}
	return out;
}

std::vector<uint8_t> EncodePcx(const Image& img, const std::vector<Rgb>& exact) {
	const IndexedFrames q = Quantise({&img}, exact);
	return EncodePcxIndexed(img.Width(), img.Height(), q.frames[0], q.palette);
}
