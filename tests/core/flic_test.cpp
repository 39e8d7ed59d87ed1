// The FLIC decoder on videos made here chunk by chunk: header checks, the prefix frame,
// looping, colour tables, the picture chunks with writes out of bounds, truncated files,
// the ownership of the stream, and every unit video of the generated tree.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flic.h"
#include "core/platform.h"
#include "tests/support/temp_folder.h"

namespace {

// Type words of a picture frame and of the prefix chunk that an FLC file may carry ahead of its
// first picture.
const int kFrame = 0xF1FA;
const int kPrefix = 0xF100;

// FLIC numbers are stored low byte first, so 0x8007 becomes the bytes 07 80. Masking also lets
// negative values through as their low 16 bits.
std::string U16(int value) {
	return std::string{char(value & 0xFF), char((value >> 8) & 0xFF)};
}

std::string U32(Uint32 value) {
	return U16(int(value & 0xFFFF)) + U16(int(value >> 16));
}

// Values above 127 keep their bit pattern in a char: 0xFD is the byte that the decoder reads as
// the signed count -3.
std::string Bytes(std::initializer_list<int> values) {
	std::string bytes;
	for (const int v : values) bytes += char(v);
	return bytes;
}

// The size field counts its own six header bytes, so a body of 32 pixels gives a chunk of size 38.
std::string Chunk(int type, const std::string& body) {
	return U32(Uint32(6 + body.size())) + U16(type) + body;
}

// The frame header takes 16 bytes: size, type, number of chunks and eight bytes left at zero. The
// size covers the header and the chunks.
std::string Frame(const std::vector<std::string>& chunks, int type = kFrame) {
	std::string body;
	for (const std::string& chunk : chunks) body += chunk;
	return U32(Uint32(16 + body.size())) + U16(type) + U16(int(chunks.size())) + std::string(8, '\0') + body;
}

/// The 128-byte file header; FLI files keep a 16-bit delay, FLC files a 32-bit one.
std::string Header(int magic, int frames, int width, int height, int depth = 8, Uint32 delay = 5) {
	// The file size field stays 0 even in videos that must open, so these tests also rely on the
	// decoder not refusing it.
	std::string header = U32(0) + U16(magic) + U16(frames) + U16(width) + U16(height) + U16(depth) + U16(3);
	header += magic == kFlicFli ? U16(int(delay)) : U32(delay);
	// Padding to 128 bytes puts the first frame at offset 128 for both formats, although the delay
	// field differs in length.
	return header + std::string(128 - header.size(), '\0');
}

// A count of 0 or more replaces the real number of frames in the header, so a test can announce
// 4000 frames while storing one, or leave a trailing frame uncounted.
std::string Video(int magic, int width, int height, const std::vector<std::string>& frames, int count = -1) {
	std::string file = Header(magic, count < 0 ? int(frames.size()) : count, width, height);
	for (const std::string& frame : frames) file += frame;
	return file;
}

/// A COPY chunk that fills the picture with one value.
std::string Fill(int width, int height, int value) {
	return Chunk(16, std::string(size_t(width) * height, char(value)));
}

/// Opens a video held in memory; the text must outlive the animation.
FlicAnimation* OpenText(const std::string& file, int* code) {
	return FlicOpen(SDL_RWFromConstMem(file.data(), int(file.size())), code);
}

// Rows are found through the pitch, since SDL may pad them beyond the width of the picture.
Uint8 Pixel(const FlicAnimation* animation, int x, int y) {
	return static_cast<const Uint8*>(animation->surface->pixels)[y * animation->surface->pitch + x];
}

TEST(FlicTest, HeaderChecks) {
	// The smallest frame that can be played: a 16-byte header and one black chunk without a body,
	// 22 bytes in all.
	const std::string black = Frame({Chunk(13, "")});
	// Opening looks at the file header and the first frame header without counting the stored
	// frames, so 4000 announced frames open with one present. The oversized FLI frame has 320 *
	// 205 = 65600 pixels plus 22 header bytes, just over 65536, while a full 320 x 200 picture
	// fits. A wrong frame type is refused in FLC but accepted in FLI.
	const struct {
		const char* name;
		std::string file;
		int code, frames, delay;
	} cases[] = {
		{"FLI 320 x 200", Video(kFlicFli, 320, 200, {black}), FLIC_OK, 1, 5},
		{"FLI 640 x 480", Video(kFlicFli, 640, 480, {black}), FLIC_CORRUPT, 0, 0},
		{"FLI 320 x 201", Video(kFlicFli, 320, 201, {black}), FLIC_CORRUPT, 0, 0},
		{"FLC 128 x 128", Video(kFlicFlc, 128, 128, {black}), FLIC_OK, 1, 5},
		{"FLC 4000 frames", Video(kFlicFlc, 16, 16, {black}, 4000), FLIC_OK, 4000, 5},
		{"FLC 4001 frames", Video(kFlicFlc, 16, 16, {black}, 4001), FLIC_CORRUPT, 0, 0},
		{"FLC 32-bit delay", Header(kFlicFlc, 1, 8, 8, 8, 100000) + black, FLIC_OK, 1, 100000},
		{"16 bits per pixel", Header(kFlicFlc, 1, 8, 8, 16) + black, FLIC_CORRUPT, 0, 0},
		{"unknown magic", Header(0xAF13, 1, 8, 8) + black, FLIC_CORRUPT, 0, 0},
		{"width 0", Video(kFlicFlc, 0, 8, {black}), FLIC_CORRUPT, 0, 0},
		{"height 0", Video(kFlicFlc, 8, 0, {black}), FLIC_CORRUPT, 0, 0},
		{"wider than supported", Video(kFlicFlc, kFlicMaxSide + 1, 8, {black}), FLIC_CORRUPT, 0, 0},
		{"header cut short", Header(kFlicFlc, 1, 8, 8).substr(0, 10), FLIC_READ_ERROR, 0, 0},
		{"no frame after the header", Header(kFlicFlc, 1, 8, 8), FLIC_READ_ERROR, 0, 0},
		{"frame header cut short", Video(kFlicFlc, 8, 8, {black.substr(0, 9)}), FLIC_READ_ERROR, 0, 0},
		{"FLC frame of another type", Video(kFlicFlc, 8, 8, {Frame({}, 0x1234)}), FLIC_CORRUPT, 0, 0},
		{"FLI frame of another type", Video(kFlicFli, 320, 200, {Frame({}, 0x1234)}), FLIC_OK, 1, 5},
		{"FLI frame over 64 KB", Video(kFlicFli, 320, 200, {Frame({Fill(320, 205, 1)})}), FLIC_CORRUPT, 0, 0},
		{"frame smaller than its header", Video(kFlicFlc, 8, 8, {U32(15) + black.substr(4)}), FLIC_CORRUPT, 0, 0},
	};
	for (const auto& c : cases) {
		int code = -1;
		FlicAnimation* animation = OpenText(c.file, &code);
		EXPECT_EQ(c.code, code) << c.name;
		EXPECT_EQ(c.code == FLIC_OK, animation != nullptr) << c.name;
		// A refused video gives no animation, so its expected frames and delay of 0 are never
		// compared.
		if (!animation) continue;
		EXPECT_EQ(c.frames, animation->frames) << c.name;
		EXPECT_EQ(c.delay, animation->delay) << c.name;
		EXPECT_EQ(8, animation->depth) << c.name;
		EXPECT_EQ(128, animation->first_frame_offset) << c.name;
		// Frames are numbered from 1, and opening draws none of them.
		EXPECT_EQ(1, animation->next_frame) << c.name;
		ASSERT_NE(nullptr, animation->surface) << c.name;
		EXPECT_EQ(animation->width, animation->surface->w) << c.name;
		EXPECT_EQ(8, animation->surface->format->BitsPerPixel) << c.name;
		FlicClose(animation);
	}
}

TEST(FlicTest, FramesLoopAndAPrefixIsSkipped) {
	for (const bool prefix : {false, true}) {
		std::vector<std::string> frames;
		// The prefix chunk is 16 + 6 + 8 = 30 bytes long, which moves the first picture to offset
		// 158.
		if (prefix) frames.push_back(Frame({Chunk(3, "cel data")}, kPrefix));
		for (int k = 1; k <= 3; ++k) frames.push_back(Frame({Fill(8, 4, k)}));
		// A ring frame after the counted ones is never read: its chunk would be refused.
		frames.push_back(Frame({Chunk(14, "")}));
		// The header count includes the prefix but not the ring frame, so 4 with a prefix and 3
		// without both have to come out as three pictures.
		const std::string file = Video(kFlicFlc, 8, 4, frames, prefix ? 4 : 3);
		int code = -1;
		FlicAnimation* animation = OpenText(file, &code);
		ASSERT_NE(nullptr, animation);
		EXPECT_EQ(3, animation->frames) << prefix;
		EXPECT_EQ(prefix ? 128 + int(frames[0].size()) : 128, animation->first_frame_offset) << prefix;
		// Eight steps cross the end twice. After picture 3 the next number is 3 % 3 + 1 = 1, and
		// the loop must return to the first picture, not to the prefix.
		for (const int expected : {1, 2, 3, 1, 2, 3, 1, 2}) {
			ASSERT_EQ(FLIC_OK, FlicNextFrame(animation)) << prefix;
			EXPECT_EQ(expected, Pixel(animation, 7, 3)) << prefix;
			EXPECT_EQ(expected % 3 + 1, animation->next_frame) << prefix;
		}
		// Eight steps ended on picture 2. Rewinding moves the position only, and the next call
		// draws picture 1.
		EXPECT_EQ(FLIC_OK, FlicRewind(animation));
		EXPECT_EQ(1, animation->next_frame);
		EXPECT_EQ(animation->first_frame_offset, animation->next_frame_offset);
		EXPECT_EQ(2, Pixel(animation, 0, 0)) << "the rewind keeps the picture";
		ASSERT_EQ(FLIC_OK, FlicNextFrame(animation));
		EXPECT_EQ(1, Pixel(animation, 0, 0));
		FlicClose(animation);
	}
}

TEST(FlicTest, ColourTables) {
	// A full table in which entry i is (i, 255 - i, 7), so an entry that lands at a wrong index
	// shows in its red and green.
	std::string all;
	for (int i = 0; i < 256; ++i) all += Bytes({i, 255 - i, 7});
	// A body is a packet count, then for each packet a skip, a colour count and the colours. The
	// index runs on between packets: setting entry 1 and then skipping 2 leads to entry 4. Levels
	// of 0 to 63 are stretched to 0 to 255, so 32 gives 32 * 255 / 63 = 129 with the fraction cut.
	// A skip of 255 with three colours sets entry 255 alone; the other two must not wrap round to
	// entry 0.
	const struct {
		const char* name;
		int type;
		std::string body;
		std::vector<std::vector<int>> entries;  // index, red, green, blue
	} cases[] = {
		{"64 levels are widened", 11, U16(1) + Bytes({0, 1, 63, 32, 0}), {{0, 255, 129, 0}}},
		{"64 levels above 63 stay at 255", 11, U16(1) + Bytes({0, 1, 64, 200, 1}), {{0, 255, 255, 4}}},
		{"256 levels are taken as they are", 4, U16(1) + Bytes({0, 1, 63, 32, 0}), {{0, 63, 32, 0}}},
		{"a skip moves the index", 4, U16(1) + Bytes({10, 1, 1, 2, 3}), {{10, 1, 2, 3}, {9, 0, 0, 0}}},
		{"packets go on from the last index", 4, U16(2) + Bytes({1, 1, 5, 5, 5, 2, 1, 6, 6, 6}),
			{{1, 5, 5, 5}, {4, 6, 6, 6}, {2, 0, 0, 0}}},
		{"count 0 sets 256 entries", 4, U16(1) + Bytes({0, 0}) + all, {{0, 0, 255, 7}, {128, 128, 127, 7}, {255, 255, 0, 7}}},
		{"entries past the last are dropped", 4, U16(2) + Bytes({255, 3, 9, 8, 7, 1, 2, 3, 4, 5, 6, 200, 2, 1, 1, 1, 2, 2, 2}),
			{{255, 9, 8, 7}, {0, 0, 0, 0}}},
	};
	for (const auto& c : cases) {
		const std::string file = Video(kFlicFlc, 8, 4, {Frame({Chunk(c.type, c.body)})});
		// The code pointer is optional, and a null one is accepted.
		FlicAnimation* animation = OpenText(file, nullptr);
		ASSERT_NE(nullptr, animation) << c.name;
		// A known palette first, so untouched entries can be told apart.
		SDL_Color zero[256] = {};
		SDL_SetColors(animation->surface, zero, 0, 256);
		ASSERT_EQ(FLIC_OK, FlicNextFrame(animation)) << c.name;
		const SDL_Color* colours = animation->surface->format->palette->colors;
		for (const std::vector<int>& e : c.entries) {
			EXPECT_EQ(e[1], colours[e[0]].r) << c.name << ", entry " << e[0];
			EXPECT_EQ(e[2], colours[e[0]].g) << c.name << ", entry " << e[0];
			EXPECT_EQ(e[3], colours[e[0]].b) << c.name << ", entry " << e[0];
		}
		FlicClose(animation);
	}
}

/// A change to the expected picture: values from (x, y) on, going on into the next rows.
struct Patch {
	int x, y;
	std::vector<int> values;
};

TEST(FlicTest, PictureChunksStayInsideThePicture) {
	// An FLC delta starts with its number of lines. In each line, a word with both top bits set
	// skips lines (0xFFFE is -2), one with only the highest bit set gives the last pixel, and a
	// plain one counts packets. A packet is a skip and a signed count of pixel pairs: positive
	// copies pairs, negative repeats one. Here 0 and 2 copy 7 8 and 6 5 from the left edge; 0xFD
	// with 5 9 would write that pair three times.
	const std::string pairs_copy = U16(1) + U16(1) + Bytes({0, 2, 7, 8, 6, 5});
	// FLI deltas start with the first line and the number of lines, and count single pixels:
	// positive copies, negative repeats. Byte runs use the signs the other way round: 8 repeats a
	// value eight times and 0xFD copies three bytes. A run of 10 on a width of 8 spills two pixels
	// into the next row, so the following line starts at x = 2.
	const struct {
		const char* name;
		int magic;
		// Clipped packets must still be read to their end, or the data after them would be
		// misread. At x = 6, four pairs of 9 leave room for two pixels; at x = 250 in an FLI, a
		// run of 100 keeps 70.
		std::vector<std::string> chunks;  // after a copy chunk that fills the picture with 1
		std::vector<Patch> patches;       // on a picture of 1
	} cases[] = {
		{"FLC delta: repeated pair", kFlicFlc, {Chunk(7, U16(1) + U16(1) + Bytes({2, 0xFD, 5, 9}))}, {{2, 0, {5, 9, 5, 9, 5, 9}}}},
		{"FLC delta: copied pairs", kFlicFlc, {Chunk(7, pairs_copy)}, {{0, 0, {7, 8, 6, 5}}}},
		{"FLC delta: line skip", kFlicFlc, {Chunk(7, U16(1) + U16(0xFFFE) + U16(1) + Bytes({1, 1, 4, 4}))}, {{1, 2, {4, 4}}}},
		{"FLC delta: last pixel of a line", kFlicFlc, {Chunk(7, U16(1) + U16(0x8007) + U16(0))}, {{7, 0, {7}}}},
		{"FLC delta: lines one after another", kFlicFlc,
			{Chunk(7, U16(2) + U16(1) + Bytes({0, 1, 2, 3}) + U16(1) + Bytes({3, 1, 4, 5}))}, {{0, 0, {2, 3}}, {3, 1, {4, 5}}}},
		{"FLC delta: clipped at the right edge", kFlicFlc,
			{Chunk(7, U16(1) + U16(3) + Bytes({6, 0xFC, 9, 9, 200, 1, 4, 4, 0, 0x7F}) + std::string(254, '\3'))}, {{6, 0, {9, 9}}}},
		{"FLC delta: lines past the last", kFlicFlc,
			{Chunk(7, U16(3) + U16(0xC000) + U16(0x8005) + U16(1) + Bytes({0, 1, 3, 3}) + U16(0xFFFF) + U16(0) + U16(0))}, {}},
		{"FLI delta", kFlicFli, {Chunk(12, U16(1) + U16(2) + Bytes({2, 1, 2, 3, 4, 1, 0xFD, 6}) + Bytes({0}))},
			{{1, 1, {3, 4, 1, 6, 6, 6}}}},
		{"FLI delta: clipped at the edges", kFlicFli,
			{Chunk(12, U16(199) + U16(3) + Bytes({2, 250, 0x9C, 5, 100, 3, 1, 2, 3}) + Bytes({1, 0, 2, 9, 9}) +
				Bytes({1, 0, 0x80, 9}))},
			{{250, 199, std::vector<int>(70, 5)}}},
		{"byte run", kFlicFlc,
			{Chunk(15, Bytes({0, 8, 2, 0, 0xFD, 1, 2, 3, 5, 4, 0, 10, 6, 0, 6, 7}))},
			{{0, 0, std::vector<int>(8, 2)}, {0, 1, {1, 2, 3, 4, 4, 4, 4, 4}}, {0, 2, std::vector<int>(10, 6)},
				{2, 3, std::vector<int>(6, 7)}}},
		{"byte run: past the last line", kFlicFlc, {Chunk(15, Bytes({0, 100, 9, 0, 0, 0}))},
			{{0, 0, std::vector<int>(32, 9)}}},
		{"byte run: a run of 0 draws nothing", kFlicFlc,
			{Chunk(15, Bytes({0, 0, 5, 0xFF, 3, 7, 1}) + Bytes({0, 8, 1, 0, 8, 1, 0, 8, 1}))}, {{0, 0, {3}}}},
		{"copy", kFlicFlc, {Chunk(16, std::string(32, '\4'))}, {{0, 0, std::vector<int>(32, 4)}}},
		{"black", kFlicFlc, {Chunk(13, "")}, {{0, 0, std::vector<int>(32, 0)}}},
		{"postage stamp is skipped", kFlicFlc,
			{Chunk(18, "tiny picture"), Chunk(7, U16(1) + U16(0x8003) + U16(0))}, {{7, 0, {3}}}},
	};
	for (const auto& c : cases) {
		const bool fli = c.magic == kFlicFli;
		// FLI videos open at 320 x 200 only, so just the FLC cases can use a tiny picture.
		const int width = fli ? 320 : 8, height = fli ? 200 : 4;
		std::vector<std::string> chunks{Fill(width, height, 1)};
		chunks.insert(chunks.end(), c.chunks.begin(), c.chunks.end());
		const std::string file = Video(c.magic, width, height, {Frame(chunks)});
		FlicAnimation* animation = OpenText(file, nullptr);
		ASSERT_NE(nullptr, animation) << c.name;
		ASSERT_EQ(FLIC_OK, FlicNextFrame(animation)) << c.name;
		std::vector<int> expected(size_t(width) * height, 1);
		// Values run on by index, not by row: 10 values from (0, 2) on a width of 8 also set the
		// first two pixels of row 3.
		for (const Patch& p : c.patches)
			for (size_t i = 0; i < p.values.size(); ++i) expected[size_t(p.y) * width + p.x + i] = p.values[i];
		// The whole picture is compared, so a stray write outside the patches shows up as well.
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				ASSERT_EQ(expected[size_t(y) * width + x], Pixel(animation, x, y)) << c.name << " at " << x << "," << y;
		FlicClose(animation);
	}
}

TEST(FlicTest, AWidthBelowTheRowLengthKeepsRowsApart) {
	std::string values;
	for (int i = 0; i < 18; ++i) values += char(i);
	// Three rows as byte runs: six bytes copied (0xFA is -6), six times 7, then three times 8
	// followed by three copied bytes of 9.
	const std::string byte_run = Bytes({0, 0xFA, 1, 2, 3, 4, 5, 6, 0, 6, 7, 0, 3, 8, 0xFD, 9, 9, 9});
	const std::string file = Video(kFlicFlc, 6, 3, {Frame({Chunk(16, values)}), Frame({Chunk(15, byte_run)})});
	FlicAnimation* animation = OpenText(file, nullptr);
	ASSERT_NE(nullptr, animation);
	// Without padding at the row ends, a decoder that mixed up width and pitch would pass
	// unnoticed.
	ASSERT_GT(animation->surface->pitch, 6);
	ASSERT_EQ(FLIC_OK, FlicNextFrame(animation));
	for (int i = 0; i < 18; ++i) EXPECT_EQ(i, Pixel(animation, i % 6, i / 6)) << i;
	ASSERT_EQ(FLIC_OK, FlicNextFrame(animation));
	const int expected[18] = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9};
	for (int i = 0; i < 18; ++i) EXPECT_EQ(expected[i], Pixel(animation, i % 6, i / 6)) << i;
	FlicClose(animation);
}

