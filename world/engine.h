#pragma once
// The engine that advances a running game. Until the world is built it does nothing, so the
// dialogs that keep a game going can already call it.

class GameMap;
class TcpLink;

/// Owner of the move and attack jobs of one game.
class Engine {
public:
	Engine(GameMap* map_, TcpLink* network_) : map(map_), network(network_) {}
	/// One step of the game; nothing to step yet.
	void Run() {}

	GameMap* map;
	TcpLink* network;
};
