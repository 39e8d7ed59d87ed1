// The move job's search for a path, and the direction of a step.
#include "world/path_finder.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/graphics_loader.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

// Just the signs of the two differences count, so the target need not be a neighbour. y grows
// southwards: from (5,5) to (6,4) gives 1, to (4,6) gives 5.
int StepDirection(int from_x, int from_y, int to_x, int to_y) {
	if (to_x == from_x) {
		if (to_y < from_y) return 0;
		if (to_y > from_y) return 4;
		return -1;
	}
	if (to_x > from_x) {
		if (to_y < from_y) return 1;
		return to_y == from_y ? 2 : 3;
	}
	if (to_y > from_y) return 5;
	return to_y == from_y ? 6 : 7;
}

int MoveJob::DistanceToDest(int x, int y) const {
	return std::abs(x - dest_x) + std::abs(y - dest_y);
}

// Leaves waypoints null, which CalcPath relies on when it builds the new list by prepending.
void MoveJob::FreeWaypoints() {
	while (waypoints) {
		Waypoint* const next_point = waypoints->next;
		delete waypoints;
		waypoints = next_point;
	}
}

// Ends a search on success and failure alike. all_nodes owns the nodes; open_nodes merely points
// at some of them, so its entries are not deleted again.
void MoveJob::FreeSearch() {
	if (all_nodes) {
		last_node_count = all_nodes->count;
		for (int i = 0; i < all_nodes->count; i++) delete all_nodes->Get(i);
	}
	delete all_nodes;
	delete open_nodes;
	delete[] visited;
	all_nodes = nullptr;
	open_nodes = nullptr;
	visited = nullptr;
	start_node = nullptr;
	end_node = nullptr;
}

// Runs Expand until it reports a result, then turns the parent chain into waypoints. When no path
// is found, the waypoints of an earlier search stay as they were.
bool MoveJob::CalcPath() {
	last_node_count = 0;
	if (!map || !map->fields || !vehicle) return false;
	const int field_count = map->size * map->size;
	if (src_x < 0 || src_y < 0 || src_x >= map->size || src_y >= map->size) return false;
	open_nodes = new PointerList<PathNode>();
	all_nodes = new PointerList<PathNode>();
	// The trailing parentheses zero the map, so no field counts as visited at first.
	visited = new (std::nothrow) unsigned char[size_t(field_count)]();
	end_node = nullptr;
	if (!visited) {
		FreeSearch();
		return false;
	}
	start_node = new PathNode();
	start_node->x = src_x;
	start_node->y = src_y;
	start_node->f = DistanceToDest(src_x, src_y);
	visited[src_y * map->size + src_x] = 1;
	open_nodes->Add(start_node);
	all_nodes->Add(start_node);
	int outcome = 0;
	while (outcome == 0) outcome = Expand();
	const bool found = outcome > 0 && end_node;
	if (found) {
		FreeWaypoints();
		// The chain runs from the destination back to the start, and prepending each point
		// reverses it: the start comes first, with cost 0.
		for (const PathNode* node = end_node; node; node = node->parent) {
			Waypoint* const point = new Waypoint();
			point->x = node->x;
			point->y = node->y;
			point->cost = node->cost;
			point->next = waypoints;
			waypoints = point;
		}
	}
	FreeSearch();
	return found;
}

