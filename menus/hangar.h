#pragma once
// The hangar: before he lands, a player spends his starting credits on vehicles that land
// with him, on raw material for the transporters among them and on value upgrades of any
// unit type. Purchases take effect at once; the landing list belongs to the caller.

#include <SDL.h>

#include "core/pointer_list.h"
#include "game/landing.h"
#include "units/buildings/upgrades.h"

class Player;

/// Rows of the type list and of the landing list.
const int kHangarTypeRows = kUpgradeListRows;
const int kHangarLandingRows = 5;

/// One unit type while the hangar is open: the same record as the gold upgrades dialog's.
using UnitUpgrades = UpgradeListItem;

/// What the type list shows.
struct HangarFilters {
	bool show_ground = true;
	bool show_air = false;
	bool show_sea = false;
	bool show_buildings = false;
	bool armed_only = false;
	bool buy_mode = true;  ///< buy vehicles; off: upgrade any type
};

/// The open hangar: the player, his landing list, the type lists and the selections.
struct Hangar {
	Player* player = nullptr;
	PointerList<LandingUnit>* landing_list = nullptr;
	PointerList<UnitUpgrades> all;       ///< every vehicle type, then every building type; owned
	PointerList<UnitUpgrades> filtered;  ///< what the filters let through; not owned
	int selected = 0;
	int offset = 0;
	int landing_selected = 0;
	int landing_offset = 0;
	HangarFilters filters;
	bool show_description = false;
	int start_credits = 0;
};

/// The hangar's price and step of an upgrade: the same rule as the gold upgrades dialog's.
inline int CalcHangarUpgradePrice(int value, int key, int kind) { return CalcUpgradePrice(value, key, kind); }
inline int CalcHangarUpgradeStep(int key, int kind) { return CalcUpgradeStep(key, kind); }

/// Fills the filtered list from all as the filters say and keeps selected and offset
/// inside it.
void FilterHangarTypes(PointerList<UnitUpgrades>* filtered, const PointerList<UnitUpgrades>& all, int* selected,
                       int* offset, const HangarFilters& filters);

/// Opens the hangar for the player: a record per type (without icons when icons is false)
/// and the filtered list; the credits now are the bar's full height.
void OpenHangar(Hangar& hangar, Player* player, PointerList<LandingUnit>* landing_list, bool icons);
/// Closes it: every type with a step still bought gets its version raised once; the records
/// and icons are freed (the landing units keep everything but their icon).
void CloseHangar(Hangar& hangar);

/// The selected type of the filtered list, or null.
UnitUpgrades* SelectedType(const Hangar& hangar);
/// The selected landing unit, or null.
LandingUnit* SelectedLandingUnit(const Hangar& hangar);
/// Buys a vehicle of the selected type when the credits allow; true when bought.
bool BuyLandingUnit(Hangar& hangar);
/// May a second click on the selected row buy it: an affordable ground vehicle that may
/// land, in either mode.
bool CanBuyBySecondClick(const Hangar& hangar);
/// Deletes the selected landing unit and refunds its costs and a credit per 5 of cargo.
bool DeleteLandingUnit(Hangar& hangar);
/// Raw material for the selected landing unit: 5 more for a credit, 5 less back for one,
/// or the amount asked by a click at y on the cargo bar. True when something changed.
bool AddLandingCargo(Hangar& hangar);
bool RemoveLandingCargo(Hangar& hangar);
bool SetLandingCargoFromBar(Hangar& hangar, int y);
/// One upgrade step of row i of the selected type bought or taken back; true when done.
bool BuyHangarUpgrade(Hangar& hangar, int row);
bool UndoHangarUpgrade(Hangar& hangar, int row);

/// The cargo bar's height (0..115): the cargo against the vehicle's capacity; 0 when there
/// is nothing to measure against. The credits bar is CreditsBarHeight's.
int CargoBarHeight(int cargo, int max_cargo);

/// The screen's drawing steps; they draw into the back buffer and never present.
void DrawHangarTypeList(const Hangar& hangar);
void DrawHangarFilters(const HangarFilters& filters, SDL_Surface* background);
void DrawLandingList(const Hangar& hangar, SDL_Surface* background);
void DrawHangarBars(const Hangar& hangar, SDL_Surface* background);

/// Runs the hangar for the player until Done is let go.
void RunHangar(Player* player, PointerList<LandingUnit>* landing_list);

/// The index 0..7 of the surface among the player colours; 0 when it is none of them.
int GetColourIndex(SDL_Surface* colour);
