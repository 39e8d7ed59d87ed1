#include "core/graphics_loader.h"

#include <cstring>
#include <new>
#include <vector>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/keyed_blit.h"
#include "core/load_jobs.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/shared_picture.h"
#include "core/startup.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "core/xml_helpers.h"

GraphicsSet gGraphics;
SDL_Surface* gColourSurfaces[kPlayerColourCount] = {};
SDL_Surface* gColourRasterSurfaces[kPlayerColourCount] = {};
SDL_Surface* gPathArrows[2][kPathArrowDirections][kPathArrowSizes] = {};
SDL_Surface* gResourceSurface = nullptr;
SDL_Surface* gResourceSurfaceZoomed = nullptr;
SDL_Surface* gResourceSurfaceGreen = nullptr;
SDL_Surface* gResourceSurfaceGreenZoomed = nullptr;
SDL_Surface* gResourceSurfaceYellow = nullptr;
SDL_Surface* gResourceSurfaceYellowZoomed = nullptr;
EffectSet gEffects;
// Never destroyed: the pictures it holds live until the process ends, and a table torn down
// at exit would leave them unreachable.
std::vector<TerrainType>& gTerrainTypes = *new std::vector<TerrainType>();
int gTerrainTypeCount = 0;

static const char kMissingGfx[] = "Missing GFX - your ORVS install seems to be incomplete!";

typedef SDL_Surface* GraphicsSet::*GraphicsMember;

/// A picture file and the member it is read into.
struct GraphicsFile {
	const char* file;
	GraphicsMember member;
};

/// Without these LoadGraphics fails at once.
static const GraphicsFile kRequiredGraphics[] = {
	{"hand.pcx", &GraphicsSet::hand}, {"no.pcx", &GraphicsSet::no}, {"select.pcx", &GraphicsSet::select},
	{"move.pcx", &GraphicsSet::move}, {"help.pcx", &GraphicsSet::help}, {"transf.pcx", &GraphicsSet::transf},
	{"load.pcx", &GraphicsSet::load}, {"muni.pcx", &GraphicsSet::muni}, {"band_cur.pcx", &GraphicsSet::band_cur},
	{"activate.pcx", &GraphicsSet::activate}, {"repair.pcx", &GraphicsSet::repair},
	{"steal.pcx", &GraphicsSet::steal}, {"disable.pcx", &GraphicsSet::disable},
	{"attack.pcx", &GraphicsSet::attack}, {"hud_stuff.pcx", &GraphicsSet::hud_stuff},
	{"panel_top.pcx", &GraphicsSet::panel_top}, {"panel_bottom.pcx", &GraphicsSet::panel_bottom},
	{"menu_stuff.pcx", &GraphicsSet::menu_stuff},
};

/// Read without checking; a picture with a zoomable copy is listed twice, source first, and
/// decoded once: the second entry copies the first.
static const GraphicsFile kOtherGraphics[] = {
	{"pf_1.pcx", &GraphicsSet::pf_1}, {"pf_2.pcx", &GraphicsSet::pf_2}, {"pf_3.pcx", &GraphicsSet::pf_3},
	{"pf_4.pcx", &GraphicsSet::pf_4}, {"pf_6.pcx", &GraphicsSet::pf_6}, {"pf_7.pcx", &GraphicsSet::pf_7},
	{"pf_8.pcx", &GraphicsSet::pf_8}, {"pf_9.pcx", &GraphicsSet::pf_9},
	{"object_menu.pcx", &GraphicsSet::object_menu}, {"destruction.pcx", &GraphicsSet::destruction},
	{"build_screen.pcx", &GraphicsSet::build_screen}, {"fac_build_screen.pcx", &GraphicsSet::fac_build_screen},
	{"band_small.pcx", &GraphicsSet::band_small_original}, {"band_small.pcx", &GraphicsSet::band_small},
	{"band_big.pcx", &GraphicsSet::band_big_original}, {"band_big.pcx", &GraphicsSet::band_big},
	{"big_beton.pcx", &GraphicsSet::big_beton}, {"big_beton.pcx", &GraphicsSet::big_beton_zoomed},
	{"transfer.pcx", &GraphicsSet::transfer}, {"mine_manager.pcx", &GraphicsSet::mine_manager},
	{"storage.pcx", &GraphicsSet::storage}, {"storage_ground.pcx", &GraphicsSet::storage_ground},
	{"dialog.pcx", &GraphicsSet::dialog}, {"edock.pcx", &GraphicsSet::edock},
	{"research.pcx", &GraphicsSet::research}, {"upgrade.pcx", &GraphicsSet::upgrade},
	{"player_pc.pcx", &GraphicsSet::player_pc}, {"player_human.pcx", &GraphicsSet::player_human},
	{"player_none.pcx", &GraphicsSet::player_none}, {"load_save_menu.pcx", &GraphicsSet::load_save_menu},
	{"activate_field.pcx", &GraphicsSet::activate_field},
	{"activate_field.pcx", &GraphicsSet::activate_field_zoomed},
	{"customgame_menu.pcx", &GraphicsSet::customgame_menu}, {"menu_buttons.pcx", &GraphicsSet::menu_buttons},
};

