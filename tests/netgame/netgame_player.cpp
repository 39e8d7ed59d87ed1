// One side of a whole network game over 127.0.0.1, for the network game test: the program
// starts up like the game on the generated tree and plays as host or client under an input
// script. Both sides pass the lobby, buy a tank and a loaded constructor in the hangar,
// land apart, and play three rounds through the game's own order functions (the ones a
// click calls, so every game message goes out as in play): the tanks close in, each
// constructor builds a small building and drives off its finished site, the client's tank
// fires at the host's, and each round ends with End. After the third round's end (and its
// state exchange) each side writes its world dump, leaves the game with Escape and Yes,
// and the lobby ends with it.
//
// With "turns" the host sets up a turn-by-turn game and the same orders are given one
// player at a time: every end of turn ends a round there, so the three rounds of orders
// take six: the host plays the odd ones, the client the even ones. Each side gives its
// orders only once the turn has come to it, ends its turn when they are carried out, and
// meanwhile checks that its End button stays held for it.
//
//   orv_netgame_player host|client PORT RUN_FOLDER DUMP_PATH [turns]
//
// The exit code is the sum of the NetGameFault values found (0: all went to plan).

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "game/round_wait.h"
#include "menus/hangar.h"
#include "menus/landing_selection.h"
#include "net/tcp_link.h"
#include "tests/support/run_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/multi_player_game.h"
#include "world/player.h"
#include "world/world_dump.h"

