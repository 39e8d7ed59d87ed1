/*
 * Puts units on the map, moves them between fields, renames them and takes them off again, and
 * runs the per-frame step that drives the jobs. A new unit is created by its owner, entered in a
 * field slot and, if it is a building, joined to a sub-base; removal undoes those links before the
 * object is deleted, since the owner's list, the sub-base and the field slots all hold plain
 * pointers to it. Moves change both fields under the lock, while surveys, reaction fire and mine
 * work follow after the unlock. On a host the same operations also send the change to the clients.
 */
#include "world/engine.h"

#include <cassert>
#include <cstring>

#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/effects.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/auto_survey.h"
#include "world/base.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

// The base a building belongs to: its own, else its owner's; null for rubble.
static Base* BaseOf(const Building* building) {
	if (building->base) return building->base;
	return building->owner ? building->owner->base : nullptr;
}

// Joins a new building to its owner's sub-bases.
static void JoinOwnerBase(Building* building) {
	Base* const base = BaseOf(building);
	if (base) base->AddBuilding(building);
}

// Takes a building out of its sub-base, so that no sub-base keeps a deleted member.
static void LeaveOwnerBase(Building* building) {
	Base* const base = BaseOf(building);
	if (base) base->RemoveBuilding(building);
	// A sub-base made outside every base still must not keep the deleted member.
	SubBase* const sub_base = building->sub_base;
	// The joining marker may only be compared, so it has to be ruled out before the member list is
	// read.
	if (!sub_base || sub_base == gJoiningSubBase) return;
	// Counting down keeps the remaining indexes valid when RemoveAt closes the gap.
	for (int i = sub_base->buildings.count - 1; i >= 0; i--) {
		if (sub_base->buildings[i] == building) sub_base->buildings.RemoveAt(i);
	}
	building->sub_base = nullptr;
}

// The host starts its synchronisation count at 0; a client and a game without a link get -1. The
// link is tested first because it may be null.
Engine::Engine(GameMap* map_, TcpLink* network_)
	: map(map_), active_move_jobs(new PointerList<MoveJob>()), network(network_), mutex(SDL_CreateMutex()),
	  attack_jobs(new PointerList<AttackJob>()), sync_number(network_ && network_->is_host ? 0 : -1) {
	SetAutoSurveyEngine(this);
}

Engine::~Engine() {
	// The head moves on before the job is deleted, because the link to the next job lies inside
	// it. The vehicle's pointer is cleared only if it names this very job, as the vehicle may
	// already follow another one.
	while (move_jobs) {
		MoveJob* const job = move_jobs;
		move_jobs = job->next;
		// The players and their vehicles outlive the engine.
		if (job->vehicle && job->vehicle->mjob == job) job->vehicle->mjob = nullptr;
		delete job;
	}
	delete active_move_jobs;
	// This works on the engine, so it has to run while the attack_jobs list still exists.
	DeleteAttackJobs(*this);
	delete attack_jobs;
	DeletePings();
	StopLog();
	if (mutex) SDL_DestroyMutex(mutex);
}

void Engine::Lock() {
	if (mutex) SDL_mutexP(mutex);
	// The depth changes only while the mutex is held: raised after taking it here, lowered before
	// giving it back in Unlock.
	lock_depth++;
}

void Engine::Unlock() {
	lock_depth--;
	if (mutex) SDL_mutexV(mutex);
}

void Engine::Run() {
	// Messages are handled in each frame and outside this function's lock, before the tick test,
	// so the job steps below already work on what the others sent.
	if (network) {
		network->StartReceivePass();
		HandleMessages();
	}
	if (!gTimer50ms) return;
	Lock();
	// Surveyors come first, so that a move job they start can take its first step in the same
	// tick.
	RunAutoSurveyJobs();
	StepMoveJobs();
	StepAttackJobs();
	Unlock();
}

void Engine::StepAttackJobs() {
	::StepAttackJobs(*this);
}

