#include "world/research.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"

const double gResearchFactors[kResearchAreaCount] = {0.5, 0.5, 1.0, 0.25, 0.25, 0.5, 1.0, 1.0};

const char* const gResearchMessageKeys[kResearchAreaCount] = {"Text~Comp~Research_Attack",
	"Text~Comp~Research_Shoots", "Text~Comp~Research_Range", "Text~Comp~Research_Armor",
	"Text~Comp~Research_Hitpoints", "Text~Comp~Research_Speed", "Text~Comp~Research_Scan",
	"Text~Comp~Research_Costs"};

// The price table depends on the exact rounding of the running level sum.
static_assert(std::numeric_limits<double>::is_iec559, "research needs IEEE doubles");
#ifdef __FAST_MATH__
#error "research prices must not be built with fast math"
#endif

namespace {

// The constants of the price curve and of the level; doubles, as the price table needs.
const double kPriceScale = 8.3418154e-06;
const double kPriceOffset = 9.4455792;
const double kPriceExponent = 6.4756817;
const double kLevelStep = 0.1;
const double kLevelToStep = 10.0;

const int kIntMax = std::numeric_limits<int>::max();
const int kIntMin = std::numeric_limits<int>::min();

/// A double truncated toward zero and held inside int: levels come from save games and
/// other computers, and converting an out-of-range double would be undefined.
int TruncToInt(double value) {
	if (std::isnan(value)) return 0;
	if (value >= 2147483648.0) return kIntMax;
	if (value <= -2147483649.0) return kIntMin;
	return static_cast<int>(value);
}

/// A 64-bit sum clamped into int, so that corrupt values cannot overflow.
int ClampToInt(int64_t value) {
	return static_cast<int>(std::max<int64_t>(kIntMin, std::min<int64_t>(kIntMax, value)));
}

/// Is the area one of the table's.
bool IsArea(int area) {
	return area >= 0 && area < kResearchAreaCount;
}

/// Moves one type entry of the player to the level: costs fall without a new version, the
/// other values rise and bump the version only when they really changed.
void UpgradeEntry(const UnitData& base, UnitData& entry, int area, double level) {
	int UnitData::*const field = ResearchFieldOf(area);
	if (area == static_cast<int>(ResearchArea::Costs)) {
		entry.*field = LoweredCost(entry.*field, base.*field, level);
		return;
	}
	const int before = entry.*field;
	entry.*field = RaisedValue(before, base.*field, level);
	if (entry.*field != before) entry.version++;
}

/// The index of a unit's type in its table when the player has an entry for it, else -1.
template <typename Type>
int TypeIndex(const Type* typ, const std::vector<Type>& table, int entries) {
	if (!typ) return -1;
	const int index = typ->nr;
	if (index < 0 || index >= entries || &table[size_t(index)] != typ) return -1;
	return index;
}

/// Costs research reaches the units already built: every unit of the player takes its
/// type entry's new costs (vehicles kept in carriers and depots stay in his list too).
void PassCostsToUnits(Player& player, int vehicle_entries, int building_entries) {
	for (Vehicle* vehicle = player.vehicles; vehicle; vehicle = vehicle->next) {
		const int index = TypeIndex(vehicle->typ, gVehicleTypes, vehicle_entries);
		if (index >= 0) vehicle->data.Built_Costs = player.vehicle_data[index].Built_Costs;
	}
	for (Building* building = player.buildings; building; building = building->next) {
		const int index = TypeIndex(building->typ, gBuildingTypes, building_entries);
		if (index >= 0) building->data.Built_Costs = player.building_data[index].Built_Costs;
	}
}

/// A finished step of one area: tells the other computers, reports it, raises the level,
/// prices the next step (surplus points are lost) and upgrades the player's values.
void FinishStep(Player& player, int area) {
	if (gGame && gGame->engine && gGame->engine->network) {
		SendResearchLevel(gGame->engine->network, player.number, area);
	}
	if (gGame) gGame->AddMessage(gLanguagePack.Translate(gResearchMessageKeys[area]));
	ResearchState& state = player.research[area];
	state.level = state.level + kLevelStep;
	state.step_points = ResearchStepPrice(area, state.level);
	state.points_left = state.step_points;
	player.UpgradeResearchArea(static_cast<ResearchArea>(area));
}

}  // namespace