// Takes one open node and adds its neighbours. Returns 1 when the destination was reached, 0 to go
// on, and -1 when no node is open or the limit is passed. As the limit is tested beforehand, one
// expansion may still exceed it by up to eight nodes.
int MoveJob::Expand() {
	if (open_nodes->count == 0 || all_nodes->count > kPathNodeLimit) return -1;
	// Roads first (the oldest open one); otherwise the oldest open node, unless a later one
	// promises less than half of the one chosen so far.
	int chosen = 0;
	for (int i = 0; i < open_nodes->count; i++) {
		const PathNode* const node = open_nodes->Get(i);
		if (!plane && node->road) {
			chosen = i;
			break;
		}
		// The halving is an integer division: against a chosen f of 21, a later node needs 9 or
		// less, since 21 / 2 is 10.
		if (node->f < open_nodes->Get(chosen)->f / 2) chosen = i;
	}
	PathNode* const node = open_nodes->Get(chosen);
	// The node leaves the open list only; all_nodes keeps it alive for the parent pointers of its
	// neighbours.
	open_nodes->RemoveAt(chosen);
	// Each row is the x step, the y step and the cost factor. Straight steps come first, so they
	// claim a field before a diagonal of the same expansion could.
	static const int kSteps[8][3] = {
		{0, -1, 1}, {1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {-1, -1, 2}, {1, -1, 2}, {1, 1, 2}, {-1, 1, 2}};
	for (const auto& step : kSteps) {
		if (AddNode(node->x + step[0], node->y + step[1], step[2], node)) return 1;
	}
	return 0;
}

// Returns true only for the destination, which ends the search as soon as it is reached. A field
// is marked when added, not when expanded, so its first parent is final.
bool MoveJob::AddNode(int x, int y, int factor, PathNode* parent) {
	if (!IsPassable(x, y)) return false;
	bool road = false;
	PathNode* const node = new PathNode();
	node->parent = parent;
	node->x = x;
	node->y = y;
	// A diagonal step onto plain ground costs 2 * 2 = 4, a straight one onto a road 1 * 1 = 1.
	node->cost = factor * FieldCost(x, y, &road);
	node->f = node->cost + DistanceToDest(x, y);
	node->road = road ? 1 : 0;
	open_nodes->Add(node);
	all_nodes->Add(node);
	visited[y * map->size + x] = 1;
	if (x != dest_x || y != dest_y) return false;
	end_node = node;
	return true;
}

bool MoveJob::IsPassable(int x, int y) const {
	if (!map->Contains(x, y)) return false;
	const int offset = y * map->size + x;
	// Outside a search visited is null, and the test is skipped.
	if (visited && visited[offset]) return false;
	if (!plane) {
		const TerrainType* const terrain = map->TerrainAt(offset);
		if (!terrain || terrain->blocked) return false;
		const Building* const base = map->fields[offset].base_building;
		const int kind = vehicle ? vehicle->data.movement_kind : MOVEMENT_GROUND;
		if (kind == MOVEMENT_GROUND && map->IsWater(offset, false)) {
			if (!base || !(base->data.is_road || base->data.is_bridge || base->data.is_platform)) return false;
		}
		if (kind == MOVEMENT_SEA) {
			if (!map->IsWater(offset, true)) return false;
			// Bridges are not refused here, so a sea unit may enter a water field with a bridge.
			if (base && (base->data.is_platform || base->data.is_road)) return false;
		}
	}
	return CanEnter(x, y);
}

bool MoveJob::CanEnter(int x, int y) const {
	if (!map->Contains(x, y)) return false;
	const int offset = y * map->size + x;
	// What the owner cannot see counts as free: the job re-plans when it finds it taken.
	const Player* const owner = vehicle ? vehicle->owner : nullptr;
	if (!owner || !owner->scan_map || offset >= owner->map_size || !owner->scan_map[offset]) return true;
	const MapField& field = map->fields[offset];
	// Planes and ground units use separate slots of the field, so neither blocks the other.
	if (plane) return !field.plane && !field.air_reserviert;
	if (field.vehicle || field.reserviert) return false;
	return !field.top_building || field.top_building->data.is_walkable;
}

int MoveJob::FieldCost(int x, int y, bool* road) const {
	*road = false;
	if (plane || sea_unit) return 2;
	const int offset = y * map->size + x;
	const MapField& field = map->fields[offset];
	const Building* const base = field.base_building;
	const Building* const under = field.base_building_under;
	// A mine does not make water passable like a road would, so such a field is still priced as
	// water.
	if (map->IsWater(offset, false) && (!base || base->data.is_explosive_mine)) {
		return vehicle && vehicle->data.can_survey ? 2 : 4;
	}
	if ((base && (base->data.is_road || base->data.is_bridge)) || (under && under->data.is_road)) {
		*road = true;
		return 1;
	}
	return 2;
}

// Needs a current and a following waypoint; otherwise next_dir keeps its value.
void MoveJob::CalcNextDir() {
	if (!waypoints || !waypoints->next) return;
	const int direction = StepDirection(waypoints->x, waypoints->y, waypoints->next->x, waypoints->next->y);
	if (direction >= 0) next_dir = direction;
}
