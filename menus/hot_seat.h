#pragma once
// The set-up and the run of a new hot-seat game, in which several people share one computer.

/// Sets up and runs a hot-seat game; returns when it is left or its set-up abandoned.
void RunHotSeatGame();