TEST(FlicTest, RefusedChunks) {
	// These videos open without complaint, since chunks are looked at only when a frame is played.
	// Types 4 and 7 are refused here because of the FLI format; FLC takes both. The word 0x4001
	// has the top bits 01, which the delta does not accept, and a chunk size of 5 is below its own
	// header of 6.
	const struct {
		const char* name;
		int magic;
		std::string chunk;
	} cases[] = {
		{"type 14", kFlicFlc, Chunk(14, "")},
		{"type 0", kFlicFlc, Chunk(0, "")},
		{"256-level colours in FLI", kFlicFli, Chunk(4, U16(0))},
		{"FLC delta in FLI", kFlicFli, Chunk(7, U16(0))},
		{"FLC delta word 01", kFlicFlc, Chunk(7, U16(1) + U16(0x4001))},
		{"postage stamp smaller than its header", kFlicFlc, U32(5) + U16(18)},
	};
	for (const auto& c : cases) {
		const bool fli = c.magic == kFlicFli;
		const std::string file = Video(c.magic, fli ? 320 : 8, fli ? 200 : 4, {Frame({c.chunk})});
		FlicAnimation* animation = OpenText(file, nullptr);
		ASSERT_NE(nullptr, animation) << c.name;
		EXPECT_EQ(FLIC_CORRUPT, FlicNextFrame(animation)) << c.name;
		// A refusal in the middle of a chunk must still unlock the surface and leave the position
		// on the same frame.
		EXPECT_EQ(0, animation->surface->locked) << c.name;
		EXPECT_EQ(1, animation->next_frame) << c.name;
		FlicClose(animation);
	}
}