/// The pictures of kOtherGraphics held at 8 bits with their file's palette, a quarter of
/// the memory and writing of 32-bit pixels: the menu and dialog backgrounds, which are only
/// ever blitted, whole or in parts, onto the screen buffer. A picture that is drawn into,
/// read pixel by pixel, rescaled or copied stays at 32 bits and must not be listed here.
static const GraphicsMember kPaletteGraphics[] = {
	&GraphicsSet::build_screen, &GraphicsSet::fac_build_screen, &GraphicsSet::mine_manager, &GraphicsSet::storage,
	&GraphicsSet::storage_ground, &GraphicsSet::upgrade, &GraphicsSet::load_save_menu, &GraphicsSet::customgame_menu,
	&GraphicsSet::research, &GraphicsSet::transfer, &GraphicsSet::destruction,
};

/// The members made or read outside the two tables above, freed with them before a new load.
static const GraphicsMember kComposedGraphics[] = {
	&GraphicsSet::hud, &GraphicsSet::dim_overlay, &GraphicsSet::scratch, &GraphicsSet::destruction_glas,
};

/// One piece of the HUD frame: the part (0 width for all) of a picture, placed at x, y,
/// measured from the right or bottom edge where the flags say so.
struct HudPiece {
	const char* file;
	Sint16 part_x;
	Uint16 part_w, part_h;
	int x;
	bool from_right;
	int y;
	bool from_bottom;
};

/// The pieces in blitting order; pieces of the same file follow one another.
static const HudPiece kHudPieces[] = {
	{"hud_left.pcx", 0, 0, 0, 0, false, 0, false},
	{"hud_top.pcx", 0, 0, 0, 180, false, 0, false},
	{"hud_top.pcx", 1275, 18, 18, 18, true, 0, false},
	{"hud_right.pcx", 0, 0, 0, 12, true, 18, false},
	{"hud_bottom.pcx", 0, 0, 0, 180, false, 24, true},
	{"hud_bottom.pcx", 1275, 23, 24, 23, true, 24, true},
	{"hud_bottom.pcx", 1299, 16, 22, 164, false, 22, true},
};

/// The logo is part of the frame only on screens taller than this.
static const int kLogoMinHeight = 480;

static const char* const kColourFiles[kPlayerColourCount] = {
	"cl_red.pcx", "cl_blue.pcx", "cl_green.pcx", "cl_grey.pcx",
	"cl_orange.pcx", "cl_yellow.pcx", "cl_purple.pcx", "cl_aqua.pcx",
};

/// The triangles of the way-point arrows on a 64-unit grid, directions in keypad order.
static const int kArrowCorners[kPathArrowDirections][6] = {
	{26, 11, 51, 36, 14, 48}, {14, 14, 49, 14, 31, 49}, {37, 11, 12, 36, 49, 48}, {49, 14, 49, 49, 14, 31},
	{14, 14, 14, 49, 49, 31}, {15, 14, 52, 26, 27, 51}, {31, 14, 14, 49, 49, 49}, {48, 14, 36, 51, 11, 26},
};
static const Uint32 kArrowColours[2] = {0x00FF00, 0x0000FF};

