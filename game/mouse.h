#pragma once
// The game's own mouse cursor: the system pointer is hidden and the game draws this one,
// whose picture tells what a click would do. One instance, gMouse, lives from the opening
// of the game window to the end of the program.

#include <SDL.h>

class Mouse {
public:
	/// Hidden, without picture or saved background, with nothing drawn yet.
	Mouse();
	/// Releases the saved background and the current cursor picture when a background exists.
	~Mouse();
	Mouse(const Mouse&) = delete;
	Mouse& operator=(const Mouse&) = delete;

	bool visible = false;              ///< set by Show, never cleared again
	SDL_Surface* cursor = nullptr;     ///< the current picture, one of the game's cursor pictures
	SDL_Surface* background = nullptr; ///< what lay under the cursor when it was last drawn
	int x = 0, y = 0;                  ///< pointer position as last read
	int last_x = -100, last_y = 0;     ///< where the cursor was last drawn; last_x -100: nothing to restore
	int draw_x = 0, draw_y = 0;        ///< top-left corner of the picture for the current position
	bool update_status_line = false;   ///< position updates also refresh the game screen's status line
};

extern Mouse* gMouse;
