// The game messages another computer sent, applied to this computer's copy of the world.
// Every message has passed the network's checks (its fields are numbers inside the map, the
// type tables and the players) before a handler reads it. The handlers carry the orders out
// through the same engine, vehicle and building operations a local order uses, with their
// received flag set so that nothing is sent back.
//
// Who may order what: the host is the game's authority, so a client applies what the host
// sends. A client only ever speaks for its own player, so on the host a message from a
// client that names a unit of another player, or speaks for another player, is refused with
// a line in "net.log" and changes nothing.
#include "world/received_messages.h"

#include <cstring>

#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/string_list.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/message_parser.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/buildings/gold_upgrades.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"
#include "world/rubble.h"

void Refuse(const Received& in, const char* reason) {
	const std::string from = in.message.sender == kSenderHost ? "the host" : "client " + IntToString(in.message.sender);
	LogWrite("Refused game message from " + from + ": " + reason + " -iTyp: " + IntToString(in.message.type) +
			" -Message: \"" + EscapeForLog(in.text.c_str()) + "\"",
		LOG_NET);
}

bool MayOrder(const Received& in, const Player* owner) {
	if (!in.from_client) return true;
	if (owner && owner == in.sender) return true;
	Refuse(in, "unit of another player");
	return false;
}

bool MaySpeakFor(const Received& in, const Player* player) {
	if (!in.from_client) return true;
	if (player && player == in.sender) return true;
	Refuse(in, "speaks for another player");
	return false;
}

bool FromHost(const Received& in) {
	if (!in.from_client && !in.engine.network->is_host) return true;
	Refuse(in, "only the host sends this");
	return false;
}

Player* PlayerNumbered(int number) {
	if (!gGame) return nullptr;
	for (int i = 0; i < gGame->players.count; i++)
		if (gGame->players[i]->number == number) return gGame->players[i];
	return nullptr;
}

bool IsLocal(const Player* player) {
	return gGame && player && player == gGame->active_player;
}

namespace {

/// The selected vehicle's sound after its job ended or waits.
void StopSoundIfSelected(const Received& in, Vehicle& unit) {
	if (gGame && gGame->selected_vehicle == &unit) PlayVehicleStopSound(unit, in.Map());
}

/// The vehicle's values panel follows a changed value when it is selected.
void MarkDetails(const Vehicle* vehicle, const Building* building) {
	if (!gGame) return;
	if ((vehicle && gGame->selected_vehicle == vehicle) || (building && gGame->selected_building == building))
		gGame->details_dirty = true;
}

// The handlers, by type. Field numbers follow the message's field order on the wire.

void Chat(const Received& in) {
	if (gGame) gGame->AddMessage(in.message.name);
	PlaySound(gSounds.Chat);
}

void RequestMoveJob(const Received& in) {
	const Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(2));
	if (!unit || !MayOrder(in, unit->owner)) return;
	MoveJob* const job = in.engine.AddMoveJob(in.Field(0), in.Field(1), false, in.Flag(2), false);
	if (job && job->finished && in.engine.network) in.engine.network->SendData(MSG_NO_PATH, "");
}

void MoveVehicle(const Received& in) {
	if (!FromHost(in)) return;
	in.engine.MoveVehicle(in.Field(0), in.Field(1), in.Field(2), in.Field(3), true, in.Flag(4));
}

void AddMoveJob(const Received& in) {
	if (!FromHost(in)) return;
	in.engine.AddMoveJob(in.Field(0), in.Field(1), true, in.Flag(2), false);
}

void NoPath(const Received& in) {
	if (!FromHost(in)) return;
	PlayVoice(Random(2) ? gVoices.no_path1 : gVoices.no_path2);
}

void MoveJobFinished(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(1));
	if (!unit || !FromHost(in)) return;
	unit->mj_active = 0;
	StopSoundIfSelected(in, *unit);
}

