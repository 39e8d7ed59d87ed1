// The two debugging aids of the engine: the ping, which measures the answer times of the
// network link, and the engine log, a file a player switches on with a typed command.
#include "world/engine.h"

#include "core/frontend.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "world/player.h"

/// Pings one ping measurement sends.
const int kPingCount = 100;

void Engine::DeletePings() {
	if (!ping_records) return;
	for (int i = 0; i < ping_records->count; i++) delete ping_records->Get(i);
	delete ping_records;
	ping_records = nullptr;
}

void Engine::StartPing() {
	if (!network) return;
	DeletePings();
	ping_records = new PointerList<PingRecord>();
	if (network->is_host) {
		// One record per client player; the answers name the player they come from.
		for (int i = 0; gGame && i < gGame->players.count; i++) {
			const Player* const player = gGame->players[i];
			if (player == gGame->active_player) continue;
			PingRecord* const record = new PingRecord();
			record->player_number = player->number;
			ping_records->Add(record);
		}
	} else {
		ping_records->Add(new PingRecord());
	}
	ping_start = GetTicks();
	for (int i = 0; i < kPingCount; i++) {
		network->SendData(MSG_PING, IntToString(i).c_str());
		// Short pauses keep the pings from leaving as one burst.
		if (i % 10 == 0) Delay(10);
	}
}

void Engine::StartLog() {
	StopLog();
	log_file = OpenRWops("engine.log", "w");
	if (!log_file) {
		LogWrite(std::string("Couldn't open engine.log: ") + SdlErrorText(), LOG_ERROR);
		return;
	}
	log_lines = new StringList(20);
}

void Engine::StopLog() {
	if (!log_file) return;
	SDL_RWclose(log_file);
	log_file = nullptr;
	delete log_lines;
	log_lines = nullptr;
}
