#pragma once
// The game-wide pictures loaded at start-up: the interface pictures of the graphics folder
// with the composed HUD frame, the player colours, the dimming and work surfaces, the
// way-point arrows and the resource symbols; the effect pictures; and the terrain table.
// Everything here lives until the process ends. Pictures the HUD rescales to the zoom
// exist twice (as loaded and as a working copy), so rescaling always starts from the
// full-size picture.

#include <string>
#include <vector>

#include <SDL.h>

/// The interface pictures. Members marked "required" fail LoadGraphics at once when missing.
struct GraphicsSet {
	SDL_Surface* hud = nullptr;              ///< the HUD frame, composed of its pieces
	SDL_Surface* hand = nullptr;             ///< required; cursor
	SDL_Surface* no = nullptr;               ///< required; cursor
	SDL_Surface* select = nullptr;           ///< required; cursor
	SDL_Surface* move = nullptr;             ///< required; cursor
	SDL_Surface* help = nullptr;             ///< required; cursor
	SDL_Surface* attack = nullptr;           ///< required; cursor
	SDL_Surface* pf_1 = nullptr;             ///< scroll cursors, keypad directions (no 5)
	SDL_Surface* pf_2 = nullptr;
	SDL_Surface* pf_3 = nullptr;
	SDL_Surface* pf_4 = nullptr;
	SDL_Surface* pf_6 = nullptr;
	SDL_Surface* pf_7 = nullptr;
	SDL_Surface* pf_8 = nullptr;
	SDL_Surface* pf_9 = nullptr;
	SDL_Surface* hud_stuff = nullptr;        ///< required; the HUD's sheet of buttons and symbols
	SDL_Surface* dim_overlay = nullptr;      ///< screen-sized black, per-surface alpha 50
	SDL_Surface* scratch = nullptr;          ///< 128 x 128 work surface keyed on magenta
	SDL_Surface* object_menu = nullptr;      ///< the unit command menus
	SDL_Surface* destruction = nullptr;      ///< the self-destruct dialog
	SDL_Surface* destruction_glas = nullptr; ///< its glass, per-surface alpha 150
	SDL_Surface* build_screen = nullptr;     ///< the vehicle build menu
	SDL_Surface* band_cur = nullptr;         ///< required; cursor
	SDL_Surface* band_small = nullptr;       ///< placement mark of a one-field building, at the zoom
	SDL_Surface* band_small_original = nullptr;
	SDL_Surface* band_big = nullptr;         ///< placement mark of a 2x2 building, at the zoom
	SDL_Surface* band_big_original = nullptr;
	SDL_Surface* big_beton = nullptr;        ///< foundation under construction sites, as loaded
	SDL_Surface* big_beton_zoomed = nullptr; ///< the same at twice the zoom
	SDL_Surface* transf = nullptr;           ///< required; cursor
	SDL_Surface* transfer = nullptr;         ///< the transfer dialogs
	SDL_Surface* mine_manager = nullptr;
	SDL_Surface* fac_build_screen = nullptr; ///< the factory build menu
	SDL_Surface* load = nullptr;             ///< required; cursor
	SDL_Surface* activate = nullptr;         ///< required; cursor
	SDL_Surface* storage = nullptr;
	SDL_Surface* storage_ground = nullptr;
	SDL_Surface* dialog = nullptr;           ///< the yes/no dialog reloads it from dialog_path
	SDL_Surface* edock = nullptr;
	SDL_Surface* muni = nullptr;             ///< required; cursor
	SDL_Surface* repair = nullptr;           ///< required; cursor
	SDL_Surface* research = nullptr;
	SDL_Surface* upgrade = nullptr;
	SDL_Surface* panel_top = nullptr;        ///< required; the sliding panels
	SDL_Surface* panel_bottom = nullptr;     ///< required
	SDL_Surface* steal = nullptr;            ///< required; cursor
	SDL_Surface* disable = nullptr;          ///< required; cursor
	SDL_Surface* menu_stuff = nullptr;       ///< required; menu and dialog buttons
	SDL_Surface* player_pc = nullptr;
	SDL_Surface* player_human = nullptr;
	SDL_Surface* player_none = nullptr;
	SDL_Surface* customgame_menu = nullptr;
	SDL_Surface* load_save_menu = nullptr;
	SDL_Surface* activate_field = nullptr;   ///< the exit marker, as loaded
	SDL_Surface* activate_field_zoomed = nullptr;
	SDL_Surface* menu_buttons = nullptr;
	std::string dialog_path;                 ///< graphics folder + "\dialog.pcx"
	std::string dialog2_path;                ///< graphics folder + "\dialog2.pcx"
	std::string dialog3_path;                ///< graphics folder + "\dialog3.pcx" (not read)
};

extern GraphicsSet gGraphics;

/// Number of player colours.
const int kPlayerColourCount = 8;
/// The player colour pictures: red, blue, green, grey, orange, yellow, purple, aqua.
extern SDL_Surface* gColourSurfaces[kPlayerColourCount];
/// Their dotted copies, same index.
extern SDL_Surface* gColourRasterSurfaces[kPlayerColourCount];
/// The index of a colour surface among the player colours (how save games and the lobby
/// store a colour); 0 for any other surface.
int ColourSurfaceIndex(const SDL_Surface* colour);

