// Fuzzes the readers of the unit type lists with arbitrary "vehicles.xml" and "buildings.xml"
// contents: the entries, their refused directories and skipped duplicates, and the loading
// of the unit folders they name (one of each kind exists, without pictures). The files and
// the log are written into the working folder, so it is run from a scratch folder.

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "tests/fuzz/fuzz_input.h"

/// The two unit folders the lists may name, each with a data.xml of number 1, made once.
static bool Prepare() {
	gSettings.ColourDepth = 32;
	gSettings.vehicles_path = "ve";
	gSettings.buildings_path = "bu";
	mkdir("ve", 0755);
	mkdir("bu", 0755);
	mkdir("ve/tank", 0755);
	mkdir("bu/hall", 0755);
	static const char kVehicle[] = "<Unit ID=\"0 1\" name=\"Tank\"/>";
	static const char kBuilding[] = "<Unit ID=\"1 1\" name=\"Hall\"/>";
	return WriteFuzzInput("ve/tank/data.xml", kVehicle, sizeof(kVehicle) - 1) &&
	       WriteFuzzInput("bu/hall/data.xml", kBuilding, sizeof(kBuilding) - 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	static const bool prepared = Prepare();
	if (!prepared || !WriteFuzzInput("ve/vehicles.xml", data, size) || !WriteFuzzInput("bu/buildings.xml", data, size)) {
		return 0;
	}
	LogRestart();
	gLoadStatus = LOAD_RUNNING;
	LoadVehicles();
	LoadBuildings();
	// The tables hold exactly the types counted as loaded.
	if (gVehicleTypes.size() != size_t(gVehicleTypeCount) || gBuildingTypes.size() != size_t(gBuildingTypeCount)) {
		std::abort();
	}
	ClearUnitTypes();
	return 0;
}
