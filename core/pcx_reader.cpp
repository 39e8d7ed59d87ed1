#include "core/pcx_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/utilities.h"

namespace {

const int kHeaderSize = 128;
const int kPaletteSize = 768;
// Anything bigger than the largest picture in its worst encoding (two bytes a pixel) is
// not one of ours; the limit also keeps a stray file from being read into memory whole.
const Sint64 kMaxFileSize = kHeaderSize + 2 * Sint64(kPcxMaxPixels) + kPaletteSize + 4096;
// One run byte draws at most this many pixels.
const int kMaxRun = 63;

/// The file and index buffers of the pictures a thread reads, kept from one picture to the
/// next: a start-up reads over a thousand pictures, and fresh buffers for each would cost
/// as much in new memory as the decoding itself.
struct PcxScratch {
	std::vector<Uint8> file;
	std::vector<Uint8> indices;
};

PcxScratch& ThreadScratch() {
	thread_local PcxScratch scratch;
	return scratch;
}

/// A decoded picture: one palette index per pixel, row by row, and the palette. The
/// indices live in the thread's scratch until the next picture is read.
struct PcxPicture {
	int width = 0;
	int height = 0;
	std::vector<Uint8>& indices = ThreadScratch().indices;
	Uint8 palette[kPaletteSize] = {};
};

/// Logs why a file is refused, naming it as the game wrote its path.
void LogRefused(const std::string& path, const std::string& reason) {
	LogWrite("Broken PCX file " + path + ": " + reason, LOG_WARNING);
}

/// Logs a file whose image data ends before its picture is complete.
void LogRefusedShortData(const std::string& path) {
	LogRefused(path, "image data ends before the picture is complete");
}

/// How reading a picture file ended.
enum PcxReadResult {
	PCX_DECODED,  ///< the picture is decoded
	PCX_MISSING,  ///< no file to open there (logged)
	PCX_REFUSED,  ///< the file is there but unreadable or broken (logged)
};

/// The size of the open file: fstat's for a plain file, else where a seek to its end lands
/// (as a stream finds it: -1 for a pipe). Sets folder when the path names a folder.
Sint64 OpenFileSize(int file, bool& folder) {
	struct stat about;
	if (fstat(file, &about) != 0) return -1;
	folder = S_ISDIR(about.st_mode);
	if (S_ISREG(about.st_mode)) return Sint64(about.st_size);
	const off_t end = lseek(file, 0, SEEK_END);
	return end >= 0 && lseek(file, 0, SEEK_SET) == 0 ? Sint64(end) : -1;
}

/// Reads exactly size bytes of the open file into bytes; false when the file ends first or
/// a read fails.
bool ReadExactly(int file, Uint8* bytes, size_t size) {
	while (size > 0) {
		const ssize_t got = read(file, bytes, size);
		if (got < 0 && errno == EINTR) continue;
		if (got <= 0) return false;
		bytes += got;
		size -= size_t(got);
	}
	return true;
}

/// The whole file in memory: one read instead of one stream call per byte, and every
/// later read can be checked against the end. The open itself tells whether the file is
/// there, and the open file's status whether it is a folder and how big it is, so nothing
/// is asked of the path apart.
PcxReadResult ReadWholeFile(const std::string& path, std::vector<Uint8>& bytes) {
	const int file = OpenForReading(path);
	bool folder = false;
	const Sint64 size = file >= 0 ? OpenFileSize(file, folder) : -1;
	// A folder opens as well (and one that cannot be opened is still named a folder): it
	// is no picture file.
	if (file < 0 || folder) {
		if (file >= 0) close(file);
		if (folder || IsFolder(path)) SDL_SetError("Couldn't open %s: it is a folder", path.c_str());
		LogSdlError(LOG_WARNING);
		return PCX_MISSING;
	}
	bool ok = size >= 0 && size <= kMaxFileSize;
	if (ok) {
		bytes.resize(size_t(size));
		ok = ReadExactly(file, bytes.data(), size_t(size));
	}
	close(file);
	if (!ok) LogRefused(path, size > kMaxFileSize ? "file too large" : "read error");
	return ok ? PCX_DECODED : PCX_REFUSED;
}

/// The signed 16-bit little-endian value at offset.
int ReadEdge(const std::vector<Uint8>& bytes, int offset) {
	return int(Sint16(Uint16(bytes[offset] | (bytes[offset + 1] << 8))));
}

/// Run-length decoding of one row into out..row_end, each palette index written as
/// colour(index): the index itself, or its pixel value. Runs stop at the end of their row.
/// False when the data ends before the row is complete.
template <typename Pixel, typename Colour>
bool DecodeRow(const Uint8*& data, const Uint8* end, Pixel* out, Pixel* const row_end, Colour colour) {
	while (out < row_end) {
		if (data == end) return false;
		const Uint8 byte = *data++;
		if (byte < 0xC0) {
			*out++ = colour(byte);
			continue;
		}
		if (data == end) return false;
		const Pixel value = colour(*data++);
		// std::min, not the game's Min: this runs once per run of pixels and must inline.
		const int length = std::min(int(byte - 0xC0), int(row_end - out));
		std::fill_n(out, length, value);
		out += length;
	}
	return true;
}

/// Run-length decoding of the image data into width x height indices. False when the data
/// ends before the last row is complete.
bool DecodeImageData(const Uint8* data, const Uint8* end, PcxPicture& picture) {
	Uint8* out = picture.indices.data();
	for (int y = 0; y < picture.height; ++y, out += picture.width) {
		if (!DecodeRow(data, end, out, out + picture.width, [](Uint8 index) { return index; })) return false;
	}
	return true;
}

/// Run-length decoding straight into 32-bit pixels through the palette's pixel values, a
/// row at a time: the path of every new picture, which needs no index buffer and no second
/// pass. False when the data ends before the last row is complete.
bool DecodeImageData32(const Uint8* data, const Uint8* end, int width, int height, const Uint32* colours,
                       Uint8* pixels, int pitch) {
	for (int y = 0; y < height; ++y) {
		Uint32* const out = reinterpret_cast<Uint32*>(pixels + size_t(y) * pitch);
		if (!DecodeRow(data, end, out, out + width, [colours](Uint8 index) { return colours[index]; })) return false;
	}
	return true;
}

/// Reads the picture size from the header edges and checks it. False (logged) when the file
/// cannot hold a header and palette or the size is zero, negative or too large.
bool ReadPictureSize(const std::string& path, const std::vector<Uint8>& bytes, PcxPicture& picture) {
	if (bytes.size() < size_t(kHeaderSize + kPaletteSize)) {
		LogRefused(path, "too short for its header and palette");
		return false;
	}
	picture.width = ReadEdge(bytes, 8) + 1;
	picture.height = ReadEdge(bytes, 10) + 1;
	if (picture.width > 0 && picture.height > 0 && Sint64(picture.width) * picture.height <= kPcxMaxPixels) return true;
	LogRefused(path, "picture size " + IntToString(picture.width) + "x" + IntToString(picture.height) + " out of range");
	return false;
}

/// Checks the header sizes against the file: false (logged) when the picture size is out of
/// range or the file is far too short for it. Every row needs at least one byte per 63
/// pixels, so such a file is refused before the picture's memory is taken.
bool CheckPcx(const std::string& path, const std::vector<Uint8>& bytes, PcxPicture& picture) {
	if (!ReadPictureSize(path, bytes, picture)) return false;
	const Sint64 least = Sint64(picture.height) * ((picture.width + kMaxRun - 1) / kMaxRun);
	if (Sint64(bytes.size()) - kHeaderSize - kPaletteSize >= least) return true;
	LogRefusedShortData(path);
	return false;
}

/// Checks the header sizes against the file and decodes it into indices. False (logged)
/// when refused.
bool ParsePcx(const std::string& path, const std::vector<Uint8>& bytes, PcxPicture& picture) {
	if (!CheckPcx(path, bytes, picture)) return false;
	const Uint8* const data = bytes.data() + kHeaderSize;
	const Uint8* const palette = bytes.data() + bytes.size() - kPaletteSize;
	picture.indices.resize(size_t(picture.width) * picture.height);
	if (!DecodeImageData(data, palette, picture)) {
		LogRefusedShortData(path);
		return false;
	}
	std::memcpy(picture.palette, palette, kPaletteSize);
	return true;
}

/// Reads and decodes the file; each way of failing is logged once.
PcxReadResult ReadPcx(const std::string& path, PcxPicture& picture) {
	std::vector<Uint8>& bytes = ThreadScratch().file;
	const PcxReadResult read = ReadWholeFile(path, bytes);
	if (read != PCX_DECODED) return read;
	return ParsePcx(path, bytes, picture) ? PCX_DECODED : PCX_REFUSED;
}

/// The palette as pixel values of the surface's format.
void MapPalette(const Uint8* palette, const SDL_PixelFormat* format, Uint32* colours) {
	for (int i = 0; i < 256; ++i) {
		const Uint8* rgb = palette + 3 * i;
		colours[i] = SDL_MapRGB(format, rgb[0], rgb[1], rgb[2]);
	}
}

/// Stores count pixels of one row as pixel values of kBytes bytes each.
template <int kBytes>
void StoreRow(const Uint8* indices, int count, const Uint32* colours, Uint8* row) {
	for (int x = 0; x < count; ++x, row += kBytes) {
		const Uint32 value = colours[indices[x]];
		// memcpy: a surface made from the caller's memory need not align its rows.
		if (kBytes == 4) std::memcpy(row, &value, 4);
		else if (kBytes == 2) {
			const Uint16 half = Uint16(value);
			std::memcpy(row, &half, 2);
		} else if (kBytes == 1) *row = Uint8(value);
		else {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
			row[0] = Uint8(value), row[1] = Uint8(value >> 8), row[2] = Uint8(value >> 16);
#else
			row[0] = Uint8(value >> 16), row[1] = Uint8(value >> 8), row[2] = Uint8(value);
#endif
		}
	}
}

/// Stores one row in the surface's pixel size.
void StoreRowAnyDepth(const Uint8* indices, int count, const Uint32* colours, int bytes, Uint8* row) {
	switch (bytes) {
	case 4: StoreRow<4>(indices, count, colours, row); break;
	case 3: StoreRow<3>(indices, count, colours, row); break;
	case 2: StoreRow<2>(indices, count, colours, row); break;
	default: StoreRow<1>(indices, count, colours, row); break;
	}
}

/// Writes the picture's colours into the top-left corner of a locked surface, clipped to
/// it, and (when blacken is set) makes every other pixel 0. Rows are addressed by pitch.
void StorePicture(const PcxPicture& picture, SDL_Surface* surface, bool blacken) {
	Uint32 colours[256];
	MapPalette(picture.palette, surface->format, colours);
	const int bytes = surface->format->BytesPerPixel;
	const int width = Min(picture.width, surface->w);
	const int height = Min(picture.height, surface->h);
	Uint8* const pixels = static_cast<Uint8*>(surface->pixels);
	for (int y = 0; y < surface->h; ++y) {
		Uint8* const row = pixels + size_t(y) * surface->pitch;
		const int stored = y < height ? width : 0;
		if (stored) StoreRowAnyDepth(picture.indices.data() + size_t(y) * picture.width, stored, colours, bytes, row);
		if (blacken && stored < surface->w) std::memset(row + stored * bytes, 0, size_t(surface->w - stored) * bytes);
	}
}

/// Locks where SDL asks for it, stores the picture and unlocks. False (logged as an error)
/// when the surface cannot be locked.
bool StoreLocked(const PcxPicture& picture, SDL_Surface* surface, bool blacken) {
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
		LogSdlError(LOG_ERROR);
		return false;
	}
	StorePicture(picture, surface, blacken);
	if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
	return true;
}

