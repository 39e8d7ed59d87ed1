/*
 * Fills the global key bindings and the mouse style from an XML document and translates between
 * key names and SDL key codes. One table ties each action to its element, its global and its
 * default key, and LoadKeys walks it. A second table of names serves both directions:
 * KeyNameToCode searches it, while KeyCodeToName uses an array indexed by code that is built from
 * it on first use. The globals hold 0 until LoadKeys has run.
 */
#include "core/key_bindings.h"

#include <array>

#include <SDL.h>
#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/xml_helpers.h"

int gKeyExit = 0;
int gKeyJumpToAction = 0;
int gKeyEndTurn = 0;
int gKeyChat = 0;
// The scroll digits follow the keypad: 8 is up, 2 down, 6 right and 4 left. These four have an a
// and a b binding, by default the arrow key and the keypad key; the diagonals 7, 9, 1 and 3 have
// one each.
int gKeyScroll8a = 0;
int gKeyScroll8b = 0;
int gKeyScroll2a = 0;
int gKeyScroll2b = 0;
int gKeyScroll6a = 0;
int gKeyScroll6b = 0;
int gKeyScroll4a = 0;
int gKeyScroll4b = 0;
int gKeyScroll7 = 0;
int gKeyScroll9 = 0;
int gKeyScroll1 = 0;
int gKeyScroll3 = 0;
int gKeyZoomIna = 0;
int gKeyZoomInb = 0;
int gKeyZoomOuta = 0;
int gKeyZoomOutb = 0;
int gKeyFog = 0;
int gKeyGrid = 0;
int gKeyScan = 0;
int gKeyRange = 0;
int gKeyAmmo = 0;
int gKeyHitpoints = 0;
int gKeyColors = 0;
int gKeyStatus = 0;
int gKeySurvey = 0;
int gKeyCalcPath = 0;
// LoadKeys sets 0 for the style OLD_SCHOOL and 1 for anything else.
int gMouseStyle = 0;

