#pragma once
// Sound effects, voices and music through the mixer. The mixer's eight channels follow a
// fixed plan: 0..2 take one-shot sounds in turn, 3..5 spoken reports in turn, 6 the one
// looping effect, 7 is unused. Every play and stop does nothing while sound is disabled
// by the configuration, and everything copes with a mixer that never opened. A loaded
// chunk keeps its file's samples until its first play readies it for the mixer (see
// wav_chunk.h); plays happen on the main thread, so the readying does too.
//
// Background music: when a track ends by itself, the mixer's finished hook (on the audio
// thread) only raises a signal; the music thread then frees the finished track and starts
// a random background track, holding gMusicLock as the main thread's music calls do.

#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

class StringList;

/// The interface and work sounds of the sounds folder, each from its name + ".wav".
struct SoundSet {
	Mix_Chunk* HudSwitch = nullptr;
	Mix_Chunk* HudButton = nullptr;
	Mix_Chunk* MenuButton = nullptr;
	Mix_Chunk* Chat = nullptr;
	Mix_Chunk* ObjectMenu = nullptr;
	Mix_Chunk* arm = nullptr;
	Mix_Chunk* building = nullptr;
	Mix_Chunk* clearing = nullptr;
	Mix_Chunk* quitsch = nullptr;
	Mix_Chunk* activate = nullptr;
	Mix_Chunk* load = nullptr;
	Mix_Chunk* reload = nullptr;
	Mix_Chunk* repair = nullptr;
	Mix_Chunk* land_mine_place = nullptr;
	Mix_Chunk* land_mine_clear = nullptr;
	Mix_Chunk* sea_mine_place = nullptr;
	Mix_Chunk* sea_mine_clear = nullptr;
	Mix_Chunk* panel_open = nullptr;
	Mix_Chunk* panel_close = nullptr;
	Mix_Chunk* absorb = nullptr;
	Mix_Chunk* exp_big_wet0 = nullptr;
	Mix_Chunk* exp_big_wet1 = nullptr;
	Mix_Chunk* exp_big0 = nullptr;
	Mix_Chunk* exp_big1 = nullptr;
	Mix_Chunk* exp_big2 = nullptr;
	Mix_Chunk* exp_big3 = nullptr;
	Mix_Chunk* exp_small_wet0 = nullptr;
	Mix_Chunk* exp_small_wet1 = nullptr;
	Mix_Chunk* exp_small_wet2 = nullptr;
	Mix_Chunk* exp_small0 = nullptr;
	Mix_Chunk* exp_small1 = nullptr;
	Mix_Chunk* exp_small2 = nullptr;
};

/// The spoken reports of the voices folder, each from its name + ".wav".
struct VoiceSet {
	Mix_Chunk* no_path1 = nullptr;
	Mix_Chunk* no_path2 = nullptr;
	Mix_Chunk* build_done1 = nullptr;
	Mix_Chunk* build_done2 = nullptr;
	Mix_Chunk* no_speed = nullptr;
	Mix_Chunk* status_red = nullptr;
	Mix_Chunk* status_yellow = nullptr;
	Mix_Chunk* clearing = nullptr;
	Mix_Chunk* low_ammo1 = nullptr;
	Mix_Chunk* low_ammo2 = nullptr;
	Mix_Chunk* ok1 = nullptr;
	Mix_Chunk* ok2 = nullptr;
	Mix_Chunk* ok3 = nullptr;
	Mix_Chunk* wachposten = nullptr;
	Mix_Chunk* transfer_done = nullptr;
	Mix_Chunk* loaded = nullptr;
	Mix_Chunk* repaired = nullptr;
	Mix_Chunk* laying_mines = nullptr;
	Mix_Chunk* clearing_mines = nullptr;
	Mix_Chunk* research_complete = nullptr;
	Mix_Chunk* unit_stolen = nullptr;
	Mix_Chunk* unit_disabled = nullptr;
	Mix_Chunk* commando_detected = nullptr;
	Mix_Chunk* disabled = nullptr;
	Mix_Chunk* saved = nullptr;
	Mix_Chunk* start_none = nullptr;
	Mix_Chunk* start_one = nullptr;
	Mix_Chunk* start_more = nullptr;
	Mix_Chunk* detected1 = nullptr;
	Mix_Chunk* detected2 = nullptr;
	Mix_Chunk* attacking_us = nullptr;
	Mix_Chunk* destroyed_us = nullptr;
};

