/*
 * Prices and steps unit values, and applies purchases directly to a player's own type data.
 * SetVehicleUpgrades and SetBuildingUpgrades lay out a type's rows through EntryWriter, which
 * gives each entry a pointer to the player's value and the loaded value as its key. Buying and
 * undoing change the value through that pointer and work the price out again from the tables, so
 * no list of paid prices is kept. The player's data arrays must therefore stay in place while
 * entries exist. The remaining functions filter types, keep the list window in range and size the
 * credits gauge.
 */
#include "units/buildings/upgrades.h"

#include <climits>
#include <cmath>

#include "core/language_pack.h"
#include "core/unit_data.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "units/vehicles/vehicle.h"
#include "world/player.h"

namespace {

/// A price curve a * (value - b)^c for one (kind, key).
struct PriceCurve {
	int kind;
	// Compared after halving for speed, so a speed loaded as 20 is found under 10.
	int key;
	double a, b, c;
};

// Speed keys are the halved movement points.
const PriceCurve kCurves[] = {
	{0, 4, 0.0016091639, -0.073815318, 6.0672869},
	{0, 6, 0.000034548596, -0.27217472, 6.3695123},
	{0, 8, 0.00037219059, 2.5148748, 5.0938608},
	{0, 9, 0.000059941694, 1.3962889, 4.6045196},
	{0, 10, 0.000033736018, 1.4674423, 5.5606209},
	{0, 12, 1.1574058e-6, 0.23439586, 6.113616},
	{0, 14, 1.2483447e-6, 1.4562373, 5.8250952},
	{0, 15, 1.8548742e-7, -0.33519669, 6.3333527},
	{0, 16, 0.000010898263, 5.0297434, 5.0938627},
	{0, 18, 1.7182818e-7, 2.0009536, 5.8937153},
	{0, 20, 4.065782e-8, 1.6533066, 6.0601538},
	{0, 22, 7.6942857e-9, -0.45461813, 6.4148588},
	{0, 24, 7.6484313e-7, 8.0505377, 5.1465019},
	{0, 28, 1.5199858e-7, 5.1528048, 5.4700225},
	{0, 32, 3.0797077e-7, 8.8830596, 5.1409486},
	{0, 56, 4.477053e-9, 11.454622, 5.4335099},
	{1, 5, 0.00040716128, -0.16662054, 6.2234362},
	{1, 6, 0.00038548127, 0.48236948, 5.827724},
	{1, 7, 0.000019798772, -0.31204765, 6.3982628},
	{1, 9, 3.0681294e-6, -0.25372812, 6.3995668},
	{1, 10, 6.2019158e-6, -0.23774407, 6.1901333},
	{1, 12, 6.4901101e-6, 0.93320705, 5.8395847},
	{1, 14, 6.2601892e-6, 2.1588132, 5.5866699},
	{1, 15, 2.7748628e-7, -0.0031671959, 6.2349744},
	{1, 16, 1.1401659e-6, 1.8660343, 5.7884287},
	{1, 18, 9.3928003e-7, 2.9224069, 5.6503159},
	{1, 20, 3.478867e-8, 0.44735558, 6.2388156},
	{1, 24, 3.8623391e-9, -0.4486039, 6.4245686},
	{1, 28, 3.9660207e-8, 1.6425505, 5.8842817},
	{3, 4, 0.010226741, -0.001141961, 5.8477272},
	{3, 5, 0.00074684696, -0.24064936, 6.2377712},
	{3, 6, 4.205569e-7, -2.5074874, 8.1868728},
	{3, 7, 0.00018753949, 0.42735532, 5.9259322},
	{3, 8, 0.000026278484, 0.0026600724, 6.2281618},
	{3, 9, 0.000017724816, 0.35087138, 6.1028354},
	{3, 10, 0.000011074461, -0.41358078, 6.2067919},
	{3, 11, 2.2011968e-6, -0.97456761, 6.4502985},
	{3, 12, 3.4515189e-9, -4.4597674, 7.9715326},
	{3, 14, 2.8257552e-6, 0.78730358, 5.9483863},
	{3, 18, 2.4289322e-7, 0.64536566, 6.11706},
};

/// A value of few points with fixed prices for its first two steps only; no third step is
/// sold.
struct FixedPrices {
	int kind;
	int key;
	int first;   ///< at value == key
	int second;  ///< at value == key + 1
};

// Searched before the curves. Armour loaded as 2 costs 39 at 2 and 321 at 3; at 4 the price is 0
// and selling stops.
const FixedPrices kFixed[] = {
	{0, 2, 39, 321},
	{2, 2, 79, 641},
	{3, 3, 61, 299},
};

/// Steps per (kind, key); the speed keys are halved.
struct StepRow {
	int kind;
	int step;
	// A full row of ten has no 0 and ends with the array. A key of 0 can never match.
	int keys[10];  ///< ends at the first 0
};

// Shots have no row here because CalcUpgradeStep answers for them before searching.
const StepRow kSteps[] = {
	{0, 1, {2, 4, 6, 8}},
	{0, 2, {9, 10, 12, 14, 15, 16, 18, 20, 22, 24}},
	{0, 5, {28, 32}},
	{0, 10, {56}},
	// Halved speed 24 has a price curve; it steps like its neighbours from 10 to 20.
	{1, 2, {5, 6, 7, 9}},
	{1, 4, {10, 12, 14, 15, 16, 18, 20, 24}},
	{1, 10, {28}},
	{3, 1, {3, 4, 5, 6, 7, 8, 9}},
	{3, 2, {10, 11, 12, 14, 18}},
};

/// Prices above this are not sold (and keep the rounding inside an int).
const double kPriceLimit = 1e9;

}  // namespace

