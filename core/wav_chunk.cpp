#include "core/wav_chunk.h"

#include <cstring>
#include <string>

#include "core/log.h"

int SampleRepeats(const SDL_AudioSpec& wav, const MixerFormat& mixer) {
	if (wav.format != AUDIO_S16SYS || mixer.format != AUDIO_S16SYS) return 0;
	if (wav.channels != 1 || mixer.channels != 2 || wav.freq <= 0) return 0;
	// Only an exact factor of two is a repetition: any other rate step interpolates.
	if (mixer.frequency == wav.freq) return 2;
	if (mixer.frequency == 2 * wav.freq) return 4;
	return 0;
}

/// Writes each sample repeats times (a compile-time count, so the loop stays tight).
template <int kRepeats>
static void RepeatSamples(const Uint8* data, Uint32 samples, Uint16* out) {
	for (Uint32 i = 0; i < samples; ++i, out += kRepeats) {
		Uint16 sample;
		// memcpy: the WAV's data need not be aligned.
		std::memcpy(&sample, data + 2 * size_t(i), 2);
		for (int k = 0; k < kRepeats; ++k) out[k] = sample;
	}
}

/// `allocated` of a chunk still waiting for ReadyChunk, with how often each sample is to be
/// written in its low byte: nonzero, so Mix_FreeChunk frees the samples as it frees the
/// mixer's own, and far from the 0 and 1 of the mixer's chunks, so no chunk made elsewhere
/// (also one made later at the same address) reads as waiting.
static const int kWaitingMark = 0x57415600;

Mix_Chunk* MakeWaitingChunk(Uint8* samples, Uint32 length, int repeats) {
	if (repeats != 2 && repeats != 4) {
		SDL_free(samples);
		return nullptr;
	}
	// Allocated as the mixer allocates, so Mix_FreeChunk frees buffer and chunk alike.
	Mix_Chunk* const chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
	if (!chunk) {
		SDL_free(samples);
		LogWriteText("Out of memory", LOG_MEMORY);
		return nullptr;
	}
	chunk->allocated = kWaitingMark | repeats;
	chunk->abuf = samples;
	chunk->alen = length;
	chunk->volume = MIX_MAX_VOLUME;
	return chunk;
}

bool ReadyChunk(Mix_Chunk* chunk) {
	if (!chunk) return false;
	if ((chunk->allocated & ~0xFF) != kWaitingMark) return true;
	const int repeats = chunk->allocated & 0xFF;
	const Uint32 samples = chunk->alen / 2;
	const size_t bytes = size_t(samples) * 2 * size_t(repeats);
	Uint16* const out = static_cast<Uint16*>(SDL_malloc(bytes ? bytes : 1));
	if (!out) {
		LogWriteText("Out of memory", LOG_MEMORY);
		return false;
	}
	if (repeats == 2) RepeatSamples<2>(chunk->abuf, samples, out);
	else RepeatSamples<4>(chunk->abuf, samples, out);
	SDL_free(chunk->abuf);
	chunk->abuf = reinterpret_cast<Uint8*>(out);
	chunk->alen = Uint32(bytes);
	chunk->allocated = 1;
	return true;
}

/// The little-endian 32-bit value at bytes.
static Uint32 ReadLE32(const Uint8* bytes) {
	return Uint32(bytes[0]) | Uint32(bytes[1]) << 8 | Uint32(bytes[2]) << 16 | Uint32(bytes[3]) << 24;
}

/// What the start of a file says about it.
enum WavStart {
	WAV_OTHER,       ///< not a WAV to the mixer, which tries its other kinds of file
	WAV_TOO_LONG,    ///< a WAV one of whose chunks claims more bytes than the file has left
	WAV_NO_DATA,     ///< a WAV whose chunks end before a "data" chunk
	WAV_CHUNKS_FIT,  ///< a WAV as far as its chunks go
};

