#pragma once
// What the base and settlement tests share: the engine world with extra building types
// for stores, power plants, factories, mines and consumers, placed through the engine so
// that they join their owner's base as in a game.

#include <string>

#include "core/log.h"
#include "core/settings.h"
#include "tests/world/engine_fixture.h"
#include "world/base.h"

/// Building type indexes added after the engine fixture's own.
enum BaseTestBuilding {
	B_METAL_STORE = B_COUNT, B_OIL_STORE, B_GOLD_STORE, B_BIG_PLANT, B_SMALL_PLANT, B_FACTORY, B_ORE_MINE,
	B_CONSUMER, B_GOLD_USER, B_WORKER_USER, B_WORKER_HOME, B_LAB, B_BASE_TEST_END
};

class BaseTest : public EngineWorld {
protected:
	void SetUp() override {
		EngineWorld::SetUp();
		gSettings.EnableDebug = true;  // messages are read from the log
		const struct {
			const char* name;
			int store_kind, max_cargo, energy_prod, oil_need, energy_need, metal_need, gold_need, human_prod,
				human_need;
			bool big;
		} types[] = {
			{"Metal store", 1, 30, 0, 0, 0, 0, 0, 0, 0, false}, {"Oil store", 2, 30, 0, 0, 0, 0, 0, 0, 0, false},
			{"Gold store", 3, 30, 0, 0, 0, 0, 0, 0, 0, false}, {"Big plant", 0, 0, 6, 0, 0, 0, 0, 0, 0, true},
			{"Small plant", 0, 0, 1, 0, 0, 0, 0, 0, 0, false}, {"Factory", 0, 0, 0, 0, 0, 3, 0, 0, 0, false},
			{"Ore mine", 0, 0, 0, 0, 0, 0, 0, 0, 0, false}, {"Consumer", 0, 0, 0, 0, 2, 0, 0, 0, 0, false},
			{"Gold user", 0, 0, 0, 0, 0, 0, 2, 0, 0, false}, {"Worker user", 0, 0, 0, 0, 0, 0, 0, 0, 2, false},
			{"Worker home", 0, 0, 0, 0, 0, 0, 0, 3, 0, false}, {"Lab", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
		};
		for (const auto& t : types) {
			gBuildingTypes.emplace_back();
			UnitData& data = gBuildingTypes.back().data;
			data = NamedData(t.name);
			data.max_hit_points = 10;
			data.hit_points = 10;
			data.store_kind = t.store_kind;
			data.max_cargo = t.max_cargo;
			data.energy_prod = t.energy_prod;
			data.oil_need = t.oil_need;
			data.energy_need = t.energy_need;
			data.metal_need = t.metal_need;
			data.gold_need = t.gold_need;
			data.human_prod = t.human_prod;
			data.human_need = t.human_need;
			data.is_big = t.big;
			gBuildingTypes.back().nr = int(gBuildingTypes.size()) - 1;
		}
		gBuildingTypes[B_FACTORY].data.can_build = 1;
		gBuildingTypes[B_ORE_MINE].data.is_mine = 1;
		gBuildingTypes[B_LAB].data.can_research = 1;
		gBuildingTypeCount = int(gBuildingTypes.size());
		StartGame(16);
	}
	/// Places a building of the type for the player (0 or 1) through the engine.
	Building* Place(int x, int y, int type, int player = 0) {
		return engine->AddBuilding(x, y, BType(type), players[player], true);
	}
	/// The first player's base.
	Base& OwnBase() { return *players[0]->base; }
	/// A factory's build list with one tank owing that much metal, at that rate.
	static void GiveOrder(Building* factory, int owed, int rate) {
		if (!factory->build_list) factory->build_list = new PointerList<BuildListItem>();
		BuildListItem* const item = new BuildListItem();
		item->typ = &gVehicleTypes[V_TANK];
		item->metal_remaining = owed;
		factory->build_list->Add(item);
		factory->metal_per_round = rate;
	}
	/// True when a line of the log holds the text.
	static bool Logged(const std::string& text) {
		for (const std::string& line : ReadLogLines("orvs.log")) {
			if (line.find(text) != std::string::npos) return true;
		}
		return false;
	}
};
