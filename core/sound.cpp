#include "core/sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "core/wav_chunk.h"
#include "core/xml_helpers.h"

SoundSet gSounds;
VoiceSet gVoices;
int gNextSoundChannel = kFirstSoundChannel;
int gNextVoiceChannel = kFirstVoiceChannel;
const int gEffectChannel = kEffectChannel;
Mix_Music* gMusic = nullptr;
StringList* gMusicList = nullptr;
int gMusicCount = 0;
std::string gMainMusic;
std::string gCreditsMusic;
SDL_sem* gMusicEnded = nullptr;
SDL_mutex* gMusicLock = nullptr;
Mix_Chunk* gDummySound = nullptr;

static bool gMixerOpen = false;
/// The format the mixer opened with, which every chunk is converted to.
static MixerFormat gMixerFormat;
/// Set once "dummy.wav" has been tried in this opening of the mixer: a missing or broken
/// stand-in is reported once, not for every unit sound.
static bool gDummySoundTried = false;
static SDL_Thread* gMusicThread = nullptr;
/// Set by SoundClose before it raises the signal a last time, so the thread ends.
static std::atomic<bool> gMusicStopRequest{false};

/// How long a stopped or replaced loop takes to fade out: long enough that its end is no
/// tick, short enough that the next loop follows at once.
static const int kLoopFadeMilliseconds = 8;
/// The chunk looping on the effect channel, null when none; bytes of it mixed since it
/// started (written by the audio thread, read under the audio lock).
static Mix_Chunk* gLoopChunk = nullptr;
static Uint32 gLoopMixedBytes = 0;
/// The fading end of the last loop stopped, in the mixer's format, and its chunk; bytes of
/// it mixed since it started (written by the audio thread, read under the audio lock).
static std::vector<Sint16> gLoopFade;
static Mix_Chunk gLoopFadeChunk;
static Uint32 gFadeMixedBytes = 0;

/// More tracks than this in "music.xml" are not looked for: a huge count must not stall
/// the loading thread.
static const int kMaxMusicTracks = 999;

/// Interface sounds in the order they are read: the five interface sounds, the twelve
/// explosions, then the work sounds.
static const struct {
	const char* name;
	Mix_Chunk* SoundSet::*chunk;
} kSoundFiles[] = {
	{"HudSwitch", &SoundSet::HudSwitch}, {"HudButton", &SoundSet::HudButton},
	{"MenuButton", &SoundSet::MenuButton}, {"Chat", &SoundSet::Chat}, {"ObjectMenu", &SoundSet::ObjectMenu},
	{"exp_big_wet0", &SoundSet::exp_big_wet0}, {"exp_big_wet1", &SoundSet::exp_big_wet1},
	{"exp_big0", &SoundSet::exp_big0}, {"exp_big1", &SoundSet::exp_big1}, {"exp_big2", &SoundSet::exp_big2},
	{"exp_big3", &SoundSet::exp_big3}, {"exp_small_wet0", &SoundSet::exp_small_wet0},
	{"exp_small_wet1", &SoundSet::exp_small_wet1}, {"exp_small_wet2", &SoundSet::exp_small_wet2},
	{"exp_small0", &SoundSet::exp_small0}, {"exp_small1", &SoundSet::exp_small1},
	{"exp_small2", &SoundSet::exp_small2}, {"arm", &SoundSet::arm}, {"building", &SoundSet::building},
	{"clearing", &SoundSet::clearing}, {"quitsch", &SoundSet::quitsch}, {"activate", &SoundSet::activate},
	{"load", &SoundSet::load}, {"reload", &SoundSet::reload}, {"repair", &SoundSet::repair},
	{"land_mine_place", &SoundSet::land_mine_place}, {"land_mine_clear", &SoundSet::land_mine_clear},
	{"sea_mine_place", &SoundSet::sea_mine_place}, {"sea_mine_clear", &SoundSet::sea_mine_clear},
	{"panel_open", &SoundSet::panel_open}, {"panel_close", &SoundSet::panel_close},
	{"absorb", &SoundSet::absorb},
};

