#pragma once
// Rubble on the map: what a destroyed unit leaves behind, an ownerless building on the base
// layer that a constructor can clear for its metal. The game keeps the list of it
// (Game::AddDirt, Game::RemoveDirt); this file holds where rubble may lie and its slots.

class Building;
class GameMap;

/// True when rubble may lie at x, y: its own field on the map and neither water nor coast;
/// a 2x2 rubble also needs its other three fields on the map and not water.
bool CanLayRubble(const GameMap& map, int x, int y, bool big);
/// Makes rubble worth value metal (at least 1) at x, y and lays it into the base-layer slot
/// of its field, or of all four fields when big; null where CanLayRubble refuses. The
/// caller owns it and keeps it in its list.
Building* LayRubble(GameMap& map, int x, int y, int value, bool big);

/// Does the rubble cover a 2x2 square (laid as big, or left by a 2x2 unit).
bool IsBigRubble(const Building& rubble);
