#include "core/wav_chunk.h"

#include <cstring>

#include "core/log.h"

int SampleRepeats(const SDL_AudioSpec& wav, const MixerFormat& mixer) {
	if (wav.format != AUDIO_S16SYS || mixer.format != AUDIO_S16SYS) return 0;
	if (wav.channels != 1 || mixer.channels != 2 || wav.freq <= 0) return 0;
	// Only an exact factor of two is a repetition: any other rate step interpolates.
	if (mixer.frequency == wav.freq) return 2;
	if (mixer.frequency == 2 * wav.freq) return 4;
	return 0;
}

/// Writes each sample repeats times: one store of a word that holds the sample repeats
/// times (Word is 32 bits for two, 64 bits for four), so the loop stays one load and one
/// store a sample.
template <typename Word>
static void RepeatSamples(const Uint8* data, Uint32 samples, Uint8* out) {
	const Word spread = sizeof(Word) == 8 ? Word(0x0001000100010001ull) : Word(0x00010001u);
	for (Uint32 i = 0; i < samples; ++i, out += sizeof(Word)) {
		Uint16 sample;
		// memcpy: neither the WAV's data nor the chunk need be aligned for a word.
		std::memcpy(&sample, data + 2 * size_t(i), 2);
		const Word word = Word(sample) * spread;
		std::memcpy(out, &word, sizeof(Word));
	}
}

Mix_Chunk* MakeRepeatedChunk(const Uint8* data, Uint32 length, int repeats) {
	if (repeats != 2 && repeats != 4) return nullptr;
	const Uint32 samples = length / 2;
	// Allocated as the mixer allocates, so Mix_FreeChunk frees buffer and chunk alike.
	Mix_Chunk* const chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
	const size_t bytes = size_t(samples) * 2 * size_t(repeats);
	Uint8* const out = static_cast<Uint8*>(SDL_malloc(bytes ? bytes : 1));
	if (!chunk || !out) {
		SDL_free(chunk);
		SDL_free(out);
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
	if (repeats == 2) RepeatSamples<Uint32>(data, samples, out);
	else RepeatSamples<Uint64>(data, samples, out);
	chunk->allocated = 1;
	chunk->abuf = out;
	chunk->alen = Uint32(bytes);
	chunk->volume = MIX_MAX_VOLUME;
	return chunk;
}

/// The stream read again from where it started by the mixer, which converts (or refuses)
/// it its own way; the stream is closed.
static Mix_Chunk* LoadThroughMixer(SDL_RWops* stream, int start) {
	if (SDL_RWseek(stream, start, RW_SEEK_SET) < 0) {
		SDL_RWclose(stream);
		return nullptr;
	}
	return Mix_LoadWAV_RW(stream, 1);
}

Mix_Chunk* LoadWavChunk(SDL_RWops* stream, const MixerFormat& mixer) {
	if (!stream) return nullptr;
	const int start = SDL_RWtell(stream);
	SDL_AudioSpec wav;
	Uint8* data = nullptr;
	Uint32 length = 0;
	// Files SDL cannot read as WAV (the mixer also takes other kinds) go to the mixer too.
	if (!SDL_LoadWAV_RW(stream, 0, &wav, &data, &length)) return LoadThroughMixer(stream, start);
	const int repeats = SampleRepeats(wav, mixer);
	if (!repeats) {
		SDL_FreeWAV(data);
		return LoadThroughMixer(stream, start);
	}
	SDL_RWclose(stream);
	Mix_Chunk* const chunk = MakeRepeatedChunk(data, length, repeats);
	SDL_FreeWAV(data);
	return chunk;
}
