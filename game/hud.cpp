// The HUD's toggles and its generic button drawing: the twelve boxes of the left panel, the
// round number, the empty video picture, and the redrawing of everything the state decides.
#include "game/hud.h"

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/game.h"

namespace {

/// One toggle box of the left panel: where it stands and where its two faces lie on the
/// sheet (the face has the box's size).
struct ToggleBox {
	const char* label_key;  ///< null: the picture alone shows the state
	SDL_Rect box;
	Sint16 off_x, off_y;
	Sint16 on_x, on_y;
};

enum ToggleIndex {
	TOGGLE_MINIMAP_FILTER, TOGGLE_MINIMAP_FOG, TOGGLE_FOG, TOGGLE_GRID, TOGGLE_SCAN, TOGGLE_RANGE,
	TOGGLE_AMMO, TOGGLE_HITPOINTS, TOGGLE_COLOUR, TOGGLE_STATUS, TOGGLE_SURVEY, TOGGLE_LOCK,
};

const ToggleBox kToggles[] = {
	{nullptr, {136, 413, 27, 28}, 334, 24, 362, 24},
	{nullptr, {136, 387, 27, 26}, 334, 53, 362, 53},
	{"Text~Hud~Fog", {112, 330, 55, 18}, 277, 78, 110, 78},
	{"Text~Hud~Grid", {112, 313, 55, 17}, 277, 61, 110, 61},
	{"Text~Hud~Scan", {112, 296, 55, 18}, 277, 44, 110, 44},
	{"Text~Hud~Range", {57, 330, 55, 18}, 222, 78, 55, 78},
	{"Text~Hud~Ammo", {57, 313, 55, 17}, 222, 61, 55, 61},
	{"Text~Hud~Hitpoints", {57, 296, 55, 18}, 222, 44, 55, 44},
	{"Text~Hud~Color", {2, 330, 55, 18}, 167, 78, 0, 78},
	{"Text~Hud~Status", {2, 313, 55, 17}, 167, 61, 0, 61},
	{"Text~Hud~Survey", {2, 296, 55, 18}, 167, 44, 0, 44},
	{nullptr, {32, 227, 21, 22}, 397, 321, 397, 298},
};

/// Draws a toggle's box for the state, stores it, marks the redraw and plays the switch.
void SetToggle(int index, unsigned char& byte, bool on) {
	const ToggleBox& toggle = kToggles[index];
	SDL_Rect from = {on ? toggle.on_x : toggle.off_x, on ? toggle.on_y : toggle.off_y, toggle.box.w, toggle.box.h};
	if (toggle.label_key) {
		Hud::DrawLabelledButton(from, toggle.box, gLanguagePack.Translate(toggle.label_key), on, true);
	} else {
		Hud::DrawButton(from, toggle.box, "", false);
	}
	byte = on ? 1 : 0;
	if (gGame) {
		gGame->hud_dirty = true;
		if (index == TOGGLE_MINIMAP_FILTER || index == TOGGLE_MINIMAP_FOG) gGame->minimap_dirty = true;
		if (index == TOGGLE_GRID) gGame->map_dirty = true;
	}
	PlaySound(gSounds.HudSwitch);
}

}  // namespace

void Hud::SetMinimapFilter(bool on) { SetToggle(TOGGLE_MINIMAP_FILTER, minimap_filter, on); }
void Hud::SetMinimapFog(bool on) { SetToggle(TOGGLE_MINIMAP_FOG, minimap_fog, on); }
void Hud::SetFog(bool on) { SetToggle(TOGGLE_FOG, fog, on); }
void Hud::SetGrid(bool on) { SetToggle(TOGGLE_GRID, grid, on); }
void Hud::SetScan(bool on) { SetToggle(TOGGLE_SCAN, scan, on); }
void Hud::SetRange(bool on) { SetToggle(TOGGLE_RANGE, range, on); }
void Hud::SetAmmo(bool on) { SetToggle(TOGGLE_AMMO, ammo, on); }
void Hud::SetHitpoints(bool on) { SetToggle(TOGGLE_HITPOINTS, hitpoints, on); }
void Hud::SetColour(bool on) { SetToggle(TOGGLE_COLOUR, colour, on); }
void Hud::SetStatus(bool on) { SetToggle(TOGGLE_STATUS, status, on); }
void Hud::SetSurvey(bool on) { SetToggle(TOGGLE_SURVEY, survey, on); }
void Hud::SetLock(bool on) { SetToggle(TOGGLE_LOCK, lock, on); }

