// orv-datagen ROOT: writes the game's data tree below ROOT and checks it.

#include <cstdio>
#include <functional>
#include <thread>

#include "data_tree.h"
#include "generators.h"
#include "interface/contact_sheet.h"

int main(int argc, char** argv) {
	if (argc != 2) {
		std::fprintf(stderr, "usage: orv-datagen ROOT\n");
		return 2;
	}
	DataTree tree(argv[1]);
	std::thread parts[] = {
		std::thread(GenerateInterface, std::ref(tree)),
		std::thread(GenerateLanguages, std::ref(tree)),
		std::thread(GenerateUnits, std::ref(tree)),
		std::thread(GenerateAudio, std::ref(tree)),
	};
	for (std::thread& t : parts) t.join();
	// One look at every picture of the tree, units included, for a person judging the art.
	WriteTreeContactSheet(tree);
	if (!tree.CheckPromised()) return 1;
	std::printf("datagen: %zu files in %s\n", tree.Promised().size(), argv[1]);
	return 0;
}
