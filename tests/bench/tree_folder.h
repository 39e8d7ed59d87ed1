#pragma once
// The benchmarks that read the generated data tree work in a folder of their own that
// shows the tree, so the logs the loaders write stay out of it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/settings.h"

/// Enters a new folder under /tmp with a link to every entry of the tree and reads its
/// configuration; false when that fails.
inline bool EnterTreeCopy() {
	const std::filesystem::path tree(ORV_TREE_DIR);
	char pattern[] = "/tmp/orv-bench-XXXXXX";
	if (!mkdtemp(pattern) || chdir(pattern) != 0) return false;
	for (const auto& entry : std::filesystem::directory_iterator(tree)) {
		const std::string name = entry.path().filename().string();
		if (name != "orvs.log" && name != "net.log" && name[0] != '.') std::filesystem::create_symlink(entry.path(), name);
	}
	return ReadSettings() == 0;
}
