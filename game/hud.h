#pragma once
// The display state of one player's game screen: zoom and scroll position of the map view.
// Only the fields the cursor, the menus and the units read stand here until the HUD is built.

/// The shown state of the map view.
struct Hud {
	/// Scrolls one step in keypad direction 1..9 (0 does not move) and keeps the view inside
	/// the map. Stand-in: the view is neither moved nor clamped until the HUD is built.
	void DoScroll(int direction);
	/// Redraws the End button pressed or released. Stand-in: the button is drawn with the
	/// HUD, so only the state is kept.
	void DrawEndButton(bool pressed);
	/// Draws the game's round number. Stand-in: the round is shown with the HUD.
	void DrawRound();

	unsigned char fog = 0;        ///< fog of war on the map
	unsigned char grid = 0;       ///< grid lines on the map
	unsigned char scan = 0;       ///< scan circles of the selected and locked units
	unsigned char range = 0;      ///< their weapon range circles
	unsigned char ammo = 0;       ///< ammunition bars
	unsigned char hitpoints = 0;  ///< hit-point bars
	unsigned char colour = 0;     ///< a frame in the owner's colour round every unit
	unsigned char status = 0;     ///< the active player's shields tinted in his colour
	unsigned char survey = 0;     ///< raw-material symbols on surveyed fields
	int zoom = 64;      ///< pixels per field, 5..64
	int offset_x = 0;   ///< view offset in map pixels at zoom 64
	int offset_y = 0;
	bool turn_ended = false;     ///< the local player has ended his turn this round
	bool end_pressed = false;    ///< the End button is drawn pressed
};
