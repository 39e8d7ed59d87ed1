#pragma once
// The running game session. Until the game screen is built this holds only what the menus,
// the dialogs and the cursor reach of it; gGame stays null outside a game.

#include <string>

struct Hud;
class Engine;
class GameMap;
class TcpLink;

/// One running game: its map, its shown HUD state and its engine.
class Game {
public:
	/// A game on the map with the network link (null without one).
	Game(TcpLink* network, GameMap* map_);
	~Game();
	Game(const Game&) = delete;
	Game& operator=(const Game&) = delete;

	/// Redraws the map window into the back buffer; nothing to draw yet.
	void DrawMap(bool terrain_only);
	/// Turns the timer ticks into the one-pass flags; no timer runs yet.
	void UpdateTimers();
	/// Reads a save game and plays it; no save game can be read yet, so it returns at once.
	void Load(const std::string& file_name, int player_index);

	GameMap* map;
	Hud* hud;
	Engine* engine;
	bool hot_seat = false;
	bool map_dirty = false;
};

/// The running game, null outside a game.
extern Game* gGame;