void RenameVehicle(const Received& in) {
	const int offset = in.Field(1) * in.Map().size + in.Field(0);
	const Vehicle* const unit = in.UnitAt(offset, in.Flag(3));
	if (!unit || !MayOrder(in, unit->owner)) return;
	in.engine.RenameVehicle(in.Field(0), in.Field(1), in.message.name, true, in.Flag(3));
}

void MoveJobWaiting(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(2));
	if (!unit || !FromHost(in)) return;
	if (IsLocal(unit->owner)) {
		const int own = unit->posY * in.Map().size + unit->posX;
		in.engine.AddMoveJob(own, in.Field(1), true, in.Flag(2), false);
	}
	unit->mj_active = 0;
	StopSoundIfSelected(in, *unit);
}

void RenamePlayer(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(0));
	if (!player || !MaySpeakFor(in, player)) return;
	player->name = in.message.name;
}

void StopMoveJob(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(1));
	if (!unit || !MayOrder(in, unit->owner) || !unit->mjob) return;
	unit->mjob->MarkFinished();
	unit->mjob = nullptr;
	unit->mj_active = 0;
}

void AddAttackJob(const Received& in) {
	const int source = in.Field(0);
	const bool from_building = in.Flag(4);
	const Player* owner = nullptr;
	if (from_building) {
		const Building* const building = in.At(source).top_building;
		owner = building ? building->owner : nullptr;
	} else {
		const Vehicle* const attacker = in.UnitAt(source, in.Flag(2));
		owner = attacker ? attacker->owner : nullptr;
	}
	if (!owner) return;
	if (!MayOrder(in, owner)) return;
	const bool received = !in.engine.network->is_host;
	::AddAttackJob(in.engine, source, in.Field(1), received, in.Flag(2), in.Flag(3), from_building, false);
}

/// A building's self-destruction: only the field's building goes (the top one, else the
/// base layer), a vehicle standing there stays; a client may destroy only its own.
void DestroyBuildingOnly(const Received& in) {
	if (in.Flag(1)) return Refuse(in, "a building is never in the air");
	const MapField& field = in.At(in.Field(0));
	const Building* const building = field.top_building ? field.top_building : field.base_building;
	const Player* const owner = building ? building->owner : nullptr;
	if (!owner && !in.from_client) return;  // already gone here: nothing to mirror
	if (!MayOrder(in, owner)) return;
	in.engine.DestroyBuildingOn(in.Field(0));
}

void DestroyObject(const Received& in) {
	// The third field, when it is there, spares the vehicles of the field.
	if (in.message.fields.size() > 2 && in.Flag(2)) return DestroyBuildingOnly(in);
	// The unit the destruction takes: the plane, else the vehicle, else the building.
	const MapField& field = in.At(in.Field(0));
	const Player* owner = nullptr;
	if (in.Flag(1)) {
		owner = field.plane ? field.plane->owner : nullptr;
	} else if (field.vehicle) {
		owner = field.vehicle->owner;
	} else if (const Building* building = field.top_building ? field.top_building : field.base_building) {
		owner = building->owner;
	}
	if (!MayOrder(in, owner)) return;
	in.engine.DestroyObject(in.Field(0), in.Flag(1));
}

void ResumeMoveJob(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(1));
	if (!unit || !MayOrder(in, unit->owner) || !unit->mjob) return;
	MoveJob* const job = unit->mjob;
	job->CalcNextDir();
	in.engine.ActivateMoveJob(job);
	TcpLink* const link = in.engine.network;
	if (!link->is_host || !job->waypoints || !job->waypoints->next) return;
	const int size = in.Map().size;
	const Waypoint& first = *job->waypoints;
	const Waypoint& second = *job->waypoints->next;
	SendMoveJobRoute(link, first.y * size + first.x, second.y * size + second.x, job->plane, MSG_ADD_MOVE_JOB);
}

void AddSpeed(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(0), in.Flag(2));
	if (!unit || !FromHost(in) || !IsLocal(unit->owner)) return;
	unit->data.speed += in.Field(1);
	MarkDetails(unit, nullptr);
}

