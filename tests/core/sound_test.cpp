// Sound and music: the channel plan without audio, mutes and the disabled configuration,
// the looping effect on an open mixer, "music.xml" and its broken forms, the background
// sequence after a track ends by itself (and none after StopMusic), and the loaders of
// sounds, voices and unit sounds with the shared stand-in.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/string_list.h"
#include "tests/support/temp_folder.h"

namespace {

/// A mono 16-bit WAV file of the given length: a quiet square wave.
std::string WavFile(int milliseconds) {
	const uint32_t rate = 22050;
	const uint32_t samples = rate * uint32_t(milliseconds) / 1000;
	const auto word = [](uint32_t v, int bytes) {
		std::string s;
		for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
		return s;
	};
	std::string file = "RIFF" + word(36 + samples * 2, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
	                   word(rate, 4) + word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(samples * 2, 4);
	for (uint32_t i = 0; i < samples; ++i) file += word((i / 50) % 2 ? 2000 : uint32_t(-2000), 2);
	return file;
}

bool LogHas(const std::string& line) {
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// Every chunk pointer of a set, for checking and freeing them together.
template <typename Set>
std::vector<Mix_Chunk**> Chunks(Set& set) {
	std::vector<Mix_Chunk**> chunks;
	Mix_Chunk** const first = reinterpret_cast<Mix_Chunk**>(&set);
	for (size_t i = 0; i < sizeof(Set) / sizeof(Mix_Chunk*); ++i) chunks.push_back(first + i);
	return chunks;
}

template <typename Set>
void FreeChunks(Set& set) {
	for (Mix_Chunk** chunk : Chunks(set)) {
		if (*chunk != gDummySound) Mix_FreeChunk(*chunk);
		*chunk = nullptr;
	}
}

class SoundTest : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		gSettings.Enabled = true;
		gSettings.SoundVol = gSettings.VoiceVol = gSettings.MusicVol = 100;
		gSettings.sounds_path = "sounds";
		gNextSoundChannel = kFirstSoundChannel;
		gNextVoiceChannel = kFirstVoiceChannel;
		gLoadStatus = LOAD_RUNNING;
	}
	void TearDown() override {
		FreeChunks(gSounds);
		FreeChunks(gVoices);
		Mix_FreeChunk(gDummySound);
		gDummySound = nullptr;
		SoundClose();
		if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
		FolderTest::TearDown();
	}
	/// Opens the mixer on SDL's dummy audio driver; false when there is no audio at all.
	bool OpenMixer() {
		audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
		return audio && SoundInit(22050, 512) == 1;
	}
	/// Polls until the condition holds or about five seconds have passed.
	template <typename Condition>
	static bool WaitFor(Condition condition) {
		for (int i = 0; i < 250 && !condition(); ++i) Delay(20);
		return condition();
	}
	bool audio = false;
};

#define REQUIRE_MIXER()                                              \
	do {                                                             \
		if (!OpenMixer()) {                                          \
			GTEST_SKIP() << "no audio driver: " << SDL_GetError();  \
		}                                                            \
	} while (0)

struct NextChannelCase {
	int channel, first, last, next;
};

TEST_F(SoundTest, NextChannelWrapsInItsRotation) {
	const NextChannelCase cases[] = {{0, 0, 2, 1}, {1, 0, 2, 2}, {2, 0, 2, 0}, {3, 3, 5, 4},
	                                 {5, 3, 5, 3}, {7, 0, 2, 0}, {-1, 3, 5, 3}, {1, 3, 5, 3}};
	for (const NextChannelCase& c : cases) {
		EXPECT_EQ(NextChannel(c.channel, c.first, c.last), c.next) << c.channel << " in " << c.first << ".." << c.last;
	}
}

struct RotationCase {
	const char* name;
	void (*play)(Mix_Chunk*);
	int* next;
	bool sound_mute, voice_mute, enabled;
	std::vector<int> channels;  // the channel each of four calls takes
};

TEST_F(SoundTest, ChannelChoiceWithoutAudio) {
	ASSERT_FALSE(SoundIsOpen());
	const RotationCase cases[] = {
		{"sounds", PlaySound, &gNextSoundChannel, false, false, true, {0, 1, 2, 0}},
		{"voices", PlayVoice, &gNextVoiceChannel, false, false, true, {3, 4, 5, 3}},
		{"sounds muted", PlaySound, &gNextSoundChannel, true, false, true, {0, 0, 0, 0}},
		{"voices muted", PlayVoice, &gNextVoiceChannel, false, true, true, {3, 3, 3, 3}},
		{"sounds beside muted voices", PlaySound, &gNextSoundChannel, false, true, true, {0, 1, 2, 0}},
		{"sound disabled", PlaySound, &gNextSoundChannel, false, false, false, {0, 0, 0, 0}},
		{"voices disabled", PlayVoice, &gNextVoiceChannel, false, false, false, {3, 3, 3, 3}},
	};
	for (const RotationCase& c : cases) {
		SCOPED_TRACE(c.name);
		gNextSoundChannel = kFirstSoundChannel;
		gNextVoiceChannel = kFirstVoiceChannel;
		gSettings.SoundMute = c.sound_mute;
		gSettings.VoiceMute = c.voice_mute;
		gSettings.Enabled = c.enabled;
		std::vector<int> used;
		for (int i = 0; i < 4; ++i) {
			used.push_back(*c.next);
			c.play(nullptr);
		}
		EXPECT_EQ(used, c.channels);
	}
}

TEST_F(SoundTest, LoopEffectChannelFollowsTheConfiguration) {
	const struct {
		bool enabled, sound_mute;
		int channel;
	} cases[] = {{true, false, 6}, {true, true, 6}, {false, false, 0}, {false, true, 0}};
	for (const auto& c : cases) {
		gSettings.Enabled = c.enabled;
		gSettings.SoundMute = c.sound_mute;
		EXPECT_EQ(PlayLoopEffect(nullptr), c.channel) << c.enabled << c.sound_mute;
		StopLoopEffect(6);
	}
	// Nothing of the music may touch a mixer that never opened.
	PlayMusic("music\\none.ogg");
	StartRandomMusic();
	SetMusicVolume(50);
	StopMusic();
	MusicFinished();
	EXPECT_EQ(gMusic, nullptr);
	EXPECT_FALSE(LogHas("(WW): failed opening music stream"));
}

TEST_F(SoundTest, MixerThatFailsToOpenLeavesEverythingHarmless) {
	const char* const driver = SDL_getenv("SDL_AUDIODRIVER");
	const std::string kept = driver ? driver : "";
	setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
	EXPECT_EQ(SoundInit(22050, 512), 0);
	// SDL marks its audio started even when no driver came up; later tests start it afresh.
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
	if (kept.empty()) unsetenv("SDL_AUDIODRIVER");
	else setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
	EXPECT_TRUE(LogHas("(EE): Could not initialize SDL_mixer"));
	EXPECT_FALSE(SoundIsOpen());
	EXPECT_EQ(gMusicLock, nullptr);
	EXPECT_EQ(gMusicEnded, nullptr);
	WriteFile("sounds/dummy.wav", WavFile(50));
	Mix_Chunk* chunk = nullptr;
	LoadUnitSound(&chunk, "sounds\\", "dummy.wav");
	EXPECT_EQ(chunk, nullptr);
	EXPECT_EQ(PlayLoopEffect(chunk), 6);
	StopLoopEffect(6);
	PlaySound(chunk);
	PlayVoice(chunk);
	StopMusic();
	SoundClose();
	EXPECT_EQ(gNextSoundChannel, 1);
	EXPECT_EQ(gNextVoiceChannel, 4);
}

/// A mono 16-bit WAV at 22050 Hz of a rising ramp: sample i is 20 * (i % 1000) - 10000,
/// so each stretch of it tells where in the file it was taken.
std::string RampWavFile(int milliseconds) {
	std::string file = WavFile(milliseconds);
	for (size_t i = 44; i + 1 < file.size(); i += 2) {
		const int v = 20 * int(((i - 44) / 2) % 1000) - 10000;
		file[i] = char(v & 0xFF);
		file[i + 1] = char((v >> 8) & 0xFF);
	}
	return file;
}

TEST_F(SoundTest, StoppedLoopFadesOutFromWhereItWasOnTheSpareChannel) {
	REQUIRE_MIXER();
	WriteFile("sounds/ramp.wav", RampWavFile(2000));
	ASSERT_EQ(LoadSoundFile(&gSounds.building, "sounds", "ramp.wav"), 1);
	ASSERT_NE(gSounds.building, nullptr);
	// Never played yet, the loop still holds the file's mono samples: the first play readies it.
	EXPECT_EQ(gSounds.building->alen, RampWavFile(2000).size() - 44);
	for (const bool replaced : {false, true}) {
		EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
		Delay(100);  // the mixer takes some of it
		if (replaced) {
			EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
			EXPECT_TRUE(Mix_Playing(6));
		} else {
			StopLoopEffect(6);
			EXPECT_FALSE(Mix_Playing(6));
		}
		ASSERT_TRUE(Mix_Playing(kLoopFadeChannel)) << replaced;
		EXPECT_EQ(Mix_Volume(kLoopFadeChannel, -1), 100);
		const Mix_Chunk* const fade = Mix_GetChunk(kLoopFadeChannel);
		ASSERT_NE(fade, nullptr);
		// 8 ms of stereo frames at 22050 Hz: the ramp's next samples, each on both sides,
		// falling from full to nothing.
		const Sint16* const s = reinterpret_cast<const Sint16*>(fade->abuf);
		const size_t frames = fade->alen / 4;
		ASSERT_EQ(frames, 176u);
		const double first = s[0] / (176.0 / 177.0), second = s[2] / (175.0 / 177.0);
		EXPECT_EQ(s[0], s[1]);
		if (first < 9970) {  // unless the ramp starts again there
			EXPECT_NEAR(second - first, 20.0, 1.0);
		}
		EXPECT_LE(std::abs(int(s[2 * frames - 2])), 10000 / 176 + 1);
		for (size_t i = 1; i < frames; ++i) EXPECT_LE(std::abs(int(s[2 * i])), 10000 * int(177 - i) / 177 + 1) << i;
		StopLoopEffect(6);
	}
	// Nothing looping, nothing to fade.
	Mix_HaltChannel(kLoopFadeChannel);
	StopLoopEffect(6);
	EXPECT_FALSE(Mix_Playing(kLoopFadeChannel));
}

TEST_F(SoundTest, ALoopStoppedWhileTheLastFadePlaysAddsItselfToThatFadeInsteadOfCuttingIt) {
	REQUIRE_MIXER();
	WriteFile("sounds/ramp.wav", RampWavFile(2000));
	ASSERT_EQ(LoadSoundFile(&gSounds.building, "sounds", "ramp.wav"), 1);
	ASSERT_NE(gSounds.building, nullptr);
	EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
	Delay(100);  // the mixer takes some of it
	// From here the mixer takes nothing: the first fade is still whole when the next loop,
	// not mixed at all yet, is stopped, as when the player clicks through units quickly.
	SDL_LockAudio();
	StopLoopEffect(6);
	const Mix_Chunk* fade = Mix_GetChunk(kLoopFadeChannel);
	ASSERT_NE(fade, nullptr);
	const Sint16* s = reinterpret_cast<const Sint16*>(fade->abuf);
	const std::vector<Sint16> first(s, s + fade->alen / 2);
	EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
	StopLoopEffect(6);
	fade = Mix_GetChunk(kLoopFadeChannel);
	ASSERT_NE(fade, nullptr);
	ASSERT_EQ(fade->alen / 2, first.size());
	s = reinterpret_cast<const Sint16*>(fade->abuf);
	// The first fade goes on under the second, which is the ramp's start fading out.
	const size_t frames = first.size() / 2;
	for (size_t i = 0; i < frames; ++i) {
		const double own = (20.0 * double(i) - 10000.0) * double(frames - i) / double(frames + 1);
		EXPECT_NEAR(s[2 * i], first[2 * i] + own, 1.5) << i;
	}
	// A fade that no longer plays is not carried on.
	Mix_HaltChannel(kLoopFadeChannel);
	EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
	StopLoopEffect(6);
	fade = Mix_GetChunk(kLoopFadeChannel);
	ASSERT_NE(fade, nullptr);
	s = reinterpret_cast<const Sint16*>(fade->abuf);
	for (size_t i = 0; i < frames; ++i) {
		EXPECT_NEAR(s[2 * i], (20.0 * double(i) - 10000.0) * double(frames - i) / double(frames + 1), 1.5) << i;
	}
	SDL_UnlockAudio();
	StopLoopEffect(6);
}

TEST_F(SoundTest, PlayedChunkIsWhatTheMixerMakesOfTheFile) {
	REQUIRE_MIXER();
	const std::string file = RampWavFile(500);
	WriteFile("sounds/ramp.wav", file);
	const struct {
		const char* name;
		void (*play)(Mix_Chunk*);
		int channel;
	} plays[] = {{"sound", PlaySound, kFirstSoundChannel},
	             {"voice", PlayVoice, kFirstVoiceChannel},
	             {"loop", [](Mix_Chunk* chunk) { PlayLoopEffect(chunk); }, kEffectChannel}};
	// A plain widening at the file's rate, and a doubling.
	for (const int rate : {22050, 44100}) {
		SoundClose();
		ASSERT_EQ(SoundInit(rate, 512), 1);
		std::string copy = file;
		Mix_Chunk* const mixers = Mix_LoadWAV_RW(SDL_RWFromMem(&copy[0], int(copy.size())), 1);
		ASSERT_NE(mixers, nullptr) << Mix_GetError();
		for (const auto& p : plays) {
			SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(rate));
			gNextSoundChannel = kFirstSoundChannel;
			gNextVoiceChannel = kFirstVoiceChannel;
			Mix_Chunk* chunk = nullptr;
			ASSERT_EQ(LoadSoundFile(&chunk, "sounds", "ramp.wav"), 1);
			ASSERT_NE(chunk, nullptr);
			p.play(chunk);
			EXPECT_TRUE(Mix_Playing(p.channel));
			EXPECT_EQ(Mix_GetChunk(p.channel), chunk);
			ASSERT_EQ(chunk->alen, mixers->alen);
			EXPECT_EQ(chunk->volume, mixers->volume);
			EXPECT_EQ(std::vector<Uint8>(chunk->abuf, chunk->abuf + chunk->alen),
			          std::vector<Uint8>(mixers->abuf, mixers->abuf + mixers->alen));
			// Played again, it is the same chunk as it was.
			const Uint8* const samples = chunk->abuf;
			p.play(chunk);
			EXPECT_EQ(chunk->abuf, samples);
			StopLoopEffect(kEffectChannel);
			Mix_HaltChannel(-1);
			Mix_FreeChunk(chunk);
		}
		Mix_FreeChunk(mixers);
	}
}

