#include "core/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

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

int OpenForReading(const std::string& path) {
	const std::string native = NativePath(path);
	// The same refusals, in the same words, as SDL_RWFromFile gives them.
	if (native.empty()) {
		SDL_SetError("SDL_RWFromFile(): No file or no mode specified");
		return -1;
	}
	const int file = open(native.c_str(), O_RDONLY | O_CLOEXEC);
	if (file < 0) SDL_SetError("Couldn't open %s", native.c_str());
	return file;
}

std::string SdlErrorText() {
	static std::mutex wording;
	const std::lock_guard<std::mutex> hold(wording);
	return SDL_GetError();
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

bool FlushToDisk(FILE* file) {
	if (std::fflush(file) != 0 || std::ferror(file)) return false;
	return fsync(fileno(file)) == 0;
}

/// The folder part of a native path: "." for a bare file name.
static std::string FolderOf(const std::string& native) {
	const size_t slash = native.rfind('/');
	if (slash == std::string::npos) return ".";
	return slash == 0 ? "/" : native.substr(0, slash);
}

bool ReplaceFileDurably(const std::string& temporary, const std::string& path) {
	if (RenameFile(temporary, path) != 0) return false;
	// The rename is done and the file complete; a folder that cannot be written to the disk
	// now is written by the system later, as every other change.
	const int folder = open(FolderOf(NativePath(path)).c_str(), O_RDONLY | O_DIRECTORY);
	if (folder >= 0) {
		fsync(folder);
		close(folder);
	}
	return true;
}

/// Reads the open file to its end into bytes, sized by the file's status when it is a plain
/// file; false when a read fails. Asking one byte more than the size sees the end at once.
static bool ReadToEnd(int file, const struct stat& about, std::string& bytes) {
	bytes.assign(S_ISREG(about.st_mode) ? size_t(about.st_size) + 1 : size_t(65536), '\0');
	size_t used = 0;
	for (;;) {
		if (used == bytes.size()) bytes.resize(2 * bytes.size());
		const ssize_t got = read(file, &bytes[used], bytes.size() - used);
		if (got < 0 && errno == EINTR) continue;
		if (got <= 0) {
			bytes.resize(used);
			return got == 0;
		}
		used += size_t(got);
	}
}

/// The whole file as text with its line ends made "\n", as the XML library reads them, or
/// why it cannot be had: no file to open, a folder (which opens as well, and reads as an
/// error), or a read that failed.
static XmlFileResult ReadXmlText(const std::string& path, std::string& text) {
	const int file = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
	// A folder that cannot be opened is still a folder.
	if (file < 0) return IsFolder(path) ? XML_FILE_FOLDER : XML_FILE_MISSING;
	struct stat about;
	if (fstat(file, &about) != 0) about.st_mode = 0;
	if (S_ISDIR(about.st_mode)) {
		close(file);
		return XML_FILE_FOLDER;
	}
	std::string raw;
	const XmlFileResult read = ReadToEnd(file, about, raw) ? XML_FILE_READ : XML_FILE_BROKEN;
	close(file);
	// Most files have plain "\n" line ends and are taken as they are.
	if (std::memchr(raw.data(), '\r', raw.size()) == nullptr) {
		text.swap(raw);
		return read;
	}
	text.clear();
	text.reserve(raw.size());
	for (size_t i = 0; i < raw.size(); ++i) {
		if (raw[i] != '\r') text += raw[i];
		else if (i + 1 >= raw.size() || raw[i + 1] != '\n') text += '\n';
	}
	return read;
}

XmlFileResult ReadXmlFile(TiXmlDocument& doc, const std::string& path) {
	std::string text;
	const XmlFileResult read = ReadXmlText(path, text);
	if (read != XML_FILE_READ) return read;
	// The library steps over a whole multi-byte character at once, so a file that ends in
	// the lead byte of one would take it past the end of its text: the zeros behind the
	// text keep every such step inside it.
	static const size_t kLongestCharacter = 4;
	text.append(kLongestCharacter, '\0');
	doc.Clear();
	doc.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
	return doc.Error() ? XML_FILE_BROKEN : XML_FILE_READ;
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path) {
	return ReadXmlFile(doc, path) == XML_FILE_READ;
}

bool SaveXmlFile(const TiXmlDocument& doc, const std::string& path) {
	FILE* file = OpenFile(path, "w");
	if (!file) return false;
	const bool printed = doc.SaveFile(file);
	const bool flushed = FlushToDisk(file);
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
