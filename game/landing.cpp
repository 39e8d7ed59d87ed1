// The landing: a player's bought vehicles round his landing field and, with a fixed
// bridgehead, three start buildings over raw materials. Every search grows its square only
// until it covers the whole map, so a map without room ends the landing.
#include "game/landing.h"

#include "core/graphics_loader.h"
#include "core/unit_types.h"
#include "game/game.h"
#include "game/hud.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/base.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// The largest search square round a field of a map of that edge: it then covers the map.
int LargestSquare(int edge) {
	return 2 * edge + 2;
}

/// Writes a raw material into the map when the field lies on it.
void SetResource(GameMap& map, int x, int y, int amount, int type) {
	if (!map.Contains(x, y) || !map.resources) return;
	MapResource& resource = map.resources[y * map.size + x];
	resource.value = static_cast<unsigned char>(amount);
	resource.type = static_cast<unsigned char>(type);
}

/// Are the six fields of the 3 x 2 block with its top left at c, r free landing fields.
bool IsFreeBlock(int c, int r) {
	for (int dy = 0; dy < 2; dy++) {
		for (int dx = 0; dx < 3; dx++) {
			if (!IsFreeLandingField(c + dx, r + dy)) return false;
		}
	}
	return true;
}

/// A building type by its index, null when the table has no such entry.
BuildingType* BuildingTypeAt(int index) {
	return index >= 0 && index < int(gBuildingTypes.size()) ? &gBuildingTypes[size_t(index)] : nullptr;
}

/// The fixed bridgehead in the first free 3 x 2 block round x, y: the raw materials, the
/// three start buildings and 4 oil in their sub-base. False when no block is free.
bool PlaceBridgehead(Game& game, int x, int y, Player* player) {
	GameMap& map = *game.map;
	for (int d = 2; d <= LargestSquare(map.size); d += 2) {
		for (int i = -d / 2; i < d / 2; i++) {
			for (int j = -d / 2; j < d / 2; j++) {
				const int c = x + j;
				const int r = y + i;
				if (!IsFreeBlock(c, r)) continue;
				SetResource(map, c + 1, r, 10, RESOURCE_METAL);
				SetResource(map, c + 2, r + 1, 6, RESOURCE_OIL);
				SetResource(map, c, r + 1, 4, RESOURCE_OIL);
				if (r - 1 >= 0) {
					SetResource(map, c, r - 1, 3, RESOURCE_METAL);
					SetResource(map, c + 2, r - 1, 1, RESOURCE_GOLD);
				}
				Building* const first = game.engine->AddBuilding(c, r, BuildingTypeAt(gBridgeheadType33), player, true);
				game.engine->AddBuilding(c, r + 1, BuildingTypeAt(gBridgeheadType8), player, true);
				game.engine->AddBuilding(c + 1, r, BuildingTypeAt(gBridgeheadMineType), player, true);
				if (first && first->sub_base) Base::AddOil(first->sub_base, 4);
				return true;
			}
		}
	}
	return false;
}

}  // namespace

bool IsFreeLandingField(int x, int y) {
	if (!gGame || !gGame->map) return false;
	const GameMap& map = *gGame->map;
	if (!map.Contains(x, y)) return false;
	const int offset = y * map.size + x;
	const MapField& field = map.fields[offset];
	if (field.vehicle || field.top_building) return false;
	if (map.IsWater(offset, false)) return false;
	const TerrainType* const terrain = map.TerrainAt(offset);
	return !terrain || !terrain->blocked;
}

Vehicle* Game::PlaceLandingUnit(int x, int y, int w, int h, VehicleType* type, Player* player) {
	for (int i = -h / 2; i < h / 2; i++) {
		for (int j = -w / 2; j < w / 2; j++) {
			if (!IsFreeLandingField(x + j, y + i)) continue;
			engine->AddVehicle(x + j, y + i, type, player, true, false);
			return map->fields[(y + i) * map->size + x + j].vehicle;
		}
	}
	return nullptr;
}

void Game::MakeLanding(int x, int y, Player* player, PointerList<LandingUnit>* list, bool fixed_bridgehead) {
	if (!map || !player) return;
	if (player == active_player) hud->CentreOnField(x, y);
	if (fixed_bridgehead) PlaceBridgehead(*this, x, y, player);
	if (!list) return;
	int d = 2;
	for (int k = 0; k < list->count; k++) {
		const LandingUnit* const unit = list->Get(k);
		if (!unit || unit->type_index < 0 || unit->type_index >= int(gVehicleTypes.size())) continue;
		VehicleType* const type = &gVehicleTypes[size_t(unit->type_index)];
		Vehicle* vehicle = PlaceLandingUnit(x, y, d, d, type, player);
		while (!vehicle && d < LargestSquare(map->size)) {
			d += 2;
			vehicle = PlaceLandingUnit(x, y, d, d, type, player);
		}
		// No free field left on the whole map: the rest of the list stays on board.
		if (!vehicle) break;
		if (unit->cargo != 0) vehicle->data.cargo = unit->cargo;
	}
}
