// The bitmap fonts on synthetic font pictures written here: every glyph's ink spans known
// columns, so measuring, text sizes, drawing, the coloured small fonts, the ISO-8859
// overlays and the word wrap can be checked pixel by pixel. One test reads the generated
// tree's fonts.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/log.h"
#include "core/settings.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

enum PaletteIndex { INDEX_BACKGROUND = 0, INDEX_LETTER = 1, INDEX_OVERLAY = 2 };

const Uint32 kLetter = 0xF0D8B8;
const Uint32 kOverlayInk = 0x102030;
const std::string kErrorLine = "(EE): Textbox defined to small for text! Can not snip text correctly!";

/// Starts the log afresh, so that a part of a test that logs nothing reads an empty log.
void ClearLog() {
	std::filesystem::remove("orvs.log");
	LogRestart();
}

/// The four fonts: base picture name, picture size, and the row where its overlay begins.
struct FontFile {
	const char* name;
	int type;
	int width, height;
	int overlay_y;
};
const FontFile kFonts[] = {
	{"latin_normal", FONT_NORMAL, 256, 192, 120},
	{"latin_small", FONT_SMALL_WHITE, 128, 128, 80},
	{"latin_big", FONT_BIG, 256, 256, 160},
	{"latin_big_gold", FONT_BIG_GOLD, 256, 256, 160},
};

/// Codes up to the blank have no glyph; every other glyph's ink starts a little into its
/// cell and has a width that depends on the code and fits the cell.
bool HasInk(int code) {
	return code > ' ';
}
int InkLeft(int code) {
	return code % 3;
}
int InkWidth(int code, int cell_w) {
	return 1 + code % (cell_w - 3);
}

/// A PCX file of row-major palette indices over the fonts' three colours.
std::string FontPcxFile(int width, int height, const std::vector<Uint8>& indices) {
	return PcxFile(width, height, indices, {0xFF00FF, kLetter, kOverlayInk});
}

/// A font picture whose glyph c has one ink pixel in its first column (at row c % cell_h)
/// and one in its last (at another row), so both edges need a scan over every row.
/// Glyph rows from first_row on are drawn; an overlay uses ink_index and shifted widths.
std::vector<Uint8> FontPicture(int width, int height, int cell_h, int first_row, int shift, Uint8 ink_index) {
	std::vector<Uint8> indices(size_t(width) * height, INDEX_BACKGROUND);
	const int cw = width / 16, ch = cell_h;
	for (int code = first_row * 16; code < 256; ++code) {
		const int glyph = code + shift;
		if (!HasInk(code)) continue;
		const int x0 = (code % 16) * cw + InkLeft(glyph), y0 = (code / 16 - first_row) * ch;
		const int x1 = x0 + InkWidth(glyph, cw) - 1;
		indices[size_t(y0 + code % ch) * width + x0] = ink_index;
		indices[size_t(y0 + (code + 5) % ch) * width + x1] = ink_index;
	}
	return indices;
}

void WriteFont(const FontFile& font) {
	WriteFile(std::string("fonts/") + font.name + ".pcx", FontPcxFile(font.width, font.height, FontPicture(font.width, font.height, font.height / 16, 0, 0, INDEX_LETTER)));
}

/// The overlay of ISO-8859 part n: the six lower glyph rows, drawn with other widths.
void WriteOverlay(const FontFile& font, int part) {
	const int height = font.height - font.overlay_y;
	WriteFile(std::string("fonts/") + font.name + "_iso-8559-" + std::to_string(part) + ".pcx",
	          FontPcxFile(font.width, height, FontPicture(font.width, height, font.height / 16, 10, 1, INDEX_OVERLAY)));
}

/// The pixels a drawing leaves on a black 320 x 200 target.
template <typename Draw>
std::vector<Uint32> Render(Draw draw) {
	SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 200, 32, 0, 0, 0, 0);
	SDL_FillRect(target, nullptr, 0);
	draw(target);
	std::vector<Uint32> pixels;
	for (int y = 0; y < target->h; ++y) {
		const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
		pixels.insert(pixels.end(), row, row + target->w);
	}
	SDL_FreeSurface(target);
	return pixels;
}

class FontSetTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		gSettings.fonts_path = "fonts";
		gSettings.ColourDepth = 32;
		gSettings.Language = "ENG";
		for (const FontFile& font : kFonts) WriteFont(font);
	}

	/// The ink width of a character as the small fonts draw it (in capitals).
	static int SmallWidth(char c) {
		return InkWidth(c >= 'a' && c <= 'z' ? c - 32 : c, 8);
	}
	static int NormalWidth(unsigned char c) {
		return InkWidth(c, 16);
	}
	/// What drawing the lines one cell apart from (x, y) gives.
	static std::vector<Uint32> RenderLines(FontSet& fonts, int x, int y, const std::vector<std::string>& lines) {
		return Render([&](SDL_Surface* target) {
			for (size_t i = 0; i < lines.size(); ++i) fonts.ShowText(x, y + int(i) * 12, lines[i], FONT_NORMAL, target);
		});
	}
};

TEST_F(FontSetTest, LanguageCodesGiveNumberAndPart) {
	const struct {
		const char* code;
		int number;
		int part;
	} cases[] = {
		{"rus", 41, 5}, {"RUS", 41, 5}, {"Rus", 41, 5}, {"xyz", 0, 1}, {"", 0, 1}, {"ENG", 0, 1}, {"ger", 1, 1},
		{"SPA", 19, 1}, {"hrv", 20, 2}, {"HUN", 30, 2}, {"epo", 31, 3}, {"TUR", 34, 3}, {"est", 35, 4},
		{"LIT", 37, 4}, {"bul", 38, 5}, {"UKR", 44, 5}, {"rusx", 0, 1},
	};
	for (const auto& c : cases) {
		gSettings.Language = c.code;
		FontSet fonts;
		EXPECT_EQ(c.number, fonts.GetLanguageNumber()) << c.code;
		EXPECT_EQ(c.part, fonts.GetCharsetPart(c.number)) << c.code;
	}
	FontSet fonts;
	for (const int number : {-1, 45, 1000}) EXPECT_EQ(1, fonts.GetCharsetPart(number)) << number;
}

TEST_F(FontSetTest, ConstructionLogsTheCharsetAndLoadsItsOverlay) {
	gSettings.Language = "rus";
	gSettings.EnableDebug = true;
	WriteOverlay(kFonts[0], 5);
	FontSet fonts;
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(DD): Languagecode rus set to 41. Loading charset iso-8559-5", log[0]);
	fonts.SetFontType(FONT_NORMAL);
	// Rows 10..15 come from the overlay, with its widths; rows above keep the base glyphs.
	EXPECT_EQ(NormalWidth(0xE9 + 1), fonts.CurrentGlyphs().rects[0xE9].w);
	EXPECT_EQ(NormalWidth(0xA0 + 1), fonts.CurrentGlyphs().rects[0xA0].w);
	EXPECT_EQ(NormalWidth('a'), fonts.CurrentGlyphs().rects[int('a')].w);
	// A missing overlay only leaves a warning: the small font keeps its base glyphs.
	fonts.SetFontType(FONT_SMALL_WHITE);
	EXPECT_EQ(InkWidth(0xE9, 8), fonts.CurrentGlyphs().rects[0xE9].w);
	int overlay_warnings = 0;
	for (const std::string& line : log) overlay_warnings += line.rfind("(WW): ", 0) == 0 && line.find("iso-8559-5") != std::string::npos;
	EXPECT_EQ(3, overlay_warnings);
}

TEST_F(FontSetTest, OverlayReplacesItsRowsWhole) {
	WriteOverlay(kFonts[0], 1);
	FontSet fonts;
	std::string upper_half;
	for (int code = 0xA0; code < 0x100; ++code) upper_half += char(code) + std::string(code % 16 == 15 ? "\n" : "");
	const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { fonts.ShowText(0, 0, upper_half, FONT_NORMAL, target); });
	// Only the overlay's ink reaches the target: the base glyphs under it are gone.
	for (const Uint32 pixel : drawn) EXPECT_TRUE(pixel == 0 || pixel == kOverlayInk) << std::hex << pixel;
	EXPECT_NE(std::count(drawn.begin(), drawn.end(), kOverlayInk), 0);
}

TEST_F(FontSetTest, GlyphsSpanTheirInkAndEmptyCellsTheWholeCell) {
	FontSet fonts;
	for (const FontFile& font : kFonts) {
		fonts.SetFontType(font.type);
		const int cw = font.width / 16, ch = font.height / 16;
		for (int code = 0; code < 256; ++code) {
			const SDL_Rect& glyph = fonts.CurrentGlyphs().rects[code];
			const int cell_x = (code % 16) * cw;
			const bool ink = HasInk(code);
			EXPECT_EQ(ink ? cell_x + InkLeft(code) : cell_x, glyph.x) << font.name << " " << code;
			EXPECT_EQ(ink ? InkWidth(code, cw) : cw, glyph.w) << font.name << " " << code;
			EXPECT_EQ((code / 16) * ch, glyph.y) << font.name << " " << code;
			EXPECT_EQ(ch, glyph.h) << font.name << " " << code;
		}
	}
}

