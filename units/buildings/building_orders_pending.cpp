// Stand-ins until the building's transfer, storage, turbo build, fire and the dialogs behind
// its command menu exist.
#include "units/buildings/building.h"

void Building::CalcTurboBuild(int rounds[3], int costs[3], int, int) const {
	for (int i = 0; i < 3; i++) rounds[i] = costs[i] = 0;
}
void Building::ShowBuildMenu() {}
void Building::ShowResearch() {}
void Building::ShowUpgrades() {}
