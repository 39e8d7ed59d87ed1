// The vehicles' orders played as a player plays them, on the game screen of the generated
// data tree: every order starts with clicks on the unit and on its command menu's entry and
// ends in the changed world, the game's own loop running all along. A 2x2 builder puts a
// mine on metal at twice the speed, a constructor builds a road path (at twice the speed
// where the road's costs offer it), a bulldozer clears rubble, the rounds go by with the
// End button; a transporter loads two tanks and puts one out on a free field; a truck's
// transfer dialog gives metal to a store; a supply and a repair truck serve a tank, a mine
// layer lays and takes up mines, a sentry set from its menu fires at an enemy driving into
// reach, and an infiltrator disables and steals a tank. Each scene runs in a child process
// (the tree fills the program's tables); screenshots of the menus and dialogs land in the
// build's screens/.

#include <algorithm>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "tests/game/scene_clicks.h"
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

// The build menu's places (a 640 x 480 screen).
const int kListX = 520;         ///< inside the list of types
const int kListTop = 60 + 16;   ///< the middle of its first row
const int kRowPitch = 42;
const int kRows = 9;            ///< rows a page shows
const int kArrowDownX = 499, kArrowDownY = 448;
const int kSpeedX = 292 + 38;   ///< the speed buttons' middle
const int kSpeedY[3] = {345 + 11, 370 + 11, 395 + 11};
const int kPathX = 339 + 38, kPathY = 428 + 11;
const int kDoneX = 387 + 38, kDoneY = 452 + 11;

/// Plays the script written so far on the game screen's own loop, and leaves it.
void PlayScript(InputScript& script, SceneGame& scene, SceneFindings& findings) {
	LeaveStep(script);
	try {
		scene.game->Run();
	} catch (const InputScriptExhausted&) {
		findings.Check(false, "the script ran out before the game screen was left");
	}
}

