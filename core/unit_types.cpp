#include "core/unit_types.h"

#include <cstdio>
#include <new>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/graphics_loader.h"
#include "core/keyed_blit.h"
#include "core/load_jobs.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/platform.h"
#include "core/shared_picture.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/unit_data_reader.h"
#include "core/unit_defaults.h"
#include "core/utilities.h"
#include "core/walker_strips.h"
#include "core/xml_helpers.h"

std::vector<VehicleType>& gVehicleTypes = *new std::vector<VehicleType>();
int gVehicleTypeCount = 0;
std::vector<BuildingType>& gBuildingTypes = *new std::vector<BuildingType>();
int gBuildingTypeCount = 0;

SDL_Surface* gDirtSmall = nullptr;
SDL_Surface* gDirtSmallOrg = nullptr;
SDL_Surface* gDirtSmallShw = nullptr;
SDL_Surface* gDirtSmallShwOrg = nullptr;
SDL_Surface* gDirtBig = nullptr;
SDL_Surface* gDirtBigOrg = nullptr;
SDL_Surface* gDirtBigShw = nullptr;
SDL_Surface* gDirtBigShwOrg = nullptr;

SDL_Surface* gRoadImage = nullptr;
SDL_Surface* gConnectorImage = nullptr;
SDL_Surface* gConnectorShadow = nullptr;

int gLandMineType = 0;
int gSeaMineType = 0;
int gBridgeheadMineType = 0;
int gBridgeheadType8 = 0;
int gBridgeheadType33 = 0;

