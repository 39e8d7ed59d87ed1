#include "palette.h"

#include <algorithm>
#include <array>

namespace {

/// A colour as 0xRRGGBB, so colours sort and compare as integers.
uint32_t Pack(Rgb c) {
	return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

Rgb Unpack(uint32_t v) {
	return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

/// Channel ch (0 red, 1 green, 2 blue) of a packed colour.
int Channel(uint32_t v, int ch) {
	return int(v >> (16 - 8 * ch)) & 0xFF;
}

struct Entry {
	uint32_t colour = 0;
	uint64_t count = 0;
	int index = 0; ///< palette slot the colour maps to
};

/// Every colour of the pictures once, sorted, with its pixel count.
std::vector<Entry> Histogram(const std::vector<const Image*>& pictures) {
	std::vector<uint32_t> all;
	for (const Image* img : pictures)
		for (const Rgb& p : img->pixels) all.push_back(Pack(p));
	std::sort(all.begin(), all.end());
	std::vector<Entry> out;
	for (size_t i = 0; i < all.size();) {
		size_t j = i;
		while (j < all.size() && all[j] == all[i]) ++j;
		out.push_back({all[i], uint64_t(j - i), 0});
		i = j;
	}
	return out;
}

struct Box {
	size_t begin = 0, end = 0;
};

/// The channel with the widest spread in a box, and that spread.
std::pair<int, int> WidestChannel(const std::vector<Entry>& colours, const Box& box) {
	std::pair<int, int> best{0, -1};
	for (int ch = 0; ch < 3; ++ch) {
		int lo = 255, hi = 0;
		for (size_t i = box.begin; i < box.end; ++i) {
			lo = std::min(lo, Channel(colours[i].colour, ch));
			hi = std::max(hi, Channel(colours[i].colour, ch));
		}
		if (hi - lo > best.second) best = {ch, hi - lo};
	}
	return best;
}

/// Splits the box at the pixel-weighted median of its widest channel.
std::pair<Box, Box> SplitBox(std::vector<Entry>& colours, const Box& box, int ch) {
	std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end), [ch](const Entry& a, const Entry& b) {
		const int ca = Channel(a.colour, ch), cb = Channel(b.colour, ch);
		return ca != cb ? ca < cb : a.colour < b.colour;
	});
	uint64_t total = 0;
	for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
	uint64_t sum = 0;
	size_t cut = box.begin + 1;
	for (size_t i = box.begin; i + 1 < box.end; ++i) {
		sum += colours[i].count;
		cut = i + 1;
		if (sum * 2 >= total) break;
	}
	return {{box.begin, cut}, {cut, box.end}};
}

/// Median cut of colours into at most n boxes.
std::vector<Box> MedianCut(std::vector<Entry>& colours, size_t n) {
	std::vector<Box> boxes;
	if (colours.empty() || n == 0) return boxes;
	boxes.push_back({0, colours.size()});
	while (boxes.size() < n) {
		size_t pick = boxes.size();
		std::pair<int, int> pick_ch{0, 0};
		for (size_t i = 0; i < boxes.size(); ++i) {
			if (boxes[i].end - boxes[i].begin < 2) continue;
			const auto ch = WidestChannel(colours, boxes[i]);
			if (pick == boxes.size() || ch.second > pick_ch.second) {
				pick = i;
				pick_ch = ch;
			}
		}
		if (pick == boxes.size()) break;
		const auto halves = SplitBox(colours, boxes[pick], pick_ch.first);
		boxes[pick] = halves.first;
		boxes.push_back(halves.second);
	}
	return boxes;
}

/// Pixel-weighted mean colour of a box.
Rgb BoxMean(const std::vector<Entry>& colours, const Box& box) {
	std::array<uint64_t, 3> sum{0, 0, 0};
	uint64_t total = 0;
	for (size_t i = box.begin; i < box.end; ++i) {
		for (int ch = 0; ch < 3; ++ch) sum[size_t(ch)] += uint64_t(Channel(colours[i].colour, ch)) * colours[i].count;
		total += colours[i].count;
	}
	Rgb c;
	c.r = uint8_t((sum[0] + total / 2) / total);
	c.g = uint8_t((sum[1] + total / 2) / total);
	c.b = uint8_t((sum[2] + total / 2) / total);
	return c;
}

/// Moves a reduced colour off a protected one, so an averaged colour never becomes
/// transparent or owner-coloured.
Rgb AvoidProtected(Rgb c, const std::vector<uint32_t>& protect) {
	while (std::binary_search(protect.begin(), protect.end(), Pack(c))) c.g = uint8_t(c.g < 128 ? c.g + 1 : c.g - 1);
	return c;
}

/// Assigns palette slots to a rich picture's colours; returns the palette.
std::vector<Rgb> ReduceColours(std::vector<Entry>& colours, const std::vector<Rgb>& exact, size_t max_colours) {
	std::vector<uint32_t> protect{Pack(kMagenta), Pack(kWhite), Pack(kBlack)};
	for (const Rgb& c : exact) protect.push_back(Pack(c));
	std::sort(protect.begin(), protect.end());
	protect.erase(std::unique(protect.begin(), protect.end()), protect.end());
	if (protect.size() > max_colours - 1) protect.resize(max_colours - 1);
	std::vector<Rgb> palette;
	for (uint32_t p : protect) palette.push_back(Unpack(p));
	// Protected colours go to their own slots; the rest are cut into the remaining ones.
	std::vector<Entry> rest;
	for (Entry& e : colours) {
		const auto it = std::lower_bound(protect.begin(), protect.end(), e.colour);
		if (it != protect.end() && *it == e.colour) e.index = int(it - protect.begin());
		else rest.push_back(e);
	}
	const std::vector<Box> boxes = MedianCut(rest, max_colours - palette.size());
	for (const Box& box : boxes) {
		const int slot = int(palette.size());
		palette.push_back(AvoidProtected(BoxMean(rest, box), protect));
		for (size_t i = box.begin; i < box.end; ++i) rest[i].index = slot;
	}
	std::sort(rest.begin(), rest.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });
	for (Entry& e : colours)
		if (!std::binary_search(protect.begin(), protect.end(), e.colour))
			e.index = std::lower_bound(rest.begin(), rest.end(), e, [](const Entry& a, const Entry& b) { return a.colour < b.colour; })->index;
	return palette;
}

