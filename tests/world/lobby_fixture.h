#pragma once
// What the lobby tests share: a lobby whose link has no socket (messages are pushed into
// its received list and what it sends is read back from its resend list), and lobbies of
// a host and clients over 127.0.0.1 in one process.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL_net.h>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/support/temp_folder.h"
#include "world/multi_player_game.h"
#include "world/player.h"

/// A lobby of either role whose link counts as connected and keeps every packet it sends
/// in its resend list (it has no socket), with eight colour surfaces and a few unit types.
class LobbyTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		ClearUnitTypes();
		for (int i = 0; i < 6; i++) {
			VehicleType type;
			type.data.damage = 10 + i;
			type.nr = i;
			gVehicleTypes.push_back(type);
		}
		gVehicleTypeCount = int(gVehicleTypes.size());
		for (int i = 0; i < 2; i++) {
			BuildingType type;
			type.nr = i;
			gBuildingTypes.push_back(type);
		}
		gBuildingTypeCount = int(gBuildingTypes.size());
		for (int i = 0; i < kPlayerColourCount; i++) {
			saved_colours[i] = gColourSurfaces[i];
			gColourSurfaces[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, 0, 0, 0, 0);
		}
		saved_settings = gSettings;
		gSettings.PlayerName = "Host";
		gSettings.Port = 58600;
		gSettings.maps_path = "maps";
	}
	void TearDown() override {
		delete lobby;
		lobby = nullptr;
		for (int i = 0; i < kPlayerColourCount; i++) {
			SDL_FreeSurface(gColourSurfaces[i]);
			gColourSurfaces[i] = saved_colours[i];
		}
		gSettings = saved_settings;
		ClearUnitTypes();
		FolderTest::TearDown();
	}
	/// A new lobby of the role with a connected, socketless link.
	MultiPlayerGame* Open(bool host, const std::string& name = "Host") {
		gSettings.PlayerName = name;
		lobby = new MultiPlayerGame(host, true);
		delete lobby->link;
		lobby->link = new TcpLink(false);
		lobby->link->state = TCP_STATE_CONNECTED;
		return lobby;
	}
	/// Puts a message into the link's received list, as if it came from the sender's slot.
	void Receive(int type, const std::string& text, int sender = kSenderHost) {
		GameMessage* const message = new GameMessage();
		message->sender = sender;
		message->iTyp = type;
		std::snprintf(message->text, sizeof message->text, "%s", text.c_str());
		message->length = int(text.size()) + 1;
		lobby->link->AppendReceived(message);
	}
	/// Every message sent so far as "type:text".
	std::vector<std::string> Sent() const {
		std::vector<std::string> sent;
		for (int i = 0; i < lobby->link->resend_list->count; i++) {
			const NetPacket* const packet = lobby->link->resend_list->Get(i);
			sent.push_back(std::to_string(packet->iTyp) + ":" + packet->text);
		}
		return sent;
	}
	/// The players as "number:colour:name".
	std::vector<std::string> Players() const {
		std::vector<std::string> list;
		for (int i = 0; i < lobby->players->count; i++) {
			const Player* const player = lobby->players->Get(i);
			int colour = -1;
			for (int c = 0; c < kPlayerColourCount; c++) {
				if (gColourSurfaces[c] == player->color) colour = c;
			}
			list.push_back(std::to_string(player->number) + ":" + std::to_string(colour) + ":" + player->name);
		}
		return list;
	}
	/// Forgets what was sent so far.
	void Forget() {
		PointerList<NetPacket>* const sent = lobby->link->resend_list;
		for (int i = 0; i < sent->count; i++) delete sent->Get(i);
		while (sent->count > 0) sent->RemoveAt(0);
	}
	/// The host with one client "Ann" (number 1, colour 3) that has joined.
	void HostWithAnn() {
		Open(true);
		Receive(MSG_LOBBY_JOIN, "Ann#3#4242");
		lobby->HandleMessages();
		Forget();
	}
	/// Writes a map file with the edge at its fixed place.
	void WriteMap(const std::string& name, int edge) {
		std::filesystem::create_directories("maps");
		std::FILE* const file = std::fopen(("maps/" + name).c_str(), "wb");
		ASSERT_TRUE(file);
		const char magic[22] = "[Hvs O.R.V.-Map-File]";
		std::fwrite(magic, 1, 21, file);
		const unsigned char bytes[4] = {(unsigned char)edge, (unsigned char)(edge >> 8), (unsigned char)(edge >> 16),
			(unsigned char)(edge >> 24)};
		std::fwrite(bytes, 1, 4, file);
		std::fclose(file);
	}

	MultiPlayerGame* lobby = nullptr;
	SDL_Surface* saved_colours[kPlayerColourCount] = {};
	Settings saved_settings;
};