namespace {

/// What a side found; its exit code is the sum.
enum NetGameFault {
	FAULT_SET_UP = 1,       ///< bad arguments, no tree, or the start-up failed
	FAULT_NO_GAME = 2,      ///< the game screen was never reached
	FAULT_NO_PLAN = 4,      ///< the landed units or the fields of the plan were not there
	FAULT_STALLED = 8,      ///< a step waited for ever: the pump budget ran out
	FAULT_NO_DUMP = 16,     ///< the world dump was not written
	FAULT_GAME_LEFT = 32,   ///< a game still open after the lobby
	FAULT_NOT_PLAYED = 64,  ///< the lobby ended before the third round was complete
	FAULT_OUT_OF_TURN = 128,///< the End button was free while the other player had the turn
};
// The values fill the eight bits of an exit code: a new fault shares one of them.

/// The vehicle types bought: the tank and the constructor by their type numbers.
const int kTankNumber = 8;
const int kConstructorNumber = 24;
/// Landing fields, as fractions of the map's edge: the two bridgeheads lie on one row.
const double kHostLandingX = 0.32;
const double kClientLandingX = 0.56;
const double kLandingY = 0.5;
/// The landing selection's picture of the map.
const int kLandingLeft = 180;
const int kLandingTop = 18;
const int kLandingSize = 448;

/// The run's settings from the command line.
struct Arguments {
	bool host = false;
	int port = 0;
	std::string folder;
	std::string dump;
	bool turns = false;  ///< turn-by-turn play instead of simultaneous rounds
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
	if (argc != 5 && argc != 6) return false;
	if (argc == 6) {
		if (std::string(argv[5]) != "turns") return false;
		args.turns = true;
	}
	const std::string role = argv[1];
	if (role != "host" && role != "client") return false;
	args.host = role == "host";
	args.port = std::atoi(argv[2]);
	args.folder = argv[3];
	args.dump = argv[4];
	return args.port > 0 && args.port < 65536 && !args.folder.empty() && !args.dump.empty();
}

/// A press and release with the button held a few passes.
void ClickAt(InputScript& script, int x, int y) {
	script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(3);
}

/// The index of the vehicle type with the number, -1 when the tree has none.
int VehicleTypeNumbered(int number) {
	for (size_t i = 0; i < gVehicleTypes.size(); i++) {
		if (gVehicleTypes[i].data.ID.first == 0 && gVehicleTypes[i].data.ID.second == number) return int(i);
	}
	return -1;
}

/// Where the hangar's buy list shows the vehicle type for the player: its row in the list
/// the hangar opens with, -1 when it is not offered.
int HangarRowOf(Player* player, int type_index) {
	Hangar scratch;
	PointerList<LandingUnit> list;
	OpenHangar(scratch, player, &list, false);
	int row = -1;
	for (int i = 0; i < scratch.filtered.count; i++) {
		if (scratch.filtered[i]->is_vehicle && scratch.filtered[i]->type_index == type_index) row = i;
	}
	CloseHangar(scratch);
	return row;
}

/// Where the hangar's type list stands while the script clicks in it.
struct HangarCursor {
	int first_row = 0;  ///< the list window's first row
	int selected = 0;   ///< the chosen row
};

/// The hangar's clicks that buy the vehicle of the list row; a constructor gets a full
/// load. The arrows move the window and with it the choice; a click on the chosen row buys
/// by itself, else Buy does.
void BuyInHangar(InputScript& script, int row, HangarCursor& cursor, bool full_load) {
	while (row >= cursor.first_row + kHangarTypeRows) {
		ClickAt(script, 500, 394);  // the list one row down
		cursor.first_row++;
		if (cursor.selected < cursor.first_row) cursor.selected = cursor.first_row;
	}
	while (row < cursor.first_row) {
		ClickAt(script, 479, 394);  // one row up
		cursor.first_row--;
		if (cursor.selected >= cursor.first_row + kHangarTypeRows) cursor.selected = cursor.first_row + kHangarTypeRows - 1;
	}
	const bool bought_by_click = row == cursor.selected;
	ClickAt(script, 520, 60 + (row - cursor.first_row) * 34 + 17);  // choose the row
	cursor.selected = row;
	if (!bought_by_click) ClickAt(script, 599, 399);                 // Buy
	if (full_load) ClickAt(script, 432, 304);                        // the cargo bar at its top
}

/// The landing selection's point for the field nearest (fx, fy) where a landing is
/// allowed; false when there is none.
bool LandingPoint(const GameMap* map, int fx, int fy, int& px, int& py) {
	const int size = map->size;
	for (int d = 0; d < size; ++d) {
		for (int y = fy - d; y <= fy + d; ++y) {
			for (int x = fx - d; x <= fx + d; ++x) {
				if (x < 0 || y < 0 || x >= size || y >= size) continue;
				px = kLandingLeft + x * kLandingSize / size + kLandingSize / size / 2;
				py = kLandingTop + y * kLandingSize / size + kLandingSize / size / 2;
				if (LandingAllowedAt(px, py, map)) return true;
			}
		}
	}
	return false;
}

int OffsetOf(const GameMap& map, int x, int y) {
	return y * map.size + x;
}

int OffsetOf(const GameMap& map, const Vehicle& vehicle) {
	return OffsetOf(map, vehicle.posX, vehicle.posY);
}

/// The player's first vehicle of the type number, null when he has none.
Vehicle* VehicleOf(const Player* player, int number) {
	for (Vehicle* vehicle = player ? player->vehicles : nullptr; vehicle; vehicle = vehicle->next) {
		if (vehicle->data.ID.second == number) return vehicle;
	}
	return nullptr;
}

/// The player's building on the field, null when none.
Building* BuildingAt(const Player* player, int x, int y) {
	for (Building* building = player ? player->buildings : nullptr; building; building = building->next) {
		if (building->posX == x && building->posY == y) return building;
	}
	return nullptr;
}

/// A vehicle that stands still: no job, no step, no turn, no shot.
bool Still(const Vehicle* vehicle) {
	return vehicle && !vehicle->mjob && !vehicle->moving && !vehicle->rotating && !vehicle->attacking;
}

/// A vehicle standing still on the field.
bool StillAt(const Vehicle* vehicle, int offset, const GameMap& map) {
	return Still(vehicle) && OffsetOf(map, *vehicle) == offset;
}

/// Nothing moves and nothing fires.
bool Quiet(const Game& game) {
	return !game.engine->HasActiveMoveJobs() && game.engine->attack_jobs->count == 0;
}

/// A field the vehicle can drive on that nothing stands on, and not one of the taken.
bool OpenField(const GameMap& map, const Vehicle& vehicle, int offset, const std::vector<int>& taken) {
	const MapField& field = map.fields[offset];
	if (field.vehicle || field.base_building || field.top_building || !vehicle.CanDrive(offset)) return false;
	for (const int t : taken) {
		if (t == offset) return false;
	}
	return true;
}

/// A field the vehicle can drive on, as near as can be to the point `steps` fields from
/// `from` on the way to `to`, and not one of the taken fields; -1 when none.
int FieldToward(const GameMap& map, const Vehicle& vehicle, int from, int to, double steps, const std::vector<int>& taken) {
	const int fx = from % map.size, fy = from / map.size;
	const double dx = to % map.size - fx;
	const double dy = to / map.size - fy;
	const double length = std::sqrt(dx * dx + dy * dy);
	const double ix = fx + (length > 0 ? dx / length * steps : 0);
	const double iy = fy + (length > 0 ? dy / length * steps : 0);
	int best = -1;
	double best_distance = 1e9;
	for (int y = int(iy) - 3; y <= int(iy) + 3; y++) {
		for (int x = int(ix) - 3; x <= int(ix) + 3; x++) {
			if (!map.Contains(x, y)) continue;
			const int offset = OffsetOf(map, x, y);
			const bool free = OpenField(map, vehicle, offset, taken);
			const double distance = std::hypot(x - ix, y - iy);
			if (free && distance < best_distance) {
				best = offset;
				best_distance = distance;
			}
		}
	}
	return best;
}

/// How far apart two fields are.
double Distance(const GameMap& map, int a, int b) {
	return std::hypot(a % map.size - b % map.size, a / map.size - b / map.size);
}

/// The building the constructor can finish soonest here (a small one; of two as quick,
/// one that is not a ground work under others), with its rounds and costs at that speed;
/// false when none is done within two rounds.
bool ChooseBuilding(const Vehicle& builder, int& type, int& rounds, int& costs) {
	rounds = 1000;
	bool base_layer = true;
	for (const int index : builder.OfferedBuildTypes(false)) {
		const UnitData& data = gBuildingTypes[size_t(index)].data;
		if (data.is_big || !builder.CanStartBuildingHere(index)) continue;
		const int metal_per_round = builder.data.Needs_Metal == 0 ? 1 : builder.data.Needs_Metal;
		const TurboCosts turbo = CalcTurbo(data.Built_Costs, data.Built_Costs_Max, metal_per_round, builder.data.cargo);
		for (int k = 0; k < 3; k++) {
			if (turbo.rounds[k] <= 0) continue;
			if (turbo.rounds[k] < rounds || (turbo.rounds[k] == rounds && base_layer && !data.is_base_layer)) {
				type = index;
				rounds = turbo.rounds[k];
				costs = turbo.costs[k];
				base_layer = data.is_base_layer != 0;
			}
		}
	}
	if (rounds <= 2) std::cerr << "building " << gBuildingTypes[size_t(type)].data.name << " in " << rounds << " rounds" << std::endl;
	return rounds <= 2;
}

/// The whole game's plan, the same on both sides: fixed from the landed units before
/// anything moved.
struct Plan {
	int tank_round1[2] = {-1, -1};   ///< per side (0 host, 1 client): the tank's fields
	int tank_round2[2] = {-1, -1};
	int site[2] = {-1, -1};           ///< the constructor's field, where its building stands
	int leave_to[2] = {-1, -1};       ///< the field it drives off to
};

/// The units of one side.
struct Side {
	Player* player = nullptr;
	Vehicle* tank = nullptr;
	Vehicle* builder = nullptr;
};

class Driver {
public:
	Driver(bool host_, const std::string& dump_, bool turns_) : host(host_), turns(turns_), dump(dump_) {}

