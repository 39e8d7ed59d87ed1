// The vehicle on the game screen: drawn on the map with its shadow, colour, overlay, sites
// and marks, its path arrows and bars, the view centred on it, the attack cursor's damage
// preview, and as the selected vehicle its video, voice and values in the unit panel.
#include "units/vehicles/vehicle.h"

#include <algorithm>

#include <SDL.h>

#include "core/flic.h"
#include "core/frontend.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "core/utilities.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/map_view.h"
#include "game/kept_pictures.h"
#include "game/unit_drawing.h"
#include "game/unit_panel.h"
#include "units/buildings/building.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/path_finder.h"
#include "world/player.h"

// Opens the type's video in the HUD's video window when another type's runs there, shows
// its first frame and answers with the selection voice; a type without a video shows the
// empty picture and stays silent.
static void ShowUnitVideo(Vehicle* vehicle) {
	Game* const game = gGame;
	if (!game || !vehicle->typ) return;
	const std::string& file = vehicle->typ->FLCFile;
	if (!game->unit_video || game->unit_video_file != file) {
		FlicClose(game->unit_video);
		game->unit_video = nullptr;
		game->unit_picture = nullptr;
		game->unit_video_file = file;
		SDL_RWops* const stream = file.empty() ? nullptr : SDL_RWFromFile(NativePath(file).c_str(), "rb");
		int error = 0;
		game->unit_video = stream ? FlicOpen(stream, &error) : nullptr;
		if (!game->unit_video) {
			if (stream) LogWrite("Cannot play the unit video " + file, LOG_WARNING);
			game->unit_video_file.clear();
			if (game->hud) game->hud->DrawNoVideo();
			return;
		}
	}
	FlicRewind(game->unit_video);
	FlicNextFrame(game->unit_video);
	game->hud_dirty = true;
	vehicle->PlaySelectVoice();
}

void Vehicle::Select() {
	selected = 1;
	ShowUnitVideo(this);
	ShowDetails();
}

void Vehicle::Deselect() {
	DropSelection();
	ClearUnitName();
}

// ---- Drawing on the map -------------------------------------------------------------------

