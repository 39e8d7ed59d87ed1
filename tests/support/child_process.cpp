#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int RunInChild(const std::function<int()>& body) {
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0) _exit(body());
	int status = 0;
	waitpid(child, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
