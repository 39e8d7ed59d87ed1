// The one-pass WAV chunks against the mixer's own conversion: which formats the pass takes,
// and, for those, the same bytes as Mix_LoadWAV_RW makes of each file once the chunk is
// readied for playing, on small made-up WAVs (odd data lengths, a single sample, extreme
// values) and on every WAV of the generated tree, at the mixer rates of a doubling and of a
// plain widening; the chunk waiting for that until then, and chunks made elsewhere left as
// they are.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/wav_chunk.h"
#include "tests/support/temp_folder.h"

namespace {

/// A WAV file of the given format holding the data bytes as they are.
std::string WavBytes(uint32_t rate, int channels, int bits, const std::string& data) {
	const auto word = [](uint32_t v, int bytes) {
		std::string s;
		for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
		return s;
	};
	const uint32_t block = uint32_t(channels * bits / 8);
	return "RIFF" + word(36 + uint32_t(data.size()), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) +
	       word(uint32_t(channels), 2) + word(rate, 4) + word(rate * block, 4) + word(block, 2) +
	       word(uint32_t(bits), 2) + "data" + word(uint32_t(data.size()), 4) + data;
}

/// count bytes of a fixed pseudo-random sequence, extremes included.
std::string SampleBytes(size_t count) {
	std::string data;
	uint32_t state = 12345;
	for (size_t i = 0; i < count; ++i) {
		state = state * 1103515245u + 12345u;
		data += char(i % 7 == 0 ? 0xFF : i % 11 == 0 ? 0x80 : i % 13 == 0 ? 0x00 : state >> 24);
	}
	return data;
}

/// The mixer opened on SDL's dummy driver at one rate, closed again at the end.
class MixerAt {
public:
	explicit MixerAt(int frequency) {
		open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) == 0;
		if (open) Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
	}
	~MixerAt() {
		if (open) Mix_CloseAudio();
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
	}
	bool open = false;
	MixerFormat format;
};

/// Loads the bytes both ways and requires the same chunk as it is played.
void ExpectSameAsMixer(const std::string& file, const MixerFormat& format, const std::string& name) {
	SCOPED_TRACE(name);
	std::string copy = file;
	Mix_Chunk* const ours = LoadWavChunk(SDL_RWFromMem(&copy[0], int(copy.size())), format, name);
	Mix_Chunk* const mixers = Mix_LoadWAV_RW(SDL_RWFromMem(&copy[0], int(copy.size())), 1);
	ASSERT_NE(mixers, nullptr) << Mix_GetError();
	ASSERT_NE(ours, nullptr);
	EXPECT_TRUE(ReadyChunk(ours));
	EXPECT_EQ(ours->alen, mixers->alen);
	EXPECT_EQ(ours->volume, mixers->volume);
	if (ours->alen == mixers->alen) {
		EXPECT_EQ(std::memcmp(ours->abuf, mixers->abuf, ours->alen), 0);
	}
	Mix_FreeChunk(ours);
	Mix_FreeChunk(mixers);
}

TEST(WavChunkTest, RepeatsOnlyWhereTheConversionIsARepetition) {
	const struct {
		Uint16 wav_format;
		int wav_channels, wav_rate, mixer_rate, mixer_channels;
		Uint16 mixer_format;
		int repeats;
	} cases[] = {
		{AUDIO_S16SYS, 1, 22050, 44100, 2, AUDIO_S16SYS, 4}, {AUDIO_S16SYS, 1, 44100, 44100, 2, AUDIO_S16SYS, 2},
		{AUDIO_S16SYS, 1, 11025, 11025, 2, AUDIO_S16SYS, 2}, {AUDIO_S16SYS, 1, 22000, 44100, 2, AUDIO_S16SYS, 0},
		{AUDIO_S16SYS, 1, 11025, 44100, 2, AUDIO_S16SYS, 0}, {AUDIO_S16SYS, 1, 44100, 22050, 2, AUDIO_S16SYS, 0},
		{AUDIO_S16SYS, 2, 22050, 44100, 2, AUDIO_S16SYS, 0}, {AUDIO_S16SYS, 1, 22050, 44100, 1, AUDIO_S16SYS, 0},
		{AUDIO_U8, 1, 22050, 44100, 2, AUDIO_S16SYS, 0},     {AUDIO_S16SYS, 1, 22050, 44100, 2, AUDIO_U16SYS, 0},
		{AUDIO_S16SYS, 1, 0, 0, 2, AUDIO_S16SYS, 0},
	};
	for (const auto& c : cases) {
		SDL_AudioSpec wav = {};
		wav.format = c.wav_format;
		wav.channels = Uint8(c.wav_channels);
		wav.freq = c.wav_rate;
		MixerFormat mixer;
		mixer.frequency = c.mixer_rate;
		mixer.format = c.mixer_format;
		mixer.channels = c.mixer_channels;
		EXPECT_EQ(SampleRepeats(wav, mixer), c.repeats) << c.wav_rate << " -> " << c.mixer_rate;
	}
}

