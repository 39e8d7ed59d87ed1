#pragma once
// Sound chunks in the mixer's output format, made from a WAV file with one pass of our own
// where the conversion is a plain repetition of samples: 16-bit mono at the mixer's rate or
// at half of it, played through a 16-bit stereo mixer. Each sample is then written two or
// four times, exactly what the mixer's general converter makes of such a file (it widens
// mono by writing each sample to both sides and doubles the rate by writing each frame
// twice) in a fraction of its time and without its zeroed scratch buffer. Any other WAV is
// left to the mixer, except the damaged ones that would make it crash or take gigabytes.
//
// Such a chunk keeps the file's samples as they are until it is first played: most of the
// game's sounds are never played in a session, and writing all of them out at start-up
// took four times their bytes. ReadyChunk writes them out before a play; the mark that a
// chunk still waits for it lives in the chunk itself, so it goes with the chunk whoever
// frees it (Mix_FreeChunk frees a waiting chunk as any other).

#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

/// The mixer's output format as it opened.
struct MixerFormat {
	int frequency = 0;
	Uint16 format = 0;
	int channels = 0;
};

/// How often each 16-bit sample of a WAV of this format is written out for the mixer: 2 or
/// 4; 0 when the conversion is anything but a repetition (the mixer then converts it).
int SampleRepeats(const SDL_AudioSpec& wav, const MixerFormat& mixer);

/// A new chunk, freed with Mix_FreeChunk as the mixer's own, that takes over the samples
/// (SDL_malloc'd, length bytes) as they are and is to hold each whole 16-bit sample repeats
/// (2 or 4) times in a row once ReadyChunk has run. Null when repeats is neither or the
/// memory cannot be had (logged); the samples are freed then.
Mix_Chunk* MakeWaitingChunk(Uint8* samples, Uint32 length, int repeats);

/// Readies a chunk for the mixer before it is played: a chunk that still holds its file's
/// samples gets each whole sample written repeats times (a trailing odd byte is dropped, as
/// the mixer drops it), byte for byte what the mixer's own conversion makes; any other chunk
/// is left as it is. False for a null chunk and when the memory cannot be had (logged; the
/// chunk then still waits and is not to be played). Run on the thread that plays, never on
/// a chunk that is playing.
bool ReadyChunk(Mix_Chunk* chunk);

/// Rates a WAV may have, the same the mixer may be opened at: the mixer's converter fails
/// (and may crash) on a far larger step between the two.
const int kMinWavRate = 8000;
const int kMaxWavRate = 96000;
/// How a refusal of LoadWavChunk's own begins, in its log line and SDL's error.
const char kRefusedWav[] = "Refused WAV file";

/// The WAV of the stream as a chunk for the mixer, waiting for ReadyChunk when SampleRepeats
/// allows the one pass and through Mix_LoadWAV_RW otherwise; the stream is closed. Null when the stream is
/// no readable WAV (SDL's error says why). These damages are refused with a warning naming
/// the file (and SDL's error set to it) before the mixer sees them, as each would make the
/// mixer take gigabytes or crash: a chunk that claims more bytes than the file holds, a
/// file that ends before its "data" chunk, a rate outside kMinWavRate..kMaxWavRate, and a
/// channel count other than 1, 2, 4 or 6.
Mix_Chunk* LoadWavChunk(SDL_RWops* stream, const MixerFormat& mixer, const std::string& name);
