// The game screen's main loop: one pass reads the input, redraws what is marked dirty, ends
// a deferred turn, draws the cursor, presents, steps the engine and the timers, and moves
// the animation and the wind. Also the sliding side panels that open and close the screen.
#include "game/game.h"

#include "core/flic.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/string_list.h"
#include "core/utilities.h"
#include "game/hot_seat.h"
#include "game/hud.h"
#include "game/map_view.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "game/unit_panel.h"
#include "units/buildings/building.h"
#include "units/buildings/building_menu.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

/// 200 ms ticks until the wind angle moves; the wind carries over from game to game.
int gWindCountdown = 25;
/// Wind moves until a new step is chosen.
int gWindStepCountdown = 25;
/// The wind angle in degrees, 0..359.
int gWindDegrees = 90;
/// Degrees added per wind move.
int gWindStep = 3;

extern int gMouseButtons;
extern int gMouseButtonsPrev;

namespace {

/// Where the debug lines start, and their font.
const int kDebugX = 550;
const int kDebugY = 30;

/// The cursor position remembered at the last drawing of the cursor.
int gLastMouseX = 0;
int gLastMouseY = 0;

/// One move of the wind on a 200 ms tick.
void StepWind(Game& game) {
	if (gWindCountdown > 0) {
		gWindCountdown--;
		return;
	}
	gWindCountdown = 10 + Random(20);
	gWindDegrees += gWindStep;
	game.SetWind(gWindDegrees);
	if (gWindDegrees >= 360) gWindDegrees -= 360;
	if (gWindDegrees < 0) gWindDegrees += 360;
	if (gWindStepCountdown > 0) {
		gWindStepCountdown--;
	} else {
		gWindStepCountdown = 10 + Random(25);
		gWindStep = Random(11) - 5;
	}
}

/// A selected unit of another player that the active player no longer sees is deselected.
void DropUnseenSelection(Game& game) {
	const Player* const player = game.active_player;
	if (!player || !player->scan_map || !game.map) return;
	const int edge = game.map->size;
	Vehicle* const vehicle = game.selected_vehicle;
	if (vehicle && vehicle->owner != player && !player->scan_map[vehicle->posY * edge + vehicle->posX]) {
		vehicle->Deselect();
		game.selected_vehicle = nullptr;
	}
	Building* const building = game.selected_building;
	if (building && building->owner != player && !player->scan_map[building->posY * edge + building->posX]) {
		building->Deselect();
		game.selected_building = nullptr;
	}
}

/// The exit markers round a builder or clearer whose site is done: the 12 fields round its
/// 2 x 2 square, or its 8 neighbours; only fields on the map and open to it.
void DrawExitMarkers(Game& game, const Vehicle& vehicle, int x, int y, int z) {
	const bool big = vehicle.data.can_build == 2 || vehicle.clear_big;
	const int last = big ? 2 : 1;
	for (int dy = -1; dy <= last; dy++) {
		for (int dx = -1; dx <= last; dx++) {
			const bool inside = dx >= 0 && dx < last && dy >= 0 && dy < last;
			if (inside || (dx == 0 && dy == 0)) continue;
			const int fx = vehicle.posX + dx;
			const int fy = vehicle.posY + dy;
			if (!game.map->Contains(fx, fy)) continue;
			if (vehicle.CanDrive(fy * game.map->size + fx)) game.DrawExitMarker(x + dx * z, y + dy * z);
		}
	}
}

/// The build band of a vehicle choosing where to build: a 2x2 builder shows the square it
/// chose; a 1x1 builder takes the field under the mouse as its path's end when that field
/// lies in its row or column, and its own field otherwise.
void DrawBuildBand(const Game& game, Vehicle& vehicle) {
	const Hud& hud = *game.hud;
	const int z = hud.zoom;
	const double scale = 64.0 / z;
	const auto blit = [&](SDL_Surface* picture, int fx, int fy) {
		if (!picture) return;
		SDL_Rect to = {Sint16(fx * z - int(hud.offset_x / scale) + kMapWindowLeft),
			Sint16(fy * z - int(hud.offset_y / scale) + kMapWindowTop), 0, 0};
		SDL_BlitSurface(picture, nullptr, gBuffer, &to);
	};
	if (vehicle.data.can_build == 2) {
		blit(gGraphics.band_big, vehicle.bandx, vehicle.bandy);
		return;
	}
	int mx = -1, my = -1;
	if (gMouse) gMouse->GetMapField(mx, my);
	if (mx >= 0 && my >= 0 && (mx == vehicle.posX || my == vehicle.posY)) {
		blit(gGraphics.band_small, mx, my);
		vehicle.bandx = mx;
		vehicle.bandy = my;
		vehicle.build_path = 1;
	} else {
		vehicle.bandx = vehicle.posX;
		vehicle.bandy = vehicle.posY;
	}
}

/// The circles and bars of the selected vehicle, and the exit markers of its finished site.
void DrawSelectedVehicleMarks(Game& game, Vehicle& vehicle) {
	const Hud& hud = *game.hud;
	const int x = vehicle.GetScreenPosX();
	const int y = vehicle.GetScreenPosY();
	const int z = hud.zoom;
	const int kind = vehicle.data.attack_kind;
	if (hud.scan) DrawCircle(x + z / 2, y + z / 2, vehicle.data.scan * z, 0xE3E300, gBuffer);
	if (hud.range && (kind == 1 || kind == 2 || kind == 4)) {
		DrawCircle(x + z / 2, y + z / 2, vehicle.data.range * z + 1, 0xE20000, gBuffer);
	}
	if (hud.range && kind == 3) DrawCircle(x + z / 2, y + z / 2, vehicle.data.range * z + 2, 0xFCA800, gBuffer);
	if (hud.ammo && kind != 0) vehicle.DrawAmmoBar();
	if (hud.hitpoints) vehicle.DrawHitpointBar();
	const bool site_done = (vehicle.is_building && vehicle.build_rounds == 0) ||
	                       (vehicle.is_clearing && vehicle.clearing_rounds == 0);
	if (site_done && vehicle.owner == game.active_player) DrawExitMarkers(game, vehicle, x, y, z);
	if (vehicle.place_band) DrawBuildBand(game, vehicle);
	// A stored unit chosen to leave: the fields it may go to.
	const PointerList<Vehicle>* const stored = vehicle.stored_vehicles;
	const int chosen = vehicle.vehicle_to_activate;
	if (vehicle.activating_vehicle && vehicle.owner == game.active_player && stored && chosen >= 0 &&
	    chosen < stored->count) {
		vehicle.DrawExitPoints(stored->Get(chosen)->typ);
	}
}

/// The circles and bars of the selected building.
void DrawSelectedBuildingMarks(const Game& game, Building& building) {
	const Hud& hud = *game.hud;
	const int x = building.GetScreenPosX();
	const int y = building.GetScreenPosY();
	const int z = hud.zoom;
	const int c = building.data.is_big ? z : z / 2;
	const int kind = building.data.attack_kind;
	const bool mine = building.data.is_explosive_mine;
	if (hud.scan) DrawCircle(x + c, y + c, building.data.scan * z, 0xE3E300, gBuffer);
	if (hud.range && (kind == 1 || kind == 2) && !mine) DrawCircle(x + c, y + c, building.data.range * z + 2, 0xE20000, gBuffer);
	if (hud.range && kind == 3) DrawCircle(x + c, y + c, building.data.range * z + 2, 0xFCA800, gBuffer);
	if (hud.range && building.data.max_shield != 0) DrawCircle(x + c, y + c, building.data.range * z + 3, 0x9CFFA5, gBuffer);
	if (hud.ammo && kind != 0 && !mine) building.DrawAmmoBar();
	if (hud.hitpoints) building.DrawHitpointBar();
	// Storage: a stored vehicle chosen to leave, or a factory's finished one, shows the
	// fields it may go to.
	if (building.owner != game.active_player) return;
	const PointerList<Vehicle>* const stored = building.stored_vehicles;
	const int chosen = building.vehicle_to_activate;
	if (building.activating_vehicle && stored && chosen >= 0 && chosen < stored->count) {
		building.DrawExitPoints(stored->Get(chosen)->typ);
	} else if (building.HasWaitingVehicle() && building.build_list->Get(0)->typ) {
		building.DrawExitPoints(building.build_list->Get(0)->typ);
	}
}

/// Writes one debug line at the running y and moves it down.
void DebugLine(const std::string& text, int& y, int step) {
	if (gFontSet) gFontSet->ShowText(kDebugX, y, text, FONT_SMALL_WHITE, gBuffer);
	y += step;
}

/// The frame rate and the counters of "fps on", and the base, sentry and effect counts.
void DrawDebugText(Game& game, int& y) {
	const int step = gFontSet ? gFontSet->GetFontHeight(FONT_SMALL_WHITE) : 8;
	if (game.debug_fps) {
		game.cycle_count++;
		if (game.map_dirty) {
			Uint32 elapsed = GetTicks() - game.fps_start_ticks;
			if (elapsed == 0) elapsed = 1;
			const Uint32 t = GetTicks();
			DebugLine("fps: " + DoubleToString(RoundTo(game.frame_count / (elapsed / 1000.0), 2)), y, step);
			DebugLine("cps: " + DoubleToString(RoundTo(game.cycle_count / (elapsed / 1000.0), 2)), y, step);
			DebugLine("frames: " + IntToString(game.frame_count), y, step);
			DebugLine("cycles: " + IntToString(game.cycle_count), y, step);
			const int h = int(t / 3600000);
			const int m = int(t / 60000) - 60 * h;
			const int s = int(t / 1000) - 60 * m - 3600 * h;
			DebugLine("time: " + IntToString(h) + ":" + IntToString(m) + ":" + IntToString(s), y, step);
		}
	}
	const Player* const player = game.active_player;
	if (game.debug_base && game.map_dirty && player && player->base) {
		DebugLine("subbases: " + IntToString(player->base->subbases.count), y, step);
	}
	if (game.debug_sentry && game.map_dirty && player) {
		DebugLine("w-air: " + IntToString(player->sentries_air ? player->sentries_air->count : 0), y, step);
		DebugLine("w-ground: " + IntToString(player->sentries_ground ? player->sentries_ground->count : 0), y, step);
	}
	if (game.debug_fx && game.map_dirty) {
		DebugLine("fx-count: " + IntToString(game.effects_top.count + game.effects_bottom.count), y, step);
		DebugLine("wind-dir: " + IntToString(int(game.wind_direction * 57.29577)), y, step);
	}
}

/// The answers of a running ping, and its verdict once complete or after 5 seconds.
void DrawPing(Game& game, int& y) {
	Engine* const engine = game.engine;
	if (!engine->ping_records) return;
	const Uint32 elapsed = GetTicks() - engine->ping_start;
	const std::string left = IntToString(5000 - int(elapsed));
	DebugLine("ping: " + left, y, 10);
	int missing = 0;
	for (int i = 0; i < engine->ping_records->count; i++) {
		const PingRecord* const record = engine->ping_records->Get(i);
		DebugLine("ping: " + left + ": " + IntToString(record->count) + "/" + "100", y, 10);
		missing += 100 - record->count;
	}
	if (missing == 0) {
		bool in_order = true;
		for (int i = 0; i < engine->ping_records->count; i++) {
			const PingRecord* const record = engine->ping_records->Get(i);
			for (int k = 0; k < record->count && k < 100; k++) in_order = in_order && record->values[k] == k;
		}
		game.AddMessageText(in_order ? "Ping ok!" : "Ping complete, but wrong order!");
		engine->DeletePings();
	} else if (elapsed > 5000) {
		game.AddMessage("TIMEOUT! missing: " + IntToString(missing));
		engine->DeletePings();
	}
}

/// The engine's log lines over the map.
void DrawEngineLog(const Game& game) {
	const StringList* const lines = game.engine->log_lines;
	if (!lines || !gFontSet) return;
	for (int k = 0; k < lines->count; k++) {
		gFontSet->ShowText(184, 20 + 8 * k, lines->items[k], FONT_SMALL_WHITE, gBuffer);
	}
}

/// The HUD parts the rules marked: the selected unit's values, the status line, the End
/// button and the round.
void RedrawMarkedHud(Game& game) {
	if (game.details_dirty) {
		game.details_dirty = false;
		if (game.selected_vehicle) game.selected_vehicle->ShowDetails();
		else if (game.selected_building) game.selected_building->ShowDetails();
		game.hud_dirty = true;
	}
	if (game.status_dirty) {
		game.status_dirty = false;
		UpdateStatusLine(true);
		game.hud_dirty = true;
	}
	if (game.end_button_dirty) {
		game.end_button_dirty = false;
		game.hud->DrawEndButton(game.hud->end_pressed);
		game.hud_dirty = true;
	}
	if (game.round_dirty) {
		game.round_dirty = false;
		game.hud->DrawRound();
	}
}

/// The selected vehicle's open command menu, drawn and clicked once a pass; the frame is
/// shown again when the pressed entry changes, and the map redrawn once the menu closed.
void ShowOpenMenu(Game& game) {
	static bool shown = false;
	static int pressed = -1;
	Vehicle* const vehicle = game.selected_vehicle;
	const bool open = vehicle && vehicle->menu_active;
	if (open) {
		vehicle->ShowMenu();  // an order may end the vehicle: it is not looked at again
		if (!shown || pressed != gMenuPressedItem) game.screen_dirty = true;
		pressed = gMenuPressedItem;
	}
	const bool still_open = open && game.selected_vehicle == vehicle && vehicle->menu_active;
	if (shown && !still_open) {
		game.map_dirty = true;
		game.hud_dirty = true;
	}
	shown = still_open;
}

/// The deferred end of turn, once no vehicle moves any more.
void EndWaitingTurn(Game& game) {
	if (!game.wait_for_turn_end || game.engine->HasActiveMoveJobs()) return;
	game.wait_for_turn_end = false;
	EndActivePlayerTurn(game);
}

/// Draws the cursor: into the frame about to be shown, or alone onto the screen when only
/// the pointer moved.
void DrawCursor(const Game& game) {
	if (!gMouse) return;
	if (game.screen_dirty) {
		gLastMouseX = gMouse->x;
		gLastMouseY = gMouse->y;
		gMouse->Draw(false, gBuffer);
	} else if (gMouse->x != gLastMouseX || gMouse->y != gLastMouseY) {
		gLastMouseX = gMouse->x;
		gLastMouseY = gMouse->y;
		gMouse->Draw(true, gScreen);
	}
}

/// Blits the side panels at their places into the back buffer, over the HUD frame when asked.
void BlitPanels(int top_y, int bottom_y, bool frame) {
	if (frame && gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	SDL_Rect top_from = {0, 0, 171, 479};
	SDL_Rect top_to = {0, Sint16(top_y), 171, 479};
	SDL_Rect bottom_from = {0, 0, 171, 481};
	SDL_Rect bottom_to = {0, Sint16(bottom_y), 171, 481};
	if (gGraphics.panel_top) SDL_BlitSurface(gGraphics.panel_top, &top_from, gBuffer, &top_to);
	if (gGraphics.panel_bottom) SDL_BlitSurface(gGraphics.panel_bottom, &bottom_from, gBuffer, &bottom_to);
}

}  // namespace

void Game::AnimatePanels(bool open) {
	const int h = gSettings.screen_height;
	if (open) {
		PlaySound(gSounds.panel_open);
		int top = h / 2 - 479;
		int bottom = h / 2;
		BlitPanels(top, bottom, false);
		while (top > -479) {
			PresentScreen();
			Delay(10);
			top -= 10;
			bottom += 10;
			BlitPanels(top, bottom, true);
		}
		return;
	}
	PlaySound(gSounds.panel_close);
	int top = -480;
	int bottom = h;
	while (bottom > h / 2) {
		PresentScreen();
		Delay(10);
		top += 10;
		if (top > h / 2 - 488) top = h / 2 - 479;
		bottom -= 10;
		if (bottom < h / 2 + 9) bottom = h / 2;
		BlitPanels(top, bottom, true);
	}
	PresentScreen();
	Delay(100);
}

void Game::Run() {
	if (gMouse) {
		gMouse->Show();
		gMouse->SetCursor(CURSOR_HAND);
		gMouse->update_status_line = true;
	}
	hud->Clamp();
	hud->DrawAll();
	if (!engine->network) turn_based = false;
	if (turn_based && active_player) {
		if (turn_player != active_player->number) {
			hud->turn_ended = 1;
			hud->DrawEndButton(true);
		} else if (!hud->turn_ended) {
			hud->DrawEndButton(false);
		}
	} else {
		// The HUD picture has the button's face but not its word, which comes from the
		// language: the button shows its state from the start.
		hud->DrawEndButton(hud->turn_ended != 0);
	}
	if (active_player) active_player->DoScan();
	// The button that ended the screen before (the click on the landing place) may still be
	// down: it is no click in the game's first pass.
	gMouseButtons = gMouseButtonsPrev = gMouse ? gMouse->GetButtons() : 0;
	bool first_frame = true;

	while (true) {
		if (quit) break;
		if (HandleInput() == -1) {
			AnimatePanels(false);
			break;
		}
		if (leave) {
			AnimatePanels(false);
			break;
		}
		if (map_dirty) {
			DrawMap(false);
			DrawTopEffects();
		}
		DropUnseenSelection(*this);
		if (selected_vehicle) DrawSelectedVehicleMarks(*this, *selected_vehicle);
		else if (selected_building) DrawSelectedBuildingMarks(*this, *selected_building);
		if (active_player) active_player->DrawLockedUnits(hud);
		ShowOpenMenu(*this);
		if (minimap_dirty) {
			minimap_dirty = false;
			DrawMinimap(false, nullptr);
			hud_dirty = true;
		}
		RedrawMarkedHud(*this);
		int debug_y = kDebugY;
		DrawDebugText(*this, debug_y);
		DrawPing(*this, debug_y);
		if (debug_trace && map_dirty) DrawTrace();
		if (debug_log && debug_show_log && map_dirty) DrawEngineLog(*this);
		if (hud_dirty || map_dirty) {
			if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
			if (gMouse) gMouse->SaveBackground(gBuffer);
			screen_dirty = true;
		}
		if (screen_dirty || hud_dirty) DrawUnitPanel();
		// The selected building's open command menu, over the map; it may act and end the
		// building, so nothing of it is kept past the call. It looks at the mouse on every
		// pass, so that a click quicker than a map redraw still counts, and asks for a
		// frame when the pressed entry changes.
		if (selected_building && selected_building->menu_active) {
			const int pressed = gBuildingMenuPressed;
			selected_building->ShowMenu();
			if (gBuildingMenuPressed != pressed) map_dirty = true;
		}
		if (chat_active && map_dirty && gFontSet) {
			gFontSet->ShowText(185, 440, ">" + gInputText + (anim_tick % 2 == 0 ? "_" : ""), FONT_NORMAL, gBuffer);
		}
		if (map_dirty) DrawMessages();
		EndWaitingTurn(*this);
		// A defeat at the end of the round may take out the hot-seat player on turn.
		const Player* const on_turn = active_player;
		engine->CheckEndRound();
		if (hot_seat && active_player != on_turn) TakeOverFromDefeatedPlayer(*this);
		DrawCursor(*this);
		if (screen_dirty) {
			frame_count++;
			if (first_frame) {
				first_frame = false;
				AnimatePanels(true);
			}
			PresentScreen();
			screen_dirty = false;
			hud_dirty = false;
			map_dirty = false;
		} else if (!gSettings.Fastmode) {
			Delay(1);
		}
		engine->Run();
		UpdateTimers();
		if (gTimer100ms) {
			anim_tick++;
			map_dirty = true;
			UpdateBlinkColour();
			if (unit_video && hud->video_playing) FlicNextFrame(unit_video);
		}
		if (gTimer200ms && gSettings.EnableDamageEffects) StepWind(*this);
	}
	if (gMouse) gMouse->update_status_line = false;
}
