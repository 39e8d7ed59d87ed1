// The start of a network game from the lobby: the map, the game with the link, the hangar
// and the landing selection, the waiting screens while the landings and upgrades of all
// players are gathered, and the game itself.

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/mouse.h"
#include "menus/button_drawers.h"
#include "menus/hangar.h"
#include "menus/landing_selection.h"
#include "menus/menu_input.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

/// The waiting text over the last frame of the landing selection.
void DrawWaiting() {
	if (gFontSet) gFontSet->ShowTextCentered(320, 235, gLanguagePack.Translate("Text~Multiplayer~Waiting"), FONT_BIG, gBuffer);
	PresentScreen();
	if (gMouse) {
		gMouse->SetCursor(CURSOR_HAND);
		gMouse->Draw(false, gScreen);
	}
}

/// One pass of a waiting screen: the cursor, the link's receive pass and the messages.
void WaitPass(MultiPlayerGame& lobby, MenuInput& input) {
	PumpEvents();
	input.Read();
	input.Remember();
	// Nothing to do but wait for the others: rest a moment per pass.
	Delay(1);
	if (lobby.link) lobby.link->StartReceivePass();
	lobby.HandleMessages();
}

/// Frees a landing list and its units.
void DeleteLandingList(PointerList<LandingUnit>* list) {
	for (int i = 0; i < list->count; i++) delete list->Get(i);
	delete list;
}

}  // namespace

bool MultiPlayerGame::LoadStartMap() {
	map = new GameMap();
	if (IsPlainMapName(map_name) && map->LoadMap(map_name)) return true;
	AddChatLine(gLanguagePack.Translate("Text~Error_Messages~ERROR_Map_Loading"));
	LogWrite("Error loading map", LOG_WARNING);
	delete map;
	map = nullptr;
	return false;
}

void MultiPlayerGame::OpenStartedGame(int own_index) {
	gGame = new Game(link, map);
	gGame->alien_tech = options.alien_tech;
	gGame->turn_based = options.turn_based;
	gGame->turn_player = is_host ? own_player->number : -1;
	gGame->SetPlayers(players, own_index);
	for (int i = 0; i < players->count; i++) players->Get(i)->InitMaps(map->size);
	own_player->credits = options.credits;
	// The host hears each client for the player that joined from its slot, and for no other.
	if (is_host && gGame->engine) SenderPlayers(gGame->engine->sender_players);
}

void MultiPlayerGame::PlayStartedGame(int client_limit_before) {
	if (link) {
		link->expected_clients = players->count - 1;
		link->client_limit = players->count - 1;
	}
	gGame->Run();
	// The game is over: whoever opens the link again may take as many clients as before.
	if (link) link->client_limit = client_limit_before;
	gSettings.PlayerName = own_player->name;
	// The game lets go of the players before the lobby frees them, each once.
	while (gGame->players.count > 0) gGame->players.RemoveAt(0);
	delete gGame;
	gGame = nullptr;
	KeepOnlyOwnPlayer();
}

bool MultiPlayerGame::RunHostStart() {
	// The start happens once: a failed map does not start it again on the next pass.
	go_check = false;
	// No newcomer joins a game that has begun; the lobby that goes on afterwards is open
	// for as many as before.
	const int client_limit_before = link ? int(link->client_limit) : kMaxClients;
	if (link) {
		link->client_limit = link->GetClientCount();
		link->open_to_newcomers = false;
	}
	landings = new PointerList<PlayerLanding>();
	AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Go"));
	if (link) link->SendData(MSG_LOBBY_START, "");
	if (!LoadStartMap()) {
		delete landings;
		landings = nullptr;
		if (link) {
			link->client_limit = client_limit_before;
			link->open_to_newcomers = true;
		}
		return false;
	}
	map->PlaceResources(options.metal, options.oil, options.gold, options.density);
	OpenStartedGame(0);
	PointerList<LandingUnit>* const list = new PointerList<LandingUnit>();
	RunHangar(own_player, list);
	int x = 0, y = 0;
	RunLandingSelection(&x, &y, map);
	WaitForLandings(x, y, list);
	DeleteLandingList(list);
	ResetShadowSurface();
	PlayStartedGame(client_limit_before);
	return true;
}

bool MultiPlayerGame::RunClientStart() {
	start = false;
	const int client_limit_before = link ? int(link->client_limit) : kMaxClients;
	if (!LoadStartMap()) return false;
	// The raw materials come from the host's resource map.
	for (int i = 0; i < map->size * map->size; i++) map->resources[i] = MapResource();
	int own_index = 0;
	for (int i = 0; i < players->count; i++) {
		if (players->Get(i) == own_player) own_index = i;
	}
	OpenStartedGame(own_index);
	PointerList<LandingUnit>* const list = new PointerList<LandingUnit>();
	RunHangar(own_player, list);
	int x = 0, y = 0;
	RunLandingSelection(&x, &y, map);
	WaitForStart(x, y, list);
	DeleteLandingList(list);
	ResetShadowSurface();
	PlayStartedGame(client_limit_before);
	return true;
}

void MultiPlayerGame::WaitForLandings(int x, int y, PointerList<LandingUnit>* list) {
	DrawWaiting();
	MenuInput input;
	while (LandingsMissing()) WaitPass(*this, input);
	for (int i = 0; i < players->count; i++) SendUpgrades(players->Get(i));
	SendLanding(own_player->number, x, y, list);
	gGame->MakeLanding(x, y, own_player, list, options.fixed_bridgehead);
	for (int i = 0; i < landings->count; i++) {
		PlayerLanding* const landing = landings->Get(i);
		SendLanding(landing->number, landing->x, landing->y, landing->units);
		Player* const player = FindPlayer(landing->number);
		if (player) gGame->MakeLanding(landing->x, landing->y, player, landing->units, options.fixed_bridgehead);
		delete landing;
	}
	delete landings;
	landings = nullptr;
	SendResourceMap();
	if (link) link->SendData(MSG_LOBBY_START, "");
}

void MultiPlayerGame::WaitForStart(int x, int y, PointerList<LandingUnit>* list) {
	DrawWaiting();
	landings = new PointerList<PlayerLanding>();
	SendUpgrades(own_player);
	SendLanding(own_player->number, x, y, list);
	MenuInput input;
	// A host that is gone sends no start.
	while (!start && link && link->state == TCP_STATE_CONNECTED) WaitPass(*this, input);
	gGame->MakeLanding(x, y, own_player, list, options.fixed_bridgehead);
	for (int i = 0; i < landings->count; i++) {
		PlayerLanding* const landing = landings->Get(i);
		Player* const player = FindPlayer(landing->number);
		if (player) gGame->MakeLanding(landing->x, landing->y, player, landing->units, options.fixed_bridgehead);
		delete landing;
	}
	delete landings;
	landings = nullptr;
}
