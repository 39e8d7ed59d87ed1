#pragma once
// One loudness for every sound of the tree, by what it is: interface clicks stay below the
// effects of the game, loops that play for as long as a unit works below the one-shots, and
// the spoken reports above them all. Each class also has a peak it never passes, so that
// the loudest likely moment of the game (the music, a voice, two effects and the selected
// unit's loop at once, all at full volume) stays under full scale. Every writer of a sound
// levels it here, and the level of what is written is checked against its class.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/synth.h"

/// What a sound is, for its loudness.
enum SoundClass { SC_CLICK, SC_LOOP, SC_EFFECT, SC_VOICE };

/// How far a written sound may miss its target, in dB.
constexpr double kLevelTolerance = 1.5;
/// The peak the music is mastered to, in dB of full scale: under the voices and effects.
constexpr double kMusicPeakDb = -18.0;
/// How many dB the soft limiter may take off a sound's peaks before its gain is held back.
constexpr double kLimiterBendDb = 3.0;
/// The soft fade at both ends of every sound file, so that no sound starts or ends with a step.
constexpr double kEdgeFadeSeconds = 0.001;

/// The level of a class: the loudness it is written at, the least a sound of it may come
/// out at when its peaks hold it down, and the peak it never passes (all in dB of full scale).
struct ClassLevel {
	double target_db, floor_db, ceiling_db;
};
ClassLevel LevelOf(SoundClass kind);
/// The loudness target of a class, in dB of full scale.
double TargetLevelDb(SoundClass kind);
/// The loudness of 16-bit samples: the power of the loudest 300 ms (the whole sound when
/// shorter), in dB of full scale; below -90 for silence.
double LevelDb(const std::vector<int16_t>& pcm);
/// The power of the loudest window of the given length, in dB of full scale.
double WindowLevelDb(const std::vector<int16_t>& pcm, double window_seconds);
/// The power of the whole signal (what a meter calls its RMS level), in dB of full scale.
double RmsDb(const std::vector<int16_t>& pcm);
/// The largest sample, in dB of full scale.
double PeakDb(const std::vector<int16_t>& pcm);
/// The signal brought to the given loudness as 16-bit samples, its peaks bent softly below
/// the ceiling; when that would bend them by more than kLimiterBendDb, the gain is held
/// back and the sound stays quieter than asked.
std::vector<int16_t> ToPcmAtLevel(const Wave& w, double level_db, double ceiling_db);
/// The finished WAV file of a signal at its class's level, faded in and out at its ends;
/// silence stays silent. A sound that misses its class's bounds is reported with its name
/// and comes back empty, which fails the tree's check.
std::vector<uint8_t> ToLevelledWav(const Wave& w, SoundClass kind, const std::string& name);
