#include "tests/support/run_folder.h"

#include <filesystem>
#include <string>

bool LinkRunFolder() {
	const std::filesystem::path tree(ORV_TREE_DIR);
	if (!std::filesystem::exists(tree / "orv.xml")) return false;
	for (const auto& entry : std::filesystem::directory_iterator(tree)) {
		const std::string name = entry.path().filename().string();
		// The saves folder is the run's own: a run's autosave must never land in the shared tree,
		// where runs beside it would write the same slot.
		if (name == "orv.xml" || name == "orvs.log" || name == "net.log" || name == "saves" || name[0] == '.') continue;
		std::filesystem::create_symlink(entry.path(), name);
	}
	std::filesystem::copy_file(tree / "orv.xml", "orv.xml");
	std::filesystem::create_directory("saves");
	return true;
}
