#include "world/terrain_tables.h"

#include "core/graphics_loader.h"

/// The "terrain.xml" table while a ".WRL" table is active; empty otherwise.
static std::vector<TerrainType> sKeptXmlTable;

bool WrlTerrainTableActive() {
	return !gTerrainTypes.empty() && gTerrainTypes.front().name.empty();
}

void FreeTerrainTable(std::vector<TerrainType>& table) {
	for (TerrainType& terrain : table) {
		SDL_FreeSurface(terrain.surface);
		SDL_FreeSurface(terrain.surface_original);
		SDL_FreeSurface(terrain.shaded);
		SDL_FreeSurface(terrain.shaded_original);
	}
	table.clear();
}

void InstallWrlTerrainTable(std::vector<TerrainType>& table) {
	if (WrlTerrainTableActive()) {
		FreeTerrainTable(gTerrainTypes);
	} else {
		// The start-up may have loaded "terrain.xml" anew since a table was kept aside.
		FreeTerrainTable(sKeptXmlTable);
		sKeptXmlTable.swap(gTerrainTypes);
	}
	// Swapping keeps the entries where they are, so pointers into the table stay valid.
	gTerrainTypes.swap(table);
	gTerrainTypeCount = int(gTerrainTypes.size());
	table.clear();
}

void UseTerrainXmlTable() {
	if (!WrlTerrainTableActive()) return;
	FreeTerrainTable(gTerrainTypes);
	gTerrainTypes.swap(sKeptXmlTable);
	gTerrainTypeCount = int(gTerrainTypes.size());
}
