/*
 * Carries a building from creation to removal and answers what the screen asks about it. The
 * constructor copies the owner's values for the type and creates the lists its kind needs; the
 * destructor frees them and takes the building out of the sentry, attack and lock records. In
 * between, the methods build its name and status text, place it on the screen, work out damage and
 * end a selection. Those that read gGame also work without a running game.
 */
#include "units/buildings/building.h"

#include <cmath>

#include "core/flic.h"
#include "core/font_set.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The shown HUD, or null outside a game.
Hud* ShownHud() {
	return gGame ? gGame->hud : nullptr;
}

}  // namespace

Building::Building(BuildingType* typ_, Player* owner_, Base* base_) : typ(typ_), owner(owner_), base(base_) {
	// Without an owner or a type the building stays a bare shell: no lists, no sentry duty,
	// visible from the start.
	if (!owner || !typ) {
		if (typ) data = typ->data;
		detected = true;
		wachpost = false;
		return;
	}
	// A type number outside the owner's table falls back to the values of the type itself.
	if (typ->nr >= 0 && typ->nr < owner->building_data_count) {
		data = owner->building_data[typ->nr];
	} else {
		data = typ->data;
	}
	wachpost = data.attack_kind != 0;
	detected = !data.is_explosive_mine;
	data.hit_points = data.max_hit_points;
	// Must precede RefreshData, which derives the shots from the ammunition.
	data.ammo = data.max_ammo;
	// Both lists stay null for kinds that do not need them, so users have to test the pointer.
	if (data.can_build != 0) build_list = new PointerList<BuildListItem>();
	if (data.store_kind >= 4 && data.store_kind <= 6) stored_vehicles = new PointerList<Vehicle>();
	if (data.is_big) {
		smoke_x = 32 + Random(64);
		smoke_y = 32 + Random(64);
		smoke_x2 = 32 + Random(64);
		smoke_y2 = 32 + Random(64);
	} else {
		smoke_x = Random(40);
		smoke_y = Random(40);
	}
	RefreshData();
}

Building::~Building() {
	if (build_list) {
		for (int i = 0; i < build_list->count; i++) delete build_list->Get(i);
		delete build_list;
	}
	if (stored_vehicles) {
		for (int i = 0; i < stored_vehicles->count; i++) {
			Vehicle* const vehicle = stored_vehicles->Get(i);
			// The owner still lists the stored vehicle; unlinking first keeps it from holding a
			// dangling pointer.
			if (vehicle->owner) vehicle->owner->UnlinkVehicle(vehicle);
			delete vehicle;
		}
		delete stored_vehicles;
	}
	if (wachpost && owner) owner->RemoveSentryBuilding(this);
	if (attacking) EndAttackOfBuilding(this);
	// Two players may lock the same building while its flag tells only of the last one, so
	// every lock list is searched.
	UnlockBuildingEverywhere(this);
}

void Building::RefreshData() {
	// With 3 rounds left and 2 shots a turn this gives 2, with 1 round left it gives 1.
	data.shots = Min(data.ammo, data.max_shots);
}

std::string RomanNumeral(int version) {
	std::string numeral;
	if (version < 0) return numeral;
	// Hundreds are repeated C, without D or M: 400 becomes CCCC. 149 runs C, XL, IX. Zero and
	// negative versions give an empty string.
	numeral.append(static_cast<size_t>(version / 100), 'C');
	int rest = version % 100;
	if (rest >= 90) {
		numeral += "XC";
		rest -= 90;
	}
	if (rest >= 50) {
		numeral += "L";
		rest -= 50;
	}
	if (rest >= 40) {
		numeral += "XL";
		rest -= 40;
	}
	numeral.append(static_cast<size_t>(rest / 10), 'X');
	rest %= 10;
	if (rest == 9) {
		numeral += "IX";
		rest = 0;
	}
	if (rest >= 5) {
		numeral += "V";
		rest -= 5;
	}
	if (rest == 4) {
		numeral += "IV";
		rest = 0;
	}
	numeral.append(static_cast<size_t>(rest), 'I');
	return numeral;
}

std::string MakeUnitName(const std::string& current, int version, const std::string& type_name) {
	const std::string numeral = RomanNumeral(version);
	if (current.empty()) return "MK " + numeral + " " + type_name;
	if (current.compare(0, 2, "MK") != 0) return "MK " + numeral + " " + current;
	// The search starts behind "MK " and the first numeral letter. In "MK II Tank" it finds the
	// blank at 5, so version 3 yields "MK III Tank" and repeated calls do not stack prefixes.
	const size_t blank = current.size() > 4 ? current.find(' ', 4) : std::string::npos;
	if (blank == std::string::npos) return "MK " + numeral + " " + current;
	return "MK " + numeral + current.substr(blank);
}

void Building::GenerateName() {
	name = MakeUnitName(name, data.version, data.name);
}

