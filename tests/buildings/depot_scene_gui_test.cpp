// Depots and store buildings on the generated data tree, played through the game's input
// passes and the building's command menu by a script: a depot loads a damaged, outdated tank,
// its storage dialog repairs, reloads and upgrades it for 2 metal each and Done leaves, Active
// and a click put it out onto a free field; an oil tank gives oil to another by its transfer
// dialog (Done, then Cancel), and a metal silo gives metal to a truck. It runs in a child
// process (the tree fills the program's tables); screenshots land in screens/storage/.

#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/input_script.h"
#include "core/settings.h"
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
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

extern std::atomic<int32_t> gTimerCounter;

namespace {


// The command menu's pictures of the entries the scene uses.
constexpr int kTransferEntry = 42;
constexpr int kActivateEntry = 462;
constexpr int kLoadEntry = 420;

/// The first small or big building type whose values pass the test, -1 when none does.
template <typename Test>
int FirstBuildingType(Test test) {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		if (test(gBuildingTypes[size_t(i)].data)) return i;
	}
	return -1;
}
template <typename Test>
int FirstVehicleType(Test test) {
	for (int i = 0; i < gVehicleTypeCount; i++) {
		if (test(gVehicleTypes[size_t(i)].data)) return i;
	}
	return -1;
}

/// The game screen as its next pass draws it, with the exit markers when the building
/// waits for a field.
void DrawGameScreen(Game& game, Building& building, const VehicleType* leaving) {
	game.DrawMap(false);
	if (gGraphics.hud) SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	game.DrawUnitPanel();
	building.ShowDetails();
	if (leaving) building.DrawExitPoints(leaving);
}

