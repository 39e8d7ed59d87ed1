#pragma once
// What the engine, path-finder, vehicle and scenario tests share: a map with the terrain
// kinds land, water, coast and rock, unit types made in code for every rule the engine
// reads, a running game with two players, and the timer ticks driven by hand.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "net/packet_framing.h"
#include "net/tcp_link.h"
#include "tests/world/world_fixture.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

/// Terrain indexes of the fixture's table.
enum TestTerrain { T_LAND = 0, T_WATER = 1, T_COAST = 2, T_ROCK = 3 };

/// Vehicle type indexes of the fixture.
enum TestVehicle { V_TANK, V_BOAT, V_HOVER, V_PLANE, V_CONSTRUCTOR, V_BIG_CONSTRUCTOR, V_SURVEYOR, V_WALKER, V_COUNT };
/// Building type indexes of the fixture.
enum TestBuilding { B_ROAD, B_BRIDGE, B_PLATFORM, B_MINE, B_SMALL, B_BIG, B_CONNECTOR, B_SEA, B_COUNT };

/// The translated text of a language key, as the game shows it.
inline std::string T(const char* key) {
	return gLanguagePack.Translate(key);
}

/// Unit values with the name set and everything else zero.
inline UnitData NamedData(const char* name) {
	UnitData data;
	std::strncpy(data.name, name, sizeof data.name - 1);
	data.version = 1;
	return data;
}

/// A vehicle type's values: movement kind, doubled movement points, scan.
inline UnitData VehicleData(const char* name, int movement_kind, int speed, int scan) {
	UnitData data = NamedData(name);
	data.movement_kind = movement_kind;
	data.max_speed = speed;
	data.speed = speed;
	data.scan = scan;
	data.max_hit_points = 20;
	data.hit_points = 20;
	data.armor = 2;
	data.Built_Costs = 24;
	return data;
}

/// The vehicle types of the fixture, in TestVehicle order.
inline std::vector<UnitData> FixtureVehicles() {
	std::vector<UnitData> types = {VehicleData("Tank", MOVEMENT_GROUND, 8, 3), VehicleData("Boat", MOVEMENT_SEA, 8, 3),
		VehicleData("Hover", MOVEMENT_AMPHIBIOUS, 8, 3), VehicleData("Plane", MOVEMENT_AIR, 16, 3),
		VehicleData("Constructor", MOVEMENT_GROUND, 8, 2), VehicleData("Big constructor", MOVEMENT_GROUND, 8, 2),
		VehicleData("Surveyor", MOVEMENT_GROUND, 8, 3), VehicleData("Walker", MOVEMENT_GROUND, 8, 2)};
	UnitData& tank = types[V_TANK];
	tank.attack_kind = 1;
	tank.max_shots = 2;
	tank.max_ammo = 10;
	tank.range = 2;
	tank.damage = 8;
	types[V_CONSTRUCTOR].can_build = 1;
	types[V_CONSTRUCTOR].max_cargo = 40;
	types[V_BIG_CONSTRUCTOR].can_build = 2;
	types[V_BIG_CONSTRUCTOR].max_cargo = 80;
	types[V_SURVEYOR].can_survey = 1;
	types[V_WALKER].is_walker = 1;
	return types;
}

/// The building types of the fixture, in TestBuilding order.
inline std::vector<UnitData> FixtureBuildings() {
	std::vector<UnitData> types = {NamedData("Road"), NamedData("Bridge"), NamedData("Platform"), NamedData("Mine"),
		NamedData("Small"), NamedData("Big"), NamedData("Connector"), NamedData("Sea")};
	for (int i : {B_ROAD, B_BRIDGE, B_PLATFORM, B_MINE}) types[size_t(i)].is_base_layer = 1;
	types[B_ROAD].is_road = 1;
	types[B_BRIDGE].is_bridge = 1;
	types[B_PLATFORM].is_platform = 1;
	types[B_MINE].is_explosive_mine = 1;
	types[B_BIG].is_big = 1;
	types[B_CONNECTOR].is_walkable = 1;
	types[B_SEA].needs_water = 1;
	for (UnitData& data : types) {
		data.max_hit_points = 10;
		data.hit_points = 10;
		data.Built_Costs = 30;
	}
	return types;
}

