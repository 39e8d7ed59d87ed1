#pragma once
// The game's own growable array of pointers. It never owns its elements: deleting the list
// frees only its slots. One untyped core holds all the code; the typed face only casts.

#include <cstdlib>

class PointerListCore {
public:
	PointerListCore();
	~PointerListCore();
	PointerListCore(const PointerListCore&) = delete;
	PointerListCore& operator=(const PointerListCore&) = delete;

	/// Appends the pointer (null included), growing by 20 slots when full.
	void AddPointer(void* element);
	/// Removes the pointer at index, keeping the order of the rest; out-of-range does nothing.
	/// Gives back 20 slots when more than 20 are free.
	void RemoveAt(int index);

	int count = 0;
	void** items = nullptr;
	int capacity = 0;

	static const int kStep = 20;
};

template <class T>
class PointerList : public PointerListCore {
public:
	void Add(T* element) { AddPointer(element); }
	T* operator[](int index) const { return static_cast<T*>(items[index]); }
	T* Get(int index) const { return static_cast<T*>(items[index]); }
};
