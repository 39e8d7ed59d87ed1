// Fuzzes the lobby's handling of received messages: a host or a client (the first byte)
// with a 16 x 16 map for the raw materials and a landing awaited, then messages of
// [type][sender slot][text length][text] until the input ends (a type byte below 13 stands
// for the lobby type 100 + the byte, 13 for the chat line). Whatever they say, the lobby
// keeps its own player, at most its number of players, raw materials inside their ranges
// and landings of known vehicle types. It writes "net.log" into the working folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "core/unit_types.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/fuzz/fuzz_messages.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (size < 1) return 0;
	LogRestart();
	MultiPlayerGame lobby((data[0] & 1) != 0, true);
	lobby.link->state = TCP_STATE_CONNECTED;
	lobby.landings = new PointerList<PlayerLanding>();
	lobby.map = new GameMap();
	lobby.map->NewMap(16);
	AppendFuzzMessages(*lobby.link, data, size, 1, [](int type) {
		return type < 13 ? MSG_LOBBY_JOIN + type : type == 13 ? MSG_CHAT : type;
	});
	lobby.HandleMessages();
	if (lobby.players->count > kMaxLobbyPlayers + 1) std::abort();
	bool own = false;
	for (int i = 0; i < lobby.players->count; i++) own = own || lobby.players->Get(i) == lobby.own_player;
	if (!own) std::abort();
	for (int i = 0; i < 16 * 16; i++)
		if (lobby.map->resources[i].type > RESOURCE_GOLD || lobby.map->resources[i].value > 16) std::abort();
	for (int i = 0; i < lobby.landings->count; i++) {
		const PlayerLanding* const landing = lobby.landings->Get(i);
		for (int k = 0; k < landing->units->count; k++)
			if (landing->units->Get(k)->type_index < 0 || landing->units->Get(k)->type_index >= gVehicleTypeCount) std::abort();
	}
	return 0;
}
