#pragma once
// The landing selection: the whole planet shrunk into the game screen's map window, and
// a click on a field that is neither water, coast nor blocked lands the player there.

class GameMap;
class Player;

/// The field under a point given relative to the map window's top left corner, on a map
/// of that edge in a W x H screen (the configured size); false outside the window. The
/// screen tests and returns the same field, so a landing never lands beside the field the
/// cursor allowed.
bool GetLandingField(int x, int y, int size, int* field_x, int* field_y);
/// The terrain index under a point relative to the map window; 0 outside it.
int GetLandingTerrain(int x, int y, const GameMap* map);
/// True when the player may land on the point (screen pixels): inside the map window, on
/// terrain that is neither water, coast nor blocked.
bool LandingAllowedAt(int x, int y, const GameMap* map);
/// Draws the shrunk map, the HUD frame and the closed side panel into the back buffer.
void DrawLandingMap(const GameMap* map);
/// Runs the screen until a button is down over an allowed field; its field coordinates
/// come back in *x and *y. Needs the running game (gGame) for its HUD.
void RunLandingSelection(int* x, int* y, GameMap* map);
/// One player's way onto the planet in a new game: the hangar, where he buys his landing
/// vehicles, the landing selection, and the landing round the chosen field (with the start
/// buildings when fixed_bridgehead); the list of bought vehicles goes afterwards.
void RunPlayerLanding(Player* player, GameMap* map, bool fixed_bridgehead);