namespace {

// A relative path, so it is looked up in the current working directory.
const char kKeysFile[] = "keys.xml";

/// One bindable action: its element in "keys.xml", its global and its default key.
struct KeyAction {
	const char* node;
	// Where LoadKeys writes the code; it points at one of the globals above.
	int* global;
	// Must be spelled exactly as in kKeyNames, because it goes through the same lookup as text
	// from the document. A name not found there would bind the action to code 0.
	const char* default_key;
};

// LoadKeys handles exactly the actions listed here, so a new binding needs a row as well as its
// global; without the row the global would stay 0.
const KeyAction kActions[] = {
	{"KeyExit", &gKeyExit, "ESCAPE"},
	{"KeyJumpToAction", &gKeyJumpToAction, "F1"},
	{"KeyEndTurn", &gKeyEndTurn, "RETURN"},
	{"KeyChat", &gKeyChat, "TAB"},
	{"KeyScroll8a", &gKeyScroll8a, "UP"},
	{"KeyScroll8b", &gKeyScroll8b, "KP8"},
	{"KeyScroll2a", &gKeyScroll2a, "DOWN"},
	{"KeyScroll2b", &gKeyScroll2b, "KP2"},
	{"KeyScroll6a", &gKeyScroll6a, "RIGHT"},
	{"KeyScroll6b", &gKeyScroll6b, "KP6"},
	{"KeyScroll4a", &gKeyScroll4a, "LEFT"},
	{"KeyScroll4b", &gKeyScroll4b, "KP4"},
	{"KeyScroll7", &gKeyScroll7, "KP7"},
	{"KeyScroll9", &gKeyScroll9, "KP9"},
	{"KeyScroll1", &gKeyScroll1, "KP1"},
	{"KeyScroll3", &gKeyScroll3, "KP3"},
	{"KeyZoomIna", &gKeyZoomIna, "RIGHTBRACKET"},
	{"KeyZoomInb", &gKeyZoomInb, "KP_PLUS"},
	{"KeyZoomOuta", &gKeyZoomOuta, "SLASH"},
	{"KeyZoomOutb", &gKeyZoomOutb, "KP_MINUS"},
	{"KeyFog", &gKeyFog, "N"},
	{"KeyGrid", &gKeyGrid, "G"},
	{"KeyScan", &gKeyScan, "S"},
	{"KeyRange", &gKeyRange, "R"},
	{"KeyAmmo", &gKeyAmmo, "M"},
	{"KeyHitpoints", &gKeyHitpoints, "T"},
	{"KeyColors", &gKeyColors, "F"},
	{"KeyStatus", &gKeyStatus, "P"},
	{"KeySurvey", &gKeySurvey, "H"},
	{"KeyCalcPath", &gKeyCalcPath, "LSHIFT"},
};

struct KeyName {
	const char* name;
	int code;
};

/// SDL 1.2's key symbols without their prefix, in code order. The international keys
/// (codes 160..255) have no name.
const KeyName kKeyNames[] = {
	{"UNKNOWN", SDLK_UNKNOWN}, {"BACKSPACE", SDLK_BACKSPACE}, {"TAB", SDLK_TAB}, {"CLEAR", SDLK_CLEAR},
	{"RETURN", SDLK_RETURN}, {"PAUSE", SDLK_PAUSE}, {"ESCAPE", SDLK_ESCAPE}, {"SPACE", SDLK_SPACE},
	{"EXCLAIM", SDLK_EXCLAIM}, {"QUOTEDBL", SDLK_QUOTEDBL}, {"HASH", SDLK_HASH}, {"DOLLAR", SDLK_DOLLAR},
	{"AMPERSAND", SDLK_AMPERSAND}, {"QUOTE", SDLK_QUOTE}, {"LEFTPAREN", SDLK_LEFTPAREN},
	{"RIGHTPAREN", SDLK_RIGHTPAREN}, {"ASTERISK", SDLK_ASTERISK}, {"PLUS", SDLK_PLUS}, {"COMMA", SDLK_COMMA},
	{"MINUS", SDLK_MINUS}, {"PERIOD", SDLK_PERIOD}, {"SLASH", SDLK_SLASH},
	{"0", SDLK_0}, {"1", SDLK_1}, {"2", SDLK_2}, {"3", SDLK_3}, {"4", SDLK_4},
	{"5", SDLK_5}, {"6", SDLK_6}, {"7", SDLK_7}, {"8", SDLK_8}, {"9", SDLK_9},
	{"COLON", SDLK_COLON}, {"SEMICOLON", SDLK_SEMICOLON}, {"LESS", SDLK_LESS}, {"EQUALS", SDLK_EQUALS},
	{"GREATER", SDLK_GREATER}, {"QUESTION", SDLK_QUESTION}, {"AT", SDLK_AT}, {"LEFTBRACKET", SDLK_LEFTBRACKET},
	{"BACKSLASH", SDLK_BACKSLASH}, {"RIGHTBRACKET", SDLK_RIGHTBRACKET}, {"CARET", SDLK_CARET},
	{"UNDERSCORE", SDLK_UNDERSCORE}, {"BACKQUOTE", SDLK_BACKQUOTE},
	{"A", SDLK_a}, {"B", SDLK_b}, {"C", SDLK_c}, {"D", SDLK_d}, {"E", SDLK_e}, {"F", SDLK_f}, {"G", SDLK_g},
	{"H", SDLK_h}, {"I", SDLK_i}, {"J", SDLK_j}, {"K", SDLK_k}, {"L", SDLK_l}, {"M", SDLK_m}, {"N", SDLK_n},
	{"O", SDLK_o}, {"P", SDLK_p}, {"Q", SDLK_q}, {"R", SDLK_r}, {"S", SDLK_s}, {"T", SDLK_t}, {"U", SDLK_u},
	{"V", SDLK_v}, {"W", SDLK_w}, {"X", SDLK_x}, {"Y", SDLK_y}, {"Z", SDLK_z}, {"DELETE", SDLK_DELETE},
	{"KP0", SDLK_KP0}, {"KP1", SDLK_KP1}, {"KP2", SDLK_KP2}, {"KP3", SDLK_KP3}, {"KP4", SDLK_KP4},
	{"KP5", SDLK_KP5}, {"KP6", SDLK_KP6}, {"KP7", SDLK_KP7}, {"KP8", SDLK_KP8}, {"KP9", SDLK_KP9},
	{"KP_PERIOD", SDLK_KP_PERIOD}, {"KP_DIVIDE", SDLK_KP_DIVIDE}, {"KP_MULTIPLY", SDLK_KP_MULTIPLY},
	{"KP_MINUS", SDLK_KP_MINUS}, {"KP_PLUS", SDLK_KP_PLUS}, {"KP_ENTER", SDLK_KP_ENTER},
	{"KP_EQUALS", SDLK_KP_EQUALS}, {"UP", SDLK_UP}, {"DOWN", SDLK_DOWN}, {"RIGHT", SDLK_RIGHT},
	{"LEFT", SDLK_LEFT}, {"INSERT", SDLK_INSERT}, {"HOME", SDLK_HOME}, {"END", SDLK_END},
	{"PAGEUP", SDLK_PAGEUP}, {"PAGEDOWN", SDLK_PAGEDOWN},
	{"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F3", SDLK_F3}, {"F4", SDLK_F4}, {"F5", SDLK_F5}, {"F6", SDLK_F6},
	{"F7", SDLK_F7}, {"F8", SDLK_F8}, {"F9", SDLK_F9}, {"F10", SDLK_F10}, {"F11", SDLK_F11},
	{"F12", SDLK_F12}, {"F13", SDLK_F13}, {"F14", SDLK_F14}, {"F15", SDLK_F15},
	{"NUMLOCK", SDLK_NUMLOCK}, {"CAPSLOCK", SDLK_CAPSLOCK}, {"SCROLLOCK", SDLK_SCROLLOCK},
	{"RSHIFT", SDLK_RSHIFT}, {"LSHIFT", SDLK_LSHIFT}, {"RCTRL", SDLK_RCTRL}, {"LCTRL", SDLK_LCTRL},
	{"RALT", SDLK_RALT}, {"LALT", SDLK_LALT}, {"RMETA", SDLK_RMETA}, {"LMETA", SDLK_LMETA},
	{"LSUPER", SDLK_LSUPER}, {"RSUPER", SDLK_RSUPER}, {"MODE", SDLK_MODE}, {"COMPOSE", SDLK_COMPOSE},
	{"HELP", SDLK_HELP}, {"PRINT", SDLK_PRINT}, {"SYSREQ", SDLK_SYSREQ}, {"BREAK", SDLK_BREAK},
	{"MENU", SDLK_MENU}, {"POWER", SDLK_POWER}, {"EURO", SDLK_EURO}, {"UNDO", SDLK_UNDO},
};

// Must be the highest code in kKeyNames, since it sizes the array below and bounds the check in
// KeyCodeToName. A row with a higher code would make NamesByCode write past the end of its table.
const unsigned int kLastNamedCode = SDLK_UNDO;

/// The name of every code up to the last named one, "?" where a code has none; made once.
const std::array<const char*, kLastNamedCode + 1>& NamesByCode() {
	static const std::array<const char*, kLastNamedCode + 1> names = [] {
		std::array<const char*, kLastNamedCode + 1> table;
		// A std::array declared this way starts with indeterminate pointers, so every entry gets
		// its fallback before the named codes overwrite theirs.
		table.fill("?");
		for (const KeyName& key : kKeyNames) table[size_t(key.code)] = key.name;
		return table;
	}();
	return names;
}

/// The "Text" attribute of an element below "Controles" and "Keys"; false when the
/// element or the attribute is missing.
bool ReadKeyText(TiXmlDocument& document, const char* node, std::string& text) {
	// The null pointer ends the variable list of element names to descend through.
	return XmlGetAttribute(XmlFindNode(&document, "Controles", "Keys", node, nullptr), text, XML_ATTRIBUTE, "Text");
}

}  // namespace

