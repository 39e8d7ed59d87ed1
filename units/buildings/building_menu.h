#pragma once
// The building command menu's one piece of state outside the building.

/// The entry of the open menu on which the mouse button is held, or -1.
extern int gBuildingMenuPressed;