/// Walks the chunks of the stream as SDL reads them, up to and including the first "data"
/// chunk: SDL takes the memory a chunk claims before it finds the file too short, so a
/// damaged length would ask for gigabytes, and past the end of the file it reads lengths
/// that are not there. The mixer reads a file as WAV when it begins with "RIFF" or "WAVE";
/// SDL then finds the chunks after "WAVE" at byte 4 or 8. The stream is put back at start.
static WavStart CheckWavStart(SDL_RWops* stream, int start) {
	const Sint64 size = SDL_RWseek(stream, 0, RW_SEEK_END);
	Uint8 header[12];
	const bool read = size >= 0 && SDL_RWseek(stream, start, RW_SEEK_SET) == start &&
	                  SDL_RWread(stream, header, sizeof(header), 1) == 1;
	WavStart result = WAV_OTHER;
	if (read && (std::memcmp(header, "RIFF", 4) == 0 || std::memcmp(header, "WAVE", 4) == 0)) {
		result = WAV_NO_DATA;
		Sint64 at = start + (std::memcmp(header + 4, "WAVE", 4) == 0 ? 8 : 12);
		Uint8 chunk[8];
		while (at + 8 <= size && SDL_RWseek(stream, int(at), RW_SEEK_SET) == at &&
		       SDL_RWread(stream, chunk, sizeof(chunk), 1) == 1) {
			const Uint32 length = ReadLE32(chunk + 4);
			at += 8;
			if (Sint64(length) > size - at) {
				result = WAV_TOO_LONG;
				break;
			}
			if (std::memcmp(chunk, "data", 4) == 0) {
				result = WAV_CHUNKS_FIT;
				break;
			}
			at += length;
		}
	}
	SDL_RWseek(stream, start, RW_SEEK_SET);
	return result;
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

/// Logs and closes a refused file; null.
static Mix_Chunk* Refuse(SDL_RWops* stream, const std::string& name, const std::string& reason) {
	const std::string text = std::string(kRefusedWav) + " " + name + ": " + reason;
	SDL_SetError("%s", text.c_str());
	LogWrite(text, LOG_WARNING);
	SDL_RWclose(stream);
	return nullptr;
}

Mix_Chunk* LoadWavChunk(SDL_RWops* stream, const MixerFormat& mixer, const std::string& name) {
	if (!stream) return nullptr;
	const int start = SDL_RWtell(stream);
	const WavStart kind = CheckWavStart(stream, start);
	if (kind == WAV_TOO_LONG) return Refuse(stream, name, "a chunk is longer than the file");
	if (kind == WAV_NO_DATA) return Refuse(stream, name, "the file ends before its data");
	if (kind == WAV_OTHER) return LoadThroughMixer(stream, start);
	SDL_AudioSpec wav;
	Uint8* data = nullptr;
	Uint32 length = 0;
	// Files SDL cannot read as WAV (the mixer also takes other kinds) go to the mixer too.
	if (!SDL_LoadWAV_RW(stream, 0, &wav, &data, &length)) return LoadThroughMixer(stream, start);
	if (wav.freq < kMinWavRate || wav.freq > kMaxWavRate) {
		SDL_FreeWAV(data);
		return Refuse(stream, name, "rate of " + std::to_string(wav.freq) + " Hz out of range");
	}
	// The mixer's converter knows these channel counts; for others it steps past the end of
	// its own list of conversion steps.
	if (wav.channels != 1 && wav.channels != 2 && wav.channels != 4 && wav.channels != 6) {
		SDL_FreeWAV(data);
		return Refuse(stream, name, std::to_string(wav.channels) + " channels");
	}
	const int repeats = SampleRepeats(wav, mixer);
	if (!repeats) {
		SDL_FreeWAV(data);
		return LoadThroughMixer(stream, start);
	}
	SDL_RWclose(stream);
	// SDL_FreeWAV is SDL_free, so the chunk can take SDL's buffer over as it is.
	return MakeWaitingChunk(data, length, repeats);
}
