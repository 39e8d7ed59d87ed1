// The interface pictures, effects and terrain: the generated tree loads whole; missing
// pictures fail the load as far as each one must; the HUD pieces land where they belong;
// the arrows, resource tints and darkened terrain hold the colours and keys the map view
// relies on.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics_loader.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/settings.h"
#include "core/startup.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// The see-through colour key. PictureColour gives it to palette index 0, so a zero index in a
// synthetic picture marks a pixel that a keyed blit skips.
const Uint32 kMagenta = 0xFF00FF;

/// The pixel at x, y of a 32-bit surface.
Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
	// SDL wants a surface locked while its pixels are read directly. The pitch counts bytes and
	// may include row padding, so a quarter of it is the step between rows of 32-bit pixels.
	// Nothing checks x and y, so the caller must keep them inside the surface.
	SDL_LockSurface(surface);
	const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
	SDL_UnlockSurface(surface);
	return value;
}

/// The RGB part of a pixel.
Uint32 Rgb(Uint32 pixel) {
	// Drops the top byte, whose content depends on the surface format, so that pixels compare
	// equal to plain 0xRRGGBB constants.
	return pixel & 0xFFFFFF;
}

// Compares whole lines, so the level prefix such as (EE) must be part of the argument and a
// fragment of a message is not found. The log file is read anew on each call.
bool LogHas(const std::string& line) {
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The colour of palette index i in PictureFile.
Uint32 PictureColour(int i) {
	// Index 3, for example, gives 0x0303FC. Red and green are equal in every entry but the first,
	// so no other index can come out as magenta and be keyed out by accident.
	return i == 0 ? kMagenta : Uint32(i) << 16 | Uint32(i) << 8 | Uint32(255 - i);
}

/// A 256-colour picture file whose pixel x, y has palette index pixel(x, y); palette entry
/// i is (i, i, 255 - i) but entry 0 is magenta.
template <typename PixelFunction>
std::string PictureFile(int width, int height, PixelFunction pixel) {
	// The indices go in row by row, top row first. Each is cut to eight bits, so a pixel function
	// has to stay within 0 to 255 or its value wraps round.
	std::vector<uint8_t> indices;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x) indices.push_back(uint8_t(pixel(x, y)));
	std::vector<uint32_t> palette(256);
	for (int i = 0; i < 256; ++i) palette[size_t(i)] = PictureColour(i);
	return PcxFile(width, height, indices, palette);
}


// The loaders take their settings from globals and leave their results in globals, so the fixture
// sets the starting values before each test and the tests then read gGraphics, gEffects or
// gTerrainTypes.
class GraphicsLoaderTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		gSettings.ColourDepth = 32;
		// The HUD frame and the dimming overlay are sized from these two values; tests that need
		// another frame change them before they load.
		gSettings.screen_width = 640;
		gSettings.screen_height = 480;
		gSettings.EnableDebug = true;
		// The loaders report a failure by changing this global, so it has to start as running or a
		// failure left by an earlier test would be read as this one's.
		gLoadStatus = LOAD_RUNNING;
	}

	/// Copies a folder of the generated tree into the working folder; false without a tree.
	static bool CopyTreeFolder(const std::string& name) {
		// Working on a copy lets a test delete or rewrite pictures without touching the generated
		// tree. A missing folder gives false, while a copy that fails throws.
		const std::filesystem::path source = std::filesystem::path(ORV_TREE_DIR) / name;
		if (!std::filesystem::is_directory(source)) return false;
		std::filesystem::copy(source, name, std::filesystem::copy_options::recursive);
		return true;
	}
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would run on. The do-while makes it a single statement.
#define REQUIRE_TREE_FOLDER(name)                                           \
	do {                                                                    \
		if (!CopyTreeFolder(name)) {                                        \
			GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;        \
		}                                                                   \
	} while (0)

