// The PCX reader on pictures made here byte by byte: run-length cases, colours and the
// magenta key, the placeholder, decoding into a held surface, refused files, and every
// picture of the generated tree against a plain reference decoder.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds small PCX files in memory, writes them to disk and compares what the loaders return with
// colours worked out from the same indices. A typical picture goes from Pattern through Encode and
// PcxFile into a file, then through a loader, and Pixel is compared with PaletteColour. Refusals
// are judged by the returned surface and by the warning lines in orvs.log, so tests that count
// lines for each case restart the log first. Pictures held at 8 bits are also checked by blitting
// them beside their 32-bit twins and comparing the targets' bytes.
const int kMagentaIndex = 7;

/// Palette entry i is (i, 255 - i, i / 2), except one magenta entry.
Uint32 PaletteColour(int index) {
	// Without this exception entry 7 would be (7, 248, 3). No other entry comes out as 0xFF00FF:
	// the nearest, entry 255, is 0xFF007F.
	if (index == kMagentaIndex) return 0xFF00FF;
	// Red equals the index, so a wrongly decoded index shows up as a wrong colour. Index 200 gives
	// (200, 55, 100), which is 0xC83764.
	return Uint32(index) << 16 | Uint32(255 - index) << 8 | Uint32(index / 2);
}

std::string TestPalette() {
	std::string palette;
	for (int i = 0; i < 256; ++i) {
		const Uint32 c = PaletteColour(i);
		// Each cast keeps the low byte, so an entry is stored as red, green, blue and the whole
		// palette takes 768 bytes.
		palette += char(c >> 16), palette += char(c >> 8), palette += char(c);
	}
	return palette;
}

/// A PCX file: header with the given picture edges, the image data as given, the marker
/// byte (which the reader does not check, so it may also end the image data) and the
/// palette.
std::string PcxFile(int right, int bottom, const std::string& data, bool marker = true) {
	// The header starts as zeros, so the left and top edges stay 0 and the right and bottom edges
	// are the width and height less one.
	std::string header(128, '\0');
	header[0] = 0x0A, header[1] = 5, header[2] = 1, header[3] = 8, header[65] = 1;
	// Edges are stored low byte first: 299 becomes 0x2B, 0x01. A negative edge keeps its two's
	// complement bits, so -1 is stored as 0xFF, 0xFF and means a width of 0.
	header[8] = char(right), header[9] = char(right >> 8);
	header[10] = char(bottom), header[11] = char(bottom >> 8);
	// The palette comes last, so without the marker the image data runs directly into the palette
	// bytes.
	return header + data + (marker ? "\x0C" : "") + TestPalette();
}

/// The format's run-length encoding of row-major indices: runs end with their row, single
/// indices of 0xC0 or more are written as runs of one.
std::string Encode(int width, int height, const std::vector<Uint8>& indices) {
	std::string data;
	for (int y = 0; y < height; ++y) {
		const Uint8* row = indices.data() + size_t(y) * width;
		// The loop has no step of its own; x moves on by the length of the run just written.
		for (int x = 0; x < width;) {
			int n = 1;
			while (x + n < width && n < 63 && row[x + n] == row[x]) ++n;
			// A run byte holds its count in the low six bits, hence the limit of 63, written as
			// 0xFF. Four 3s become C4 03, a single 200 becomes C1 C8 and a single 5 stays 05. A
			// bare 200 would be read back as a run byte.
			if (n > 1 || row[x] >= 0xC0) data += char(0xC0 + n);
			data += char(row[x]);
			x += n;
		}
	}
	return data;
}

/// A picture whose index changes from pixel to pixel, with a magenta cross.
std::vector<Uint8> Pattern(int width, int height) {
	std::vector<Uint8> indices(size_t(width) * height);
	// Away from the cross, an index holds for up to three pixels and rises by 5 from row to row,
	// so both runs and row mix-ups are exercised: x 6, y 2 gives 2 + 10 = 12. A 1 by 1 picture is
	// all cross, so its one pixel is magenta.
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			indices[size_t(y) * width + x] = x == width / 2 || y == height / 2 ? kMagentaIndex : Uint8((x / 3 + 5 * y) % 256);
	return indices;
}

Uint32 Pixel(const SDL_Surface* surface, int x, int y) {
	// Rows are stepped by pitch, which may exceed the width in bytes. The read below takes four
	// bytes, so the surface must be 32-bit and x and y must lie inside it.
	const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
	return reinterpret_cast<const Uint32*>(row)[x];
}

/// The log's warning lines.
std::vector<std::string> Warnings() {
	std::vector<std::string> warnings;
	// Searching backwards from position 0 can match only at the start of a line, so a "(WW)"
	// further along does not count. The log's order is kept, which lets callers take warnings[0]
	// as the first one.
	for (const std::string& line : ReadLogLines("orvs.log"))
		if (line.rfind("(WW)", 0) == 0) warnings.push_back(line);
	return warnings;
}

/// Checks the placeholder of a missing or refused file.
void ExpectPlaceholder(SDL_Surface* surface, int depth) {
	// A failed ASSERT leaves just this helper and the calling test runs on, so callers still free
	// the surface afterwards.
	ASSERT_NE(nullptr, surface);
	EXPECT_EQ(100, surface->w);
	EXPECT_EQ(20, surface->h);
	EXPECT_EQ(depth, surface->format->BitsPerPixel);
	// With a key set, some of the placeholder could be skipped in a blit instead of showing black.
	EXPECT_EQ(0u, surface->flags & SDL_SRCCOLORKEY);
	const Uint8* pixels = static_cast<const Uint8*>(surface->pixels);
	// The range is pitch times height, so row padding must be zero too. At 8 bits this means index
	// 0 throughout.
	EXPECT_TRUE(std::all_of(pixels, pixels + surface->pitch * surface->h, [](Uint8 b) { return b == 0; }));
}

class PcxReaderTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		// The depth is global state and the missing-file test leaves it at 8, so it is set again
		// before each test. Setting it after the base set-up makes this value the one that stands.
		gSettings.ColourDepth = 32;
	}
};

TEST_F(PcxReaderTest, RunLengthCasesOfAFourByTwoPicture) {
	const struct {
		const char* name;
		// Data holding a zero byte is given with its length, because a string made from a plain
		// literal would end at that byte.
		std::string data;
		// The row-end case shows the rule for cut runs: after three 9s, the run C3 05 has room for
		// one pixel, and its other two are dropped, not carried into the next row. In the last
		// case C1 takes the marker byte 0x0C as its value, giving index 12.
		std::vector<Uint8> indices;
	} cases[] = {
		{"literals", "\x01\x02\x03\x04\x05\x06\x07\x08", {1, 2, 3, 4, 5, 6, 7, 8}},
		{"runs end exactly at the row end", "\xC4\x03\xC4\x04", {3, 3, 3, 3, 4, 4, 4, 4}},
		{"a run crossing the row end is cut there", std::string("\xC3\x09\xC3\x05\x01\x02\x03\x04", 8),
			{9, 9, 9, 5, 1, 2, 3, 4}},
		{"a run of length 0 consumes its value", std::string("\xC0\x05\x01\xC0\x00\xC3\x02\xC4\x06", 9),
			{1, 2, 2, 2, 6, 6, 6, 6}},
		{"a literal of 0xC0 or more is a run of one", "\xC1\xC8\xC1\xFF\xC2\xC0\xC4\x0B", {200, 255, 192, 192, 11, 11, 11, 11}},
		{"a 63-pixel run fills a short row", "\xFF\x0A\xFF\x0C", {10, 10, 10, 10, 12, 12, 12, 12}},
		{"the unchecked marker byte may end the data", "\x01\x02\x03\x04\x05\x06\x07\xC1", {1, 2, 3, 4, 5, 6, 7, 12}},
	};
	for (const auto& c : cases) {
		// Edges 3 and 1 make a picture of 4 by 2 pixels.
		WriteFile("gfx/rle.pcx", PcxFile(3, 1, c.data));
		// The file was written with a forward slash, so this also checks that a backslash path
		// finds it.
		SDL_Surface* surface = LoadPcx("gfx\\rle.pcx", true);
		ASSERT_NE(nullptr, surface) << c.name;
		ASSERT_EQ(4, surface->w) << c.name;
		ASSERT_EQ(2, surface->h) << c.name;
		for (int i = 0; i < 8; ++i)
			EXPECT_EQ(PaletteColour(c.indices[i]), Pixel(surface, i % 4, i / 4)) << c.name << ", pixel " << i;
		SDL_FreeSurface(surface);
	}
	// The log is not restarted between the cases, so this covers them all: odd but readable data
	// must load without a word.
	EXPECT_TRUE(Warnings().empty());
}

TEST_F(PcxReaderTest, RoundTripKeepsSizeColoursAndTheMagentaKey) {
	// The magenta middle row makes runs longer than one run byte can hold: 200 pixels are written
	// as 63, 63, 63 and 11, and 130 pixels as 63, 63 and 4.
	const struct { int width, height; bool software; } cases[] = {
		{64, 64, false}, {64, 64, true}, {1, 1, false}, {200, 3, true}, {130, 70, false},
	};
	for (const auto& c : cases) {
		const std::vector<Uint8> indices = Pattern(c.width, c.height);
		WriteFile("pic.pcx", PcxFile(c.width - 1, c.height - 1, Encode(c.width, c.height, indices)));
		SDL_Surface* surface = LoadPcx("pic.pcx", c.software);
		ASSERT_NE(nullptr, surface);
		ASSERT_EQ(c.width, surface->w);
		ASSERT_EQ(c.height, surface->h);
		EXPECT_EQ(32, surface->format->BitsPerPixel);
		EXPECT_EQ(0x00FF0000u, surface->format->Rmask);
		// Pattern puts index 7 into each picture, even the 1 by 1 one, so the key is expected in
		// all cases.
		EXPECT_NE(0u, surface->flags & SDL_SRCCOLORKEY);
		EXPECT_EQ(0xFF00FFu, surface->format->colorkey);
		SDL_Surface* red = SDL_CreateRGBSurface(SDL_SWSURFACE, c.width, c.height, 32, 0, 0, 0, 0);
		// Pure red is no entry of the test palette, so a red pixel after the blit can only be one
		// that the key left out.
		SDL_FillRect(red, nullptr, 0xFF0000);
		SDL_BlitSurface(surface, nullptr, red, nullptr);
		for (int y = 0; y < c.height; ++y)
			for (int x = 0; x < c.width; ++x) {
				const int index = indices[size_t(y) * c.width + x];
				// The loaded surface still holds magenta itself; the backdrop shows through only
				// in the blit. An index 7 pixel is therefore 0xFF00FF here and 0xFF0000 in the red
				// surface.
				ASSERT_EQ(PaletteColour(index), Pixel(surface, x, y)) << x << "," << y;
				ASSERT_EQ(index == kMagentaIndex ? 0xFF0000u : PaletteColour(index), Pixel(red, x, y)) << x << "," << y;
			}
		SDL_FreeSurface(red);
		SDL_FreeSurface(surface);
	}
}

