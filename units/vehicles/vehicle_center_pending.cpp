// Stand-in until the vehicle's drawing and screen position are built beside it: the view
// stays where it is.
#include "units/vehicles/vehicle.h"

void Vehicle::Center() const {}