int CalcUpgradePrice(int value, int key, int kind) {
	if (kind < UPGRADE_KIND_PLAIN || kind > UPGRADE_KIND_REACH) return 0;
	if (kind == UPGRADE_KIND_SPEED) {
		// Both must be halved, as the curves take halved values too: loaded 20 and now 24 is
		// looked up as key 10, value 12.
		key /= 2;
		value /= 2;
	}
	// The value is not looked at, so every further shot costs the same and the price never runs
	// out. Shots loaded as 3 or more match no table and get 0.
	if (kind == UPGRADE_KIND_SHOTS && key == 1) return 720;
	for (const FixedPrices& row : kFixed) {
		if (row.kind != kind || row.key != key) continue;
		if (value == key) return row.first;
		if (value == key + 1) return row.second;
		return 0;
	}
	for (const PriceCurve& row : kCurves) {
		if (row.kind != kind || row.key != key) continue;
		// Armour loaded as 4 and standing at 4 gives a base of about 4.074 and a price of about
		// 8.08; at 5 the price is about 30.62.
		const double base = double(value) - row.b;
		// A negative base with a fractional exponent would make pow return NaN.
		if (base <= 0) return 0;
		const double price = row.a * std::pow(base, row.c);
		// Written as a negated comparison so that NaN is refused as well.
		if (!(price < kPriceLimit)) return 0;
		return Round(price);
	}
	return 0;
}

int CalcUpgradeStep(int key, int kind) {
	if (kind < UPGRADE_KIND_PLAIN || kind > UPGRADE_KIND_REACH) return 1;
	if (kind == UPGRADE_KIND_SHOTS) return 1;
	// Only the key is halved; the step returned is in the stored, doubled units. Speed loaded as
	// 20 has key 10 and step 4, so it goes from 20 to 24.
	if (kind == UPGRADE_KIND_SPEED) key /= 2;
	for (const StepRow& row : kSteps) {
		if (row.kind != kind) continue;
		for (const int k : row.keys) {
			// Leaves this row only, as a kind can have several. Plain key 28 passes two rows
			// before the third gives 5.
			if (k == 0) break;
			if (k == key) return row.step;
		}
	}
	return 0;
}

void SetUpgradeEntry(UpgradeEntry& entry, int* value, int key, int kind, bool doubled, const std::string& label) {
	entry.active = true;
	entry.value = value;
	// The value pointer must not be null here, unlike in EntryPrice.
	entry.start_value = *value;
	entry.key = key;
	entry.kind = kind;
	entry.doubled = doubled;
	entry.label = label;
	entry.purchased = 0;
	// Comes last because EntryPrice reads the value, key, kind and doubled flag set above.
	entry.price = EntryPrice(entry);
}

int EntryPrice(const UpgradeEntry& entry) {
	if (!entry.value) return 0;
	const int price = CalcUpgradePrice(*entry.value, entry.key, entry.kind);
	// Doubled after rounding, so a rule price of 8 becomes 16.
	return entry.doubled ? price * 2 : price;
}

bool UpgradeOffered(const UpgradeEntry& entry) {
	// The step is tested too, since a price without a step would take credits and change nothing.
	return entry.active && entry.value && entry.price > 0 && CalcUpgradeStep(entry.key, entry.kind) > 0;
}

bool CanBuyUpgrade(const UpgradeEntry& entry, int credits) {
	return UpgradeOffered(entry) && entry.price <= credits;
}

