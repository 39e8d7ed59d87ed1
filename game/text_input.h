#pragma once
// The game's only text entry: every screen that lets the player type calls ReadTextInput
// once per pass and looks at the shared buffer and its done flag. It never limits the
// length; each caller cuts the text back to what fits its field.

#include <string>

#include <SDL.h>

/// The text typed so far (Latin-1).
extern std::string gInputText;
/// Set in the pass in which the entry was ended with Return or keypad Enter.
extern bool gInputDone;

/// Key repeat: the last key taken (-1 none), when it was taken, and the wait before it
/// counts again (500 ms for the first repeat, 50 ms after that).
extern int gInputLastChar;
extern Uint32 gInputLastTicks;
extern Uint32 gInputRepeatDelay;

/// What a key gives besides a character.
enum TextKey {
	TEXT_KEY_NONE = -1,
	TEXT_KEY_BACKSPACE = -2,
	TEXT_KEY_ENTER = -3,
};

/// The key result of the held keys: a Latin-1 character code or a TextKey; the keyboard
/// is read as a German layout on keys reported at their US places.
int TextKeyFromState(const Uint8* keys);

/// Takes the keys held now into gInputText (keys is the key-state array after the event
/// pump); true when it took a key. Enter clears the Return entry of keys, so the caller
/// does not also see Return held in this pass.
bool ReadTextInput(Uint8* keys);

/// The text without "#": typed names and chat lines travel inside "#"-joined game
/// messages, where a "#" of their own would split them.
std::string StripMessageSeparators(const std::string& text);
