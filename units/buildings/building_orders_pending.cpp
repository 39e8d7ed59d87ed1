// Stand-ins until the building's transfer, storage, turbo build, fire and the dialogs behind
// its command menu exist.
#include "units/buildings/building.h"

bool Building::CanAttackObject(int, bool) const { return false; }
void Building::ShowMineManager() {}