Vehicle* Engine::AddVehicle(int x, int y, VehicleType* type, Player* owner, bool init, bool received) {
	// Everything is checked before the owner creates the vehicle, so a refused call leaves no
	// half-placed unit behind.
	if (!type || !owner || !map || !map->fields || !map->Contains(x, y)) return nullptr;
	Vehicle* const vehicle = owner->AddVehicle(x, y, type);
	if (!vehicle) return nullptr;
	MapField& field = map->fields[y * map->size + x];
	// A reference to the slot itself, so that the assignment below writes into the field of the
	// right layer.
	Vehicle*& slot = vehicle->data.movement_kind == MOVEMENT_AIR ? field.plane : field.vehicle;
	// Callers hand over a free slot; a taken one keeps its unit (the new vehicle then stands
	// on no field), and a release build says so in the log.
	assert(!slot);
	if (slot) {
		LogWrite("A new vehicle finds its field taken: " + IntToString(x) + "," + IntToString(y), LOG_WARNING);
	} else {
		slot = vehicle;
	}
	if (!init) vehicle->fade_alpha = 10;
	if (vehicle->data.can_survey) vehicle->SurveyResources();
	if (!init) vehicle->TriggerReactionFire();
	// A unit that came as a message is not sent on, or it would be announced back to the others.
	// Units placed at the landing or from a save game are not announced here either.
	if (network && !init && !received) SendAddVehicle(network, owner->number, type->nr, x, y);
	return vehicle;
}

// The field keeps at most two base-layer buildings. With A lowest and B above it, adding C deletes
// A, moves B to base_building_under and puts C in base_building.
void Engine::PlaceBaseLayer(Building* building, int offset) {
	MapField& field = map->fields[offset];
	if (field.base_building) {
		// A third base-layer building has no slot left: the lowest one goes.
		if (field.base_building_under) DeleteBuilding(field.base_building_under, map);
		field.base_building_under = field.base_building;
	}
	field.base_building = building;
}

void Engine::PlaceTop(Building* building, int offset, bool big) {
	// The top-left field comes first, so a 1x1 building uses just that entry. On a map of size 10,
	// offset 23 gives 23, 24, 34 and 33.
	const int offsets[4] = {offset, offset + 1, offset + map->size + 1, offset + map->size};
	for (int i = 0; i < (big ? 4 : 1); i++) {
		MapField& field = map->fields[offsets[i]];
		// The deletion clears the old building from all its fields, so a 2x2 building replaced
		// here is not met again on the next field.
		if (field.top_building) DeleteBuilding(field.top_building, map);
		field.top_building = building;
		Building* const base = field.base_building;
		// Only a 1x1 walkable building leaves the road or mine under it in place. Other kinds of
		// base-layer building stay under any top building.
		const bool keeps_base = !big && building->data.is_walkable;
		if (base && !keeps_base && (base->data.is_road || base->data.is_explosive_mine)) DeleteBuilding(base, map);
	}
}

Building* Engine::AddBuilding(int x, int y, BuildingType* type, Player* owner, bool init) {
	if (!type || !owner || !map || !map->fields || !map->Contains(x, y)) return nullptr;
	const bool base_layer = type->data.is_base_layer != 0;
	const bool big = !base_layer && type->data.is_big;
	// The opposite corner decides: on a map of size 10 a 2x2 building at x = 9 would need column
	// 10. It is refused before the owner creates anything.
	if (big && !map->Contains(x + 1, y + 1)) {
		LogWrite("A 2x2 building does not fit on the map at " + IntToString(x) + "," + IntToString(y), LOG_WARNING);
		return nullptr;
	}
	Building* const building = owner->AddBuilding(x, y, type);
	if (!building) return nullptr;
	const int offset = y * map->size + x;
	if (base_layer) {
		PlaceBaseLayer(building, offset);
	} else {
		PlaceTop(building, offset, big);
	}
	if (!init) building->alpha = 10;
	// Joining waits until the building stands on the map and those it replaced have left their
	// sub-bases.
	JoinOwnerBase(building);
	// Only the host announces, and only buildings of its own active player that are not part of
	// the initial set-up.
	if (network && network->is_host && gGame && owner == gGame->active_player && !init) {
		SendAddBuilding(network, x, y, type->nr, owner->number);
	}
	return building;
}

