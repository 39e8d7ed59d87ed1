#pragma once
// A network game being set up in the lobby: the local player and every other player, the
// chosen map and options, the link, the chat lines waiting to be drawn and the state of
// the start handshake. The rules of the lobby (its messages, the senders, the numbers the
// controls change) live here; the lobby screen and its drawing are multi_player_game_gui.

#include <string>
#include <utility>
#include <vector>

#include "core/pointer_list.h"
#include "core/string_list.h"
#include "net/tcp_link.h"
#include "world/game_options_record.h"
#include "world/landing_unit.h"

class GameMap;
class Player;
class TcpLink;
struct GameMessage;
struct SDL_Surface;

/// The version the go check compares.
extern const char* const kLobbyVersion;
/// The port a lobby offers when the typed one is unusable.
const int kDefaultLobbyPort = 58600;
/// Players a lobby holds at most: the host and eight clients.
const int kMaxLobbyPlayers = 9;
/// Characters of a chat line, the sender's name and ": " included.
const int kMaxChatLine = 200;
/// A chunked message is sent once its text is longer than this.
const int kChunkSendLength = 200;
/// Characters a message's text carries at most.
const int kMaxMessageText = 255;

/// Another player's landing, collected while waiting for the start.
struct PlayerLanding {
	PlayerLanding();
	~PlayerLanding();
	PlayerLanding(const PlayerLanding&) = delete;
	PlayerLanding& operator=(const PlayerLanding&) = delete;

	PointerList<LandingUnit>* units;  ///< owned with its entries
	int x = 0;
	int y = 0;
	int number = 0;
};

/// The controls of the lobby screen, in the order a pass tests them.
enum LobbyControl {
	LOBBY_NONE = -1,
	LOBBY_BACK,
	LOBBY_OK,
	LOBBY_NEXT_COLOUR,
	LOBBY_PREVIOUS_COLOUR,
	LOBBY_CHOOSE_PLANET,
	LOBBY_OPTIONS,
	LOBBY_HOST_START,       ///< Connect on a client
	LOBBY_SEND,
	LOBBY_IP_FIELD,
	LOBBY_PORT_FIELD,
	LOBBY_NAME_FIELD,
	LOBBY_CHAT_FIELD,
	LOBBY_CONTROL_COUNT,
};

/// A hit area: inclusive at the left and top, exclusive at the right and bottom.
struct LobbyArea {
	int x, y, w, h;
	bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

/// The hit area of a control.
const LobbyArea& GetLobbyArea(int control);
/// The control whose hit area holds the point, LOBBY_NONE for none; the IP field counts on
/// a client only.
int HitLobbyControl(int x, int y, bool host);
/// The colour index one step (+1 or -1) from index, wrapping round the eight colours.
int StepColourIndex(int index, int step);
/// The port of a typed text: its decimal value, 0 when it is no number, the default port
/// when it lies outside 0..65535 (however long the text).
int ParsePortText(const std::string& text);
/// What the port field shows of a typed text: the text, or the default port when the
/// text's value lies outside the ports.
std::string PortFieldText(const std::string& typed);
/// The number at the start of a message field: blanks skipped, an optional sign, the
/// digits; 0 without digits; held inside the int range.
int ReadMessageNumber(const std::string& field);
/// The map caption: the name without its last four characters (the extension); a name
/// shorter than that gives an empty caption.
std::string MapCaption(const std::string& map_name);
/// The preview's name: the two characters before the last one replaced by "bm"; a name
/// shorter than three characters stays as it is.
std::string MapPreviewName(const std::string& map_file);
/// True when a map name a peer sent names a file in the maps folder and nothing else.
bool IsPlainMapName(const std::string& map_name);
/// The amount word (translated) of a raw-material amount.
std::string AmountWord(int amount);
/// The density word (translated) of a raw-material density.
std::string DensityWord(int density);

/// The entries joined by "#" into chunks, each beginning with the head: a chunk goes once
/// it is longer than 200 characters, and an entry that would take it past 255 begins the
/// next one.
std::vector<std::string> CutIntoChunks(const std::vector<std::string>& entries, const std::string& head);
/// The raw materials of the map as "field#type#amount" entries, in field order.
std::vector<std::string> ResourceMapEntries(const GameMap& map);

/// What the information panel shows, composed before anything is drawn.
struct InfoPanelText {
	std::string text;          ///< the lines, joined by "\n"
	std::string caption;       ///< the map caption, empty when none is drawn
	std::string preview_file;  ///< the preview picture's path, empty when none is drawn
	bool word_wrapped = false; ///< drawn as a word-wrapped block (a client not connected)
};

class MultiPlayerGame {
public:
	/// A lobby for the host or a client; with tcpip a link of that role.
	MultiPlayerGame(bool host, bool tcpip);
	/// Frees the players, the map, the game still open and the link; keeps the address and
	/// the port in the settings (in memory).
	~MultiPlayerGame();
	MultiPlayerGame(const MultiPlayerGame&) = delete;
	MultiPlayerGame& operator=(const MultiPlayerGame&) = delete;

	/// Runs the lobby screen until Back, Escape or the end of a started game.
	void RunLobby();

	/// Handles the link's received lobby messages in arrival order; the walk stops behind a
	/// start message, so the game's messages behind it wait for the game.
	void HandleMessages();
	/// The fields of a message text, cut at every "#"; the caller deletes the list.
	static StringList* SplitMessage(const std::string& text);

