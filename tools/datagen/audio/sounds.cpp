// The interface and effect sounds: clicks and switches of the HUD and menus, the work
// noises of units (building, clearing, loading, repairing, mines) and the explosions.

#include <cmath>
#include <string>

#include "audio/levels.h"
#include "audio/audio_parts.h"
#include "audio/sound_kit.h"
#include "data_tree.h"

namespace {

/// A short sine beep with soft edges, the voice of the interface's electronics.
Wave Beep(double hz, double seconds) {
	Wave w = Glide(seconds, hz, hz);
	MixInto(w, Glide(seconds, hz * 2.0, hz * 2.0), 0.15);
	Fade(w, 0.004, seconds * 0.6);
	return w;
}

/// A switch flipped on the HUD: the lever's tick, then its snap into a solid body, so that
/// it is heard over the music and not only its first millisecond.
Wave HudSwitch(Rng& rng) {
	Wave w = Click(2600.0, 0.004, rng);
	MixInto(w, Click(1500.0, 0.006, rng), 0.8, 0.035);
	MixInto(w, Thump(0.06, 950.0, 900.0, 0.001, 0.015), 0.35, 0.035);
	return w;
}

/// A push button on the HUD.
Wave HudButton(Rng& rng) {
	Wave w = Click(1900.0, 0.005, rng);
	MixInto(w, Beep(1200.0, 0.05), 0.2, 0.005);
	return w;
}

/// The heavier button of the menus: a soft thock with a confirming tone.
Wave MenuButton(Rng& rng) {
	Wave w = Click(700.0, 0.012, rng);
	MixInto(w, Beep(660.0, 0.09), 0.35, 0.01);
	return w;
}

/// An incoming chat line: two rising chimes.
Wave Chat() {
	Wave w = Beep(880.0, 0.14);
	MixInto(w, Beep(1318.5, 0.22), 1.0, 0.11);
	return w;
}

/// The unit's command menu popping open.
Wave ObjectMenu(Rng& rng) {
	Wave w = Glide(0.07, 500.0, 1100.0);
	Fade(w, 0.003, 0.04);
	MixInto(w, Click(1600.0, 0.004, rng), 0.6);
	return w;
}

/// A heavy metal part knocking on another: shells, latches, wrenches.
Wave Clank(double pitch_hz, Rng& rng) {
	Wave w = Click(pitch_hz, 0.03, rng);
	MixInto(w, Thump(0.3, pitch_hz * 1.52, pitch_hz * 1.5, 0.001, 0.06), 0.2);
	return w;
}

/// A handling noise followed by two clanks (low, then higher): ammunition going home.
Wave TwoClanks(const Wave& lead, double lead_gain, double pitch_hz, double at_s, Rng& rng) {
	Wave w;
	MixInto(w, lead, lead_gain);
	MixInto(w, Clank(pitch_hz, rng), 1.0, at_s);
	MixInto(w, Clank(pitch_hz * 1.4, rng), 0.75, at_s + 0.13);
	return w;
}

/// Rearming: shells slid into the rack with two clanks.
Wave Arm(Rng& rng) {
	Wave slide = Noise(0.3, rng);
	BandPass(slide, 2500.0, 2.0);
	Fade(slide, 0.1, 0.1);
	return TwoClanks(slide, 0.3, 900.0, 0.28, rng);
}

/// Length of the work loops before their cross-fade, and after it.
constexpr double kWorkLoopMade = 2.25, kWorkLoopSeconds = 2.0;

/// A work noise as a seamless loop: a rhythm of impacts over a steady noise and a motor.
Wave WorkLoop(const Wave& impacts, const Wave& noise, double noise_gain, const Wave& motor, double motor_gain) {
	Wave w = impacts;
	MixInto(w, noise, noise_gain);
	MixInto(w, motor, motor_gain);
	return MakeLoop(w, kWorkLoopSeconds);
}

/// Construction site (looped): hammer blows, a welder's crackle, a compressor.
Wave Building(Rng& rng) {
	Wave hammer = Impacts(kWorkLoopMade, 2.5, 2.5, 0.02, rng);
	BandPass(hammer, 1900.0, 6.0);
	Wave weld = Impacts(kWorkLoopMade, 60.0, 60.0, 0.002, rng);
	HighPass(weld, 3000.0);
	Tremolo(weld, 0.9, 1.0);
	Wave compressor = EnginePulses(kWorkLoopMade, 22.0, 22.0, 120.0, 0.015, rng);
	LowPass(compressor, 500.0);
	return WorkLoop(hammer, weld, 0.25, compressor, 0.6);
}

/// Clearing rubble (looped): a blade scraping gravel over a working engine.
Wave Clearing(Rng& rng) {
	Wave gravel = Impacts(kWorkLoopMade, 35.0, 35.0, 0.006, rng);
	BandPass(gravel, 900.0, 1.2);
	Tremolo(gravel, 0.8, 0.8);
	Wave scrape = Noise(kWorkLoopMade, rng);
	BandPass(scrape, 450.0, 3.0);
	Wave engine = EnginePulses(kWorkLoopMade, 40.0, 40.0, 130.0, 0.012, rng);
	LowPass(engine, 800.0);
	return WorkLoop(gravel, scrape, 0.4, engine, 0.7);
}

/// A squeak: the sound of a refused command.
Wave Quitsch() {
	Wave w(SamplesOf(0.28));
	double phase = 0.0;
	for (size_t i = 0; i < w.size(); ++i) {
		const double t = TimeOf(i);
		const double f = 1500.0 + 900.0 * std::sin(kPi * t / 0.28) + 60.0 * std::sin(2.0 * kPi * 30.0 * t);
		phase += 2.0 * kPi * f / kSoundRate;
		w[i] = float(std::sin(phase) + 0.3 * std::sin(2.0 * phase));
	}
	Fade(w, 0.02, 0.08);
	return w;
}

/// A unit leaving its carrier powers up: a rising sweep after a relay click.
Wave Activate(Rng& rng) {
	Wave w = Click(500.0, 0.01, rng);
	Wave sweep = Glide(0.4, 250.0, 1200.0);
	Fade(sweep, 0.03, 0.12);
	MixInto(w, sweep, 0.5, 0.02);
	return w;
}

/// Loading a unit: a hydraulic ramp whines and locks with a clunk.
Wave Load(Rng& rng) {
	Wave whine = Glide(0.6, 180.0, 260.0);
	Saturate(whine, 3.0);
	LowPass(whine, 1500.0);
	Fade(whine, 0.08, 0.1);
	Wave hiss = Noise(0.6, rng);
	HighPass(hiss, 3000.0);
	Fade(hiss, 0.1, 0.3);
	Wave w;
	MixInto(w, whine, 0.5);
	MixInto(w, hiss, 0.1);
	MixInto(w, Clank(420.0, rng), 1.0, 0.6);
	return w;
}

/// Refilling a unit's magazine: a ratchet, then the breech closing.
Wave Reload(Rng& rng) {
	Wave ratchet = Impacts(0.35, 22.0, 22.0, 0.004, rng);
	BandPass(ratchet, 2800.0, 4.0);
	return TwoClanks(ratchet, 0.6, 700.0, 0.4, rng);
}

/// Repairing: wrench turns and a shower of welding sparks.
Wave Repair(Rng& rng) {
	Wave w;
	for (int k = 0; k < 3; ++k) MixInto(w, Clank(1100.0 + 150.0 * k, rng), 0.7, 0.12 * k);
	Wave sparks = Impacts(0.6, 90.0, 30.0, 0.002, rng);
	HighPass(sparks, 3500.0);
	MixInto(w, sparks, 0.4, 0.35);
	return w;
}

/// A land mine dug in: spade in gravel twice, then the arming beep.
Wave LandMinePlace(Rng& rng) {
	Wave w;
	for (int k = 0; k < 2; ++k) {
		MixInto(w, NoiseBurst(0.12, 800.0, 1.0, 0.005, 0.035, rng), 1.0, 0.16 * k);
	}
	MixInto(w, Beep(1760.0, 0.08), 0.35, 0.42);
	return w;
}

/// A land mine lifted and defused: the fuse unscrewed and two falling beeps.
Wave LandMineClear(Rng& rng) {
	Wave w = NoiseBurst(0.15, 800.0, 1.0, 0.005, 0.04, rng);
	MixInto(w, Click(2200.0, 0.005, rng), 0.5, 0.2);
	MixInto(w, Beep(1320.0, 0.08), 0.3, 0.3);
	MixInto(w, Beep(880.0, 0.12), 0.3, 0.42);
	return w;
}

/// A sea mine dropped: the plop and splash of it going in, then the bubbles of it sinking.
Wave SeaMinePlace(Rng& rng) {
	Wave w = NoiseBurst(0.6, 1400.0, 0.8, 0.01, 0.12, rng);
	MixInto(w, Thump(0.15, 180.0, 70.0, 0.002, 0.04), 0.6);
	MixInto(w, Bubbles(0.6, 20.0, rng), 0.4, 0.15);
	return w;
}

/// A sea mine hauled up: chain rattling, then the water running off it.
Wave SeaMineClear(Rng& rng) {
	Wave chain = Impacts(0.45, 16.0, 16.0, 0.01, rng);
	BandPass(chain, 2300.0, 5.0);
	Wave drip = Bubbles(0.5, 14.0, rng);
	Wave w;
	MixInto(w, chain, 0.8);
	MixInto(w, drip, 0.5, 0.35);
	return w;
}

/// A HUD panel sliding open (rising) or shut (falling), ending on its latch.
Wave Panel(bool open, Rng& rng) {
	Wave slide = Noise(0.35, rng);
	SweepBandPass(slide, open ? 500.0 : 1600.0, open ? 1600.0 : 500.0, 2.5);
	Fade(slide, 0.05, 0.08);
	Wave w;
	MixInto(w, slide, 0.6);
	MixInto(w, Clank(open ? 650.0 : 500.0, rng), 0.8, 0.33);
	return w;
}

/// An energy shield swallowing a hit: a shimmering, falling hum.
Wave Absorb() {
	Wave w = Glide(0.7, 900.0, 300.0);
	Wave shimmer = Glide(0.7, 1430.0, 470.0);
	MixInto(w, shimmer, 0.5);
	Tremolo(w, 24.0, 0.8);
	Percussive(w, 0.02, 0.2);
	return w;
}

/// One finished sound file: its name in sounds/, its signal and what it is, for its loudness.
struct SoundFile {
	std::string name;
	Wave wave;
	SoundClass kind;
};

/// Every file of sounds/ with its signal.
std::vector<SoundFile> MakeSounds() {
	std::vector<SoundFile> out;
	const auto add = [&out](const std::string& name, SoundClass kind, Wave (*make)(Rng&)) {
		Rng rng(SeedOf(name.c_str()));
		out.push_back({name, make(rng), kind});
	};
	add("HudSwitch", SC_CLICK, HudSwitch);
	add("HudButton", SC_CLICK, HudButton);
	add("MenuButton", SC_CLICK, MenuButton);
	out.push_back({"Chat", Chat(), SC_CLICK});
	add("ObjectMenu", SC_CLICK, ObjectMenu);
	add("arm", SC_EFFECT, Arm);
	add("building", SC_LOOP, Building);
	add("clearing", SC_LOOP, Clearing);
	out.push_back({"quitsch", Quitsch(), SC_CLICK});
	add("activate", SC_EFFECT, Activate);
	add("load", SC_EFFECT, Load);
	add("reload", SC_EFFECT, Reload);
	add("repair", SC_EFFECT, Repair);
	add("land_mine_place", SC_EFFECT, LandMinePlace);
	add("land_mine_clear", SC_EFFECT, LandMineClear);
	add("sea_mine_place", SC_EFFECT, SeaMinePlace);
	add("sea_mine_clear", SC_EFFECT, SeaMineClear);
	add("panel_open", SC_CLICK, [](Rng& r) { return Panel(true, r); });
	add("panel_close", SC_CLICK, [](Rng& r) { return Panel(false, r); });
	out.push_back({"absorb", Absorb(), SC_EFFECT});
	// Explosions: each variant a slightly different size, so repeated blasts never sound cloned.
	const struct {
		const char* name;
		double size;
		bool wet;
	} blasts[] = {
		{"exp_big_wet0", 0.8, true}, {"exp_big_wet1", 1.0, true},
		{"exp_big0", 0.7, false}, {"exp_big1", 0.8, false}, {"exp_big2", 0.9, false}, {"exp_big3", 1.0, false},
		{"exp_small_wet0", 0.15, true}, {"exp_small_wet1", 0.25, true}, {"exp_small_wet2", 0.35, true},
		{"exp_small0", 0.1, false}, {"exp_small1", 0.2, false}, {"exp_small2", 0.3, false},
	};
	for (const auto& b : blasts) {
		Rng rng(SeedOf(b.name));
		out.push_back({b.name, Explosion(b.size, b.wet, rng), SC_EFFECT});
	}
	// The stand-in for a unit sound a type does not have: a short silence, so a missing
	// file is never heard as a wrong noise.
	out.push_back({"dummy", Wave(SamplesOf(0.2), 0.0f), SC_EFFECT});
	return out;
}

}  // namespace

void GenerateSounds(DataTree& tree) {
	for (const SoundFile& s : MakeSounds()) tree.WriteBytes("sounds/" + s.name + ".wav", ToLevelledWav(s.wave, s.kind, "sounds/" + s.name));
}
