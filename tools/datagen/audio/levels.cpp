#include "audio/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "wav_writer.h"

namespace {

/// The window over which loudness is taken: about what the ear sums a short sound over.
constexpr double kWindowSeconds = 0.3;
/// Where the soft limiter starts to bend the signal, and the ceiling it never passes.
constexpr double kKnee = 0.6, kCeiling = 0.98;

/// The power of the loudest window of the signal, as a fraction of full scale squared.
template <typename Sample>
double LoudestPower(const std::vector<Sample>& x, double full_scale) {
	if (x.empty()) return 0.0;
	const size_t win = std::min(x.size(), size_t(SamplesOf(kWindowSeconds)));
	const size_t step = std::max<size_t>(1, win / 4);
	std::vector<double> sum(x.size() + 1, 0.0);
	for (size_t i = 0; i < x.size(); ++i) {
		const double v = double(x[i]) / full_scale;
		sum[i + 1] = sum[i] + v * v;
	}
	double best = 0.0;
	for (size_t i = 0; i + win <= x.size(); i += step) best = std::max(best, (sum[i + win] - sum[i]) / double(win));
	// The last window, so that the end of a sound is never skipped by the step.
	best = std::max(best, (sum[x.size()] - sum[x.size() - win]) / double(win));
	return best;
}

double PowerToDb(double power) {
	return power > 1e-12 ? 10.0 * std::log10(power) : -120.0;
}

/// One sample after the gain, bent softly above the knee so that loud peaks never clip.
float Limit(double v) {
	const double a = std::fabs(v);
	if (a <= kKnee) return float(v);
	const double room = kCeiling - kKnee;
	const double bent = kKnee + room * std::tanh((a - kKnee) / room);
	return float(v < 0 ? -bent : bent);
}

}  // namespace

double TargetLevelDb(SoundClass kind) {
	switch (kind) {
	case SC_CLICK: return -26.0;
	case SC_LOOP: return -23.0;
	case SC_EFFECT: return -19.0;
	case SC_VOICE: return -14.0;
	}
	return -19.0;
}

double LevelDb(const std::vector<int16_t>& pcm) {
	return PowerToDb(LoudestPower(pcm, 32767.0));
}

std::vector<int16_t> ToPcmAtLevel(const Wave& w, double level_db) {
	const double start = PowerToDb(LoudestPower(w, 1.0));
	std::vector<int16_t> pcm(w.size(), 0);
	if (start < -100.0) return pcm;
	// The limiter takes a little off loud sounds, so the gain is raised by what it took.
	double gain = std::pow(10.0, (level_db - start) / 20.0);
	for (int round = 0; round < 4; ++round) {
		for (size_t i = 0; i < w.size(); ++i) pcm[i] = int16_t(std::lround(Limit(w[i] * gain) * 32767.0));
		const double miss = level_db - LevelDb(pcm);
		if (std::fabs(miss) < 0.2) break;
		gain *= std::pow(10.0, miss / 20.0);
	}
	return pcm;
}

std::vector<uint8_t> ToLevelledWav(const Wave& w, SoundClass kind, const std::string& name) {
	const std::vector<int16_t> pcm = ToPcmAtLevel(w, TargetLevelDb(kind));
	const bool silent = std::all_of(w.begin(), w.end(), [](float s) { return s == 0.0f; });
	if (!silent) {
		const double level = LevelDb(pcm);
		if (std::fabs(level - TargetLevelDb(kind)) > kLevelTolerance) {
			std::fprintf(stderr, "datagen: %s is at %.1f dB, its target is %.1f dB\n", name.c_str(), level, TargetLevelDb(kind));
			return {};
		}
	}
	return EncodeWav(pcm, kSoundRate, 1);
}
