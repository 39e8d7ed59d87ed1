#include "interface/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "interface/noise.h"

namespace {

constexpr int kTile = 64;
constexpr int kSeaFrames = 8;

/// Puts the mean colour into the top-left pixel: the minimap takes a field's colour there.
Rgb MarkMean(Image& frame) {
	uint64_t r = 0, g = 0, b = 0, n = 0;
	for (const Rgb& p : frame.pixels)
		if (p != kMagenta) r += p.r, g += p.g, b += p.b, ++n;
	if (n == 0) return kMagenta;
	const Rgb mean{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)};
	if (frame.Get(0, 0) != kMagenta) frame.Set(0, 0, mean);
	return mean;
}

/// Grass: soft patches and fine blades, seamless over 64 pixels.
Rgb GrassAt(int x, int y, uint64_t seed, Rgb light, Rgb dark) {
	// The tile's broad patches are kept faint: they are what a player sees repeat.
	const double n = 0.5 + (TileFractal(x, y, 16, 4, seed, kTile) - 0.5) * 0.6;
	const double blades = ValueNoise(x * 1.0, y * 1.0, 2, seed + 9, 32);
	return Shade(Mix(dark, light, n), 0.9 + 0.2 * blades);
}

/// Meadow: lighter grass strewn with small flowers. Its green stays green when the fog
/// darkens it, so unseen meadow reads as shaded ground rather than as a yellow tint.
Rgb MeadowAt(int x, int y) {
	const Rgb c = GrassAt(x, y, 4003, {122, 166, 72}, {80, 126, 48});
	if (ValueNoise(x, y, 2, 4004, 32) <= 0.88) return c;
	const Rgb flowers[3] = {{226, 214, 110}, {212, 214, 198}, {176, 140, 196}};
	return Mix(c, flowers[std::min(2, int(LatticeValue(x / 2, y / 2, 4005) * 3))], 0.5);
}

/// Bare earth with pebbles.
Rgb DirtAt(int x, int y) {
	const double n = TileFractal(x, y, 16, 4, 4101, kTile);
	const double pebble = ValueNoise(x, y, 2, 4102, 32);
	Rgb c = Mix({96, 72, 48}, {140, 108, 74}, n);
	if (pebble > 0.85) c = {160, 146, 126};
	return c;
}

/// Rock lit from the upper left, so its ridges stand out.
Rgb RockAt(int x, int y) {
	const double n = 0.5 + (TileFractal(x, y, 32, 5, 4201, kTile) - 0.5) * 0.7;
	// Ridges: the slope of the noise lit from the upper left, fine enough not to form a
	// pattern that repeats with the tile.
	const double fine = TileFractal(x, y, 8, 3, 4202, kTile);
	const double e = TileFractal(x + 1, y + 1, 8, 3, 4202, kTile) - fine;
	return Shade(Mix({100, 96, 90}, {146, 142, 134}, n * 0.7 + fine * 0.3), 1.0 - e * 9);
}

/// Distance in pixels from (x, y) to the land of a coast shape.
double LandDistance(int bits, double x, double y) {
	double d = 1e9;
	if (bits & COAST_N) d = std::min(d, y);
	if (bits & COAST_S) d = std::min(d, kTile - y);
	if (bits & COAST_W) d = std::min(d, x);
	if (bits & COAST_E) d = std::min(d, kTile - x);
	if (bits & COAST_NE) d = std::min(d, std::hypot(kTile - x, y));
	if (bits & COAST_SE) d = std::min(d, std::hypot(kTile - x, kTile - y));
	if (bits & COAST_SW) d = std::min(d, std::hypot(x, kTile - y));
	if (bits & COAST_NW) d = std::min(d, std::hypot(x, y));
	return d;
}

/// How far (x, y) lies inside the tile: 0 on a band along its edges, rising to 1 a quarter
/// of the way in. A variant changes a tile only where this is above 0, so every variant of
/// a kind keeps the edges of the plain tile and any two meet without a seam.
double Inside(int x, int y) {
	const double d = std::min({x + 0.5, kTile - x - 0.5, y + 0.5, kTile - y - 0.5});
	const double t = std::clamp((d - 3.0) / 12.0, 0.0, 1.0);
	return t * t * (3 - 2 * t);
}

/// Variant v's own marks over a land colour: broad lighter and darker patches of its own,
/// and on the meadow and the bare earth more flowers or pebbles where its patches are light.
Rgb VariantAt(TerrainIndex kind, int variant, int x, int y, Rgb c) {
	const double in = Inside(x, y);
	if (variant == 0 || in <= 0) return c;
	const uint64_t seed = 4600 + uint64_t(kind) * 10 + uint64_t(variant);
	const double patch = (Fractal(x, y, 18, 3, seed) - 0.5) * 2 * in;
	c = Shade(c, 1.0 + 0.14 * patch);
	// Marks follow the patches, not the middle of the tile, so no stamp shows field by field.
	if (patch < 0.3 || ValueNoise(x, y, 2, seed + 5) <= 0.86) return c;
	if (kind == TERRAIN_MEADOW) return Mix(c, Rgb{226, 214, 110}, 0.5);
	if (kind == TERRAIN_DIRT) return Rgb{156, 142, 122};
	return c;
}

/// A strip of count animation frames drawn by frame(f, count).
Image Frames(int count, Image (*frame)(int, int)) {
	Image img(kTile * count, kTile);
	for (int f = 0; f < count; ++f) img.Blit(frame(f, count), f * kTile, 0);
	return img;
}

}  // namespace

