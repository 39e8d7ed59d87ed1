#pragma once
// The small controls the building and vehicle dialogs share: the 77 x 23 labelled button
// that acts when let go over it, pieces of the HUD sheet, the corner marks round a selected
// list icon, a list line's name, and the 32 x 32 list icon of a unit.

#include <string>
#include <vector>

#include <SDL.h>

struct MenuInput;

/// A box of a dialog with its edges inside.
struct HitArea {
	int x0, y0, x1, y1;
	bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

/// A 77 x 23 small button that shows its pressed look while held over it and acts when the
/// mouse button is let go over it.
struct SmallButton {
	int x, y;
	const char* key;  ///< language key of the label
	bool held = false;

	SmallButton(int x_, int y_, const char* key_) : x(x_), y(y_), key(key_) {}
	/// True while the pointer lies on it (right and bottom edge outside).
	bool Contains(int mx, int my) const { return mx >= x && mx < x + 77 && my >= y && my < y + 23; }
	/// Draws it with the translated label into the back buffer.
	void Draw(bool pressed) const;
	/// Follows the pointer (presenting a changed look); true when it was let go over it.
	bool Follow(const MenuInput& input);
};

/// Copies an 18 x 17 piece of the HUD sheet at (from_x, from_y) to (x, y) of the back buffer.
void DrawHudPiece(int from_x, int from_y, int x, int y);
/// The corner marks of a size x size square from (x, y), each mark pixels long.
void DrawCornerMarks(int x, int y, int size, int mark, Uint32 colour);
/// A list icon of at most 32 x 32 pixels: the picture shrunk by the divisor (a strip of
/// frames gives its first one) over the background surface (a player's colour, or none);
/// 0xFF00FF is its colour key. The caller frees it; null without a picture or memory.
SDL_Surface* MakeUnitIcon(SDL_Surface* picture, int divisor, SDL_Surface* background);
/// The width of a list line's name column.
const int kListNameWidth = 80;
/// The same where the row's costs stand right of the name, centred 86 pixels right of its
/// start: a name this wide ends clear of a three-digit number.
const int kListNameBesideCosts = 72;

/// The lines a list line's name is drawn in: the name, or, when it is wider than width
/// pixels in the small font, two lines broken at the last blank (or after the last hyphen)
/// that lets the first one fit. A name with no such break stays one line.
std::vector<std::string> ListNameLines(const std::string& name, int width);
/// A list line's name in the small white font at (x, y); a name in two lines starts half a
/// line higher.
void DrawListName(int x, int y, const std::string& name, int width = kListNameWidth);
