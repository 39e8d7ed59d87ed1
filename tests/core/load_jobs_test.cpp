// Loading jobs spread over helper threads: each job runs once, the caller waits for all of
// them, and each thread keeps its own SDL error text.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/load_jobs.h"
#include "core/platform.h"

namespace {

TEST(LoadJobsTest, EveryJobRunsOnceBeforeTheCallReturns) {
	const struct {
		int count;
		int threads;
	} cases[] = {{0, 4}, {1, 1}, {1, 8}, {5, 2}, {100, 8}, {7, 50}, {30, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::to_string(c.count) + " jobs on " + std::to_string(c.threads) + " threads");
		std::vector<std::atomic<int>> runs(size_t(c.count));
		RunLoadJobs(c.count, c.threads, [&runs](int i) { runs[size_t(i)].fetch_add(1); });
		for (int i = 0; i < c.count; ++i) EXPECT_EQ(1, runs[size_t(i)].load()) << "job " << i;
	}
}

TEST(LoadJobsTest, OneThreadRunsTheJobsInOrderOnTheCaller) {
	std::vector<int> order;
	std::set<std::thread::id> threads;
	RunLoadJobs(20, 1, [&](int i) {
		order.push_back(i);
		threads.insert(std::this_thread::get_id());
	});
	std::vector<int> expected(20);
	for (int i = 0; i < 20; ++i) expected[size_t(i)] = i;
	EXPECT_EQ(expected, order);
	EXPECT_EQ(std::set<std::thread::id>{std::this_thread::get_id()}, threads);
}

TEST(LoadJobsTest, HelpersShareTheWorkAndKeepTheirOwnErrorText) {
	std::mutex lock;
	std::set<std::thread::id> threads;
	std::atomic<int> mixed{0};
	RunLoadJobs(64, 3, [&](int i) {
		{
			std::lock_guard<std::mutex> guard(lock);
			threads.insert(std::this_thread::get_id());
		}
		// The readers set SDL's error and log it right after: another job's text in between
		// would name the wrong file.
		const std::string own = "job " + std::to_string(i);
		SDL_SetError("%s", own.c_str());
		SDL_Delay(2);
		if (own != SdlErrorText()) mixed.fetch_add(1);
	});
	// More than one thread, and never more than asked for.
	EXPECT_GT(threads.size(), 1u);
	EXPECT_LE(threads.size(), 3u);
	EXPECT_EQ(0, mixed.load());
}

TEST(LoadJobsTest, ThreadCountFollowsTheMachineWithinItsBoundsOrTheLimit) {
	const int threads = LoadThreadCount();
	EXPECT_GE(threads, 1);
	EXPECT_LE(threads, 6);
	EXPECT_EQ(std::min(6, int(std::max(1u, std::thread::hardware_concurrency()))), threads);
	for (const int limit : {1, 3, 12}) {
		gLoadThreadLimit = limit;
		EXPECT_EQ(limit, LoadThreadCount());
	}
	gLoadThreadLimit = 0;
	EXPECT_EQ(threads, LoadThreadCount());
}

}  // namespace