/// An SDL_malloc'd copy of the bytes, as a waiting chunk takes them over.
Uint8* SamplesCopy(const Uint8* data, size_t bytes) {
	Uint8* const copy = static_cast<Uint8*>(SDL_malloc(bytes));
	std::memcpy(copy, data, bytes);
	return copy;
}

TEST(WavChunkTest, ReadiedChunkHoldsEachSampleInTurn) {
	const Uint8 data[] = {0x01, 0x02, 0xFF, 0x7F, 0x09};
	const Uint8 twice[] = {1, 2, 1, 2, 0xFF, 0x7F, 0xFF, 0x7F};
	const Uint8 four[] = {1, 2, 1, 2, 1, 2, 1, 2, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F};
	const struct {
		int repeats;
		const Uint8* expected;
		size_t bytes;
	} cases[] = {{2, twice, sizeof(twice)}, {4, four, sizeof(four)}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.repeats);
		Mix_Chunk* const chunk = MakeWaitingChunk(SamplesCopy(data, sizeof(data)), sizeof(data), c.repeats);
		ASSERT_NE(chunk, nullptr);
		// Until it is readied the chunk holds the file's bytes as they are.
		ASSERT_EQ(chunk->alen, sizeof(data));
		EXPECT_EQ(std::memcmp(chunk->abuf, data, sizeof(data)), 0);
		EXPECT_EQ(chunk->volume, MIX_MAX_VOLUME);
		// Readied once: a second readying writes nothing again.
		for (int pass = 0; pass < 2; ++pass) {
			EXPECT_TRUE(ReadyChunk(chunk));
			ASSERT_EQ(chunk->alen, c.bytes) << pass;
			EXPECT_EQ(std::memcmp(chunk->abuf, c.expected, c.bytes), 0) << pass;
		}
		EXPECT_EQ(chunk->volume, MIX_MAX_VOLUME);
		Mix_FreeChunk(chunk);
	}
	EXPECT_EQ(MakeWaitingChunk(SamplesCopy(data, sizeof(data)), sizeof(data), 3), nullptr);
	EXPECT_FALSE(ReadyChunk(nullptr));
}

TEST(WavChunkTest, ChunksMadeElsewhereAreLeftAsTheyAre) {
	MixerAt mixer(44100);
	if (!mixer.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
	std::string file = WavBytes(22050, 1, 16, SampleBytes(3000));
	const std::string before = file;
	std::vector<Uint8> raw(400, 0x11);
	// Each time a chunk of the one pass is freed unplayed (its samples go with it, as a
	// leak check sees) and the next chunk, which the allocator likely puts at the same
	// address, is the mixer's own: readying it must not take it for the one freed.
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		Mix_Chunk* const ours = LoadWavChunk(SDL_RWFromMem(&file[0], int(file.size())), mixer.format, "free.wav");
		ASSERT_NE(ours, nullptr);
		Mix_FreeChunk(ours);
		Mix_Chunk* const quick = Mix_QuickLoad_RAW(raw.data(), Uint32(raw.size()));
		Mix_Chunk* const loaded = Mix_LoadWAV_RW(SDL_RWFromMem(&file[0], int(file.size())), 1);
		ASSERT_NE(quick, nullptr);
		ASSERT_NE(loaded, nullptr);
		const Uint32 loaded_bytes = loaded->alen;
		const std::vector<Uint8> loaded_samples(loaded->abuf, loaded->abuf + loaded->alen);
		EXPECT_TRUE(ReadyChunk(quick));
		EXPECT_TRUE(ReadyChunk(loaded));
		EXPECT_EQ(quick->abuf, raw.data());
		EXPECT_EQ(quick->alen, raw.size());
		ASSERT_EQ(loaded->alen, loaded_bytes);
		EXPECT_EQ(std::vector<Uint8>(loaded->abuf, loaded->abuf + loaded->alen), loaded_samples);
		Mix_FreeChunk(quick);
		Mix_FreeChunk(loaded);
	}
	EXPECT_EQ(file, before);
}