/// The spoken reports in member order.
static const struct {
	const char* name;
	Mix_Chunk* VoiceSet::*chunk;
} kVoiceFiles[] = {
	{"no_path1", &VoiceSet::no_path1}, {"no_path2", &VoiceSet::no_path2},
	{"build_done1", &VoiceSet::build_done1}, {"build_done2", &VoiceSet::build_done2},
	{"no_speed", &VoiceSet::no_speed}, {"status_red", &VoiceSet::status_red},
	{"status_yellow", &VoiceSet::status_yellow}, {"clearing", &VoiceSet::clearing},
	{"low_ammo1", &VoiceSet::low_ammo1}, {"low_ammo2", &VoiceSet::low_ammo2}, {"ok1", &VoiceSet::ok1},
	{"ok2", &VoiceSet::ok2}, {"ok3", &VoiceSet::ok3}, {"wachposten", &VoiceSet::wachposten},
	{"transfer_done", &VoiceSet::transfer_done}, {"loaded", &VoiceSet::loaded},
	{"repaired", &VoiceSet::repaired}, {"laying_mines", &VoiceSet::laying_mines},
	{"clearing_mines", &VoiceSet::clearing_mines}, {"research_complete", &VoiceSet::research_complete},
	{"unit_stolen", &VoiceSet::unit_stolen}, {"unit_disabled", &VoiceSet::unit_disabled},
	{"commando_detected", &VoiceSet::commando_detected}, {"disabled", &VoiceSet::disabled},
	{"saved", &VoiceSet::saved}, {"start_none", &VoiceSet::start_none}, {"start_one", &VoiceSet::start_one},
	{"start_more", &VoiceSet::start_more}, {"detected1", &VoiceSet::detected1},
	{"detected2", &VoiceSet::detected2}, {"attacking_us", &VoiceSet::attacking_us},
	{"destroyed_us", &VoiceSet::destroyed_us},
};

/// Takes the music lock when there is one (there is none while the mixer is closed).
static void LockMusic() {
	if (gMusicLock) SDL_mutexP(gMusicLock);
}

static void UnlockMusic() {
	if (gMusicLock) SDL_mutexV(gMusicLock);
}

int SoundInit(int frequency, int chunk_size) {
	if (gMixerOpen) return 1;
	if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, chunk_size) != 0) {
		LogWriteText("Could not initialize SDL_mixer", LOG_ERROR);
		return 0;
	}
	int opened_frequency = 0;
	Uint16 opened_format = 0;
	int opened_channels = 0;
	Mix_QuerySpec(&opened_frequency, &opened_format, &opened_channels);
	gMixerFormat.frequency = opened_frequency;
	gMixerFormat.format = opened_format;
	gMixerFormat.channels = opened_channels;
	gMixerOpen = true;
	gDummySoundTried = false;
	gMusicStopRequest = false;
	gMusicEnded = SDL_CreateSemaphore(0);
	gMusicLock = SDL_CreateMutex();
	gMusicThread = gMusicEnded && gMusicLock ? SDL_CreateThread(MusicThread, nullptr) : nullptr;
	if (!gMusicThread) LogWrite(std::string("Background music will not follow on: ") + SdlErrorText(), LOG_WARNING);
	Mix_HookMusicFinished(MusicFinished);
	return 1;
}

/// Ends the music thread: a stop request and one more signal, then the wait for it.
static void StopMusicThread() {
	if (gMusicThread) {
		gMusicStopRequest = true;
		SDL_SemPost(gMusicEnded);
		SDL_WaitThread(gMusicThread, nullptr);
		gMusicThread = nullptr;
	}
	if (gMusicEnded) SDL_DestroySemaphore(gMusicEnded);
	gMusicEnded = nullptr;
	if (gMusicLock) SDL_DestroyMutex(gMusicLock);
	gMusicLock = nullptr;
}

void SoundClose() {
	// Whatever the configuration says now, an open mixer is closed: its thread must end.
	if (!gMixerOpen) return;
	Mix_HookMusicFinished(nullptr);
	StopMusicThread();
	if (gMusic) Mix_FreeMusic(gMusic);
	gMusic = nullptr;
	Mix_CloseAudio();
	gMixerOpen = false;
	gLoopChunk = nullptr;
}

