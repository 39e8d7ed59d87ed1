// Ends of turn and of rounds: the count of ended turns, the turn passing of turn-based
// network play, the end-of-round work in its fixed order, defeats and the turn-start report.
//
// Every computer of a network game ends its round on its own; the host then waits for the
// clients' ends of round and their state records before the game goes on. Only the local
// (active) player's base and research are settled here: the other computers settle theirs,
// and in hot seat the turn switch settles every player but the first.
#include "world/engine.h"

#include <vector>

#include "core/frontend.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/savegame.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/move_job.h"
#include "world/player.h"
#include "world/round_wait.h"

/// How long the host waits for its clients at the end of a round before it goes on
/// without them (a client that hangs without losing its connection).
const Uint32 kClientWaitLimit = 60000;
/// 200 ms flags between two requests for the clients' state records (4 seconds).
const int kSyncResendFlags = 20;

// Sends a message whose text is one number.
static void SendNumber(TcpLink* link, int type, int number) {
	if (link) link->SendData(type, IntToString(number).c_str());
}

void Engine::EndPlayerTurn(int player_number) {
	end_turn_count++;
	SendNumber(network, MSG_PLAYER_TURN_END, player_number);
	if (network && network->is_host && gGame && gGame->turn_based) PassTurn();
}

void Engine::PassTurn() {
	Game& game = *gGame;
	if (game.players.count == 0) return;
	// The player after the one on turn; when that one has left the game (a defeat), the
	// first player with a higher number takes over, else the first of the list.
	int next = -1;
	for (int i = 0; i < game.players.count && next < 0; i++) {
		if (game.players[i]->number == game.turn_player) next = (i + 1) % game.players.count;
	}
	for (int i = 0; i < game.players.count && next < 0; i++) {
		if (game.players[i]->number > game.turn_player) next = i;
	}
	if (next < 0) next = 0;
	Player* const player = game.players[next];
	if (player != game.active_player) game.AddMessage(player->name + gLanguagePack.Translate("Text~Multiplayer~Player_Turn"));
	RefreshUnitsForTurn(*player);
	SendNumber(network, MSG_PLAYER_TURN, player->number);
	game.turn_player = player->number;
}

void RefreshUnitsForTurn(Player& player) {
	for (Vehicle* vehicle = player.vehicles; vehicle; vehicle = vehicle->next) vehicle->RefreshData();
	for (Building* building = player.buildings; building; building = building->next) {
		if (building->data.attack_kind != 0) building->RefreshData();
	}
}

void Engine::CheckEndRound() {
	if (end_turn_count != 0) EndRound();
}

bool Engine::StaysDisabled(int& disabled) {
	if (disabled <= 0) return false;
	disabled--;
	return disabled > 0;
}

void Engine::RefreshBuildings(bool refresh_units) {
	for (int p = 0; p < gGame->players.count; p++) {
		Player* const player = gGame->players[p];
		bool shield_grew = false;
		for (Building* building = player->buildings; building; building = building->next) {
			if (StaysDisabled(building->disabled)) continue;
			if (refresh_units && building->data.attack_kind != 0) building->RefreshData();
			UnitData& data = building->data;
			if (building->is_working && data.max_shield > 0 && data.shield < data.max_shield) {
				data.shield = Min(data.shield + 10, data.max_shield);
				shield_grew = true;
			}
		}
		if (shield_grew) player->RefreshShieldMap();
	}
}

void Engine::RefreshVehicles(bool refresh_units) {
	Game& game = *gGame;
	for (int p = 0; p < game.players.count; p++) {
		Player* const player = game.players[p];
		for (Vehicle* vehicle = player->vehicles; vehicle; vehicle = vehicle->next) {
			if (player == game.active_player && vehicle->detection_override) {
				vehicle->detected = 0;
				vehicle->detection_override = 0;
			}
			if (StaysDisabled(vehicle->disabled)) continue;
			if (refresh_units) vehicle->RefreshData();
			if (vehicle->mjob) vehicle->mjob->end_for_turn = 0;
		}
	}
}

