#pragma once
// The single-player menu and the chain of set-up screens of a new game.

/// Runs the menu and whatever game it starts; returns to the main menu.
void RunSinglePlayerMenu();
