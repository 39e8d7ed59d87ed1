#pragma once
// Ogg Vorbis files for the music: what the mixer's music stream decodes by the ".ogg" name.

#include <cstdint>
#include <vector>

#include "audio/synth.h"

/// Encodes a stereo pair of signals (equal length, -1..1) at kSoundRate as Ogg Vorbis with
/// variable bit rate of the given quality (-0.1 .. 1). serial names the logical stream and
/// is fixed by the caller so the file is the same bytes every run. Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const Wave& left, const Wave& right, float quality, int serial);
