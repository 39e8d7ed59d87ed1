/*
 * Reads the tree's PCX files back, shrinks them and lays them out as captioned PNG pages.
 * WriteTreeContactSheet drives the chain: ReadFile and DecodePcx yield a picture, Thumbnail
 * reduces it, ComposeContactSheets places and draws the results, and WriteContactSheets stores the
 * pages. Layout is finished before any drawing, because a page's image can only be created once
 * its height is known. The PCX files have to be on disk before the chain starts.
 */
#include "interface/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "data_tree.h"
#include "interface/bitmap_font.h"
#include "interface/fonts.h"
#include "png_writer.h"

namespace {

constexpr int kSheetWidth = 2400;
constexpr int kThumbMaxW = 1100, kThumbMaxH = 260;

/// The first folder of a tree path; root files go to "(root)".
std::string FolderOf(const std::string& path) {
	const size_t slash = path.find('/');
	return slash == std::string::npos ? "(root)" : path.substr(0, slash);
}

/// The caption under a thumbnail: the path below its folder.
std::string Caption(const std::string& path) {
	const std::string folder = FolderOf(path);
	return folder == "(root)" ? path : path.substr(folder.size() + 1);
}

/// Decodes the 8-bit RLE PCX flavour the generator writes; an empty picture when the
/// bytes are not such a file. Only for the contact sheet: the game has its own reader.
Image DecodePcx(const std::vector<uint8_t>& d) {
	// The smallest accepted size is a 128-byte header, one byte before the palette and 768 palette
	// bytes.
	if (d.size() < 128 + 769 || d[0] != 0x0A || d[3] != 8) return {};
	const int w = (d[8] | d[9] << 8) + 1, h = (d[10] | d[11] << 8) + 1;
	if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return {};
	Image img(w, h);
	const size_t pal = d.size() - 768;
	size_t i = 128;
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w && i < pal;) {
			int n = 1, v = d[i++];
			// Codes from 0xC0 up carry a run length: 0xC5 0x07 is five pixels of index 7. Any run
			// left over at the row end is dropped, and pixels missing from short data stay black.
			if (v >= 0xC0) {
				n = v - 0xC0;
				if (i >= pal) break;
				v = d[i++];
			}
			for (; n > 0 && x < w; --n, ++x) img.Set(x, y, {d[pal + size_t(v) * 3], d[pal + size_t(v) * 3 + 1], d[pal + size_t(v) * 3 + 2]});
		}
	return img;
}

/// A whole file; empty when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& path) {
	std::vector<uint8_t> bytes;
	FILE* f = std::fopen(path.c_str(), "rb");
	if (!f) return bytes;
	uint8_t buf[65536];
	for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
	std::fclose(f);
	return bytes;
}

}  // namespace

Image Thumbnail(const Image& img) {
	// Rounded-up divisions give one whole shrink factor for both axes, at least 1 so nothing is
	// enlarged: 2400 x 600 needs 3 either way and becomes 800 x 200.
	const int f = std::max({1, (img.Width() + kThumbMaxW - 1) / kThumbMaxW, (img.Height() + kThumbMaxH - 1) / kThumbMaxH});
	Image out(std::max(1, img.Width() / f), std::max(1, img.Height() / f));
	for (int y = 0; y < out.Height(); ++y)
		for (int x = 0; x < out.Width(); ++x) {
			int r = 0, g = 0, b = 0;
			for (int dy = 0; dy < f; ++dy)
				for (int dx = 0; dx < f; ++dx) {
					Rgb p = img.Get(x * f + dx, y * f + dy);
					// Replaced before averaging, so magenta does not bleed into edge pixels. The
					// squares are 4 thumbnail pixels wide whatever f is.
					if (p == kMagenta) p = ((x / 4 + y / 4) % 2) ? Rgb{70, 70, 84} : Rgb{96, 96, 110};
					r += p.r;
					g += p.g;
					b += p.b;
				}
			const int n = f * f;
			out.Set(x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)});
		}
	return out;
}