TEST_F(GraphicsLoaderTest, TreeLoadsEveryPicture) {
	REQUIRE_TREE_FOLDER("gfx");
	ASSERT_EQ(LoadGraphics("gfx"), 1);
	EXPECT_EQ(gLoadStatus, LOAD_RUNNING);
	EXPECT_FALSE(LogHas("(EE): Missing GFX - your ORVS install seems to be incomplete!"));
	EXPECT_TRUE(LogHas("(DD): File loaded: gfx\\hand.pcx"));
	// A file listed twice in a row is read once; its second picture is a copy.
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	for (const char* twice : {"band_small.pcx", "big_beton.pcx", "activate_field.pcx"}) {
		EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("(DD): File loaded: gfx\\") + twice)) << twice;
	}
	EXPECT_NE(gGraphics.band_small, gGraphics.band_small_original);
	// Reads the members from hud onwards as one run of 56 surface pointers. It depends on their
	// being declared next to each other with hud first, so a change to the struct's order or types
	// has to be matched here.
	SDL_Surface* const* const first = &gGraphics.hud;
	for (int i = 0; i < 56; ++i) EXPECT_NE(first[i], nullptr) << "surface " << i;
	EXPECT_EQ(gGraphics.dialog2_path, "gfx\\dialog2.pcx");
	for (int i = 0; i < kPlayerColourCount; ++i) {
		EXPECT_NE(gColourSurfaces[i], nullptr);
		EXPECT_NE(gColourRasterSurfaces[i], nullptr);
	}
	SDL_Surface* const resources[] = {gResourceSurface, gResourceSurfaceZoomed, gResourceSurfaceGreen,
	                                  gResourceSurfaceGreenZoomed, gResourceSurfaceYellow, gResourceSurfaceYellowZoomed};
	for (SDL_Surface* surface : resources) EXPECT_NE(surface, nullptr);
	// Both sizes follow the 640 x 480 screen from SetUp. The alpha of 50 is on SDL's scale of 0 to
	// 255, so the overlay covers about a fifth of what lies under it.
	EXPECT_EQ(gGraphics.hud->w, 640);
	EXPECT_EQ(gGraphics.dim_overlay->h, 480);
	EXPECT_EQ(gGraphics.dim_overlay->format->alpha, 50);
	EXPECT_EQ(gGraphics.scratch->w, 128);
	EXPECT_EQ(gGraphics.scratch->format->colorkey, kMagenta);
	EXPECT_EQ(gGraphics.destruction_glas->format->alpha, 150);
}

TEST_F(GraphicsLoaderTest, OnlyTheBlittedBackgroundsAreHeldAtEightBits) {
	REQUIRE_TREE_FOLDER("gfx");
	// SetUp asks for a colour depth of 32, so a surface found at 8 bits below was deliberately
	// kept in its palette form and not converted to the configured depth.
	ASSERT_EQ(LoadGraphics("gfx"), 1);
	const struct {
		const char* name;
		SDL_Surface* surface;
		int depth;
	} cases[] = {
		{"build_screen", gGraphics.build_screen, 8}, {"fac_build_screen", gGraphics.fac_build_screen, 8},
		{"mine_manager", gGraphics.mine_manager, 8}, {"storage", gGraphics.storage, 8},
		{"storage_ground", gGraphics.storage_ground, 8}, {"upgrade", gGraphics.upgrade, 8},
		{"load_save_menu", gGraphics.load_save_menu, 8}, {"customgame_menu", gGraphics.customgame_menu, 8},
		{"research", gGraphics.research, 8}, {"transfer", gGraphics.transfer, 8},
		{"destruction", gGraphics.destruction, 8},
		// Drawn into, read pixel by pixel, rescaled or copied: these stay at 32 bits.
		{"dialog", gGraphics.dialog, 32}, {"object_menu", gGraphics.object_menu, 32},
		{"hud_stuff", gGraphics.hud_stuff, 32}, {"band_small", gGraphics.band_small, 32},
		{"band_small_original", gGraphics.band_small_original, 32}, {"big_beton", gGraphics.big_beton, 32},
		{"activate_field", gGraphics.activate_field, 32}, {"menu_buttons", gGraphics.menu_buttons, 32},
		{"hand", gGraphics.hand, 32}, {"hud", gGraphics.hud, 32}, {"res", gResourceSurface, 32},
	};
	for (const auto& c : cases) {
		// Stops the test at a null surface, because the next line reads its format.
		ASSERT_NE(nullptr, c.surface) << c.name;
		EXPECT_EQ(c.depth, c.surface->format->BitsPerPixel) << c.name;
		// An 8-bit picture is keyed only when its palette holds magenta (the reader's tests).
		if (c.depth == 32) {
			EXPECT_NE(0u, c.surface->flags & SDL_SRCCOLORKEY) << c.name;
		}
	}
}

// The expected result and status are separate because the two can disagree: without pf_3.pcx the
// load still returns 1 while the status becomes LOAD_FAILED.
struct MissingPictureCase {
	const char* file;
	int screen_height;
	int result;
	int status;
};

