/*
 * Writes files below a root folder and records each finished one, so that CheckPromised can later
 * compare the list with the disk. The lock covers just the list, so file work on several threads
 * overlaps; each path needs a single writer at a time, because the temporary name derives from it.
 */
#include "data_tree.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include <algorithm>

/// Makes every folder on the way to rel_path below root.
static bool MakeParents(const std::string& root, const std::string& rel_path) {
	// For "voices/ok1.wav" this makes only root/voices. EEXIST counts as success, since an earlier
	// file or another thread may have made the folder.
	for (size_t i = rel_path.find('/'); i != std::string::npos; i = rel_path.find('/', i + 1)) {
		const std::string dir = root + "/" + rel_path.substr(0, i);
		if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
			std::fprintf(stderr, "datagen: cannot make folder %s\n", dir.c_str());
			return false;
		}
	}
	return true;
}

DataTree::DataTree(const std::string& root_) : root(root_) {
	mkdir(root.c_str(), 0755);
}

bool DataTree::WriteBytes(const std::string& rel_path, const std::vector<uint8_t>& bytes) {
	if (!MakeParents(root, rel_path)) return false;
	const std::string path = root + "/" + rel_path;
	// Write beside and rename, so an interrupted run never leaves half a file behind.
	const std::string tmp = path + ".tmp";
	FILE* f = std::fopen(tmp.c_str(), "wb");
	if (!f) {
		std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
		return false;
	}
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose is tested first so that it runs even after a short write; its result counts because
	// buffered bytes may fail only when flushed.
	if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
		std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
		std::remove(tmp.c_str());
		return false;
	}
	std::lock_guard<std::mutex> guard(lock);
	promised.push_back(rel_path);
	return true;
}

bool DataTree::WriteText(const std::string& rel_path, const std::string& text) {
	return WriteBytes(rel_path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool DataTree::MakeFolder(const std::string& rel_path) {
	// The added slash makes MakeParents create the last name too.
	if (!MakeParents(root, rel_path + "/")) return false;
	return true;
}

std::vector<std::string> DataTree::Promised() const {
	std::lock_guard<std::mutex> guard(lock);
	std::vector<std::string> sorted = promised;
	std::sort(sorted.begin(), sorted.end());
	return sorted;
}

bool DataTree::CheckPromised() const {
	bool ok = true;
	for (const std::string& rel : Promised()) {
		struct stat st;
		const std::string path = root + "/" + rel;
		if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
			std::fprintf(stderr, "datagen: promised file missing or empty: %s\n", rel.c_str());
			ok = false;
		}
	}
	return ok;
}