/// A scene in the child: the tree's window and a game on the scene map, with a script whose
/// every pump is a tick of the game's clock; play() writes the script and plays it (or
/// refuses, when the tree lacks what it needs). The findings are counted.
int PlayOnGameScreen(const char* name, void (*play)(InputScript&, SceneGame&, SceneFindings&)) {
	SceneFindings findings(name);
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	script.on_exhausted = [&findings](const std::string& message) { std::cerr << findings.scene << ": " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	play(script, scene, findings);
	EndSceneGame(scene);
	InstallInputScript(nullptr);
	return findings.count;
}

/// A screenshot of the back buffer at this point of the script.
void ShotStep(InputScript& script, const char* name) {
	script.Hold(2).WaitUntil([name] { return SaveScreenshot(gBuffer, name) || true; });
}

/// Where the type stands in the vehicle's build menu: the pages scrolled down to reach it
/// and its row then; row -1 when it is not offered.
struct MenuPlace {
	int scrolls = 0;
	int row = -1;
};
MenuPlace PlaceInBuildMenu(const Vehicle& vehicle, int type) {
	const std::vector<int> offered = vehicle.OfferedBuildTypes(gGame->alien_tech);
	const auto found = std::find(offered.begin(), offered.end(), type);
	MenuPlace place;
	if (found == offered.end()) return place;
	const int index = int(found - offered.begin());
	const int count = int(offered.size());
	int offset = 0;
	while (index >= offset + kRows) {
		offset = std::max(0, std::min(offset + kRows, count - kRows));
		place.scrolls++;
	}
	place.row = index - offset;
	return place;
}

/// Chooses the type's row (scrolling down to it), the speed (when offered) and Path or
/// Done in the open build menu.
void BuildMenuSteps(InputScript& script, MenuPlace place, int speed, bool path, const char* shot) {
	for (int k = 0; k < place.scrolls; k++) ClickPointStep(script, kArrowDownX, kArrowDownY);
	ClickPointStep(script, kListX, kListTop + kRowPitch * place.row);
	if (speed >= 0) ClickPointStep(script, kSpeedX, kSpeedY[speed]);
	ShotStep(script, shot);
	if (path) ClickPointStep(script, kPathX, kPathY);
	else ClickPointStep(script, kDoneX, kDoneY);
}

bool IsSelectVoiceBuildDone(const Vehicle& vehicle) {
	Mix_Chunk* const voice = vehicle.SelectVoice();
	return voice && (voice == gVoices.build_done1 || voice == gVoices.build_done2);
}

/// The builders' scene: a mine on metal, a road path, cleared rubble.
void PlayBuildersScene(InputScript& script, SceneGame& scene, SceneFindings& findings) {
	MarkSelectionVoices();
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int size = map.size;
	const int big_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_build == 2; });
	const int builder_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_build == 1; });
	const int dozer_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_clear != 0; });
	const int mine_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.is_mine && d.is_big; });
	const int road_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.is_road != 0; });
	findings.Check(big_type >= 0 && builder_type >= 0 && dozer_type >= 0 && mine_type >= 0 && road_type >= 0,
		"the tree lacks a 2x2 builder, a constructor, a bulldozer, a mine or a road");
	if (findings.count) return;

	// The square 19..20 x 19..20 holds metal; the road goes from 19, 22 to 22, 22; the
	// rubble lies on 22, 19. The view shows fields 18 to 24.
	for (int y = 19; y <= 20; y++) {
		for (int x = 19; x <= 20; x++) {
			map.resources[y * size + x].type = RESOURCE_METAL;
			map.resources[y * size + x].value = 10;
		}
	}
	Vehicle* const big = engine.AddVehicle(19, 19, &gVehicleTypes[size_t(big_type)], scene.red, true, false);
	Vehicle* const roader = engine.AddVehicle(19, 22, &gVehicleTypes[size_t(builder_type)], scene.red, true, false);
	game.AddDirt(22, 19, 9, false);
	Vehicle* const dozer = engine.AddVehicle(22, 19, &gVehicleTypes[size_t(dozer_type)], scene.red, true, false);
	big->data.cargo = big->data.max_cargo;
	roader->data.cargo = roader->data.max_cargo;
	dozer->data.cargo = 0;
	game.hud->CentreOnField(21, 21);

	const MenuPlace mine_row = PlaceInBuildMenu(*big, mine_type);
	const MenuPlace road_row = PlaceInBuildMenu(*roader, road_type);
	findings.Check(mine_row.row >= 0 && road_row.row >= 0, "the mine or the road is not in the build menu");
	if (findings.count) return;
	const UnitData& mine_data = scene.red->building_data[mine_type];
	const UnitData& road_data = scene.red->building_data[road_type];
	const TurboCosts mine_turbo =
		CalcTurbo(mine_data.Built_Costs, mine_data.Built_Costs_Max, std::max(1, big->data.Needs_Metal), big->data.cargo);
	const TurboCosts road_turbo =
		CalcTurbo(road_data.Built_Costs, road_data.Built_Costs_Max, std::max(1, roader->data.Needs_Metal), roader->data.cargo);
	// Twice the speed where it is offered: the turbo is what the test is about.
	const int mine_speed = mine_turbo.rounds[1] > 0 ? 1 : 0;
	const int road_speed = road_turbo.rounds[1] > 0 ? 1 : 0;
	findings.Check(mine_speed == 1, "the mine offers no x2 to a full 2x2 builder");

	// The mine: the build menu, its row at x2, Done, then the square chosen by a click on
	// its lower right field.
	OrderByMenuStep(script, big, CmdBuild, findings, true);
	ShotStep(script, "vehicles/clicks_build_menu_big");
	BuildMenuSteps(script, mine_row, mine_speed, false, "vehicles/clicks_build_menu_mine");
	CheckStep(script, [&] { findings.Check(big->place_band == 1, "Done did not let the player choose the mine's square"); });
	PointAtFieldStep(script, 20, 20);
	ShotStep(script, "vehicles/clicks_mine_square");
	ClickFieldStep(script, 20, 20);
	CheckStep(script, [&] {
		findings.Check(big->is_building == 1 && big->building_typ == mine_type, "the mine's site did not start");
		findings.Check(big->bandx == 19 && big->bandy == 19, "the mine's square is not 19, 19");
		findings.Check(big->build_rounds == mine_turbo.rounds[mine_speed] && big->build_costs == mine_turbo.costs[mine_speed],
			"the mine's site did not take the x2 rounds and costs");
		for (int y = 19; y <= 20; y++) {
			for (int x = 19; x <= 20; x++) findings.Check(map.fields[y * size + x].vehicle == big, "the builder is not on all four fields");
		}
	});

	// The road: its speed (a road of 2 metal offers only x1), Path, the path's end clicked.
	OrderByMenuStep(script, roader, CmdBuild, findings, true);
	BuildMenuSteps(script, road_row, road_speed, true, "vehicles/clicks_build_menu_road");
	CheckStep(script, [&] {
		findings.Check(roader->place_band == 1 && roader->path_step_costs == road_turbo.costs[road_speed],
			"Path did not keep the step costs of the chosen speed and wait for the path's end");
	});
	PointAtFieldStep(script, 22, 22);
	ShotStep(script, "vehicles/clicks_road_band");
	ClickFieldStep(script, 22, 22);
	CheckStep(script, [&] {
		findings.Check(roader->is_building == 1 && roader->build_path == 1 && roader->bandx == 22 && roader->bandy == 22,
			"the road path did not start toward 22, 22");
	});

	// The bulldozer: Clear on its rubble.
	OrderByMenuStep(script, dozer, CmdClear, findings, true);
	CheckStep(script, [&] { findings.Check(dozer->is_clearing == 1, "Clear did not start the clearing"); });
	ShotStep(script, "vehicles/clicks_three_sites");

	// The rounds go by: the mine's site ends first or last, the road goes field by field.
	const int rounds = std::max({mine_turbo.rounds[mine_speed], road_turbo.rounds[road_speed] * 4, 9 / 4 + 1}) + 1;
	for (int round = 0; round < rounds; round++) EndTurnStep(script);
	CheckStep(script, [&] {
		findings.Check(big->is_building == 1 && big->build_rounds == 0, "the mine's site did not finish over the rounds");
		findings.Check(IsSelectVoiceBuildDone(*big), "the finished mine's builder does not answer with the build-done voice");
		findings.Check(dozer->is_clearing == 1 && dozer->clearing_rounds == 0, "the clearing did not finish over the rounds");
		for (int x = 19; x <= 22; x++) {
			const Building* const road = map.fields[22 * size + x].base_building;
			findings.Check(road && road->data.is_road && road->owner == scene.red, "no road on " + std::to_string(x) + ", 22");
		}
		findings.Check(roader->posX == 22 && roader->is_building == 0, "the constructor did not end at the path's end");
	});
	ShotStep(script, "vehicles/clicks_sites_finished");

	// The finished sites: the builders drive off, the mine stands on its square, the rubble
	// is gone into the bulldozer's cargo.
	ClickVehicleStep(script, big);
	ClickFieldStep(script, 21, 19);
	script.WaitUntil([&] { return map.fields[19 * size + 19].top_building != nullptr && !engine.HasActiveMoveJobs(); });
	CheckStep(script, [&] {
		const Building* const mine = map.fields[19 * size + 19].top_building;
		findings.Check(mine && mine->typ == &gBuildingTypes[size_t(mine_type)] && mine->owner == scene.red, "no mine on the square");
		findings.Check(mine && map.fields[20 * size + 20].top_building == mine, "the mine does not cover its square");
		findings.Check(map.resources[19 * size + 19].type == RESOURCE_METAL, "the mine does not stand on metal");
	});
	ClickVehicleStep(script, dozer);
	ClickFieldStep(script, 22, 18);
	script.WaitUntil([&] { return dozer->posY == 18 && !engine.HasActiveMoveJobs(); });
	CheckStep(script, [&] {
		const Building* const left = map.fields[19 * size + 22].base_building;
		findings.Check(left == nullptr || left->owner != nullptr, "the rubble is still there");
		findings.Check(dozer->data.cargo == std::min(9, dozer->data.max_cargo), "the bulldozer did not take the rubble's metal");
	});
	ShotStep(script, "vehicles/clicks_mine_built");
	PlayScript(script, scene, findings);
}

