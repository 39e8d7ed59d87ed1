#pragma once
// The multi-player menu: network play (not available: a notice answers), a new hot-seat
// game, the loading of a saved game for hot seat, and Back.

/// Runs the menu; returns to the main menu after Back, Escape or any hot-seat game.
void RunMultiPlayerMenu();
