#pragma once
// The short-lived pictures of the map: muzzle flashes, explosions, hits, smoke, rockets and
// torpedoes in flight, vehicle tracks, corpses and shield absorption. The numbers are kept
// in save games and network messages, so they never change.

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
