#pragma once
// The parts of the data tree, one generator each. Each runs on its own thread and writes
// only through the DataTree; none depends on another's output files.

#include <cstdint>
#include <string>
#include <vector>

class DataTree;

/// Root files (orv.xml, keys.xml, AUTHORS.txt, init.pcx, OrvIcon.bmp), fonts, gfx, fx,
/// terrain, maps, and the contact sheet.
void GenerateInterface(DataTree& tree);
/// languages/lang_eng.xml and the German overlay languages/lang_ger.xml.
void GenerateLanguages(DataTree& tree);
/// vehicles/ and buildings/: list files, every unit's data.xml, pictures, video and sounds.
void GenerateUnits(DataTree& tree);
/// music/, sounds/ and voices/.
void GenerateAudio(DataTree& tree);

/// Names and descriptions of one unit type, for the Units section of the language files.
struct UnitText {
	int kind = 0;            ///< 0 vehicle, 1 building (first number of the ID)
	int num = 0;             ///< second number of the ID
	std::string name_eng, name_ger;   ///< names (German in ISO-8859-1 bytes)
	std::string desc_eng, desc_ger;   ///< descriptions, "\n" written as the two characters
};
/// Every unit type the tree holds, in list order (vehicles first).
std::vector<UnitText> UnitTexts();

/// One sound of a unit type as a finished WAV file. role is the file's base name
/// ("wait", "wait_water", "start", "start_water", "stop", "stop_water", "drive",
/// "drive_water", "attack", "running"); style tells the source ("tracks", "wheels",
/// "hover", "ship", "submarine", "jet", "walker", "infantry", "building", "generator",
/// "factory", "mine", "cannon", "artillery", "missile", "flak", "laser", "mg"); seed varies
/// the sound between types.
std::vector<uint8_t> MakeUnitSound(const std::string& role, const std::string& style, uint64_t seed);