TEST_F(GraphicsLoaderTest, MissingPictureFailsAsFarAsItMust) {
	const MissingPictureCase cases[] = {
		{"pf_3.pcx", 480, 1, LOAD_FAILED},          // later pictures still load
		{"hand.pcx", 480, 0, LOAD_FAILED},          // required
		{"menu_stuff.pcx", 480, 0, LOAD_FAILED},    // the last required one
		{"hud_top.pcx", 480, 0, LOAD_FAILED},       // a HUD piece
		{"logo.pcx", 480, 1, LOAD_RUNNING},         // not part of a 480-line frame
		{"logo.pcx", 600, 0, LOAD_FAILED},          // part of a taller one
		{"cl_aqua.pcx", 480, 0, LOAD_FAILED},       // its dotted copy would read it
		{"destruction_glas.pcx", 480, 0, LOAD_FAILED},
		{"res.pcx", 480, 0, LOAD_FAILED},           // the tinted copies are sized from it
	};
	REQUIRE_TREE_FOLDER("gfx");
	// The tree is copied once for all cases. Each case takes one picture away, loads, and puts it
	// back, so exactly one file is missing at a time.
	for (const MissingPictureCase& c : cases) {
		SCOPED_TRACE(c.file);
		const std::string path = std::string("gfx/") + c.file;
		const std::string kept = ReadFile(path);
		std::filesystem::remove(path);
		gSettings.screen_height = c.screen_height;
		// Cleared for each case, since most cases leave LOAD_FAILED behind and the 480-line logo
		// case expects the status to stay running.
		gLoadStatus = LOAD_RUNNING;
		// These are EXPECT and not ASSERT so that a failing case still reaches the line that
		// restores its picture; otherwise the next cases would miss two files.
		EXPECT_EQ(LoadGraphics("gfx"), c.result);
		EXPECT_EQ(gLoadStatus, c.status);
		WriteFile(path, kept);
	}
}

TEST_F(GraphicsLoaderTest, MissingPictureLeavesNullAndError) {
	// A made-up non-null pointer, which is not followed here. It shows that the loader itself
	// writes the null and does not merely leave the variable alone.
	SDL_Surface* surface = reinterpret_cast<SDL_Surface*>(1);
	EXPECT_EQ(LoadGraphicToSurface(&surface, "gfx", "none.pcx"), 0);
	EXPECT_EQ(surface, nullptr);
	EXPECT_EQ(gLoadStatus, LOAD_FAILED);
	EXPECT_TRUE(LogHas("(EE): Missing GFX - your ORVS install seems to be incomplete!"));
}

/// Where a HUD piece lands on a frame of the given size.
struct PiecePlace {
	const char* file;
	int part_x, part_w, part_h;  // part_w 0: the whole picture
	int x, y;
};

// The order matters: the test takes a later entry to lie on top of an earlier one. On an 800 x 600
// frame the top right corner lands at x 782, the bottom right corner at 777, 576 and the logo at y
// 553.
std::vector<PiecePlace> HudPlaces(int w, int h) {
	return {
		{"hud_left.pcx", 0, 0, 0, 0, 0},
		{"hud_top.pcx", 0, 0, 0, 180, 0},
		{"hud_top.pcx", 1275, 18, 18, w - 18, 0},
		{"hud_right.pcx", 0, 0, 0, w - 12, 18},
		{"hud_bottom.pcx", 0, 0, 0, 180, h - 24},
		{"hud_bottom.pcx", 1275, 23, 24, w - 23, h - 24},
		{"hud_bottom.pcx", 1299, 16, 22, 164, h - 22},
		{"logo.pcx", 0, 0, 0, 9, h - 47},
	};
}

TEST_F(GraphicsLoaderTest, HudPiecesLandWhereTheyBelong) {
	REQUIRE_TREE_FOLDER("gfx");
	// A frame taller than 480 lines is needed, because the logo is not part of a 480-line one and
	// its entry in the list would find nothing.
	gSettings.screen_width = 800;
	gSettings.screen_height = 600;
	ASSERT_EQ(LoadGraphics("gfx"), 1);
	SDL_Surface* const hud = gGraphics.hud;
	EXPECT_EQ(hud->format->colorkey, kMagenta);
	const std::vector<PiecePlace> places = HudPlaces(hud->w, hud->h);
	std::vector<SDL_Surface*> pictures;
	std::vector<SDL_Rect> areas;
	for (const PiecePlace& p : places) {
		pictures.push_back(LoadPcx(std::string("gfx/") + p.file, true));
		ASSERT_NE(pictures.back(), nullptr);
		// A part_w of 0 stands for the whole picture, and part_h is then ignored as well.
		const int w = p.part_w ? p.part_w : pictures.back()->w, h = p.part_w ? p.part_h : pictures.back()->h;
		areas.push_back({Sint16(p.x), Sint16(p.y), Uint16(w), Uint16(h)});
	}
	for (size_t i = 0; i < places.size(); ++i) {
		SCOPED_TRACE(std::string(places[i].file) + " piece " + std::to_string(i));
		const SDL_Rect area = areas[i];
		// Every third pixel that no later piece covers and that the piece does not key out.
		int compared = 0;
		// The area is cut to the frame because a piece may run past it: hud_top.pcx holds a part
		// that ends at column 1293, so drawn whole from x 180 it goes far beyond a width of 800.
		for (int hy = area.y; hy < std::min(area.y + area.h, hud->h); hy += 3) {
			for (int hx = area.x; hx < std::min(area.x + area.w, hud->w); hx += 3) {
				const auto covers = [&](const SDL_Rect& r) {
					return hx >= r.x && hx < r.x + r.w && hy >= r.y && hy < r.y + r.h;
				};
				// Turns the frame position back into a picture position. For the top right corner
				// at x 782, frame column 785 is picture column 1275 + 3 = 1278. Parts start at the
				// picture's top row, so y needs no offset.
				const Uint32 source = Rgb(PixelAt(pictures[i], places[i].part_x + hx - area.x, hy - area.y));
				// The search starts one past this piece, so earlier pieces that lie underneath do
				// not excuse a pixel from the comparison.
				if (source == kMagenta || std::any_of(areas.begin() + long(i) + 1, areas.end(), covers)) continue;
				EXPECT_EQ(Rgb(PixelAt(hud, hx, hy)), source) << hx << "," << hy;
				++compared;
			}
		}
		// Without this a piece that is wholly covered or keyed out would pass with nothing
		// compared.
		EXPECT_GT(compared, 0);
	}
	for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}

