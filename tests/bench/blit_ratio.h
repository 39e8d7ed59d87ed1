#pragma once
// The yardstick of the drawing benchmarks, measured beside each case in the same run: one
// full-window blit of a back buffer to a screen of the same size. A case reports its own
// time in blits as the counter "blits", so one run gives the ratio however loaded the
// machine is.

#include <algorithm>
#include <chrono>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

/// Microseconds of one blit of the whole buffer to the screen: the median of nine rounds of
/// twenty blits each.
inline double FullWindowBlitMicros(SDL_Surface* buffer, SDL_Surface* screen) {
	std::vector<double> rounds;
	for (int r = 0; r < 9; r++) {
		const auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < 20; i++) SDL_BlitSurface(buffer, nullptr, screen, nullptr);
		const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
		rounds.push_back(spent.count() / 20);
	}
	std::nth_element(rounds.begin(), rounds.begin() + 4, rounds.end());
	return rounds[4];
}

/// Reports a case's measured microseconds over its iterations as "blits" (its time in
/// full-window blits of that buffer and screen, measured now) and "blit_us".
inline void ReportInBlits(benchmark::State& state, double measured_micros, SDL_Surface* buffer, SDL_Surface* screen) {
	const double blit = FullWindowBlitMicros(buffer, screen);
	state.counters["blit_us"] = blit;
	if (state.iterations() > 0 && blit > 0) state.counters["blits"] = measured_micros / double(state.iterations()) / blit;
}

/// Runs the body once per iteration of the benchmark loop and reports its time in blits.
template <typename Body>
void RunInBlits(benchmark::State& state, SDL_Surface* buffer, SDL_Surface* screen, Body body) {
	const auto start = std::chrono::steady_clock::now();
	for (auto _ : state) {
		body();
		benchmark::ClobberMemory();
	}
	const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
	ReportInBlits(state, spent.count(), buffer, screen);
}