/// An effect file, its member and its per-surface alpha (0: none).
static const struct {
	const char* file;
	EffectImage* EffectSet::*member;
	int alpha;
} kEffectFiles[] = {
	{"explo_small0.pcx", &EffectSet::explo_small0, 0}, {"explo_small1.pcx", &EffectSet::explo_small1, 0},
	{"explo_small2.pcx", &EffectSet::explo_small2, 0}, {"explo_big0.pcx", &EffectSet::explo_big0, 0},
	{"explo_big1.pcx", &EffectSet::explo_big1, 0}, {"explo_big2.pcx", &EffectSet::explo_big2, 0},
	{"explo_big3.pcx", &EffectSet::explo_big3, 0}, {"explo_big4.pcx", &EffectSet::explo_big4, 0},
	{"muzzle_big.pcx", &EffectSet::muzzle_big, 0}, {"muzzle_small.pcx", &EffectSet::muzzle_small, 0},
	{"muzzle_med.pcx", &EffectSet::muzzle_med, 0}, {"hit.pcx", &EffectSet::hit, 0},
	{"smoke.pcx", &EffectSet::smoke, 100}, {"rocket.pcx", &EffectSet::rocket, 0},
	{"dark_smoke.pcx", &EffectSet::dark_smoke, 100}, {"tracks.pcx", &EffectSet::tracks, 100},
	{"corpse.pcx", &EffectSet::corpse, 255}, {"absorb.pcx", &EffectSet::absorb, 150},
};

/// Width and height of one terrain frame.
static const int kTerrainFrameSize = 64;

/// directory\file, or the file alone for an empty directory.
static std::string JoinPath(const std::string& directory, const std::string& file) {
	return directory.empty() ? file : directory + "\\" + file;
}

/// Frees a surface and clears the pointer.
static void FreeSurface(SDL_Surface*& surface) {
	SDL_FreeSurface(surface);
	surface = nullptr;
}

/// A new surface at the configured depth with default masks; null logged.
static SDL_Surface* NewSurface(Uint32 flags, int width, int height) {
	SDL_Surface* const surface = SDL_CreateRGBSurface(flags, width, height, gSettings.ColourDepth, 0, 0, 0, 0);
	if (!surface) LogWrite(std::string("Can't create a surface: ") + SdlErrorText(), LOG_ERROR);
	return surface;
}

/// Logs a missing picture and marks the loading failed.
static void ReportMissingPicture() {
	LogWriteText(kMissingGfx, LOG_ERROR);
	gLoadStatus = LOAD_FAILED;
}

int PathArrowIndex(int zoom) {
	return zoom < 64 - kPathArrowSizes + 1 || zoom > 64 ? -1 : 64 - zoom;
}

/// A picture reader that gives null for a missing file.
typedef SDL_Surface* (*PictureReader)(const std::string& path);

/// Reads a picture with the given reader (the 32-bit one or the palette one) into *out, or
/// frees it when there is no out pointer; true when the file was there.
static bool ReadGraphic(PictureReader read, SDL_Surface** out, const std::string& directory, const std::string& file) {
	const std::string path = JoinPath(directory, file);
	SDL_Surface* surface = read(path);
	if (out) *out = surface;
	else SDL_FreeSurface(surface);
	if (surface) LogWrite("File loaded: " + path, LOG_DEBUG);
	return surface != nullptr;
}

/// LoadGraphicToSurface with the given reader; a missing picture is reported at once.
static int LoadGraphicWith(PictureReader read, SDL_Surface** out, const std::string& directory,
                           const std::string& file) {
	if (ReadGraphic(read, out, directory, file)) return 1;
	ReportMissingPicture();
	return 0;
}

int LoadGraphicToSurface(SDL_Surface** out, const std::string& directory, const std::string& file) {
	return LoadGraphicWith(LoadPcxIfPresent, out, directory, file);
}

/// Is the member one of the pictures held at 8 bits.
static bool HeldWithPalette(GraphicsMember member) {
	for (const GraphicsMember listed : kPaletteGraphics) {
		if (listed == member) return true;
	}
	return false;
}

/// Frees an effect picture and clears the pointer.
static void FreeEffectImage(EffectImage*& image) {
	if (!image) return;
	SDL_FreeSurface(image->source);
	SDL_FreeSurface(image->zoomed);
	delete image;
	image = nullptr;
}

