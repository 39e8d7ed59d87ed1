// A whole game without a person on a generated map of the tree, over 24 rounds: Red lands
// with a bridgehead (mine, generator, silo), his constructor builds a connector that links
// a depot and then a second generator, the base gets a fusion plant, a habitat, a factory
// and a research centre, the mine feeds it, the factory produces a vehicle and puts it out, a research step finishes,
// a gold upgrade is bought and holds for the next vehicle, and a damaged tank is stored in
// the depot, repaired and put out. The scenario checks the stores, credits and unit values
// at fixed rounds. It runs in a child process (the tree fills the program's tables).
//
// The big buildings cost more metal than a constructor carries for a speed that finishes
// within the scenario, so they are placed as the finished sites their constructors leave.

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/landing.h"
#include "tests/game/tree_scene.h"
#include "tests/support/child_process.h"
#include "tests/support/run_folder.h"
#include "tests/support/temp_folder.h"
#include "units/buildings/building.h"
#include "units/buildings/gold_upgrades.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"
#include "world/research.h"

namespace {

/// What the child found wrong; each line is printed and counted.
struct Findings {
	int count = 0;
	void Check(bool ok, const std::string& what) {
		if (ok) return;
		std::cerr << "whole base: round " << round << ": " << what << std::endl;
		count++;
	}
	int round = 0;
};

std::string Got(const char* what, int value) {
	return std::string(what) + " is " + std::to_string(value);
}

/// The tree's building type of that name, -1 when it has none.
int BuildingNamed(const std::string& name) {
	for (int i = 0; i < gBuildingTypeCount; i++) {
		if (name == gBuildingTypes[size_t(i)].data.name) return i;
	}
	return -1;
}
int VehicleNamed(const std::string& name) {
	for (int i = 0; i < gVehicleTypeCount; i++) {
		if (name == gVehicleTypes[size_t(i)].data.name) return i;
	}
	return -1;
}

/// The game's engine steps on its ticks until no vehicle moves (at most a few seconds).
void RunJobs(Engine& engine) {
	for (int tick = 0; tick < 2000 && engine.HasActiveMoveJobs(); tick++) {
		gTimer50ms = true;
		gTimer100ms = true;
		engine.Run();
		gTimer50ms = false;
		gTimer100ms = false;
	}
}

/// Drives the vehicle to the field and waits until it stands there; false when it did not.
bool Drive(Engine& engine, GameMap& map, Vehicle* vehicle, int x, int y) {
	if (!vehicle) return false;
	if (vehicle->posX == x && vehicle->posY == y) return true;
	if (!engine.AddMoveJob(vehicle->posY * map.size + vehicle->posX, y * map.size + x, false, false, false)) return false;
	RunJobs(engine);
	return vehicle->posX == x && vehicle->posY == y;
}

/// The local player ends his turn and the round ends, as the game loop ends it.
void EndRound(Game& game) {
	RunJobs(*game.engine);
	game.engine->EndPlayerTurn(game.active_player->number);
	game.engine->CheckEndRound();
}

/// The corner of a free square of land of that edge nearest the map's centre, or false.
bool FindLandSquare(const GameMap& map, int edge, int& fx, int& fy) {
	for (int d = 0; d < map.size / 2; d++) {
		for (int y = map.size / 2 - d; y <= map.size / 2 + d; y++) {
			for (int x = map.size / 2 - d; x <= map.size / 2 + d; x++) {
				bool free = x >= 1 && y >= 1 && x + edge < map.size && y + edge < map.size;
				for (int j = 0; j < edge && free; j++) {
					for (int i = 0; i < edge && free; i++) free = IsFreeLandingField(x + i, y + j);
				}
				if (free) {
					fx = x;
					fy = y;
					return true;
				}
			}
		}
	}
	return false;
}

int PlayScene() {
	Findings f;
	if (const int failed = OpenTreeWindow()) return failed;
	// No person: a script without steps answers every pump (the tree's screens are not used).
	InputScript script(1000000);
	InstallInputScript(&script);
	std::srand(17);
	GameMap* const map = new GameMap();
	f.Check(map->LoadMap("Greenhold.map"), "the generated map does not load");
	map->PlaceResources(2, 2, 2, 2);
	SceneGame scene = StartSceneGame(map);
	Game& game = *scene.game;
	Engine& engine = *game.engine;
	Player& red = *scene.red;
	red.credits = 300;

	int constructor = -1;
	for (int i = 0; i < gVehicleTypeCount && constructor < 0; i++) {
		if (gVehicleTypes[size_t(i)].data.can_build == 1) constructor = i;
	}
	const int tank = VehicleNamed("Warden Tank");
	const int fusion = BuildingNamed("Fusion Plant");
	const int habitat = BuildingNamed("Habitat Dome");
	const int factory_type = BuildingNamed("Vehicle Works");
	const int research = BuildingNamed("Research Centre");
	const int depot_type = BuildingNamed("Depot");
	const int connector = BuildingNamed("Connector");
	const int generator_type = gBridgeheadType33;
	f.Check(constructor >= 0 && tank >= 0 && fusion >= 0 && habitat >= 0 && factory_type >= 0 && research >= 0 &&
			depot_type >= 0 && connector >= 0,
		"the tree lacks a type of the scenario");
	int lx = 0, ly = 0;
	f.Check(FindLandSquare(*map, 12, lx, ly), "no free land for the base");
	if (f.count) {
		InstallInputScript(nullptr);
		EndSceneGame(scene);
		return f.count;
	}

	// Round 1: the landing. The bridgehead stands at the square's corner: generator, silo
	// and mine, with 4 oil.
	f.round = game.round;
	PointerList<LandingUnit> landing;
	for (int type : {constructor, tank}) {
		LandingUnit* const unit = new LandingUnit;
		unit->type_index = type;
		unit->cargo = gVehicleTypes[size_t(type)].data.max_cargo;
		landing.Add(unit);
	}
	game.MakeLanding(lx + 6, ly + 6, &red, &landing, true);
	while (landing.count > 0) {
		delete landing[landing.count - 1];
		landing.RemoveAt(landing.count - 1);
	}
	Building* mine = nullptr;
	for (Building* b = red.buildings; b; b = b->next) {
		if (b->typ && b->typ->nr == gBridgeheadMineType) mine = b;
	}
	f.Check(mine && mine->sub_base, "the bridgehead has no mine in a sub-base");
	if (f.count) {
		InstallInputScript(nullptr);
		EndSceneGame(scene);
		return f.count;
	}
	const int c = mine->posX - 1;  // the bridgehead's generator; the silo below it
	const int r = mine->posY;
	Building* const generator = map->fields[r * map->size + c].top_building;
	Building* const silo = map->fields[(r + 1) * map->size + c].top_building;
	Vehicle* const builder = red.vehicles && red.vehicles->typ->nr == constructor ? red.vehicles : red.vehicles->next;
	Vehicle* const veteran = builder == red.vehicles ? red.vehicles->next : red.vehicles;
	f.Check(generator && silo && builder && veteran, "the landing lacks a unit");
	f.Check(mine->sub_base->oil == 4, Got("the bridgehead's oil", mine->sub_base->oil));

	// The units make room: the constructor goes to the connector's field between the
	// generator and the depot's site, the tank out of the way.
	f.Check(Drive(engine, *map, builder, c - 1, r), "the constructor did not reach its site");
	f.Check(Drive(engine, *map, veteran, c - 4, r + 4), "the tank did not drive off");

	// The finished sites of the big buildings round the bridgehead: the fusion plant and the
	// research centre beside the mine, the factory below it, the habitat below the silo;
	// the depot left of the generator with a field between them for the connector.
	Building* const plant = engine.AddBuilding(c + 3, r, &gBuildingTypes[size_t(fusion)], &red, false);
	Building* const home = engine.AddBuilding(c, r + 2, &gBuildingTypes[size_t(habitat)], &red, false);
	Building* const works = engine.AddBuilding(c + 1, r + 2, &gBuildingTypes[size_t(factory_type)], &red, false);
	Building* const lab = engine.AddBuilding(c + 3, r + 2, &gBuildingTypes[size_t(research)], &red, false);
	Building* const depot = engine.AddBuilding(c - 3, r, &gBuildingTypes[size_t(depot_type)], &red, false);
	f.Check(plant && home && works && lab && depot, "a finished site could not be placed");
	if (!plant || !home || !works || !lab || !depot) {
		InstallInputScript(nullptr);
		EndSceneGame(scene);
		return f.count;
	}
	// The sub-base is made anew when buildings join it: it is always the mine's.
	const auto base_of = [mine] { return mine->sub_base; };
	SubBase* base = base_of();
	for (Building* b : {generator, silo, plant, home, works, lab}) f.Check(b->sub_base == base, std::string(b->name) + " is not in the base's sub-base");
	f.Check(depot->sub_base != base, "the depot is linked before its connector stands");

	// The mine's first distribution: the bridgehead's 10 metal and 6 oil under it.
	f.Check(mine->metal_prod == 10 && mine->oil_prod == 6 && mine->gold_prod == 0,
		"the mine yields " + std::to_string(mine->metal_prod) + "/" + std::to_string(mine->oil_prod) + "/" +
			std::to_string(mine->gold_prod));

	// Everything goes to work in the order the power allows.
	for (Building* b : {generator, mine, plant, home, lab}) {
		f.Check(b->is_working || b->StartWork(false), std::string(b->name) + " does not start");
	}
	red.research[int(ResearchArea::Armor)].centres = 0;
	f.Check(red.research_centres == 1, Got("the working centres", red.research_centres));
	while (red.research_centres_unused > 0) {
		red.research_centres_unused--;
		red.research[int(ResearchArea::Armor)].centres++;
	}
	// The factory's cheapest vehicle, at the slowest speed.
	int product = -1;
	for (int type : works->OfferedVehicleTypes()) {
		if (product < 0 || gVehicleTypes[size_t(type)].data.Built_Costs < gVehicleTypes[size_t(product)].data.Built_Costs) product = type;
	}
	f.Check(product >= 0 && works->SetBuildList(&red, {{product, -1}}, 0, false), "the factory takes no build list");
	f.Check(works->is_working, "the factory does not work");
	// The constructor starts the connector at the slowest speed its cargo pays.
	const UnitData& link_values = gBuildingTypes[size_t(connector)].data;
	const TurboCosts speeds = CalcTurbo(link_values.Built_Costs, link_values.Built_Costs_Max, 1, builder->data.cargo);
	f.Check(builder->StartChosenBuilding(connector, speeds.rounds[0], speeds.costs[0], false), "the connector does not start");
	const int builder_cargo = builder->data.cargo;

	f.Check(base->metal == 0 && base->oil == 4 && red.credits == 300, "the base does not start with 0 metal, 4 oil, 300 credits");
	f.Check(base->energy_prod == 7 && base->energy_need == 4, Got("the energy made", base->energy_prod) + ", " + Got("needed", base->energy_need));
	f.Check(speeds.rounds[0] == 2, Got("the connector's rounds", speeds.rounds[0]));

	// What the stores, the credits and the research hold at the start of fixed rounds, with
	// the mine yielding 10 metal and 6 oil: the factory takes 3 metal a round until its
	// vehicle is paid, the fusion plant burns 3 oil (the generator 1 in the first round
	// only: the plant covers the need alone), the silo holds 50 metal and each generator's
	// tank 20 oil (the second one joins in round 18); one centre on armour needs 8 rounds for the first step and 15 for the
	// second; the gold upgrade costs 8 credits.
	struct Expected {
		int round, metal, oil, credits, armour_points, level_steps;
	};
	const Expected expected[] = {
		{2, 7, 6, 300, 7, 0}, {3, 14, 9, 292, 6, 0}, {4, 21, 12, 292, 5, 0}, {5, 31, 15, 292, 4, 0},
		{7, 50, 20, 292, 2, 0}, {9, 50, 20, 292, 15, 1}, {13, 50, 20, 292, 11, 1}, {19, 50, 23, 292, 5, 1},
		{24, 50, 38, 292, 26, 2},
	};
	const int armour = int(ResearchArea::Armor);
	const int tank_armour = red.vehicle_data[tank].armor;
	const int veteran_armour = veteran->data.armor;
	const int product_armour = red.vehicle_data[product].armor;
	Vehicle* produced = nullptr;
	int produced_round = 0;
	for (int round = 1; round < 24; round++) {
		EndRound(game);
		f.round = game.round;
		base = base_of();
		f.Check(game.round == round + 1, Got("the round", game.round));
		f.Check(base && base->metal <= base->max_metal && base->oil <= base->max_oil, "a store holds more than it may");
		for (const Expected& e : expected) {
			if (e.round != game.round) continue;
			f.Check(base->metal == e.metal, Got("the metal", base->metal));
			f.Check(base->oil == e.oil, Got("the oil", base->oil));
			f.Check(red.credits == e.credits, Got("the credits", red.credits));
			f.Check(red.research[armour].points_left == e.armour_points, Got("the armour points left", red.research[armour].points_left));
			f.Check(int(red.research[armour].level * 10 + 0.5) == e.level_steps, "the armour level is " + std::to_string(red.research[armour].level));
		}
		if (game.round == 2) {
			// A gold upgrade: one armour step for the factory's type, bought with the credits
			// and kept as a new version, while the factory works on its vehicle.
			GoldUpgrades dialog;
			OpenGoldUpgrades(dialog, &red, TypeFilters());
			for (int i = 0; i < dialog.shown.count; i++) {
				if (dialog.shown[i]->is_vehicle && dialog.shown[i]->type_index == product) dialog.selected = i;
			}
			bool bought = false;
			for (int k = 0; k < kUpgradeRows && !bought; k++) {
				const UpgradeListItem* const item = SelectedUpgradeItem(dialog);
				if (item && item->entries[k].value == &red.vehicle_data[product].armor) bought = BuyGoldUpgrade(dialog, k);
			}
			f.Check(bought, "no armour step for the factory's type");
			f.Check(FinishGoldUpgrades(dialog, nullptr) == 1, "the upgrade made no new version");
			CloseGoldUpgrades(dialog);
			f.Check(red.vehicle_data[product].armor > product_armour, "the bought armour does not hold");
		}
		if (game.round == 3) {
			// The connector is done: the constructor drives off and the depot joins the base.
			f.Check(builder->build_rounds == 0, Got("the connector's rounds left", builder->build_rounds));
			f.Check(Drive(engine, *map, builder, c - 1, r + 1), "the constructor does not leave its site");
			const MapField& joint_field = map->fields[r * map->size + c - 1];
			const Building* const joint = joint_field.base_building ? joint_field.base_building : joint_field.top_building;
			f.Check(joint && joint->typ && joint->typ->nr == connector, "no connector on its field");
			base = base_of();
			f.Check(depot->sub_base == base, "the connector does not link the depot");
			f.Check(builder->data.cargo == builder_cargo - 2, Got("the constructor's cargo", builder->data.cargo));
			// Next, a second generator beside the silo, at the faster speed its 22 metal pay:
			// 15 rounds for 20 metal.
			const UnitData& g = gBuildingTypes[size_t(generator_type)].data;
			const TurboCosts turbo = CalcTurbo(g.Built_Costs, g.Built_Costs_Max, 1, builder->data.cargo);
			f.Check(turbo.rounds[1] == 15 && turbo.costs[1] == 20, Got("the generator's rounds at x2", turbo.rounds[1]));
			f.Check(builder->StartChosenBuilding(generator_type, turbo.rounds[1], turbo.costs[1], false), "the generator does not start");
		}
		if (game.round == 18) {
			// The generator is done: the constructor drives off, the generator joins the base
			// with one more unit of energy it could make, and the constructor is empty but 2.
			f.Check(builder->build_rounds == 0, Got("the generator's rounds left", builder->build_rounds));
			f.Check(Drive(engine, *map, builder, c - 2, r + 2), "the constructor does not leave the generator");
			const Building* const second = map->fields[(r + 1) * map->size + c - 1].top_building;
			f.Check(second && second->typ && second->typ->nr == generator_type, "no generator on its field");
			base = base_of();
			f.Check(second && second->sub_base == base && base->max_energy_prod == 8, Got("the energy the base could make", base->max_energy_prod));
			f.Check(builder->data.cargo == 2, Got("the constructor's cargo after the generator", builder->data.cargo));
		}
		if (works->HasWaitingVehicle() && !produced) {
			// The finished vehicle leaves the factory onto a free field round it.
			for (int dy = -1; dy <= 2 && !produced; dy++) {
				for (int dx = -1; dx <= 2 && !produced; dx++) {
					const int offset = (works->posY + dy) * map->size + works->posX + dx;
					if (works->PutOutFinishedVehicle(offset, &red)) produced = map->fields[offset].vehicle;
				}
			}
			produced_round = game.round;
			f.Check(produced != nullptr, "the finished vehicle finds no way out");
			// It carries the armour bought while it was being built.
			if (produced) f.Check(produced->data.armor == red.vehicle_data[product].armor, Got("the new vehicle's armour", produced->data.armor));
			f.Check(!works->is_working && base_of()->energy_need == 3, "the factory still works with an empty list");
		}
		if (game.round == 9) {
			// The first armour step is done: the player's types are better armoured, the tank
			// already out is not until it is upgraded.
			f.Check(red.vehicle_data[tank].armor > tank_armour, Got("the tank type's armour", red.vehicle_data[tank].armor));
			f.Check(veteran->data.armor == veteran_armour, Got("the veteran's armour", veteran->data.armor));
		}
		if (game.round == 12) {
			// The tank comes back from a fight with half its hit points: the depot takes it in,
			// repairs it for 2 metal and puts it out again.
			veteran->data.hit_points = veteran->data.max_hit_points / 2;
			f.Check(Drive(engine, *map, veteran, c - 4, r), "the tank does not reach the depot");
			const int offset = veteran->posY * map->size + veteran->posX;
			f.Check(depot->CanLoad(offset), "the depot does not take the tank");
			const int metal = base->metal;
			depot->StoreVehicle(offset);
			f.Check(map->fields[offset].vehicle == nullptr && depot->stored_vehicles && depot->stored_vehicles->count == 1, "the tank is not stored");
			f.Check(depot->ServiceStored(0, SERVICE_REPAIR), "the depot does not repair");
			f.Check(veteran->data.hit_points == veteran->data.max_hit_points, Got("the repaired hit points", veteran->data.hit_points));
			f.Check(base->metal == metal - 2, Got("the metal after the repair", base->metal));
			f.Check(depot->ActivateAllStored() == 1 && depot->stored_vehicles->count == 0, "the tank does not come out");
			f.Check(map->fields[veteran->posY * map->size + veteran->posX].vehicle == veteran, "the tank is not on the map again");
		}
	}
	f.round = game.round;
	f.Check(produced_round == 4, Got("the round the vehicle came out", produced_round));
	f.Check(red.research[armour].level > 0.15, "the second armour step is not done");
	InstallInputScript(nullptr);
	EndSceneGame(scene);
	return f.count;
}

using WholeBaseSceneTest = FolderTest;

TEST_F(WholeBaseSceneTest, TwentyFourRoundsOfABaseWithoutAPerson) {
	if (!LinkRunFolder()) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	EXPECT_EQ(0, RunInChild(PlayScene));
}

}  // namespace