TEST_F(SoundTest, LoopPlaysThroughSoundMuteAndStopsOnlyOnItsChannel) {
	REQUIRE_MIXER();
	WriteFile("sounds/long.wav", WavFile(3000));
	ASSERT_EQ(LoadSoundFile(&gSounds.building, "sounds", "long.wav"), 1);
	ASSERT_NE(gSounds.building, nullptr);
	gSettings.SoundMute = true;
	EXPECT_EQ(PlayLoopEffect(gSounds.building), 6);
	EXPECT_TRUE(Mix_Playing(6));
	StopLoopEffect(5);
	EXPECT_TRUE(Mix_Playing(6));
	StopLoopEffect(6);
	EXPECT_FALSE(Mix_Playing(6));
	PlaySound(gSounds.building);
	EXPECT_FALSE(Mix_Playing(0));
	gSettings.SoundMute = false;
	for (const int channel : {0, 1, 2}) {
		PlaySound(gSounds.building);
		EXPECT_TRUE(Mix_Playing(channel)) << channel;
		EXPECT_EQ(Mix_Volume(channel, -1), 100);
	}
	PlayVoice(gSounds.building);
	EXPECT_TRUE(Mix_Playing(3));
	EXPECT_EQ(gNextVoiceChannel, 4);
}

const char kFullMusic[] =
	"<Music><Menus><main Text=\"main.ogg\"/><credits Text=\"credits.ogg\"/></Menus>"
	"<Game><bkgcount Num=\"3\"/><bkg1 Text=\"bkg1.ogg\"/><bkg2 Text=\"bkg2.ogg\"/><bkg3 Text=\"bkg3.ogg\"/></Game>"
	"</Music>";

