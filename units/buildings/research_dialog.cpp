// The research dialog: the player spreads his working research centres over the eight
// areas. Each line shows the centres of an area with its arrows, the area's share as a knob
// on a bar, the level reached and the turns left to the next step. The arrows change the
// player's research at once; Done and Cancel both only close. The game goes on under it.

#include <SDL.h>

#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/unit_drawing.h"
#include "menus/dialog_controls.h"
#include "menus/menu_input.h"
#include "units/buildings/building.h"
#include "units/vehicles/dialog_pass_gui.h"
#include "world/player.h"
#include "world/research.h"

namespace {

/// The label of each area's line, in area order.
const char* const kAreaLabels[kResearchAreaCount] = {"Text~Vehicles~Damage", "Text~Hud~Shots", "Text~Hud~Range",
	"Text~Vehicles~Armor", "Text~Hud~Hitpoints", "Text~Hud~Speed", "Text~Hud~Scan", "Text~Vehicles~Costs"};

const int kLineTop = 70;
const int kLineStep = 28;
const int kArrowWidth = 19;
const int kArrowHeight = 18;
const int kLeftArrowX = 71;
const int kRightArrowX = 143;

/// The picture's top left corner: centred on the configured screen.
void DialogOrigin(int& x0, int& y0) {
	const int w = gGraphics.research ? gGraphics.research->w : 0;
	const int h = gGraphics.research ? gGraphics.research->h : 0;
	x0 = gSettings.screen_width / 2 - w / 2;
	y0 = gSettings.screen_height / 2 - h / 2;
}

/// Does (x, y) lie on the arrow of line k whose left edge is at ax; the right and bottom
/// edges lie outside.
bool OnArrow(int x, int y, int x0, int y0, int ax, int k) {
	const int top = y0 + kLineTop + kLineStep * k;
	return x >= x0 + ax && x < x0 + ax + kArrowWidth && y >= top && y < top + kArrowHeight;
}

void DrawCentred(int x, int y, const std::string& text) {
	if (gFontSet) gFontSet->ShowTextCentered(x, y, text, FONT_NORMAL, gBuffer);
}

/// A text centred in a rectangle of the dialog.
void DrawInBox(int x, int y, int w, int h, const char* key) {
	if (!gFontSet) return;
	const int line = gFontSet->GetFontHeight(FONT_NORMAL);
	DrawCentred(x + w / 2, y + (h - line) / 2, gLanguagePack.Translate(key));
}

/// The game screen under the dialog (dimmed when the alpha effects are on) and the
/// dialog's still parts.
void DrawResearchDialog(const SmallButton& cancel, const SmallButton& done) {
	if (gGame) gGame->DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	if (gSettings.EnableAlphaEffects && gGraphics.dim_overlay) SDL_BlitSurface(gGraphics.dim_overlay, nullptr, gBuffer, nullptr);
	int x0, y0;
	DialogOrigin(x0, y0);
	if (gGraphics.research) {
		SDL_Rect to = {Sint16(x0), Sint16(y0), 0, 0};
		SDL_BlitSurface(gGraphics.research, nullptr, gBuffer, &to);
	}
	DrawInBox(x0 + 89, y0 + 19, 182, 21, "Text~Title~Labs");
	DrawInBox(x0 + 24, y0 + 52, 68, 21, "Text~Comp~Labs");
	DrawInBox(x0 + 177, y0 + 52, 45, 21, "Text~Comp~Themes");
	DrawInBox(x0 + 291, y0 + 52, 45, 21, "Text~Comp~Turns");
	cancel.Draw(false);
	done.Draw(false);
}

/// What the lines show of the owner's centres, to notice a change made under the dialog (a
/// research centre stopped or destroyed meanwhile).
struct CentreCount {
	int total = 0;
	int unused = 0;
	int areas[kResearchAreaCount] = {};

