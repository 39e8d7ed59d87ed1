/*
 * Works on two lists over one set of items: "all" owns them, "shown" borrows those the filters let
 * through, and selected and offset are indexes into "shown". A purchase goes from the selected
 * item to one of its entries and the payer's credits. Cancelling and finishing walk "all" instead,
 * so a filter change in between hides no purchase from them. Finishing turns the payer's current
 * values into a text of '#'-separated numbers, which the receiving end parses, checks and writes
 * into its own copy of that player's type.
 */
#include "units/buildings/gold_upgrades.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/log.h"
#include "core/unit_data.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "core/unit_types.h"
#include "world/player.h"

// Only adds to the lists, so the dialog must come in with both empty; a second opening without
// CloseGoldUpgrades between would list the types twice.
void OpenGoldUpgrades(GoldUpgrades& dialog, Player* payer, const TypeFilters& filters) {
	dialog.payer = payer;
	dialog.credits_at_open = payer ? payer->credits : 0;
	for (int i = 0; i < int(gVehicleTypes.size()); ++i) {
		// A type that yields no item is left out, so a position in the list need not equal
		// type_index; the item carries its own.
		if (UpgradeListItem* const item = NewUpgradeListItem(true, i, payer)) dialog.all.Add(item);
	}
	for (int i = 0; i < int(gBuildingTypes.size()); ++i) {
		if (UpgradeListItem* const item = NewUpgradeListItem(false, i, payer)) dialog.all.Add(item);
	}
	FilterUpgradeList(&dialog.shown, dialog.all, &dialog.selected, &dialog.offset, filters);
}

// Empties the borrowing list first, so that it never holds pointers to deleted items.
void CloseGoldUpgrades(GoldUpgrades& dialog) {
	while (dialog.shown.count > 0) dialog.shown.RemoveAt(dialog.shown.count - 1);
	while (dialog.all.count > 0) {
		delete dialog.all[dialog.all.count - 1];
		dialog.all.RemoveAt(dialog.all.count - 1);
	}
}

TypeFilters GameTypeFilters(const Game& game) {
	TypeFilters filters;
	filters.ground = game.filter_ground;
	filters.air = game.filter_air;
	filters.sea = game.filter_sea;
	filters.buildings = game.filter_buildings;
	filters.attack_only = game.filter_attack_only;
	return filters;
}

void FilterUpgradeList(PointerList<UpgradeListItem>* shown, const PointerList<UpgradeListItem>& all, int* selected,
	int* offset, const TypeFilters& filters) {
	while (shown->count > 0) shown->RemoveAt(shown->count - 1);
	for (int i = 0; i < all.count; ++i) {
		UpgradeListItem* const item = all[i];
		const UnitData* const loaded = LoadedTypeData(item->is_vehicle, item->type_index);
		if (loaded && PassesTypeFilters(*loaded, item->is_vehicle, filters)) shown->Add(item);
	}
	// Must come after the refill, because the old selection and offset may lie past the end of the
	// new, shorter list.
	ClampListWindow(shown->count, kUpgradeListRows, selected, offset);
}

UpgradeListItem* SelectedUpgradeItem(const GoldUpgrades& dialog) {
	const int i = dialog.selected;
	// The range check also covers an empty list, where selected is 0 but there is no item 0.
	return i >= 0 && i < dialog.shown.count ? dialog.shown[i] : nullptr;
}

namespace {

/// The entry of row k of the selected type, or null.
UpgradeEntry* SelectedEntry(const GoldUpgrades& dialog, int row) {
	UpgradeListItem* const item = SelectedUpgradeItem(dialog);
	if (!item || !dialog.payer || row < 0 || row >= kUpgradeRows) return nullptr;
	return &item->entries[row];
}

}  // namespace

bool BuyGoldUpgrade(GoldUpgrades& dialog, int row) {
	UpgradeEntry* const entry = SelectedEntry(dialog, row);
	return entry && BuyUpgradeStep(*entry, &dialog.payer->credits);
}

bool UndoGoldUpgrade(GoldUpgrades& dialog, int row) {
	UpgradeEntry* const entry = SelectedEntry(dialog, row);
	return entry && UndoUpgradeStep(*entry, &dialog.payer->credits);
}

bool ScrollUpgradeListDown(GoldUpgrades& dialog) {
	// With three items more than rows the offset stops at 3; with fewer items than rows the right
	// side is negative and the list stays put.
	if (dialog.offset >= dialog.shown.count - kUpgradeListRows) return false;
	dialog.offset++;
	if (dialog.selected < dialog.offset) dialog.selected = dialog.offset;
	return true;
}

bool ScrollUpgradeListUp(GoldUpgrades& dialog) {
	if (dialog.offset <= 0) return false;
	const int old = dialog.offset;
	dialog.offset--;
	// The page's last line is now old + kUpgradeListRows - 2. From offset 5, a selection on the
	// old last line, kUpgradeListRows + 4, moves to kUpgradeListRows + 3.
	if (dialog.selected >= old + kUpgradeListRows - 1) dialog.selected = old + kUpgradeListRows - 2;
	return true;
}

bool SelectUpgradeRow(GoldUpgrades& dialog, int row) {
	if (row < 0 || row >= kUpgradeListRows) return false;
	const int index = dialog.offset + row;
	// A list shorter than the page leaves blank rows at the bottom; a click there keeps the old
	// selection.
	if (index >= dialog.shown.count) return false;
	dialog.selected = index;
	return true;
}