struct ArrowIndexCase {
	int zoom;
	int index;
};

// The index is 64 minus the zoom, so the largest arrow comes first: zoom 64 is entry 0 and zoom 5
// is entry 59. A zoom outside 5 to 64 gives -1, which a caller must check before using it as an
// index.
TEST_F(GraphicsLoaderTest, ArrowEntryForZoom) {
	const ArrowIndexCase cases[] = {{64, 0}, {5, 59}, {32, 32}, {4, -1}, {65, -1}, {0, -1}};
	for (const ArrowIndexCase& c : cases) EXPECT_EQ(PathArrowIndex(c.zoom), c.index) << c.zoom;
}

TEST_F(GraphicsLoaderTest, ArrowsHaveSizeAndColourOfTheirEntry) {
	REQUIRE_TREE_FOLDER("gfx");
	ASSERT_EQ(LoadGraphics("gfx"), 1);
	// The first index of gPathArrows picks the colour: set 0 is green and set 1 is blue.
	const Uint32 colours[2] = {0x00FF00, 0x0000FF};
	for (int set = 0; set < 2; ++set) {
		for (int d = 0; d < kPathArrowDirections; ++d) {
			for (int i = 0; i < kPathArrowSizes; ++i) {
				SDL_Surface* const arrow = gPathArrows[set][d][i];
				ASSERT_NE(arrow, nullptr);
				// Entry i belongs to zoom 64 - i, the inverse of PathArrowIndex, so an arrow is
				// exactly as large as a map field at its zoom.
				EXPECT_EQ(arrow->w, 64 - i);
				EXPECT_EQ(arrow->h, 64 - i);
			}
			SDL_Surface* const big = gPathArrows[set][d][0];
			int inked = 0;
			for (int y = 0; y < big->h; ++y) {
				for (int x = 0; x < big->w; ++x) {
					const Uint32 pixel = Rgb(PixelAt(big, x, y));
					// A blended edge pixel would match neither colour and would show as a fringe
					// once magenta is keyed out.
					EXPECT_TRUE(pixel == kMagenta || pixel == colours[set]) << std::hex << pixel;
					inked += pixel != kMagenta;
				}
			}
			// The colour check alone would also pass for an arrow that is all magenta, so some ink
			// is required of the 4096 pixels.
			EXPECT_GT(inked, 50) << "set " << set << " direction " << d;
		}
	}
}

TEST_F(GraphicsLoaderTest, ResourceTintsShowWhereSymbolsAreWhite) {
	REQUIRE_TREE_FOLDER("gfx");
	ASSERT_EQ(LoadGraphics("gfx"), 1);
	EXPECT_EQ(gResourceSurfaceZoomed->format->colorkey, kMagenta);
	EXPECT_EQ(gResourceSurfaceGreen->format->colorkey, kMagenta);
	int white = 0;
	for (int y = 0; y < gResourceSurface->h; y += 3) {
		for (int x = 0; x < gResourceSurface->w; x += 3) {
			const Uint32 source = Rgb(PixelAt(gResourceSurface, x, y));
			// The never-matching key copied the picture whole.
			ASSERT_EQ(Rgb(PixelAt(gResourceSurfaceZoomed, x, y)), source);
			// White is the one colour the tint replaces. Other pixels, the magenta background
			// included, have to come through unchanged so that the tinted copies can still be
			// keyed.
			const bool is_white = source == 0xFFFFFF;
			white += is_white;
			EXPECT_EQ(Rgb(PixelAt(gResourceSurfaceGreen, x, y)), is_white ? 0x00FF00 : source);
			EXPECT_EQ(Rgb(PixelAt(gResourceSurfaceYellowZoomed, x, y)), is_white ? 0xFFFF00 : source);
		}
	}
	// Makes sure the sampled pixels included white ones, since otherwise the tint itself would
	// have gone untested.
	EXPECT_GT(white, 0);
}