TEST_F(PcxReaderTest, MissingFileGivesTheBlackPlaceholderAndOneWarning) {
	for (const int depth : {32, 16, 8}) {
		// Restarting for each depth makes the count below cover exactly the two loads of this
		// pass.
		LogRestart();
		gSettings.ColourDepth = depth;
		for (const bool software : {false, true}) {
			SDL_Surface* surface = LoadPcx("gfx\\missing.pcx", software);
			ExpectPlaceholder(surface, depth);
			SDL_FreeSurface(surface);
		}
		const std::vector<std::string> warnings = Warnings();
		// One warning for each of the two loads, software or not.
		ASSERT_EQ(2u, warnings.size());
		// The warning names the path with a forward slash although the call used a backslash.
		EXPECT_NE(std::string::npos, warnings[0].find("gfx/missing.pcx")) << warnings[0];
	}
}

TEST_F(PcxReaderTest, BadFilesAreRefusedWithOneWarning) {
	const std::string four_by_two = "\x01\x02\x03\x04\x05\x06\x07\x08";
	// A good file of 128 + 8 + 1 + 768 = 905 bytes, from which the short cases are cut. The third
	// case keeps 895 bytes, one fewer than header and palette need.
	const std::string whole = PcxFile(3, 1, four_by_two);
	// A picture of 20 by 10 in 1097 bytes. With 100 bytes cut off it still has room for a palette,
	// but the last 768 bytes now begin at 229, which leaves 101 of the 200 image bytes.
	const std::string bigger = PcxFile(19, 9, std::string(200, '\x01'));
	// The size cases pin down where the limit lies. Edges 32767 and 300 make 32768 by 301, or
	// 9,863,168 pixels, and get past the size check, so a long edge alone is no reason to refuse;
	// 32768 by 32768 is. Forty 0xC0 bytes are twenty empty runs, after which the marker gives a
	// single pixel of the eight needed.
	const struct {
		const char* name;
		std::string content;
		const char* reason;
	} cases[] = {
		{"empty file", "", "too short"},
		{"header only", whole.substr(0, 128), "too short"},
		{"shorter than header and palette", whole.substr(0, 128 + 767), "too short"},
		{"image data ends inside a row", PcxFile(3, 1, "\x01\x02\x03\x04\x05"), "ends before"},
		{"image data ends after a run byte", PcxFile(3, 1, "\x01\x02\x03\x04\x05\x06\x07\xC4", false), "ends before"},
		{"stale runs of length 0 to the end", PcxFile(3, 1, std::string(40, '\xC0')), "ends before"},
		{"file cut in the palette", bigger.substr(0, bigger.size() - 100), "ends before"},
		{"width 0", PcxFile(-1, 1, four_by_two), "out of range"},
		{"height 0", PcxFile(3, -1, four_by_two), "out of range"},
		{"negative width", PcxFile(-200, 1, four_by_two), "out of range"},
		{"negative height", PcxFile(3, -32768, four_by_two), "out of range"},
		{"huge picture", PcxFile(32767, 32767, four_by_two), "out of range"},
		{"wide picture from a small file", PcxFile(32767, 300, four_by_two), "ends before"},
		{"largest accepted size from a small file", PcxFile(4095, 4095, four_by_two), "ends before"},
	};
	for (const auto& c : cases) {
		// The warnings are checked by position below, so lines of the previous case must be gone.
		LogRestart();
		WriteFile("bad.pcx", c.content);
		SDL_Surface* surface = LoadPcx("bad.pcx", false);
		ExpectPlaceholder(surface, 32);
		SDL_FreeSurface(surface);
		// The 8-bit reader refuses the same files with the same line.
		surface = LoadPalettePcxIfPresent("bad.pcx");
		// A broken file gives the placeholder at 32 bits from this reader too; its null result is
		// for files that cannot be opened.
		ExpectPlaceholder(surface, 32);
		SDL_FreeSurface(surface);
		SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0, 0, 0, 0);
		// The fill colour makes any write to the target visible. A refused file must leave pixels
		// and key as they were.
		SDL_FillRect(target, nullptr, 0x123456);
		EXPECT_EQ(-1, LoadPcxInto("bad.pcx", target)) << c.name;
		EXPECT_EQ(0x123456u, Pixel(target, 7, 7)) << c.name;
		EXPECT_EQ(0u, target->flags & SDL_SRCCOLORKEY) << c.name;
		SDL_FreeSurface(target);
		const std::vector<std::string> warnings = Warnings();
		// Three loads, one line each. The first two are compared word for word further down; the
		// third is only counted.
		ASSERT_EQ(3u, warnings.size()) << c.name;
		EXPECT_NE(std::string::npos, warnings[0].find("Broken PCX file bad.pcx")) << warnings[0];
		EXPECT_NE(std::string::npos, warnings[0].find(c.reason)) << warnings[0];
		EXPECT_EQ(warnings[0], warnings[1]) << c.name;
	}
}

