#pragma once
// The options a new game is set up with; the options screen edits them and the network
// lobby sends them to every player.

/// The options of a new game, a plain value.
struct GameOptions {
	int metal = 1;                  ///< 0 low .. 3 most; -1: the player left with Back
	int oil = 1;                    ///< 0..3
	int gold = 1;                   ///< 0..3
	int density = 1;                ///< spread of the raw-material spots: 0 thin .. 3 most
	int credits = 100;              ///< starting credits of every player: 25 .. 300
	bool fixed_bridgehead = true;   ///< the landing brings a fixed bridgehead of buildings
	bool alien_tech = false;        ///< alien units and shields allowed
	bool turn_based = false;        ///< one player after the other instead of simultaneous play
};
