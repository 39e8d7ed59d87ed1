// The transfer and storage dialogs and the vehicles' services on the generated data tree,
// played by a script: a supply truck gives metal to a metal silo; a transporter loads two
// tanks, one is chosen in the storage dialog and put out by a click on a free field; a
// selected unit destroyed by the engine while either dialog is open ends the dialog without
// touching it; supply and repair by clicks, mines laid, struck and cleared, a sentry's
// reaction fire and the infiltrator's work. It runs in a child process (the tree fills the
// program's tables); screenshots land in screens/.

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
#include "world/move_job.h"
#include "world/player.h"

namespace {

/// What the child found wrong; each line is printed and counted.
struct Findings {
	int count = 0;
	void Check(bool ok, const std::string& what) {
		if (ok) return;
		std::cerr << "dialog scene: " << what << std::endl;
		count++;
	}
};

/// The first vehicle type whose values pass the test, -1 when none does.
template <typename Test>
int FirstVehicleType(Test test) {
	for (int i = 0; i < gVehicleTypeCount; i++) {
		if (test(gVehicleTypes[size_t(i)].data)) return i;
	}
	return -1;
}

/// The first building type that stores metal for its sub-base, -1 when none does.
int MetalStoreType() {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		const UnitData& data = gBuildingTypes[size_t(i)].data;
		if (data.Capacity_Metal > 0 && !data.is_big) return i;
	}
	return -1;
}

/// The screen point of a field's centre at the HUD's zoom and offsets.
void FieldToScreen(const Hud& hud, int fx, int fy, int& sx, int& sy) {
	const double scale = 64.0 / hud.zoom;
	sx = kMapWindowLeft + int(fx * hud.zoom - hud.offset_x / scale) + hud.zoom / 2;
	sy = kMapWindowTop + int(fy * hud.zoom - hud.offset_y / scale) + hud.zoom / 2;
}

/// Makes the vehicle the selected one, as a click on it would.
void SelectVehicle(Game& game, Vehicle* vehicle) {
	game.selected_vehicle = vehicle;
	vehicle->Select();
}