namespace {

/// The shown zoom, kept to the sizes the pictures are made for.
int Zoom() {
	const int zoom = gGame && gGame->hud ? gGame->hud->zoom : 64;
	return std::max(5, std::min(64, zoom));
}

/// A pixel offset at zoom 64 as the zoom shows it, truncated toward zero.
int Scaled(int offset, int zoom) {
	return static_cast<int>(offset / (64.0 / zoom));
}

/// The owner's colour value, 0xRRGGBB.
uint32_t ColourOf(const Vehicle& vehicle) {
	return OwnerColour(vehicle.owner ? vehicle.owner->color : nullptr);
}

/// Does a byte map of the active player mark the vehicle's field.
bool MarkedForViewer(const unsigned char* bytes, const Vehicle& vehicle) {
	const Player* const viewer = gGame ? gGame->active_player : nullptr;
	if (!viewer || !bytes || vehicle.posX < 0 || vehicle.posY < 0 || vehicle.posX >= viewer->map_edge) return false;
	const int offset = vehicle.posY * viewer->map_edge + vehicle.posX;
	return offset < viewer->map_size && bytes[offset] != 0;
}

/// The map field the vehicle stands on, null off the map.
MapField* FieldOf(const Vehicle& vehicle, int dx = 0, int dy = 0) {
	const GameMap* const map = gGame ? gGame->map : nullptr;
	const int x = vehicle.posX + dx;
	const int y = vehicle.posY + dy;
	if (!map || !map->fields || !map->Contains(x, y)) return nullptr;
	return &map->fields[y * map->size + x];
}

/// A submarine on pure water: drawn see-through, and without shadow.
bool Submerged(const Vehicle& vehicle) {
	const GameMap* const map = gGame ? gGame->map : nullptr;
	if (!vehicle.data.stealth_b || !map || !map->Contains(vehicle.posX, vehicle.posY)) return false;
	return map->IsWater(vehicle.posY * map->size + vehicle.posX, true);
}

/// A 2x2 constructor at work, or a vehicle clearing 2x2 rubble: its site covers four fields.
bool BigSite(const Vehicle& vehicle) {
	return (vehicle.is_building && vehicle.data.can_build == 2) || (vehicle.is_clearing && vehicle.clear_big);
}

/// Step 1: a vehicle whose job ended stops its looping sound and starts its status sound;
/// a job left behind by a finished move is dropped.
void JobHousekeeping(Vehicle& vehicle) {
	if (!vehicle.mjob || !vehicle.mj_active) {
		vehicle.offX = 0;
		vehicle.offY = 0;
	}
	if (!vehicle.mjob && (vehicle.mj_active || vehicle.moving || vehicle.rotating)) {
		vehicle.mj_active = 0;
		vehicle.moving = 0;
		vehicle.rotating = 0;
		if (gGame) {
			StopLoopEffect(gGame->unit_sound_channel);
			gGame->unit_sound_channel = vehicle.PlayStatusSound();
		}
	}
	if (vehicle.mjob && vehicle.moving && !vehicle.mj_active) {
		vehicle.mjob->finished = 1;
		vehicle.mjob = nullptr;
		vehicle.moving = 0;
	}
}

/// Step 2: damage smoke on the 100 ms tick, seen by the owner or where the viewer scans.
void AddDamageSmoke(const Vehicle& vehicle) {
	const UnitData& data = vehicle.data;
	if (!gTimer100ms || !gGame || !gSettings.EnableDamageEffects || vehicle.moving) return;
	if (data.max_hit_points <= 0 || data.hit_points >= data.max_hit_points) return;
	const Player* const viewer = gGame->active_player;
	if (vehicle.owner != viewer && !MarkedForViewer(viewer ? viewer->scan_map : nullptr, vehicle)) return;
	const int damage = static_cast<int>(100.0 - double(data.hit_points) / data.max_hit_points * 100.0);
	gGame->AddEffect(FX_DARK_SMOKE, vehicle.posX * 64 + vehicle.smoke_x, vehicle.posY * 64 + vehicle.smoke_y, damage);
}

/// Step 3: another player's stealth unit is seen where the viewer detects it (a submarine
/// also anywhere off pure water); false when it is not drawn.
bool RefreshDetected(Vehicle& vehicle) {
	const Player* const viewer = gGame ? gGame->active_player : nullptr;
	if (vehicle.owner == viewer || (!vehicle.data.stealth_a && !vehicle.data.stealth_b)) return true;
	if (vehicle.data.stealth_a) {
		vehicle.detected = MarkedForViewer(viewer ? viewer->detect_map_a : nullptr, vehicle) || vehicle.detection_override;
	}
	if (vehicle.data.stealth_b) {
		vehicle.detected = MarkedForViewer(viewer ? viewer->detect_map_b : nullptr, vehicle) || !Submerged(vehicle);
	}
	return vehicle.detected != 0;
}

/// One fade step of a new vehicle on the 50 ms tick: up by 25, done (0) at 255.
void StepFade(Vehicle& vehicle) {
	if (!gTimer50ms || vehicle.fade_alpha == 0) return;
	vehicle.fade_alpha += 25;
	if (vehicle.fade_alpha >= 255) vehicle.fade_alpha = 0;
}

/// Is the vehicle fading in (and are alpha effects on to show it).
bool Fading(const Vehicle& vehicle) {
	return vehicle.fade_alpha != 0 && gSettings.EnableAlphaEffects;
}

/// An air unit sinks onto its own landing pad when idle and climbs back otherwise.
void AdjustFlightHeight(Vehicle& vehicle) {
	if (!gTimer50ms) return;
	const MapField* const field = FieldOf(vehicle);
	const Building* const pad = field ? field->top_building : nullptr;
	const bool lands = pad && pad->owner == vehicle.owner && pad->data.is_landing_pad && !vehicle.mjob &&
		!vehicle.rotating && !vehicle.attacking;
	if (lands && vehicle.flight_height > 0) vehicle.flight_height = std::max(0, vehicle.flight_height - 8);
	if (!lands && vehicle.flight_height < 64) vehicle.flight_height = std::min(64, vehicle.flight_height + 8);
}

/// Step 7: the vehicle itself: shadow, body over the owner's colour, overlay.
void DrawBody(Vehicle& vehicle, int px, int py) {
	const int z = Zoom();
	const int dir = vehicle.dir & 7;
	SDL_Surface* const picture = vehicle.typ ? vehicle.typ->img[dir] : nullptr;
	SDL_Surface* const shadow = vehicle.typ ? vehicle.typ->shw[dir] : nullptr;
	if (!picture) return;
	SDL_Rect cell = {0, 0, Uint16(picture->w), Uint16(picture->h)};
	if (vehicle.data.is_walker) cell = {Sint16(picture->h * vehicle.anim_frame), 0, Uint16(picture->h), Uint16(picture->h)};
	const bool air = vehicle.data.movement_kind == MOVEMENT_AIR;
	const bool submerged = Submerged(vehicle);
	if (air && !Fading(vehicle)) AdjustFlightHeight(vehicle);
	if (gSettings.EnableShadows && shadow && !submerged) {
		int sx = px;
		int sy = py;
		if (air) {
			const int h = z * vehicle.flight_height / 64;
			sx += h + vehicle.ditherx;
			sy += h + vehicle.dithery;
		}
		DrawPicture(shadow, cell, sx, sy, Fading(vehicle) ? vehicle.fade_alpha / 5 : kAlphaAsLoaded);
	}
	int bx = px;
	int by = py;
	if (air && vehicle.flight_height > 0) {
		bx += vehicle.ditherx;
		by += vehicle.dithery;
	}
	const int alpha = Fading(vehicle) ? vehicle.fade_alpha : submerged ? 100 : 255;
	DrawOverColour(vehicle.owner ? vehicle.owner->color : nullptr, picture, cell, bx, by, alpha);
	if (Fading(vehicle)) StepFade(vehicle);
	SDL_Surface* const overlay = vehicle.typ ? vehicle.typ->overlay : nullptr;
	// The loader clears the type's overlay flag when its picture is missing.
	if (!overlay || !vehicle.data.Has_Overlay || !gSettings.EnableAnimations || overlay->h <= 0) return;
	const int h = overlay->h;
	const int frames = std::max(1, overlay->w / h);
	const int frame = vehicle.disabled ? 0 : int(gGame ? gGame->anim_tick % unsigned(frames) : 0);
	const int source_h = vehicle.typ->overlay_org ? vehicle.typ->overlay_org->h : h;
	const SDL_Rect from = {Sint16(Scaled(frame * source_h, z)), 0, Uint16(h), Uint16(h)};
	const int ox = px + z / 2 - h / 2 + vehicle.ditherx;
	const int oy = py + z / 2 - h / 2 + vehicle.dithery;
	BlitWithAlpha(overlay, &from, ox, oy, Fading(vehicle) ? vehicle.fade_alpha : 255);
	if (Fading(vehicle)) StepFade(vehicle);
}

/// The blinking colour of a finished site.
uint32_t FinishedColour() {
	return 0x00FF00 - (gGame ? gGame->anim_tick % 8 : 0) * 0x1000;
}

/// Frame anim_tick mod 4 of a strip of square frames.
SDL_Rect SiteCell(const SDL_Surface* strip) {
	const int h = strip->h;
	return SDL_Rect{Sint16(int(gGame ? gGame->anim_tick % 4 : 0) * h), 0, Uint16(h), Uint16(h)};
}

/// One frame of a site strip composed over the owner's colour, its shadow's same frame
/// under it.
void DrawSiteFrame(const Vehicle& vehicle, SDL_Surface* strip, SDL_Surface* shadow, int x, int y, int sx, int sy) {
	if (gSettings.EnableShadows && shadow) {
		DrawPicture(shadow, SiteCell(shadow), sx, sy, kAlphaAsLoaded);
	}
	if (!strip) return;
	DrawOverColour(vehicle.owner ? vehicle.owner->color : nullptr, strip, SiteCell(strip), x, y, 255);
}

/// Step 8: a construction site or a clearing, with its foundation and finished frame.
void DrawSite(Vehicle& vehicle, int px, int py, int dx, int dy) {
	const int z = Zoom();
	const bool mine = gGame && vehicle.owner == gGame->active_player;
	if (vehicle.is_building || vehicle.clear_big) {
		SDL_Surface* const concrete = gGraphics.big_beton_zoomed;
		if (vehicle.big_beton_shown && concrete) {
			BlitWithAlpha(concrete, nullptr, px, py, vehicle.big_beton_alpha);
			if (gTimer50ms) vehicle.big_beton_alpha = std::min(255, vehicle.big_beton_alpha + 25);
		}
		DrawSiteFrame(vehicle, vehicle.typ->build, vehicle.typ->build_shw, px + dx, py + dy, px, py);
		const bool finished = vehicle.is_building ? vehicle.build_rounds == 0 : vehicle.clearing_rounds == 0;
		if (finished && mine) {
			const int s = BigSite(vehicle) || vehicle.is_clearing ? 2 * z - 6 : z - 3;
			DrawSquareOutline(px + dx + 2, py + dy + 2, s, 3, FinishedColour());
		}
		return;
	}
	DrawSiteFrame(vehicle, vehicle.typ->clear_small, vehicle.typ->clear_small_shw, px + dx, py + dy, px + dx, py + dy);
	if (vehicle.clearing_rounds == 0 && mine) DrawSquareOutline(px + dx + 2, py + dy + 2, z - 3, 1, FinishedColour());
}

/// Step 11: an air unit hovers a pixel about while it stands.
void Hover(Vehicle& vehicle) {
	if (!gTimer50ms || vehicle.data.movement_kind != MOVEMENT_AIR) return;
	if (!vehicle.moving && gGame && gGame->anim_tick % 10 != 0) {
		vehicle.ditherx = Random(2) - 1;
		vehicle.dithery = Random(2) - 1;
	} else {
		vehicle.ditherx = 0;
		vehicle.dithery = 0;
	}
}

/// Draws the bridge of the field (dx, dy) from the ship's over the ship, shifted so.
void DrawBridgeOver(const Vehicle& ship, int px, int py, int dx, int dy) {
	MapField* const field = FieldOf(ship, dx, dy);
	Building* const bridge = field ? field->base_building : nullptr;
	if (!bridge || !bridge->data.is_bridge) return;
	const int z = Zoom();
	bridge->Draw(SDL_Rect{Sint16(px + dx * z), Sint16(py + dy * z), Uint16(z), Uint16(z)});
}

/// Step 12: ships pass under bridges: the bridge of the ship's field, and while it sails,
/// the bridge of the field it sails to.
void DrawBridgesOverShip(const Vehicle& ship, int px, int py) {
	if (ship.data.movement_kind != MOVEMENT_SEA) return;
	DrawBridgeOver(ship, px, py, 0, 0);
	if (!ship.moving) return;
	const int sx = ship.offX > 0 ? 1 : ship.offX < 0 ? -1 : 0;
	const int sy = ship.offY > 0 ? 1 : ship.offY < 0 ? -1 : 0;
	if (sx != 0 || sy != 0) DrawBridgeOver(ship, px, py, sx, sy);
}

/// The screen rectangle of a field at the zoom, without any pixel offset.
SDL_Rect FieldRect(int x, int y) {
	const int z = Zoom();
	const Hud* const hud = gGame ? gGame->hud : nullptr;
	const int sx = hud ? FieldScreenX(*hud, x) : 180 + x * z;
	const int sy = hud ? FieldScreenY(*hud, y) : 18 + y * z;
	return SDL_Rect{Sint16(sx), Sint16(sy), Uint16(z), Uint16(z)};
}

/// The rectangle one field on in the same direction as from prev to here.
SDL_Rect Beyond(const SDL_Rect& prev, const SDL_Rect& here) {
	return SDL_Rect{Sint16(2 * here.x - prev.x), Sint16(2 * here.y - prev.y), here.w, here.h};
}

}  // namespace