TEST_F(PcxReaderTest, FilesThatCannotBeReadAreNamedInTheirOwnWords) {
	std::filesystem::create_directories("gfx/folder.pcx");
	// Sparse files: the largest file taken and one byte more.
	const std::uintmax_t largest = 128 + 2 * std::uintmax_t(kPcxMaxPixels) + 768 + 4096;
	// The size limit allows two bytes for each pixel, which is what a picture made of runs of one
	// needs, such as C1 C8.
	WriteFile("largest.pcx", "");
	std::filesystem::resize_file("largest.pcx", largest);
	WriteFile("big.pcx", "");
	// One byte over the limit must be refused for its size, before any question of what the zeros
	// in it mean.
	std::filesystem::resize_file("big.pcx", largest + 1);
	// Whole warnings are compared, so the spelling counts: a missing file is named with forward
	// slashes, while a folder keeps the backslash of the call.
	const struct {
		const char* path;
		const char* warning;  // null: none
	} cases[] = {
		{"gfx\\missing.pcx", "Couldn't open gfx/missing.pcx"},
		{"gfx\\folder.pcx", "Couldn't open gfx\\folder.pcx: it is a folder"},
		{"", "SDL_RWFromFile(): No file or no mode specified"},
		{"big.pcx", "Broken PCX file big.pcx: file too large"},
		// All zeros: a picture of one black pixel.
		{"largest.pcx", nullptr},
		// No plain file: sized by seeking to its end.
		{"/dev/null", "Broken PCX file /dev/null: too short for its header and palette"},
	};
	// A file that holds less than its size tells: the system's own files of one page.
	for (const char* page : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
		std::error_code error;
		// The error_code form does not throw when the path is absent, so systems without these
		// files pass over them.
		if (!std::filesystem::is_regular_file(page, error)) continue;
		SCOPED_TRACE(page);
		LogRestart();
		// The surface is of no interest here, just the line that the load leaves in the log.
		SDL_FreeSurface(LoadPcx(page, false));
		const std::vector<std::string> warnings = Warnings();
		ASSERT_EQ(1u, warnings.size());
		EXPECT_EQ(std::string("(WW): Broken PCX file ") + page + ": read error", warnings[0]);
	}
	for (const auto& c : cases) {
		SCOPED_TRACE(c.path);
		LogRestart();
		// A case without a warning writes no log, so the last case's must not be read.
		std::filesystem::remove("orvs.log");
		SDL_Surface* surface = LoadPcx(c.path, false);
		ASSERT_NE(nullptr, surface);
		// The width tells the results apart: 100 is the placeholder, 1 is the picture read from
		// the zero-filled file, whose edges are both 0.
		EXPECT_EQ(c.warning ? 100 : 1, surface->w);
		SDL_FreeSurface(surface);
		const std::vector<std::string> warnings = Warnings();
		ASSERT_EQ(c.warning ? 1u : 0u, warnings.size());
		if (c.warning) {
			EXPECT_EQ(std::string("(WW): ") + c.warning, warnings[0]);
		}
	}
}

TEST_F(PcxReaderTest, IntoATargetShowsThePictureTopLeftOnBlack) {
	const struct {
		const char* name;
		int width, height;   // picture
		// pitch_extra is in bytes and is added to each row of the target. With 6, a row of 40
		// pixels takes 166 bytes, so rows do not even start on a multiple of four.
		int target_w, target_h, pitch_extra, depth;
	} cases[] = {
		{"menu background", 500, 300, 640, 480, 0, 32},
		{"exact fit", 64, 32, 64, 32, 0, 32},
		{"wider and higher than the target", 700, 500, 640, 480, 0, 32},
		{"rows longer than the picture", 30, 20, 40, 25, 12, 32},
		{"rows longer and clipped", 50, 30, 40, 25, 6, 32},
		{"16-bit target", 40, 20, 50, 30, 0, 16},
		{"24-bit target", 40, 20, 50, 30, 0, 24},
	};
	for (const auto& c : cases) {
		const std::vector<Uint8> indices = Pattern(c.width, c.height);
		WriteFile("into.pcx", PcxFile(c.width - 1, c.height - 1, Encode(c.width, c.height, indices)));
		// Rows of the caller's own memory, with a guard pattern past each row's pixels.
		const int bytes = c.depth / 8;
		const int pitch = c.target_w * bytes + c.pitch_extra;
		// Everything starts as 0xAB, including 64 bytes past the last row, so both missed pixels
		// and writes beyond the picture area can be seen.
		std::vector<Uint8> memory(size_t(pitch) * c.target_h + 64, 0xAB);
		// SDL neither copies nor owns this memory: the vector must outlive the surface, and
		// freeing the surface leaves it alone.
		SDL_Surface* target = SDL_CreateRGBSurfaceFrom(memory.data(), c.target_w, c.target_h, c.depth, pitch, 0, 0, 0, 0);
		ASSERT_NE(nullptr, target) << c.name;
		ASSERT_EQ(0, LoadPcxInto("into.pcx", target)) << c.name;
		EXPECT_NE(0u, target->flags & SDL_SRCCOLORKEY) << c.name;
		// The key must be magenta in the target's own format; on a 5-6-5 surface that is 0xF81F,
		// not 0xFF00FF.
		EXPECT_EQ(SDL_MapRGB(target->format, 255, 0, 255), target->format->colorkey) << c.name;
		for (int y = 0; y < c.target_h; ++y) {
			const Uint8* row = memory.data() + size_t(y) * pitch;
			for (int x = 0; x < c.target_w; ++x) {
				Uint32 value = 0;
				// Copying just the pixel's bytes works for 2, 3 and 4 bytes and for unaligned
				// rows. It fills the low end of value, so the comparison relies on a little-endian
				// machine.
				std::memcpy(&value, row + x * bytes, size_t(bytes));
				// Outside the picture the target must be black, so the loader has to clear the
				// 0xAB there as well. A picture larger than the target is clipped at the right and
				// bottom.
				Uint32 expected = 0;
				if (x < c.width && y < c.height) {
					const Uint32 rgb = PaletteColour(indices[size_t(y) * c.width + x]);
					expected = SDL_MapRGB(target->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
				}
				ASSERT_EQ(expected, value) << c.name << " at " << x << "," << y;
			}
			// Bytes between the last pixel and the pitch belong to the caller and must keep their
			// pattern.
			for (int b = c.target_w * bytes; b < pitch; ++b) ASSERT_EQ(0xAB, row[b]) << c.name << " row " << y;
		}
		for (size_t b = size_t(pitch) * c.target_h; b < memory.size(); ++b) ASSERT_EQ(0xAB, memory[b]) << c.name;
		SDL_FreeSurface(target);
	}
	EXPECT_TRUE(Warnings().empty());
}

TEST_F(PcxReaderTest, IntoANullTargetMakesAMenuSizedSurface) {
	WriteFile("gfx/main.pcx", PcxFile(9, 4, Encode(10, 5, Pattern(10, 5))));
	SDL_Surface* target = nullptr;
	EXPECT_EQ(-1, LoadPcxInto("gfx\\none.pcx", &target));
	// A failed load makes no surface, so the caller has nothing to free.
	EXPECT_EQ(nullptr, target);
	// A null surface cannot be filled in; a new one is made only when the address of the pointer
	// is passed.
	EXPECT_EQ(-1, LoadPcxInto("gfx\\main.pcx", target));
	// The cast picks the overload, since a bare nullptr would fit both pointer types.
	EXPECT_EQ(-1, LoadPcxInto("gfx\\main.pcx", static_cast<SDL_Surface**>(nullptr)));
	ASSERT_EQ(0, LoadPcxInto("gfx\\main.pcx", &target));
	ASSERT_NE(nullptr, target);
	EXPECT_EQ(640, target->w);
	EXPECT_EQ(480, target->h);
	EXPECT_EQ(32, target->format->BitsPerPixel);
	// Element 13 of a picture 10 wide is x 3, y 1, with index 1 + 5 = 6, away from the cross at
	// column 5 and row 2.
	EXPECT_EQ(PaletteColour(Pattern(10, 5)[13]), Pixel(target, 3, 1));
	// The first pixel right of the picture, followed by the far corner: the rest of the
	// screen-sized surface is black.
	EXPECT_EQ(0u, Pixel(target, 10, 0));
	EXPECT_EQ(0u, Pixel(target, 639, 479));
	SDL_FreeSurface(target);
}

TEST_F(PcxReaderTest, IntoAMissingFileKeepsTheTarget) {
	SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	SDL_FillRect(target, nullptr, 0x00AA55);
	// Keeps the pointer so that the check after the call can tell whether the same surface is
	// still held.
	SDL_Surface* const held = target;
	EXPECT_EQ(-1, LoadPcxInto("gfx\\options.pcx", target));
	EXPECT_EQ(held, target);
	EXPECT_EQ(0x00AA55u, Pixel(target, 0, 0));
	EXPECT_EQ(0x00AA55u, Pixel(target, 639, 479));
	EXPECT_EQ(0u, target->flags & SDL_SRCCOLORKEY);
	EXPECT_EQ(1u, Warnings().size());
	SDL_FreeSurface(target);
}

/// Reference decoding, written as plainly as the format reads: header edges, runs cut at
/// the row end, palette at the end of the file.
std::vector<Uint32> ReferenceDecode(const std::string& file, int& width, int& height) {
	// The cast matters where char is signed: 0xC8 would otherwise turn negative and spoil
	// comparisons and shifts. There is no bounds check, so the file must hold at least a header
	// and a palette.
	const auto u8 = [&](size_t at) { return Uint8(file[at]); };
	// The edge is read as signed 16 bits: bytes 0x2B and 0x01 give 299, so the width is 300.
	width = Sint16(u8(8) | u8(9) << 8) + 1;
	height = Sint16(u8(10) | u8(11) << 8) + 1;
	std::vector<Uint32> pixels;
	size_t at = 128;
	const size_t palette = file.size() - 768;
	// Decoding stops where the palette begins, so a file with too little data returns fewer pixels
	// than width times height.
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width && at < palette;) {
			int count = 1;
			// With x at 3 in a row of 4, the byte 0xC3 gives min(3, 1) = 1 pixel. A byte of 0xC0
			// gives 0, yet its value byte is still consumed below.
			if (u8(at) >= 0xC0) count = std::min(u8(at++) - 0xC0, width - x);
			const Uint8 index = u8(at++);
			// This inner loop is what advances x; the row loop above has no step.
			for (int i = 0; i < count; ++i, ++x)
				pixels.push_back(Uint32(u8(palette + 3 * index)) << 16 | Uint32(u8(palette + 3 * index + 1)) << 8 |
					u8(palette + 3 * index + 2));
		}
	return pixels;
}

