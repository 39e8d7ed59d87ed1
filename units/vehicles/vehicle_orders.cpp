// The rules behind the vehicle command menu: which orders a vehicle's abilities and state
// allow, and the orders that stop a job or start clearing rubble.
#include "units/vehicles/vehicle.h"

#include "core/sound.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/rubble.h"

namespace {

/// The link of a network game, null otherwise.
TcpLink* Link() {
	return gGame && gGame->engine ? gGame->engine->network : nullptr;
}

/// The running game's map with fields, null outside a game.
GameMap* Map() {
	return gGame && gGame->map && gGame->map->fields ? gGame->map : nullptr;
}

/// The field at x, y of the map, null off it.
MapField* FieldAt(GameMap* map, int x, int y) {
	if (!map || !map->Contains(x, y)) return nullptr;
	return &map->fields[y * map->size + x];
}

/// Sends a message whose only field is the vehicle's offset.
void SendOffsetMessage(int type, int offset) {
	TcpLink* const link = Link();
	if (link) link->SendData(type, JoinFields({offset}).c_str());
}

/// The rubble of the vehicle's field, null when its base layer holds none.
Building* RubbleUnder(const Vehicle& vehicle) {
	MapField* const field = FieldAt(Map(), vehicle.posX, vehicle.posY);
	Building* const base = field ? field->base_building : nullptr;
	return base && !base->owner ? base : nullptr;
}

/// The three fields of a 2x2 square besides its top-left one, clockwise.
const int kSquareRest[3][2] = {{1, 0}, {1, 1}, {0, 1}};

/// Restarts the selected vehicle's loop for its new state.
void RestartStateSound(Vehicle& vehicle) {
	if (!gGame || gGame->selected_vehicle != &vehicle) return;
	StopLoopEffect(gGame->unit_sound_channel);
	gGame->unit_sound_channel = vehicle.PlayStatusSound();
}

}  // namespace

std::vector<UnitCommand> Vehicle::GetMenuEntries() const {
	std::vector<UnitCommand> entries;
	const int store = data.store_kind;
	if (data.attack_kind != 0 && data.shots != 0) entries.push_back(CmdAttack);
	if (data.can_build != 0 && !is_building) entries.push_back(CmdBuild);
	if (store >= 1 && store <= 3 && !is_building && !is_clearing) entries.push_back(CmdTransfer);
	if (data.can_survey) entries.push_back(CmdAuto);
	if (mjob || (is_building && build_rounds != 0) || (is_clearing && clearing_rounds != 0)) entries.push_back(CmdStop);
	if (data.can_clear && RubbleUnder(*this) && !is_clearing) entries.push_back(CmdClear);
	if (wachpost || data.attack_kind != 0) entries.push_back(CmdSentry);
	if (store == 4 || store == 5) {
		entries.push_back(CmdActivate);
		entries.push_back(CmdLoad);
	}
	if (data.can_reload && data.cargo > 1) entries.push_back(CmdReload);
	if (data.can_repair && data.cargo > 1) entries.push_back(CmdRepair);
	if (data.can_lay_mines && data.cargo > 0) entries.push_back(CmdLayMines);
	if (data.can_lay_mines && data.cargo < data.max_cargo) entries.push_back(CmdClearMines);
	if (data.is_commando && data.shots != 0) {
		entries.push_back(CmdDisable);
		entries.push_back(CmdSteal);
	}
	entries.push_back(CmdHelp);
	entries.push_back(CmdDone);
	return entries;
}

int Vehicle::GetMenuSize() const {
	return int(GetMenuEntries().size());
}

void LeaveBigSquare(Vehicle& vehicle, GameMap& map, bool building_site) {
	// A builder leaves its whole site for the field it started from; a clearer stays on
	// the rubble's top-left field.
	if (building_site) {
		if (MapField* const corner = FieldAt(&map, vehicle.bandx, vehicle.bandy)) {
			if (corner->vehicle == &vehicle) corner->vehicle = nullptr;
		}
	}
	for (const auto& step : kSquareRest) {
		MapField* const field = FieldAt(&map, vehicle.bandx + step[0], vehicle.bandy + step[1]);
		if (field && field->vehicle == &vehicle) field->vehicle = nullptr;
	}
	if (!building_site) return;
	const int saved = vehicle.build_big_saved_pos;
	if (saved < 0 || saved >= map.size * map.size) return;
	// Two units never share a slot: a builder whose start field was taken meanwhile stays.
	Vehicle*& slot = map.fields[saved].vehicle;
	if (slot && slot != &vehicle) {
		if (MapField* const corner = FieldAt(&map, vehicle.bandx, vehicle.bandy)) corner->vehicle = &vehicle;
		return;
	}
	slot = &vehicle;
	vehicle.posX = saved % map.size;
	vehicle.posY = saved / map.size;
}

void Vehicle::StopOrder() {
	GameMap* const map = Map();
	const int offset = map ? posY * map->size + posX : 0;
	if (mjob) {
		mjob->MarkFinished();
		mjob = nullptr;
		mj_active = 0;
		TcpLink* const link = Link();
		if (link && !link->is_host) SendMoveJobControl(link, offset, data.movement_kind == MOVEMENT_AIR, MSG_STOP_MOVE_JOB);
		return;
	}
	if (is_building && build_rounds != 0) {
		is_building = 0;
		build_path = 0;
		SendOffsetMessage(MSG_STOP_BUILD, offset);
		if (data.can_build == 2 && map) LeaveBigSquare(*this, *map, true);
		RestartStateSound(*this);
		return;
	}
	if (is_clearing && clearing_rounds != 0) {
		is_clearing = 0;
		SendOffsetMessage(MSG_STOP_BUILD, offset);
		if (clear_big && map) LeaveBigSquare(*this, *map, false);
		RestartStateSound(*this);
	}
}

bool Vehicle::StartClearing() {
	GameMap* const map = Map();
	Building* const rubble = RubbleUnder(*this);
	if (!map || !rubble) return false;
	if (IsBigRubble(*rubble)) {
		// The clearer takes all four fields of the square: another unit on one of them
		// would lose its place on the map, so the order is refused.
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) {
				MapField* const field = FieldAt(map, rubble->posX + dx, rubble->posY + dy);
				if (!field || (field->vehicle && field->vehicle != this)) return false;
			}
		}
		if (MapField* const own = FieldAt(map, posX, posY)) {
			if (own->vehicle == this) own->vehicle = nullptr;
		}
		posX = rubble->posX;
		posY = rubble->posY;
		bandx = posX;
		bandy = posY;
		for (int dy = 0; dy < 2; dy++) {
			for (int dx = 0; dx < 2; dx++) FieldAt(map, posX + dx, posY + dy)->vehicle = this;
		}
	}
	is_clearing = 1;
	clearing_rounds = rubble->dirt_value / 4 + 1;
	clear_big = IsBigRubble(*rubble);
	RestartStateSound(*this);
	SendOffsetMessage(MSG_START_CLEARING, posY * map->size + posX);
	return true;
}
