#pragma once
// The small synthesiser all sounds of the tree are made with: mono float signals at one
// fixed rate, a few sources, filters and envelopes, and the step to 16-bit PCM.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rng.h"

/// The rate of every sound and voice file: what the mixer converts cheaply and plenty for effects.
constexpr int kSoundRate = 22050;
constexpr double kPi = 3.14159265358979323846;

/// A mono signal at kSoundRate, nominally in -1..1 (it is normalised before it is written).
using Wave = std::vector<float>;

/// Number of samples in the given time.
int SamplesOf(double seconds);
/// Seconds from sample index.
inline double TimeOf(size_t i) { return double(i) / kSoundRate; }

/// White noise, uniform in -1..1.
Wave Noise(double seconds, Rng& rng);
/// A sine whose frequency glides exponentially from f0 to f1 over the whole length.
Wave Glide(double seconds, double f0, double f1);

/// One-pole low-pass: cheap and smooth, enough to darken noise.
void LowPass(Wave& w, double cutoff_hz);
/// One-pole high-pass: removes rumble and the DC that pulses leave behind.
void HighPass(Wave& w, double cutoff_hz);
/// Resonant band-pass (biquad, constant peak gain); q around 1..20.
void BandPass(Wave& w, double centre_hz, double q);
/// Band-pass whose centre glides exponentially from f0 to f1, for whooshes and sweeps.
void SweepBandPass(Wave& w, double f0, double f1, double q);

/// Multiplies by an envelope that rises linearly over attack_s and then decays with the
/// time constant decay_s (e^-t/decay_s).
void Percussive(Wave& w, double attack_s, double decay_s);
/// Linear fade in at the start and out at the end.
void Fade(Wave& w, double in_s, double out_s);
/// Amplitude wobble: the gain swings between 1 - depth and 1 at rate_hz (sine).
void Tremolo(Wave& w, double rate_hz, double depth);
/// Soft saturation, makes blasts dense and engines gritty; drive around 1..10.
void Saturate(Wave& w, double drive);
/// Adds a few decaying echoes, the open land's answer to a loud blast.
void Echo(Wave& w, double delay_s, double feedback, int taps);

/// Adds src scaled by gain into dst starting at at_s; dst grows when src reaches past its end.
void MixInto(Wave& dst, const Wave& src, double gain, double at_s = 0.0);
void Scale(Wave& w, double gain);

/// Cuts a signal of loop_s + overlap into loop_s whose end runs seamlessly into its start,
/// by cross-fading the overlap onto the head (equal power, for noisy sources), and turns
/// it round so that it begins and ends at a zero of its quietest moment.
Wave MakeLoop(const Wave& w, double loop_s);

/// Normalises the signal to peak (0..1 of full scale) and converts to 16-bit.
std::vector<int16_t> ToPcm(const Wave& w, double peak);
/// The finished mono WAV file of a signal, normalised to peak.
std::vector<uint8_t> ToWav(const Wave& w, double peak);
