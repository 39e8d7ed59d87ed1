#pragma once
// Small drawing pieces the vehicles and buildings share on the map view: filled boxes and
// outlines in 0xRRGGBB colours, the blinking selection corners, the value bars, and the
// body picture composed over the owner's colour.

#include <cstdint>

#include <SDL.h>

struct MapField;

/// Fills a box of the back buffer with a 0xRRGGBB colour; nothing for an empty box.
void FillBox(int x, int y, int w, int h, uint32_t colour);
/// A square outline of the side and thickness with its top-left corner at (x, y).
void DrawSquareOutline(int x, int y, int side, int thickness, uint32_t colour);
/// The eight strokes of a selection mark round a square of side s whose corner is (x, y):
/// each s / 4 long and 1 pixel thick, in the corners.
void DrawSelectionCorners(int x, int y, int s, uint32_t colour);
/// The colour of a value bar: green above half the maximum, yellow above a quarter, else
/// red (integer halves and quarters).
uint32_t BarColour(int value, int max);
/// A value bar: a black frame (x, y, w, h) and inside it at (+1, +1) a bar inner_h high
/// and (w - 2) / max * value wide (floating point; nothing for max 0).
void DrawValueBar(int x, int y, int w, int h, int inner_h, int value, int max);
/// The first pixel of the owner's colour surface as 0xRRGGBB; white without one.
uint32_t OwnerColour(const SDL_Surface* colour);
/// Lays the cell of a unit picture into the top-left corner of the target, the cell's size
/// of it cleared to magenta first: the owner's colour (none for roads and connectors), the
/// picture's cell on top, so that the colour shows where the picture is keyed.
void ComposeOverColour(SDL_Surface* target, SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell);
/// Composes a unit picture: the scratch surface is cleared to its key, the owner's colour
/// is laid in (none for roads and connectors), the picture's cell on top; then the
/// scratch's cell is blitted to the back buffer at (x, y), with the alpha (255 opaque).
void BlitOverColour(SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha);
/// The alpha of BlitWithAlpha that leaves the picture as it was loaded (a shadow's 50).
const int kAlphaAsLoaded = -1;
/// Blits a picture cell (null: the whole picture) to the back buffer at (x, y) with a
/// per-surface alpha (255 opaque) for this blit only; the picture's own alpha comes back
/// afterwards. kAlphaAsLoaded blits it as it is.
void BlitWithAlpha(SDL_Surface* picture, const SDL_Rect* cell, int x, int y, int alpha);
/// Copies the part (sx, sy, w, h) of a picture into the back buffer at (dx, dy), as it is;
/// nothing without picture or back buffer.
void BlitPart(SDL_Surface* picture, int sx, int sy, int w, int h, int dx, int dy);
/// The damage preview of the attack cursor: a bar 35 x 3 at (1, 29) of the attack cursor
/// picture, green for the hit points the target on the field keeps after a shot of that
/// damage, red for what the shot takes, black for what it had lost before. The target is
/// chosen by the attacker's attack kind; none, or the selected unit itself, gives black.
void DrawAttackPreview(const MapField* field, int attack_kind, int damage);
