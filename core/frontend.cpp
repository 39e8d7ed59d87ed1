#include "core/frontend.h"

#include <algorithm>
#include <vector>

#include "core/input_script.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"

SDL_Surface* gScreen = nullptr;
SDL_Surface* gBuffer = nullptr;

static InputScript* gInputScript = nullptr;

struct FrontendTimer {
	SDL_TimerID sdl_timer = nullptr;   ///< null for a timer of the script's clock
	Uint32 interval = 0;
	Uint32 due = 0;                    ///< the script's tick of the next call
	SDL_NewTimerCallback callback = nullptr;
	void* param = nullptr;
};

/// The timers that run on the script's clock.
static std::vector<FrontendTimer*> gScriptTimers;

/// Calls every script timer whose time has come, once for each interval passed.
static void FireScriptTimers() {
	const Uint32 now = gInputScript->Ticks();
	for (size_t i = 0; i < gScriptTimers.size(); i++) {
		FrontendTimer* const timer = gScriptTimers[i];
		while (timer->interval > 0 && now - timer->due < 0x80000000u) {
			timer->callback(timer->interval, timer->param);
			timer->due += timer->interval;
		}
	}
}

FrontendTimer* AddTimer(Uint32 interval, SDL_NewTimerCallback callback, void* param) {
	FrontendTimer* const timer = new FrontendTimer();
	timer->interval = interval;
	timer->callback = callback;
	timer->param = param;
	if (gInputScript) {
		timer->due = gInputScript->Ticks() + interval;
		gScriptTimers.push_back(timer);
		return timer;
	}
	if (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
		LogWrite(std::string("Can't start the timer: ") + SdlErrorText(), LOG_WARNING);
		delete timer;
		return nullptr;
	}
	timer->sdl_timer = SDL_AddTimer(interval, callback, param);
	if (!timer->sdl_timer) {
		LogWrite(std::string("Can't start the timer: ") + SdlErrorText(), LOG_WARNING);
		delete timer;
		return nullptr;
	}
	return timer;
}

void RemoveTimer(FrontendTimer* timer) {
	if (!timer) return;
	if (timer->sdl_timer) SDL_RemoveTimer(timer->sdl_timer);
	gScriptTimers.erase(std::remove(gScriptTimers.begin(), gScriptTimers.end(), timer), gScriptTimers.end());
	delete timer;
}

void InstallInputScript(InputScript* script) {
	gInputScript = script;
}

InputScript* InstalledInputScript() {
	return gInputScript;
}

static void (*gQuitHandler)() = nullptr;

void SetQuitHandler(void (*handler)()) {
	gQuitHandler = handler;
}

/// Takes the waiting events out of SDL's queue (or a quit event out of the script's); true
/// when a quit event was among them. The screens read the keyboard's and the mouse's state,
/// never SDL's events, so a queue left alone fills up (SDL keeps 128) and SDL drops the quit
/// event that SIGTERM or the close button would add.
static bool TakeQuitEvent() {
	if (gInputScript) return gInputScript->TakeQuit();
	bool quit = false;
	SDL_Event event;
	while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
	return quit;
}

/// Runs the quit handler (which ends the program) for a quit event.
static void AnswerQuit() {
	if (gQuitHandler) gQuitHandler();
}

void PumpEvents() {
	if (gInputScript) gInputScript->Pump();
	else SDL_PumpEvents();
	if (gQuitHandler && TakeQuitEvent()) AnswerQuit();
}

/// The next event of SDL or the script, without a look at the quit event.
static int NextEvent(SDL_Event* event) {
	if (!gInputScript) return SDL_PollEvent(event);
	if (gInputScript->PopEvent(event)) return 1;
	// An empty poll is where a real loop would have let SDL look at the devices.
	gInputScript->Pump();
	return gInputScript->PopEvent(event) ? 1 : 0;
}

int PollEvent(SDL_Event* event) {
	const int polled = NextEvent(event);
	if (polled && event && event->type == SDL_QUIT) AnswerQuit();
	return polled;
}

Uint8* GetKeyState() {
	return gInputScript ? gInputScript->KeyState() : SDL_GetKeyState(nullptr);
}

SDLMod GetModState() {
	return gInputScript ? gInputScript->ModState() : SDL_GetModState();
}

Uint8 GetMouseState(int* x, int* y) {
	if (!gInputScript) return SDL_GetMouseState(x, y);
	if (x) *x = gInputScript->MouseX();
	if (y) *y = gInputScript->MouseY();
	return gInputScript->Buttons();
}

void WarpMouse(int x, int y) {
	if (gInputScript) gInputScript->Warp(x, y);
	else SDL_WarpMouse(Uint16(x), Uint16(y));
}

Uint32 GetTicks() {
	return gInputScript ? gInputScript->Ticks() : SDL_GetTicks();
}

void Delay(Uint32 ms) {
	if (!gInputScript) {
		SDL_Delay(ms);
		return;
	}
	// The script's clock moves at once; a short real pause lets other threads work.
	gInputScript->Advance(ms);
	FireScriptTimers();
	SDL_Delay(ms > 0 ? 1 : 0);
}

void PresentScreen() {
	if (!gScreen || !gBuffer) return;
	SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr);
	if (gSettings.Windowmode) SDL_UpdateRect(gScreen, 0, 0, 0, 0);
	else SDL_Flip(gScreen);
}

void UpdateScreenRect(int x, int y, int w, int h) {
	if (gScreen) SDL_UpdateRect(gScreen, x, y, Uint32(w), Uint32(h));
}
