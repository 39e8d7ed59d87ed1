/*
 * Builds, draws and frees the rows of an upgrade list, painting into gBuffer. DrawUpgradeTypeList
 * restores the list column, paints the visible rows and, on reaching the selected one, draws that
 * type's page as well. Pictures, names and costs come from the loaded types, while prices and
 * arrows come from the item's entries. An item can exist without its icon, which is added
 * separately once a background colour is known.
 */
#include "units/buildings/upgrade_list_gui.h"

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "core/graphics_loader.h"
#include "game/unit_drawing.h"
#include "menus/dialog_controls.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace {

const Uint32 kMarkColour = 0xE0E0E0;

/// The list column, the type's picture area and its value area on the upgrade picture.
const SDL_Rect kTypeList = {479, 52, 150, 330};
const SDL_Rect kInfo = {0, 0, 316, 256};
const SDL_Rect kDetails = {11, 290, 346, 176};

void Restore(SDL_Surface* picture, const SDL_Rect& area) {
	// Source and target position are the same, so the picture must be laid out like the screen.
	// Restoring first keeps new text from piling up on the old.
	BlitPart(picture, area.x, area.y, area.w, area.h, area.x, area.y);
}

void DrawText(int x, int y, const std::string& text, int font) {
	if (gFontSet) gFontSet->ShowText(x, y, text, font, gBuffer);
}

/// The selected type's information picture, description and value rows with their prices.
void DrawSelectedType(const UpgradeListItem& item, const UpgradeListLook& look) {
	SDL_Surface* const info = item.is_vehicle ? gVehicleTypes[size_t(item.type_index)].info
	                                          : gBuildingTypes[size_t(item.type_index)].info;
	const std::string& text = item.is_vehicle ? gVehicleTypes[size_t(item.type_index)].text
	                                          : gBuildingTypes[size_t(item.type_index)].text;
	if (info) {
		BlitPart(info, 0, 0, info->w, info->h, 11, 13);
		if (look.descriptions && gFontSet) {
			// The text sits 10 pixels inside the picture on each side. Without the test, a picture
			// 12 wide would give -8, which becomes 65528 as a Uint16.
			SDL_Rect block = {21, 23, Uint16(info->w > 20 ? info->w - 20 : 0), Uint16(info->h > 20 ? info->h - 20 : 0)};
			gFontSet->ShowTextAsBlock(block, text, FONT_NORMAL, gBuffer);
		}
	}
	// This area also holds the prices and arrows, so those of the previous type go too.
	Restore(look.picture, kDetails);
	// A unit of the type made only to show the player's values of it.
	if (item.is_vehicle) {
		Vehicle unit(&gVehicleTypes[size_t(item.type_index)], look.values);
		unit.ShowBigDetails();
	} else {
		Building unit(&gBuildingTypes[size_t(item.type_index)], look.values, nullptr);
		unit.ShowBigDetails();
	}
	// Inactive rows are skipped but keep their 19 pixels, so each price stays beside its value:
	// row 3 has its price at y 353 and its arrows at 350. The dialog's click test uses the same
	// arrow positions.
	for (int j = 0; j < kUpgradeRows; ++j) {
		const UpgradeEntry& entry = item.entries[j];
		if (!entry.active) continue;
		// A value the rules sell no further step of shows no price.
		if (UpgradeOffered(entry)) DrawText(322, 296 + 19 * j, IntToString(entry.price), FONT_NORMAL);
		// Undo depends on purchases alone, so a value with no further step on offer can still be
		// taken back.
		if (entry.purchased != 0) BlitPart(gGraphics.hud_stuff, 380, 256, 18, 17, 283, 293 + 19 * j);
		if (CanBuyUpgrade(entry, look.credits)) BlitPart(gGraphics.hud_stuff, 399, 256, 18, 17, 301, 293 + 19 * j);
	}
}

}  // namespace

UpgradeListItem* MakeUpgradeListItem(bool is_vehicle, int type_index, Player* player, SDL_Surface* background, bool icons) {
	UpgradeListItem* const item = NewUpgradeListItem(is_vehicle, type_index, player);
	if (item && icons) AddUpgradeIcon(*item, background);
	return item;
}

void AddUpgradeIcon(UpgradeListItem& item, SDL_Surface* background) {
	// An icon already there is kept, since replacing it would leak the surface. The type check
	// also guards the indexing below.
	if (item.icon || !LoadedTypeData(item.is_vehicle, item.type_index)) return;
	if (item.is_vehicle) {
		item.icon = MakeUnitIcon(gVehicleTypes[size_t(item.type_index)].img_org[0], 2, background);
		return;
	}
	const BuildingType& type = gBuildingTypes[size_t(item.type_index)];
	const bool coloured = !type.data.is_road && !type.data.is_walkable;
	item.icon = MakeUnitIcon(type.img_org, type.data.is_big ? 4 : 2, coloured ? background : nullptr);
}

void FreeUpgradeListItem(UpgradeListItem* item) {
	if (!item) return;
	// The item holds a plain pointer, so delete alone would leave the surface allocated.
	if (item->icon) SDL_FreeSurface(item->icon);
	delete item;
}

void DrawUpgradeTypeList(const PointerList<UpgradeListItem>& shown, int selected, int offset, const UpgradeListLook& look) {
	Restore(look.picture, kTypeList);
	if (shown.count == 0) {
		// With no selected row to repaint the page, the last type's page would stay visible.
		Restore(look.picture, kInfo);
		Restore(look.picture, kDetails);
		return;
	}
	for (int i = offset; i < offset + kUpgradeListRows && i < shown.count; ++i) {
		if (i < 0) continue;
		const int k = i - offset;
		const UpgradeListItem& item = *shown[i];
		BlitPart(item.icon, 0, 0, 32, 32, 490, 58 + 34 * k);
		// The page is drawn only while the selected row is among the visible ones. With the
		// selection scrolled out, the page keeps what was drawn before.
		if (i == selected) {
			DrawCornerMarks(490 - 4, 58 + 34 * k - 4, 39, 8, kMarkColour);
			DrawSelectedType(item, look);
		}
		const UnitData* const data = LoadedTypeData(item.is_vehicle, item.type_index);
		if (data) DrawListName(530, 70 + 34 * k, data->name, look.name_width);
		if (look.costs && item.is_vehicle && gFontSet) {
			gFontSet->ShowTextCentered(616, 70 + 34 * k, IntToString(item.costs), FONT_SMALL_YELLOW, gBuffer);
		}
	}
}
