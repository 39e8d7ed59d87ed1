#include "core/log.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>

#include <SDL.h>

#include "core/platform.h"
#include "core/settings.h"

static const char kGameLog[] = "orvs.log";
static const char kNetLog[] = "net.log";
static const char kMarkLine[] = "==============================(MARK)==============================\r\n";

/// One log file, open from its first line of the run on: the file is opened once, and
/// every line is flushed to the system as it is written, so that a crash leaves all of them.
struct LogStream {
	FILE* file = nullptr;
	SDL_RWops* stream = nullptr;  ///< over file
	dev_t device = 0;             ///< which file it is, to notice one removed or another folder
	ino_t inode = 0;
	bool opened = false;          ///< opened in this run: later opens append
};

static SDL_RWops* gLogFile = nullptr;  ///< the stream of the write that holds the claim
static std::atomic<bool> gLogBusy{false};
static LogStream gGameLog;
static LogStream gNetLog;
/// Where this thread's lines go while a capture is set.
static thread_local LogCapture* tCapture = nullptr;

/// Closes the file of one log; the next line opens it again.
static void CloseStream(LogStream& log) {
	if (log.stream) SDL_RWclose(log.stream);
	log.stream = nullptr;
	log.file = nullptr;
}

/// Is the open file still the one its name gives in the working folder? A test or the
/// player may remove it or change the folder between lines.
static bool StillNamed(const LogStream& log, const char* name) {
	struct stat named;
	return log.stream && stat(NativePath(name).c_str(), &named) == 0 && named.st_dev == log.device &&
		named.st_ino == log.inode;
}

/// Opens the log's file: truncated by the first open of the run, appended to later, and
/// tested once for reading. False when it cannot be opened.
static bool OpenStream(LogStream& log, const char* name) {
	CloseStream(log);
	log.file = OpenFile(name, log.opened ? "a+t" : "w+t");
	if (log.file) log.stream = SDL_RWFromFP(log.file, 1);
	if (!log.stream) {
		if (log.file) std::fclose(log.file);
		log.file = nullptr;
		return false;
	}
	log.opened = true;
	struct stat opened;
	if (fstat(fileno(log.file), &opened) == 0) {
		log.device = opened.st_dev;
		log.inode = opened.st_ino;
	}
	char scratch[16 * 16];
	if (SDL_RWread(log.stream, scratch, 16, 16) < 0) {
		std::fputs("(EE): Couldn't read orvs.log!\n Please check file/directory permissions\n", stderr);
	}
	// From reading to writing a stream must be positioned; lines go to the end anyway.
	SDL_RWseek(log.stream, 0, SEEK_END);
	return true;
}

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

/// Claims the log for one writer and makes sure its file is open; false (claim released)
/// on failure. The claim covers both files.
static bool LogOpen(bool net) {
	while (gLogBusy.exchange(true, std::memory_order_acquire)) SDL_Delay(10);
	LogStream& log = net ? gNetLog : gGameLog;
	const char* const name = net ? kNetLog : kGameLog;
	if (!StillNamed(log, name) && !OpenStream(log, name)) {
		std::fputs("(EE): Couldn't open orvs.log!\n Please check file/directory permissions\n", stderr);
		gLogBusy.store(false, std::memory_order_release);
		return false;
	}
	gLogFile = log.stream;
	return true;
}

/// Releases the claim; the file stays open for the next line.
static void LogClose() {
	gLogFile = nullptr;
	gLogBusy.store(false, std::memory_order_release);
}

/// Writes the finished line into the open file and flushes it, then releases the claim. A
/// file that failed is closed, so that the next line opens it again.
static int LogWriteData(const std::string& line, bool net) {
	LogStream& log = net ? gNetLog : gGameLog;
	const bool written = SDL_RWwrite(gLogFile, line.data(), 1, int(line.size())) == int(line.size());
	if (!written || std::fflush(log.file) != 0) {
		// The caller's text is printed as data, never as a format.
		std::fprintf(stderr, "Couldn't write to orvs.log\nPlease check permissions for orvs.log\nLog message was:\n%s", line.c_str());
		CloseStream(log);
		LogClose();
		return -1;
	}
	LogClose();
	return 0;
}

int LogWrite(const std::string& text, int level) {
	if (level == LOG_DEBUG && !gSettings.EnableDebug) return 0;
	const bool net = level == LOG_NET;
	const std::string line = LevelPrefix(level) + text + "\r\n";
	if (tCapture) {
		(net ? tCapture->net : tCapture->game) += line;
		return 0;
	}
	if (!LogOpen(net)) return -1;
	return LogWriteData(line, net);
}

int LogWriteText(const char* text, int level) {
	return LogWrite(std::string(text ? text : ""), level);
}

int LogSdlError(int level) {
	return LogWrite(SdlErrorText(), level);
}

int LogInfo(const char* text) {
	return LogWriteText(text, LOG_INFO);
}

void LogMark() {
	if (tCapture) {
		tCapture->game += kMarkLine;
		return;
	}
	if (!LogOpen(false)) return;
	LogWriteData(kMarkLine, false);
}

void LogCaptureThread(LogCapture* capture) {
	tCapture = capture;
}

int LogWriteCaptured(const LogCapture& capture) {
	int result = 0;
	for (const bool net : {false, true}) {
		const std::string& lines = net ? capture.net : capture.game;
		if (lines.empty()) continue;
		if (!LogOpen(net) || LogWriteData(lines, net) != 0) result = -1;
	}
	return result;
}

void LogRestart() {
	while (gLogBusy.exchange(true, std::memory_order_acquire)) SDL_Delay(10);
	for (LogStream* log : {&gGameLog, &gNetLog}) {
		CloseStream(*log);
		log->opened = false;
	}
	gLogBusy.store(false, std::memory_order_release);
}
