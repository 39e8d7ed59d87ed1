#pragma once
// The game-wide pictures, effect pictures and terrain loaded at start-up.

#include <string>

/// Loads the interface pictures from the folder; 1 success, 0 failure.
int LoadGraphics(const std::string& directory);
/// Loads the effect pictures; 1 (missing pictures are reported through gLoadStatus).
int LoadEffects(const std::string& directory);
/// Loads "terrain.xml" and the terrain pictures; 1 success, 0 or -1 failure.
int LoadTerrain(const std::string& directory);
