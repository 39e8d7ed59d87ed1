#include "core/flic.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

const int kFileHeaderSize = 128;
const int kFrameHeaderSize = 16;
const int kChunkHeaderSize = 6;
const int kFrameType = 0xF1FA;
const int kPrefixType = 0xF100;
const int kFliMaxFrameSize = 65536;

// Chunk types handled, by their standard numbers.
enum FlicChunk {
	FLIC_CHUNK_COLOUR_256 = 4,
	FLIC_CHUNK_DELTA_FLC = 7,
	FLIC_CHUNK_COLOUR_64 = 11,
	FLIC_CHUNK_DELTA_FLI = 12,
	FLIC_CHUNK_BLACK = 13,
	FLIC_CHUNK_BYTE_RUN = 15,
	FLIC_CHUNK_COPY = 16,
	FLIC_CHUNK_STAMP = 18,
};

/// Reads the stream through a buffer of its own: the decoders ask for a byte at a time,
/// and one stream call per byte costs more than the decoding. Every shortfall of the
/// stream is FLIC_READ_ERROR.
class FlicReader {
public:
	explicit FlicReader(SDL_RWops* stream) : stream(stream) {}

	/// Continues reading at the file offset.
	int SeekTo(int offset) {
		start = offset, position = 0, filled = 0;
		return SDL_RWseek(stream, offset, RW_SEEK_SET) == offset ? FLIC_OK : FLIC_READ_ERROR;
	}
	/// File offset of the next byte read.
	int Offset() const { return start + position; }

	/// One byte, 0..255.
	int Byte(int& value) {
		if (position == filled && Refill() != FLIC_OK) return FLIC_READ_ERROR;
		value = buffer[position++];
		return FLIC_OK;
	}
	/// One byte as a signed count, -128..127.
	int SignedByte(int& value) {
		const int code = Byte(value);
		value = int(Sint8(Uint8(value)));
		return code;
	}
	/// A little-endian 16-bit value.
	int Word(int& value) {
		Uint8 bytes[2];
		if (const int code = Read(bytes, 2)) return code;
		value = bytes[0] | (bytes[1] << 8);
		return FLIC_OK;
	}
	/// A little-endian 32-bit value.
	int Long(Uint32& value) {
		Uint8 bytes[4];
		if (const int code = Read(bytes, 4)) return code;
		value = Uint32(bytes[0]) | Uint32(bytes[1]) << 8 | Uint32(bytes[2]) << 16 | Uint32(bytes[3]) << 24;
		return FLIC_OK;
	}
	/// count bytes into out.
	int Read(Uint8* out, int count) {
		while (count > 0) {
			if (position == filled && Refill() != FLIC_OK) return FLIC_READ_ERROR;
			const int part = count < filled - position ? count : filled - position;
			std::memcpy(out, buffer + position, size_t(part));
			out += part, position += part, count -= part;
		}
		return FLIC_OK;
	}
	/// Passes over count bytes; an offset beyond what the file offsets can hold is corrupt.
	int Skip(Uint32 count) {
		const long long target = (long long)Offset() + count;
		if (target > INT_MAX) return FLIC_CORRUPT;
		if (count <= Uint32(filled - position)) {
			position += int(count);
			return FLIC_OK;
		}
		return SeekTo(int(target));
	}

private:
	/// Reads the next block; the stream may deliver less than a block, but not nothing.
	int Refill() {
		start += filled, position = 0, filled = 0;
		const int got = SDL_RWread(stream, buffer, 1, sizeof buffer);
		if (got <= 0) return FLIC_READ_ERROR;
		filled = got;
		return FLIC_OK;
	}

	SDL_RWops* stream;
	Uint8 buffer[4096];
	int start = 0;     ///< file offset of buffer[0]
	int position = 0;  ///< next byte in the buffer
	int filled = 0;    ///< bytes held in the buffer
};

/// Keeps the surface locked for one decode and unlocks it on every way out. The lock is
/// taken even where SDL does not require one, so the lock count shows a missed unlock.
class SurfaceLock {
public:
	explicit SurfaceLock(SDL_Surface* surface) : surface(surface), locked(SDL_LockSurface(surface) == 0) {}
	~SurfaceLock() {
		if (locked) SDL_UnlockSurface(surface);
	}
	SurfaceLock(const SurfaceLock&) = delete;
	SurfaceLock& operator=(const SurfaceLock&) = delete;
	/// False when SDL refused the lock; nothing may be written then.
	bool Locked() const { return locked; }

private:
	SDL_Surface* surface;
	const bool locked;
};

