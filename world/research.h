#pragma once
// Research: each working research centre earns its owner one point per turn in the area it
// is assigned to. A finished step raises the area's level by 0.1 and, with it, the owner's
// own values of every type (costs fall instead); the next step costs more.
//
// Prices follow a power law of the step number, and the step number comes from the level, a
// running sum of 0.1 in IEEE doubles: after eight steps it is 0.7999999999999999, so the
// ninth step costs what the eighth did. The game's price table depends on exactly this
// rounding, so nothing here may be computed in float or under fast-math.
//
// The entry points are Player::DoResearch and Player::UpgradeResearchArea (world/player.h);
// this file holds the rules they follow.

#include <string>

#include "core/unit_data.h"
#include "world/player.h"

/// Weight of each area's step prices, in area order.
extern const double gResearchFactors[kResearchAreaCount];
/// Language key of the message of a finished step, in area order.
extern const char* const gResearchMessageKeys[kResearchAreaCount];

/// The step number the next price comes from: trunc(level x 10) + 1 in doubles.
int ResearchStepNumber(double level);
/// Points of the next step of the area once its level is reached; prices beyond the int32
/// range (and nonsense levels) give the largest int32, a step never finished.
int ResearchStepPrice(int area, double level);
/// Turns the area still needs at its centres' pace, rounded up; 0 without centres.
int ResearchTurnsLeft(const ResearchState& state);

/// The unit value research changes in the area; null for an area outside the table.
int UnitData::*ResearchFieldOf(int area);
/// A raised value after a step to level: the previous level's bonus off, the new one on.
int RaisedValue(int value, int base, double level);
/// A cost after a step to level: the previous level's saving undone, the new one taken.
int LoweredCost(int value, int base, double level);

// The research dialog's rules: the player spreads his working centres over the areas.

/// Width of an area bar's travel: the knob stands this far right for an area with all
/// the player's centres.
const int kResearchKnobTravel = 36;
/// The left arrow of an area: one of its centres goes back to the unassigned ones. False
/// (nothing changed) for an area out of range or without centres.
bool TakeResearchCentre(Player& player, int area);
/// The right arrow: one unassigned centre goes to the area. False for an area out of range
/// or while no centre is unassigned.
bool GiveResearchCentre(Player& player, int area);
/// How far right the area's knob stands: its share of all the player's working centres
/// times the travel, truncated; 0 when the player has no working centre.
int ResearchKnobOffset(const Player& player, int area);
/// The level as the dialog shows it: level x 100 in six significant digits ("0", "10", and
/// "30" for three steps).
std::string ResearchLevelText(double level);