	/// One look per pump once the game runs; true when the dump is written and the game
	/// may be left.
	bool Tick();

	int faults = 0;
	bool finished = false;
	std::string phase = "lobby";
	int round_complete = 0;

private:
	/// Finds both players' tank and constructor; false until both landings stand.
	bool Sides();
	/// Fixes the fields of every order of the three rounds; false when the map has none.
	bool MakePlan();
	/// The fields of the plan, for the test to find in the dumps: "plan.txt".
	void WritePlan() const;
	/// The order steps of a side in a round, each a condition that gives the orders once
	/// it holds: the first side orders at once, the last once it sees the first's orders
	/// carried out, and ends the turn.
	void OrdersFirst(int round);
	void OrdersLast(int round);
	/// A side's orders of a round of orders (1 to 3); with attack the tank fires too.
	void GiveOrders(int orders_round, bool attack);
	/// True when the side's orders of that round are seen carried out (with attack: the
	/// host's tank hit as well).
	bool OrdersCarriedOut(int side, int orders_round, bool attack) const;
	/// Turn-by-turn play: the side on turn gives the orders of its part of the round of
	/// orders and ends its turn; the other checks that it is kept waiting.
	void TurnSteps(int round);
	/// The orders, each through the function a click calls; a refusal the script can see
	/// beforehand is counted as FAULT_NO_PLAN.
	void MoveTank(int field);
	void StartBuilding();
	void LeaveSite();
	void Attack();
	/// End, once nothing moves or fires any more; true when it was pressed.
	bool EndTurn();
	/// The host's tank has lost hit points.
	bool Damaged() const;

