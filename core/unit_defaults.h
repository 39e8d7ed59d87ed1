#pragma once
// The two steps around the reading of a type's "data.xml": the defaults of the data.xml
// block before the file is read, and the game block derived from it afterwards (the
// values the rest of the game works with). Several flags of the game block are bound to
// fixed unit IDs rather than to data.xml; both numbers of the ID are compared, so vehicle
// 4 never gets the flags of building 4.

#include <string>

#include "core/unit_data.h"

/// Zeroes the record at index of gVehicleTypes (vehicle set) or gBuildingTypes and writes
/// the defaults of its data.xml block, with its own weapon record and ID pairs.
void SetDefaultUnitData(int index, bool vehicle);
/// Derives the game block of the record at index and gives the type its own copy of the
/// description.
void ConvertUnitData(int index, bool vehicle);

/// SetDefaultUnitData on a record of its own.
void SetUnitDataDefaults(UnitData& data);
/// The game block of ConvertUnitData on a record of its own. A name longer than the game
/// block's field is cut to 27 characters. A type without any movement cost above 0 moves
/// on the ground (movement_kind 0).
void ConvertUnitDataValues(UnitData& data);
