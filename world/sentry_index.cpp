#include "world/sentry_index.h"

#include <algorithm>

#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/circle_sweep.h"
#include "world/player.h"

namespace {

/// The fields of a cell's edge, as a shift. One field: in armies in contact larger cells
/// hold many sentries out of reach of the field asked for, and each costs a test.
const int kCellShift = 0;

/// What Reaching answers for a field no one reaches or outside the map.
const std::vector<SentryIndex::Reach> kNoReach;

/// The order of a reach entry, for the sorted searches.
bool EarlierOrder(const SentryIndex::Reach& reach, uint64_t order) {
	return reach.order < order;
}

/// Sets each byte of the threat map from its field's count; the two never overlap, which
/// lets the compiler do many fields at once.
void MapFromCounts(const uint32_t* __restrict counts, unsigned char* __restrict map, size_t fields) {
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
	cells_per_edge = (edge + (1 << kCellShift) - 1) >> kCellShift;
	map = threat_map;
	counts.assign(map ? size_t(edge) * size_t(edge) : 0, 0);
	reaching.clear();
	for (Entry& entry : entries) {
		entry.mark = Place();
		entry.reach = Place();
	}
	FollowReach();
}

void SentryIndex::Clear() {
	entries.clear();
	reaching.clear();
	std::fill(counts.begin(), counts.end(), 0);
}

// Adds (step 1) or takes away (step -1) one circle's marks; a field's byte follows its count.
void SentryIndex::Mark(const Place& place, int step) {
	if (!map || place.radius <= 0) return;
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

size_t SentryIndex::CellOf(int x, int y) const {
	return size_t(y >> kCellShift) * size_t(cells_per_edge) + size_t(x >> kCellShift);
}

void SentryIndex::AddReach(const Entry& entry) {
	int left = 0, top = 0, right = 0, bottom = 0;
	if (!ReachSquare(edge, entry.reach.x, entry.reach.y, entry.reach.radius, left, top, right, bottom)) return;
	if (reaching.empty()) reaching.resize(size_t(cells_per_edge) * size_t(cells_per_edge));
	for (int row = top >> kCellShift; row <= bottom >> kCellShift; row++) {
		for (int column = left >> kCellShift; column <= right >> kCellShift; column++) {
			std::vector<Reach>& cell = reaching[size_t(row) * size_t(cells_per_edge) + size_t(column)];
			// New entries have the highest order; moved ones go back to their place.
			if (cell.empty() || cell.back().order < entry.order) {
				cell.push_back(Reach{entry.order, entry.ref});
			} else {
				cell.insert(std::lower_bound(cell.begin(), cell.end(), entry.order, EarlierOrder),
					Reach{entry.order, entry.ref});
			}
		}
	}
}

void SentryIndex::DropReach(const Entry& entry) {
	int left = 0, top = 0, right = 0, bottom = 0;
	if (reaching.empty()) return;
	if (!ReachSquare(edge, entry.reach.x, entry.reach.y, entry.reach.radius, left, top, right, bottom)) return;
	for (int row = top >> kCellShift; row <= bottom >> kCellShift; row++) {
		for (int column = left >> kCellShift; column <= right >> kCellShift; column++) {
			std::vector<Reach>& cell = reaching[size_t(row) * size_t(cells_per_edge) + size_t(column)];
			const auto found = std::lower_bound(cell.begin(), cell.end(), entry.order, EarlierOrder);
			if (found != cell.end() && found->order == entry.order) cell.erase(found);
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

void SentryIndex::RemoveAt(int index) {
	if (index < 0 || index >= Count()) return;
	const Entry& entry = entries[size_t(index)];
	Mark(entry.mark, -1);
	DropReach(entry);
	entries.erase(entries.begin() + index);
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
	MapFromCounts(counts.data(), map, counts.size());
}

void SentryIndex::Rebuild() {
	if (!map) return;
	std::fill(counts.begin(), counts.end(), 0);
	for (Entry& entry : entries) {
		entry.mark = UnitPlace(*entry.ref);
		Mark(entry.mark, 1);
	}
	MapFromCounts(counts.data(), map, counts.size());
}

void SentryIndex::FollowReach() {
	for (Entry& entry : entries) SetReach(entry, UnitPlace(*entry.ref));
}

const std::vector<SentryIndex::Reach>& SentryIndex::Reaching(int offset) const {
	if (offset < 0 || edge <= 0 || offset >= edge * edge || reaching.empty()) return kNoReach;
	return reaching[CellOf(offset % edge, offset / edge)];
}
