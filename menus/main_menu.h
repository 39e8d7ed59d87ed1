#pragma once
// The main menu: the first screen after start-up and the last before the program ends.

/// Plays the menu music, shows the main menu and runs every screen of the program from
/// there; returns, with the music stopped, when the player chooses Exit or presses Escape.
void RunMainMenu();