TEST_F(FontSetTest, NullSurfaceIsLoggedAndKeepsTheTable) {
	FontSet fonts;
	fonts.SetFontType(FONT_BIG);
	ClearLog();
	fonts.BuildGlyphTable(nullptr);
	EXPECT_EQ(std::vector<std::string>{"(EE): Got NULL surface for font"}, ReadLogLines("orvs.log"));
	EXPECT_EQ(InkWidth('a', 16), fonts.CurrentGlyphs().rects[int('a')].w);
}

TEST_F(FontSetTest, FontHeightsAreTheCellHeights) {
	FontSet fonts;
	const int heights[][2] = {{FONT_NORMAL, 12}, {FONT_BIG, 16}, {FONT_BIG_GOLD, 16}, {FONT_SMALL_WHITE, 8},
	                          {FONT_SMALL_RED, 8}, {FONT_SMALL_GREEN, 8}, {FONT_SMALL_YELLOW, 8}, {7, 12}, {-5, 12}};
	for (const auto& h : heights) EXPECT_EQ(h[1], fonts.GetFontHeight(h[0])) << h[0];
}

TEST_F(FontSetTest, TextSizes) {
	FontSet fonts;
	const struct {
		std::string text;
		int type;
		int width;
		int height;
	} cases[] = {
		{"abc", FONT_SMALL_WHITE, SmallWidth('A') + SmallWidth('B') + SmallWidth('C') + 3, 8},
		{"abc", FONT_SMALL_YELLOW, SmallWidth('A') + SmallWidth('B') + SmallWidth('C') + 3, 8},
		{"abc", FONT_NORMAL, NormalWidth('a') + NormalWidth('b') + NormalWidth('c'), 12},
		{"", FONT_NORMAL, 0, 12},
		{" ", FONT_NORMAL, 8, 12},
		{" ", FONT_BIG, 8, 16},
		{" ", FONT_SMALL_RED, 4, 8},
		{"a\nbc", FONT_NORMAL, NormalWidth('a') + NormalWidth('b') + NormalWidth('c'), 24},
		{"a\n\n", FONT_BIG, InkWidth('a', 16), 48},
		{"a\r", FONT_NORMAL, NormalWidth('a'), 12},
		{std::string("a\0b", 3), FONT_NORMAL, NormalWidth('a'), 12},
		{"\xE9\xFF", FONT_NORMAL, NormalWidth(0xE9) + NormalWidth(0xFF), 12},
		{"\xE9", FONT_SMALL_WHITE, InkWidth(0xE9, 8) + 1, 8},
		{"\x01", FONT_NORMAL, 16, 12},
	};
	for (const auto& c : cases) {
		const SDL_Rect size = fonts.GetTextSize(c.text, c.type);
		EXPECT_EQ(0, size.x) << c.text;
		EXPECT_EQ(0, size.y) << c.text;
		EXPECT_EQ(c.width, size.w) << c.text << " type " << c.type;
		EXPECT_EQ(c.height, size.h) << c.text << " type " << c.type;
		EXPECT_EQ(c.width, fonts.GetTextLen(c.text, c.type)) << c.text << " type " << c.type;
	}
}

TEST_F(FontSetTest, ShowTextPlacesGlyphsInTheirColours) {
	FontSet fonts;
	const Uint32 colours[][2] = {{FONT_NORMAL, kLetter}, {FONT_SMALL_WHITE, kLetter}, {FONT_SMALL_RED, 0xE60000},
	                             {FONT_SMALL_GREEN, 0x04AE04}, {FONT_SMALL_YELLOW, 0xDBDE00}};
	for (const auto& c : colours) {
		const int type = int(c[0]);
		const int cell_h = fonts.GetFontHeight(type);
		const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { fonts.ShowText(10, 5, "a a", type, target); });
		const int code = type == FONT_NORMAL ? 'a' : 'A';
		const int width = type == FONT_NORMAL ? NormalWidth('a') : SmallWidth('a');
		const int second = 10 + width + (type == FONT_NORMAL ? 8 : 5);  // glyph, spacing, blank
		std::vector<Uint32> expected(320 * 200, 0);
		for (const int x : {10, second}) {
			expected[size_t(5 + code % cell_h) * 320 + x] = c[1];
			expected[size_t(5 + (code + 5) % cell_h) * 320 + x + width - 1] = c[1];
		}
		EXPECT_EQ(expected, drawn) << "type " << type;
	}
}

