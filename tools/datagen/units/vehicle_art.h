#pragma once
// The vehicle models: each shape drawn from hull, running gear, turret and gear, facing
// north in model units, onto a placed Sketch.

#include "units/sketch.h"
#include "units/unit_design.h"

/// Draws the model of u. phase (0..1) moves tracks, rotors and legs; walkers use it for
/// their stride, phase < 0 means standing.
void DrawVehicleModel(Sketch& s, const UnitDesign& u, double phase);
/// Shape families, for the backdrops and shadows that depend on where a unit moves.
bool IsAircraftShape(int shape);
bool IsWalkerShape(int shape);
bool IsShipShape(int shape);