	/// Client: announces the own player under a temporary number.
	void SendJoin();
	/// Announces the own player (client) or the whole list (host), once someone listens.
	void SendPlayerInfo();
	/// Host: the list of every player.
	void SendPlayerList();
	/// Host: the options and the map.
	void SendOptions();
	/// Host: the raw materials of the map, in chunks.
	void SendResourceMap();
	/// A player's landing, in chunks.
	void SendLanding(int number, int x, int y, PointerList<LandingUnit>* units);
	/// The player's bought upgrades, in chunks.
	void SendUpgrades(Player* player);

	/// Reduces the players to the own player, numbered 0 (a client that lost the host).
	void ResetPlayerList();
	/// Host, after a client was lost: reduces the players to the own player and asks every
	/// client to announce itself again.
	void RequestReannounce();
	/// Queues a chat line for the chat box.
	void AddChatLine(const std::string& line);
	/// The chat line the own player sends for the typed text, cut to its first 200
	/// characters; empty when nothing was typed.
	std::string ComposeChatLine(const std::string& typed) const;
	/// Steps the own colour by +1 or -1.
	void StepOwnColour(int step);
	/// False, with a chat line naming it, when two players share a name.
	bool CheckNames();
	/// Host, OK released: when the names differ, asks every client whether it can play
	/// the chosen game; true when the check was sent.
	bool StartGoCheck();
	/// Host, each pass while the go check runs: ends it when a client was lost; true when
	/// every client answered ready and the game may start.
	bool WatchGoCheck();
	/// The start sequences: true when a game was played (the lobby is then left), false
	/// when the map could not be loaded (the lobby goes on).
	bool RunHostStart();
	bool RunClientStart();
	/// The waiting screens after the landing selection: the host gathers every landing and
	/// sends all landings, upgrades and raw materials; a client waits for the start.
	void WaitForLandings(int x, int y, PointerList<LandingUnit>* list);
	void WaitForStart(int x, int y, PointerList<LandingUnit>* list);
	/// The information panel's text, caption and preview (reads the map file's edge).
	InfoPanelText ComposeInfoPanel() const;

	/// The information panel, the chat box and the player list on the back buffer, their
	/// areas restored from the background.
	void DrawInfoPanel(SDL_Surface* background);
	void DrawChat(SDL_Surface* background);
	void DrawPlayerList(SDL_Surface* background);

	/// The first player with the number, null when none.
	Player* FindPlayer(int number) const;
	/// Host, waiting for the landings: true while a player whose client is still connected
	/// has not landed. A client that left will never land, and the others land without him.
	bool LandingsMissing() const;

	StringList* chat_lines;             ///< owned
	Player* own_player = nullptr;       ///< always also an entry of players
	PointerList<Player>* players;       ///< owned with its players
	std::string title;
	GameOptions options;
	bool is_host;
	bool tcpip;
	TcpLink* link = nullptr;            ///< owned
	std::string map_name;
	std::string ip;
	int port = 0;
	bool info_dirty = false;
	int next_player_number = 0;
	bool options_not_set = true;
	bool go_check = false;
	int clients_to_answer = 0;
	bool start = false;
	GameMap* map = nullptr;             ///< owned
	PointerList<PlayerLanding>* landings = nullptr;  ///< owned; null outside the start
	std::string savegame;
	/// Host: the players whose answer to the go check has been counted, so a client counts
	/// once.
	std::vector<int> answered;
	/// Host: the clients the go check was sent to; fewer now means one was lost.
	int go_check_clients = 0;
	/// Host: each joined player's number and the link slot he joined from; a client's
	/// message speaks only for the player of its own slot.
	std::vector<std::pair<int, int>> player_senders;
	/// Host: the player each link slot speaks for, as the started game checks the orders it
	/// receives; -1 for a slot no player joined from.
	void SenderPlayers(int (&table)[kMaxClients]) const;

private:
	/// Handles one message; false when it must stay for a later call.
	bool HandleMessage(const GameMessage& message);
	/// True when the sender of the message being handled may speak for the player.
	bool SpeaksFor(int number) const;
	// The handlers of the lobby's messages, each given fields of the right count and form:
	// null when the message was taken (or is the own word coming back), else why it was
	// refused, for the log.
	const char* HandleJoin(StringList& fields);
	const char* HandlePlayerInfo(StringList& fields);
	const char* HandlePlayerList(StringList& fields);
	const char* HandleOptions(StringList& fields);
	const char* HandleGoCheck(StringList& fields);
	const char* HandleGoAnswer(StringList& fields, bool ready);
	const char* HandleResourceMap(StringList& fields);
	const char* HandleLanding(StringList& fields);
	const char* HandleUpgrades(StringList& fields);
	/// Loads the chosen map into map; false, with a chat line and a log line, when it fails.
	bool LoadStartMap();
	/// The game with the link and the map, its players' maps and the own credits.
	void OpenStartedGame(int own_index);
	/// Runs the game, then frees it; the lobby keeps only the own player, and the link's
	/// client limit is again what it was before the start.
	void PlayStartedGame(int client_limit_before);
	/// Deletes every player except the own player, who stays as the only entry.
	void KeepOnlyOwnPlayer();
	/// Sends the chunks one by one, pausing between them.
	void SendChunks(int type, const std::vector<std::string>& chunks, int pause_ms);
	/// Messages taken from the link that wait for a later call, in arrival order.
	PointerList<GameMessage>* waiting;
	/// The link slot of the message being handled.
	int sender = 0;
};

/// The lobby of the running network set-up; the link's threads reach it through this.
extern MultiPlayerGame* gMultiPlayerGame;
/// The check value the go check compares; nothing computes it.
extern int gChecksum;
