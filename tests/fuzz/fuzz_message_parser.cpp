// Fuzzes the check every received game message passes: the first byte is the type, the
// second the sender's slot, the rest the text. A message that passes must hold only
// values inside the game described here; one that fails is logged. It writes "net.log"
// into the working folder.

#include <cstdlib>
#include <string>

#include "core/log.h"
#include "net/message_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	if (size < 2) return 0;
	LogRestart();
	GameMessage message;
	message.iTyp = data[0];
	message.sender = int(data[1] % (kMaxClients + 1)) - 1;
	message.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
	const size_t first = message.body.size() < size_t(kPacketTextSize - 1) ? message.body.size() : kPacketTextSize - 1;
	message.body.copy(message.text, first);
	message.length = int(first) + 1;

	MessageLimits limits;
	limits.map_size = 16;
	limits.vehicle_types = 5;
	limits.building_types = 7;
	limits.player_numbers = {0, 2};
	ParsedMessage parsed;
	if (!ParseGameMessage(message, limits, &parsed)) return 0;
	if (parsed.type != message.iTyp || parsed.sender != message.sender) std::abort();
	if (parsed.name.size() > size_t(kMaxChatLength)) std::abort();
	for (const double level : parsed.levels)
		if (!(level >= 0 && level <= kMaxFieldValue)) std::abort();
	// No integer field can reach past the map or the largest amount.
	for (const int value : parsed.fields)
		if (value < -1 || value > kMaxFieldValue) std::abort();
	return 0;
}
