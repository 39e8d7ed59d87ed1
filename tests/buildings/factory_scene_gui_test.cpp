// A factory on the generated data tree, played through the game's input passes and the
// building's command menu by a script: its build menu is opened from the menu, a tank is
// chosen and built at x1, x2 and x4 with 2, 8 and 24 metal a round over 12, 6 and 3 rounds
// (a metal need of 2 and a cost of 24), each finished tank is put out by a click beside the
// factory, the repeated list builds the tank again, Cancel changes nothing, the tree's
// factories offer what their kind and their exits allow, and the factory destroyed under its
// open menu ends it. It runs in a child process (the tree fills the program's tables);
// screenshots land in screens/factory/.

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
#include "menus/dialog_controls.h"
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


// The command menu's picture of the build entry, and points on the build menu.
constexpr int kBuildEntry = 0;
constexpr int kBuildButton[2] = {591, 451};
constexpr int kDone[2] = {417, 462};
constexpr int kCancel[2] = {330, 462};
constexpr int kRepeat[2] = {452, 328};
constexpr int kSpeedY[3] = {355, 380, 405};
const char* const kSpeedNames[3] = {"x1", "x2", "x4"};

/// The metal need per round, the tank's cost and what follows at the three speeds.
constexpr int kNeed = 2;
constexpr int kCost = 24;
constexpr int kRates[3] = {2, 8, 24};
constexpr int kRounds[3] = {12, 6, 3};
constexpr int kCosts[3] = {24, 48, 72};

/// A click in the open menu, with passes before, between and after.
void MenuClick(InputScript& script, int x, int y) {
	script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(2);
}

/// The rounds the factory works on its first item, each the metal it took from the store
/// (topped up before every round).
std::vector<int> BuildRounds(Player& owner, Building& factory) {
	std::vector<int> spent;
	for (int round = 0; round < 20 && factory.is_working; round++) {
		Base::AddMetal(factory.sub_base, 40 - factory.sub_base->metal);
		const int before = factory.sub_base->metal;
		owner.base->EndTurn();
		spent.push_back(before - factory.sub_base->metal);
	}
	return spent;
}

/// Is the back buffer's pixel the small white font's ink.
bool TextPixel(int x, int y) {
	const Uint32* const row = static_cast<const Uint32*>(gBuffer->pixels) + y * gBuffer->pitch / 4;
	return (row[x] & 0xFFFFFF) == 0xF0D8B8;
}