int Vehicle::GetScreenPosX() const {
	const Hud* const hud = gGame ? gGame->hud : nullptr;
	const int z = Zoom();
	return z * posX + 180 - Scaled((hud ? hud->offset_x : 0) - offX, z);
}

int Vehicle::GetScreenPosY() const {
	const Hud* const hud = gGame ? gGame->hud : nullptr;
	const int z = Zoom();
	return z * posY + 18 - Scaled((hud ? hud->offset_y : 0) - offY, z);
}

void Vehicle::Draw(int x, int y) {
	if (!gBuffer) return;
	JobHousekeeping(*this);
	AddDamageSmoke(*this);
	if (!RefreshDetected(*this)) return;
	const int z = Zoom();
	const int dx = Scaled(offX, z);
	const int dy = Scaled(offY, z);
	if (BigSite(*this)) dir = 0;
	const bool working = is_building || is_clearing;
	if (working && dir != 0 && gTimer50ms) RotateTo(0);
	const bool site = working && dir == 0 && !build_override;
	if (site && typ) {
		DrawSite(*this, x, y, dx, dy);
	} else {
		DrawBody(*this, x + dx, y + dy);
	}
	// The frame and the marks cover the whole square also while a shifted builder is drawn
	// as a vehicle, as on the computer that shifted it.
	const bool big = BigSite(*this);
	if (gGame && gGame->hud && gGame->hud->colour) {
		DrawSquareOutline(x + dx + 1, y + dy + 1, big ? 2 * z - 2 : z - 1, 1, ColourOf(*this));
	}
	if (selected && gGame) DrawSelectionCorners(x + dx + 1, y + dy + 1, big ? 2 * z : z, gGame->blink_colour);
	Hover(*this);
	DrawBridgesOverShip(*this, x, y);
}

