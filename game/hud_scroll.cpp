// The view of the map: the zoom slider and the zoom itself, scrolling in steps, the minimap
// click, and the rescaling of every picture that depends on the zoom.
#include "game/hud.h"

#include <cmath>

#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/kept_pictures.h"
#include "units/buildings/building.h"
#include "world/game_map.h"

/// Mouse x of the last zoom-slider step; -1 none.
int gLastSliderX = -1;
/// The zoom the view offsets were last centred for.
int gLastZoom = 64;
/// The view offsets the last DoScroll saw.
int gLastScrollX = 0;
int gLastScrollY = 0;
/// The point of the last minimap click handled.
int gLastMinimapX = 0;
int gLastMinimapY = 0;

namespace {

/// Width and height of the map window in pixels.
int ViewWidth() { return gSettings.screen_width - 192; }
int ViewHeight() { return gSettings.screen_height - 32; }

/// Fields per edge of the running game's map; 0 without one.
int MapEdge() { return gGame && gGame->map ? gGame->map->size : 0; }

/// The smallest useful zoom: the whole map just fills the window's width, but never below 5.
double MinimumZoom() {
	const int edge = MapEdge();
	const double fit = edge > 0 ? double(ViewWidth()) / edge : 5.0;
	return fit > 5.0 ? fit : 5.0;
}

/// How far the view can scroll on one axis: the map's width less what the window shows, in
/// map pixels at zoom 64; negative when the map is smaller than the window.
int ScrollLimit(int view_pixels, int zoom) {
	return MapEdge() * 64 - int(double(view_pixels) / zoom * 64);
}

/// Keeps both offsets inside the map; the lower bound is applied last, so a map smaller
/// than the window keeps them at 0.
void ClampOffsets(Hud& hud) {
	const int limit_x = ScrollLimit(ViewWidth(), hud.zoom);
	const int limit_y = ScrollLimit(ViewHeight(), hud.zoom);
	if (hud.offset_x > limit_x) hud.offset_x = limit_x;
	if (hud.offset_y > limit_y) hud.offset_y = limit_y;
	if (hud.offset_x < 0) hud.offset_x = 0;
	if (hud.offset_y < 0) hud.offset_y = 0;
}

/// The size of a picture at the zoom, f x its source size.
int Scaled(int pixels, int zoom) {
	return int(pixels * (zoom / 64.0));
}

/// Remakes a working copy at f x its source's size.
void ScaleBoth(SDL_Surface* source, SDL_Surface* copy, int zoom) {
	if (source && copy) ScaleSurfaceWH(source, copy, Scaled(source->w, zoom), Scaled(source->h, zoom));
}

/// Remakes an effect strip (square frames side by side) at the frame height.
void ScaleEffect(EffectImage* image, int height) {
	if (!image || !image->source || !image->zoomed || image->source->h <= 0) return;
	const int frames = image->source->w / image->source->h;
	ScaleSurfaceWH(image->source, image->zoomed, frames * height, height);
}

/// The terrain pictures of the map at the zoom, with their colour keys.
void ScaleTerrain(int zoom) {
	if (!gGame || !gGame->map) return;
	const PointerList<TerrainType>& list = gGame->map->terrain_list;
	for (int i = 0; i < list.count; i++) {
		TerrainType* const terrain = list[i];
		if (!terrain) continue;
		ScaleSurface(terrain->surface_original, terrain->surface, zoom);
		ScaleSurface(terrain->shaded_original, terrain->shaded, zoom);
		if (zoom == 64) {
			if (terrain->surface_original) SDL_SetColorKey(terrain->surface_original, SDL_SRCCOLORKEY, 0xFF00FF);
			if (terrain->surface) SDL_SetColorKey(terrain->surface, SDL_SRCCOLORKEY, 0xFF00FF);
			if (terrain->shaded_original) SDL_SetColorKey(terrain->shaded_original, SDL_SRCCOLORKEY, kShadedKeyColour);
			if (terrain->shaded) SDL_SetColorKey(terrain->shaded, SDL_SRCCOLORKEY, 0xCD00CD);
		} else if (terrain->overlay && terrain->shaded) {
			SDL_SetColorKey(terrain->shaded, SDL_SRCCOLORKEY, kShadedKeyColour);
		}
	}
}

/// Every vehicle type's pictures at the zoom.
void ScaleVehicles(int zoom) {
	for (int t = 0; t < gVehicleTypeCount && t < int(gVehicleTypes.size()); t++) {
		VehicleType& type = gVehicleTypes[size_t(t)];
		for (int d = 0; d < 8; d++) {
			ScaleBoth(type.img_org[d], type.img[d], zoom);
			ScaleBoth(type.shw_org[d], type.shw[d], zoom);
		}
		// The build and clear animations are four square frames side by side.
		if (type.build_org && type.build) {
			const int height = Scaled(type.build_org->h, zoom);
			ScaleSurfaceWH(type.build_org, type.build, 4 * height, height);
		}
		ScaleBoth(type.build_shw_org, type.build_shw, zoom);
		if (type.clear_small_org && type.clear_small) {
			const int height = Scaled(type.clear_small_org->h, zoom);
			ScaleSurfaceWH(type.clear_small_org, type.clear_small, 4 * height, height);
		}
		ScaleBoth(type.clear_small_shw_org, type.clear_small_shw, zoom);
		ScaleBoth(type.overlay_org, type.overlay, zoom);
	}
}

/// Every building type's pictures at the zoom.
void ScaleBuildings(int zoom) {
	for (int t = 0; t < gBuildingTypeCount && t < int(gBuildingTypes.size()); t++) {
		BuildingType& type = gBuildingTypes[size_t(t)];
		ScaleBoth(type.img_org, type.img, zoom);
		ScaleBoth(type.shw_org, type.shw, zoom);
		if (!type.eff_org || !type.eff) continue;
		// A shrunk effect picture would show holes of the key colour along its outline.
		if (zoom == 64) ScaleBoth(type.eff_org, type.eff, zoom);
		else ScaleSurfaceWHFixKey(type.eff_org, type.eff, Scaled(type.eff_org->w, zoom), Scaled(type.eff_org->h, zoom));
	}
}

/// The interface marks, the raw-material symbols and the effect strips at the zoom.
void ScaleInterface(int zoom) {
	ScaleSurface(gGraphics.band_small_original, gGraphics.band_small, zoom);
	ScaleSurface(gGraphics.activate_field, gGraphics.activate_field_zoomed, zoom);
	ScaleSurface(gResourceSurface, gResourceSurfaceZoomed, zoom);
	ScaleSurface(gResourceSurfaceGreen, gResourceSurfaceGreenZoomed, zoom);
	ScaleSurface(gResourceSurfaceYellow, gResourceSurfaceYellowZoomed, zoom);
	ScaleSurface(gGraphics.band_big_original, gGraphics.band_big, 2 * zoom);
	ScaleSurface(gGraphics.big_beton, gGraphics.big_beton_zoomed, 2 * zoom);
	for (EffectImage* image : {gEffects.explo_small0, gEffects.muzzle_big, gEffects.muzzle_small, gEffects.muzzle_med,
		     gEffects.hit, gEffects.tracks, gEffects.corpse, gEffects.absorb}) {
		ScaleEffect(image, zoom);
	}
	for (EffectImage* image : {gEffects.explo_small1, gEffects.explo_small2, gEffects.explo_big0, gEffects.explo_big1,
		     gEffects.explo_big2, gEffects.explo_big3, gEffects.explo_big4}) {
		ScaleEffect(image, 2 * zoom);
	}
	ScaleEffect(gEffects.smoke, zoom / 4);
	ScaleEffect(gEffects.rocket, int(zoom / 2.28));
	ScaleEffect(gEffects.dark_smoke, int(zoom * 0.375));
}

/// The way back to full size for the game's destructor.
void RestoreFullScale(Hud* hud) {
	if (hud) hud->ScaleGraphics();
}

}  // namespace

