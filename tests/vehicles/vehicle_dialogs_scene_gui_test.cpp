// The transfer and storage dialogs and the vehicles' services on the generated data tree,
// played by a script: a supply truck gives metal to a metal silo; a transporter loads two
// tanks, one is chosen in the storage dialog and put out by a click on a free field; a
// selected unit destroyed by the engine while either dialog is open ends the dialog without
// touching it. It runs in a child process (the tree fills the program's tables);
// screenshots land in screens/.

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
#include "tests/game/scene_clicks.h"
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

namespace {

/// Makes the vehicle the selected one, as a click on it would.
void SelectVehicle(Game& game, Vehicle* vehicle) {
	game.selected_vehicle = vehicle;
	vehicle->Select();
}

/// The scene in the child.
int PlayScene() {
	SceneFindings findings("dialog scene");
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(20000);
	script.on_exhausted = [](const std::string& message) { std::cerr << "dialog scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int truck_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.store_kind == 1 && d.movement_kind == MOVEMENT_GROUND; });
	const int carrier_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.store_kind == 4 && d.movement_kind != MOVEMENT_AIR && d.movement_kind != MOVEMENT_SEA; });
	const int tank_type = FirstVehicleTypeWhere([](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int store_type = FirstBuildingTypeWhere([](const UnitData& d) { return d.Capacity_Metal > 0 && !d.is_big; });
	findings.Check(truck_type >= 0 && carrier_type >= 0 && tank_type >= 0 && store_type >= 0, "the tree lacks a truck, a transporter, a tank or a metal store");
	if (findings.count) return findings.count;

	// The truck with 30 metal beside a metal silo holding 10: the dialog opens with all 30
	// to the silo, the left arrow takes two back, Done moves 28.
	Vehicle* const truck = engine.AddVehicle(20, 20, &gVehicleTypes[size_t(truck_type)], scene.red, true, false);
	truck->data.cargo = 30;
	Building* const silo = engine.AddBuilding(21, 20, &gBuildingTypes[size_t(store_type)], scene.red, true);
	findings.Check(silo && silo->sub_base, "the silo has no sub-base");
	if (findings.count) return findings.count;
	Base::AddMetal(silo->sub_base, 10 - silo->sub_base->metal);
	const int silo_before = silo->sub_base->metal;
	SelectVehicle(game, truck);
	truck->transfer = 1;
	findings.Check(truck->CanTransferTo(&map.fields[20 * 64 + 21]), "the truck may not give metal to the silo");
	script.Move(320, 400).Hold(3).WaitUntil([] { return SaveScreenshot(gBuffer, "vehicles/transfer_dialog") || true; });
	script.Click(190, 255).Hold(2).Click(190, 255).Hold(2);
	script.WaitUntil([] { return SaveScreenshot(gBuffer, "vehicles/transfer_dialog_two_back") || true; });
	script.Click(368, 294);
	truck->ShowTransfer(&map.fields[20 * 64 + 21]);
	findings.Check(script.Finished(), "the transfer dialog ended before its script");
	findings.Check(truck->data.cargo == 2, "the truck kept " + std::to_string(truck->data.cargo) + " metal, not 2");
	findings.Check(silo->sub_base->metal == silo_before + 28, "the silo holds " + std::to_string(silo->sub_base->metal));
	findings.Check(truck->transfer == 0, "the transfer mode stayed on");

	// Cancel changes nothing.
	truck->transfer = 1;
	script.Move(320, 400).Hold(3).Click(280, 293);
	truck->ShowTransfer(&map.fields[20 * 64 + 21]);
	findings.Check(script.Finished() && truck->data.cargo == 2, "Cancel moved metal");

	// The truck is destroyed while the dialog is open: the dialog ends and touches nothing.
	truck->transfer = 1;
	script.Move(320, 400).Hold(3).WaitUntil([&] {
		engine.DestroyObject(20 * 64 + 20, false);
		return true;
	});
	script.Hold(50);
	truck->ShowTransfer(&map.fields[20 * 64 + 21]);
	findings.Check(game.selected_vehicle == nullptr && map.fields[20 * 64 + 20].vehicle == nullptr, "the destroyed truck is still there");
	while (!script.Finished()) PumpEvents();

	// A transporter loads two tanks, the storage dialog picks the second, a click puts it
	// out on a free field.
	Vehicle* const carrier = engine.AddVehicle(30, 30, &gVehicleTypes[size_t(carrier_type)], scene.red, true, false);
	Vehicle* const first = engine.AddVehicle(31, 30, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	Vehicle* const second = engine.AddVehicle(30, 31, &gVehicleTypes[size_t(tank_type)], scene.red, true, false);
	carrier->StoreVehicle(30 * 64 + 31);
	carrier->StoreVehicle(31 * 64 + 30);
	findings.Check(first->loaded && second->loaded && carrier->data.cargo == 2, "the transporter did not load both tanks");
	findings.Check(map.fields[30 * 64 + 31].vehicle == nullptr, "a loaded tank still stands on its field");
	SelectVehicle(game, carrier);
	carrier->Center();
	const int ox = gSettings.screen_width / 2 - 320;
	const int oy = gSettings.screen_height / 2 - 240;
	script.Move(ox + 600, oy + 300).Hold(3).WaitUntil([] { return SaveScreenshot(gBuffer, "vehicles/storage_dialog") || true; });
	script.Move(ox + 172 - 9 + 30, oy + 9 + 182 + 10).Press().Hold(2).Release().Hold(2);
	carrier->ShowStorage();
	findings.Check(carrier->activating_vehicle == 1 && carrier->vehicle_to_activate == 1, "Activate did not choose the second tank");
	// The game screen again, as its next pass draws it: the frame, the map and the markers.
	SDL_BlitSurface(gGraphics.hud, nullptr, gBuffer, nullptr);
	game.DrawMap(false);
	carrier->DrawExitPoints(second->typ);
	SaveScreenshot(gBuffer, "vehicles/exit_markers");
	int sx = 0, sy = 0;
	FieldToScreen(*game.hud, 29, 29, sx, sy);
	script.Move(sx, sy).Hold(2);
	while (!script.Finished()) game.HandleInput();
	gMouse->SetCursor(CURSOR_ACTIVATE);  // as the pass over the field chose it
	script.Press().Hold(1).Release().Hold(1);
	while (!script.Finished()) game.HandleInput();
	findings.Check(map.fields[29 * 64 + 29].vehicle == second, "the chosen tank did not leave onto 29, 29");
	findings.Check(second->loaded == 0 && second->data.shots == 0, "the tank put out is still loaded or may still fire");
	findings.Check(carrier->data.cargo == 1 && carrier->activating_vehicle == 0, "the transporter still counts two");

	// The transporter destroyed under its storage dialog: the dialog ends; the tank it still
	// carries goes with it and out of the owner's list.
	script.Move(ox + 600, oy + 300).Hold(3).WaitUntil([&] {
		engine.DestroyObject(30 * 64 + 30, false);
		return true;
	});
	script.Hold(50);
	carrier->ShowStorage();
	findings.Check(game.selected_vehicle == nullptr, "the destroyed transporter is still selected");
	bool listed = false;
	for (const Vehicle* v = scene.red->vehicles; v; v = v->next) listed = listed || v == first;
	findings.Check(!listed, "the carried tank stayed in its owner's list");
	while (!script.Finished()) PumpEvents();

	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using VehicleDialogsSceneTest = FolderTest;

TEST_F(VehicleDialogsSceneTest, TransferAndStorageDialogsMoveMetalAndPutOutATankAndEndWhenTheUnitIsDestroyed) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

}  // namespace