/// Stores a loaded effect picture in *out, or frees it when there is no out pointer.
static void HandOverEffect(EffectImage* image, EffectImage** out) {
	if (out) *out = image;
	else FreeEffectImage(image);
}

/// An effect picture and its copy for the zoom (sharing its pixels until the zoom changes
/// them), decoded once, with the alpha when it is not 0; null when the file is missing or
/// memory or a surface cannot be had.
static EffectImage* ReadEffectImage(const std::string& path, int alpha) {
	SDL_Surface* const source = LoadPcxIfPresent(path);
	if (!source) return nullptr;
	EffectImage* image = new (std::nothrow) EffectImage;
	if (!image) {
		LogWriteText("Out of memory", LOG_MEMORY);
		SDL_FreeSurface(source);
		return nullptr;
	}
	image->source = source;
	image->zoomed = SharePicture(source);
	if (!image->source || !image->zoomed) {
		FreeEffectImage(image);
		return nullptr;
	}
	if (alpha) {
		SDL_SetAlpha(image->source, SDL_SRCALPHA, Uint8(alpha));
		SDL_SetAlpha(image->zoomed, SDL_SRCALPHA, Uint8(alpha));
	}
	return image;
}

int LoadEffectImage(EffectImage** out, const std::string& directory, const std::string& file) {
	const std::string path = JoinPath(directory, file);
	EffectImage* const image = ReadEffectImage(path, 0);
	if (!image) {
		ReportMissingPicture();
		return 0;
	}
	HandOverEffect(image, out);
	LogWrite("Effect successful loaded: " + path, LOG_DEBUG);
	return 1;
}

