#pragma once
// The one door between the wire and the world: every received game message is split into
// its fields and each field checked against what the receiving game holds (the map's edge,
// the type tables, the players) before any handler sees it. A message that fails is dropped
// with a line in "net.log" that names its sender; a handler only ever reads checked values.

#include <string>
#include <vector>

#include "net/tcp_link.h"

/// Characters a name (of a vehicle, building or player) may have at most.
const int kMaxNameLength = 100;
/// Characters a chat line may have at most.
const int kMaxChatLength = 255;
/// The largest count or amount a message may carry (credits, costs, points, hit points).
const int kMaxFieldValue = 1000000000;

/// What the receiving game allows in a message.
struct MessageLimits {
	int map_size = 0;                ///< the map's edge in fields
	int vehicle_types = 0;           ///< entries of the vehicle type table
	int building_types = 0;          ///< entries of the building type table
	std::vector<int> player_numbers; ///< the numbers of the players of the game
};

/// A received game message whose fields all passed their checks.
struct ParsedMessage {
	int type = 0;
	int sender = kSenderHost;        ///< the slot it came from (kSenderHost: the host)
	std::vector<int> fields;         ///< every field in order; a name's or level's place holds 0
	std::string name;                ///< the name or chat line of the types that carry one
	std::vector<double> levels;      ///< the research levels of a player record, by area
};

/// Splits a text at every "#", keeping empty fields: "1#2#" gives three.
std::vector<std::string> SplitFields(const std::string& text);
/// Reads a whole field as a decimal integer (optional minus, digits only); false otherwise.
bool ParseIntField(const std::string& field, int* value);
/// Parses and checks a received game message (types 1 to 47); false, with a log line naming
/// the sender, when anything is missing, extra or out of range.
bool ParseGameMessage(const GameMessage& message, const MessageLimits& limits, ParsedMessage* parsed);
