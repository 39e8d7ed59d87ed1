#include "game/text_input.h"

std::string gInputText;
bool gInputDone = false;

// Typing arrives with the game screen; until then no key is taken, and callers that only
// keep the entry running (the main menu) see nothing typed.
bool ReadTextInput(Uint8*) {
	gInputDone = false;
	return false;
}
