#pragma once
// The game messages another computer sent, while Engine::HandleMessages applies them
// (world/engine.h): what each handler is given, and the checks every handler shares. The
// unit and world handlers live in world/received_messages.cpp, those of turns, rounds,
// synchronisation, pings and defeats in world/received_turn_messages.cpp.

#include <cstddef>
#include <string>

#include "net/message_parser.h"
#include "world/engine.h"
#include "world/game_map.h"

class Player;
class Vehicle;

/// One received message while it is handled: the engine, the checked fields, and on the
/// host the player of the client that sent it.
struct Received {
	Engine& engine;
	const ParsedMessage& message;
	const std::string& text;  ///< the whole text as it came
	bool from_client;         ///< a client's message on the host: its orders are checked
	const Player* sender;     ///< the sending client's player (null: unknown, or the host)

	int Field(size_t index) const { return message.fields[index]; }
	bool Flag(size_t index) const { return message.fields[index] != 0; }
	GameMap& Map() const { return *engine.map; }
	MapField& At(int offset) const { return engine.map->fields[offset]; }
	/// The unit of a field by a plane flag.
	Vehicle* UnitAt(int offset, bool plane) const { return plane ? At(offset).plane : At(offset).vehicle; }
};

/// Logs why a message changes nothing, naming its sender.
void Refuse(const Received& in, const char* reason);
/// May the sender order a unit of that owner: always from the host (it decides), on the
/// host only for the sending client's own units. Logs a refusal.
bool MayOrder(const Received& in, const Player* owner);
/// May the sender speak for the player (see MayOrder). Logs a refusal.
bool MaySpeakFor(const Received& in, const Player* player);
/// Does the host send this: the steps of move jobs, turns, state requests and defeats are
/// the host's word alone, so a client's copy is refused on the host. Logs a refusal.
bool FromHost(const Received& in);
/// The player with the number: the first of the game's players that has it; null for none.
Player* PlayerNumbered(int number);
/// Is the player the local one.
bool IsLocal(const Player* player);

/// The player number of the client in the link's slot, by the engine's table; -1 for the
/// host's own connection or a slot outside the table.
int SenderPlayerNumber(const Engine& engine, int sender);

// Turns, rounds, synchronisation, pings and defeats (world/received_turn_messages.cpp).

void ReceivePlayerTurnEnd(const Received& in);
void ReceiveSyncRequest(const Received& in);
void ReceiveSyncPlayer(const Received& in);
void ReceiveSyncVehicle(const Received& in);
void ReceiveSyncBuilding(const Received& in);
void ReceiveRoundDone(const Received& in);
void ReceivePing(const Received& in);
void ReceivePong(const Received& in);
void ReceivePlayerDefeated(const Received& in);
void ReceiveHostDefeated(const Received& in);
void ReceivePlayerTurn(const Received& in);
