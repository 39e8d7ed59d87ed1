/*
 * Keeps pointers packed in items[0] to items[count - 1], with capacity moving in steps of kStep.
 */
#include "core/pointer_list.h"

#include <cstring>
#include <new>

/// realloc that treats running out of memory as fatal, as new does.
static void** ResizeSlots(void** slots, int capacity) {
	void** fresh = static_cast<void**>(std::realloc(slots, sizeof(void*) * size_t(capacity)));
	if (!fresh) throw std::bad_alloc();
	return fresh;
}

PointerListCore::PointerListCore() : items(ResizeSlots(nullptr, kStep)), capacity(kStep) {}

PointerListCore::~PointerListCore() {
	std::free(items);
}

void PointerListCore::AddPointer(void* element) {
	if (count == capacity) {
		// capacity changes only after the resize returns, so a throw leaves the list as it was.
		items = ResizeSlots(items, capacity + kStep);
		capacity += kStep;
	}
	items[count++] = element;
}

void PointerListCore::RemoveAt(int index) {
	if (index < 0 || index >= count) return;
	--count;
	std::memmove(items + index, items + index + 1, sizeof(void*) * size_t(count - index));
	items[count] = nullptr;
	// At capacity 40 this shrinks once 19 remain; at 20 it never does.
	if (count < capacity - kStep) {
		items = ResizeSlots(items, capacity - kStep);
		capacity -= kStep;
	}
}