void Engine::EndRound() {
	Game* const game = gGame;
	if (!game) return;
	game->wait_for_turn_end = false;
	end_turn_count = 0;
	const bool host = network && network->is_host;
	// Turn by turn the End button stays held on every computer but the one on turn: a
	// client frees it when the turn comes to it; the host, once it has passed the turn on,
	// until the turn comes back.
	const bool own_turn = !game->active_player || game->turn_player == game->active_player->number;
	const bool waits_for_turn = network && game->turn_based && (!host || !own_turn);
	if (!waits_for_turn && game->hud) {
		game->hud->turn_ended = false;
		game->hud->end_pressed = false;
		game->end_button_dirty = true;
	}
	game->round++;
	game->round_dirty = true;

	// Hot seat and turn-based play refresh a player's units when his turn begins.
	const bool refresh_units = !game->hot_seat && !game->turn_based;
	RefreshBuildings(refresh_units);
	RefreshVehicles(refresh_units);
	if (!network || host) {
		for (int p = 0; p < game->players.count; p++) game->players[p]->FollowSentries();
		for (int p = 0; p < game->players.count; p++) {
			for (Vehicle* vehicle = game->players[p]->vehicles; vehicle; vehicle = vehicle->next) {
				vehicle->TriggerReactionFire(true);
			}
		}
	}
	if (Player* const player = game->active_player) {
		if (player->base) player->base->EndTurn();
		player->DoResearch();
	}
	if (game->selected_vehicle || game->selected_building) game->details_dirty = true;
	RemoveFinishedMoveJobs();

	if (host) WaitForClients();
	if (gSettings.EnableAutosave) game->Autosave();
	CheckDefeats();
	if (network && !host) network->SendData(MSG_ROUND_DONE, "");
	MakeTurnReport();
}

static const RoundWaitScreen* gRoundWaitScreen = nullptr;

void SetRoundWaitScreen(const RoundWaitScreen* screen) {
	gRoundWaitScreen = screen;
}

const RoundWaitScreen* InstalledRoundWaitScreen() {
	return gRoundWaitScreen;
}

// One pass of a wait: the window's side of it, then the timer flags.
static void WaitPass(Game& game) {
	if (gRoundWaitScreen) gRoundWaitScreen->pass();
	game.UpdateTimers();
}

// True (with the log line) once a wait begun at start has lasted its longest.
static bool WaitedTooLong(Uint32 start, const char* what) {
	if (GetTicks() - start < kClientWaitLimit) return false;
	LogWrite(std::string(what) + " did not come in time: the round goes on without them", LOG_WARNING);
	return true;
}

void Engine::WaitForClients() {
	Game& game = *gGame;
	const int clients = network->GetClientCount();
	Uint32 start = GetTicks();
	// The clients' ends of round arrive through the engine's message handling; a client
	// that left, or one that hangs, must not keep the host waiting for ever.
	while (clients_done < game.players.count - 1 && !WaitedTooLong(start, "The clients' ends of round")) {
		if (network->GetClientCount() != clients) {
			LogWrite("A client left during the end of the round: the round goes on without it", LOG_WARNING);
			break;
		}
		WaitPass(game);
		Run();
		Delay(1);
	}
	clients_done = 0;
	SendNumber(network, MSG_SYNC_REQUEST, sync_number);
	if (gRoundWaitScreen) gRoundWaitScreen->syncing();

	sync_pending = network->expected_clients;
	start = GetTicks();
	int flags = 0;
	while (sync_pending > 0 && network->GetClientCount() == network->expected_clients &&
		!WaitedTooLong(start, "The clients' state records")) {
		WaitPass(game);
		// A lost record is asked for again.
		if (gTimer200ms && ++flags >= kSyncResendFlags) {
			SendNumber(network, MSG_SYNC_REQUEST, sync_number);
			flags = 0;
		}
		// The answers come in through receive passes, which nothing else starts meanwhile.
		network->StartReceivePass();
		HandleMessages();
		Delay(1);
	}
	if (gRoundWaitScreen) gRoundWaitScreen->done();
	sync_number++;
}

// Takes the player's units out of the local selection before he is deleted.
static void DeselectUnitsOf(Game& game, const Player* player) {
	if (game.selected_vehicle && game.selected_vehicle->owner == player) {
		game.selected_vehicle->DropSelection();
		game.selected_vehicle = nullptr;
	}
	if (game.selected_building && game.selected_building->owner == player) {
		game.selected_building->DropSelection();
		game.selected_building = nullptr;
	}
}

void RemoveDefeatedPlayer(Game& game, int index) {
	Player* const player = game.players[index];
	DeselectUnitsOf(game, player);
	game.players.RemoveAt(index);
	delete player;
}

