// The lobby screen driven by scripted clicks and keys: the hit areas of Back, the colour
// arrows, the chat input, the port field's range, OK after the planet screen was left
// with Back, Escape after Host start, the chat box's order, the player list's rows, and
// screenshots of a host with two players and chat lines and of a client not connected.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include <SDL_net.h>
#include <string>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/text_input.h"
#include "menus/setup_screen.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/menus/setup_fixture.h"
#include "tests/menus/screenshot.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

class LobbyScreenTest : public SetupTest {
protected:
	void SetUp() override {
		SetupTest::SetUp();
		saved_settings = gSettings;
		// The tree's pictures are loaded once, colours included, before ours take their place.
		TreeGraphics();
		for (int i = 0; i < kPlayerColourCount; i++) {
			saved_colours[i] = gColourSurfaces[i];
			gColourSurfaces[i] = MakeSurface(16, 16, 0x200000 * Uint32(i + 1) + 0x0040C0);
		}
		gSettings.PlayerName = "Host";
		gSettings.Port = 58600;
		gSettings.IP = "127.0.0.1";
	}
	void TearDown() override {
		delete lobby;
		lobby = nullptr;
		if (background) SDL_FreeSurface(background);
		for (int i = 0; i < kPlayerColourCount; i++) gColourSurfaces[i] = saved_colours[i];
		gSettings = saved_settings;
		SetupTest::TearDown();
	}
	/// The tree's fonts, background and maps; false without a tree.
	bool UseTree() {
		if (!UseTreeLook()) return false;
		LinkTree("maps");
		gSettings.maps_path = "maps";
		return true;
	}
	/// Pixels of the band (rows y .. y + h - 1, columns x .. x + w - 1) that differ from the
	/// lobby's background picture (black without one).
	int Marked(int x, int y, int w, int h) {
		if (!background) background = LoadSetupPicture("gfx\\multi.pcx");
		return Differing(background, x, y, w, h);
	}
	/// Pixels of the field at (x, y), w x h, that differ from the background with text drawn
	/// there in the normal font: 0 when the field shows exactly that text.
	int DiffersFromField(int x, int y, int w, int h, const std::string& text) {
		if (!background) background = LoadSetupPicture("gfx\\multi.pcx");
		SDL_Surface* const expected = MakeSurface(640, 480, 0);
		SDL_BlitSurface(background, nullptr, expected, nullptr);
		gFontSet->ShowText(x, y, text, FONT_NORMAL, expected);
		return Differing(expected, x, y, w, h);
	}
	/// Pixels of the band where the back buffer differs from the picture.
	static int Differing(const SDL_Surface* picture, int x, int y, int w, int h) {
		int count = 0;
		for (int row = y; row < y + h; row++) {
			for (int column = x; column < x + w; column++) count += Pixel(gBuffer, column, row) != Pixel(picture, column, row);
		}
		return count;
	}
	SDL_Surface* background = nullptr;

	/// True when the host link listens on the port, waiting at most a second for its
	/// thread; the link is closed again when it does not.
	static bool ListenOn(TcpLink& host, int port) {
		host.SetPort(port);
		if (!host.StartOpen()) return false;
		const Uint32 start = SDL_GetTicks();
		while (host.state == TCP_STATE_CLOSED && !host.idle && SDL_GetTicks() - start < 1000) SDL_Delay(1);
		if (host.state != TCP_STATE_CLOSED) return true;
		host.Close();
		return false;
	}
	/// Opens the host link on a port of this process's own range that is free now; the
	/// port, 0 when none of them could be opened.
	static int ListenOnFreePort(TcpLink& host) {
		for (int p = 52000 + int(getpid() % 1000) * 10, end = p + 100; p < end; p++) {
			if (ListenOn(host, p)) return p;
		}
		return 0;
	}

	MultiPlayerGame* lobby = nullptr;
	Settings saved_settings;
	SDL_Surface* saved_colours[kPlayerColourCount] = {};
};

TEST_F(LobbyScreenTest, BackCountsAboveTheDrawnButton) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	lobby = new MultiPlayerGame(true, true);
	InputScript script(400);
	// Above Back's hit area: nothing (the cursor keeps the pointer above y 464, so the
	// rows below the area are the hit table's); then the arrows, then ten above the
	// drawn button.
	script.Click(100, 438).Hold(3);
	script.Click(480, 260).Hold(2).Click(480, 260).Hold(2).Click(600, 260).Hold(2);
	script.Click(100, 442);
	Use(script);
	lobby->RunLobby();
	EXPECT_TRUE(script.Finished()) << "the lobby was left before the click above Back";
	// 0 - 1 gives 7, 7 - 1 gives 6, 6 + 1 gives 7.
	EXPECT_EQ(lobby->own_player->color, gColourSurfaces[7]);
	EXPECT_EQ(Pixel(gBuffer, 476, 297), Pixel(gColourSurfaces[7], 0, 0));
}

