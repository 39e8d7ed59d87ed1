// Stand-ins until the building's transfer, storage, turbo build, fire and the dialogs behind
// its command menu exist.
#include "units/buildings/building.h"

bool Building::CanTransferTo(MapField*) const { return false; }
void Building::ShowTransfer(MapField*) {}
bool Building::CanLoad(int) const { return false; }
void Building::StoreVehicle(int) {}
bool Building::CanExitTo(int, const VehicleType*) const { return false; }
void Building::ExitVehicleTo(int, int, bool) {}
bool Building::CanAttackObject(int, bool) const { return false; }
void Building::CalcTurboBuild(int rounds[3], int costs[3], int, int) const {
	for (int i = 0; i < 3; i++) rounds[i] = costs[i] = 0;
}
void Building::ShowBuildMenu() {}
void Building::ShowMineManager() {}
void Building::ShowStorage() {}
