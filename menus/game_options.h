#pragma once
// The game options screen: how much raw material the planet gets and how densely, the
// starting credits, the landing, alien technology and the kind of play. Every new game
// passes through it.

#include "world/game_options_record.h"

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