/// A world of an edge x edge map of land, the fixture's unit types, a game and two
/// players with their maps; the first player is the local one.
class EngineWorld : public WorldTest {
protected:
	void SetUp() override {
		WorldTest::SetUp();
		AddTerrain("land", 0, 0, 0);
		AddTerrain("water", 1, 0, 0);
		AddTerrain("coast", 0, 1, 0);
		AddTerrain("rock", 0, 0, 1);
		std::swap(saved_vehicles, gVehicleTypes);
		std::swap(saved_buildings, gBuildingTypes);
		saved_vehicle_count = gVehicleTypeCount;
		saved_building_count = gBuildingTypeCount;
		gVehicleTypes.clear();
		gBuildingTypes.clear();
		for (const UnitData& data : FixtureVehicles()) {
			gVehicleTypes.emplace_back();
			gVehicleTypes.back().data = data;
			gVehicleTypes.back().nr = int(gVehicleTypes.size()) - 1;
		}
		for (const UnitData& data : FixtureBuildings()) {
			gBuildingTypes.emplace_back();
			gBuildingTypes.back().data = data;
			gBuildingTypes.back().nr = int(gBuildingTypes.size()) - 1;
		}
		gVehicleTypeCount = int(gVehicleTypes.size());
		gBuildingTypeCount = int(gBuildingTypes.size());
		gTimer50ms = false;
		gTimer100ms = false;
	}
	void TearDown() override {
		EndGame();
		gVehicleTypes.clear();
		gBuildingTypes.clear();
		std::swap(saved_vehicles, gVehicleTypes);
		std::swap(saved_buildings, gBuildingTypes);
		gVehicleTypeCount = saved_vehicle_count;
		gBuildingTypeCount = saved_building_count;
		gTimer50ms = false;
		gTimer100ms = false;
		WorldTest::TearDown();
	}
	/// A game on a new map of land of that edge, with two players; a link when given.
	void StartGame(int edge, TcpLink* link = nullptr) {
		map = new GameMap();
		map->NewMap(edge);
		StartGameOn(map, link);
	}
	/// A game on a map the test has made.
	void StartGameOn(GameMap* game_map, TcpLink* link = nullptr) {
		map = game_map;
		gGame = new Game(link, map);
		engine = gGame->engine;
		for (int i = 0; i < 2; i++) {
			players[i] = new Player(i == 0 ? "Red" : "Blue", nullptr, i);
			players[i]->InitMaps(map->size);
			gGame->players.Add(players[i]);
		}
		gGame->active_player = players[0];
	}
	/// Deletes the players before the game, as the menus do.
	void EndGame() {
		for (Player*& player : players) {
			if (player) player->ClearUnitsFromMap(map->fields, map->size * map->size);
			if (player) gGame->RemovePlayer(player);
			delete player;
			player = nullptr;
		}
		delete gGame;
		gGame = nullptr;
		engine = nullptr;
		delete map;
		map = nullptr;
	}
	/// Sets the terrain of a field.
	void SetTerrain(int x, int y, int terrain) { map->terrain[y * map->size + x] = terrain; }
	int Offset(int x, int y) const { return y * map->size + x; }
	MapField& Field(int x, int y) { return map->fields[Offset(x, y)]; }
	/// Lets the player see every field.
	void SeeAll(Player* player) { std::memset(player->scan_map, 1, size_t(player->map_size)); }
	/// A building of the type for the player on x, y, placed as the landing or a save game
	/// places it unless init is false.
	Building* Build(int type, int x, int y, int player = 0, bool init = true) {
		return engine->AddBuilding(x, y, BType(type), players[player], init);
	}
	/// A vehicle of the type for the player on x, y.
	Vehicle* Drive(int type, int x, int y, int player = 0, bool init = true) {
		return engine->AddVehicle(x, y, VType(type), players[player], init, false);
	}
	/// How many fields a byte map of the game's map marks (scanned, surveyed and the like).
	int Marked(const unsigned char* bytes) const {
		int count = 0;
		for (int i = 0; i < map->size * map->size; i++) count += bytes[i] != 0;
		return count;
	}
	/// Forgets the players the engine took out of the game and deleted (a defeat in hot seat
	/// or network play), so that EndGame does not delete them a second time.
	void ForgetRemovedPlayers() {
		for (Player*& player : players) {
			bool listed = false;
			for (int i = 0; i < gGame->players.count; i++) listed = listed || gGame->players[i] == player;
			if (!listed) player = nullptr;
		}
	}
	/// Steps the engine once on a 50 ms tick (with the 100 ms flag as asked).
	void Tick(bool hundred = true) {
		gTimer50ms = true;
		gTimer100ms = hundred;
		engine->Run();
		gTimer50ms = false;
		gTimer100ms = false;
	}
	/// Ticks until no move job is active, at most limit ticks; the ticks used.
	int RunJobs(int limit = 2000) {
		int ticks = 0;
		while (engine->HasActiveMoveJobs() && ticks < limit) {
			Tick();
			ticks++;
		}
		return ticks;
	}
	VehicleType* VType(int index) { return &gVehicleTypes[size_t(index)]; }
	BuildingType* BType(int index) { return &gBuildingTypes[size_t(index)]; }