TEST_F(FontSetTest, ColouredFontsWithoutAConfiguredDepth) {
	gSettings.ColourDepth = 0;
	FontSet fonts;
	const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { fonts.ShowText(0, 0, "a", FONT_SMALL_GREEN, target); });
	EXPECT_EQ(2, std::count(drawn.begin(), drawn.end(), 0x04AE04u));
}

TEST_F(FontSetTest, LineFeedReturnsToTheStartOneCellLower) {
	FontSet fonts;
	const std::vector<Uint32> both = Render([&](SDL_Surface* target) { fonts.ShowText(30, 40, "ab\ncd\r", FONT_BIG, target); });
	const std::vector<Uint32> apart = Render([&](SDL_Surface* target) {
		fonts.ShowText(30, 40, "ab", FONT_BIG, target);
		fonts.ShowText(30, 56, "cd", FONT_BIG, target);
	});
	EXPECT_EQ(apart, both);
}

TEST_F(FontSetTest, CenteredTextStartsHalfItsWidthLeft) {
	FontSet fonts;
	std::string text;  // a text 31 pixels wide
	for (int n = 0; n < 26 * 26 * 26 && text.empty(); ++n) {
		const std::string candidate = {char('a' + n % 26), char('a' + n / 26 % 26), char('a' + n / 676)};
		if (NormalWidth(candidate[0]) + NormalWidth(candidate[1]) + NormalWidth(candidate[2]) == 31) text = candidate;
	}
	ASSERT_EQ(31, fonts.GetTextLen(text, FONT_NORMAL));
	int result = -1;
	const std::vector<Uint32> centred = Render([&](SDL_Surface* target) { result = fonts.ShowTextCentered(100, 7, text, FONT_NORMAL, target); });
	EXPECT_EQ(0, result);
	EXPECT_EQ(Render([&](SDL_Surface* target) { fonts.ShowText(85, 7, text, FONT_NORMAL, target); }), centred);
	SDL_Rect at = {85, 7, 1, 1};
	EXPECT_EQ(Render([&](SDL_Surface* target) { fonts.ShowTextAtRect(at, text, FONT_NORMAL, target); }), centred);
}

TEST_F(FontSetTest, ParagraphsWrapAtBlanksAndCutWordsTooWide) {
	FontSet fonts;
	const struct {
		std::string text;
		std::string fits;  // the box is as wide as this text
		std::vector<std::string> lines;
		int errors;
	} cases[] = {
		{"one two three", "one two", {"one two", "three"}, 0},
		{"one two", "one two", {"one two"}, 0},
		{"aa aa aa aa aa", "aa aa", {"aa aa", "aa aa", "aa"}, 0},
		{"", "", {""}, 0},
		{"abcdefghij", "abc", {"abcd-", "efghij"}, 1},
		// Pieces too short to halve still lose a character per cut, so the wrap ends.
		{"ab", "", {"a-", "b"}, 1},
		{"abc", "", {"a-", "bc"}, 1},
		{"a", "", {"a-", ""}, 1},
		{"a b", "", {"a-", " -", "b"}, 2},
	};
	for (const auto& c : cases) {
		ClearLog();
		const SDL_Rect box = {20, 30, Uint16(fonts.GetTextLen(c.fits, FONT_NORMAL)), 5};
		int bottom = 0;
		const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { bottom = fonts.ShowParagraph(box, c.text, FONT_NORMAL, target); });
		EXPECT_EQ(RenderLines(fonts, 20, 30, c.lines), drawn) << c.text;
		EXPECT_EQ(30 + 12 * int(c.lines.size()), bottom) << c.text;
		EXPECT_EQ(std::vector<std::string>(size_t(c.errors), kErrorLine), ReadLogLines("orvs.log")) << c.text;
	}
}