TEST(FlicTest, AFileEndingInsideAChunkIsTriedAgain) {
	TempFolder folder;
	const std::string file = Video(kFlicFlc, 8, 4, {Frame({Fill(8, 4, 3)}), Frame({Fill(8, 4, 4)})});
	// The file header, the frame header, the chunk header and 20 of the 32 pixels: the cut falls
	// inside the picture data.
	const size_t cut = 128 + 16 + 6 + 20;
	{
		// The inner block closes the file, so its bytes are on disk before the animation opens it.
		std::ofstream out("video.flc", std::ios::binary);
		out << file.substr(0, cut);
	}
	// A file on disk is needed here, because it has to grow while the animation holds it open.
	FlicAnimation* animation = FlicOpen(OpenRWops("video.flc", "rb"), nullptr);
	ASSERT_NE(nullptr, animation);
	// The second attempt shows that a failed read moves nothing: the offset stays at 128, so the
	// frame is read again from its start.
	for (int attempt = 0; attempt < 2; ++attempt) {
		EXPECT_EQ(FLIC_READ_ERROR, FlicNextFrame(animation));
		EXPECT_EQ(0, animation->surface->locked);
		EXPECT_EQ(1, animation->next_frame);
		EXPECT_EQ(128, animation->next_frame_offset);
	}
	{
		// Appending the rest completes the frame under the open animation, which then plays on
		// without being reopened.
		std::ofstream out("video.flc", std::ios::binary | std::ios::app);
		out << file.substr(cut);
	}
	ASSERT_EQ(FLIC_OK, FlicNextFrame(animation));
	EXPECT_EQ(3, Pixel(animation, 7, 3));
	ASSERT_EQ(FLIC_OK, FlicNextFrame(animation));
	EXPECT_EQ(4, Pixel(animation, 7, 3));
	FlicClose(animation);
}

