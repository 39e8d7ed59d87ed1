#pragma once
// The values of one vehicle or building type: a block read from the type's "data.xml" and
// a game block derived from it at load (core/unit_defaults.h), with the one weapon record
// the block points to.
//
// The record is a file format: save games and the network store it as 504 bytes with
// 4-byte integers, 4-byte pointer slots, single-precision floats and one byte per truth
// value, little-endian (the offsets are noted beside the fields). In memory the record has
// its natural C++ layout, so it is never written or read as raw memory: WriteStoredUnitData
// and ReadStoredUnitData convert it field by field. In the stored form the pointer slots
// and the padding are written as zeros; reading the stored form keeps the record's own
// pointers, so a pointer slot read from a file is never used as a pointer (a reader starts
// from the type's record and reads the file's values over it).
//
// Names for later code: the flags keep the names given here, and each has one second name
// that other code of the game may use for it: landing_excluded is regenerates, builds_landing_excluded is
// builds_regenerating, no_sub_base is is_base_layer, is_connector is is_walkable,
// water_building is needs_water, explosive_mine is is_explosive_mine, animated is
// cycles_frames, has_energy is uses_energy, power_on is power_on_animation,
// animated_movement is is_walker, kind2_vehicle is factory2_unit, is_submarine is
// stealth_b. reserve_value is the reserved word of the game block at offset 404.
//
// Copies of a record (a player's, a unit's) are plain assignments: they share the type's
// texts, weapon record and ID pairs, which live until the process ends.

#include <cstdint>
#include <string>
#include <vector>

/// A unit ID: first 0 for a vehicle type, 1 for a building type; second the type's number.
struct UnitIdPair {
	int first = 0;
	int second = 0;
};

/// The weapon of a type (in memory only; it is not part of the stored form).
struct WeaponData {
	const char* Turret_Gfx = nullptr;
	int turret_gfx_number = 0;
	int Shot_Trajectory = 0;  ///< "straight" 0, "ballistic" 1, "controlled" 2
	int Ammo_Type = 0;        ///< "Standard" 0, "Energy" 1
	int ammo = 0;
	int Ammo_Quantity = 0;
	int land_damage = 0;
	int land_range = 0;
	int sea_damage = 0;
	int sea_range = 0;
	int air_damage = 0;
	int air_range = 0;
	int mine_damage = 0;
	int mine_range = 0;
	int submarine_damage = 0;
	int submarine_range = 0;
	int infantry_damage = 0;
	int infantry_range = 0;
	int wmd_damage = 0;
	int wmd_range = 0;
	int shots = 0;
	int Shots = 0;
	int Destination_Area = 0;
	int Destination_Type = 0;  ///< "Point" 0, "MIRV" 1, "Scatter" 2
	int Movement_Allowed = 0;
};

/// Size of the stored form.
const int kUnitDataSize = 504;

