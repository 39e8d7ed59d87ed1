#pragma once
// One vehicle's trip along a path of map fields. The job finds its path at once, and the
// engine then steps it on every 50 ms tick: the vehicle turns toward the next field,
// reserves it, glides into it in pixel steps and is moved between the fields. Movement
// points pay for every field; when they do not pay for the next one, the job waits for the
// next turn with the rest of the points saved. On a network client a job only animates
// the single step the host announced.

#include <SDL.h>

#include "core/pointer_list.h"
#include "world/path_finder.h"

class Engine;
class GameMap;
class Vehicle;

/// What one tick did with a job.
enum MoveJobTick {
	MOVE_TICK_GOES_ON = 0,     ///< the job stays active
	MOVE_TICK_WAITS = 1,       ///< it left the active list and waits for the next turn
	MOVE_TICK_ENDED = 2,       ///< it left the active list and is to be deleted
};

/// The way-point arrow (keypad order 1, 2, 3, 4, 6, 7, 8, 9 as 0..7) that points from one
/// screen rectangle to the next; -1 for the same place.
int PathArrowDirection(const SDL_Rect& from, const SDL_Rect& to);

class MoveJob {
public:
	/// A job for the vehicle on the source field's layer (plane: the air slot); without a
	/// vehicle, or without a path, it is finished at once.
	MoveJob(GameMap* map, int src_offset, int dest_offset, bool plane);
	/// Frees the path.
	~MoveJob();
	MoveJob(const MoveJob&) = delete;
	MoveJob& operator=(const MoveJob&) = delete;

	/// Ends the job; it is removed by the engine later.
	void MarkFinished() { finished = 1; }
	/// Plans the path from the source to the destination field; true when one was found.
	bool CalcPath();
	/// Points next_dir from the first waypoint to the second; nothing without a second.
	void CalcNextDir();
	/// Before a step: reserves the next field, or waits for the next turn, or re-plans.
	void CheckNextStep();
	/// Moves the vehicle one pixel step toward the next field; at the field, moves it there.
	void DoStep();
	/// One tick of the engine's step (under its lock): turning, the next step, or the end.
	MoveJobTick Tick();
	/// Draws the arrow of one path step at the first rectangle into the back buffer, blue
	/// for steps beyond this turn's points.
	static void DrawPath(const SDL_Rect& from, const SDL_Rect& to, bool beyond_turn);
	/// Frees the path.
	void FreeWaypoints();
	/// Manhattan distance from x, y to the destination.
	int DistanceToDest(int x, int y) const;
	/// Movement points entering the field costs this job's vehicle; road tells a road field.
	int FieldCost(int x, int y, bool* road) const;
	/// May the search put a node on the field.
	bool IsPassable(int x, int y) const;
	/// Is the field free for the job's layer, as far as the owner can see.
	bool CanEnter(int x, int y) const;
	/// The number of nodes the last search made (for tests and benchmarks).
	int LastNodeCount() const { return last_node_count; }

	GameMap* map;
	int src_x = 0;
	int src_y = 0;
	int dest_x = 0;
	int dest_y = 0;
	MoveJob* next = nullptr;           ///< link of the engine's chain of all jobs
	unsigned char finished = 0;
	unsigned char end_for_turn = 0;
	unsigned char received = 0;
	Vehicle* vehicle = nullptr;
	int next_dir = 0;
	int saved_speed = 0;
	unsigned char suspended = 0;
	unsigned char plane;
	unsigned char sea_unit = 0;
	unsigned char build_on_arrival = 0;
	unsigned char* visited = nullptr;  ///< search only
	PathNode* start_node = nullptr;    ///< search only
	PointerList<PathNode>* open_nodes = nullptr;  ///< search only
	PointerList<PathNode>* all_nodes = nullptr;   ///< search only
	PathNode* end_node = nullptr;      ///< search only
	Waypoint* waypoints = nullptr;     ///< the path, current field first
	Engine* engine = nullptr;          ///< the engine that runs the job (set by Engine::AddMoveJob)

private:
	/// One expansion: 1 found, -1 exhausted, 0 go on.
	int Expand();
	/// Adds a node for the field when it can be entered; true when it is the destination.
	bool AddNode(int x, int y, int factor, PathNode* parent);
	/// Frees the nodes and the visited map of a search.
	void FreeSearch();
	/// The end of a finished or waiting job in its tick.
	MoveJobTick EndTick(bool was_active, bool build);
	/// A constructor on a build path starts the next building where the job ended.
	void StartBuildingOnArrival();
	/// Stops the drive sound of the selected vehicle and plays its stop sound.
	void PlayStopSound();
	/// Pixels the vehicle moves per tick toward the next field.
	int PixelStep();
	/// The track marks of a step on the ground.
	void MakeTracks(int step);
	/// The vehicle has covered the whole step: spends the points and moves it to the field.
	void ArriveAtField();
	/// The field offset of the vehicle.
	int VehicleOffset() const;

	int last_node_count = 0;
};

/// Stops the selected vehicle's looping sound, plays its stop sound (the water one on water
/// or coast, unless it flies) and starts the sound of its new state.
void PlayVehicleStopSound(Vehicle& vehicle, const GameMap& map);