/// A memory stream that counts how often it is closed.
struct CountedStream {
	// The count is static because SDL calls plain functions and the stream may already be freed
	// when a test looks at it. A test has to reset it before use.
	static int closes;
	static int Seek(SDL_RWops* self, int offset, int whence) {
		SDL_RWops* inner = static_cast<SDL_RWops*>(self->hidden.unknown.data1);
		return SDL_RWseek(inner, offset, whence);
	}
	static int Read(SDL_RWops* self, void* out, int size, int count) {
		SDL_RWops* inner = static_cast<SDL_RWops*>(self->hidden.unknown.data1);
		return SDL_RWread(inner, out, size, count);
	}
	static int Close(SDL_RWops* self) {
		// The wrapper owns the inner stream: it closes that one first and frees itself last, as
		// the pointer to it lives in the wrapper.
		++closes;
		SDL_RWclose(static_cast<SDL_RWops*>(self->hidden.unknown.data1));
		SDL_FreeRW(self);
		return 0;
	}
	static SDL_RWops* Make(const std::string& text) {
		SDL_RWops* self = SDL_AllocRW();
		self->seek = Seek, self->read = Read, self->write = nullptr, self->close = Close;
		// The memory is not copied, so the text has to outlive the stream.
		self->hidden.unknown.data1 = SDL_RWFromConstMem(text.data(), int(text.size()));
		return self;
	}
};
int CountedStream::closes = 0;

