/*
 * Lets the player choose a planet from a list of maps shown as small previews, and loads the
 * chosen one. The names come from the map list, and offset and selected index that list, not the
 * eight slots on screen. A change of page or selection redraws the whole preview band, reading the
 * files again. An entry is either a WRL map, whose preview is built from its own minimap, or a
 * picture with a map file of the same name beside it. Leaving without a choice travels up as an
 * empty name and then as a null map.
 */
#include "menus/planet_selection.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "core/xml_helpers.h"
#include "game/mouse.h"
#include "menus/menu_input.h"
#include "menus/setup_screen.h"
#include "world/game_map.h"

const char kMapListPath[] = "maps//maps.xml";

namespace {

const char kPlanetPicture[] = "gfx\\planet_select.pcx";
const int kSlotCount = 8;
const int kSlotSize = 112;
// Half a page: paging moves by one row of four, so one row stays in view, entries 0 to 7 becoming
// 4 to 11.
const int kPageStep = 4;
const int kArrowSize = 25;
const int kArrowY = 440;
const int kBackArrowX = 293;
const int kForwardArrowX = 321;
/// The band of the back buffer the previews are drawn into.
const int kPreviewTop = 38;
const int kPreviewBottom = 428;

// The two map formats' numbers the screen reads.
const long kWrlEdgeOffset = 5;
const long kWrlMinimapOffset = 9;
const long kWrlTileBytes = 64 * 64;
const int kWrlMaxTiles = 1024;
const long kWrlPaletteBytes = 768;
const char kOwnMapMagic[] = "[Hvs O.R.V.-Map-File]";
const long kOwnMapEdgeOffset = 21;

/// Reads length bytes at the position; false when the file cannot give them all.
bool ReadAt(FILE* file, long position, void* buffer, size_t length) {
	return std::fseek(file, position, SEEK_SET) == 0 && std::fread(buffer, 1, length, file) == length;
}

/// A signed little-endian 16-bit number at the position; false when cut off.
bool ReadInt16At(FILE* file, long position, int* value) {
	// Put together byte by byte, the number does not depend on the machine's byte order; the bytes
	// FF FF give -1, which the range checks of the callers refuse.
	unsigned char bytes[2];
	if (!ReadAt(file, position, bytes, 2)) return false;
	*value = int(int16_t(uint16_t(bytes[0] | bytes[1] << 8)));
	return true;
}

/// Logs why a preview was refused.
void RefusePreview(const std::string& path, const std::string& reason) {
	LogWrite("Map preview refused: " + path + ": " + reason, LOG_WARNING);
}

/// The 8-bit picture of an edge x edge minimap stored bottom row first.
SDL_Surface* MakeMinimap(const std::vector<unsigned char>& cells, int edge, const unsigned char* palette) {
	SDL_Surface* const picture = SDL_CreateRGBSurface(SDL_SWSURFACE, edge, edge, 8, 0, 0, 0, 0);
	if (!picture) return nullptr;
	SetPaletteFromRgb(picture, palette);
	SDL_LockSurface(picture);
	for (int row = 0; row < edge; ++row) {
		Uint8* const target = static_cast<Uint8*>(picture->pixels) + (edge - 1 - row) * picture->pitch;
		std::memcpy(target, &cells[size_t(row) * size_t(edge)], size_t(edge));
	}
	SDL_UnlockSurface(picture);
	return picture;
}

/// The preview of an entry whose file is at path, and the map's edge length (-1 when
/// unknown); the picture may be null.
SDL_Surface* LoadPreview(const std::string& entry, const std::string& path, int* edge) {
	*edge = -1;
	const std::string map_file = MapFileForEntry(entry);
	// An unchanged name means a WRL map, which carries its own minimap. Otherwise the entry is a
	// BMP picture, and the edge length has to come from the map file that goes with it.
	if (map_file == entry) return LoadWrlPreview(path, edge);
	SDL_RWops* const stream = OpenRWops(path, "rb");
	// The 1 makes SDL close the stream, on failure too.
	SDL_Surface* const picture = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
	const std::string map_path = gSettings.maps_path + "\\" + map_file;
	LogWrite(map_path, LOG_DEBUG);
	*edge = ReadOwnMapEdge(map_path);
	return picture;
}

/// A filled rectangle in the back buffer.
void FillBuffer(int x, int y, int w, int h, Uint32 colour) {
	SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_FillRect(gBuffer, &rect, colour);
}

/// The four-pixel frame round a slot: green when selected, black to wipe an old one.
void DrawSlotFrame(int x, int y, bool selected) {
	const Uint32 colour = selected ? SDL_MapRGB(gBuffer->format, 0, 192, 0) : SDL_MapRGB(gBuffer->format, 0, 0, 0);
	// The top and bottom bars are 112 + 8 = 120 wide and cover the corners, so the side bars need
	// only the slot's height.
	const int outer = kSlotSize + 8;
	FillBuffer(x - 4, y - 4, outer, 4, colour);
	FillBuffer(x - 4, y + kSlotSize, outer, 4, colour);
	FillBuffer(x - 4, y, 4, kSlotSize, colour);
	FillBuffer(x + kSlotSize, y, 4, kSlotSize, colour);
}

/// One page arrow: its picture from the HUD sheet while enabled, the background otherwise.
void DrawPageArrow(int x, int sheet_x, bool enabled, SDL_Surface* background) {
	if (!enabled || !gGraphics.hud_stuff) {
		RestoreFromPicture(background, x, kArrowY, kArrowSize, kArrowSize);
		return;
	}
	SDL_Rect source = {Sint16(sheet_x), 452, kArrowSize, kArrowSize};
	SDL_Rect target = {Sint16(x), kArrowY, 0, 0};
	SDL_BlitSurface(gGraphics.hud_stuff, &source, gBuffer, &target);
}

/// True while the point lies on an arrow (right and bottom edge outside).
bool OnArrow(int x, int y, int arrow_x) {
	return x >= arrow_x && x < arrow_x + kArrowSize && y >= kArrowY && y < kArrowY + kArrowSize;
}

/// Redraws the previews and shows them.
void ShowPreviews(const StringList& names, int offset, int selected, SDL_Surface* background) {
	DrawPlanetPreviews(names, offset, selected, background);
	PresentWithCursor();
}

}  // namespace

