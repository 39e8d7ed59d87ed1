// The building on the game screen: drawn on the map with its foundation, stubs, colour and
// marks, its bars and value symbols, and as the selected building the view centred on it,
// its picture and its values in the unit panel.
#include "units/buildings/building.h"

#include <algorithm>

#include <SDL.h>

#include "core/flic.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "core/utilities.h"
#include "game/map_view.h"
#include "game/kept_pictures.h"
#include "game/unit_drawing.h"
#include "game/unit_panel.h"
#include "world/player.h"

void Building::Center() const {
	if (gGame && gGame->hud) gGame->hud->CentreOnField(posX, posY);
}

void Building::Select() {
	selected = true;
	if (gGame) {
		// A building has no video: the unit panel shows the type's still picture instead.
		if (gGame->unit_video) {
			FlicClose(gGame->unit_video);
			gGame->unit_video = nullptr;
			gGame->unit_video_file.clear();
		}
		if (typ && gGame->unit_picture != typ->video) gGame->unit_picture = typ->video;
	}
	if (!is_working) PlaySound(gSounds.HudButton);
	ShowDetails();
}

void Building::Deselect() {
	DropSelection();
	ClearUnitName();
}

// ---- Drawing on the map -------------------------------------------------------------------

namespace {

/// The connector sheet's cell for each combination of stubs north, east, south, west
/// (bit 0 north .. bit 3 west).
const int kConnectorCell[16] = {0, 1, 2, 8, 3, 5, 9, 13, 4, 7, 6, 12, 10, 11, 14, 15};

/// Value symbols of the HUD sheet at y 98: filled x, empty x, width, height per kind; kind 1
/// (hit points) has three pairs, chosen by the share left.
struct SymbolKind {
	int filled[3];
	int empty[3];
	int w;
	int h;
};
const SymbolKind kSymbols[12] = {
	{{0, 0, 0}, {7, 7, 7}, 7, 7},
	{{14, 26, 38}, {20, 32, 44}, 6, 9},
	{{50, 50, 50}, {55, 55, 55}, 5, 7},
	{{60, 60, 60}, {67, 67, 67}, 7, 10},
	{{74, 74, 74}, {81, 81, 81}, 7, 7},
	{{88, 88, 88}, {96, 96, 96}, 8, 4},
	{{104, 104, 104}, {112, 112, 112}, 8, 9},
	{{120, 120, 120}, {129, 129, 129}, 9, 8},
	{{138, 138, 138}, {154, 154, 154}, 16, 8},
	{{170, 170, 170}, {178, 178, 178}, 8, 9},
	{{186, 186, 186}, {207, 207, 207}, 21, 8},
	{{228, 228, 228}, {236, 236, 236}, 8, 8},
};
const int kSymbolRow = 98;

/// The shown zoom, kept to the sizes the pictures are made for.
int Zoom() {
	const int zoom = gGame && gGame->hud ? gGame->hud->zoom : 64;
	return std::max(5, std::min(64, zoom));
}

/// The field side of the building at the zoom: twice the zoom for a 2x2 building.
int Side(const Building& building, int zoom) {
	return building.data.is_big ? 2 * zoom : zoom;
}

/// The connector sheet's cell of a connector building from its four stubs.
int ConnectorCell(const Building& building) {
	int bits = 0;
	for (int i = 0; i < 4; i++) bits |= building.connectors[i] ? 1 << i : 0;
	return kConnectorCell[bits];
}

/// Step 1: damage smoke on the 100 ms tick, seen by the owner or where the viewer scans.
void AddDamageSmoke(const Building& building) {
	const UnitData& data = building.data;
	if (!gTimer100ms || !gGame || !gSettings.EnableDamageEffects) return;
	if (data.is_base_layer || data.is_walkable || data.max_hit_points <= 0 || data.hit_points >= data.max_hit_points) {
		return;
	}
	const Player* const viewer = gGame->active_player;
	bool seen = building.owner == viewer;
	if (!seen && viewer && viewer->scan_map && viewer->map_edge > 0) {
		const int offset = building.posY * viewer->map_edge + building.posX;
		seen = offset >= 0 && offset < viewer->map_size && viewer->scan_map[offset];
	}
	if (!seen) return;
	const int intensity = static_cast<int>(200.0 - double(data.hit_points) / data.max_hit_points * 200.0);
	gGame->AddEffect(FX_DARK_SMOKE, building.posX * 64 + building.smoke_x, building.posY * 64 + building.smoke_y,
		intensity);
	if (data.is_big && intensity > 50) {
		gGame->AddEffect(FX_DARK_SMOKE, building.posX * 64 + building.smoke_x2, building.posY * 64 + building.smoke_y2,
			intensity - 50);
	}
}

/// Step 3: rubble, its shadow first.
void DrawRubble(const Building& rubble, int x, int y) {
	SDL_Surface* const picture = rubble.big_dirt ? gDirtBig : gDirtSmall;
	SDL_Surface* const shadow = rubble.big_dirt ? gDirtBigShw : gDirtSmallShw;
	if (!picture) return;
	const int cell = picture->h;
	const SDL_Rect from = {Sint16(cell * rubble.dirt_typ), 0, Uint16(cell), Uint16(cell)};
	if (gSettings.EnableShadows && shadow) DrawPicture(shadow, from, x, y, kAlphaAsLoaded);
	DrawPicture(picture, from, x, y, kAlphaAsLoaded);
}

/// Step 4: the part of the type's picture the building shows: a connector's cell, one
/// frame of a picture with frames (animation or turret direction), or the whole picture.
SDL_Rect BodyCell(const Building& building, const SDL_Surface* picture, int side) {
	const UnitData& data = building.data;
	if (data.is_walkable) {
		return SDL_Rect{Sint16(ConnectorCell(building) * picture->h), 0, Uint16(picture->h), Uint16(picture->h)};
	}
	if (data.frame_count > 0) {
		const bool animate = data.cycles_frames && gSettings.EnableAnimations && !building.disabled;
		const int frame = animate && gGame ? int(gGame->anim_tick % unsigned(data.frame_count)) : building.dir;
		return SDL_Rect{Sint16(frame * side), 0, Uint16(side), Uint16(side)};
	}
	return SDL_Rect{0, 0, Uint16(picture->w), Uint16(picture->h)};
}

/// Step 5: the concrete under a 2x2 building, the road under a one-field one.
void DrawFoundation(const Building& building, int x, int y, int alpha) {
	const UnitData& data = building.data;
	if (data.needs_water || data.is_explosive_mine) return;
	SDL_Surface* foundation = nullptr;
	if (data.is_big) {
		foundation = gGraphics.big_beton_zoomed;
	} else if (!data.is_road && !data.is_walkable) {
		foundation = gRoadImage;
	}
	if (!foundation) return;
	const int side = Side(building, Zoom());
	const SDL_Rect from = {0, 0, Uint16(side), Uint16(side)};
	DrawPicture(foundation, from, x, y, alpha);
}

/// Step 9: the pulsing picture of a working power-on type.
void DrawWorkingPulse(Building& building, int x, int y) {
	const UnitData& data = building.data;
	SDL_Surface* const effect = building.typ ? building.typ->eff : nullptr;
	if (!effect || !data.power_on_animation || !gSettings.EnableAnimations) return;
	if (!building.is_working && data.uses_energy) return;
	DrawPicture(effect, SDL_Rect{0, 0, Uint16(effect->w), Uint16(effect->h)}, x, y, building.effect_alpha);
	if (!gTimer50ms) return;
	if (building.effect_rising) {
		building.effect_alpha += 30;
		if (building.effect_alpha > 220) {
			building.effect_alpha = 255;
			building.effect_rising = false;
		}
	} else {
		building.effect_alpha -= 30;
		if (building.effect_alpha < 30) {
			building.effect_alpha = 0;
			building.effect_rising = true;
		}
	}
}

/// Step 10: is a finished vehicle of the active player's factory waiting to be put out.
bool VehicleWaits(const Building& building) {
	return gGame && building.owner == gGame->active_player && building.HasWaitingVehicle();
}

}  // namespace

