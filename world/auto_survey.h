#pragma once
// Automatic surveyors. A vehicle that can survey may be set to drive by itself: whenever
// it stands idle, its job picks the neighbour field that uncovers the most unsurveyed
// fields, stays near the place where it was set to work, keeps away from its owner's other
// surveyors, and asks the engine for a move job there; when no neighbour is worth a step
// it searches the whole map for the cheapest unsurveyed field it may enter. The surveying
// itself happens when the vehicle enters a field.
//
// Every job is entered in one table (gAutoSurveyJobs) in the order of creation and is
// stepped from the engine's tick under the engine lock. The vehicle owns its job through
// its auto_job member; a job never outlives its vehicle.

class Engine;
class GameMap;
class MoveJob;
class Vehicle;

/// The score of a field the surveyor may not or need not enter.
const float kNoSurveyScore = -10000.0f;

class AutoSurveyJob {
public:
	/// Puts the vehicle under automatic surveying, working around its present field; the job
	/// is entered at the end of the table and becomes the vehicle's auto_job.
	explicit AutoSurveyJob(Vehicle* vehicle_);
	/// Leaves the table (later jobs move up) and the vehicle's auto_job.
	~AutoSurveyJob();
	AutoSurveyJob(const AutoSurveyJob&) = delete;
	AutoSurveyJob& operator=(const AutoSurveyJob&) = delete;

	/// One tick: counts the idle ticks and decides on every 12th, or watches the running
	/// move job and wakes it when the vehicle has movement points again.
	void DoStep();
	/// Drives to the best neighbour field, or searches the map when none is worth a step.
	void ChooseMove();
	/// How much a step to the field is worth; kNoSurveyScore when it is not worth one.
	float ScoreField(int x, int y) const;
	/// May the surveyor head for the field (water is the path search's concern).
	bool IsPassable(int x, int y) const;
	/// Drives toward the cheapest unsurveyed field of the whole map; nothing when none is left.
	void SearchMap();
	/// Moves the start point to where the player put the vehicle, or draws it after a
	/// vehicle that wandered too far.
	void UpdateStartPoint();

	MoveJob* last_move_job = nullptr;  ///< the job this surveyor asked for; only compared
	Vehicle* vehicle;
	int index = 0;                     ///< its entry in gAutoSurveyJobs
	int counter = 0;                   ///< idle ticks since the last decision
	int start_x = 0;
	int start_y = 0;
	unsigned char user_moved = 0;      ///< the player drove the vehicle since the last decision

private:
	/// Has it a vehicle with an owner and a map to drive on.
	bool Ready() const;
	/// The map the jobs read, or null when no game map is at hand.
	GameMap* Map() const;
	/// True when the field lies on the map and is marked on the owner's resource map.
	bool Surveyed(int x, int y) const;
	/// Σ 1/d² from the field to the vehicles of the owner's other surveyors.
	float Crowding(int x, int y) const;
	/// Asks the engine for a move job from the vehicle's field to the field.
	void DriveTo(int x, int y);
};

/// The jobs in creation order; entry i has index i. A plain array of exactly
/// gAutoSurveyJobCount entries (null while empty).
extern AutoSurveyJob** gAutoSurveyJobs;
extern int gAutoSurveyJobCount;
/// The engine the jobs ask for move jobs and whose map they read.
extern Engine* gAutoSurveyEngine;

/// Makes the engine the jobs' engine and empties the table for a new game; jobs that
/// survive from an older game stay with their vehicles but are never stepped again.
void SetAutoSurveyEngine(Engine* engine);
/// One tick of every job, in table order.
void RunAutoSurveyJobs();
/// Ends the vehicle's automatic surveying (the vehicle is deleted or leaves the mode).
void EndAutoSurveyJob(Vehicle* vehicle);
