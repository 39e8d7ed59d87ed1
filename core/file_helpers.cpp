#include "core/file_helpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include "core/log.h"
#include "core/platform.h"
#include "core/string_list.h"

void LogUnopenedFile(const std::string& path, bool folder) {
	if (folder) SDL_SetError("Couldn't open %s: it is a folder", path.c_str());
	else SDL_SetError("Couldn't open %s", NativePath(path).c_str());
	LogSdlError(LOG_WARNING);
}

bool FileExists(const std::string& path) {
	// Asked without opening the file: where the game reads it next, that open is the only one.
	// A folder is no file, though it would pass the test.
	if (IsFolder(path)) {
		LogUnopenedFile(path, true);
		return false;
	}
	if (access(NativePath(path).c_str(), R_OK) != 0) {
		LogUnopenedFile(path, false);
		return false;
	}
	return true;
}

/// True when the folder entry is a plain file (or a link to one).
static bool IsPlainFile(const std::string& folder, const dirent* entry) {
	if (entry->d_type == DT_REG) return true;
	if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
	struct stat st;
	return stat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

StringList* ListFiles(const std::string& directory) {
	StringList* names = new StringList(20);
	const std::string folder = NativePath(directory);
	DIR* dir = opendir(folder.c_str());
	if (!dir) return names;
	while (const dirent* entry = readdir(dir)) {
		if (entry->d_name[0] == '.') continue;
		if (IsPlainFile(folder, entry)) names->Add(entry->d_name);
	}
	closedir(dir);
	return names;
}
