#pragma once
// Checks of the roster that the game relies on: the fixed type numbers, values the
// upgrade screens can price, and names that fit the game's name field.

#include <vector>

#include "units/unit_design.h"

/// True when the roster is sound; every problem found is reported on stderr.
bool CheckRoster(const std::vector<UnitDesign>& vehicles, const std::vector<UnitDesign>& buildings);
