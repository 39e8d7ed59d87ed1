#include "interface/maps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "interface/map_gen.h"
#include "interface/output.h"
#include "interface/terrain.h"
#include "palette.h"
#include "rng.h"

namespace {

const MapPlan kPlans[] = {
	{"Islet", 16, 7001, 0.45, 1.2},
	{"Lagoon", 32, 7002, 0.55, 0.8},
	{"Greenhold", 64, 7003, 0.62, 0.4},
	{"Archipelago", 64, 7004, 0.38, 0.2},
	{"Dunes", 64, 7005, 0.75, 0.1},
	{"Highlands", 128, 7006, 0.68, 0.3},
	{"Continent", 128, 7007, 0.58, 0.9},
	{"Straits", 128, 7008, 0.5, 0.0},
	{"Pangaea", 256, 7009, 0.6, 0.7},
};
const char* const kWrlName = "Atoll.WRL";
constexpr int kWrlSize = 32;

/// Appends a little-endian int32.
void PutI32(std::vector<uint8_t>& out, int32_t v) {
	for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

/// Appends a little-endian 16-bit value.
void PutU16(std::vector<uint8_t>& out, int v) {
	out.push_back(uint8_t(v & 0xFF));
	out.push_back(uint8_t((v >> 8) & 0xFF));
}

/// Terrain index of a field within the kinds list (coast kinds by their shape, land by its
/// variant).
int KindOf(const MapField& f, const std::map<int, int>& coast_index) {
	return f.coast_bits ? coast_index.at(f.coast_bits) : LandVariantIndex(TerrainIndex(f.kind), f.variant);
}

/// The own format: magic, size, default terrain, the grid, then id/name pairs.
std::vector<uint8_t> OwnMap(int size, const std::vector<int>& grid, const std::vector<TerrainKind>& kinds) {
	static const char kMagic[] = "[Hvs O.R.V.-Map-File]";
	std::vector<uint8_t> out(kMagic, kMagic + std::strlen(kMagic));
	PutI32(out, size);
	PutI32(out, TERRAIN_SEA);
	std::vector<char> used(kinds.size(), 0);
	for (const int k : grid) {
		PutI32(out, k);
		used[size_t(k)] = 1;
	}
	for (size_t k = 0; k < kinds.size(); ++k)
		if (used[k]) {
			PutI32(out, int32_t(k));
			out.insert(out.end(), kinds[k].name.begin(), kinds[k].name.end());
			out.push_back(0);
		}
	return out;
}

/// The 112x112 preview the planet screen shows: the fields' colours, sampled or enlarged.
Image Preview(int size, const std::vector<int>& grid, const std::vector<TerrainKind>& kinds) {
	Image img(112, 112);
	for (int y = 0; y < 112; ++y)
		for (int x = 0; x < 112; ++x) {
			const int fx = x * size / 112, fy = y * size / 112;
			img.Set(x, y, kinds[size_t(grid[size_t(fy) * size_t(size) + size_t(fx)])].mean);
		}
	return img;
}

/// The tile map: grass in its variants, water run (animated), coast, rock, and an overlay
/// coast tile whose water pixels show the map's water through (palette indices 97..127).
std::vector<uint8_t> WrlMap() {
	enum { T_GRASS, T_GRASS2, T_WATER0, T_WATER1, T_WATER2, T_COAST, T_ROCK, T_REEF, T_GRASS_B, T_GRASS_C, T_COUNT };
	std::vector<Image> tiles = {LandTile(TERRAIN_GRASS), LandTile(TERRAIN_GRASS_DARK), SeaFrame(0, 3), SeaFrame(1, 3), SeaFrame(2, 3), CoastTile(COAST_N | COAST_W | COAST_NE | COAST_SW, false), LandTile(TERRAIN_ROCK), CoastTile(COAST_NW | COAST_SE, true), LandTile(TERRAIN_GRASS, 1), LandTile(TERRAIN_GRASS, 2)};
	const uint8_t types[T_COUNT] = {0, 0, 1, 1, 1, 2, 3, 2, 0, 0};
	const int grass[4] = {T_GRASS, T_GRASS_B, T_GRASS_C, T_GRASS2};
	// Indices 96..127 mean see-through in land tiles: the colours live in the other 224.
	Image reef_clear = tiles[T_REEF];
	for (Rgb& p : reef_clear.pixels)
		if (p == kMagenta) p = {0, 0, 1};
	std::vector<const Image*> all;
	for (int t = 0; t < T_COUNT; ++t) all.push_back(t == T_REEF ? &reef_clear : &tiles[size_t(t)]);
	IndexedFrames q = Quantise(all, {}, 224);
	q.palette.resize(224, kBlack);
	// Move every used index out of 96..127.
	std::vector<Rgb> palette(256, kMagenta);
	uint8_t remap[224];
	for (int i = 0; i < 224; ++i) {
		const int slot = i < 96 ? i : i + 32;
		remap[i] = uint8_t(slot);
		palette[size_t(slot)] = q.palette[size_t(i)];
	}
	std::vector<uint8_t> out{'W', 'R', 'L', '0', '1'};
	PutU16(out, kWrlSize);
	PutU16(out, kWrlSize);
	// Layout: sea all round, an island with a beach on its north-west and reefs.
	std::vector<int> grid(size_t(kWrlSize) * kWrlSize, T_WATER0);
	Rng rng(7100);
	for (int y = 0; y < kWrlSize; ++y)
		for (int x = 0; x < kWrlSize; ++x) {
			const double d = std::hypot(x - 15.5, y - 15.5);
			int t = d < 8 ? grass[rng.Below(4)] : d < 9.2 ? T_COAST : T_WATER0 + (x + y) % 3;
			if (d < 3) t = T_ROCK;
			if (d > 11 && d < 12.5 && rng.Below(4) == 0) t = T_REEF;
			grid[size_t(y) * kWrlSize + size_t(x)] = t;
		}
	// Minimap: one palette index per field, the tile's top-left colour.
	for (int y = kWrlSize - 1; y >= 0; --y)
		for (int x = 0; x < kWrlSize; ++x) {
			const int t = grid[size_t(y) * kWrlSize + size_t(x)];
			out.push_back(remap[q.frames[size_t(t == T_REEF ? T_WATER0 : t)][0]]);
		}
	for (int y = kWrlSize - 1; y >= 0; --y)
		for (int x = 0; x < kWrlSize; ++x) PutU16(out, grid[size_t(y) * kWrlSize + size_t(x)]);
	PutU16(out, T_COUNT);
	for (int t = 0; t < T_COUNT; ++t)
		for (int y = 63; y >= 0; --y)
			for (int x = 0; x < 64; ++x) {
				const bool clear = t == T_REEF && tiles[size_t(t)].Get(x, y) == kMagenta;
				out.push_back(clear ? 97 : remap[q.frames[size_t(t)][size_t(y) * 64 + size_t(x)]]);
			}
	for (const Rgb& c : palette) out.insert(out.end(), {c.r, c.g, c.b});
	out.insert(out.end(), types, types + T_COUNT);
	return out;
}

}  // namespace

bool WriteTerrainAndMaps(Output& out) {
	std::vector<std::vector<MapField>> fields;
	std::vector<int> shapes;
	for (const MapPlan& p : kPlans) {
		fields.push_back(GenerateFields(p));
		for (const MapField& f : fields.back())
			if (f.coast_bits) shapes.push_back(f.coast_bits);
	}
	std::sort(shapes.begin(), shapes.end());
	shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
	const std::vector<TerrainKind> kinds = MakeTerrains(shapes);
	std::map<int, int> coast_index;
	for (size_t k = 0; k < kinds.size(); ++k)
		if (kinds[k].coast) coast_index[kinds[k].coast_bits] = int(k);
	bool ok = out.Text("terrain/terrain.xml", TerrainXml(kinds));
	for (const TerrainKind& k : kinds) ok = out.Pcx("terrain/" + k.name + ".pcx", k.picture) && ok;
	std::string list = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<MapData>\n\t<MapList>\n";
	for (size_t m = 0; m < fields.size(); ++m) {
		const MapPlan& p = kPlans[m];
		std::vector<int> grid;
		for (const MapField& f : fields[m]) grid.push_back(KindOf(f, coast_index));
		ok = out.Bytes(std::string("maps/") + p.name + ".map", OwnMap(p.size, grid, kinds)) && ok;
		ok = out.Bmp(std::string("maps/") + p.name + ".bmp", Preview(p.size, grid, kinds)) && ok;
		list += std::string("\t\t<Map file=\"") + p.name + ".bmp\" />\n";
	}
	ok = out.Bytes(std::string("maps/") + kWrlName, WrlMap()) && ok;
	list += std::string("\t\t<Map file=\"") + kWrlName + "\" />\n\t</MapList>\n</MapData>\n";
	return out.Text("maps/maps.xml", list) && ok;
}
