#pragma once
// The display state of one player's game screen: zoom and scroll position of the map view.
// Only the fields the cursor and the menus read stand here until the HUD is built.

/// The shown state of the map view.
struct Hud {
	int zoom = 64;      ///< pixels per field, 5..64
	int offset_x = 0;   ///< view offset in map pixels at zoom 64
	int offset_y = 0;
};