TEST_F(PcxReaderTest, EveryPictureOfTheGeneratedTreeMatchesTheReference) {
	const std::filesystem::path tree(ORV_TREE_DIR);
	std::vector<std::filesystem::path> files;
	// With an error_code a missing tree does not throw: the walk ends at once, the list stays
	// empty and the test is skipped.
	std::error_code error;
	for (auto it = std::filesystem::recursive_directory_iterator(tree, error);
	     !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
		if (it->is_regular_file() && it->path().extension() == ".pcx") files.push_back(it->path());
	if (files.empty()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	for (const std::filesystem::path& file : files) {
		int width = 0, height = 0;
		const std::vector<Uint32> expected = ReferenceDecode(ReadFile(file.string()), width, height);
		// Confirms that the reference itself reached the last pixel, which also keeps the indexing
		// below inside the vector.
		ASSERT_EQ(size_t(width) * height, expected.size()) << file;
		SDL_Surface* surface = LoadPcx(file.string(), false);
		ASSERT_NE(nullptr, surface) << file;
		ASSERT_EQ(width, surface->w) << file;
		ASSERT_EQ(height, surface->h) << file;
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				ASSERT_EQ(expected[size_t(y) * width + x], Pixel(surface, x, y)) << file << " at " << x << "," << y;
		SDL_FreeSurface(surface);
	}
	EXPECT_TRUE(Warnings().empty());
}

}  // namespace

namespace {

/// Every byte of the surface's rows that belongs to a pixel, row by row.
std::string PixelBytes(const SDL_Surface* surface) {
	std::string bytes;
	for (int y = 0; y < surface->h; ++y) {
		const char* row = static_cast<const char*>(surface->pixels) + size_t(y) * surface->pitch;
		// Padding after the last pixel of a row is left out, as its content has no meaning. A
		// 24-bit row of 5 pixels gives 15 bytes even if the pitch is 16.
		bytes.append(row, size_t(surface->w) * surface->format->BytesPerPixel);
	}
	return bytes;
}

TEST_F(PcxReaderTest, CopyPictureKeepsSizeFormatPixelsKeyAndAlpha) {
	const struct {
		// The odd widths leave padding at the lower depths: 5 pixels at 24 bits fill 15 bytes of
		// 16, and 9 pixels at 8 bits fill 9 of 12. A copy that confuses width and pitch would fail
		// there.
		int depth, width;
		bool key, alpha;
	} cases[] = {{32, 7, true, false}, {32, 5, true, true}, {24, 5, false, false}, {16, 3, true, false},
	             {8, 9, false, true}, {32, 1, false, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::to_string(c.depth) + " bits, " + std::to_string(c.width) + " wide");
		SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, c.width, 4, c.depth, 0, 0, 0, 0);
		ASSERT_NE(nullptr, picture);
		for (int y = 0; y < picture->h; ++y) {
			Uint8* row = static_cast<Uint8*>(picture->pixels) + size_t(y) * picture->pitch;
			// Neighbouring bytes and rows differ, so a shifted copy is noticed: y 1, i 2 gives 31
			// + 14 + 1 = 46.
			for (int i = 0; i < c.width * picture->format->BytesPerPixel; ++i) row[i] = Uint8(31 * y + 7 * i + 1);
		}
		if (c.key) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, 0x1234);
		if (c.alpha) SDL_SetAlpha(picture, SDL_SRCALPHA, 77);
		SDL_Surface* copy = CopyPicture(picture);
		ASSERT_NE(nullptr, copy);
		// The copy must own separate memory, since both surfaces are freed below.
		EXPECT_NE(copy->pixels, picture->pixels);
		EXPECT_EQ(copy->w, picture->w);
		EXPECT_EQ(copy->h, picture->h);
		EXPECT_EQ(copy->pitch, picture->pitch);
		EXPECT_EQ(copy->format->BitsPerPixel, picture->format->BitsPerPixel);
		// Just the key and alpha flags are compared; the copy may differ in others.
		EXPECT_EQ(copy->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA), picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA));
		EXPECT_EQ(copy->format->colorkey, picture->format->colorkey);
		EXPECT_EQ(copy->format->alpha, picture->format->alpha);
		EXPECT_EQ(PixelBytes(copy), PixelBytes(picture));
		// The copy takes part in blits and clipping as any surface of its size.
		EXPECT_EQ(copy->clip_rect.w, picture->w);
		EXPECT_EQ(copy->clip_rect.h, picture->h);
		SDL_FreeSurface(copy);
		SDL_FreeSurface(picture);
	}
	EXPECT_EQ(nullptr, CopyPicture(nullptr));
}

