#pragma once
// The game options screen: how much raw material the planet gets and how densely, the
// starting credits, the landing, alien technology and the kind of play. Every new game
// passes through it.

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

/// The option groups of the screen, in the order they are tested.
enum OptionGroup {
	OPTION_METAL,
	OPTION_OIL,
	OPTION_GOLD,
	OPTION_CREDITS,
	OPTION_BRIDGEHEAD,
	OPTION_ALIEN_TECH,
	OPTION_DENSITY,
	OPTION_GAME_TYPE,
	OPTION_GROUP_COUNT,
};

/// The value of a group in the record.
int GetOptionValue(const GameOptions& options, int group);
/// Sets a group's value in the record.
void SetOptionValue(GameOptions& options, int group, int value);
/// The label under the point: sets its group's field to its value and returns the group,
/// or -1 when the point hits no label.
int ClickOptionLabel(GameOptions& options, int x, int y);

/// Runs the screen from the start record (the defaults when null) until OK or Back; Back
/// returns the edited record with metal -1. The screen reads no keys.
GameOptions RunGameOptions(const GameOptions* start);
