#include "world/sentry_index.h"

#include <algorithm>
#include <cstring>

#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/circle_sweep.h"
#include "world/player.h"

namespace {

/// Sets each byte of a threat map from its field's count; the two never overlap, which
/// lets the compiler do many fields at once.
void CopyCounts(const uint32_t* __restrict counts, unsigned char* __restrict map, size_t fields) {
	for (size_t field = 0; field < fields; field++) map[field] = counts[field] != 0 ? 1 : 0;
}

}  // namespace

bool SentryIndex::Place::operator==(const Place& other) const {
	if (radius < 0 || other.radius < 0) return radius < 0 && other.radius < 0;
	return x == other.x && y == other.y && radius == other.radius;
}

// The unit's field and range now; a unit that is neither has no place.
SentryIndex::Place SentryIndex::UnitPlace(const UnitRef& ref) {
	Place place;
	if (ref.vehicle) place = Place{ref.vehicle->posX, ref.vehicle->posY, ref.vehicle->data.range};
	if (ref.building) place = Place{ref.building->posX, ref.building->posY, ref.building->data.range};
	return place;
}

void SentryIndex::Init(int edge_, unsigned char* threat_map) {
	edge = edge_ > 0 ? edge_ : 0;
	map = threat_map;
	// The counts come with the first mark: a player without sentries needs none.
	counts.clear();
	ForgetReach();
	for (Entry& entry : entries) {
		entry.mark = Place();
		entry.reach = Place();
	}
	FollowReach();
}

void SentryIndex::Clear() {
	entries.clear();
	ForgetReach();
	std::fill(counts.begin(), counts.end(), 0);
}

// Every field's chain empty, every node free again (kept for the next entries).
void SentryIndex::ForgetReach() {
	chains.clear();
	nodes.clear();
	free_node = -1;
}

// Adds (step 1) or takes away (step -1) one circle's marks; a field's byte follows its count.
void SentryIndex::Mark(const Place& place, int step) {
	if (!map || place.radius <= 0) return;
	if (counts.empty()) counts.assign(size_t(edge) * size_t(edge), 0);
	SweepCircleRows(place.x, place.y, place.radius, edge, 0, [&](int row, int from, int to) {
		for (int c = from; c <= to; c++) {
			const size_t field = size_t(row) * size_t(edge) + size_t(c);
			counts[field] = uint32_t(int64_t(counts[field]) + step);
			map[field] = counts[field] != 0 ? 1 : 0;
		}
	});
}

// The square of fields a unit with that range at that field may reach, clipped to the map:
// every field within the range's distance lies in it.
static bool ReachSquare(int edge, int x, int y, int radius, int& left, int& top, int& right, int& bottom) {
	if (radius < 0 || edge <= 0) return false;
	if (radius > 2 * edge) radius = 2 * edge;
	left = std::max(x - radius, 0);
	top = std::max(y - radius, 0);
	right = std::min(x + radius, edge - 1);
	bottom = std::min(y + radius, edge - 1);
	return left <= right && top <= bottom;
}

// Puts the entry's unit on the field's chain at its place in the list's order. Inline in
// the square loops: a read game lists tens of thousands of fields at once.
inline void SentryIndex::List(size_t field, const Entry& entry) {
	int32_t node = free_node;
	if (node >= 0) {
		free_node = nodes[size_t(node)].next;
	} else {
		node = int32_t(nodes.size());
		nodes.emplace_back();
	}
	nodes[size_t(node)] = Node{entry.order, entry.ref, -1};
	Chain& chain = chains[field];
	const int32_t tail = chain.tail;
	// New entries have the highest order and go last; moved ones back to their place.
	if (tail < 0 || nodes[size_t(tail)].order < entry.order) {
		if (tail < 0) {
			chain.head = node;
		} else {
			nodes[size_t(tail)].next = node;
		}
		chain.tail = node;
		return;
	}
	InsertInOrder(chain, node);
}

// Links the node into the chain before the first node of a higher order.
void SentryIndex::InsertInOrder(Chain& chain, int32_t node) {
	const uint64_t order = nodes[size_t(node)].order;
	int32_t before = -1;
	int32_t at = chain.head;
	while (at >= 0 && nodes[size_t(at)].order < order) {
		before = at;
		at = nodes[size_t(at)].next;
	}
	nodes[size_t(node)].next = at;
	if (before < 0) {
		chain.head = node;
	} else {
		nodes[size_t(before)].next = node;
	}
}

