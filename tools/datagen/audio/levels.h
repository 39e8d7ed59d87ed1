#pragma once
// One loudness for every sound of the tree, by what it is: interface clicks stay below the
// effects of the game, loops that play for as long as a unit works below the one-shots, and
// the spoken reports above them all. Every writer of a sound levels it here, and the level
// of what is written is checked against its target.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/synth.h"

/// What a sound is, for its loudness.
enum SoundClass { SC_CLICK, SC_LOOP, SC_EFFECT, SC_VOICE };

/// How far a written sound may miss its target, in dB.
constexpr double kLevelTolerance = 1.5;

/// The loudness target of a class, in dB of full scale.
double TargetLevelDb(SoundClass kind);
/// The loudness of 16-bit samples: the power of the loudest 300 ms (the whole sound when
/// shorter), in dB of full scale; below -90 for silence.
double LevelDb(const std::vector<int16_t>& pcm);
/// The signal brought to the given loudness as 16-bit samples; peaks above the knee are
/// bent softly below full scale instead of clipped.
std::vector<int16_t> ToPcmAtLevel(const Wave& w, double level_db);
/// The finished WAV file of a signal at its class's target; silence stays silent. A sound
/// that misses its target is reported with its name and comes back empty, which fails the
/// tree's check.
std::vector<uint8_t> ToLevelledWav(const Wave& w, SoundClass kind, const std::string& name);
