#pragma once
// One shot of one unit at one map field. The engine keeps the running shots in its
// attack_jobs list and steps them on the 50 ms ticks: the attacker turns toward the target,
// the muzzle flash or the rocket flight plays, then the shot strikes the field (and, for
// cluster weapons, the fields around it) and the job is deleted.
//
// A job names its attacker by plain pointer. A vehicle that dies while one of its shots
// runs clears that pointer (EndAttackOf); a building attacker is looked up on its field
// before every use. A job whose attacker is gone is dropped without striking.

class Building;
class Engine;
class GameMap;
class Vehicle;
struct MapField;
struct RocketData;

class AttackJob {
public:
	/// A shot of the unit on the attacker field at the target field; marks the attacker
	/// as attacking and takes the fire direction.
	AttackJob(GameMap* map_, int src_offset_, int dest_offset_, bool plane_, bool air_target_, bool from_building_,
		bool repeat_);
	/// Unbinds a rocket that is still in flight, so that it never reaches a deleted job.
	~AttackJob();
	AttackJob(const AttackJob&) = delete;
	AttackJob& operator=(const AttackJob&) = delete;

	/// One tick before the impact: flash or rocket on the first tick, and the shot paid.
	void MuzzleStep();
	/// Applies the shot to the target field; true when a unit was destroyed.
	bool Impact();
	/// The lesser hits of a cluster weapon on the fields around the target.
	void ClusterDamage();
	/// Takes the attacking mine off the map after it struck a unit that survived.
	void RemoveMine();
	/// True while the attacker still stands on its field.
	bool HasAttacker() const;

	GameMap* map;
	int src_x = 0;
	int src_y = 0;
	int dest_x = 0;
	int dest_y = 0;
	int dest_offset;
	int src_offset;
	Vehicle* vehicle = nullptr;
	Building* building = nullptr;
	int dir = 0;
	unsigned char impact = 0;
	int frame = 0;
	unsigned char plane;
	unsigned char air_target;
	unsigned char from_building;
	unsigned char repeat;
	unsigned char mine;
	RocketData* rocket = nullptr;  ///< the rocket in flight for this shot; not owned

private:
	/// The attacker's damage value (vehicle or building).
	int AttackerDamage() const;
	/// Pays one shot: sound, shots, ammunition, speed and the panel.
	void PayShot();
	/// The impact on one neighbour field of a cluster weapon, when a foreign unit is seen there.
	void ClusterHit(int dx, int dy, int damage);
	/// Overrides the attacker's damage for the cluster hits; its own value comes back after.
	void SetAttackerDamage(int damage);
};

/// What a rocket in flight carries; owned by the rocket effect.
struct RocketData {
	int start_x = 0;   ///< map pixels
	int start_y = 0;
	int target_x = 0;
	int target_y = 0;
	int dir = 0;
	AttackJob* job = nullptr;  ///< null once the job is gone
	float x = 0.0f;            ///< where it flies now, map pixels (set when the effect starts)
	float y = 0.0f;
	float step_x = 0.0f;       ///< per pixel of flight: x grows by step_x, y shrinks by step_y
	float step_y = 0.0f;
};

/// The rocket has arrived: its job (when it still runs) strikes on the next tick.
void RocketArrived(RocketData* rocket);
/// The rocket effect ends: its job no longer refers to it.
void ReleaseRocket(RocketData* rocket);
/// A torpedo ran aground: its job strikes its own attacker's field, which hits nothing, and
/// resolves on the next tick.
void RocketRanAground(RocketData* rocket);

/// The fire direction 0..7 from the attacker field toward the target field (single
/// precision, as all computers of a game compute it); current when none is found.
int FireDirection(int src_x, int src_y, int dest_x, int dest_y, int current);
/// The direction sector of an angle in degrees (0 north, clockwise); a boundary belongs
/// to the lower sector, north taking both of its own; current for an angle in none.
int DirectionOfAngle(float angle, int current);

/// Starts a shot (see the engine's rules: who creates it, who only tells the host).
void AddAttackJob(Engine& engine, int src_offset, int dest_offset, bool received, bool plane, bool air_target,
	bool from_building, bool repeat);
/// Steps every running shot once; a finished job is deleted and the walk goes on.
void StepAttackJobs(Engine& engine);
/// Deletes every job of the engine's list (the engine ends).
void DeleteAttackJobs(Engine& engine);
/// The vehicle is being deleted: no job may keep it as attacker.
void EndAttackOf(Vehicle* vehicle);
/// The building is being deleted: no job may keep it as attacker.
void EndAttackOfBuilding(Building* building);

/// What an attacker of the attack kind may aim at on a field, each null for none.
struct AimTargets {
	const Vehicle* vehicle = nullptr;
	const Building* building = nullptr;
	bool out_of_reach = false;  ///< the vehicle is a submarine and the weapon not of kind 2
};
/// The field's plane for kind 3; otherwise its ground vehicle and its top building, or
/// without a top building an owned base-layer building once it is detected (mines nobody
/// has seen stay hidden, owned roads and platforms do not). A submarine there puts the
/// whole field out of reach of any weapon but kind 2.
AimTargets AimTargetsOn(const MapField& field, int attack_kind);
