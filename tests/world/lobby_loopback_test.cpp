// A host and two clients in one process over 127.0.0.1, each with its own lobby: they join
// (both at once, racing for their numbers), get the player list and the options, chat, go
// through the go check and receive the raw materials in chunks; a client without the map
// ends the go check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <SDL_net.h>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/support/temp_folder.h"
#include "tests/world/lobby_fixture.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

TEST_F(LobbyLoopback, AHostAndTwoClientsSetUpAGame) {
	ASSERT_TRUE(ConnectHostAndTwoClients());
	const std::vector<MultiPlayerGame*> all = {host, first, second};
	ASSERT_TRUE(Settle(all, [&] {
		return host->players->count == 3 && first->players->count == 3 && second->players->count == 3 &&
			first->own_player->number < 100 && second->own_player->number < 100;
	}));
	EXPECT_EQ((std::set<int>{first->own_player->number, second->own_player->number}), (std::set<int>{1, 2}));
	for (MultiPlayerGame* lobby : all) {
		for (const char* name : {"Host", "Ann", "Ben"}) {
			bool found = false;
			for (int i = 0; i < lobby->players->count; i++) found = found || lobby->players->Get(i)->name == name;
			EXPECT_TRUE(found) << name;
		}
	}
	EXPECT_EQ(first->own_player->name, "Ann");

	// The options reach both clients.
	host->options_not_set = false;
	host->options.credits = 150;
	host->map_name = "Green.map";
	host->SendOptions();
	ASSERT_TRUE(Settle(all, [&] { return first->map_name == "Green.map" && second->map_name == "Green.map"; }));
	EXPECT_EQ(second->options.credits, 150);

	// A client's chat line reaches the host, not the other client.
	first->link->SendData(MSG_CHAT, "Ann: hello");
	ASSERT_TRUE(Settle(all, [&] { return HasChatLine(*host, "Ann: hello"); }));
	Settle(all, [] { return false; });  // time for a stray copy to arrive
	EXPECT_FALSE(HasChatLine(*second, "Ann: hello"));

	// The go check: both clients have the map and answer ready.
	host->go_check = true;
	host->clients_to_answer = 2;
	host->link->SendData(MSG_LOBBY_GO_CHECK, "0#0.1.5");
	ASSERT_TRUE(Settle(all, [&] { return host->clients_to_answer == 0; }));
	EXPECT_TRUE(host->go_check);

	// The raw materials of a 64 x 64 map full of them arrive in chunks, field for field.
	host->map = new GameMap();
	host->map->NewMap(64);
	for (int i = 0; i < 64 * 64; i++) {
		host->map->resources[i].type = (unsigned char)(1 + i % 3);
		host->map->resources[i].value = (unsigned char)(i % 17);
	}
	for (MultiPlayerGame* client : {first, second}) {
		client->map = new GameMap();
		client->map->NewMap(64);
	}
	host->SendResourceMap();
	const auto same = [&](const MultiPlayerGame* client) {
		for (int i = 0; i < 64 * 64; i++) {
			if (client->map->resources[i].type != host->map->resources[i].type || client->map->resources[i].value != host->map->resources[i].value) return false;
		}
		return true;
	};
	EXPECT_TRUE(Settle(all, [&] { return same(first) && same(second); }));
}

TEST_F(LobbyLoopback, AClientWithoutTheMapEndsTheGoCheck) {
	ASSERT_TRUE(ConnectHostAndTwoClients());
	const std::vector<MultiPlayerGame*> all = {host, first, second};
	ASSERT_TRUE(Settle(all, [&] { return host->players->count == 3 && first->own_player->number < 100 && second->own_player->number < 100; }));
	host->options_not_set = false;
	host->map_name = "Green.map";
	host->SendOptions();
	ASSERT_TRUE(Settle(all, [&] { return first->map_name == "Green.map" && second->map_name == "Green.map"; }));

	ASSERT_TRUE(host->StartGoCheck());
	EXPECT_EQ(host->clients_to_answer, 2);
	// Ann has the map and answers ready; Ben, whose maps folder lacks it, answers after her.
	ASSERT_TRUE(Settle({host, first}, [&] { return host->clients_to_answer == 1; }));
	EXPECT_TRUE(host->go_check);
	std::filesystem::remove("maps/Green.map");
	ASSERT_TRUE(Settle({host, second}, [&] { return !host->go_check; }));
	EXPECT_TRUE(HasChatLine(*second, gLanguagePack.Translate("Text~Multiplayer~Go_Host_No")));
	EXPECT_TRUE(HasChatLine(*host, "Ben: " + gLanguagePack.Translate("Text~Multiplayer~Go_Ready_No")));
	// The check is over and the game does not start; the host may press OK again.
	EXPECT_FALSE(host->WatchGoCheck());
}

}  // namespace
