#pragma once
// The planet screen: the maps of "maps//maps.xml" in pages of eight previews, each with its
// name and edge length; the player picks the map of a new game.

#include <string>

#include <SDL.h>

class GameMap;
class StringList;

/// The list of maps, fixed and relative to the working folder.
extern const char kMapListPath[];

/// Reads the entries of the map list into names, in document order. False (with the log
/// line "Could not load maps.xml") when the file is missing, unreadable or has no
/// MapData/MapList; entries that are not plain file names are skipped with a warning.
bool ReadMapList(const std::string& path, StringList* names);
/// True for a file name the list may name: at least four characters (it ends in an
/// extension), no folder part, not hidden.
bool IsBareMapName(const std::string& name);
/// The file name the map loader opens for a list entry: a ".WRL" or ".wrl" map as it is,
/// any other entry (a preview picture) with its last three characters turned into "map".
std::string MapFileForEntry(const std::string& entry);
/// The caption of a preview: the name without its extension and the edge length, framed by
/// "> " and " <" when selected; the name alone when the edge is unknown (below 1).
std::string PlanetCaption(const std::string& entry, int edge, bool selected);

/// The page arrows: back while not on the first page, forward while entries lie beyond
/// this page.
bool PlanetBackEnabled(int offset);
bool PlanetForwardEnabled(int count, int offset);
/// The index of the entry whose preview slot holds the point, or -1.
int PlanetSlotAt(int x, int y, int offset, int count);
/// Top-left corner of preview slot i (0..7).
int PlanetSlotX(int slot);
int PlanetSlotY(int slot);

/// The minimap of a ".WRL" map as an 8-bit picture in the map's palette (the file keeps
/// its bottom row first), and its edge length; null with a log line when the file is
/// missing, cut off or its numbers are out of range.
SDL_Surface* LoadWrlPreview(const std::string& path, int* edge);
/// The edge length of a map of the game's own format, or -1 with a log line when the file
/// cannot be read or is not such a map.
int ReadOwnMapEdge(const std::string& path);

/// Draws the eight slots from offset on, the selected one framed, the captions and the two
/// page arrows into the back buffer.
void DrawPlanetPreviews(const StringList& names, int offset, int selected, SDL_Surface* background);
/// Runs the screen; the map file name to load, or "" for Back, Escape or a broken list.
std::string RunPlanetSelection();
/// Runs the screen and loads the chosen map: the new map (the caller's), or null when the
/// player left or the map could not be loaded (the loader tells why in the log).
GameMap* RunPlanetSelectionAndLoad();
