// Mines and a turret on the generated data tree, played through the game's input passes and
// the building's command menu by a script: two mines powered by two generators share their
// sub-base; the mine manager opened from a mine's menu moves their output between metal,
// oil and gold within their limits, Done keeps it and Cancel puts it back; a gun turret
// shows its damage preview under the cursor over an enemy tank and fires when clicked. It
// runs in a child process (the tree fills the program's tables); screenshots land in
// screens/defence/.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "game/mouse.h"
#include "tests/buildings/building_scene_clicks.h"
#include "tests/game/tree_scene.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/attack_job.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {

/// The command menu's picture of the mine manager's entry.
constexpr int kDistributeEntry = 504;
// Points on the mine manager at 640 x 480.
constexpr int kBarLeft = 174, kBarRight = 413;
constexpr int kMetalY = 80, kOilY = 200, kGoldY = 320;
constexpr int kRightArrowX = 432;
constexpr int kDone[2] = {560, 450};
constexpr int kCancel[2] = {450, 450};

/// A click in the open dialog, with passes before, between and after.
void DialogClick(InputScript& script, int x, int y) {
	script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(2);
}

/// Lays the raw material into the field.
void Ground(GameMap& map, int x, int y, int type, int value) {
	map.resources[y * map.size + x].type = static_cast<unsigned char>(type);
	map.resources[y * map.size + x].value = static_cast<unsigned char>(value);
}

/// The productions of a mine.
std::vector<int> Productions(const Building& mine) {
	return {mine.metal_prod, mine.oil_prod, mine.gold_prod};
}

/// The map view and HUD as the main loop draws them, with the cursor on top.
void DrawGameScreen(Game& game) {
	game.DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	game.DrawUnitPanel();
	if (gMouse) gMouse->Draw(false, gBuffer);
}

/// The two mines and the manager: output moved and kept, moved and put back.
void PlayMines(SceneFindings& findings, SceneGame& scene, InputScript& script) {
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	Player& red = *scene.red;
	const int mine_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.is_mine && !d.regenerates; });
	const int generator_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.energy_prod == 1 && d.store_kind == 2; });
	findings.Check(mine_type >= 0 && generator_type >= 0, "the tree lacks a mine or a generator with an oil tank");
	if (findings.count) return;
	// The first mine over 10 metal, 6 oil and 5 gold, the second over 16 metal.
	const int ground[8][4] = {{10, 10, 1, 6}, {11, 10, 1, 4}, {11, 11, 2, 6}, {10, 11, 3, 5},
		{12, 10, 1, 8}, {13, 10, 1, 8}, {13, 11, 0, 0}, {12, 11, 0, 0}};
	for (const auto& g : ground) Ground(map, g[0], g[1], g[2], g[3]);
	Building* const first = engine.AddBuilding(10, 10, &gBuildingTypes[size_t(mine_type)], &red, true);
	Building* const second = engine.AddBuilding(12, 10, &gBuildingTypes[size_t(mine_type)], &red, true);
	Building* const plants[2] = {engine.AddBuilding(10, 12, &gBuildingTypes[size_t(generator_type)], &red, true),
		engine.AddBuilding(11, 12, &gBuildingTypes[size_t(generator_type)], &red, true)};
	findings.Check(first->sub_base && first->sub_base == second->sub_base && plants[1]->sub_base == first->sub_base,
		"the mines and generators share no sub-base");
	if (findings.count) return;
	Base::AddOil(first->sub_base, 40);
	for (Building* const plant : plants) plant->StartWork(false);
	findings.Check(first->StartWork(false) && second->StartWork(false), "the mines do not start");
	findings.Check(Productions(*first) == std::vector<int>({10, 6, 0}) && Productions(*second) == std::vector<int>({16, 0, 0}),
		"the mines' first productions differ");
	red.DoScan();
	game.hud->CentreOnField(11, 11);
	ScenePlayer player{game, script};
	game.selected_building = first;
	first->Select();

	// Metal's left end: none; gold's right end: the 5 its ground holds; oil one more:
	// the first mine's oil is at its ground's 6 already, so nothing; metal's right end:
	// the 5 the first mine has room for beside its oil and gold, and the second's 16.
	bool opened = player.ChooseEntry(*first, kDistributeEntry, [&] {
		script.Hold(3).WaitUntil([] { return SaveScreenshot(gBuffer, "defence/mine_manager") || true; });
		DialogClick(script, kBarLeft, kMetalY);
		DialogClick(script, kBarRight, kGoldY);
		DialogClick(script, kRightArrowX, kOilY);
		DialogClick(script, kBarRight, kMetalY);
		script.Hold(2).WaitUntil([] { return SaveScreenshot(gBuffer, "defence/mine_manager_moved") || true; });
		DialogClick(script, kDone[0], kDone[1]);
	});
	findings.Check(opened, "the working mine's menu offers no mine manager");
	findings.Check(Productions(*first) == std::vector<int>({5, 6, 5}),
		"Done kept another distribution in the first mine: " + std::to_string(first->metal_prod) + " metal");
	findings.Check(Productions(*second) == std::vector<int>({16, 0, 0}), "Done kept another distribution in the second mine");
	const SubBase& sub_base = *first->sub_base;
	findings.Check(sub_base.metal_prod == 21 && sub_base.oil_prod == 6 && sub_base.gold_prod == 5,
		"the sub-base's production does not follow the mines");

	// Gold back to none and metal to its left end, then Cancel: the distribution of the
	// opening comes back.
	opened = player.ChooseEntry(*first, kDistributeEntry, [&] {
		script.Hold(3);
		DialogClick(script, kBarLeft, kGoldY);
		DialogClick(script, kBarLeft, kMetalY);
		DialogClick(script, kCancel[0], kCancel[1]);
	});
	findings.Check(opened && Productions(*first) == std::vector<int>({5, 6, 5}) &&
		Productions(*second) == std::vector<int>({16, 0, 0}) && sub_base.metal_prod == 21,
		"Cancel did not put the distribution back");
	first->Deselect();
	game.selected_building = nullptr;
}

