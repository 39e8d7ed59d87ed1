#pragma once
// What the typed cheats do to the world: they change the active player's state at once.
// The game screen decides which line is which cheat and announces it; these only act.

class Building;
class Engine;
class Player;
class Vehicle;

/// The colour index a typed number picks: the number modulo 8, always 0..7 (-1 is 7).
int CheatColourIndex(int number);
/// Gives the player the colour picture of the index CheatColourIndex picks.
void CheatSetColour(Player& player, int number);
/// The player sees every field.
void CheatRevealMap(Player& player);
/// The player knows the raw materials of every field.
void CheatSurveyMap(Player& player);
/// Destroys the ground unit, then the plane, of field x, y; nothing off the map.
void CheatKill(Engine& engine, int x, int y);
/// Destroys every plane, ground vehicle, owned base-layer building and top building of
/// the map, and lets the player see every field.
void CheatGodOff(Engine& engine, Player& player);
/// Fills the selected vehicle's cargo and ammunition; else the selected building's
/// ammunition, and a store's cargo with its sub-base's stock to match.
void CheatRefill(Vehicle* vehicle, Building* building);
