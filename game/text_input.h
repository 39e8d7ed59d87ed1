#pragma once
// The game's only text entry: every screen that lets the player type calls ReadTextInput
// once per pass and looks at the shared buffer and its done flag.

#include <string>

#include <SDL.h>

/// The text typed so far.
extern std::string gInputText;
/// Set in the pass in which the entry was ended with Return.
extern bool gInputDone;

/// Takes the keys held now into gInputText; true when it took one.
bool ReadTextInput(Uint8* keys);
