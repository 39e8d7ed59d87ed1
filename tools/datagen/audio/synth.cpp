/*
 * Builds sounds as plain sample vectors: Noise and Glide create a wave, filters and envelopes
 * rewrite it in place, and MixInto layers one wave into another. Levels may pass 1 on the way,
 * since ToPcm scales by the loudest sample at the end, but Saturate's result depends on the level
 * it is given. Each filter call starts from zero state, so a wave has to be filtered whole, not in
 * pieces.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

#include "wav_writer.h"

// Gives at least 1, so a new wave is never empty; 0.01 s is 220.5 samples and rounds to 221.
int SamplesOf(double seconds) {
	return std::max(1, int(std::lround(seconds * kSoundRate)));
}

Wave Noise(double seconds, Rng& rng) {
	Wave w(SamplesOf(seconds));
	for (float& s : w) s = float(rng.Range(-1.0, 1.0));
	return w;
}

Wave Glide(double seconds, double f0, double f1) {
	Wave w(SamplesOf(seconds));
	const double n = double(w.size());
	// Summing the phase keeps the sine continuous while f moves. The ratio needs f0 and f1
	// non-zero and of one sign; from 2200 to 280 Hz the halfway pitch is about 785 Hz.
	double phase = 0.0;
	for (size_t i = 0; i < w.size(); ++i) {
		const double f = f0 * std::pow(f1 / f0, double(i) / n);
		phase += 2.0 * kPi * f / kSoundRate;
		w[i] = float(std::sin(phase));
	}
	return w;
}

void LowPass(Wave& w, double cutoff_hz) {
	const double a = 1.0 - std::exp(-2.0 * kPi * cutoff_hz / kSoundRate);
	double y = 0.0;
	for (float& s : w) {
		y += a * (s - y);
		s = float(y);
	}
}

void HighPass(Wave& w, double cutoff_hz) {
	const double a = 1.0 - std::exp(-2.0 * kPi * cutoff_hz / kSoundRate);
	double low = 0.0;
	for (float& s : w) {
		low += a * (s - low);
		s = float(s - low);
	}
}

/// Biquad band-pass state; the coefficients are recomputed per sample by the sweep.
struct BandPassState {
	double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
	/// Filters one sample through the band-pass centred on f with quality q.
	double Step(double x, double f, double q) {
		// The centre is held at 9922.5 Hz, below half the sample rate, where sin(w0) and so alpha
		// stay positive.
		const double w0 = 2.0 * kPi * std::min(f, kSoundRate * 0.45) / kSoundRate;
		const double alpha = std::sin(w0) / (2.0 * q);
		const double a0 = 1.0 + alpha;
		const double y = (alpha * x - alpha * x2 - (-2.0 * std::cos(w0)) * y1 - (1.0 - alpha) * y2) / a0;
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
		return y;
	}
};

void BandPass(Wave& w, double centre_hz, double q) {
	SweepBandPass(w, centre_hz, centre_hz, q);
}

void SweepBandPass(Wave& w, double f0, double f1, double q) {
	BandPassState st;
	const double n = double(w.size());
	for (size_t i = 0; i < w.size(); ++i) {
		const double f = f0 * std::pow(f1 / f0, double(i) / n);
		w[i] = float(st.Step(w[i], f, q));
	}
}

void Percussive(Wave& w, double attack_s, double decay_s) {
	for (size_t i = 0; i < w.size(); ++i) {
		const double t = TimeOf(i);
		const double rise = attack_s > 0.0 ? std::min(1.0, t / attack_s) : 1.0;
		const double fall = std::exp(-std::max(0.0, t - attack_s) / decay_s);
		w[i] = float(w[i] * rise * fall);
	}
}

void Fade(Wave& w, double in_s, double out_s) {
	const double n = double(w.size());
	const double in_n = in_s * kSoundRate, out_n = out_s * kSoundRate;
	for (size_t i = 0; i < w.size(); ++i) {
		double g = 1.0;
		if (in_n > 0.0 && double(i) < in_n) g *= double(i) / in_n;
		if (out_n > 0.0 && n - 1.0 - double(i) < out_n) g *= (n - 1.0 - double(i)) / out_n;
		w[i] = float(w[i] * g);
	}
}

void Tremolo(Wave& w, double rate_hz, double depth) {
	for (size_t i = 0; i < w.size(); ++i) {
		w[i] = float(w[i] * (1.0 - depth * 0.5 * (1.0 - std::sin(2.0 * kPi * rate_hz * TimeOf(i)))));
	}
}

void Saturate(Wave& w, double drive) {
	// Maps an input of 1 back to 1 whatever the drive, which must not be 0.
	const double norm = 1.0 / std::tanh(drive);
	for (float& s : w) s = float(std::tanh(s * drive) * norm);
}

void Echo(Wave& w, double delay_s, double feedback, int taps) {
	// Each tap is made from this copy, as w already holds the earlier echoes. Feedback 0.5 gives
	// gains of 0.5, 0.25, 0.125.
	const Wave dry = w;
	double gain = feedback;
	for (int k = 1; k <= taps; ++k, gain *= feedback) {
		Wave tap = dry;
		LowPass(tap, 2500.0 / k);  // far walls give back only the low part
		MixInto(w, tap, gain, delay_s * k);
	}
}

void MixInto(Wave& dst, const Wave& src, double gain, double at_s) {
	const size_t at = size_t(std::max(0.0, at_s) * kSoundRate);
	if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
	for (size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

void Scale(Wave& w, double gain) {
	for (float& s : w) s = float(s * gain);
}

/// Where a loop is quietest: the sample nearest zero in its 10 ms of least power, taken
/// round the seam.
size_t QuietestPoint(const Wave& loop) {
	const size_t n = loop.size();
	const size_t win = std::min(n, size_t(SamplesOf(0.01)));
	double power = 0.0;
	for (size_t i = 0; i < win; ++i) power += double(loop[i]) * loop[i];
	double least = power;
	size_t at = 0;
	for (size_t i = 1; i < n; ++i) {
		// Slides the window by one sample, adding the one that enters and dropping the one that
		// leaves; the modulo carries it past the end.
		power += double(loop[(i + win - 1) % n]) * loop[(i + win - 1) % n] - double(loop[i - 1]) * loop[i - 1];
		if (power < least) {
			least = power;
			at = i;
		}
	}
	size_t nearest = at;
	for (size_t i = at; i < at + win; ++i) {
		if (std::fabs(loop[i % n]) < std::fabs(loop[nearest % n])) nearest = i;
	}
	return nearest % n;
}

Wave MakeLoop(const Wave& w, double loop_s) {
	const size_t len = std::min(w.size(), size_t(SamplesOf(loop_s)));
	const size_t overlap = w.size() - len;
	Wave seamless(w.begin(), w.begin() + long(len));
	// At i = 0 the head is wholly w[len], which followed the loop's last sample in the source, so
	// the seam runs on unbroken; the original head then takes over. The squared weights add up to
	// 1. A source no longer than loop_s has no overlap and stays unfaded.
	for (size_t i = 0; i < overlap && i < len; ++i) {
		const double t = double(i) / double(overlap);
		seamless[i] = float(w[i] * std::sqrt(t) + w[len + i] * std::sqrt(1.0 - t));
	}
	// The file starts and ends where the loop is at zero in its quietest moment, so that
	// the short fades at its ends cost nothing a player hears while it repeats.
	const size_t at = QuietestPoint(seamless);
	Wave out(seamless.begin() + long(at), seamless.end());
	out.insert(out.end(), seamless.begin(), seamless.begin() + long(at));
	return out;
}

std::vector<int16_t> ToPcm(const Wave& w, double peak) {
	float top = 0.0f;
	for (const float s : w) top = std::max(top, std::fabs(s));
	// Silence gets gain 0 instead of a division by zero. With top 0.5 and peak 0.8 the gain is
	// 52427.2, and a sample of -0.5 becomes -26214.
	const double gain = top > 1e-9f ? peak * 32767.0 / top : 0.0;
	std::vector<int16_t> pcm(w.size());
	for (size_t i = 0; i < w.size(); ++i) {
		pcm[i] = int16_t(std::clamp(std::lround(w[i] * gain), -32767L, 32767L));
	}
	return pcm;
}

std::vector<uint8_t> ToWav(const Wave& w, double peak) {
	return EncodeWav(ToPcm(w, peak), kSoundRate, 1);
}
