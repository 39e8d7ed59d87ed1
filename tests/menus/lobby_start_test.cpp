// A network game started from the lobby on the generated tree. A host alone: OK, the go
// check with nobody to ask, the hangar, the landing, the waiting screen that ends at once,
// the game, and back out of the lobby. A client: it connects to a host link the test plays
// over 127.0.0.1, answers the go check, buys, lands, waits for the others' landings and the
// raw materials, and plays. The runs are child processes, as the program ends through its
// shutdown.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/round_wait.h"
#include "menus/landing_selection.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/net/loopback_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

/// What the child found; its exit code is the sum.
enum StartFault {
	FAULT_NO_GAME = 1,        ///< the game screen was never reached
	FAULT_NO_LANDING = 2,     ///< the own bridgehead is not on the map
	FAULT_GAME_LEFT = 4,      ///< gGame not null after the lobby
	FAULT_LIMIT_KEPT = 8,     ///< the link's client limit not what it was before the start
	FAULT_OTHER_LANDING = 16, ///< the other player's landing is not on the map as sent
	FAULT_UPGRADES = 32,      ///< the other player's upgrades not in his copy of the values
	FAULT_RESOURCES = 64,     ///< a raw material the resource map did not name, or one it named missing
};

using LobbyStartTest = FolderTest;

/// A press and release with the button held a few passes.
void ClickAt(InputScript& script, int x, int y) {
	script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(3);
}

/// Waits (a step of the script) for a landing field near the middle of the map on the
/// landing selection and puts the pointer there.
void PointAtALandingField(InputScript& script) {
	script.WaitUntil([&script] {
		if (!gGame || !gGame->map) return false;
		const int size = gGame->map->size;
		for (int d = 0; d < size; ++d)
			for (int y = size / 2 - d; y <= size / 2 + d; ++y)
				for (int x = size / 2 - d; x <= size / 2 + d; ++x) {
					const int px = 180 + x * 448 / size + 448 / size / 2, py = 18 + y * 448 / size + 448 / size / 2;
					if (x >= 0 && y >= 0 && x < size && y < size && LandingAllowedAt(px, py, gGame->map)) {
						script.Warp(px, py);
						return true;
					}
				}
		return true;
	});
}

TEST_F(LobbyStartTest, AHostAloneReachesTheGame) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	InputScript script(400000);
	int faults = FAULT_NO_GAME;
	script.WaitUntil([] { return gMouse != nullptr && gMultiPlayerGame != nullptr; }).Hold(5);
	ClickAt(script, 490, 445);  // OK, ten pixels above the drawn button
	script.Hold(20);
	ClickAt(script, 485, 463);  // Done in the hangar
	script.Hold(10);
	PointAtALandingField(script);
	script.Hold(3).Press().Hold(3).Release().Hold(30);
	script.WaitUntil([&] {
		faults &= ~FAULT_NO_GAME;
		if (!gGame || !gGame->players.count || !gGame->players[0]->buildings) faults |= FAULT_NO_LANDING;
		return true;
	});
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	// Yes: the game ends, and with it the lobby.
	script.Move(325, 288).Hold(2).Press().Hold(2).Release();
	const int result = RunInChild([&] {
		InstallInputScript(&script);
		if (StartUp() == -1) return 64;
		gMouse = new Mouse();
		InstallRoundWaitScreen();
		gMultiPlayerGame = new MultiPlayerGame(true, true);
		gMultiPlayerGame->map_name = "Greenhold.map";
		gMultiPlayerGame->options_not_set = false;
		gMultiPlayerGame->RunLobby();
		int found = faults;
		if (gGame) found |= FAULT_GAME_LEFT;
		// The start closed the game to newcomers; the lobby it returns to is open as before.
		if (gMultiPlayerGame->link->client_limit != kMaxClients) found |= FAULT_LIMIT_KEPT;
		delete gMultiPlayerGame;
		gMultiPlayerGame = nullptr;
		_exit(found);
		return found;
	});
	EXPECT_EQ(0, result) << "see StartFault";
}