void CancelGoldUpgrades(GoldUpgrades& dialog) {
	if (!dialog.payer) return;
	for (int i = 0; i < dialog.all.count; ++i) {
		for (UpgradeEntry& entry : dialog.all[i]->entries) {
			// The undo call does the work in the condition: it repeats until the entry has no step
			// left to take back.
			while (UndoUpgradeStep(entry, &dialog.payer->credits)) {
			}
		}
	}
}

int FinishGoldUpgrades(GoldUpgrades& dialog, TcpLink* link) {
	int changed = 0;
	for (int i = 0; i < dialog.all.count; ++i) {
		const UpgradeListItem& item = *dialog.all[i];
		if (!HasPurchases(item)) continue;
		UnitData* const data = PlayerTypeData(dialog.payer, item.is_vehicle, item.type_index);
		if (!data) continue;
		// Goes up once per type, however many steps were bought. The values themselves are not
		// written here: the message reads them from the payer's data as they stand.
		data->version++;
		changed++;
		if (link) SendUpgradeUnitData(link, *dialog.payer, item);
	}
	return changed;
}

std::string UpgradeUnitDataText(Player& player, bool is_vehicle, int type_index) {
	const UnitData* const d = PlayerTypeData(&player, is_vehicle, type_index);
	if (!d) return "";
	// The order and number of fields must match what ApplyUpgradeUnitData reads: 11 for a
	// building, 12 for a vehicle with its speed last.
	std::string text = JoinFields({player.number, is_vehicle ? 1 : 0, type_index, d->damage, d->range, d->max_shots,
		d->max_ammo, d->max_hit_points, d->armor, d->scan, d->reserve_value});
	if (is_vehicle) text += "#" + IntToString(d->max_speed);
	return text;
}

void SendUpgradeUnitData(TcpLink* link, Player& player, const UpgradeListItem& item) {
	const std::string text = UpgradeUnitDataText(player, item.is_vehicle, item.type_index);
	if (link && !text.empty()) link->SendData(MSG_UPGRADE_UNIT_DATA, text.c_str());
}

namespace {

/// The decimal fields of a message text; false when one is empty, holds anything but an
/// optional minus and digits, or lies outside int.
bool ParseFields(const std::string& text, std::vector<int>& fields) {
	fields.clear();
	size_t start = 0;
	while (true) {
		const size_t end = text.find('#', start);
		const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
		// Eleven characters are enough for the longest int, "-2147483648". The empty check also
		// refuses "1##2" and a text ending in '#'.
		if (field.empty() || field.size() > 11) return false;
		for (size_t i = 0; i < field.size(); ++i) {
			const char c = field[i];
			// Stricter than strtol, which would accept leading blanks or a plus sign; a lone "-"
			// fails too.
			if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0 && field.size() > 1)) return false;
		}
		// strtol sets errno on overflow but never clears it, so an old error would otherwise
		// refuse a good number. The range comparison below is needed where long is wider than int.
		errno = 0;
		const long value = std::strtol(field.c_str(), nullptr, 10);
		if (errno != 0 || value < INT32_MIN || value > INT32_MAX) return false;
		fields.push_back(int(value));
		if (end == std::string::npos) return true;
		start = end + 1;
	}
}

// Returns false so that a caller can log and leave in one statement.
bool Refuse(const std::string& why) {
	LogWrite("Upgrade of unit values refused: " + why, LOG_WARNING);
	return false;
}

}  // namespace

// Every check comes before the first write, so a refused message leaves the type's values and
// version as they were.
bool ApplyUpgradeUnitData(PointerList<Player>& players, const Player* local, const std::string& text) {
	std::vector<int> f;
	if (!ParseFields(text, f) || f.size() < 3) return Refuse("malformed \"" + text + "\"");
	if (f[1] != 0 && f[1] != 1) return Refuse("no unit kind " + IntToString(f[1]));
	const bool is_vehicle = f[1] == 1;
	// The kind decides the length, so this has to follow the check of f[1]; it also makes the
	// reads up to f[10], or f[11] for a vehicle, valid.
	if (f.size() != (is_vehicle ? 12u : 11u)) return Refuse("wrong field count in \"" + text + "\"");
	Player* player = nullptr;
	for (int i = 0; i < players.count; ++i) {
		if (players[i] && players[i]->number == f[0]) player = players[i];
	}
	if (!player) return Refuse("no player " + IntToString(f[0]));
	if (player == local) return Refuse("the values of this computer's own player");
	UnitData* const d = PlayerTypeData(player, is_vehicle, f[2]);
	if (!d) return Refuse("no type " + IntToString(f[2]));
	// Starts at 3 because the first three fields, player, kind and type, have been checked by
	// their lookups.
	for (size_t i = 3; i < f.size(); ++i) {
		if (f[i] < 0) return Refuse("negative value in \"" + text + "\"");
	}
	d->damage = f[3];
	d->range = f[4];
	d->max_shots = f[5];
	d->max_ammo = f[6];
	d->max_hit_points = f[7];
	d->armor = f[8];
	d->scan = f[9];
	d->reserve_value = f[10];
	if (is_vehicle) d->max_speed = f[11];
	d->version++;
	return true;
}
