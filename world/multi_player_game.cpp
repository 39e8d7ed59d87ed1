// The lobby's record: construction and destruction, the player list, the numbers the
// controls change and the information panel's text. The messages are lobby_messages.cpp.

#include "world/multi_player_game.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/file_helpers.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "world/game_map.h"
#include "world/player.h"

// Keeps the players, map, options and link of a lobby and turns them into numbers and text for the
// screen. The constructor puts the own player into the shared player list; the resets delete the
// others but keep that object, so own_player stays valid until the destructor. The resets also set
// info_dirty, upon which RunLobby draws the panel and the player list again. The parsing helpers
// work on their arguments alone and touch no lobby state. Address and port come from the settings
// at construction and go back there at destruction.
const char* const kLobbyVersion = "0.1.5";
MultiPlayerGame* gMultiPlayerGame = nullptr;
int gChecksum = 0;

namespace {

/// The hit areas, in the order of LobbyControl.
const LobbyArea kLobbyAreas[LOBBY_CONTROL_COUNT] = {
	{50, 440, 200, 29},    // Back: ten pixels above the drawn button
	{390, 440, 200, 29},   // OK: the same
	{596, 256, 18, 18},    // next colour
	{478, 256, 18, 18},    // previous colour
	{470, 42, 150, 29},    // Choose planet
	{470, 77, 150, 29},    // Options
	{470, 200, 150, 29},   // Host start / Connect
	{470, 416, 150, 29},   // Send
	{20, 250, 188, 30},    // IP
	{228, 250, 108, 30},   // port
	{352, 250, 108, 30},   // name
	{20, 420, 425, 30},    // chat input
};

/// Bytes before a map file's edge: the magic of the game's own map format.
const long kMapEdgeOffset = 21;

/// The edge a map file holds at its fixed place; 0 when it cannot be read or lies outside
/// the sizes the map loader takes.
int ReadMapEdge(const std::string& path) {
	FILE* file = OpenFile(path, "rb");
	if (!file) return 0;
	unsigned char bytes[4] = {};
	int edge = 0;
	if (std::fseek(file, kMapEdgeOffset, SEEK_SET) == 0 && std::fread(bytes, 1, 4, file) == 4) {
		// The number is stored low byte first and put together byte by byte, so the byte order of
		// the machine does not matter: 0, 1, 0, 0 gives 256.
		edge = int(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
	}
	std::fclose(file);
	// A failed seek or a short read leaves edge at 0 and is refused here too, as is a negative
	// number.
	if (edge < kMinMapSize || edge > kMaxMapSize) {
		LogWrite("Can't use map " + path + ": size " + IntToString(edge) + " outside 16..256", LOG_WARNING);
		return 0;
	}
	return edge;
}

}  // namespace

PlayerLanding::PlayerLanding() : units(new PointerList<LandingUnit>()) {}

// The entries go first, while the list that reaches them still exists.
PlayerLanding::~PlayerLanding() {
	for (int i = 0; i < units->count; i++) delete units->Get(i);
	delete units;
}

// The control must lie in 0..LOBBY_CONTROL_COUNT - 1; LOBBY_NONE is no index.
const LobbyArea& GetLobbyArea(int control) {
	return kLobbyAreas[control];
}

// Where areas overlap, the first control in enum order wins: the point 100, 445 lies in both Back
// and the chat input and gives LOBBY_BACK.
int HitLobbyControl(int x, int y, bool host) {
	for (int control = 0; control < LOBBY_CONTROL_COUNT; control++) {
		if (control == LOBBY_IP_FIELD && host) continue;
		if (kLobbyAreas[control].Contains(x, y)) return control;
	}
	return LOBBY_NONE;
}

int StepColourIndex(int index, int step) {
	// The remainder of a negative number is negative in C++, so the count is added and the
	// remainder taken again: with eight colours, index 0 and step -1 give -1, then 7.
	return ((index + step) % kPlayerColourCount + kPlayerColourCount) % kPlayerColourCount;
}

int ParsePortText(const std::string& text) {
	const char* begin = text.c_str();
	char* end = nullptr;
	errno = 0;
	const long value = std::strtol(begin, &end, 10);
	if (end == begin) return 0;
	// Both "70000" and "-1" give 58600. Characters behind the digits are ignored, so "80x" gives
	// 80.
	if (errno == ERANGE || value < 0 || value > 65535) return kDefaultLobbyPort;
	return int(value);
}

std::string PortFieldText(const std::string& typed) {
	const int port = ParsePortText(typed);
	// The second test keeps a typed default port as it was written: "70000" shows as 58600, but
	// "058600" has that value itself and stays unchanged.
	return port == kDefaultLobbyPort && std::strtol(typed.c_str(), nullptr, 10) != kDefaultLobbyPort ? IntToString(port) : typed;
}

int ReadMessageNumber(const std::string& field) {
	const char* begin = field.c_str();
	char* end = nullptr;
	errno = 0;
	// strtoll holds an overlong number at its own limits, so the checks below still catch it:
	// "3000000000" gives 2147483647, and "12abc" gives 12.
	const long long value = std::strtoll(begin, &end, 10);
	if (end == begin) return 0;
	if (value > INT_MAX) return INT_MAX;
	if (value < INT_MIN) return INT_MIN;
	return int(value);
}

std::string MapCaption(const std::string& map_name) {
	// The length is tested before the subtraction because size() is unsigned and would wrap round.
	return map_name.size() < 4 ? std::string() : map_name.substr(0, map_name.size() - 4);
}

std::string MapPreviewName(const std::string& map_file) {
	if (map_file.size() < 3) return map_file;
	std::string name = map_file;
	// The last character is kept, so "isle.map" becomes "isle.bmp".
	name.replace(name.size() - 3, 2, "bm");
	return name;
}

bool IsPlainMapName(const std::string& map_name) {
	if (map_name.empty() || map_name.size() > 64) return false;
	if (map_name.find("..") != std::string::npos) return false;
	for (const char c : map_name) {
		// Without the cast, characters from 128 up would be negative where char is signed, and
		// accented names would be refused as control characters.
		if (c == '/' || c == '\\' || c == ':' || (unsigned char)c < 32) return false;
	}
	return true;
}

// Values outside 0..3 are taken too: negative ones read as the lowest word, larger ones as the
// highest.
std::string AmountWord(int amount) {
	if (amount < 1) return gLanguagePack.Translate("Text~Option~Low");
	if (amount == 1) return gLanguagePack.Translate("Text~Option~Normal");
	if (amount == 2) return gLanguagePack.Translate("Text~Option~Much");
	return gLanguagePack.Translate("Text~Option~Most");
}

std::string DensityWord(int density) {
	if (density < 1) return gLanguagePack.Translate("Text~Option~Thin");
	if (density == 1) return gLanguagePack.Translate("Text~Option~Normal");
	if (density == 2) return gLanguagePack.Translate("Text~Option~Thick");
	return gLanguagePack.Translate("Text~Option~Most");
}

MultiPlayerGame::MultiPlayerGame(bool host, bool tcpip_)
	: chat_lines(new StringList(20)), players(new PointerList<Player>()), is_host(host), tcpip(tcpip_),
	  waiting(new PointerList<GameMessage>()) {
	next_player_number = 0;
	// The own player takes number 0, which leaves next_player_number at 1.
	own_player = new Player(gSettings.PlayerName, gColourSurfaces[0], next_player_number++);
	players->Add(own_player);
	if (tcpip) {
		link = new TcpLink(host);
		title = gLanguagePack.Translate(host ? "Text~Button~TCPIP_Host" : "Text~Button~TCPIP_Client");
		// On a host "-" stands for no address; the destructor tests for it so that the saved
		// address is not overwritten.
		ip = host ? "-" : gSettings.IP;
	}
	port = gSettings.Port;
	gGame = nullptr;
}

MultiPlayerGame::~MultiPlayerGame() {
	delete chat_lines;
	// A game still open holds the lobby's players without owning them: it lets go of them
	// first, so each is freed once, by the lobby, after it left the game.
	if (gGame) {
		while (gGame->players.count > 0) gGame->players.RemoveAt(0);
	}
	// This loop frees the own player as well, since he is an entry of the list.
	for (int i = 0; i < players->count; i++) delete players->Get(i);
	delete players;
	own_player = nullptr;
	if (gGame) {
		delete gGame;
		gGame = nullptr;
	}
	delete map;
	if (landings) {
		for (int i = 0; i < landings->count; i++) delete landings->Get(i);
		delete landings;
	}
	for (int i = 0; i < waiting->count; i++) delete waiting->Get(i);
	delete waiting;
	if (ip != "-" && tcpip) gSettings.IP = ip;
	delete link;
	gSettings.Port = port;
}

// The pointer stays owned by the lobby and, unless it is the own player's, dies with the next
// KeepOnlyOwnPlayer.
Player* MultiPlayerGame::FindPlayer(int number) const {
	for (int i = 0; i < players->count; i++) {
		if (players->Get(i)->number == number) return players->Get(i);
	}
	return nullptr;
}

// A player holds up the start when he has no landing yet and his slot still has a socket. One
// without an entry in player_senders is not waited for.
bool MultiPlayerGame::LandingsMissing() const {
	if (!landings || !link) return false;
	for (int i = 0; i < players->count; i++) {
		const Player* const player = players->Get(i);
		if (player == own_player) continue;
		bool landed = false;
		for (int k = 0; k < landings->count && !landed; k++) landed = landings->Get(k)->number == player->number;
		if (landed) continue;
		// Only the client slot he joined from may bring his landing.
		for (const auto& [number, slot] : player_senders) {
			if (number == player->number && slot >= 0 && link->HasSocket(slot)) return true;
		}
	}
	return false;
}

void MultiPlayerGame::KeepOnlyOwnPlayer() {
	// The other players are deleted while the list still names them; then the list is emptied and
	// the surviving object added again.
	for (int i = 0; i < players->count; i++) {
		if (players->Get(i) != own_player) delete players->Get(i);
	}
	while (players->count > 0) players->RemoveAt(0);
	players->Add(own_player);
}

void MultiPlayerGame::ResetPlayerList() {
	info_dirty = true;
	KeepOnlyOwnPlayer();
	// The number may have changed since construction, so it is set back to 0 here.
	own_player->number = 0;
}

void MultiPlayerGame::RequestReannounce() {
	KeepOnlyOwnPlayer();
	// A client slot whose connection ended is free for a newcomer, who joins afresh.
	for (size_t i = player_senders.size(); i-- > 0;) {
		// The walk runs backwards, so erasing an entry does not shift those still to be looked at.
		// Slots that still have a socket keep their entry and thus their player number.
		const int slot = player_senders[i].second;
		if (slot < 0 || slot >= kMaxClients || (link && link->HasSocket(slot))) continue;
		player_senders.erase(player_senders.begin() + long(i));
	}
	if (link) link->SendData(MSG_LOBBY_REANNOUNCE, "");
	info_dirty = true;
}

void MultiPlayerGame::AddChatLine(const std::string& line) {
	chat_lines->Add(line);
	if (gSettings.EnableDebug) LogWrite(line, LOG_DEBUG);
}

std::string MultiPlayerGame::ComposeChatLine(const std::string& typed) const {
	if (typed.empty()) return std::string();
	// The cut counts the name and the separator: a name of 10 characters leaves 188 for the typed
	// text.
	return (own_player->name + ": " + typed).substr(0, kMaxChatLine);
}

void MultiPlayerGame::StepOwnColour(int step) {
	// A player holds his colour as a surface, so its index is looked up first, stepped and turned
	// back into a surface.
	own_player->color = gColourSurfaces[StepColourIndex(ColourSurfaceIndex(own_player->color), step)];
}

InfoPanelText MultiPlayerGame::ComposeInfoPanel() const {
	InfoPanelText panel;
	std::string& text = panel.text;
	text = std::string("Version: ") + kLobbyVersion + "\n" + "Checksum: " + IntToString(gChecksum) + "\n\n";
	// A client without a connection gets no map or option lines; a host gets them even before its
	// link is open.
	if (!is_host && (!link || link->state != TCP_STATE_CONNECTED)) {
		text += gLanguagePack.Translate("Text~Multiplayer~Network_Connected_Not");
		panel.word_wrapped = true;
		return panel;
	}
	if (!savegame.empty()) {
		// A saved network game cannot be chosen in the lobby; its lines name the file only.
		text += "Savegame: " + savegame + "\n\n";
	}
	if (!map_name.empty()) {
		const std::string map_file = gSettings.maps_path + "\\" + map_name;
		// A missing file and an unusable edge both end as 0 and share the error line below. The
		// file is read again on each call.
		const int map_edge = FileExists(map_file) ? ReadMapEdge(map_file) : 0;
		if (map_edge == 0) {
			text += gLanguagePack.Translate("Text~Error_Messages~ERROR_Map_Loading") + " " + map_name + "\n";
			LogWrite("Couldn't load map " + map_file, LOG_WARNING);
		} else {
			const std::string edge = IntToString(map_edge);
			panel.caption = MapCaption(map_name);
			text += gLanguagePack.Translate("Text~Title~Map") + ": " + panel.caption + " (" + edge + "x" + edge + ")\n";
			const std::string preview = MapPreviewName(map_file);
			if (FileExists(preview)) panel.preview_file = preview;
		}
	} else if (savegame.empty()) {
		text += gLanguagePack.Translate("Text~Multiplayer~Map_NoSet");
	}
	text += "\n";
	// With a savegame the panel ends here, so the lobby's own options are not listed beside it.
	if (!savegame.empty()) return panel;
	if (options_not_set) {
		text += gLanguagePack.Translate("Text~Multiplayer~Option_NoSet");
		return panel;
	}
	// The lambda holds text by reference, so each call appends one "title: value" line directly to
	// panel.text.
	const auto line = [&text](const char* key, const std::string& value) { text += gLanguagePack.Translate(key) + ": " + value + "\n"; };
	line("Text~Title~Metal", AmountWord(options.metal));
	line("Text~Title~Oil", AmountWord(options.oil));
	line("Text~Title~Gold", AmountWord(options.gold));
	line("Text~Title~Resource_Density", DensityWord(options.density));
	line("Text~Title~Credits", IntToString(options.credits));
	line("Text~Title~BridgeHead", gLanguagePack.Translate(options.fixed_bridgehead ? "Text~Option~Definite" : "Text~Option~Mobile"));
	line("Text~Title~Alien_Tech", gLanguagePack.Translate(options.alien_tech ? "Text~Option~On" : "Text~Option~Off"));
	line("Text~Title~Game_Type", gLanguagePack.Translate(options.turn_based ? "Text~Option~Type_Turns" : "Text~Option~Type_Simu"));
	return panel;
}
