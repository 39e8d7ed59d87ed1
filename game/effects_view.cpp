// The map effects on screen: each draw ages an effect by the game's animation clock, moves
// what flies or drifts on the 50 ms ticks, and removes what is over, so the lists keep
// themselves. Effects in fields the player does not see go on ageing and end as usual;
// they are only not drawn, so an explosion whose field comes into sight while it lives is
// seen from then on.
#include <algorithm>
#include <cmath>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "game/effects.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/map_view.h"
#include "units/buildings/building.h"
#include "world/attack_job.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// A rocket is there when it is closer than this to its target in both axes.
const int kArrivalDistance = 64;
/// Pixels a rocket flies per 50 ms, in sub-steps that each leave a smoke puff.
const int kRocketSubSteps = 8;
const int kRocketSubStep = 8;

/// The picture of an effect type at the zoom, null when it was not loaded.
SDL_Surface* PictureOf(int type) {
	EffectImage* image = nullptr;
	switch (type) {
	case FX_MUZZLE_BIG: image = gEffects.muzzle_big; break;
	case FX_MUZZLE_SMALL: image = gEffects.muzzle_small; break;
	case FX_MUZZLE_MED:
	case FX_MUZZLE_MED_LONG: image = gEffects.muzzle_med; break;
	case FX_EXPLO_SMALL0: image = gEffects.explo_small0; break;
	case FX_EXPLO_SMALL1: image = gEffects.explo_small1; break;
	case FX_EXPLO_SMALL2: image = gEffects.explo_small2; break;
	case FX_EXPLO_BIG0: image = gEffects.explo_big0; break;
	case FX_EXPLO_BIG1: image = gEffects.explo_big1; break;
	case FX_EXPLO_BIG2: image = gEffects.explo_big2; break;
	case FX_EXPLO_BIG3: image = gEffects.explo_big3; break;
	case FX_EXPLO_BIG4: image = gEffects.explo_big4; break;
	case FX_HIT: image = gEffects.hit; break;
	case FX_SMOKE:
	case FX_SMOKE_BOTTOM: image = gEffects.smoke; break;
	case FX_ROCKET:
	case FX_ROCKET_BOTTOM: image = gEffects.rocket; break;
	case FX_DARK_SMOKE: image = gEffects.dark_smoke; break;
	case FX_TRACKS: image = gEffects.tracks; break;
	case FX_CORPSE: image = gEffects.corpse; break;
	case FX_ABSORB: image = gEffects.absorb; break;
	default: break;
	}
	return image ? image->zoomed : nullptr;
}

/// The height of an effect picture as loaded (zoom 64), which centres the smoke.
int SourceHeight(int type) {
	const EffectImage* const image = type == FX_ROCKET || type == FX_ROCKET_BOTTOM ? gEffects.rocket
	                               : type == FX_SMOKE || type == FX_SMOKE_BOTTOM   ? gEffects.smoke
	                                                                               : nullptr;
	return image && image->source ? image->source->h : 64;
}

/// The field under a map pixel position; false off the map (drifting smoke, a torpedo at
/// the edge), so no per-field array is ever read outside the map.
bool FieldAt(const GameMap* map, int px, int py, int* offset) {
	if (!map || px < 0 || py < 0) return false;
	const int fx = px / kFieldPixels;
	const int fy = py / kFieldPixels;
	if (!map->Contains(fx, fy)) return false;
	*offset = fy * map->size + fx;
	return true;
}

/// Does the active player see the field under the map pixel position.
bool SeenAt(const Game& game, int px, int py) {
	int offset = 0;
	const Player* const player = game.active_player;
	if (!player || !player->scan_map || !FieldAt(game.map, px, py, &offset)) return false;
	return offset < player->map_size && player->scan_map[offset] != 0;
}

/// Blits a cell of the picture with its top-left at a map pixel position.
void BlitAt(const Hud& hud, SDL_Surface* picture, const SDL_Rect* from, int px, int py) {
	if (!picture || !gBuffer) return;
	SDL_Rect dest = {Sint16(PixelScreenX(hud, px)), Sint16(PixelScreenY(hud, py)), 0, 0};
	SDL_Rect cell = from ? *from : SDL_Rect{0, 0, Uint16(picture->w), Uint16(picture->h)};
	SDL_BlitSurface(picture, &cell, gBuffer, &dest);
}

