// The automatic surveyors' jobs, their table and their choice of the next field.
#include "world/auto_survey.h"

#include <cmath>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/utilities.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

AutoSurveyJob** gAutoSurveyJobs = nullptr;
int gAutoSurveyJobCount = 0;
Engine* gAutoSurveyEngine = nullptr;

// Idle ticks counted before a decision: a waiting surveyor decides on every 12th tick.
static const int kIdleTicks = 10;
// A start point farther than this from the vehicle is drawn toward it.
static const double kStartPointReach = 19.0;

// Replaces the table by a copy with room for exactly count entries (the first keep ones
// copied); an empty table is no array at all.
static void ResizeTable(int count, int keep) {
	AutoSurveyJob** const table = count > 0 ? new AutoSurveyJob*[count] : nullptr;
	for (int i = 0; i < keep && i < count; i++) table[i] = gAutoSurveyJobs[i];
	delete[] gAutoSurveyJobs;
	gAutoSurveyJobs = table;
	gAutoSurveyJobCount = count;
}

// The job's entry, searched by pointer: a job of an older game is in no table, and its
// own index may be stale then.
static int FindJob(const AutoSurveyJob* job) {
	for (int i = 0; i < gAutoSurveyJobCount; i++) {
		if (gAutoSurveyJobs[i] == job) return i;
	}
	return -1;
}

// Takes the entry out, moving every later one up and renumbering it.
static void RemoveEntry(int entry) {
	for (int i = entry; i + 1 < gAutoSurveyJobCount; i++) {
		gAutoSurveyJobs[i] = gAutoSurveyJobs[i + 1];
		gAutoSurveyJobs[i]->index = i;
	}
	ResizeTable(gAutoSurveyJobCount - 1, gAutoSurveyJobCount - 1);
}

AutoSurveyJob::AutoSurveyJob(Vehicle* vehicle_) : vehicle(vehicle_) {
	index = gAutoSurveyJobCount;
	ResizeTable(gAutoSurveyJobCount + 1, gAutoSurveyJobCount);
	gAutoSurveyJobs[index] = this;
	// Jobs made together decide on different ticks.
	counter = index % 10;
	if (!vehicle) return;
	start_x = vehicle->posX;
	start_y = vehicle->posY;
	vehicle->auto_job = this;
}

AutoSurveyJob::~AutoSurveyJob() {
	const int entry = FindJob(this);
	if (entry >= 0) RemoveEntry(entry);
	if (vehicle && vehicle->auto_job == this) vehicle->auto_job = nullptr;
}

bool AutoSurveyJob::Ready() const {
	return vehicle && vehicle->owner && Map();
}

GameMap* AutoSurveyJob::Map() const {
	GameMap* const map = gAutoSurveyEngine ? gAutoSurveyEngine->map : nullptr;
	return map && map->fields && map->terrain ? map : nullptr;
}

void AutoSurveyJob::DoStep() {
	// A loaded surveyor is on no field but keeps the one it was loaded from: a move job from
	// there would drive whatever stands there now, its carrier too. It waits to be unloaded.
	if (!Ready() || vehicle->loaded) return;
	MoveJob* const job = vehicle->mjob;
	if (!job || job->finished) {
		// The job asked for is over; forgetting it keeps a later job at the same address
		// from passing for it.
		last_move_job = nullptr;
		if (counter <= kIdleTicks) {
			counter++;
			return;
		}
		UpdateStartPoint();
		ChooseMove();
		counter = 0;
		return;
	}
	const bool has_points = vehicle->data.speed > 0;
	if (job != last_move_job) {
		if (!job->suspended && has_points) user_moved = 1;
		last_move_job = nullptr;
	}
	if (job->suspended && has_points) {
		gAutoSurveyEngine->ActivateMoveJob(job);
		counter = index % 10;
	}
}

void AutoSurveyJob::UpdateStartPoint() {
	if (!vehicle) return;
	if (user_moved) {
		start_x = vehicle->posX;
		start_y = vehicle->posY;
		user_moved = 0;
		return;
	}
	const double dx = double(vehicle->posX) - start_x;
	const double dy = double(vehicle->posY) - start_y;
	if (std::sqrt(dx * dx + dy * dy) <= kStartPointReach) return;
	start_x = int(vehicle->posX + (start_x - vehicle->posX) * 7.0 / 19.0);
	start_y = int(vehicle->posY + (start_y - vehicle->posY) * 7.0 / 19.0);
}

bool AutoSurveyJob::IsPassable(int x, int y) const {
	const GameMap* const map = Map();
	if (!vehicle || !map || !map->Contains(x, y)) return false;
	const int offset = y * map->size + x;
	const TerrainType* const terrain = map->TerrainAt(offset);
	if (!terrain || terrain->blocked) return false;
	const MapField& field = map->fields[offset];
	if (field.reserviert || field.vehicle) return false;
	if (field.top_building && !field.top_building->data.is_walkable) return false;
	const Building* const base = field.base_building;
	return !(base && base->data.is_explosive_mine && base->owner != vehicle->owner);
}

