// The lobby's messages: cutting a text into its fields, the handler of every lobby message
// and the senders. Whatever a peer sends is checked before it changes anything: numbers
// must name players that exist, colours and type indexes must lie inside their tables,
// counts are bounded by the fields present, and a map name must be a plain file name.

#include <cstdio>

#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/log.h"
#include "core/utilities.h"
#include "net/message_parser.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

/// Upgraded values a vehicle and a building entry carry.
const int kVehicleUpgradeValues = 8;
const int kBuildingUpgradeValues = 7;
/// Units one landing may hold at most.
const int kMaxLandingUnits = 100;
/// The highest amount a field's raw material can have.
const int kMaxResourceAmount = 16;

/// The number of field i, 0 when the field is missing.
int Number(const StringList& fields, int i) {
	return i < fields.count ? ReadMessageNumber(fields.items[i]) : 0;
}

/// The text of field i, empty when missing.
std::string Text(const StringList& fields, int i) {
	return i < fields.count ? fields.items[i] : std::string();
}

/// True when the index names one of the player colours.
bool IsColourIndex(int index) {
	return index >= 0 && index < kPlayerColourCount;
}

/// The upgraded values of a unit data record, in the order they travel.
int* UpgradeValue(UnitData& data, int i) {
	int* const values[kVehicleUpgradeValues] = {&data.damage, &data.max_shots, &data.range, &data.max_ammo, &data.armor, &data.max_hit_points, &data.scan, &data.max_speed};
	return values[i];
}

/// The travelling form of the upgraded values, "#" before each.
std::string UpgradeValues(UnitData& data, int count) {
	std::string text;
	for (int i = 0; i < count; i++) text += "#" + IntToString(*UpgradeValue(data, i));
	return text;
}

/// True when the first count upgradable values differ.
bool ValuesDiffer(UnitData& a, UnitData& b, int count) {
	for (int i = 0; i < count; i++) {
		if (*UpgradeValue(a, i) != *UpgradeValue(b, i)) return true;
	}
	return false;
}

/// True when fields from..to-1 are whole decimal numbers that fit an int.
bool AllNumbers(const StringList& fields, int from, int to) {
	for (int i = from; i < to; i++) {
		int value = 0;
		if (i >= fields.count || !ParseIntField(fields.items[i], &value)) return false;
	}
	return true;
}

/// Why a lobby message does not have the fields of its type, or null: every field there,
/// none extra, each number a number. Names are single fields: a name holding "#" cannot be
/// told from the fields around it (the player list carries several), so it is refused.
const char* ShapeFault(int type, const StringList& fields, const std::string& text) {
	const int n = fields.count;
	const char* const count = "wrong number of fields";
	const char* const number = "field not a number";
	switch (type) {
		case MSG_LOBBY_JOIN: return n != 3 ? count : !AllNumbers(fields, 1, 3) ? number : nullptr;
		case MSG_LOBBY_ASSIGN_NUMBER: return n != 2 ? count : !AllNumbers(fields, 0, 2) ? number : nullptr;
		case MSG_LOBBY_PLAYER_INFO: return n != 3 ? count : !AllNumbers(fields, 0, 2) ? number : nullptr;
		case MSG_LOBBY_PLAYER_LIST: {
			if (!AllNumbers(fields, 0, 1)) return number;
			const int players = ReadMessageNumber(fields.items[0]);
			if (players < 0 || players > kMaxLobbyPlayers || n != 1 + 3 * players) return count;
			for (int i = 0; i < players; i++)
				if (!AllNumbers(fields, 1 + 3 * i, 3 + 3 * i)) return number;
			return nullptr;
		}
		case MSG_LOBBY_OPTIONS: {
			if (!AllNumbers(fields, 0, 1)) return number;
			const bool not_set = ReadMessageNumber(fields.items[0]) != 0;
			if (n != (not_set ? 3 : 11)) return count;
			return not_set || AllNumbers(fields, 2, 10) ? nullptr : number;
		}
		case MSG_LOBBY_REANNOUNCE:
		case MSG_LOBBY_START: return text.empty() ? nullptr : "text where none belongs";
		case MSG_LOBBY_GO_CHECK: return n != 2 ? count : !AllNumbers(fields, 0, 1) ? number : nullptr;
		case MSG_LOBBY_GO_READY:
		case MSG_LOBBY_GO_NOT_READY: return n != 1 ? count : !AllNumbers(fields, 0, 1) ? number : nullptr;
		case MSG_LOBBY_RESOURCE_MAP: return n % 3 != 0 ? count : !AllNumbers(fields, 0, n) ? number : nullptr;
		case MSG_LOBBY_LANDING_UNITS: {
			if (!AllNumbers(fields, 0, n)) return number;
			// Compared as the count the fields leave room for: a peer's count doubled
			// could overflow.
			return n >= 4 && (n - 4) % 2 == 0 && ReadMessageNumber(fields.items[3]) == (n - 4) / 2 ? nullptr : count;
		}
		case MSG_LOBBY_UPGRADES: return !AllNumbers(fields, 0, n) ? number : nullptr;
		default: return nullptr;
	}
}

}  // namespace

