#pragma once
// The square planet map. Until the world is built this holds only what the menus and the
// cursor read of it: its edge length.

/// One planet map of size x size fields.
class GameMap {
public:
	int size = 0;  ///< fields per edge
};