	const bool host;
	const bool turns;
	const std::string dump;
	Game* game = nullptr;
	GameMap* map = nullptr;
	Side sides[2];
	Plan plan;
	bool planned = false;
	int step = 0;          ///< the step within the round
	int round_steps = 0;   ///< the round the steps belong to
	bool told_out_of_turn = false;  ///< the free End button is named in the log once
	/// The own side's index (0 host, 1 client) and the other's.
	int Own() const { return host ? 0 : 1; }
	int Other() const { return host ? 1 : 0; }
};

bool Driver::Sides() {
	if (game->players.count != 2) return false;
	for (int i = 0; i < 2; i++) {
		Player* const player = game->players[i];
		const int side = player == game->active_player ? Own() : Other();
		sides[side].player = player;
		sides[side].tank = VehicleOf(player, kTankNumber);
		sides[side].builder = VehicleOf(player, kConstructorNumber);
		if (!sides[side].tank || !sides[side].builder) return false;
	}
	return true;
}

bool Driver::MakePlan() {
	std::vector<int> taken;
	for (const Side& side : sides) {
		for (const Vehicle* vehicle = side.player->vehicles; vehicle; vehicle = vehicle->next) taken.push_back(OffsetOf(*map, *vehicle));
	}
	const Vehicle& host_tank = *sides[0].tank;
	const Vehicle& client_tank = *sides[1].tank;
	const int h0 = OffsetOf(*map, host_tank), c0 = OffsetOf(*map, client_tank);
	// The tanks close in: four fields each in the first round, then the host's two more
	// and the client's to three fields from it, in its reach.
	plan.tank_round1[1] = FieldToward(*map, client_tank, c0, h0, 4, taken);
	taken.push_back(plan.tank_round1[1]);
	plan.tank_round1[0] = FieldToward(*map, host_tank, h0, c0, 4, taken);
	taken.push_back(plan.tank_round1[0]);
	const int h1 = plan.tank_round1[0], c1 = plan.tank_round1[1];
	if (h1 < 0 || c1 < 0) return false;
	plan.tank_round2[0] = FieldToward(*map, host_tank, h1, c1, 2, taken);
	taken.push_back(plan.tank_round2[0]);
	const int h2 = plan.tank_round2[0];
	if (h2 < 0) return false;
	const double apart = Distance(*map, c1, h2);
	plan.tank_round2[1] = FieldToward(*map, client_tank, c1, h2, apart > 3 ? apart - 3 : 0, taken);
	taken.push_back(plan.tank_round2[1]);
	if (plan.tank_round2[1] < 0 || Distance(*map, plan.tank_round2[1], h2) > 3.5) return false;
	for (int s = 0; s < 2; s++) {
		const Vehicle& builder = *sides[s].builder;
		plan.site[s] = OffsetOf(*map, builder);
		// Its neighbour away from the other side.
		const int away = s == 0 ? -1 : 1;
		for (const int dy : {0, -1, 1}) {
			for (const int dx : {away, 0, -away}) {
				const int x = builder.posX + dx, y = builder.posY + dy;
				if ((dx || dy) && plan.leave_to[s] < 0 && map->Contains(x, y)) {
					const int offset = OffsetOf(*map, x, y);
					if (OpenField(*map, builder, offset, taken)) plan.leave_to[s] = offset;
				}
			}
		}
		taken.push_back(plan.leave_to[s]);
	}
	for (int s = 0; s < 2; s++) {
		if (plan.tank_round1[s] < 0 || plan.tank_round2[s] < 0 || plan.leave_to[s] < 0) return false;
	}
	WritePlan();
	std::cerr << (host ? "host" : "client") << ": plan tanks " << plan.tank_round1[0] << " " << plan.tank_round1[1] << " / "
	          << plan.tank_round2[0] << " " << plan.tank_round2[1] << ", sites " << plan.site[0] << " " << plan.site[1]
	          << " leave to " << plan.leave_to[0] << " " << plan.leave_to[1] << std::endl;
	return true;
}

void Driver::WritePlan() const {
	std::FILE* const file = std::fopen("plan.txt", "w");
	if (!file) return;
	const char* const names[2] = {"host", "client"};
	for (int s = 0; s < 2; s++) {
		const auto field = [&](const char* what, int offset) {
			std::fprintf(file, "%s_%s %d %d\n", names[s], what, offset % map->size, offset / map->size);
		};
		field("tank", plan.tank_round2[s]);
		field("site", plan.site[s]);
		field("builder", plan.leave_to[s]);
	}
	std::fclose(file);
}

void Driver::MoveTank(int field) {
	Vehicle* const tank = sides[Own()].tank;
	if (!tank->CanDrive(field)) {
		std::cerr << "the tank cannot drive to " << field << std::endl;
		faults |= FAULT_NO_PLAN;
	}
	game->engine->AddMoveJob(OffsetOf(*map, *tank), field, false, false, false);
}

void Driver::StartBuilding() {
	Vehicle* const builder = sides[Own()].builder;
	int type = -1, rounds = 0, costs = 0;
	if (!ChooseBuilding(*builder, type, rounds, costs) || !builder->StartChosenBuilding(type, rounds, costs, false)) {
		std::cerr << "no building to start within two rounds" << std::endl;
		faults |= FAULT_NO_PLAN;
	}
}

void Driver::LeaveSite() {
	Vehicle* const builder = sides[Own()].builder;
	// A ground work may already stand finished under it.
	const bool placed = BuildingAt(sides[Own()].player, builder->posX, builder->posY) != nullptr;
	if (!placed && (!builder->is_building || builder->build_rounds != 0)) {
		std::cerr << "the site is not finished: " << builder->build_rounds << " rounds left" << std::endl;
		faults |= FAULT_NO_PLAN;
	}
	game->engine->AddMoveJob(OffsetOf(*map, *builder), plan.leave_to[Own()], false, false, false);
}

void Driver::Attack() {
	Vehicle* const tank = sides[Own()].tank;
	const int target = OffsetOf(*map, *sides[Other()].tank);
	if (!tank->CanAttackObject(target, false)) {
		std::cerr << "the tank cannot fire at " << target << std::endl;
		faults |= FAULT_NO_PLAN;
	}
	AddAttackJob(*game->engine, OffsetOf(*map, *tank), target, false, false, false, false, false);
}

bool Driver::Damaged() const {
	const Vehicle* const target = sides[0].tank;
	return target && target->data.hit_points < target->data.max_hit_points;
}

bool Driver::EndTurn() {
	if (!Quiet(*game) || game->hud->turn_ended) return false;
	game->hud->EndTurn();
	return true;
}

void Driver::GiveOrders(int orders_round, bool attack) {
	const int me = Own();
	if (orders_round == 1) {
		MoveTank(plan.tank_round1[me]);
		StartBuilding();
	} else if (orders_round == 2) {
		MoveTank(plan.tank_round2[me]);
	} else {
		LeaveSite();
		if (attack) Attack();
	}
}

bool Driver::OrdersCarriedOut(int side, int orders_round, bool attack) const {
	const Side& s = sides[side];
	if (orders_round == 1) return StillAt(s.tank, plan.tank_round1[side], *map) && s.builder->is_building;
	if (orders_round == 2) return StillAt(s.tank, plan.tank_round2[side], *map);
	return StillAt(s.builder, plan.leave_to[side], *map) &&
	       BuildingAt(s.player, plan.site[side] % map->size, plan.site[side] / map->size) && (!attack || Damaged());
}

// The round's first side gives its orders at once; the last side waits until it sees them
// carried out, gives its own, and ends the turn. Round 1 and 3: the client first; round 2:
// the host first.
void Driver::OrdersFirst(int round) {
	// The client's tank fires in round 3, when the client orders first. The last side's End
	// ends the round for both.
	if (step != 0) return;
	GiveOrders(round, round == 3);
	step++;
}

void Driver::OrdersLast(int round) {
	if (step == 0) {
		if (!OrdersCarriedOut(Other(), round, round == 3) || !Quiet(*game)) return;
		GiveOrders(round, false);
		step++;
	} else if (step == 1 && OrdersCarriedOut(Own(), round, false) && EndTurn()) {
		step++;
	}
}

bool Driver::Tick() {
	game = gGame;
	if (finished) return true;
	if (!game || !game->engine || !game->map || !game->hud) return false;
	map = game->map;
	if (!planned) {
		// The landings are made once both sides' units stand on the map.
		if (!Sides()) return false;
		phase = "plan";
		if (!MakePlan()) {
			faults |= FAULT_NO_PLAN;
			finished = true;
			return true;
		}
		planned = true;
	}
	if (!Sides()) return false;
	if (game->turn_based != turns) {
		std::cerr << "the game runs " << (game->turn_based ? "turn by turn" : "simultaneously") << ", not as set up" << std::endl;
		faults |= FAULT_SET_UP;
		finished = true;
		return true;
	}
	const int round = game->round;
	const int last_round = turns ? 6 : 3;
	// The end of the round is complete when the host has taken in the client's state.
	const int syncs_done = host ? game->engine->sync_number : game->engine->sync_number + 1;
	if (round != round_steps) {
		if (syncs_done < round - 1) return false;
		round_steps = round;
		step = 0;
	}
	if (round > last_round) {
		phase = "the end of round " + std::to_string(last_round);
		if (!Quiet(*game)) return false;
		round_complete = 3;
		if (!WriteWorldDump(*game, dump)) faults |= FAULT_NO_DUMP;
		finished = true;
		return true;
	}
	const std::string now = "round " + std::to_string(round) + " step " + std::to_string(step);
	// Each step named once in the log, so a stalled run says where it stood.
	if (now != phase) std::cerr << (host ? "host: " : "client: ") << now << std::endl;
	phase = now;
	if (turns) {
		TurnSteps(round);
		return false;
	}
	const bool first = (round == 2) == host;
	if (first) {
		OrdersFirst(round);
	} else {
		OrdersLast(round);
	}
	return false;
}

void Driver::TurnSteps(int round) {
	const Player* const own = sides[Own()].player;
	const bool mine = (round % 2 == 1) == host;
	if (!mine) {
		// Nothing may be ordered or ended while the other player has the turn. The turn can
		// come here a pass before the round ends here (the turn and the other's end arrive
		// together, the round ends in the next pass), so the turn decides, not the round.
		if (!game->hud->turn_ended && game->turn_player != own->number && !told_out_of_turn) {
			std::cerr << (host ? "host" : "client") << ": the End button is free in the other's round " << round << std::endl;
			told_out_of_turn = true;
			faults |= FAULT_OUT_OF_TURN;
		}
		return;
	}
	// The round has begun here before the turn may have come: it comes by a message.
	if (step == 0 && (game->turn_player != own->number || game->hud->turn_ended)) return;
	// The client's tank fires in the last round of orders, as in simultaneous play.
	const int orders_round = (round + 1) / 2;
	const bool attack = orders_round == 3 && !host;
	if (step == 0) {
		GiveOrders(orders_round, attack);
		step++;
		return;
	}
	const bool done = OrdersCarriedOut(Own(), orders_round, attack);
	if (step == 1 && done && EndTurn()) step++;
}

/// The lobby and start part of the script for the side.
void LobbySteps(InputScript& script, const Arguments& args, int tank_row, int builder_row) {
	script.WaitUntil([] { return gMouse != nullptr && gMultiPlayerGame != nullptr; }).Hold(5);
	ClickAt(script, 545, 214);  // Host start, or Connect
	if (args.host) {
		// Host start has opened the port, or failed, by now. The test starts the client once
		// the host listens; a port taken meanwhile by someone else ends the run at once, and
		// the test tries another.
		script.WaitUntil([] {
			if (gMultiPlayerGame->link->state != TCP_STATE_LISTENING) {
				std::cerr << "host: the port could not be opened" << std::endl;
				_exit(FAULT_SET_UP);
			}
			std::FILE* const marker = std::fopen("listening", "w");
			if (marker) std::fclose(marker);
			return true;
		});
		// OK once the client is in the player list with its own number.
		script.WaitUntil([] {
			const MultiPlayerGame* const lobby = gMultiPlayerGame;
			if (!lobby || lobby->players->count != 2) return false;
			for (int i = 0; i < lobby->players->count; i++) {
				if (lobby->players->Get(i)->number >= 100) return false;
			}
			return true;
		});
		script.Hold(5);
		ClickAt(script, 490, 445);  // OK, ten pixels above the drawn button
	}
	// The hangar opens with the started game.
	script.WaitUntil([] { return gGame != nullptr; }).Hold(20);
	HangarCursor cursor;
	BuyInHangar(script, tank_row, cursor, false);
	BuyInHangar(script, builder_row, cursor, true);
	ClickAt(script, 485, 463);  // Done
	script.Hold(10).WaitUntil([&script, host = args.host] {
		if (!gGame || !gGame->map) return false;
		const int size = gGame->map->size;
		int px = 0, py = 0;
		if (LandingPoint(gGame->map, int(size * (host ? kHostLandingX : kClientLandingX)), int(size * kLandingY), px, py)) {
			script.Warp(px, py);
		}
		return true;
	});
	script.Hold(3).Press().Hold(3).Release().Hold(30);
}

}  // namespace

