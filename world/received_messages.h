#pragma once
// The game messages another computer sent: Engine::HandleMessages applies them (world/engine.h).

class Engine;

/// The player number of the client in the link's slot, by the engine's table; -1 for the
/// host's own connection or a slot outside the table.
int SenderPlayerNumber(const Engine& engine, int sender);
