#include "wav_writer.h"

/// Appends v as n little-endian bytes: WAV stores every number that way.
static void PutLe(std::vector<uint8_t>& out, uint32_t v, int n) {
	for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sample_rate, int channels) {
	const uint32_t data_bytes = uint32_t(samples.size() * 2);
	const uint32_t block_align = uint32_t(channels * 2);
	std::vector<uint8_t> out;
	out.reserve(44 + data_bytes);
	out.insert(out.end(), {'R', 'I', 'F', 'F'});
	PutLe(out, 36 + data_bytes, 4);
	out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
	PutLe(out, 16, 4);           // size of the plain PCM format block
	PutLe(out, 1, 2);            // PCM
	PutLe(out, uint32_t(channels), 2);
	PutLe(out, uint32_t(sample_rate), 4);
	PutLe(out, uint32_t(sample_rate) * block_align, 4);
	PutLe(out, block_align, 2);
	PutLe(out, 16, 2);           // bits per sample
	out.insert(out.end(), {'d', 'a', 't', 'a'});
	PutLe(out, data_bytes, 4);
	for (const int16_t s : samples) PutLe(out, uint16_t(s), 2);
	return out;
}
