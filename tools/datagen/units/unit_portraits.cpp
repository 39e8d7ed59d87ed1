/*
 * Builds a backdrop from seeded random shapes, has the caller's painter draw the model on a
 * Sketch, and merges the two. Stage is the shared step: it darkens the backdrop by the shadow and
 * then lays the body over it. Portrait does this once and adds a bevel, while TurningFrames
 * repeats it over copies of one grid screen.
 */
#include "units/unit_portraits.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kTeam{58, 104, 184};

/// Grain: every pixel a little lighter or darker, so large areas do not look flat.
void Grain(Image& img, Rng& rng, double amount) {
	for (Rgb& c : img.pixels) c = Shade(c, 1.0 + rng.Range(-amount, amount));
}

/// Patches of colour around base, like soil and grass seen from above.
void Patches(Image& img, Rng& rng, Rgb base, int count, double spread) {
	for (int i = 0; i < count; ++i) {
		const double x = rng.Range(0, img.Width()), y = rng.Range(0, img.Height());
		const double r = rng.Range(8, 40);
		img.FillEllipse(x, y, r, r * rng.Range(0.5, 1.0), Shade(base, 1.0 + rng.Range(-spread, spread)));
	}
}

/// Grass and soil.
Image Land(int w, int h, Rng& rng) {
	const Rgb base{98, 112, 70};
	Image img(w, h, base);
	// The count follows the area, so density stays the same at any size: 128 x 128 gives 18
	// patches.
	Patches(img, rng, base, w * h / 900, 0.16);
	for (int i = 0; i < w * h / 4000; ++i)
		img.FillEllipse(rng.Range(0, w), rng.Range(0, h), rng.Range(6, 16), rng.Range(4, 10), Rgb{124, 106, 78});
	Grain(img, rng, 0.05);
	return img;
}

/// Water with small waves.
Image Sea(int w, int h, Rng& rng) {
	const Rgb base{34, 76, 114};
	Image img(w, h, base);
	Patches(img, rng, base, w * h / 900, 0.12);
	for (int i = 0; i < w * h / 300; ++i) {
		const double x = rng.Range(0, w), y = rng.Range(0, h), len = rng.Range(4, 12);
		img.DrawLine(x, y, x + len, y - len * 0.2, Rgb{74, 122, 160}, 1.0);
	}
	Grain(img, rng, 0.03);
	return img;
}

/// The ground far below, hazy, with clouds.
Image Air(int w, int h, Rng& rng) {
	Image img = Land(w, h, rng);
	for (Rgb& c : img.pixels) c = Mix(c, Rgb{196, 206, 216}, 0.4);
	for (int i = 0; i < 6; ++i) {
		const double x = rng.Range(0, w), y = rng.Range(0, h);
		for (int k = 0; k < 5; ++k)
			img.FillEllipse(x + rng.Range(-24, 24), y + rng.Range(-8, 8), rng.Range(12, 26), rng.Range(7, 13), Rgb{230, 234, 238});
	}
	return img;
}

/// A tiled hall floor with a hazard stripe.
Image Hangar(int w, int h, Rng& rng) {
	Image img(w, h, Rgb{112, 112, 106});
	for (int i = 0; i < 6; ++i)
		img.FillEllipse(rng.Range(0, w), rng.Range(0, h), rng.Range(4, 12), rng.Range(3, 8), Rgb{92, 90, 86});
	// Grain comes before the joints and the stripe, which therefore keep their even colours.
	Grain(img, rng, 0.04);
	for (int x = 0; x < w; x += 32) img.FillRect(x, 0, 1, h, Rgb{90, 90, 86});
	for (int y = 0; y < h; y += 32) img.FillRect(0, y, w, 1, Rgb{90, 90, 86});
	// Slanted bars 6 pixels wide with gaps of 6; starting left of the picture leaves no bare
	// corner at the left edge.
	for (int x = -h; x < w; x += 12) img.FillPolygon({{double(x), double(h - 6)}, {x + 6.0, double(h - 6)}, {x + 12.0, double(h)}, {x + 6.0, double(h)}}, Rgb{200, 164, 40});
	return img;
}

