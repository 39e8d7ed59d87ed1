// Stand-ins until the vehicle's menu, help page, transfer, storage, supply and commando orders exist.
#include "units/vehicles/vehicle.h"

bool Vehicle::CanTransferTo(MapField*) const { return false; }
void Vehicle::ShowTransfer(MapField*) {}
bool Vehicle::CanLoad(int) const { return false; }
void Vehicle::StoreVehicle(int) {}
bool Vehicle::CanExitTo(int, const VehicleType*) const { return false; }
void Vehicle::ExitVehicleTo(int, int, bool) {}
bool Vehicle::CanSupply(int) const { return false; }
bool Vehicle::CanRepair(int) const { return false; }
bool Vehicle::IsCommandoTarget(int, bool) const { return false; }
void Vehicle::CommandoOperation(int, bool) {}
void Vehicle::UpdateSentryLists() {}
void Vehicle::ShowStorage() {}