/// Sets of way-point arrows: green within this turn's points, blue beyond.
enum PathArrowSet {
	ARROW_GREEN = 0,
	ARROW_BLUE = 1,
};
const int kPathArrowDirections = 8;
/// One arrow per zoom from 64 down to 5: the arrow for zoom z is entry 64 - z.
const int kPathArrowSizes = 60;
/// [set][direction in keypad order 1, 2, 3, 4, 6, 7, 8, 9][64 - zoom]
extern SDL_Surface* gPathArrows[2][kPathArrowDirections][kPathArrowSizes];
/// The entry of gPathArrows' last index for a zoom; -1 outside 5..64.
int PathArrowIndex(int zoom);

/// The resource symbols of "res.pcx": as loaded, with white turned green and turned
/// yellow, each with a working copy at the zoom that the map view draws.
extern SDL_Surface* gResourceSurface;
extern SDL_Surface* gResourceSurfaceZoomed;
extern SDL_Surface* gResourceSurfaceGreen;
extern SDL_Surface* gResourceSurfaceGreenZoomed;
extern SDL_Surface* gResourceSurfaceYellow;
extern SDL_Surface* gResourceSurfaceYellowZoomed;

/// One effect picture as loaded and a second read of it that the HUD rescales to the zoom.
struct EffectImage {
	SDL_Surface* source = nullptr;
	SDL_Surface* zoomed = nullptr;
};

/// The effect pictures, each named after its file in the effects folder.
struct EffectSet {
	EffectImage* explo_small0 = nullptr;
	EffectImage* explo_small1 = nullptr;
	EffectImage* explo_small2 = nullptr;
	EffectImage* explo_big0 = nullptr;
	EffectImage* explo_big1 = nullptr;
	EffectImage* explo_big2 = nullptr;
	EffectImage* explo_big3 = nullptr;
	EffectImage* explo_big4 = nullptr;
	EffectImage* muzzle_big = nullptr;
	EffectImage* muzzle_small = nullptr;
	EffectImage* muzzle_med = nullptr;
	EffectImage* hit = nullptr;
	EffectImage* smoke = nullptr;       ///< alpha 100
	EffectImage* rocket = nullptr;
	EffectImage* dark_smoke = nullptr;  ///< alpha 100
	EffectImage* tracks = nullptr;      ///< alpha 100
	EffectImage* corpse = nullptr;      ///< alpha 255
	EffectImage* absorb = nullptr;      ///< alpha 150
};

extern EffectSet gEffects;

/// One terrain type of "terrain.xml" (or of a ".WRL" map, whose loader fills the surfaces).
struct TerrainType {
	SDL_Surface* surface = nullptr;          ///< working copy at the zoom, for fields in sight
	SDL_Surface* surface_original = nullptr; ///< the picture as loaded: a row of 64 x 64 frames
	SDL_Surface* shaded = nullptr;           ///< working copy of the darkened picture
	SDL_Surface* shaded_original = nullptr;  ///< the picture darkened, for fields out of sight
	std::string name;                        ///< the element's name in "terrain.xml"
	unsigned char water = 0;
	unsigned char coast = 0;
	unsigned char overlay = 0;               ///< see-through parts show the map's default terrain
	unsigned char blocked = 0;               ///< no ground unit, no path, no raw material
	int frames = 0;                          ///< width / 64
};

/// The terrain table; gTerrainTypeCount is always its size.
/// Darkens every pixel of the surface with the dimming overlay, tiled where the surface is
/// larger than the screen-sized overlay (the shaded copies of terrain pictures).
void DarkenSurface(SDL_Surface* surface);

extern std::vector<TerrainType>& gTerrainTypes;
extern int gTerrainTypeCount;

/// The colour key of the darkened terrain pictures: magenta after the dimming blit.
const Uint32 kShadedKeyColour = 0xFFCD00CD;

/// Reads directory\file (or file alone when the directory is empty) into *out; 1 loaded,
/// 0 missing (then *out is null, the error is logged and the load status set to failed).
int LoadGraphicToSurface(SDL_Surface** out, const std::string& directory, const std::string& file);
/// Reads an effect picture twice into a new EffectImage; 1 loaded, 0 missing (error logged,
/// load status failed, *out untouched).
int LoadEffectImage(EffectImage** out, const std::string& directory, const std::string& file);
/// As LoadEffectImage with a per-surface alpha on both surfaces; a missing file only
/// returns 0 (the file test's warning is its one trace).
int LoadEffectImageAlpha(EffectImage** out, const std::string& directory, const std::string& file, int alpha);
/// Loads the interface pictures from the folder; 1 success, 0 failure.
int LoadGraphics(const std::string& directory);
/// Loads the effect pictures; 1 (missing pictures are reported through gLoadStatus).
int LoadEffects(const std::string& directory);
/// Loads "terrain.xml" and the terrain pictures; 1 success, 0 when the document is missing
/// or unreadable, -1 when a terrain picture is missing.
int LoadTerrain(const std::string& directory);
/// Frees the four surfaces of every terrain type and empties the table (before a new
/// table replaces it).
void FreeTerrainTypes();
/// A new unkeyed surface of the source's size, magenta with the source blitted over it.
void MakeTerrainKeyedCopy(SDL_Surface* source, SDL_Surface** out);