struct MusicCase {
	const char* name;
	const char* document;  // null: no music.xml
	const char* bkgcount;  // replaces the count 3 of kFullMusic when set
	const char* drop;      // a node text removed from kFullMusic when set
	int result;
	int status;
	std::vector<std::string> tracks;
	const char* log_line;
};

std::string MusicDocument(const MusicCase& c) {
	std::string text = c.document ? c.document : "";
	if (c.bkgcount) text.replace(text.find("Num=\"3\""), 7, std::string("Num=\"") + c.bkgcount + "\"");
	if (c.drop) text.erase(text.find(c.drop), std::string(c.drop).size());
	return text;
}

TEST_F(SoundTest, MusicListHoldsTheTracksThatExist) {
	const std::vector<std::string> both = {"music\\bkg1.ogg", "music\\bkg3.ogg"};
	const MusicCase cases[] = {
		{"second file missing", kFullMusic, nullptr, nullptr, 1, LOAD_RUNNING, both, nullptr},
		{"second node missing", kFullMusic, nullptr, "<bkg2 Text=\"bkg2.ogg\"/>", 1, LOAD_RUNNING, both,
		 "(WW): Can't find \"bkg2\" in music.xml"},
		{"count beyond the nodes", kFullMusic, "5", nullptr, 1, LOAD_RUNNING, both,
		 "(WW): Can't find \"bkg5\" in music.xml"},
		{"huge count", kFullMusic, "2147483647", nullptr, 1, LOAD_RUNNING, both,
		 "(WW): Only the first 999 tracks of music.xml are read"},
		{"negative count", kFullMusic, "-4", nullptr, 1, LOAD_RUNNING, {}, nullptr},
		{"no main", kFullMusic, nullptr, "<main Text=\"main.ogg\"/>", 0, LOAD_FAILED, {},
		 "(EE): Can't find \"main\" in music.xml "},
		{"no credits", kFullMusic, nullptr, "<credits Text=\"credits.ogg\"/>", 0, LOAD_FAILED, {},
		 "(EE): Can't find \"credits\" in music.xml "},
		{"no count", kFullMusic, nullptr, "<bkgcount Num=\"3\"/>", 0, LOAD_FAILED, {},
		 "(EE): Can't find \"bkgcount\" in music.xml "},
		{"not well-formed", "<Music><Menus>", nullptr, nullptr, 0, LOAD_FAILED, {}, "(EE): Can't load music.xml "},
		{"no document", nullptr, nullptr, nullptr, 0, LOAD_FAILED, {}, nullptr},
	};
	WriteFile("music/bkg1.ogg", "x");
	WriteFile("music/bkg3.ogg", "x");
	for (const MusicCase& c : cases) {
		SCOPED_TRACE(c.name);
		LogRestart();
		std::filesystem::remove("music/music.xml");
		if (c.document) WriteFile("music/music.xml", MusicDocument(c));
		delete gMusicList;
		gMusicList = nullptr;
		gLoadStatus = LOAD_RUNNING;
		EXPECT_EQ(LoadMusic("music"), c.result);
		EXPECT_EQ(gLoadStatus, c.status);
		EXPECT_TRUE(!c.log_line || LogHas(c.log_line)) << c.log_line;
		if (c.result != 1) continue;
		ASSERT_NE(gMusicList, nullptr);
		EXPECT_EQ(std::vector<std::string>(gMusicList->items, gMusicList->items + gMusicList->count), c.tracks);
		EXPECT_EQ(gMainMusic, "main.ogg");
		EXPECT_EQ(gCreditsMusic, "credits.ogg");
	}
}

