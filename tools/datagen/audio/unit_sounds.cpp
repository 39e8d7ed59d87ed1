// The sounds of the unit types: engines that idle, start, drive and stop (on land and on
// water), the running noise of buildings, and each weapon's report.

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/levels.h"
#include "audio/sound_kit.h"
#include "generators.h"

namespace {

/// What a unit sound is doing: the loops idle and drive, start and stop are one-shots.
enum MotionPhase { PHASE_WAIT, PHASE_START, PHASE_DRIVE, PHASE_STOP };

/// Loops are this long; the generated signal gets kLoopOverlap more to cross-fade.
constexpr double kLoopSeconds = 1.6;
constexpr double kLoopOverlap = 0.25;

/// Length, first and last engine speed (0 = stopped, 0.35 = idle, 1 = full) of a phase.
struct PhaseCurve {
	double seconds, speed0, speed1;
};

/// The speed curve of a motion phase.
PhaseCurve CurveOf(const MotionPhase phase) {
	switch (phase) {
	case PHASE_WAIT: return {kLoopSeconds + kLoopOverlap, 0.35, 0.35};
	case PHASE_START: return {1.2, 0.12, 1.0};
	case PHASE_DRIVE: return {kLoopSeconds + kLoopOverlap, 1.0, 1.0};
	case PHASE_STOP: return {1.0, 1.0, 0.1};
	}
	return {1.0, 0.35, 0.35};
}

/// Linear speed ramp in 0..1 over a curve, sampled per sample, to shape the loudness of a part.
void ApplySpeedGain(Wave& w, const PhaseCurve& c, double exponent) {
	const double n = double(w.size());
	for (size_t i = 0; i < w.size(); ++i) {
		const double s = c.speed0 + (c.speed1 - c.speed0) * double(i) / n;
		w[i] = float(w[i] * std::pow(std::max(0.0, s), exponent));
	}
}

/// A diesel or petrol engine following the curve: idle_hz at speed 0.35, rising with speed.
Wave Engine(const PhaseCurve& c, double idle_hz, double resonance, double decay, double cut, Rng& rng) {
	const double f0 = idle_hz * (0.4 + 1.7 * c.speed0), f1 = idle_hz * (0.4 + 1.7 * c.speed1);
	Wave e = EnginePulses(c.seconds, f0, f1, resonance, decay, rng);
	LowPass(e, cut);
	HighPass(e, 25.0);
	ApplySpeedGain(e, c, 0.4);
	return e;
}

/// Track links clanking on their wheels, quicker as the vehicle speeds up.
Wave TrackClank(const PhaseCurve& c, Rng& rng) {
	const double r0 = std::max(0.0, c.speed0 - 0.4) * 14.0, r1 = std::max(0.0, c.speed1 - 0.4) * 14.0;
	Wave w = Impacts(c.seconds, r0, r1, 0.012, rng);
	BandPass(w, 1700.0, 5.0);
	Wave squeak = Impacts(c.seconds, r0 * 0.5, r1 * 0.5, 0.03, rng);
	BandPass(squeak, 3100.0, 12.0);
	MixInto(w, squeak, 0.4);
	return w;
}

/// Broadband noise shaped by the speed: tyres, fans, rushing air.
Wave Rush(const PhaseCurve& c, double low_hz, double high_hz, Rng& rng) {
	Wave w = Noise(c.seconds, rng);
	LowPass(w, high_hz);
	LowPass(w, high_hz);
	HighPass(w, low_hz);
	ApplySpeedGain(w, c, 1.2);
	return w;
}

/// A whine (turbine, servo, fan blade) whose pitch follows the speed.
Wave Whine(const PhaseCurve& c, double full_hz) {
	Wave w = Glide(c.seconds, full_hz * (0.3 + 0.7 * c.speed0), full_hz * (0.3 + 0.7 * c.speed1));
	ApplySpeedGain(w, c, 1.0);
	return w;
}

/// Heavy steps (walkers) or boots (infantry): a thud with a crunch, two per stride.
Wave Steps(const PhaseCurve& c, double thud_hz, double crunch_hz, Rng& rng) {
	const double r0 = c.speed0 > 0.5 ? 2.2 * c.speed0 : 0.0, r1 = c.speed1 > 0.5 ? 2.2 * c.speed1 : 0.0;
	Wave crunch = Impacts(c.seconds, r0, r1, 0.035, rng);
	BandPass(crunch, crunch_hz, 1.5);
	Wave thud = crunch;
	LowPass(thud, thud_hz);
	LowPass(thud, thud_hz);
	MixInto(crunch, thud, 6.0);
	return crunch;
}

/// The movement noise of one vehicle kind in one phase; water adds its own wash.
Wave Motion(const std::string& style, const MotionPhase phase, const bool water, Rng& rng) {
	const PhaseCurve c = CurveOf(phase);
	Wave w(SamplesOf(c.seconds));
	if (style == "tracks") {
		MixInto(w, Engine(c, 24.0, 130.0, 0.012, 900.0, rng), 1.0);
		if (!water) MixInto(w, TrackClank(c, rng), 0.5);
		MixInto(w, Rush(c, 30.0, 160.0, rng), 0.6);
	} else if (style == "wheels") {
		MixInto(w, Engine(c, 34.0, 210.0, 0.008, 1400.0, rng), 1.0);
		if (!water) MixInto(w, Rush(c, 150.0, 700.0, rng), 0.35);
	} else if (style == "hover") {
		MixInto(w, Rush(c, 250.0, 1400.0, rng), 0.9);
		MixInto(w, Whine(c, 880.0), 0.12);
		MixInto(w, Engine(c, 30.0, 90.0, 0.015, 400.0, rng), 0.5);
	} else if (style == "ship") {
		MixInto(w, Engine(c, 16.0, 80.0, 0.025, 350.0, rng), 1.0);
	} else if (style == "submarine") {
		Wave e = Engine(c, 12.0, 55.0, 0.03, 200.0, rng);
		MixInto(w, e, 1.0);
		MixInto(w, Whine(c, 160.0), 0.15);
		MixInto(w, Bubbles(c.seconds, 6.0, rng), 0.2);
	} else if (style == "jet") {
		MixInto(w, Rush(c, 120.0, 1800.0, rng), 1.0);
		MixInto(w, Whine(c, 2600.0), 0.1);
		MixInto(w, Whine(c, 1300.0), 0.06);
	} else if (style == "walker") {
		MixInto(w, Whine(c, 420.0), 0.15);
		Wave hiss = Rush(c, 2500.0, 6000.0, rng);
		Tremolo(hiss, 4.4, 1.0);  // the hydraulics hiss with each leg's stroke
		MixInto(w, hiss, 0.04);
		MixInto(w, Steps(c, 70.0, 600.0, rng), 0.8);
		MixInto(w, Engine(c, 20.0, 100.0, 0.01, 400.0, rng), 0.3);
	} else if (style == "infantry") {
		// Boots on gravel are dense, not a lone crack: the steps are squeezed so that their
		// body, not their first millisecond, sets the level.
		Wave steps = Steps(c, 200.0, 1400.0, rng);
		float top = 1e-6f;
		for (const float v : steps) top = std::max(top, std::fabs(v));
		Scale(steps, 1.0 / top);
		Saturate(steps, 4.0);
		MixInto(w, steps, 1.0);
		Wave rustle = Noise(c.seconds, rng);
		BandPass(rustle, 3000.0, 1.0);
		MixInto(w, rustle, 0.05);
		// Gear and webbing swinging with each stride: a body between the boots, so that a
		// soldier's start and stop are heard at their peak's level and not as lone clicks.
		Wave gear = Impacts(c.seconds, 9.0, 9.0, 0.02, rng);
		BandPass(gear, 2200.0, 2.0);
		Tremolo(gear, 2.2, 0.8);
		ApplySpeedGain(gear, c, 1.5);
		MixInto(w, gear, 0.2);
	} else {
		MixInto(w, Engine(c, 26.0, 150.0, 0.012, 900.0, rng), 1.0);
	}
	if (water || style == "ship" || style == "submarine") {
		MixInto(w, Wash(c.seconds, 500.0 + 500.0 * c.speed1, rng), style == "submarine" ? 0.25 : 0.45);
	}
	if (phase == PHASE_START) Fade(w, 0.08, 0.05);
	if (phase == PHASE_STOP) Fade(w, 0.0, 0.6);
	return w;
}

/// The steady noise of a working building of one kind; speed scales its spinning parts.
Wave Machine(const std::string& style, const PhaseCurve& c, Rng& rng) {
	Wave w(SamplesOf(c.seconds));
	Wave hum = Glide(c.seconds, 50.0, 50.0);
	MixInto(hum, Glide(c.seconds, 100.0, 100.0), 0.5);
	MixInto(hum, Glide(c.seconds, 150.0, 150.0), 0.25);
	ApplySpeedGain(hum, c, 1.0);
	if (style == "generator") {
		MixInto(w, hum, 0.6);
		MixInto(w, Whine(c, 440.0), 0.25);
		MixInto(w, Rush(c, 20.0, 220.0, rng), 1.0);
	} else if (style == "factory") {
		MixInto(w, hum, 0.5);
		const double r0 = c.speed0 > 0.5 ? 1.25 : 0.0, r1 = c.speed1 > 0.5 ? 1.25 : 0.0;
		Wave stamp = Impacts(c.seconds, r0, r1, 0.05, rng);
		Wave ring = stamp;
		LowPass(stamp, 150.0);
		BandPass(ring, 1250.0, 8.0);
		MixInto(w, stamp, 4.0);
		MixInto(w, ring, 0.6);
		Wave hiss = Impacts(c.seconds, r0 * 2.0, r1 * 2.0, 0.09, rng);
		HighPass(hiss, 3500.0);
		MixInto(w, hiss, 0.15);
	} else if (style == "mine") {
		Wave drill = Noise(c.seconds, rng);
		BandPass(drill, 260.0, 2.0);
		Tremolo(drill, 7.5, 0.9);
		Saturate(drill, 3.0);
		ApplySpeedGain(drill, c, 1.5);
		MixInto(w, drill, 1.0);
		MixInto(w, hum, 0.3);
	} else {
		MixInto(w, hum, 0.7);
		MixInto(w, Rush(c, 300.0, 1500.0, rng), 0.2);
	}
	return w;
}

/// A building's start (power-up with a relay clunk), running loop or stop (power-down).
Wave BuildingSound(const std::string& style, const MotionPhase phase, Rng& rng) {
	PhaseCurve c = CurveOf(phase);
	if (phase == PHASE_WAIT || phase == PHASE_DRIVE) c = {kLoopSeconds + kLoopOverlap, 1.0, 1.0};
	Wave w = Machine(style, c, rng);
	if (phase == PHASE_START) {
		Fade(w, 0.3, 0.05);
		MixInto(w, Click(300.0, 0.02, rng), 1.0);
	} else if (phase == PHASE_STOP) {
		Fade(w, 0.0, 0.7);
		MixInto(w, Click(260.0, 0.025, rng), 0.8, 0.05);
	}
	return w;
}

/// A weapon's report; styles that are no weapon fire a plain cannon.
Wave AttackSound(const std::string& style, Rng& rng) {
	if (style == "artillery") return GunShot(1.0, rng);
	if (style == "mine") return Explosion(0.4, false, rng);
	if (style == "mg") {
		Wave w;
		for (int k = 0; k < 8; ++k) MixInto(w, GunShot(0.0, rng), rng.Range(0.8, 1.0), k * 0.075);
		return w;
	}
	if (style == "flak") {
		Wave w;
		for (int k = 0; k < 4; ++k) MixInto(w, GunShot(0.35, rng), rng.Range(0.85, 1.0), k * 0.14);
		return w;
	}
	if (style == "missile") {
		Wave w = GunShot(0.15, rng);
		Wave whoosh = Noise(1.3, rng);
		SweepBandPass(whoosh, 2400.0, 500.0, 1.2);
		Percussive(whoosh, 0.12, 0.4);
		MixInto(w, whoosh, 1.2, 0.02);
		Fade(w, 0.0, 0.2);
		return w;
	}
	if (style == "laser") {
		Wave w = Glide(0.55, 2200.0, 280.0);
		// A buzz of four partials under the zap, built up one by one so none passes the top.
		for (int k = 1; k <= 4; ++k) MixInto(w, Glide(0.55, 1100.0 * k, 140.0 * k), 0.3 / k);
		Tremolo(w, 38.0, 0.5);
		Percussive(w, 0.005, 0.18);
		Fade(w, 0.0, 0.1);
		return w;
	}
	return GunShot(0.6, rng);
}

/// The styles whose movement is a vehicle's; the rest belong to buildings or weapons.
bool IsVehicleStyle(const std::string& style) {
	for (const char* s : {"tracks", "wheels", "hover", "ship", "submarine", "jet", "walker", "infantry"}) {
		if (style == s) return true;
	}
	return false;
}

}  // namespace

std::vector<uint8_t> MakeUnitSound(const std::string& role, const std::string& style, uint64_t seed) {
	Rng rng(seed ^ SeedOf(role.c_str()) ^ (SeedOf(style.c_str()) << 1));
	if (role == "attack") return ToLevelledWav(AttackSound(style, rng), SC_EFFECT, style + " attack");
	const bool water = role.size() > 6 && role.compare(role.size() - 6, 6, "_water") == 0;
	const std::string base = water ? role.substr(0, role.size() - 6) : role;
	MotionPhase phase = PHASE_WAIT;
	if (base == "start") phase = PHASE_START;
	else if (base == "stop") phase = PHASE_STOP;
	else if (base == "drive") phase = PHASE_DRIVE;
	else if (base == "running") phase = PHASE_DRIVE;
	const bool loops = phase == PHASE_WAIT || phase == PHASE_DRIVE;
	Wave w = IsVehicleStyle(style) ? Motion(style, phase, water, rng) : BuildingSound(style, phase, rng);
	if (loops) w = MakeLoop(w, kLoopSeconds);
	// Loops play for as long as a unit moves or works: they stay below the one-shots.
	return ToLevelledWav(w, loops ? SC_LOOP : SC_EFFECT, style + " " + role);
}
