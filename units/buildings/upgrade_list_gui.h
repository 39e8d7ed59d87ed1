#pragma once
// The type list and the page of the selected type that the hangar and the gold upgrades
// dialog both draw onto the upgrade picture: icons, names, the type's picture and
// description, its values, and each value's price with its buy and undo arrows.

#include <string>

#include "core/pointer_list.h"
#include "units/buildings/upgrades.h"

class Player;
struct SDL_Surface;

/// A list item for the type with its entries from the player's values, and with an icon on
/// the background colour when icons is set (roads and walkable types get none behind them).
UpgradeListItem* MakeUpgradeListItem(bool is_vehicle, int type_index, Player* player, SDL_Surface* background, bool icons);
/// Gives an item without icon its icon on the background colour.
void AddUpgradeIcon(UpgradeListItem& item, SDL_Surface* background);
/// Frees the item's icon and the item.
void FreeUpgradeListItem(UpgradeListItem* item);

/// How a screen shows its type list.
struct UpgradeListLook {
	SDL_Surface* picture = nullptr;  ///< the screen's picture the areas are restored from
	Player* values = nullptr;        ///< whose values the page shows
	int credits = 0;                 ///< what the buy arrows are judged against
	bool descriptions = false;       ///< the description over the type's picture
	int name_width = 80;             ///< beyond this a name wraps
	bool costs = false;              ///< a vehicle's building costs beside its name
};

/// Restores the list column and draws the nine rows from offset with the selected type's
/// page; with no item the page and value areas are blanked.
void DrawUpgradeTypeList(const PointerList<UpgradeListItem>& shown, int selected, int offset, const UpgradeListLook& look);
