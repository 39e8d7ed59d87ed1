#pragma once
// The end-of-round syncing screen the host shows while it waits for its clients.

/// Installs the syncing screen into the engine's end-of-round wait (world/round_wait.h).
void InstallRoundWaitScreen();