int LoadEffectImageAlpha(EffectImage** out, const std::string& directory, const std::string& file, int alpha) {
	const std::string path = JoinPath(directory, file);
	EffectImage* const image = ReadEffectImage(path, alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
	if (!image) return 0;
	HandOverEffect(image, out);
	LogWrite("Effectalpha loaded: " + path, LOG_DEBUG);
	return 1;
}

/// Frees every surface LoadGraphics made, so a second run of the start-up does not leak.
static void FreeGraphics() {
	for (const GraphicsFile& entry : kRequiredGraphics) FreeSurface(gGraphics.*entry.member);
	for (const GraphicsFile& entry : kOtherGraphics) FreeSurface(gGraphics.*entry.member);
	for (const GraphicsMember member : kComposedGraphics) FreeSurface(gGraphics.*member);
	for (int i = 0; i < kPlayerColourCount; ++i) {
		FreeSurface(gColourSurfaces[i]);
		FreeSurface(gColourRasterSurfaces[i]);
	}
	for (auto& set : gPathArrows) {
		for (auto& direction : set) {
			for (SDL_Surface*& arrow : direction) FreeSurface(arrow);
		}
	}
	SDL_Surface** const resources[] = {&gResourceSurface, &gResourceSurfaceZoomed, &gResourceSurfaceGreen,
	                                   &gResourceSurfaceGreenZoomed, &gResourceSurfaceYellow,
	                                   &gResourceSurfaceYellowZoomed};
	for (SDL_Surface** surface : resources) FreeSurface(*surface);
}

/// Blits one piece of the HUD frame from its picture.
static void BlitHudPiece(const HudPiece& piece, SDL_Surface* picture, SDL_Surface* hud) {
	SDL_Rect part = {piece.part_x, 0, piece.part_w, piece.part_h};
	SDL_Rect target = {Sint16(piece.from_right ? hud->w - piece.x : piece.x),
	                   Sint16(piece.from_bottom ? hud->h - piece.y : piece.y), 0, 0};
	SDL_BlitSurface(picture, piece.part_w ? &part : nullptr, hud, &target);
}

/// Blits the pieces first..last of one picture file, read once; false when it is missing.
static bool BlitHudPieces(const HudPiece* first, const HudPiece* last, const std::string& directory, SDL_Surface* hud) {
	SDL_Surface* picture = nullptr;
	if (!LoadGraphicToSurface(&picture, directory, first->file)) return false;
	for (const HudPiece* piece = first; piece != last; ++piece) BlitHudPiece(*piece, picture, hud);
	SDL_FreeSurface(picture);
	return true;
}

/// The HUD frame of screen size composed of its pieces; false when a piece is missing.
static bool ComposeHud(const std::string& directory) {
	LogWriteText("Hudgraphics...", LOG_DEBUG);
	SDL_Surface* const hud = NewSurface(SDL_HWSURFACE, gSettings.screen_width, gSettings.screen_height);
	if (!hud) return false;
	gGraphics.hud = hud;
	SDL_FillRect(hud, nullptr, kKeyColour);
	SDL_SetColorKey(hud, SDL_SRCCOLORKEY, kKeyColour);
	const HudPiece* const end = kHudPieces + sizeof(kHudPieces) / sizeof(kHudPieces[0]);
	for (const HudPiece* first = kHudPieces; first != end;) {
		const HudPiece* last = first + 1;
		while (last != end && std::strcmp(last->file, first->file) == 0) ++last;
		if (!BlitHudPieces(first, last, directory, hud)) return false;
		first = last;
	}
	if (hud->h <= kLogoMinHeight) return true;
	const HudPiece logo = {"logo.pcx", 0, 0, 0, 9, false, 47, true};
	return BlitHudPieces(&logo, &logo + 1, directory, hud);
}

/// The player colours and their dotted copies; false when a colour is missing, since the
/// dotted copy and every player would read it.
static bool LoadColours(const std::string& directory) {
	LogWriteText("Colourgraphics...", LOG_DEBUG);
	bool complete = true;
	for (int i = 0; i < kPlayerColourCount; ++i) {
		if (!LoadGraphicToSurface(&gColourSurfaces[i], directory, kColourFiles[i])) complete = false;
	}
	if (!complete) return false;
	for (int i = 0; i < kPlayerColourCount; ++i) MakeRasterSurface(&gColourRasterSurfaces[i], gColourSurfaces[i]);
	return true;
}

/// The dimming overlay and the work surface; false when SDL cannot make them.
static bool MakeWorkSurfaces() {
	LogWriteText("Shadowgraphics...", LOG_DEBUG);
	gGraphics.dim_overlay = NewSurface(SDL_HWSURFACE, gSettings.screen_width, gSettings.screen_height);
	gGraphics.scratch = NewSurface(SDL_HWSURFACE, 128, 128);
	if (!gGraphics.dim_overlay || !gGraphics.scratch) return false;
	SDL_FillRect(gGraphics.dim_overlay, nullptr, 0);
	SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
	SDL_SetColorKey(gGraphics.scratch, SDL_SRCCOLORKEY, kKeyColour);
	return true;
}

/// The self-destruct dialog's glass; false when missing, as the dialog draws it.
static bool LoadGlass(const std::string& directory) {
	LogWriteText("Glassgraphic...", LOG_DEBUG);
	if (!LoadGraphicToSurface(&gGraphics.destruction_glas, directory, "destruction_glas.pcx")) return false;
	SDL_SetAlpha(gGraphics.destruction_glas, SDL_SRCALPHA, 150);
	return true;
}

/// Every way-point arrow for every zoom, made once; false when SDL cannot make one.
static bool MakePathArrows() {
	LogWriteText("Waypointgraphics...", LOG_DEBUG);
	for (int i = 0; i < kPathArrowSizes; ++i) {
		for (int d = 0; d < kPathArrowDirections; ++d) {
			const int* const c = kArrowCorners[d];
			for (int set = 0; set < 2; ++set) {
				gPathArrows[set][d][i] = MakeArrowSurface(c[0], c[1], c[2], c[3], c[4], c[5], kArrowColours[set], 64 - i);
				if (!gPathArrows[set][d][i]) return false;
			}
		}
	}
	return true;
}

/// A surface of the resource picture's size in one colour with the white-keyed resource
/// picture over it, so the colour shows where the symbols are white.
static SDL_Surface* MakeTintedResources(Uint32 colour) {
	SDL_Surface* const surface = NewSurface(SDL_HWSURFACE, gResourceSurface->w, gResourceSurface->h);
	if (!surface) return nullptr;
	SDL_SetColorKey(surface, SDL_SRCCOLORKEY, kKeyColour);
	FillAndBlitKeyed32(gResourceSurfaceZoomed, surface, colour);
	return surface;
}

/// The resource symbols and their tinted copies; false when "res.pcx" is missing, since
/// every copy is sized from it.
static bool MakeResourceSurfaces(const std::string& directory) {
	LogWriteText("Resourcegraphics...", LOG_DEBUG);
	if (!LoadGraphicToSurface(&gResourceSurface, directory, "res.pcx")) return false;
	// No picture pixel has a top byte, so this key copies the picture whole.
	SDL_SetColorKey(gResourceSurface, SDL_SRCCOLORKEY, 0xFFFFFFFF);
	gResourceSurfaceZoomed = NewSurface(SDL_HWSURFACE, gResourceSurface->w, gResourceSurface->h);
	if (!gResourceSurfaceZoomed) return false;
	// The loaders' own keyed copy writes what SDL's would, without its per-pixel converter.
	BlitKeyed32(gResourceSurface, gResourceSurfaceZoomed, 0, 0);
	SDL_SetColorKey(gResourceSurfaceZoomed, SDL_SRCCOLORKEY, 0xFFFFFF);
	gResourceSurfaceGreen = MakeTintedResources(0x00FF00);
	gResourceSurfaceGreenZoomed = MakeTintedResources(0x00FF00);
	gResourceSurfaceYellow = MakeTintedResources(0xFFFF00);
	gResourceSurfaceYellowZoomed = MakeTintedResources(0xFFFF00);
	SDL_SetColorKey(gResourceSurfaceZoomed, SDL_SRCCOLORKEY, kKeyColour);
	return gResourceSurfaceGreen && gResourceSurfaceGreenZoomed && gResourceSurfaceYellow &&
	       gResourceSurfaceYellowZoomed;
}

/// One picture of the lists, read on the loading threads: where it goes, whether it is
/// required, whether it repeats the file before it, its log lines and whether it was there.
struct PictureLoad {
	const GraphicsFile* entry = nullptr;
	bool required = false;
	bool repeats = false;  ///< the same file as the entry before: a copy of that one's picture
	LogCapture log;
	bool loaded = false;
};

/// The entries of both lists in their order, each repeated file marked.
static std::vector<PictureLoad> ListPictures() {
	std::vector<PictureLoad> loads;
	for (const GraphicsFile& entry : kRequiredGraphics) loads.push_back(PictureLoad{&entry, true});
	const GraphicsFile* previous = nullptr;
	for (const GraphicsFile& entry : kOtherGraphics) {
		const bool repeats = previous && std::strcmp(previous->file, entry.file) == 0;
		loads.push_back(PictureLoad{&entry, false, repeats});
		previous = &entry;
	}
	return loads;
}

/// The reader of a listed picture: the required ones and most others at 32 bits, the
/// blitted backgrounds at 8.
static PictureReader ReaderOf(const PictureLoad& load) {
	return !load.required && HeldWithPalette(load.entry->member) ? LoadPalettePcxIfPresent : LoadPcxIfPresent;
}

/// Reads one listed picture into its member, its log lines into its capture; a missing one
/// is reported when it is taken. Repeated files wait to be copied.
static void ReadListedPicture(PictureLoad& load, const std::string& directory) {
	if (load.repeats) return;
	LogCaptureThread(&load.log);
	load.loaded = ReadGraphic(ReaderOf(load), &(gGraphics.*load.entry->member), directory, load.entry->file);
	LogCaptureThread(nullptr);
}

/// The pictures of both lists, read on the loading threads and taken in list order; false
/// at the first missing required one, the pictures after it freed again, so the set and
/// the log end as they would had they been read one by one.
static bool LoadPictures(const std::string& directory) {
	std::vector<PictureLoad> loads = ListPictures();
	RunLoadJobs(int(loads.size()), LoadThreadCount(),
	            [&loads, &directory](int i) { ReadListedPicture(loads[size_t(i)], directory); });
	for (size_t i = 0; i < loads.size(); ++i) {
		PictureLoad& load = loads[i];
		LogWriteCaptured(load.log);
		SDL_Surface*& surface = gGraphics.*load.entry->member;
		if (load.repeats) {
			SDL_Surface* const copied = gGraphics.*loads[i - 1].entry->member;
			if (copied) surface = CopyPicture(copied);
			else LoadGraphicWith(ReaderOf(load), &surface, directory, load.entry->file);
			continue;
		}
		if (load.loaded) continue;
		ReportMissingPicture();
		if (!load.required) continue;
		for (size_t later = i + 1; later < loads.size(); ++later) FreeSurface(gGraphics.*loads[later].entry->member);
		return false;
	}
	// Only the paths are kept: the dialogs read their pictures when they open.
	gGraphics.dialog_path = directory + "\\" + "dialog.pcx";
	gGraphics.dialog2_path = directory + "\\" + "dialog2.pcx";
	gGraphics.dialog3_path = directory + "\\" + "dialog3.pcx";
	return true;
}

int LoadGraphics(const std::string& directory) {
	LogWriteText("Loading Graphics", LOG_INFO);
	LogWriteText("Gamegraphics...", LOG_DEBUG);
	FreeGraphics();
	const bool loaded = LoadPictures(directory) && ComposeHud(directory) && LoadColours(directory) &&
	                    MakeWorkSurfaces() && LoadGlass(directory) && MakePathArrows() &&
	                    MakeResourceSurfaces(directory);
	return loaded ? 1 : 0;
}

/// An invisible stand-in for a missing see-through effect: the effect stays silent, as
/// its picture is only decoration, but the map view never meets a null.
static EffectImage* MakeBlankEffect(int alpha) {
	EffectImage* const image = new (std::nothrow) EffectImage;
	if (!image) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
	SDL_Surface** const surfaces[] = {&image->source, &image->zoomed};
	for (SDL_Surface** surface : surfaces) {
		*surface = NewSurface(SDL_HWSURFACE, kTerrainFrameSize, kTerrainFrameSize);
		if (!*surface) continue;
		SDL_FillRect(*surface, nullptr, kKeyColour);
		SDL_SetColorKey(*surface, SDL_SRCCOLORKEY, kKeyColour);
		SDL_SetAlpha(*surface, SDL_SRCALPHA, Uint8(alpha));
	}
	return image;
}

int LoadEffects(const std::string& directory) {
	LogWriteText("Loading Effects", LOG_INFO);
	for (const auto& entry : kEffectFiles) {
		EffectImage*& image = gEffects.*entry.member;
		FreeEffectImage(image);
		if (!entry.alpha) {
			LoadEffectImage(&image, directory, entry.file);
		} else if (!LoadEffectImageAlpha(&image, directory, entry.file, entry.alpha)) {
			image = MakeBlankEffect(entry.alpha);
		}
	}
	return 1;
}

void MakeTerrainKeyedCopy(SDL_Surface* source, SDL_Surface** out) {
	if (!out) return;
	*out = source ? NewSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, source->w, source->h) : nullptr;
	if (!*out) return;
	FillAndBlitKeyed32(source, *out, kKeyColour);
}

