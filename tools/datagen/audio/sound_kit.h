#pragma once
// The building blocks shared by unit sounds and interface sounds: engines, impacts,
// blasts and shots, each a short signal made from the synthesiser's primitives.

#include "audio/synth.h"

/// An engine: one pulse per firing at a rate gliding from f0 to f1 Hz, each pulse ringing
/// at the exhaust's resonance and dying with decay_s.
Wave EnginePulses(double seconds, double f0, double f1, double resonance_hz, double decay_s, Rng& rng);
/// Short noise bursts (decay_s each) at a rate gliding from rate0 to rate1 per second; a
/// rate below 0.05 makes no bursts there. Filtered afterwards into clanks, steps or crackle.
Wave Impacts(double seconds, double rate0, double rate1, double decay_s, Rng& rng);
/// Random little chirps rising from low to high, water's bubbling.
Wave Bubbles(double seconds, double per_second, Rng& rng);
/// The wash of water around a hull, swelling slowly.
Wave Wash(double seconds, double brightness_hz, Rng& rng);
/// A blast: size 0 (a grenade) .. 1 (a depot going up); wet blasts throw a water column.
Wave Explosion(double size, bool wet, Rng& rng);
/// A gun's report: size 0 (a rifle) .. 1 (a heavy howitzer).
Wave GunShot(double size, Rng& rng);
/// Noise through a band-pass with a percussive envelope: the body of hits, snares, splashes.
Wave NoiseBurst(double seconds, double centre_hz, double q, double attack_s, double decay_s, Rng& rng);
/// A sine gliding from f0 to f1 with a percussive envelope: thumps, plops and drum skins.
Wave Thump(double seconds, double f0, double f1, double attack_s, double decay_s);
/// A short metallic tick or clack at the given pitch, for switches and latches.
Wave Click(double pitch_hz, double decay_s, Rng& rng);
