// The infiltrator's work: stealing a disabled enemy vehicle or disabling an enemy unit next
// to it, with a chance that grows with its rank.
#include "core/language_pack.h"
#include "core/log.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "net/senders.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "units/vehicles/vehicle_fields.h"
#include "world/move_job.h"
#include "world/player.h"

bool Vehicle::IsCommandoTarget(int offset, bool steal) const {
	const GameMap* const map = RunningMap();
	if (loaded || !IsNextTo(map, posX, posY, offset, false)) return false;
	const MapField& field = map->fields[offset];
	if (field.vehicle && field.vehicle->owner != owner) return true;
	return !steal && field.top_building && field.top_building->owner != owner;
}

int Vehicle::CalcCommandoChance(bool steal) const {
	static const int kSteal[6] = {20, 30, 50, 75, 80, 80};
	static const int kDisable[6] = {80, 90, 95, 98, 100, 90};
	if (commando_rank < 0 || commando_rank > 5) return 0;
	return steal ? kSteal[commando_rank] : kDisable[commando_rank];
}

/// Moves the vehicle, and what it carries, from its owner's list into the thief's; it
/// leaves the victim's sentry lists on the way.
static void ChangeOwner(Vehicle& vehicle, Player* thief) {
	Player* const victim = vehicle.owner;
	if (victim == thief) return;
	if (victim) {
		if (vehicle.wachpost) victim->RemoveSentryVehicle(&vehicle);
		victim->UnlinkVehicle(&vehicle);
	}
	vehicle.wachpost = 0;
	vehicle.owner = thief;
	if (thief) {
		vehicle.prev = nullptr;
		vehicle.next = thief->vehicles;
		if (thief->vehicles) thief->vehicles->prev = &vehicle;
		thief->vehicles = &vehicle;
	}
	if (!vehicle.stored_vehicles) return;
	for (int i = 0; i < vehicle.stored_vehicles->count; i++) ChangeOwner(*vehicle.stored_vehicles->Get(i), thief);
}

/// The stolen vehicle goes over to the thief: lists, selection, and both players' views.
static void HandOver(Vehicle& stolen, Player* thief) {
	Player* const victim = stolen.owner;
	if (gGame && gGame->selected_vehicle == &stolen) {
		stolen.DropSelection();
		gGame->selected_vehicle = nullptr;
	}
	ChangeOwner(stolen, thief);
	if (victim) victim->DoScan();
	if (thief) thief->DoScan();
	// Whether the status line may name it depends on whose it is now.
	MarkStatusDirty();
}

/// Disables the unit of the field for rounds rounds: a vehicle stops where it is, a
/// building stops working (received: the other computer has announced that stop already).
static void DisableTarget(MapField& field, int rounds, bool received) {
	if (Vehicle* const vehicle = field.vehicle) {
		vehicle->disabled = rounds;
		vehicle->data.speed = 0;
		vehicle->data.shots = 0;
		if (vehicle->mjob) {
			vehicle->mjob->MarkFinished();
			vehicle->mjob = nullptr;
		}
		vehicle->moving = 0;
		vehicle->mj_active = 0;
		return;
	}
	if (Building* const building = field.top_building) {
		building->disabled = rounds;
		building->data.shots = 0;
		building->StopWork(true, received);
	}
}

void Vehicle::CommandoOperation(int offset, bool steal) {
	GameMap* const map = RunningMap();
	// The order may have waited, or come from another computer: target and shot again.
	if (!data.is_commando || data.shots <= 0 || !IsCommandoTarget(offset, steal)) {
		LogWrite("Commando operation without a shot or a target refused", LOG_WARNING);
		steal_active = 0;
		disable_active = 0;
		return;
	}
	data.shots--;
	steal_active = 0;
	disable_active = 0;
	MapField& field = map->fields[offset];
	const int chance = CalcCommandoChance(steal);
	const bool success = Random(100) < chance && (!steal || (field.vehicle && field.vehicle->disabled > 0));
	const int here = posY * map->size + posX;
	TcpLink* const link = RunningLink();
	if (success) {
		if (link) SendCommandoSuccess(link, steal, here, offset);
		if (steal) {
			HandOver(*field.vehicle, owner);
			PlayVoice(gVoices.unit_stolen);
		} else {
			PlayVoice(gVoices.unit_disabled);
			DisableTarget(field, commando_rank / 2 + 2, false);
		}
		if (commando_rank < 5) commando_rank++;
	} else {
		detected = 1;
		detection_override = 1;
		PlayVoice(gVoices.commando_detected);
		if (link) SendCommandoDetected(link, here);
	}
	if (gGame) {
		gGame->map_dirty = true;
		if (selected) gGame->details_dirty = true;
	}
}

// The local player learns what an enemy infiltrator did to one of his units.
static void ReportToVictim(const Player* victim, const char* name, const char* key, int x, int y) {
	if (!gGame || !victim || victim != gGame->active_player) return;
	gGame->AddMessageAt(std::string(name) + " " + gLanguagePack.Translate(key), x, y);
}

void ReceiveCommandoSuccess(Vehicle& commando, MapField& target, bool steal) {
	if (Vehicle* const vehicle = target.vehicle) {
		if (steal) {
			ReportToVictim(vehicle->owner, vehicle->data.name, "Text~Comp~Stolen", vehicle->posX, vehicle->posY);
			HandOver(*vehicle, commando.owner);
		} else {
			ReportToVictim(vehicle->owner, vehicle->data.name, "Text~Comp~Disabled", vehicle->posX, vehicle->posY);
			DisableTarget(target, commando.commando_rank / 2 + 2, true);
		}
	} else if (Building* const building = target.top_building) {
		ReportToVictim(building->owner, building->data.name, "Text~Comp~Disabled", building->posX, building->posY);
		DisableTarget(target, commando.commando_rank / 2 + 2, true);
		if (building->owner) building->owner->DoScan();
	}
	if (commando.commando_rank < 5) commando.commando_rank++;
	if (gGame) gGame->map_dirty = true;
}