bool SoundIsOpen() {
	return gMixerOpen;
}

int NextChannel(int channel, int first, int last) {
	return channel >= last || channel < first ? first : channel + 1;
}

/// Plays a chunk once on a channel at a volume; a null chunk, one that cannot be readied or
/// a closed mixer stays silent.
static void PlayOnce(Mix_Chunk* chunk, int channel, int volume) {
	if (!gMixerOpen || !ReadyChunk(chunk)) return;
	Mix_PlayChannel(channel, chunk, 0);
	Mix_Volume(channel, volume);
}

void PlaySound(Mix_Chunk* chunk) {
	if (!gSettings.Enabled || gSettings.SoundMute) return;
	PlayOnce(chunk, gNextSoundChannel, gSettings.SoundVol);
	gNextSoundChannel = NextChannel(gNextSoundChannel, kFirstSoundChannel, kLastSoundChannel);
}

void PlayVoice(Mix_Chunk* chunk) {
	if (!gSettings.Enabled || gSettings.VoiceMute) return;
	PlayOnce(chunk, gNextVoiceChannel, gSettings.VoiceVol);
	gNextVoiceChannel = NextChannel(gNextVoiceChannel, kFirstVoiceChannel, kLastVoiceChannel);
}

/// Effect on the loop's channel that leaves the sound as it is and counts what the mixer
/// took of it, so that a stop knows where in the loop the mixer has got to. It runs on the
/// audio thread, which holds the audio lock.
static void CountLoopBytes(int, void*, int length, void*) {
	gLoopMixedBytes += Uint32(length);
}

/// The same count for the fade on the spare channel.
static void CountFadeBytes(int, void*, int length, void*) {
	gFadeMixedBytes += Uint32(length);
}

/// What the mixer has not yet taken of the fade still playing on the spare channel, at the
/// volume `volume` it will be mixed at (empty when none plays). A loop stopped again before
/// the last one's fade has ended, as happens when the player changes units quickly, must
/// not cut that fade off mid-wave: the rest is mixed into the new one.
static std::vector<Sint16> FadeStillToPlay(int volume) {
	std::vector<Sint16> rest;
	if (!Mix_Playing(kLoopFadeChannel) || Mix_GetChunk(kLoopFadeChannel) != &gLoopFadeChunk || volume <= 0) return rest;
	const int playing_volume = Mix_Volume(kLoopFadeChannel, -1);
	for (size_t i = gFadeMixedBytes / sizeof(Sint16); i < gLoopFade.size(); ++i) {
		rest.push_back(Sint16(std::clamp(long(gLoopFade[i]) * playing_volume / volume, -32768L, 32767L)));
	}
	return rest;
}

/// Ends the loop on the effect channel without a step: halting it cuts the wave wherever
/// the mixer is, a tick the player hears at every selection and move. So the loop's next
/// few milliseconds from that point, fading to silence, go to the spare channel at the
/// same moment. The caller holds the audio lock.
static void FadeOutLoopLocked() {
	const bool looping = gLoopChunk && Mix_Playing(gEffectChannel) && Mix_GetChunk(gEffectChannel) == gLoopChunk;
	const int volume = Mix_Volume(gEffectChannel, -1);
	Mix_HaltChannel(gEffectChannel);
	const Mix_Chunk* const loop = looping ? gLoopChunk : nullptr;
	gLoopChunk = nullptr;
	const int channels = gMixerFormat.channels;
	const Uint32 frame_bytes = Uint32(2 * std::max(1, channels));
	if (!loop || gMixerFormat.format != AUDIO_S16SYS || loop->alen < frame_bytes) return;
	const Uint32 frames = loop->alen / frame_bytes;
	const Uint32 fade = Uint32(std::max(1, gMixerFormat.frequency * kLoopFadeMilliseconds / 1000));
	const Sint16* const samples = reinterpret_cast<const Sint16*>(loop->abuf);
	const std::vector<Sint16> rest = FadeStillToPlay(volume);
	Mix_HaltChannel(kLoopFadeChannel);
	gLoopFade.clear();
	gLoopFade.reserve(std::max(size_t(fade) * size_t(channels), rest.size()));
	Uint32 at = (gLoopMixedBytes / frame_bytes) % frames;
	for (Uint32 i = 0; i < fade; ++i, at = (at + 1) % frames) {
		const double gain = double(fade - i) / double(fade + 1);
		for (int c = 0; c < channels; ++c) {
			gLoopFade.push_back(Sint16(std::lround(samples[size_t(at) * size_t(channels) + size_t(c)] * gain)));
		}
	}
	if (rest.size() > gLoopFade.size()) gLoopFade.resize(rest.size(), 0);
	for (size_t i = 0; i < rest.size(); ++i) {
		gLoopFade[i] = Sint16(std::clamp(long(gLoopFade[i]) + long(rest[i]), -32768L, 32767L));
	}
	gLoopFadeChunk.allocated = 0;
	gLoopFadeChunk.abuf = reinterpret_cast<Uint8*>(gLoopFade.data());
	gLoopFadeChunk.alen = Uint32(gLoopFade.size() * sizeof(Sint16));
	gLoopFadeChunk.volume = MIX_MAX_VOLUME;
	gFadeMixedBytes = 0;
	if (Mix_PlayChannel(kLoopFadeChannel, &gLoopFadeChunk, 0) == kLoopFadeChannel) {
		Mix_RegisterEffect(kLoopFadeChannel, CountFadeBytes, nullptr, nullptr);
	}
	Mix_Volume(kLoopFadeChannel, volume);
}