class EffectsTest : public GraphicsLoaderTest {};

TEST_F(EffectsTest, TreeLoadsEveryEffectWithItsAlpha) {
	REQUIRE_TREE_FOLDER("fx");
	EXPECT_EQ(LoadEffects("fx"), 1);
	EXPECT_EQ(gLoadStatus, LOAD_RUNNING);
	// Walks EffectSet as 18 image pointers in a row from explo_small0, so the struct's members
	// must stay adjacent with that one first.
	EffectImage* const* const first = &gEffects.explo_small0;
	for (int i = 0; i < 18; ++i) {
		ASSERT_NE(first[i], nullptr) << i;
		// The two must be separate surfaces, so that rescaling the zoomed one leaves the source
		// intact for the next zoom.
		EXPECT_NE(first[i]->source, first[i]->zoomed);
	}
	// The flag and the value are checked apart because 255 occurs with both: corpse is opaque but
	// has SDL_SRCALPHA set, while hit has the same value without the flag.
	const struct {
		EffectImage* image;
		bool alpha;
		int value;
	} cases[] = {{gEffects.smoke, true, 100}, {gEffects.dark_smoke, true, 100}, {gEffects.tracks, true, 100},
	             {gEffects.corpse, true, 255}, {gEffects.absorb, true, 150}, {gEffects.hit, false, 255}};
	for (const auto& c : cases) {
		for (SDL_Surface* surface : {c.image->source, c.image->zoomed}) {
			EXPECT_EQ((surface->flags & SDL_SRCALPHA) != 0, c.alpha);
			EXPECT_EQ(surface->format->alpha, c.value);
		}
	}
	EXPECT_TRUE(LogHas("(DD): Effectalpha loaded: fx\\smoke.pcx"));
	EXPECT_TRUE(LogHas("(DD): Effect successful loaded: fx\\hit.pcx"));
}

TEST_F(EffectsTest, MissingEffectIsReportedAsFarAsItMatters) {
	const struct {
		const char* file;
		// A pointer to member and not an image pointer, because the image has to be looked up in
		// gEffects after each case's load.
		EffectImage* EffectSet::*member;
		int status;
		bool blank;  // an invisible stand-in instead of a null
	} cases[] = {
		{"smoke.pcx", &EffectSet::smoke, LOAD_RUNNING, true},  // see-through decoration: silent
		{"absorb.pcx", &EffectSet::absorb, LOAD_RUNNING, true},
		{"hit.pcx", &EffectSet::hit, LOAD_FAILED, false},      // fails the start-up, the step goes on
		{"explo_small0.pcx", &EffectSet::explo_small0, LOAD_FAILED, false},
	};
	REQUIRE_TREE_FOLDER("fx");
	for (const auto& c : cases) {
		SCOPED_TRACE(c.file);
		LogRestart();
		gLoadStatus = LOAD_RUNNING;
		const std::string path = std::string("fx/") + c.file;
		const std::string kept = ReadFile(path);
		std::filesystem::remove(path);
		// The return value is 1 in all four cases, so a missing effect that matters shows in
		// gLoadStatus and not here.
		EXPECT_EQ(LoadEffects("fx"), 1);
		WriteFile(path, kept);
		EXPECT_EQ(gLoadStatus, c.status);
		EXPECT_EQ(LogHas("(EE): Missing GFX - your ORVS install seems to be incomplete!"), !c.blank);
		// Another effect is present, so one missing file did not end the loading.
		EXPECT_NE(gEffects.rocket, nullptr);
		const EffectImage* const image = gEffects.*c.member;
		ASSERT_EQ(image != nullptr, c.blank);
		if (!image) continue;
		ASSERT_NE(image->zoomed, nullptr);
		EXPECT_EQ(image->zoomed->format->alpha, image->source->format->alpha);
		EXPECT_EQ(Rgb(PixelAt(image->zoomed, 10, 10)), image->zoomed->format->colorkey);
	}
}

