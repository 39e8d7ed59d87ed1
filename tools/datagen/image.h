#pragma once
// A true-colour picture the generator draws into before it is written as an 8-bit PCX
// or as FLC frames. Coordinates outside the picture are clipped everywhere.

#include <cstdint>
#include <utility>
#include <vector>

struct Rgb {
	uint8_t r = 0, g = 0, b = 0;
	bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
	bool operator!=(const Rgb& o) const { return !(*this == o); }
};

/// Colours with a meaning to the game's readers; they must survive quantisation exactly.
constexpr Rgb kMagenta{255, 0, 255};  ///< transparent in every picture
constexpr Rgb kWhite{255, 255, 255};  ///< owner colour in unit bodies (and their transparency key)
constexpr Rgb kBlack{0, 0, 0};

using Point = std::pair<double, double>;

class Image {
public:
	Image() = default;
	Image(int w, int h, Rgb fill = kBlack);

	int Width() const { return width; }
	int Height() const { return height; }
	Rgb Get(int x, int y) const;           ///< black outside the picture
	void Set(int x, int y, Rgb c);         ///< ignored outside the picture
	void Blend(int x, int y, Rgb c, double alpha); ///< mixes c over the pixel (0..1)

	void Fill(Rgb c);
	void FillRect(int x, int y, int w, int h, Rgb c);
	void FillCircle(double cx, double cy, double r, Rgb c);
	void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
	void FillPolygon(const std::vector<Point>& pts, Rgb c);
	void DrawLine(double x0, double y0, double x1, double y1, Rgb c, double thickness = 1.0);
	void DrawRect(int x, int y, int w, int h, Rgb c); ///< one-pixel outline

	/// Copies src with its top-left corner at (x, y).
	void Blit(const Image& src, int x, int y);
	/// Copies src, skipping its pixels of colour key.
	void BlitKeyed(const Image& src, int x, int y, Rgb key);
	/// Part of this picture as a new one.
	Image Crop(int x, int y, int w, int h) const;

	std::vector<Rgb> pixels; ///< row-major, width * height
	int width = 0, height = 0;
};

/// src turned by angle (radians, clockwise with y growing down) about its centre,
/// nearest-neighbour; uncovered pixels become key. Used for the 8 unit directions.
Image Rotate(const Image& src, double angle, Rgb key);
/// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
/// Scales every channel by f (clamped to 0..255).
Rgb Shade(Rgb c, double f);