/// Frame k of a strip of cells `width` wide and as high as the picture.
SDL_Rect Cell(const SDL_Surface* picture, int k, int width) {
	return SDL_Rect{Sint16(k * width), 0, Uint16(std::max(0, width)), Uint16(picture ? picture->h : 0)};
}

/// Is the rocket at least 64 pixels from its target in x or in y.
bool StillFlying(const RocketData& rocket) {
	return std::fabs(rocket.x - float(rocket.target_x)) >= kArrivalDistance ||
	       std::fabs(rocket.y - float(rocket.target_y)) >= kArrivalDistance;
}

/// Does an owned platform or bridge stand on the field (a torpedo may pass it).
bool CarriesTorpedo(const GameMap& map, int offset) {
	const Building* const base = map.fields[offset].base_building;
	return base && base->owner && (base->data.is_platform || base->data.is_bridge);
}

/// Has the torpedo whose picture's top-left lies at the map pixel run aground.
bool RanAground(const GameMap* map, const RocketData& rocket, int px, int py) {
	if (!StillFlying(rocket) || !map || !map->fields) return false;
	int offset = 0;
	// Off the map there is no water to run in.
	if (!FieldAt(map, px, py, &offset)) return true;
	return !map->IsWater(offset, false) && !CarriesTorpedo(*map, offset);
}

}  // namespace

void Game::DrawTopEffects() {
	MapWindowClip clip;
	for (int i = effects_top.count - 1; i >= 0; i--) {
		if (i < effects_top.count) DrawTopEffect(i);
	}
}

void Game::DrawBottomEffects() {
	MapWindowClip clip;
	for (int i = effects_bottom.count - 1; i >= 0; i--) {
		if (i < effects_bottom.count) DrawBottomEffect(i);
	}
}

void Game::DrawTopEffect(int index) {
	DrawEffect(effects_top, index);
}

void Game::DrawBottomEffect(int index) {
	DrawEffect(effects_bottom, index);
}

/// One flight step of a rocket and its picture; false when it arrived (or a torpedo ran
/// aground) and its record is gone.
bool Game::DrawRocket(Effect& effect, bool seen) {
	RocketData& rocket = *effect.rocket;
	const bool bottom = effect.type == FX_ROCKET_BOTTOM;
	if (StillFlying(rocket) && gTimer50ms) {
		for (int i = 0; i < kRocketSubSteps; i++) {
			if (gSettings.EnableAlphaEffects) {
				AddEffect(bottom ? FX_SMOKE_BOTTOM : FX_SMOKE, int(rocket.x), int(rocket.y), 0);
				// The puff is drawn at once, in this very redraw.
				PointerList<Effect>& smoke_list = bottom ? effects_bottom : effects_top;
				if (smoke_list.count > 0) DrawEffect(smoke_list, smoke_list.count - 1);
			}
			rocket.x += rocket.step_x * kRocketSubStep;
			rocket.y -= rocket.step_y * kRocketSubStep;
		}
	}
	effect.x = int(rocket.x);
	effect.y = int(rocket.y);
	SDL_Surface* const picture = PictureOf(effect.type);
	const int h = SourceHeight(effect.type);
	const int left = effect.x + 32 - h / 2;
	const int top = effect.y + 32 - h / 2;
	if (seen && picture) {
		const SDL_Rect cell = Cell(picture, rocket.dir, picture->h);
		BlitAt(*hud, picture, &cell, left, top);
	}
	if (bottom && RanAground(map, rocket, left, top)) {
		RocketRanAground(&rocket);
		return false;
	}
	if (!StillFlying(rocket)) {
		RocketArrived(&rocket);
		return false;
	}
	return true;
}