/// The generated tree's music folder in the working folder; false without a tree.
bool CopyTreeMusic() {
	const std::filesystem::path source = std::filesystem::path(ORV_TREE_DIR) / "music";
	if (!std::filesystem::exists(source / "music.xml")) return false;
	std::filesystem::copy(source, "music", std::filesystem::copy_options::recursive);
	return true;
}

TEST_F(SoundTest, TrackEndingByItselfIsFollowedByABackgroundTrack) {
	if (!CopyTreeMusic()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	REQUIRE_MIXER();
	ASSERT_EQ(LoadMusic("music"), 1);
	ASSERT_EQ(gMusicList->count, 3);
	WriteFile("music/short.wav", WavFile(60));
	PlayMusic("music\\short.wav");
	ASSERT_NE(gMusic, nullptr);
	// The background tracks are the tree's OGG pieces: the type tells them from the WAV.
	EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() && Mix_GetMusicType(nullptr) == MUS_OGG; }));
	EXPECT_FALSE(LogHas("(WW): failed opening music stream"));
	StopMusic();
	EXPECT_EQ(gMusic, nullptr);
	EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundTest, StopMusicStartsNothing) {
	if (!CopyTreeMusic()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	REQUIRE_MIXER();
	ASSERT_EQ(LoadMusic("music"), 1);
	PlayMusic("music\\main.ogg");
	EXPECT_TRUE(Mix_PlayingMusic());
	StopMusic();
	// A newer mixer calls the finished hook when music is halted; that signal must be stale.
	MusicFinished();
	Delay(200);
	EXPECT_FALSE(Mix_PlayingMusic());
	EXPECT_EQ(gMusic, nullptr);
}

TEST_F(SoundTest, MutedMusicPlaysNothing) {
	if (!CopyTreeMusic()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	REQUIRE_MIXER();
	ASSERT_EQ(LoadMusic("music"), 1);
	gSettings.MusicMute = true;
	PlayMusic("music\\main.ogg");
	StartRandomMusic();
	EXPECT_EQ(gMusic, nullptr);
	gSettings.MusicMute = false;
	for (int i = 0; i < 10; ++i) StartRandomMusic();
	EXPECT_TRUE(Mix_PlayingMusic());
	SetMusicVolume(33);
	EXPECT_EQ(Mix_VolumeMusic(-1), 33);
	PlayMusic("music\\none.ogg");
	EXPECT_TRUE(LogHas("(WW): failed opening music stream"));
	EXPECT_EQ(gMusic, nullptr);
}

TEST_F(SoundTest, MissingUnitSoundsShareTheStandIn) {
	REQUIRE_MIXER();
	WriteFile("sounds/dummy.wav", WavFile(100));
	WriteFile("vehicles/tank/drive.wav", WavFile(100));
	Mix_Chunk* first = nullptr;
	Mix_Chunk* second = nullptr;
	Mix_Chunk* own = nullptr;
	LoadUnitSound(&first, "vehicles\\tank\\", "start.wav");
	LoadUnitSound(&second, "vehicles\\scout\\", "stop.wav");
	LoadUnitSound(&own, "vehicles\\tank\\", "drive.wav");
	ASSERT_NE(gDummySound, nullptr);
	EXPECT_EQ(first, gDummySound);
	EXPECT_EQ(second, gDummySound);
	ASSERT_NE(own, nullptr);
	EXPECT_NE(own, gDummySound);
	Mix_FreeChunk(own);
}

TEST_F(SoundTest, UnitSoundResultsAndTheirLogLines) {
	REQUIRE_MIXER();
	WriteFile("sounds/dummy.wav", WavFile(100));
	WriteFile("vehicles/tank/drive.wav", WavFile(100));
	WriteFile("vehicles/tank/stop.wav", "RIFF");
	WriteFile("vehicles/tank/wait.wav", "");
	std::filesystem::create_directories("vehicles/tank/start.wav");
	Mix_Chunk* warm = nullptr;
	LoadUnitSound(&warm, "vehicles\\tank\\", "attack.wav");  // the stand-in is loaded here
	ASSERT_NE(gDummySound, nullptr);
	const struct {
		const char* file;
		int result;  // 0 none, 1 the stand-in, 2 a chunk of its own
	} cases[] = {{"drive.wav", 2}, {"attack.wav", 1}, {"start.wav", 0}, {"stop.wav", 0}, {"wait.wav", 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.file);
		LogRestart();
		Mix_Chunk* chunk = reinterpret_cast<Mix_Chunk*>(1);
		LoadUnitSound(&chunk, "vehicles\\tank\\", c.file);
		EXPECT_EQ(chunk == nullptr ? 0 : chunk == gDummySound ? 1 : 2, c.result);
		if (chunk && chunk != gDummySound) Mix_FreeChunk(chunk);
		// A unit's own file that is missing, a folder or no WAV is no news in the log.
		EXPECT_EQ(ReadLogLines("orvs.log"), std::vector<std::string>());
	}
}

TEST_F(SoundTest, MissingOrBrokenStandInIsReportedOnce) {
	REQUIRE_MIXER();
	const struct {
		const char* content;  ///< "dummy.wav", null for none
		const char* report;   ///< the start of the one line that reports it
	} cases[] = {{nullptr, "(WW): Couldn't open"}, {"not a sound", "(WW): Can't load dummy.wav"}};
	for (const auto& c : cases) {
		SoundClose();
		ASSERT_EQ(SoundInit(22050, 512), 1);
		// The log file is made anew only by its next line: the last case's must not be read.
		LogRestart();
		std::remove("orvs.log");
		std::remove("sounds/dummy.wav");
		if (c.content) WriteFile("sounds/dummy.wav", c.content);
		for (const char* file : {"start.wav", "stop.wav", "drive.wav", "attack.wav"}) {
			Mix_Chunk* chunk = reinterpret_cast<Mix_Chunk*>(1);
			LoadUnitSound(&chunk, "vehicles\\tank\\", file);
			EXPECT_EQ(chunk, nullptr) << file;
		}
		// One line tells of the stand-in, the one that says why.
		std::vector<std::string> reports;
		for (const std::string& line : ReadLogLines("orvs.log")) {
			if (line.find("dummy.wav") != std::string::npos) reports.push_back(line);
		}
		ASSERT_EQ(reports.size(), 1u) << c.report;
		EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
	}
	// A new opening of the mixer tries the stand-in again.
	WriteFile("sounds/dummy.wav", WavFile(100));
	SoundClose();
	ASSERT_EQ(SoundInit(22050, 512), 1);
	Mix_Chunk* chunk = nullptr;
	LoadUnitSound(&chunk, "vehicles\\tank\\", "start.wav");
	EXPECT_NE(chunk, nullptr);
	EXPECT_EQ(chunk, gDummySound);
}

TEST_F(SoundTest, ClosedMixerLoadsNothingAndLogsNothing) {
	WriteFile("sounds/dummy.wav", WavFile(100));
	WriteFile("sounds/HudSwitch.wav", WavFile(100));
	Mix_Chunk* chunk = reinterpret_cast<Mix_Chunk*>(1);
	LoadUnitSound(&chunk, "sounds\\", "HudSwitch.wav");
	EXPECT_EQ(chunk, nullptr);
	EXPECT_EQ(gDummySound, nullptr);
	EXPECT_EQ(LoadSoundFile(&gSounds.HudSwitch, "sounds", "HudSwitch.wav"), 1);
	EXPECT_EQ(gSounds.HudSwitch, nullptr);
	EXPECT_FALSE(LogHas("(WW): Can't load dummy.wav"));
}

TEST_F(SoundTest, SoundFileResults) {
	REQUIRE_MIXER();
	WriteFile("sounds/good.wav", WavFile(50));
	WriteFile("sounds/bad.wav", "RIFF");
	WriteFile("good.wav", WavFile(50));
	Mix_Chunk* const kept = reinterpret_cast<Mix_Chunk*>(1);
	const struct {
		const char* directory;
		const char* file;
		int result;
		bool loaded;
		std::vector<std::string> log;
	} cases[] = {{"sounds", "good.wav", 1, true, {}},
	             {"", "good.wav", 1, true, {}},
	             {"sounds", "bad.wav", 1, false, {}},
	             {"sounds", "none.wav", 0, false, {"(WW): Couldn't open sounds/none.wav"}},
	             {"", "sounds", 0, false, {"(WW): Couldn't open sounds: it is a folder"}}};
	for (const auto& c : cases) {
		SCOPED_TRACE(std::string(c.directory) + "|" + c.file);
		LogRestart();
		Mix_Chunk* chunk = kept;
		EXPECT_EQ(LoadSoundFile(&chunk, c.directory, c.file), c.result);
		EXPECT_EQ(ReadLogLines("orvs.log"), c.log);
		if (c.result == 0) EXPECT_EQ(chunk, kept);
		else EXPECT_EQ(chunk != nullptr, c.loaded);
		if (chunk != kept) Mix_FreeChunk(chunk);
	}
}

TEST_F(SoundTest, TreeSoundsAndVoicesLoadWhole) {
	const std::filesystem::path tree(ORV_TREE_DIR);
	if (!std::filesystem::is_directory(tree / "voices")) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	REQUIRE_MIXER();
	const std::string sounds = (tree / "sounds").string(), voices = (tree / "voices").string();
	EXPECT_EQ(LoadSounds(sounds), 1);
	EXPECT_EQ(LoadVoices(voices), 1);
	for (Mix_Chunk** chunk : Chunks(gSounds)) EXPECT_NE(*chunk, nullptr) << chunk - &gSounds.HudSwitch;
	for (Mix_Chunk** chunk : Chunks(gVoices)) EXPECT_NE(*chunk, nullptr) << chunk - &gVoices.no_path1;
	const std::vector<std::string> lines = ReadLogLines("orvs.log");
	EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("(WW)", 0) == 0; }),
	          0);
	EXPECT_TRUE(LogHas("(II): Loading Sounds"));
	EXPECT_TRUE(LogHas("(II): Loading Voices"));
}

}  // namespace