TEST(WavChunkTest, MadeUpWavsComeOutAsTheMixerMakesThem) {
	for (const int rate : {44100, 22050}) {
		MixerAt mixer(rate);
		if (!mixer.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
		const struct {
			uint32_t rate;
			int channels, bits;
			size_t bytes;
		} files[] = {{22050, 1, 16, 2}, {22050, 1, 16, 4001}, {22050, 1, 16, 50000}, {44100, 1, 16, 3000},
		             {11025, 1, 16, 3000}, {22050, 2, 16, 4000}, {22050, 1, 8, 3001}, {16000, 1, 16, 3000}};
		for (const auto& f : files) {
			ExpectSameAsMixer(WavBytes(f.rate, f.channels, f.bits, SampleBytes(f.bytes)), mixer.format,
			                  std::to_string(f.rate) + " Hz, " + std::to_string(f.channels) + " ch, " +
			                      std::to_string(f.bits) + " bit, " + std::to_string(f.bytes) + " bytes into " +
			                      std::to_string(rate));
		}
	}
}

TEST(WavChunkTest, NoWavGivesNothing) {
	MixerAt mixer(44100);
	if (!mixer.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
	for (std::string file : {std::string("RIFF"), std::string("not a sound at all"), std::string()}) {
		EXPECT_EQ(LoadWavChunk(SDL_RWFromMem(file.empty() ? nullptr : &file[0], int(file.size())), mixer.format, "none.wav"),
		          nullptr);
	}
	EXPECT_EQ(LoadWavChunk(nullptr, mixer.format, "none.wav"), nullptr);
}

TEST(WavChunkTest, TreeWavsComeOutAsTheMixerMakesThem) {
	const std::filesystem::path tree(ORV_TREE_DIR);
	if (!std::filesystem::is_directory(tree / "sounds")) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	std::vector<std::string> paths;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
		if (entry.is_regular_file() && entry.path().extension() == ".wav") paths.push_back(entry.path().string());
	}
	std::vector<std::string> files;
	for (const std::string& path : paths) files.push_back(ReadFile(path));
	ASSERT_GT(files.size(), 100u);
	for (const int rate : {44100, 22050}) {
		MixerAt mixer(rate);
		if (!mixer.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
		for (size_t i = 0; i < files.size(); ++i) ExpectSameAsMixer(files[i], mixer.format, paths[i]);
	}
}

}  // namespace

namespace {

using WavRefusalTest = FolderTest;

TEST_F(WavRefusalTest, DamagedFilesAreRefusedWithAWarningBeforeTheMixerSeesThem) {
	MixerAt mixer(44100);
	if (!mixer.open) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
	const std::string good = WavBytes(22050, 1, 16, SampleBytes(400));
	std::string long_data = good, long_format = good;
	long_data[40] = long_data[41] = long_data[42] = char(0xFF), long_data[43] = 0x7F;
	long_format[16] = long_format[17] = long_format[18] = char(0xFF), long_format[19] = 0x3F;
	const struct {
		const char* name;
		std::string file;
		const char* reason;
	} cases[] = {
		{"slow.wav", WavBytes(21, 1, 16, SampleBytes(400)), "rate of 21 Hz out of range"},
		{"fast.wav", WavBytes(200000, 1, 16, SampleBytes(400)), "rate of 200000 Hz out of range"},
		{"low.wav", WavBytes(7999, 1, 16, SampleBytes(400)), "rate of 7999 Hz out of range"},
		{"data.wav", long_data, "a chunk is longer than the file"},
		{"format.wav", long_format, "a chunk is longer than the file"},
		{"cut.wav", good.substr(0, 36), "the file ends before its data"},
		{"nodata.wav", good.substr(0, 36) + "Qata" + std::string(4, '\0'), "the file ends before its data"},
		{"many.wav", WavBytes(22050, 128, 16, SampleBytes(512)), "128 channels"},
		{"three.wav", WavBytes(22050, 3, 16, SampleBytes(600)), "3 channels"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::string copy = c.file;
		EXPECT_EQ(LoadWavChunk(SDL_RWFromMem(&copy[0], int(copy.size())), mixer.format, c.name), nullptr);
		const std::string line = std::string("(WW): ") + kRefusedWav + " " + c.name + ": " + c.reason;
		const std::vector<std::string> lines = ReadLogLines("orvs.log");
		EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
	}
	// The edges of the range and a whole file still load.
	for (const uint32_t rate : {8000u, 96000u}) {
		std::string copy = WavBytes(rate, rate == 8000u ? 6 : 4, 16, SampleBytes(480));
		Mix_Chunk* chunk = LoadWavChunk(SDL_RWFromMem(&copy[0], int(copy.size())), mixer.format, "edge.wav");
		EXPECT_NE(chunk, nullptr) << rate;
		if (chunk) Mix_FreeChunk(chunk);
	}
}

}  // namespace
