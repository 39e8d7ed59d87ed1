// Fuzzes the engine's handling of received game messages on a small running game: a host
// or a client (the first byte) with two players, their units on a 16 x 16 map and some
// rubble (the players go with the game), then messages of [type][sender slot][text length][text] until the input ends.
// Every message is handled and deleted; whatever it says, nothing outside the map, the lists
// or the fields may be touched. It writes "orvs.log" and "net.log" into the working folder.

#include <cstdint>
#include <string>

#include "core/log.h"
#include "net/tcp_link.h"
#include "tests/fuzz/fuzz_messages.h"
#include "tests/fuzz/savegame_world.h"
#include "world/engine.h"

using namespace savegame_world;

namespace {

/// Two players' units and rubble, so that handlers find something on most fields they name.
void Populate(Game& game, Player* const players[2]) {
	Engine& engine = *game.engine;
	engine.AddVehicle(2, 2, &gVehicleTypes[TANK], players[0], true, false);
	engine.AddVehicle(3, 2, &gVehicleTypes[TANK], players[1], true, false);
	engine.AddVehicle(3, 2, &gVehicleTypes[PLANE], players[1], true, false);
	engine.AddVehicle(4, 4, &gVehicleTypes[TRANSPORTER], players[1], true, false);
	engine.AddVehicle(5, 4, &gVehicleTypes[SURVEYOR], players[0], true, false);
	engine.AddBuilding(6, 6, &gBuildingTypes[FACTORY], players[1], true);
	engine.AddBuilding(9, 9, &gBuildingTypes[DEPOT], players[0], true);
	engine.AddBuilding(2, 2, &gBuildingTypes[ROAD], players[0], true);
	engine.AddBuilding(10, 3, &gBuildingTypes[GUN], players[1], true);
	game.AddDirt(12, 12, 8, false);
	game.AddDirt(13, 1, 20, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared || size < 1) return 0;
	LogRestart();
	TcpLink link((data[0] & 1) != 0);
	EmptyGame empty;
	Game* const game = empty.game;
	empty.map->NewMap(kEdge);
	game->engine->network = &link;
	Player* players[2] = {new Player("Red", nullptr, 0), new Player("Blue", nullptr, 1)};
	for (Player* const player : players) {
		player->InitMaps(kEdge);
		game->players.Add(player);
	}
	game->active_player = players[(data[0] >> 1) & 1];
	Populate(*game, players);

	AppendFuzzMessages(link, data, size, 1, [](int type) { return type; });
	game->engine->HandleMessages();
	if (link.ReceivedCount() != 0) __builtin_trap();
	return 0;
}