TEST_F(LobbyScreenTest, ReturnSendsTheChatInputButNotTheName) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	lobby = new MultiPlayerGame(true, true);
	InputScript script(400);
	int chat_before_escape = -1;
	std::string name_after_return;
	script.Tap(SDLK_RETURN).Hold(2);  // the name field has the focus
	script.WaitUntil([&] {
		name_after_return = lobby->own_player->name;
		chat_before_escape = Marked(27, 386, 420, 11);
		return true;
	});
	script.Click(30, 430).Hold(2).Tap(SDLK_h).Hold(2).Tap(SDLK_i).Hold(2).Tap(SDLK_RETURN).Hold(3);
	script.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	lobby->RunLobby();
	EXPECT_EQ(chat_before_escape, 0) << "Return in the name field sent a chat line";
	EXPECT_EQ(name_after_return, "Host");
	EXPECT_GT(Marked(27, 386, 420, 11), 0) << "Return in the chat input sent nothing";
	EXPECT_EQ(gInputText, "");
}

TEST_F(LobbyScreenTest, APortAboveTheRangeShowsTheDefaultUntilADigitGoes) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	gSettings.Port = 1234;
	lobby = new MultiPlayerGame(true, true);
	InputScript script(400);
	int port_typed = -1, shown_typed = -1, port_cut = -1, shown_cut = -1;
	script.Click(240, 262).Hold(2);  // the port field takes "1234"
	for (int i = 0; i < 4; i++) script.Tap(SDLK_BACKSPACE).Hold(1);
	for (const SDLKey key : {SDLK_7, SDLK_0, SDLK_0, SDLK_0, SDLK_0}) script.Tap(key).Hold(1);
	script.Hold(1).WaitUntil([&] {
		port_typed = lobby->port;
		shown_typed = DiffersFromField(228, 260, 108, 16, "58600_");
		return true;
	});
	script.Tap(SDLK_BACKSPACE).Hold(2).WaitUntil([&] {
		port_cut = lobby->port;
		shown_cut = DiffersFromField(228, 260, 108, 16, "7000_");
		return true;
	});
	script.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	lobby->RunLobby();
	EXPECT_EQ(port_typed, kDefaultLobbyPort);
	EXPECT_EQ(shown_typed, 0) << "70000 typed: the field does not show 58600_";
	EXPECT_EQ(port_cut, 7000);
	EXPECT_EQ(shown_cut, 0) << "a digit deleted: the field does not show 7000_";
	EXPECT_EQ(gInputText, "7000");
}

TEST_F(LobbyScreenTest, PlanetScreenLeftWithBackKeepsOkInactive) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	lobby = new MultiPlayerGame(true, true);
	// With a map and options OK would be active; the planet screen left with Back takes
	// the map away again.
	lobby->map_name = "Greenhold.map";
	lobby->options_not_set = false;
	InputScript script(600);
	std::string map_after_back = "unchanged";
	std::vector<Uint32> ok_look;
	int ok_pressed_pixels = -1;
	const auto ok_button = [] {
		std::vector<Uint32> look;
		for (int y = 450; y < 479; y++)
			for (int x = 390; x < 590; x++) look.push_back(Pixel(gBuffer, x, y));
		return look;
	};
	script.Click(480, 50).Hold(10);                                   // Choose planet
	script.Move(150, 454).Hold(2).Press().Hold(2).Release().Hold(5);  // Back on the planet screen
	script.WaitUntil([&] {
		map_after_back = lobby->map_name;
		ok_look = ok_button();
		return true;
	});
	// OK pressed above the drawn button: an active OK shows its pressed look. The pointer
	// leaves before the release, so even an active one starts nothing.
	script.Move(490, 445).Hold(2).Press().Hold(2).WaitUntil([&] {
		const std::vector<Uint32> now = ok_button();
		ok_pressed_pixels = 0;
		for (size_t i = 0; i < now.size(); i++) ok_pressed_pixels += now[i] != ok_look[i];
		return true;
	});
	script.Move(300, 330).Hold(2).Release().Hold(2);
	script.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	lobby->RunLobby();
	EXPECT_EQ(map_after_back, "");
	EXPECT_EQ(ok_pressed_pixels, 0) << "OK took the press with no planet chosen";
	EXPECT_FALSE(lobby->go_check);
}

