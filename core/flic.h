#pragma once
// The unit videos: FLIC animations (FLI, magic 0xAF11, always 320 x 200; FLC, magic
// 0xAF12) decoded one frame per call into an 8-bit palettised surface. The caller sets
// the pace; after the last frame the video starts again at frame 1.
//
// Every failure is an error code returned by the operation that met it; nothing is logged
// here, the callers decide. Every write of a chunk is clipped to the picture, so a damaged
// file gives a damaged picture, never a write outside the surface.

#include <SDL.h>

/// Results of the FLIC operations.
enum FlicError {
	FLIC_OK = 0,
	FLIC_READ_ERROR = 1,  ///< the stream delivered fewer bytes than asked for
	FLIC_CORRUPT = 2,     ///< corrupt or unsupported file
	FLIC_SDL_ERROR = 3,   ///< SDL failed (surface, lock, palette, or no stream at all)
	FLIC_NO_MEMORY = 4,
};

/// Magic numbers of the two variants.
const int kFlicFli = 0xAF11;
const int kFlicFlc = 0xAF12;
/// Largest frame count accepted.
const int kFlicMaxFrames = 4000;
/// Largest side of an FLC picture accepted (the format allows 65535).
const int kFlicMaxSide = 4096;

/// One open video.
struct FlicAnimation {
	int format = 0;              ///< kFlicFli or kFlicFlc
	int frames = 0;              ///< frame count, without a leading prefix chunk
	int width = 0;
	int height = 0;
	int depth = 0;               ///< always 8
	int delay = 0;               ///< the file's frame delay (FLI 1/70 s, FLC ms); not used
	int first_frame_offset = 0;  ///< file offset of frame 1
	int next_frame = 0;          ///< 1-based number of the frame the next decode produces
	int next_frame_offset = 0;   ///< file offset of that frame
	SDL_RWops* stream = nullptr; ///< owned
	SDL_Surface* surface = nullptr; ///< owned: the current picture and its palette
};

/// Reads and checks the header and opens the video on the stream, which it takes over
/// (it is closed by FlicClose, also when opening fails). Null on failure with the FlicError
/// in *error; error may be null.
FlicAnimation* FlicOpen(SDL_RWops* stream, int* error);
/// Decodes the next frame into the surface; a FlicError. On an error the same frame is
/// tried again by the next call.
int FlicNextFrame(FlicAnimation* animation);
/// The next decode produces frame 1; the surface keeps its picture. Always 0.
int FlicRewind(FlicAnimation* animation);
/// Closes the stream and frees the surface and the record; null is allowed.
void FlicClose(FlicAnimation* animation);
