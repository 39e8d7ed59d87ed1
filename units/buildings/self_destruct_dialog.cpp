// The self-destruct dialog and the command menu's self-destruction behind it.

#include "units/buildings/self_destruct_dialog.h"

#include <string>

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "units/buildings/building.h"
#include "world/engine.h"

namespace {

const int kFaceW = 59;
const int kFaceH = 56;
const int kGlassStep = 10;

/// Where the dialog and its parts lie on the screen.
struct DialogPlace {
	int dx = 0, dy = 0;
	bool InArm(int x, int y) const { return x >= dx + 89 && x <= dx + 160 && y >= dy + 14 && y < dy + 35; }
	bool InCancel(int x, int y) const { return x >= dx + 89 && x <= dx + 160 && y >= dy + 46 && y <= dy + 67; }
	bool InDestroy(int x, int y) const { return x >= dx + 15 && x < dx + 74 && y >= dy + 13 && y < dy + 69; }
};

/// What the dialog remembers from pass to pass.
struct DialogState {
	int glass = kFaceH;
	bool armed = false;
	bool cancel_held = false;
	bool arm_held = false;
	// Set from the start: the first press on the opened button draws no pressed face.
	bool destroy_held = true;
	int last_x = 0, last_y = 0;
	int last_buttons = 0;
};

/// Shows the back buffer and puts the cursor back on top.
void Present() {
	PresentScreen();
	if (gMouse) gMouse->Draw(false, gScreen);
}

/// Copies the destroy button's face, normal or pressed, onto its place.
void DrawDestroyFace(const DialogPlace& place, bool pressed) {
	if (!gGraphics.destruction) return;
	SDL_Rect from = {15, Sint16(pressed ? 95 : 13), kFaceW, kFaceH};
	SDL_Rect to = {Sint16(place.dx + 15), Sint16(place.dy + 13), 0, 0};
	SDL_BlitSurface(gGraphics.destruction, &from, gBuffer, &to);
}

/// Draws what is left of the glass cover: its top rows.
void DrawGlass(const DialogPlace& place, int height) {
	if (!gGraphics.destruction_glas || height <= 0) return;
	SDL_Rect from = {0, 0, kFaceW, Uint16(height)};
	SDL_Rect to = {Sint16(place.dx + 15), Sint16(place.dy + 13), 0, 0};
	SDL_BlitSurface(gGraphics.destruction_glas, &from, gBuffer, &to);
}

void DrawArm(const DialogPlace& place, bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Hot"), pressed, place.dx + 89, place.dy + 14, gBuffer);
}
void DrawCancel(const DialogPlace& place, bool pressed) {
	DrawSmallButton(gLanguagePack.Translate("Text~Button~Cancel"), pressed, place.dx + 89, place.dy + 46, gBuffer);
}

/// The first picture: the map, the HUD, the dim overlay and the closed dialog.
DialogPlace Open() {
	if (gMouse) gMouse->SetCursor(CURSOR_HAND);
	if (gGame) gGame->DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	DialogPlace place;
	const int w = gGraphics.destruction ? gGraphics.destruction->w : 0;
	const int h = gGraphics.destruction ? gGraphics.destruction->h : 0;
	place.dx = gSettings.screen_width / 2 - w / 2;
	place.dy = gSettings.screen_height / 2 - h / 2;
	if (gGraphics.destruction) {
		SDL_Rect to = {Sint16(place.dx), Sint16(place.dy), 0, 0};
		SDL_BlitSurface(gGraphics.destruction, nullptr, gBuffer, &to);
	}
	DrawGlass(place, kFaceH);
	DrawArm(place, false);
	DrawCancel(place, false);
	PresentScreen();
	if (gMouse) gMouse->SaveBackground(gBuffer);
	return place;
}

/// One press-and-release button: sound and pressed face on the press, true on the release
/// inside, the normal face back when the pointer leaves while it is held.
bool Button(bool inside, bool down, bool was_down, bool& held, void (*draw)(const DialogPlace&, bool),
            const DialogPlace& place) {
	if (inside && down && !held) {
		PlaySound(gSounds.MenuButton);
		draw(place, true);
		Present();
		held = true;
	} else if (inside && !down && was_down) {
		return true;
	} else if (!inside && held) {
		draw(place, false);
		Present();
		held = false;
	}
	return false;
}

/// Shrinks the glass by one step on a 50 ms tick once armed.
void SlideGlass(const DialogPlace& place, DialogState& state) {
	if (!state.armed || state.glass <= 0 || !gTimer50ms) return;
	DrawDestroyFace(place, false);
	state.glass -= kGlassStep;
	DrawGlass(place, state.glass);
	Present();
}

}  // namespace

bool ShowSelfDestructDialog() {
	const DialogPlace place = Open();
	DialogState state;
	while (true) {
		if (gGame) {
			if (!gGame->selected_building) return false;
			if (gGame->engine) gGame->engine->Run();
			Game::UpdateTimers();
		}
		PumpEvents();
		if (!gMouse) return false;
		gMouse->UpdatePos();
		const int buttons = gMouse->GetButtons();
		const int x = gMouse->x;
		const int y = gMouse->y;
		if (x != state.last_x || y != state.last_y) gMouse->Draw(true, gScreen);
		const bool down = buttons != 0;
		const bool was_down = state.last_buttons != 0;
		if (Button(place.InCancel(x, y), down, was_down, state.cancel_held, DrawCancel, place)) return false;
		if (!state.armed && Button(place.InArm(x, y), down, was_down, state.arm_held, DrawArm, place)) {
			// The arming button stays pressed.
			state.armed = true;
			PlaySound(gSounds.arm);
		}
		SlideGlass(place, state);
		if (state.glass <= 0 &&
		    Button(place.InDestroy(x, y), down, was_down, state.destroy_held,
		           [](const DialogPlace& p, bool pressed) { DrawDestroyFace(p, pressed); }, place)) {
			return true;
		}
		state.last_x = x;
		state.last_y = y;
		state.last_buttons = buttons;
		Delay(1);
	}
}

void Building::SelfDestroy() {
	if (!ShowSelfDestructDialog()) return;
	// The game ran under the dialog: act only on the building still selected.
	if (!gGame || gGame->selected_building != this) return;
	CarryOutSelfDestruction();
}
