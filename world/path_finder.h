#pragma once
// The search behind every move job: a best-first walk over the eight neighbours of a field
// that prefers road fields and otherwise the oldest open node, unless a later one promises
// less than half of it. It gives up after a little more than 3890 nodes, so long diagonal
// trips and big detours on large maps find no path; the limit keeps every search short.
// The search itself is part of MoveJob (world/move_job.h); its nodes and the path it
// leaves are declared here.

/// Nodes the search may hold before it gives up (tested before each expansion).
const int kPathNodeLimit = 3890;

/// One field reached by the search; lives only while one search runs.
struct PathNode {
	PathNode* parent = nullptr;  ///< null for the start
	int x = 0;
	int y = 0;
	int cost = 0;                ///< step factor x field cost of entering this field (not summed)
	int f = 0;                   ///< cost + Manhattan distance to the destination
	unsigned char road = 0;      ///< the field counts as road
};

/// One field of a found path; the list runs from the current field to the destination.
struct Waypoint {
	Waypoint* next = nullptr;
	int x = 0;
	int y = 0;
	int cost = 0;                ///< movement points entering this field costs
};

/// The direction 0..7 (0 north, clockwise) of a step from one field to a neighbour; -1
/// for the same field.
int StepDirection(int from_x, int from_y, int to_x, int to_y);
