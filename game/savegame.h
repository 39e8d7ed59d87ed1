#pragma once
// Save games: one binary file holds a whole running game, and a game starts again from it.
//
// The file is little-endian; a text is an int32 length that counts its terminating zero,
// then its bytes. It begins with the header the load/save menu lists (version, date, name,
// mode), then the game's own values and one block per player, then records until the end
// of the file: raw materials, vehicles and buildings field by field, each store's vehicles
// nested inside its record.
//
// Every record is written and read by one field visitor (game/savegame.cpp) that serves
// both directions, so the writer and the reader cannot disagree. The reader treats every
// file as untrusted: every read is checked against the end of the file, and every length,
// count, index, type, owner, colour and position against the running game; a file that
// fails any check is refused with a log line and leaves no player, unit or rubble behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Building;
class Game;
class Vehicle;

/// The version a save game is written with and must carry to be read.
extern const char* const kSavegameVersion;
/// Save slots are 1..kSaveSlotCount; the autosave has slot 10, the network defeat save 100.
const int kSaveSlotCount = 100;
const int kAutosaveSlot = 10;
const int kDefeatSaveSlot = 100;
/// The names the game itself gives the saves of those two slots.
extern const char* const kAutosaveName;
extern const char* const kDefeatSaveName;
/// The longest text of a save game, its terminating zero counted.
const int kMaxSaveText = 256;

/// The type byte that starts each record.
enum SaveRecordType {
	SAVE_RECORD_RESOURCE = 0,
	SAVE_RECORD_VEHICLE = 1,
	SAVE_RECORD_BUILDING = 2,
};

/// The leading fields of a save game: what the load/save menu shows of it.
struct SavegameHeader {
	std::string version;
	std::string date;  ///< local time of saving, "%d.%m.%y %H:%M:%S"
	std::string name;  ///< as the player typed it, or the autosave's name
	std::string mode;  ///< "HOT" hot seat, "MUL" network, "IND" single player
};

/// "savegame007.sav" for slot 7.
std::string SaveSlotFileName(int slot);
/// The slot of a save file's name ("savegame007.sav" gives 7): the three characters before
/// the last four; 0 for a name too short or without three digits there.
int SaveSlotOfFileName(const std::string& file_name);
/// The path of a file in the save folder.
std::string SaveFilePath(const std::string& file_name);

/// Reads the header from the start of a save game's bytes; false when they do not begin
/// with four well-formed header fields.
bool ParseSavegameHeader(const uint8_t* bytes, size_t size, SavegameHeader& header);
/// Reads the header of a file of the save folder; every output may be null. False (logged
/// as "Can't open Savegame: " and the name) when the file cannot be opened or its header
/// is not well-formed.
bool ReadSavegameHeader(const std::string& file_name, std::string* date, std::string* name, std::string* mode);

/// The whole save of the game under the name, with the date text given.
std::vector<uint8_t> SavegameBytes(const Game& game, const std::string& name, const std::string& date);
/// The local time as the header stores it.
std::string SaveDateNow();
/// Reads a save game's bytes into a game that has its map object and no players, the map
/// loaded from the save's map name; the player at player_index becomes the active one. On
/// any fault it logs why (naming the file as file_name), leaves the game without players,
/// units and rubble, and returns false.
bool ReadSavegameBytes(Game& game, const uint8_t* bytes, size_t size, int player_index, const std::string& file_name);

/// Takes every player out of the game, off its map, and deletes him: the players of a
/// loaded game belong to it.
void DeleteLoadedPlayers(Game& game);

/// Writes the bytes to the path through a temporary file beside it that is flushed, closed
/// and renamed over the path only when all of it was written; false leaves the path as it
/// was.
bool WriteFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);
/// Reads a whole file of at most max_size bytes; false when it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, size_t max_size, std::vector<uint8_t>& bytes);