/// The carriers' scene: a transporter loads and puts out, a truck gives metal to a store.
void PlayCarriersScene(InputScript& script, SceneGame& scene, SceneFindings& findings) {
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int size = map.size;
	const int carrier_type = FirstVehicleTypeWhere(
		[](const UnitData& d) { return d.store_kind == 4 && d.movement_kind == MOVEMENT_GROUND; });
	const int tank_type = FirstVehicleTypeWhere(
		[](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int truck_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.store_kind == 1 && d.movement_kind == MOVEMENT_GROUND; });
	const int store_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.Capacity_Metal > 0 && !d.is_big; });
	findings.Check(carrier_type >= 0 && tank_type >= 0 && truck_type >= 0 && store_type >= 0,
		"the tree lacks a transporter, a tank, a truck or a metal store");
	if (findings.count) return;

	Vehicle* const carrier = engine.AddVehicle(20, 20, &gVehicleTypes[size_t(carrier_type)], scene.red, true, false);
	Vehicle* const first = engine.AddVehicle(21, 20, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	Vehicle* const second = engine.AddVehicle(20, 21, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	Vehicle* const truck = engine.AddVehicle(22, 23, &gVehicleTypes[size_t(truck_type)], scene.red, true, false);
	Building* const store = engine.AddBuilding(23, 23, &gBuildingTypes[size_t(store_type)], scene.red, true);
	findings.Check(store && store->sub_base, "the store has no sub-base");
	if (findings.count) return;
	truck->data.cargo = 30;
	Base::AddMetal(store->sub_base, 10 - store->sub_base->metal);
	const int store_before = store->sub_base->metal;
	game.hud->CentreOnField(21, 21);

	// Load, then a click on each tank.
	OrderByMenuStep(script, carrier, CmdLoad, findings, true);
	ClickFieldStep(script, 21, 20);
	ClickFieldStep(script, 20, 21);
	CheckStep(script, [&] {
		findings.Check(first->loaded && second->loaded && carrier->data.cargo == 2, "the transporter did not load both tanks");
		findings.Check(map.fields[20 * size + 21].vehicle == nullptr && map.fields[21 * size + 20].vehicle == nullptr,
			"a loaded tank still stands on its field");
	});
	// Activate opens the storage dialog; the second tank's Activate, then a free field.
	OrderByMenuStep(script, carrier, CmdActivate, findings, false);
	ShotStep(script, "vehicles/clicks_storage_dialog");
	ClickPointStep(script, 172 - 9 + 38, 9 + 182 + 11);
	CheckStep(script, [&] {
		findings.Check(carrier->activating_vehicle == 1 && carrier->vehicle_to_activate == 1, "Activate did not choose the second tank");
	});
	ShotStep(script, "vehicles/clicks_exit_points");
	ClickFieldStep(script, 19, 19);
	CheckStep(script, [&] {
		findings.Check(map.fields[19 * size + 19].vehicle == second && !second->loaded, "the chosen tank did not leave onto 19, 19");
		findings.Check(second->data.shots == 0, "the tank put out may still fire this turn");
		findings.Check(carrier->data.cargo == 1 && first->loaded, "the transporter does not carry the other tank");
	});

	// Transfer: a click on the store opens the dialog with all 30 to the store; the left
	// arrow takes two back, Done moves 28.
	OrderByMenuStep(script, truck, CmdTransfer, findings, true);
	ClickFieldStep(script, 23, 23);
	ShotStep(script, "vehicles/clicks_transfer_dialog");
	ClickPointStep(script, 190, 255);
	ClickPointStep(script, 190, 255);
	ShotStep(script, "vehicles/clicks_transfer_two_back");
	ClickPointStep(script, 368, 294);
	CheckStep(script, [&] {
		findings.Check(truck->data.cargo == 2, "the truck kept " + std::to_string(truck->data.cargo) + " metal, not 2");
		findings.Check(store->sub_base->metal == store_before + 28, "the store holds " + std::to_string(store->sub_base->metal));
		findings.Check(truck->transfer == 0, "the transfer mode stayed on");
	});
	PlayScript(script, scene, findings);
}

/// The services' scene: reload, repair, mines, a sentry, the infiltrator.
void PlayServicesScene(InputScript& script, SceneGame& scene, SceneFindings& findings) {
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int size = map.size;
	const auto type_of = [](int index) { return &gVehicleTypes[size_t(index)]; };
	const int supply_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_reload && d.store_kind == 1; });
	const int repair_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_repair && d.store_kind == 1; });
	const int layer_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.can_lay_mines && d.movement_kind == MOVEMENT_GROUND; });
	const int tank_type = FirstVehicleTypeWhere(
		[](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int commando_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.is_commando != 0; });
	findings.Check(supply_type >= 0 && repair_type >= 0 && layer_type >= 0 && tank_type >= 0 && commando_type >= 0,
		"the tree lacks a supply truck, a repair truck, a mine layer, a tank or an infiltrator");
	if (findings.count) return;

	// Reload and repair: the entry, then a click on the tank.
	Vehicle* const supply = engine.AddVehicle(19, 19, type_of(supply_type), scene.red, true, false);
	Vehicle* const repair = engine.AddVehicle(19, 21, type_of(repair_type), scene.red, true, false);
	Vehicle* const tank = engine.AddVehicle(20, 20, type_of(tank_type), scene.red, true, false);
	supply->data.cargo = 10;
	repair->data.cargo = 10;
	tank->data.ammo = 1;
	tank->data.hit_points = 1;
	// The mine layer on 19, 23 with a full load; the enemy's tank waits two fields below.
	Vehicle* const layer = engine.AddVehicle(19, 23, type_of(layer_type), scene.red, true, false);
	layer->data.cargo = layer->data.max_cargo;
	// The infiltrator beside an enemy tank.
	Vehicle* const commando = engine.AddVehicle(23, 19, type_of(commando_type), scene.red, true, false);
	Vehicle* const prey = engine.AddVehicle(24, 19, type_of(tank_type), scene.blue, true, false);
	commando->commando_rank = 4;
	commando->data.shots = 40;
	// The own sentry-to-be, with an enemy tank out of its reach.
	Vehicle* const sentry = engine.AddVehicle(23, 22, type_of(tank_type), scene.red, true, false);
	sentry->wachpost = 0;
	sentry->UpdateSentryLists();
	game.hud->CentreOnField(21, 21);
	scene.red->DoScan();

	OrderByMenuStep(script, supply, CmdReload, findings, true);
	ClickFieldStep(script, 20, 20);
	CheckStep(script, [&] {
		findings.Check(tank->data.ammo == tank->data.max_ammo && supply->data.cargo == 8, "the supply truck did not reload the tank for 2 metal");
	});
	OrderByMenuStep(script, repair, CmdRepair, findings, true);
	ClickFieldStep(script, 20, 20);
	CheckStep(script, [&] {
		findings.Check(tank->data.hit_points == tank->data.max_hit_points && repair->data.cargo == 8,
			"the repair truck did not repair the tank for 2 metal");
	});

	// Lay mines, then drive east two fields: a mine on the field left and the one reached.
	OrderByMenuStep(script, layer, CmdLayMines, findings, true);
	CheckStep(script, [&] { findings.Check(layer->lay_mines == 1, "Lay mines did not start laying"); });
	ClickFieldStep(script, 21, 23);
	script.WaitUntil([&] { return layer->posX == 21 && !engine.HasActiveMoveJobs(); });
	auto laid_count = std::make_shared<int>(0);
	CheckStep(script, [&, laid_count] {
		for (int x = 19; x <= 21; x++) {
			const Building* const mine = map.fields[23 * size + x].base_building;
			*laid_count += mine && mine->data.is_explosive_mine && mine->owner == scene.red;
		}
		findings.Check(*laid_count >= 2, "the layer laid " + std::to_string(*laid_count) + " mines on its way");
		findings.Check(layer->data.cargo == layer->data.max_cargo - *laid_count, "the layer's cargo does not count the mines laid");
	});
	// Clear mines where it stands: the mine under it is taken up, those behind it stay.
	OrderByMenuStep(script, layer, CmdClearMines, findings, false);
	CheckStep(script, [&, laid_count] {
		findings.Check(layer->clear_mines == 1 && layer->lay_mines == 0, "Clear mines did not start clearing");
		const Building* const under = map.fields[23 * size + 21].base_building;
		findings.Check(under == nullptr || !under->data.is_explosive_mine, "the mine under the layer is still there");
		const Building* const behind = map.fields[23 * size + 20].base_building;
		findings.Check(behind && behind->data.is_explosive_mine, "the mine behind the layer went too");
		findings.Check(layer->data.cargo == layer->data.max_cargo - *laid_count + 1, "the layer did not take the mine back into its cargo");
	});
	ShotStep(script, "vehicles/clicks_mines");

	// An enemy tank drives onto the mine at 20, 23.
	Vehicle* striker = nullptr;
	int striker_hits = 0;
	CheckStep(script, [&] {
		striker = engine.AddVehicle(20, 25, type_of(tank_type), scene.blue, true, false);
		striker_hits = striker->data.hit_points;
		engine.AddMoveJob(25 * size + 20, 23 * size + 20, false, false, false);
	});
	script.WaitUntil([&] { return !engine.HasActiveMoveJobs(); });
	CheckStep(script, [&] {
		bool struck = true;
		for (const Vehicle* v = scene.blue->vehicles; v; v = v->next) {
			if (v == striker) struck = striker->data.hit_points < striker_hits;
		}
		findings.Check(struck, "the enemy tank drove onto the mine unharmed");
	});
	// The sentry from its menu; then an enemy tank drives into its reach.
	OrderByMenuStep(script, sentry, CmdSentry, findings, true);
	CheckStep(script, [&] {
		bool listed = false;
		for (int i = 0; i < scene.red->sentries_ground->count; i++) listed = listed || scene.red->sentries_ground->Get(i)->vehicle == sentry;
		findings.Check(sentry->wachpost == 1 && listed, "Sentry did not put the tank on guard");
	});
	Vehicle* intruder = nullptr;
	CheckStep(script, [&] {
		const int reach = sentry->data.range;
		const int from_x = std::min(size - 1, 23 + reach + 4);
		intruder = engine.AddVehicle(from_x, 22, type_of(tank_type), scene.blue, true, false);
		engine.AddMoveJob(22 * size + from_x, 22 * size + 24, false, false, false);
	});
	script.WaitUntil([&] { return engine.attack_jobs->count > 0 || !engine.HasActiveMoveJobs(); });
	CheckStep(script, [&] {
		findings.Check(engine.attack_jobs->count > 0, "the sentry did not fire at the tank driving into its reach");
		findings.Check(intruder->posX > 24, "the tank drove on to its destination under fire");
	});
	script.WaitUntil([&] { return engine.attack_jobs->count == 0; });

	// The infiltrator: Disable at rank 4 always holds; Steal then takes the disabled tank
	// (tried again while the chance fails).
	OrderByMenuStep(script, commando, CmdDisable, findings, true);
	ShotStep(script, "vehicles/clicks_disable_cursor");
	ClickFieldStep(script, 24, 19);
	CheckStep(script, [&] {
		findings.Check(prey->disabled == 4 && commando->commando_rank == 5, "the rank 4 disable did not hold the tank for 4 rounds");
	});
	// The tries after a success click on the own tank to no effect: what they find is not
	// counted.
	SceneFindings retries("services scene, stealing");
	retries.quiet = true;
	for (int attempt = 0; attempt < 12; attempt++) {
		OrderByMenuStep(script, commando, CmdSteal, attempt == 0 ? findings : retries, attempt > 0);
		ClickFieldStep(script, 24, 19);
	}
	CheckStep(script, [&] {
		findings.Check(prey->owner == scene.red, "the infiltrator never stole the disabled tank");
		bool in_red = false;
		for (const Vehicle* v = scene.red->vehicles; v; v = v->next) in_red = in_red || v == prey;
		findings.Check(in_red, "the stolen tank is not in the thief's list");
	});
	PlayScript(script, scene, findings);
}

using VehicleClickOrdersSceneTest = FolderTest;

TEST_F(VehicleClickOrdersSceneTest, BuildersPutAMineOnMetalAtTwiceTheSpeedARoadPathAndClearRubbleOverTheRounds) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin([] { return PlayOnGameScreen("builders scene", PlayBuildersScene); }, 240));
}

TEST_F(VehicleClickOrdersSceneTest, ATransporterLoadsTwoTanksAndPutsOneOutAndATruckGivesMetalToAStore) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin([] { return PlayOnGameScreen("carriers scene", PlayCarriersScene); }, 240));
}

TEST_F(VehicleClickOrdersSceneTest, SuppliesMinesASentryAndTheInfiltratorAnswerTheirMenuEntries) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin([] { return PlayOnGameScreen("services scene", PlayServicesScene); }, 240));
}

}  // namespace