// The first item's line of a working factory: the vehicle and the turns left.
static std::string ProducingText(const Building& building) {
	// Needs an owner and a first item; GetStatusTextFor checks both before calling.
	const BuildListItem* const item = building.build_list->Get(0);
	if (item->metal_remaining < 1) return gLanguagePack.Translate("Text~Comp~Producing_Fin");
	const int rate = building.metal_per_round > 0 ? building.metal_per_round : 1;
	// Rounds up: 10 metal at 4 a round takes (10 + 3) / 4 = 3 turns.
	const int turns = (item->metal_remaining + rate - 1) / rate;
	std::string vehicle_name;
	const Player* const owner = building.owner;
	if (item->typ && item->typ->nr >= 0 && item->typ->nr < owner->vehicle_data_count) {
		vehicle_name = owner->vehicle_data[item->typ->nr].name;
	}
	const std::string producing = gLanguagePack.Translate("Text~Comp~Producing");
	const std::string tail = vehicle_name + " (" + IntToString(turns) + ")";
	const std::string line = producing + ": " + tail;
	if (gFontSet && gFontSet->GetTextLen(line, FONT_SMALL_WHITE) > 126) return producing + ":\n" + tail;
	return line;
}

// A working research centre's lines: the turns left in every area that has centres.
static std::string ResearchText(const Player& owner) {
	static const char* const kLabels[kResearchAreaCount] = {"Text~Vehicles~Damage", "Text~Hud~Shots",
		"Text~Hud~Range", "Text~Vehicles~Armor", "Text~Hud~Hitpoints", "Text~Hud~Speed", "Text~Hud~Scan",
		"Text~Vehicles~Costs"};
	std::string text = gLanguagePack.Translate("Text~Comp~Working") + "\n";
	for (int area = 0; area < kResearchAreaCount; area++) {
		const ResearchState& state = owner.research[area];
		if (state.centres <= 0) continue;
		// Areas without centres were skipped above, so this never divides by zero. 10 points with
		// 4 centres give 2.5, rounded up to 3.
		const int turns = static_cast<int>(std::ceil(static_cast<double>(state.points_left) / state.centres));
		text += gLanguagePack.Translate(kLabels[area]) + ": " + IntToString(turns) + "\n";
	}
	return text;
}

std::string Building::GetStatusTextFor(const Player* active) const {
	// False for a building without an owner, even when active is null too. Other players learn
	// only that it works.
	const bool mine = owner && owner == active;
	if (is_working) {
		if (mine && data.can_build != 0 && build_list && build_list->count > 0) return ProducingText(*this);
		if (mine && data.can_research) return ResearchText(*owner);
		if (mine && data.gold_need != 0) {
			return gLanguagePack.Translate("Text~Comp~Working") + "\n" + gLanguagePack.Translate("Text~Title~Credits") +
				": " + IntToString(owner->credits);
		}
		return gLanguagePack.Translate("Text~Comp~Working");
	}
	if (disabled > 0) return gLanguagePack.Translate("Text~Comp~Disabled") + " (" + IntToString(disabled) + ")";
	if (wachpost) return gLanguagePack.Translate("Text~Comp~Sentry");
	return gLanguagePack.Translate("Text~Comp~Waits");
}

std::string Building::GetStatusText() const {
	return GetStatusTextFor(gGame ? gGame->active_player : nullptr);
}

// One screen coordinate of a field edge at the zoom; the view offset is in zoom-64 pixels.
static int ScreenPos(int field, int zoom, int offset, int margin) {
	if (zoom <= 0) zoom = 64;
	// Field 5 at zoom 32 with offset 64 and margin 180 gives 180 + 160 - 32 = 308. The 64.0 keeps
	// the ratio exact for zooms that do not divide 64.
	return margin + field * zoom - static_cast<int>(offset / (64.0 / zoom));
}

int Building::GetScreenPosX() const {
	const Hud* const hud = ShownHud();
	return hud ? ScreenPos(posX, hud->zoom, hud->offset_x, 180) : 180 + posX * 64;
}

int Building::GetScreenPosY() const {
	const Hud* const hud = ShownHud();
	return hud ? ScreenPos(posY, hud->zoom, hud->offset_y, 18) : 18 + posY * 64;
}

int Building::CalcHitpointsAfterHit(int damage) const {
	// Armour absorbs damage: 20 points, armour 6 and damage 10 leave 16. Damage below the armour
	// would raise the points, hence the cap. The wide type prevents overflow.
	const long long left = static_cast<long long>(data.hit_points) + data.armor - damage;
	if (left > data.hit_points) return data.hit_points;
	return left < 0 ? 0 : static_cast<int>(left);
}

void Building::DropSelection() {
	selected = false;
	menu_active = false;
	attacking_mode = false;
	transfer = false;
	load_active = false;
	activating_vehicle = false;
	if (gGame) {
		StopLoopEffect(gGame->unit_sound_channel);
		// Forgetting the channel keeps a later stop from hitting a sound that has since taken it.
		gGame->unit_sound_channel = -1;
		gGame->details_dirty = true;
	}
}

int Building::PlayRunningSound() const {
	if (!is_working || !typ) return 0;
	return PlayLoopEffect(typ->running);
}

int Building::FieldOffset(const GameMap* map) const {
	if (!map && gGame) map = gGame->map;
	// With neither map nor owner the edge is 0 and the result is just posX.
	const int edge = map ? map->size : (owner ? owner->map_edge : 0);
	return posY * edge + posX;
}
