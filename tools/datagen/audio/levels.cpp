#include "audio/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "wav_writer.h"

namespace {

/// The window over which loudness is taken: about what the ear sums a short sound over.
constexpr double kWindowSeconds = 0.3;
/// Where the soft limiter starts to bend the signal, as a share of its ceiling.
constexpr double kKneeShare = 0.6;

/// The power of the loudest window of the signal, as a fraction of full scale squared.
template <typename Sample>
double LoudestPower(const std::vector<Sample>& x, double full_scale, double window_seconds = kWindowSeconds) {
	if (x.empty()) return 0.0;
	const size_t win = std::max<size_t>(1, std::min(x.size(), size_t(std::min(1e9, window_seconds * kSoundRate))));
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

double DbToAmplitude(double db) {
	return std::pow(10.0, db / 20.0);
}

/// One sample after the gain, bent softly above the knee so that it never passes the ceiling.
float Limit(double v, double ceiling) {
	const double a = std::fabs(v);
	const double knee = kKneeShare * ceiling;
	if (a <= knee) return float(v);
	const double room = ceiling - knee;
	const double bent = knee + room * std::tanh((a - knee) / room);
	return float(v < 0 ? -bent : bent);
}

/// The largest magnitude of a signal.
float PeakOf(const Wave& w) {
	float top = 0.0f;
	for (const float s : w) top = std::max(top, std::fabs(s));
	return top;
}

}  // namespace

ClassLevel LevelOf(SoundClass kind) {
	// The ceilings add up under full scale with the music's peak: music, a voice, two
	// effects or clicks and the unit's loop together reach about -0.2 dB. The targets keep
	// the order clicks, loops, effects, voices; a click is short, so its loudest 100 ms still
	// stand above the music.
	switch (kind) {
	case SC_CLICK: return {-28.5, -31.0, -15.0};
	case SC_LOOP: return {-27.0, -37.0, -18.0};
	case SC_EFFECT: return {-24.5, -34.0, -15.0};
	case SC_VOICE: return {-20.5, -25.0, -9.0};
	}
	return {-24.5, -34.0, -15.0};
}

double TargetLevelDb(SoundClass kind) {
	return LevelOf(kind).target_db;
}

double LevelDb(const std::vector<int16_t>& pcm) {
	return PowerToDb(LoudestPower(pcm, 32767.0));
}

double WindowLevelDb(const std::vector<int16_t>& pcm, double window_seconds) {
	return PowerToDb(LoudestPower(pcm, 32767.0, window_seconds));
}

double RmsDb(const std::vector<int16_t>& pcm) {
	return PowerToDb(LoudestPower(pcm, 32767.0, 1e9));
}

double PeakDb(const std::vector<int16_t>& pcm) {
	int top = 0;
	for (const int16_t s : pcm) top = std::max(top, std::abs(int(s)));
	return top > 0 ? 20.0 * std::log10(top / 32767.0) : -120.0;
}

std::vector<int16_t> ToPcmAtLevel(const Wave& w, double level_db, double ceiling_db) {
	const double start = PowerToDb(LoudestPower(w, 1.0));
	std::vector<int16_t> pcm(w.size(), 0);
	if (start < -100.0) return pcm;
	const double ceiling = DbToAmplitude(ceiling_db);
	// More gain than this would bend the peaks audibly: the sound then stays quieter.
	const double most = ceiling * DbToAmplitude(kLimiterBendDb) / double(PeakOf(w));
	// The limiter takes a little off loud sounds, so the gain is raised by what it took.
	double gain = std::min(most, DbToAmplitude(level_db - start));
	for (int round = 0; round < 4; ++round) {
		for (size_t i = 0; i < w.size(); ++i) pcm[i] = int16_t(std::lround(Limit(w[i] * gain, ceiling) * 32767.0));
		const double miss = level_db - LevelDb(pcm);
		if (std::fabs(miss) < 0.2 || (miss > 0.0 && gain >= most)) break;
		gain = std::min(most, gain * DbToAmplitude(miss));
	}
	return pcm;
}

std::vector<uint8_t> ToLevelledWav(const Wave& w, SoundClass kind, const std::string& name) {
	Wave faded = w;
	Fade(faded, kEdgeFadeSeconds, kEdgeFadeSeconds);
	const ClassLevel target = LevelOf(kind);
	const std::vector<int16_t> pcm = ToPcmAtLevel(faded, target.target_db, target.ceiling_db);
	const bool silent = std::all_of(w.begin(), w.end(), [](float s) { return s == 0.0f; });
	if (!silent) {
		const double level = LevelDb(pcm);
		if (level > target.target_db + kLevelTolerance || level < target.floor_db) {
			std::fprintf(stderr, "datagen: %s is at %.1f dB, its class is written at %.1f dB and no lower than %.1f dB\n",
			             name.c_str(), level, target.target_db, target.floor_db);
			return {};
		}
	}
	return EncodeWav(pcm, kSoundRate, 1);
}
