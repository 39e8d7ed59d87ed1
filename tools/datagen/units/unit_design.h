#pragma once
// One unit type of the roster: every value its data.xml carries, its names, and how it
// is drawn and heard. The roster files fill these; the writers only read them.

#include <string>
#include <vector>

/// How a vehicle is built up from parts when it is drawn.
enum VehicleShape {
	VS_BUGGY, VS_TANK, VS_HEAVY_TANK, VS_ARTILLERY, VS_SIEGE_GUN, VS_FLAK, VS_HEAVY_LAUNCHER,
	VS_TRUCK, VS_REPAIR, VS_APC, VS_CONSTRUCTOR, VS_BIG_CONSTRUCTOR,
	VS_DOZER, VS_SURVEYOR, VS_MINELAYER, VS_LASER_TANK, VS_AMPHIBIAN,
	VS_ALIEN_TANK, VS_ALIEN_MORTAR, VS_ALIEN_LANCER, VS_ALIEN_FLIER,
	VS_GUNBOAT, VS_FERRY, VS_CRUISER, VS_FRIGATE, VS_SUBMARINE, VS_BIG_SUBMARINE,
	VS_FIGHTER, VS_BOMBER, VS_AIRLIFTER,
	VS_INFANTRY, VS_INFILTRATOR, VS_ROCKET_TROOPER,
};

/// How a building is drawn.
enum BuildingShape {
	BS_POWER_BIG, BS_RESEARCH, BS_BRIDGE, BS_CONNECTOR, BS_GOLD_STORE, BS_DOCK, BS_OIL_STORE,
	BS_METAL_STORE, BS_AIR_FACTORY, BS_ALIEN_FACTORY, BS_HEAVY_FACTORY, BS_SHIPYARD,
	BS_FACTORY, BS_DEPOT, BS_HANGAR, BS_MINT, BS_RADAR, BS_GUN_TURRET, BS_FLAK_TURRET,
	BS_MISSILE_TURRET, BS_LAND_MINE, BS_MINE, BS_ALIEN_MINE, BS_LANDING_PAD, BS_PLATFORM,
	BS_HABITAT, BS_BARRACKS, BS_ROAD, BS_SEA_MINE, BS_ALIEN_SPIRE, BS_BARRIER, BS_HALL,
	BS_GENERATOR, BS_TRAINING, BS_JAMMER,
};

/// The one weapon of a type. A target kind it cannot hit gets damage and range 0.
struct WeaponDesign {
	int damage = 0, range = 0, shots = 0, ammo = 0;
	bool land = false, sea = false, air = false, mine = false, submarine = false, infantry = false;
	std::string trajectory = "straight";  ///< straight, ballistic, controlled
	std::string ammo_type = "Standard";   ///< Standard, Energy
	int area = 1;                         ///< Destination_Area
	int movement_allowed = 0;             ///< movement points left to the unit after firing
	bool Armed() const { return damage > 0; }
};

struct UnitDesign {
	int kind = 0;  ///< 0 vehicle, 1 building
	int num = 0;
	std::string dir;  ///< directory name below vehicles/ or buildings/
	std::string name_eng, name_ger, desc_eng, desc_ger;  ///< German in ISO-8859-1

	// General_Info
	bool controllable = true, capturable = true, disableable = true;
	int size = 1;
	// Defence
	bool target_land = true, target_sea = false, target_air = false, target_underwater = false;
	bool target_mine = true, target_building = false;
	int armor = 4, hitpoints = 12;
	// Production
	int cost = 12, cost_max = 24;
	std::vector<std::string> produced_by;  ///< IDs such as "1 13"
	WeaponDesign weapon;
	// Abilities
	bool can_clear = false, experience = false, can_disable = false, can_capture = false, can_dive = false;
	std::string landing = "Everywhere";
	bool can_upgrade = false, can_repair = false, can_research = false, can_rearm = false;
	bool kamikaze = false, infrastructure = false, place_mines = false;
	int tracks = 0;
	std::string self_repair = "None";
	int converts_gold = 0, energy = 0, oil = 0, metal = 0, humans = 0, mines_resources = 0;
	int shield = 0, shield_size = 0;
	// Scan_Abilities
	int sight = 4, scan_air = 0, scan_ground = 0, scan_sea = 0, scan_submarine = 0;
	int scan_mine = 0, scan_infantry = 0, scan_resources = 0, jammer = 0;
	// Movement (speed is Movement_Sum: the game doubles it)
	int speed = 0;
	double costs_air = 0, costs_sea = 0, costs_submarine = 0, costs_ground = 0;
	double f_coast = 1.5, f_wood = 1.5, f_road = 0.5, f_bridge = 1, f_platform = 1, f_monorail = 0, f_wreck = 1, f_mountains = 0;
	// Storage
	bool garage = false;
	int cap_metal = 0, cap_oil = 0, cap_gold = 0, cap_energy = 0;
	int cap_air = 0, cap_sea = 0, cap_ground = 0, cap_infantry = 0;
	std::vector<std::string> garages;  ///< Can_Use_Unit_As_Garage IDs
	// Graphic
	bool build_up = false, walker = false, power_on = false;

	// Looks and sounds
	int shape = 0;             ///< VehicleShape or BuildingShape
	int frames = 0;            ///< buildings: frames of the picture strip (0 = one picture)
	std::string move_sound;    ///< MakeUnitSound style of driving, or the building's running sound
	std::string water_sound;   ///< style on water for vehicles that swim ("" = as move_sound)
	std::string attack_sound;  ///< style of the attack sound ("" = unarmed)

	bool IsVehicle() const { return kind == 0; }
	bool Swims() const { return costs_sea > 0; }
	std::string Id() const { return std::to_string(kind) + " " + std::to_string(num); }
};

/// Names and descriptions of a type (German as UTF-8; the writers convert it).
void SetNames(UnitDesign& u, const char* eng, const char* ger, const char* desc_eng, const char* desc_ger);
/// The weapon's values and sound; the caller switches on the targets it can hit.
void SetWeapon(UnitDesign& u, int damage, int range, int shots, int ammo, const char* sound);

/// Every vehicle type in list order.
std::vector<UnitDesign> VehicleRoster();
/// Every building type in list order.
std::vector<UnitDesign> BuildingRoster();
