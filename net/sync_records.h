#pragma once
// The records a client sends the host at the end of every round, one message each, filled
// by the caller from its player, vehicles and buildings. Integers travel as decimal fields,
// flags as 0 or 1, research levels as decimal fractions ("0.3").

#include <cstdint>

/// Research areas a player record carries.
const int kSyncResearchAreas = 8;
/// HUD switches a player record carries, in this order: minimap filter, minimap fog, fog,
/// grid, scan, range, ammo, hit points, colour, status, survey.
const int kSyncHudFlags = 11;

/// One research area of a player record.
struct SyncResearch {
	int32_t working_centres = 0;
	int32_t points_needed = 0;
	int32_t step_points = 0;
	double level = 0;
};

/// The player record of MSG_SYNC_PLAYER: 53 fields.
struct SyncPlayerRecord {
	int32_t player = 0;
	uint8_t last = 0;
	int32_t credits = 0;
	int32_t research_centres = 0;
	int32_t research_centres_unused = 0;
	uint8_t hud_flags[kSyncHudFlags] = {};
	uint8_t video_playing = 0;
	int32_t zoom = 0;
	int32_t offset_x = 0;
	int32_t offset_y = 0;
	uint8_t lock = 0;
	SyncResearch research[kSyncResearchAreas];
};

/// The vehicle record of MSG_SYNC_VEHICLE: 23 fields.
struct SyncVehicleRecord {
	int32_t player = 0;
	uint8_t last = 0;
	uint8_t plane = 0;
	int32_t offset = 0;
	uint8_t is_building = 0;
	int32_t building_typ = 0;
	int32_t build_costs = 0;
	int32_t build_rounds = 0;
	int32_t build_round_start = 0;
	int32_t bandx = 0;
	int32_t bandy = 0;
	uint8_t is_clearing = 0;
	int32_t clearing_rounds = 0;
	uint8_t clear_big = 0;
	uint8_t big_beton_fading = 0;
	int32_t flight_height = 0;
	uint8_t lay_mines = 0;
	uint8_t clear_mines = 0;
	uint8_t loaded = 0;
	int32_t commando_rank = 0;
	int32_t disabled = 0;
	int32_t ammo = 0;
	int32_t cargo = 0;
};

/// The building record of MSG_SYNC_BUILDING: 17 fields; the build list's length is kept
/// beside them but not sent.
struct SyncBuildingRecord {
	int32_t player = 0;
	uint8_t last = 0;
	int32_t layer = 0;   ///< 0 top building, 1 the field's base-layer building, 2 one under another
	int32_t offset = 0;
	uint8_t no_sub_base = 0;
	uint8_t is_working = 0;
	int32_t metal_prod = 0;
	int32_t oil_prod = 0;
	int32_t gold_prod = 0;
	int32_t max_metal_p = 0;
	int32_t max_oil_p = 0;
	int32_t max_gold_p = 0;
	int32_t build_speed = 0;
	uint8_t repeat_build = 0;
	int32_t disabled = 0;
	int32_t ammo = 0;
	int32_t cargo = 0;
	int32_t build_list_count = 0;
};
