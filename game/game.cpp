#include "game/game.h"

#include <cstring>

#include "core/flic.h"
#include "core/key_bindings.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/hud.h"
#include "units/buildings/building.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/rubble.h"

Game* gGame = nullptr;

bool gTimer50ms = false;
bool gTimer100ms = false;
bool gTimer200ms = false;

/// The longest message text kept; longer ones are cut.
static const size_t kMaxMessageLength = 500;

Game::Game(TcpLink* network, GameMap* map_) : map(map_), hud(new Hud()), engine(new Engine(map_, network)) {}

Game::~Game() {
	StopLoopEffect(unit_sound_channel);
	FlicClose(unit_video);
	while (dirt) RemoveDirt(dirt);
	delete engine;
	delete hud;
}

void Game::DrawMap(bool) {}

void Game::UpdateTimers() {}

void Game::Load(const std::string& file_name, int) {
	LogWrite("Loading save games is not available yet: " + file_name, LOG_WARNING);
}

void Game::Save(const std::string& name, int slot) {
	LogWrite("Saving games is not available yet: " + name + " (slot " + IntToString(slot) + ")", LOG_WARNING);
}

void Game::Autosave() {
	Save("Autosave", 10);
}

void Game::AddMessageText(const char* text) {
	if (!text) return;
	// The message list is not drawn yet; with EnableDebug the line can still be read in
	// the log, as it will be then.
	LogWrite(std::string(text, strnlen(text, kMaxMessageLength)), LOG_DEBUG);
}

void Game::AddMessage(const std::string& text) {
	AddMessageText(text.c_str());
}

void Game::AddMessageTextAt(const char* text, int x, int y) {
	if (!text) return;
	AddMessage("[" + IntToString(x) + "," + IntToString(y) + "] " + text + " (" +
		KeyCodeToName(static_cast<unsigned int>(gKeyJumpToAction)) + ")");
}

void Game::AddMessageAt(const std::string& text, int x, int y) {
	AddMessageTextAt(text.c_str(), x, y);
}

// The effect lists come with the map view that draws and ages them.
void Game::AddEffect(int, int, int, int) {}

// Without a flying rocket to draw, the shot arrives on the tick it was fired.
void Game::AddRocketEffect(int, int, int, RocketData* data) {
	RocketArrived(data);
	ReleaseRocket(data);
	delete data;
}

void Game::AddDirt(int x, int y, int value, bool big) {
	Building* const rubble = map ? LayRubble(*map, x, y, value, big) : nullptr;
	if (!rubble) return;
	rubble->next = dirt;
	if (dirt) dirt->prev = rubble;
	dirt = rubble;
}

void Game::RemoveDirt(Building* rubble) {
	UnlinkDirt(rubble);
	DeleteBuilding(rubble, map);
}

void Game::UnlinkDirt(Building* rubble) {
	if (!rubble || rubble->owner) return;
	const bool listed = rubble == dirt || rubble->prev || rubble->next;
	if (!listed) return;
	if (rubble == dirt) dirt = rubble->next;
	if (rubble->prev) rubble->prev->next = rubble->next;
	if (rubble->next) rubble->next->prev = rubble->prev;
	rubble->prev = nullptr;
	rubble->next = nullptr;
}

void Game::RemovePlayer(const Player* player) {
	for (int i = 0; i < players.count; i++) {
		if (players[i] == player) {
			players.RemoveAt(i);
			return;
		}
	}
}

void MarkDetailsDirty() {
	if (gGame) gGame->details_dirty = true;
}

void MarkStatusDirty() {
	if (gGame) gGame->status_dirty = true;
}

TcpLink* GameLink() {
	return gGame && gGame->engine ? gGame->engine->network : nullptr;
}