// Clears every slot of the fields a building covers that names it; a base-layer building
// under it moves up.
static void ClearBuildingFromMap(const Building* building, GameMap* map) {
	// Big rubble covers a square just as a 2x2 building does; posX, posY is the top-left field in
	// both cases.
	const int span = building->data.is_big || building->big_dirt ? 2 : 1;
	for (int dy = 0; dy < span; dy++) {
		for (int dx = 0; dx < span; dx++) {
			const int x = building->posX + dx;
			const int y = building->posY + dy;
			if (!map->Contains(x, y)) continue;
			MapField& field = map->fields[y * map->size + x];
			if (field.top_building == building) field.top_building = nullptr;
			if (field.base_building_under == building) field.base_building_under = nullptr;
			// The lower slot was checked just before, so the building moving up cannot be the one
			// being removed. With B over A, removing B leaves A in base_building and the lower
			// slot empty.
			if (field.base_building == building) {
				field.base_building = field.base_building_under;
				field.base_building_under = nullptr;
			}
		}
	}
}

void DeleteBuilding(Building* building, GameMap* map) {
	if (!building) return;
	if (!map && gGame) map = gGame->map;
	// A building without an owner is rubble and hangs in the game's own list instead of a
	// player's.
	if (building->owner) building->owner->UnlinkBuilding(building);
	else if (gGame) gGame->UnlinkDirt(building);
	// The owner, the position and the size are still read here and in the map clearing, so the
	// delete has to come last.
	LeaveOwnerBase(building);
	if (map && map->fields) ClearBuildingFromMap(building, map);
	delete building;
}

// Clears the slots that hold the vehicle: the given field's, its own field's and, for a
// constructor of a 2x2 building or a clearer of 2x2 rubble, those of its square.
static void ClearVehicleFromMap(const Vehicle* vehicle, GameMap* map, int offset, bool air) {
	const bool square =
		(vehicle->is_building && vehicle->data.can_build == 2) || (vehicle->is_clearing && vehicle->clear_big);
	// A position off the map falls back to the given offset, so both indexes in the loop are
	// valid. They may be equal; the second pass then finds the slot already empty.
	const int own = map->Contains(vehicle->posX, vehicle->posY) ? vehicle->posY * map->size + vehicle->posX : offset;
	for (const int at : {offset, own}) {
		Vehicle*& slot = air ? map->fields[at].plane : map->fields[at].vehicle;
		if (slot == vehicle) slot = nullptr;
	}
	if (air || !square) return;
	for (int dy = 0; dy < 2; dy++) {
		for (int dx = 0; dx < 2; dx++) {
			// The square starts at bandx, bandy, which need not be the field the vehicle itself
			// stands on.
			if (!map->Contains(vehicle->bandx + dx, vehicle->bandy + dy)) continue;
			MapField& field = map->fields[(vehicle->bandy + dy) * map->size + vehicle->bandx + dx];
			if (field.vehicle == vehicle) field.vehicle = nullptr;
		}
	}
}

