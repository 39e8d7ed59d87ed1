// The host's side of the start of a network game without the hangar: what it sends once
// every landing is in, and in which order; a map that fails to load; and a waiting screen
// that goes on waiting for a client still there after another one left.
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

/// A landing list of one unit of the type with the cargo; the caller frees it.
PointerList<LandingUnit>* OneUnit(int type, int cargo) {
	PointerList<LandingUnit>* const list = new PointerList<LandingUnit>();
	LandingUnit* const unit = new LandingUnit();
	unit->type_index = type;
	unit->cargo = cargo;
	list->Add(unit);
	return list;
}

void FreeUnits(PointerList<LandingUnit>* list) {
	for (int i = 0; i < list->count; i++) delete list->Get(i);
	delete list;
}

/// The number of vehicles of the player.
int VehicleCount(const Player* player) {
	int count = 0;
	for (const Vehicle* v = player->vehicles; v; v = v->next) count++;
	return count;
}

/// The lobby's started game on a 16 x 16 map without raw materials, its players' maps sized.
void OpenGame(MultiPlayerGame& lobby) {
	lobby.options.fixed_bridgehead = false;
	lobby.map = new GameMap();
	lobby.map->NewMap(16);
	gGame = new Game(lobby.link, lobby.map);
	gGame->SetPlayers(lobby.players, 0);
	for (int i = 0; i < lobby.players->count; i++) lobby.players->Get(i)->InitMaps(16);
	lobby.landings = new PointerList<PlayerLanding>();
}

TEST_F(LobbyTest, OnceEveryLandingIsInTheHostSendsUpgradesLandingsRawMaterialAndTheStart) {
	HostWithAnn();
	OpenGame(*lobby);
	lobby->map->resources[5].type = RESOURCE_METAL;
	lobby->map->resources[5].value = 7;
	lobby->map->resources[20].type = RESOURCE_GOLD;
	lobby->map->resources[20].value = 2;
	// Ann's upgrades and landing, as she sends them from her waiting screen.
	Receive(MSG_LOBBY_UPGRADES, "1#0#2#30#1#5#20#8#25#6#12");
	Receive(MSG_LOBBY_LANDING_UNITS, "3#4#1#1#2#5");
	lobby->HandleMessages();
	ASSERT_EQ(lobby->landings->count, 1);
	lobby->own_player->vehicle_data[1].damage = 99;
	Forget();
	PointerList<LandingUnit>* const own = OneUnit(3, 0);
	lobby->WaitForLandings(8, 8, own);
	EXPECT_EQ(Sent(), (std::vector<std::string>{
		"112:0#0#1#99#0#0#0#0#0#0#0",      // every player's upgrades, the host's first
		"112:1#0#2#30#1#5#20#8#25#6#12",
		"111:8#8#0#1#3#0",                 // the host's landing
		"111:3#4#1#1#2#5",                 // each client's, as collected
		"110:5#1#7#20#3#2",                // the raw materials
		"109:",                            // the start
	}));
	// Both landings stand on the host's map, and the collected records are gone.
	EXPECT_EQ(VehicleCount(lobby->own_player), 1);
	ASSERT_NE(lobby->FindPlayer(1), nullptr);
	EXPECT_EQ(VehicleCount(lobby->FindPlayer(1)), 1);
	EXPECT_EQ(lobby->landings, nullptr);
	FreeUnits(own);
}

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

/// Lobbies over 127.0.0.1 with a few vehicle types to land, and a cursor moved by a script
/// whose budget bounds the waiting screen: each pass takes a millisecond at least, so it
/// gives up after some seconds instead of hanging.
class LobbyLandingLoopback : public LobbyLoopback {
protected:
	void SetUp() override {
		LobbyLoopback::SetUp();
		ClearUnitTypes();
		for (int i = 0; i < 3; i++) {
			VehicleType type;
			type.nr = i;
			gVehicleTypes.push_back(type);
		}
		gVehicleTypeCount = int(gVehicleTypes.size());
		script.on_pump = [](int) { SDL_Delay(1); };
		script.on_exhausted = [](const std::string& message) { ADD_FAILURE() << message; };
		InstallInputScript(&script);
		gMouse = new Mouse();
	}
	void TearDown() override {
		LobbyLoopback::TearDown();
		delete gMouse;
		gMouse = nullptr;
		InstallInputScript(nullptr);
		ClearUnitTypes();
	}

	InputScript script{10000};
};

TEST_F(LobbyLandingLoopback, TheHostWaitsForAClientStillThereAfterAnotherLeft) {
	ASSERT_TRUE(ConnectHostAndTwoClients());
	ASSERT_TRUE(Settle({host, first, second}, [&] { return host->players->count == 3 && first->own_player->number < 100 && second->own_player->number < 100; }));
	OpenGame(*host);
	PointerList<LandingUnit>* const ann_units = OneUnit(1, 0);
	PointerList<LandingUnit>* const ben_units = OneUnit(2, 0);
	PointerList<LandingUnit>* const own_units = OneUnit(0, 0);
	// Ann lands and leaves; Ben, still in his hangar, lands only now.
	first->SendLanding(first->own_player->number, 3, 3, ann_units);
	ASSERT_TRUE(Settle({host, first}, [&] { return host->landings->count == 1; }));
	first->link->Close();
	ASSERT_TRUE(Settle({host}, [&] { return host->link->GetClientCount() == 1; }));
	second->SendLanding(second->own_player->number, 12, 12, ben_units);
	EXPECT_NO_THROW(host->WaitForLandings(8, 8, own_units));
	// Ben's landing is on the host's map as on his own, and he gets the start.
	Player* const ben = host->FindPlayer(second->own_player->number);
	ASSERT_NE(ben, nullptr);
	EXPECT_EQ(VehicleCount(ben), 1);
	EXPECT_EQ(VehicleCount(host->FindPlayer(first->own_player->number)), 1);
	EXPECT_TRUE(Settle({second}, [&] { return second->start; }));
	FreeUnits(ann_units);
	FreeUnits(ben_units);
	FreeUnits(own_units);
}

}  // namespace