namespace {

const char kMissingGfx[] = "Missing GFX - your ORVS install seems to be incomplete!";
/// Body, build and clear pictures are transparent where white; everything else where magenta.
const Uint32 kWhiteKey = 0xFFFFFF;
const int kShadowAlpha = 50;
const int kEffectAlpha = 10;
/// A walker's strip: 13 frames of 64 x 64 per direction.
const int kWalkerFrames = 13;
const int kWalkerCell = 64;

/// One entry of a list file.
struct UnitEntry {
	std::string directory;
	int number;
};

/// The texts that tell the two list files apart.
struct ListFile {
	const char* file;
	const char* root;
	const char* node;
	const char* load_error;
	const char* node_error;
	const char* empty_warning;
};

const ListFile kVehicleList = {"vehicles.xml", "VehicleData", "Vehicles", "Can't load vehicles.xml!",
                               "Can't read \"VehicleData->Vehicles\" node!", "No vehicles defined in vehicles.xml!"};
const ListFile kBuildingList = {"buildings.xml", "BuildingsData", "Buildings", "Can't load buildings.xml!",
                                "Can't read \"BuildingData->Building\" node!", "No buildings defined in buildings.xml!"};

/// Frees a picture and forgets it.
void FreeSurface(SDL_Surface*& surface) {
	if (surface) SDL_FreeSurface(surface);
	surface = nullptr;
}

/// Unit sounds are the type's own, except the shared stand-in.
void FreeUnitSound(Mix_Chunk*& chunk) {
	if (chunk && chunk != gDummySound) Mix_FreeChunk(chunk);
	chunk = nullptr;
}

/// Frees what one vehicle type owns: pictures and its own sounds.
void FreeVehicleType(VehicleType& type) {
	for (int d = 0; d < 8; ++d) {
		FreeSurface(type.img[d]);
		FreeSurface(type.img_org[d]);
		FreeSurface(type.shw[d]);
		FreeSurface(type.shw_org[d]);
	}
	SDL_Surface** pictures[] = {&type.build, &type.build_org, &type.build_shw, &type.build_shw_org,
	                            &type.clear_small, &type.clear_small_org, &type.clear_small_shw,
	                            &type.clear_small_shw_org, &type.overlay, &type.overlay_org, &type.storage, &type.info};
	for (SDL_Surface** picture : pictures) FreeSurface(*picture);
	Mix_Chunk** sounds[] = {&type.wait, &type.wait_water, &type.start, &type.start_water, &type.stop,
	                        &type.stop_water, &type.drive, &type.drive_water, &type.attack};
	for (Mix_Chunk** sound : sounds) FreeUnitSound(*sound);
}

/// Frees what one building type owns.
void FreeBuildingType(BuildingType& type) {
	SDL_Surface** pictures[] = {&type.img, &type.img_org, &type.shw, &type.shw_org,
	                            &type.eff, &type.eff_org, &type.video, &type.info};
	for (SDL_Surface** picture : pictures) FreeSurface(*picture);
	Mix_Chunk** sounds[] = {&type.start, &type.running, &type.stop, &type.attack};
	for (Mix_Chunk** sound : sounds) FreeUnitSound(*sound);
}

/// The vehicle table back to empty.
void FreeVehicleTypes() {
	for (VehicleType& type : gVehicleTypes) FreeVehicleType(type);
	gVehicleTypes.clear();
	gVehicleTypeCount = 0;
}

/// The building table, the rubble and every global that points into the table.
void FreeBuildingTypes() {
	for (BuildingType& type : gBuildingTypes) FreeBuildingType(type);
	gBuildingTypes.clear();
	gBuildingTypeCount = 0;
	SDL_Surface** rubble[] = {&gDirtSmall, &gDirtSmallOrg, &gDirtSmallShw, &gDirtSmallShwOrg,
	                          &gDirtBig, &gDirtBigOrg, &gDirtBigShw, &gDirtBigShwOrg};
	for (SDL_Surface** picture : rubble) FreeSurface(*picture);
	gRoadImage = gConnectorImage = gConnectorShadow = nullptr;
	gLandMineType = gSeaMineType = gBridgeheadMineType = gBridgeheadType8 = gBridgeheadType33 = 0;
}

// ---- Pictures -------------------------------------------------------------------------

/// Gives a read picture its colour key and, when alpha is above 0, its per-surface alpha.
SDL_Surface* Prepare(SDL_Surface* surface, Uint32 key, int alpha) {
	if (!surface) return nullptr;
	SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
	if (alpha > 0) SDL_SetAlpha(surface, SDL_SRCALPHA, Uint8(alpha));
	return surface;
}

/// Reads a picture into its full-size and its drawn copy, decoded once (alpha on the
/// drawn one only), the drawn copy sharing the pixels until the zoom first changes them;
/// false, both null, when the file does not exist or SDL cannot make the surfaces, so no
/// half pair is left for the drawing code.
bool ReadPicturePair(const std::string& path, SDL_Surface*& org, SDL_Surface*& drawn, Uint32 key, int alpha) {
	org = LoadPcxIfPresent(path);
	drawn = SharePicture(org);
	Prepare(org, key, 0);
	Prepare(drawn, key, alpha);
	if (org && drawn) return true;
	FreeSurface(org);
	FreeSurface(drawn);
	return false;
}

/// Reads a single picture when the file exists; null otherwise. Only the portraits are
/// read this way, and they are only ever blitted onto the screen buffer, so they are held
/// at 8 bits with their palette.
SDL_Surface* ReadOptionalPicture(const std::string& path) {
	return LoadPalettePcxIfPresent(path);
}

/// A walker strip of one direction, keyed; its pixels are left for the caller to write.
SDL_Surface* NewStrip(Uint32 key) {
	// Always 32 bits: the shadow pass works on whole 32-bit pixels.
	SDL_Surface* strip = NewUnclearedSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, kWalkerFrames * kWalkerCell,
	                                         kWalkerCell, 32, 0, 0, 0, 0);
	if (!strip) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
	SDL_SetColorKey(strip, SDL_SRCCOLORKEY, key);
	return strip;
}