std::vector<std::vector<uint8_t>> ComposeContactSheets(const std::vector<SheetItem>& items, const BitmapFont& font) {
	// Shelf packing, one section per folder in name order, each picture captioned; a new
	// page starts when a page grows past the height limit.
	std::map<std::string, std::vector<const SheetItem*>> groups;
	for (const SheetItem& s : items) groups[FolderOf(s.path)].push_back(&s);
	struct Place {
		const SheetItem* s;
		int x, y;
	};
	struct Page {
		std::vector<Place> places;
		std::vector<std::pair<std::string, int>> headings;
		int height = 0;
	};
	std::vector<Page> pages(1);
	const int caption = font.Height() + 2, gap = 10, limit = 8000;
	int y = gap;
	for (const auto& group : groups) {
		pages.back().headings.push_back({group.first, y});
		y += font.Height() + 8;
		int x = gap, shelf = 0;
		for (const SheetItem* s : group.second) {
			// The wider of picture and caption counts, so neighbouring captions do not overlap.
			const int w = std::max(s->thumb.Width(), font.TextWidth(Caption(s->path)));
			// The x > gap test lets an item too wide for the page stay on an empty shelf instead
			// of opening another.
			if (x + w > kSheetWidth - gap && x > gap) {
				x = gap;
				y += shelf + gap;
				shelf = 0;
				// Tested only when a shelf wraps, so no shelf is split between pages and a page
				// can run past the limit. The folder heading is repeated on the new page.
				if (y > limit) {
					pages.back().height = y;
					pages.emplace_back();
					y = gap;
					pages.back().headings.push_back({group.first, y});
					y += font.Height() + 8;
				}
			}
			pages.back().places.push_back({s, x, y});
			x += w + gap;
			shelf = std::max(shelf, s->thumb.Height() + caption);
		}
		y += shelf + gap * 3;
	}
	// Closes the last page; with no items there is still one page, 10 pixels high.
	pages.back().height = y;
	std::vector<std::vector<uint8_t>> out;
	for (const Page& page : pages) {
		Image sheet(kSheetWidth, page.height, {28, 30, 36});
		for (const auto& h : page.headings) {
			sheet.FillRect(0, h.second - 2, kSheetWidth, font.Height() + 4, {52, 58, 70});
			font.Draw(sheet, gap, h.second, h.first + "/");
		}
		for (const Place& p : page.places) {
			sheet.Blit(p.s->thumb, p.x, p.y);
			font.Draw(sheet, p.x, p.y + p.s->thumb.Height() + 2, Caption(p.s->path));
		}
		out.push_back(EncodePng(sheet));
	}
	return out;
}

bool WriteContactSheets(DataTree& tree, const std::string& base, const std::vector<SheetItem>& items, const BitmapFont& font) {
	const std::vector<std::vector<uint8_t>> pages = ComposeContactSheets(items, font);
	bool ok = true;
	// WriteBytes comes before ok in the expression, so later pages are still written after one
	// fails.
	for (size_t i = 0; i < pages.size(); ++i) ok = tree.WriteBytes(base + (i ? "_" + std::to_string(i + 1) : "") + ".png", pages[i]) && ok;
	return ok;
}

bool WriteTreeContactSheet(DataTree& tree) {
	std::vector<SheetItem> items;
	for (const std::string& rel : tree.Promised()) {
		// The length test comes first because rel.size() - 4 is unsigned and would wrap for
		// shorter names.
		if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".pcx") != 0) continue;
		const Image img = DecodePcx(ReadFile(tree.Root() + "/" + rel));
		// An undecodable picture is reported and left out, but the return value reflects only the
		// page writes.
		if (img.Width() == 0) {
			std::fprintf(stderr, "datagen: %s is not a readable PCX\n", rel.c_str());
			continue;
		}
		items.push_back({rel, Thumbnail(img)});
	}
	return WriteContactSheets(tree, "contact_sheet_all", items, CaptionFont());
}
