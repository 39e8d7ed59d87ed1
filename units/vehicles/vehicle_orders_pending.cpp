// Stand-ins until the vehicle's menu and help page exist.
#include "units/vehicles/vehicle.h"

bool Vehicle::MouseOverMenu(int, int) const { return false; }
void Vehicle::ShowHelp() {}
