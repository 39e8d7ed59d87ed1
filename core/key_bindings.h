#pragma once
// The key bindings: one SDL key code per action of the game screen, read from "keys.xml"
// (root "Controles", below "Keys" one element per action whose "Text" names the key), with
// a built-in default for every action the file does not name. The codes are SDL 1.2's key
// symbols, the indices of the array SDL's key-state query returns.

#include <string>

/// The key-binding globals; 0 until LoadKeys has run.
extern int gKeyExit;
extern int gKeyJumpToAction;
extern int gKeyEndTurn;
extern int gKeyChat;
extern int gKeyScroll8a;
extern int gKeyScroll8b;
extern int gKeyScroll2a;
extern int gKeyScroll2b;
extern int gKeyScroll6a;
extern int gKeyScroll6b;
extern int gKeyScroll4a;
extern int gKeyScroll4b;
extern int gKeyScroll7;
extern int gKeyScroll9;
extern int gKeyScroll1;
extern int gKeyScroll3;
extern int gKeyZoomIna;
extern int gKeyZoomInb;
extern int gKeyZoomOuta;
extern int gKeyZoomOutb;
extern int gKeyFog;
extern int gKeyGrid;
extern int gKeyScan;
extern int gKeyRange;
extern int gKeyAmmo;
extern int gKeyHitpoints;
extern int gKeyColors;
extern int gKeyStatus;
extern int gKeySurvey;
extern int gKeyCalcPath;
/// 0 when "MOUSE_STYLE" says "OLD_SCHOOL", else 1: how the game screen treats the buttons.
extern int gMouseStyle;

/// Reads "keys.xml" into the key globals and gMouseStyle; always 1 (a missing or broken
/// file gives the defaults, with warnings).
int LoadKeys();
/// The SDL code of a key name (case-sensitive); 0 for a name that is not a key's.
int KeyNameToCode(const std::string& name);
/// The key name of a code; "?" for a code without a name.
const char* KeyCodeToName(unsigned int code);
/// Writing a new "keys.xml" is not done: the game keeps its defaults instead.
void CreateKeysFile();