int PlayLoopEffect(Mix_Chunk* chunk) {
	// The loop belongs to the selected unit's state, so muting the sounds does not stop it.
	if (!gSettings.Enabled) return 0;
	if (gMixerOpen) {
		// Readied before the lock, which the audio thread waits for while the samples are written.
		Mix_Chunk* const ready = ReadyChunk(chunk) ? chunk : nullptr;
		// The old loop fades out and the new one starts in the same mixing pass.
		SDL_LockAudio();
		FadeOutLoopLocked();
		if (ready && Mix_PlayChannel(gEffectChannel, ready, -1) == gEffectChannel) {
			gLoopChunk = ready;
			gLoopMixedBytes = 0;
			Mix_RegisterEffect(gEffectChannel, CountLoopBytes, nullptr, nullptr);
		}
		Mix_Volume(gEffectChannel, gSettings.SoundVol);
		SDL_UnlockAudio();
	}
	return gEffectChannel;
}

void StopLoopEffect(int channel) {
	if (!gSettings.Enabled || channel != gEffectChannel || !gMixerOpen) return;
	SDL_LockAudio();
	FadeOutLoopLocked();
	SDL_UnlockAudio();
}

/// Frees the music loaded before; the caller holds the music lock. Freeing halts the
/// track without the finished hook (SDL_mixer 1.2.12 calls the hook only when a track
/// ends by itself), and the music thread ignores a signal without a finished track anyway.
static void FreeMusicLocked() {
	if (gMusic) Mix_FreeMusic(gMusic);
	gMusic = nullptr;
}

/// PlayMusic's work; the caller holds the music lock.
static void PlayMusicLocked(const std::string& path) {
	if (!gSettings.Enabled || gSettings.MusicMute || !gMixerOpen) return;
	FreeMusicLocked();
	gMusic = Mix_LoadMUS(NativePath(path).c_str());
	if (!gMusic) {
		LogWriteText("failed opening music stream", LOG_WARNING);
		LogSdlError(LOG_WARNING);
		return;
	}
	Mix_PlayMusic(gMusic, 0);
	Mix_VolumeMusic(gSettings.MusicVol);
}

/// StartRandomMusic's work; the caller holds the music lock.
static void StartRandomMusicLocked() {
	if (!gSettings.Enabled || !gMusicList || gMusicList->count < 1) return;
	PlayMusicLocked(gMusicList->items[Random(gMusicList->count)]);
}

void PlayMusic(const std::string& path) {
	LockMusic();
	PlayMusicLocked(path);
	UnlockMusic();
}

void StopMusic() {
	if (!gSettings.Enabled) return;
	LockMusic();
	FreeMusicLocked();
	UnlockMusic();
}