void FreeTerrainTypes() {
	for (TerrainType& terrain : gTerrainTypes) {
		FreeSurface(terrain.surface);
		FreeSurface(terrain.surface_original);
		FreeSurface(terrain.shaded);
		FreeSurface(terrain.shaded_original);
	}
	gTerrainTypes.clear();
	gTerrainTypeCount = 0;
}

/// Darkens every pixel of the surface with the dimming overlay, tiled where the surface is
/// larger than the screen-sized overlay. An empty overlay darkens nothing: tiling by its
/// size would never move on.
void DarkenSurface(SDL_Surface* surface) {
	SDL_Surface* const overlay = gGraphics.dim_overlay;
	if (!surface || !overlay || overlay->w <= 0 || overlay->h <= 0) return;
	for (int y = 0; y < surface->h; y += overlay->h) {
		for (int x = 0; x < surface->w; x += overlay->w) {
			SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
			SDL_BlitSurface(overlay, nullptr, surface, &target);
		}
	}
}

/// Reads one truth attribute of a terrain element; false when missing.
static bool ReadTerrainFlag(TiXmlDocument& doc, const std::string& name, const char* attribute) {
	std::string text;
	if (!XmlGetAttribute(XmlFindNode(&doc, "Terrains", name.c_str(), nullptr), text, XML_ATTRIBUTE, attribute)) {
		return false;
	}
	return StringToBool(text);
}

