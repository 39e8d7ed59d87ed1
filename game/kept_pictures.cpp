#include "game/kept_pictures.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "game/unit_drawing.h"

namespace {

/// What a kept cell was made from: the picture (with the size the zoom gave it), the cell
/// and the owner's colour surface (null for roads and connectors), and whether it is the
/// picture's runs or its body over the colour.
struct CellKey {
	const SDL_Surface* picture = nullptr;
	const SDL_Surface* colour = nullptr;
	bool runs = false;
	int picture_w = 0;
	int picture_h = 0;
	Sint16 x = 0;
	Sint16 y = 0;
	Uint16 w = 0;
	Uint16 h = 0;
	bool operator==(const CellKey& other) const {
		return picture == other.picture && colour == other.colour && runs == other.runs && picture_w == other.picture_w &&
			picture_h == other.picture_h && x == other.x && y == other.y && w == other.w && h == other.h;
	}
};

/// Mixes the key's fields; the cells of one picture differ mostly in x.
struct CellKeyHash {
	size_t operator()(const CellKey& key) const {
		size_t hash = std::hash<const void*>()(key.picture);
		hash = hash * 31 + std::hash<const void*>()(key.colour) + size_t(key.runs);
		hash = hash * 31 + size_t(key.picture_w) * 8191 + size_t(key.picture_h);
		hash = hash * 31 + size_t(Uint16(key.x)) * 65537 + size_t(Uint16(key.y));
		return hash * 31 + size_t(key.w) * 257 + key.h;
	}
};

/// One row's stretch of pixels that are not the key: from x, count pixels.
struct Run {
	int y = 0;
	int x = 0;
	int count = 0;
	size_t first = 0;  ///< index of its first pixel in KeptRuns::pixels
};

/// A keyed picture's cell as it is drawn: the part of the cell inside its picture starts at
/// (left, top) from the drawing point, and holds the runs of its pixels that are not the key.
struct KeptRuns {
	int left = 0;
	int top = 0;
	std::vector<Run> runs;
	std::vector<Uint32> pixels;
};

/// A kept cell: the body's composed copy, keyed on magenta and run-length encoded by SDL,
/// or a keyed picture's runs.
struct KeptCell {
	SDL_Surface* surface = nullptr;
	KeptRuns* runs = nullptr;
};

using KeptTable = std::unordered_map<CellKey, KeptCell, CellKeyHash>;

/// Every kept cell; made on first use and never destroyed, so that no static destructor frees
/// surfaces after SDL has gone.
KeptTable& Kept() {
	static KeptTable* const kept = new KeptTable();
	return *kept;
}

/// Whether the drawing uses kept cells (KeepPictures).
bool gKeep = true;

/// The kept cell of the key; a new, empty one (that now holds a reference on the surfaces
/// of its key) when it is made now.
KeptCell& CellFor(const CellKey& key, bool& made_now) {
	const auto [entry, inserted] = Kept().try_emplace(key);
	made_now = inserted;
	if (inserted) {
		const_cast<SDL_Surface*>(key.picture)->refcount++;
		if (key.colour) const_cast<SDL_Surface*>(key.colour)->refcount++;
	}
	return entry->second;
}

/// Drops a kept cell with its references; the table's own entry is the caller's.
void Release(const CellKey& key, KeptCell& cell) {
	if (cell.surface) SDL_FreeSurface(cell.surface);
	delete cell.runs;
	cell = KeptCell();
	SDL_FreeSurface(const_cast<SDL_Surface*>(key.picture));
	if (key.colour) SDL_FreeSurface(const_cast<SDL_Surface*>(key.colour));
}

/// The key of a picture's cell over a colour, or of its runs.
CellKey KeyOf(const SDL_Surface* picture, const SDL_Surface* colour, bool runs, const SDL_Rect& cell) {
	return CellKey{picture, colour, runs, picture->w, picture->h, cell.x, cell.y, cell.w, cell.h};
}

/// Composes the cell as the work surface would hold it, in the work surface's format and at
/// most its size; null when SDL cannot make the surface.
SDL_Surface* MakeCell(const SDL_Surface* scratch, SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell) {
	const int w = std::min(int(cell.w), scratch->w);
	const int h = std::min(int(cell.h), scratch->h);
	if (w <= 0 || h <= 0) return nullptr;
	const SDL_PixelFormat* const f = scratch->format;
	SDL_Surface* const made =
		SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
	if (!made) return nullptr;
	ComposeOverColour(made, colour, picture, cell);
	SDL_SetColorKey(made, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(made->format, 0xFF, 0x00, 0xFF));
	return made;
}

/// The kept copy of the cell over the colour, made now when it is missing; null when none
/// can be made.
SDL_Surface* KeptBody(SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell) {
	const CellKey key = KeyOf(picture, colour, false, cell);
	bool made_now = false;
	KeptCell& kept = CellFor(key, made_now);
	if (made_now) kept.surface = MakeCell(gGraphics.scratch, colour, picture, cell);
	SDL_Surface* const surface = kept.surface;
	// An empty cell, or one SDL cannot make, is not kept.
	if (!surface) {
		Release(key, kept);
		Kept().erase(key);
	}
	return surface;
}

/// Is the format 32 bits of 0x00RRGGBB, the one the runs are drawn in.
bool PlainRgb32(const SDL_PixelFormat* f) {
	return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF && f->Amask == 0;
}

/// Does SDL blit the picture onto the back buffer as a keyed one, pixel by pixel (not run
/// by run of its own encoding), in the format the runs are drawn in.
bool DrawnAsKeyed(const SDL_Surface* picture) {
	const Uint32 flags = picture->flags;
	return (flags & SDL_SRCCOLORKEY) && !(flags & (SDL_RLEACCEL | SDL_RLEACCELOK)) && PlainRgb32(picture->format) &&
		PlainRgb32(gBuffer->format) && !(gBuffer->flags & SDL_HWSURFACE);
}

/// The alpha BlitWithAlpha blits the picture with, 255 opaque.
int AlphaOfBlit(const SDL_Surface* picture, int alpha) {
	const bool own = picture->flags & SDL_SRCALPHA;
	if (alpha < 0) return own ? picture->format->alpha : 255;
	if (alpha >= 255 && !own) return 255;
	return std::min(255, alpha);
}

/// The runs of the picture's cell, clipped to the picture as SDL clips a blit's source.
KeptRuns* MakeRuns(SDL_Surface* picture, const SDL_Rect& cell) {
	KeptRuns* const made = new KeptRuns();
	const int x0 = std::max(0, int(cell.x));
	const int y0 = std::max(0, int(cell.y));
	const int x1 = std::min(picture->w, cell.x + int(cell.w));
	const int y1 = std::min(picture->h, cell.y + int(cell.h));
	made->left = x0 - cell.x;
	made->top = y0 - cell.y;
	const Uint32 key = picture->format->colorkey;
	SDL_LockSurface(picture);
	for (int y = y0; y < y1; y++) {
		const Uint32* const row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
		for (int x = x0; x < x1;) {
			// SDL compares the whole pixel with the key.
			if (row[x] == key) {
				x++;
				continue;
			}
			Run run{y - y0, x - x0, 0, made->pixels.size()};
			// SDL's keyed blits write the colour alone, the unused top byte cleared.
			for (; x < x1 && row[x] != key; x++, run.count++) made->pixels.push_back(row[x] & 0xFFFFFF);
			made->runs.push_back(run);
		}
	}
	SDL_UnlockSurface(picture);
	return made;
}

/// The kept runs of the picture's cell, made now when they are missing.
const KeptRuns* KeptRunsOf(SDL_Surface* picture, const SDL_Rect& cell) {
	bool made_now = false;
	KeptCell& kept = CellFor(KeyOf(picture, nullptr, true, cell), made_now);
	if (made_now) kept.runs = MakeRuns(picture, cell);
	return kept.runs;
}

/// One pixel of a see-through keyed blit as SDL computes it: each channel moves the alpha's
/// share toward the source, rounded up, in unsigned arithmetic (so that a darker blue
/// carries into the unused top byte, as SDL's own blend leaves it).
inline Uint32 Blend(Uint32 source, Uint32 target, unsigned alpha) {
	const unsigned sr = (source >> 16) & 0xFF, sg = (source >> 8) & 0xFF, sb = source & 0xFF;
	unsigned dr = (target >> 16) & 0xFF, dg = (target >> 8) & 0xFF, db = target & 0xFF;
	dr = (((sr - dr) * alpha + 255) >> 8) + dr;
	dg = (((sg - dg) * alpha + 255) >> 8) + dg;
	db = (((sb - db) * alpha + 255) >> 8) + db;
	return Uint32((dr << 16) | (dg << 8) | db);
}

#if defined(__SSE2__)
/// One pixel of Blend in the four 32-bit lanes (blue, green, red, top byte) of its target
/// and of its difference to the source, interleaved with ones: the sum (source - target) *
/// alpha + 255 per channel, shifted down with its sign, on the target; the top lane takes
/// blue's carry.
inline __m128i BlendLanes(__m128i difference_and_one, __m128i target, __m128i alpha_and_255) {
	const __m128i sum = _mm_madd_epi16(difference_and_one, alpha_and_255);
	const __m128i colour = _mm_add_epi32(_mm_srai_epi32(sum, 8), target);
	const __m128i carry = _mm_shuffle_epi32(_mm_srli_epi32(sum, 31), _MM_SHUFFLE(0, 0, 0, 0));
	const __m128i top = _mm_set_epi32(-1, 0, 0, 0);
	return _mm_or_si128(_mm_andnot_si128(top, colour), _mm_and_si128(top, carry));
}

/// Blends four pixels at once, exactly as Blend does each.
inline void BlendFour(const Uint32* source, Uint32* target, __m128i alpha_and_255) {
	const __m128i zero = _mm_setzero_si128();
	const __m128i ones = _mm_set1_epi16(1);
	const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
	const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
	const __m128i d01 = _mm_unpacklo_epi8(d, zero), d23 = _mm_unpackhi_epi8(d, zero);
	const __m128i diff01 = _mm_sub_epi16(_mm_unpacklo_epi8(s, zero), d01);
	const __m128i diff23 = _mm_sub_epi16(_mm_unpackhi_epi8(s, zero), d23);
	const __m128i p0 = BlendLanes(_mm_unpacklo_epi16(diff01, ones), _mm_unpacklo_epi16(d01, zero), alpha_and_255);
	const __m128i p1 = BlendLanes(_mm_unpackhi_epi16(diff01, ones), _mm_unpackhi_epi16(d01, zero), alpha_and_255);
	const __m128i p2 = BlendLanes(_mm_unpacklo_epi16(diff23, ones), _mm_unpacklo_epi16(d23, zero), alpha_and_255);
	const __m128i p3 = BlendLanes(_mm_unpackhi_epi16(diff23, ones), _mm_unpackhi_epi16(d23, zero), alpha_and_255);
	const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(target), packed);
}
#endif