Rgb SandAt(int x, int y) {
	const double n = TileFractal(x, y, 16, 4, 4301, kTile);
	const double ripple = 0.5 + 0.5 * std::sin((x + y * 0.5 + n * 20) * (2 * M_PI / 16));
	return Shade(Mix({196, 174, 120}, {226, 206, 150}, n), 0.94 + 0.08 * ripple);
}

Image SeaFrame(int f, int n) {
	Image img(kTile, kTile);
	const double a = 2 * M_PI * f / n;
	for (int y = 0; y < kTile; ++y)
		for (int x = 0; x < kTile; ++x) {
			// Two layers moving in circles: the animation loops after the last frame.
			const double w1 = TileFractal(x + 6 * std::cos(a), y + 6 * std::sin(a), 8, 3, 4401, kTile);
			const double w2 = TileFractal(x - 4 * std::sin(a), y + 4 * std::cos(a), 4, 2, 4402, kTile);
			const double w = w1 * 0.6 + w2 * 0.4;
			Rgb c = Mix({20, 62, 114}, {38, 98, 156}, w);
			// Small, faint glints: big bright crests would mark out every tile.
			if (w > 0.68) c = Mix(c, {120, 170, 214}, (w - 0.68) * 1.6);
			img.Set(x, y, c);
		}
	return img;
}

Image LandTile(TerrainIndex kind, int variant) {
	Image img(kTile, kTile);
	for (int y = 0; y < kTile; ++y)
		for (int x = 0; x < kTile; ++x) {
			Rgb c;
			switch (kind) {
			case TERRAIN_GRASS: c = GrassAt(x, y, 4001, {104, 150, 62}, {62, 104, 40}); break;
			case TERRAIN_GRASS_DARK: c = GrassAt(x, y, 4002, {78, 126, 52}, {44, 84, 34}); break;
			case TERRAIN_MEADOW: c = MeadowAt(x, y); break;
			case TERRAIN_DIRT: c = DirtAt(x, y); break;
			case TERRAIN_ROCK: c = RockAt(x, y); break;
			default: c = SandAt(x, y); break;
			}
			img.Set(x, y, VariantAt(kind, variant, x, y, c));
		}
	return img;
}

int LandVariantIndex(TerrainIndex kind, int variant) {
	if (variant <= 0 || kind == TERRAIN_SEA) return kind;
	return TERRAIN_FIXED_COUNT + (kind - 1) * (kLandVariants - 1) + (variant - 1);
}

Image CoastTile(int bits, bool water_key) {
	Image img(kTile, kTile, water_key ? kMagenta : Rgb{28, 76, 130});
	for (int y = 0; y < kTile; ++y)
		for (int x = 0; x < kTile; ++x) {
			const double d = LandDistance(bits, x + 0.5, y + 0.5);
			const double wobble = (TileFractal(x, y, 16, 3, 4501, kTile) - 0.5) * 10;
			const double beach = 14 + wobble;
			if (d < beach) img.Set(x, y, Shade(SandAt(x, y), d < beach - 5 ? 1.0 : 0.82));
			else if (d < beach + 3) img.Set(x, y, {224, 236, 240});
			else if (d < beach + 10) img.Set(x, y, Mix({70, 150, 170}, {40, 110, 150}, (d - beach - 3) / 7));
		}
	return img;
}

std::vector<TerrainKind> MakeTerrains(const std::vector<int>& coast_shapes) {
	std::vector<TerrainKind> kinds(TERRAIN_FIXED_COUNT);
	const char* const names[] = {"sea", "grass", "grass_dark", "meadow", "dirt", "sand", "rock"};
	for (int i = 0; i < TERRAIN_FIXED_COUNT; ++i) {
		TerrainKind& k = kinds[size_t(i)];
		k.name = names[i];
		if (i == TERRAIN_SEA) {
			k.water = true;
			k.picture = Frames(kSeaFrames, SeaFrame);
			Image first = k.picture.Crop(0, 0, kTile, kTile);
			k.mean = MarkMean(first);
			k.picture.Blit(first, 0, 0);
		} else {
			k.blocked = i == TERRAIN_ROCK;
			k.picture = LandTile(TerrainIndex(i));
			k.mean = MarkMean(k.picture);
		}
	}
	// The land variants, kind by kind, in the order LandVariantIndex counts them.
	for (int i = TERRAIN_GRASS; i < TERRAIN_FIXED_COUNT; ++i)
		for (int v = 1; v < kLandVariants; ++v) {
			TerrainKind k;
			k.name = kinds[size_t(i)].name + "_" + std::to_string(v + 1);
			k.blocked = kinds[size_t(i)].blocked;
			k.picture = LandTile(TerrainIndex(i), v);
			k.mean = MarkMean(k.picture);
			kinds.push_back(k);
		}
	for (const int bits : coast_shapes) {
		TerrainKind k;
		char name[16];
		std::snprintf(name, sizeof name, "coast_%02x", bits & 0xFF);
		k.name = name;
		k.coast = k.overlay = true;
		k.coast_bits = bits;
		k.picture = CoastTile(bits, true);
		k.mean = Mix(MarkMean(k.picture), kinds[TERRAIN_SEA].mean, 0.5);
		kinds.push_back(k);
	}
	return kinds;
}

std::string TerrainXml(const std::vector<TerrainKind>& kinds) {
	std::string s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Terrains>\n";
	for (const TerrainKind& k : kinds) {
		s += "\t<" + k.name + " file=\"" + k.name + ".pcx\"";
		if (k.water) s += " water=\"1\"";
		if (k.coast) s += " coast=\"1\"";
		if (k.blocked) s += " blocked=\"1\"";
		if (k.overlay) s += " overlay=\"1\"";
		s += " />\n";
	}
	return s + "</Terrains>\n";
}
