// The selected building's command menu: a column of picture buttons beside the building with
// what it can do now. An entry acts when the button is released over the entry on which it
// was last held.

#include <cstdio>

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/unit_panel.h"
#include "units/buildings/building.h"
#include "units/buildings/building_menu.h"
#include "world/base.h"
#include "world/player.h"

int gBuildingMenuPressed = -1;
/// False while the mouse button is held since a pass in which the menu was not drawn: that
/// press belonged to what lay under its place (an exit field), not to the menu.
bool gBuildingMenuArmed = false;

namespace {

const int kCellWidth = 42;
const int kCellHeight = 21;
const int kEntryStep = 22;

/// One entry of the menu: its cell in the menu sheet, when it shows and what it does.
struct MenuEntry {
	int picture;
	bool (*shown)(const Building&);
	void (*act)(Building&);
};

bool HasBuildList(const Building& b) { return b.build_list && b.build_list->count > 0; }
bool CanPayUpgrade(const Building& b) { return b.IsOutdated() && b.sub_base && b.sub_base->metal >= 2; }
bool IsStore(const Building& b) {
	const int kind = b.typ ? b.typ->data.store_kind : 0;
	return kind >= 1 && kind <= 3;
}
bool IsHangar(const Building& b) {
	const int kind = b.typ ? b.typ->data.store_kind : 0;
	return kind >= 4 && kind <= 6;
}
const UnitData& TypeData(const Building& b) {
	static const UnitData kNone;
	return b.typ ? b.typ->data : kNone;
}

void Attack(Building& b) {
	b.attacking_mode = true;
	if (gGame && gGame->hud) gGame->hud->CheckScroll();
	UpdateStatusLine(true);
}
void Start(Building& b) {
	if (!b.StartWork(false)) PlaySound(gSounds.quitsch);
}
void Sentry(Building& b) {
	b.wachpost = !b.wachpost;
	if (!b.owner) return;
	if (b.wachpost) b.owner->AddSentryBuilding(&b);
	else b.owner->RemoveSentryBuilding(&b);
}
void UpgradeAllOfType(Building& b) {
	int total = 0;
	const int upgraded = b.UpgradeAll(&total);
	char text[64];
	std::snprintf(text, sizeof text, "%d von %d aufgerüstet.", upgraded, total);
	if (gGame) gGame->AddMessageText(text);
}

/// The entries in their order on the menu.
const MenuEntry kEntries[] = {
	{588, [](const Building& b) { return TypeData(b).attack_kind != 0 && b.data.shots != 0; }, Attack},
	{0, [](const Building& b) { return TypeData(b).can_build != 0; }, [](Building& b) { b.ShowBuildMenu(); }},
	{504, [](const Building& b) { return TypeData(b).is_mine && b.is_working; }, [](Building& b) { b.ShowMineManager(); }},
	{42, IsStore, [](Building& b) { b.transfer = true; }},
	{672, [](const Building& b) {
		return TypeData(b).uses_energy && !b.is_working && (HasBuildList(b) || TypeData(b).can_build == 0);
	}, Start},
	{210, [](const Building& b) { return b.is_working; }, [](Building& b) { b.StopWork(false, false); }},
	{84, [](const Building& b) { return b.wachpost || b.data.attack_kind != 0; }, Sentry},
	{462, IsHangar, [](Building& b) { b.ShowStorage(); }},
	{420, IsHangar, [](Building& b) { b.load_active = true; }},
	{714, [](const Building& b) { return TypeData(b).can_research && b.is_working; }, [](Building& b) { b.ShowResearch(); }},
	{798, [](const Building& b) { return b.data.gold_need != 0; }, [](Building& b) { b.ShowUpgrades(); }},
	{756, CanPayUpgrade, UpgradeAllOfType},
	{798, CanPayUpgrade, [](Building& b) { b.Upgrade(true); }},
	{252, [](const Building& b) { return b.data.is_road == 0; }, [](Building& b) { b.SelfDestroy(); }},
	{840, [](const Building&) { return true; }, [](Building& b) { b.ShowHelp(); }},
	{126, [](const Building&) { return true; }, [](Building&) {}},
};
const int kSentryPicture = 84;

/// True while a finished vehicle waits in the factory to be put out: no menu then.
bool WaitsForExit(const Building& b) {
	return b.HasWaitingVehicle();
}

/// Draws the entry's cell, normal or pressed, at the destination.
void DrawEntry(int picture, bool pressed, int x, int y) {
	if (!gGraphics.object_menu || !gBuffer) return;
	SDL_Rect from = {Sint16(picture), Sint16(pressed ? kCellHeight : 0), kCellWidth, kCellHeight};
	SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(gGraphics.object_menu, &from, gBuffer, &to);
}

}  // namespace

int Building::GetMenuSize() const {
	int size = 0;
	for (const MenuEntry& entry : kEntries) size += entry.shown(*this) ? 1 : 0;
	return size;
}

SDL_Rect Building::GetMenuRect() const {
	int x = GetScreenPosX();
	int y = GetScreenPosY();
	const int h = kEntryStep * GetMenuSize();
	const int zoom = gGame && gGame->hud ? gGame->hud->zoom : 64;
	const int s = data.is_big ? 2 * zoom : zoom;
	if (x + s + kCellWidth >= gSettings.screen_width - 12) x -= kCellWidth;
	else x += s;
	const int d = (h - s) / 2;
	if (y - d <= 24) y = 24;
	else if (y - d + h >= gSettings.screen_height - 24) y = gSettings.screen_height - 24 - h;
	else y -= d;
	SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(kCellWidth), Uint16(h)};
	return rect;
}

// Both edges belong to the menu. A menu that is not drawn (a finished vehicle waits to be put
// out, or one is being put out) takes no mouse: the exit fields may lie under its place.
bool Building::MouseOverMenu(int x, int y) const {
	if (activating_vehicle || WaitsForExit(*this)) return false;
	const SDL_Rect rect = GetMenuRect();
	return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

void Building::ShowMenu() {
	if (activating_vehicle) {
		menu_active = false;
		return;
	}
	if (WaitsForExit(*this)) {
		gBuildingMenuArmed = false;
		return;
	}
	const SDL_Rect rect = GetMenuRect();
	int pressed = -1;
	int released = -1;
	const int mx = gMouse ? gMouse->x : -1;
	const int my = gMouse ? gMouse->y : -1;
	const bool down = gMouse && gMouse->GetButtons() != 0;
	// The click that put the waiting vehicle out ends over the menu that shows again: it is
	// none of the menu's until the button has been up once.
	if (!down) gBuildingMenuArmed = true;
	if (down && gBuildingMenuArmed && MouseOverMenu(mx, my)) {
		pressed = (my - rect.y) / kEntryStep;
		gBuildingMenuPressed = pressed;
	} else {
		if (MouseOverMenu(mx, my)) released = gBuildingMenuPressed;
		gBuildingMenuPressed = -1;
	}
	int index = 0;
	int y = rect.y;
	for (const MenuEntry& entry : kEntries) {
		if (!entry.shown(*this)) continue;
		if (index == released) {
			menu_active = false;
			PlaySound(gSounds.ObjectMenu);
			// The help screen and the self-destruction run the game under them: the
			// building may be gone afterwards, so nothing here touches it again.
			entry.act(*this);
			return;
		}
		const bool sentry_on = entry.picture == kSentryPicture && wachpost;
		DrawEntry(entry.picture, index == pressed || sentry_on, rect.x, y);
		y += kEntryStep;
		index++;
	}
}