TEST_F(PcxReaderTest, NewPictureHasTheSizeAndClipOfItsFile) {
	const std::vector<Uint8> indices = Pattern(13, 6);
	WriteFile("p.pcx", PcxFile(12, 5, Encode(13, 6, indices)));
	// All three surfaces are loaded before the first pass begins, and each pass frees its own.
	for (SDL_Surface* surface : {LoadPcx("p.pcx", false), LoadPcx("p.pcx", true), LoadPcxIfPresent("p.pcx")}) {
		ASSERT_NE(nullptr, surface);
		EXPECT_EQ(13, surface->w);
		EXPECT_EQ(6, surface->h);
		EXPECT_EQ(13 * 4, surface->pitch);
		EXPECT_EQ(13, surface->clip_rect.w);
		EXPECT_EQ(6, surface->clip_rect.h);
		for (int y = 0; y < 6; ++y)
			for (int x = 0; x < 13; ++x) ASSERT_EQ(PaletteColour(indices[size_t(y) * 13 + x]), Pixel(surface, x, y));
		// A blit from it reaches its last pixel and no further.
		SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 10, 32, 0, 0, 0, 0);
		// With the key removed, the blit copies magenta pixels as well, so nothing but the
		// surface's size limits it.
		SDL_SetColorKey(surface, 0, 0);
		SDL_BlitSurface(surface, nullptr, target, nullptr);
		EXPECT_EQ(Pixel(surface, 12, 5), Pixel(target, 12, 5));
		// Column 13 is the first beyond the picture and must keep the zero of a new surface.
		EXPECT_EQ(0u, Pixel(target, 13, 5));
		SDL_FreeSurface(target);
		SDL_FreeSurface(surface);
	}
}

}  // namespace

namespace {

/// A palette as 0xRRGGBB values.
using Palette = std::vector<Uint32>;

/// TestPalette with the given entries changed.
Palette PaletteWith(const std::vector<std::pair<int, Uint32>>& changes) {
	Palette palette(256);
	for (int i = 0; i < 256; ++i) palette[size_t(i)] = PaletteColour(i);
	// Changes apply in order and replace the computed entries; an index must lie within 0 to 255.
	for (const auto& [index, colour] : changes) palette[size_t(index)] = colour;
	return palette;
}

/// PcxFile with its own palette.
std::string PcxFileWith(int width, int height, const std::vector<Uint8>& indices, const Palette& palette) {
	std::string file = PcxFile(width - 1, height - 1, Encode(width, height, indices));
	// The palette is the last 768 bytes of what PcxFile returns, so cutting those off leaves
	// header, data and marker ready for the new one.
	file.resize(file.size() - 768);
	for (const Uint32 c : palette) file += char(c >> 16), file += char(c >> 8), file += char(c);
	return file;
}

/// A target of the given size and depth filled with a colour no picture holds.
SDL_Surface* FilledTarget(int width, int height, int depth) {
	SDL_Surface* const target = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, 0, 0, 0, 0);
	// A failed creation is passed on as null, which BlitOnto returns in turn and
	// ExpectSameOnScreen asserts against.
	if (target) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0x12, 0x34, 0x56));
	return target;
}

