#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

/// The exit code of a finished child, or 128 + the signal that ended it.
static int ChildResult(int status) {
	return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunInChild(const std::function<int()>& body) {
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0) _exit(body());
	int status = 0;
	waitpid(child, &status, 0);
	return ChildResult(status);
}

int RunInChildWithin(const std::function<int()>& body, int seconds) {
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0) _exit(body());
	// Looked at every 50 ms: a run that hangs is ended instead of hanging the test.
	const struct timespec pause = {0, 50 * 1000 * 1000};
	for (int waited = 0; waited < seconds * 20; ++waited) {
		int status = 0;
		if (waitpid(child, &status, WNOHANG) == child) return ChildResult(status);
		nanosleep(&pause, nullptr);
	}
	kill(child, SIGKILL);
	waitpid(child, nullptr, 0);
	return -1;
}