/// The client's start is played against a host link in the test's own process.
using LobbyClientStartTest = LoopbackTest;

/// The host's landing the test sends, for a map of that edge: land some fields off the
/// middle of the map, where the client lands, so that the two landings stay apart.
int HostLandingX(int edge) { return edge * 5 / 8; }
int HostLandingY(int edge) { return edge * 21 / 32; }
/// The host's own upgrades: vehicle type 0 with new values.
const char* const kHostUpgrades = "0#0#0#77#2#6#40#12#30#8#20";
/// The host's landing units: type 0, and type 1 with this cargo.
const int kHostCargo = 5;

/// A raw material the host's resource map names.
struct NamedResource {
	int field, type, amount;
};

/// The fields the host's resource map names: three corners of the map, far from both
/// landings, one of each raw material.
std::vector<NamedResource> NamedResources(int edge) {
	return {{1 * edge + edge - 2, RESOURCE_METAL, 5}, {(edge - 2) * edge + 1, RESOURCE_OIL, 7}, {(edge - 2) * edge + edge - 2, RESOURCE_GOLD, 9}};
}

/// The edge a map file of the game's own format holds; 0 when it cannot be read.
int MapFileEdge(const std::string& path) {
	std::ifstream file(path, std::ios::binary);
	unsigned char bytes[25] = {};
	if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
	return bytes[21] | bytes[22] << 8 | bytes[23] << 16 | bytes[24] << 24;
}

/// True when a building of any player stands within two fields: a bridgehead lays raw
/// material round its buildings on every computer.
bool NearABuilding(int x, int y) {
	for (int i = 0; i < gGame->players.count; i++) {
		for (const Building* b = gGame->players[i]->buildings; b; b = b->next) {
			if (std::abs(b->posX - x) <= 2 && std::abs(b->posY - y) <= 2) return true;
		}
	}
	return false;
}

/// What the client's game holds once it runs: both landings, the host's upgrades and the
/// raw materials of the host's resource map and of the bridgeheads, nothing else.
int CheckClientGame() {
	MultiPlayerGame& lobby = *gMultiPlayerGame;
	Player* const own = lobby.own_player;
	Player* const host = lobby.FindPlayer(0);
	if (!gGame || !gGame->map || !host || own->number != 1 || gGame->players.count != 2) return FAULT_NO_LANDING | FAULT_OTHER_LANDING;
	const GameMap& map = *gGame->map;
	const int edge = map.size;
	int found = 0;
	if (!own->buildings || !own->vehicles) found |= FAULT_NO_LANDING;
	int host_vehicles = 0;
	bool cargo_kept = false;
	for (const Vehicle* v = host->vehicles; v; v = v->next) {
		host_vehicles++;
		if (std::abs(v->posX - HostLandingX(edge)) > 8 || std::abs(v->posY - HostLandingY(edge)) > 8) found |= FAULT_OTHER_LANDING;
		if (v->typ && v->typ->nr == 1 && v->data.cargo == kHostCargo) cargo_kept = true;
	}
	if (host_vehicles != 2 || !cargo_kept || !host->buildings) found |= FAULT_OTHER_LANDING;
	const UnitData& upgraded = host->vehicle_data[0];
	const int values[] = {upgraded.damage, upgraded.max_shots, upgraded.range, upgraded.max_ammo, upgraded.armor, upgraded.max_hit_points, upgraded.scan, upgraded.max_speed};
	if (std::vector<int>(values, values + 8) != std::vector<int>{77, 2, 6, 40, 12, 30, 8, 20}) found |= FAULT_UPGRADES;
	const std::vector<NamedResource> named = NamedResources(edge);
	for (int i = 0; i < edge * edge; i++) {
		const MapResource& resource = map.resources[i];
		bool is_named = false;
		for (const NamedResource& n : named) {
			if (n.field != i) continue;
			is_named = true;
			if (resource.type != n.type || resource.value != n.amount) found |= FAULT_RESOURCES;
		}
		if (!is_named && resource.type != RESOURCE_NONE && !NearABuilding(i % edge, i / edge)) found |= FAULT_RESOURCES;
	}
	return found;
}