/// Blits every frame file of one direction centred into its cell; missing frames stay magenta.
void FillWalkerFrames(SDL_Surface* strip, const std::string& directory, int direction) {
	for (int k = 0; k < kWalkerFrames; ++k) {
		char name[32];
		std::snprintf(name, sizeof(name), "img%d_%.2d.pcx", direction, k);
		const std::string path = directory + name;
		// A missing frame is logged by its open and stays magenta.
		SDL_Surface* frame = LoadPcxIfPresent(path);
		if (!frame) continue;
		BlitKeyed32(frame, strip, kWalkerCell * k + kWalkerCell / 2 - frame->w / 2, kWalkerCell / 2 - frame->h / 2);
		SDL_FreeSurface(frame);
	}
}

/// A walker's four strips of one direction: the frames over magenta, their full-size copy,
/// and the shadows made from that copy's outline; false when SDL cannot make a surface.
bool LoadWalkerDirection(VehicleType& type, const std::string& directory, int d) {
	// Each copy is keyed on what lies behind its unit: white for the full-size copy, magenta for
	// the shadows.
	type.img[d] = NewStrip(kWhiteKey);
	type.img_org[d] = NewStrip(kWhiteKey);
	type.shw[d] = NewStrip(kKeyColour);
	type.shw_org[d] = NewStrip(kKeyColour);
	if (!type.img[d] || !type.img_org[d] || !type.shw[d] || !type.shw_org[d]) return false;
	SDL_FillRect(type.img[d], nullptr, kKeyColour);
	FillWalkerFrames(type.img[d], directory, d);
	if (!MakeWalkerCopies(type.img[d], type.img_org[d], type.shw_org[d], type.shw[d])) return false;
	SDL_SetAlpha(type.shw_org[d], SDL_SRCALPHA, kShadowAlpha);
	SDL_SetAlpha(type.shw[d], SDL_SRCALPHA, kShadowAlpha);
	return true;
}

/// One direction of a type without walking frames: the body (required) and its shadow.
bool LoadBodyDirection(VehicleType& type, const std::string& directory, int d) {
	const std::string number = IntToString(d);
	const std::string path = directory + "img" + number + ".pcx";
	LogWrite(path, LOG_DEBUG);
	if (!ReadPicturePair(path, type.img_org[d], type.img[d], kWhiteKey, 0)) {
		LogWriteText(kMissingGfx, LOG_ERROR);
		return false;
	}
	const std::string shadow = directory + "shw" + number + ".pcx";
	ReadPicturePair(shadow, type.shw_org[d], type.shw[d], kKeyColour, kShadowAlpha);
	return true;
}

/// The eight directions of a type without walking frames; false when a required picture is
/// missing.
bool LoadVehicleBodies(VehicleType& type, const std::string& directory) {
	for (int d = 0; d < 8; ++d) {
		if (!LoadBodyDirection(type, directory, d)) return false;
	}
	return true;
}

/// Video path, info and storage portraits; false when a portrait is missing.
bool LoadVehiclePortraits(VehicleType& type, const std::string& directory) {
	const std::string video = directory + "video.flc";
	LogWrite("Loading video " + video, LOG_DEBUG);
	if (FileExists(video)) type.FLCFile = video;
	const std::string info = directory + "info.pcx";
	LogWrite("Loading portrait" + info, LOG_DEBUG);
	type.info = ReadOptionalPicture(info);
	const std::string store = directory + "store.pcx";
	if (type.info) {
		LogWrite("Loading storageportrait" + store, LOG_DEBUG);
		type.storage = ReadOptionalPicture(store);
	}
	if (type.info && type.storage) return true;
	LogWriteText(kMissingGfx, LOG_ERROR);
	return false;
}

/// An optional picture pair of a switched-on feature; a missing file switches it off.
void LoadFeaturePair(const std::string& path, SDL_Surface*& org, SDL_Surface*& drawn, Uint32 key, int alpha,
                     uint8_t& feature) {
	if (ReadPicturePair(path, org, drawn, key, alpha)) return;
	LogWriteText(kMissingGfx, LOG_WARNING);
	feature = 0;
}

