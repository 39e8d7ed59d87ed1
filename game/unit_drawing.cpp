#include "game/unit_drawing.h"

#include <algorithm>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "game/game.h"
#include "game/pixels.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/game_map.h"

/// The back buffer's pixel value of a 0xRRGGBB colour.
static Uint32 MapColour(uint32_t colour) {
	return SDL_MapRGB(gBuffer->format, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour));
}

void FillBox(int x, int y, int w, int h, uint32_t colour) {
	if (!gBuffer || w <= 0 || h <= 0) return;
	SDL_Rect box = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_FillRect(gBuffer, &box, MapColour(colour));
}

void DrawSquareOutline(int x, int y, int side, int thickness, uint32_t colour) {
	if (side <= 0) return;
	FillBox(x, y, side, thickness, colour);
	FillBox(x, y + side - thickness, side, thickness, colour);
	FillBox(x, y, thickness, side, colour);
	FillBox(x + side - thickness, y, thickness, side, colour);
}

void DrawSelectionCorners(int x, int y, int s, uint32_t colour) {
	const int c = s / 4;
	FillBox(x, y, c, 1, colour);
	FillBox(x + s - c - 1, y, c, 1, colour);
	FillBox(x + s - c - 1, y + s - 2, c, 1, colour);
	FillBox(x, y + s - 2, c, 1, colour);
	FillBox(x, y, 1, c, colour);
	FillBox(x + s - 2, y, 1, c, colour);
	FillBox(x + s - 2, y + s - c - 1, 1, c, colour);
	FillBox(x, y + s - c - 1, 1, c, colour);
}

uint32_t BarColour(int value, int max) {
	if (value > max / 2) return 0x04AE04;
	if (value > max / 4) return 0xDBDE00;
	return 0xE60000;
}

void DrawValueBar(int x, int y, int w, int h, int inner_h, int value, int max) {
	FillBox(x, y, w, h, 0x000000);
	if (max <= 0) return;
	const int width = static_cast<int>(double(w - 2) / max * std::max(0, std::min(value, max)));
	FillBox(x + 1, y + 1, width, inner_h, BarColour(value, max));
}

uint32_t OwnerColour(const SDL_Surface* colour) {
	return colour ? FirstPixel(colour) : 0xFFFFFF;
}

void ComposeOverColour(SDL_Surface* target, SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell) {
	// Only the cell's corner of the target is used, so only that is cleared.
	SDL_Rect used = {0, 0, cell.w, cell.h};
	SDL_FillRect(target, &used, SDL_MapRGB(target->format, 0xFF, 0x00, 0xFF));
	if (colour) {
		SDL_Rect from = {0, 0, cell.w, cell.h};
		SDL_Rect to = {0, 0, 0, 0};
		SDL_BlitSurface(colour, &from, target, &to);
	}
	SDL_Rect from = cell;
	SDL_Rect to = {0, 0, 0, 0};
	SDL_BlitSurface(picture, &from, target, &to);
}

void BlitOverColour(SDL_Surface* colour, SDL_Surface* picture, const SDL_Rect& cell, int x, int y, int alpha) {
	SDL_Surface* const scratch = gGraphics.scratch;
	if (!picture || !gBuffer) return;
	if (!scratch) {
		// Without a work surface the picture alone is drawn.
		BlitWithAlpha(picture, &cell, x, y, alpha);
		return;
	}
	ComposeOverColour(scratch, colour, picture, cell);
	if (!(scratch->flags & SDL_SRCCOLORKEY)) SDL_SetColorKey(scratch, SDL_SRCCOLORKEY, SDL_MapRGB(scratch->format, 0xFF, 0x00, 0xFF));
	SDL_Rect part = {0, 0, cell.w, cell.h};
	BlitWithAlpha(scratch, &part, x, y, alpha);
}

void BlitWithAlpha(SDL_Surface* picture, const SDL_Rect* cell, int x, int y, int alpha) {
	if (!picture || !gBuffer) return;
	const Uint32 saved_flags = picture->flags & SDL_SRCALPHA;
	const Uint8 saved_alpha = picture->format->alpha;
	// An opaque blit of a picture without alpha needs no change (each change costs SDL a
	// new blit mapping).
	const bool change = alpha >= 0 && !(alpha >= 255 && !saved_flags);
	if (change) SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(std::min(255, alpha)));
	SDL_Rect from = cell ? *cell : SDL_Rect{0, 0, Uint16(picture->w), Uint16(picture->h)};
	SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(picture, &from, gBuffer, &to);
	if (change) SDL_SetAlpha(picture, saved_flags, saved_alpha);
}

void BlitPart(SDL_Surface* picture, int sx, int sy, int w, int h, int dx, int dy) {
	if (!picture || !gBuffer) return;
	SDL_Rect from = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
	SDL_Rect to = {Sint16(dx), Sint16(dy), 0, 0};
	SDL_BlitSurface(picture, &from, gBuffer, &to);
}

namespace {

/// The unit whose hit points the attack preview shows: a vehicle or a building, or neither.
struct PreviewTarget {
	const Vehicle* vehicle = nullptr;
	const Building* building = nullptr;
};

/// What a shot of the attack kind hits on the field: the top building, else the ground
/// vehicle (a submarine only for kind 2), else an owned base-layer building; kind 4 also
/// reaches a plane, kind 3 only a plane.
PreviewTarget PreviewTargetOn(const MapField& field, int kind) {
	PreviewTarget target;
	const Building* const base = field.base_building && field.base_building->owner ? field.base_building : nullptr;
	const Vehicle* const ground = field.vehicle && (!field.vehicle->data.stealth_b || kind == 2) ? field.vehicle : nullptr;
	if (kind == 1 || kind == 2 || kind == 4) {
		if (field.top_building) {
			target.building = field.top_building;
		} else if (ground) {
			target.vehicle = ground;
		} else if (base) {
			target.building = base;
		} else if (kind == 4) {
			target.vehicle = field.plane;
		}
	} else if (kind == 3) {
		target.vehicle = field.plane;
	}
	return target;
}

}  // namespace

void DrawAttackPreview(const MapField* field, int attack_kind, int damage) {
	SDL_Surface* const cursor = gGraphics.attack;
	if (!cursor) return;
	const int kBarWidth = 35;
	auto fill = [&](int x, int w, uint32_t colour) {
		if (w <= 0) return;
		SDL_Rect bar = {Sint16(1 + x), 29, Uint16(w), 3};
		SDL_FillRect(cursor, &bar, SDL_MapRGB(cursor->format, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour)));
	};
	fill(0, kBarWidth, 0x000000);
	if (!field) return;
	const PreviewTarget target = PreviewTargetOn(*field, attack_kind);
	if (!target.vehicle && !target.building) return;
	// The selected unit aiming at itself sees no preview.
	if (gGame && ((target.vehicle && target.vehicle == gGame->selected_vehicle) ||
					 (target.building && target.building == gGame->selected_building))) {
		return;
	}
	const UnitData& values = target.vehicle ? target.vehicle->data : target.building->data;
	if (values.max_hit_points <= 0) return;
	const int left =
		target.vehicle ? target.vehicle->CalcHitpointsAfterHit(damage) : target.building->CalcHitpointsAfterHit(damage);
	// Hit points above the maximum (a lowered maximum) fill the bar and no more.
	const int now = std::clamp(int(double(values.hit_points) / values.max_hit_points * kBarWidth), 0, kBarWidth);
	const int after = std::clamp(int(double(left) / values.max_hit_points * kBarWidth), 0, now);
	fill(0, after, 0x00FF00);
	fill(after, now - after, 0xFF0000);
}