void SetMusicVolume(int volume) {
	if (!gSettings.Enabled || !gMixerOpen) return;
	LockMusic();
	Mix_VolumeMusic(volume);
	UnlockMusic();
}

void StartRandomMusic() {
	LockMusic();
	StartRandomMusicLocked();
	UnlockMusic();
}

void MusicFinished() {
	// Called on the audio thread with the audio locked: no mixer call may be made here.
	if (gMusicEnded) SDL_SemPost(gMusicEnded);
}

int MusicThread(void*) {
	for (;;) {
		SDL_SemWait(gMusicEnded);
		if (gMusicStopRequest) break;
		LockMusic();
		// Only a loaded track that is no longer playing has ended by itself; after StopMusic
		// or a newly started track the signal is stale and nothing follows.
		if (gSettings.Enabled && gMusic && !Mix_PlayingMusic()) {
			std::srand(unsigned(std::time(nullptr)));
			StartRandomMusicLocked();
		}
		UnlockMusic();
	}
	return 0;
}

/// Reads one attribute of a node of "music.xml"; false when the node or attribute is missing.
static bool ReadMusicEntry(TiXmlDocument& doc, const char* group, const char* name, const char* kind,
                           std::string& out) {
	return XmlGetAttribute(XmlFindNode(&doc, "Music", group, name, nullptr), out, XML_ATTRIBUTE, kind) != nullptr;
}

/// Logs a missing entry of "music.xml" and fails the load.
static int FailMusic(const std::string& text) {
	LogWrite(text, LOG_ERROR);
	gLoadStatus = LOAD_FAILED;
	return 0;
}

/// The background tracks of "music.xml" that exist, as a new list.
static StringList* ReadMusicList(TiXmlDocument& doc, const std::string& directory) {
	StringList* const list = new StringList(20);
	if (gMusicCount > kMaxMusicTracks) {
		LogWrite("Only the first " + IntToString(kMaxMusicTracks) + " tracks of music.xml are read", LOG_WARNING);
	}
	const int count = Min(gMusicCount, kMaxMusicTracks);
	for (int i = 1; i <= count; ++i) {
		const std::string name = "bkg" + IntToString(i);
		std::string file;
		if (!ReadMusicEntry(doc, "Game", name.c_str(), "Text", file)) {
			LogWrite("Can't find \"" + name + "\" in music.xml", LOG_WARNING);
			continue;
		}
		const std::string path = directory + "\\" + file;
		if (FileExists(path)) list->Add(path);
	}
	return list;
}

/// Puts a new track list in place; the music thread may be choosing from the old one.
static void ReplaceMusicList(StringList* list) {
	LockMusic();
	StringList* const old = gMusicList;
	gMusicList = list;
	UnlockMusic();
	delete old;
}