/// The four pictures of a terrain type from its file; false when SDL cannot make them.
static bool MakeTerrainSurfaces(TerrainType& terrain, const std::string& path) {
	terrain.surface_original = LoadPcxIfPresent(path);
	if (!terrain.surface_original) return false;
	MakeTerrainKeyedCopy(terrain.surface_original, &terrain.surface);
	MakeTerrainKeyedCopy(terrain.surface_original, &terrain.shaded_original);
	if (!terrain.surface || !terrain.shaded_original) return false;
	DarkenSurface(terrain.shaded_original);
	MakeTerrainKeyedCopy(terrain.shaded_original, &terrain.shaded);
	return terrain.shaded != nullptr;
}

/// Keys the see-through parts of an overlay terrain: magenta, and magenta as the dimming
/// blit leaves it (that blit writes the top byte of every pixel as 0xFF).
static void KeyOverlayTerrain(TerrainType& terrain) {
	SDL_SetColorKey(terrain.surface_original, SDL_SRCCOLORKEY, kKeyColour);
	SDL_SetColorKey(terrain.surface, SDL_SRCCOLORKEY, kKeyColour);
	SDL_SetColorKey(terrain.shaded_original, SDL_SRCCOLORKEY, kShadedKeyColour);
	SDL_SetColorKey(terrain.shaded, SDL_SRCCOLORKEY, kShadedKeyColour);
}

