// Received game messages pass the network's checks before the engine reads them: what the
// running game holds (its map, its type tables, its players) bounds every field.

#include <gtest/gtest.h>

#include "net/msg_types.h"
#include "tests/world/engine_fixture.h"

namespace {

using MessageCheck = EngineWorld;

TEST_F(MessageCheck, TheEngineRefusesWhatItsGameDoesNotHold) {
	TestLink host(true);
	StartGame(16, &host.link);
	host.link.AppendReceived(ReceivedGameMessage(MSG_START_BUILD, "255#1#3#24#15#15", 0));
	host.link.AppendReceived(ReceivedGameMessage(MSG_START_BUILD, "256#1#3#24#5#2", 0));
	host.link.AppendReceived(ReceivedGameMessage(MSG_ADD_VEHICLE, "1#" + std::to_string(V_COUNT) + "#2#2", 0));
	host.link.AppendReceived(ReceivedGameMessage(MSG_ADD_VEHICLE, "2#0#2#2", 0));
	host.link.AppendReceived(ReceivedGameMessage(MSG_ADD_BUILDING, "2#2#" + std::to_string(B_COUNT - 1) + "#1", 0));
	engine->HandleMessages();
	EXPECT_EQ(host.link.ReceivedCount(), 0);
	const char* const dropped[] = {"offset outside the map", "vehicle type outside the table", "unknown player"};
	std::vector<std::string> lines;
	for (const std::string& line : ReadLogLines("net.log"))
		if (line.find("Dropped game message from client 0: ") != std::string::npos) lines.push_back(line);
	ASSERT_EQ(lines.size(), 3u);
	for (size_t i = 0; i < lines.size(); i++) EXPECT_NE(lines[i].find(dropped[i]), std::string::npos) << lines[i];
}

}  // namespace
