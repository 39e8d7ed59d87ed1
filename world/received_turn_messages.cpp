// The received messages that carry the course of turns and rounds: ends of turn, the
// client's state records at the end of every round and the host taking them over, the
// ping, and defeats. Only the host asks for state, passes turns and announces defeats; a
// client reports only its own player. A message from the wrong side is refused with a log
// line.
#include <cstring>

#include "core/language_pack.h"
#include "core/pointer_list.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/sync_records.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"
#include "world/received_messages.h"

namespace {

/// Only clients send this message to the host; a client refuses it.
bool FromClientToHost(const Received& in) {
	if (in.from_client) return true;
	Refuse(in, "only a client sends this");
	return false;
}

/// The player a state record speaks for, when the sending client may: on the host only its
/// own player, so that no record rewrites the host's or another client's state.
Player* RecordPlayer(const Received& in) {
	if (!FromClientToHost(in)) return nullptr;
	Player* const player = PlayerNumbered(in.Field(0));
	return player && MaySpeakFor(in, player) ? player : nullptr;
}

/// The host's wait counts a client's answer as complete on its last record.
void CountLast(const Received& in) {
	if (in.Flag(1) && in.engine.sync_pending > 0) in.engine.sync_pending--;
}

SyncVehicleRecord VehicleRecord(const Vehicle& vehicle, const GameMap& map) {
	SyncVehicleRecord record;
	record.player = vehicle.owner->number;
	record.plane = vehicle.data.movement_kind == MOVEMENT_AIR;
	record.offset = vehicle.posY * map.size + vehicle.posX;
	record.is_building = vehicle.is_building;
	record.building_typ = vehicle.building_typ;
	record.build_costs = vehicle.build_costs;
	record.build_rounds = vehicle.build_rounds;
	record.build_round_start = vehicle.build_round_start;
	record.bandx = vehicle.bandx;
	record.bandy = vehicle.bandy;
	record.is_clearing = vehicle.is_clearing;
	record.clearing_rounds = vehicle.clearing_rounds;
	record.clear_big = vehicle.clear_big;
	record.big_beton_fading = vehicle.big_beton_shown;
	record.flight_height = vehicle.flight_height;
	record.lay_mines = vehicle.lay_mines;
	record.clear_mines = vehicle.clear_mines;
	record.loaded = vehicle.loaded;
	record.commando_rank = vehicle.commando_rank;
	record.disabled = vehicle.disabled;
	record.ammo = vehicle.data.ammo;
	record.cargo = vehicle.data.cargo;
	return record;
}

SyncBuildingRecord BuildingRecord(const Building& building, const GameMap& map) {
	SyncBuildingRecord record;
	record.player = building.owner->number;
	record.offset = building.posY * map.size + building.posX;
	const MapField& field = map.fields[record.offset];
	record.layer = field.top_building == &building ? 0 : field.base_building == &building ? 1 : 2;
	record.no_sub_base = building.data.is_base_layer;
	record.is_working = building.is_working;
	record.metal_prod = building.metal_prod;
	record.oil_prod = building.oil_prod;
	record.gold_prod = building.gold_prod;
	record.max_metal_p = building.max_metal_p;
	record.max_oil_p = building.max_oil_p;
	record.max_gold_p = building.max_gold_p;
	record.build_speed = building.build_speed;
	record.repeat_build = building.repeat_build;
	record.disabled = building.disabled;
	record.ammo = building.data.ammo;
	record.cargo = building.data.cargo;
	record.build_list_count = building.build_list ? building.build_list->count : 0;
	return record;
}

SyncPlayerRecord PlayerRecord(const Player& player, const Hud& hud) {
	SyncPlayerRecord record;
	record.player = player.number;
	record.credits = player.credits;
	record.research_centres = player.research_centres;
	record.research_centres_unused = player.research_centres_unused;
	// The HUD's first eleven bytes are its switches, in the record's order.
	std::memcpy(record.hud_flags, &hud, kSyncHudFlags);
	record.video_playing = hud.video_playing;
	record.zoom = hud.zoom;
	record.offset_x = hud.offset_x;
	record.offset_y = hud.offset_y;
	record.lock = hud.lock;
	for (int i = 0; i < kSyncResearchAreas; i++) {
		record.research[i].working_centres = player.research[i].centres;
		record.research[i].points_needed = player.research[i].points_left;
		record.research[i].step_points = player.research[i].step_points;
		record.research[i].level = player.research[i].level;
	}
	return record;
}

}  // namespace