/// The stand-in for a picture that is not there: 100 x 20, black, no colour key.
SDL_Surface* MakePlaceholder(bool software) {
	const Uint32 flags = software ? SDL_SWSURFACE : SDL_HWSURFACE | SDL_SRCCOLORKEY;
	SDL_Surface* surface = SDL_CreateRGBSurface(flags, 100, 20, gSettings.ColourDepth, 0, 0, 0, 0);
	if (!surface) LogSdlError(LOG_ERROR);
	return surface;
}

/// Sets the magenta colour key in the surface's pixel format.
void SetMagentaKey(SDL_Surface* surface) {
	SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0xFF, 0x00, 0xFF));
}

}  // namespace

SDL_Surface* NewUnclearedSurface(Uint32 flags, int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b,
                                 Uint32 a) {
	SDL_Surface* surface = SDL_CreateRGBSurface(flags, 0, 0, depth, r, g, b, a);
	if (surface && (surface->flags & SDL_HWSURFACE)) {
		SDL_FreeSurface(surface);
		surface = SDL_CreateRGBSurface(flags, width, height, depth, r, g, b, a);
	} else if (surface) {
		// The pitch SDL gives a software surface: whole pixels, rounded up to four bytes.
		const int pitch = (width * surface->format->BytesPerPixel + 3) & ~3;
		surface->pixels = SDL_malloc(size_t(pitch) * size_t(height));
		if (surface->pixels) {
			surface->w = width;
			surface->h = height;
			surface->pitch = Uint16(pitch);
			SDL_SetClipRect(surface, nullptr);
		} else {
			SDL_FreeSurface(surface);
			surface = nullptr;
			SDL_OutOfMemory();
		}
	}
	if (!surface) LogSdlError(LOG_ERROR);
	return surface;
}

