/*
 * Synthesises engines, impacts, water, blasts and shots as sample buffers. Some functions compute
 * each sample from a phase counter and a decaying exponential; the others filter and shape noise
 * or glides and layer them with MixInto. Explosion, GunShot and Click are built from the simpler
 * generators here. Nothing is kept between calls, and randomness comes only from the caller's Rng,
 * so adding or moving a draw changes all that follows it.
 */
#include "audio/sound_kit.h"

#include <cmath>

Wave EnginePulses(double seconds, double f0, double f1, double resonance_hz, double decay_s, Rng& rng) {
	// The huge since and zero amp keep the signal silent until the first firing, one full period
	// in: at 22 Hz about 45 ms.
	Wave w(SamplesOf(seconds));
	const double n = double(w.size());
	double phase = 0.0, since = 1e9, amp = 0.0;
	for (size_t i = 0; i < w.size(); ++i) {
		// The rate glides by equal ratios, so 40 to 160 Hz passes 80 halfway; both ends must be
		// above zero.
		const double f = f0 * std::pow(f1 / f0, double(i) / n);
		phase += f / kSoundRate;
		since += 1.0 / kSoundRate;
		if (phase >= 1.0) {
			// Subtracting keeps the overshoot, so the firing rate does not drift by rounding to
			// whole samples.
			phase -= 1.0;
			since = 0.0;
			amp = rng.Range(0.7, 1.0);  // cylinders never fire quite alike
		}
		w[i] = float(amp * std::exp(-since / decay_s) * std::sin(2.0 * kPi * resonance_hz * since));
	}
	return w;
}

Wave Impacts(double seconds, double rate0, double rate1, double decay_s, Rng& rng) {
	Wave w(SamplesOf(seconds));
	const double n = double(w.size());
	// A random phase puts the first burst anywhere within the first period.
	double phase = rng.Unit(), since = 1e9, amp = 0.0;
	for (size_t i = 0; i < w.size(); ++i) {
		const double rate = rate0 + (rate1 - rate0) * double(i) / n;
		const double noise = rng.Range(-1.0, 1.0);
		since += 1.0 / kSoundRate;
		if (rate >= 0.05) {
			phase += rate / kSoundRate;
			if (phase >= 1.0) {
				// The next gap is 0.92 to 1.08 periods: at 2.5 per second, 0.368 to 0.432 s.
				phase -= 1.0 + rng.Range(-0.08, 0.08);  // a little unevenness, as real links have
				since = 0.0;
				amp = rng.Range(0.6, 1.0);
			}
		}
		w[i] = float(amp * std::exp(-since / decay_s) * noise);
	}
	return w;
}

Wave Bubbles(double seconds, double per_second, Rng& rng) {
	Wave w(SamplesOf(seconds));
	const int count = int(seconds * per_second);
	for (int k = 0; k < count; ++k) {
		const double len = rng.Range(0.02, 0.06);
		const double f = rng.Range(300.0, 1100.0);
		// The start leaves room for the whole chirp, which needs seconds to be at least 0.06.
		MixInto(w, Thump(len, f, f * 1.8, 0.002, len / 3.0), rng.Range(0.3, 1.0), rng.Range(0.0, seconds - len));
	}
	w.resize(SamplesOf(seconds));
	return w;
}

Wave Wash(double seconds, double brightness_hz, Rng& rng) {
	Wave w = Noise(seconds, rng);
	LowPass(w, brightness_hz);
	LowPass(w, brightness_hz * 1.5);
	const double p1 = rng.Unit() * 2.0 * kPi, p2 = rng.Unit() * 2.0 * kPi;
	for (size_t i = 0; i < w.size(); ++i) {
		const double t = TimeOf(i);
		// The two swells keep the gain between 0.2 and 1.0, so the wash never stops.
		w[i] = float(w[i] * (0.6 + 0.25 * std::sin(2.0 * kPi * 0.7 * t + p1) + 0.15 * std::sin(2.0 * kPi * 1.9 * t + p2)));
	}
	return w;
}

