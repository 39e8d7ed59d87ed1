// The map window: terrain with fog and animation, the grid, the units layer by layer, the
// shields, the raw-material survey and the selected vehicle's path; and the exit marker and
// the circle outline that other screens draw on the map.
#include "game/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/pixels.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

namespace {

/// The grid's colour.
const Uint32 kGridColour = 0x305C04;
/// Per-surface alpha of the shield tint with alpha effects on.
const int kShieldAlpha = 150;

/// What one redraw needs to know about the window and the view.
struct View {
	int w = 0;      ///< configured screen size
	int h = 0;
	int z = 64;     ///< field size in pixels
	int ox = 0;     ///< view offset at this zoom
	int oy = 0;
	const Hud* hud = nullptr;
	const GameMap* map = nullptr;
	const Player* player = nullptr;  ///< whose eyes: the active player
	/// The visible field range, inclusive.
	int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

	int ScreenX(int fx) const { return kMapWindowLeft - ox + fx * z; }
	int ScreenY(int fy) const { return kMapWindowTop - oy + fy * z; }
	SDL_Rect FieldRect(int fx, int fy) const {
		return SDL_Rect{Sint16(ScreenX(fx)), Sint16(ScreenY(fy)), Uint16(z), Uint16(z)};
	}
	/// Is field (fx, fy) of the map in the active player's sight.
	bool Seen(int fx, int fy) const {
		if (!player || !player->scan_map || !map->Contains(fx, fy)) return false;
		const int offset = fy * map->size + fx;
		return offset < player->map_size && player->scan_map[offset];
	}
	/// Is field (fx, fy) marked in a byte map of the active player.
	bool Marked(const unsigned char* bytes, int fx, int fy) const {
		if (!bytes || !map->Contains(fx, fy)) return false;
		const int offset = fy * map->size + fx;
		return offset < player->map_size && bytes[offset];
	}
	MapField& Field(int fx, int fy) const { return map->fields[fy * map->size + fx]; }
};

/// The zoom of the HUD kept to the sizes the pictures are made for.
int ClampedZoom(const Hud& hud) {
	return std::max(5, std::min(64, hud.zoom));
}

View MakeView(const Game& game) {
	View view;
	view.hud = game.hud;
	view.map = game.map;
	view.player = game.active_player;
	view.w = gSettings.screen_width > 0 ? gSettings.screen_width : (gBuffer ? gBuffer->w : 640);
	view.h = gSettings.screen_height > 0 ? gSettings.screen_height : (gBuffer ? gBuffer->h : 480);
	view.z = ClampedZoom(*game.hud);
	view.ox = ScaleToZoom(game.hud->offset_x, view.z);
	view.oy = ScaleToZoom(game.hud->offset_y, view.z);
	const int size = game.map->size;
	view.x0 = std::max(0, (game.hud->offset_x - 1) / 64 - 1);
	view.y0 = std::max(0, (game.hud->offset_y - 1) / 64 - 1);
	view.x1 = std::min(size - 1, game.hud->offset_x / 64 + (view.w - 192) / view.z + 1);
	view.y1 = std::min(size - 1, game.hud->offset_y / 64 + (view.h - 32) / view.z + 1);
	return view;
}

/// Can a picture's pixels be copied straight into the back buffer: without per-surface
/// alpha, in the buffer's own 32-bit pixel format, and both reachable without locking. A
/// keyed picture is copied pixel by pixel, skipping its key.
bool CopiesStraight(const SDL_Surface* picture) {
	if (!picture || !gBuffer || SDL_MUSTLOCK(gBuffer) || SDL_MUSTLOCK(picture)) return false;
	if (picture->flags & SDL_SRCALPHA) return false;
	const SDL_PixelFormat& a = *picture->format;
	const SDL_PixelFormat& b = *gBuffer->format;
	return a.BytesPerPixel == 4 && b.BytesPerPixel == 4 && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
		a.Bmask == b.Bmask;
}

/// Copies the source rectangle of a picture to (x, y) of the back buffer row by row,
/// clipped to the picture and to the buffer's clip rectangle, leaving out the key colour of
/// a keyed picture. At small zooms a field is a few pixels, where a blit's own bookkeeping
/// costs more than its copying, and SDL tests a key pixel by pixel through the format.
void CopyStraight(const SDL_Surface* picture, SDL_Rect from, int x, int y) {
	const SDL_Rect& clip = gBuffer->clip_rect;
	int sx = from.x, sy = from.y, w = from.w, h = from.h;
	// Keep the source inside the picture.
	if (sx < 0) w += sx, x -= sx, sx = 0;
	if (sy < 0) h += sy, y -= sy, sy = 0;
	w = std::min(w, picture->w - sx);
	h = std::min(h, picture->h - sy);
	// And the target inside the clip rectangle.
	if (x < clip.x) w -= clip.x - x, sx += clip.x - x, x = clip.x;
	if (y < clip.y) h -= clip.y - y, sy += clip.y - y, y = clip.y;
	w = std::min(w, clip.x + clip.w - x);
	h = std::min(h, clip.y + clip.h - y);
	if (w <= 0 || h <= 0) return;
	const Uint8* src = static_cast<const Uint8*>(picture->pixels) + sy * picture->pitch + sx * 4;
	Uint8* dst = static_cast<Uint8*>(gBuffer->pixels) + y * gBuffer->pitch + x * 4;
	const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
	const Uint32 colour_bits = ~picture->format->Amask;
	const Uint32 key = picture->format->colorkey & colour_bits;
	for (int row = 0; row < h; row++, src += picture->pitch, dst += gBuffer->pitch) {
		if (!keyed) {
			std::memcpy(dst, src, size_t(w) * 4);
			continue;
		}
		int i = 0;
#if defined(__SSE2__)
		// Four pixels at a time: each is the source's where it is not the key, else stays.
		const __m128i keys = _mm_set1_epi32(int(key)), bits = _mm_set1_epi32(int(colour_bits));
		for (; i + 4 <= w; i += 4) {
			const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
			const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * i));
			const __m128i is_key = _mm_cmpeq_epi32(_mm_and_si128(from, bits), keys);
			const __m128i merged = _mm_or_si128(_mm_and_si128(is_key, kept), _mm_andnot_si128(is_key, from));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), merged);
		}
