#pragma once
// What the gold upgrades dialog does to a player: the lists of every unit type with their
// upgradable values, buying and taking back steps with the player's credits, Cancel that
// takes every step back and refunds what it cost, and Done that marks the changed types as
// a new version and tells the other computers. The message it sends is applied here too.

#include <string>

#include "core/pointer_list.h"
#include "units/buildings/upgrades.h"

class Game;
class Player;
class TcpLink;

/// The open dialog: whose credits pay, the type lists and the selection.
struct GoldUpgrades {
	Player* payer = nullptr;
	PointerList<UpgradeListItem> all;    ///< every vehicle type, then every building type; owned by the screen
	PointerList<UpgradeListItem> shown;  ///< what the filters let through; not owned
	int selected = 0;
	int offset = 0;
	int credits_at_open = 0;
};

/// Opens the lists for the payer: an item of every vehicle type, then of every building
/// type, without icons; the credits now are the gauge's full height.
void OpenGoldUpgrades(GoldUpgrades& dialog, Player* payer, const TypeFilters& filters);
/// Empties both lists and deletes the items; their icons must be gone already.
void CloseGoldUpgrades(GoldUpgrades& dialog);

/// The type filters the game keeps for its type lists.
TypeFilters GameTypeFilters(const Game& game);
/// Rebuilds the shown items from all as the filters say and keeps selected and offset in
/// range (both 0 for an empty list).
void FilterUpgradeList(PointerList<UpgradeListItem>* shown, const PointerList<UpgradeListItem>& all, int* selected,
	int* offset, const TypeFilters& filters);

/// The selected shown item, or null.
UpgradeListItem* SelectedUpgradeItem(const GoldUpgrades& dialog);
/// One step of row k of the selected type bought with the payer's credits, or taken back
/// with its price refunded; true when something changed.
bool BuyGoldUpgrade(GoldUpgrades& dialog, int row);
bool UndoGoldUpgrade(GoldUpgrades& dialog, int row);
/// The list's arrows: one row down or up, the selection kept on the shown page; true when
/// the list moved.
bool ScrollUpgradeListDown(GoldUpgrades& dialog);
bool ScrollUpgradeListUp(GoldUpgrades& dialog);
/// A click on shown row k of the list selects its item; true when one was there.
bool SelectUpgradeRow(GoldUpgrades& dialog, int row);

/// Cancel: every step still bought is taken back and refunded at what it cost, so credits
/// earned while the dialog was open stay; the values return to where they stood.
void CancelGoldUpgrades(GoldUpgrades& dialog);
/// Done (or the dialog's building lost under it): every type with a step bought gets a new
/// version of the payer's values and, with a link, is announced. The number of such types.
int FinishGoldUpgrades(GoldUpgrades& dialog, TcpLink* link);

/// The text of the message that announces the player's current values of a type:
/// player # is vehicle # type # damage # range # shots # ammunition # hit points # armour #
/// scan # reserve, and a vehicle's speed; "" when the player has no such type.
std::string UpgradeUnitDataText(Player& player, bool is_vehicle, int type_index);
/// Sends it on the link.
void SendUpgradeUnitData(TcpLink* link, Player& player, const UpgradeListItem& item);
/// Applies a received announcement to the named player's copy of the type and raises its
/// version. Refused with a log line: a malformed text, a wrong field count, an unknown
/// player, the receiver's own player (only its owner's computer changes his values), a type
/// out of range, or a negative value.
bool ApplyUpgradeUnitData(PointerList<Player>& players, const Player* local, const std::string& text);