void RenameBuilding(const Received& in) {
	const MapField& field = in.At(in.Field(1) * in.Map().size + in.Field(0));
	const Building* const building = in.Flag(3) ? field.base_building : field.top_building;
	if (!building || !MayOrder(in, building->owner)) return;
	in.engine.RenameBuilding(in.Field(0), in.Field(1), in.message.name, true, in.Flag(3));
}

/// The builder of a build message: the field's vehicle, when the sender may order it.
Vehicle* Builder(const Received& in) {
	Vehicle* const builder = in.At(in.Field(0)).vehicle;
	if (!builder || !MayOrder(in, builder->owner)) return nullptr;
	return builder;
}

/// The site's type, rounds, costs and band corner of a start-build message.
void TakeSite(const Received& in, Vehicle& builder) {
	builder.is_building = 1;
	builder.building_typ = in.Field(1);
	builder.build_rounds = in.Field(2);
	builder.build_round_start = builder.build_rounds;
	builder.build_costs = in.Field(3);
	builder.bandx = in.Field(4);
	builder.bandy = in.Field(5);
}

void StartBuild(const Received& in) {
	if (Vehicle* const builder = Builder(in)) TakeSite(in, *builder);
}

/// The four fields of a 2x2 square from its top-left corner, in the order the slots are set.
void SquareOffsets(const GameMap& map, int x, int y, int offsets[4]) {
	offsets[0] = y * map.size + x;
	offsets[1] = y * map.size + x + 1;
	offsets[2] = (y + 1) * map.size + x + 1;
	offsets[3] = (y + 1) * map.size + x;
}

/// Does the 2x2 square at x, y hold the vehicle's own field and no other vehicle, so that
/// entering it there takes nobody's slot.
bool SquareFreeFor(const Received& in, const Vehicle& vehicle, int x, int y) {
	if (x < 0 || y < 0 || x + 1 >= in.Map().size || y + 1 >= in.Map().size) return false;
	const bool covers = vehicle.posX >= x && vehicle.posX <= x + 1 && vehicle.posY >= y && vehicle.posY <= y + 1;
	int offsets[4];
	SquareOffsets(in.Map(), x, y, offsets);
	for (const int offset : offsets) {
		const Vehicle* const there = in.At(offset).vehicle;
		if (there && there != &vehicle) return false;
	}
	return covers;
}

/// Enters the vehicle in the vehicle slot of the square's four fields.
void EnterSquare(const Received& in, Vehicle& vehicle, int x, int y) {
	int offsets[4];
	SquareOffsets(in.Map(), x, y, offsets);
	for (const int offset : offsets) in.At(offset).vehicle = &vehicle;
}

void StopBuild(const Received& in) {
	Vehicle* const builder = Builder(in);
	if (!builder) return;
	// Only a running big site or clearing has a square to give free; anything else would
	// enter the vehicle on a field it does not stand on.
	const bool big_site = builder->is_building && builder->data.can_build == 2;
	const bool big_clearing = builder->is_clearing && builder->clear_big;
	builder->is_building = 0;
	builder->is_clearing = 0;
	builder->build_path = 0;
	if (big_site || big_clearing) LeaveBigSquare(*builder, in.Map(), big_site);
	if (gGame) gGame->map_dirty = true;
}

void AddBuilding(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(3));
	if (!player || !MaySpeakFor(in, player)) return;
	BuildingType* const type = &gBuildingTypes[size_t(in.Field(2))];
	in.engine.AddBuilding(in.Field(0), in.Field(1), type, player, false);
	if (!type->data.is_base_layer && !type->data.is_walkable) return;
	Vehicle* const builder = in.At(in.Field(1) * in.Map().size + in.Field(0)).vehicle;
	if (builder && builder->data.can_build == 1) builder->is_building = 0;
}