void Building::Draw(const SDL_Rect& dest) {
	if (!gBuffer) return;
	const int x = dest.x;
	const int y = dest.y;
	AddDamageSmoke(*this);
	if (data.is_explosive_mine && owner && gGame && owner != gGame->active_player && !detected) return;
	if (!owner) {
		DrawRubble(*this, x, y);
		return;
	}
	SDL_Surface* const picture = typ ? typ->img : nullptr;
	if (!picture) return;
	const int zoom = Zoom();
	const int side = Side(*this, zoom);
	// Without alpha effects a new building stands at once, stubs and all.
	if (alpha != 0 && !gSettings.EnableAlphaEffects) alpha = 0;
	const bool fading = alpha != 0;
	const SDL_Rect cell = BodyCell(*this, picture, side);
	DrawFoundation(*this, x, y, fading ? alpha : 255);
	if (!data.is_walkable && !data.is_base_layer && !fading) DrawConnectors(x, y);
	if (gSettings.EnableShadows && typ->shw) {
		const SDL_Rect shadow_cell = data.is_walkable ? cell : SDL_Rect{0, 0, Uint16(typ->shw->w), Uint16(typ->shw->h)};
		DrawPicture(typ->shw, shadow_cell, x, y, fading ? alpha / 5 : kAlphaAsLoaded);
	}
	const bool plain = data.is_road || data.is_walkable;
	DrawOverColour(plain ? nullptr : owner->color, picture, cell, x, y, fading ? alpha : 255);
	if (fading && gTimer50ms) {
		alpha += 25;
		if (alpha >= 255) alpha = 0;
	}
	DrawWorkingPulse(*this, x, y);
	if (VehicleWaits(*this)) {
		const uint32_t colour = 0x00FF00 - (gGame->anim_tick % 8) * 0x1000;
		DrawSquareOutline(x + 2, y + 2, zoom * 2 - 4, 1, colour);
	}
	if (gGame && gGame->hud && gGame->hud->colour) {
		DrawSquareOutline(x + 1, y + 1, data.is_big ? 2 * zoom - 2 : zoom - 1, 1, OwnerColour(owner->color));
	}
	if (selected && gGame) DrawSelectionCorners(x + 1, y + 1, side, gGame->blink_colour);
}

