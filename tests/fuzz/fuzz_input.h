#pragma once
// What every fuzz target does first: the input becomes the file the reader under test opens
// in the working folder.

#include <cstdio>
#include <cstddef>
#include <cstdint>

/// Replaces the file at path with the bytes; false when it cannot be written.
inline bool WriteFuzzInput(const char* path, const void* data, size_t size) {
	FILE* file = std::fopen(path, "wb");
	if (!file) return false;
	const bool written = std::fwrite(data, 1, size, file) == size;
	return std::fclose(file) == 0 && written;
}