/// Blends count source pixels onto the targets, four at a time where the processor can.
void BlendRun(const Uint32* source, Uint32* target, int count, unsigned alpha) {
	int i = 0;
#if defined(__SSE2__)
	const __m128i alpha_and_255 = _mm_set1_epi32(int(255u << 16 | alpha));
	for (; i + 4 <= count; i += 4) BlendFour(source + i, target + i, alpha_and_255);
#endif
	for (; i < count; i++) target[i] = Blend(source[i], target[i], alpha);
}

/// Copies count source pixels onto the targets, as a keyed blit copies what is not the key.
void CopyRun(const Uint32* source, Uint32* target, int count, unsigned) {
	std::copy(source, source + count, target);
}

/// Draws the kept runs into the back buffer with the cell's corner at (x, y), inside the
/// back buffer's clip rectangle, each run by the step (a copy or a blend at the alpha).
template <typename Step>
void DrawRuns(const KeptRuns& kept, int x, int y, unsigned alpha, Step step) {
	const SDL_Rect& clip = gBuffer->clip_rect;
	const int left = x + kept.left, top = y + kept.top;
	const int clip_x1 = clip.x + clip.w, clip_y1 = clip.y + clip.h;
	if (SDL_LockSurface(gBuffer) != 0) return;
	for (const Run& run : kept.runs) {
		const int row_y = top + run.y;
		if (row_y < clip.y || row_y >= clip_y1) continue;
		const int from = std::max(left + run.x, int(clip.x));
		const int to = std::min(left + run.x + run.count, clip_x1);
		if (from >= to) continue;
		Uint32* const target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(gBuffer->pixels) + row_y * gBuffer->pitch);
		step(&kept.pixels[run.first + size_t(from - left - run.x)], target + from, to - from, alpha);
	}
	SDL_UnlockSurface(gBuffer);
}

}  // namespace