StringList* MultiPlayerGame::SplitMessage(const std::string& text) {
	StringList* const fields = new StringList(20);
	size_t begin = 0;
	for (;;) {
		const size_t cut = text.find('#', begin);
		if (cut == std::string::npos) {
			fields->Add(text.substr(begin));
			return fields;
		}
		fields->Add(text.substr(begin, cut - begin));
		begin = cut + 1;
	}
}

void MultiPlayerGame::HandleMessages() {
	if (!link) return;
	// Messages that waited (raw materials before the map) come first, in their order.
	PointerList<GameMessage>* const earlier = waiting;
	waiting = new PointerList<GameMessage>();
	bool stopped = false;
	for (int i = 0; i < earlier->count; i++) {
		GameMessage* const message = earlier->Get(i);
		if (stopped || !HandleMessage(*message)) {
			waiting->Add(message);
			continue;
		}
		stopped = message->iTyp == MSG_LOBBY_START;
		delete message;
	}
	delete earlier;
	// A start ends the walk: what follows it belongs to the game.
	while (!stopped) {
		GameMessage* const message = link->TakeReceived();
		if (!message) break;
		if (!HandleMessage(*message)) {
			waiting->Add(message);
			continue;
		}
		stopped = message->iTyp == MSG_LOBBY_START;
		delete message;
	}
}

bool MultiPlayerGame::HandleMessage(const GameMessage& message) {
	if (message.iTyp == MSG_LOBBY_RESOURCE_MAP && !is_host && !map) return false;
	// The whole text of a message of several parts; the first part's ends in its buffer.
	const std::string text = !message.body.empty() ? message.body : std::string(message.text, strnlen(message.text, sizeof(message.text)));
	StringList* const fields = SplitMessage(text);
	sender = message.sender;
	// What only the host sends, a host refuses, and what only clients send, a client.
	const char* const host_only = is_host ? "only the host sends this" : nullptr;
	const char* const client_only = is_host ? nullptr : "only a client sends this";
	const char* refused = message.iTyp == MSG_CHAT ? nullptr : ShapeFault(message.iTyp, *fields, text);
	if (!refused) {
		switch (message.iTyp) {
			case MSG_CHAT:
				AddChatLine(text.substr(0, kMaxChatLine));
				PlaySound(gSounds.Chat);
				break;
			case MSG_LOBBY_JOIN: refused = client_only ? client_only : HandleJoin(*fields); break;
			case MSG_LOBBY_ASSIGN_NUMBER:
				refused = host_only;
				// A number for someone else's temporary number is not this client's.
				if (!refused && Number(*fields, 0) == own_player->number) {
					own_player->number = Number(*fields, 1);
					info_dirty = true;
				}
				break;
			case MSG_LOBBY_PLAYER_INFO: refused = client_only ? client_only : HandlePlayerInfo(*fields); break;
			case MSG_LOBBY_PLAYER_LIST: refused = host_only ? host_only : HandlePlayerList(*fields); break;
			case MSG_LOBBY_OPTIONS: refused = host_only ? host_only : HandleOptions(*fields); break;
			case MSG_LOBBY_REANNOUNCE:
				refused = host_only;
				if (!refused) SendPlayerInfo();
				break;
			case MSG_LOBBY_GO_CHECK: refused = host_only ? host_only : HandleGoCheck(*fields); break;
			case MSG_LOBBY_GO_READY: refused = client_only ? client_only : HandleGoAnswer(*fields, true); break;
			case MSG_LOBBY_GO_NOT_READY: refused = client_only ? client_only : HandleGoAnswer(*fields, false); break;
			case MSG_LOBBY_START:
				refused = host_only;
				if (!refused) start = true;
				break;
			// The raw materials are the host's to place: a client's map would rewrite them.
			case MSG_LOBBY_RESOURCE_MAP: refused = host_only ? host_only : HandleResourceMap(*fields); break;
			case MSG_LOBBY_LANDING_UNITS: refused = HandleLanding(*fields); break;
			case MSG_LOBBY_UPGRADES: refused = HandleUpgrades(*fields); break;
			default: refused = "not a lobby message"; break;
		}
	}
	if (refused) {
		const std::string from = sender == kSenderHost ? "the host" : "client " + IntToString(sender);
		LogWrite("Dropped lobby message from " + from + ": " + refused + " -iTyp: " + IntToString(message.iTyp) +
				" -Message: \"" + EscapeForLog(text.c_str()) + "\"",
			LOG_NET);
	}
	delete fields;
	return true;
}