#endif
		for (; i < w; i++) {
			Uint32 pixel;
			std::memcpy(&pixel, src + 4 * i, 4);
			if ((pixel & colour_bits) != key) std::memcpy(dst + 4 * i, &pixel, 4);
		}
	}
}

/// Draws frame `frame` (z x z cells side by side) of a terrain picture, or the whole
/// picture when it has one frame only.
void BlitTerrainFrame(SDL_Surface* picture, bool framed, int frame, int z, SDL_Rect dest) {
	if (!picture) return;
	const SDL_Rect from = framed ? SDL_Rect{Sint16(frame * z), 0, Uint16(z), Uint16(z)}
	                             : SDL_Rect{0, 0, Uint16(picture->w), Uint16(picture->h)};
	if (CopiesStraight(picture)) {
		CopyStraight(picture, from, dest.x, dest.y);
		return;
	}
	SDL_Rect cell = from;
	SDL_BlitSurface(picture, &cell, gBuffer, &dest);
}

/// The terrain type of a table index, null when the index is outside the table.
const TerrainType* TerrainOf(int index) {
	if (index < 0 || index >= gTerrainTypeCount || index >= int(gTerrainTypes.size())) return nullptr;
	return &gTerrainTypes[size_t(index)];
}

/// Step 1: every field of the window, darkened where fog hides it; see-through terrain
/// shows the map's default terrain under it.
void DrawTerrain(const View& view, uint32_t anim_tick) {
	const int size = view.map->size;
	const bool fog = view.hud->fog;
	const TerrainType* const underlay = TerrainOf(view.map->default_terrain);
	// The first row and column whose fields reach into the window.
	const int fx0 = std::max(0, (view.ox - view.z) / view.z);
	const int fy0 = std::max(0, (view.oy - view.z) / view.z);
	for (int fy = fy0; fy < size; fy++) {
		const int y = view.ScreenY(fy);
		if (y < kMapWindowTop - view.z) continue;
		if (y > view.h - 15) break;
		for (int fx = fx0; fx < size; fx++) {
			const int x = view.ScreenX(fx);
			if (x < kMapWindowLeft - view.z) continue;
			if (x > view.w - 13) break;
			const TerrainType* const terrain = TerrainOf(view.map->terrain[fy * size + fx]);
			if (!terrain) continue;
			const bool dark = fog && !view.Seen(fx, fy);
			const SDL_Rect dest = {Sint16(x), Sint16(y), Uint16(view.z), Uint16(view.z)};
			if (terrain->overlay && underlay) {
				const int frames = std::max(1, underlay->frames);
				BlitTerrainFrame(dark ? underlay->shaded : underlay->surface, frames > 1, int(anim_tick % frames),
					view.z, dest);
			}
			const int frames = std::max(1, terrain->frames);
			BlitTerrainFrame(dark ? terrain->shaded : terrain->surface, frames > 1, int(anim_tick % frames), view.z,
				dest);
		}
	}
}

