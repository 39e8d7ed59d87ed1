/*
 * Points the global settings at the generated tree, then loads the language file, the vehicles and
 * the buildings in that order, stopping at the first failure.
 */
#include "tests/support/tree_types.h"

#include <cctype>
#include <fstream>

#include "core/platform.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"

bool LoadTreeTypes(const std::string& language) {
	const std::string tree = ORV_TREE_DIR;
	// Checked before gSettings changes, so without a tree the settings stay as they were.
	if (!std::ifstream(tree + "/vehicles/vehicles.xml") || !std::ifstream(tree + "/buildings/buildings.xml")) return false;
	std::string code = language;
	for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
	gSettings.Language = language;
	gSettings.vehicles_path = tree + "/vehicles";
	gSettings.buildings_path = tree + "/buildings";
	gSettings.sounds_path = tree + "/sounds";
	return LoadXmlFile(gLanguageDoc, tree + "/languages/lang_" + code + ".xml") && LoadVehicles() == 1 &&
	       LoadBuildings() == 1;
}