void Engine::DestroyVehicle(Vehicle* unit, int offset, bool air) {
	if (unit->selected) unit->DropSelection();
	if (gGame && gGame->selected_vehicle == unit) gGame->selected_vehicle = nullptr;
	// The job is marked finished and cut loose in both directions but not deleted, because it
	// still hangs in the engine's chain, which owns it.
	if (unit->mjob) {
		unit->mjob->MarkFinished();
		unit->mjob->vehicle = nullptr;
		unit->mjob = nullptr;
	}
	// Other jobs in the chain may name the vehicle too, not just its current one.
	ForgetVehicle(unit);
	Player* const owner = unit->owner;
	if (owner) owner->UnlinkVehicle(unit);
	static const int kSmall[3] = {FX_EXPLO_SMALL0, FX_EXPLO_SMALL1, FX_EXPLO_SMALL2};
	const int x = unit->posX;
	const int y = unit->posY;
	const int explosion = kSmall[Random(3)];
	if (gGame) gGame->AddEffect(explosion, x * kFieldPixels + 32, y * kFieldPixels + 32, 0);
	ClearVehicleFromMap(unit, map, offset, air);
	// A plane leaves the ground below as it is: no base-layer building is lost and no corpse or
	// rubble appears.
	if (!air) {
		MapField& field = map->fields[offset];
		Building* const base = field.base_building;
		// What the vehicle stood on (road, bridge, platform, mine) goes with it.
		if (base && base->owner) {
			if (base->selected) base->DropSelection();
			if (gGame && gGame->selected_building == base) gGame->selected_building = nullptr;
			DeleteBuilding(base, map);
		}
		if (unit->data.is_walker) {
			// The slot is read again after the deletion above, so a building that moved up from
			// below keeps rubble off the field. The rubble is worth half the cost, rounded down:
			// 25 gives 12.
			if (gGame) gGame->AddEffect(FX_CORPSE, x * kFieldPixels, y * kFieldPixels, 255);
		} else if (!field.base_building && gGame) {
			gGame->AddDirt(x, y, unit->data.Built_Costs / 2, false);
		}
	}
	// The scan is redone once the unit is out of the owner's list and off the map, so that it no
	// longer counts there.
	if (owner) owner->DoScan();
	delete unit;
	MarkStatusDirty();
}

void Engine::DestroyBuilding(Building* building, int offset) {
	if (building->selected) building->DropSelection();
	if (gGame && gGame->selected_building == building) gGame->selected_building = nullptr;
	const bool big = building->data.is_big != 0;
	const int x = building->posX;
	const int y = building->posY;
	if (big) {
		const int pick = Random(4);
		// Any pick other than 0 and 1 shows the third explosion, which therefore comes up more
		// often than the other two.
		const int effect = pick == 0 ? FX_EXPLO_BIG0 : pick == 1 ? FX_EXPLO_BIG1 : FX_EXPLO_BIG2;
		if (gGame) gGame->AddEffect(effect, x * kFieldPixels + 64, y * kFieldPixels + 64, 0);
	} else {
		static const int kSmall[3] = {FX_EXPLO_SMALL0, FX_EXPLO_SMALL1, FX_EXPLO_SMALL2};
		const int effect = kSmall[Random(3)];
		if (gGame) gGame->AddEffect(effect, x * kFieldPixels + 32, y * kFieldPixels + 32, 0);
	}
	// Whether it was the top building, its value and its owner are read now, since the deletion
	// clears the slot and frees the object.
	const bool was_top = map->fields[offset].top_building == building;
	const int value = building->data.Built_Costs / 2;
	Player* const owner = building->owner;
	DeleteBuilding(building, map);
	// The offset may be any of the four fields of a 2x2 building, so the rubble goes by the
	// building's own top-left position. A base-layer building that remains there keeps the rubble
	// away.
	if (!map->fields[y * map->size + x].base_building && gGame) gGame->AddDirt(x, y, value, was_top && big);
	if (owner) owner->DoScan();
	MarkStatusDirty();
}

void Engine::DestroyObject(int offset, bool air) {
	if (!map || !map->fields || offset < 0 || offset >= map->size * map->size) return;
	// The order goes out before the field is looked at, so it is sent even when nothing stands
	// there to destroy.
	if (network && network->is_host) SendDestroyObject(network, offset, air);
	MapField& field = map->fields[offset];
	Vehicle* const unit = air ? field.plane : field.vehicle;
	// On the ground a vehicle goes first, then the top building, then the base layer; one call
	// takes one of them, apart from what a destroyed vehicle stood on. For the air layer only the
	// plane counts.
	Building* const building = air ? nullptr : field.top_building ? field.top_building : field.base_building;
	if (unit) {
		DestroyVehicle(unit, offset, air);
	} else if (building && building->owner) {
		DestroyBuilding(building, offset);
	}
	if (gGame) gGame->minimap_dirty = true;
}