bool IsBareMapName(const std::string& name) {
	// Four characters are the least that MapFileForEntry and PlanetCaption cut an extension from.
	// Without separators, colon or leading dot the name stays a plain file of the maps folder once
	// it is joined to that path.
	if (name.size() < 4 || name[0] == '.') return false;
	return name.find_first_of("/\\:") == std::string::npos;
}

bool ReadMapList(const std::string& path, StringList* names) {
	TiXmlDocument document;
	TiXmlNode* const list = LoadXmlFile(document, path) ? XmlFindNode(&document, "MapData", "MapList", nullptr) : nullptr;
	if (!list) {
		LogWriteText("Could not load maps.xml", LOG_WARNING);
		return false;
	}
	for (TiXmlElement* entry = list->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
		const char* const file = entry->Attribute("file");
		if (!file || !IsBareMapName(file)) {
			LogWrite(std::string("maps.xml: entry without a plain file name skipped: ") + (file ? file : "(none)"), LOG_WARNING);
			// A bad entry costs only itself: the rest is still read, and the result stays true
			// even if the list ends up empty.
			continue;
		}
		names->Add(file);
	}
	return true;
}

std::string MapFileForEntry(const std::string& entry) {
	if (entry.size() < 4) return entry;
	const std::string extension = entry.substr(entry.size() - 4);
	if (extension == ".WRL" || extension == ".wrl") return entry;
	// Only the last three characters change, so "Delta.bmp" gives "Delta.map", while "Delta.wrl"
	// has already been returned as it is.
	return entry.substr(0, entry.size() - 3) + "map";
}

std::string PlanetCaption(const std::string& entry, int edge, bool selected) {
	const std::string name = entry.size() >= 4 ? entry.substr(0, entry.size() - 4) : entry;
	std::string caption = selected ? "> " + name : name;
	// "Delta.wrl" with edge 112 reads "> Delta (112x112) <" when selected; with the edge unknown
	// (-1) it reads "> Delta <".
	if (edge > 0) caption += " (" + IntToString(edge) + "x" + IntToString(edge) + (selected ? ") <" : ")");
	else if (selected) caption += " <";
	return caption;
}

