#pragma once
// The unit types of the generated data tree, loaded as the start-up loads them, for tests
// that look at the tree's values and names.

#include <string>

/// Loads every vehicle and building type of the tree with their names in the language
/// ("ENG" or "GER"); false without a tree or when a step fails. ClearUnitTypes frees them.
bool LoadTreeTypes(const std::string& language);