void Engine::DestroyBuildingOn(int offset) {
	if (!map || !map->fields || offset < 0 || offset >= map->size * map->size) return;
	const MapField& field = map->fields[offset];
	Building* const building = field.top_building ? field.top_building : field.base_building;
	if (!building || !building->owner) return;
	// Only what happens is announced: the clients take the same building.
	if (network && network->is_host) SendDestroyObject(network, offset, false, true);
	DestroyBuilding(building, offset);
	if (gGame) gGame->minimap_dirty = true;
}

void Engine::ReserveField(int x, int y, bool air) {
	if (!map || !map->fields || !map->Contains(x, y)) return;
	MapField& field = map->fields[y * map->size + x];
	if (air) {
		field.air_reserviert = 1;
	} else {
		field.reserviert = 1;
	}
}

void Engine::EndOvertakenStep(Vehicle* unit) {
	if (MoveJob* const job = unit->mjob) {
		job->MarkFinished();
		// The speed kept back in the job returns to the vehicle before the cost of the step the
		// host has completed is charged. Setting saved_speed to 0 stops it from being credited
		// twice.
		unit->data.speed += job->saved_speed;
		job->saved_speed = 0;
		if (job->waypoints && job->waypoints->next) unit->DecSpeed(job->waypoints->next->cost);
		unit->mjob = nullptr;
	}
	unit->moving = 0;
	unit->rotating = 0;
	unit->anim_frame = 0;
	if (unit->selected) MarkDetailsDirty();
	if (unit->owner) unit->owner->DoScan();
	MarkStatusDirty();
}

void Engine::AnnounceMove(Vehicle* unit, int x, int y, int x2, int y2, bool plane) {
	MoveJob* const job = unit->mjob;
	if (job && !job->suspended && job->waypoints && job->waypoints->next) job->CheckNextStep();
	// The step check may have taken the job from the unit, so mjob is read anew rather than
	// through the earlier pointer.
	if (!unit->mjob) {
		SendMoveVehicle(network, x, y, x2, y2, unit->data.movement_kind == MOVEMENT_AIR);
		return;
	}
	SendMoveVehicle(network, x, y, x2, y2, plane);
	const MoveJob* const current = unit->mjob;
	// The next leg is sent only after the finished step, and only if the route goes on. With size
	// 10, a leg from (3,2) to (4,2) goes out as offsets 23 and 24.
	if (current->finished || !current->waypoints || !current->waypoints->next) return;
	const Waypoint* const first = current->waypoints;
	SendMoveJobRoute(network, first->y * map->size + first->x, first->next->y * map->size + first->next->x,
		current->plane, MSG_ADD_MOVE_JOB);
}

void Engine::AfterArrival(Vehicle* unit, int x, int y, int x2, int y2) {
	if (unit->data.can_survey) unit->SurveyResources();
	unit->TriggerReactionFire();
	Player* const active = gGame ? gGame->active_player : nullptr;
	if (unit->owner == active) {
		if (unit->data.detects_mines) unit->DetectMines();
		// Laying comes before clearing when both are switched on. Laying ends by itself once the
		// cargo is used up, clearing once the hold is full.
		if (unit->data.can_lay_mines && unit->lay_mines) {
			unit->LayMine();
			if (unit->data.cargo <= 0) unit->lay_mines = 0;
		} else if (unit->data.can_lay_mines && unit->clear_mines) {
			unit->ClearMine();
			if (unit->data.cargo >= unit->data.max_cargo) unit->clear_mines = 0;
		}
		return;
	}
	if (!active || !active->scan_map || !unit->detected) return;
	const int from = y * map->size + x;
	const int to = y2 * map->size + x2;
	if (to >= active->map_size || from >= active->map_size) return;
	// The report is made only when the vehicle comes into view: the field it left is unseen and
	// the one it reached is seen. A vehicle moving within the scanned area is not reported again.
	if (!active->scan_map[to] || active->scan_map[from]) return;
	// A seen active player means a running game.
	gGame->AddMessageAt(unit->name + " " + gLanguagePack.Translate("Text~Comp~Detected"), x2, y2);
	PlayVoice(Random(2) == 0 ? gVoices.detected1 : gVoices.detected2);
}

