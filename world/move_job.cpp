// A vehicle's trip along its path, and the engine's operations on move jobs.
#include "world/move_job.h"

#include <cstdlib>

#include "core/graphics_loader.h"
#include "core/settings.h"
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
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

// Drives a vehicle field by field along a computed path, and lets the engine create, step, resume
// and delete these trips. AddMoveJob puts a job on move_jobs, which keeps it until deletion, and
// normally on active_move_jobs, which StepMoveJobs walks. A tick first turns the vehicle, then
// checks and reserves the next field, then shifts the vehicle by pixels until it arrives and the
// front waypoint is dropped. Stops are only flagged, with finished or end_for_turn, and the
// following tick carries them out. The vehicle's mjob points back to its current job and must be
// cleared before that job is deleted.
MoveJob::MoveJob(GameMap* map_, int src_offset, int dest_offset, bool plane_) : map(map_), plane(plane_ ? 1 : 0) {
	// A missing map or field array gives a count of 0, so the range check below refuses every
	// offset before the map is used.
	const int field_count = map && map->fields ? map->size * map->size : 0;
	if (src_offset < 0 || src_offset >= field_count || dest_offset < 0 || dest_offset >= field_count) {
		finished = 1;
		return;
	}
	vehicle = plane ? map->fields[src_offset].plane : map->fields[src_offset].vehicle;
	if (!vehicle) {
		finished = 1;
		return;
	}
	// The earlier job is only marked here, because the engine's lists still point to it. Once mjob
	// names the new job, the old one's closing tick no longer passes the mjob test in EndTick and
	// cannot detach its successor.
	if (vehicle->mjob) vehicle->mjob->MarkFinished();
	vehicle->mjob = this;
	sea_unit = vehicle->data.movement_kind == MOVEMENT_SEA ? 1 : 0;
	// Offsets run row by row: on a map of size 16, offset 35 is column 3 of row 2.
	src_x = src_offset % map->size;
	src_y = src_offset / map->size;
	dest_x = dest_offset % map->size;
	dest_y = dest_offset / map->size;
	if (vehicle->wachpost) {
		if (vehicle->owner) vehicle->owner->RemoveSentryVehicle(vehicle);
		vehicle->wachpost = 0;
	}
	if (CalcPath()) {
		CalcNextDir();
		return;
	}
	finished = 1;
	// Surveyors that drive by themselves find no path often; only a player's own order is
	// answered aloud.
	const bool own_order = !vehicle->auto_job || vehicle->selected;
	if (vehicle->owner && gGame && vehicle->owner == gGame->active_player && own_order) {
		PlayVoice(Random(2) ? gVoices.no_path1 : gVoices.no_path2);
	}
}

MoveJob::~MoveJob() {
	FreeSearch();
	FreeWaypoints();
}

int MoveJob::VehicleOffset() const {
	return vehicle->posY * map->size + vehicle->posX;
}

// Numbers the eight neighbours row by row with y growing downwards: 0 to 2 for the row below, 3
// and 4 for left and right, 5 to 7 for the row above, and -1 for the same place. A target above
// and to the right gives 5 + 2 = 7. This is not the clockwise numbering that DoStep uses for
// next_dir.
int PathArrowDirection(const SDL_Rect& from, const SDL_Rect& to) {
	const int column = to.x < from.x ? 0 : to.x == from.x ? 1 : 2;
	if (to.y > from.y) return column;
	if (to.y == from.y) return column == 0 ? 3 : column == 2 ? 4 : -1;
	return 5 + column;
}

void PlayVehicleStopSound(Vehicle& vehicle, const GameMap& map) {
	// The running loop has to stop before its channel number is overwritten below, or nothing
	// could stop it later.
	if (gGame) StopLoopEffect(gGame->unit_sound_channel);
	const int offset = vehicle.posY * map.size + vehicle.posX;
	const bool on_water = vehicle.data.movement_kind != MOVEMENT_AIR && map.IsWater(offset, false);
	if (vehicle.typ) PlaySound(on_water ? vehicle.typ->stop_water : vehicle.typ->stop);
	if (gGame) gGame->unit_sound_channel = vehicle.PlayStatusSound();
}

void MoveJob::PlayStopSound() {
	PlayVehicleStopSound(*vehicle, *map);
}

