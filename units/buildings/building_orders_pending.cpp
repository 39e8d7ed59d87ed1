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
void Building::ShowMineManager() {}
void Building::ShowStorage() {}
void Building::ShowResearch() {}
void Building::ShowUpgrades() {}
