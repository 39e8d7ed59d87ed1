// The program's entry: what the platform's own start-up code does before the game's Main
// runs. Standard output and standard error go into "stdout.txt" and "stderr.txt" beside
// the program (removed again at the end when nothing was written), and the command line
// is not used.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"
#include "menus/program_main.h"

static std::string gStdoutPath;
static std::string gStderrPath;

/// Removes a redirection file that stayed empty.
static void RemoveIfEmpty(const std::string& path) {
	struct stat st;
	if (stat(path.c_str(), &st) == 0 && st.st_size == 0) std::remove(path.c_str());
}

static void CloseRedirections() {
	std::fflush(stdout);
	std::fflush(stderr);
	RemoveIfEmpty(gStdoutPath);
	RemoveIfEmpty(gStderrPath);
}

/// Sends both standard streams into files beside the program; a stream whose file cannot
/// be made stays where it was.
static void RedirectStandardStreams() {
	const std::string folder = ProgramFolder();
	gStdoutPath = folder + "/stdout.txt";
	gStderrPath = folder + "/stderr.txt";
	if (std::freopen(gStdoutPath.c_str(), "w", stdout)) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
	if (std::freopen(gStderrPath.c_str(), "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
	std::atexit(CloseRedirections);
}

int main(int, char**) {
	RedirectStandardStreams();
	return Main();
}
