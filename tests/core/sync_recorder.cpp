#include "tests/core/sync_recorder.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex gRecordLock;
bool gRecording = false;
std::vector<std::string> gRecord;

/// The path the descriptor is open on, as the system names it.
std::string PathOf(int fd) {
	char link[64];
	std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
	char path[PATH_MAX];
	const ssize_t length = readlink(link, path, sizeof path - 1);
	return length > 0 ? std::string(path, size_t(length)) : "?";
}

}  // namespace

void StartSyncRecord() {
	std::lock_guard<std::mutex> hold(gRecordLock);
	gRecord.clear();
	gRecording = true;
}

std::vector<std::string> StopSyncRecord() {
	std::lock_guard<std::mutex> hold(gRecordLock);
	gRecording = false;
	return gRecord;
}

/// Defined in the test program, so the program's calls come here first.
extern "C" int fsync(int fd) {
	using Fsync = int (*)(int);
	static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
	{
		std::lock_guard<std::mutex> hold(gRecordLock);
		if (gRecording) gRecord.push_back(PathOf(fd));
	}
	return real ? real(fd) : -1;
}
