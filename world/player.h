#pragma once
// One side of a game: its name, colour and number, its own copy of every type's values,
// its vehicles and buildings, its base, what it sees and knows of every field, its research
// state, credits, HUD copy, turn reports and the enemy units it keeps marked on screen.
// Everything that creates units goes through the player; the player owns its units.

#include <cstdint>
#include <string>

#include <SDL.h>

#include "core/pointer_list.h"
#include "core/unit_data.h"
#include "game/hud.h"
#include "world/sentry_index.h"

class Base;
class Building;
class Vehicle;
struct BuildingType;
struct MapField;
struct VehicleType;

/// One entry of the sentry and lock lists: exactly one of the two is set.
struct UnitRef {
	Vehicle* vehicle = nullptr;
	Building* building = nullptr;
};

/// The research areas, in the order of the player's research records.
enum class ResearchArea {
	Attack = 0,
	Shoots = 1,
	Range = 2,
	Armor = 3,
	Hitpoints = 4,
	Speed = 5,
	Scan = 6,
	Costs = 7,
};
const int kResearchAreaCount = 8;

/// The research of one area. Save games store it as 24 bytes (see WriteResearchState).
struct ResearchState {
	int32_t centres = 0;      ///< research centres assigned to the area
	int32_t points_left = 0;  ///< points still needed for the current step
	int32_t step_points = 0;  ///< what the current step costs in all
	double level = 0.0;       ///< 0.0 at start, +0.1 per finished step
};
/// Size of one stored research record.
const int kResearchStateSize = 24;
/// Writes the stored form: int32 centres, points left, step points, 4 zero bytes, the level
/// as a little-endian IEEE double.
void WriteResearchState(const ResearchState& state, uint8_t* bytes);
/// Reads the stored form; the 4 padding bytes are ignored.
void ReadResearchState(const uint8_t* bytes, ResearchState& state);

/// Points of the first step of each area.
extern const int gResearchStartPoints[kResearchAreaCount];

/// One line of the turn-start report: a type's name and how many of it were finished.
struct TurnReport {
	std::string name;
	int count = 0;
};

/// Marks a filled circle of radius r fields around field (x, y) with 1 on a byte map of an
/// edge x edge map, clipped to the map; radius 0 marks nothing.
void MarkCircle(int x, int y, int r, unsigned char* map, int edge);
/// The same around the 2x2 unit whose top-left field is (x, y).
void MarkCircleBig(int x, int y, int r, unsigned char* map, int edge);

/// Takes the unit out of the lock list of every player of the running game (none outside a
/// game); the unit destructors use them so that no lock entry outlives its unit.
void UnlockVehicleEverywhere(Vehicle* vehicle);
void UnlockBuildingEverywhere(Building* building);

class Player {
public:
	/// A player with 0 credits and its own copy of every type's values; its maps come with
	/// InitMaps.
	Player(const std::string& name_, SDL_Surface* color_, int number_);
	/// Deletes everything the player owns: units, maps, base, lists. He must have left the
	/// running game's player list before (Game::RemovePlayer).
	~Player();
	Player(const Player&) = delete;
	Player& operator=(const Player&) = delete;

	/// Makes the per-field maps for a map of that edge and the research start values; once
	/// the game exists and before play.
	void InitMaps(int edge);
	/// Makes the shield map (games with alien technology); InitMaps calls it when the game
	/// has alien technology.
	void CreateShieldMap();

	/// A new vehicle of the type at (x, y), at the head of the list, named, its scan marked.
	Vehicle* AddVehicle(int x, int y, VehicleType* type);
	/// A new building of the type at (x, y), at the head of the list, named, its scan
	/// marked, a mine's production set up and a weapon put on sentry.
	Building* AddBuilding(int x, int y, BuildingType* type);

	/// Enters the unit in the sentry lists of its attack kind (air, ground or both) and
	/// marks its range on the matching threat maps, which reaction fire reads.
	void AddSentryVehicle(Vehicle* vehicle);
	void AddSentryBuilding(Building* building);
	/// Takes the unit's first entry out of the lists of its attack kind and rebuilds those
	/// threat maps (also when it had no entry).
	void RemoveSentryVehicle(Vehicle* vehicle);
	void RemoveSentryBuilding(Building* building);
	/// Clears one threat map and marks the range of every entry of its list again.
	void RefreshThreatMapAir();
	void RefreshThreatMapGround();
	/// Lets both sentry indexes follow their units' fields and ranges before a search.
	void FollowSentries();
	/// While many sentries come and go at once (a save game read), a new entry waits with
	/// its circle and its reach and a removal takes only the unit's own circle away; the
	/// release makes both threat maps what a rebuild from the lists gives, once, and lets
	/// the indexes follow every sentry.
	void HoldThreatMaps();
	void ReleaseThreatMaps();

	/// Rebuilds the scan map and both detection maps from all units.
	void DoScan();