/// The turret's preview over an enemy tank, and its shot at the click.
void PlayTurret(SceneFindings& findings, SceneGame& scene, InputScript& script) {
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int turret_type = FirstBuildingTypeWhere([](const UnitData& d) {
		return d.attack_kind == 1 && !d.is_explosive_mine && !d.is_big && d.damage > 0;
	});
	// The toughest ground fighter: one shot does not destroy it, so the preview shows both
	// what it keeps and what it loses.
	int tank_type = -1;
	for (int i = 0; i < gVehicleTypeCount; i++) {
		const UnitData& d = gVehicleTypes[size_t(i)].data;
		if (d.attack_kind != 1 || d.movement_kind != MOVEMENT_GROUND || d.max_hit_points <= 0) continue;
		const UnitData* const best = tank_type < 0 ? nullptr : &gVehicleTypes[size_t(tank_type)].data;
		if (!best || d.max_hit_points + d.armor > best->max_hit_points + best->armor) tank_type = i;
	}
	findings.Check(turret_type >= 0 && tank_type >= 0, "the tree lacks a gun turret or a tank");
	if (findings.count) return;
	Building* const turret = engine.AddBuilding(30, 30, &gBuildingTypes[size_t(turret_type)], scene.red, true);
	Vehicle* const tank = engine.AddVehicle(32, 30, &gVehicleTypes[size_t(tank_type)], scene.blue, true, false);
	tank->detected = 1;
	scene.red->DoScan();
	game.hud->CentreOnField(31, 31);
	ScenePlayer player{game, script};
	game.selected_building = turret;
	turret->Select();
	player.PointAt(32, 30);
	findings.Check(gMouse->cursor == CursorPicture(CURSOR_ATTACK), "no attack cursor over the enemy tank");
	// The preview: what the tank keeps in green, what the shot takes in red.
	const int max = tank->data.max_hit_points;
	const int now = std::min(35, int(double(tank->data.hit_points) / max * 35));
	const int after = int(double(tank->CalcHitpointsAfterHit(turret->data.damage)) / max * 35);
	int green = 0, red = 0;
	for (int x = 1; x <= 35; x++) {
		const Uint32 colour = SceneColourAt(gGraphics.attack, x, 30);
		green += colour == 0x00FF00;
		red += colour == 0xFF0000;
	}
	findings.Check(green > 0 && red > 0, "the preview does not show both what the tank keeps and what it loses");
	findings.Check(green == after && red == now - after,
		"the preview shows " + std::to_string(green) + " green and " + std::to_string(red) + " red");
	DrawGameScreen(game);
	findings.Check(SaveScreenshot(gBuffer, "defence/turret_preview"), "no screenshot of the preview");
	const int hit_points = tank->data.hit_points;
	const int shots = turret->data.shots;
	player.ClickField(32, 30);
	findings.Check(engine.attack_jobs->count == 1, "the click gave no shot");
	for (int tick = 0; tick < 400 && engine.attack_jobs->count > 0; tick++) {
		gTimerCounter.fetch_add(1);
		game.UpdateTimers();
		engine.Run();
	}
	Vehicle* const hit = map.fields[30 * map.size + 32].vehicle;
	findings.Check(turret->data.shots == shots - 1, "the turret spent no shot");
	findings.Check(!hit || hit->data.hit_points < hit_points, "the shot did not hit the tank");
}

int PlayScene() {
	SceneFindings findings("defence scene");
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	script.on_exhausted = [](const std::string& message) { std::cerr << "defence scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	if (gMouse) gMouse->Show();
	PlayMines(findings, scene, script);
	PlayTurret(findings, scene, script);
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using DefenceSceneTest = FolderTest;

TEST_F(DefenceSceneTest, TheMineManagerFromTheMenuAndATurretsPreviewAndShotOnTheTree) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

}  // namespace
