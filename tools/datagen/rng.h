#pragma once
// The generator's only source of randomness: seeded, so the tree is the same bytes every run.

#include <cstdint>

class Rng {
public:
	explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
	uint32_t Next() {  // splitmix64, upper half
		uint64_t z = (state += 0x9E3779B97F4A7C15ull);
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
		return uint32_t((z ^ (z >> 31)) >> 32);
	}
	/// An integer in 0 .. n-1 (0 for n <= 1).
	int Below(int n) { return n <= 1 ? 0 : int(Next() % uint32_t(n)); }
	/// A double in [0, 1).
	double Unit() { return Next() / 4294967296.0; }
	double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
	uint64_t state;
};

/// Seed for one named item, so adding an item never changes the look of another.
inline uint64_t SeedOf(const char* name) {
	uint64_t h = 1469598103934665603ull;
	for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 1099511628211ull;
	return h;
}