void Game::DrawEffect(PointerList<Effect>& list, int index) {
	if (index < 0 || index >= list.count || !hud) return;
	Effect& effect = *list.Get(index);
	const int type = effect.type;
	const int age = int(anim_tick - effect.start);
	const int z = std::max(5, std::min(64, hud->zoom));
	auto remove = [&]() {
		// The entry may have moved when a smoke puff was added behind it.
		for (int i = std::min(index, list.count - 1); i >= 0; i--) {
			if (list.Get(i) == &effect) {
				list.RemoveAt(i);
				break;
			}
		}
		DeleteEffect(&effect);
	};
	if (age > EffectLastAge(type)) {
		remove();
		return;
	}
	const bool seen = IsRocketEffect(type) ? true : SeenAt(*this, effect.x, effect.y);
	SDL_Surface* const picture = PictureOf(type);
	switch (type) {
	case FX_MUZZLE_BIG:
	case FX_MUZZLE_SMALL:
	case FX_MUZZLE_MED:
	case FX_MUZZLE_MED_LONG:
		if (seen && picture) {
			const SDL_Rect cell = Cell(picture, effect.param, z);
			BlitAt(*hud, picture, &cell, effect.x, effect.y);
		}
		break;
	case FX_EXPLO_SMALL0:
		if (seen && picture) {
			const SDL_Rect cell = Cell(picture, age, z);
			BlitAt(*hud, picture, &cell, effect.x - 32, effect.y - 32);
		}
		break;
	case FX_EXPLO_SMALL1:
	case FX_EXPLO_SMALL2:
	case FX_EXPLO_BIG0:
	case FX_EXPLO_BIG1:
	case FX_EXPLO_BIG2:
	case FX_EXPLO_BIG3:
	case FX_EXPLO_BIG4:
		if (seen && picture) {
			const SDL_Rect cell = Cell(picture, age, 2 * z);
			BlitAt(*hud, picture, &cell, effect.x - 64, effect.y - 64);
		}
		break;
	case FX_HIT:
	case FX_ABSORB:
		if (seen && picture) {
			const SDL_Rect cell = Cell(picture, age, z);
			BlitAt(*hud, picture, &cell, effect.x, effect.y);
		}
		break;
	case FX_SMOKE:
	case FX_SMOKE_BOTTOM:
		if (seen && picture) {
			SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(std::max(0, 100 - 4 * age)));
			const int h = SourceHeight(type);
			BlitAt(*hud, picture, nullptr, effect.x + 32 - h / 2, effect.y + 32 - h / 2);
		}
		break;
	case FX_ROCKET:
	case FX_ROCKET_BOTTOM:
		if (!DrawRocket(effect, seen)) remove();
		break;
	case FX_DARK_SMOKE: {
		DarkSmoke& smoke = *effect.smoke;
		if (smoke.alpha <= 1) {
			remove();
			return;
		}
		if (seen && picture) {
			SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(std::min(255, smoke.alpha)));
			const SDL_Rect cell = Cell(picture, age, int(z * 0.375));
			BlitAt(*hud, picture, &cell, int(smoke.x), int(smoke.y));
		}
		if (gTimer50ms) {
			smoke.x += smoke.dx;
			smoke.y += smoke.dy;
			smoke.alpha = std::max(1, smoke.alpha - 3);
			effect.x = int(smoke.x);
			effect.y = int(smoke.y);
		}
		break;
	}
	case FX_TRACKS: {
		Tracks& track = *effect.track;
		if (track.alpha <= 1) {
			remove();
			return;
		}
		if (seen && picture) {
			SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(std::min(255, track.alpha)));
			const SDL_Rect cell = Cell(picture, track.frame, picture->h);
			BlitAt(*hud, picture, &cell, effect.x, effect.y);
		}
		if (gTimer50ms) track.alpha -= 1;
		break;
	}
	case FX_CORPSE:
		if (effect.param <= 0) {
			remove();
			return;
		}
		if (seen && picture) {
			SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(std::min(255, effect.param)));
			BlitAt(*hud, picture, nullptr, effect.x, effect.y);
		}
		effect.param -= 1;
		break;
	default:
		remove();
		break;
	}
}