void DrawOverColour(SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha) {
	if (!picture || !gBuffer) return;
	SDL_Surface* const kept = gKeep && alpha >= 255 && gGraphics.scratch ? KeptBody(colour, picture, cell) : nullptr;
	if (!kept) {
		// A see-through body is rare (a new unit fading in, a submarine under water): SDL's
		// run-length blend rounds otherwise than the plain one, so it is composed each frame.
		BlitOverColour(colour, picture, cell, x, y, alpha);
		return;
	}
	SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(kept, nullptr, gBuffer, &to);
}

void DrawPicture(SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha) {
	if (!picture || !gBuffer) return;
	const int blit_alpha = AlphaOfBlit(picture, alpha);
	// SDL draws nothing at alpha 0; that and every other kind of picture goes to SDL.
	if (!gKeep || blit_alpha <= 0 || !DrawnAsKeyed(picture)) {
		BlitWithAlpha(picture, &cell, x, y, alpha);
		return;
	}
	const KeptRuns& runs = *KeptRunsOf(picture, cell);
	// The blit's point is a 16-bit rectangle corner, as SDL takes it.
	if (blit_alpha >= 255) {
		DrawRuns(runs, Sint16(x), Sint16(y), 255, CopyRun);
	} else {
		DrawRuns(runs, Sint16(x), Sint16(y), unsigned(blit_alpha), BlendRun);
	}
}

void ForgetKeptPictures() {
	KeptTable& kept = Kept();
	for (auto& entry : kept) Release(entry.first, entry.second);
	kept.clear();
}

int KeptPictureCount() {
	return int(Kept().size());
}

void KeepPictures(bool keep) {
	gKeep = keep;
}
