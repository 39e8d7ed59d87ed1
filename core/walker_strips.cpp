#include "core/walker_strips.h"

#include "core/log.h"
#include "core/utilities.h"

namespace {

/// The colour bits of a 32-bit pixel: a keyed copy clears the unused top byte.
const Uint32 kColourBits = 0x00FFFFFF;

/// Row y of a 32-bit surface.
Uint32* Row(SDL_Surface* surface, int y) {
	return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(y) * surface->pitch);
}

/// The colour key of a surface.
Uint32 KeyOf(const SDL_Surface* surface) {
	return surface->format->colorkey;
}

/// Locks the surfaces where SDL asks for it; false (logged, none left locked) when one fails.
bool LockAll(SDL_Surface* const* surfaces, int count) {
	for (int i = 0; i < count; ++i) {
		if (SDL_LockSurface(surfaces[i]) == 0) continue;
		LogSdlError(LOG_ERROR);
		while (i-- > 0) SDL_UnlockSurface(surfaces[i]);
		return false;
	}
	return true;
}

/// One row of the full-size copy: the strip's pixels over the copy's key.
void CopyRow(const Uint32* from, Uint32* to, int width, Uint32 from_key, Uint32 to_key) {
	for (int x = 0; x < width; ++x) to[x] = from[x] != from_key ? from[x] & kColourBits : to_key;
}

/// One row of both shadow strips from the full-size copy's row the shadow offset above (null
/// for the rows above the moved outline): its outline moved right, black, over the keys.
void ShadowRow(const Uint32* org, Uint32* shadow_org, Uint32* shadow, int width, Uint32 org_key,
               Uint32 shadow_org_key, Uint32 shadow_key) {
	for (int x = 0; x < width; ++x) {
		Uint32 outline = shadow_org_key;
		if (org && x >= kWalkerShadowOffset) {
			const Uint32 body = org[x - kWalkerShadowOffset];
			if (body != org_key) outline = body & kColourBits;
		}
		// Only the colour counts: the key's top byte may be set.
		if ((outline & kColourBits) != kKeyColour) outline = 0;
		shadow_org[x] = outline;
		shadow[x] = outline != shadow_org_key ? outline & kColourBits : shadow_key;
	}
}

}  // namespace

bool MakeWalkerCopies(SDL_Surface* strip, SDL_Surface* org, SDL_Surface* shadow_org, SDL_Surface* shadow) {
	SDL_Surface* const all[] = {strip, org, shadow_org, shadow};
	if (!LockAll(all, 4)) return false;
	const int width = strip->w;
	for (int y = 0; y < strip->h; ++y) {
		CopyRow(Row(strip, y), Row(org, y), width, KeyOf(strip), KeyOf(org));
		const Uint32* const body = y >= kWalkerShadowOffset ? Row(org, y - kWalkerShadowOffset) : nullptr;
		ShadowRow(body, Row(shadow_org, y), Row(shadow, y), width, KeyOf(org), KeyOf(shadow_org), KeyOf(shadow));
	}
	for (SDL_Surface* surface : all) SDL_UnlockSurface(surface);
	return true;
}
