#pragma once
// The whole run of the program, from the first log line to the last.

/// Starts the program up (core/startup.h), gives the game window its cursor, runs the main
/// menu and ends the program in Quit; -1 only when SDL cannot be started.
int Main();
