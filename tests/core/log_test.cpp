// The log: one prefixed line per call, truncation by the first open of a run, the debug
// switch, the network file, and writers on several threads.

#include <sys/stat.h>

#include <dirent.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/settings.h"
#include "tests/support/temp_folder.h"

namespace {

using LogTest = FolderTest;

TEST_F(LogTest, PrefixesEveryLevelAndEndsLinesWithCrLf) {
	// The bare numbers 0, 7 and -3 show that other levels still give an information line instead
	// of failing.
	const struct { int level; const char* prefix; } cases[] = {
		{LOG_WARNING, "(WW): "}, {LOG_ERROR, "(EE): "}, {LOG_INFO, "(II): "}, {LOG_MEMORY, "(MM): "},
		{0, "(II): "}, {7, "(II): "}, {-3, "(II): "},
	};
	for (const auto& c : cases) EXPECT_EQ(0, LogWrite("text", c.level));
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	ASSERT_EQ(std::size(cases), lines.size());
	for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(std::string(cases[i].prefix) + "text", lines[i]);
	EXPECT_EQ("", ReadFile("net.log"));
}

TEST_F(LogTest, FirstWriteOfARunTruncates) {
	// The old line must go with the first write, while the second write must append: truncating on
	// every write would leave only "two".
	WriteFile("orvs.log", "(II): a line of the run before\r\n");
	LogInfo("one");
	LogInfo("two");
	EXPECT_EQ("(II): one\r\n(II): two\r\n", ReadFile("orvs.log"));
}

TEST_F(LogTest, DebugLinesFollowTheSetting) {
	// A dropped debug line also returns 0, so the caller cannot tell it from a written one.
	EXPECT_EQ(0, LogWrite("hidden", LOG_DEBUG));
	struct stat st;
	EXPECT_NE(0, stat("orvs.log", &st)) << "a dropped debug line must not touch the log";
	gSettings.EnableDebug = true;
	EXPECT_EQ(0, LogWrite("shown", LOG_DEBUG));
	EXPECT_EQ("(DD): shown\r\n", ReadFile("orvs.log"));
}

TEST_F(LogTest, NetworkLinesGoToTheirOwnFile) {
	LogWrite("packet", LOG_NET);
	// The mark carries no prefix and goes to the main log, even right after a network line.
	LogMark();
	EXPECT_EQ("(II): packet\r\n", ReadFile("net.log"));
	EXPECT_EQ("==============================(MARK)==============================\r\n", ReadFile("orvs.log"));
}

TEST_F(LogTest, TextIsWrittenAsItStands) {
	// The text's own newline stays and the line end is added after it, hence "\n\r\n" in the
	// result.
	LogWriteText("Can't read orv.xml\n", LOG_WARNING);
	// Used as a format string, this text would make %s and %n read arguments that were never
	// passed. A null text gives a line with just its prefix.
	LogWriteText("100% %s %n done", LOG_INFO);
	LogWriteText(nullptr, LOG_INFO);
	EXPECT_EQ("(WW): Can't read orv.xml\n\r\n(II): 100% %s %n done\r\n(II): \r\n", ReadFile("orvs.log"));
}

TEST_F(LogTest, UnwritableLogFailsWithoutStoppingTheCaller) {
	mkdir("orvs.log", 0755);  // a folder cannot be opened as the log, even by root
	testing::internal::CaptureStderr();
	EXPECT_EQ(-1, LogInfo("lost"));
	EXPECT_EQ(-1, LogWrite("lost too", LOG_ERROR));
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_NE(std::string::npos, err.find("(EE): Couldn't open orvs.log!\n Please check file/directory permissions\n"));
	// The network file is opened apart from the main log, so it still takes lines when the main
	// one cannot be opened.
	EXPECT_EQ(0, LogWrite("still works", LOG_NET));
}

/// How many descriptors of the process name a file of that name.
int OpenDescriptorsOf(const std::string& name) {
	int count = 0;
	DIR* const folder = opendir("/proc/self/fd");
	// Minus one differs from every real count, so the checks below fail when the folder cannot be
	// read.
	if (!folder) return -1;
	for (dirent* entry = readdir(folder); entry; entry = readdir(folder)) {
		char target[4096];
		const std::string link = std::string("/proc/self/fd/") + entry->d_name;
		// readlink adds no terminating zero, so the path is built from the returned length.
		// Entries that are not links, such as "." and "..", give -1 and are skipped.
		const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
		if (length <= 0) continue;
		const std::string path(target, size_t(length));
		// Matches the last path part whole: "/tmp/orvs.log" counts, "/tmp/myorvs.log" does not.
		// The size check comes first because the unsigned subtraction would wrap on a shorter
		// path.
		count += path.size() >= name.size() + 1 && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
	}
	closedir(folder);
	return count;
}

TEST_F(LogTest, TheFileStaysOpenAndEveryLineIsOnDiskAsSoonAsItIsWritten) {
	for (int i = 0; i < 20; i++) {
		LogInfo(("line " + std::to_string(i)).c_str());
		// Read back through another descriptor: nothing waits in a buffer.
		ASSERT_EQ(size_t(i + 1), ReadLogLines("orvs.log").size());
	}
	// Twenty lines leave one descriptor open, not one for each write.
	EXPECT_EQ(1, OpenDescriptorsOf("orvs.log"));
	// Removed, it comes back with the next line (appending, as in the run so far).
	ASSERT_EQ(0, unlink("orvs.log"));
	LogInfo("after");
	EXPECT_EQ("(II): after\r\n", ReadFile("orvs.log"));
	EXPECT_EQ(1, OpenDescriptorsOf("orvs.log"));
	// Another working folder gets its own file; the first keeps what it had.
	ASSERT_EQ(0, mkdir("other", 0755));
	// The log's name is relative, so after this the same name means a different file and the
	// descriptor already open no longer fits.
	ASSERT_EQ(0, chdir("other"));
	LogInfo("elsewhere");
	EXPECT_EQ("(II): elsewhere\r\n", ReadFile("orvs.log"));
	ASSERT_EQ(0, chdir(".."));
	EXPECT_EQ("(II): after\r\n", ReadFile("orvs.log"));
	// Closes the log, so no descriptor for it remains.
	LogRestart();
	EXPECT_EQ(0, OpenDescriptorsOf("orvs.log"));
}

TEST_F(LogTest, ConcurrentWritersKeepTheirLinesWhole) {
	const int kLines = 200;
	auto writer = [](char mark) {
		const std::string text(40, mark);
		for (int i = 0; i < kLines; ++i) LogInfo(text.c_str());
	};
	std::thread a(writer, 'a'), b(writer, 'b');
	a.join();
	b.join();
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	ASSERT_EQ(size_t(2 * kLines), lines.size());
	for (const std::string& line : lines) {
		// The threads may take turns in any order, so only the total and each line's content are
		// checked. A line broken up by the other writer would match neither text.
		EXPECT_TRUE(line == "(II): " + std::string(40, 'a') || line == "(II): " + std::string(40, 'b')) << line;
	}
}

TEST_F(LogTest, CapturedLinesWaitForTheirTurnAndKeepTheirOrder) {
	gSettings.EnableDebug = false;
	LogCapture first, second;
	LogInfo("before");
	// Each thread writes into its own capture; the other thread's lines go to the file.
	std::thread other([&second] {
		// The capture belongs to the calling thread, so it is set inside the thread. It is taken
		// off again before the last line, which therefore goes straight to the file.
		LogCaptureThread(&second);
		LogWrite("second a", LOG_WARNING);
		LogWrite("second packet", LOG_NET);
		LogCaptureThread(nullptr);
		LogInfo("straight from the other thread");
	});
	other.join();
	LogCaptureThread(&first);
	LogWrite("first a", LOG_ERROR);
	// The debug setting is applied when the line is logged: this one never enters the capture and
	// is absent after the replay.
	LogWrite("dropped", LOG_DEBUG);
	LogMark();
	LogWrite("first b", LOG_MEMORY);
	LogCaptureThread(nullptr);
	LogInfo("between");
	EXPECT_EQ("(II): before\r\n(II): straight from the other thread\r\n(II): between\r\n", ReadFile("orvs.log"));
	// Captured network lines wait as well; none has reached its file yet.
	EXPECT_EQ("", ReadFile("net.log"));
	// The order of these calls decides the order in the file: "first a" lands before "second a"
	// although it was logged later. An empty capture adds nothing and still returns 0.
	EXPECT_EQ(0, LogWriteCaptured(first));
	EXPECT_EQ(0, LogWriteCaptured(second));
	EXPECT_EQ(0, LogWriteCaptured(LogCapture()));
	LogInfo("after");
	EXPECT_EQ((std::vector<std::string>{"(II): before", "(II): straight from the other thread", "(II): between",
	                                     "(EE): first a",
	                                     "==============================(MARK)==============================",
	                                     "(MM): first b", "(WW): second a", "(II): after"}),
	          ReadLogLines("orvs.log"));
	// A captured line remembers which file it was meant for, so the packet line is missing from
	// the main log above.
	EXPECT_EQ("(II): second packet\r\n", ReadFile("net.log"));
}

}  // namespace
