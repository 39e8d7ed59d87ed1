#pragma once
// The preferences dialog of a running game (the HUD's Settings button): the volumes and
// mute boxes of music, effects and voices, the player's name, the display switches, the
// scroll speed and the autosave. Its controls write straight into the settings, so a
// change shows at once; Done writes the changed ones back into "orv.xml", Cancel puts the
// old values back. The game goes on underneath.

#include <string>

#include <SDL.h>

/// Shows the dialog until Done or Cancel; nothing outside a game.
void ShowPreferencesDialog();

/// The dialog's picture and its size.
extern const char* const kPreferencesPicture;
const int kPreferencesWidth = 400;
const int kPreferencesHeight = 422;

/// Draws one slider with its reference point x, y on the destination: the knob's travel
/// repainted from the dialog's picture, the track, and the knob at value (0..255).
void DrawSlider(SDL_Surface* picture, int x, int y, int value, SDL_Surface* destination);
/// Draws one 18 x 17 check box face, set or clear, at x, y.
void DrawCheckbox(int x, int y, bool set, SDL_Surface* destination);

/// A volume from the pointer's distance from the slider's left end (0..56): 0..112.
int SliderVolume(int offset);
/// A scroll speed from the same distance: 0..50.
int SliderScrollSpeed(int offset);

/// The fourteen values the dialog changes, as they stand in the settings.
struct PreferenceValues {
	bool music_mute, sound_mute, voice_mute, autosave, animations, shadows, alpha_effects;
	int scroll_speed, music_vol, sound_vol, voice_vol;
	bool damage_effects, damage_effects_vehicles, make_tracks;
};
/// The values as the settings hold them now.
PreferenceValues TakePreferences();
/// Puts the values back into the settings.
void RestorePreferences(const PreferenceValues& values);
/// Writes every value that differs from its old one into "orv.xml", in the dialog's fixed
/// order; the count written.
int SaveChangedPreferences(const PreferenceValues& old);
