#pragma once
// The game's log: one line per call, prefixed by its kind, appended to "orvs.log" (network
// traffic to "net.log"). A file is opened by its first line and stays open; each line is
// flushed to the system as it is written, so the log is whole even when the program ends
// abruptly. The first open of a file in a run truncates it; a file removed, or another
// working folder, is opened anew (appending).

#include <string>

enum LogLevel {
	LOG_WARNING = 1, ///< "(WW): "
	LOG_ERROR = 2,   ///< "(EE): "
	LOG_DEBUG = 3,   ///< "(DD): ", only written when EnableDebug is on
	LOG_INFO = 4,    ///< "(II): "
	LOG_MEMORY = 5,  ///< "(MM): "
	LOG_NET = 6,     ///< "(II): " into "net.log"
};

/// Writes one line; 0 when written (or a debug line dropped), -1 when the file failed.
int LogWrite(const std::string& text, int level);
int LogWriteText(const char* text, int level);
/// Writes SDL's error text of the calling thread (SdlErrorText) as one line.
int LogSdlError(int level);
/// LogWriteText at LOG_INFO.
int LogInfo(const char* text);
/// Writes the separator line that marks the start of a stage into "orvs.log".
void LogMark();

/// The lines one thread wrote while it held the capture, kept to be written later. The
/// unit types load on several threads at once, and their lines must reach the log in the
/// order one thread loading them one after the other would have written them.
struct LogCapture {
	std::string game;  ///< finished lines for "orvs.log", in the order they were written
	std::string net;   ///< finished lines for "net.log"
};

/// Sends the lines this thread writes into capture instead of the files; null sends them
/// to the files again.
void LogCaptureThread(LogCapture* capture);

/// Writes the captured lines to their files, each block at once and flushed; 0 when written
/// (or nothing was captured), -1 when a file failed.
int LogWriteCaptured(const LogCapture& capture);

/// Forgets which files were opened in this run, so the next line truncates them again
/// (a new run of the start-up in the same process, as the tests do).
void LogRestart();