/// Overlay, build and clear pictures, each only when data.xml switches the feature on.
void LoadVehicleFeatures(VehicleType& type, const std::string& directory) {
	UnitData& data = type.data;
	LogWriteText("Loading overlay", LOG_DEBUG);
	if (data.Has_Overlay) {
		LoadFeaturePair(directory + "overlay.pcx", type.overlay_org, type.overlay, kKeyColour, 0, data.Has_Overlay);
	}
	LogWriteText("Loading buildgraphics", LOG_DEBUG);
	if (data.Animations_Build_Up) {
		uint8_t& flag = data.Animations_Build_Up;
		LoadFeaturePair(directory + "build.pcx", type.build_org, type.build, kWhiteKey, 0, flag);
		LoadFeaturePair(directory + "build_shw.pcx", type.build_shw_org, type.build_shw, kKeyColour, kShadowAlpha, flag);
	}
	LogWriteText("Loading cleargraphics", LOG_DEBUG);
	if (data.Can_Clear_Area) {
		uint8_t& flag = data.Can_Clear_Area;
		LoadFeaturePair(directory + "clear_small.pcx", type.clear_small_org, type.clear_small, kWhiteKey, 0, flag);
		LoadFeaturePair(directory + "clear_small_shw.pcx", type.clear_small_shw_org, type.clear_small_shw, kKeyColour,
		                kShadowAlpha, flag);
		// A type that clears shows the big clearing in the build fields.
		FreeSurface(type.build);
		FreeSurface(type.build_org);
		FreeSurface(type.build_shw);
		FreeSurface(type.build_shw_org);
		LoadFeaturePair(directory + "clear_big.pcx", type.build_org, type.build, kWhiteKey, 0, flag);
		LoadFeaturePair(directory + "clear_big_shw.pcx", type.build_shw_org, type.build_shw, kKeyColour, kShadowAlpha, flag);
	}
}

/// The nine sounds of a vehicle type; a missing one is the shared stand-in.
void LoadVehicleSounds(VehicleType& type, const std::string& directory) {
	LogWriteText("Loading sounds", LOG_DEBUG);
	LoadUnitSound(&type.wait, directory, "wait.wav");
	LoadUnitSound(&type.wait_water, directory, "wait_water.wav");
	LoadUnitSound(&type.start, directory, "start.wav");
	LoadUnitSound(&type.start_water, directory, "start_water.wav");
	LoadUnitSound(&type.stop, directory, "stop.wav");
	LoadUnitSound(&type.stop_water, directory, "stop_water.wav");
	LoadUnitSound(&type.drive, directory, "drive.wav");
	LoadUnitSound(&type.drive_water, directory, "drive_water.wav");
	LoadUnitSound(&type.attack, directory, "attack.wav");
}

/// The pictures, shadows, effect and sounds of a building type; false when "img.pcx" is missing.
bool LoadBuildingFiles(BuildingType& type, const std::string& directory) {
	if (!ReadPicturePair(directory + "img.pcx", type.img_org, type.img, kWhiteKey, 0)) {
		LogWriteText(kMissingGfx, LOG_ERROR);
		return false;
	}
	ReadPicturePair(directory + "shw.pcx", type.shw_org, type.shw, kKeyColour, kShadowAlpha);
	type.video = ReadOptionalPicture(directory + "video.pcx");
	type.info = ReadOptionalPicture(directory + "info.pcx");
	if (type.data.Animations_Power_On) {
		ReadPicturePair(directory + "effect.pcx", type.eff_org, type.eff, kKeyColour, kEffectAlpha);
	}
	LoadUnitSound(&type.start, directory, "start.wav");
	LoadUnitSound(&type.running, directory, "running.wav");
	LoadUnitSound(&type.stop, directory, "stop.wav");
	LoadUnitSound(&type.attack, directory, "attack.wav");
	return true;
}

/// The connector and road pictures and the frame count of picture strips.
void NoteBuildingPictures(BuildingType& type) {
	UnitData& data = type.data;
	if (data.is_walkable) {
		gConnectorImage = Prepare(type.img, kKeyColour, 0);
		gConnectorShadow = Prepare(type.shw, kKeyColour, 0);
	} else if (data.is_road) {
		gRoadImage = Prepare(type.img, kKeyColour, 0);
	}
	if (type.img_org && type.img_org->w > 128 && type.img_org->h > 0 && !data.is_walkable) {
		data.frame_count = type.img_org->w / type.img_org->h;
	}
}

