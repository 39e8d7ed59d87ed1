// Fuzzes the vehicle branch of the data.xml reader with arbitrary unit files.

#include "tests/fuzz/unit_data_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	return FuzzUnitData(data, size, true);
}
