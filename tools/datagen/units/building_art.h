#pragma once
// The building models, drawn from above in model units centred on the building (a 1x1
// building spans -32..32, a 2x2 one -64..64).

#include "units/sketch.h"
#include "units/unit_design.h"

/// Draws the building on body and its lamps twice: dim on body, glowing on glow (the
/// power-on effect). frame is the turret direction of turrets or the animation step of
/// animated buildings.
void DrawBuildingModel(Sketch& body, Sketch& glow, const UnitDesign& u, int frame);
/// One cell of the connector sheet: a junction with arms to the given sides.
void DrawConnectorCell(Sketch& s, bool north, bool east, bool south, bool west);
/// One piece of rubble of a 1x1 (size 1) or 2x2 (size 2) building, variant v.
void DrawRubble(Sketch& s, int size, int variant);