void Hud::BlitButton(SDL_Surface* sheet, SDL_Rect from, SDL_Surface* target, SDL_Rect to, const std::string& label,
	bool pressed, bool shadowed) {
	if (!target) return;
	SDL_Rect place = to;
	if (sheet) SDL_BlitSurface(sheet, &from, target, &place);
	if (!gFontSet || label.empty()) return;
	const int cx = to.x + to.w / 2;
	const int d = pressed ? 4 : 3;
	if (!shadowed) {
		gFontSet->ShowTextCentered(cx, to.y + d, label, FONT_NORMAL, target);
		return;
	}
	// The coloured copy lies one pixel right of the white one: an "on" label sits one
	// pixel lower than an "off" one.
	if (pressed) gFontSet->ShowTextCentered(cx, to.y + d + 2, label, FONT_SMALL_GREEN, target);
	else gFontSet->ShowTextCentered(cx, to.y + d + 3, label, FONT_SMALL_RED, target);
	gFontSet->ShowTextCentered(cx - 1, to.y + d + 2, label, FONT_SMALL_WHITE, target);
}

void Hud::DrawButton(SDL_Rect from, SDL_Rect to, const std::string& label, bool pressed) {
	BlitButton(gGraphics.hud_stuff, from, gGraphics.hud, to, label, pressed, false);
}

void Hud::DrawLabelledButton(SDL_Rect from, SDL_Rect to, const std::string& label, bool pressed, bool shadowed) {
	BlitButton(gGraphics.hud_stuff, from, gGraphics.hud, to, label, pressed, shadowed);
}

void Hud::DrawAll() {
	const bool sound = gSettings.Enabled;
	gSettings.Enabled = false;
	DrawFilesButton(false);
	DrawSettingsButton(false);
	DrawPrevButton(false);
	DrawProceedButton(false);
	DrawNextButton(false);
	DrawLogButton(false);
	DrawChatButton(false);
	SetMinimapFilter(minimap_filter);
	SetMinimapFog(minimap_fog);
	SetFog(fog);
	SetGrid(grid);
	SetScan(scan);
	SetRange(range);
	SetAmmo(ammo);
	SetHitpoints(hitpoints);
	SetColour(colour);
	SetStatus(status);
	SetSurvey(survey);
	SetLock(lock);
	SetZoom(zoom);
	gSettings.Enabled = sound;
	DrawRound();
}

void Hud::DrawRound() {
	if (!gGraphics.hud) return;
	SDL_Rect from = {156, 215, 55, 15};
	SDL_Rect to = {471, 5, 55, 15};
	if (gGraphics.hud_stuff) SDL_BlitSurface(gGraphics.hud_stuff, &from, gGraphics.hud, &to);
	if (!gGame) return;
	if (gFontSet) gFontSet->ShowTextCentered(498, 7, IntToString(gGame->round), FONT_NORMAL, gGraphics.hud);
	gGame->hud_dirty = true;
}

void Hud::DrawNoVideo() {
	if (!gGraphics.hud || !gGraphics.hud_stuff) return;
	SDL_Rect from = {295, 98, 128, 128};
	SDL_Rect to = {10, 29, 128, 128};
	SDL_BlitSurface(gGraphics.hud_stuff, &from, gGraphics.hud, &to);
}
