#pragma once
// Field tests the vehicle's orders share: which fields count as its neighbours, and the
// map and link of the running game. Offsets may come from another computer, so every test
// checks the range first.

#include "game/game.h"
#include "world/engine.h"
#include "world/game_map.h"

class TcpLink;

/// The map of the running game, null outside a game.
inline GameMap* RunningMap() {
	return gGame ? gGame->map : nullptr;
}

/// The network link of the running game, null without one.
inline TcpLink* RunningLink() {
	return gGame && gGame->engine ? gGame->engine->network : nullptr;
}

/// Is the offset a field of the map.
inline bool IsMapOffset(const GameMap* map, int offset) {
	return map && map->fields && map->size > 0 && offset >= 0 && offset < map->size * map->size;
}

/// Does the field lie within one column and one row of x, y (the own field counts when
/// with_own is set); false for an offset off the map.
inline bool IsNextTo(const GameMap* map, int x, int y, int offset, bool with_own) {
	if (!IsMapOffset(map, offset)) return false;
	const int fx = offset % map->size;
	const int fy = offset / map->size;
	if (fx < x - 1 || fx > x + 1 || fy < y - 1 || fy > y + 1) return false;
	return with_own || fx != x || fy != y;
}

/// May a ground or sea unit come onto the field of the map: no building but a walkable one,
/// no ground unit, terrain that is not blocked (the offset is the caller's to test).
bool GroundFieldOpen(const GameMap& map, int offset);

/// The offset of a field of the running map, -1 for a field that is not one of its own.
inline int OffsetOfField(const GameMap* map, const MapField* field) {
	if (!map || !map->fields || !field || field < map->fields) return -1;
	const long index = long(field - map->fields);
	return index < long(map->size) * map->size ? int(index) : -1;
}
