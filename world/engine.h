#pragma once
// The rule keeper of one running game. The engine owns every move job and attack job,
// steps them on the 50 ms ticks, and offers the operations that put units on the map, move
// them between fields, rename them and take them off again. Each operation that changes
// the world also decides what this computer tells the others of a network game: a host
// (or a computer without a link) carries the change out and, as host, announces it; a
// client carries out only what the host sends or what it may do itself.
//
// Map layers: a ground or sea vehicle stands in a field's vehicle slot, an air vehicle in
// its plane slot; roads, bridges, platforms, mines and rubble in base_building (a second
// one under it in base_building_under); every other building in top_building, a 2x2 one
// in all four fields of its square.
//
// The lock is recursive: the surveyor and move-job steps call AddMoveJob, ActivateMoveJob
// and MoveVehicle while Run holds it. It guards the job lists and the moving of units
// between fields, and is taken on the main thread only.

#include <string>

#include <SDL.h>

#include "core/pointer_list.h"

class AttackJob;
class Building;
class Game;
class GameMap;
class MoveJob;
class Player;
class StringList;
class TcpLink;
class Vehicle;
struct BuildingType;
struct VehicleType;

/// The answers of one player to a ping.
struct PingRecord {
	int player_number = 0;
	int count = 0;
	int values[100] = {};
};

class Engine {
public:
	/// The engine of a game on the map with the network link (null without one).
	Engine(GameMap* map_, TcpLink* network_);
	/// Deletes every job and the lock.
	~Engine();
	Engine(const Engine&) = delete;
	Engine& operator=(const Engine&) = delete;

	// The engine's own work and its lock: world/engine.cpp.

	/// One step per frame: the receive pass and received messages, then on the 50 ms tick
	/// the surveyors, the move jobs and the attack jobs under the lock.
	void Run();
	/// Applies the messages the link has received and deletes them.
	void HandleMessages();

	// Received game messages: world/received_messages.cpp.

	/// The fields of a message text split at every "#", empty ones kept; the caller owns
	/// the list.
	static StringList* SplitMessage(const std::string& text);

	// Units onto the map, between its fields and off it again: world/engine.cpp.

	/// Creates a vehicle for the owner on x, y and enters it in the layer's slot when that is
	/// free (an occupied slot keeps its unit: the new vehicle then stands on no field).
	/// init: placed by the landing or a save game; received: came as a game message.
	Vehicle* AddVehicle(int x, int y, VehicleType* type, Player* owner, bool init, bool received);
	/// Creates a building for the owner on x, y (its top-left field) and enters it by the
	/// layer rules, deleting what it replaces. Null when the building would not fit on the
	/// map (a 2x2 building on the last row or column).
	Building* AddBuilding(int x, int y, BuildingType* type, Player* owner, bool init);
	/// Destroys the unit of one layer of a field (air: the plane; else the vehicle, or when
	/// there is none the building), with explosion and rubble.
	void DestroyObject(int offset, bool air);
	/// Destroys the owned building of a field (the top one, else the base layer) with its
	/// explosion and rubble, and leaves a vehicle standing there alone: a building's
	/// self-destruction. The host announces it with the destruction message's spare flag, so
	/// every computer takes the same building and keeps the same vehicle.
	void DestroyBuildingOn(int offset);
	/// Moves a vehicle from x, y to the neighbour x2, y2; without override the target must
	/// be free and reserved for the layer.
	void MoveVehicle(int x, int y, int x2, int y2, bool override, bool plane);
	/// Reserves the field for the next step of a move job of the layer.
	void ReserveField(int x, int y, bool air);
	/// Renames the vehicle (plane: the air vehicle) of a field.
	void RenameVehicle(int x, int y, const std::string& name, bool received, bool plane);
	/// Renames the top building (base_layer: the base-layer building) of a field.
	void RenameBuilding(int x, int y, const std::string& name, bool received, bool base_layer);
	/// Sends a typed chat line to the other players, shows it in the message list and plays
	/// the chat sound.
	void SendChatMessage(const std::string& text);

	// Move jobs: world/move_job.cpp.

	/// A move job for the vehicle of the source field; null on a client, which only asks
	/// the host.
	MoveJob* AddMoveJob(int src_offset, int dest_offset, bool received, bool plane, bool suspended);
	/// Puts the job on the active list (under the lock) and clears its suspension.
	void ActivateMoveJob(MoveJob* job);
	/// True while some move job is stepped.
	bool HasActiveMoveJobs() const;
	/// At the End button: starts the waiting jobs of the active player's vehicles again;
	/// true when vehicles will move.
	bool ResumeMoveJobs();
	/// At the end of a round: deletes every finished job; one still stepped is ended as its
	/// next tick would end it (announcement, active mark, a build on arrival).
	void RemoveFinishedMoveJobs();
	/// Clears every job's reference to the vehicle (it is being deleted).
	void ForgetVehicle(const Vehicle* vehicle);

	// Ends of turn and of rounds, defeats and the turn-start report: world/rounds.cpp.

