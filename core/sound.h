#pragma once
// Sound effects, voices and music through the mixer.

#include <string>

/// Opens the mixer; 1 open, 0 failure.
int SoundInit(int frequency, int chunk_size);
/// Closes the mixer when sound is enabled.
void SoundClose();
/// Loads "music.xml" and the background music list; 1 success, 0 failure.
int LoadMusic(const std::string& directory);
/// Loads the game's sounds; 1.
int LoadSounds(const std::string& directory);
/// Loads the spoken reports; 1.
int LoadVoices(const std::string& directory);
