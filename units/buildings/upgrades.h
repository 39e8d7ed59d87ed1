#pragma once
// Upgrades bought with credits: one upgradable value of a unit type, and the rules for what
// the next step of a value costs and how far it raises it. The gold upgrades dialog and the
// hangar share them. Both rules are keyed by the type's value as loaded, so a value's price
// curve stays the same however often it was raised before.

#include <string>

#include "core/pointer_list.h"

class Player;
struct SDL_Surface;
struct UnitData;

/// How a value is priced and stepped.
enum UpgradeKind {
	UPGRADE_KIND_PLAIN = 0,  ///< damage, ammunition, armour, hit points
	UPGRADE_KIND_SPEED = 1,  ///< movement points, kept doubled: keys and values are halved
	UPGRADE_KIND_SHOTS = 2,
	UPGRADE_KIND_REACH = 3,  ///< range and scan
};

/// One upgradable value of one unit type while an upgrade screen is open.
struct UpgradeEntry {
	bool active = false;     ///< shown and buyable; false for an unused slot
	int price = 0;           ///< credits of the next step (damage already doubled)
	int purchased = 0;       ///< steps bought since the list was built; one can be taken back while above 0
	int* value = nullptr;    ///< the value in the player's own copy of the type; null when unused
	int start_value = 0;     ///< the value when the list was built
	int key = 0;             ///< the type's value as loaded, which the price and step rules are keyed by
	std::string label;       ///< the translated label
	/// The kind is kept here rather than told from the label: without a language file all
	/// labels read alike.
	int kind = UPGRADE_KIND_PLAIN;
	bool doubled = false;    ///< damage: every price is twice the rule's
};

/// Credits for the next step of a value standing at value whose type loaded it as key; 0
/// when the rule has no price for it, which means the step is not offered.
int CalcUpgradePrice(int value, int key, int kind);
/// By how much one purchase raises a value whose type loaded it as key; 0 when the rule
/// has no step for it.
int CalcUpgradeStep(int key, int kind);

/// Fills an entry for the value: active, its first price, its start value, its label.
void SetUpgradeEntry(UpgradeEntry& entry, int* value, int key, int kind, bool doubled, const std::string& label);
/// The entry's price at the value it stands at now (doubled for damage).
int EntryPrice(const UpgradeEntry& entry);
/// True when the next step exists at all: a price and a step (the tables leave some values
/// without either, and a free or empty step is never sold).
bool UpgradeOffered(const UpgradeEntry& entry);
/// True when one more step is offered and costs no more than credits.
bool CanBuyUpgrade(const UpgradeEntry& entry, int credits);
/// Buys one step: the value rises, credits fall by the price, the next price is set.
/// False (nothing changed) when the step cannot be bought.
bool BuyUpgradeStep(UpgradeEntry& entry, int* credits);
/// Takes one bought step back: the value falls and the credits rise by exactly what the
/// step cost. False (nothing changed) when no step was bought.
bool UndoUpgradeStep(UpgradeEntry& entry, int* credits);

// The upgradable values of one unit type in the rows of its big details page, and the type
// lists of the screens that sell them (the hangar and the gold upgrades dialog).

/// Upgrade rows of a type's details page.
const int kUpgradeRows = 8;
/// Rows of a type list shown at once.
const int kUpgradeListRows = 9;

/// One unit type while an upgrade screen is open.
struct UpgradeListItem {
	SDL_Surface* icon = nullptr;  ///< 32 x 32 picture for the lists, owned by the screen
	bool is_vehicle = true;
	int type_index = 0;           ///< into gVehicleTypes or gBuildingTypes
	int costs = 0;                ///< the type's loaded Built_Costs
	UpgradeEntry entries[kUpgradeRows];  ///< by row of the details page; gaps inactive
};

/// Fills the 8 entries of a type from the player's copy of its values, in the rows of the
/// details page; a row of 8 or more gets no entry, so a layout that asks for more rows than
/// there are loses its last values rather than writing past the list.
void SetVehicleUpgrades(UpgradeEntry* entries, int type_index, Player* player);
void SetBuildingUpgrades(UpgradeEntry* entries, int type_index, Player* player);

/// A new list item of the type with its entries from the player's values and no icon; null
/// for a type out of range.
UpgradeListItem* NewUpgradeListItem(bool is_vehicle, int type_index, Player* player);

/// The player's copy of a type's values and the type's loaded ones; null when out of range.
UnitData* PlayerTypeData(Player* player, bool is_vehicle, int type_index);
const UnitData* LoadedTypeData(bool is_vehicle, int type_index);

/// Which types a type list lets through.
struct TypeFilters {
	bool ground = true;
	bool air = true;
	bool sea = true;
	bool buildings = true;
	bool attack_only = false;
};
/// Does a type, judged by its loaded values, pass the filters.
bool PassesTypeFilters(const UnitData& loaded, bool is_vehicle, const TypeFilters& filters);
/// Keeps the selected index inside a list of count items and the first shown row so that
/// the last page is full; both 0 for an empty list.
void ClampListWindow(int count, int rows, int* selected, int* offset);
/// True when one of the item's active entries has a step bought.
bool HasPurchases(const UpgradeListItem& item);

/// The height (0..115) of a credits gauge: the credits against the credits at the opening;
/// 0 when there is nothing to measure against.
int CreditsBarHeight(int credits, int start_credits);