void MoveJob::StartBuildingOnArrival() {
	vehicle->is_building = 1;
	vehicle->build_rounds = vehicle->build_round_start;
	vehicle->build_costs = vehicle->path_step_costs;
	TcpLink* const link = engine ? engine->network : nullptr;
	if (link) {
		SendStartBuild(link, VehicleOffset(), vehicle->building_typ, vehicle->build_rounds, vehicle->build_costs,
			vehicle->bandx, vehicle->bandy, MSG_START_BUILD);
	}
	if (vehicle->selected && gGame) {
		StopLoopEffect(gGame->unit_sound_channel);
		gGame->unit_sound_channel = vehicle->PlayStatusSound();
	}
}

// Closes a tick in one of two ways. A job that only ran out of speed stays attached to its vehicle
// and returns MOVE_TICK_WAITS; otherwise the vehicle is detached, if this is still its job, and
// MOVE_TICK_ENDED tells the caller to delete the job.
MoveJobTick MoveJob::EndTick(bool was_active, bool build) {
	suspended = 1;
	TcpLink* const link = engine ? engine->network : nullptr;
	const bool host = link && link->is_host;
	MoveJobTick outcome = MOVE_TICK_ENDED;
	if (end_for_turn && !finished && vehicle) {
		if (host) SendMoveJobRoute(link, VehicleOffset(), dest_y * map->size + dest_x, plane, MSG_MOVE_JOB_WAITING);
		// A network client leaves mj_active as it is; only the host or a game without a network
		// clears it here.
		if (host || !link) vehicle->mj_active = 0;
		outcome = MOVE_TICK_WAITS;
	} else if (vehicle && vehicle->mjob == this) {
		if (host) SendMoveJobControl(link, VehicleOffset(), plane, MSG_MOVE_JOB_FINISHED);
		if (host || !link) vehicle->mj_active = 0;
		vehicle->mjob = nullptr;
	}
	if (vehicle && vehicle->selected && was_active) PlayStopSound();
	// Building starts after the stop sound, so for a selected vehicle the status sound started
	// there is replaced by the one of the building state.
	if (vehicle && build) StartBuildingOnArrival();
	return outcome;
}

MoveJobTick MoveJob::Tick() {
	// Remembered before EndTick clears mj_active, since the stop sound is due only if the vehicle
	// was really under way.
	const bool was_active = vehicle && vehicle->mj_active;
	const bool build = build_on_arrival;
	if (!vehicle) finished = 1;
	if (finished || end_for_turn) return EndTick(was_active, build);
	// No pixel step is taken until the vehicle faces next_dir. A vehicle whose speed is 0 skips
	// the turn, so the job cannot hang here waiting for a rotation.
	if (next_dir != vehicle->dir && vehicle->data.speed != 0) {
		vehicle->rotating = 1;
		if (gTimer100ms) vehicle->RotateTo(next_dir);
		return MOVE_TICK_GOES_ON;
	}
	vehicle->rotating = 0;
	// The moving flag stays set from the check until arrival, so the entry check and the
	// reservation happen once per field and not on every pixel step.
	if (!vehicle->moving) {
		CheckNextStep();
		if (finished || !vehicle->moving) return MOVE_TICK_GOES_ON;
	}
	DoStep();
	if (gGame) gGame->map_dirty = true;
	return MOVE_TICK_GOES_ON;
}