// Returns 1 on every path, because problems with the document lead to defaults and warnings rather
// than to a failure. The bindings are written one by one in table order, and the mouse style comes
// last.
int LoadKeys() {
	LogWriteText("Loading Keys", LOG_INFO);
	if (!FileExists(kKeysFile)) {
		LogWriteText("generating new file", LOG_WARNING);
		CreateKeysFile();
	}
	TiXmlDocument document;
	if (!LoadXmlFile(document, kKeysFile)) {
		// TinyXML keeps what it parsed before the error; none of it counts.
		document.Clear();
		LogWriteText("cannot load keys.xml\ngenerating new file", LOG_WARNING);
		CreateKeysFile();
	}
	for (const KeyAction& action : kActions) {
		std::string text;
		// The default applies only when the element or its attribute is missing. Text that is
		// present but matches no key name binds code 0 instead: "Escape" gives 0, while "ESCAPE"
		// gives SDLK_ESCAPE.
		if (ReadKeyText(document, action.node, text)) {
			*action.global = KeyNameToCode(text);
		} else {
			LogWrite(std::string("Can't load ") + action.node + " from keys.xml: using default value", LOG_WARNING);
			*action.global = KeyNameToCode(action.default_key);
		}
	}
	std::string style;
	// The result can be ignored because the comparison below accepts any text: only an exact
	// OLD_SCHOOL selects 0.
	ReadKeyText(document, "MOUSE_STYLE", style);
	gMouseStyle = style == "OLD_SCHOOL" ? 0 : 1;
	LogWriteText("Done", LOG_DEBUG);
	return 1;
}

// Compares exactly, including case, and returns the code of the first match. The 0 for an unknown
// name equals SDLK_UNKNOWN, so a caller cannot tell it from the name "UNKNOWN".
int KeyNameToCode(const std::string& name) {
	for (const KeyName& key : kKeyNames) {
		if (name == key.name) return key.code;
	}
	return 0;
}

// The unsigned parameter lets one comparison cover both ends: a negative int passed in becomes a
// very large value and yields "?". Letters come back in upper case, so SDLK_a gives "A". The "?"
// is no key name itself (that key is "QUESTION"), so KeyNameToCode turns it into 0.
const char* KeyCodeToName(unsigned int code) {
	return code <= kLastNamedCode ? NamesByCode()[code] : "?";
}

void CreateKeysFile() {}
