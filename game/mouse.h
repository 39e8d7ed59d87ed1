#pragma once
// The game's own mouse cursor: the system pointer is hidden and the game draws this one,
// whose picture tells what a click would do. One instance, gMouse, lives from the opening
// of the game window to the end of the program.

#include <SDL.h>

/// The cursor pictures; the scroll arrows are numbered like the numeric keypad.
enum CursorId {
	CURSOR_HAND = 0,
	CURSOR_NO = 1,
	CURSOR_SELECT = 2,
	CURSOR_MOVE = 3,
	CURSOR_SCROLL_1 = 4,
	CURSOR_SCROLL_2 = 5,
	CURSOR_SCROLL_3 = 6,
	CURSOR_SCROLL_4 = 7,
	CURSOR_SCROLL_6 = 8,
	CURSOR_SCROLL_7 = 9,
	CURSOR_SCROLL_8 = 10,
	CURSOR_SCROLL_9 = 11,
	CURSOR_HELP = 12,
	CURSOR_ATTACK = 13,
	CURSOR_BAND = 14,
	CURSOR_TRANSFER = 15,
	CURSOR_LOAD = 16,
	CURSOR_MUNI = 17,
	CURSOR_REPAIR = 18,
	CURSOR_STEAL = 19,
	CURSOR_DISABLE = 20,
	CURSOR_ACTIVATE = 21,
	CURSOR_COUNT = 22,
};

/// Where a cursor picture's hot spot lies.
enum HotSpot {
	HOTSPOT_TOP_LEFT,  ///< the picture's corner; the picture is kept wholly on the screen
	HOTSPOT_CENTRE,    ///< (12, 12) of a 24 x 24 picture
	HOTSPOT_AIM,       ///< (19, 16) of the aiming pictures
};

/// The game's picture for a cursor id, null for an unknown id or a picture not loaded.
SDL_Surface* CursorPicture(int id);
/// The part of a rectangle that lies on a screen_w x screen_h screen; empty (0 x 0) when
/// none does. SDL refuses to update rectangles that reach past the screen.
SDL_Rect ClipToScreen(int x, int y, int w, int h, int screen_w, int screen_h);
/// The hot spot of a cursor picture (found by the picture, as the callers compare pictures).
HotSpot CursorHotSpot(const SDL_Surface* picture);

class Mouse {
public:
	/// Hidden, without picture or saved background, with nothing drawn yet.
	Mouse();
	/// Releases the saved background; the cursor picture belongs to the graphics set.
	~Mouse();
	Mouse(const Mouse&) = delete;
	Mouse& operator=(const Mouse&) = delete;

	/// Makes the cursor visible and forgets the saved background.
	void Show();
	/// Chooses the picture of the id; true when it changed.
	bool SetCursor(int id);
	/// Reads the pointer and places the picture by its hot spot.
	void UpdatePos();
	/// The mouse button mask (1 left, 2 middle, 4 right).
	Uint8 GetButtons() const;
	/// Remembers what lies on the surface under the cursor's current place.
	void SaveBackground(SDL_Surface* surface);
	/// Draws the cursor onto the surface, first putting the old background back when asked.
	void Draw(bool restore, SDL_Surface* surface);
	/// The map field under the pointer, or -1, -1 outside the map window or a game.
	void GetMapField(int& field_x, int& field_y) const;
	/// The index of the field under the pointer, or -1; unclamped, so it may lie beyond
	/// the map where the view reaches past its last column: callers check it.
	int GetMapOffset() const;

	bool visible = false;              ///< set by Show, never cleared again
	SDL_Surface* cursor = nullptr;     ///< the current picture, owned by the graphics set
	SDL_Surface* background = nullptr; ///< what lay under the cursor when it was last drawn
	int x = 0, y = 0;                  ///< pointer position as last read
	int last_x = -100, last_y = 0;     ///< where the cursor was last drawn; last_x -100: nothing to restore
	int draw_x = 0, draw_y = 0;        ///< top-left corner of the picture for the current position
	bool update_status_line = false;   ///< position updates also refresh the game screen's status line

private:
	/// The unclamped field under the pointer; false outside the map window or a game.
	bool FieldUnderPointer(int& field_x, int& field_y) const;
	/// Shows a w x h rectangle of the display, cut to the screen (nothing for other surfaces).
	static void UpdateClipped(SDL_Surface* surface, int rx, int ry, int w, int h);
};

/// The one cursor, made when the game window opens.
extern Mouse* gMouse;
