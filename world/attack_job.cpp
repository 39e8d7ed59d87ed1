/*
 * Carries out shots as jobs in the engine's list, one step per tick: the attacker turns, fires its
 * muzzle flash or rocket, and once the impact flag is set the damage is dealt and the job deleted.
 * A shot is queued here, sent over the network or both, depending on this computer's role. Jobs
 * keep plain pointers to their attacker, and a rocket and its job point at each other, so each
 * side has to be detached before the other is freed. A job that loses its attacker stays in the
 * list until its next step drops it.
 */
#include "world/attack_job.h"

#include <cmath>
#include <string>

#include "core/language_pack.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"
#include "game/effects.h"
#include "game/game.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "units/buildings/building.h"
#include "units/vehicles/vehicle.h"
#include "world/engine.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

// Muzzle flash offsets by fire direction, in map pixels.
const int kBigOffsets[8][2] = {{0, -40}, {32, -32}, {40, 0}, {32, 32}, {0, 40}, {-32, 32}, {-40, 0}, {-32, -32}};
const int kMediumOffsets[8][2] = {{0, -20}, {12, -12}, {20, 0}, {12, 12}, {0, 20}, {-12, 12}, {-20, 0}, {-12, -12}};

// Cluster weapons: the eight neighbours take half the damage, the four fields two steps
// away in a line a quarter.
const int kClusterNear[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
const int kClusterFar[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};

// The building a shot would hit on a field: the top building, else an owned base-layer one.
Building* BuildingTarget(const MapField& field) {
	if (field.top_building) return field.top_building;
	return field.base_building && field.base_building->owner ? field.base_building : nullptr;
}

// Does another job of the list still name the attacker (then it keeps attacking).
bool OtherJobOf(const PointerList<AttackJob>& jobs, const AttackJob* job) {
	for (int i = 0; i < jobs.count; i++) {
		const AttackJob* const other = jobs.Get(i);
		if (other == job) continue;
		// A job whose attacker was taken away holds null, so the pointer is tested first; without
		// that, two such jobs would count as sharing an attacker.
		if (job->vehicle && other->vehicle == job->vehicle) return true;
		if (job->building && other->building == job->building) return true;
	}
	return false;
}

// The attacker of a finished job stops attacking unless another of its shots runs.
void EndAttacking(const PointerList<AttackJob>& jobs, AttackJob* job) {
	// Runs while the finished job is still in the list, which is why the search skips the job
	// itself.
	if (OtherJobOf(jobs, job)) return;
	if (job->vehicle) job->vehicle->attacking = 0;
	if (job->building) job->building->attacking = false;
}

// The engine's list of the running game, null outside a game.
PointerList<AttackJob>* RunningJobs() {
	return gGame && gGame->engine ? gGame->engine->attack_jobs : nullptr;
}

}  // namespace

// Gives the direction 0 to 7, clockwise from up, in which the target lies. Map rows grow
// downwards, so dy is taken the other way round. From (5,5) to (8,2), dx and dy are both 3, the
// angle is 45 and the direction 1, up and to the right. When both fields are the same there is no
// angle and the current direction stays, which also spares the division by zero.
int FireDirection(int src_x, int src_y, int dest_x, int dest_y, int current) {
	const float dx = float(dest_x - src_x);
	const float dy = float(src_y - dest_y);
	const float d = std::sqrt(dx * dx + dy * dy);
	if (d <= 0.001f) return current;
	float a = std::asin(dx / d) * 57.29577951f;
	// The arcsine covers just -90 to 90 degrees, so a target below is mirrored into the lower half
	// and a negative angle above is wrapped. Down-left with dx and dy of -3 gives -45, then 225
	// and direction 5; up-left gives -45, then 315 and direction 7.
	if (dy / d < 0) {
		a = 180 - a;
	} else if (a < 0) {
		a = a + 360;
	}
	return DirectionOfAngle(a, current);
}