	/// The HUD's next and previous buttons: the next own vehicle with speed or shots left.
	Vehicle* GetNextVehicle();
	Vehicle* GetPrevVehicle();
	/// The same walks from a given selected vehicle (null: none selected).
	Vehicle* GetNextVehicleAfter(Vehicle* selected);
	Vehicle* GetPrevVehicleBefore(Vehicle* selected);

	/// A research building started work: one more centre, not yet assigned to an area.
	void AddResearchCentre();
	/// A research building stopped: an unassigned centre goes first, else one of the first
	/// area that has one.
	void RemoveResearchCentre();
	/// The research of one turn (world/research.cpp): every area with centres collects one
	/// point per centre; finished steps raise the level, are reported, priced anew and
	/// upgrade the player's values; one voice and research_finished when any finished.
	void DoResearch();
	/// Brings the player's type entries for the area to the area's level (costs also reach
	/// his existing units); also used when another computer reports a finished step.
	void UpgradeResearchArea(ResearchArea area);

	/// Marks again what the shields of the buildings with shield points left cover;
	/// nothing without a shield map.
	void RefreshShieldMap();
	/// Lets the shields covering the field take the damage; true when all was absorbed.
	bool AbsorbDamage(int offset, int damage);

	/// True when no building is left that counts (roads, bridges, mines and the like do not).
	bool IsDefeated() const;

	/// Keeps an enemy unit's circles and bars drawn (and flags it locked).
	void LockVehicle(Vehicle* vehicle);
	void LockBuilding(Building* building);
	/// Drops the unit's first lock entry and clears its flag; nothing when it has none.
	void UnlockVehicle(Vehicle* vehicle);
	void UnlockBuilding(Building* building);
	/// Does the lock list hold the unit?
	bool IsVehicleLocked(const Vehicle* vehicle) const;
	bool IsBuildingLocked(const Building* building) const;
	/// Locks or unlocks every enemy unit on the field.
	void ToggleLock(MapField* field);
	/// Drops locked units out of sight and draws the marks of the others.
	void DrawLockedUnits(Hud* shown_hud);

	/// Takes the vehicle out of the vehicle list (the head moves on when it was first).
	void UnlinkVehicle(Vehicle* vehicle);
	/// Takes the building out of the building list.
	void UnlinkBuilding(Building* building);
	/// Clears every map field slot that names one of the player's units, so that the
	/// player can be deleted while the game goes on (the destructor does it on the game's
	/// map).
	void ClearUnitsFromMap(MapField* fields, int field_count) const;

	std::string name;
	SDL_Surface* color = nullptr;         ///< one of gColourSurfaces
	SDL_Surface* color_raster = nullptr;  ///< the dithered copy, set by InitMaps
	SDL_Surface* color_scaled = nullptr;  ///< the colour at the shown zoom; the map view makes it
	int number = 0;
	UnitData* vehicle_data = nullptr;     ///< one per vehicle type, owned
	int vehicle_data_count = 0;
	Vehicle* vehicles = nullptr;          ///< newest first
	UnitData* building_data = nullptr;    ///< one per building type, owned
	int building_data_count = 0;
	Building* buildings = nullptr;        ///< newest first
	int map_size = 0;                     ///< fields of the map, the length of every byte map
	int map_edge = 0;                     ///< fields per edge
	unsigned char* scan_map = nullptr;
	unsigned char* resource_map = nullptr;
	Base* base = nullptr;
	PointerList<UnitRef>* sentries_air = nullptr;
	unsigned char* threat_map_air = nullptr;
	PointerList<UnitRef>* sentries_ground = nullptr;
	unsigned char* threat_map_ground = nullptr;
	SentryIndex sentry_index_air;         ///< sentries_air by the fields they reach
	SentryIndex sentry_index_ground;      ///< sentries_ground by the fields they reach
	unsigned char* detect_map_a = nullptr;
	unsigned char* detect_map_b = nullptr;
	ResearchState research[kResearchAreaCount];
	int research_centres = 0;
	int research_centres_unused = 0;
	int credits = 0;
	unsigned char* shield_map = nullptr;  ///< only with alien technology
	Hud hud;
	PointerList<TurnReport>* vehicle_reports = nullptr;
	PointerList<TurnReport>* building_reports = nullptr;
	unsigned char research_finished = 0;
	PointerList<UnitRef>* locked_units = nullptr;

private:
	void MarkSentry(PointerList<UnitRef>* list, SentryIndex& index, Vehicle* vehicle, Building* building) const;
	static void RemoveFirstRef(PointerList<UnitRef>* list, SentryIndex& index, const Vehicle* vehicle,
		const Building* building);
	void RemoveSentry(int kind, const Vehicle* vehicle, const Building* building);
	void Lock(Vehicle* vehicle, Building* building);
	void Unlock(const Vehicle* vehicle, const Building* building);
	bool IsLocked(const Vehicle* vehicle, const Building* building) const;
	bool Sees(int x, int y) const;

	bool threat_maps_held = false;
};
