#pragma once
// The input pass's orders: typing a unit's new name or a chat line, the chat key, and the
// mouse on the map (the information page, cycling and choosing the selection, and the
// order each cursor picture stands for). Game::HandleInput calls these in its order.

#include <string>

#include <SDL.h>

class Game;
struct MapField;

/// Takes this pass's keys into the unit name or the chat line being typed and finishes
/// the entry on Return; true while one is typed, when the bound keys wait.
bool TypeGameText(Game& game, Uint8* keys);
/// The chat key opens an empty chat line, unless an Alt key is held (Alt+Tab leaves the
/// window, it does not chat).
void OpenChatByKey(Game& game, const Uint8* keys);
/// The mouse's part of the pass after the buttons were read: the old-school information
/// page, the right click that cycles or drops the selection, and the left click with the
/// lock, the cursor's order, help, the toggle boxes, selection and the name box.
void HandleMapOrders(Game& game, const Uint8* keys);

/// The chat line as the others read it: the player's name, ": " and the typed text, with
/// no "#" (the game messages split their fields there).
std::string ChatLine(const std::string& player_name, const std::string& typed);

/// The unit kinds of a field in the order a right click cycles through them.
enum FieldUnitKind {
	FIELD_GROUND_VEHICLE = 0,
	FIELD_TOP_BUILDING = 1,
	FIELD_BASE_BUILDING = 2,
	FIELD_PLANE = 3,
	FIELD_NONE = -1,
};

/// The kind after `current` that exists on the field, in cycle order (ground vehicle, top
/// building, base-layer building, plane, and round again); a base-layer building without
/// owner (rubble) does not count. FIELD_NONE when no other kind stands there.
int NextFieldUnit(const MapField& field, int current);