void Engine::MoveVehicle(int x, int y, int x2, int y2, bool override, bool plane) {
	if (!map || !map->fields || !map->Contains(x, y) || !map->Contains(x2, y2)) return;
	MapField& from = map->fields[y * map->size + x];
	MapField& to = map->fields[y2 * map->size + x2];
	Vehicle*& target = plane ? to.plane : to.vehicle;
	unsigned char& reserved = plane ? to.air_reserviert : to.reserviert;
	// A normal step needs its target both empty and reserved beforehand through ReserveField; the
	// override skips both conditions.
	if (!override && (target || !reserved)) return;
	Vehicle*& source = plane ? from.plane : from.vehicle;
	Vehicle* const unit = source;
	// Even the host's word never puts two units on one slot.
	if (!unit || (target && target != unit)) return;
	Lock();
	// The source is emptied before the target is filled, so that a move onto the same field still
	// leaves the unit in its slot.
	source = nullptr;
	target = unit;
	reserved = 0;
	unit->posX = x2;
	unit->posY = y2;
	// This has to be tested before the offsets are zeroed, as they show that the client was still
	// animating the step.
	if (network && !network->is_host && (unit->offX != 0 || unit->offY != 0)) EndOvertakenStep(unit);
	unit->offX = 0;
	unit->offY = 0;
	Building* const base = to.base_building;
	const bool on_ground = unit->data.movement_kind != MOVEMENT_AIR;
	// Only a hostile mine goes off, and only under a ground or sea vehicle that cannot detect
	// mines itself. The job ends here, so the host's announcement below carries the step without a
	// further leg.
	if (on_ground && !unit->data.detects_mines && base && base->data.is_explosive_mine && base->owner != unit->owner) {
		base->DetonateMine();
		unit->moving = 0;
		unit->anim_frame = 0;
		if (unit->mjob) unit->mjob->MarkFinished();
		unit->mjob = nullptr;
		unit->mj_active = 0;
	}
	if (unit->detection_override) {
		unit->detected = 0;
		unit->detection_override = 0;
	}
	if (network && network->is_host) AnnounceMove(unit, x, y, x2, y2, plane);
	// The arrival work follows after this function's own lock is released; when the move comes
	// from a job step, Run still holds the recursive lock around it.
	Unlock();
	AfterArrival(unit, x, y, x2, y2);
}

void Engine::RenameVehicle(int x, int y, const std::string& name, bool received, bool plane) {
	if (!map || !map->fields || !map->Contains(x, y)) return;
	MapField& field = map->fields[y * map->size + x];
	Vehicle* const unit = plane ? field.plane : field.vehicle;
	if (!unit) return;
	unit->name = name;
	// A name that came from the link is not sent again, or the computers would keep passing it
	// back and forth.
	if (network && !received) SendRenameUnit(network, x, y, name, plane, MSG_RENAME_VEHICLE);
}

void Engine::RenameBuilding(int x, int y, const std::string& name, bool received, bool base_layer) {
	if (!map || !map->fields || !map->Contains(x, y)) return;
	MapField& field = map->fields[y * map->size + x];
	// Only the upper base-layer building can be renamed; one in base_building_under is out of
	// reach here.
	Building* const building = base_layer ? field.base_building : field.top_building;
	if (!building) return;
	building->name = name;
	if (network && !received) SendRenameUnit(network, x, y, name, base_layer, MSG_RENAME_BUILDING);
}