// Takes the entry of that order off the field's chain.
void SentryIndex::Unlist(size_t field, uint64_t order) {
	Chain& chain = chains[field];
	int32_t before = -1;
	int32_t at = chain.head;
	while (at >= 0 && nodes[size_t(at)].order != order) {
		before = at;
		at = nodes[size_t(at)].next;
	}
	if (at < 0) return;
	const int32_t after = nodes[size_t(at)].next;
	if (before < 0) {
		chain.head = after;
	} else {
		nodes[size_t(before)].next = after;
	}
	if (chain.tail == at) chain.tail = before;
	nodes[size_t(at)].next = free_node;
	free_node = at;
}

void SentryIndex::AddReach(const Entry& entry) {
	int left = 0, top = 0, right = 0, bottom = 0;
	if (!ReachSquare(edge, entry.reach.x, entry.reach.y, entry.reach.radius, left, top, right, bottom)) return;
	if (chains.empty()) chains.resize(size_t(edge) * size_t(edge));
	for (int row = top; row <= bottom; row++) {
		for (int column = left; column <= right; column++) List(size_t(row) * size_t(edge) + size_t(column), entry);
	}
}

void SentryIndex::DropReach(const Entry& entry) {
	int left = 0, top = 0, right = 0, bottom = 0;
	if (chains.empty()) return;
	if (!ReachSquare(edge, entry.reach.x, entry.reach.y, entry.reach.radius, left, top, right, bottom)) return;
	for (int row = top; row <= bottom; row++) {
		for (int column = left; column <= right; column++) {
			Unlist(size_t(row) * size_t(edge) + size_t(column), entry.order);
		}
	}
}

void SentryIndex::SetReach(Entry& entry, const Place& place) {
	if (entry.reach == place) return;
	DropReach(entry);
	entry.reach = place;
	AddReach(entry);
}

void SentryIndex::Append(const UnitRef* ref) {
	Entry entry;
	entry.ref = ref;
	entry.order = next_order++;
	const Place place = UnitPlace(*ref);
	if (map) {
		entry.mark = place;
		Mark(entry.mark, 1);
	}
	entry.reach = place;
	AddReach(entry);
	entries.push_back(entry);
}

void SentryIndex::AppendUnmarked(const UnitRef* ref) {
	Entry entry;
	entry.ref = ref;
	entry.order = next_order++;
	entries.push_back(entry);
}

void SentryIndex::RemoveAt(int index) {
	if (index < 0 || index >= Count()) return;
	const Entry& entry = entries[size_t(index)];
	Mark(entry.mark, -1);
	DropReach(entry);
	entries.erase(entries.begin() + index);
}

// The threat map from the counts; without counts nothing is marked.
void SentryIndex::MapFromCounts(unsigned char* threat_map) const {
	const size_t fields = size_t(edge) * size_t(edge);
	if (counts.size() == fields) {
		CopyCounts(counts.data(), threat_map, fields);
	} else {
		std::memset(threat_map, 0, fields);
	}
}

void SentryIndex::Remark() {
	if (!map) return;
	for (Entry& entry : entries) {
		const Place place = UnitPlace(*entry.ref);
		if (entry.mark == place) continue;
		Mark(entry.mark, -1);
		entry.mark = place;
		Mark(entry.mark, 1);
	}
	// Only the counts say what is marked.
	MapFromCounts(map);
}

void SentryIndex::Rebuild() {
	if (!map) return;
	std::fill(counts.begin(), counts.end(), 0);
	for (Entry& entry : entries) {
		entry.mark = UnitPlace(*entry.ref);
		Mark(entry.mark, 1);
	}
	MapFromCounts(map);
}

void SentryIndex::FollowReach() {
	// Room for the nodes of every square that changes, so that a whole game's sentries
	// (a save game read) are listed without moving the pool again and again.
	size_t wanted = 0;
	for (const Entry& entry : entries) {
		const Place place = UnitPlace(*entry.ref);
		int left = 0, top = 0, right = 0, bottom = 0;
		if (entry.reach == place || !ReachSquare(edge, place.x, place.y, place.radius, left, top, right, bottom)) continue;
		wanted += size_t(right - left + 1) * size_t(bottom - top + 1);
	}
	if (nodes.size() + wanted > nodes.capacity()) nodes.reserve(nodes.size() + wanted);
	for (Entry& entry : entries) SetReach(entry, UnitPlace(*entry.ref));
}
