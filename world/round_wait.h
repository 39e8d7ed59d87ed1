#pragma once
// The window's side of the host's end-of-round wait. The engine waits by the rules
// (Engine::WaitForClients, world/rounds.cpp); while it waits, the game screen keeps the
// window alive through these calls, which it installs (game/round_wait.cpp). Without them,
// in a game run without a window, the host waits all the same and nothing is drawn.

/// What the game screen does while the host waits for its clients.
struct RoundWaitScreen {
	void (*pass)();     ///< one pass: the window's events, the pointer, the cursor where it moved
	void (*syncing)();  ///< the clients' ends of round are in: the syncing notice and cursor
	void (*done)();     ///< the wait is over
};

/// Installs the screen's side of the wait; null takes it away. The screen is not owned.
void SetRoundWaitScreen(const RoundWaitScreen* screen);
/// The installed screen, or null.
const RoundWaitScreen* InstalledRoundWaitScreen();