	/// A player ended his turn: counts it, tells the others and, on the host of a
	/// turn-based game, passes the turn to the next player.
	void EndPlayerTurn(int player_number);
	/// Once per pass of the game loop: ends the round when some player ended his turn.
	void CheckEndRound();
	/// The end of a round: refresh, shields, reaction fire, settlement and research, the
	/// host's synchronisation, autosave, defeats and the turn-start report.
	void EndRound();
	/// Announces every defeated player and, in hot seat and network play, takes him out of
	/// the game.
	void CheckDefeats();
	/// Counts a unit of the type finished for the active player's turn-start report.
	void AddReport(const std::string& type_name, bool is_vehicle);
	/// The turn-start report: the round, then what was finished, with its voice.
	void MakeTurnReport();
	// The ping and the engine log: world/engine_debug.cpp.

	/// Sends a hundred pings to measure the link; nothing without a link.
	void StartPing();
	/// Opens "engine.log" anew (closing an open one) and a new list of log lines.
	void StartLog();
	/// Closes the engine log when one is open.
	void StopLog();
	/// Deletes the records of the last ping and their list (the ping is over).
	void DeletePings();

	// The lock: world/engine.cpp.

	/// Takes the lock (recursive); Unlock gives it back.
	void Lock();
	void Unlock();

	GameMap* map;
	MoveJob* move_jobs = nullptr;                      ///< owns the chain (link MoveJob::next)
	PointerList<MoveJob>* active_move_jobs;            ///< the jobs stepped; owns nothing
	TcpLink* network;                                  ///< not owned; null without a network game
	SDL_mutex* mutex = nullptr;
	int end_turn_count = 0;
	PointerList<AttackJob>* attack_jobs;               ///< owned
	int sync_pending = 0;
	int clients_done = 0;
	int sync_number = -1;
	PointerList<PingRecord>* ping_records = nullptr;   ///< null until the first ping
	Uint32 ping_start = 0;
	SDL_RWops* log_file = nullptr;                     ///< open "engine.log", null while it is off
	StringList* log_lines = nullptr;
	// Received game messages: on the host, the player number of the client in each slot of
	// the link (the network game sets them as players join; the host itself is number 0).
	int sender_players[8] = {1, 2, 3, 4, 5, 6, 7, 8};

private:
	// The helpers, each beside the public group it serves: the move-job steps in
	// world/move_job.cpp, the attack-job step and the map work in world/engine.cpp, the rest
	// in world/rounds.cpp and world/engine_debug.cpp.

	/// Steps every active move job once; a job the tick removes does not skip the next.
	void StepMoveJobs();
	/// Steps the running attack jobs once.
	void StepAttackJobs();
	/// Ends a job the tick took off the active list: unlinks and deletes it.
	void DeleteMoveJob(MoveJob* job);
	/// The host's announcement of a vehicle's step in MoveVehicle.
	void AnnounceMove(Vehicle* unit, int x, int y, int x2, int y2, bool plane);
	/// What a client does when the host's move overtook its own animation of the step.
	void EndOvertakenStep(Vehicle* unit);
	/// Removes the vehicle of DestroyObject from the map and the game.
	void DestroyVehicle(Vehicle* unit, int offset, bool air);
	/// Removes the building of DestroyObject from the map and the game.
	void DestroyBuilding(Building* building, int offset);
	/// Enters a base-layer building on its field.
	void PlaceBaseLayer(Building* building, int offset);
	/// Enters a 1x1 or 2x2 building as the top building of its fields.
	void PlaceTop(Building* building, int offset, bool big);
	/// What happens after a vehicle arrived on a field: surveys, reaction fire, mines, the
	/// "Detected" report.
	void AfterArrival(Vehicle* unit, int x, int y, int x2, int y2);
	/// The host of a turn-based game passes the turn to the player after the one on turn.
	void PassTurn();
	/// Counts down a unit's disabled rounds; true while it stays disabled.
	static bool StaysDisabled(int& disabled);
	/// The refresh at the end of a round: buildings and their shields, then vehicles;
	/// refresh_units also restores their shots and movement.
	void RefreshBuildings(bool refresh_units);
	void RefreshVehicles(bool refresh_units);
	/// The host waits for every client's end of round, then for their state records; the
	/// game screen keeps the window alive meanwhile (world/round_wait.h).
	void WaitForClients();
	/// Takes a defeated player out of a hot-seat game; the next hot-seat player takes over
	/// when he was on turn.
	void RemoveHotSeatPlayer(Player* player, int index);
	/// Handles a defeated player of a network game; true when he left the player list.
	bool RemoveNetworkPlayer(Player* player, int index);
	/// The lock's nesting depth on the main thread, for the debug checks.
	int lock_depth = 0;
};

/// Unlinks the building from its owner's list and base, clears every slot of the map that
/// names it (from its own position; a base_building_under moves up), and deletes it.
/// Null does nothing; without a map (null and no game) no field is touched.
void DeleteBuilding(Building* building, GameMap* map = nullptr);

// A player's turn and his defeat, shared by the round logic and the received turn and defeat
// messages (world/rounds.cpp).

/// The player's turn begins: his vehicles and his armed buildings are refreshed.
void RefreshUnitsForTurn(Player& player);
/// Takes the game's player at the index out of the selection and the list and deletes him
/// (his units leave the map with him).
void RemoveDefeatedPlayer(Game& game, int index);
