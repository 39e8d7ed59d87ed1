/*
 * Builds a PNG in memory from an RGB picture. EncodePng lays out the rows, Deflate compresses
 * them, and Chunk frames each part with its length and checksum. The bit writer keeps a partly
 * filled byte between calls, so the compressed stream is complete only after Flush.
 */
#include "png_writer.h"

#include <array>
#include <cstring>

namespace {

/// Writes deflate bits least significant first.
class BitWriter {
public:
	explicit BitWriter(std::vector<uint8_t>& out_) : out(out_) {}
	void Bits(uint32_t value, int count) {
		for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
	}
	/// A Huffman code goes out most significant bit first.
	void Code(uint32_t code, int length) {
		for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
	}
	void Flush() {
		// Pads a partial byte with zero bits; on a byte boundary nothing is added.
		if (used) out.push_back(acc);
		acc = 0;
		used = 0;
	}

private:
	void Bit(uint32_t b) {
		acc = uint8_t(acc | (b << used));
		if (++used == 8) Flush();
	}
	std::vector<uint8_t>& out;
	uint8_t acc = 0;
	int used = 0;
};

/// A literal or length symbol of the fixed Huffman table.
void FixedSymbol(BitWriter& bw, int sym) {
	if (sym < 144) bw.Code(uint32_t(0x30 + sym), 8);
	else if (sym < 256) bw.Code(uint32_t(0x190 + sym - 144), 9);
	else if (sym < 280) bw.Code(uint32_t(sym - 256), 7);
	else bw.Code(uint32_t(0xC0 + sym - 280), 8);
}

constexpr std::array<int, 29> kLenBase{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs length 3..258 and distance 1..32768, or the searches run off the tables. Length 20 at
// distance 100 gives symbol 269 with extra value 1 in 2 bits, then distance code 13 with extra
// value 3 in 5 bits.
void Match(BitWriter& bw, int length, int distance) {
	int li = 28;
	while (kLenBase[size_t(li)] > length) --li;
	FixedSymbol(bw, 257 + li);
	bw.Bits(uint32_t(length - kLenBase[size_t(li)]), kLenExtra[size_t(li)]);
	int di = 29;
	while (kDistBase[size_t(di)] > distance) --di;
	bw.Code(uint32_t(di), 5);
	bw.Bits(uint32_t(distance - kDistBase[size_t(di)]), kDistExtra[size_t(di)]);
}

/// One fixed-Huffman deflate block with greedy hash-chain matches.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
	std::vector<uint8_t> out;
	BitWriter bw(out);
	bw.Bits(1, 1);
	bw.Bits(1, 2);
	constexpr int kHashSize = 1 << 15, kWindow = 32768, kChain = 24;
	// head holds the latest position for a hash, prev links each position to the one before it
	// with the same hash. prev is a ring, so the distance test below must end the walk before an
	// overwritten link is followed.
	std::vector<int> head(kHashSize, -1), prev(kWindow, -1);
	const auto hash = [&](size_t i) { return int(((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1)); };
	size_t i = 0;
	while (i < data.size()) {
		int best_len = 0, best_dist = 0;
		if (i + 2 < data.size()) {
			const int h = hash(i);
			int cand = head[size_t(h)];
			for (int n = 0; cand >= 0 && int(i) - cand <= kWindow && n < kChain; ++n, cand = prev[size_t(cand) & (kWindow - 1)]) {
				// The match may run past i into bytes it produces itself: ten equal bytes become
				// one literal and a match of length 9 at distance 1.
				int len = 0;
				while (len < 258 && i + size_t(len) < data.size() && data[size_t(cand) + size_t(len)] == data[i + size_t(len)]) ++len;
				if (len > best_len) {
					best_len = len;
					best_dist = int(i) - cand;
				}
			}
		}
		const size_t step = best_len >= 3 ? size_t(best_len) : 1;
		if (best_len >= 3) Match(bw, best_len, best_dist);
		else FixedSymbol(bw, data[i]);
		// Positions inside a match are entered too, so later matches can start there; the last two
		// bytes lack the three that the hash reads.
		for (size_t k = 0; k < step; ++k, ++i)
			if (i + 2 < data.size()) {
				const int h = hash(i);
				prev[i & (kWindow - 1)] = head[size_t(h)];
				head[size_t(h)] = int(i);
			}
	}
	FixedSymbol(bw, 256);
	bw.Flush();
	return out;
}

// Returns the running value; the caller does the final inversion.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
	for (size_t i = 0; i < n; ++i) {
		crc ^= p[i];
		for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
	}
	return crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
	for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& body) {
	PutBe32(png, uint32_t(body.size()));
	// Taken after the length field, since the checksum covers only type and body.
	const size_t start = png.size();
	png.insert(png.end(), type, type + 4);
	png.insert(png.end(), body.begin(), body.end());
	PutBe32(png, Crc(png.data() + start, png.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
	std::vector<uint8_t> raw;
	raw.reserve(size_t(img.Height()) * (size_t(img.Width()) * 3 + 1));
	for (int y = 0; y < img.Height(); ++y) {
		// Filter type 0: the row is stored unfiltered.
		raw.push_back(0);
		for (int x = 0; x < img.Width(); ++x) {
			const Rgb c = img.Get(x, y);
			raw.push_back(c.r);
			raw.push_back(c.g);
			raw.push_back(c.b);
		}
	}
	std::vector<uint8_t> z{0x78, 0x01};
	const std::vector<uint8_t> d = Deflate(raw);
	z.insert(z.end(), d.begin(), d.end());
	// Adler-32 is taken over the uncompressed rows, not the deflate output.
	uint32_t a = 1, b = 0;
	for (const uint8_t v : raw) {
		a = (a + v) % 65521;
		b = (b + a) % 65521;
	}
	PutBe32(z, b << 16 | a);
	std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
	std::vector<uint8_t> ihdr;
	PutBe32(ihdr, uint32_t(img.Width()));
	PutBe32(ihdr, uint32_t(img.Height()));
	ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
	Chunk(png, "IHDR", ihdr);
	Chunk(png, "IDAT", z);
	Chunk(png, "IEND", {});
	return png;
}