/// The dark gridded screen of the unit video.
Image Holo(int w, int h) {
	Image img(w, h, Rgb{16, 26, 32});
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x) {
			const double d = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
			// Brightness falls from 1.2 in the centre to 0.5 at the middle of the side edges; the
			// corners of a square picture would reach about 0.21 and are held at 0.4.
			img.Set(x, y, Shade(Rgb{26, 44, 54}, std::clamp(1.2 - d * 0.7, 0.4, 1.2)));
		}
	for (int x = 0; x < w; x += 16) img.FillRect(x, 0, 1, h, Rgb{34, 74, 84});
	for (int y = 0; y < h; y += 16) img.FillRect(0, y, w, 1, Rgb{34, 74, 84});
	return img;
}

/// The backdrop of kind bd.
Image BackdropImage(int w, int h, Backdrop bd, uint64_t seed) {
	Rng rng(seed);
	switch (bd) {
	case BD_SEA: return Sea(w, h, rng);
	case BD_AIR: return Air(w, h, rng);
	case BD_HANGAR: return Hangar(w, h, rng);
	// Draws no random numbers, so the seed has no effect on this backdrop.
	case BD_HOLO: return Holo(w, h);
	default: return Land(w, h, rng);
	}
}

/// A thin bevel so the picture reads as a plate in the dialogs.
void Bevel(Image& img) {
	const int w = img.Width(), h = img.Height();
	for (int x = 0; x < w; ++x) {
		img.Set(x, 0, Shade(img.Get(x, 0), 1.3));
		img.Set(x, h - 1, Shade(img.Get(x, h - 1), 0.5));
	}
	// The columns work on rows that are already bevelled, so corner pixels are shaded twice.
	for (int y = 0; y < h; ++y) {
		img.Set(0, y, Shade(img.Get(0, y), 1.3));
		img.Set(w - 1, y, Shade(img.Get(w - 1, y), 0.5));
	}
}

/// The model with its shadow over bg.
void Stage(Image& bg, const ModelPainter& paint, const Pose& pose, double phase, int ss) {
	Sketch s(bg.Width(), bg.Height(), ss);
	s.Place(pose.cx, pose.cy, pose.angle, pose.scale);
	paint(s, phase);
	// Lift is in model units: lift 10 at scale 2 moves the shadow 20 pixels right and down.
	const int off = int(std::lround(pose.lift * pose.scale));
	// The shadow also covers the model's own footprint, so it has to go down before the body or it
	// would darken the model.
	DarkenBy(bg, s.Shadow(0.6), off, off, 0.55);
	Composite(bg, s.Render(), 0, 0, kTeam);
}

}  // namespace

Image Portrait(int w, int h, Backdrop bd, uint64_t seed, const ModelPainter& paint, const Pose& pose) {
	Image bg = BackdropImage(w, h, bd, seed);
	Stage(bg, paint, pose, 0.0, 2);
	Bevel(bg);
	return bg;
}

std::vector<Image> TurningFrames(const ModelPainter& paint, double scale, double lift, int frames) {
	const Image bg = BackdropImage(128, 128, BD_HOLO, 0);
	std::vector<Image> out;
	for (int i = 0; i < frames; ++i) {
		Image f = bg;
		// Dividing by frames stops one step short of the full turn, so a loop does not show the
		// first view twice: 32 frames step by 11.25 degrees.
		const Pose pose{64, 64, 2 * kPi * i / frames, scale, lift};
		// The phase runs from 0 to 0.875 and restarts every 8 frames, so the animation loops
		// without a jump when frames is a multiple of 8.
		Stage(f, paint, pose, double(i % 8) / 8.0, 2);
		out.push_back(f);
	}
	return out;
}
