/*
 * Tests whether rubble fits at a field and lays it there as a new building. Laying runs the test
 * before it allocates, so a refusal leaves the map untouched.
 */
#include "world/rubble.h"

#include "core/utilities.h"
#include "units/buildings/building.h"
#include "world/game_map.h"

// The three fields a 2x2 rubble covers beside its own, right, below and diagonal.
static void OtherFields(const GameMap& map, int offset, int (&others)[3]) {
	// Fields are stored row by row: with a map size of 10, offset 23 gives 24, 33 and 34.
	others[0] = offset + 1;
	others[1] = offset + map.size;
	others[2] = offset + map.size + 1;
}

bool CanLayRubble(const GameMap& map, int x, int y, bool big) {
	if (!map.fields || !map.Contains(x, y)) return false;
	const int offset = y * map.size + x;
	if (map.IsWater(offset, false)) return false;
	if (!big) return true;
	// The diagonal field is enough to test: with x, y on the map too, the right and lower fields
	// must also be.
	if (!map.Contains(x + 1, y + 1)) return false;
	int others[3];
	OtherFields(map, offset, others);
	for (const int other : others) {
		if (map.IsWater(other, true)) return false;
	}
	return true;
}

Building* LayRubble(GameMap& map, int x, int y, int value, bool big) {
	if (!CanLayRubble(map, x, y, big)) return nullptr;
	Building* const rubble = new Building(nullptr, nullptr, nullptr);
	rubble->posX = x;
	rubble->posY = y;
	rubble->dirt_typ = big ? Random(2) : Random(3);
	rubble->dirt_value = value > 0 ? value : 1;
	rubble->big_dirt = big;
	const int offset = y * map.size + x;
	map.fields[offset].base_building = rubble;
	if (big) {
		int others[3];
		OtherFields(map, offset, others);
		// All four slots share one object, so whoever removes it must clear each slot but delete
		// it once.
		for (const int other : others) map.fields[other].base_building = rubble;
	}
	return rubble;
}

bool IsBigRubble(const Building& rubble) {
	return rubble.big_dirt || rubble.data.is_big;
}