void Hud::CheckSliderAndMinimapClick() {
	if (!gMouse) return;
	const int x = gMouse->x;
	const int y = gMouse->y;
	if (x < 170 && y < 296 && x != gLastSliderX && x >= 20 && x <= 150 && y >= 272 && y <= 292) {
		SliderToZoom(x - 20);
		gLastSliderX = x;
	} else if (x >= 15 && x < 127 && y >= 356 && y < 468) {
		MinimapClick(x, y);
	} else {
		gLastSliderX = x;
	}
}

void Hud::SliderToZoom(int position) {
	int p = position <= 12 ? 0 : position - 12;
	if (p > 104) p = 104;
	int z = 64 - int(p * (64 - MinimumZoom()) / 104);
	if (z < 1) z = 1;
	SetZoom(z);
}

void Hud::SetZoom(int zoom_) {
	const int edge = MapEdge();
	int z = zoom_;
	const int fit = edge > 0 ? ViewWidth() / edge : 5;
	if (z < fit) z = fit;
	if (z < 5) z = 5;
	if (z > 64) z = 64;
	zoom = z;

	if (gGraphics.hud && gGraphics.hud_stuff) {
		SDL_Rect slider_from = {0, 0, 132, 20};
		SDL_Rect slider_to = {19, 274, 132, 20};
		SDL_BlitSurface(gGraphics.hud_stuff, &slider_from, gGraphics.hud, &slider_to);
		const double low = MinimumZoom();
		const int knob = 106 - int((z - int(low)) * 106.0 / (64.0 - low));
		SDL_Rect knob_from = {132, 1, 25, 14};
		SDL_Rect knob_to = {Sint16(knob + 20), 275, 25, 14};
		SDL_BlitSurface(gGraphics.hud_stuff, &knob_from, gGraphics.hud, &knob_to);
	}
	if (gGame) {
		gGame->hud_dirty = true;
		gGame->map_dirty = true;
		gGame->minimap_dirty = true;
	}
	if (gLastZoom != z) {
		// The field in the middle of the window stays there.
		const double w = ViewWidth();
		const double h = ViewHeight();
		offset_x += int((w / gLastZoom * 64 - w / z * 64) / 2);
		offset_y += int((h / gLastZoom * 64 - h / z * 64) / 2);
		gLastZoom = z;
	}
	ClampOffsets(*this);
	ScaleGraphics();
}

