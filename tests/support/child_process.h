#pragma once
// Whole runs of the program end the process through its shutdown: the tests run them in a
// child process and look at what it leaves behind.

#include <functional>

/// Runs body in a forked child; its exit code, or 128 + the signal that ended it.
int RunInChild(const std::function<int()>& body);
/// The same within a time limit; a child still running then is killed and the result is -1.
int RunInChildWithin(const std::function<int()>& body, int seconds);
