#pragma once
// A player's landing: the vehicles he bought in the hangar and their placing round the
// landing field (Game::MakeLanding, game/landing.cpp).

#include <SDL.h>

#include "world/landing_unit.h"

/// True when a landing unit may be placed on field x, y of the running game's map: on the
/// map, without ground vehicle or top building, neither water nor coast, not blocked.
bool IsFreeLandingField(int x, int y);