TEST_F(EffectsTest, SingleEffectReaders) {
	// Each pixel's index is its column, so column 3 must come out as PictureColour(3), which is
	// 0x0303FC.
	WriteFile("fx/blob.pcx", PictureFile(8, 4, [](int x, int) { return x; }));
	EffectImage* image = nullptr;
	EXPECT_EQ(LoadEffectImageAlpha(&image, "fx", "none.pcx", 100), 0);
	EXPECT_EQ(image, nullptr);
	// The alpha reader leaves the status alone when the file is missing, whereas LoadEffectImage
	// at the end of this test sets it to LOAD_FAILED.
	EXPECT_EQ(gLoadStatus, LOAD_RUNNING);
	ASSERT_EQ(LoadEffectImageAlpha(&image, "fx", "blob.pcx", 77), 1);
	EXPECT_EQ(image->source->format->alpha, 77);
	EXPECT_EQ(image->zoomed->w, 8);
	EXPECT_EQ(Rgb(PixelAt(image->source, 3, 2)), PictureColour(3));
	// The caller owns the image and both surfaces. The surfaces go first, because their pointers
	// are held in the image.
	SDL_FreeSurface(image->source);
	SDL_FreeSurface(image->zoomed);
	delete image;
	image = nullptr;
	EXPECT_EQ(LoadEffectImage(&image, "fx", "none.pcx"), 0);
	EXPECT_EQ(gLoadStatus, LOAD_FAILED);
}

// LoadTerrain darkens its pictures with gGraphics.dim_overlay, which LoadGraphics otherwise makes.
// The fixture builds it by hand so that these tests need no interface pictures.
class TerrainTest : public GraphicsLoaderTest {
protected:
	void SetUp() override {
		GraphicsLoaderTest::SetUp();
		// An earlier test's LoadGraphics may have left an overlay here; SDL accepts a null as
		// well.
		SDL_FreeSurface(gGraphics.dim_overlay);
		gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
		SDL_FillRect(gGraphics.dim_overlay, nullptr, 0);
		// Black at alpha 50 leaves 205/255 of each colour channel, which is where the darkened
		// values expected below come from.
		SDL_SetAlpha(gGraphics.dim_overlay, SDL_SRCALPHA, 50);
		// Column 0 of every frame is see-through, the rest carries index x % 200 + 1.
		const auto picture = [](int x, int) { return x % 64 == 0 ? 0 : x % 200 + 1; };
		// A frame is 64 pixels wide, so the three files hold 4, 1 and 20 frames. The index for
		// column 1 is 2 and for column 205 it is 6.
		WriteFile("terrain/wide.pcx", PictureFile(256, 64, picture));
		WriteFile("terrain/one.pcx", PictureFile(64, 64, picture));
		WriteFile("terrain/strip.pcx", PictureFile(1280, 64, picture));
	}
	void TearDown() override {
		FreeTerrainTypes();
		SDL_FreeSurface(gGraphics.dim_overlay);
		// Set to null after freeing, or the next SetUp would free the same surface again.
		gGraphics.dim_overlay = nullptr;
		GraphicsLoaderTest::TearDown();
	}
};

TEST_F(TerrainTest, ChildrenBecomeTypesWithTheirFlags) {
	WriteFile("terrain/terrain.xml",
	          "<Terrains><!-- a note --><sand file=\"wide.pcx\"/><sea file=\"one.pcx\" water=\"1\" blocked=\"no\"/>"
	          "<shore file=\"one.pcx\" overlay=\"yes\" coast=\"1\" blocked=\"2\"/></Terrains>");
	// The flag spellings are mixed on purpose: 1, yes and 2 all count as set and are stored as 1,
	// while no and an absent attribute give 0. The XML comment must not become a type.
	ASSERT_EQ(LoadTerrain("terrain"), 1);
	ASSERT_EQ(gTerrainTypeCount, 3);
	ASSERT_EQ(gTerrainTypes.size(), 3u);
	const struct {
		const char* name;
		int water, coast, overlay, blocked, frames;
	} expected[] = {{"sand", 0, 0, 0, 0, 4}, {"sea", 1, 0, 0, 0, 1}, {"shore", 0, 1, 1, 1, 1}};
	for (int i = 0; i < 3; ++i) {
		const TerrainType& t = gTerrainTypes[i];
		SCOPED_TRACE(expected[i].name);
		EXPECT_EQ(t.name, expected[i].name);
		EXPECT_EQ(t.water, expected[i].water);
		EXPECT_EQ(t.coast, expected[i].coast);
		EXPECT_EQ(t.overlay, expected[i].overlay);
		EXPECT_EQ(t.blocked, expected[i].blocked);
		EXPECT_EQ(t.frames, expected[i].frames);
		// Ground that is no overlay is drawn without a key, so its magenta pixels would show.
		EXPECT_EQ((t.surface->flags & SDL_SRCCOLORKEY) != 0, t.overlay != 0);
		EXPECT_EQ((t.shaded->flags & SDL_SRCCOLORKEY) != 0, t.overlay != 0);
	}
	// The shaded pair needs its own key, since dimming changes the magenta in the pixels. The
	// originals and the working copies must both carry the key that fits them.
	const TerrainType& shore = gTerrainTypes[2];
	EXPECT_EQ(shore.surface_original->format->colorkey, kMagenta);
	EXPECT_EQ(shore.surface->format->colorkey, kMagenta);
	EXPECT_EQ(shore.shaded_original->format->colorkey, kShadedKeyColour);
	EXPECT_EQ(shore.shaded->format->colorkey, kShadedKeyColour);
}

