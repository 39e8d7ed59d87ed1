#pragma once
// One building on the map, or one piece of rubble (a building without owner). A building
// carries its own copy of its owner's values of its type, its place in the owner's list and
// base, what it is doing (work, sentry, menus and modes), a mine's production, a factory's
// build list and the vehicles stored in it.

#include <string>

#include "core/pointer_list.h"
#include "core/unit_data.h"

class Base;
class Player;
class Vehicle;
class GameMap;
struct BuildingType;
struct MapField;
struct SDL_Rect;
struct SDL_Surface;
struct SubBase;
struct VehicleType;

/// One vehicle of a factory's build list; the first item is the one in progress.
struct BuildListItem {
	VehicleType* typ = nullptr;
	int metal_remaining = 0;  ///< metal still to spend; 0 or less when the vehicle is finished
};

class Building {
public:
	/// A building of the type for the owner and its base; without owner (rubble, or a
	/// building made only to show a type's values) it takes the type's loaded values.
	Building(BuildingType* typ_, Player* owner_, Base* base_);
	/// Frees the build list and the stored vehicles and takes the building out of the sentry
	/// and lock lists and its running shots; the owner's list, the map and the sub-base are
	/// the caller's.
	~Building();
	Building(const Building&) = delete;
	Building& operator=(const Building&) = delete;

	/// Start-of-turn refresh: the shots as far as the ammunition allows.
	void RefreshData();
	/// "MK " + the version's Roman numeral + the type name, keeping a tail behind "MK n".
	void GenerateName();
	/// The status line of the unit panel, as the game's active player reads it.
	std::string GetStatusText() const;
	/// The status line as the given active player reads it (null: another player's view).
	std::string GetStatusTextFor(const Player* active) const;
	/// The top-left pixel in the map view at the shown zoom and scroll offset.
	int GetScreenPosX() const;
	int GetScreenPosY() const;
	/// Hit points left after a hit of that damage; never more than now, never below 0.
	int CalcHitpointsAfterHit(int damage) const;
	/// Centres the shown map view on the building.
	void Center() const;
	/// The offset of the top-left field, as game messages name the building: on the given
	/// map, else the running game's, else the owner's.
	int FieldOffset(const GameMap* map = nullptr) const;
	/// Makes it the selected building: its picture, a click and its values panel.
	void Select();
	/// Clears the selection and every command mode, blanks the unit panel and stops the
	/// looping sound.
	void Deselect();
	/// Deselect without a screen, for the rules when a selected building goes: clears the
	/// selection and every command mode, stops the looping sound and leaves the unit panel
	/// to be redrawn on the screen's next pass.
	void DropSelection();
	/// Loops the running sound while the building works: the channel, else 0.
	int PlayRunningSound() const;
	/// Redraws the values panel of the selected building (building_gui.cpp); the rules mark
	/// the panel dirty instead.
	void ShowDetails();
	/// Draws the building's big value rows into a dialog's value area of the back buffer,
	/// 19 pixels apart (building_gui.cpp).
	void ShowBigDetails();
	/// Draws the building (or rubble) with its top-left corner at the rectangle's position
	/// into the back buffer (building_gui.cpp): foundation, connector stubs, shadow, body
	/// over the owner's colour, fade-in, working pulse, markers and frames; also adds the
	/// damage smoke and advances the fade and pulse on the timer ticks.
	void Draw(const SDL_Rect& dest);
	/// Draws the stubs of the set connectors with the top-left corner at (x, y).
	void DrawConnectors(int x, int y);
	/// The hit-point bar along the top of the building's fields, the ammunition bar along
	/// their bottom.
	void DrawHitpointBar();
	void DrawAmmoBar();
	/// A row of value symbols of the kind (0..11) from the HUD sheet, value of max, squeezed
	/// into width pixels (one symbol standing for several when they do not fit).
	static void DrawSymbols(int kind, int x, int y, int width, int value, int max, SDL_Surface* surface);
	/// "value/max" centred at (x, y) in green, yellow or red by the share of the maximum.
	static void DrawNumber(int x, int y, int value, int max, SDL_Surface* surface);
	/// True when the field lies within the building's range.
	bool IsInRange(int offset) const;

	// The orders the game screen's clicks give (the command menu, the information page,
	// transfer, storage, the factory's list and its fire); each test takes the field under
	// the mouse.

	/// Is the mouse over the open command menu.
	bool MouseOverMenu(int x, int y) const;
	/// The modal unit information screen.
	void ShowHelp();
	/// May the sub-base's raw material go to the unit on the field.
	bool CanTransferTo(MapField* field) const;
	/// The modal transfer dialog for the receiver on the field.
	void ShowTransfer(MapField* field);
	/// May the unit on the field be stored.
	bool CanLoad(int offset) const;
	/// Stores the unit on the field.
	void StoreVehicle(int offset);
	/// May a vehicle of the type come out onto the field.
	bool CanExitTo(int offset, const VehicleType* type) const;
	/// Puts stored vehicle number index out onto the field (received: a game message).
	void ExitVehicleTo(int index, int offset, bool received);
	/// May the building fire at what stands on the field (reach_only: does a target exist).
	bool CanAttackObject(int offset, bool reach_only) const;
	/// The rounds and total costs at the speeds x1, x2 and x4 of a vehicle of that building
	/// cost; remaining: the metal still to spend on an item in progress at the present
	/// speed, or negative for one not started.
	void CalcTurboBuild(int rounds[3], int costs[3], int cost, int remaining) const;

