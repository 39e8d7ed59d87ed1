/*
 * Paints the mouse pointer in software and translates its position into map fields. Draw puts back
 * the pixels under the old picture, has SaveBackground copy those at the new place, then blits the
 * cursor over them. It does nothing until Show has made the pointer visible and SetCursor has
 * supplied a picture and its background surface. The map queries poll nothing: they work from the
 * x and y that the last UpdatePos stored.
 */
#include "game/mouse.h"

#include <algorithm>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/unit_panel.h"
#include "world/game_map.h"

namespace {

/// One cursor id's picture in the graphics set and its hot spot.
struct CursorEntry {
	// A pointer to member, looked up in gGraphics at each use, so the constant table holds no
	// surface address that loading could make stale.
	SDL_Surface* GraphicsSet::*picture;
	HotSpot hot_spot;
};

/// In id order.
const CursorEntry kCursors[CURSOR_COUNT] = {
	{&GraphicsSet::hand, HOTSPOT_TOP_LEFT},     {&GraphicsSet::no, HOTSPOT_CENTRE},
	{&GraphicsSet::select, HOTSPOT_CENTRE},     {&GraphicsSet::move, HOTSPOT_CENTRE},
	{&GraphicsSet::pf_1, HOTSPOT_TOP_LEFT},     {&GraphicsSet::pf_2, HOTSPOT_TOP_LEFT},
	{&GraphicsSet::pf_3, HOTSPOT_TOP_LEFT},     {&GraphicsSet::pf_4, HOTSPOT_TOP_LEFT},
	{&GraphicsSet::pf_6, HOTSPOT_TOP_LEFT},     {&GraphicsSet::pf_7, HOTSPOT_TOP_LEFT},
	{&GraphicsSet::pf_8, HOTSPOT_TOP_LEFT},     {&GraphicsSet::pf_9, HOTSPOT_TOP_LEFT},
	{&GraphicsSet::help, HOTSPOT_CENTRE},       {&GraphicsSet::attack, HOTSPOT_AIM},
	{&GraphicsSet::band_cur, HOTSPOT_CENTRE},   {&GraphicsSet::transf, HOTSPOT_CENTRE},
	{&GraphicsSet::load, HOTSPOT_CENTRE},       {&GraphicsSet::muni, HOTSPOT_CENTRE},
	{&GraphicsSet::repair, HOTSPOT_CENTRE},     {&GraphicsSet::steal, HOTSPOT_AIM},
	{&GraphicsSet::disable, HOTSPOT_AIM},       {&GraphicsSet::activate, HOTSPOT_TOP_LEFT},
};

// The map window lies inside the HUD frame: left panel, top bar and the thin right and
// bottom borders.
const int kMapLeft = 180;
const int kMapTop = 18;
const int kMapRightBorder = 12;
const int kMapBottomBorder = 14;

}  // namespace

SDL_Surface* CursorPicture(int id) {
	if (id < 0 || id >= CURSOR_COUNT) return nullptr;
	return gGraphics.*kCursors[id].picture;
}

// Searches by surface address, since Mouse keeps the picture and not its id; the null test keeps a
// null picture from matching an entry that has no surface.
HotSpot CursorHotSpot(const SDL_Surface* picture) {
	for (const CursorEntry& entry : kCursors) {
		if (picture && gGraphics.*entry.picture == picture) return entry.hot_spot;
	}
	return HOTSPOT_TOP_LEFT;
}

Mouse* gMouse = nullptr;

Mouse::Mouse() {}

Mouse::~Mouse() {
	// The cursor picture is one of the graphics set's and is freed with it.
	if (background) SDL_FreeSurface(background);
}

// The -100 marks that no background is saved for the current place, so the next Draw skips its
// restore. Hot spot shifts reach only -19 for a pointer at 0.
void Mouse::Show() {
	visible = true;
	last_x = -100;
}

// True means the picture changed; an unknown id, a missing picture or the one already shown gives
// false and leaves everything as it was.
bool Mouse::SetCursor(int id) {
	SDL_Surface* const picture = CursorPicture(id);
	if (!picture || picture == cursor) return false;
	cursor = picture;
	// The old background is carried over, so a restore right after the change puts back
	// what the old picture covered (as far as the new size reaches).
	SDL_Surface* const fresh = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0, 0, 0, 0);
	if (!fresh) return true;
	if (background) {
		SDL_BlitSurface(background, nullptr, fresh, nullptr);
		SDL_FreeSurface(background);
	}
	background = fresh;
	return true;
}

