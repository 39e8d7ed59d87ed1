#pragma once
// Small pictures of the interface, drawn into a box of any size: value symbols, arrows,
// lamps, unit-class signs. Shared by the HUD sheet, the cursors and the dialogs.

#include <string>

#include "image.h"

/// A value symbol (speed, hits_green, ammo, metal, oil, gold, vehicle, ...) filling the
/// box; lit false gives the used-up, dark look.
void DrawSymbol(Image& img, int x, int y, int w, int h, const std::string& name, bool lit);
/// An interface icon by name (arrows, lock, check boxes, filters, ...) filling the box,
/// background included.
void DrawIcon(Image& img, int x, int y, int w, int h, const std::string& name);
/// The colour a material or symbol is shown in.
Rgb SymbolColour(const std::string& name);