bool MultiPlayerGame::SpeaksFor(int number) const {
	// On a client every message comes from the host, who speaks for everyone.
	if (!is_host) return true;
	for (const auto& entry : player_senders) {
		if (entry.first == number) return entry.second == sender;
	}
	return false;
}

const char* MultiPlayerGame::HandleJoin(StringList& fields) {
	// One player per connection: a slot that joined once would take every seat by joining
	// again.
	for (const auto& entry : player_senders) {
		if (entry.second == sender) return "this connection has joined already";
	}
	const int colour = Number(fields, 1);
	if (!IsColourIndex(colour)) return "colour outside the table";
	if (players->count >= kMaxLobbyPlayers) return "the lobby is full";
	const int temporary = Number(fields, 2);
	Player* const player = new Player(fields.items[0], gColourSurfaces[colour], next_player_number++);
	players->Add(player);
	player_senders.push_back({player->number, sender});
	info_dirty = true;
	link->SendData(MSG_LOBBY_ASSIGN_NUMBER, (IntToString(temporary) + "#" + IntToString(player->number)).c_str());
	SendPlayerList();
	SendOptions();
	return nullptr;
}

const char* MultiPlayerGame::HandlePlayerInfo(StringList& fields) {
	// Only a number the host gave out may announce itself, and only from its own slot: a
	// client that speaks before its number arrived (still under its temporary number)
	// would add a second self. A player dropped for a reannouncement comes back this way.
	const int number = Number(fields, 0);
	const int colour = Number(fields, 1);
	if (number == own_player->number || !SpeaksFor(number)) return "speaks for another player";
	if (!IsColourIndex(colour)) return "colour outside the table";
	Player* player = FindPlayer(number);
	if (!player) {
		if (players->count >= kMaxLobbyPlayers) return "the lobby is full";
		player = new Player(fields.items[2], gColourSurfaces[colour], number);
		players->Add(player);
	}
	player->color = gColourSurfaces[colour];
	player->name = fields.items[2];
	info_dirty = true;
	SendPlayerList();
	return nullptr;
}

const char* MultiPlayerGame::HandlePlayerList(StringList& fields) {
	const int count = Number(fields, 0);
	for (int i = 0; i < count; i++) {
		if (!IsColourIndex(Number(fields, 2 + 3 * i))) return "colour outside the table";
	}
	// The own player stays the same object whether or not the list names him: a list
	// sent before his number arrived must not free him.
	const int own_number = own_player->number;
	KeepOnlyOwnPlayer();
	while (players->count > 0) players->RemoveAt(0);
	bool own_listed = false;
	for (int i = 0; i < count; i++) {
		const int number = Number(fields, 1 + 3 * i);
		SDL_Surface* const colour = gColourSurfaces[Number(fields, 2 + 3 * i)];
		const std::string name = fields.items[3 + 3 * i];
		if (number == own_number && !own_listed) {
			own_listed = true;
			own_player->color = colour;
			own_player->name = name;
			players->Add(own_player);
		} else {
			players->Add(new Player(name, colour, number));
		}
	}
	if (!own_listed) players->Add(own_player);
	info_dirty = true;
	return nullptr;
}