/// Step 2: one line every field across the window, following the scroll position.
void DrawGrid(const View& view) {
	const int z = view.z;
	int y = z - view.oy % z + kMapWindowTop;
	for (int i = (view.h - 32) / z + 1; i > 0; i--, y += z) {
		SDL_Rect line = {Sint16(kMapWindowLeft), Sint16(y), Uint16(view.w - 192), 1};
		SDL_FillRect(gBuffer, &line, kGridColour);
	}
	int x = z - view.ox % z + kMapWindowLeft;
	for (int i = (view.w - 192) / z + 1; i > 0; i--, x += z) {
		SDL_Rect line = {Sint16(x), Sint16(kMapWindowTop), 1, Uint16(view.h - 32)};
		SDL_FillRect(gBuffer, &line, kGridColour);
	}
}

/// Draws a building at its own field's screen position when it stands on (fx, fy).
void DrawBuildingFrom(const View& view, Building* building, int fx, int fy) {
	if (!building || building->posX != fx || building->posY != fy) return;
	building->Draw(view.FieldRect(fx, fy));
}

/// Step 6: roads, platforms, bridges, mines and rubble of the fields in sight.
void DrawBaseLayer(const View& view) {
	for (int fy = view.y0; fy <= view.y1; fy++) {
		for (int fx = view.x0; fx <= view.x1; fx++) {
			if (!view.Seen(fx, fy)) continue;
			const MapField& field = view.Field(fx, fy);
			DrawBuildingFrom(view, field.base_building_under, fx, fy);
			DrawBuildingFrom(view, field.base_building, fx, fy);
		}
	}
}

/// Step 7: the ground and sea vehicles in sight, each from its own field.
void DrawGroundVehicles(const View& view) {
	for (int fy = view.y0; fy <= view.y1; fy++) {
		for (int fx = view.x0; fx <= view.x1; fx++) {
			if (!view.Seen(fx, fy)) continue;
			Vehicle* const vehicle = view.Field(fx, fy).vehicle;
			if (!vehicle || vehicle->posX != fx || vehicle->posY != fy) continue;
			vehicle->Draw(view.ScreenX(fx), view.ScreenY(fy));
		}
	}
}

/// Is one of the three other fields of a 2x2 building at (fx, fy) in sight, each counted
/// only inside the visible range.
bool OtherFieldSeen(const View& view, int fx, int fy) {
	static const int kOthers[3][2] = {{1, 0}, {0, 1}, {1, 1}};
	for (const auto& other : kOthers) {
		const int x = fx + other[0];
		const int y = fy + other[1];
		if (x > view.x1 || y > view.y1) continue;
		if (view.Seen(x, y)) return true;
	}
	return false;
}

/// The sub-base overlay of the base debugging command: a strip in the sub-base's own
/// colour (made from its address), the address, and its metal, oil and gold lines.
void DrawSubBaseDebug(const View& view, const Building& building, int fx, int fy) {
	const SubBase* const sub = building.sub_base;
	if (!sub || !gFontSet) return;
	const int x = view.ScreenX(fx);
	const int y = view.ScreenY(fy);
	const uintptr_t address = reinterpret_cast<uintptr_t>(sub);
	SDL_Rect strip = {Sint16(x), Sint16(y), Uint16(view.z), Uint16(std::min(8, view.z))};
	SDL_FillRect(gBuffer, &strip, Uint32(address) & 0xFFFFFF);
	gFontSet->ShowText(x + 1, y + 1, IntToString(int(address & 0x7FFFFFFF)), FONT_SMALL_WHITE, gBuffer);
	auto line = [&](int dy, const char* name, int stored, int capacity, int balance) {
		gFontSet->ShowText(x + 1, y + dy,
			std::string(name) + IntToString(stored) + "/" + IntToString(capacity) + " +" + IntToString(balance),
			FONT_SMALL_WHITE, gBuffer);
	};
	line(9, "m ", sub->metal, sub->max_metal, sub->metal_prod - sub->metal_need);
	line(17, "o ", sub->oil, sub->max_oil, sub->oil_prod - sub->oil_need);
	line(25, "g ", sub->gold, sub->max_gold, sub->gold_prod - sub->gold_need);
}

/// Step 8: the normal buildings; the range reaches one field further up and left, so a
/// 2x2 building whose top-left field lies just outside the view is drawn too, and a 2x2
/// building is drawn when any of its fields is seen.
void DrawTopBuildings(const View& view, bool debug_base) {
	for (int fy = std::max(0, view.y0 - 1); fy <= view.y1; fy++) {
		for (int fx = std::max(0, view.x0 - 1); fx <= view.x1; fx++) {
			Building* const building = view.Field(fx, fy).top_building;
			if (!building || building->posX != fx || building->posY != fy) continue;
			const bool seen = view.Seen(fx, fy) || (building->data.is_big && OtherFieldSeen(view, fx, fy));
			if (!seen) continue;
			building->Draw(view.FieldRect(fx, fy));
			if (debug_base) DrawSubBaseDebug(view, *building, fx, fy);
		}
	}
}