TEST(FlicTest, TheAnimationOwnsItsStream) {
	const std::string good = Video(kFlicFlc, 8, 4, {Frame({Chunk(13, "")})});
	const std::string bad = Video(kFlicFli, 640, 480, {Frame({Chunk(13, "")})});
	CountedStream::closes = 0;
	int code = -1;
	EXPECT_EQ(nullptr, FlicOpen(CountedStream::Make(bad), &code));
	EXPECT_EQ(FLIC_CORRUPT, code);
	// A refused video has its stream closed by FlicOpen, so the caller must not close it again. An
	// accepted one stays open until FlicClose, which brings the count to 2.
	EXPECT_EQ(1, CountedStream::closes);
	FlicAnimation* animation = FlicOpen(CountedStream::Make(good), &code);
	ASSERT_NE(nullptr, animation);
	EXPECT_EQ(FLIC_OK, code);
	EXPECT_EQ(1, CountedStream::closes);
	FlicClose(animation);
	EXPECT_EQ(2, CountedStream::closes);

	// No stream at all (a video file that could not be opened) is a refusal, not a crash.
	EXPECT_EQ(nullptr, FlicOpen(nullptr, &code));
	EXPECT_EQ(FLIC_SDL_ERROR, code);
	EXPECT_EQ(nullptr, FlicOpen(nullptr, nullptr));
	// Without an animation, playing reports an error, while rewinding and closing do nothing and
	// count as fine.
	EXPECT_EQ(FLIC_CORRUPT, FlicNextFrame(nullptr));
	EXPECT_EQ(FLIC_OK, FlicRewind(nullptr));
	FlicClose(nullptr);
}

