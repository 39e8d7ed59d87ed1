#pragma once
// The game's pictures: 256-colour PCX files (one plane of 8-bit indices, run-length
// encoded, rows without padding, the 768-byte palette at the end of the file) turned into
// true-colour surfaces keyed on magenta.
//
// Files are checked before anything is decoded: a picture edge that gives a size of zero,
// a negative size or more than kPcxMaxPixels pixels, a file too short to hold its header
// and palette, or image data that ends before the last row is complete refuses the whole
// file with one warning in the log. A refused file is treated like a missing one.
//
// LoadPcxInto comes in two forms. The plain one decodes into a surface the caller holds.
// The one that takes the address of the caller's surface pointer also makes the target
// when that pointer is null: a 640 x 480 32-bit surface, the size of every menu and dialog
// background, handed back through the pointer (it stays null when the file is missing or
// refused).

#include <string>

#include <SDL.h>

/// Largest picture accepted, in pixels (a 64 MB surface); larger ones are refused.
const int kPcxMaxPixels = 1 << 24;

/// The picture as a new 32-bit surface keyed on 0xFF00FF, owned by the caller. software
/// selects a plain software surface; otherwise SDL may place it in video memory. A missing
/// or refused file gives a black 100 x 20 placeholder without a colour key at the
/// configured colour depth; null only when SDL cannot create the surface.
SDL_Surface* LoadPcx(const std::string& path, bool software);
/// LoadPcx for a file that may be missing: null (the open's failure logged) when the file
/// is not there, so a caller need not test for it apart; a broken file still gives the
/// placeholder.
SDL_Surface* LoadPcxIfPresent(const std::string& path);
/// The picture as a new 8-bit software surface holding the file's palette, one byte a
/// pixel: a quarter of LoadPcx's memory and writing, for a picture that is only ever
/// blitted (whole or in parts) onto deeper surfaces, which SDL does through the palette
/// with the same colours. Keyed as LoadPcx keys: the pixels whose palette colour is exactly
/// 0xFF00FF are see-through (a palette holding magenta at several entries has them all
/// stored as the first); a palette without magenta gives no key, as no pixel would match.
/// Never a blit target nor read pixel by pixel: those need LoadPcx's 32 bits. Null (the
/// open's failure logged) when the file is not there; a broken file gives LoadPcx's
/// placeholder.
SDL_Surface* LoadPalettePcxIfPresent(const std::string& path);
/// Gives an 8-bit surface the 256 colours of palette: 768 bytes of red, green and blue
/// triples, as picture and map files store them.
void SetPaletteFromRgb(SDL_Surface* surface, const Uint8* palette);
/// A new surface with the picture's size, pixel format, pixels, colour key and alpha: the
/// second copy of a picture without decoding its file again; null (logged) when SDL
/// cannot make it.
SDL_Surface* CopyPicture(const SDL_Surface* picture);

/// A new surface as SDL_CreateRGBSurface makes it, but without clearing its pixels first:
/// for a picture whose every pixel is written at once (decoded, copied or filled). SDL
/// clears the memory of every new surface, a whole extra pass over each picture; here the
/// surface is made empty and given its pixels, which SDL frees with it as its own. A
/// surface SDL places in video memory is made the usual way. Null (logged) when SDL cannot
/// make it.
SDL_Surface* NewUnclearedSurface(Uint32 flags, int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a);

/// Decodes the picture into the top-left corner of target, clipped to the target, sets the
/// colour key 0xFF00FF (in the target's pixel format) and makes the rest of the target
/// black. 0 on success; -1 when the file is missing, cannot be read or is refused, leaving
/// the target as it was, or when there is no target.
int LoadPcxInto(const std::string& path, SDL_Surface* target);
/// The same into *target, which is made first when it is null.
int LoadPcxInto(const std::string& path, SDL_Surface** target);
