#pragma once
// The short-lived pictures of the map: muzzle flashes, explosions, hits, smoke, rockets and
// torpedoes in flight, vehicle tracks, corpses and shield absorption. The numbers are kept
// in save games and network messages, so they never change.

#include <cstdint>

/// The kinds of map effect a game starts with Game::AddEffect.
enum EffectType {
	FX_MUZZLE_BIG = 0,
	FX_MUZZLE_SMALL = 1,
	FX_MUZZLE_MED = 2,
	FX_MUZZLE_MED_LONG = 3,
	FX_EXPLO_SMALL0 = 4,
	FX_EXPLO_SMALL1 = 5,
	FX_EXPLO_SMALL2 = 6,
	FX_EXPLO_BIG0 = 7,
	FX_EXPLO_BIG1 = 8,
	FX_EXPLO_BIG2 = 9,
	FX_EXPLO_BIG3 = 10,
	FX_EXPLO_BIG4 = 11,
	FX_HIT = 12,
	FX_SMOKE = 13,
	FX_ROCKET = 14,
	FX_DARK_SMOKE = 15,
	FX_ROCKET_BOTTOM = 16,
	FX_TRACKS = 17,
	FX_SMOKE_BOTTOM = 18,
	FX_CORPSE = 19,
	FX_ABSORB = 20,
};

struct RocketData;

/// Where a drifting dark smoke puff is and how it fades; owned by its effect.
struct DarkSmoke {
	int alpha = 0;     ///< per-surface alpha of the next draw, falls by 3 per 50 ms
	float x = 0.0f;    ///< map pixels at zoom 64, top-left of the picture
	float y = 0.0f;
	float dx = 0.0f;   ///< drift per 50 ms with the wind
	float dy = 0.0f;
};

/// The fading marks a vehicle leaves behind; owned by its effect.
struct Tracks {
	int alpha = 100;   ///< falls by 1 per 50 ms; the marks go at 1
	int frame = 0;     ///< direction frame of the tracks picture
};

/// One short-lived picture on the map, kept in one of the game's two effect lists.
struct Effect {
	int type = 0;                 ///< an EffectType
	int x = 0;                    ///< map pixels at zoom 64; the meaning depends on the type
	int y = 0;
	uint32_t start = 0;           ///< Game::anim_tick when it was added
	int param = 0;                ///< muzzle or track direction, corpse alpha, smoke strength
	RocketData* rocket = nullptr; ///< the flight of a rocket or torpedo; owned until arrival
	DarkSmoke* smoke = nullptr;   ///< owned
	Tracks* track = nullptr;      ///< owned
};

/// The last age of the types that end by other means than age.
const int kNoLastAge = 0x7FFFFFFF;
/// The last age (in 100 ms ticks) at which an effect of the type is still drawn; types that
/// end by other means (rockets, tracks, corpses) give kNoLastAge, unknown types -1.
int EffectLastAge(int type);
/// True for the types drawn under the units (tracks, corpses, low smoke, torpedoes).
bool IsBottomEffect(int type);
/// True for the two types that fly with a rocket record.
inline bool IsRocketEffect(int type) {
	return type == FX_ROCKET || type == FX_ROCKET_BOTTOM;
}
/// Deletes the effect with the records it owns; a rocket still bound to its attack job
/// lets go of it first, so the job never names a deleted flight.
void DeleteEffect(Effect* effect);
