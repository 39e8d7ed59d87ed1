#include "core/unit_types.h"

#include "core/log.h"

// Stand-ins until the unit types are read: each step reports its failure.

int LoadVehicles() {
	LogWriteText("Vehicle types are not read by this build", LOG_ERROR);
	return 0;
}

int LoadBuildings() {
	LogWriteText("Building types are not read by this build", LOG_ERROR);
	return 0;
}