/// One type's values; every member starts at zero, the defaults come from SetDefaultUnitData.
struct UnitData {
	// The data.xml block (stored offsets 0 to 315).
	UnitIdPair ID;                         // 0, 4
	const char* name_text = nullptr;       // 8 (pointer slot)
	const char* description = nullptr;     // 12 (pointer slot)
	int base_version = 0;                  // 16
	uint8_t Is_Controllable = 0;           // 20
	uint8_t Can_Be_Captured = 0;           // 21
	uint8_t Can_Be_Disabled = 0;           // 22
	int Size_Length = 0;                   // 24
	int Size_Width = 0;                    // 28
	uint8_t Is_Target_Land = 0;            // 32
	uint8_t Is_Target_Sea = 0;             // 33
	uint8_t Is_Target_Air = 0;             // 34
	uint8_t Is_Target_Underwater = 0;      // 35
	uint8_t Is_Target_Mine = 0;            // 36
	uint8_t Is_Target_Building = 0;        // 37
	uint8_t Is_Target_Satellite = 0;       // 38
	uint8_t Is_Target_WMD = 0;             // 39
	int Armor = 0;                         // 40
	int base_hit_points = 0;               // 44
	int Hitpoints = 0;                     // 48
	int Built_Costs = 0;                   // 52
	int Built_Costs_Max = 0;               // 56
	UnitIdPair* Is_Produced_by = nullptr;  // 60 (pointer slot)
	int weapon_count = 0;                  // 64
	WeaponData* weapons = nullptr;         // 68 (pointer slot)
	uint8_t reserved_72 = 0;               // 72
	uint8_t Can_Clear_Area = 0;            // 73
	uint8_t Gets_Experience = 0;           // 74
	uint8_t Can_Disable = 0;               // 75
	uint8_t Can_Capture = 0;               // 76
	uint8_t Can_Dive = 0;                  // 77
	int Landing_Type = 0;                  // 80: "OnlyGarage" 0, "GarageAndPlatform" 1, "Everywhere" 2
	uint8_t Can_Upgrade = 0;               // 84
	uint8_t Can_Repair = 0;                // 85
	uint8_t Can_Rearm = 0;                 // 86
	uint8_t Can_Research = 0;              // 87
	uint8_t Is_Kamikaze = 0;               // 88
	uint8_t Is_Infrastructure = 0;         // 89
	uint8_t Can_Place_Mines = 0;           // 90
	int Makes_Tracks = 0;                  // 92
	int Self_Repair_Type = 0;              // 96: "None" 0, "Automatic" 1, "Normal" 2
	int Converts_Gold = 0;                 // 100
	int Needs_Energy = 0;                  // 104: negative produces
	int Needs_Oil = 0;                     // 108
	int Needs_Metal = 0;                   // 112
	int Needs_Humans = 0;                  // 116: negative produces
	int Mines_Resources = 0;               // 120
	uint8_t Can_Launch_SRBM = 0;           // 124
	int Energy_Shield_Strength = 0;        // 128
	int base_shield = 0;                   // 132
	int Energy_Shield_Size = 0;            // 136
	uint8_t Has_Connector = 0;             // 140
	uint8_t Can_Be_Passed = 0;             // 141
	int reserved_144 = 0;                  // 144
	int Range_Sight = 0;                   // 148
	int Range_Air = 0;                     // 152
	int Range_Ground = 0;                  // 156
	int Range_Sea = 0;                     // 160
	int Range_Submarine = 0;               // 164
	int Range_Mine = 0;                    // 168
	int Range_Infantry = 0;                // 172
	int Range_Resources = 0;               // 176
	int Range_Jammer = 0;                  // 180
	int base_speed = 0;                    // 184
	int Movement_Sum = 0;                  // 188: twice the value of data.xml
	float Costs_Air = 0;                   // 192
	float Costs_Sea = 0;                   // 196
	float Costs_Submarine = 0;             // 200
	float Costs_Ground = 0;                // 204
	float Factor_Coast = 0;                // 208
	float Factor_Wood = 0;                 // 212
	float Factor_Road = 0;                 // 216
	float Factor_Bridge = 0;               // 220
	float Factor_Platform = 0;             // 224
	float Factor_Monorail = 0;             // 228
	float Factor_Wreck = 0;                // 232
	float Factor_Mountains = 0;            // 236
	uint8_t Is_Garage = 0;                 // 240
	int Capacity_Metal = 0;                // 244
	int Capacity_Oil = 0;                  // 248
	int Capacity_Gold = 0;                 // 252
	int Capacity_Energy = 0;               // 256
	int Capacity_Units_Air = 0;            // 260
	int Capacity_Units_Sea = 0;            // 264
	int Capacity_Units_Ground = 0;         // 268
	int Capacity_Units_Infantry = 0;       // 272
	int reserved_276[8] = {};              // 276 to 307
	UnitIdPair* Can_Use_Unit_As_Garage = nullptr;  // 308 (pointer slot)
	uint8_t Has_Overlay = 0;               // 312
	uint8_t Animations_Build_Up = 0;       // 313
	uint8_t Animations_Movement = 0;       // 314
	uint8_t Animations_Power_On = 0;       // 315