const char* MultiPlayerGame::HandleOptions(StringList& fields) {
	options_not_set = Number(fields, 0) != 0;
	savegame = Text(fields, 1);
	std::string name;
	if (!options_not_set) {
		options.alien_tech = Number(fields, 2) != 0;
		options.credits = Number(fields, 3);
		options.density = Number(fields, 4);
		options.fixed_bridgehead = Number(fields, 5) != 0;
		options.gold = Number(fields, 6);
		options.metal = Number(fields, 7);
		options.oil = Number(fields, 8);
		options.turn_based = Number(fields, 9) != 0;
		name = Text(fields, 10);
	} else {
		name = Text(fields, 2);
	}
	// A map name is a file of the maps folder and nothing else.
	map_name = IsPlainMapName(name) ? name : std::string();
	info_dirty = true;
	return nullptr;
}

const char* MultiPlayerGame::HandleGoCheck(StringList& fields) {
	bool ready = Number(fields, 0) == gChecksum && Text(fields, 1) == kLobbyVersion && IsPlainMapName(map_name);
	if (ready) {
		FILE* const file = OpenFile(gSettings.maps_path + "\\" + map_name, "rb");
		ready = file != nullptr;
		if (file) std::fclose(file);
	}
	link->SendData(ready ? MSG_LOBBY_GO_READY : MSG_LOBBY_GO_NOT_READY, IntToString(own_player->number).c_str());
	AddChatLine(gLanguagePack.Translate(ready ? "Text~Multiplayer~Go_Host" : "Text~Multiplayer~Go_Host_No"));
	return nullptr;
}

const char* MultiPlayerGame::HandleGoAnswer(StringList& fields, bool ready) {
	const int number = Number(fields, 0);
	Player* const player = FindPlayer(number);
	// Only a player that exists answers, and each once: a stranger's number or a repeated
	// answer would start the game before everyone is ready.
	if (!player) return "unknown player";
	if (player == own_player || !SpeaksFor(number)) return "speaks for another player";
	AddChatLine(player->name + ": " + gLanguagePack.Translate(ready ? "Text~Multiplayer~Go_Ready" : "Text~Multiplayer~Go_Ready_No"));
	if (!ready) {
		go_check = false;
		return nullptr;
	}
	for (const int seen : answered) {
		if (seen == number) return nullptr;
	}
	answered.push_back(number);
	clients_to_answer -= 1;
	return nullptr;
}

const char* MultiPlayerGame::HandleResourceMap(StringList& fields) {
	const int fields_count = map->size * map->size;
	// A bad entry is skipped and named in the log; the others of the part still count.
	const char* skipped = nullptr;
	for (int i = 0; i + 2 < fields.count; i += 3) {
		const int index = Number(fields, i);
		const int type = Number(fields, i + 1);
		const int amount = Number(fields, i + 2);
		if (index < 0 || index >= fields_count || type < 0 || type > RESOURCE_GOLD || amount < 0 || amount > kMaxResourceAmount) {
			skipped = "raw material entry outside the map or its ranges skipped";
			continue;
		}
		map->resources[index].type = (unsigned char)type;
		map->resources[index].value = (unsigned char)amount;
	}
	return skipped;
}

const char* MultiPlayerGame::HandleLanding(StringList& fields) {
	const int number = Number(fields, 2);
	// The own landing comes back from the host with everyone's: it is already made.
	if (number == own_player->number) return nullptr;
	if (!landings) return "no landing is awaited";
	if (!FindPlayer(number)) return "unknown player";
	if (!SpeaksFor(number)) return "speaks for another player";
	const int count = Number(fields, 3);
	if (count < 0 || count > kMaxLandingUnits) return "unit count out of range";
	const int x = Number(fields, 0);
	const int y = Number(fields, 1);
	if (x < 0 || y < 0 || (map && (x >= map->size || y >= map->size))) return "landing place outside the map";
	for (int i = 0; i < count; i++) {
		const int type = Number(fields, 4 + 2 * i);
		if (type < 0 || type >= gVehicleTypeCount) return "vehicle type outside the table";
	}
	PlayerLanding* landing = nullptr;
	for (int i = 0; i < landings->count && !landing; i++) {
		if (landings->Get(i)->number == number) landing = landings->Get(i);
	}
	if (!landing) {
		landing = new PlayerLanding();
		landing->x = Number(fields, 0);
		landing->y = Number(fields, 1);
		landing->number = number;
		landings->Add(landing);
	}
	for (int i = 0; i < count; i++) {
		LandingUnit* const unit = new LandingUnit();
		unit->type_index = Number(fields, 4 + 2 * i);
		unit->cargo = Number(fields, 5 + 2 * i);
		landing->units->Add(unit);
	}
	return nullptr;
}