	explicit CentreCount(const Player& player) : total(player.research_centres), unused(player.research_centres_unused) {
		for (int k = 0; k < kResearchAreaCount; ++k) areas[k] = player.research[k].centres;
	}
	bool operator!=(const CentreCount& other) const {
		if (total != other.total || unused != other.unused) return true;
		for (int k = 0; k < kResearchAreaCount; ++k) {
			if (areas[k] != other.areas[k]) return true;
		}
		return false;
	}
};

}  // namespace

void Building::DrawResearchLines() {
	if (!owner) return;
	int x0, y0;
	DialogOrigin(x0, y0);
	for (int k = 0; k < kResearchAreaCount; ++k) {
		const ResearchState& area = owner->research[k];
		const int y = y0 + kLineTop + kLineStep * k;
		BlitPart(gGraphics.research, 20, kLineTop + kLineStep * k, 316, 18, x0 + 20, y);
		DrawCentred(x0 + 43, y + 1, IntToString(area.centres));
		DrawCentred(x0 + 258, y + 1, ResearchLevelText(area.level));
		if (area.centres > 0) DrawCentred(x0 + 313, y + 1, IntToString(ResearchTurnsLeft(area)));
		if (area.centres <= 0) BlitPart(gGraphics.hud_stuff, 237, 177, kArrowWidth, kArrowHeight, x0 + kLeftArrowX, y);
		if (owner->research_centres_unused <= 0) {
			BlitPart(gGraphics.hud_stuff, 257, 177, kArrowWidth, kArrowHeight, x0 + kRightArrowX, y);
		}
		BlitPart(gGraphics.hud_stuff, 412, 46, 14, 17, x0 + 90 + ResearchKnobOffset(*owner, k), y);
		if (gFontSet) gFontSet->ShowText(x0 + 183, y0 + 72 + kLineStep * k, gLanguagePack.Translate(kAreaLabels[k]), FONT_NORMAL, gBuffer);
	}
}

void Building::HandleResearchClick(int x, int y) {
	if (!owner) return;
	int x0, y0;
	DialogOrigin(x0, y0);
	bool changed = false;
	for (int k = 0; k < kResearchAreaCount; ++k) {
		if (OnArrow(x, y, x0, y0, kLeftArrowX, k)) changed = TakeResearchCentre(*owner, k) || changed;
		if (OnArrow(x, y, x0, y0, kRightArrowX, k)) changed = GiveResearchCentre(*owner, k) || changed;
	}
	if (!changed) return;
	DrawResearchLines();
	PresentWithCursor();
}

void Building::ShowResearch() {
	if (!gGame || !gMouse || !owner) return;
	int x0, y0;
	DialogOrigin(x0, y0);
	SmallButton cancel(x0 + 91, y0 + 294, "Text~Button~Cancel");
	SmallButton done(x0 + 193, y0 + 294, "Text~Button~Done");
	gMouse->SetCursor(CURSOR_HAND);
	DrawResearchDialog(cancel, done);
	DrawResearchLines();
	PresentWithCursor();
	MenuInput input;
	// A button still down from the menu's click counts only once it has been let go.
	bool armed = false;
	CentreCount shown(*owner);
	// The game goes on under the dialog: it ends when this building is no longer the
	// selected one, and then touches nothing of it.
	while (RunDialogPass(this, input)) {
		if (input.buttons == 0) armed = true;
		if (!armed) {
			input.Remember();
			continue;
		}
		if (input.Pressed() && (cancel.Contains(input.x, input.y) || done.Contains(input.x, input.y))) {
			PlaySound(gSounds.MenuButton);
		}
		// Both only close: the arrows' changes are in force already.
		if (cancel.Follow(input) || done.Follow(input)) break;
		if (input.Pressed()) HandleResearchClick(input.x, input.y);
		const CentreCount now(*owner);
		if (now != shown) {
			DrawResearchLines();
			PresentWithCursor();
			shown = now;
		}
		input.Remember();
	}
	if (!gGame) return;
	gGame->map_dirty = true;
	gGame->hud_dirty = true;
	gGame->screen_dirty = true;
}
