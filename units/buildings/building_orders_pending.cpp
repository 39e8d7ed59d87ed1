// Stand-ins until the building's fire and the dialogs behind its command menu exist.
#include "units/buildings/building.h"

bool Building::CanAttackObject(int, bool) const { return false; }
void Building::ShowMineManager() {}
void Building::ShowResearch() {}
void Building::ShowUpgrades() {}
