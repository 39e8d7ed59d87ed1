#pragma once
// The three folders of the audio part of the tree, each made by its own generator so
// they can run side by side.

class DataTree;

/// voices/: the 32 spoken unit reports.
void GenerateVoices(DataTree& tree);
/// sounds/: the 32 interface and effect sounds and the unit sounds' stand-in dummy.wav.
void GenerateSounds(DataTree& tree);
/// music/: music.xml, the menu and credits music and the background tracks (Ogg Vorbis).
void GenerateMusic(DataTree& tree);