int LoadMusic(const std::string& directory) {
	LogWriteText("Loading music", LOG_INFO);
	const std::string path = directory + "\\" + "music.xml";
	if (!FileExists(path)) {
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	TiXmlDocument doc;
	if (!LoadXmlFile(doc, path)) return FailMusic("Can't load music.xml ");
	if (!ReadMusicEntry(doc, "Menus", "main", "Text", gMainMusic)) return FailMusic("Can't find \"main\" in music.xml ");
	if (!ReadMusicEntry(doc, "Menus", "credits", "Text", gCreditsMusic)) {
		return FailMusic("Can't find \"credits\" in music.xml ");
	}
	std::string count;
	if (!ReadMusicEntry(doc, "Game", "bkgcount", "Num", count)) return FailMusic("Can't find \"bkgcount\" in music.xml ");
	gMusicCount = ParseInt(count.c_str());
	ReplaceMusicList(ReadMusicList(doc, directory));
	return 1;
}

int LoadSounds(const std::string& directory) {
	LogWriteText("Loading Sounds", LOG_INFO);
	for (const auto& entry : kSoundFiles) {
		LoadSoundFile(&(gSounds.*entry.chunk), directory, std::string(entry.name) + ".wav");
	}
	return 1;
}

int LoadVoices(const std::string& directory) {
	LogWriteText("Loading Voices", LOG_INFO);
	for (const auto& entry : kVoiceFiles) {
		LoadSoundFile(&(gVoices.*entry.chunk), directory, std::string(entry.name) + ".wav");
	}
	return 1;
}

/// What ReadSoundFile found at a path.
enum SoundFileRead {
	SOUND_FILE_UNOPENED,  ///< nothing could be opened there
	SOUND_FILE_FOLDER,    ///< a folder is there
	SOUND_FILE_READ,      ///< a file, its bytes read
};

/// Reads the file at path whole into bytes in one go (open, fstat, read, close): the WAV is
/// then parsed from memory, where a stream from the file would seek to and fro, and the
/// fstat tells a folder from a file on the way. SDL's memory streams count in int, so
/// nothing past the first INT_MAX bytes is read (a WAV claiming more is refused as short).
static SoundFileRead ReadSoundFile(const std::string& path, std::vector<Uint8>& bytes) {
	bytes.clear();
	const int file = open(NativePath(path).c_str(), O_RDONLY);
	if (file < 0) return SOUND_FILE_UNOPENED;
	struct stat about;
	const bool stated = fstat(file, &about) == 0;
	if (stated && S_ISDIR(about.st_mode)) {
		close(file);
		return SOUND_FILE_FOLDER;
	}
	const size_t size = stated && about.st_size > 0 ? size_t(std::min<off_t>(about.st_size, INT_MAX)) : 0;
	bytes.resize(size);
	// One read: the system hands a file over whole; should it hand over less, the WAV reads
	// as a short one, as it would have from a stream.
	const ssize_t got = read(file, bytes.data(), size);
	close(file);
	bytes.resize(size_t(std::max<ssize_t>(got, 0)));
	return SOUND_FILE_READ;
}

/// The WAV chunk of a file's bytes read whole; null when they are no readable WAV.
static Mix_Chunk* ChunkOfBytes(const std::vector<Uint8>& bytes, const std::string& path) {
	static const Uint8 kNothing = 0;
	return LoadWavChunk(SDL_RWFromConstMem(bytes.empty() ? &kNothing : bytes.data(), int(bytes.size())), gMixerFormat,
	                    path);
}

int LoadSoundFile(Mix_Chunk** out, const std::string& directory, const std::string& file) {
	const std::string path = directory.empty() ? file : directory + "\\" + file;
	std::vector<Uint8> bytes;
	// Nothing can be loaded into a closed mixer: only whether the file is there is told.
	const SoundFileRead read = gMixerOpen ? ReadSoundFile(path, bytes) : SOUND_FILE_UNOPENED;
	// What could not be read is asked of FileExists, whose log line says why (no file, a
	// folder); a file that is there but cannot be read gives no chunk.
	if (read != SOUND_FILE_READ && !FileExists(path)) return 0;
	Mix_Chunk* const chunk = read == SOUND_FILE_READ ? ChunkOfBytes(bytes, path) : nullptr;
	if (out) *out = chunk;
	else if (chunk) Mix_FreeChunk(chunk);
	return 1;
}

/// Loads the shared stand-in on first need; a missing or broken file is reported once and
/// not tried again while the mixer stays open.
static void LoadDummySound() {
	if (gDummySound || gDummySoundTried) return;
	gDummySoundTried = true;
	const std::string path = gSettings.sounds_path + "\\" + "dummy.wav";
	// A missing file is reported by the load itself.
	if (LoadSoundFile(&gDummySound, "", path) == 1 && !gDummySound) LogWriteText("Can't load dummy.wav", LOG_WARNING);
}

void PrepareUnitSounds() {
	if (gMixerOpen) LoadDummySound();
}

void LoadUnitSound(Mix_Chunk** out, const std::string& directory, const std::string& file) {
	if (!out) return;
	// Nothing can be loaded into a closed mixer, and trying would only fill the log.
	if (!gMixerOpen) {
		*out = nullptr;
		return;
	}
	LoadDummySound();
	const std::string path = directory + file;
	std::vector<Uint8> bytes;
	const SoundFileRead read = ReadSoundFile(path, bytes);
	// A folder in the file's place is no WAV; only a file that is not there takes the stand-in.
	*out = read == SOUND_FILE_READ ? ChunkOfBytes(bytes, path) : read == SOUND_FILE_FOLDER ? nullptr : gDummySound;
}
