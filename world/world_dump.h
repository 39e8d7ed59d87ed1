#pragma once
// A dump of the world of a running game as text, and the comparison of two dumps: the
// computers of a network game must hold the same world, and a dump of each side, compared
// value by value, shows where they went apart.
//
// A dump is a list of "key=value" lines in a fixed order; the key says where the value
// lives and never holds a text a player typed, so the first "=" ends it. A key is the
// record the value belongs to (a field, a player, a unit) and, as its last word, the
// value's name: "vehicle P1 T3 12,7 hit_points" is the value hit_points of the record
// "vehicle P1 T3 12,7". What it holds:
// - the game: round, alien technology, turn-by-turn play and whose turn, the players in
//   play order, the map's name and size;
// - every field of the map: terrain number, raw material type and amount, and which unit
//   each of its slots names (a 2x2 unit is named on all four fields);
// - every player by number: name, colour, credits, research centres and each area's
//   research, the fields he has surveyed (one line per map row, "1" for a surveyed
//   field), the unit values of every vehicle and building type he holds, whether he counts
//   as defeated, and the totals of each of his sub-bases;
// - every vehicle and building with its own values (hit points, ammunition, shots, speed,
//   cargo and all the others of its type record), its state (direction, construction,
//   clearing, sentry, mines, stored, infiltrator rank, disabled rounds, work and
//   production, build speed) and the vehicles it stores, nested under it; and rubble.
//
// Units have no identifier of their own on any computer: the game messages name them by
// their field. So a unit's key is its owner, its type and its field ("vehicle P1 T3
// 12,7"), a stored vehicle's key its store's key with its place in the store ("... stored
// 0"), and a unit the map does not name at all (which should not happen) is keyed
// "... unplaced" in its owner's list order. A unit that moved is therefore reported as
// missing at its old key on one side and at its new key on the other.
//
// Left out, because each computer keeps it for itself: the HUD and the players' HUD
// copies, the selection, the own-player index, the message list, effects, sounds and
// every animation value (pixel offsets, fades, smoke, frames, dithering); the command
// modes of the menus and dialogs; the running move, attack and surveyor jobs and the
// reservation bytes of the fields (the host drives the jobs and mirrors their results,
// which are in the dump); the detected flags and lock lists (each computer's own view of
// its enemies); the turn reports; the factory build lists with their metal rate and a
// constructor's build path (kept only on the owner's computer, which announces each
// result); and the scan, detection, threat and shield maps (each computer rebuilds them
// from the units, which are in the dump, at moments of its own).

#include <string>
#include <vector>

class Game;

/// The world of a running game as "key=value" lines, one per value, in a fixed order; each key
/// says where the value lives ("field 812 terrain", "player 1 credits", "vehicle P1 T3 12,7
/// hit_points").
std::vector<std::string> DumpWorld(const Game& game);
/// Writes DumpWorld to a file (a line each); false with a log line when it cannot be written.
bool WriteWorldDump(const Game& game, const std::string& path);
/// Reads such a file; false when it cannot be opened.
bool ReadWorldDump(const std::string& path, std::vector<std::string>& lines);
/// Every difference of two dumps, one text per key ("vehicle P1 T3 12,7 hit_points: 12 | 9"),
/// keys found on one side only included ("vehicle P1 T3 12,8: missing on the right"); empty
/// when they are the same.
std::vector<std::string> CompareWorldDumps(const std::vector<std::string>& left,
                                           const std::vector<std::string>& right);