TEST_F(LobbyScreenTest, EscapeAfterHostStartLeavesTheLinkToTheDestructor) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	ASSERT_EQ(SDLNet_Init(), 0);
	int port = 0;
	{
		TcpLink probe(true);
		port = ListenOnFreePort(probe);
	}
	ASSERT_NE(port, 0);
	gSettings.Port = port;
	ClearLog();
	lobby = new MultiPlayerGame(true, true);
	InputScript script(2000);
	bool listening = false;
	script.Click(475, 205).Hold(2).WaitUntil([&] { return listening = lobby->link->state == TCP_STATE_LISTENING; });
	script.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	lobby->RunLobby();
	EXPECT_TRUE(listening) << "Host start did not open the game";
	// Leaving closes nothing: the link goes with the lobby, and is closed there, once.
	EXPECT_EQ(lobby->link->state, TCP_STATE_LISTENING);
	EXPECT_EQ(CountLogLines("Connection closed"), 0);
	delete lobby;
	lobby = nullptr;
	TcpLink again(true);
	EXPECT_TRUE(ListenOn(again, port)) << "the lobby's port is still taken after the lobby went";
	again.Close();
	SDLNet_Quit();
}

TEST_F(LobbyScreenTest, ChatLinesOfOnePassShowTheLastAbove) {
	if (!UseTreeFonts()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	lobby = new MultiPlayerGame(true, true);
	SDL_Surface* const background = MakeSurface(640, 480, 0);
	lobby->AddChatLine("i");
	lobby->AddChatLine("WWWWWWWWWWWWWWWW");
	lobby->DrawChat(background);
	EXPECT_EQ(lobby->chat_lines->count, 0);
	const int bottom = Marked(27, 386, 420, 11);
	const int above = Marked(27, 375, 420, 11);
	EXPECT_GT(bottom, 0);
	EXPECT_GT(above, 4 * bottom) << "the wide line, added last, belongs above the narrow one";
}

TEST_F(LobbyScreenTest, EightPlayersFillTheRowsDownTo409) {
	lobby = new MultiPlayerGame(true, true);
	for (int i = 1; i < 8; i++) lobby->players->Add(new Player("P" + std::to_string(i), gColourSurfaces[i], i));
	SDL_Surface* const background = MakeSurface(640, 480, 0);
	lobby->DrawPlayerList(background);
	for (int i = 0; i < 8; i++) EXPECT_EQ(Pixel(gBuffer, 476, 297 + 16 * i), Pixel(gColourSurfaces[i], 0, 0)) << i;
	EXPECT_EQ(Pixel(gBuffer, 476 + 9, 409 + 9), Pixel(gColourSurfaces[7], 0, 0));
	EXPECT_EQ(Pixel(gBuffer, 476, 409 + 10), 0u);
}

TEST_F(LobbyScreenTest, ScreenshotsOfAHostAndAClient) {
	if (!UseTree()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	lobby = new MultiPlayerGame(true, true);
	lobby->players->Add(new Player("Anna", gColourSurfaces[3], 1));
	lobby->map_name = "Greenhold.map";
	lobby->options_not_set = false;
	lobby->options.metal = 2;
	lobby->options.density = 3;
	lobby->AddChatLine("network: a new player has connected");
	lobby->AddChatLine("Anna: hello, ready when you are");
	InputScript script(400);
	script.Hold(5).WaitUntil([] {
		EXPECT_TRUE(SaveScreenshot(gBuffer, "lobby/host"));
		return true;
	});
	script.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(script);
	lobby->RunLobby();
	EXPECT_GT(Marked(20, 60, 150, 20), 0) << "no map caption";
	delete lobby;

	lobby = new MultiPlayerGame(false, true);
	InputScript client(400);
	client.Hold(5).WaitUntil([] {
		EXPECT_TRUE(SaveScreenshot(gBuffer, "lobby/client"));
		return true;
	});
	client.KeyDown(SDLK_ESCAPE).Hold(2);
	Use(client);
	lobby->RunLobby();
}

TEST_F(LobbyScreenTest, AReconnectAnnouncesThePlayerAgain) {
	ASSERT_EQ(SDLNet_Init(), 0);
	TcpLink host(true);
	host.client_limit = 2;
	const int port = ListenOnFreePort(host);
	ASSERT_NE(port, 0);
	gSettings.Port = port;
	lobby = new MultiPlayerGame(false, true);
	std::vector<int> join_senders;
	const auto take_joins = [&] {
		host.StartReceivePass();
		while (GameMessage* const message = host.TakeReceived()) {
			if (message->iTyp == MSG_LOBBY_JOIN) join_senders.push_back(message->sender);
			delete message;
		}
	};
	InputScript script(5000);
	script.on_pump = [&](int) { take_joins(); };
	script.Click(475, 205).Hold(2).WaitUntil([&] { return !join_senders.empty(); });
	// Connect again while connected: the new connection must hear the player too.
	script.Click(475, 205).Hold(2).WaitUntil([&] { return join_senders.size() >= 2; });
	script.KeyDown(SDLK_ESCAPE);
	Use(script);
	lobby->RunLobby();
	EXPECT_TRUE(script.Finished());
	delete lobby;
	lobby = nullptr;
	host.Close();
	SDLNet_Quit();
}

}  // namespace
