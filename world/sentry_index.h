#pragma once
// The sentries of one threat map (air or ground) of a player, indexed by the fields they
// reach, kept beside the threat map. Reaction fire asks the index which sentries reach a
// field, so it never walks the whole sentry list, and a sentry that comes or goes changes
// only its own circle, never sweeping over every sentry.
//
// The index keeps one entry per entry of the sentry list, in the list's order. Each entry
// remembers two things: the circle it has marked on the threat map (counted per field, so
// that taking one circle away leaves the others' marks), and the square of fields its unit
// can reach, listed on every field of the square. The marks follow the units only when the
// list changes, as a rebuild of the map from the list would; the reach follows them before
// each search, so that every sentry that can fire at a field is listed on it, and the
// first of them in the list's order is the list's first.

#include <cstddef>
#include <cstdint>
#include <vector>

struct UnitRef;

class SentryIndex {
public:
	/// Starts over for an edge x edge map whose threat map is given (null: no map): no
	/// marks, every entry's reach taken anew.
	void Init(int edge, unsigned char* threat_map);
	/// Forgets every entry (the list is emptied with it).
	void Clear();

	/// The unit of a new entry at the end of the list: its range circle marked at its field.
	void Append(const UnitRef* ref);
	/// The same entry, its mark and its reach left to the next Remark and FollowReach: while
	/// many sentries come at once (a save game read), each circle is drawn only once.
	void AppendUnmarked(const UnitRef* ref);
	/// The list's entry at the index leaves: its mark and its reach go with it.
	void RemoveAt(int index);
	/// What a rebuild of the threat map from the list gives: every mark follows its unit's
	/// field and range, and marks written into the map by anyone else are gone.
	void Remark();
	/// Clears the threat map and the counts and marks every entry again.
	void Rebuild();
	/// Every entry's reach follows its unit's field and range.
	void FollowReach();

	/// The first unit, in the list's order, of those listed on the field for which test
	/// answers true; null when there is none or the field is off the map. Every unit that
	/// can reach the field is listed on it.
	template <class Test>
	const UnitRef* FirstReaching(int offset, Test&& test) const {
		if (offset < 0 || size_t(offset) >= chains.size()) return nullptr;
		for (int32_t at = chains[size_t(offset)].head; at >= 0; at = nodes[size_t(at)].next) {
			if (test(*nodes[size_t(at)].ref)) return nodes[size_t(at)].ref;
		}
		return nullptr;
	}
	/// Entries held (the list's count).
	int Count() const { return static_cast<int>(entries.size()); }

private:
	/// A circle or square at a field; radius below 0: none.
	struct Place {
		int x = 0;
		int y = 0;
		int radius = -1;
		bool operator==(const Place& other) const;
	};
	struct Entry {
		const UnitRef* ref = nullptr;
		uint64_t order = 0;  ///< rises with every append, so it sorts like the list
		Place mark;
		Place reach;
	};
	/// One unit listed on one field: a link of the field's chain, sorted by order.
	struct Node {
		uint64_t order = 0;
		const UnitRef* ref = nullptr;
		int32_t next = -1;
	};

	/// The ends of one field's chain.
	struct Chain {
		int32_t head = -1;
		int32_t tail = -1;
	};

	static Place UnitPlace(const UnitRef& ref);
	void ForgetReach();
	void Mark(const Place& place, int step);
	void MapFromCounts(unsigned char* threat_map) const;
	void List(size_t field, const Entry& entry);
	void InsertInOrder(Chain& chain, int32_t node);
	void Unlist(size_t field, uint64_t order);
	void AddReach(const Entry& entry);
	void DropReach(const Entry& entry);
	void SetReach(Entry& entry, const Place& place);

	int edge = 0;
	unsigned char* map = nullptr;
	std::vector<uint32_t> counts;  ///< marks per field; made with the first mark
	std::vector<Entry> entries;
	/// Per field the first node of its chain and the last (-1: none); made with the first
	/// entry. The nodes live in one pool, the free ones chained from free_node. A field's
	/// two ends lie side by side, as a new node asks for both.
	std::vector<Chain> chains;
	std::vector<Node> nodes;
	int32_t free_node = -1;
	uint64_t next_order = 0;
};
