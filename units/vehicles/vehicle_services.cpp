// A vehicle's services on the map: sentry duty and reaction fire, reloading and repairing
// a neighbour, laying and clearing mines, and finding the mines around it.
#include "core/log.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/attack_job.h"
#include "world/move_job.h"
#include "world/player.h"

void Vehicle::UpdateSentryLists() {
	if (!owner) return;
	// Taken out first, so that a second call never lists the vehicle twice.
	owner->RemoveSentryVehicle(this);
	if (wachpost && !loaded) owner->AddSentryVehicle(this);
}

/// May the player see the vehicle on the field at all (stealth against his detection).
static bool CanSeeStealth(const Player& player, const Vehicle& target, int offset) {
	if (offset >= player.map_size) return false;
	if (target.data.stealth_a && (!player.detect_map_a || !player.detect_map_a[offset])) return false;
	if (target.data.stealth_b && (!player.detect_map_b || !player.detect_map_b[offset])) return false;
	return true;
}

/// The first sentry of the list that reaches the field, as the attack job's source; false
/// when none does. Only the sentries the index has reaching the field can, so only they
/// are asked, in the list's order.
static bool FindSentry(const SentryIndex& index, int offset, int& source, bool& plane, bool& building,
	const GameMap& map) {
	const UnitRef* const ref = index.FirstReaching(offset, [offset](const UnitRef& unit) {
		return (unit.building && unit.building->CanAttackObject(offset, true)) ||
		       (unit.vehicle && !unit.vehicle->loaded && unit.vehicle->CanAttackObject(offset, true));
	});
	if (!ref) return false;
	if (ref->building) {
		source = ref->building->FieldOffset(&map);
		plane = false;
		building = true;
		return true;
	}
	source = ref->vehicle->posY * map.size + ref->vehicle->posX;
	plane = ref->vehicle->data.movement_kind == MOVEMENT_AIR;
	building = false;
	return true;
}

bool Vehicle::TriggerReactionFire(bool sentries_followed) {
	GameMap* const map = RunningMap();
	if (!gGame || !gGame->engine || loaded || !map || !map->Contains(posX, posY)) return false;
	const int offset = posY * map->size + posX;
	const bool air = data.movement_kind == MOVEMENT_AIR;
	for (int i = 0; i < gGame->players.count; i++) {
		Player* const player = gGame->players[i];
		if (!player || player == owner || !CanSeeStealth(*player, *this, offset)) continue;
		const unsigned char* const threat = air ? player->threat_map_air : player->threat_map_ground;
		SentryIndex& index = air ? player->sentry_index_air : player->sentry_index_ground;
		if (!threat || !player->scan_map || !threat[offset] || !player->scan_map[offset]) continue;
		if (!sentries_followed) index.FollowReach();
		int source = 0;
		bool plane = false;
		bool from_building = false;
		if (!FindSentry(index, offset, source, plane, from_building, *map)) continue;
		AddAttackJob(*gGame->engine, source, offset, false, plane, air, from_building, true);
		if (mjob) {
			mjob->MarkFinished();
			mjob = nullptr;
		}
		return true;
	}
	return false;
}

Vehicle* SupplyTargetOn(const MapField& field, Building*& building) {
	building = nullptr;
	if (field.vehicle) return field.vehicle;
	if (field.plane && field.plane->flight_height == 0) return field.plane;
	building = field.top_building;
	return nullptr;
}

/// The common half of the reload and repair tests: cargo, neighbour field, and a target of
/// the supplier's owner that is not busy. Returns false or fills one of the two targets.
static bool FindServed(const Vehicle& supplier, int offset, const Vehicle*& target, const Building*& building) {
	const GameMap* const map = RunningMap();
	if (supplier.loaded || supplier.data.cargo < 2) return false;
	if (!IsNextTo(map, supplier.posX, supplier.posY, offset, false)) return false;
	Building* top = nullptr;
	target = SupplyTargetOn(map->fields[offset], top);
	building = top;
	if (target) {
		return target != &supplier && target->owner == supplier.owner && !target->moving && !target->rotating &&
		       !target->attacking;
	}
	return building && building->owner == supplier.owner;
}

bool Vehicle::CanSupply(int offset) const {
	const Vehicle* target = nullptr;
	const Building* building = nullptr;
	if (!FindServed(*this, offset, target, building)) return false;
	const UnitData& values = target ? target->data : building->data;
	return values.attack_kind != 0 && values.ammo != values.max_ammo;
}

bool Vehicle::CanRepair(int offset) const {
	const Vehicle* target = nullptr;
	const Building* building = nullptr;
	if (!FindServed(*this, offset, target, building)) return false;
	const UnitData& values = target ? target->data : building->data;
	return values.hit_points != values.max_hit_points;
}

/// The mine type a unit of that movement kind lays, null (with a log line) when the data
/// has no explosive mine of that index.
static BuildingType* MineType(bool sea) {
	const int index = sea ? gSeaMineType : gLandMineType;
	if (index < 0 || index >= gBuildingTypeCount || index >= int(gBuildingTypes.size()) ||
	    !gBuildingTypes[size_t(index)].data.is_explosive_mine) {
		LogWrite(std::string("No ") + (sea ? "sea" : "land") + " mine type: no mine is laid", LOG_WARNING);
		return nullptr;
	}
	return &gBuildingTypes[size_t(index)];
}

void Vehicle::LayMine() {
	GameMap* const map = RunningMap();
	if (loaded || data.cargo <= 0 || !map || !map->Contains(posX, posY) || !gGame->engine) return;
	const int offset = posY * map->size + posX;
	const Building* const base = map->fields[offset].base_building;
	if (base && base->data.is_explosive_mine) return;
	const bool sea = data.movement_kind == MOVEMENT_SEA;
	BuildingType* const type = MineType(sea);
	if (!type) return;
	if (!gGame->engine->AddBuilding(posX, posY, type, owner, false)) return;
	PlaySound(sea ? gSounds.sea_mine_place : gSounds.land_mine_place);
	TcpLink* const link = RunningLink();
	if (link && !link->is_host && owner) SendAddBuilding(link, posX, posY, type->nr, owner->number);
	data.cargo--;
	if (selected) gGame->details_dirty = true;
}

void Vehicle::ClearMine() {
	GameMap* const map = RunningMap();
	if (loaded || data.cargo >= data.max_cargo || !map || !map->Contains(posX, posY)) return;
	const int offset = posY * map->size + posX;
	Building* const mine = map->fields[offset].base_building;
	if (!mine || !mine->data.is_explosive_mine || mine->owner != owner) return;
	if (TcpLink* const link = RunningLink()) SendClearMine(link, offset);
	// Unlinks it from its owner, lets a road or bridge under it move up, and deletes it.
	DeleteBuilding(mine, map);
	PlaySound(data.movement_kind == MOVEMENT_SEA ? gSounds.sea_mine_clear : gSounds.land_mine_clear);
	data.cargo++;
	if (selected) gGame->details_dirty = true;
	gGame->map_dirty = true;
}

void Vehicle::DetectMines() {
	GameMap* const map = RunningMap();
	if (!map || !map->fields) return;
	for (int y = posY - 1; y <= posY + 1; y++) {
		for (int x = posX - 1; x <= posX + 1; x++) {
			if (!map->Contains(x, y)) continue;
			Building* const base = map->fields[y * map->size + x].base_building;
			if (base && base->data.is_explosive_mine) base->detected = true;
		}
	}
}