/// How decoding straight into a new surface ended.
enum DirectResult {
	DIRECT_DECODED,  ///< the surface holds the picture
	DIRECT_SHORT,    ///< the image data ended early (logged)
	DIRECT_NO_LOCK,  ///< the surface could not be locked (logged)
};

/// Decodes the checked file straight into the new 32-bit surface of its size.
static DirectResult DecodeInto32(const std::string& path, const std::vector<Uint8>& bytes, const PcxPicture& picture,
                                 SDL_Surface* surface) {
	const Uint8* const palette = bytes.data() + bytes.size() - kPaletteSize;
	Uint32 colours[256];
	MapPalette(palette, surface->format, colours);
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
		LogSdlError(LOG_ERROR);
		return DIRECT_NO_LOCK;
	}
	const bool complete = DecodeImageData32(bytes.data() + kHeaderSize, palette, picture.width, picture.height, colours,
	                                        static_cast<Uint8*>(surface->pixels), surface->pitch);
	if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
	if (complete) return DIRECT_DECODED;
	LogRefusedShortData(path);
	return DIRECT_SHORT;
}

/// The decoded picture as a new surface, or the placeholder when it could not be had; with
/// null_when_missing, a file that is not there gives null instead. The picture is decoded
/// straight into the surface; a file whose data ends early is refused afterwards.
static SDL_Surface* MakePcxSurface(const std::string& path, bool software, bool null_when_missing) {
	std::vector<Uint8>& bytes = ThreadScratch().file;
	const PcxReadResult read = ReadWholeFile(path, bytes);
	if (read == PCX_MISSING && null_when_missing) return nullptr;
	PcxPicture picture;
	if (read != PCX_DECODED || !CheckPcx(path, bytes, picture)) return MakePlaceholder(software);
	// SDL_SRCCOLORKEY among the creation flags lets SDL put the surface in video memory.
	const Uint32 flags = software ? SDL_SWSURFACE : SDL_SRCCOLORKEY;
	SDL_Surface* surface = NewUnclearedSurface(flags, picture.width, picture.height, 32, 0, 0, 0, 0);
	if (!surface) return nullptr;
	SetMagentaKey(surface);
	const DirectResult result = DecodeInto32(path, bytes, picture, surface);
	if (result == DIRECT_DECODED) return surface;
	SDL_FreeSurface(surface);
	return result == DIRECT_SHORT ? MakePlaceholder(software) : nullptr;
}