void ReceivePlayerTurnEnd(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(0));
	// The own end of turn coming back from the host changes nothing; a client that ends
	// the host's turn is refused.
	if (!player || !MaySpeakFor(in, player) || IsLocal(player)) return;
	// Turn by turn only the player on turn can end it: another's end would take the turn
	// from the one who has it.
	if (in.engine.network->is_host && gGame && gGame->turn_based && player->number != gGame->turn_player) {
		return Refuse(in, "not on turn");
	}
	// The end of the round may wait for other messages in here, a defeat among them: the
	// player is read before.
	const std::string line = gLanguagePack.Translate("Text~Multiplayer~Player") + " " + player->name +
		gLanguagePack.Translate("Text~Multiplayer~Player_Turn_End");
	if (in.engine.network->is_host) in.engine.EndPlayerTurn(player->number);
	else in.engine.end_turn_count++;
	if (gGame) gGame->AddMessage(line);
}

void ReceiveSyncRequest(const Received& in) {
	if (!FromHost(in) || !gGame || !gGame->active_player) return;
	const Player& player = *gGame->active_player;
	TcpLink* const link = in.engine.network;
	const GameMap& map = in.Map();
	// The player record goes last and alone carries the last flag: the host's wait ends
	// only once every record of this answer has come.
	for (const Vehicle* vehicle = player.vehicles; vehicle; vehicle = vehicle->next)
		if (!vehicle->loaded) SendSyncVehicle(link, VehicleRecord(*vehicle, map));
	for (const Building* building = player.buildings; building; building = building->next)
		SendSyncBuilding(link, BuildingRecord(*building, map));
	SyncPlayerRecord record = PlayerRecord(player, *gGame->hud);
	record.last = 1;
	SendSyncPlayer(link, record);
	in.engine.sync_number = in.Field(0);
}

void ReceiveSyncPlayer(const Received& in) {
	Player* const player = RecordPlayer(in);
	if (!player) return;
	player->credits = in.Field(2);
	player->research_centres = in.Field(3);
	player->research_centres_unused = in.Field(4);
	unsigned char* const flags = reinterpret_cast<unsigned char*>(&player->hud);
	for (int i = 0; i < kSyncHudFlags; i++) flags[i] = in.Flag(size_t(5 + i)) ? 1 : 0;
	player->hud.video_playing = in.Flag(16) ? 1 : 0;
	player->hud.zoom = in.Field(17);
	player->hud.offset_x = in.Field(18);
	player->hud.offset_y = in.Field(19);
	player->hud.lock = in.Flag(20) ? 1 : 0;
	for (int i = 0; i < kResearchAreaCount; i++) {
		const size_t at = size_t(21 + 4 * i);
		player->research[i].centres = in.Field(at);
		player->research[i].points_left = in.Field(at + 1);
		player->research[i].step_points = in.Field(at + 2);
		player->research[i].level = in.message.levels[size_t(i)];
	}
	CountLast(in);
}

void ReceiveSyncVehicle(const Received& in) {
	const Player* const player = RecordPlayer(in);
	if (!player) return;
	const int offset = in.Field(3);
	Vehicle* const vehicle = in.UnitAt(offset, in.Flag(2));
	if (!vehicle || vehicle->owner != player) return Refuse(in, "no such vehicle of that player there");
	vehicle->posX = offset % in.Map().size;
	vehicle->posY = offset / in.Map().size;
	vehicle->is_building = in.Flag(4);
	vehicle->building_typ = in.Field(5);
	vehicle->build_costs = in.Field(6);
	vehicle->build_rounds = in.Field(7);
	vehicle->build_round_start = in.Field(8);
	vehicle->bandx = in.Field(9);
	vehicle->bandy = in.Field(10);
	vehicle->is_clearing = in.Flag(11);
	vehicle->clearing_rounds = in.Field(12);
	vehicle->clear_big = in.Flag(13);
	vehicle->big_beton_shown = in.Flag(14);
	vehicle->flight_height = in.Field(15);
	vehicle->lay_mines = in.Flag(16);
	vehicle->clear_mines = in.Flag(17);
	vehicle->loaded = in.Flag(18);
	vehicle->commando_rank = in.Field(19);
	vehicle->disabled = in.Field(20);
	vehicle->data.ammo = in.Field(21);
	vehicle->data.cargo = in.Field(22);
	CountLast(in);
}