void Building::DrawConnectors(int x, int y) {
	SDL_Surface* const sheet = gConnectorImage;
	if (!sheet) return;
	const int z = Zoom();
	auto stub = [&](int cell, int at_x, int at_y) {
		const SDL_Rect from = {Sint16(cell * z), 0, Uint16(z), Uint16(z)};
		DrawPicture(sheet, from, at_x, at_y, kAlphaAsLoaded);
	};
	if (connectors[0]) stub(1, x, y);
	if (connectors[3]) stub(4, x, y);
	if (!data.is_big) {
		if (connectors[1]) stub(2, x, y);
		if (connectors[2]) stub(3, x, y);
		return;
	}
	if (connectors[4]) stub(1, x + z, y);
	if (connectors[7]) stub(4, x, y + z);
	if (connectors[1]) stub(2, x + z, y);
	if (connectors[5]) stub(2, x + z, y + z);
	if (connectors[2]) stub(3, x, y + z);
	if (connectors[6]) stub(3, x + z, y + z);
}

void Building::DrawHitpointBar() {
	const int s = Side(*this, Zoom());
	const int h = s / 6;
	DrawValueBar(GetScreenPosX(), GetScreenPosY(), s, h, std::max(1, h - 2), data.hit_points, data.max_hit_points);
}

void Building::DrawAmmoBar() {
	const int s = Side(*this, Zoom());
	const int h = s / 6;
	DrawValueBar(GetScreenPosX(), GetScreenPosY() + s - h, s, h, std::max(1, h - 2), data.ammo, data.max_ammo);
}

void Building::DrawSymbols(int kind, int x, int y, int width, int value, int max, SDL_Surface* surface) {
	SDL_Surface* const sheet = gGraphics.hud_stuff;
	// No row fits into no room, and an unknown kind has no picture.
	if (!sheet || !surface || kind < 0 || kind > 11 || width <= 0 || max <= 0) return;
	const SymbolKind& symbol = kSymbols[kind];
	const int pair = kind != 1 ? 0 : value > max / 2 ? 0 : value > max / 4 ? 1 : 2;
	int count = max;
	int step = 1;
	int w = symbol.w;
	while (w * count > width) {
		w--;
		if (w < 4) {
			count /= 2;
			step *= 2;
			w = symbol.w;
		}
	}
	for (int i = 0; i < count; i++) {
		SDL_Rect from = {Sint16(value > 0 ? symbol.filled[pair] : symbol.empty[pair]), Sint16(kSymbolRow),
			Uint16(symbol.w), Uint16(symbol.h)};
		SDL_Rect to = {Sint16(x + i * w), Sint16(y), 0, 0};
		SDL_BlitSurface(sheet, &from, surface, &to);
		value -= step;
	}
}

void Building::DrawNumber(int x, int y, int value, int max, SDL_Surface* surface) {
	if (!gFontSet || !surface) return;
	const int font = value > max / 2 ? FONT_SMALL_GREEN : value > max / 4 ? FONT_SMALL_YELLOW : FONT_SMALL_RED;
	gFontSet->ShowTextCentered(x, y, IntToString(value) + "/" + IntToString(max), font, surface);
}