void StartBuildBig(const Received& in) {
	Vehicle* const builder = Builder(in);
	if (!builder) return;
	const int x = in.Field(4);
	const int y = in.Field(5);
	// The square must hold the builder and no other vehicle: a band anywhere else would
	// enter it in fields it never reached, over other units' slots.
	if (!SquareFreeFor(in, *builder, x, y)) {
		Refuse(in, "building square away from the builder or taken");
		return;
	}
	builder->build_big_saved_pos = builder->posY * in.Map().size + builder->posX;
	TakeSite(in, *builder);
	EnterSquare(in, *builder, x, y);
	builder->posX = x;
	builder->posY = y;
	const bool on_water = in.Map().IsWater(y * in.Map().size + x, false);
	builder->big_beton_shown = on_water ? 0 : 1;
	builder->big_beton_alpha = on_water ? 255 : 10;
	if (gGame) gGame->map_dirty = true;
}

void ShiftBuilder(const Received& in) {
	Vehicle* const builder = Builder(in);
	if (!builder) return;
	const int x = builder->posX + in.Field(1);
	const int y = builder->posY + in.Field(2);
	if (!in.Map().Contains(x, y)) {
		Refuse(in, "builder shifted off the map");
		return;
	}
	builder->posX = x;
	builder->posY = y;
	builder->build_override = 1;
}

void StartClearing(const Received& in) {
	Vehicle* const clearer = Builder(in);
	if (!clearer) return;
	const Building* const rubble = in.At(clearer->posY * in.Map().size + clearer->posX).base_building;
	if (!rubble || rubble->owner) {
		Refuse(in, "no rubble to clear");
		return;
	}
	const bool big = IsBigRubble(*rubble);
	if (big && !SquareFreeFor(in, *clearer, rubble->posX, rubble->posY)) {
		Refuse(in, "rubble square taken");
		return;
	}
	clearer->is_clearing = 1;
	clearer->clearing_rounds = rubble->dirt_value / 4 + 1;
	clearer->clear_big = big ? 1 : 0;
	if (gGame && gGame->selected_vehicle == clearer) {
		StopLoopEffect(gGame->unit_sound_channel);
		gGame->unit_sound_channel = clearer->PlayStatusSound();
	}
	if (!big) return;
	clearer->posX = clearer->bandx = rubble->posX;
	clearer->posY = clearer->bandy = rubble->posY;
	EnterSquare(in, *clearer, rubble->posX, rubble->posY);
}

void StoreUnit(const Received& in) {
	const int unit_offset = in.Field(2);
	const int carrier_offset = in.Field(3);
	// A carrier loads only its own side's units.
	const Vehicle* const unit = in.UnitAt(unit_offset, in.Flag(0));
	if (!unit || !MayOrder(in, unit->owner)) return;
	if (in.Flag(1)) {
		Building* const carrier = in.At(carrier_offset).top_building;
		if (carrier && MayOrder(in, carrier->owner)) carrier->StoreVehicle(unit_offset);
		return;
	}
	Vehicle* const carrier = in.UnitAt(carrier_offset, in.Flag(4));
	if (carrier && MayOrder(in, carrier->owner)) carrier->StoreVehicle(unit_offset);
}

/// Is the index one of the stored vehicles of the list (null: none stored).
bool HoldsStored(const PointerList<Vehicle>* stored, int index) {
	return stored && index >= 0 && index < stored->count;
}

void ActivateUnit(const Received& in) {
	const int index = in.Field(2);
	const int target = in.Field(3);
	const int carrier_offset = in.Field(4);
	if (in.Flag(0)) {
		Building* const carrier = in.At(carrier_offset).top_building;
		if (!carrier || !MayOrder(in, carrier->owner)) return;
		if (!HoldsStored(carrier->stored_vehicles, index)) return Refuse(in, "no stored vehicle of that index");
		Vehicle* const stored = carrier->stored_vehicles->Get(index);
		stored->data.hit_points = in.Field(5);
		stored->data.ammo = in.Field(6);
		carrier->ExitVehicleTo(index, target, true);
		return;
	}
	Vehicle* const carrier = in.UnitAt(carrier_offset, in.Flag(1));
	if (!carrier || !MayOrder(in, carrier->owner)) return;
	if (!HoldsStored(carrier->stored_vehicles, index)) return Refuse(in, "no stored vehicle of that index");
	carrier->ExitVehicleTo(index, target, true);
}