SDL_Surface* LoadPcx(const std::string& path, bool software) {
	return MakePcxSurface(path, software, false);
}

SDL_Surface* LoadPcxIfPresent(const std::string& path) {
	return MakePcxSurface(path, false, true);
}

SDL_Surface* CopyPicture(const SDL_Surface* picture) {
	if (!picture) return nullptr;
	const SDL_PixelFormat* const f = picture->format;
	SDL_Surface* const copy = NewUnclearedSurface(picture->flags & (SDL_HWSURFACE | SDL_SRCCOLORKEY), picture->w,
	                                              picture->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
	if (!copy) return nullptr;
	const bool locked = !SDL_MUSTLOCK(copy) || SDL_LockSurface(copy) == 0;
	if (!locked) {
		LogSdlError(LOG_ERROR);
		SDL_FreeSurface(copy);
		return nullptr;
	}
	const size_t row_bytes = size_t(picture->w) * f->BytesPerPixel;
	// The same size and depth give the same pitch: one copy of the whole block, padding and all.
	if (copy->pitch == picture->pitch) {
		std::memcpy(copy->pixels, picture->pixels, size_t(picture->pitch) * size_t(picture->h));
	} else {
		for (int y = 0; y < picture->h; ++y) {
			std::memcpy(static_cast<Uint8*>(copy->pixels) + size_t(y) * copy->pitch,
			            static_cast<const Uint8*>(picture->pixels) + size_t(y) * picture->pitch, row_bytes);
		}
	}
	if (SDL_MUSTLOCK(copy)) SDL_UnlockSurface(copy);
	if (picture->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(copy, SDL_SRCCOLORKEY, f->colorkey);
	if (picture->flags & SDL_SRCALPHA) SDL_SetAlpha(copy, SDL_SRCALPHA, f->alpha);
	return copy;
}

int LoadPcxInto(const std::string& path, SDL_Surface* target) {
	if (!target) {
		LogWrite("No surface to load " + path + " into", LOG_WARNING);
		return -1;
	}
	SDL_Surface* held = target;
	return LoadPcxInto(path, &held);
}

int LoadPcxInto(const std::string& path, SDL_Surface** target) {
	if (!target) return LoadPcxInto(path, static_cast<SDL_Surface*>(nullptr));
	PcxPicture picture;
	if (ReadPcx(path, picture) != PCX_DECODED) return -1;
	if (!*target) {
		*target = SDL_CreateRGBSurface(SDL_HWSURFACE, 640, 480, 32, 0, 0, 0, 0);
		if (!*target) {
			LogSdlError(LOG_ERROR);
			return -1;
		}
	}
	SetMagentaKey(*target);
	return StoreLocked(picture, *target, true) ? 0 : -1;
}

namespace {

/// Where each palette index of the file is stored in an 8-bit picture: itself, except that
/// every exact magenta entry is stored as the first of them, the one index a colour key can
/// name. Gives that first magenta index, or -1 when the palette holds no magenta.
int MergeMagentaEntries(const Uint8* palette, Uint8* stored) {
	int key = -1;
	for (int i = 0; i < 256; ++i) {
		const Uint8* const rgb = palette + 3 * i;
		const bool magenta = rgb[0] == 0xFF && rgb[1] == 0x00 && rgb[2] == 0xFF;
		if (magenta && key < 0) key = i;
		stored[i] = Uint8(magenta ? key : i);
	}
	return key;
}

/// Run-length decoding straight into the 8-bit surface's rows, each index stored as
/// stored[index]. False when the data ends before the last row is complete.
bool DecodeImageData8(const Uint8* data, const Uint8* end, int width, int height, const Uint8* stored, Uint8* pixels,
                      int pitch) {
	for (int y = 0; y < height; ++y) {
		Uint8* const out = pixels + size_t(y) * pitch;
		if (!DecodeRow(data, end, out, out + width, [stored](Uint8 index) { return stored[index]; })) return false;
	}
	return true;
}

/// Decodes the checked file into the new 8-bit software surface of its size (which needs no
/// lock) with its palette and key. False (logged) when the image data ends early.
bool DecodeInto8(const std::string& path, const std::vector<Uint8>& bytes, const PcxPicture& picture,
                 SDL_Surface* surface) {
	const Uint8* const palette = bytes.data() + bytes.size() - kPaletteSize;
	Uint8 stored[256];
	const int key = MergeMagentaEntries(palette, stored);
	SetPaletteFromRgb(surface, palette);
	if (key >= 0) SDL_SetColorKey(surface, SDL_SRCCOLORKEY, Uint32(key));
	if (DecodeImageData8(bytes.data() + kHeaderSize, palette, picture.width, picture.height, stored,
	                     static_cast<Uint8*>(surface->pixels), surface->pitch)) {
		return true;
	}
	LogRefusedShortData(path);
	return false;
}

}  // namespace

void SetPaletteFromRgb(SDL_Surface* surface, const Uint8* palette) {
	SDL_Color colours[256];
	for (int i = 0; i < 256; ++i) {
		colours[i].r = palette[3 * i];
		colours[i].g = palette[3 * i + 1];
		colours[i].b = palette[3 * i + 2];
		colours[i].unused = 0;
	}
	SDL_SetColors(surface, colours, 0, 256);
}

SDL_Surface* LoadPalettePcxIfPresent(const std::string& path) {
	std::vector<Uint8>& bytes = ThreadScratch().file;
	const PcxReadResult read = ReadWholeFile(path, bytes);
	if (read == PCX_MISSING) return nullptr;
	PcxPicture picture;
	if (read != PCX_DECODED || !CheckPcx(path, bytes, picture)) return MakePlaceholder(false);
	SDL_Surface* const surface = NewUnclearedSurface(SDL_SWSURFACE, picture.width, picture.height, 8, 0, 0, 0, 0);
	if (!surface) return nullptr;
	if (DecodeInto8(path, bytes, picture, surface)) return surface;
	SDL_FreeSurface(surface);
	return MakePlaceholder(false);
}
