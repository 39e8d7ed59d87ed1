// Fuzzes the save-game reader with arbitrary save files read into a new game: a refused
// file must leave no player behind, and a game the reader took must save into a file the
// reader takes again. The header reader of the load/save menu reads the same bytes. The
// map, the save folder and the log are written into the working folder, so it is run from
// a scratch folder.

#include <cstdint>
#include <vector>

#include "core/log.h"
#include "game/savegame.h"
#include "tests/fuzz/savegame_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = savegame_world::Prepare();
	if (!prepared) return 0;
	LogRestart();
	SavegameHeader header;
	ParseSavegameHeader(data, size, header);
	std::vector<uint8_t> again;
	{
		savegame_world::EmptyGame empty;
		// The file's last byte chooses whether it is loaded as a hot-seat game.
		empty.game->hot_seat = size > 0 && (data[size - 1] & 1);
		const bool read = ReadSavegameBytes(*empty.game, data, size, 0, "fuzz.sav");
		if (!read && empty.game->players.count != 0) __builtin_trap();
		if (read && !empty.game->active_player) __builtin_trap();
		if (read) again = SavegameBytes(*empty.game, "again", "01.01.27 00:00:00");
	}
	if (!again.empty()) {
		savegame_world::EmptyGame second;
		if (!ReadSavegameBytes(*second.game, again.data(), again.size(), 0, "again.sav")) __builtin_trap();
	}
	return 0;
}
