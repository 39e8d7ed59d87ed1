/*
 * Keeps strings in one contiguous block that Add and RemoveAt replace through Resize, so pointers
 * into items last only until the next size change.
 */
#include "core/string_list.h"

#include <utility>

StringList::StringList(int step_) : items(new std::string[step_]), step(step_), capacity(step_) {}

StringList::~StringList() {
	delete[] items;
}

/// Moves the held strings into a fresh array of new_capacity.
void StringList::Resize(int new_capacity) {
	std::string* fresh = new std::string[new_capacity];
	for (int i = 0; i < count; ++i) fresh[i] = std::move(items[i]);
	delete[] items;
	items = fresh;
	capacity = new_capacity;
}

void StringList::Add(const std::string& text) {
	if (count == capacity) Resize(capacity + step);
	items[count++] = text;
}

void StringList::RemoveAt(int index) {
	if (index < 0 || index >= count) return;
	items[index].clear();
	--count;
	for (int i = index; i < count; ++i) items[i] = std::move(items[i + 1]);
	items[count].clear();
	// With step 10, capacity 30 and 19 strings left, 11 slots are free, so the block shrinks to
	// 20.
	if (capacity - count > step) Resize(capacity - step);
}