bool BuyUpgradeStep(UpgradeEntry& entry, int* credits) {
	if (!CanBuyUpgrade(entry, *credits)) return false;
	*credits -= entry.price;
	*entry.value += CalcUpgradeStep(entry.key, entry.kind);
	// Priced at the raised value. For armour loaded as 2, the first purchase costs 39 and leaves
	// 321 here; the second leaves 0, which ends the offer.
	entry.price = EntryPrice(entry);
	++entry.purchased;
	return true;
}

bool UndoUpgradeStep(UpgradeEntry& entry, int* credits) {
	// Does not ask whether a next step is offered, because the last step sold leaves a price of 0
	// and must still be returnable.
	if (!entry.active || !entry.value || entry.purchased <= 0) return false;
	*entry.value -= CalcUpgradeStep(entry.key, entry.kind);
	// The value has to fall before this, so that the price is the one paid for that step. Armour
	// back from 4 to 3 gives 321, which is refunded; at 4 it would give 0.
	entry.price = EntryPrice(entry);
	*credits += entry.price;
	--entry.purchased;
	return true;
}

UnitData* PlayerTypeData(Player* player, bool is_vehicle, int type_index) {
	if (!player) return nullptr;
	if (is_vehicle) {
		// The result points into the player's array, so writing through it changes the player's
		// values at once.
		return player->vehicle_data && type_index >= 0 && type_index < player->vehicle_data_count
			? &player->vehicle_data[type_index] : nullptr;
	}
	return player->building_data && type_index >= 0 && type_index < player->building_data_count
		? &player->building_data[type_index] : nullptr;
}

const UnitData* LoadedTypeData(bool is_vehicle, int type_index) {
	if (type_index < 0) return nullptr;
	if (is_vehicle) return type_index < int(gVehicleTypes.size()) ? &gVehicleTypes[size_t(type_index)].data : nullptr;
	return type_index < int(gBuildingTypes.size()) ? &gBuildingTypes[size_t(type_index)].data : nullptr;
}

namespace {

/// Writes the entries of a type row by row from the player's copy of its values; a row of
/// 8 or more gets none. Every entry is cleared first.
class EntryWriter {
public:
	EntryWriter(UpgradeEntry* entries_, Player* player, bool vehicle, int index)
		: entries(entries_), d(PlayerTypeData(player, vehicle, index)), base(LoadedTypeData(vehicle, index)) {
		// Clears all kUpgradeRows slots, so the caller's array must have that many.
		for (int i = 0; i < kUpgradeRows; ++i) entries[i] = UpgradeEntry();
		// Without loaded values there are no keys. Dropping the player's values too lets Add test
		// d alone before using base.
		if (!base) d = nullptr;
	}
	/// The player's values of the type; null when the player or the type has none.
	const UnitData* Values() const { return d; }
	/// The entry of a value in the next row.
	void Add(int UnitData::*field, int kind, const char* key, bool doubled = false) {
		if (d && row < kUpgradeRows) {
			// The same field is read from both copies: the player's as the value to change, the
			// loaded one as the key.
			SetUpgradeEntry(entries[row], &(d->*field), base->*field, kind, doubled, gLanguagePack.Translate(key));
		}
		// Counts even when nothing was written, so later values keep their place on the details
		// page.
		++row;
	}
	/// The weapon rows: damage (priced double), then shots, range and ammunition unless the
	/// weapon has damage only.
	void AddWeapons(bool damage_only) {
		Add(&UnitData::damage, UPGRADE_KIND_PLAIN, "Text~Vehicles~Damage", true);
		if (damage_only) return;
		Add(&UnitData::max_shots, UPGRADE_KIND_SHOTS, "Text~Vehicles~Shots");
		Add(&UnitData::range, UPGRADE_KIND_REACH, "Text~Vehicles~Range");
		Add(&UnitData::max_ammo, UPGRADE_KIND_PLAIN, "Text~Vehicles~Ammo");
	}
	/// Rows of the details page without an upgrade.
	void Skip(int rows) { row += rows; }

private:
	UpgradeEntry* entries;
	UnitData* d;
	const UnitData* base;
	int row = 0;
};

bool CarriesRawMaterial(const UnitData& data) {
	return data.store_kind >= 1 && data.store_kind <= 3;
}

// Matches the gauge area of the gold upgrades dialog, which is 115 pixels high and filled upwards
// from y 416.
const int kBarHeight = 115;

}  // namespace