/// Reorders the palette by use, most used first, so the common colours stay single-byte
/// literals in RLE data (indices below 192).
void SortByUse(std::vector<Rgb>& palette, std::vector<Entry>& colours) {
	std::vector<uint64_t> use(palette.size(), 0);
	for (const Entry& e : colours) use[size_t(e.index)] += e.count;
	std::vector<int> order(palette.size());
	for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
	std::sort(order.begin(), order.end(), [&](int a, int b) {
		if (use[size_t(a)] != use[size_t(b)]) return use[size_t(a)] > use[size_t(b)];
		return a < b;
	});
	std::vector<int> slot_of(palette.size());
	std::vector<Rgb> sorted(palette.size());
	for (size_t i = 0; i < order.size(); ++i) {
		slot_of[size_t(order[i])] = int(i);
		sorted[i] = palette[size_t(order[i])];
	}
	palette = sorted;
	for (Entry& e : colours) e.index = slot_of[size_t(e.index)];
}

}  // namespace

IndexedFrames Quantise(const std::vector<const Image*>& pictures, const std::vector<Rgb>& exact, int max_colours) {
	IndexedFrames out;
	const size_t limit = size_t(std::clamp(max_colours, 2, 256));
	std::vector<Entry> colours = Histogram(pictures);
	if (colours.size() <= limit) {
		for (size_t i = 0; i < colours.size(); ++i) {
			colours[i].index = int(i);
			out.palette.push_back(Unpack(colours[i].colour));
		}
	} else {
		out.palette = ReduceColours(colours, exact, limit);
	}
	if (out.palette.empty()) out.palette.push_back(kBlack);
	SortByUse(out.palette, colours);
	for (const Image* img : pictures) {
		std::vector<uint8_t> idx(img->pixels.size());
		for (size_t i = 0; i < idx.size(); ++i) {
			const Entry key{Pack(img->pixels[i]), 0, 0};
			idx[i] = uint8_t(std::lower_bound(colours.begin(), colours.end(), key, [](const Entry& a, const Entry& b) { return a.colour < b.colour; })->index);
		}
		out.frames.push_back(std::move(idx));
	}
	return out;
}
