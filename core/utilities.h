#pragma once
// Small helpers every part of the game calls: random numbers, number texts, rounding, and
// the pixel routines behind the zoomable map view (nearest-neighbour shrinking, the
// way-point arrows' triangles and the dotted raster copies of field pictures).

#include <cstdint>
#include <string>

#include <SDL.h>

/// An integer in 0 .. n-1 drawn from the C library's generator; 0 for n <= 1.
int Random(int n);
/// Random's mapping of one raw draw r in 0 .. rand_max onto 0 .. n-1 (testable at the ends).
int RandomFromDraw(long r, long rand_max, int n);
std::string IntToString(int value);
/// Standard stream formatting of a double: six significant digits, as C's %g.
std::string DoubleToString(double value);
/// Rounds to digits decimals, halves away from zero.
double RoundTo(double x, int digits);
int Round(double x);
/// b when b < a, otherwise a.
int Min(int a, int b);
/// One turning step of a direction 0..7 (0 north, clockwise) toward the target, the shorter
/// way round: fewer than four clockwise steps away turns clockwise, otherwise the other way.
/// A target outside 0..7 leaves the direction as it is.
int TurnStep(int dir, int target);
/// C atoi without its undefined behaviour: leading blanks, a sign and the digits up to the
/// first other character; no digits give 0 and values beyond int saturate.
int ParseInt(const char* text);

/// A new surface of the shrunk source (strips of 64-pixel frames shrink frame by frame).
void ScaleSurfaceNew(SDL_Surface* source, SDL_Surface** out, int size);
/// Shrinks source into dest, a working copy of the source's full size; dest then reports
/// the small size but keeps its full-size row pitch, so it can be shrunk again later.
void ScaleSurface(SDL_Surface* source, SDL_Surface* dest, int size);
void ScaleSurfaceWH(SDL_Surface* source, SDL_Surface* dest, int width, int height);
/// As ScaleSurfaceWH, but a kept magenta pixel takes the colour of a non-magenta
/// neighbour of its source row, so shrunk pictures keep no holes along their outline.
void ScaleSurfaceWHFixKey(SDL_Surface* source, SDL_Surface* dest, int width, int height);
/// A size x size surface keyed on magenta with the outline of a triangle whose corners are
/// given on a 64-unit grid.
SDL_Surface* MakeArrowSurface(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour, int size);
/// An integer line walk without its end point; the caller locks the surface.
void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, SDL_Surface* surface);
/// A 64 x 64 copy of the source in which only every other pixel of every other row is kept.
void MakeRasterSurface(SDL_Surface** out, SDL_Surface* source);

/// The colour key of every game picture.
const uint32_t kKeyColour = 0xFF00FF;
