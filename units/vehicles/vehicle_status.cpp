// What the player reads and hears about a vehicle: its status line, the looping sound of
// its state, the start and drive sounds of a move and the voice that answers its selection.
#include "units/vehicles/vehicle.h"

#include "core/font_set.h"
#include "core/language_pack.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "units/buildings/building.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The translation of a language key.
std::string Text(const char* key) {
	return gLanguagePack.Translate(key);
}

/// The status line's widest one-line construction text, in the normal font.
const int kStatusLineWidth = 126;

/// The field offset of the vehicle on the running game's map, -1 off it.
int FieldOffset(const Vehicle& vehicle) {
	const GameMap* const map = gGame ? gGame->map : nullptr;
	if (!map || !map->Contains(vehicle.posX, vehicle.posY)) return -1;
	return vehicle.posY * map->size + vehicle.posX;
}

/// Does the vehicle stand on water or coast.
bool OnWaterOrCoast(const Vehicle& vehicle) {
	const int offset = FieldOffset(vehicle);
	return offset >= 0 && gGame->map->IsWater(offset, false);
}

/// The base-layer building of the vehicle's field, null without one.
const Building* BaseUnder(const Vehicle& vehicle) {
	const int offset = FieldOffset(vehicle);
	return offset >= 0 && gGame->map->fields ? gGame->map->fields[offset].base_building : nullptr;
}

/// The name of the building type under construction in the owner's values; the type's own
/// name when the owner has no values for it, empty for an index outside the table (it may
/// have come from another computer).
std::string BuildingName(const Vehicle& vehicle) {
	const int type = vehicle.building_typ;
	const Player* const owner = vehicle.owner;
	if (owner && owner->building_data && type >= 0 && type < owner->building_data_count) {
		return owner->building_data[type].name;
	}
	if (type >= 0 && type < int(gBuildingTypes.size())) return gBuildingTypes[size_t(type)].data.name;
	return "";
}

/// The rank word and its suffix of an infiltrator's status line.
std::string RankText(int rank) {
	if (rank < 0 || rank > 5) return "";
	const std::string word = Text(rank <= 2 ? "Text~Comp~Greenhorn" : "Text~Comp~Veteran");
	return rank == 0 ? word : word + " +" + IntToString(rank);
}

/// The construction part of the status line for the viewer.
std::string BuildingStatus(const Vehicle& vehicle, const Player* viewer) {
	if (vehicle.owner != viewer) return Text("Text~Comp~Producing");
	if (vehicle.build_rounds == 0) return Text("Text~Comp~Producing_Fin");
	const std::string tail = BuildingName(vehicle) + " (" + IntToString(vehicle.build_rounds) + ")";
	const std::string line = Text("Text~Comp~Producing") + ": " + tail;
	if (!gFontSet || gFontSet->GetTextLen(line, FONT_NORMAL) <= kStatusLineWidth) return line;
	return Text("Text~Comp~Producing") + ":\n" + tail;
}

}  // namespace

std::string Vehicle::GetStatusText() const {
	return GetStatusTextFor(gGame ? gGame->active_player : nullptr);
}

std::string Vehicle::GetStatusTextFor(const Player* viewer) const {
	if (auto_job) return Text("Text~Comp~Surveying");
	if (mjob) return Text("Text~Comp~Moving");
	if (wachpost) return Text("Text~Comp~Sentry");
	if (is_building) return BuildingStatus(*this, viewer);
	if (clear_mines) return Text("Text~Comp~Clearing_Mine");
	if (lay_mines) return Text("Text~Comp~Laying");
	if (is_clearing) {
		if (clearing_rounds == 0) return Text("Text~Comp~Clearing_Fin");
		return Text("Text~Comp~Clearing") + " (" + IntToString(clearing_rounds) + ")";
	}
	if (data.is_commando && owner && owner == viewer) {
		return Text("Text~Comp~Waits") + "\n" + RankText(commando_rank);
	}
	if (disabled != 0) return Text("Text~Comp~Disabled") + " (" + IntToString(disabled) + ")";
	return Text("Text~Comp~Waits");
}

int Vehicle::PlayStatusSound() {
	if (is_building && build_rounds != 0) return PlayLoopEffect(gSounds.building);
	if (is_clearing && clearing_rounds != 0) return PlayLoopEffect(gSounds.clearing);
	if (!typ) return -1;
	const bool water = OnWaterOrCoast(*this) && data.movement_kind != MOVEMENT_AIR;
	return PlayLoopEffect(water ? typ->wait_water : typ->wait);
}

bool Vehicle::DrivesOnWater() const {
	if (!OnWaterOrCoast(*this)) return false;
	const Building* const base = BaseUnder(*this);
	if (!base) return true;
	if (base->data.is_platform || base->data.is_road) return false;
	// Ground units cross a bridge as land; ships sail under it.
	const bool ground = data.movement_kind == MOVEMENT_GROUND || data.movement_kind == MOVEMENT_AMPHIBIOUS;
	return !(ground && base->data.is_bridge);
}

void Vehicle::StartMoveSound() {
	menu_active = 0;
	if (!gGame || gGame->selected_vehicle != this || !typ) return;
	const bool water = DrivesOnWater() && data.movement_kind != MOVEMENT_AIR;
	StopLoopEffect(gGame->unit_sound_channel);
	if (!mj_active) PlaySound(water ? typ->start_water : typ->start);
	gGame->unit_sound_channel = PlayLoopEffect(water ? typ->drive_water : typ->drive);
}

Mix_Chunk* Vehicle::SelectVoice() const {
	if (disabled != 0) return gVoices.disabled;
	if (data.hit_points <= data.max_hit_points / 2) {
		return data.hit_points > data.max_hit_points / 4 ? gVoices.status_yellow : gVoices.status_red;
	}
	if (data.speed == 0) return gVoices.no_speed;
	if (is_building) {
		if (build_rounds != 0) return nullptr;
		return Random(2) != 0 ? gVoices.build_done1 : gVoices.build_done2;
	}
	if (is_clearing) return clearing_rounds != 0 ? gVoices.clearing : gVoices.ok2;
	if (data.attack_kind != 0 && data.ammo == 0) return Random(2) != 0 ? gVoices.low_ammo1 : gVoices.low_ammo2;
	if (wachpost) return gVoices.wachposten;
	if (clear_mines) return gVoices.clearing_mines;
	if (lay_mines) return gVoices.laying_mines;
	const int r = Random(3);
	return r == 0 ? gVoices.ok1 : r == 1 ? gVoices.ok2 : gVoices.ok3;
}

void Vehicle::PlaySelectVoice() {
	if (!gGame || !owner || owner != gGame->active_player) return;
	Mix_Chunk* const voice = SelectVoice();
	if (voice) PlayVoice(voice);
}