void Hud::DoScroll(int direction) {
	if (gGame && gGame->selected_building) gGame->selected_building->menu_active = 0;
	const int step = (zoom > 0 ? 64 / zoom : 1) * (gSettings.ScrollSpeed > 0 ? gSettings.ScrollSpeed : 32);
	static const int kDx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
	static const int kDy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
	if (direction >= 1 && direction <= 9) {
		offset_x += kDx[direction] * step;
		offset_y += kDy[direction] * step;
	}
	ClampOffsets(*this);
	if (offset_x != gLastScrollX || offset_y != gLastScrollY) {
		if (gGame) {
			gGame->map_dirty = true;
			gGame->minimap_dirty = true;
		}
		gLastScrollX = offset_x;
		gLastScrollY = offset_y;
	}
}

void Hud::MinimapClick(int x, int y) {
	if (x == gLastMinimapX && y == gLastMinimapY) return;
	gLastMinimapX = x;
	gLastMinimapY = y;
	const double edge = MapEdge();
	// The clicked point becomes the centre of the map window.
	offset_x = int(edge / 112.0 * (x - 15) * 64 - ViewWidth() / 2.0 / zoom * 64);
	offset_y = int(edge / 112.0 * (y - 356) * 64 - ViewHeight() / 2.0 / zoom * 64);
	if (gGame) {
		gGame->minimap_dirty = true;
		gGame->map_dirty = true;
	}
	DoScroll(0);
}

void Hud::ScaleGraphics() {
	if (scaled_zoom == zoom) return;
	gRestorePictureScale = RestoreFullScale;
	const int z = zoom < 5 ? 5 : (zoom > 64 ? 64 : zoom);
	ScaleTerrain(z);
	ScaleVehicles(z);
	ScaleBuildings(z);
	ScaleBoth(gDirtSmallOrg, gDirtSmall, z);
	ScaleBoth(gDirtSmallShwOrg, gDirtSmallShw, z);
	ScaleBoth(gDirtBigOrg, gDirtBig, z);
	ScaleBoth(gDirtBigShwOrg, gDirtBigShw, z);
	ScaleInterface(z);
	// The units' kept pictures were made from the pictures just rescaled.
	ForgetKeptPictures();
	scaled_zoom = zoom;
}

void Hud::CentreOnField(int field_x, int field_y) {
	offset_x = field_x * 64 - int(ViewWidth() / 2.0 / zoom * 64) + 32;
	offset_y = field_y * 64 - int(ViewHeight() / 2.0 / zoom * 64) + 32;
	if (gGame) gGame->map_dirty = true;
	DoScroll(0);
}

void Hud::Clamp() {
	if (zoom < 5 || zoom > 64) zoom = zoom < 5 ? 5 : 64;
	const int edge = MapEdge();
	const int fit = edge > 0 ? ViewWidth() / edge : 5;
	if (zoom < fit) zoom = fit > 64 ? 64 : fit;
	ClampOffsets(*this);
	// The offsets are those of this zoom: the next zoom change shifts them from here, not
	// from the zoom of an earlier game or another hot-seat player.
	gLastZoom = zoom;
}
