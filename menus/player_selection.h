#pragma once
// The player selection screens of a new game: four slots for a single-player game, eight
// for hot seat, each set to human, computer or nobody. The program has no computer player:
// the hot-seat screen turns computer slots into human ones, and the single-player game
// only tells a confirmed choice from Back.

#include <string>

/// The kind of a slot.
enum PlayerSlotType {
	SLOT_NOBODY = 0,
	SLOT_HUMAN = 1,
	SLOT_COMPUTER = 2,
};

const int kPlayerSlots = 4;
const int kHotSeatSlots = 8;

/// The single-player choice; the start values are human, computer, nobody, nobody.
struct PlayerSetup {
	int types[kPlayerSlots] = {SLOT_HUMAN, SLOT_COMPUTER, SLOT_NOBODY, SLOT_NOBODY};
	std::string clans[kPlayerSlots] = {"NONE", "NONE", "NONE", "NONE"};
};

/// The hot-seat choice: kinds, colour indices (slot i always colour i), names and clans.
struct HotSeatSetup {
	int types[kHotSeatSlots] = {};
	int colours[kHotSeatSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
	std::string names[kHotSeatSlots];
	std::string clans[kHotSeatSlots] = {"NONE", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE"};
};

/// The hot-seat start values: every slot nobody and named "<Player> <n>", then slot 0 human
/// with the PlayerName setting and slot 1 human with its numbered name.
HotSeatSetup HotSeatStartValues();

/// How many of the slots are of the kind.
int CountSlots(const int* types, int count, int kind);
/// The single-player screen's OK: enabled while a slot is human.
bool PlayerSelectionCanConfirm(const PlayerSetup& setup);

/// The cell under the point on the single-player screen: true with its row and kind.
bool PlayerCellAt(int x, int y, int* row, int* kind);
/// The cell under the point on the hot-seat screen, laid out round the screen centre.
bool HotSeatCellAt(int x, int y, int* row, int* kind);

/// Draws the rows of each screen into the back buffer.
void DrawPlayerRows(PlayerSetup setup);
void DrawHotSeatRows(HotSeatSetup setup);

/// Runs the single-player screen: the choice after OK, every slot nobody after Back or
/// Escape.
PlayerSetup RunPlayerSelection();
/// Runs the hot-seat screen: after OK at least two human slots and no computer slot; every
/// slot nobody after Back or Escape.
HotSeatSetup RunHotSeatSelection();