const char* MultiPlayerGame::HandleUpgrades(StringList& fields) {
	Player* const player = FindPlayer(Number(fields, 0));
	// The own values come back from the host with everyone's: they are already here.
	if (player && player == own_player) return nullptr;
	if (!player) return "unknown player";
	if (!SpeaksFor(player->number)) return "speaks for another player";
	// Every entry is checked before the first is taken, and the entries fill the text
	// exactly: a broken part changes nothing.
	for (int pass = 0; pass < 2; pass++) {
		int i = 1;
		while (i < fields.count) {
			const bool vehicle = Number(fields, i) == 0;
			const int type = Number(fields, i + 1);
			const int values = vehicle ? kVehicleUpgradeValues : kBuildingUpgradeValues;
			const int limit = vehicle ? player->vehicle_data_count : player->building_data_count;
			if (pass == 0 && (i + 2 + values > fields.count)) return "wrong number of fields";
			if (pass == 0 && (type < 0 || type >= limit)) return "unit type outside the table";
			if (pass == 1) {
				UnitData& data = vehicle ? player->vehicle_data[type] : player->building_data[type];
				for (int v = 0; v < values; v++) *UpgradeValue(data, v) = Number(fields, i + 2 + v);
				data.version += 1;
			}
			i += 2 + values;
		}
	}
	return nullptr;
}

void MultiPlayerGame::SendJoin() {
	own_player->number = Random(1000000) + 100;
	const std::string text = own_player->name + "#" + IntToString(ColourSurfaceIndex(own_player->color)) + "#" + IntToString(own_player->number);
	link->SendData(MSG_LOBBY_JOIN, text.c_str());
}

void MultiPlayerGame::SendPlayerInfo() {
	if (!link) return;
	if (is_host) {
		if (link->GetClientCount() > 0) SendPlayerList();
		return;
	}
	if (link->state != TCP_STATE_CONNECTED) return;
	const std::string text = IntToString(own_player->number) + "#" + IntToString(ColourSurfaceIndex(own_player->color)) + "#" + own_player->name;
	link->SendData(MSG_LOBBY_PLAYER_INFO, text.c_str());
}

void MultiPlayerGame::SendPlayerList() {
	std::string text = IntToString(players->count);
	for (int i = 0; i < players->count; i++) {
		const Player* const player = players->Get(i);
		text += "#" + IntToString(player->number) + "#" + IntToString(ColourSurfaceIndex(player->color)) + "#" + player->name;
	}
	link->SendData(MSG_LOBBY_PLAYER_LIST, text.c_str());
}

void MultiPlayerGame::SendOptions() {
	std::string text = std::string(options_not_set ? "1" : "0") + "#" + savegame + "#";
	if (!options_not_set) {
		for (const int value : {int(options.alien_tech), options.credits, options.density, int(options.fixed_bridgehead), options.gold, options.metal, options.oil, int(options.turn_based)}) {
			text += IntToString(value) + "#";
		}
	}
	text += map_name;
	link->SendData(MSG_LOBBY_OPTIONS, text.c_str());
}

std::vector<std::string> CutIntoChunks(const std::vector<std::string>& entries, const std::string& head) {
	std::vector<std::string> chunks;
	std::string chunk = head;
	bool holds_entry = false;
	for (const std::string& entry : entries) {
		// The limit is checked before the entry goes in, so no chunk outgrows a message.
		if (holds_entry && chunk.size() + 1 + entry.size() > size_t(kMaxMessageText)) {
			chunks.push_back(chunk);
			chunk = head;
			holds_entry = false;
		}
		if (!chunk.empty()) chunk += "#";
		chunk += entry;
		holds_entry = true;
		if (chunk.size() > size_t(kChunkSendLength)) {
			chunks.push_back(chunk);
			chunk = head;
			holds_entry = false;
		}
	}
	if (holds_entry) chunks.push_back(chunk);
	return chunks;
}

std::vector<std::string> ResourceMapEntries(const GameMap& map) {
	std::vector<std::string> entries;
	if (!map.resources) return entries;
	const int fields_count = map.size * map.size;
	for (int i = 0; i < fields_count; i++) {
		const MapResource& resource = map.resources[i];
		if (resource.type == RESOURCE_NONE) continue;
		entries.push_back(IntToString(i) + "#" + IntToString(resource.type) + "#" + IntToString(resource.value));
	}
	return entries;
}

