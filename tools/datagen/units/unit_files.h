#pragma once
// Writes the folder of one unit type: its data.xml, every picture its flags ask for, its
// video and its sounds.

#include <string>
#include <vector>

#include "image.h"
#include "units/unit_design.h"

class DataTree;

/// vehicles/<dir>/ of one vehicle type.
void WriteVehicleFolder(DataTree& tree, const UnitDesign& u);
/// The picture of a vehicle type on its field facing dir (0 north, clockwise), or its
/// shadow; walkers standing.
Image VehicleBody(const UnitDesign& u, int dir, bool shadow);
/// contact_sheet_vehicles.png: every type in its eight directions at two sizes.
void WriteVehicleSheet(DataTree& tree, const std::vector<UnitDesign>& vehicles);
/// Frame f of a building type's picture, its whole cell (64 or 128 pixels square).
Image BuildingBody(const UnitDesign& u, int frame);
/// buildings/<dir>/ of one building type.
void WriteBuildingFolder(DataTree& tree, const UnitDesign& u);
/// The four rubble strips directly in buildings/.
void WriteRubble(DataTree& tree);

/// Encodes img as PCX and writes it; false when either step fails.
bool WritePcx(DataTree& tree, const std::string& path, const Image& img);
/// One unit sound through the sound generator, seeded by the unit and the role.
void WriteSound(DataTree& tree, const std::string& base, const UnitDesign& u, const std::string& role, const std::string& style);
