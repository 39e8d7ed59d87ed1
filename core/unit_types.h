#pragma once
// The vehicle and building types, loaded once at start-up from the list files
// "vehicles.xml" and "buildings.xml" and one directory per type (its "data.xml", pictures,
// sounds and, for vehicles, its video). The tables and everything they hold live until the
// process ends; players and units copy a type's UnitData and point at the type.
//
// The tables are vectors that grow while loading, so pointers into them (a unit's type)
// are taken only after loading has finished. Surfaces named "_org" are the full-size
// copies (64 pixels a field) the zoom code rescales from; the others are the drawn copies.

#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/unit_data.h"

struct VehicleType {
	SDL_Surface* img[8] = {};       ///< body per direction; a walker's is a strip of 13 frames of 64 x 64
	SDL_Surface* img_org[8] = {};
	SDL_Surface* shw[8] = {};       ///< shadow per direction, alpha 50
	SDL_Surface* shw_org[8] = {};
	SDL_Surface* build = nullptr;   ///< "build.pcx", or "clear_big.pcx" for a type that clears
	SDL_Surface* build_org = nullptr;
	SDL_Surface* build_shw = nullptr;
	SDL_Surface* build_shw_org = nullptr;
	SDL_Surface* clear_small = nullptr;
	SDL_Surface* clear_small_org = nullptr;
	SDL_Surface* clear_small_shw = nullptr;
	SDL_Surface* clear_small_shw_org = nullptr;
	SDL_Surface* overlay = nullptr;
	SDL_Surface* overlay_org = nullptr;
	SDL_Surface* storage = nullptr;  ///< portrait of the storage dialogs
	/// Path of the unit's "video.flc" as the game writes it; empty when the type has no
	/// video, and an empty path is a video that cannot be opened.
	std::string FLCFile;
	UnitData data;
	int nr = 0;                      ///< index in gVehicleTypes
	SDL_Surface* info = nullptr;     ///< info portrait
	std::string text;                ///< the description
	Mix_Chunk* wait = nullptr;
	Mix_Chunk* wait_water = nullptr;
	Mix_Chunk* start = nullptr;
	Mix_Chunk* start_water = nullptr;
	Mix_Chunk* stop = nullptr;
	Mix_Chunk* stop_water = nullptr;
	Mix_Chunk* drive = nullptr;
	Mix_Chunk* drive_water = nullptr;
	Mix_Chunk* attack = nullptr;
};

struct BuildingType {
	SDL_Surface* img = nullptr;
	SDL_Surface* img_org = nullptr;
	SDL_Surface* shw = nullptr;      ///< alpha 50
	SDL_Surface* shw_org = nullptr;
	SDL_Surface* eff = nullptr;      ///< alpha 10
	SDL_Surface* eff_org = nullptr;
	SDL_Surface* video = nullptr;    ///< still picture in place of a video
	UnitData data;
	int nr = 0;                      ///< index in gBuildingTypes
	SDL_Surface* info = nullptr;
	std::string text;
	Mix_Chunk* start = nullptr;
	Mix_Chunk* running = nullptr;
	Mix_Chunk* stop = nullptr;
	Mix_Chunk* attack = nullptr;
};

// The tables are made once and never destroyed: they outlive every static destructor, so
// the pictures they hold stay theirs until the process is gone.
extern std::vector<VehicleType>& gVehicleTypes;
extern int gVehicleTypeCount;    ///< complete entries; the entry being loaded sits at this index
extern std::vector<BuildingType>& gBuildingTypes;
extern int gBuildingTypeCount;

/// Rubble (named dirt in the code and the file names): drawn and full-size
/// copies of the small and the 2x2 rubble and their shadows.
extern SDL_Surface* gDirtSmall;
extern SDL_Surface* gDirtSmallOrg;
extern SDL_Surface* gDirtSmallShw;
extern SDL_Surface* gDirtSmallShwOrg;
extern SDL_Surface* gDirtBig;
extern SDL_Surface* gDirtBigOrg;
extern SDL_Surface* gDirtBigShw;
extern SDL_Surface* gDirtBigShwOrg;

/// Pictures of the road and connector types (owned by their types, keyed on magenta).
extern SDL_Surface* gRoadImage;
extern SDL_Surface* gConnectorImage;
extern SDL_Surface* gConnectorShadow;

/// Indexes in gBuildingTypes of the types the game places by itself; 0 when missing.
extern int gLandMineType;
extern int gSeaMineType;
extern int gBridgeheadMineType;
extern int gBridgeheadType8;
extern int gBridgeheadType33;

/// The UnitData of the entry at index of gVehicleTypes (vehicle set) or gBuildingTypes,
/// the entry being loaded included; null outside the table.
UnitData* FindTypeData(int index, bool vehicle);

/// Loads every vehicle type; 1 loaded, 0 list file unusable, -1 a picture missing.
int LoadVehicles();
/// Loads every building type and the rubble; the same results.
int LoadBuildings();
/// Gives the type with the ID a b its name and description from the Units section of
/// gLanguageDoc (localized, or ENG when the language is "ENG"). An entry without the
/// wanted attribute keeps the name, one without text keeps the description.
void LoadUnitNames(int a, int b, bool vehicle);

/// Frees both tables with their pictures and texts and resets every global above, for a
/// fresh load in the same process. Sounds shared as the dummy chunk are not freed.
void ClearUnitTypes();
