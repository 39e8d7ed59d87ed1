#include "core/load_jobs.h"

#include <unistd.h>

#include <atomic>
#include <vector>

#include <SDL.h>
#include <SDL_thread.h>

#include "core/utilities.h"

namespace {

const int kMostLoadThreads = 6;

/// The jobs that the threads share: the next one to take and how many there are.
struct JobQueue {
	const std::function<void(int)>* job = nullptr;
	int count = 0;
	std::atomic<int> next{0};
};

/// Takes and runs jobs until none is left.
void RunQueued(JobQueue& queue) {
	for (int i = queue.next.fetch_add(1); i < queue.count; i = queue.next.fetch_add(1)) (*queue.job)(i);
}

/// A helper thread's body.
int RunHelper(void* data) {
	RunQueued(*static_cast<JobQueue*>(data));
	return 0;
}

}  // namespace

int gLoadThreadLimit = 0;

int LoadThreadCount() {
	if (gLoadThreadLimit > 0) return gLoadThreadLimit;
	const long processors = sysconf(_SC_NPROCESSORS_ONLN);
	if (processors < 1) return 1;
	return processors < kMostLoadThreads ? int(processors) : kMostLoadThreads;
}

void RunLoadJobs(int count, int threads, const std::function<void(int)>& job) {
	JobQueue queue;
	queue.job = &job;
	queue.count = count;
	std::vector<SDL_Thread*> helpers;
	for (int i = 1; i < Min(threads, count); ++i) {
		SDL_Thread* const helper = SDL_CreateThread(RunHelper, &queue);
		if (!helper) break;
		helpers.push_back(helper);
	}
	RunQueued(queue);
	for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
}
