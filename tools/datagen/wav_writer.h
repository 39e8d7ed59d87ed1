#pragma once
// RIFF PCM WAV, 16-bit signed little-endian: what the mixer loads for sounds and voices.

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sample_rate, int channels);
