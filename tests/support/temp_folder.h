#pragma once
// A fresh working folder for one test: made empty, entered, and left and removed again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

class TempFolder {
public:
	TempFolder();
	~TempFolder();
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return path; }

private:
	std::string path;
	std::string previous;
};

/// Writes a file below the current folder, making its folders.
void WriteFile(const std::string& path, const std::string& content);
/// The whole file, or an empty string.
std::string ReadFile(const std::string& path);
/// The lines of a log file without their "\r\n" ends.
std::vector<std::string> ReadLogLines(const std::string& path);

/// A working folder whose log is restarted for each test.
class FolderTest : public testing::Test {
protected:
	void SetUp() override;
	TempFolder* folder = nullptr;
	void TearDown() override;
};