void MultiPlayerGame::SendChunks(int type, const std::vector<std::string>& chunks, int pause_ms) {
	for (size_t i = 0; i < chunks.size(); i++) {
		link->SendData(type, chunks[i].c_str());
		// The link gets a moment between the parts; the last one needs none.
		if (i + 1 < chunks.size()) SDL_Delay(pause_ms);
	}
}

void MultiPlayerGame::SendResourceMap() {
	if (map) SendChunks(MSG_LOBBY_RESOURCE_MAP, CutIntoChunks(ResourceMapEntries(*map), ""), 5);
}

void MultiPlayerGame::SendLanding(int number, int x, int y, PointerList<LandingUnit>* units) {
	const std::string head = IntToString(x) + "#" + IntToString(y) + "#" + IntToString(number) + "#";
	std::string body;
	int in_chunk = 0;
	const auto send = [&]() {
		link->SendData(MSG_LOBBY_LANDING_UNITS, (head + IntToString(in_chunk) + body).c_str());
		SDL_Delay(1);
		body.clear();
		in_chunk = 0;
	};
	for (int i = 0; i < units->count; i++) {
		const std::string entry = "#" + IntToString(units->Get(i)->type_index) + "#" + IntToString(units->Get(i)->cargo);
		// Three digits for the count leave room for the longest entry.
		if (in_chunk > 0 && head.size() + 3 + body.size() + entry.size() > size_t(kMaxMessageText)) send();
		body += entry;
		in_chunk++;
		if (head.size() + IntToString(in_chunk).size() + body.size() > size_t(kChunkSendLength)) send();
	}
	if (in_chunk > 0 || units->count == 0) send();
}

void MultiPlayerGame::SendUpgrades(Player* player) {
	std::vector<std::string> entries;
	for (int t = 0; t < gVehicleTypeCount && t < player->vehicle_data_count; t++) {
		UnitData& own = player->vehicle_data[t];
		if (ValuesDiffer(own, gVehicleTypes[t].data, kVehicleUpgradeValues)) entries.push_back("0#" + IntToString(t) + UpgradeValues(own, kVehicleUpgradeValues));
	}
	for (int t = 0; t < gBuildingTypeCount && t < player->building_data_count; t++) {
		UnitData& own = player->building_data[t];
		if (ValuesDiffer(own, gBuildingTypes[t].data, kBuildingUpgradeValues)) entries.push_back("1#" + IntToString(t) + UpgradeValues(own, kBuildingUpgradeValues));
	}
	SendChunks(MSG_LOBBY_UPGRADES, CutIntoChunks(entries, IntToString(player->number)), 1);
}

bool MultiPlayerGame::CheckNames() {
	for (int i = 0; i < players->count; i++) {
		for (int j = i + 1; j < players->count; j++) {
			if (players->Get(i)->name != players->Get(j)->name) continue;
			AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Player_Twice") + players->Get(i)->name);
			return false;
		}
	}
	return true;
}

bool MultiPlayerGame::StartGoCheck() {
	// A saved network game cannot be chosen in the lobby, so only a new game is checked.
	if (!CheckNames() || !savegame.empty()) return false;
	AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Go_Check"));
	go_check = true;
	clients_to_answer = link ? link->GetClientCount() : 0;
	go_check_clients = clients_to_answer;
	answered.clear();
	if (link) link->SendData(MSG_LOBBY_GO_CHECK, (IntToString(gChecksum) + "#" + kLobbyVersion).c_str());
	return true;
}

bool MultiPlayerGame::WatchGoCheck() {
	if (!go_check) return false;
	// A lost client ends the check also when others have answered already: his answer
	// will never come, and no OK can be pressed while the check runs.
	if (link && (clients_to_answer > link->GetClientCount() || link->GetClientCount() < go_check_clients)) {
		AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Go_Abort"));
		go_check = false;
		return false;
	}
	return clients_to_answer <= 0 && savegame.empty();
}

void MultiPlayerGame::SenderPlayers(int (&table)[kMaxClients]) const {
	for (int& number : table) number = -1;
	for (const auto& [number, slot] : player_senders) {
		if (slot >= 0 && slot < kMaxClients) table[slot] = number;
	}
}