	// The game block (stored offsets 316 to 503).
	int version = 0;                       // 316
	char name[28] = {};                    // 320
	int max_speed = 0;                     // 348: movement points, doubled
	int speed = 0;                         // 352
	int max_hit_points = 0;                // 356
	int hit_points = 0;                    // 360
	int armor = 0;                         // 364
	int scan = 0;                          // 368
	int range = 0;                         // 372
	int max_shots = 0;                     // 376
	int shots = 0;                         // 380
	int damage = 0;                        // 384
	int max_cargo = 0;                     // 388
	int cargo = 0;                         // 392
	int max_ammo = 0;                      // 396
	int ammo = 0;                          // 400
	int reserve_value = 0;                 // 404
	int energy_prod = 0;                   // 408
	int oil_need = 0;                      // 412
	int energy_need = 0;                   // 416
	int metal_need = 0;                    // 420
	int human_prod = 0;                    // 424
	int human_need = 0;                    // 428
	int gold_need = 0;                     // 432
	int shield = 0;                        // 436
	int max_shield = 0;                    // 440
	int can_build = 0;                     // 444
	int movement_kind = 0;                 // 448: 0 ground, 1 sea, 2 ground and sea, 3 air
	int building_store_kind = 0;           // 452
	int store_kind = 0;                    // 456
	int attack_kind = 0;                   // 460
	int muzzle_type = 0;                   // 464
	uint8_t can_reload = 0;                // 468
	uint8_t can_repair = 0;                // 469
	uint8_t drive_after_fire = 0;          // 470
	uint8_t stealth_a = 0;                 // 471
	uint8_t stealth_b = 0;                 // 472
	uint8_t is_walker = 0;                 // 473
	uint8_t can_survey = 0;                // 474
	uint8_t can_clear = 0;                 // 475
	uint8_t has_overlay = 0;               // 476
	uint8_t factory2_unit = 0;             // 477
	uint8_t can_lay_mines = 0;             // 478
	uint8_t detects_mines = 0;             // 479
	uint8_t detects_stealth_b = 0;         // 480
	uint8_t detects_stealth_a = 0;         // 481
	uint8_t makes_tracks = 0;              // 482
	uint8_t is_commando = 0;               // 483
	uint8_t regenerates = 0;               // 484
	uint8_t is_base_layer = 0;             // 485
	uint8_t is_big = 0;                    // 486
	uint8_t is_road = 0;                   // 487
	uint8_t is_walkable = 0;               // 488
	uint8_t power_on_animation = 0;        // 489
	uint8_t uses_energy = 0;               // 490
	uint8_t is_mine = 0;                   // 491
	int frame_count = 0;                   // 492
	uint8_t cycles_frames = 0;             // 496
	uint8_t is_bridge = 0;                 // 497
	uint8_t is_platform = 0;               // 498
	uint8_t needs_water = 0;               // 499
	uint8_t is_landing_pad = 0;            // 500
	uint8_t is_explosive_mine = 0;         // 501
	uint8_t can_research = 0;              // 502
	uint8_t builds_regenerating = 0;       // 503
};

/// Writes the record's 504-byte stored form; pointer slots and padding become zeros.
void WriteStoredUnitData(const UnitData& data, uint8_t* bytes);
/// Reads a 504-byte stored form over the record, keeping the record's five pointers. The
/// name's last byte is always its terminator, whatever the file holds there.
void ReadStoredUnitData(const uint8_t* bytes, UnitData& data);
/// One value of the stored form: the field's name as declared above and its value in text.
struct UnitDataValue {
	std::string name;
	std::string text;
};
/// Every value of the stored form in stored order, named, as decimal text (floats with the
/// digits that read back the same float; the type name up to its terminator); the pointer
/// slots and the padding are left out. Lets two records be compared value by value.
std::vector<UnitDataValue> ListUnitDataValues(const UnitData& data);
/// True when every integer of the stored form lies within -limit..limit and every float is
/// a finite number of that size: a record read from an outside file must pass before the
/// game adds and multiplies its values.
bool StoredUnitDataWithin(const UnitData& data, int limit);

/// An own copy of the text that lives until the process ends (or ReleaseUnitDataStore);
/// null, with "Out of memory" in the log, when no memory is left.
const char* KeepUnitText(const std::string& text);
/// A new weapon record, zero-filled; null and "Out of memory" when no memory is left.
WeaponData* NewWeaponData();
/// A new ID pair -1, -1; null and "Out of memory" when no memory is left.
UnitIdPair* NewUnitIdPair();
/// Frees every text, weapon record and ID pair made above; only for a fresh start of the
/// type tables, when no record points at them any more.
void ReleaseUnitDataStore();