Wave Explosion(double size, bool wet, Rng& rng) {
	const double len = 1.0 + 1.6 * size;
	Wave crack = Noise(0.2, rng);
	HighPass(crack, 700.0);
	Percussive(crack, 0.001, 0.02 + 0.02 * size);

	Wave body = Noise(len, rng);
	// Dry blasts darken with size, from 1000 Hz at 0 to 500 Hz at 1.
	LowPass(body, wet ? 350.0 : 500.0 + 500.0 * (1.0 - size));
	LowPass(body, 900.0);
	Percussive(body, 0.004, 0.18 + 0.45 * size);
	Saturate(body, 3.0);

	const Wave thump = Thump(0.8 + 0.4 * size, 90.0 - 30.0 * size, 28.0, 0.003, 0.15 + 0.25 * size);

	Wave debris = Impacts(len * 0.8, 40.0, 3.0, 0.004, rng);
	HighPass(debris, 1200.0);
	Fade(debris, 0.08, len * 0.5);

	Wave w;
	MixInto(w, crack, wet ? 0.3 : 0.6);
	MixInto(w, body, 1.0);
	MixInto(w, thump, 0.9 + 0.4 * size);
	MixInto(w, debris, wet ? 0.1 : 0.25, 0.05);
	if (wet) {
		// The water column goes up with a roar and falls back as a long hiss and gurgle.
		MixInto(w, NoiseBurst(len, 1800.0, 0.8, 0.06, 0.25 + 0.3 * size, rng), 0.7);
		Wave rain = Noise(len, rng);
		HighPass(rain, 2500.0);
		Percussive(rain, 0.4, 0.3 + 0.4 * size);
		MixInto(w, rain, 0.25, 0.2);
		MixInto(w, Bubbles(len * 0.7, 25.0, rng), 0.25, 0.3);
	}
	if (size > 0.5) Echo(w, 0.23, 0.35, 3);
	// Fading after the echo also closes its tail; the zero fade-in leaves the crack's onset sharp.
	Fade(w, 0.0, 0.15);
	return w;
}

Wave GunShot(double size, Rng& rng) {
	const double len = 0.25 + 1.0 * size;
	Wave crack = Noise(0.08, rng);
	HighPass(crack, 1500.0 - 900.0 * size);
	Percussive(crack, 0.0005, 0.008 + 0.015 * size);

	Wave body = Noise(len, rng);
	// The cutoff falls from 2200 to 500 Hz as size goes from 0 to 1.
	LowPass(body, 2200.0 - 1700.0 * size);
	Percussive(body, 0.002, 0.03 + 0.22 * size);
	Saturate(body, 4.0);

	const Wave thump = Thump(len, 140.0 - 90.0 * size, 35.0, 0.002, 0.04 + 0.15 * size);

	Wave w;
	MixInto(w, crack, 0.8);
	MixInto(w, body, 0.8);
	MixInto(w, thump, 0.3 + 0.8 * size);
	if (size > 0.4) Echo(w, 0.18 + 0.1 * size, 0.3, 2);
	Fade(w, 0.0, 0.05);
	return w;
}

Wave Click(double pitch_hz, double decay_s, Rng& rng) {
	Wave tick = NoiseBurst(decay_s * 6.0, pitch_hz, 4.0, 0.0003, decay_s, rng);
	MixInto(tick, Thump(decay_s * 6.0, pitch_hz, pitch_hz * 0.97, 0.0003, decay_s * 0.7), 0.25);
	return tick;
}

Wave NoiseBurst(double seconds, double centre_hz, double q, double attack_s, double decay_s, Rng& rng) {
	Wave w = Noise(seconds, rng);
	BandPass(w, centre_hz, q);
	Percussive(w, attack_s, decay_s);
	return w;
}

Wave Thump(double seconds, double f0, double f1, double attack_s, double decay_s) {
	Wave w = Glide(seconds, f0, f1);
	Percussive(w, attack_s, decay_s);
	return w;
}
