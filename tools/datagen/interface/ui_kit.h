#pragma once
// The one interface style of the game: bevelled metal panels, dark recessed screens,
// amber and green lamps, labels in the game's own fonts.

#include <cstdint>
#include <string>

#include "image.h"

class BitmapFont;
struct Fonts;

namespace ui {

constexpr Rgb kMetal{88, 98, 110};
constexpr Rgb kMetalLight{170, 180, 192};
constexpr Rgb kMetalDark{34, 38, 46};
constexpr Rgb kScreen{14, 22, 26};      ///< recessed display glass
constexpr Rgb kScreenLine{30, 52, 56};  ///< faint grid on the glass
constexpr Rgb kAmber{232, 170, 60};
constexpr Rgb kGreen{90, 220, 120};
constexpr Rgb kRed{220, 60, 50};
constexpr Rgb kText{236, 236, 228};
constexpr Rgb kMetalOre{206, 104, 56};  ///< metal in bars and symbols
constexpr Rgb kOil{70, 140, 214};
constexpr Rgb kGold{236, 200, 60};

/// Raised (or sunk) bevel of `depth` pixels around a rectangle.
void Bevel(Image& img, int x, int y, int w, int h, bool raised, int depth = 2);
/// Brushed metal with a raised bevel; seed varies the grain.
void MetalPanel(Image& img, int x, int y, int w, int h, uint64_t seed, Rgb base = kMetal);
/// A dark display set into the panel, optionally with a faint grid.
void Recess(Image& img, int x, int y, int w, int h, bool grid = false);
/// Small screw heads in the corners of a rectangle.
void Rivets(Image& img, int x, int y, int w, int h);
/// A push button face: raised when released, sunk and darker when pressed.
void Button(Image& img, int x, int y, int w, int h, bool pressed, Rgb base = {74, 86, 100});
/// A button face with a centred label (drawn by the caller's font).
void LabelledButton(Image& img, int x, int y, int w, int h, bool pressed, const BitmapFont& font, const std::string& label, Rgb base = {74, 86, 100});
/// A round lamp.
void Lamp(Image& img, double cx, double cy, double r, Rgb colour, bool lit);
/// A vertical gradient fill.
void Gradient(Image& img, int x, int y, int w, int h, Rgb top, Rgb bottom);
/// A filled triangle arrow pointing in direction (dx, dy) within a box.
void Arrow(Image& img, int x, int y, int w, int h, int dx, int dy, Rgb colour);
/// A 640x480 (or any size) screen background: dark metal with a title plate.
Image ScreenBackground(int w, int h, const Fonts& fonts, const std::string& title, uint64_t seed);

}  // namespace ui
