#pragma once
// A headless 640 x 480 back buffer with the mouse and plain-coloured pictures for a dialog
// test: the test sets the pictures its dialog draws from; the settings, the pictures, the
// back buffer and the mouse go back as they were when it ends.

#include <vector>

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/mouse.h"

class PlainDialogScreen {
public:
	PlainDialogScreen()
		: saved_graphics(gGraphics), saved_width(gSettings.screen_width), saved_height(gSettings.screen_height) {
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gBuffer = Surface(640, 480, 0);
		gGraphics.hand = Surface(16, 16, 0);
		gMouse = new Mouse();
	}
	~PlainDialogScreen() {
		delete gMouse;
		gMouse = nullptr;
		gGraphics = saved_graphics;
		gBuffer = nullptr;
		gSettings.screen_width = saved_width;
		gSettings.screen_height = saved_height;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
	}
	PlainDialogScreen(const PlainDialogScreen&) = delete;
	PlainDialogScreen& operator=(const PlainDialogScreen&) = delete;

	/// A 32-bit surface of one colour, freed with the screen.
	SDL_Surface* Surface(int w, int h, Uint32 colour) {
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
		SDL_FillRect(surface, nullptr, colour);
		owned.push_back(surface);
		return surface;
	}
	/// The back buffer's colour at (x, y) as 0xRRGGBB.
	static Uint32 Pixel(int x, int y) {
		return static_cast<const Uint32*>(gBuffer->pixels)[y * gBuffer->pitch / 4 + x] & 0xFFFFFF;
	}

private:
	GraphicsSet saved_graphics;
	int saved_width;
	int saved_height;
	std::vector<SDL_Surface*> owned;
};