/// How a picture is put on the screen buffer in the comparisons: whole or a part, keyed as
/// loaded or with the key taken off.
struct BlitCase {
	const char* name;
	bool part;
	bool keyed;
};
// The keyed cases must come first. Taking a key off also clears its value in the surface's format,
// and ExpectSameOnScreen reads the value from there when it sets the key again.
const BlitCase kBlitCases[] = {
	{"whole, keyed", false, true}, {"part, keyed", true, true},
	{"whole, no key", false, false}, {"part, no key", true, false},
};

/// Blits the picture as the case says onto a fresh target of the given depth.
SDL_Surface* BlitOnto(SDL_Surface* picture, const BlitCase& c, int depth) {
	// The target is larger than the picture, so a whole blit at (7, 3) leaves a margin on all four
	// sides where stray pixels would show.
	SDL_Surface* const target = FilledTarget(picture->w + 9, picture->h + 5, depth);
	if (!target) return nullptr;
	if (!c.keyed) SDL_SetColorKey(picture, 0, 0);
	// For a picture of 67 by 41 this is x 22, y 10, 34 wide and 21 high. The added 1 keeps the
	// part from being empty for a picture one pixel wide.
	SDL_Rect from = {Sint16(picture->w / 3), Sint16(picture->h / 4), Uint16(picture->w / 2 + 1), Uint16(picture->h / 2 + 1)};
	SDL_Rect to = {7, 3, 0, 0};
	SDL_BlitSurface(picture, c.part ? &from : nullptr, target, &to);
	return target;
}

/// Fails unless the 8-bit and the 32-bit picture put the same pixels on the screen in
/// every blit case, on 32-bit and on 16-bit targets. Both lose their key on the way.
void ExpectSameOnScreen(SDL_Surface* eight, SDL_Surface* full, const std::string& name) {
	ASSERT_NE(nullptr, eight) << name;
	ASSERT_NE(nullptr, full) << name;
	ASSERT_EQ(8, eight->format->BitsPerPixel) << name;
	ASSERT_EQ(32, full->format->BitsPerPixel) << name;
	ASSERT_EQ(full->w, eight->w) << name;
	ASSERT_EQ(full->h, eight->h) << name;
	// The flags are remembered because the unkeyed blits clear them. A picture loaded without a
	// key has 0 here and so stays unkeyed in the keyed cases too.
	const Uint32 eight_key = eight->flags & SDL_SRCCOLORKEY, full_key = full->flags & SDL_SRCCOLORKEY;
	for (const BlitCase& c : kBlitCases) {
		for (const int depth : {32, 16}) {
			if (c.keyed) {
				SDL_SetColorKey(eight, eight_key, eight->format->colorkey);
				SDL_SetColorKey(full, full_key, full->format->colorkey);
			}
			SDL_Surface* const from_eight = BlitOnto(eight, c, depth);
			SDL_Surface* const from_full = BlitOnto(full, c, depth);
			ASSERT_NE(nullptr, from_eight);
			ASSERT_NE(nullptr, from_full);
			const std::string a = PixelBytes(from_eight), b = PixelBytes(from_full);
			ASSERT_EQ(a.size(), b.size());
			// mismatch walks both strings by the first one's length, which the size check above
			// makes valid. If nothing differs the position equals that length.
			const size_t at = size_t(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
			// The message turns the byte position into a pixel: at 32 bits and 76 wide, byte 310
			// is pixel 77, shown as 1,1.
			EXPECT_EQ(a.size(), at) << name << ", " << c.name << ", " << depth << " bits: first differing byte "
			                        << at << " (pixel " << at / size_t(depth / 8) % size_t(from_full->w) << ","
			                        << at / size_t(depth / 8) / size_t(from_full->w) << ")";
			SDL_FreeSurface(from_eight);
			SDL_FreeSurface(from_full);
		}
	}
}

TEST_F(PcxReaderTest, EightBitPictureShowsAsTheTrueColourOne) {
	const struct {
		const char* name;
		Palette palette;
		// When several entries are magenta the lowest is expected as the key: with 0, 7 and 200 it
		// is 0. Near misses such as 0xFE00FF must not be keyed at all.
		int key;  // the index keyed, -1 for none
	} cases[] = {
		{"one magenta entry", PaletteWith({}), kMagentaIndex},
		{"magenta at three entries", PaletteWith({{200, 0xFF00FF}, {0, 0xFF00FF}}), 0},
		{"magenta only at the last entry", PaletteWith({{kMagentaIndex, 0x010203}, {255, 0xFF00FF}}), 255},
		{"no magenta, near ones and pure colours", PaletteWith({{kMagentaIndex, 0xFE00FF}, {8, 0xFF01FF},
		  {9, 0xFF00FE}, {10, 0xFF0000}, {11, 0x0000FF}, {12, 0xFFFFFF}, {13, 0}}), -1},
	};
	for (const auto& c : cases) {
		// Every index, each magenta entry among them, in runs and alone.
		std::vector<Uint8> indices = Pattern(67, 41);
		// Spreads all 256 indices over every seventh pixel; the highest position is 1785 of 2747,
		// so none of them wraps onto another.
		for (int i = 0; i < 256; ++i) indices[size_t(i) * 7 % indices.size()] = Uint8(i);
		// Puts thirty pixels of index 200 and thirty of index 0 side by side in row 5. In the
		// second case these are two magenta entries that must end up as one.
		for (int i = 0; i < 60; ++i) indices[size_t(67 * 5 + i)] = Uint8(i < 30 ? 200 : 0);
		WriteFile("pic.pcx", PcxFileWith(67, 41, indices, c.palette));
		SDL_Surface* const eight = LoadPalettePcxIfPresent("pic.pcx");
		SDL_Surface* const full = LoadPcx("pic.pcx", false);
		ASSERT_NE(nullptr, eight) << c.name;
		EXPECT_EQ(c.key >= 0, (eight->flags & SDL_SRCCOLORKEY) != 0) << c.name;
		if (c.key >= 0) {
			EXPECT_EQ(Uint32(c.key), eight->format->colorkey) << c.name;
		}
		// Only the keyed index may stand for magenta; every other pixel keeps its own index.
		for (int y = 0; y < 41; ++y)
			for (int x = 0; x < 67; ++x) {
				const Uint8 index = indices[size_t(y) * 67 + x];
				const Uint8 held = static_cast<const Uint8*>(eight->pixels)[size_t(y) * eight->pitch + x];
				// An 8-bit surface has a single key, so other magenta entries have to be held as
				// the keyed index: in the second case 7 and 200 become 0. Without that they would
				// be drawn as solid magenta.
				ASSERT_EQ(c.palette[index] == 0xFF00FF ? Uint8(c.key) : index, held) << c.name << " at " << x << "," << y;
			}
		// This comes after the checks on the key because it takes the key off both pictures.
		ExpectSameOnScreen(eight, full, c.name);
		SDL_FreeSurface(eight);
		SDL_FreeSurface(full);
	}
	EXPECT_TRUE(Warnings().empty());
}

TEST_F(PcxReaderTest, EightBitReaderGivesNullForAMissingFile) {
	// Null, not a placeholder, lets a caller tell a missing picture from a broken one.
	EXPECT_EQ(nullptr, LoadPalettePcxIfPresent("gfx\\missing.pcx"));
	const std::vector<std::string> warnings = Warnings();
	ASSERT_EQ(1u, warnings.size());
	EXPECT_NE(std::string::npos, warnings[0].find("gfx/missing.pcx")) << warnings[0];
	// Neither is a folder a picture.
	std::filesystem::create_directory("folder.pcx");
	EXPECT_EQ(nullptr, LoadPalettePcxIfPresent("folder.pcx"));
	// The log still holds the first warning, so the folder has added exactly one.
	EXPECT_EQ(2u, Warnings().size());
}

TEST_F(PcxReaderTest, EightBitPictureHasTheSizeAndRowsOfItsFile) {
	// Widths on both sides of a multiple of four, where the row padding changes.
	for (const int width : {1, 2, 3, 4, 5, 13, 64}) {
		const std::vector<Uint8> indices = Pattern(width, 6);
		WriteFile("p.pcx", PcxFile(width - 1, 5, Encode(width, 6, indices)));
		SDL_Surface* const surface = LoadPalettePcxIfPresent("p.pcx");
		ASSERT_NE(nullptr, surface);
		EXPECT_EQ(width, surface->w);
		EXPECT_EQ(6, surface->h);
		// Rows are rounded up to four bytes: 1 gives 4, 5 gives 8, 13 gives 16 and 64 stays 64.
		EXPECT_EQ((width + 3) / 4 * 4, surface->pitch);
		EXPECT_EQ(width, surface->clip_rect.w);
		EXPECT_EQ(6, surface->clip_rect.h);
		EXPECT_EQ(0u, surface->flags & SDL_HWSURFACE);
		for (int i = 0; i < 256; ++i) {
			const SDL_Color colour = surface->format->palette->colors[i];
			ASSERT_EQ(PaletteColour(i), Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b) << i;
		}
		for (int y = 0; y < 6; ++y)
			for (int x = 0; x < width; ++x)
				ASSERT_EQ(indices[size_t(y) * width + x], static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x]);
		SDL_FreeSurface(surface);
	}
}

