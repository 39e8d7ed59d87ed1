// A whole game screen on the generated data tree, played by a script through the frontend's
// input and clock: two players land on a 64 x 64 map, the panels open, the view scrolls by
// keys and by the screen edge, zooms out by key and back in by the slider, jumps by a
// minimap click, the overlays toggle, messages age and go, an enemy tank drives up and
// shoots a building to rubble, and the exit key with No stays while Yes leaves. It runs in a child process, since it loads the whole tree into the
// program's tables; screenshots land in the build's screens/ folder.

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/key_bindings.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/landing.h"
#include "game/mouse.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/game/tree_scene.h"
#include "tests/support/temp_folder.h"
#include "tests/support/run_folder.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/move_job.h"
#include "world/player.h"

namespace {


/// What the child found wrong; each line is printed and counted.
struct Findings {
	int count = 0;
	void Check(bool ok, const std::string& what) {
		if (ok) return;
		std::cerr << "game scene: " << what << std::endl;
		count++;
	}
};

/// The first vehicle type that drives on land and is armed, else the first type.
int TankType() {
	for (int i = 0; i < gVehicleTypeCount; i++) {
		const UnitData& data = gVehicleTypes[size_t(i)].data;
		if (data.movement_kind == MOVEMENT_GROUND && data.attack_kind == 1) return i;
	}
	return 0;
}

/// The screen's place of a field's centre at the HUD's zoom and offsets.
void FieldToScreen(const Hud& hud, int fx, int fy, int& sx, int& sy) {
	const double scale = 64.0 / hud.zoom;
	sx = kMapWindowLeft + int(fx * hud.zoom - hud.offset_x / scale) + hud.zoom / 2;
	sy = kMapWindowTop + int(fy * hud.zoom - hud.offset_y / scale) + hud.zoom / 2;
}

/// The scene in the child: loads the tree, lands two players and plays the script.
int PlayScene() {
	Findings findings;
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	GameMap* const map = scene.map;
	Game* const game = scene.game;
	PointerList<LandingUnit> units;
	for (int i = 0; i < 4; i++) {
		LandingUnit* const unit = new LandingUnit();
		unit->type_index = TankType();
		units.Add(unit);
	}
	game->MakeLanding(20, 20, scene.red, &units, true);
	game->MakeLanding(44, 44, scene.blue, &units, true);
	// The bridgehead takes the 3 x 2 block up and left of the field, so the first unit lands
	// on the first free field of the next square.
	findings.Check(map->fields[19 * 64 + 19].top_building != nullptr, "no bridgehead up and left of the landing field");
	findings.Check(map->fields[18 * 64 + 18].vehicle != nullptr, "the first landing unit is not at 18, 18");
	// An enemy tank drives up from the south to right below the bridgehead, then fires at
	// its building at 19, 20.
	const int drive_from = 28 * 64 + 20;
	const int drive_to = 21 * 64 + 20;
	Vehicle* const enemy = game->engine->AddVehicle(20, 28, &gVehicleTypes[size_t(TankType())], scene.blue, true, false);
	const int target = 20 * 64 + 19;
	findings.Check(enemy && map->fields[target].top_building, "no enemy tank south of the bridgehead");
	bool drive_started = false;
	bool arrived = false;
	std::vector<int> driven_rows;
	if (enemy) enemy->data.damage = 40;  // a heavy gun, so that the building falls in a few rounds
	int rounds_of_fire = 0;
	bool shot_taken = false;
	int destroyed_at = -1;
	bool target_destroyed = false;

	Hud& hud = *game->hud;
	const int scroll_right = gKeyScroll6a;
	const int zoom_out = gKeyZoomOuta;
	// The minimap point of field 16, 48 (the zoom back to 64 has just centred field 32, 32).
	int minimap_x = 15 + 28, minimap_y = 356 + 84;
	struct Seen {
		int offset_x = 0;
		int offset_y = 0;
		bool fog = false;
		bool grid = false;
		bool survey = false;
	};
	Seen before_keys, after_keys, after_edge, after_zoom_out, after_slider, after_minimap, toggled;
	int message_pumps = -1;
	bool message_gone = false;

	script.Move(300, 200).Hold(39);                         // the panels open, a few passes
	script.KeyDown(SDLKey(scroll_right)).Hold(3).KeyUp(SDLKey(scroll_right)).Hold(3);
	script.Move(639, 200).Hold(4).Move(300, 200).Hold(3);   // the right edge scrolls
	script.KeyDown(SDLKey(zoom_out)).Hold(70).KeyUp(SDLKey(zoom_out)).Hold(5);
	script.Move(25, 282).Press().Hold(2).Release().Hold(5); // slider at its left end: zoom 64
	script.Move(minimap_x, minimap_y).Press().Hold(2).Release().Move(300, 200).Hold(5);
	script.Tap(SDLKey(gKeyFog)).Hold(2).Tap(SDLKey(gKeyGrid)).Hold(2).Tap(SDLKey(gKeySurvey)).Hold(5);
	script.Hold(2000);                                      // the messages age and go
	script.KeyDown(SDLKey(gKeyExit)).Hold(3).KeyUp(SDLKey(gKeyExit)).Move(325, 325).Press().Hold(1).Release();
	script.Move(300, 200).Hold(10);                         // No: the game goes on
	script.KeyDown(SDLKey(gKeyExit)).Hold(3).KeyUp(SDLKey(gKeyExit)).Move(325, 290).Press().Hold(1).Release();
	script.Hold(200000);

	script.on_pump = [&](int pump) {
		// The game's pace: about 10 ms of the script's clock a pass; while the zoom key is
		// held, 50 ms, the zoom keys' step, so that it zooms out by one a pass.
		Delay(pump >= 58 && pump < 128 ? 50 : 10);
		auto seen = [&](Seen& s) {
			s.offset_x = hud.offset_x;
			s.offset_y = hud.offset_y;
			s.fog = hud.fog;
			s.grid = hud.grid;
			s.survey = hud.survey;
		};
		switch (pump) {
		case 40:
			seen(before_keys);
			SaveScreenshot(gBuffer, "game/zoom64_start");
			break;
		case 47: seen(after_keys); break;
		case 55: seen(after_edge); break;
		case 91:  // the zoom key held since pump 58 took the zoom down by one a pass
		case 107:
			SaveScreenshot(gBuffer, "game/zoom" + std::to_string(hud.zoom + 1));
			break;
		case 128:
			seen(after_zoom_out);
			findings.Check(hud.zoom == 7, "zooming out stops at the map's smallest zoom, got " + std::to_string(hud.zoom));
			SaveScreenshot(gBuffer, "game/zoom_smallest");
			break;
		case 138:
			seen(after_slider);
			findings.Check(hud.zoom == 64, "the slider's left end gives zoom 64, got " + std::to_string(hud.zoom));
			break;
		case 148: seen(after_minimap); break;
		case 165:
			seen(toggled);
			SaveScreenshot(gBuffer, "game/fog_grid_survey");
			game->AddMessage("Tank is ready");
			game->AddMessageAt("Enemy detected", 44, 44);
			message_pumps = pump;
			break;
		case 170:
			findings.Check(game->messages.count == 2, "the messages are not listed");
			SaveScreenshot(gBuffer, "game/messages");
			break;
		default: break;
		}
		if (message_pumps > 0 && !message_gone && game->messages.count == 0) message_gone = true;
		// Once the first messages are gone the enemy drives up, a field at a time, and then
		// fires, round after round, until the building is rubble.
		if (message_gone && enemy && !drive_started) {
			hud.CentreOnField(20, 22);
			drive_started = game->engine->AddMoveJob(drive_from, drive_to, false, false, false) != nullptr;
			findings.Check(drive_started, "the enemy tank found no way to the bridgehead");
		}
		if (drive_started && !arrived && enemy) {
			if (driven_rows.empty() || driven_rows.back() != enemy->posY) driven_rows.push_back(enemy->posY);
			arrived = enemy->posX == 20 && enemy->posY == 21 && !enemy->mjob;
			if (pump % 20 == 0 && !arrived && enemy->mjob && enemy->mjob->end_for_turn) {
				game->engine->EndRound();  // a new round gives the tank its movement back
				enemy->mjob->end_for_turn = 0;
				game->engine->ActivateMoveJob(enemy->mjob);
			}
			if (arrived) SaveScreenshot(gBuffer, "game/enemy_arrived");
		}
		if (arrived && !target_destroyed && pump % 20 == 0 && enemy && !enemy->attacking) {
			if (!map->fields[target].top_building) {
				target_destroyed = true;
				destroyed_at = pump;
			} else if (enemy->data.shots > 0) {
				if (rounds_of_fire == 0 && enemy->data.shots == enemy->data.max_shots) hud.CentreOnField(20, 20);
				AddAttackJob(*game->engine, 21 * 64 + 20, target, false, false, false, false, false);
			} else {
				game->engine->EndRound();
				rounds_of_fire++;
			}
		}
		if (destroyed_at > 0 && pump == destroyed_at + 30) SaveScreenshot(gBuffer, "game/rubble_and_messages");
		if (message_gone && !target_destroyed && enemy && enemy->attacking && !shot_taken) {
			shot_taken = true;
			SaveScreenshot(gBuffer, "game/under_fire");
		}
	};
	bool left = false;
	try {
		game->Run();
		left = true;
	} catch (const InputScriptExhausted&) {
	}
	// The press on Yes comes at pump 2197, after the No of the first question (pump 2177).
	findings.Check(left, "the exit key with Yes did not leave the game");
	findings.Check(script.Pumps() >= 2197 && script.Pumps() < 2210,
		"the game was not left by the second question's Yes: pump " + std::to_string(script.Pumps()));
	findings.Check(after_keys.offset_x > before_keys.offset_x, "the scroll key did not scroll");
	findings.Check(after_edge.offset_x > after_keys.offset_x, "the right screen edge did not scroll");
	findings.Check(after_minimap.offset_x != after_slider.offset_x, "the minimap click did not move the view");
	// The clicked minimap point lies in the middle of the window.
	int cx = 0, cy = 0;
	hud.offset_x = after_minimap.offset_x;
	hud.offset_y = after_minimap.offset_y;
	FieldToScreen(hud, 16, 48, cx, cy);
	findings.Check(std::abs(cx - (180 + 448 / 2)) <= 64 && std::abs(cy - (18 + 448 / 2)) <= 64,
		"the minimap click did not centre its field: " + std::to_string(cx) + "," + std::to_string(cy));
	findings.Check(toggled.fog && toggled.grid && toggled.survey, "fog, grid and survey did not toggle");
	findings.Check(message_gone, "the messages did not go");
	findings.Check(arrived, "the enemy tank did not arrive below the bridgehead");
	findings.Check(driven_rows.size() >= 8, "the enemy tank did not drive field by field: " + std::to_string(driven_rows.size()) + " rows");
	findings.Check(target_destroyed, "the enemy tank did not destroy the building in " + std::to_string(rounds_of_fire) + " rounds");
	findings.Check(game->dirt != nullptr, "the destroyed building left no rubble");
	findings.Check(game->last_message_x == 19 && game->last_message_y == 20,
		"the loss is not the jump target: " + std::to_string(game->last_message_x) + "," + std::to_string(game->last_message_y));

	InstallInputScript(nullptr);
	for (int i = 0; i < units.count; i++) delete units[i];
	EndSceneGame(scene);
	return findings.count;
}

using GameSceneTest = FolderTest;

TEST_F(GameSceneTest, TwoPlayersLandAndTheScreenAnswersKeysEdgesSliderMinimapAndExit) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(PlayScene));
}

}  // namespace
