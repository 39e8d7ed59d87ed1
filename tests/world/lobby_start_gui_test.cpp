// The host's side of the start of a network game without the hangar: a map that fails to
// load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/language_pack.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/mouse.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/world/lobby_fixture.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/landing_unit.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

TEST_F(LobbyTest, AMapThatFailsToLoadLeavesTheClientLimitAsItWas) {
	HostWithAnn();
	lobby->map_name = "Missing.map";
	lobby->go_check = true;
	lobby->link->client_limit = 5;
	EXPECT_FALSE(lobby->RunHostStart());
	// The lobby goes on and can be opened for as many clients as before.
	EXPECT_EQ(lobby->link->client_limit, 5);
	EXPECT_FALSE(lobby->go_check);
	EXPECT_EQ(lobby->landings, nullptr);
	EXPECT_EQ(lobby->map, nullptr);
	EXPECT_EQ(Sent(), (std::vector<std::string>{"109:"}));
	EXPECT_EQ(lobby->chat_lines->items[lobby->chat_lines->count - 1], gLanguagePack.Translate("Text~Error_Messages~ERROR_Map_Loading"));
}

}  // namespace