/// Steps 9 and 10: the planes in sight, then the active player's shields tinted in his
/// colour when the status layer is on.
void DrawPlanesAndShields(const View& view) {
	SDL_Surface* const tint = view.player ? (view.player->color_scaled ? view.player->color_scaled : view.player->color)
	                                      : nullptr;
	const bool shields = view.hud->status && tint && view.player->shield_map;
	if (shields) SDL_SetAlpha(tint, SDL_SRCALPHA, gSettings.EnableAlphaEffects ? kShieldAlpha : 255);
	for (int fy = view.y0; fy <= view.y1; fy++) {
		for (int fx = view.x0; fx <= view.x1; fx++) {
			if (!view.Seen(fx, fy)) continue;
			Vehicle* const plane = view.Field(fx, fy).plane;
			if (plane) plane->Draw(view.ScreenX(fx), view.ScreenY(fy));
			if (shields && view.Marked(view.player->shield_map, fx, fy)) {
				SDL_Rect from = {0, 0, Uint16(view.z), Uint16(view.z)};
				SDL_Rect dest = view.FieldRect(fx, fy);
				SDL_BlitSurface(tint, &from, gBuffer, &dest);
			}
		}
	}
	if (shields && tint != view.player->color_scaled) SDL_SetAlpha(tint, 0, 255);
}

/// The symbol strip of a raw material: metal the plain (white) strip, oil the green one,
/// gold the yellow one; an empty surveyed field shows symbol 0 of the metal strip.
SDL_Surface* ResourceStripOf(int type) {
	switch (type) {
	case RESOURCE_OIL:
		return gResourceSurfaceGreenZoomed;
	case RESOURCE_GOLD:
		return gResourceSurfaceYellowZoomed;
	default:
		return gResourceSurfaceZoomed;
	}
}

/// Is the survey layer shown: the toggle, or an own surveyor selected.
bool SurveyShown(const Game& game) {
	if (game.hud->survey) return true;
	const Vehicle* const selected = game.selected_vehicle;
	return selected && selected->owner == game.active_player && selected->data.can_survey;
}

/// Step 11: the raw-material symbols of the fields the active player has surveyed.
void DrawSurvey(const View& view) {
	if (!view.map->resources) return;
	for (int fy = view.y0; fy <= view.y1; fy++) {
		for (int fx = view.x0; fx <= view.x1; fx++) {
			if (!view.Marked(view.player->resource_map, fx, fy)) continue;
			const MapResource& resource = view.map->resources[fy * view.map->size + fx];
			const int amount = resource.type == RESOURCE_NONE ? 0 : std::min<int>(resource.value, 16);
			SDL_Surface* const strip = ResourceStripOf(resource.type);
			if (!strip) continue;
			SDL_Rect from = {Sint16(amount * view.z), 0, Uint16(view.z), Uint16(view.z)};
			SDL_Rect dest = view.FieldRect(fx, fy);
			SDL_BlitSurface(strip, &from, gBuffer, &dest);
		}
	}
}

/// Step 12: the path of a suspended move job or of a planned build path.
void DrawSelectedPath(const Game& game) {
	Vehicle* const vehicle = game.selected_vehicle;
	if (!vehicle) return;
	if ((vehicle->mjob && vehicle->mjob->suspended) || vehicle->build_path) vehicle->DrawPath();
}

/// Step 13: the sentry debugging overlay: fields the active player's air and ground
/// sentries cover, "+" where he sees, "-" where not.
void DrawSentryDebug(const View& view) {
	if (!gFontSet) return;
	for (int fy = view.y0; fy <= view.y1; fy++) {
		for (int fx = view.x0; fx <= view.x1; fx++) {
			const char* const seen = view.Seen(fx, fy) ? "+" : "-";
			const int x = view.ScreenX(fx);
			const int y = view.ScreenY(fy);
			if (view.Marked(view.player->threat_map_air, fx, fy)) {
				gFontSet->ShowText(x + 1, y + 1, std::string("A") + seen, FONT_SMALL_YELLOW, gBuffer);
			}
			if (view.Marked(view.player->threat_map_ground, fx, fy)) {
				gFontSet->ShowText(x + 10, y + 1, std::string("G") + seen, FONT_SMALL_YELLOW, gBuffer);
			}
		}
	}
}

}  // namespace