TEST_F(TerrainTest, DarkenedOverlayStaysSeeThrough) {
	WriteFile("terrain/terrain.xml", "<Terrains><shore file=\"one.pcx\" overlay=\"1\"/></Terrains>");
	ASSERT_EQ(LoadTerrain("terrain"), 1);
	const TerrainType& shore = gTerrainTypes[0];
	// The dimming darkens magenta too; the shaded key must still match it on this SDL.
	EXPECT_EQ(Rgb(PixelAt(shore.shaded_original, 0, 5)), 0xCD00CDu);
	// The fill colour is neither black, magenta nor a palette colour, so a pixel that still holds
	// it was certainly skipped by the blit. It is filled again before each of the three draws.
	SDL_Surface* const field = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
	const SDL_Surface* const drawn[] = {shore.shaded, shore.shaded_original, shore.surface};
	for (const SDL_Surface* source : drawn) {
		SDL_FillRect(field, nullptr, 0x123456);
		SDL_BlitSurface(const_cast<SDL_Surface*>(source), nullptr, field, nullptr);
		EXPECT_EQ(Rgb(PixelAt(field, 0, 5)), 0x123456u);
		EXPECT_NE(Rgb(PixelAt(field, 1, 5)), 0x123456u);
	}
	SDL_FreeSurface(field);
	// Index 2 is (2, 2, 253): darkened to about 205/255 of it.
	const Uint32 dark = Rgb(PixelAt(shore.shaded, 1, 5));
	// That is 203, with 2 either way for the rounding of SDL's alpha blit.
	EXPECT_NEAR(int(dark & 0xFF), 253 * 205 / 255, 2);
}

TEST_F(TerrainTest, StripWiderThanTheScreenIsDarkenedWhole) {
	WriteFile("terrain/terrain.xml", "<Terrains><long file=\"strip.pcx\"/></Terrains>");
	ASSERT_EQ(LoadTerrain("terrain"), 1);
	const TerrainType& strip = gTerrainTypes[0];
	EXPECT_EQ(strip.frames, 20);
	// With an overlay 640 wide these columns lie in the first tile, just inside the second, and at
	// the strip's last column. Their blue values are 253, 213 and 175, all high enough for the
	// dimming to show.
	for (const int x : {1, 641, 1279}) {
		const Uint32 original = Rgb(PixelAt(strip.surface_original, x, 10));
		const Uint32 dark = Rgb(PixelAt(strip.shaded, x, 10));
		EXPECT_LT(dark & 0xFF, original & 0xFF) << x;
	}
}

TEST_F(TerrainTest, EmptyDimmingOverlayDarkensNothingAndEnds) {
	// An overlay of no width or height (a screen of no size) must not tile for ever.
	for (const auto& size : {std::make_pair(0, 0), std::make_pair(0, 480), std::make_pair(640, 0)}) {
		SDL_FreeSurface(gGraphics.dim_overlay);
		gGraphics.dim_overlay = SDL_CreateRGBSurface(SDL_SWSURFACE, size.first, size.second, 32, 0, 0, 0, 0);
		// SDL does create a surface of no size. A null would test a different case, the one in
		// NoDimmingSurfaceRefusesTerrain.
		ASSERT_NE(gGraphics.dim_overlay, nullptr);
		SDL_Surface* const field = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0, 0, 0, 0);
		SDL_FillRect(field, nullptr, 0x123456);
		DarkenSurface(field);
		// Reaching this line already shows that the tiling ended; the unchanged pixel shows that
		// nothing was drawn.
		EXPECT_EQ(Rgb(PixelAt(field, 10, 10)), 0x123456u) << size.first << "x" << size.second;
		SDL_FreeSurface(field);
	}
}

struct TerrainFailureCase {
	const char* name;
	const char* document;  // null: no terrain.xml
	int result;
	int status;
	int count;
	const char* log_line;
};

