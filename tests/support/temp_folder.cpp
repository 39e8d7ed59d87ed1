/*
 * Moves the whole process into a scratch folder for a test and back again, with file helpers whose
 * relative paths then land there. Nested folders must end in reverse order, since each returns to
 * the one it found.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/log.h"
#include "core/settings.h"

TempFolder::TempFolder() {
	// mkdtemp writes the final name over the X's, so this must be a writable array.
	char pattern[] = "/tmp/orv-test-XXXXXX";
	const char* made = mkdtemp(pattern);
	path = made ? made : "/tmp";
	previous = std::filesystem::current_path().string();
	std::filesystem::current_path(path);
}

TempFolder::~TempFolder() {
	std::filesystem::current_path(previous);
	// With an error code remove_all reports a failed removal here instead of throwing out of the
	// destructor.
	std::error_code ignored;
	std::filesystem::remove_all(path, ignored);
}

void WriteFile(const std::string& path, const std::string& content) {
	const std::filesystem::path target(path);
	if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
	std::ofstream out(path, std::ios::binary);
	out << content;
}

std::string ReadFile(const std::string& path) {
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

std::vector<std::string> ReadLogLines(const std::string& path) {
	const std::string text = ReadFile(path);
	std::vector<std::string> lines;
	size_t start = 0;
	for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
		lines.push_back(text.substr(start, end - start));
		start = end + 2;
	}
	// Keeps a last line without an end: "a\r\nb" gives "a" and "b", "a\r\n" only "a".
	if (start < text.size()) lines.push_back(text.substr(start));
	return lines;
}

void FolderTest::SetUp() {
	folder = new TempFolder();
	gSettings = Settings();
	LogRestart();
}

void FolderTest::TearDown() {
	delete folder;
	gSettings = Settings();
}
