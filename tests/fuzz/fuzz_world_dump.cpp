// Fuzzes the world dump reader and the comparison with arbitrary dump files: the bytes up
// to the first zero byte are one dump, the rest the other, and each is compared with the
// other and with itself. It writes "left.txt" and "right.txt" into the working folder, so
// it is run from a scratch folder (tools/test.sh does).

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "world/world_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	const void* const zero = std::memchr(data, 0, size);
	const size_t split = zero ? size_t(static_cast<const uint8_t*>(zero) - data) : size;
	if (!WriteFuzzInput("left.txt", data, split)) return 0;
	if (!WriteFuzzInput("right.txt", data + (split < size ? split + 1 : size), size - (split < size ? split + 1 : size))) {
		return 0;
	}
	std::vector<std::string> left;
	std::vector<std::string> right;
	if (!ReadWorldDump("left.txt", left) || !ReadWorldDump("right.txt", right)) return 0;
	// The same dump never differs from itself.
	if (!CompareWorldDumps(left, left).empty()) std::abort();
	CompareWorldDumps(left, right);
	CompareWorldDumps(right, left);
	return 0;
}
