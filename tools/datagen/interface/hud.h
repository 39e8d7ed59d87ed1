#pragma once
// The game screen's frame: the HUD sheet of buttons and symbols, the four frame pieces,
// the logo and the two sliding panels.

#include "image.h"

class Output;
struct Fonts;

/// "hud_stuff.pcx", drawn from the cell table.
Image MakeHudStuff(const Fonts& fonts);
/// Writes hud_stuff, hud_left, hud_top, hud_right, hud_bottom, logo, panel_top, panel_bottom.
bool WriteHud(Output& out, const Fonts& fonts);
