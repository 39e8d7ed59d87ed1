#pragma once
// What the map tests share: a working folder with the settings a map needs, the dimming
// overlay the terrain pictures are darkened with, and terrain tables made in code.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "tests/support/temp_folder.h"
#include "world/terrain_tables.h"

/// A pixel of a 32-bit surface without its top byte.
inline Uint32 RgbAt(SDL_Surface* surface, int x, int y) {
	SDL_LockSurface(surface);
	const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
	SDL_UnlockSurface(surface);
	return value & 0xFFFFFF;
}

/// True when "orvs.log" of the working folder has the line.
inline bool LogHas(const std::string& line) {
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// Appends a terrain type without pictures to the active table.
inline void AddTerrain(const std::string& name, int water, int coast, int blocked) {
	TerrainType terrain;
	terrain.name = name;
	terrain.water = (unsigned char)water;
	terrain.coast = (unsigned char)coast;
	terrain.blocked = (unsigned char)blocked;
	terrain.frames = 1;
	gTerrainTypes.push_back(terrain);
	gTerrainTypeCount = int(gTerrainTypes.size());
}

/// A folder with "maps" as the maps folder, a screen-sized dimming overlay, and an empty
/// terrain table that is emptied again, with any table kept aside, after the test.
class WorldTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		gSettings.ColourDepth = 32;
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gSettings.maps_path = "maps";
		gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
		SDL_FillRect(gGraphics.dim_overlay, nullptr, 0);
		SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
		ClearTerrain();
	}
	void TearDown() override {
		ClearTerrain();
		SDL_FreeSurface(gGraphics.dim_overlay);
		gGraphics.dim_overlay = nullptr;
		FolderTest::TearDown();
	}
	/// Empties the active table and the one kept aside.
	static void ClearTerrain() {
		UseTerrainXmlTable();
		FreeTerrainTable(gTerrainTypes);
		gTerrainTypeCount = 0;
	}
};