/// The text of a received message, its parts joined.
std::string TextOf(const GameMessage& message) {
	return !message.body.empty() ? message.body : std::string(message.text, strnlen(message.text, sizeof message.text));
}

/// The fields of a message text.
std::vector<std::string> FieldsOf(const std::string& text) {
	StringList* const list = MultiPlayerGame::SplitMessage(text);
	std::vector<std::string> fields(list->items, list->items + list->count);
	delete list;
	return fields;
}

/// The host the test plays: a real host link and every message it received so far.
struct HostPeer {
	TcpLink link{true};
	std::vector<GameMessage> received;

	/// Runs a receive pass when the last one ended and keeps what arrived.
	void Pump() {
		link.StartReceivePass();
		while (GameMessage* const message = link.TakeReceived()) {
			received.push_back(*message);
			delete message;
		}
	}
	/// The first received message of the type; null when none came.
	const GameMessage* Find(int type) const {
		for (const GameMessage& message : received) {
			if (message.iTyp == type) return &message;
		}
		return nullptr;
	}
	void Send(int type, const std::string& text) { link.SendData(type, text.c_str()); }
};

/// The host's side of the start, message by message as a host sends them; empty when the
/// client answered each step as it should, else what went wrong.
std::string PlayTheHost(HostPeer& host, pid_t child, int edge) {
	const auto await = [&](const std::function<bool()>& condition) {
		return WaitFor([&] { host.Pump(); return condition() || !ChildRunning(child); }, 120000) && condition();
	};
	if (!await([&] { return host.Find(MSG_LOBBY_JOIN) != nullptr; })) return "no join";
	const std::vector<std::string> join = FieldsOf(TextOf(*host.Find(MSG_LOBBY_JOIN)));
	if (join.size() != 3) return "join " + TextOf(*host.Find(MSG_LOBBY_JOIN));
	host.Send(MSG_LOBBY_ASSIGN_NUMBER, join[2] + "#1");
	host.Send(MSG_LOBBY_PLAYER_LIST, "2#0#0#Host#1#" + join[1] + "#" + join[0]);
	host.Send(MSG_LOBBY_OPTIONS, "0##0#100#1#1#1#1#1#0#Greenhold.map");
	host.Send(MSG_LOBBY_GO_CHECK, "0#0.1.5");
	if (!await([&] { return host.Find(MSG_LOBBY_GO_READY) || host.Find(MSG_LOBBY_GO_NOT_READY); })) return "no answer to the go check";
	if (!host.Find(MSG_LOBBY_GO_READY) || TextOf(*host.Find(MSG_LOBBY_GO_READY)) != "1") return "not ready";
	host.Send(MSG_LOBBY_START, "");
	// The client's hangar and landing: its upgrades come first, then its landing.
	if (!await([&] { return host.Find(MSG_LOBBY_LANDING_UNITS) != nullptr; })) return "no landing";
	const std::string landing = TextOf(*host.Find(MSG_LOBBY_LANDING_UNITS));
	const std::vector<std::string> fields = FieldsOf(landing);
	if (fields.size() != 6 || fields[2] != "1" || fields[3] != "1") return "landing " + landing;
	const GameMessage* const upgrades = host.Find(MSG_LOBBY_UPGRADES);
	if (!upgrades || TextOf(*upgrades).rfind("1#0#", 0) != 0) return "no upgrades before the landing";
	const std::string client_upgrades = TextOf(*upgrades);
	// Every landing is in: every player's upgrades, the host's landing, each client's, the
	// raw materials and the start.
	host.Send(MSG_LOBBY_UPGRADES, kHostUpgrades);
	host.Send(MSG_LOBBY_UPGRADES, client_upgrades);
	host.Send(MSG_LOBBY_LANDING_UNITS, IntToString(HostLandingX(edge)) + "#" + IntToString(HostLandingY(edge)) + "#0#2#0#0#1#" + IntToString(kHostCargo));
	host.Send(MSG_LOBBY_LANDING_UNITS, landing);
	std::string resources;
	for (const NamedResource& n : NamedResources(edge)) {
		resources += (resources.empty() ? "" : "#") + IntToString(n.field) + "#" + IntToString(n.type) + "#" + IntToString(n.amount);
	}
	host.Send(MSG_LOBBY_RESOURCE_MAP, resources);
	host.Send(MSG_LOBBY_START, "");
	return "";
}

