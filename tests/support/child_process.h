#pragma once
// Whole runs of the program end the process through its shutdown: the tests run them in a
// child process and look at what it leaves behind.

#include <sys/types.h>

#include <functional>

/// Runs body in a forked child; its exit code, or 128 + the signal that ended it.
int RunInChild(const std::function<int()>& body);
/// The same within a time limit; a child still running then is killed and the result is -1.
int RunInChildWithin(const std::function<int()>& body, int seconds);
/// Starts body in a forked child and returns at once with its process id, so the test can
/// play the child's peer meanwhile; -1 when no child could be made.
pid_t StartChild(const std::function<int()>& body);
/// Waits for a child of StartChild within the time limit, calling between() about every
/// millisecond while it runs; its result as RunInChild gives it, or -1 when it was killed.
int FinishChild(pid_t child, int seconds, const std::function<void()>& between = nullptr);
/// True while the child of StartChild has not ended (it is not reaped here).
bool ChildRunning(pid_t child);
