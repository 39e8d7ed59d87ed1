#pragma once
// The body of the data.xml fuzz targets, for the vehicle and for the building branch of the
// reader: the identity checks against a type loaded before, the walk over the value nodes,
// the derived values, the names read from the same text taken as a language document, and
// the stored form, which must read back to the very same bytes. The file and the log are
// written into the working folder, so the targets run from a scratch folder.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "core/log.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_data.h"
#include "core/unit_data_reader.h"
#include "core/unit_defaults.h"
#include "core/unit_types.h"
#include "tests/fuzz/fuzz_input.h"

/// The table of the branch with one type numbered 3 loaded and a fresh entry to read into.
inline void PrepareUnitTable(bool vehicle) {
	ClearUnitTypes();
	if (vehicle) {
		gVehicleTypes.resize(2);
		gVehicleTypeCount = 1;
	} else {
		gBuildingTypes.resize(2);
		gBuildingTypeCount = 1;
	}
	SetDefaultUnitData(0, vehicle);
	FindTypeData(0, vehicle)->ID = UnitIdPair{vehicle ? 0 : 1, 3};
	SetDefaultUnitData(1, vehicle);
}

/// One run of the reader of the branch on the bytes.
inline int FuzzUnitData(const uint8_t* data, size_t size, bool vehicle) {
	mkdir("u", 0755);
	if (!WriteFuzzInput("u/data.xml", data, size)) return 0;

	LogRestart();
	gSettings.EnableDebug = size % 2 == 0;
	gSettings.Language = size % 3 == 0 ? "ENG" : "GER";
	PrepareUnitTable(vehicle);
	ReadUnitData(1, "u\\", vehicle, 5);
	const std::string text(reinterpret_cast<const char*>(data), size);
	gLanguageDoc.Clear();
	gLanguageDoc.Parse(text.c_str());
	UnitData& read = *FindTypeData(1, vehicle);
	LoadUnitNames(read.ID.first, read.ID.second, vehicle);
	ConvertUnitData(1, vehicle);

	uint8_t stored[kUnitDataSize];
	WriteStoredUnitData(read, stored);
	UnitData copy = read;
	ReadStoredUnitData(stored, copy);
	uint8_t again[kUnitDataSize];
	WriteStoredUnitData(copy, again);
	if (std::memcmp(stored, again, kUnitDataSize) != 0) std::abort();
	if (std::strlen(copy.name) >= sizeof(copy.name)) std::abort();
	gLanguageDoc.Clear();
	return 0;
}