	GameMap* map = nullptr;
	Engine* engine = nullptr;
	Player* players[2] = {nullptr, nullptr};

private:
	std::vector<VehicleType> saved_vehicles;
	std::vector<BuildingType> saved_buildings;
	int saved_vehicle_count = 0;
	int saved_building_count = 0;
};

/// The lines of "net.log" that contain the text.
inline int NetLogLinesWith(const std::string& text) {
	int count = 0;
	for (const std::string& line : ReadLogLines("net.log")) count += line.find(text) != std::string::npos;
	return count;
}

/// A message as the link hands it to the game; sender: the client's slot on the host,
/// kSenderHost on a client.
inline GameMessage* ReceivedGameMessage(int type, const std::string& text, int sender = kSenderHost) {
	GameMessage* const message = new GameMessage();
	message->iTyp = type;
	message->sender = sender;
	message->body = text;
	text.copy(message->text, kPacketTextSize - 1);
	return message;
}

/// A connected link as the game sees one: a host with one client on the loopback device,
/// or a client; each sent packet stays in the link's resend list, where tests read it.
class TestLink {
public:
	explicit TestLink(bool host) : link(host) {
		SDLNet_Init();
		link.state = TCP_STATE_CONNECTED;
		if (host) ConnectOneClient();
	}
	~TestLink() {
		link.Close();
		if (peer) SDLNet_TCP_Close(peer);
		if (server) SDLNet_TCP_Close(server);
		SDLNet_Quit();
	}
	TestLink(const TestLink&) = delete;
	TestLink& operator=(const TestLink&) = delete;

	/// The messages sent so far as "type:text", oldest first.
	std::vector<std::string> Sent() const {
		std::vector<std::string> sent;
		for (int i = 0; i < link.resend_list->count; i++) {
			const NetPacket* const packet = link.resend_list->Get(i);
			sent.push_back(std::to_string(packet->iTyp) + ":" + packet->text);
		}
		return sent;
	}
	void Forget() {
		for (int i = 0; i < link.resend_list->count; i++) delete link.resend_list->Get(i);
		while (link.resend_list->count > 0) link.resend_list->RemoveAt(0);
	}
	bool connected() const { return !link.is_host || link.client_sockets[0] != nullptr; }
	/// The client's end sends the host a data message of the type, as a client's link
	/// would; false when it could not be sent.
	bool SendFromPeer(int type, const std::string& text) {
		if (!peer || text.size() >= size_t(kPacketTextSize)) return false;
		NetPacket packet;
		packet.id = 10000000 + ++peer_sent;
		packet.kind = PACKET_DATA;
		packet.part = 1;
		packet.part_count = 1;
		packet.client_slot = -1;
		packet.iTyp = type;
		packet.length = int(text.size()) + 1;
		std::memcpy(packet.text, text.c_str(), text.size());
		uint8_t bytes[kPacketSize];
		WritePacket(packet, bytes);
		return SDLNet_TCP_Send(peer, bytes, kPacketSize) == kPacketSize;
	}

