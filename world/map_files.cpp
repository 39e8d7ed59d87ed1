// Loading a map file: the choice between the two formats, the check of the name, and the
// reader of the game's own format. The ".WRL" reader lives in wrl_map.cpp.

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/pointer_list.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "world/game_map.h"
#include "world/terrain_tables.h"

/// One id/name pair of an own-format file: the file's id and the terrain table entry.
struct MapTerrainId {
	int id = 0;
	int terrain_index = 0;
};

static const char kMapMagic[] = "[Hvs O.R.V.-Map-File]";
static const int kMagicLength = 21;
/// Longest terrain name the format allows, without its terminating zero.
static const int kMaxTerrainName = 107;
/// More pairs than any terrain table holds entries means a broken file.
static const int kMaxTerrainPairs = 4096;

/// A map name is a plain file name of the maps folder: it comes from "maps.xml", from save
/// games and from network peers, so it must not lead anywhere else.
static bool IsPlainFileName(const std::string& name) {
	if (name.empty() || name.find("..") != std::string::npos) return false;
	for (const char c : name) {
		if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
	}
	return true;
}

/// True for names the ".WRL" reader takes: exactly ".WRL" or ".wrl" at the end.
static bool IsWrlName(const std::string& name) {
	if (name.size() < 4) return false;
	const std::string ending = name.substr(name.size() - 4);
	return ending == ".WRL" || ending == ".wrl";
}

/// A little-endian int32 from four bytes.
static int32_t ReadInt32(const unsigned char* bytes) {
	return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

/// Reads one int32 at the current file position; false at the end of the file.
static bool ReadFileInt32(FILE* file, int32_t* value) {
	unsigned char bytes[4];
	if (std::fread(bytes, 1, 4, file) != 4) return false;
	*value = ReadInt32(bytes);
	return true;
}

/// Reads a zero-terminated name of at most kMaxTerrainName characters; false when the
/// file ends first or the name is longer.
static bool ReadTerrainName(FILE* file, std::string* name) {
	name->clear();
	for (;;) {
		const int c = std::fgetc(file);
		if (c == EOF) return false;
		if (c == 0) return true;
		if (int(name->size()) == kMaxTerrainName) return false;
		name->push_back(char(c));
	}
}

/// The index of the first terrain type of that exact name, or -1.
static int FindTerrainType(const std::string& name) {
	for (int i = 0; i < gTerrainTypeCount && i < int(gTerrainTypes.size()); ++i) {
		if (gTerrainTypes[size_t(i)].name == name) return i;
	}
	return -1;
}

bool GameMap::LoadMap(const std::string& name) {
	file_name = name;
	if (!IsPlainFileName(name)) {
		error_text = "file not found";
		LogWrite("Map name refused: " + name, LOG_WARNING);
		return false;
	}
	const std::string path = gSettings.maps_path + "\\" + name;
	const bool wrl = IsWrlName(name);
	if (!wrl) error_text.clear();
	FILE* const file = OpenFile(path, "rb");
	if (!file) {
		if (wrl) {
			LogWriteText("Cannot load map file!", LOG_WARNING);
		} else {
			error_text = "file not found";
		}
		return false;
	}
	const bool loaded = wrl ? LoadWrl(file, path) : LoadOwnFormat(file, path);
	std::fclose(file);
	return loaded;
}

bool GameMap::FailLoad() {
	NewMap(kMinMapSize);
	return false;
}

/// Logs why an own-format file is refused and marks it as of the wrong format.
static void RefuseOwnFormat(std::string* error_text, const std::string& path, const std::string& reason) {
	*error_text = "wrong format";
	LogWrite("Map file " + path + " refused: " + reason, LOG_WARNING);
}

/// Reads the id/name pairs from the current position to the end of the file into pairs
/// (the first pair of an id counts) and the map's terrain list. False with error_text set
/// when a pair is cut off, too long or names an unknown terrain type.
static bool ReadTerrainPairs(FILE* file, const std::string& path, std::unordered_map<int, MapTerrainId>* pairs,
	PointerList<TerrainType>* terrain_list, std::string* error_text) {
	int count = 0;
	for (;;) {
		unsigned char bytes[4];
		const size_t got = std::fread(bytes, 1, 4, file);
		if (got == 0) return true;
		std::string name;
		if (got != 4 || !ReadTerrainName(file, &name)) {
			RefuseOwnFormat(error_text, path, "a terrain pair is cut off or its name too long");
			return false;
		}
		if (++count > kMaxTerrainPairs) {
			RefuseOwnFormat(error_text, path, "more than " + IntToString(kMaxTerrainPairs) + " terrain pairs");
			return false;
		}
		const int index = FindTerrainType(name);
		if (index < 0) {
			*error_text = "terrain not found";
			LogWrite("terrain not found: " + name, LOG_WARNING);
			return false;
		}
		MapTerrainId pair;
		pair.id = ReadInt32(bytes);
		pair.terrain_index = index;
		pairs->emplace(pair.id, pair);
		terrain_list->Add(&gTerrainTypes[size_t(index)]);
	}
}

bool GameMap::LoadOwnFormat(FILE* file, const std::string& path) {
	char magic[kMagicLength];
	if (std::fread(magic, 1, kMagicLength, file) != size_t(kMagicLength) ||
		std::memcmp(magic, kMapMagic, kMagicLength) != 0) {
		error_text = "wrong format";
		return false;
	}
	ReleaseMap();
	// The own format names the terrain types of "terrain.xml".
	UseTerrainXmlTable();
	int32_t file_size = 0;
	int32_t file_default = 0;
	if (!ReadFileInt32(file, &file_size) || !ReadFileInt32(file, &file_default)) {
		RefuseOwnFormat(&error_text, path, "the header is cut off");
		return FailLoad();
	}
	if (file_size < kMinMapSize || file_size > kMaxMapSize) {
		RefuseOwnFormat(&error_text, path, "size " + IntToString(file_size) + " outside 16..256");
		return FailLoad();
	}
	if (!NewMap(file_size)) return FailLoad();
	const size_t count = size_t(size) * size_t(size);
	// The grid's ids are read straight into the terrain fields, each as wide as an id, and
	// turned into terrain indexes in place: a field's id is read before its index is written.
	static_assert(sizeof(terrain[0]) == 4, "a terrain field holds one stored id");
	unsigned char* const grid = reinterpret_cast<unsigned char*>(terrain);
	if (std::fread(grid, 1, count * 4, file) != count * 4) {
		RefuseOwnFormat(&error_text, path, "the terrain grid is cut off");
		return FailLoad();
	}
	std::unordered_map<int, MapTerrainId> pairs;
	if (!ReadTerrainPairs(file, path, &pairs, &terrain_list, &error_text)) return FailLoad();
	if (file_default < 0 || file_default >= gTerrainTypeCount) {
		RefuseOwnFormat(&error_text, path, "default terrain " + IntToString(file_default) + " is not a terrain type");
		return FailLoad();
	}
	// Neighbouring fields mostly name the same id: the last one found is asked first.
	int32_t last_id = 0;
	int last_index = 0;
	bool have_last = false;
	for (size_t m = 0; m < count; ++m) {
		const int32_t id = ReadInt32(grid + m * 4);
		if (!have_last || id != last_id) {
			const auto pair = pairs.find(id);
			if (pair == pairs.end()) {
				RefuseOwnFormat(&error_text, path, "field " + IntToString(int(m)) + " names a terrain id without a pair");
				return FailLoad();
			}
			last_id = id;
			last_index = pair->second.terrain_index;
			have_last = true;
		}
		terrain[m] = last_index;
	}
	default_terrain = file_default;
	return true;
}
