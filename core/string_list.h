#pragma once
// The game's own growable array of strings: a count and a contiguous array that grows and
// shrinks by a fixed step.

#include <string>

class StringList {
public:
	explicit StringList(int step);
	~StringList();
	StringList(const StringList&) = delete;
	StringList& operator=(const StringList&) = delete;

	/// Appends a copy, growing by one step when the array is full.
	void Add(const std::string& text);
	/// Removes the string at index, keeping the order of the rest; out-of-range does nothing.
	/// Gives back one step when more than a whole step is free.
	void RemoveAt(int index);

	int count = 0;
	std::string* items = nullptr;
	const int step;
	int capacity = 0;

private:
	void Resize(int new_capacity);
};
