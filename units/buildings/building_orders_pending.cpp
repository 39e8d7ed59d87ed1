// Stand-ins until the dialogs behind its command menu exist.
#include "units/buildings/building.h"

void Building::ShowResearch() {}
void Building::ShowUpgrades() {}