	/// Does the factory hold a finished vehicle that waits to leave (the first item of its
	/// build list paid off while the factory stands still).
	bool HasWaitingVehicle() const;
	/// Starts work; unchecked only sets the flag (a start received from another computer).
	/// True when the building works afterwards.
	bool StartWork(bool unchecked);
	/// Stops work; a needed power plant keeps working unless forced; received only clears
	/// the flag.
	void StopWork(bool force, bool received);
	/// An explosive mine strikes the unit that drove onto it: a shot at its own field.
	void DetonateMine();
	/// The self-destruction chosen in the command menu, after its confirmation.
	void SelfDestroy();
	/// What a confirmed self-destruction does: a platform's top building first, then the
	/// building itself (a network client asks the host instead).
	void CarryOutSelfDestruction();

	// The command menu (building_menu.cpp) and the upgrades it offers.

	/// How many entries the command menu shows now.
	int GetMenuSize() const;
	/// The command menu's place on the screen: beside the building, kept off the edges.
	SDL_Rect GetMenuRect() const;
	/// Draws the open command menu into the back buffer and carries out a released entry;
	/// once a pass of the game loop. The building may be gone when it returns.
	void ShowMenu();
	/// Brings the building up to its owner's current values of the type for 2 metal of its
	/// sub-base; announced to the other computers when announce is set.
	void Upgrade(bool announce);
	/// Upgrades every outdated building of the type in the owner's base while the sub-base
	/// of this one can pay; the number upgraded, and the number of the type in total.
	int UpgradeAll(int* total);
	/// True when the owner has newer values for the type than the building carries.
	bool IsOutdated() const;
	/// The dialogs behind the menu's factory, mine, hangar, research and gold entries.
	void ShowBuildMenu();
	void ShowMineManager();
	void ShowStorage();
	void ShowResearch();
	void ShowUpgrades();
	// The research dialog's parts (research_dialog.cpp).
	/// Redraws the dialog's eight area lines from the owner's research.
	void DrawResearchLines();
	/// A press at (x, y) on an area's arrows; redraws and presents when something changed.
	void HandleResearchClick(int x, int y);
	/// A row of big value symbols of the kind (0..12); the symbols beyond base stand apart
	/// behind a red line (building_gui.cpp).
	static void DrawBigSymbols(int kind, int x, int y, int width, int value, int base, SDL_Surface* surface);

	int posX = 0;
	int posY = 0;
	BuildingType* typ = nullptr;
	bool selected = false;
	std::string name;
	Player* owner = nullptr;
	UnitData data;
	Building* next = nullptr;
	Building* prev = nullptr;
	bool menu_active = false;
	bool attacking_mode = false;
	int dirt_typ = 0;
	int dirt_value = 0;
	bool big_dirt = false;
	int alpha = 0;
	Base* base = nullptr;
	bool connectors[8] = {};
	SubBase* sub_base = nullptr;
	int effect_alpha = 0;
	bool effect_rising = false;
	bool is_working = false;
	bool wachpost = false;
	bool transfer = false;
	int metal_prod = 0;
	int oil_prod = 0;
	int gold_prod = 0;
	int max_metal_p = 0;
	int max_oil_p = 0;
	int max_gold_p = 0;
	int dir = 0;
	bool attacking = false;
	PointerList<BuildListItem>* build_list = nullptr;
	int build_speed = 0;
	int metal_per_round = 0;
	bool repeat_build = false;
	bool load_active = false;
	PointerList<Vehicle>* stored_vehicles = nullptr;
	int vehicle_to_activate = 0;
	bool activating_vehicle = false;
	bool detected = true;
	int smoke_x = 0;
	int smoke_y = 0;
	int smoke_x2 = 0;
	int smoke_y2 = 0;
	int disabled = 0;
	bool is_locked = false;

private:
	bool IsPowerPlant() const { return data.energy_prod != 0; }
	bool IsConsumer() const { return data.energy_prod == 0 && data.energy_need != 0; }
	int FactoryMetalBooking() const;
	bool CoverEnergy(int need, bool small_only);
	void BookStart();
	void AnnounceWork(int message_type) const;
	void SwitchSound(bool starting);
};

/// The Roman numeral of a unit version ("" for 0), as unit names show it.
std::string RomanNumeral(int version);
/// A unit's display name for its version, from its current name and its type name.
std::string MakeUnitName(const std::string& current, int version, const std::string& type_name);