extern SoundSet gSounds;
extern VoiceSet gVoices;

/// The channel plan.
const int kFirstSoundChannel = 0;
const int kLastSoundChannel = 2;
const int kFirstVoiceChannel = 3;
const int kLastVoiceChannel = 5;
const int kEffectChannel = 6;
/// Where a stopped loop's last few milliseconds fade out.
const int kLoopFadeChannel = 7;

/// The channel the next PlaySound takes, 0..2.
extern int gNextSoundChannel;
/// The channel the next PlayVoice takes, 3..5.
extern int gNextVoiceChannel;
/// The looping effect's channel, always 6.
extern const int gEffectChannel;

extern Mix_Music* gMusic;          ///< the music stream now loaded, null when none
extern StringList* gMusicList;     ///< full paths of the background tracks that exist
extern int gMusicCount;            ///< the number of tracks "music.xml" declares
extern std::string gMainMusic;     ///< the menu entry of "music.xml" (kept, not played)
extern std::string gCreditsMusic;  ///< the credits entry of "music.xml" (kept, not played)
extern SDL_sem* gMusicEnded;       ///< raised by the finished hook, waited on by the music thread
extern SDL_mutex* gMusicLock;      ///< guards gMusic
extern Mix_Chunk* gDummySound;     ///< shared stand-in for missing unit sounds; never freed through a unit

/// Opens the mixer and starts the music thread; 1 open, 0 failure.
int SoundInit(int frequency, int chunk_size);
/// Stops the music thread and closes the mixer when sound is enabled.
void SoundClose();
/// True while the mixer is open.
bool SoundIsOpen();

/// The channel after the given one in a rotation first..last.
int NextChannel(int channel, int first, int last);
/// Plays a chunk once on the next sound channel at SoundVol (not while SoundMute).
void PlaySound(Mix_Chunk* chunk);
/// Plays a chunk once on the next voice channel at VoiceVol (not while VoiceMute).
void PlayVoice(Mix_Chunk* chunk);
/// Loops a chunk on the effect channel at SoundVol, the loop before it fading out as
/// StopLoopEffect ends it; the channel (6), or 0 while disabled.
int PlayLoopEffect(Mix_Chunk* chunk);
/// Ends the loop on the effect channel when the number given is that channel (others do
/// nothing): the channel halts and the loop's next few milliseconds fade out on
/// kLoopFadeChannel, so the stop makes no tick.
void StopLoopEffect(int channel);

/// Loads and plays a music file once at MusicVol (not while MusicMute).
void PlayMusic(const std::string& path);
/// Halts and frees the current music; no background track follows.
void StopMusic();
/// Sets the music volume, 0..128.
void SetMusicVolume(int volume);
/// Plays a randomly chosen background track.
void StartRandomMusic();
/// The mixer's music-finished hook: only raises gMusicEnded.
void MusicFinished();
/// The music thread: starts the next background track each time one has ended by itself.
int MusicThread(void* unused);

/// Loads "music.xml" and the background music list; 1 success, 0 failure.
int LoadMusic(const std::string& directory);
/// Loads the game's sounds; 1.
int LoadSounds(const std::string& directory);
/// Loads the spoken reports; 1.
int LoadVoices(const std::string& directory);
/// Loads directory\file (file alone when the directory is empty) into *out; 1 when the
/// file exists (*out null when it is no readable WAV), 0 missing with *out unchanged.
int LoadSoundFile(Mix_Chunk** out, const std::string& directory, const std::string& file);
/// Loads the shared stand-in that unit sounds fall back on, if the mixer is open and it was
/// not tried yet; after this, unit sounds may be loaded on several threads at once.
void PrepareUnitSounds();
/// Loads directory + file (the directory ends in its separator) into *out, or gives
/// *out the shared gDummySound when the unit's file cannot be opened.
void LoadUnitSound(Mix_Chunk** out, const std::string& directory, const std::string& file);
