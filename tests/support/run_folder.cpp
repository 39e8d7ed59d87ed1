#include "tests/support/run_folder.h"

#include <filesystem>
#include <string>

bool LinkRunFolder() {
	const std::filesystem::path tree(ORV_TREE_DIR);
	if (!std::filesystem::exists(tree / "orv.xml")) return false;
	for (const auto& entry : std::filesystem::directory_iterator(tree)) {
		const std::string name = entry.path().filename().string();
		if (name == "orv.xml" || name == "orvs.log" || name == "net.log" || name[0] == '.') continue;
		std::filesystem::create_symlink(entry.path(), name);
	}
	std::filesystem::copy_file(tree / "orv.xml", "orv.xml");
	return true;
}
