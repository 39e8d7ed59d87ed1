// The minimap: 112 x 112 samples of the map in the HUD's left column, one field per pixel
// step, in the colour of the unit seen there or of its terrain, with the map window's frame.
// Pixels are written by the surface's own pitch and format, and only inside it.
#include "game/game.h"

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/hud.h"
#include "game/pixels.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// Edge of the minimap in pixels, and its place on the HUD frame.
const int kMinimapSize = 112;
const int kMinimapX = 15;
const int kMinimapY = 356;
/// Colour of the map window's frame.
const Uint32 kViewFrameColour = 0xFC0000;

/// Does a unit of this attack kind show under the filter.
bool PassesFilter(const Hud& hud, int attack_kind) {
	return !hud.minimap_filter || attack_kind != 0;
}

/// The owner's colour of a unit, black without one.
Uint32 OwnerColour(const Player* owner) {
	return owner ? FirstPixel(owner->color) : 0;
}

/// The colour of one field on the minimap.
Uint32 FieldColour(const Game& game, int offset, bool terrain_only) {
	const GameMap& map = *game.map;
	const TerrainType* const terrain = map.TerrainAt(offset);
	const Uint32 plain = terrain ? FirstPixel(terrain->surface_original) : 0;
	if (terrain_only) return plain;
	const Hud& hud = *game.hud;
	const Player* const player = game.active_player;
	const bool seen = player && player->scan_map && player->scan_map[offset];
	if (hud.minimap_fog && !seen) return terrain ? FirstPixel(terrain->shaded_original) : 0;
	if (!seen) return plain;
	const MapField& field = map.fields[offset];
	const Building* const base = field.base_building;
	if (base && base->owner && base->detected && PassesFilter(hud, base->data.attack_kind)) return OwnerColour(base->owner);
	const Building* const top = field.top_building;
	if (top && PassesFilter(hud, top->data.attack_kind)) return OwnerColour(top->owner);
	const Vehicle* const plane = field.plane;
	if (plane && PassesFilter(hud, plane->data.attack_kind)) return OwnerColour(plane->owner);
	const Vehicle* const vehicle = field.vehicle;
	if (vehicle && vehicle->detected && PassesFilter(hud, vehicle->data.attack_kind)) return OwnerColour(vehicle->owner);
	return plain;
}

/// The key colours of the pictures show the map's default terrain instead.
Uint32 ReplaceKey(const GameMap& map, Uint32 colour) {
	if (colour != 0xFF00FF && colour != 0xCD00CD) return colour;
	if (map.default_terrain < 0 || map.default_terrain >= int(gTerrainTypes.size())) return 0;
	const TerrainType& terrain = gTerrainTypes[size_t(map.default_terrain)];
	return FirstPixel(colour == 0xFF00FF ? terrain.surface_original : terrain.shaded_original);
}

/// The map window's frame over the minimap, clipped to it (a saved game can hold any offset).
void DrawViewFrame(const Hud& hud, int edge, SDL_Surface* target) {
	const int z = hud.zoom > 0 ? hud.zoom : 64;
	const double scale = double(kMinimapSize) / edge;
	const int top = int(hud.offset_y / 64.0 * scale);
	const int bottom = top + int(kMinimapSize / (edge / ((gSettings.screen_height - 32.0) / z)));
	const int left = int(hud.offset_x / 64.0 * scale);
	const int right = left + int(kMinimapSize / (edge / ((gSettings.screen_width - 192.0) / z)));
	SDL_Rect clip = {kMinimapX, kMinimapY, kMinimapSize, kMinimapSize};
	for (int row = top; row < bottom; row++) {
		PutPixelClipped(target, clip, kMinimapX + left, kMinimapY + row, kViewFrameColour);
		PutPixelClipped(target, clip, kMinimapX + right - 1, kMinimapY + row, kViewFrameColour);
	}
	for (int column = left; column < right; column++) {
		PutPixelClipped(target, clip, kMinimapX + column, kMinimapY + top, kViewFrameColour);
		PutPixelClipped(target, clip, kMinimapX + column, kMinimapY + bottom - 1, kViewFrameColour);
	}
}

}  // namespace

void Game::DrawMinimap(bool terrain_only, SDL_Surface* surface) {
	SDL_Surface* const target = surface ? surface : gGraphics.hud;
	if (!target || !map || !map->fields || map->size <= 0 || !hud) return;
	const int origin_x = surface ? 0 : kMinimapX;
	const int origin_y = surface ? 0 : kMinimapY;
	const int edge = map->size;
	const SDL_Rect clip = {Sint16(origin_x), Sint16(origin_y), kMinimapSize, kMinimapSize};
	if (SDL_LockSurface(target) != 0) return;
	for (int i = 0; i < kMinimapSize; i++) {
		const int row = int(edge / double(kMinimapSize) * i);
		for (int j = 0; j < kMinimapSize; j++) {
			const int column = int(edge / double(kMinimapSize) * j);
			const Uint32 colour = ReplaceKey(*map, FieldColour(*this, row * edge + column, terrain_only));
			PutPixelClipped(target, clip, origin_x + j, origin_y + i, colour);
		}
	}
	if (!surface) DrawViewFrame(*hud, edge, target);
	SDL_UnlockSurface(target);
}