bool PlanetBackEnabled(int offset) {
	return offset != 0;
}

bool PlanetForwardEnabled(int count, int offset) {
	// Forward works while entries remain beyond the eight shown: 12 maps leave 4 at offset 0, and
	// 0 at offset 4, where it stops.
	return count - kSlotCount - offset > 0;
}

int PlanetSlotX(int slot) {
	// Slots 0 to 3 lie at x 25, 183, 341 and 499, slots 4 to 7 below them at the same places.
	return 25 + 158 * (slot % 4);
}

int PlanetSlotY(int slot) {
	return 90 + 197 * (slot / 4);
}

int PlanetSlotAt(int x, int y, int offset, int count) {
	// Stopping at count keeps the unused slots of a last page from being hit. The result is a list
	// index: slot 2 at offset 4 gives 6.
	for (int i = 0; i < kSlotCount && offset + i < count; ++i) {
		const int sx = PlanetSlotX(i), sy = PlanetSlotY(i);
		if (x >= sx && x < sx + kSlotSize && y >= sy && y < sy + kSlotSize) return offset + i;
	}
	return -1;
}

SDL_Surface* LoadWrlPreview(const std::string& path, int* edge) {
	*edge = -1;
	FILE* const file = OpenFile(path, "rb");
	if (!file) {
		RefusePreview(path, "cannot be opened");
		return nullptr;
	}
	SDL_Surface* picture = nullptr;
	int w = 0;
	int tiles = 0;
	std::vector<unsigned char> cells;
	unsigned char palette[kWrlPaletteBytes];
	if (!ReadInt16At(file, kWrlEdgeOffset, &w)) {
		RefusePreview(path, "the header is cut off");
	} else if (w < kMinMapSize || w > kMaxMapSize) {
		RefusePreview(path, "edge length " + IntToString(w) + " outside 16..256");
	} else {
		const long fields = long(w) * w;
		// Three bytes per field lie before the tile count, and the minimap takes the first of
		// these three parts. For w = 112 the count is at 9 + 3 * 12544 = 37641; with 10 tiles the
		// palette starts at 37643 + 40960 = 78603.
		const long count_position = kWrlMinimapOffset + 3 * fields;
		cells.resize(size_t(fields));
		if (!ReadAt(file, kWrlMinimapOffset, cells.data(), cells.size()) || !ReadInt16At(file, count_position, &tiles)) {
			RefusePreview(path, "cut off before the tile count");
		} else if (tiles < 0 || tiles > kWrlMaxTiles) {
			RefusePreview(path, "tile count " + IntToString(tiles) + " outside 0.." + IntToString(kWrlMaxTiles));
		} else if (!ReadAt(file, count_position + 2 + tiles * kWrlTileBytes, palette, sizeof palette)) {
			RefusePreview(path, "the palette is cut off");
		} else {
			picture = MakeMinimap(cells, w, palette);
			if (picture) *edge = w;
		}
	}
	std::fclose(file);
	return picture;
}

int ReadOwnMapEdge(const std::string& path) {
	FILE* const file = OpenFile(path, "rb");
	if (!file) {
		LogWrite("Map preview: cannot open " + path, LOG_WARNING);
		return -1;
	}
	char magic[sizeof kOwnMapMagic - 1];
	unsigned char bytes[4];
	int edge = -1;
	if (ReadAt(file, 0, magic, sizeof magic) && std::memcmp(magic, kOwnMapMagic, sizeof magic) == 0 &&
	    ReadAt(file, kOwnMapEdgeOffset, bytes, sizeof bytes)) {
		// Each byte is widened before its shift, so a high top byte cannot overflow a signed int.
		edge = int(int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24));
	}
	std::fclose(file);
	// One test catches the failures above as well: a cut-off file or a wrong magic text leaves
	// edge at -1.
	if (edge < kMinMapSize || edge > kMaxMapSize) {
		LogWrite("Map preview: not a map or a broken one: " + path, LOG_WARNING);
		return -1;
	}
	return edge;
}

