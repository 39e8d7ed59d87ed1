#include "core/platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <tinyxml.h>

std::string NativePath(const std::string& path) {
	std::string native = path;
	for (char& c : native) {
		if (c == '\\') c = '/';
	}
	return native;
}

FILE* OpenFile(const std::string& path, const char* mode) {
	return std::fopen(NativePath(path).c_str(), mode);
}

SDL_RWops* OpenRWops(const std::string& path, const char* mode) {
	return SDL_RWFromFile(NativePath(path).c_str(), mode);
}

bool IsFolder(const std::string& path) {
	struct stat st;
	return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RenameFile(const std::string& from, const std::string& to) {
	return std::rename(NativePath(from).c_str(), NativePath(to).c_str());
}

int RemoveFile(const std::string& path) {
	return std::remove(NativePath(path).c_str());
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path) {
	// A folder opens as a FILE on glibc and then reads as an error; refuse it plainly.
	if (IsFolder(path)) return false;
	FILE* file = OpenFile(path, "rb");
	if (!file) return false;
	const bool ok = doc.LoadFile(file);
	std::fclose(file);
	return ok;
}

bool SaveXmlFile(const TiXmlDocument& doc, const std::string& path) {
	FILE* file = OpenFile(path, "w");
	if (!file) return false;
	const bool printed = doc.SaveFile(file);
	const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
	return std::fclose(file) == 0 && printed && flushed;
}

void SetEnvironment(const char* name, const char* value) {
	setenv(name, value, 1);
}

std::string ProgramFolder() {
	char buffer[4096];
	const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	if (length <= 0) return ".";
	const std::string exe(buffer, size_t(length));
	const size_t slash = exe.rfind('/');
	return slash == std::string::npos ? "." : exe.substr(0, slash);
}