/// The pictures of the generated tree held at 8 bits: the backgrounds of the graphics
/// folder and the unit portraits.
std::vector<std::filesystem::path> EightBitTreePictures(const std::filesystem::path& tree) {
	std::vector<std::filesystem::path> files;
	for (const char* name : {"build_screen", "fac_build_screen", "mine_manager", "storage", "storage_ground", "upgrade",
	                         "load_save_menu", "customgame_menu", "research", "transfer", "destruction"}) {
		// These names are added without looking for the files, so a missing background later fails
		// as a null surface instead of going unnoticed.
		files.push_back(tree / "gfx" / (std::string(name) + ".pcx"));
	}
	std::error_code error;
	for (auto it = std::filesystem::recursive_directory_iterator(tree, error);
	     !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
		const std::string name = it->path().filename().string();
		// Portraits are recognised by file name alone, in whatever folder of the tree they lie.
		if (it->is_regular_file() && (name == "info.pcx" || name == "store.pcx" || name == "video.pcx"))
			files.push_back(it->path());
	}
	return files;
}

TEST_F(PcxReaderTest, EveryEightBitPictureOfTheTreeShowsAsItsTrueColourOne) {
	const std::filesystem::path tree(ORV_TREE_DIR);
	if (!std::filesystem::is_directory(tree / "gfx")) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	const std::vector<std::filesystem::path> files = EightBitTreePictures(tree);
	// Eleven backgrounds and more than forty portraits are expected, so a walk that ends early
	// cannot pass as a success.
	EXPECT_GT(files.size(), 11u + 40u) << "the portraits of the tree";
	for (const std::filesystem::path& file : files) {
		SDL_Surface* const eight = LoadPalettePcxIfPresent(file.string());
		SDL_Surface* const full = LoadPcx(file.string(), false);
		ExpectSameOnScreen(eight, full, file.string());
		// Reached even if an assertion inside the helper failed, as that leaves the helper alone;
		// freeing null does nothing.
		SDL_FreeSurface(eight);
		SDL_FreeSurface(full);
	}
	EXPECT_TRUE(Warnings().empty());
}

}  // namespace