void SetVehicleUpgrades(UpgradeEntry* entries, int type_index, Player* player) {
	EntryWriter rows(entries, player, true, type_index);
	const UnitData* const d = rows.Values();
	if (!d) return;
	if (d->attack_kind != 0) rows.AddWeapons(false);
	// Cargo takes a row of the page but is not upgradable. With weapons in rows 0 to 3 and cargo
	// in 4, armour, hit points and scan take 5 to 7, and speed in row 8 gets no entry.
	if (CarriesRawMaterial(*d)) rows.Skip(1);
	rows.Add(&UnitData::armor, UPGRADE_KIND_PLAIN, "Text~Vehicles~Armor");
	rows.Add(&UnitData::max_hit_points, UPGRADE_KIND_PLAIN, "Text~Vehicles~Hitpoints");
	rows.Add(&UnitData::scan, UPGRADE_KIND_REACH, "Text~Vehicles~Scan");
	rows.Add(&UnitData::max_speed, UPGRADE_KIND_SPEED, "Text~Vehicles~Speed");
}

// An armour of 1 and a scan of 0 or 1 have no price in the tables: their rows stay empty.
void SetBuildingUpgrades(UpgradeEntry* entries, int type_index, Player* player) {
	EntryWriter rows(entries, player, false, type_index);
	const UnitData* const d = rows.Values();
	if (!d) return;
	if (d->attack_kind != 0) rows.AddWeapons(d->is_explosive_mine != 0);
	if (d->max_shield != 0) rows.Add(&UnitData::range, UPGRADE_KIND_REACH, "Text~Vehicles~Range");
	if (CarriesRawMaterial(*d)) rows.Skip(1);
	// For a building with energy production and none of the other optional rows, armour lands in
	// row 2, hit points in 3 and scan in 4.
	if (d->energy_prod != 0) rows.Skip(2);
	if (d->human_prod != 0) rows.Skip(1);
	if (d->armor != 1) {
		rows.Add(&UnitData::armor, UPGRADE_KIND_PLAIN, "Text~Vehicles~Armor");
	} else {
		// The row is still counted, or the hit points entry would move up beside the armour value.
		rows.Skip(1);
	}
	rows.Add(&UnitData::max_hit_points, UPGRADE_KIND_PLAIN, "Text~Vehicles~Hitpoints");
	// Nothing follows scan, so a missing one needs no skipped row.
	if (d->scan != 0 && d->scan != 1) rows.Add(&UnitData::scan, UPGRADE_KIND_REACH, "Text~Vehicles~Scan");
}

UpgradeListItem* NewUpgradeListItem(bool is_vehicle, int type_index, Player* player) {
	const UnitData* const loaded = LoadedTypeData(is_vehicle, type_index);
	if (!loaded) return nullptr;
	UpgradeListItem* const item = new UpgradeListItem;
	item->is_vehicle = is_vehicle;
	item->type_index = type_index;
	// Taken from the loaded type, so it does not depend on the player. A null player still gives
	// an item, with all entries inactive.
	item->costs = loaded->Built_Costs;
	if (is_vehicle) {
		SetVehicleUpgrades(item->entries, type_index, player);
	} else {
		SetBuildingUpgrades(item->entries, type_index, player);
	}
	return item;
}

bool PassesTypeFilters(const UnitData& loaded, bool is_vehicle, const TypeFilters& f) {
	// Tested before the building branch, so it hides unarmed buildings as well as unarmed
	// vehicles.
	if (f.attack_only && loaded.attack_kind == 0) return false;
	if (!is_vehicle) return f.buildings;
	switch (loaded.movement_kind) {
	case MOVEMENT_AIR: return f.air;
	case MOVEMENT_SEA: return f.sea;
	case MOVEMENT_GROUND:
	case MOVEMENT_AMPHIBIOUS: return f.ground;
	// A movement kind not named above is never hidden by the ground, air and sea filters.
	default: return true;
	}
}

void ClampListWindow(int count, int rows, int* selected, int* offset) {
	// With 12 items and 9 rows an offset of 5 becomes 3. With 4 items it becomes -5, which the
	// next line lifts to 0, so the order matters.
	if (*offset >= count - rows) *offset = count - rows;
	if (*offset < 0) *offset = 0;
	// Only kept inside the list, not inside the visible rows. An empty list gives -1 and then 0,
	// so callers must check the count before using the index.
	if (*selected >= count) *selected = count - 1;
	if (*selected < 0) *selected = 0;
}

bool HasPurchases(const UpgradeListItem& item) {
	for (const UpgradeEntry& entry : item.entries) {
		if (entry.active && entry.purchased != 0) return true;
	}
	return false;
}

int CreditsBarHeight(int credits, int start_credits) {
	// Without credits at the opening there is nothing to spend: the bar stays empty.
	if (start_credits <= 0 || credits <= 0) return 0;
	// Dividing as double keeps the fraction: 50 of 200 credits gives 28.75 and so 28, where
	// integer division would give 0.
	const int h = int(double(credits) / start_credits * kBarHeight);
	// Credits can grow past the opening amount: 300 against 200 gives 172, cut to 115.
	return h > kBarHeight ? kBarHeight : h;
}