/// One rubble picture: the drawn copy keyed (with its alpha) and the full-size copy the
/// zoom rescales from, decoded once.
void LoadRubblePair(const char* file, SDL_Surface*& drawn, SDL_Surface*& org, int alpha) {
	if (!LoadGraphicToSurface(&drawn, gSettings.buildings_path, file)) return;
	org = CopyPicture(drawn);
	Prepare(drawn, kKeyColour, alpha);
}

/// The rubble pictures beside the building types.
void LoadRubble() {
	LoadRubblePair("dirt_big.pcx", gDirtBig, gDirtBigOrg, 0);
	LoadRubblePair("dirt_big_shw.pcx", gDirtBigShw, gDirtBigShwOrg, kShadowAlpha);
	LoadRubblePair("dirt_small.pcx", gDirtSmall, gDirtSmallOrg, 0);
	LoadRubblePair("dirt_small_shw.pcx", gDirtSmallShw, gDirtSmallShwOrg, kShadowAlpha);
}

/// The indexes of the building types the game places by itself; a later type wins.
void NoteBuildingIndexes() {
	for (int i = 0; i < gBuildingTypeCount; ++i) {
		const UnitData& data = gBuildingTypes[size_t(i)].data;
		if (data.ID.second == 22) gBridgeheadMineType = i;
		if (data.ID.second == 8) gBridgeheadType8 = i;
		if (data.ID.second == 33) gBridgeheadType33 = i;
		if (data.is_explosive_mine) (data.needs_water ? gSeaMineType : gLandMineType) = i;
	}
}

// ---- List files -----------------------------------------------------------------------

/// True for a plain folder name: nothing that climbs out of the units' folder or names
/// another place ("..", a separator, a root or a drive).
bool IsPlainFolderName(const std::string& name) {
	return !name.empty() && name.find("..") == std::string::npos && name.find_first_of("/\\:") == std::string::npos;
}

/// True when an entry before this one names the same folder or the same number: the unit
/// is already loaded (or refused) by that entry, so its pictures are never read again.
bool IsListedBefore(const std::vector<UnitEntry>& entries, const UnitEntry& entry) {
	for (const UnitEntry& other : entries) {
		if (other.directory == entry.directory || other.number == entry.number) return true;
	}
	return false;
}

/// One entry of a list file, or the warnings of its missing attributes; an entry whose
/// directory is no plain folder name, or that repeats an earlier one, is skipped.
void ReadListEntry(const TiXmlElement* element, const char* file, std::vector<UnitEntry>& entries) {
	const char* directory = element->Attribute("directory");
	const char* number = element->Attribute("num");
	const std::string name = element->Value();
	if (!directory) LogWrite("Can't read dierectory-attribute from \"" + name + "\" - node", LOG_WARNING);
	if (!number) LogWrite("Can't read num-attribute from \"" + name + "\" - node", LOG_WARNING);
	if (!directory || !number) return;
	const UnitEntry entry{directory, ParseInt(number)};
	if (!IsPlainFolderName(entry.directory)) {
		LogWrite("Can't use directory \"" + entry.directory + "\" of \"" + name + "\" - node in " + file +
		         ": not a plain folder name", LOG_WARNING);
		return;
	}
	if (IsListedBefore(entries, entry)) {
		LogWrite("Skipping \"" + name + "\" - node in " + file + ": directory \"" + entry.directory + "\" or number " +
		         IntToString(entry.number) + " is listed before", LOG_WARNING);
		return;
	}
	entries.push_back(entry);
}