int ResearchStepNumber(double level) {
	const int tenths = TruncToInt(level * kLevelToStep);
	return tenths == kIntMax ? kIntMax : tenths + 1;
}

int ResearchStepPrice(int area, double level) {
	if (!IsArea(area) || std::isnan(level)) return kIntMax;
	const double a = gResearchFactors[area] * kPriceScale;
	const double b = std::pow(static_cast<double>(ResearchStepNumber(level)) + kPriceOffset, kPriceExponent);
	const double price = a * b;
	// Also catches NaN, which a negative level gives.
	if (!(price < 2147483647.0)) return kIntMax;
	return Round(price);
}

int ResearchTurnsLeft(const ResearchState& state) {
	if (state.centres <= 0 || state.points_left <= 0) return 0;
	return static_cast<int>((static_cast<int64_t>(state.points_left) + state.centres - 1) / state.centres);
}

int UnitData::*ResearchFieldOf(int area) {
	static int UnitData::*const kFields[kResearchAreaCount] = {&UnitData::damage, &UnitData::max_shots,
		&UnitData::range, &UnitData::armor, &UnitData::max_hit_points, &UnitData::max_speed, &UnitData::scan,
		&UnitData::Built_Costs};
	return IsArea(area) ? kFields[area] : nullptr;
}

int RaisedValue(int value, int base, double level) {
	const int64_t previous = TruncToInt(base * (level - kLevelStep));
	const int64_t now = TruncToInt(base * level);
	return ClampToInt(value - previous + now);
}

int LoweredCost(int value, int base, double level) {
	const int64_t previous = TruncToInt(base * (level - kLevelStep));
	const int64_t now = TruncToInt(base * level);
	return ClampToInt(value + previous - now);
}

void Player::UpgradeResearchArea(ResearchArea area) {
	const int index = static_cast<int>(area);
	if (!IsArea(index)) {
		LogWrite("No research area " + IntToString(index), LOG_WARNING);
		return;
	}
	const double level = research[index].level;
	const int vehicle_entries = std::min(vehicle_data_count, static_cast<int>(gVehicleTypes.size()));
	const int building_entries = std::min(building_data_count, static_cast<int>(gBuildingTypes.size()));
	for (int i = 0; i < vehicle_entries; i++) UpgradeEntry(gVehicleTypes[size_t(i)].data, vehicle_data[i], index, level);
	// Buildings do not move, so speed research leaves them alone.
	if (area != ResearchArea::Speed) {
		for (int i = 0; i < building_entries; i++) {
			UpgradeEntry(gBuildingTypes[size_t(i)].data, building_data[i], index, level);
		}
	}
	if (area != ResearchArea::Costs) return;
	PassCostsToUnits(*this, vehicle_entries, building_entries);
}

void Player::DoResearch() {
	bool finished = false;
	for (int area = 0; area < kResearchAreaCount; area++) {
		ResearchState& state = research[area];
		if (state.centres <= 0) continue;
		state.points_left = ClampToInt(static_cast<int64_t>(state.points_left) - state.centres);
		if (state.points_left > 0) continue;
		FinishStep(*this, area);
		finished = true;
	}
	if (!finished) return;
	// One voice for the whole turn, however many areas finished.
	PlayVoice(gVoices.research_complete);
	research_finished = 1;
}

bool TakeResearchCentre(Player& player, int area) {
	if (!IsArea(area) || player.research[area].centres <= 0) return false;
	player.research[area].centres--;
	player.research_centres_unused++;
	return true;
}

bool GiveResearchCentre(Player& player, int area) {
	if (!IsArea(area) || player.research_centres_unused <= 0) return false;
	player.research[area].centres++;
	player.research_centres_unused--;
	return true;
}

int ResearchKnobOffset(const Player& player, int area) {
	if (!IsArea(area) || player.research_centres <= 0 || player.research[area].centres <= 0) return 0;
	const int offset = int(double(player.research[area].centres) / player.research_centres * kResearchKnobTravel);
	return offset > kResearchKnobTravel ? kResearchKnobTravel : offset;
}

std::string ResearchLevelText(double level) {
	return DoubleToString(level * 100);
}
