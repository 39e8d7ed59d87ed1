#pragma once
// The instruments of the game's music, each rendering one note as a mono signal.

#include "audio/synth.h"

/// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(int midi);

/// A warm string-machine pad: three detuned saws, darkened, slow to swell and fade.
Wave PadNote(double hz, double seconds, double brightness_hz);
/// A round synth bass: sine body with a little saw bite, plucked.
Wave BassNote(double hz, double seconds);
/// A plucked string (Karplus-Strong), for arpeggios.
Wave PluckNote(double hz, double seconds, Rng& rng);
/// A brassy lead with a delayed vibrato, for the melodies.
Wave LeadNote(double hz, double seconds);
/// Drums: a deep kick, a snare, a closed hi-hat and a low tom (military rolls).
Wave Kick(Rng& rng);
Wave Snare(Rng& rng);
Wave HiHat(Rng& rng);
Wave Tom(double hz, Rng& rng);