/// Waits until the condition holds, running every lobby's receive pass and handler.
inline bool Settle(const std::vector<MultiPlayerGame*>& lobbies, const std::function<bool()>& condition) {
	const Uint32 start = SDL_GetTicks();
	while (!condition()) {
		if (SDL_GetTicks() - start > 5000) return false;
		for (MultiPlayerGame* lobby : lobbies) {
			lobby->link->StartReceivePass();
			lobby->HandleMessages();
		}
		SDL_Delay(1);
	}
	return true;
}

/// True when one of the lobby's chat lines is the text.
inline bool HasChatLine(const MultiPlayerGame& lobby, const std::string& text) {
	for (int i = 0; i < lobby.chat_lines->count; i++) {
		if (lobby.chat_lines->items[i] == text) return true;
	}
	return false;
}

class LobbyLoopback : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		ASSERT_EQ(SDLNet_Init(), 0);
		saved_settings = gSettings;
		for (int i = 0; i < kPlayerColourCount; i++) {
			saved_colours[i] = gColourSurfaces[i];
			gColourSurfaces[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, 0, 0, 0, 0);
		}
		gSettings.maps_path = "maps";
		std::filesystem::create_directories("maps");
		std::fclose(std::fopen("maps/Green.map", "wb"));
	}
	void TearDown() override {
		for (MultiPlayerGame* lobby : {first, second, host}) delete lobby;
		for (int i = 0; i < kPlayerColourCount; i++) {
			SDL_FreeSurface(gColourSurfaces[i]);
			gColourSurfaces[i] = saved_colours[i];
		}
		gSettings = saved_settings;
		SDLNet_Quit();
		FolderTest::TearDown();
	}
	/// A lobby of the role for the named player.
	static MultiPlayerGame* NewLobby(bool is_host, const std::string& name) {
		gSettings.PlayerName = name;
		return new MultiPlayerGame(is_host, true);
	}
	/// Opens the host on a free port; the port, 0 when none could be opened.
	int OpenHost() {
		const int base = 50000 + int(getpid() % 1000) * 10;
		for (int port = base; port < base + 100; port++) {
			host->link->SetPort(port);
			if (!host->link->StartOpen()) return 0;
			const Uint32 start = SDL_GetTicks();
			while (host->link->state == TCP_STATE_CLOSED && !host->link->idle && SDL_GetTicks() - start < 1000) SDL_Delay(1);
			if (host->link->state != TCP_STATE_CLOSED) return port;
			host->link->Close();
		}
		return 0;
	}
	/// Connects the client's link to the port.
	static bool Connect(MultiPlayerGame* client, int port) {
		client->link->SetHostName("127.0.0.1");
		client->link->SetPort(port);
		if (!client->link->StartOpen()) return false;
		const Uint32 start = SDL_GetTicks();
		while (!(client->link->idle && client->link->state == TCP_STATE_CONNECTED)) {
			if (SDL_GetTicks() - start > 5000) return false;
			SDL_Delay(1);
		}
		return true;
	}

	/// A host "Host" for two clients, "Ann" and "Ben", both connected to it and their joins
	/// sent at once, as their connection watches would; false when a link did not come up.
	bool ConnectHostAndTwoClients() {
		host = NewLobby(true, "Host");
		first = NewLobby(false, "Ann");
		second = NewLobby(false, "Ben");
		host->link->client_limit = 2;
		const int port = OpenHost();
		if (port == 0 || !Connect(first, port) || !Connect(second, port)) return false;
		first->SendJoin();
		second->SendJoin();
		return true;
	}

	MultiPlayerGame* host = nullptr;
	MultiPlayerGame* first = nullptr;
	MultiPlayerGame* second = nullptr;
	Settings saved_settings;
	SDL_Surface* saved_colours[kPlayerColourCount] = {};
};