/// The scene in the child.
int PlayScene() {
	Findings findings;
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(20000);
	script.on_exhausted = [](const std::string& message) { std::cerr << "dialog scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const int truck_type = FirstVehicleType([](const UnitData& d) { return d.store_kind == 1 && d.movement_kind == MOVEMENT_GROUND; });
	const int carrier_type = FirstVehicleType([](const UnitData& d) { return d.store_kind == 4 && d.movement_kind != MOVEMENT_AIR && d.movement_kind != MOVEMENT_SEA; });
	const int tank_type = FirstVehicleType([](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int store_type = MetalStoreType();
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

/// Steps the engine on 50 ms ticks until no move job runs (at most limit ticks).
void RunMoves(Engine& engine, int limit = 3000) {
	for (int tick = 0; tick < limit && engine.HasActiveMoveJobs(); tick++) {
		gTimer50ms = true;
		gTimer100ms = true;
		engine.Run();
		gTimer50ms = false;
		gTimer100ms = false;
	}
}

/// A click with the cursor the mode shows, on the field, through the game's input pass.
void ClickWithCursor(Game& game, InputScript& script, int cursor, int fx, int fy) {
	int sx = 0, sy = 0;
	FieldToScreen(*game.hud, fx, fy, sx, sy);
	script.Move(sx, sy).Hold(2);
	while (!script.Finished()) game.HandleInput();
	gMouse->SetCursor(cursor);  // as the pass over the field chose it for the mode
	script.Press().Hold(1).Release().Hold(1);
	while (!script.Finished()) game.HandleInput();
}

/// The services scene: a supply truck reloads and repairs, a mine layer lays a mine an
/// enemy tank then drives onto, and clears another; an infiltrator disables a tank and
/// then steals it; a sentry fires at a tank that drives into its reach.
int PlayServicesScene() {
	Findings findings;
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(40000);
	script.on_exhausted = [](const std::string& message) { std::cerr << "services scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	const auto type_of = [](int index) { return &gVehicleTypes[size_t(index)]; };
	const int supply_type = FirstVehicleType([](const UnitData& d) { return d.can_reload && d.store_kind == 1; });
	const int repair_type = FirstVehicleType([](const UnitData& d) { return d.can_repair && d.store_kind == 1; });
	const int layer_type = FirstVehicleType([](const UnitData& d) { return d.can_lay_mines && d.movement_kind == MOVEMENT_GROUND; });
	const int tank_type = FirstVehicleType([](const UnitData& d) { return d.attack_kind == 1 && d.movement_kind == MOVEMENT_GROUND && !d.is_walker; });
	const int commando_type = FirstVehicleType([](const UnitData& d) { return d.is_commando != 0; });
	findings.Check(supply_type >= 0 && repair_type >= 0 && layer_type >= 0 && tank_type >= 0 && commando_type >= 0,
		"the tree lacks a supply truck, a repair truck, a mine layer, a tank or an infiltrator");
	if (findings.count) return findings.count;

	// Reload and repair by clicks.
	Vehicle* const supply = engine.AddVehicle(20, 20, type_of(supply_type), scene.red, true, false);
	Vehicle* const repair = engine.AddVehicle(20, 22, type_of(repair_type), scene.red, true, false);
	Vehicle* const tank = engine.AddVehicle(21, 21, type_of(tank_type), scene.red, true, false);
	supply->data.cargo = 10;
	repair->data.cargo = 10;
	tank->data.ammo = 1;
	tank->data.hit_points = 1;
	SelectVehicle(game, supply);
	supply->Center();
	supply->muni_active = 1;
	ClickWithCursor(game, script, CURSOR_MUNI, 21, 21);
	findings.Check(tank->data.ammo == tank->data.max_ammo && supply->data.cargo == 8, "the supply truck did not reload the tank for 2 metal");
	supply->Deselect();
	SelectVehicle(game, repair);
	repair->repair_active = 1;
	ClickWithCursor(game, script, CURSOR_REPAIR, 21, 21);
	findings.Check(tank->data.hit_points == tank->data.max_hit_points && repair->data.cargo == 8, "the repair truck did not repair the tank for 2 metal");
	repair->Deselect();
	game.selected_vehicle = nullptr;

	// A mine layer drives east laying mines, an enemy tank then drives onto one.
	Vehicle* const layer = engine.AddVehicle(24, 26, type_of(layer_type), scene.red, true, false);
	layer->data.cargo = layer->data.max_cargo;
	layer->lay_mines = 1;
	engine.AddMoveJob(26 * 64 + 24, 26 * 64 + 27, false, false, false);
	RunMoves(engine);
	const Building* const laid = map.fields[26 * 64 + 25].base_building;
	findings.Check(laid && laid->data.is_explosive_mine && laid->owner == scene.red, "no mine on the first field the layer drove over");
	const int mines_laid = layer->data.max_cargo - layer->data.cargo;
	findings.Check(mines_laid >= 2, "the layer laid " + std::to_string(mines_laid) + " mines");
	// Clearing: back west over its own mines.
	layer->lay_mines = 0;
	layer->clear_mines = 1;
	const int cargo_before_clearing = layer->data.cargo;
	engine.AddMoveJob(26 * 64 + 27, 26 * 64 + 26, false, false, false);
	RunMoves(engine);
	findings.Check(layer->data.cargo == cargo_before_clearing + 1, "the layer did not take up the mine it drove onto");
	findings.Check(map.fields[26 * 64 + 26].base_building == nullptr || !map.fields[26 * 64 + 26].base_building->data.is_explosive_mine, "the cleared mine is still there");
	layer->clear_mines = 0;
	Vehicle* const striker = engine.AddVehicle(25, 28, type_of(tank_type), scene.blue, true, false);
	const int striker_hits = striker->data.hit_points;
	engine.AddMoveJob(28 * 64 + 25, 26 * 64 + 25, false, false, false);
	RunMoves(engine);
	// The mine went off under it: the tank is damaged or gone.
	bool struck = true;
	for (const Vehicle* v = scene.blue->vehicles; v; v = v->next) {
		if (v == striker) struck = striker->data.hit_points < striker_hits;
	}
	findings.Check(struck, "the enemy tank drove onto the mine unharmed");

	// A sentry fires at a tank that drives into its reach; the tank stops there.
	Vehicle* const sentry = engine.AddVehicle(40, 30, type_of(tank_type), scene.blue, true, false);
	sentry->wachpost = 1;
	sentry->UpdateSentryLists();
	scene.blue->DoScan();
	Vehicle* const intruder = engine.AddVehicle(34, 30, type_of(tank_type), scene.red, true, false);
	engine.AddMoveJob(30 * 64 + 34, 30 * 64 + 38, false, false, false);
	bool fired = engine.attack_jobs->count > 0;
	for (int tick = 0; tick < 3000 && !fired && engine.HasActiveMoveJobs(); tick++) {
		gTimer50ms = true;
		gTimer100ms = true;
		engine.Run();
		gTimer50ms = false;
		gTimer100ms = false;
		fired = engine.attack_jobs->count > 0;
	}
	findings.Check(fired, "the sentry did not fire at the tank driving into its reach");
	findings.Check(intruder->posX < 38, "the tank drove on to its destination under fire");

	// An infiltrator disables an enemy tank, then steals it.
	Vehicle* const commando = engine.AddVehicle(10, 40, type_of(commando_type), scene.red, true, false);
	Vehicle* const prey = engine.AddVehicle(11, 40, type_of(tank_type), scene.blue, true, false);
	commando->commando_rank = 4;
	commando->data.shots = 40;
	SelectVehicle(game, commando);
	commando->Center();
	commando->disable_active = 1;
	ClickWithCursor(game, script, CURSOR_DISABLE, 11, 40);
	findings.Check(prey->disabled == 4 && commando->commando_rank == 5, "the rank 4 disable did not hold the tank for 4 rounds");
	for (int attempt = 0; attempt < 30 && prey->owner != scene.red; attempt++) {
		commando->steal_active = 1;
		ClickWithCursor(game, script, CURSOR_STEAL, 11, 40);
	}
	findings.Check(prey->owner == scene.red, "the infiltrator never stole the disabled tank");
	bool in_red = false;
	for (const Vehicle* v = scene.red->vehicles; v; v = v->next) in_red = in_red || v == prey;
	findings.Check(in_red, "the stolen tank is not in the thief's list");

	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using VehicleDialogsSceneTest = FolderTest;

TEST_F(VehicleDialogsSceneTest, TransferAndStorageDialogsMoveMetalAndPutOutATankAndEndWhenTheUnitIsDestroyed) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

TEST_F(VehicleDialogsSceneTest, SupplyMinesSentryAndInfiltratorAnswerOnTheMap) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayServicesScene, 120));
}

}  // namespace
