#pragma once
// Whole runs of the program end the process through its shutdown: the tests run them in a
// child process and look at what it leaves behind.

#include <functional>

/// Runs body in a forked child; its exit code, or 128 + the signal that ended it.
int RunInChild(const std::function<int()>& body);