int PlayScene() {
	SceneFindings findings("factory scene");
	if (const int failed = OpenTreeWindow()) return failed;
	InputScript script(60000);
	script.on_pump = [](int) { gTimerCounter.fetch_add(1); };
	script.on_exhausted = [](const std::string& message) { std::cerr << "factory scene: " << message << std::endl; };
	InstallInputScript(&script);
	SceneGame scene = StartSceneGame(MakeSceneMap(0, 53, 10, 11));
	Game& game = *scene.game;
	GameMap& map = *scene.map;
	Engine& engine = *game.engine;
	Player& red = *scene.red;
	int factory_type = -1;
	int silo_type = -1;
	for (int i = 0; i < gBuildingTypeCount; i++) {
		const UnitData& d = gBuildingTypes[size_t(i)].data;
		if (factory_type < 0 && d.can_build == 1 && d.is_big) factory_type = i;
		if (silo_type < 0 && d.store_kind == 1 && !d.is_big) silo_type = i;
	}
	findings.Check(factory_type >= 0 && silo_type >= 0, "the tree lacks a ground factory or a metal silo");
	if (findings.count) return findings.count;
	ScenePlayer player{game, script};
	if (gMouse) gMouse->Show();

	// The factory at 20, 20 with a silo beside it; it needs no power and no workers here, so
	// that the base stays this small, and spends 2 metal a round at x1 on a tank of 24.
	Building* const factory = engine.AddBuilding(20, 20, &gBuildingTypes[size_t(factory_type)], &red, true);
	Building* const silo = engine.AddBuilding(22, 20, &gBuildingTypes[size_t(silo_type)], &red, true);
	findings.Check(factory->sub_base && factory->sub_base == silo->sub_base, "the factory and the silo share no sub-base");
	if (findings.count) return findings.count;
	factory->data.energy_need = 0;
	factory->data.human_need = 0;
	factory->data.Needs_Metal = kNeed;
	factory->data.metal_need = kNeed;
	const std::vector<int> offered = factory->OfferedVehicleTypes();
	// The tank: the best armoured ground fighter among the first nine rows.
	int tank_row = -1;
	for (size_t i = 0; i < offered.size() && i < 9; i++) {
		const UnitData& d = gVehicleTypes[size_t(offered[i])].data;
		if (d.attack_kind != 1 || d.movement_kind != MOVEMENT_GROUND) continue;
		if (tank_row < 0 || d.armor > gVehicleTypes[size_t(offered[size_t(tank_row)])].data.armor) tank_row = int(i);
	}
	findings.Check(tank_row >= 0, "the factory offers no tank among its first nine types");
	if (findings.count) return findings.count;
	const int tank_type = offered[size_t(tank_row)];
	VehicleType* const tank = &gVehicleTypes[size_t(tank_type)];
	red.vehicle_data[tank_type].Built_Costs = kCost;
	red.DoScan();
	game.hud->CentreOnField(21, 21);
	game.selected_building = factory;
	factory->Select();

	// The tank at each speed, the last one repeated; each put out onto its own field.
	const int exits[4][2] = {{19, 20}, {19, 21}, {20, 22}, {21, 22}};
	// Every offered row shown names its type on its own line: text between the row's icon
	// and its costs, within the row.
	bool rows_named = true;
	const auto check_rows = [&] {
		for (int row = 0; row < 9 && row < int(offered.size()); row++) {
			bool ink = false;
			for (int y = 70 + 42 * row - 4; y < 70 + 42 * row + 12 && !ink; y++) {
				for (int x = 530; x < 530 + kListNameBesideCosts && !ink; x++) ink = TextPixel(x, y);
			}
			rows_named = rows_named && ink;
		}
		return true;
	};
	for (int speed = 0; speed < 3; speed++) {
		const bool repeat = speed == 2;
		const bool opened = player.ChooseEntry(*factory, kBuildEntry, [&] {
			// The first offered type is selected at the opening: a click on it would add it.
			script.Hold(3);
			if (tank_row > 0) MenuClick(script, 500, 70 + 42 * tank_row);
			MenuClick(script, kBuildButton[0], kBuildButton[1]);
			MenuClick(script, 320, kSpeedY[speed]);
			if (repeat) MenuClick(script, kRepeat[0], kRepeat[1]);
			script.Hold(2).WaitUntil([speed] {
				return SaveScreenshot(gBuffer, std::string("factory/build_menu_") + kSpeedNames[speed]) || true;
			});
			if (speed == 0) script.WaitUntil(check_rows);
			MenuClick(script, kDone[0], kDone[1]);
		});
		const std::string at = " at speed " + std::to_string(speed);
		findings.Check(rows_named, "a row of the offered list shows no name");
		findings.Check(opened, "the factory's menu offers no build entry");
		findings.Check(factory->build_list->count == 1 && factory->build_list->Get(0)->typ == tank &&
			factory->build_list->Get(0)->metal_remaining == kCosts[speed], "Done did not queue the tank" + at);
		findings.Check(factory->metal_per_round == kRates[speed] && factory->is_working, "the factory does not work" + at);
		const std::vector<int> spent = BuildRounds(red, *factory);
		findings.Check(spent == std::vector<int>(size_t(kRounds[speed]), kRates[speed]),
			"the rounds and metal differ" + at + ": " + std::to_string(spent.size()) + " rounds");
		findings.Check(factory->HasWaitingVehicle(), "no tank waits" + at);
		const int x = exits[speed][0];
		const int y = exits[speed][1];
		player.PointAt(x, y);
		findings.Check(gMouse->cursor == CursorPicture(CURSOR_ACTIVATE), "no activate cursor beside the factory" + at);
		player.ClickField(x, y);
		Vehicle* const built = map.fields[y * map.size + x].vehicle;
		findings.Check(built && built->typ == tank && built->owner == &red, "the tank did not come out" + at);
		findings.Check(factory->build_list->count == (repeat ? 1 : 0),
			"the list did not go on" + at + ": " + std::to_string(factory->build_list->count) + " left, first owing " +
				std::to_string(factory->build_list->count ? factory->build_list->Get(0)->metal_remaining : -1));
	}
	// The repeated list: the tank is queued again at x4 and built in 3 rounds.
	findings.Check(factory->is_working && factory->build_list->Get(0)->metal_remaining == kCosts[2],
		"the repeated tank is not queued again");
	findings.Check(BuildRounds(red, *factory).size() == 3 && factory->HasWaitingVehicle(), "the repeated tank was not built");
	player.ClickField(exits[3][0], exits[3][1]);
	findings.Check(map.fields[exits[3][1] * map.size + exits[3][0]].vehicle != nullptr, "the repeated tank did not come out");

	// Cancel after adding two of the first type and choosing x1 leaves the list as it is.
	const int owed = factory->build_list->Get(0)->metal_remaining;
	player.ChooseEntry(*factory, kBuildEntry, [&] {
		script.Hold(3);
		MenuClick(script, kBuildButton[0], kBuildButton[1]);
		MenuClick(script, kBuildButton[0], kBuildButton[1]);
		MenuClick(script, 320, kSpeedY[0]);
		script.Hold(2).WaitUntil([] { return SaveScreenshot(gBuffer, "factory/build_menu_queue") || true; });
		MenuClick(script, kCancel[0], kCancel[1]);
	});
	findings.Check(factory->build_list->count == 1 && factory->build_list->Get(0)->metal_remaining == owed &&
		factory->build_speed == 2 && factory->repeat_build, "Cancel changed the factory");

	// What the tree's factories offer where they stand: the two of kind 2 share no type, the
	// shipyard offers nothing on dry land and ships beside the lake.
	const auto offer_of = [&](int id, int x, int y) {
		for (int i = 0; i < gBuildingTypeCount; i++) {
			const UnitData& d = gBuildingTypes[size_t(i)].data;
			if (d.ID.first != 1 || d.ID.second != id) continue;
			Building* const built = engine.AddBuilding(x, y, &gBuildingTypes[size_t(i)], &red, true);
			return built ? built->OfferedVehicleTypes() : std::vector<int>();
		}
		return std::vector<int>();
	};
	const std::vector<int> alien = offer_of(10, 40, 10);
	const std::vector<int> heavy = offer_of(11, 44, 10);
	bool shared = false;
	for (int a : alien) {
		for (int h : heavy) shared = shared || a == h;
	}
	findings.Check(!alien.empty() && !heavy.empty() && !shared, "the two factories of kind 2 do not offer two sets");
	findings.Check(offer_of(12, 40, 30).empty(), "a shipyard on dry land offers types");
	const std::vector<int> ships = offer_of(12, 10, 56);
	bool all_ships = !ships.empty();
	for (int type : ships) all_ships = all_ships && gVehicleTypes[size_t(type)].data.movement_kind == MOVEMENT_SEA;
	findings.Check(all_ships, "the shipyard by the lake offers no ships, or other types");

	// The factory destroyed while its menu is open, with Build held: the menu ends.
	player.ChooseEntry(*factory, kBuildEntry, [&] {
		script.Hold(3).Move(kBuildButton[0], kBuildButton[1]).Hold(2).Press().Hold(2).WaitUntil([&] {
			engine.DestroyObject(20 * map.size + 20, false);
			return true;
		}).Hold(3).Release().Hold(3);
	});
	findings.Check(game.selected_building == nullptr && map.fields[20 * map.size + 20].top_building == nullptr,
		"the factory was not destroyed under its menu");

	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return findings.count;
}

using FactorySceneTest = FolderTest;

TEST_F(FactorySceneTest, AFactoryBuildsATankAtEachSpeedFromItsMenuRepeatsItAndPutsItOut) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChildWithin(PlayScene, 120));
}

}  // namespace