// Decides at a field's edge whether the next field can be entered. The outcome is a reserved field
// with moving set, a wait for more speed, a new path around an obstacle, or the end of the job.
void MoveJob::CheckNextStep() {
	if (!vehicle || !waypoints || !waypoints->next) return;
	const bool fired = vehicle->TriggerReactionFire();
	const Waypoint* const next_point = waypoints->next;
	if (!fired && CanEnter(next_point->x, next_point->y)) {
		if (vehicle->data.speed < next_point->cost) {
			// The unused speed is set aside and handed back in ArriveAtField. With speed 2 and a
			// cost of 4, the 2 is saved, speed becomes 0, and the 2 is added again when the next
			// field is reached.
			saved_speed = vehicle->data.speed;
			vehicle->data.speed = 0;
			end_for_turn = 1;
			if (vehicle->selected) MarkDetailsDirty();
			return;
		}
		vehicle->moving = 1;
		if (!vehicle->mj_active) vehicle->StartMoveSound();
		vehicle->mj_active = 1;
		if (engine) {
			engine->ReserveField(next_point->x, next_point->y, plane);
		} else if (plane) {
			map->fields[next_point->y * map->size + next_point->x].air_reserviert = 1;
		} else {
			map->fields[next_point->y * map->size + next_point->x].reserviert = 1;
		}
		return;
	}
	// If the blocked field is the destination itself, a detour cannot help, so the job ends
	// without a new search. This test must come before FreeWaypoints, which releases the point
	// that next_point refers to.
	if (next_point->x == dest_x && next_point->y == dest_y) {
		finished = 1;
		return;
	}
	FreeWaypoints();
	// The new search has to start from where the vehicle stands now, not from where the trip
	// began.
	src_x = vehicle->posX;
	src_y = vehicle->posY;
	vehicle->moving = 0;
	vehicle->mj_active = 0;
	vehicle->anim_frame = 0;
	// Reaction fire ends the trip even when the field ahead is free.
	if (fired) {
		finished = 1;
		return;
	}
	vehicle->StartMoveSound();
	vehicle->mj_active = 1;
	// A new path is not entered at once: moving is still 0, so the next tick turns the vehicle if
	// needed and checks the new first step.
	if (CalcPath()) {
		CalcNextDir();
		return;
	}
	vehicle->mj_active = 0;
	vehicle->moving = 0;
	finished = 1;
}

// Returns the pixels to move in this tick. For walkers it also advances the animation, which runs
// through frames 0 to 12, so it must be called just once per step.
int MoveJob::PixelStep() {
	if (vehicle->data.is_walker) {
		vehicle->anim_frame++;
		if (vehicle->anim_frame > 12) vehicle->anim_frame = 0;
		return 8;
	}
	if (plane) return 32;
	if (sea_unit) return 16;
	// Ground speed depends on the field being entered, not the one being left: a road or bridge
	// there doubles the step from 16 to 32.
	const Waypoint* const next_point = waypoints->next;
	const Building* const base = map->fields[next_point->y * map->size + next_point->x].base_building;
	return base && (base->data.is_road || base->data.is_bridge) ? 32 : 16;
}

void MoveJob::MakeTracks(int step) {
	if (!gSettings.EnableMakeTracks || !vehicle->data.makes_tracks) return;
	const int here = VehicleOffset();
	if (map->IsWater(here, false)) return;
	const Waypoint* const next_point = waypoints->next;
	if (next_point && map->IsWater(next_point->y * map->size + next_point->x, true)) return;
	if (!gGame) return;
	const Player* const active = gGame->active_player;
	// The bound on map_size is tested before scan_map is read. Tracks of other players' vehicles
	// appear only on fields the active player currently scans.
	const bool seen = active && active->scan_map && here < active->map_size && active->scan_map[here];
	if (vehicle->owner != active && !seen) return;
	// Each row, chosen by direction, holds the x and y shift from the field's corner and the
	// number passed to AddEffect.
	static const int kStart[8][3] = {
		{0, -10, 0}, {0, 0, 1}, {10, 0, 2}, {0, 0, 3}, {0, 10, 0}, {0, 0, 1}, {-10, 0, 2}, {0, 0, 3}};
	// A third value of -1 means no track in mid-field, so only the diagonal directions 1, 3, 5 and
	// 7 leave one.
	static const int kMiddle[8][3] = {
		{0, 0, -1}, {26, -26, 1}, {0, 0, -1}, {26, 26, 3}, {0, 0, -1}, {-26, 26, 1}, {0, 0, -1}, {-26, -26, 3}};
	const int d = vehicle->dir & 7;
	const int x = vehicle->posX * kFieldPixels;
	const int y = vehicle->posY * kFieldPixels;
	if (vehicle->offX == 0 && vehicle->offY == 0) {
		gGame->AddEffect(FX_TRACKS, x + kStart[d][0], y + kStart[d][1], kStart[d][2]);
	}
	// Exactly two steps out from the field: with a step of 16 this holds once, at an offset of 32.
	const bool middle = std::abs(vehicle->offX) == 2 * step || std::abs(vehicle->offY) == 2 * step;
	if (middle && kMiddle[d][2] >= 0) gGame->AddEffect(FX_TRACKS, x + kMiddle[d][0], y + kMiddle[d][1], kMiddle[d][2]);
}

