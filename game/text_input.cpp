#include "game/text_input.h"

#include "core/frontend.h"

std::string gInputText;
bool gInputDone = false;
int gInputLastChar = TEXT_KEY_NONE;
Uint32 gInputLastTicks = 0;
Uint32 gInputRepeatDelay = 500;

namespace {

const Uint32 kFirstRepeat = 500;
const Uint32 kNextRepeat = 50;

/// One key of the table with its four results: plain, with Shift, with Alt, with both.
struct TextKeyRow {
	int code;
	int plain, shift, alt, shift_alt;
};

const int kBack = TEXT_KEY_BACKSPACE;
const int kEnter = TEXT_KEY_ENTER;

// The test order: the first row whose key is down decides. The letters a..x follow the
// fixed rows (they are generated in TextKeyFromState).
const TextKeyRow kLeadingRows[] = {
	{SDLK_BACKSPACE, kBack, kBack, kBack, kBack},
	{SDLK_RETURN, kEnter, kEnter, kEnter, kEnter},
	{SDLK_KP_ENTER, kEnter, kEnter, kEnter, kEnter},
	{SDLK_SPACE, ' ', ' ', ' ', ' '},
	{SDLK_z, 'y', 'Y', 'y', 'Y'},
	{SDLK_y, 'z', 'Z', 'z', 'Z'},
};

const TextKeyRow kTrailingRows[] = {
	{SDLK_QUOTE, 0xE4, 0xC4, '#', '\''},
	{SDLK_BACKQUOTE, '^', 0xB0, '^', 0xB0},
	{SDLK_SEMICOLON, 0xF6, 0xD6, 0xF6, 0xD6},
	{SDLK_LEFTBRACKET, 0xFC, 0xDC, 0xFC, 0xDC},
	{SDLK_RIGHTBRACKET, '+', '*', '~', '*'},
	{SDLK_KP_PLUS, '+', '*', '~', '*'},
	{SDLK_SLASH, '-', '_', '-', '_'},
	{SDLK_KP_MINUS, '-', '_', '-', '_'},
	{SDLK_COMMA, ',', ';', ',', ';'},
	{SDLK_PERIOD, '.', ':', '.', ':'},
	{SDLK_0, '0', '=', '0', '='},
	{SDLK_1, '1', '!', '1', '!'},
	{SDLK_2, '2', '"', 0xB2, 0xB2},
	{SDLK_3, '3', 0xA7, 0xB3, 0xB3},
	{SDLK_4, '4', '$', '4', '$'},
	{SDLK_5, '5', '%', '5', '%'},
	{SDLK_6, '6', '&', '6', '&'},
	{SDLK_7, '7', '/', '7', '/'},
	{SDLK_8, '8', '(', '[', '('},
	{SDLK_9, '9', ')', ']', ')'},
	{SDLK_BACKSLASH, '<', '>', '|', '>'},
	{SDLK_EQUALS, '?', '`', '?', '`'},
	{SDLK_MINUS, 0xDF, '?', '\\', '?'},
	{SDLK_KP0, '0', '0', '0', '0'},
	{SDLK_KP1, '1', '1', '1', '1'},
	{SDLK_KP2, '2', '2', '2', '2'},
	{SDLK_KP3, '3', '3', '3', '3'},
	{SDLK_KP4, '4', '4', '4', '4'},
	{SDLK_KP5, '5', '5', '5', '5'},
	{SDLK_KP6, '6', '6', '6', '6'},
	{SDLK_KP7, '7', '7', '7', '7'},
	{SDLK_KP8, '8', '8', '8', '8'},
	{SDLK_KP9, '9', '9', '9', '9'},
	{SDLK_KP_PERIOD, '.', '.', '.', '.'},
	{SDLK_KP_DIVIDE, '/', '/', '/', '/'},
	{SDLK_KP_MULTIPLY, '*', '*', '*', '*'},
};

/// The row's result for the held modifiers.
int RowResult(const TextKeyRow& row, bool shift, bool alt) {
	if (shift && alt) return row.shift_alt;
	if (shift) return row.shift;
	if (alt) return row.alt;
	return row.plain;
}

/// The first row of the list whose key is down, or nullptr.
template <size_t N>
const TextKeyRow* FirstDown(const TextKeyRow (&rows)[N], const Uint8* keys) {
	for (const TextKeyRow& row : rows)
		if (keys[row.code]) return &row;
	return nullptr;
}

/// True when the result is the lower-case form of the character taken last: the same key
/// still held after Shift was let go, which waits for the repeat like a held key.
bool IsLowerOfLast(int result) {
	if (gInputLastChar < 0) return false;
	const bool ascii = result >= 'a' && result <= 'z';
	const bool latin = result >= 0xE0 && result <= 0xFE && result != 0xF7;
	return (ascii || latin) && result - 0x20 == gInputLastChar;
}

}  // namespace

int TextKeyFromState(const Uint8* keys) {
	if (keys[SDLK_KP_EQUALS]) return '=';
	const bool shift = keys[SDLK_LSHIFT] || keys[SDLK_RSHIFT];
	const bool alt = keys[SDLK_LALT] || keys[SDLK_RALT];
	if (const TextKeyRow* row = FirstDown(kLeadingRows, keys)) return RowResult(*row, shift, alt);
	for (int code = SDLK_a; code <= SDLK_x; ++code)
		if (keys[code]) return shift ? code - 'a' + 'A' : code;
	if (const TextKeyRow* row = FirstDown(kTrailingRows, keys)) return RowResult(*row, shift, alt);
	return TEXT_KEY_NONE;
}

bool ReadTextInput(Uint8* keys) {
	gInputDone = false;
	const int result = TextKeyFromState(keys);
	if (result == TEXT_KEY_NONE) {
		gInputLastChar = TEXT_KEY_NONE;
		return false;
	}
	const Uint32 now = GetTicks();
	if (result == gInputLastChar || IsLowerOfLast(result)) {
		if (now - gInputLastTicks < gInputRepeatDelay) return false;
		gInputRepeatDelay = kNextRepeat;
	} else {
		gInputRepeatDelay = kFirstRepeat;
	}
	if (result == TEXT_KEY_ENTER) {
		gInputDone = true;
		keys[SDLK_RETURN] = 0;
	} else if (result == TEXT_KEY_BACKSPACE) {
		if (!gInputText.empty()) gInputText.pop_back();
	} else {
		gInputText += char(result);
	}
	gInputLastChar = result;
	gInputLastTicks = now;
	return true;
}

std::string StripMessageSeparators(const std::string& text) {
	std::string out;
	out.reserve(text.size());
	for (const char c : text)
		if (c != '#') out += c;
	return out;
}
