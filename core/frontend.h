#pragma once
// The game's one door to SDL's events, keyboard, mouse, clock and screen. Every screen and
// dialog loop pumps, reads keys and mouse, waits and presents through these functions, so
// that an InputScript (core/input_script.h) can drive any of them without a person.

#include <SDL.h>

extern SDL_Surface* gScreen;   ///< the video surface: first the splash window, then the game window
extern SDL_Surface* gBuffer;   ///< the splash picture, then the back buffer every screen draws into

/// SDL_PumpEvents, or one step of the installed script; with a quit handler installed, the
/// waiting events are then taken, and a quit event among them (the window's close button,
/// SIGTERM or SIGINT) calls the handler.
void PumpEvents();
/// SDL_PollEvent; with a script, one pump per empty poll and the script's queued events. A
/// quit event polled calls the quit handler.
int PollEvent(SDL_Event* event);
/// What the program does on a quit event, from whatever screen pumps: the program's Main
/// installs the end of the program; without one (the splash, while the data loads) a pump
/// leaves the event to the loop that polls, which drops it. Null removes the handler.
void SetQuitHandler(void (*handler)());
/// The key-state array indexed by SDLKey.
Uint8* GetKeyState();
/// The held modifier keys.
SDLMod GetModState();
/// The mouse button mask; x and y (when not null) receive the pointer position.
Uint8 GetMouseState(int* x, int* y);
/// Moves the pointer.
void WarpMouse(int x, int y);
/// Milliseconds since start (with a script: its own clock, moved on by Delay).
Uint32 GetTicks();
/// Waits ms milliseconds (with a script: moves its clock on and yields briefly).
void Delay(Uint32 ms);

/// Shows the whole back buffer: copies gBuffer onto gScreen, then updates the window
/// (window mode) or flips (full screen).
void PresentScreen();
/// Shows one rectangle of gScreen (SDL_UpdateRect; all zero for the whole screen).
void UpdateScreenRect(int x, int y, int w, int h);

/// A repeating timer started through the frontend.
struct FrontendTimer;
/// Starts a timer that calls back every interval ms: on SDL's timer thread, or, while a
/// script is installed, on the main thread whenever Delay moves the script's clock past
/// its due time. Null (with a log line) when SDL cannot start it.
FrontendTimer* AddTimer(Uint32 interval, SDL_NewTimerCallback callback, void* param);
/// Stops and frees the timer; null does nothing.
void RemoveTimer(FrontendTimer* timer);

class InputScript;
/// Installs a script that replaces SDL's input and clock; null gives SDL back.
void InstallInputScript(InputScript* script);
InputScript* InstalledInputScript();
