#include "core/log.h"

#include <atomic>
#include <cstdio>

#include <SDL.h>

#include "core/platform.h"
#include "core/settings.h"

static const char kGameLog[] = "orvs.log";
static const char kNetLog[] = "net.log";
static const char kMarkLine[] = "==============================(MARK)==============================\r\n";

static SDL_RWops* gLogFile = nullptr;
static std::atomic<bool> gLogBusy{false};
static bool gGameLogOpened = false;
static bool gNetLogOpened = false;

/// The prefix of a level; unknown levels write as information.
static const char* LevelPrefix(int level) {
	switch (level) {
	case LOG_WARNING: return "(WW): ";
	case LOG_ERROR: return "(EE): ";
	case LOG_DEBUG: return "(DD): ";
	case LOG_MEMORY: return "(MM): ";
	default: return "(II): ";
	}
}

/// Claims the log for one writer and opens its file; false (claim released) on failure.
/// The claim covers both files, since they share one stream.
static bool LogOpen(bool net) {
	while (gLogBusy.exchange(true, std::memory_order_acquire)) SDL_Delay(10);
	bool& opened = net ? gNetLogOpened : gGameLogOpened;
	gLogFile = OpenRWops(net ? kNetLog : kGameLog, opened ? "a+t" : "w+t");
	if (!gLogFile) {
		std::fputs("(EE): Couldn't open orvs.log!\n Please check file/directory permissions\n", stderr);
		gLogBusy.store(false, std::memory_order_release);
		return false;
	}
	opened = true;
	char scratch[16 * 16];
	if (SDL_RWread(gLogFile, scratch, 16, 16) < 0) {
		std::fputs("(EE): Couldn't read orvs.log!\n Please check file/directory permissions\n", stderr);
	}
	return true;
}

/// Closes the stream and releases the claim.
static void LogClose() {
	SDL_RWclose(gLogFile);
	gLogFile = nullptr;
	gLogBusy.store(false, std::memory_order_release);
}

/// Writes the finished line into the open file, then closes it.
static int LogWriteData(const std::string& line) {
	if (SDL_RWwrite(gLogFile, line.data(), 1, int(line.size())) != int(line.size())) {
		// The caller's text is printed as data, never as a format.
		std::fprintf(stderr, "Couldn't write to orvs.log\nPlease check permissions for orvs.log\nLog message was:\n%s", line.c_str());
		LogClose();
		return -1;
	}
	LogClose();
	return 0;
}

int LogWrite(const std::string& text, int level) {
	if (level == LOG_DEBUG && !gSettings.EnableDebug) return 0;
	if (!LogOpen(level == LOG_NET)) return -1;
	return LogWriteData(LevelPrefix(level) + text + "\r\n");
}

int LogWriteText(const char* text, int level) {
	return LogWrite(std::string(text ? text : ""), level);
}

int LogInfo(const char* text) {
	return LogWriteText(text, LOG_INFO);
}

void LogMark() {
	if (!LogOpen(false)) return;
	LogWriteData(kMarkLine);
}

void LogRestart() {
	while (gLogBusy.exchange(true, std::memory_order_acquire)) SDL_Delay(10);
	gGameLogOpened = false;
	gNetLogOpened = false;
	gLogBusy.store(false, std::memory_order_release);
}