bool AutoSurveyJob::Surveyed(int x, int y) const {
	const Player* const owner = vehicle->owner;
	const GameMap* const map = Map();
	if (!map || !map->Contains(x, y) || !owner->resource_map || owner->map_edge != map->size) return false;
	const int offset = y * map->size + x;
	return offset < owner->map_size && owner->resource_map[offset] != 0;
}

float AutoSurveyJob::Crowding(int x, int y) const {
	float sum = 0.0f;
	for (int i = 0; i < gAutoSurveyJobCount; i++) {
		const AutoSurveyJob* const other = gAutoSurveyJobs[i];
		if (other == this || !other->vehicle || other->vehicle->owner != vehicle->owner) continue;
		const float dx = float(x - other->vehicle->posX);
		const float dy = float(y - other->vehicle->posY);
		// A surveyor above the field itself (a plane) pushes as hard as one beside it.
		const float square = dx * dx + dy * dy;
		sum += 1.0f / (square < 1.0f ? 1.0f : square);
	}
	return sum;
}

float AutoSurveyJob::ScoreField(int x, int y) const {
	if (!Ready() || !IsPassable(x, y)) return kNoSurveyScore;
	const GameMap* const map = Map();
	int unsurveyed = 0;
	for (int ny = y - 1; ny <= y + 1; ny++) {
		for (int nx = x - 1; nx <= x + 1; nx++) {
			if ((nx != x || ny != y) && map->Contains(nx, ny) && !Surveyed(nx, ny)) unsurveyed++;
		}
	}
	if (unsurveyed == 0) return kNoSurveyScore;
	float gain = float(unsurveyed);
	// A diagonal step costs as much as two straight ones.
	if (x != vehicle->posX && y != vehicle->posY) gain /= 2.0f;
	const float sx = float(x - start_x);
	const float sy = float(y - start_y);
	const float score = gain - 1.49f * std::sqrt(sx * sx + sy * sy) - 9.0f * Crowding(x, y);
	return score < kNoSurveyScore ? kNoSurveyScore : score;
}

void AutoSurveyJob::ChooseMove() {
	if (!Ready()) return;
	float best = kNoSurveyScore;
	int best_x = 0;
	int best_y = 0;
	for (int x = vehicle->posX - 1; x <= vehicle->posX + 1; x++) {
		for (int y = vehicle->posY - 1; y <= vehicle->posY + 1; y++) {
			if (x == vehicle->posX && y == vehicle->posY) continue;
			const float score = ScoreField(x, y);
			if (score <= best) continue;
			best = score;
			best_x = x;
			best_y = y;
		}
	}
	if (best == kNoSurveyScore) {
		SearchMap();
		return;
	}
	DriveTo(best_x, best_y);
}

void AutoSurveyJob::SearchMap() {
	if (!Ready()) return;
	const GameMap* const map = Map();
	bool found = false;
	float best = 0.0f;
	int best_x = 0;
	int best_y = 0;
	for (int x = 0; x < map->size; x++) {
		for (int y = 0; y < map->size; y++) {
			if (Surveyed(x, y) || !IsPassable(x, y)) continue;
			const float sx = float(x - start_x);
			const float sy = float(y - start_y);
			const float vx = float(x - vehicle->posX);
			const float vy = float(y - vehicle->posY);
			const float cost =
				std::sqrt(sx * sx + sy * sy) + std::sqrt(vx * vx + vy * vy) * 3.0f + 100.0f * Crowding(x, y);
			if (found && cost >= best) continue;
			found = true;
			best = cost;
			best_x = x;
			best_y = y;
		}
	}
	if (found) DriveTo(best_x, best_y);
}

void AutoSurveyJob::DriveTo(int x, int y) {
	const GameMap* const map = Map();
	const int from = vehicle->posY * map->size + vehicle->posX;
	// The engine takes the unit of the field's ground slot: anything but this vehicle there
	// (a carrier, or a surveyor that flies) must not be driven.
	if (!map->Contains(vehicle->posX, vehicle->posY) || map->fields[from].vehicle != vehicle) {
		LogWrite("Automatic surveyor not on its field: " + IntToString(vehicle->posX) + "," +
				IntToString(vehicle->posY), LOG_DEBUG);
		return;
	}
	last_move_job = gAutoSurveyEngine->AddMoveJob(from, y * map->size + x, false, false, false);
}

void SetAutoSurveyEngine(Engine* engine) {
	gAutoSurveyEngine = engine;
	ResizeTable(0, 0);
}

void RunAutoSurveyJobs() {
	int i = 0;
	while (i < gAutoSurveyJobCount) {
		AutoSurveyJob* const job = gAutoSurveyJobs[i];
		job->DoStep();
		// A step that deleted a job moved the later ones up: the entry at i is then the next.
		if (i < gAutoSurveyJobCount && gAutoSurveyJobs[i] == job) i++;
	}
}

void EndAutoSurveyJob(Vehicle* vehicle) {
	if (!vehicle) return;
	AutoSurveyJob* const job = vehicle->auto_job;
	vehicle->auto_job = nullptr;
	delete job;
}
