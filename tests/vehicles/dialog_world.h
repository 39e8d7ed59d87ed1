#pragma once
// What the dialog tests of vehicles and buildings share: a game world with a 640 x 480 back
// buffer, a mouse and single-coloured dialog pictures, the input coming from a script.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "game/mouse.h"
#include "tests/world/engine_fixture.h"

/// The dialogs' pictures and the HUD sheet: each one colour.
constexpr Uint32 kDialogColour = 0x204060;
constexpr Uint32 kSheetColour = 0x80C020;

/// A world (EngineWorld or one built on it) with the screen the dialogs draw on; the game is
/// the test's to start unless the world starts one.
template <class World>
class DialogWorldOf : public World {
protected:
	void SetUp() override {
		World::SetUp();
		saved_graphics = gGraphics;
		saved_width = gSettings.screen_width;
		saved_height = gSettings.screen_height;
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gBuffer = Surface(640, 480, 0);
		gGraphics.transfer = Surface(320, 120, kDialogColour);
		gGraphics.hud_stuff = Surface(640, 520, kSheetColour);
		gGraphics.storage = Surface(640, 480, kDialogColour);
		gGraphics.storage_ground = Surface(640, 480, kDialogColour);
		gGraphics.hand = Surface(16, 16, 0);
		gMouse = new Mouse();
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
	}
	void TearDown() override {
		this->EndGame();
		InstallInputScript(nullptr);
		delete gMouse;
		gMouse = nullptr;
		gGraphics = saved_graphics;
		gBuffer = nullptr;
		gSettings.screen_width = saved_width;
		gSettings.screen_height = saved_height;
		for (SDL_Surface* surface : owned) SDL_FreeSurface(surface);
		owned.clear();
		World::TearDown();
	}
	/// A surface of one colour that the fixture frees.
	SDL_Surface* Surface(int w, int h, Uint32 colour) {
		SDL_Surface* const surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
		SDL_FillRect(surface, nullptr, colour);
		owned.push_back(surface);
		return surface;
	}
	static Uint32 Pixel(int x, int y) {
		return static_cast<const Uint32*>(gBuffer->pixels)[y * gBuffer->pitch / 4 + x] & 0xFFFFFF;
	}
	/// The transfer gauge's filled length: the sheet's pixels along its middle row.
	static int GaugeLength() {
		int length = 0;
		for (int x = 210; x < 210 + 223; x++) length += Pixel(x, 257) == kSheetColour;
		return length;
	}

	InputScript script{4000};
	GraphicsSet saved_graphics;
	int saved_width = 0;
	int saved_height = 0;
	std::vector<SDL_Surface*> owned;
};

using DialogWorld = DialogWorldOf<EngineWorld>;
