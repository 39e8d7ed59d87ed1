#pragma once
// Loading work that is split into independent jobs (one unit type's pictures and sounds)
// and spread over helper threads beside the loading thread. A job writes only what is its
// own and sends its log lines into its own capture; the caller then takes the results and
// writes the lines in job order, so the log reads as if one thread had done them in turn.

#include <functional>

/// The number of loading threads to use instead of the machine's; 0 (the default): the
/// machine's. The tests load with one thread and with many and compare the two.
extern int gLoadThreadLimit;

/// How many threads the jobs may use at once, the calling thread included: the machine's
/// processors, at most 6 (more cost the machine much more for little gain), at least 1; or
/// the limit when one is set.
int LoadThreadCount();

/// Runs job(i) for every i below count, on up to threads threads, the calling thread among
/// them, and returns when every job has ended. Jobs are taken in order of i. Each helper is
/// an SDL thread, so SDL keeps its error text apart. When SDL cannot start a helper, the
/// calling thread runs what is left.
void RunLoadJobs(int count, int threads, const std::function<void(int)>& job);
