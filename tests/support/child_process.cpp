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

pid_t StartChild(const std::function<int()>& body) {
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0) _exit(body());
	return child;
}

bool ChildRunning(pid_t child) {
	siginfo_t info = {};
	// WNOWAIT leaves the child to be reaped by FinishChild.
	if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
	return info.si_pid == 0;
}

int FinishChild(pid_t child, int seconds, const std::function<void()>& between) {
	if (child <= 0) return -1;
	const struct timespec pause = {0, 1000 * 1000};
	struct timespec begin = {};
	clock_gettime(CLOCK_MONOTONIC, &begin);
	for (;;) {
		int status = 0;
		if (waitpid(child, &status, WNOHANG) == child) return ChildResult(status);
		struct timespec now = {};
		clock_gettime(CLOCK_MONOTONIC, &now);
		if (now.tv_sec - begin.tv_sec >= seconds) break;
		if (between) between();
		nanosleep(&pause, nullptr);
	}
	kill(child, SIGKILL);
	waitpid(child, nullptr, 0);
	return -1;
}