void Mouse::UpdatePos() {
	GetMouseState(&x, &y);
	switch (cursor ? CursorHotSpot(cursor) : HOTSPOT_TOP_LEFT) {
	case HOTSPOT_CENTRE:
		draw_x = x - 12;
		draw_y = y - 12;
		break;
	case HOTSPOT_AIM:
		draw_x = x - 19;
		draw_y = y - 16;
		break;
	case HOTSPOT_TOP_LEFT:
		// These pictures are kept wholly on screen by moving the pointer itself: at screen width
		// 640 with a 24-pixel picture, x = 630 becomes 616.
		if (cursor) {
			if (x > gSettings.screen_width - cursor->w) {
				x = gSettings.screen_width - cursor->w;
				WarpMouse(x, y);
			}
			if (y > gSettings.screen_height - cursor->h) {
				y = gSettings.screen_height - cursor->h;
				WarpMouse(x, y);
			}
		}
		draw_x = x;
		draw_y = y;
		break;
	}
	if (update_status_line) UpdateStatusLine(false);
}

Uint8 Mouse::GetButtons() const {
	return GetMouseState(nullptr, nullptr);
}

// Must run after the old picture is erased and before the new one is drawn, or cursor pixels would
// be saved as background.
void Mouse::SaveBackground(SDL_Surface* surface) {
	UpdatePos();
	if (!background || !surface) return;
	SDL_Rect source = {Sint16(draw_x), Sint16(draw_y), Uint16(background->w), Uint16(background->h)};
	SDL_Rect target = {0, 0, 0, 0};
	// SDL cuts the source rectangle to the surface and moves the target along, so near
	// the top-left edge the saved pixels land where the restore puts them back.
	SDL_BlitSurface(surface, &source, background, &target);
}

// Intersects a rectangle with the screen: x = -12 with w = 24 gives left 0 and width 12. No
// overlap gives all zeros, so testing the width alone is enough for the caller.
SDL_Rect ClipToScreen(int x, int y, int w, int h, int screen_w, int screen_h) {
	const int left = std::max(x, 0);
	const int top = std::max(y, 0);
	const int right = std::min(x + w, screen_w);
	const int bottom = std::min(y + h, screen_h);
	if (right <= left || bottom <= top) return {0, 0, 0, 0};
	return {Sint16(left), Sint16(top), Uint16(right - left), Uint16(bottom - top)};
}

void Mouse::UpdateClipped(SDL_Surface* surface, int rx, int ry, int w, int h) {
	if (!surface || surface != gScreen) return;
	const SDL_Rect rect = ClipToScreen(rx, ry, w, h, surface->w, surface->h);
	if (rect.w > 0) UpdateScreenRect(rect.x, rect.y, rect.w, rect.h);
}

void Mouse::Draw(bool restore, SDL_Surface* surface) {
	if (!visible || !cursor || !background || !surface) return;
	UpdatePos();
	const int w = background->w;
	const int h = background->h;
	if (restore && last_x != -100) {
		SDL_Rect target = {Sint16(last_x), Sint16(last_y), 0, 0};
		SDL_BlitSurface(background, nullptr, surface, &target);
		UpdateClipped(surface, last_x, last_y, w, h);
	}
	SaveBackground(surface);
	// Recorded only now because SaveBackground polls the mouse again and may shift draw_x and
	// draw_y; the next restore needs the place the pixels really came from.
	last_x = draw_x;
	last_y = draw_y;
	SDL_Rect target = {Sint16(draw_x), Sint16(draw_y), 0, 0};
	SDL_BlitSurface(cursor, nullptr, surface, &target);
	UpdateClipped(surface, draw_x, draw_y, w, h);
}

// On false the outputs are left untouched, so callers must check the result.
bool Mouse::FieldUnderPointer(int& field_x, int& field_y) const {
	if (!gGame || !gGame->hud || !gGame->map) return false;
	if (x < kMapLeft || y < kMapTop || x > gSettings.screen_width - kMapRightBorder ||
	    y > gSettings.screen_height - kMapBottomBorder) {
		return false;
	}
	const Hud& hud = *gGame->hud;
	if (hud.zoom <= 0) return false;
	const double zoom = hud.zoom;
	// The HUD offset is in zoom-64 pixels and is divided by this to match the shown zoom. At zoom
	// 32, x = 276 and offset_x = 128: (96 + 128 / 2) / 32 = field 5.
	const double scale = 64.0 / zoom;
	field_x = int(((x - kMapLeft) + hud.offset_x / scale) / zoom);
	field_y = int(((y - kMapTop) + hud.offset_y / scale) / zoom);
	return true;
}

void Mouse::GetMapField(int& field_x, int& field_y) const {
	if (!FieldUnderPointer(field_x, field_y)) {
		field_x = field_y = -1;
		return;
	}
	// Where the window shows space beyond the map's last column or row, the nearest edge field is
	// reported.
	const int size = gGame->map->size;
	if (field_x >= size) field_x = size - 1;
	if (field_y >= size) field_y = size - 1;
}

// Row-major index, the same layout DrawMinimap uses for the fields; -1 when the pointer is outside
// the map window.
int Mouse::GetMapOffset() const {
	int field_x = 0, field_y = 0;
	if (!FieldUnderPointer(field_x, field_y)) return -1;
	return field_y * gGame->map->size + field_x;
}