void Vehicle::DrawPath() {
	if (mjob && mjob->waypoints && gGame && owner == gGame->active_player) {
		int points = data.speed;
		int carry = 0;
		if (data.speed != 0) {
			points += mjob->saved_speed;
		} else {
			carry = mjob->saved_speed;
		}
		SDL_Rect prev = {};
		bool have_prev = false;
		for (const Waypoint* w = mjob->waypoints; w; w = w->next) {
			const SDL_Rect here = FieldRect(w->x, w->y);
			const SDL_Rect to = w->next ? FieldRect(w->next->x, w->next->y) : have_prev ? Beyond(prev, here) : here;
			bool blue = false;
			if (points == 0) {
				blue = true;
				points = data.max_speed + carry;
				carry = 0;
			}
			MoveJob::DrawPath(here, to, blue);
			prev = here;
			have_prev = true;
			const Waypoint* const n = w->next;
			if (!n) break;
			points -= n->cost;
			if (n->next && points < n->next->cost) {
				carry = points;
				points = 0;
			}
		}
		return;
	}
	if (!build_path || place_band || (posX == bandx && posY == bandy)) return;
	const int step_x = posX < bandx ? 1 : posX > bandx ? -1 : 0;
	const int step_y = posY < bandy ? 1 : posY > bandy ? -1 : 0;
	// One direction for the whole path: east, west, south or north.
	const int ax = step_x != 0 ? step_x : 0;
	const int ay = step_x != 0 ? 0 : (step_y != 0 ? step_y : -1);
	int x = posX;
	int y = posY;
	for (int guard = 0; guard <= 2 * kMaxMapSize; guard++) {
		const SDL_Rect here = FieldRect(x, y);
		const int z = Zoom();
		const SDL_Rect to = {Sint16(here.x + ax * z), Sint16(here.y + ay * z), here.w, here.h};
		MoveJob::DrawPath(here, to, true);
		if (x == bandx && y == bandy) break;
		if (x != bandx) x += posX < bandx ? 1 : -1;
		if (y != bandy) y += posY < bandy ? 1 : -1;
	}
}

void Vehicle::DrawAmmoBar() {
	const int z = Zoom();
	const int h = z / 6;
	DrawValueBar(GetScreenPosX(), GetScreenPosY() + z - h, z, h, h < 2 ? 1 : h - 2, data.ammo, data.max_ammo);
}

void Vehicle::DrawHitpointBar() {
	const int z = Zoom();
	const int h = z / 6;
	DrawValueBar(GetScreenPosX(), GetScreenPosY(), z, h, h < 2 ? 1 : h - 2, data.hit_points, data.max_hit_points);
}

void Vehicle::Center() const {
	if (gGame && gGame->hud) gGame->hud->CentreOnField(posX, posY);
}

void Vehicle::DrawAttackCursor(const MapField* field, int kind) const {
	DrawAttackPreview(field, kind, data.damage);
}
