#pragma once
// The map window of the game screen: where a map field or a map pixel lands on the screen,
// and the small drawing routines other screens use on the map.

#include <cstdint>

#include <SDL.h>

#include "game/hud.h"

/// The map window's margins to the right and bottom screen edges (its left and top edges
/// are kMapWindowLeft and kMapWindowTop of game/hud.h).
const int kMapWindowRight = 12;
const int kMapWindowBottom = 14;

/// Keeps drawing into the back buffer inside the map window while it lives, so nothing
/// of the map spills onto the HUD frame; the old clip rectangle comes back after.
class MapWindowClip {
public:
	MapWindowClip();
	~MapWindowClip();
	MapWindowClip(const MapWindowClip&) = delete;
	MapWindowClip& operator=(const MapWindowClip&) = delete;

private:
	SDL_Rect saved = {0, 0, 0, 0};
};

/// A length in zoom-64 map pixels at the shown zoom, truncated toward zero as every screen
/// position of the map view is (64 / zoom divides in floating point: most zooms do not
/// divide 64).
int ScaleToZoom(int length, int zoom);
/// The screen x (y) of the left (top) edge of field column (row) at the HUD's zoom and
/// offset.
int FieldScreenX(const Hud& hud, int field);
int FieldScreenY(const Hud& hud, int field);
/// The screen x (y) of a map pixel position at zoom 64.
int PixelScreenX(const Hud& hud, int pixel);
int PixelScreenY(const Hud& hud, int pixel);

/// Draws a one-pixel circle outline of the colour (0xRRGGBB) around (x, y) into the
/// surface, any depth and any row pitch, clipped to its clip rectangle.
void DrawCircle(int x, int y, int radius, uint32_t colour, SDL_Surface* surface);