/// Header of one frame.
struct FrameHeader {
	Uint32 size = 0;
	int type = 0;
	int chunks = 0;
};

/// The picture being decoded: the surface's pixels, its size and row length.
struct Canvas {
	Uint8* pixels;
	int width;
	int height;
	int pitch;
};

/// The locked surface as a canvas.
Canvas CanvasOf(SDL_Surface* surface) {
	return Canvas{static_cast<Uint8*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

/// Copies count bytes to (x, y) of one row, dropping whatever lies outside the picture.
void PutSpan(const Canvas& canvas, int x, int y, const Uint8* bytes, int count) {
	if (y < 0 || y >= canvas.height) return;
	const int from = x < 0 ? -x : 0;
	const int to = x + count > canvas.width ? canvas.width - x : count;
	if (from >= to) return;
	std::memcpy(canvas.pixels + size_t(y) * canvas.pitch + x + from, bytes + from, size_t(to - from));
}

/// Copies count bytes to the linear pixel position pos (y * width + x), going on into the
/// next row where a row ends and dropping what passes the last row.
void PutLinear(const Canvas& canvas, int pos, const Uint8* bytes, int count) {
	while (count > 0 && canvas.width > 0) {
		const int y = pos / canvas.width, x = pos % canvas.width;
		if (y >= canvas.height) return;
		const int part = count < canvas.width - x ? count : canvas.width - x;
		PutSpan(canvas, x, y, bytes, part);
		pos += part, bytes += part, count -= part;
	}
}

/// Colour tables: packets of a skip, a count (0 means 256) and that many colours. With
/// six_bits the components are widened (value * 255 / 63, at most 255). Entries past the
/// last palette entry are dropped.
int ReadColours(FlicReader& in, SDL_Surface* surface, bool six_bits) {
	int packets;
	if (const int code = in.Word(packets)) return code;
	int index = 0;
	for (int p = 0; p < packets; ++p) {
		int skip, count;
		if (const int code = in.Byte(skip)) return code;
		if (const int code = in.Byte(count)) return code;
		index += skip;
		if (count == 0) count = 256;
		Uint8 rgb[3 * 256];
		if (const int code = in.Read(rgb, 3 * count)) return code;
		SDL_Color colours[256];
		for (int i = 0; i < count; ++i) {
			Uint8* c = rgb + 3 * i;
			if (six_bits) for (int k = 0; k < 3; ++k) c[k] = Uint8(c[k] >= 63 ? 255 : c[k] * 255 / 63);
			colours[i].r = c[0], colours[i].g = c[1], colours[i].b = c[2], colours[i].unused = 0;
		}
		const int stored = index >= 256 ? 0 : (index + count > 256 ? 256 - index : count);
		if (stored > 0 && SDL_SetColors(surface, colours, index, stored) == 0) return FLIC_SDL_ERROR;
		index += count;
	}
	return FLIC_OK;
}

/// The packets of one line of a line delta: a skip, then a signed count of units (copy
/// that many units, or repeat one unit -count times). A unit is one pixel in FLI files and
/// a pair of pixels in FLC files.
int ReadDeltaLine(FlicReader& in, const Canvas& canvas, int y, int packets, int unit) {
	int x = 0;
	for (int p = 0; p < packets; ++p) {
		int skip, count;
		if (const int code = in.Byte(skip)) return code;
		if (const int code = in.SignedByte(count)) return code;
		x += skip;
		const int units = count >= 0 ? count : -count;
		Uint8 bytes[2 * 128];
		if (const int code = in.Read(bytes, count >= 0 ? unit * units : unit)) return code;
		for (int i = 1; count < 0 && i < units; ++i) std::memcpy(bytes + unit * i, bytes, size_t(unit));
		PutSpan(canvas, x, y, bytes, unit * units);
		x += unit * units;
	}
	return FLIC_OK;
}

/// Line delta of FLI files: a first line, a line count, then per line a packet count and
/// its packets of single pixels.
int ReadDeltaFli(FlicReader& in, const Canvas& canvas) {
	int first, lines;
	if (const int code = in.Word(first)) return code;
	if (const int code = in.Word(lines)) return code;
	for (int y = first; y < first + lines; ++y) {
		int packets;
		if (const int code = in.Byte(packets)) return code;
		if (const int code = ReadDeltaLine(in, canvas, y, packets, 1)) return code;
	}
	return FLIC_OK;
}

/// Line delta of FLC files: a count of lines with packets, then words that are a line's
/// packet count, its last pixel or a skip of lines.
int ReadDeltaFlc(FlicReader& in, const Canvas& canvas) {
	int lines;
	if (const int code = in.Word(lines)) return code;
	int y = 0;
	while (lines > 0) {
		int word;
		if (const int code = in.Word(word)) return code;
		switch (word & 0xC000) {
		case 0x0000:
			if (const int code = ReadDeltaLine(in, canvas, y, word, 2)) return code;
			// The line stops below the last one, where nothing is drawn; the count runs on.
			if (y < canvas.height) ++y;
			--lines;
			break;
		case 0x8000: {
			const Uint8 last = Uint8(word);
			PutSpan(canvas, canvas.width - 1, y, &last, 1);
			break;
		}
		case 0xC000:
			y += 0x10000 - word;
			if (y > canvas.height) y = canvas.height;
			break;
		default:
			return FLIC_CORRUPT;
		}
	}
	return FLIC_OK;
}

/// The whole picture run-length encoded: per line an unused packet count, then signed
/// counts (copy -count bytes, or repeat one byte count times) until the line is full. A
/// packet that passes a line's end goes on into the next line.
int ReadByteRun(FlicReader& in, const Canvas& canvas) {
	int pos = 0;
	for (int y = 0; y < canvas.height; ++y) {
		int unused;
		if (const int code = in.Byte(unused)) return code;
		const int line_end = (y + 1) * canvas.width;
		while (pos < line_end) {
			int count;
			if (const int code = in.SignedByte(count)) return code;
			Uint8 bytes[128];
			if (count < 0) {
				if (const int code = in.Read(bytes, -count)) return code;
				count = -count;
			} else {
				int value;
				if (const int code = in.Byte(value)) return code;
				std::memset(bytes, value, size_t(count));
			}
			PutLinear(canvas, pos, bytes, count);
			pos += count;
		}
	}
	return FLIC_OK;
}

/// The whole picture uncompressed, row by row.
int ReadCopy(FlicReader& in, const Canvas& canvas) {
	for (int y = 0; y < canvas.height; ++y) {
		if (const int code = in.Read(canvas.pixels + size_t(y) * canvas.pitch, canvas.width)) return code;
	}
	return FLIC_OK;
}

/// Reads one chunk header and handles the chunk.
int ReadChunk(FlicReader& in, const FlicAnimation& animation) {
	Uint32 size;
	int type;
	if (const int code = in.Long(size)) return code;
	if (const int code = in.Word(type)) return code;
	const bool fli = animation.format == kFlicFli;
	const Canvas canvas = CanvasOf(animation.surface);
	switch (type) {
	case FLIC_CHUNK_COLOUR_256: return fli ? FLIC_CORRUPT : ReadColours(in, animation.surface, false);
	case FLIC_CHUNK_DELTA_FLC: return fli ? FLIC_CORRUPT : ReadDeltaFlc(in, canvas);
	case FLIC_CHUNK_COLOUR_64: return ReadColours(in, animation.surface, true);
	case FLIC_CHUNK_DELTA_FLI: return ReadDeltaFli(in, canvas);
	case FLIC_CHUNK_BLACK:
		std::memset(canvas.pixels, 0, size_t(canvas.pitch) * canvas.height);
		return FLIC_OK;
	case FLIC_CHUNK_BYTE_RUN: return ReadByteRun(in, canvas);
	case FLIC_CHUNK_COPY: return ReadCopy(in, canvas);
	case FLIC_CHUNK_STAMP: return size < kChunkHeaderSize ? FLIC_CORRUPT : in.Skip(size - kChunkHeaderSize);
	default: return FLIC_CORRUPT;
	}
}

/// Reads a frame header and checks it for the variant.
int ReadFrameHeader(FlicReader& in, int format, FrameHeader& frame) {
	if (const int code = in.Long(frame.size)) return code;
	if (const int code = in.Word(frame.type)) return code;
	if (const int code = in.Word(frame.chunks)) return code;
	if (const int code = in.Skip(8)) return code;
	if (frame.size < kFrameHeaderSize || frame.size > INT_MAX) return FLIC_CORRUPT;
	if (format == kFlicFli && frame.size > kFliMaxFrameSize) return FLIC_CORRUPT;
	if (format == kFlicFlc && frame.type != kFrameType && frame.type != kPrefixType) return FLIC_CORRUPT;
	return FLIC_OK;
}

/// Reads and checks the file header into the record.
int ReadFileHeader(FlicReader& in, FlicAnimation& animation) {
	int flags;
	Uint32 delay = 0;
	if (const int code = in.Skip(4)) return code;
	if (const int code = in.Word(animation.format)) return code;
	if (const int code = in.Word(animation.frames)) return code;
	if (const int code = in.Word(animation.width)) return code;
	if (const int code = in.Word(animation.height)) return code;
	if (const int code = in.Word(animation.depth)) return code;
	if (const int code = in.Word(flags)) return code;
	const bool fli = animation.format == kFlicFli;
	int short_delay = 0;
	if (const int code = fli ? in.Word(short_delay) : in.Long(delay)) return code;
	animation.delay = fli ? short_delay : int(delay);
	if (!fli && animation.format != kFlicFlc) return FLIC_CORRUPT;
	if (animation.frames > kFlicMaxFrames || animation.depth != 8) return FLIC_CORRUPT;
	if (fli && (animation.width != 320 || animation.height != 200)) return FLIC_CORRUPT;
	if (animation.width == 0 || animation.height == 0) return FLIC_CORRUPT;
	if (animation.width > kFlicMaxSide || animation.height > kFlicMaxSide) return FLIC_CORRUPT;
	return FLIC_OK;
}

/// Opening after the record exists: header, surface, first frame and a leading prefix.
int OpenAnimation(FlicAnimation& animation) {
	FlicReader in(animation.stream);
	if (const int code = in.SeekTo(0)) return code;
	if (const int code = ReadFileHeader(in, animation)) return code;
	if (const int code = in.SeekTo(kFileHeaderSize)) return code;
	animation.surface = SDL_CreateRGBSurface(SDL_SWSURFACE, animation.width, animation.height, 8, 0, 0, 0, 0);
	if (!animation.surface) return FLIC_SDL_ERROR;
	animation.first_frame_offset = in.Offset();
	FrameHeader frame;
	if (const int code = ReadFrameHeader(in, animation.format, frame)) return code;
	if (frame.type == kPrefixType) {
		if (const int code = in.Skip(frame.size - kFrameHeaderSize)) return code;
		animation.first_frame_offset = in.Offset();
		--animation.frames;
	}
	animation.next_frame_offset = animation.first_frame_offset;
	animation.next_frame = 1;
	return FLIC_OK;
}

/// Decodes the frame at next_frame_offset; the record is not moved on.
int DecodeFrame(const FlicAnimation& animation, Uint32& frame_size) {
	FlicReader in(animation.stream);
	if (const int code = in.SeekTo(animation.next_frame_offset)) return code;
	FrameHeader frame;
	if (const int code = ReadFrameHeader(in, animation.format, frame)) return code;
	if ((long long)animation.next_frame_offset + frame.size > INT_MAX) return FLIC_CORRUPT;
	const SurfaceLock lock(animation.surface);
	if (!lock.Locked()) return FLIC_SDL_ERROR;
	for (int c = 0; c < frame.chunks; ++c) {
		if (const int code = ReadChunk(in, animation)) return code;
	}
	frame_size = frame.size;
	return FLIC_OK;
}

}  // namespace

FlicAnimation* FlicOpen(SDL_RWops* stream, int* error) {
	int ignored;
	int& code = error ? *error : ignored;
	if (!stream) {
		code = FLIC_SDL_ERROR;
		return nullptr;
	}
	FlicAnimation* animation = new (std::nothrow) FlicAnimation;
	if (!animation) {
		SDL_RWclose(stream);
		code = FLIC_NO_MEMORY;
		return nullptr;
	}
	animation->stream = stream;
	code = OpenAnimation(*animation);
	if (code == FLIC_OK) return animation;
	FlicClose(animation);
	return nullptr;
}

int FlicNextFrame(FlicAnimation* animation) {
	if (!animation || !animation->stream || !animation->surface) return FLIC_CORRUPT;
	Uint32 frame_size = 0;
	if (const int code = DecodeFrame(*animation, frame_size)) return code;
	++animation->next_frame;
	if (animation->next_frame > animation->frames) {
		// The ring frame some files store after the last counted one is never read.
		animation->next_frame = 1;
		animation->next_frame_offset = animation->first_frame_offset;
	} else {
		animation->next_frame_offset += int(frame_size);
	}
	return FLIC_OK;
}

int FlicRewind(FlicAnimation* animation) {
	if (!animation) return FLIC_OK;
	animation->next_frame = 1;
	animation->next_frame_offset = animation->first_frame_offset;
	return FLIC_OK;
}

void FlicClose(FlicAnimation* animation) {
	if (!animation) return;
	if (animation->stream) SDL_RWclose(animation->stream);
	if (animation->surface) SDL_FreeSurface(animation->surface);
	delete animation;
}
