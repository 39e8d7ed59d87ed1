#include "game/game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"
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
	// A rocket still in flight holds its attack job, which goes with the engine.
	for (PointerList<Effect>* list : {&effects_top, &effects_bottom}) {
		while (list->count > 0) {
			DeleteEffect(list->Get(list->count - 1));
			list->RemoveAt(list->count - 1);
		}
	}
	delete engine;
	while (dirt) RemoveDirt(dirt);
}

void Game::SetPlayers(PointerList<Player>* list, int index) {
	if (list != &players) {
		while (players.count > 0) players.RemoveAt(players.count - 1);
		if (list) {
			for (int i = 0; i < list->count; i++) players.Add(list->Get(i));
		}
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

// A new effect of the type at the map pixel, started now.
static Effect* NewEffect(int type, int x, int y, int param, uint32_t now) {
	Effect* const effect = new Effect();
	effect->type = type;
	effect->x = x;
	effect->y = y;
	effect->param = param;
	effect->start = now;
	return effect;
}

void Game::AddEffect(int type, int x, int y, int param) {
	InsertEffect(NewEffect(type, x, y, param, anim_tick));
}

void Game::AddRocketEffect(int type, int x, int y, RocketData* data) {
	Effect* const effect = NewEffect(type, x, y, 0, anim_tick);
	effect->rocket = data;
	InsertEffect(effect);
}

// Plays one of the explosion sounds, wet or dry by the field under the map pixel.
static void PlayExplosionSound(const GameMap* map, int x, int y, bool big) {
	const int fx = x >= 0 ? x / kFieldPixels : -1;
	const int fy = y >= 0 ? y / kFieldPixels : -1;
	const bool wet = map && map->Contains(fx, fy) && map->IsWater(fy * map->size + fx, false);
	if (big) {
		Mix_Chunk* const dry_sounds[4] = {gSounds.exp_big0, gSounds.exp_big1, gSounds.exp_big2, gSounds.exp_big3};
		Mix_Chunk* const wet_sounds[2] = {gSounds.exp_big_wet0, gSounds.exp_big_wet1};
		PlaySound(wet ? wet_sounds[Random(2)] : dry_sounds[Random(4)]);
		return;
	}
	Mix_Chunk* const dry_sounds[3] = {gSounds.exp_small0, gSounds.exp_small1, gSounds.exp_small2};
	Mix_Chunk* const wet_sounds[3] = {gSounds.exp_small_wet0, gSounds.exp_small_wet1, gSounds.exp_small_wet2};
	PlaySound(wet ? wet_sounds[Random(3)] : dry_sounds[Random(3)]);
}

// Sets the flight of a rocket from its start toward its target: the longer axis moves one
// pixel per pixel of flight, the other its share. A rocket fired at its own field has no
// way to go and arrives on its first draw.
static void StartFlight(RocketData& rocket, int x, int y) {
	rocket.x = float(x);
	rocket.y = float(y);
	const float dx = float(rocket.start_x - rocket.target_x);
	const float dy = float(rocket.start_y - rocket.target_y);
	if (dx == 0.0f && dy == 0.0f) {
		rocket.step_x = 0.0f;
		rocket.step_y = 0.0f;
	} else if (std::fabs(dx) > std::fabs(dy)) {
		rocket.step_x = rocket.start_x > rocket.target_x ? -1.0f : 1.0f;
		rocket.step_y = dy / dx * -rocket.step_x;
	} else {
		rocket.step_y = rocket.start_y < rocket.target_y ? -1.0f : 1.0f;
		rocket.step_x = dx / dy * -rocket.step_y;
	}
}

// A new drifting smoke puff at the map pixel, as dense as the strength allows, blown by
// the wind with a little randomness across it.
static DarkSmoke* NewDarkSmoke(int x, int y, int strength, float wind) {
	DarkSmoke* const smoke = new DarkSmoke();
	smoke->alpha = std::min(strength, 150);
	smoke->x = float(x);
	smoke->y = float(y);
	const float s = std::sin(wind);
	const float c = std::cos(wind);
	const float along = float(Random(5)) / 10.0f;
	const float across = float(Random(15) - 7) / 14.0f;
	if (std::fabs(c) < std::fabs(s)) {
		smoke->dx = 2.0f * s + along;
		smoke->dy = 2.0f * c + across;
	} else {
		smoke->dx = 2.0f * s + across;
		smoke->dy = 2.0f * c + along;
	}
	return smoke;
}

void Game::InsertEffect(Effect* effect) {
	if (!effect) return;
	const int type = effect->type;
	const bool known = type >= FX_MUZZLE_BIG && type <= FX_ABSORB;
	if (!known || IsRocketEffect(type) != (effect->rocket != nullptr)) {
		// A flight that cannot be shown still lets its shot strike, so the job never waits
		// for a rocket that is not there.
		RocketArrived(effect->rocket);
		DeleteEffect(effect);
		return;
	}
	(IsBottomEffect(type) ? effects_bottom : effects_top).Add(effect);
	switch (type) {
	case FX_EXPLO_SMALL0:
	case FX_EXPLO_SMALL1:
	case FX_EXPLO_SMALL2:
		PlayExplosionSound(map, effect->x, effect->y, false);
		break;
	case FX_EXPLO_BIG0:
	case FX_EXPLO_BIG1:
	case FX_EXPLO_BIG2:
	case FX_EXPLO_BIG3:
	case FX_EXPLO_BIG4:
		PlayExplosionSound(map, effect->x, effect->y, true);
		break;
	case FX_SMOKE:
	case FX_SMOKE_BOTTOM:
		effect->param = 0;
		break;
	case FX_ROCKET:
	case FX_ROCKET_BOTTOM:
		StartFlight(*effect->rocket, effect->x, effect->y);
		break;
	case FX_DARK_SMOKE:
		effect->smoke = NewDarkSmoke(effect->x, effect->y, effect->param, wind_direction);
		break;
	case FX_TRACKS:
		effect->track = new Tracks();
		effect->track->frame = effect->param;
		break;
	case FX_CORPSE:
		effect->param = 255;
		break;
	case FX_ABSORB:
		PlaySound(gSounds.absorb);
		break;
	default:
		break;
	}
}

int EffectLastAge(int type) {
	// Muzzles 0..3, explosions 4..11, hit, smoke, rocket, dark smoke, torpedo, tracks,
	// low smoke, corpse, absorb; the frame strips hold at least last age + 1 frames.
	static const int kLastAge[FX_ABSORB + 1] = {2, 2, 2, 5, 11, 20, 10, 14, 13, 15, 8, 10, 5, 25,
		kNoLastAge, 50, kNoLastAge, kNoLastAge, 25, kNoLastAge, 10};
	return type >= 0 && type <= FX_ABSORB ? kLastAge[type] : -1;
}

bool IsBottomEffect(int type) {
	return type == FX_ROCKET_BOTTOM || type == FX_TRACKS || type == FX_SMOKE_BOTTOM || type == FX_CORPSE;
}

void DeleteEffect(Effect* effect) {
	if (!effect) return;
	ReleaseRocket(effect->rocket);
	delete effect->rocket;
	delete effect->smoke;
	delete effect->track;
	delete effect;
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

// ---- Hot seat: the rules of the turn passing ---------------------------------------------

bool Game::SwapHotSeatPlayer() {
	for (int i = 0; i < messages.count; i++) delete messages[i];
	while (messages.count > 0) messages.RemoveAt(messages.count - 1);
	if (players.count == 0) return true;
	hot_seat_player++;
	if (hot_seat_player >= players.count || hot_seat_player < 0) hot_seat_player = 0;
	if (active_player) active_player->hud = *hud;
	active_player = players[hot_seat_player];
	InstallHotSeatHud();
	return hot_seat_player == 0;
}

void Game::InstallHotSeatHud() {
	if (!active_player) return;
	// The shared pictures are still made for the outgoing player's zoom.
	const int32_t pictures_zoom = hud->scaled_zoom;
	*hud = active_player->hud;
	if (hud->scaled_zoom != pictures_zoom) hud->scaled_zoom = -1;
	hud_dirty = true;
	map_dirty = true;
	screen_dirty = true;
	minimap_dirty = true;
}

void Game::BeginHotSeatTurn() {
	Player* const player = active_player;
	if (!player) return;
	// The first player's base and research are settled by the end of the round.
	if (hot_seat_player != 0) {
		if (player->base) player->base->EndTurn();
		player->DoResearch();
	}
	for (Vehicle* vehicle = player->vehicles; vehicle; vehicle = vehicle->next) vehicle->RefreshData();
	for (Building* building = player->buildings; building; building = building->next) {
		if (building->data.attack_kind != 0) building->RefreshData();
	}
	// Every other player is told of a cheat until the cheater's own turn comes again.
	if (!cheat_text.empty()) {
		if (cheat_player == player->name) {
			cheat_text.clear();
			cheat_player.clear();
		} else {
			AddMessage(cheat_text);
		}
	}
	details_dirty = true;
}