int DirectionOfAngle(float a, int current) {
	if (a >= 337.5f || a <= 22.5f) return 0;
	static const float kUpper[7] = {67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
	for (int sector = 0; sector < 7; sector++) {
		if (a >= kUpper[sector] - 45 && a <= kUpper[sector]) return sector + 1;
	}
	return current;
}

// Looks up the attacker on its field and marks it as attacking at once, before the first tick.
// Equal source and target offsets make the job a mine's explosion.
AttackJob::AttackJob(GameMap* map_, int src_offset_, int dest_offset_, bool plane_, bool air_target_,
	bool from_building_, bool repeat_)
	: map(map_), dest_offset(dest_offset_), src_offset(src_offset_), plane(plane_), air_target(air_target_),
	  from_building(from_building_), repeat(repeat_), mine(src_offset_ == dest_offset_) {
	// A missing map or a size of zero becomes 1, so that the divisions below stay defined.
	const int size = map && map->size > 0 ? map->size : 1;
	src_x = src_offset % size;
	src_y = src_offset / size;
	dest_x = dest_offset % size;
	dest_y = dest_offset / size;
	const bool valid = map && map->fields && src_offset >= 0 && src_offset < map->size * map->size;
	// The job then has no attacker, and its first step ends it.
	if (!valid) return;
	MapField& field = map->fields[src_offset];
	int current = 0;
	if (from_building) {
		// Mines lie in the base layer, while a building that fires at another field is taken from
		// the top layer.
		building = mine ? field.base_building : field.top_building;
		if (building) building->attacking = true;
		if (building) current = building->dir;
	} else {
		vehicle = plane ? field.plane : field.vehicle;
		if (vehicle) vehicle->attacking = 1;
		if (vehicle) current = vehicle->dir;
	}
	dir = FireDirection(src_x, src_y, dest_x, dest_y, current);
}

// The rocket effect may still be flying when the job goes; with its back pointer cut, a later
// arrival does nothing.
AttackJob::~AttackJob() {
	if (rocket) rocket->job = nullptr;
}

// Compares the remembered pointer with what stands on the source field now and never follows it,
// so a unit that has driven off fails the test just like one that was detached.
bool AttackJob::HasAttacker() const {
	if (!map || !map->fields || src_offset < 0 || src_offset >= map->size * map->size) return false;
	const MapField& field = map->fields[src_offset];
	if (vehicle) return vehicle == (plane ? field.plane : field.vehicle);
	if (building) return building == (mine ? field.base_building : field.top_building);
	return false;
}

int AttackJob::AttackerDamage() const {
	if (vehicle) return vehicle->data.damage;
	return building ? building->data.damage : 0;
}

// Writes into the attacker's own values, not into the job, so whoever lowers the damage for a
// moment has to put it back.
void AttackJob::SetAttackerDamage(int damage) {
	if (vehicle) vehicle->data.damage = damage;
	if (building) building->data.damage = damage;
}

// Must run once per shot; MuzzleStep calls it on the job's first frame alone. A mine skips it, as
// it explodes before that point.
void AttackJob::PayShot() {
	if (vehicle) {
		if (vehicle->typ) PlaySound(vehicle->typ->attack);
		UnitData& data = vehicle->data;
		data.shots--;
		data.ammo--;
		if (data.shots <= 0) vehicle->attack_mode = 0;
		// Without shots to pay for, a unit that may not drive after firing keeps its speed.
		if (!data.drive_after_fire && data.max_shots > 0) {
			// The loss is rounded down: a top speed of 20 with 3 shots costs 6 per shot, so three
			// shots from full speed leave 2. Speed that no longer covers the loss ends at 0.
			const int loss = int(float(data.max_speed) / float(data.max_shots));
			data.speed = data.speed - loss < 0 ? 0 : data.speed - loss;
		}
		if (gGame && gGame->selected_vehicle == vehicle) MarkDetailsDirty();
		return;
	}
	if (!building) return;
	if (building->typ) PlaySound(building->typ->attack);
	building->data.shots--;
	building->data.ammo--;
	if (building->data.shots <= 0) building->attacking_mode = false;
	if (gGame && gGame->selected_building == building) MarkDetailsDirty();
}

// Plays the firing phase and decides when the strike is due. Setting impact does not strike yet:
// StepJob sees the flag on the following tick and deals the damage then.
void AttackJob::MuzzleStep() {
	if (building && building->data.is_explosive_mine) {
		impact = 1;
		if (building->typ) PlaySound(building->typ->attack);
		return;
	}
	const int muzzle = vehicle ? vehicle->data.muzzle_type : building ? building->data.muzzle_type : 7;
	const int x = (vehicle ? vehicle->posX : building ? building->posX : src_x) * kFieldPixels;
	const int y = (vehicle ? vehicle->posY : building ? building->posY : src_y) * kFieldPixels;
	const int d = dir & 7;
	const bool first = frame == 0;
	frame++;
	if (first) PayShot();
	switch (muzzle) {
	case 0:
		if (first && gGame) gGame->AddEffect(FX_MUZZLE_BIG, x + kBigOffsets[d][0], y + kBigOffsets[d][1], dir);
		break;
	case 2:
		if (first && gGame) gGame->AddEffect(FX_MUZZLE_SMALL, x, y, dir);
		break;
	case 3:
	case 4:
		if (first && gGame) {
			const int type = muzzle == 3 ? FX_MUZZLE_MED : FX_MUZZLE_MED_LONG;
			gGame->AddEffect(type, x + kMediumOffsets[d][0], y + kMediumOffsets[d][1], dir);
		}
		break;
	case 1:
	case 5:
	case 6:
		// From here the job waits: impact stays unset until the rocket reports its arrival,
		// however many ticks the flight takes.
		if (first) {
			RocketData* const data = new RocketData();
			data->start_x = x;
			data->start_y = y;
			data->target_x = dest_x * kFieldPixels;
			data->target_y = dest_y * kFieldPixels;
			data->dir = dir;
			data->job = this;
			rocket = data;
			const int type = muzzle == 6 ? FX_ROCKET_BOTTOM : FX_ROCKET;
			if (gGame) {
				gGame->AddRocketEffect(type, x, y, data);
			} else {
				// Without a game there is no effect to fly the rocket, so it arrives at once. It
				// is released before the delete, or the job would keep a pointer to freed memory.
				RocketArrived(data);
				ReleaseRocket(data);
				delete data;
			}
		}
		return;
	default:
		// Type 7, and any value the unit data never gives, strikes at once.
		impact = 1;
		return;
	}
	// Flash muzzles strike after three calls: frame goes 1, 2, 3, and the third call sets impact.
	if (frame > 2) impact = 1;
}

void RocketArrived(RocketData* rocket) {
	if (rocket && rocket->job) rocket->job->impact = 1;
}

// Turns the target into the attacker's own field. Impact returns early when both offsets match on
// a job that is no mine, so the job can end without a direct hit.
void RocketRanAground(RocketData* rocket) {
	if (!rocket || !rocket->job) return;
	AttackJob* const job = rocket->job;
	job->dest_x = job->src_x;
	job->dest_y = job->src_y;
	job->dest_offset = job->src_offset;
	RocketArrived(rocket);
}

void ReleaseRocket(RocketData* rocket) {
	if (!rocket || !rocket->job) return;
	// Cuts the link on both sides, but leaves the job's pointer alone if it already names another
	// rocket.
	if (rocket->job->rocket == rocket) rocket->job->rocket = nullptr;
	rocket->job = nullptr;
}

// The shield owner covering the target field, null when none covers it.
static Player* ShieldOwner(const Vehicle* target, const Building* building, int offset) {
	if (!gGame || !gGame->alien_tech) return nullptr;
	const Player* const owners[2] = {target ? target->owner : nullptr, building ? building->owner : nullptr};
	for (const Player* owner : owners) {
		if (owner && owner->shield_map && offset >= 0 && offset < owner->map_size && owner->shield_map[offset]) {
			return const_cast<Player*>(owner);
		}
	}
	return nullptr;
}

// Applies the damage to a target unit; true when it has hit points left. The panel of a
// selected target and the status line of the attacking player show the hit.
template <class Unit>
static bool TakeHit(Unit* unit, int damage, const Player* attacker_owner, const Unit* selected) {
	unit->data.hit_points = unit->CalcHitpointsAfterHit(damage);
	if (unit->data.hit_points <= 0) return false;
	if (unit == selected) MarkDetailsDirty();
	if (gGame && attacker_owner && attacker_owner == gGame->active_player) MarkStatusDirty();
	return true;
}

// Tells the local player that one of his units was hit or destroyed.
static void ReportToVictim(const std::string& name, bool destroyed, int x, int y) {
	if (!gGame) return;
	const char* const key = destroyed ? "Text~Comp~Destroyed" : "Text~Comp~Attacked";
	gGame->AddMessageAt(name + " " + gLanguagePack.Translate(key), x, y);
	PlayVoice(destroyed ? gVoices.destroyed_us : gVoices.attacking_us);
}

// Picks the target, lets a shield absorb the shot, then deals the damage. True means destroyed; a
// survivor, an absorbed shot and an empty field all give false, and StepJob then lets a repeating
// job go on.
bool AttackJob::Impact() {
	if (!map || !map->fields || dest_offset < 0 || dest_offset >= map->size * map->size) return false;
	if (src_offset == dest_offset && !mine) return false;
	const int damage = AttackerDamage();
	const Player* const attacker_owner = vehicle ? vehicle->owner : building ? building->owner : nullptr;
	const int kind = vehicle ? vehicle->data.attack_kind : building ? building->data.attack_kind : 0;
	MapField& field = map->fields[dest_offset];
	Vehicle* target = nullptr;
	Building* target_building = nullptr;
	if (vehicle && kind == 4) {
		target = field.vehicle;
		target_building = BuildingTarget(field);
		// Attack kind 4 reaches both layers, with ground targets first and the plane only when
		// there are none. The choice is stored in the job because RepeatShot later reads it to
		// find the same layer.
		air_target = !target && !target_building;
		if (air_target) target = field.plane;
	} else if (air_target) {
		target = field.plane;
	} else {
		target = field.vehicle;
		target_building = BuildingTarget(field);
	}
	// Dropping the vehicle does not drop the building, which can still take the hit.
	if (target && target->data.stealth_b && kind != 2) target = nullptr;
	if (Player* const shield = ShieldOwner(target, target_building, dest_offset)) {
		gGame->AddEffect(FX_ABSORB, dest_x * kFieldPixels, dest_y * kFieldPixels, 0);
		if (shield->AbsorbDamage(dest_offset, damage)) return false;
	}
	bool destroyed = false;
	// An empty field counts as hit for the sake of the effect below; no damage is dealt.
	bool hit = !target && !target_building;
	const Player* victim = nullptr;
	std::string name;
	Engine* const engine = gGame ? gGame->engine : nullptr;
	if (target) {
		// Owner and name are taken before the unit can be destroyed, since the report at the end
		// still needs them.
		victim = target->owner;
		name = target->name;
		hit = TakeHit(target, damage, attacker_owner, gGame ? gGame->selected_vehicle : nullptr);
		if (hit && mine) RemoveMine();
		if (!hit && engine) engine->DestroyObject(dest_offset, air_target);
		destroyed = !hit && engine;
	} else if (target_building) {
		victim = target_building->owner;
		name = target_building->name;
		hit = TakeHit(target_building, damage, attacker_owner, gGame ? gGame->selected_building : nullptr);
		// A 2x2 building goes through its own top-left field, whichever field was hit.
		const int own_offset = target_building->posY * map->size + target_building->posX;
		if (!hit && engine) engine->DestroyObject(own_offset, false);
		destroyed = !hit && engine;
	}
	if (hit && gSettings.EnableAlphaEffects && gGame) {
		gGame->AddEffect(FX_HIT, dest_x * kFieldPixels, dest_y * kFieldPixels, 0);
	}
	if (victim && gGame && victim == gGame->active_player) ReportToVictim(name, destroyed, dest_x, dest_y);
	return destroyed;
}

// Strikes one neighbour by pointing the job at it for the length of an Impact call, as Impact
// reads its target from the job. Own units, undetected vehicles and undetected mines are passed
// over. The attacker is checked each time because an earlier hit of the same cluster may have cost
// it its field. The lowered damage stays set until ClusterDamage restores it.
void AttackJob::ClusterHit(int dx, int dy, int damage) {
	const int x = dest_x + dx;
	const int y = dest_y + dy;
	if (!map->Contains(x, y) || !HasAttacker()) return;
	const Player* const owner = vehicle ? vehicle->owner : building->owner;
	const MapField& field = map->fields[y * map->size + x];
	const bool foreign_vehicle = field.vehicle && field.vehicle->owner != owner && field.vehicle->detected;
	const Building* const base = field.base_building;
	const bool found_mine = base && base->owner && base->owner != owner && base->detected;
	const bool foreign_top = field.top_building && field.top_building->owner != owner;
	if (!foreign_vehicle && !found_mine && !foreign_top) return;
	const int saved_x = dest_x;
	const int saved_y = dest_y;
	const int saved_offset = dest_offset;
	dest_x = x;
	dest_y = y;
	dest_offset = y * map->size + x;
	SetAttackerDamage(damage);
	Impact();
	dest_x = saved_x;
	dest_y = saved_y;
	dest_offset = saved_offset;
}

void AttackJob::ClusterDamage() {
	if (!HasAttacker()) return;
	const int muzzle = vehicle ? vehicle->data.muzzle_type : building->data.muzzle_type;
	if (muzzle != 5) return;
	const int full = AttackerDamage();
	// Whole-number halves: a damage of 15 gives 7 on the near fields and 3 on the far ones.
	for (const auto& step : kClusterNear) ClusterHit(step[0], step[1], full / 2);
	for (const auto& step : kClusterFar) ClusterHit(step[0], step[1], full / 2 / 2);
	// The attacker survives its own cluster: the hits spare its owner's units.
	if (HasAttacker()) SetAttackerDamage(full);
}

void AttackJob::RemoveMine() {
	Building* const spent = building;
	if (!spent || !map || !map->fields) return;
	// Cleared first, so that HasAttacker fails from now on and nothing later in the step touches
	// the deleted mine. Selection, owner list and map field are cleared before the delete for the
	// same reason.
	building = nullptr;
	if (spent->selected) spent->DropSelection();
	if (gGame && gGame->selected_building == spent) gGame->selected_building = nullptr;
	if (spent->owner) spent->owner->UnlinkBuilding(spent);
	MapField& field = map->fields[src_offset];
	if (field.base_building == spent) field.base_building = nullptr;
	delete spent;
}

// May the attacker field start a shot at the target: its own field only for an owned
// explosive mine.
static bool MayAttack(const GameMap* map, int src_offset, int dest_offset, bool from_building) {
	if (!map || !map->fields) return false;
	const int fields = map->size * map->size;
	if (src_offset < 0 || src_offset >= fields || dest_offset < 0 || dest_offset >= fields) return false;
	if (src_offset != dest_offset) return true;
	const Building* const base = map->fields[src_offset].base_building;
	return from_building && base && base->owner && base->data.is_explosive_mine;
}

// Without a link the job is just queued. A host queues it and sends it on. A client only sends its
// own request, and queues a job when it comes in as received. The repeat flag is not part of the
// message.
void AddAttackJob(Engine& engine, int src_offset, int dest_offset, bool received, bool plane, bool air_target,
	bool from_building, bool repeat) {
	if (!MayAttack(engine.map, src_offset, dest_offset, from_building)) return;
	TcpLink* const link = engine.network;
	if (!link || link->is_host || received) {
		engine.attack_jobs->Add(
			new AttackJob(engine.map, src_offset, dest_offset, plane, air_target, from_building, repeat));
		if (!link || !link->is_host) return;
	}
	SendAddAttackJob(link, src_offset, dest_offset, plane, air_target, from_building);
}

// The turning part of a tick; true while the attacker still turns.
static bool TurnAttacker(AttackJob* job) {
	// A mine strikes its own field and has nothing to turn to.
	if (job->mine) return false;
	if (Vehicle* const vehicle = job->vehicle) {
		if (job->dir == vehicle->dir) {
			// Once the directions match, the same tick goes on to the muzzle step.
			vehicle->rotating = 0;
			return false;
		}
		vehicle->rotating = 1;
		vehicle->RotateTo(job->dir);
		return true;
	}
	Building* const building = job->building;
	if (!building || building->data.is_explosive_mine || job->dir == building->dir) return false;
	building->RotateTo(job->dir);
	return true;
}

// After a reaction-fire shot: the next shot while the sentry has shots, else the target
// may answer.
static void RepeatShot(Engine& engine, const AttackJob& job) {
	// The attacker is read from the field again, since the job's own pointers may have been
	// cleared by the impact.
	const MapField& from = engine.map->fields[job.src_offset];
	int shots = 0;
	if (job.from_building) {
		shots = from.top_building ? from.top_building->data.shots : 0;
	} else {
		const Vehicle* const attacker = job.plane ? from.plane : from.vehicle;
		shots = attacker ? attacker->data.shots : 0;
	}
	if (shots > 0) {
		AddAttackJob(engine, job.src_offset, job.dest_offset, false, job.plane, job.air_target, job.from_building, true);
		return;
	}
	const MapField& to = engine.map->fields[job.dest_offset];
	Vehicle* const target = job.air_target ? to.plane : to.vehicle;
	// This looks for sentries hostile to the target that reach its field, so another sentry can
	// carry on the fire once this one has no shots left.
	if (target) target->TriggerReactionFire();
}

// One tick of one job; true when the job is done and must be deleted.
static bool StepJob(Engine& engine, AttackJob* job) {
	// An attacker that died or left its field ends its shot unpaid and unstruck.
	if (!job->HasAttacker()) return true;
	if (TurnAttacker(job)) return false;
	if (!job->impact) {
		job->MuzzleStep();
		return false;
	}
	const bool destroyed = job->Impact();
	// A mine may already be deleted by its own impact, so neither cluster damage nor the end of
	// the attack applies to it.
	if (!job->mine) {
		job->ClusterDamage();
		if (job->HasAttacker()) EndAttacking(*engine.attack_jobs, job);
	}
	if (job->repeat && !destroyed) RepeatShot(engine, *job);
	return true;
}

// The index moves on only past unfinished jobs; after a removal the next job has slid into the
// same place.
void StepAttackJobs(Engine& engine) {
	PointerList<AttackJob>& jobs = *engine.attack_jobs;
	for (int i = 0; i < jobs.count;) {
		AttackJob* const job = jobs.Get(i);
		if (!StepJob(engine, job)) {
			i++;
			continue;
		}
		// The list may have grown (a repeat shot) or shrunk meanwhile: find the job again.
		for (int k = 0; k < jobs.count; k++) {
			if (jobs.Get(k) != job) continue;
			// Taken out before the delete, so that the list never holds a freed job.
			jobs.RemoveAt(k);
			break;
		}
		delete job;
	}
}

// Empties the list from the back. The attacking flags of the units are left as they are.
void DeleteAttackJobs(Engine& engine) {
	PointerList<AttackJob>* const jobs = engine.attack_jobs;
	if (!jobs) return;
	while (jobs->count > 0) {
		AttackJob* const job = jobs->Get(jobs->count - 1);
		jobs->RemoveAt(jobs->count - 1);
		delete job;
	}
}

// Detaches a vehicle from its shots. The jobs are not removed here, so this may run in the middle
// of StepAttackJobs without upsetting its index; each one ends at its next step, when HasAttacker
// fails.
void EndAttackOf(Vehicle* vehicle) {
	vehicle->attacking = 0;
	PointerList<AttackJob>* const jobs = RunningJobs();
	if (!jobs) return;
	for (int i = 0; i < jobs->count; i++) {
		if (jobs->Get(i)->vehicle == vehicle) jobs->Get(i)->vehicle = nullptr;
	}
}

void EndAttackOfBuilding(Building* building) {
	building->attacking = false;
	PointerList<AttackJob>* const jobs = RunningJobs();
	if (!jobs) return;
	for (int i = 0; i < jobs->count; i++) {
		if (jobs->Get(i)->building == building) jobs->Get(i)->building = nullptr;
	}
}

// Tells what a weapon could aim at on a field, before any shot exists. Kind 3 looks at the plane
// alone, all others at the ground, including kind 4, which turns to a plane only in Impact.
AimTargets AimTargetsOn(const MapField& field, int attack_kind) {
	AimTargets targets;
	if (attack_kind == 3) {
		targets.vehicle = field.plane;
	} else {
		targets.vehicle = field.vehicle;
		targets.building = field.top_building;
		const Building* const base = field.base_building;
		// Aiming needs a detected base-layer building, whereas BuildingTarget asks just for an
		// owner: a shot at the field can hit a mine that could not be aimed at.
		if (!targets.building && base && base->owner && base->detected) targets.building = base;
	}
	// A submerged unit is reached by attack kind 2 alone, whatever layer it is in: the shot
	// itself drops it for every other kind.
	targets.out_of_reach = targets.vehicle && targets.vehicle->data.stealth_b && attack_kind != 2;
	return targets;
}