/// Reads the list file of folder; 1 read, 0 refused (load status failed).
int ReadUnitList(const ListFile& list, const std::string& folder, std::vector<UnitEntry>& entries) {
	const std::string path = folder + "\\" + list.file;
	if (!FileExists(path)) {
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	TiXmlDocument doc;
	if (!LoadXmlFile(doc, path)) {
		LogWriteText(list.load_error, LOG_ERROR);
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	TiXmlNode* node = XmlFindNode(&doc, list.root, list.node, nullptr);
	if (!node) {
		LogWriteText(list.node_error, LOG_ERROR);
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	TiXmlNode* child = node->FirstChild();
	if (!child || !child->ToElement()) LogWriteText(list.empty_warning, LOG_WARNING);
	for (; child; child = child->NextSibling()) {
		if (const TiXmlElement* element = child->ToElement()) ReadListEntry(element, list.file, entries);
	}
	return 1;
}

/// A walker's load falls into one part for each direction and a last one for the rest:
/// its hundred frame files then spread over the loading threads.
const int kWalkerParts = 9;

/// How many parts a vehicle type's pictures and sounds are loaded in.
int VehicleParts(const VehicleType& type) {
	return type.data.Animations_Movement ? kWalkerParts : 1;
}

/// One part of a vehicle type's pictures and sounds; false when a required picture is
/// missing. A walker's parts are its eight directions, then the rest; any other type has one.
bool LoadVehiclePart(VehicleType& type, const std::string& directory, int part) {
	const bool walker = type.data.Animations_Movement;
	if (part == 0) LogWriteText("Loading graphics", LOG_DEBUG);
	if (walker && part < kWalkerParts - 1) return LoadWalkerDirection(type, directory, part);
	if (!walker && !LoadVehicleBodies(type, directory)) return false;
	if (!LoadVehiclePortraits(type, directory)) return false;
	LoadVehicleFeatures(type, directory);
	LoadVehicleSounds(type, directory);
	return true;
}

/// A building type's files load in one part.
int BuildingParts(const BuildingType&) {
	return 1;
}

/// The pictures, shadows, effect and sounds of a building type: its one part.
bool LoadBuildingPart(BuildingType& type, const std::string& directory, int) {
	return LoadBuildingFiles(type, directory);
}

// ---- Loading a table ------------------------------------------------------------------
// The unit data of each entry is read in list order on the loading thread: it depends on
// the entries before it (a number already taken, the names). The pictures and sounds of
// every entry are then read at once on several threads, in parts, each part's log lines
// into its own capture. Last, the entries are taken in list order and their lines written,
// up to the first part that failed: the table and the log end as they would had one
// thread loaded the entries in turn and stopped there.

/// A table and what loading one of its entries takes.
template <class Type>
struct TableLoad {
	std::vector<Type>& table;
	int& count;                                               ///< the table's count of loaded types
	bool vehicle;
	int (*parts)(const Type&);                                ///< how many parts its files load in
	bool (*load_part)(Type&, const std::string&, int part);  ///< false when a required picture is missing
	void (*note)(Type&);                                      ///< run on each type as it is taken, or null
	void (*free_type)(Type&);
};

/// One part of an entry's files: its log lines and whether its required pictures were there.
struct PartLoad {
	LogCapture log;
	bool loaded = true;
};

/// How one entry's load went: its directory, its log lines, its parts and its result (1
/// read, 0 no memory for its table entry).
struct EntryLoad {
	std::string directory;
	TiXmlDocument data;                      ///< its data.xml, read ahead on several threads
	XmlFileResult data_read = XML_FILE_MISSING;
	LogCapture log;
	std::vector<PartLoad> parts;
	int result = 1;
};

/// Appends an empty entry to a table; false with the memory line when it cannot grow.
template <class Type>
bool GrowTable(std::vector<Type>& table, int nr) {
	try {
		table.emplace_back();
	} catch (const std::bad_alloc&) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return false;
	}
	table.back().nr = nr;
	return true;
}

/// The unit data of a new entry: defaults, its data.xml read ahead, names and the derived
/// values. The document is emptied afterwards.
void ReadTypeData(int index, const UnitEntry& entry, EntryLoad& load, bool vehicle) {
	if (vehicle) LogWriteText("Setting default values", LOG_DEBUG);
	SetDefaultUnitData(index, vehicle);
	if (vehicle) LogWriteText("Reading values from XML", LOG_DEBUG);
	ReadUnitDataFrom(load.data, load.data_read, index, load.directory, vehicle, entry.number);
	load.data.Clear();
	const UnitIdPair id = FindTypeData(index, vehicle)->ID;
	LoadUnitNames(id.first, id.second, vehicle);
	ConvertUnitData(index, vehicle);
}

/// Reads every entry's data.xml into its document, on several threads; reading logs nothing.
void ReadDataFiles(const std::string& folder, const std::vector<UnitEntry>& entries, std::vector<EntryLoad>& loads) {
	for (size_t i = 0; i < entries.size(); ++i) loads[i].directory = folder + "\\" + entries[i].directory + "\\";
	RunLoadJobs(int(entries.size()), LoadThreadCount(), [&loads](int i) {
		EntryLoad& entry = loads[size_t(i)];
		entry.data_read = ReadXmlFile(entry.data, entry.directory + "data.xml");
	});
}

/// The table entries and unit data of the listed entries, in list order; while an entry is
/// read, the entries before it count as loaded. Stops after an entry whose table entry
/// cannot be had. Gives how many entries were begun; the count is 0 again afterwards.
template <class Type>
size_t ReadEntriesData(const TableLoad<Type>& load, const std::vector<UnitEntry>& entries,
                       std::vector<EntryLoad>& loads) {
	size_t begun = 0;
	while (begun < entries.size()) {
		EntryLoad& entry = loads[begun];
		LogCaptureThread(&entry.log);
		load.count = int(begun);
		if (GrowTable(load.table, load.count)) ReadTypeData(load.count, entries[begun], entry, load.vehicle);
		else entry.result = 0;
		if (entry.result == 1) entry.parts.resize(size_t(load.parts(load.table[begun])));
		// The sounds' shared stand-in, before the sounds are read on several threads.
		if (begun == 0) PrepareUnitSounds();
		LogCaptureThread(nullptr);
		++begun;
		if (entry.result != 1) break;
	}
	load.count = 0;
	return begun;
}

/// Drops a table's entries past its count, so the table holds exactly the loaded types.
template <class Type>
void DropIncomplete(std::vector<Type>& table, int count, void (*free_type)(Type&)) {
	while (table.size() > size_t(count)) {
		free_type(table.back());
		table.pop_back();
	}
}

/// Writes an entry's log lines in the order they were written: its data's, then its parts'
/// up to the first part that failed. Gives the entry's result: 1, -1 when a part failed, 0
/// when the entry had no table entry.
int WriteEntryLog(const EntryLoad& entry) {
	LogWriteCaptured(entry.log);
	for (const PartLoad& part : entry.parts) {
		LogWriteCaptured(part.log);
		if (!part.loaded) return -1;
	}
	return entry.result;
}

/// Takes the begun entries in list order, writing each one's log lines, up to the first
/// that failed, whose result it gives (1 when none did); the table then holds exactly the
/// types taken.
template <class Type>
int TakeLoadedEntries(const TableLoad<Type>& load, const std::vector<EntryLoad>& loads, size_t begun) {
	for (size_t i = 0; i < begun; ++i) {
		const int result = WriteEntryLog(loads[i]);
		if (result != 1) {
			DropIncomplete(load.table, load.count, load.free_type);
			return result;
		}
		if (load.note) load.note(load.table[i]);
		++load.count;
	}
	return 1;
}

/// Loads the listed entries into the empty table; 1, -1 when a required picture is missing,
/// 0 when there was no memory for an entry.
template <class Type>
int LoadTable(const TableLoad<Type>& load, const std::string& folder, const std::vector<UnitEntry>& entries) {
	std::vector<EntryLoad> loads(entries.size());
	ReadDataFiles(folder, entries, loads);
	const size_t begun = ReadEntriesData(load, entries, loads);
	// Every part of every entry is a job of its own.
	std::vector<std::pair<size_t, int>> jobs;
	for (size_t i = 0; i < begun; ++i) {
		for (size_t part = 0; part < loads[i].parts.size(); ++part) jobs.emplace_back(i, int(part));
	}
	RunLoadJobs(int(jobs.size()), LoadThreadCount(), [&load, &loads, &jobs](int k) {
		const auto [i, part] = jobs[size_t(k)];
		PartLoad& loaded = loads[i].parts[size_t(part)];
		LogCaptureThread(&loaded.log);
		loaded.loaded = load.load_part(load.table[i], loads[i].directory, part);
		LogCaptureThread(nullptr);
	});
	return TakeLoadedEntries(load, loads, begun);
}

/// The ID text of a Units entry matches a b.
bool MatchesId(const TiXmlElement* element, int a, int b) {
	const char* id = element->Attribute("ID");
	if (!id) return false;
	int first = 0;
	int second = 0;
	ReadIdText(id, first, second);
	return first == a && second == b;
}

/// The record of the table entry with the ID a b, including the entry being loaded.
UnitData* FindById(int a, int b, bool vehicle) {
	const int last = vehicle ? gVehicleTypeCount : gBuildingTypeCount;
	for (int i = 0; i <= last; ++i) {
		UnitData* data = FindTypeData(i, vehicle);
		if (data && data->ID.first == a && data->ID.second == b) return data;
	}
	return nullptr;
}

}  // namespace

UnitData* FindTypeData(int index, bool vehicle) {
	if (index < 0) return nullptr;
	if (vehicle) return size_t(index) < gVehicleTypes.size() ? &gVehicleTypes[size_t(index)].data : nullptr;
	return size_t(index) < gBuildingTypes.size() ? &gBuildingTypes[size_t(index)].data : nullptr;
}

void LoadUnitNames(int a, int b, bool vehicle) {
	UnitData* data = FindById(a, b, vehicle);
	if (!data) return;
	TiXmlNode* units = XmlFindNode(&gLanguageDoc, "ORV_Language_File", "Units", nullptr);
	const char* name_attribute = gSettings.Language != "ENG" ? "localized" : "ENG";
	for (TiXmlNode* child = XmlFirstChild(units); child; child = child->NextSibling()) {
		const TiXmlElement* element = child->ToElement();
		if (!element || !MatchesId(element, a, b)) continue;
		if (const char* name = element->Attribute(name_attribute)) {
			if (const char* kept = KeepUnitText(name)) data->name_text = kept;
		}
		if (const char* text = element->GetText()) {
			if (const char* kept = KeepUnitText(ReplaceLineBreaks(text))) data->description = kept;
		}
	}
}

int LoadVehicles() {
	LogInfo("Loading Vehicles");
	FreeVehicleTypes();
	std::vector<UnitEntry> entries;
	if (!ReadUnitList(kVehicleList, gSettings.vehicles_path, entries)) return 0;
	const TableLoad<VehicleType> table{gVehicleTypes, gVehicleTypeCount, true,   VehicleParts,
	                                   LoadVehiclePart, nullptr,         FreeVehicleType};
	return LoadTable(table, gSettings.vehicles_path, entries);
}

int LoadBuildings() {
	LogInfo("Loading Buildings");
	FreeBuildingTypes();
	std::vector<UnitEntry> entries;
	if (!ReadUnitList(kBuildingList, gSettings.buildings_path, entries)) return 0;
	const TableLoad<BuildingType> table{gBuildingTypes,   gBuildingTypeCount,   false,           BuildingParts,
	                                    LoadBuildingPart, NoteBuildingPictures, FreeBuildingType};
	const int result = LoadTable(table, gSettings.buildings_path, entries);
	if (result != 1) return result;
	LoadRubble();
	NoteBuildingIndexes();
	return 1;
}

void ClearUnitTypes() {
	FreeVehicleTypes();
	FreeBuildingTypes();
	ReleaseUnitDataStore();
}
