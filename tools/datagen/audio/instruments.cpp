/*
 * Renders single notes and drum hits as mono waves, building each from a few raw signals that are
 * filtered, mixed and shaped by the sound kit. Pitched notes take a frequency, which NoteHz
 * derives from a note number. Instruments with noise draw from the caller's Rng, so the order of
 * calls affects the result.
 */
#include "audio/instruments.h"

#include "audio/sound_kit.h"

#include <algorithm>
#include <cmath>

// Twelve steps double the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
double NoteHz(int midi) {
	return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// A band-limited sawtooth (poly-BLEP), so high notes do not alias at our low rate.
static Wave Saw(double hz, double seconds, double phase0) {
	Wave w(SamplesOf(seconds));
	const double dt = hz / kSoundRate;
	double p = phase0;
	for (float& s : w) {
		double v = 2.0 * p - 1.0;
		// Within one sample of the wrap the jump from 1 to -1 is rounded off: at p = 0 the plain
		// value -1 becomes 0, and at p = dt the correction has faded to nothing.
		if (p < dt) {
			const double t = p / dt;
			v -= t + t - t * t - 1.0;
		} else if (p > 1.0 - dt) {
			const double t = (p - 1.0) / dt;
			v -= t * t + t + t + 1.0;
		}
		s = float(v);
		p += dt;
		if (p >= 1.0) p -= 1.0;
	}
	return w;
}

Wave PadNote(double hz, double seconds, double brightness_hz) {
	Wave w = Saw(hz, seconds, 0.0);
	MixInto(w, Saw(hz * 1.004, seconds, 0.33), 0.8);
	MixInto(w, Saw(hz * 0.996, seconds, 0.71), 0.8);
	LowPass(w, brightness_hz);
	LowPass(w, brightness_hz * 1.5);
	// The shares keep the two fades from overlapping: a 1 s note swells for 0.3 s and fades for
	// 0.4 s.
	Fade(w, std::min(0.6, seconds * 0.3), std::min(0.8, seconds * 0.4));
	return w;
}

Wave BassNote(double hz, double seconds) {
	Wave w = Glide(seconds, hz, hz);
	Wave bite = Saw(hz, seconds, 0.0);
	LowPass(bite, 600.0);
	MixInto(w, bite, 0.35);
	Saturate(w, 1.5);
	Percussive(w, 0.004, 0.35);
	Fade(w, 0.0, 0.03);
	return w;
}

Wave PluckNote(double hz, double seconds, Rng& rng) {
	// At least two samples, so that each has a different neighbour to average with.
	const int period = std::max(2, int(std::lround(kSoundRate / hz)));
	std::vector<float> ring(static_cast<size_t>(period));
	for (float& s : ring) s = float(rng.Range(-1.0, 1.0));
	Wave w(SamplesOf(seconds));
	for (size_t i = 0; i < w.size(); ++i) {
		const size_t k = i % size_t(period);
		const float next = ring[(k + 1) % size_t(period)];
		w[i] = ring[k];
		ring[k] = 0.996f * 0.5f * (ring[k] + next);  // the averaging damps the highs first, as a string does
	}
	LowPass(w, 3000.0);
	Fade(w, 0.0, 0.05);
	return w;
}

Wave LeadNote(double hz, double seconds) {
	Wave w(SamplesOf(seconds));
	double p = 0.0;
	for (size_t i = 0; i < w.size(); ++i) {
		const double t = TimeOf(i);
		// No vibrato up to 0.25 s, half depth at 0.4 s, and the full 0.6 percent from 0.55 s on.
		const double depth = std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) * 0.006;
		p += hz * (1.0 + depth * std::sin(2.0 * kPi * 5.5 * t)) / kSoundRate;
		p -= std::floor(p);
		w[i] = float(2.0 * p - 1.0);
	}
	LowPass(w, 1800.0);
	LowPass(w, 2600.0);
	Fade(w, 0.04, std::min(0.25, seconds * 0.4));
	return w;
}

Wave Kick(Rng& rng) {
	Wave w = Thump(0.35, 120.0, 42.0, 0.001, 0.11);
	Wave click = Noise(0.01, rng);
	LowPass(click, 3000.0);
	MixInto(w, click, 0.3);
	return w;
}

Wave Snare(Rng& rng) {
	Wave w = NoiseBurst(0.25, 1900.0, 0.7, 0.001, 0.07, rng);
	MixInto(w, Thump(0.1, 200.0, 170.0, 0.001, 0.03), 0.6);
	return w;
}

Wave HiHat(Rng& rng) {
	Wave w = Noise(0.06, rng);
	HighPass(w, 6500.0);
	HighPass(w, 6500.0);
	Percussive(w, 0.0005, 0.015);
	return w;
}

Wave Tom(double hz, Rng& rng) {
	Wave w = Thump(0.4, hz * 1.3, hz, 0.001, 0.14);
	Wave skin = Noise(0.05, rng);
	LowPass(skin, 1500.0);
	Percussive(skin, 0.001, 0.015);
	MixInto(w, skin, 0.4);
	return w;
}