void ReceiveSyncBuilding(const Received& in) {
	const Player* const player = RecordPlayer(in);
	if (!player) return;
	const int offset = in.Field(3);
	const MapField& field = in.At(offset);
	const int layer = in.Field(2);
	Building* const building = layer == 0 ? field.top_building : layer == 1 ? field.base_building : field.base_building_under;
	if (!building || building->owner != player) return Refuse(in, "no such building of that player there");
	// The building stands where its type's layer puts it; the record's layer flag only
	// names that place and never changes the type's values.
	building->posX = offset % in.Map().size;
	building->posY = offset / in.Map().size;
	building->is_working = in.Flag(5);
	building->metal_prod = in.Field(6);
	building->oil_prod = in.Field(7);
	building->gold_prod = in.Field(8);
	building->max_metal_p = in.Field(9);
	building->max_oil_p = in.Field(10);
	building->max_gold_p = in.Field(11);
	building->build_speed = in.Field(12);
	building->repeat_build = in.Flag(13);
	building->disabled = in.Field(14);
	building->data.ammo = in.Field(15);
	building->data.cargo = in.Field(16);
	CountLast(in);
}

void ReceiveRoundDone(const Received& in) {
	if (FromClientToHost(in)) in.engine.clients_done++;
}

void ReceivePing(const Received& in) {
	if (gGame && gGame->active_player)
		in.engine.network->SendData(MSG_PONG, IntToString(gGame->active_player->number).c_str());
}

void ReceivePong(const Received& in) {
	PointerList<PingRecord>* const records = in.engine.ping_records;
	if (!records) return;
	// A client answers only for its own player.
	if (in.from_client && !MaySpeakFor(in, PlayerNumbered(in.Field(0)))) return;
	// On the host the answer goes to its player's record, on a client to its one record;
	// answers count in the order they come, which the ping's check reads back.
	PingRecord* record = nullptr;
	for (int i = 0; i < records->count && !record; i++) {
		PingRecord* const candidate = records->Get(i);
		if (!in.engine.network->is_host || candidate->player_number == in.Field(0)) record = candidate;
	}
	if (!record) return;
	const int capacity = int(sizeof record->values / sizeof record->values[0]);
	if (record->count >= capacity) return;
	record->values[record->count] = record->count;
	record->count++;
}

void ReceivePlayerDefeated(const Received& in) {
	if (!FromHost(in) || !gGame) return;
	for (int i = 0; i < gGame->players.count; i++) {
		Player* const player = gGame->players[i];
		if (player->number != in.Field(0)) continue;
		if (IsLocal(player)) {
			gGame->quit = true;
			return;
		}
		gGame->AddMessage(gLanguagePack.Translate("Text~Multiplayer~Player") + " " + player->name + " " +
			gLanguagePack.Translate("Text~Comp~Defeated") + "!");
		RemoveDefeatedPlayer(*gGame, i);
		gGame->map_dirty = true;
		return;
	}
}

void ReceiveHostDefeated(const Received& in) {
	if (FromHost(in) && gGame) gGame->quit = true;
}

void ReceivePlayerTurn(const Received& in) {
	if (!FromHost(in) || !gGame) return;
	Player* const player = PlayerNumbered(in.Field(0));
	gGame->turn_player = in.Field(0);
	if (!player) return;
	if (IsLocal(player)) {
		gGame->hud->turn_ended = 0;
		gGame->hud->end_pressed = 0;
		gGame->end_button_dirty = true;
	} else {
		gGame->AddMessage(player->name + gLanguagePack.Translate("Text~Multiplayer~Player_Turn"));
	}
	RefreshUnitsForTurn(*player);
}
