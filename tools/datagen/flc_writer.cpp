#include "flc_writer.h"

#include <cstdio>

#include "palette.h"

namespace {

constexpr int kChunkColour256 = 4;
constexpr int kChunkByteRun = 15;
constexpr int kChunkCopy = 16;

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
	out[at] = uint8_t(v);
	out[at + 1] = uint8_t(v >> 8);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
	PutU16(out, at, v & 0xFFFF);
	PutU16(out, at + 2, v >> 16);
}

/// Appends a chunk: 6-byte header (size, type) and the body, with no padding after it,
/// because the player reads the chunks of a frame back to back.
void AppendChunk(std::vector<uint8_t>& frame, int type, const std::vector<uint8_t>& body) {
	const size_t at = frame.size();
	frame.resize(at + 6);
	PutU32(frame, at, uint32_t(6 + body.size()));
	PutU16(frame, at + 4, uint32_t(type));
	frame.insert(frame.end(), body.begin(), body.end());
}

/// COLOR_256 body: one packet, skip 0, count 0 meaning all 256 colours.
std::vector<uint8_t> ColourBody(const std::vector<Rgb>& palette) {
	std::vector<uint8_t> body{1, 0, 0, 0};
	for (size_t i = 0; i < 256; ++i) {
		const Rgb c = i < palette.size() ? palette[i] : kBlack;
		body.push_back(c.r);
		body.push_back(c.g);
		body.push_back(c.b);
	}
	return body;
}

/// BYTE_RUN body: per row one (ignored) packet count byte, then signed-count packets that
/// never cross the row end.
std::vector<uint8_t> ByteRunBody(const std::vector<uint8_t>& px, int w, int h) {
	std::vector<uint8_t> body;
	for (int y = 0; y < h; ++y) {
		const uint8_t* row = px.data() + size_t(y) * size_t(w);
		const size_t count_at = body.size();
		body.push_back(0);
		int packets = 0;
		for (int x = 0; x < w; ++packets) {
			int run = 1;
			while (x + run < w && run < 127 && row[x + run] == row[x]) ++run;
			if (run >= 3) {
				body.push_back(uint8_t(run));
				body.push_back(row[x]);
				x += run;
				continue;
			}
			// Literal bytes until the next run of three or the row end.
			int lit = 0;
			while (x + lit < w && lit < 127) {
				const int r = x + lit;
				if (r + 2 < w && row[r] == row[r + 1] && row[r] == row[r + 2]) break;
				++lit;
			}
			body.push_back(uint8_t(-lit));
			body.insert(body.end(), row + x, row + x + lit);
			x += lit;
		}
		body[count_at] = uint8_t(packets > 255 ? 255 : packets);
	}
	return body;
}

/// One frame: 16-byte header (size, 0xF1FA, chunk count) and its chunks.
std::vector<uint8_t> Frame(const std::vector<uint8_t>& px, int w, int h, const std::vector<Rgb>* palette) {
	std::vector<uint8_t> frame(16, 0);
	int chunks = 0;
	if (palette) {
		AppendChunk(frame, kChunkColour256, ColourBody(*palette));
		++chunks;
	}
	const std::vector<uint8_t> run = ByteRunBody(px, w, h);
	// An even run body keeps every chunk even-sized for players that round sizes up.
	if (run.size() < px.size() && run.size() % 2 == 0) AppendChunk(frame, kChunkByteRun, run);
	else AppendChunk(frame, kChunkCopy, px);
	++chunks;
	PutU32(frame, 0, uint32_t(frame.size()));
	PutU16(frame, 4, 0xF1FA);
	PutU16(frame, 6, uint32_t(chunks));
	return frame;
}

}  // namespace

std::vector<uint8_t> EncodeFlc(const std::vector<Image>& frames, uint32_t delay_ms) {
	if (frames.empty() || frames.size() > 4000) {
		std::fprintf(stderr, "datagen: an FLC needs 1..4000 frames, not %zu\n", frames.size());
		return {};
	}
	const int w = frames[0].Width(), h = frames[0].Height();
	std::vector<const Image*> pictures;
	for (const Image& f : frames) {
		if (f.Width() != w || f.Height() != h || w <= 0 || h <= 0 || w > 65535 || h > 65535) {
			std::fprintf(stderr, "datagen: FLC frames must share one size\n");
			return {};
		}
		pictures.push_back(&f);
	}
	const IndexedFrames q = Quantise(pictures);
	std::vector<uint8_t> out(128, 0);
	PutU16(out, 4, 0xAF12);
	PutU16(out, 6, uint32_t(frames.size()));
	PutU16(out, 8, uint32_t(w));
	PutU16(out, 10, uint32_t(h));
	PutU16(out, 12, 8);
	PutU16(out, 14, 3);
	PutU32(out, 16, delay_ms);
	PutU16(out, 38, 1);
	PutU16(out, 40, 1);
	PutU32(out, 80, 128);
	for (size_t i = 0; i < q.frames.size(); ++i) {
		if (i == 1) PutU32(out, 84, uint32_t(out.size()));
		const std::vector<uint8_t> f = Frame(q.frames[i], w, h, i == 0 ? &q.palette : nullptr);
		out.insert(out.end(), f.begin(), f.end());
	}
	PutU32(out, 0, uint32_t(out.size()));
	return out;
}
