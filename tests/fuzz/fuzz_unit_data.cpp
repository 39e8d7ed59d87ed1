// Fuzzes the data.xml reader with arbitrary unit files: the identity checks against a type
// loaded before, the walk over the value nodes, the derived values, the names read from
// the same text taken as a language document, and the stored form, which must read back
// to the very same bytes. The file and the log are written into the working folder, so it
// is run from a scratch folder.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_data.h"
#include "core/unit_data_reader.h"
#include "core/unit_defaults.h"
#include "core/unit_types.h"
#include "tests/fuzz/fuzz_input.h"

/// A vehicle table with one type numbered 3 loaded and a fresh entry to read into.
static void PrepareTable() {
	ClearUnitTypes();
	gVehicleTypes.resize(2);
	SetDefaultUnitData(0, true);
	gVehicleTypes[0].data.ID = UnitIdPair{0, 3};
	gVehicleTypeCount = 1;
	SetDefaultUnitData(1, true);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	mkdir("u", 0755);
	if (!WriteFuzzInput("u/data.xml", data, size)) return 0;

	LogRestart();
	gSettings.EnableDebug = size % 2 == 0;
	gSettings.Language = size % 3 == 0 ? "ENG" : "GER";
	PrepareTable();
	ReadUnitData(1, "u\\", true, 5);
	const std::string text(reinterpret_cast<const char*>(data), size);
	gLanguageDoc.Clear();
	gLanguageDoc.Parse(text.c_str());
	const UnitIdPair id = gVehicleTypes[1].data.ID;
	LoadUnitNames(id.first, id.second, true);
	ConvertUnitData(1, true);

	uint8_t stored[kUnitDataSize];
	WriteStoredUnitData(gVehicleTypes[1].data, stored);
	UnitData copy = gVehicleTypes[1].data;
	ReadStoredUnitData(stored, copy);
	uint8_t again[kUnitDataSize];
	WriteStoredUnitData(copy, again);
	if (std::memcmp(stored, again, kUnitDataSize) != 0) std::abort();
	if (std::strlen(copy.name) >= sizeof(copy.name)) std::abort();
	gLanguageDoc.Clear();
	return 0;
}
