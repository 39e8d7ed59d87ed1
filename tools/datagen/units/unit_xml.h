#pragma once
// The XML files of the unit folders: each type's data.xml and the two list files.

#include <string>
#include <vector>

#include "units/unit_design.h"

/// The data.xml of one type: all 100 value nodes, each under the attribute kind the
/// game's reader takes for it.
std::string UnitDataXml(const UnitDesign& u);
/// "vehicles.xml" (kind 0) or "buildings.xml" (kind 1) listing the types in order.
std::string UnitListXml(const std::vector<UnitDesign>& units, int kind);
