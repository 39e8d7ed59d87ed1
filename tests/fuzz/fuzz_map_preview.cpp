// Fuzzes what the planet screen reads of outside files: the map list "maps//maps.xml", the
// minimap of a ".WRL" map and the edge length of a map of the game's own format. The first
// byte chooses the reader, the rest is the file. The files and the log are written into
// the working folder, so it is run from a scratch folder.

#include <cstdint>
#include <string>

#include <sys/stat.h>

#include <SDL.h>

#include "core/log.h"
#include "core/string_list.h"
#include "menus/planet_selection.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = mkdir("maps", 0755) == 0 || true;
	if (!prepared || size < 1) return 0;
	LogRestart();
	const uint8_t reader = data[0] % 3;
	if (reader == 0) {
		if (!WriteFuzzInput("maps/maps.xml", data + 1, size - 1)) return 0;
		StringList names(20);
		if (ReadMapList(kMapListPath, &names)) {
			// Only plain names of four characters or more come through.
			for (int i = 0; i < names.count; ++i)
				if (!IsBareMapName(names.items[i])) __builtin_trap();
		} else if (names.count != 0) {
			__builtin_trap();
		}
	} else if (reader == 1) {
		if (!WriteFuzzInput("fuzz.WRL", data + 1, size - 1)) return 0;
		int edge = 0;
		SDL_Surface* const picture = LoadWrlPreview("fuzz.WRL", &edge);
		if (picture) {
			if (edge < 16 || edge > 256 || picture->w != edge || picture->h != edge) __builtin_trap();
			SDL_FreeSurface(picture);
		} else if (edge != -1) {
			__builtin_trap();
		}
	} else {
		if (!WriteFuzzInput("fuzz.map", data + 1, size - 1)) return 0;
		const int edge = ReadOwnMapEdge("fuzz.map");
		if (edge != -1 && (edge < 16 || edge > 256)) __builtin_trap();
	}
	return 0;
}