	TcpLink link;

private:
	/// Listens on a free loopback port, connects to it and hands the accepted end to the host.
	void ConnectOneClient() {
		for (int port = 41000 + int(SDL_GetTicks() % 7000); port < 49000 && !server; port += 13) {
			IPaddress address;
			if (SDLNet_ResolveHost(&address, nullptr, Uint16(port)) != 0) continue;
			server = SDLNet_TCP_Open(&address);
			if (!server) continue;
			IPaddress loopback;
			SDLNet_ResolveHost(&loopback, "127.0.0.1", Uint16(port));
			peer = SDLNet_TCP_Open(&loopback);
		}
		for (int attempt = 0; attempt < 200 && peer && !link.client_sockets[0]; attempt++) {
			link.client_sockets[0] = SDLNet_TCP_Accept(server);
			if (!link.client_sockets[0]) SDL_Delay(5);
		}
		link.client_count = link.client_sockets[0] ? 1 : 0;
	}
	TCPsocket server = nullptr;
	TCPsocket peer = nullptr;
	int peer_sent = 0;
};

/// Which of the two no-path voices an answer plays: each voice is a silent chunk of its own
/// on a mixer opened on SDL's dummy driver, and the chunk on the voice channel tells.
class NoPathVoices {
public:
	NoPathVoices() : silence(88200, 0) {
		audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
		open = audio && SoundInit(22050, 512) == 1;
		saved = {gVoices.no_path1, gVoices.no_path2};
		saved_enabled = gSettings.Enabled;
		saved_mute = gSettings.VoiceMute;
		if (!open) return;
		first = Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
		second = Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
		gVoices.no_path1 = first;
		gVoices.no_path2 = second;
		gSettings.Enabled = true;
		gSettings.VoiceMute = false;
	}
	~NoPathVoices() {
		gVoices.no_path1 = saved.first;
		gVoices.no_path2 = saved.second;
		gSettings.Enabled = saved_enabled;
		gSettings.VoiceMute = saved_mute;
		if (open) {
			Mix_HaltChannel(-1);
			Mix_FreeChunk(first);
			Mix_FreeChunk(second);
			SoundClose();
		}
		if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
	}
	NoPathVoices(const NoPathVoices&) = delete;
	NoPathVoices& operator=(const NoPathVoices&) = delete;

	/// Runs the answer n times from a fixed seed; how often each voice played, and how often
	/// none or another did.
	struct Count {
		int first = 0, second = 0, other = 0;
	};
	Count Play(const std::function<void()>& answer, int n) {
		Count count;
		std::srand(2027);
		for (int i = 0; i < n; i++) {
			const int channel = gNextVoiceChannel;
			Mix_HaltChannel(channel);
			answer();
			Mix_Chunk* const heard = Mix_Playing(channel) ? Mix_GetChunk(channel) : nullptr;
			if (heard == first) count.first++;
			else if (heard == second) count.second++;
			else count.other++;
		}
		return count;
	}
	bool open = false;

private:
	std::vector<Uint8> silence;
	bool audio = false;
	Mix_Chunk* first = nullptr;
	Mix_Chunk* second = nullptr;
	std::pair<Mix_Chunk*, Mix_Chunk*> saved;
	bool saved_enabled = false;
	bool saved_mute = false;
};
