#pragma once
// The program's spine: start-up of SDL, sound and network, the splash window with its
// progress lines, the loading thread that fills every table loaded at start-up, the game
// window, and the orderly end in Quit. What runs in the window afterwards (the cursor and
// the main menu) is handed over by Main (menus/program_main.h).

#include <atomic>
#include <string>

#include <SDL.h>

class TiXmlDocument;

/// Progress of the loading thread: 0 running, 1 failed, 2 done.
extern std::atomic<int> gLoadStatus;
/// The chosen language file, read a second time for the unit names.
extern TiXmlDocument gLanguageDoc;

enum LoadStatus {
	LOAD_RUNNING = 0,
	LOAD_FAILED = 1,
	LOAD_DONE = 2,
};

extern const char kVersionText[];
extern const char kBuildText[];

/// Starts the program up to the open game window: version lines, SDL, the settings, the
/// splash window, sound, network and the loading thread. 0 when the game window stands,
/// -1 only when SDL cannot be started; every other failure ends in Quit.
int StartUp();
/// 0 started, -1 failed.
int InitSdl();
/// Opens the splash window; quits when no splash picture can be made.
void ShowSplash();
/// 1 sound off by the configuration, 0 audio started, -1 audio failed.
int InitSound();
/// 0 network library started, -1 failed.
int InitNet();
/// The loading thread; the outcome is carried by gLoadStatus.
int LoadData(void* unused);
/// Marks the loading done unless a loader has reported a failure, which stands; true when done.
bool FinishLoading();
/// Draws one progress line: state 0 the step's text, 1 "OK", other values the error mark.
void ShowSplashLine(const std::string& text, int state, int line);
/// 1 the language pack is read, 0 not.
int SetupLanguage();
/// Replaces the splash window by the game window and makes the back buffer.
void InitGameWindow();
/// Frees the program-wide objects and ends the process with exit code 0.
[[noreturn]] void Quit();