TEST_F(LobbyClientStartTest, AClientFollowsTheHostIntoTheGame) {
	ASSERT_TRUE(LinkRunFolder()) << "no generated tree at " << ORV_TREE_DIR;
	const int edge = MapFileEdge("maps/Greenhold.map");
	ASSERT_GE(edge, 16);
	InputScript script(400000);
	int faults = FAULT_NO_GAME;
	script.WaitUntil([] { return gMouse != nullptr && gMultiPlayerGame != nullptr; }).Hold(5);
	// The host's port, once it listens.
	script.WaitUntil([] {
		std::ifstream file("host_port");
		int port = 0;
		if (!(file >> port) || port <= 0) return false;
		gMultiPlayerGame->ip = "127.0.0.1";
		gMultiPlayerGame->port = port;
		return true;
	});
	ClickAt(script, 545, 214);  // Connect
	// A connection slower than the lobby's wait is tried again; the lobby then announces it.
	script.WaitUntil([] {
		TcpLink* const link = gMultiPlayerGame->link;
		if (link->state == TCP_STATE_CONNECTED) return true;
		if (link->idle) link->StartOpen();
		return false;
	});
	// The host's start opens the hangar.
	script.WaitUntil([] { return gGame != nullptr; }).Hold(20);
	ClickAt(script, 500, 75);   // the first type, selected: the click buys it
	ClickAt(script, 310, 397);  // one upgrade step of it
	ClickAt(script, 485, 463);  // Done
	script.Hold(10);
	PointAtALandingField(script);
	script.Hold(3).Press().Hold(3).Release();
	// The waiting screen, then the game.
	script.WaitUntil([] { return gMultiPlayerGame->landings != nullptr; });
	script.WaitUntil([&] {
		if (gMultiPlayerGame->landings) return false;
		faults = CheckClientGame();
		return true;
	});
	script.Hold(30).KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	script.Move(325, 288).Hold(2).Press().Hold(2).Release();  // Yes
	const pid_t child = StartChild([&] {
		InstallInputScript(&script);
		if (StartUp() == -1) return 64;
		gMouse = new Mouse();
		InstallRoundWaitScreen();
		gMultiPlayerGame = new MultiPlayerGame(false, true);
		gMultiPlayerGame->RunLobby();
		int found = faults;
		if (gGame) found |= FAULT_GAME_LEFT;
		if (gMultiPlayerGame->link->client_limit != kMaxClients) found |= FAULT_LIMIT_KEPT;
		delete gMultiPlayerGame;
		gMultiPlayerGame = nullptr;
		_exit(found);
		return found;
	});
	ASSERT_GT(child, 0);
	HostPeer host;
	std::string fault = "no port";
	const int port = OpenHost(host.link, 1);
	if (port != 0) {
		// Written whole under another name first, so the child never reads half of it.
		std::ofstream("host_port.new") << port << "\n";
		std::rename("host_port.new", "host_port");
		fault = PlayTheHost(host, child, edge);
	}
	if (!fault.empty()) kill(child, SIGKILL);
	const int result = FinishChild(child, 300, [&] { host.Pump(); });
	EXPECT_EQ(fault, "");
	EXPECT_EQ(0, result) << "see StartFault";
}

}  // namespace