int main(int argc, char** argv) {
	Arguments args;
	if (!ParseArguments(argc, argv, args)) {
		std::cerr << "usage: orv_netgame_player host|client PORT RUN_FOLDER DUMP_PATH [turns]" << std::endl;
		return FAULT_SET_UP;
	}
	setenv("SDL_VIDEODRIVER", "dummy", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (chdir(args.folder.c_str()) != 0 || (access("orv.xml", F_OK) != 0 && !LinkRunFolder())) {
		std::cerr << "no run folder at " << args.folder << std::endl;
		return FAULT_SET_UP;
	}
	const char* const role = args.host ? "host" : "client";
	InputScript script(3000000);
	Driver driver(args.host, args.dump, args.turns);
	script.on_exhausted = [&](const std::string& message) {
		std::cerr << role << ": stalled in " << driver.phase << ": " << message << std::endl;
	};
	InstallInputScript(&script);
	if (StartUp() == -1) return FAULT_SET_UP;
	gMouse = new Mouse();
	InstallRoundWaitScreen();
	gSettings.PlayerName = args.host ? "Hostess" : "Guest";
	gSettings.IP = "127.0.0.1";
	gSettings.Port = args.port;
	gMultiPlayerGame = new MultiPlayerGame(args.host, true);
	MultiPlayerGame& lobby = *gMultiPlayerGame;
	lobby.ip = "127.0.0.1";
	lobby.port = args.port;
	if (args.host) {
		lobby.map_name = "Greenhold.map";
		lobby.options.credits = 300;
		lobby.options.turn_based = args.turns;
		lobby.options_not_set = false;
	} else {
		lobby.own_player->color = gColourSurfaces[1];
	}
	const int tank_row = HangarRowOf(lobby.own_player, VehicleTypeNumbered(kTankNumber));
	const int builder_row = HangarRowOf(lobby.own_player, VehicleTypeNumbered(kConstructorNumber));
	if (tank_row < 0 || builder_row < 0) {
		std::cerr << role << ": the hangar offers no tank or no constructor" << std::endl;
		return FAULT_SET_UP;
	}
	int faults = FAULT_NO_GAME;
	LobbySteps(script, args, tank_row, builder_row);
	script.WaitUntil([&] {
		if (gGame) faults &= ~FAULT_NO_GAME;
		return driver.Tick();
	});
	// The exit key, then Yes: the game ends, and with it the lobby.
	script.KeyDown(SDLK_ESCAPE).Hold(3).KeyUp(SDLK_ESCAPE).Hold(5);
	script.Move(325, 288).Hold(2).Press().Hold(2).Release();
	try {
		lobby.RunLobby();
	} catch (const InputScriptExhausted&) {
		faults |= FAULT_STALLED;
	}
	faults |= driver.faults;
	if (driver.round_complete < 3) faults |= FAULT_NOT_PLAYED;
	if (gGame) faults |= FAULT_GAME_LEFT;
	// The lobby closes its link and frees what is left, as the menu that opened it would.
	delete gMultiPlayerGame;
	gMultiPlayerGame = nullptr;
	std::cerr << role << ": " << script.Pumps() << " pumps, faults " << faults << std::endl;
	std::fflush(nullptr);
	_exit(faults);
}