void MoveJob::DoStep() {
	if (!vehicle || !waypoints || !waypoints->next) return;
	const int step = PixelStep();
	// Tracks come before the shift, because the starting track is recognised by offsets that are
	// still zero.
	MakeTracks(step);
	// Directions run clockwise from 0, straight up. Direction 3 with a step of 16 adds 16 to both
	// offsets, so diagonal moves cover a field in as many ticks as straight ones.
	static const int kMoves[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
	vehicle->offX += kMoves[next_dir & 7][0] * step;
	vehicle->offY += kMoves[next_dir & 7][1] * step;
	if (std::abs(vehicle->offX) < kFieldPixels && std::abs(vehicle->offY) < kFieldPixels) return;
	ArriveAtField();
}

void MoveJob::ArriveAtField() {
	TcpLink* const link = engine ? engine->network : nullptr;
	// Saved speed is returned before the cost of the step is taken. The message goes out while
	// posX and posY still name the field being left, since the vehicle is moved further down.
	if (saved_speed != 0) {
		if (link && link->is_host) SendAddSpeed(link, VehicleOffset(), saved_speed, plane);
		vehicle->data.speed += saved_speed;
		saved_speed = 0;
	}
	vehicle->DecSpeed(waypoints->next->cost);
	vehicle->moving = 0;
	vehicle->anim_frame = 0;
	// The front waypoint is the field just left; dropping it makes the front one the field the
	// vehicle now stands on.
	Waypoint* const left = waypoints;
	waypoints = waypoints->next;
	delete left;
	Vehicle* const unit = vehicle;
	// A received job does not change the vehicle's position or offsets here; only a job started on
	// this computer does.
	if (!received) {
		unit->offX = 0;
		unit->offY = 0;
		if (engine) engine->MoveVehicle(unit->posX, unit->posY, waypoints->x, waypoints->y, false, plane);
	}
	if (unit->owner) unit->owner->DoScan();
	if (gGame) gGame->minimap_dirty = true;
	MarkStatusDirty();
	if (!waypoints->next) {
		FreeWaypoints();
		finished = 1;
		return;
	}
	// The host's move may already have prepared the next step and kept the points back.
	if (end_for_turn) return;
	// Too little speed for the next field stops the trip already on arrival, with the rest saved
	// as in CheckNextStep. The next direction is left open; ResumeMoveJobs calculates it when the
	// trip goes on.
	if (waypoints->next->cost > unit->data.speed) {
		saved_speed = unit->data.speed;
		unit->data.speed = 0;
		if (unit->selected) MarkDetailsDirty();
		end_for_turn = 1;
		return;
	}
	CalcNextDir();
}

// The building type of an index that may have come from another computer; null outside
// the table.
static BuildingType* BuildingTypeAt(int index) {
	if (index < 0 || index >= gBuildingTypeCount || index >= int(gBuildingTypes.size())) return nullptr;
	return &gBuildingTypes[size_t(index)];
}

// Clears the vehicle slots of a 2x2 square that hold the vehicle, except its own field.
static void ClearSquareSlots(GameMap* map, Vehicle* vehicle, int x, int y) {
	for (int dy = 0; dy < 2; dy++) {
		for (int dx = 0; dx < 2; dx++) {
			// A square at the map's edge may reach outside the field array.
			if (!map->Contains(x + dx, y + dy)) continue;
			if (x + dx == vehicle->posX && y + dy == vehicle->posY) continue;
			MapField& field = map->fields[(y + dy) * map->size + x + dx];
			// Another vehicle may already stand in the slot and must keep it.
			if (field.vehicle == vehicle) field.vehicle = nullptr;
		}
	}
}

// A constructor drives off its site: a finished building is placed (by the computer that
// owns the vehicle, or the host); an unfinished one is given up.
static void LeaveBuildingSite(Engine& engine, Vehicle* vehicle) {
	vehicle->is_building = 0;
	vehicle->build_override = 0;
	TcpLink* const link = engine.network;
	// This runs ahead of the network test, so the square is cleared on each computer that gets
	// here, not just on the one that places the building.
	if (vehicle->data.can_build == 2) ClearSquareSlots(engine.map, vehicle, vehicle->bandx, vehicle->bandy);
	const Player* const active = gGame ? gGame->active_player : nullptr;
	if (link && !link->is_host && vehicle->owner != active) return;
	BuildingType* const type = BuildingTypeAt(vehicle->building_typ);
	if (!type || vehicle->build_rounds != 0) return;
	if (vehicle->data.can_build == 2) {
		engine.AddBuilding(vehicle->bandx, vehicle->bandy, type, vehicle->owner, false);
	} else {
		// A small building goes on the vehicle's own field, so this must run before the vehicle
		// has moved.
		engine.AddBuilding(vehicle->posX, vehicle->posY, type, vehicle->owner, false);
	}
}

// A vehicle drives off the rubble it cleared and takes its metal along.
static void LeaveClearedRubble(Engine& engine, Vehicle* vehicle) {
	vehicle->is_clearing = 0;
	vehicle->build_override = 0;
	if (vehicle->clear_big) ClearSquareSlots(engine.map, vehicle, vehicle->bandx, vehicle->bandy);
	// The site is left either way, but the metal is taken only when no clearing rounds remain.
	if (vehicle->clearing_rounds != 0) return;
	Building* const rubble = engine.map->fields[vehicle->posY * engine.map->size + vehicle->posX].base_building;
	if (!rubble || rubble->owner) return;
	// Metal beyond the hold's capacity is lost: cargo 35 plus 10 with a maximum of 40 gives 40.
	// The value is read before RemoveDirt is handed the rubble.
	vehicle->data.cargo = Min(vehicle->data.cargo + rubble->dirt_value, vehicle->data.max_cargo);
	if (vehicle->selected) MarkDetailsDirty();
	if (gGame) gGame->RemoveDirt(rubble);
}

// Starts a trip. On a network client an order that was not received is only sent to the host as a
// request, and the result is null, so callers must not count on getting a job.
MoveJob* Engine::AddMoveJob(int src_offset, int dest_offset, bool received, bool plane, bool suspended) {
	if (network && !network->is_host && !received) {
		SendMoveJobRoute(network, src_offset, dest_offset, plane, MSG_REQUEST_MOVE_JOB);
		return nullptr;
	}
	MoveJob* const job = new MoveJob(map, src_offset, dest_offset, plane);
	job->engine = this;
	job->received = received ? 1 : 0;
	Lock();
	// Even a job that failed in its constructor is linked, so that RemoveFinishedMoveJobs can free
	// it.
	job->next = move_jobs;
	move_jobs = job;
	Unlock();
	// A finished job may have no vehicle, so it has to leave before the vehicle is used below.
	if (job->finished) return job;
	if (suspended) {
		job->suspended = 1;
	} else {
		ActivateMoveJob(job);
	}
	Vehicle* const vehicle = job->vehicle;
	if (vehicle->TriggerReactionFire()) {
		job->finished = 1;
		return job;
	}
	if (vehicle->is_building) {
		LeaveBuildingSite(*this, vehicle);
	} else if (vehicle->is_clearing) {
		LeaveClearedRubble(*this, vehicle);
	}
	if (network && network->is_host && job->waypoints && job->waypoints->next) {
		const Waypoint* const first = job->waypoints;
		// Only the first step is sent, from the front waypoint to the one after it, not the whole
		// route.
		SendMoveJobRoute(network, first->y * map->size + first->x, first->next->y * map->size + first->next->x, plane,
			MSG_ADD_MOVE_JOB);
	}
	const bool at_path_end = vehicle->bandx == vehicle->posX && vehicle->bandy == vehicle->posY;
	// Building on arrival is limited to received jobs of vehicles with can_build 1 that are still
	// short of the path's end and carry enough for another step's costs.
	if (received && vehicle->build_path && vehicle->data.can_build == 1 && !at_path_end && !job->finished &&
		vehicle->data.cargo >= vehicle->path_step_costs) {
		job->build_on_arrival = 1;
	}
	return job;
}

// True when the job is on the list of stepped jobs.
static bool IsListed(const PointerList<MoveJob>& jobs, const MoveJob* job) {
	for (int i = 0; i < jobs.count; i++) {
		if (jobs.Get(i) == job) return true;
	}
	return false;
}

void Engine::ActivateMoveJob(MoveJob* job) {
	if (!job) return;
	Lock();
	// A job listed twice would be stepped twice in each pass and move at double pace.
	if (!IsListed(*active_move_jobs, job)) active_move_jobs->Add(job);
	job->suspended = 0;
	Unlock();
}

bool Engine::HasActiveMoveJobs() const {
	return active_move_jobs->count > 0;
}

// Continues the active player's waiting trips and tells whether there were any. The host or a game
// without a network puts the jobs back on the stepped list itself; a client mostly has to ask the
// host.
bool Engine::ResumeMoveJobs() {
	Player* const active = gGame ? gGame->active_player : nullptr;
	if (!active) return false;
	bool resumed = false;
	const bool client = network && !network->is_host;
	for (Vehicle* vehicle = active->vehicles; vehicle; vehicle = vehicle->next) {
		MoveJob* const job = vehicle->mjob;
		if (!job || vehicle->data.speed == 0) continue;
		if (!client) {
			job->CalcNextDir();
			ActivateMoveJob(job);
			resumed = true;
			continue;
		}
		if (vehicle->mj_active || vehicle->moving || job->finished) continue;
		if (job->suspended && vehicle->data.speed > 0) {
			job->suspended = 0;
			resumed = true;
		} else if (!job->suspended && job->waypoints && job->waypoints->next) {
			// The client gives up its own copy, leaving it for RemoveFinishedMoveJobs to delete,
			// and asks the host to carry on.
			job->finished = 1;
			vehicle->mjob = nullptr;
			vehicle->mj_active = 0;
			SendMoveJobControl(network, vehicle->posY * map->size + vehicle->posX,
				vehicle->data.movement_kind == MOVEMENT_AIR, MSG_RESUME_MOVE_JOB);
			resumed = true;
		}
	}
	return resumed;
}

// Unhooks the job from both lists and from its vehicle before freeing it, so that no pointer to it
// stays behind in them. The vehicle is detached only if it has not been given a newer job.
void Engine::DeleteMoveJob(MoveJob* job) {
	for (MoveJob** link = &move_jobs; *link; link = &(*link)->next) {
		if (*link != job) continue;
		*link = job->next;
		break;
	}
	for (int i = active_move_jobs->count - 1; i >= 0; i--) {
		if (active_move_jobs->Get(i) == job) active_move_jobs->RemoveAt(i);
	}
	if (job->vehicle && job->vehicle->mjob == job) job->vehicle->mjob = nullptr;
	delete job;
}

void Engine::RemoveFinishedMoveJobs() {
	Lock();
	MoveJob* job = move_jobs;
	while (job) {
		// Read first, because the job and its next pointer may be gone after the deletion.
		MoveJob* const following = job->next;
		if (job->finished) {
			// A job that ended on the last tick before the round ended is still stepped: its
			// closing tick runs here, so the other computers hear of the end and a constructor
			// on a build path still starts its site.
			if (IsListed(*active_move_jobs, job)) job->Tick();
			DeleteMoveJob(job);
		}
		job = following;
	}
	Unlock();
}

// Cuts a vehicle off from all its jobs, including replaced ones that still point to it. Nothing is
// deleted here, so the lists stay intact; Tick copes with a null vehicle and ends the job.
void Engine::ForgetVehicle(const Vehicle* vehicle) {
	for (MoveJob* job = move_jobs; job; job = job->next) {
		if (job->vehicle != vehicle) continue;
		job->vehicle = nullptr;
		job->finished = 1;
	}
}

void Engine::StepMoveJobs() {
	int i = 0;
	while (i < active_move_jobs->count) {
		MoveJob* const job = active_move_jobs->Get(i);
		const MoveJobTick outcome = job->Tick();
		if (outcome == MOVE_TICK_GOES_ON) {
			i++;
			continue;
		}
		// The job leaves the list where it stands now, so the next one is not skipped.
		for (int k = active_move_jobs->count - 1; k >= 0; k--) {
			if (active_move_jobs->Get(k) == job) active_move_jobs->RemoveAt(k);
		}
		// A waiting job leaves only the stepped list. It stays on move_jobs and attached to its
		// vehicle, where ResumeMoveJobs finds it.
		if (outcome == MOVE_TICK_ENDED) DeleteMoveJob(job);
	}
}