/// Fills entry index from the element of that name; -1 when its picture is missing,
/// otherwise 1 (an element without a picture marks the loading failed and is left empty).
static int ReadTerrainType(TiXmlDocument& doc, const std::string& directory, const std::string& name) {
	TiXmlNode* const node = XmlFindNode(&doc, "Terrains", name.c_str(), nullptr);
	if (!node) {
		LogWrite("Can't read \"" + name + "\" in terrain.xml", LOG_WARNING);
		return 1;
	}
	gTerrainTypes.emplace_back();
	gTerrainTypeCount = int(gTerrainTypes.size());
	TerrainType& terrain = gTerrainTypes.back();
	terrain.name = name;
	std::string file;
	if (!XmlGetAttribute(node, file, XML_ATTRIBUTE, "file")) {
		LogWrite("Can't read fileattribute " + name, LOG_WARNING);
		// A map could name this entry and would find nothing to draw.
		gLoadStatus = LOAD_FAILED;
		return 1;
	}
	const std::string path = directory + "\\" + file;
	if (!MakeTerrainSurfaces(terrain, path)) {
		LogWriteText(kMissingGfx, LOG_ERROR);
		return -1;
	}
	terrain.water = ReadTerrainFlag(doc, name, "water");
	terrain.blocked = ReadTerrainFlag(doc, name, "blocked");
	terrain.coast = ReadTerrainFlag(doc, name, "coast");
	terrain.overlay = ReadTerrainFlag(doc, name, "overlay");
	terrain.frames = terrain.surface_original->w / kTerrainFrameSize;
	if (terrain.overlay) KeyOverlayTerrain(terrain);
	return 1;
}

/// The names of the child elements of Terrains in document order.
static void CollectTerrainNames(TiXmlDocument& doc, StringList& names) {
	for (TiXmlNode* child = XmlFirstChild(XmlFindNode(&doc, "Terrains", nullptr)); child; child = XmlNextSibling(child)) {
		if (child->Type() == TiXmlNode::TINYXML_ELEMENT) names.Add(child->Value());
	}
}

int LoadTerrain(const std::string& directory) {
	LogWriteText("Loading Terrain", LOG_INFO);
	FreeTerrainTypes();
	if (!gGraphics.dim_overlay) {
		LogWriteText("Terrain needs the interface graphics loaded first", LOG_ERROR);
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	const std::string path = directory + "\\" + "terrain.xml";
	if (!FileExists(path)) {
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	TiXmlDocument doc;
	if (!LoadXmlFile(doc, path)) {
		gLoadStatus = LOAD_FAILED;
		LogWriteText("Can't load terrain.xml!", LOG_ERROR);
		return 0;
	}
	StringList names(300);
	CollectTerrainNames(doc, names);
	for (int i = 0; i < names.count; ++i) {
		if (ReadTerrainType(doc, directory, names.items[i]) == -1) return -1;
	}
	return 1;
}

int ColourSurfaceIndex(const SDL_Surface* colour) {
	for (int i = 0; i < kPlayerColourCount; ++i) {
		if (colour && gColourSurfaces[i] == colour) return i;
	}
	return 0;
}
