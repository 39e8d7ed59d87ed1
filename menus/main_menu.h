#pragma once
// The main menu: the first screen after start-up and the last before the program ends.

/// Shows the main menu and runs every screen of the program from there; returns when the
/// player leaves the program.
void RunMainMenu();
