#include "core/frontend.h"

#include "core/input_script.h"
#include "core/settings.h"

SDL_Surface* gScreen = nullptr;
SDL_Surface* gBuffer = nullptr;

static InputScript* gInputScript = nullptr;

void InstallInputScript(InputScript* script) {
	gInputScript = script;
}

InputScript* InstalledInputScript() {
	return gInputScript;
}

void PumpEvents() {
	if (gInputScript) gInputScript->Pump();
	else SDL_PumpEvents();
}

int PollEvent(SDL_Event* event) {
	if (!gInputScript) return SDL_PollEvent(event);
	if (gInputScript->PopEvent(event)) return 1;
	// An empty poll is where a real loop would have let SDL look at the devices.
	gInputScript->Pump();
	return gInputScript->PopEvent(event) ? 1 : 0;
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
