// Fuzzes the one-pass sound loading with arbitrary WAV files against the mixer itself: on
// a mixer opened on SDL's dummy driver, every file the game's loader takes loads to the
// same chunk both ways (ours readied for playing), and every other file to none both ways.
// Files the loader refuses itself are not given to the mixer: for a chunk longer than its
// file it would first take the memory that chunk claims, and a rate far from its own
// breaks its converter. A difference stops the run.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/wav_chunk.h"

/// The mixer's format once it is open; a zero frequency when it cannot open.
static MixerFormat OpenMixer(int frequency) {
	MixerFormat format;
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) return format;
	Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
	return format;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
	// The rate of the game's default settings, which doubles the tree's 22 kHz sounds.
	static const MixerFormat format = OpenMixer(44100);
	if (!format.frequency || size > (1u << 20)) return 0;
	Mix_Chunk* const ours = LoadWavChunk(SDL_RWFromConstMem(data, int(size)), format, "fuzz.wav");
	const bool refused = !ours && std::strncmp(SDL_GetError(), kRefusedWav, std::strlen(kRefusedWav)) == 0;
	Mix_Chunk* const mixers = refused ? nullptr : Mix_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1);
	// What is compared is the chunk as it is played.
	const bool same = ours && mixers ? ReadyChunk(ours) && ours->alen == mixers->alen && ours->volume == mixers->volume &&
	                                       std::memcmp(ours->abuf, mixers->abuf, ours->alen) == 0
	                                 : !ours && !mixers;
	if (ours) Mix_FreeChunk(ours);
	if (mixers) Mix_FreeChunk(mixers);
	if (!same) std::abort();
	return 0;
}