TEST_F(TerrainTest, BrokenDocumentsFailCleanly) {
	// Result and status vary independently: a missing picture gives -1 with the status still
	// running, while a missing file attribute gives 1 with LOAD_FAILED. In both cases the faulty
	// entry is still counted, hence 2.
	const TerrainFailureCase cases[] = {
		{"no document", nullptr, 0, LOAD_FAILED, 0, nullptr},
		{"not well-formed", "<Terrains><sand file=\"one.pcx\">", 0, LOAD_FAILED, 0, "(EE): Can't load terrain.xml!"},
		{"missing picture", "<Terrains><sand file=\"one.pcx\"/><sea file=\"gone.pcx\"/></Terrains>", -1,
		 LOAD_RUNNING, 2, "(EE): Missing GFX - your ORVS install seems to be incomplete!"},
		{"no file attribute", "<Terrains><sand/><sea file=\"one.pcx\" water=\"1\"/></Terrains>", 1, LOAD_FAILED, 2,
		 "(WW): Can't read fileattribute sand"},
		{"other root", "<Terrain><sand file=\"one.pcx\"/></Terrain>", 1, LOAD_RUNNING, 0, nullptr},
		{"empty root", "<Terrains/>", 1, LOAD_RUNNING, 0, nullptr},
		{"text only", "<Terrains>sand</Terrains>", 1, LOAD_RUNNING, 0, nullptr},
	};
	for (const TerrainFailureCase& c : cases) {
		SCOPED_TRACE(c.name);
		// Removed first so that the case without a document does not find one; removing a file
		// that is not there is no error.
		std::filesystem::remove("terrain/terrain.xml");
		if (c.document) WriteFile("terrain/terrain.xml", c.document);
		gLoadStatus = LOAD_RUNNING;
		EXPECT_EQ(LoadTerrain("terrain"), c.result);
		EXPECT_EQ(gLoadStatus, c.status);
		// The cases that expect 0 after one that left 2 also show that a load does not keep the
		// types of the load before it.
		EXPECT_EQ(gTerrainTypeCount, c.count);
		EXPECT_EQ(int(gTerrainTypes.size()), c.count);
		EXPECT_TRUE(!c.log_line || LogHas(c.log_line)) << c.log_line;
	}
}

TEST_F(TerrainTest, NoDimmingSurfaceRefusesTerrain) {
	WriteFile("terrain/terrain.xml", "<Terrains><sand file=\"one.pcx\"/></Terrains>");
	SDL_FreeSurface(gGraphics.dim_overlay);
	// Null here is also what lets TearDown run its own free without harm.
	gGraphics.dim_overlay = nullptr;
	EXPECT_EQ(LoadTerrain("terrain"), 0);
	EXPECT_EQ(gLoadStatus, LOAD_FAILED);
}

TEST_F(TerrainTest, KeyedCopyIsMagentaUnderTheKeyedSource) {
	SDL_Surface* const source = LoadPcx("terrain/one.pcx", true);
	SDL_Surface* copy = nullptr;
	MakeTerrainKeyedCopy(source, &copy);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->w, 64);
	// The copy holds magenta pixels but no key of its own, so whoever needs it see-through has to
	// set one.
	EXPECT_EQ(copy->flags & SDL_SRCCOLORKEY, 0u);
	EXPECT_EQ(Rgb(PixelAt(copy, 0, 0)), kMagenta);
	EXPECT_EQ(Rgb(PixelAt(copy, 5, 0)), PictureColour(6));
	SDL_FreeSurface(copy);
	// Again a made-up pointer, to show that a null source makes the function write null into the
	// destination.
	copy = reinterpret_cast<SDL_Surface*>(1);
	MakeTerrainKeyedCopy(nullptr, &copy);
	EXPECT_EQ(copy, nullptr);
	SDL_FreeSurface(source);
}

TEST_F(TerrainTest, TreeTerrainLoads) {
	// Clears out the synthetic pictures from SetUp, so that the tree's terrain is loaded from its
	// own files alone.
	std::filesystem::remove_all("terrain");
	REQUIRE_TREE_FOLDER("terrain");
	EXPECT_EQ(LoadTerrain("terrain"), 1);
	EXPECT_EQ(gLoadStatus, LOAD_RUNNING);
	EXPECT_GT(gTerrainTypeCount, 7);
	EXPECT_EQ(gTerrainTypes[0].name, "sea");
	EXPECT_EQ(gTerrainTypes[0].water, 1);
	EXPECT_EQ(gTerrainTypes[0].frames, 8);
	for (const TerrainType& t : gTerrainTypes) EXPECT_NE(t.shaded, nullptr) << t.name;
}

}  // namespace
