#include "game/game.h"

#include "core/log.h"
#include "game/hud.h"
#include "world/engine.h"

Game* gGame = nullptr;

Game::Game(TcpLink* network, GameMap* map_) : map(map_), hud(new Hud()), engine(new Engine(map_, network)) {}

Game::~Game() {
	delete engine;
	delete hud;
}

void Game::DrawMap(bool) {}

void Game::UpdateTimers() {}

void Game::Load(const std::string& file_name, int) {
	LogWrite("Loading save games is not available yet: " + file_name, LOG_WARNING);
}
