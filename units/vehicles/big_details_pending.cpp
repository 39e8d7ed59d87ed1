// Stand-in until the vehicle's value lines are drawn (vehicle_gui.cpp): draws nothing.
#include "units/vehicles/vehicle.h"

void Vehicle::ShowBigDetails() {}