/// The top building of a work message, when the sender may order it.
Building* Worker(const Received& in) {
	Building* const building = in.At(in.Field(0)).top_building;
	if (!building || !MayOrder(in, building->owner)) return nullptr;
	return building;
}

void StartWork(const Received& in) {
	if (Building* const building = Worker(in)) building->StartWork(true);
}

void StopWork(const Received& in) {
	if (Building* const building = Worker(in)) building->StopWork(false, true);
}

void AddVehicle(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(0));
	if (!player || !MaySpeakFor(in, player)) return;
	in.engine.AddVehicle(in.Field(2), in.Field(3), &gVehicleTypes[size_t(in.Field(1))], player, false, true);
}

/// Repair (hit points) or reload (ammunition) of the unit a message names.
void SetSupplied(const Received& in, bool hit_points) {
	const int offset = in.Field(2);
	const int value = in.Field(3);
	UnitData* values = nullptr;
	const Player* owner = nullptr;
	Building* const building = in.Flag(0) ? in.At(offset).top_building : nullptr;
	Vehicle* const vehicle = in.Flag(0) ? nullptr : in.UnitAt(offset, in.Flag(1));
	if (building) {
		values = &building->data;
		owner = building->owner;
	} else if (vehicle) {
		values = &vehicle->data;
		owner = vehicle->owner;
	}
	if (!values || !MayOrder(in, owner)) return;
	(hit_points ? values->hit_points : values->ammo) = value;
	MarkDetails(vehicle, building);
}

void Repair(const Received& in) {
	SetSupplied(in, true);
}

void Reload(const Received& in) {
	SetSupplied(in, false);
}

void SetSentry(const Received& in) {
	Vehicle* const unit = in.UnitAt(in.Field(1), in.Flag(0));
	if (!unit || !MayOrder(in, unit->owner)) return;
	unit->wachpost = in.Flag(2) ? 1 : 0;
	unit->UpdateSentryLists();
}

void ClearMine(const Received& in) {
	Building* const mine = in.At(in.Field(0)).base_building;
	// Only a player's explosive mine is cleared: rubble, roads and platforms stay.
	if (!mine || !mine->owner || !mine->data.is_explosive_mine) return Refuse(in, "no mine to clear");
	if (!MayOrder(in, mine->owner)) return;
	if (gGame && gGame->selected_building == mine) {
		mine->DropSelection();
		gGame->selected_building = nullptr;
	}
	DeleteBuilding(mine, in.engine.map);
	if (gGame) gGame->map_dirty = true;
}

void UpgradeUnitData(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(0));
	if (!player || !MaySpeakFor(in, player) || !gGame) return;
	ApplyUpgradeUnitData(gGame->players, gGame->active_player, in.text);
}

void ResearchLevel(const Received& in) {
	Player* const player = PlayerNumbered(in.Field(0));
	if (!player || !MaySpeakFor(in, player) || IsLocal(player)) return;
	player->UpgradeResearchArea(ResearchArea(in.Field(1)));
}

void UpgradeBuilding(const Received& in) {
	Building* const building = in.At(in.Field(0)).top_building;
	if (!building || !building->owner || !building->typ) return;
	// A client that upgrades the host's building is refused; the local player's own
	// buildings are already current.
	if (!MayOrder(in, building->owner) || IsLocal(building->owner)) return;
	TakeUpgradedValues(building->data, building->owner->building_data[building->typ->nr]);
	building->GenerateName();
	MarkDetails(nullptr, building);
}

