// Stand-in until the building's big value rows are drawn (building_gui.cpp): draws nothing.
#include "units/buildings/building.h"

void Building::ShowBigDetails() {}