TEST(FlicTest, EveryUnitVideoOfTheGeneratedTreePlays) {
	std::vector<std::filesystem::path> videos;
	std::error_code error;
	// The error code keeps a missing folder from throwing: the loop ends, the list stays empty and
	// the test is skipped.
	for (auto it = std::filesystem::directory_iterator(std::filesystem::path(ORV_TREE_DIR) / "vehicles", error);
	     !error && it != std::filesystem::directory_iterator(); it.increment(error))
		if (std::filesystem::is_regular_file(it->path() / "video.flc")) videos.push_back(it->path() / "video.flc");
	if (videos.empty()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	for (const std::filesystem::path& video : videos) {
		int code = -1;
		FlicAnimation* animation = FlicOpen(OpenRWops(video.string(), "rb"), &code);
		ASSERT_NE(nullptr, animation) << video << " code " << code;
		EXPECT_EQ(kFlicFlc, animation->format) << video;
		ASSERT_GE(animation->frames, 1) << video;
		// One step more than there are frames, so that each video also has to loop back to its
		// first frame. The next is then frame 2, or 1 again if the video has a single frame.
		for (int i = 0; i <= animation->frames; ++i) ASSERT_EQ(FLIC_OK, FlicNextFrame(animation)) << video << " frame " << i + 1;
		EXPECT_EQ(animation->frames > 1 ? 2 : 1, animation->next_frame) << video;
		FlicClose(animation);
	}
}

}  // namespace
