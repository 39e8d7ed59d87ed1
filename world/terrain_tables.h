#pragma once
// A ".WRL" map brings its own terrain pictures, so while such a map is played the terrain
// table holds its terrain types instead of those of "terrain.xml". The "terrain.xml" table
// is kept aside meanwhile and comes back for the next map of the own format, which names
// its terrain types from that file. A table made from a ".WRL" file is told apart by its
// nameless entries (every "terrain.xml" entry is named after its element).

#include <vector>

struct TerrainType;

/// True when the active table was made from a ".WRL" map.
bool WrlTerrainTableActive();
/// Makes the table the active one: a ".WRL" table active before is freed, a "terrain.xml"
/// table is kept aside. The argument is left empty.
void InstallWrlTerrainTable(std::vector<TerrainType>& table);
/// Brings back the "terrain.xml" table kept aside, freeing the active ".WRL" table; does
/// nothing while the "terrain.xml" table is active.
void UseTerrainXmlTable();
/// Frees the surfaces of every entry and empties the table.
void FreeTerrainTable(std::vector<TerrainType>& table);