void DrawPlanetPreviews(const StringList& names, int offset, int selected, SDL_Surface* background) {
	RestoreFromPicture(background, 0, kPreviewTop, kSetupWidth, kPreviewBottom - kPreviewTop);
	LogWriteText("Loading Maps", LOG_INFO);
	for (int i = 0; i < kSlotCount && offset + i < names.count; ++i) {
		const std::string& entry = names.items[offset + i];
		const int x = PlanetSlotX(i), y = PlanetSlotY(i);
		// A listed file that is not there leaves its slot empty (the file test logs it).
		const std::string path = gSettings.maps_path + "\\" + entry;
		if (!FileExists(path)) continue;
		int edge = -1;
		SDL_Surface* const picture = LoadPreview(entry, path, &edge);
		if (picture) {
			// Previews are made for the slot; a larger minimap is cut to it rather than
			// drawn over its neighbours.
			SDL_Rect source = {0, 0, Uint16(kSlotSize), Uint16(kSlotSize)};
			SDL_Rect target = {Sint16(x), Sint16(y), 0, 0};
			SDL_BlitSurface(picture, &source, gBuffer, &target);
			SDL_FreeSurface(picture);
		}
		// The list index is compared, so a selection scrolled out of view survives and shows again
		// when paged back.
		const bool is_selected = offset + i == selected;
		DrawSlotFrame(x, y, is_selected);
		if (gFontSet) gFontSet->ShowTextCentered(x + kSlotSize / 2, y - 42, PlanetCaption(entry, edge, is_selected), FONT_NORMAL, gBuffer);
	}
	LogMark();
	DrawPageArrow(kBackArrowX, 130, PlanetBackEnabled(offset), background);
	DrawPageArrow(kForwardArrowX, 103, PlanetForwardEnabled(names.count, offset), background);
}

std::string RunPlanetSelection() {
	SDL_Surface* const background = LoadSetupPicture(kPlanetPicture);
	ScreenButton ok("Text~Button~OK", 390, 440);
	ScreenButton back("Text~Button~Back", 50, 440);
	DrawSetupBackground(background);
	if (gFontSet) gFontSet->ShowTextCentered(320, 11, gLanguagePack.Translate("Text~Title~Choose_Planet"), FONT_NORMAL, gBuffer);
	ok.Draw(false);
	back.Draw(false);
	StringList names(20);
	if (!ReadMapList(kMapListPath, &names)) {
		if (background) SDL_FreeSurface(background);
		return "";
	}
	int offset = 0;
	int selected = -1;
	DrawPlanetPreviews(names, offset, selected, background);
	gMouse->Show();
	gMouse->SetCursor(CURSOR_HAND);
	PresentWithCursor();
	MenuInput input;
	std::string result;
	for (;;) {
		PumpEvents();
		if (GetKeyState()[SDLK_ESCAPE]) break;
		input.Read();
		// Enabled only with a selection, so the index used below is never -1.
		if (ok.Update(input, selected >= 0)) {
			result = MapFileForEntry(names.items[selected]);
			break;
		}
		// Arrows act on the press itself. Pressed holds for a single pass, so one click moves one
		// step however long the button is down.
		if (input.Pressed() && OnArrow(input.x, input.y, kBackArrowX) && PlanetBackEnabled(offset)) {
			PlaySound(gSounds.ObjectMenu);
			offset -= kPageStep;
			ShowPreviews(names, offset, selected, background);
		}
		if (input.Pressed() && OnArrow(input.x, input.y, kForwardArrowX) && PlanetForwardEnabled(names.count, offset)) {
			PlaySound(gSounds.ObjectMenu);
			offset += kPageStep;
			ShowPreviews(names, offset, selected, background);
		}
		const int slot = input.Pressed() ? PlanetSlotAt(input.x, input.y, offset, names.count) : -1;
		if (slot >= 0) {
			selected = slot;
			PlaySound(gSounds.ObjectMenu);
			ShowPreviews(names, offset, selected, background);
		}
		if (back.Update(input)) break;
		input.Remember();
	}
	if (background) SDL_FreeSurface(background);
	return result;
}

// The caller owns the map returned. One that fails to load is deleted here, and the caller sees
// the same null as for a screen left without a choice.
GameMap* RunPlanetSelectionAndLoad() {
	const std::string map_name = RunPlanetSelection();
	if (map_name.empty()) return nullptr;
	GameMap* const map = new GameMap();
	if (map->LoadMap(map_name)) return map;
	delete map;
	return nullptr;
}