int ScaleToZoom(int length, int zoom) {
	if (zoom <= 0) zoom = 64;
	return static_cast<int>(length / (64.0 / zoom));
}

int FieldScreenX(const Hud& hud, int field) {
	return kMapWindowLeft + field * hud.zoom - ScaleToZoom(hud.offset_x, hud.zoom);
}

int FieldScreenY(const Hud& hud, int field) {
	return kMapWindowTop + field * hud.zoom - ScaleToZoom(hud.offset_y, hud.zoom);
}

int PixelScreenX(const Hud& hud, int pixel) {
	return kMapWindowLeft - ScaleToZoom(hud.offset_x - pixel, hud.zoom);
}

int PixelScreenY(const Hud& hud, int pixel) {
	return kMapWindowTop - ScaleToZoom(hud.offset_y - pixel, hud.zoom);
}

void CentreViewOnField(int x, int y) {
	if (gGame && gGame->hud) gGame->hud->CentreOnField(x, y);
}

MapWindowClip::MapWindowClip() {
	if (!gBuffer) return;
	SDL_GetClipRect(gBuffer, &saved);
	const int w = gSettings.screen_width > 0 ? gSettings.screen_width : gBuffer->w;
	const int h = gSettings.screen_height > 0 ? gSettings.screen_height : gBuffer->h;
	SDL_Rect window = {Sint16(kMapWindowLeft), Sint16(kMapWindowTop), Uint16(std::max(0, w - kMapWindowLeft - kMapWindowRight)),
		Uint16(std::max(0, h - kMapWindowTop - kMapWindowBottom))};
	SDL_SetClipRect(gBuffer, &window);
}

MapWindowClip::~MapWindowClip() {
	if (gBuffer) SDL_SetClipRect(gBuffer, &saved);
}

void Game::DrawMap(bool terrain_only) {
	if (!gBuffer || !hud || !map || !map->fields || !map->terrain || map->size <= 0) return;
	const View view = MakeView(*this);
	MapWindowClip clip;
	DrawTerrain(view, anim_tick);
	if (hud->grid) DrawGrid(view);
	if (terrain_only) return;
	DrawBottomEffects();
	if (!active_player) return;
	DrawBaseLayer(view);
	DrawGroundVehicles(view);
	DrawTopBuildings(view, debug_base);
	DrawPlanesAndShields(view);
	if (SurveyShown(*this)) DrawSurvey(view);
	DrawSelectedPath(*this);
	if (debug_sentry) DrawSentryDebug(view);
}

void Game::DrawExitMarker(int x, int y) {
	SDL_Surface* const marker = gGraphics.activate_field_zoomed;
	if (!marker || !gBuffer || !hud) return;
	const int z = ClampedZoom(*hud);
	SDL_Rect from = {Sint16(int(anim_tick % 5) * z), 0, Uint16(z), Uint16(z)};
	SDL_Rect dest = {Sint16(x), Sint16(y), Uint16(z), Uint16(z)};
	SDL_BlitSurface(marker, &from, gBuffer, &dest);
}

void DrawCircle(int x, int y, int radius, uint32_t colour, SDL_Surface* surface) {
	if (!surface || radius <= 0) return;
	SDL_Rect clip;
	SDL_GetClipRect(surface, &clip);
	// Nothing larger than the surface's reach can be seen, and the error terms stay small.
	radius = std::min(radius, 4 * (surface->w + surface->h) + 4);
	const long long left = clip.x, top = clip.y, right = clip.x + clip.w, bottom = clip.y + clip.h;
	if ((long long)x + radius < left || (long long)x - radius >= right || (long long)y + radius < top ||
		(long long)y - radius >= bottom) {
		return;
	}
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
	auto plot = [&](long long px, long long py) {
		if (px < left || px >= right || py < top || py >= bottom) return;
		PutPixelClipped(surface, clip, int(px), int(py), colour);
	};
	long long e = 0, i = 0, j = radius;
	const long long stop = static_cast<long long>(RoundTo(radius * 0.70710678, 0));
	while (j > stop) {
		const long long a = e + 2 * i + 1;
		const long long b = a - 2 * j + 1;
		if (std::llabs(a) < std::llabs(b)) {
			e = a;
		} else {
			e = b;
			j--;
		}
		i++;
		plot(x + i, y + j);
		plot(x - i, y + j);
		plot(x + i, y - j);
		plot(x - i, y - j);
		plot(x + j, y + i);
		plot(x - j, y + i);
		plot(x + j, y - i);
		plot(x - j, y - i);
	}
	if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