TEST_F(FontSetTest, BlocksNormaliseLineBreaksAndBlanks) {
	FontSet fonts;
	const struct {
		std::string text;
		std::string fits;  // the box is as wide as this text
		std::vector<std::string> lines;
	} cases[] = {
		{"one\\ntwo  three", "two three", {"one", "two three"}},
		{"one\ntwo three", "two three", {"one", "two three"}},
		{"aa\\n\\nbb", "aa bb", {"aa", "", "bb"}},
		{"aa   aa\\n", "aa aa", {"aa aa", ""}},
		{"aa aa aa", "aa aa", {"aa aa", "aa"}},
		// A trailing blank that does not fit leaves an empty last line.
		{"aa  aa \\naa", "aa aa", {"aa aa", "", "aa"}},
		{"x\\", "x\\", {"x\\"}},
	};
	for (const auto& c : cases) {
		const SDL_Rect box = {5, 9, Uint16(fonts.GetTextLen(c.fits, FONT_NORMAL)), 1};
		const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { fonts.ShowTextAsBlock(box, c.text, FONT_NORMAL, target); });
		EXPECT_EQ(RenderLines(fonts, 5, 9, c.lines), drawn) << c.text;
	}
}

TEST_F(FontSetTest, MissingPicturesGivePlaceholdersThatStillDraw) {
	std::filesystem::remove_all("fonts");
	FontSet fonts;
	// The 100 x 20 placeholder: cells of 6 x 1, all empty, so every glyph is a whole cell.
	EXPECT_EQ(1, fonts.GetFontHeight(FONT_BIG));
	EXPECT_EQ(18, fonts.GetTextLen("abc", FONT_NORMAL));
	EXPECT_EQ(21, fonts.GetTextLen("abc", FONT_SMALL_RED));
	Render([&](SDL_Surface* target) {
		fonts.ShowTextAsBlock({0, 0, 10, 10}, std::string(300, 'w') + " \xFF\\n", FONT_SMALL_GREEN, target);
		fonts.ShowText(32000, 32000, "abc", FONT_NORMAL, target);
		fonts.ShowText(0, 0, "abc", FONT_NORMAL, nullptr);
	});
}

TEST_F(FontSetTest, OddPictureSizesMeasureAndDrawInBounds) {
	const int sizes[][2] = {{1, 1}, {8, 8}, {16, 16}, {17, 5}, {15, 300}, {300, 15}, {4000, 33}};
	std::string every_code;
	for (int code = 1; code < 256; ++code) every_code += char(code);
	for (const auto& size : sizes) {
		// Background only: every glyph is its whole cell, however small the cell.
		const std::string picture = FontPcxFile(size[0], size[1], std::vector<Uint8>(size_t(size[0]) * size[1], INDEX_BACKGROUND));
		for (const FontFile& font : kFonts) WriteFile(std::string("fonts/") + font.name + ".pcx", picture);
		WriteOverlay(kFonts[0], 1);
		FontSet fonts;
		for (const int type : {FONT_NORMAL, FONT_BIG, FONT_SMALL_RED}) {
			const int extra = type == FONT_SMALL_RED ? 1 : 0;
			EXPECT_EQ(size[1] / 16, fonts.GetFontHeight(type)) << size[0] << "x" << size[1];
			EXPECT_EQ(size[0] / 16 + extra, fonts.GetTextLen("\x01", type)) << size[0] << "x" << size[1];
			EXPECT_EQ(size[0] / 32, fonts.GetTextLen(" ", type)) << size[0] << "x" << size[1];
			Render([&](SDL_Surface* target) {
				fonts.ShowText(-3, -3, every_code, type, target);
				fonts.ShowTextAsBlock({300, 190, 2, 0}, every_code, type, target);
			});
		}
	}
}

TEST(FontSetTree, GeneratedFontsFitTheirCells) {
	const std::string tree = ORV_TREE_DIR;
	if (!std::filesystem::exists(tree + "/fonts/latin_normal.pcx")) GTEST_SKIP() << "no generated tree in " << tree;
	TempFolder folder;
	gSettings = Settings();
	gSettings.fonts_path = tree + "/fonts";
	gSettings.ColourDepth = 32;
	gSettings.Language = "ENG";
	LogRestart();
	FontSet fonts;
	for (const FontFile& font : kFonts) {
		EXPECT_EQ(font.height / 16, fonts.GetFontHeight(font.type)) << font.name;
		for (int code = '!'; code <= '~'; ++code) {
			const std::vector<Uint32> drawn = Render([&](SDL_Surface* target) { fonts.ShowText(0, 0, std::string(1, char(code)), font.type, target); });
			EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0u), std::ptrdiff_t(drawn.size())) << font.name << " has no ink for " << char(code);
		}
	}
	for (const std::string& line : ReadLogLines("orvs.log")) EXPECT_EQ(std::string::npos, line.find("(WW)")) << line;
	gSettings = Settings();
}

}  // namespace
