#include "game/game.h"

#include <cstring>

#include "core/file_helpers.h"
#include "core/flic.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/key_bindings.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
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

std::atomic<int32_t> gTimerCounter{0};
void (*gRestorePictureScale)(Hud* hud) = nullptr;
int32_t gTimerLastCounter = 0;
int32_t gTimerTicks = 0;

/// The timer's period: the engine steps its jobs on every tick.
static const Uint32 kTimerInterval = 50;
/// Degrees per radian, as the wind and the smoke count them.
static const double kDegreesPerRadian = 57.29577;

uint32_t TimerCallback(uint32_t interval, void*) {
	gTimerCounter.fetch_add(1);
	return interval;
}

/// Lays the rectangle (0, 0, 170, 224) of "hud_left.pcx" over the same place of the HUD
/// frame; without a frame or the picture (FileExists logs it) the frame stays as it is.
static void LayHudLeft() {
	if (!gGraphics.hud) return;
	const std::string path = gSettings.gfx_path + "\\hud_left.pcx";
	if (!FileExists(path)) return;
	SDL_Surface* const left = LoadPcx(path, true);
	if (!left) return;
	SDL_Rect rect = {0, 0, 170, 224};
	SDL_BlitSurface(left, &rect, gGraphics.hud, &rect);
	SDL_FreeSurface(left);
}

Game::Game(TcpLink* network, GameMap* map_) : map(map_) {
	timer_id = AddTimer(kTimerInterval, TimerCallback, nullptr);
	gTimerCounter = 0;
	hud = new Hud();
	engine = new Engine(map_, network);
	LayHudLeft();
	SetWind(Random(360));
}

Game::~Game() {
	hud->zoom = 64;
	if (gRestorePictureScale) gRestorePictureScale(hud);
	RemoveTimer(timer_id);
	StopLoopEffect(unit_sound_channel);
	for (int i = 0; i < messages.count; i++) delete messages[i];
	while (messages.count > 0) messages.RemoveAt(messages.count - 1);
	FlicClose(unit_video);
	delete hud;
	delete engine;
	while (dirt) RemoveDirt(dirt);
}

void Game::SetPlayers(PointerList<Player>* list, int index) {
	while (players.count > 0) players.RemoveAt(players.count - 1);
	if (list) {
		for (int i = 0; i < list->count; i++) players.Add(list->Get(i));
	}
	hud_dirty = true;
	map_dirty = true;
	screen_dirty = true;
	minimap_dirty = true;
	active_player = index >= 0 && index < players.count ? players[index] : nullptr;
}

void Game::UpdateTimers() {
	gTimer50ms = false;
	gTimer100ms = false;
	gTimer200ms = false;
	const int32_t counter = gTimerCounter.load();
	if (counter == gTimerLastCounter) return;
	gTimerLastCounter = counter;
	gTimerTicks++;
	gTimer50ms = true;
	if (gTimerTicks & 1) gTimer100ms = true;
	if ((gTimerTicks & 3) == 3) gTimer200ms = true;
}

void Game::SetWind(int degrees) {
	wind_direction = static_cast<float>(degrees / kDegreesPerRadian);
}

/// Whether the blinking colour falls; it turns at both ends and carries over to the next game.
static bool gBlinkFalling = true;

void Game::UpdateBlinkColour() {
	if (gBlinkFalling) {
		blink_colour -= 0x0A0A0A;
		if (blink_colour <= 0xA0A0A0) gBlinkFalling = false;
	} else {
		blink_colour += 0x0A0A0A;
		if (blink_colour >= 0xFFFFFF) gBlinkFalling = true;
	}
}

void Game::DrawMap(bool) {}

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
	ScreenMessage* const message = new ScreenMessage();
	message->text.assign(text, strnlen(text, kMaxMessageLength));
	message->length = static_cast<int>(strlen(text));
	// The height the list is purged by follows the whole text, as the player typed it.
	message->width = gFontSet ? gFontSet->GetTextLen(text, FONT_NORMAL) : 0;
	message->tick = anim_tick;
	messages.Add(message);
	if (gSettings.EnableDebug) LogWrite(message->text, LOG_DEBUG);
}

void Game::AddMessage(const std::string& text) {
	AddMessageText(text.c_str());
}

void Game::AddMessageTextAt(const char* text, int x, int y) {
	if (!text) return;
	AddMessage("[" + IntToString(x) + "," + IntToString(y) + "] " + text + " (" +
		KeyCodeToName(static_cast<unsigned int>(gKeyJumpToAction)) + ")");
	last_message_x = x;
	last_message_y = y;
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