void Engine::RemoveHotSeatPlayer(Player* player, int index) {
	Game& game = *gGame;
	if (player == game.active_player) {
		game.hot_seat_player = (game.hot_seat_player + 1) % game.players.count;
		game.active_player = game.players[game.hot_seat_player];
	}
	DeselectUnitsOf(game, player);
	game.players.RemoveAt(index);
	if (game.active_player == player) {
		// He was the last player left: nobody is there to play on.
		game.active_player = nullptr;
		game.quit = true;
		LogWrite("Every hot-seat player is defeated: the game ends", LOG_INFO);
	}
	delete player;
	game.hot_seat_player = 0;
	for (int i = 0; i < game.players.count; i++) {
		if (game.players[i] == game.active_player) game.hot_seat_player = i;
	}
}

bool Engine::RemoveNetworkPlayer(Player* player, int index) {
	Game& game = *gGame;
	if (player == game.active_player) {
		network->SendData(MSG_HOST_DEFEATED, "");
		// The save shows the game as the others play on; the local player stays listed.
		std::vector<Player*> all;
		for (int i = 0; i < game.players.count; i++) all.push_back(game.players[i]);
		game.players.RemoveAt(index);
		game.SaveReserved(kDefeatSaveName, kDefeatSaveSlot);
		while (game.players.count > 0) game.players.RemoveAt(0);
		for (Player* const listed : all) game.players.Add(listed);
		return false;
	}
	SendNumber(network, MSG_PLAYER_DEFEATED, player->number);
	RemoveDefeatedPlayer(game, index);
	if (network->expected_clients > 0) network->expected_clients--;
	return true;
}

// How a message names a player: the word for a player, a blank and the name. A name that
// already starts with that word and a blank (the second player of a single-player game,
// the numbered hot-seat seats) stands alone, so that the word is never shown twice.
static std::string PlayerTitle(const Player& player) {
	const std::string word = gLanguagePack.Translate("Text~Multiplayer~Player") + " ";
	if (player.name.compare(0, word.size(), word) == 0) return player.name;
	return word + player.name;
}

void Engine::CheckDefeats() {
	Game& game = *gGame;
	for (int i = 0; i < game.players.count;) {
		Player* const player = game.players[i];
		if (!player->IsDefeated()) {
			i++;
			continue;
		}
		game.AddMessage(PlayerTitle(*player) + " " + gLanguagePack.Translate("Text~Comp~Defeated") + "!");
		if (game.hot_seat) {
			RemoveHotSeatPlayer(player, i);
		} else if (!network || !RemoveNetworkPlayer(player, i)) {
			i++;
		}
	}
}

void Engine::AddReport(const std::string& type_name, bool is_vehicle) {
	Player* const player = gGame ? gGame->active_player : nullptr;
	if (!player) return;
	PointerList<TurnReport>* const reports = is_vehicle ? player->vehicle_reports : player->building_reports;
	if (!reports) return;
	for (int i = 0; i < reports->count; i++) {
		if (reports->Get(i)->name == type_name) {
			reports->Get(i)->count++;
			return;
		}
	}
	TurnReport* const report = new TurnReport();
	report->name = type_name;
	report->count = 1;
	reports->Add(report);
}

// Appends the entries of a report list to the text and empties the list; the units are
// counted into total.
static void TakeReports(PointerList<TurnReport>* reports, std::string& text, int& total) {
	if (!reports) return;
	while (reports->count > 0) {
		TurnReport* const report = reports->Get(0);
		reports->RemoveAt(0);
		if (!text.empty()) text += ", ";
		text += report->count > 1 ? IntToString(report->count) + " " + report->name : report->name;
		total += report->count;
		delete report;
	}
}

void Engine::MakeTurnReport() {
	Game* const game = gGame;
	if (!game) return;
	game->AddMessage(gLanguagePack.Translate("Text~Comp~Turn_Start") + " " + IntToString(game->round));
	Player* const player = game->active_player;
	if (!player) return;
	std::string text;
	int total = 0;
	TakeReports(player->building_reports, text, total);
	TakeReports(player->vehicle_reports, text, total);
	Mix_Chunk* voice = gVoices.start_none;
	if (total == 1) {
		text += " " + gLanguagePack.Translate("Text~Comp~Finished") + ".";
		voice = gVoices.start_one;
	} else if (total > 1) {
		text += " " + gLanguagePack.Translate("Text~Comp~Finished2") + ".";
		voice = gVoices.start_more;
	}
	// A finished research step had its own voice this turn.
	if (!player->research_finished) PlayVoice(voice);
	player->research_finished = 0;
	if (total > 0) game->AddMessage(text);
}
