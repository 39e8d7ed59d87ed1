// Stand-in until the storage dialog exists.
#include "units/vehicles/vehicle.h"

void Vehicle::ShowStorage() {}
