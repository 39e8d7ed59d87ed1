#pragma once
// A drawing surface for the unit models. Shapes are given in model coordinates (one unit
// is one pixel of a 64-pixel field, the model faces north) and placed by a turn and a
// scale, so the eight directions, the videos and the portraits all come from the same
// model. Every shape also has a height: the surface lights its edges from the north-west,
// lets high parts shade low ones and casts the shadow picture from it. It draws at a
// higher resolution and reduces at the end, keeping the magenta background and the white
// owner-colour areas exact.

#include <vector>

#include "image.h"

class Sketch {
public:
	/// An output picture of w x h pixels drawn ss times finer, all magenta.
	Sketch(int w, int h, int ss = 4);

	/// Where the model lands: its origin at output pixel (cx, cy), turned clockwise by
	/// angle (radians), scale output pixels per model unit.
	void Place(double cx, double cy, double angle, double scale);
	/// Turns the placement further by angle about the model origin (turrets on a base).
	void Turn(double angle) { Place(ox, oy, turn + angle, scale); }
	/// Moves the model origin by (dx, dy) model units, along the model's own axes.
	void Shift(double dx, double dy) {
		ox += (dx * cs - dy * sn) * scale;
		oy += (dx * sn + dy * cs) * scale;
	}

	/// Shapes in model coordinates; z is the height of the surface they cover (in model
	/// units), a negative z paints without changing the height (markings).
	void Poly(const std::vector<Point>& pts, Rgb c, double z);
	void Box(double x0, double y0, double x1, double y1, Rgb c, double z);
	void Oval(double x, double y, double rx, double ry, Rgb c, double z);
	void Disc(double x, double y, double r, Rgb c, double z) { Oval(x, y, r, r, c, z); }
	void Line(double x0, double y0, double x1, double y1, double width, Rgb c, double z);
	/// A ring of the given width around (x, y).
	void Ring(double x, double y, double r, double width, Rgb c, double z);

	/// The finished picture: lit, reduced, magenta where nothing was drawn.
	Image Render() const;
	/// The cast shadow (light from the north-west, lean = shadow length per unit of
	/// height): black, two greys along the soft edge, magenta elsewhere.
	Image Shadow(double lean) const;

	int Width() const { return width; }
	int Height() const { return height; }

private:
	Point Map(double x, double y) const;
	float HeightAt(int x, int y) const;
	void Mark(const Image& mask, Rgb c, double z);
	Image Lit() const;

	int width, height, ss;
	Image hi;                 ///< the fine picture
	std::vector<float> zbuf;  ///< height per fine pixel, in output pixels
	double ox = 0, oy = 0, turn = 0, cs = 1, sn = 0, scale = 1;
};

/// body over the given background at (x, y): magenta is skipped, white becomes team.
void Composite(Image& dst, const Image& body, int x, int y, Rgb team);
/// Darkens dst by f where shadow is black, less where it is grey, not where magenta.
void DarkenBy(Image& dst, const Image& shadow, int x, int y, double f);
