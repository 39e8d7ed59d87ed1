#pragma once
// The planets: own-format maps with their previews, one tile map (".WRL"), "maps.xml",
// and the terrain kinds they use (written here, since the coast kinds follow the maps).

class Output;

bool WriteTerrainAndMaps(Output& out);