int PlayScene() {
	SceneFindings findings("storage scene");
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	script.on_exhausted = [](const std::string& message) { std::cerr << "storage scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	Player& red = *scene.red;
	const int depot_type = FirstBuildingType([](const UnitData& d) { return d.store_kind == 4 && !d.needs_water && d.is_big; });
	const int silo_type = FirstBuildingType([](const UnitData& d) { return d.store_kind == 1 && !d.is_big; });
	const int oil_type = FirstBuildingType([](const UnitData& d) { return d.store_kind == 2 && !d.is_big; });
	const int tank_type = FirstVehicleType([](const UnitData& d) {
		return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker && d.max_ammo > 2;
	});
	const int truck_type = FirstVehicleType([](const UnitData& d) { return d.store_kind == 1 && d.movement_kind == MOVEMENT_GROUND; });
	findings.Check(depot_type >= 0 && silo_type >= 0 && oil_type >= 0 && tank_type >= 0 && truck_type >= 0,
		"the tree lacks a depot, a metal silo, an oil tank, a tank or a truck");
	if (findings.count) return findings.count;
	ScenePlayer player{game, script};
	if (gMouse) gMouse->Show();

	// A depot at 20, 20 with a metal silo beside it holding 10 metal; a damaged tank low on
	// ammunition whose type the owner has improved since.
	Building* const depot = engine.AddBuilding(20, 20, &gBuildingTypes[size_t(depot_type)], &red, true);
	Building* const silo = engine.AddBuilding(22, 20, &gBuildingTypes[size_t(silo_type)], &red, true);
	findings.Check(depot->sub_base && depot->sub_base == silo->sub_base, "the depot and the silo share no sub-base");
	if (findings.count) return findings.count;
	Base::AddMetal(depot->sub_base, 10 - depot->sub_base->metal);
	Vehicle* const tank = engine.AddVehicle(19, 21, &gVehicleTypes[size_t(tank_type)], &red, true, false);
	tank->data.hit_points = 1;
	tank->data.ammo = 1;
	UnitData& improved = red.vehicle_data[tank_type];
	improved.version = tank->data.version + 1;
	improved.armor += 3;
	red.DoScan();
	game.hud->CentreOnField(21, 21);
	game.selected_building = depot;
	depot->Select();

	// Load: the menu's entry, then a click on the tank.
	findings.Check(player.ChooseEntry(*depot, kLoadEntry, nullptr), "the depot's menu offers no load entry");
	findings.Check(depot->load_active, "the load entry did not switch the load mode on");
	player.ClickField(19, 21);
	findings.Check(tank->loaded && depot->data.cargo == 1 && map.fields[21 * 64 + 19].vehicle == nullptr,
		"the depot did not take the tank in");

	// The storage dialog: repair, reload and upgrade the tank, 2 metal each, then Done.
	const int ox = gSettings.screen_width / 2 - 320;
	const int oy = gSettings.screen_height / 2 - 240;
	const int metal_before = depot->sub_base->metal;
	const bool opened = player.ChooseEntry(*depot, kActivateEntry, [&] {
		script.Hold(3).WaitUntil([] { return SaveScreenshot(gBuffer, "storage/depot_dialog") || true; });
		script.Move(ox + 17 - 9 + 75 + 30, oy + 9 + 182 + 10).Hold(2).Press().Hold(2).Release().Hold(2);  // Repair
		script.Move(ox + 17 - 9 + 30, oy + 9 + 182 + 25 + 10).Hold(2).Press().Hold(2).Release().Hold(2);  // Reload
		script.Move(ox + 17 - 9 + 75 + 30, oy + 9 + 182 + 25 + 10).Hold(2).Press().Hold(2).Release().Hold(2);  // Upgrade
		script.Hold(2).WaitUntil([] { return SaveScreenshot(gBuffer, "storage/depot_dialog_served") || true; });
		script.Move(ox + 518 + 30, oy + 371 + 10).Hold(2).Press().Hold(2).Release();  // Done
	});
	findings.Check(opened, "the depot's menu offers no storage entry");
	findings.Check(tank->data.hit_points == tank->data.max_hit_points, "the depot did not repair the tank");
	findings.Check(tank->data.ammo == tank->data.max_ammo, "the depot did not reload the tank");
	findings.Check(tank->data.version == improved.version && tank->data.armor == improved.armor, "the depot did not upgrade the tank");
	findings.Check(depot->sub_base->metal == metal_before - 6,
		"the services cost " + std::to_string(metal_before - depot->sub_base->metal) + " metal, not 6");
	findings.Check(tank->loaded && !depot->activating_vehicle, "Done put the tank out");

	// Active, then a click on a free field beside the depot.
	player.ChooseEntry(*depot, kActivateEntry, [&] {
		script.Hold(3).Move(ox + 17 - 9 + 30, oy + 9 + 182 + 10).Hold(2).Press().Hold(2).Release().Hold(2);
	});
	findings.Check(depot->activating_vehicle && depot->vehicle_to_activate == 0, "Active did not choose the tank");
	DrawGameScreen(game, *depot, tank->typ);
	SaveScreenshot(gBuffer, "storage/depot_exit_markers");
	player.PointAt(22, 20);
	findings.Check(gMouse->cursor != CursorPicture(CURSOR_ACTIVATE), "the silo's field offers itself as an exit");
	player.ClickField(22, 22);
	findings.Check(map.fields[22 * 64 + 22].vehicle == tank && !tank->loaded && depot->data.cargo == 0,
		"the tank did not come out onto the free field 22, 22");
	findings.Check(!depot->activating_vehicle, "the depot still waits for a field");

	// Two oil tanks: 30 oil go from the first to the second, two taken back by the arrow.
	depot->Deselect();
	game.selected_building = nullptr;
	Building* const first = engine.AddBuilding(30, 20, &gBuildingTypes[size_t(oil_type)], &red, true);
	Building* const second = engine.AddBuilding(31, 20, &gBuildingTypes[size_t(oil_type)], &red, true);
	findings.Check(first->sub_base == second->sub_base, "the oil tanks share no sub-base");
	Base::AddOil(first->sub_base, 30 - first->sub_base->oil);
	const int first_oil = first->data.cargo;
	const int second_oil = second->data.cargo;
	red.DoScan();
	game.hud->CentreOnField(30, 21);
	player.ClickField(30, 20);
	findings.Check(game.selected_building == first, "a click did not select the oil tank");
	findings.Check(player.ChooseEntry(*first, kTransferEntry, nullptr), "the oil tank's menu offers no transfer");
	player.PointAt(31, 20);
	findings.Check(gMouse->cursor == CursorPicture(CURSOR_TRANSFER), "the second tank shows no transfer cursor");
	script.Press().Hold(2).Release().Hold(3);
	script.WaitUntil([] { return SaveScreenshot(gBuffer, "storage/transfer_dialog") || true; });
	script.Move(190, 255).Hold(1).Press().Hold(1).Release().Hold(1).Press().Hold(1).Release().Hold(2);
	script.WaitUntil([] { return SaveScreenshot(gBuffer, "storage/transfer_dialog_two_back") || true; });
	script.Move(368, 294).Hold(1).Press().Hold(1).Release();
	RunScenePasses(game, script);
	const int moved = second->data.cargo - second_oil;
	findings.Check(moved > 0 && first->data.cargo == first_oil - moved, "the oil did not move from the first tank to the second");
	findings.Check(first->sub_base->oil == 30, "the sub-base's oil changed");
	findings.Check(!first->transfer, "the transfer mode stayed on");
	// Cancel moves nothing.
	player.ChooseEntry(*first, kTransferEntry, nullptr);
	player.PointAt(31, 20);
	script.Press().Hold(2).Release().Hold(3).Move(280, 293).Hold(1).Press().Hold(1).Release();
	RunScenePasses(game, script);
	findings.Check(second->data.cargo == second_oil + moved, "Cancel moved oil");

	// The metal silo gives its sub-base's metal to a truck beside it.
	first->Deselect();
	game.selected_building = nullptr;
	Vehicle* const truck = engine.AddVehicle(23, 21, &gVehicleTypes[size_t(truck_type)], &red, true, false);
	truck->data.cargo = 0;
	const int metal = silo->sub_base->metal;
	red.DoScan();
	game.hud->CentreOnField(22, 21);
	player.ClickField(22, 20);
	findings.Check(game.selected_building == silo, "a click did not select the silo");
	player.ChooseEntry(*silo, kTransferEntry, nullptr);
	player.PointAt(23, 21);
	script.Press().Hold(2).Release().Hold(3);
	script.WaitUntil([] { return SaveScreenshot(gBuffer, "storage/transfer_to_truck") || true; });
	script.Move(368, 294).Hold(1).Press().Hold(1).Release();
	RunScenePasses(game, script);
	findings.Check(truck->data.cargo == metal && silo->sub_base->metal == 0,
		"the truck got " + std::to_string(truck->data.cargo) + " of the sub-base's " + std::to_string(metal) + " metal");

	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using DepotSceneTest = FolderTest;

TEST_F(DepotSceneTest, ADepotLoadsServesAndPutsOutATankAndStoresHandOverOilAndMetalFromTheirMenus) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

}  // namespace