void CommandoDetected(const Received& in) {
	Vehicle* const commando = in.At(in.Field(0)).vehicle;
	if (!commando || !MayOrder(in, commando->owner)) return;
	commando->detected = 1;
	commando->detection_override = 1;
	const Player* const local = gGame ? gGame->active_player : nullptr;
	if (!local || !local->scan_map || !local->scan_map[in.Field(0)]) return;
	gGame->AddMessageAt(std::string(commando->data.name) + " " + gLanguagePack.Translate("Text~Comp~Detected"),
		commando->posX, commando->posY);
	PlayVoice(Random(2) == 0 ? gVoices.detected1 : gVoices.detected2);
}

void CommandoSuccess(const Received& in) {
	Vehicle* const commando = in.At(in.Field(1)).vehicle;
	if (!commando || !MayOrder(in, commando->owner)) return;
	ReceiveCommandoSuccess(*commando, in.At(in.Field(2)), in.Flag(0));
}

using Handler = void (*)(const Received&);

/// The handlers by type; null where the type changes nothing.
const Handler kHandlers[] = {
	nullptr, Chat, RequestMoveJob, MoveVehicle, AddMoveJob, NoPath, MoveJobFinished, RenameVehicle,
	MoveJobWaiting, RenamePlayer, ReceivePlayerTurnEnd, StopMoveJob, AddAttackJob, DestroyObject, ResumeMoveJob, AddSpeed,
	RenameBuilding, StartBuild, StopBuild, AddBuilding, StartBuildBig, ShiftBuilder, StartClearing, StoreUnit,
	ActivateUnit, StartWork, StopWork, AddVehicle, Repair, Reload, SetSentry, ClearMine, UpgradeUnitData,
	ResearchLevel, UpgradeBuilding, CommandoDetected, CommandoSuccess, ReceiveSyncRequest, ReceiveSyncPlayer,
	ReceiveSyncVehicle, ReceiveSyncBuilding, nullptr, ReceiveRoundDone, ReceivePing, ReceivePong,
	ReceivePlayerDefeated, ReceiveHostDefeated, ReceivePlayerTurn,
};

/// What a received message may name in this game: the map's fields, the type tables and
/// the players of the running game.
MessageLimits ReceivedMessageLimits(const GameMap* map) {
	MessageLimits limits;
	limits.map_size = map ? map->size : 0;
	limits.vehicle_types = int(gVehicleTypes.size());
	limits.building_types = int(gBuildingTypes.size());
	if (gGame)
		for (int i = 0; i < gGame->players.count; i++) limits.player_numbers.push_back(gGame->players.Get(i)->number);
	return limits;
}

}  // namespace

int SenderPlayerNumber(const Engine& engine, int sender) {
	if (sender < 0 || sender >= kMaxClients) return -1;
	return engine.sender_players[sender];
}

void Engine::HandleMessages() {
	if (!network) return;
	while (GameMessage* const message = network->TakeReceived()) {
		// Checked before anything reads it; a refused one is logged by the check. The
		// limits are taken anew for each message: an earlier one may have changed the game.
		ParsedMessage parsed;
		if (map && map->fields && ParseGameMessage(*message, ReceivedMessageLimits(map), &parsed)) {
			const std::string text(message->body.empty() ? std::string(message->text) : message->body);
			const bool from_client = network->is_host && message->sender != kSenderHost;
			const Player* const sender = from_client ? PlayerNumbered(SenderPlayerNumber(*this, message->sender)) : nullptr;
			const Received received{*this, parsed, text, from_client, sender};
			static_assert(sizeof kHandlers / sizeof kHandlers[0] == kLastGameMessage + 1, "a handler slot per type");
			if (kHandlers[parsed.type]) kHandlers[parsed.type](received);
		}
		delete message;
	}
}

StringList* Engine::SplitMessage(const std::string& text) {
	StringList* const fields = new StringList(20);
	for (const std::string& field : SplitFields(text)) fields->Add(field);
	return fields;
}
