#pragma once
// A saved game chosen on the load screen and played, from the single- and the multi-player
// menu alike.

/// Runs the load screen; when a save game was chosen, plays it until it is left (as a
/// hot-seat game when asked) and cleans up after it. False when the load screen was left
/// with Back.
bool PlaySavedGame(bool hot_seat);
