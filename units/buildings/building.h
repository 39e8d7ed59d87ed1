#pragma once
// One building on the map, or one piece of rubble (a building without owner). A building
// carries its own copy of its owner's values of its type, its place in the owner's list and
// base, what it is doing (work, sentry, menus and modes), a mine's production, a factory's
// build list and the vehicles stored in it.

#include <string>
#include <utility>
#include <vector>

#include "core/pointer_list.h"
#include "core/unit_data.h"

class Base;
struct BuildMenuItem;
class Building;
class Player;
class Vehicle;
class GameMap;
struct BuildingType;
struct MapField;
struct MineDistribution;
struct SDL_Rect;
struct SDL_Surface;
struct SubBase;
struct VehicleType;

/// One vehicle of a factory's build list; the first item is the one in progress.
struct BuildListItem {
	VehicleType* typ = nullptr;
	int metal_remaining = 0;  ///< metal still to spend; 0 or less when the vehicle is finished
};

// Storage and transfer: what a building's stores and hangars do with their contents.

/// The services the storage dialog gives a stored vehicle, 2 metal each.
enum StoreService { SERVICE_RELOAD, SERVICE_REPAIR, SERVICE_UPGRADE };

/// The two sides of a store building's transfer: the receiver on the field (a vehicle or
/// another store) and what each side holds of the material and has room for.
struct BuildingTransfer {
	Vehicle* vehicle = nullptr;
	Building* building = nullptr;
	int sender_stored = 0;
	int sender_capacity = 0;
	int receiver_stored = 0;
	int receiver_capacity = 0;
};

/// Takes the newer values an upgrade brings from the owner's current values of the type:
/// a unit at full strength takes the new maximum, a damaged one keeps its hit points.
void TakeUpgradedValues(UnitData& values, const UnitData& current);

/// Height in pixels of the storage dialog's metal gauge.
constexpr int kMetalGaugeHeight = 115;
/// The gauge's filled height for the sub-base's stored metal of its room; 0 without metal
/// or without room, never above the gauge.
int StorageGaugeHeight(int stored, int capacity);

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

	// Storage and transfer beyond the clicks (building_storage.cpp, building_transfer.cpp;
	// the dialogs in depot_dialog.cpp and building_transfer_dialog.cpp).

	/// The fields round the building a stored vehicle may come out onto, inside the map, in
	/// the order they are tried: the row above left to right, the sides, the row below. The
	/// number written into offsets (at most 12).
	int GetExitFields(int offsets[12]) const;
	/// Marks the exit fields a vehicle of the type may come out onto (depot_dialog.cpp).
	void DrawExitPoints(const VehicleType* type);
	/// Does the stored vehicle need the service: ammunition below its maximum, damage, or
	/// values older than its owner's current ones of the type.
	bool NeedsService(const Vehicle& vehicle, StoreService service) const;
	/// Gives stored vehicle number index the service for 2 metal of the sub-base; false when
	/// it needs none or the sub-base holds less than 2 metal.
	bool ServiceStored(int index, StoreService service);
	/// The service for every stored vehicle that needs it, in order, while the sub-base holds
	/// 2 metal; the number served.
	int ServiceAllStored(StoreService service);
	/// Is there a stored vehicle that needs the service and metal to pay for it.
	bool CanServiceAny(StoreService service) const;
	/// Puts every stored vehicle out onto the first exit field free for it; those without a
	/// free field stay. The number put out.
	int ActivateAllStored();
	/// The receiver on the field of a transfer of the building's material with both sides'
	/// stores; false when the field holds none.
	bool FindTransferReceiver(const MapField* field, BuildingTransfer& transfer) const;
	/// Moves the amount to the receiver on the field (negative: back), found and clamped
	/// again; the amount moved.
	int ApplyTransfer(MapField* field, int amount);
	/// The storage dialog's parts (depot_dialog.cpp): the slots of the page from stored
	/// vehicle number first on, the sub-base's metal with its gauge, and the column of the
	/// buttons for all, each out flag telling whether that button may act.
	void DrawStoragePage(int first);
	void DrawStorageMetal();
	void DrawStorageAllButtons(bool& reload_all, bool& repair_all, bool& upgrade_all);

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

	// The factory's build list (building_factory.cpp) and its build menu (factory_menu.cpp).

	/// Metal per round at the speed 0, 1 or 2 (x1, x2, x4): the type's metal need, at least
	/// 1, times 1, 4 or 12.
	int FactoryRateAt(int speed) const;
	/// Does the factory have a land exit and a water exit among the twelve fields round its
	/// 2x2 area; fields beyond the map's edge are no exit of either kind.
	void FindFactoryExits(bool& land, bool& water) const;
	/// May the factory build vehicles of the type number here (its kind, its exits and the
	/// equal landing-excluded flags); false for a number outside the type table.
	bool OffersVehicleType(int type_index) const;
	/// The numbers of the vehicle types the factory offers, in type order.
	std::vector<int> OfferedVehicleTypes() const;
	/// The owner's building cost of the vehicle type number, 0 when unknown.
	int OwnerVehicleCost(int type_index) const;
	/// The player's new build list from the build menu: the type numbers with the metal left
	/// as the menu took it from the list (negative for a type added in the menu), the speed
	/// and the repeat flag. Stops the factory, converts carried progress to the new speed and
	/// starts it again. Refused (false, nothing changed) for another player than the owner,
	/// a bad speed, a type number outside the table, a new item of a type not offered here,
	/// or a carried item of a type the present list does not hold.
	bool SetBuildList(const Player* by, const std::vector<std::pair<int, int>>& items, int speed, bool repeat);
	/// One round of work on the first item, when the sub-base has settled: the booked metal
	/// is spent on it; a paid item stops the factory and is reported to the active player.
	void ProgressBuildList();
	/// Puts the finished vehicle out onto the field for the player: the item repeats at the
	/// end of the list or leaves it. False, and the vehicle waits in the factory, when the
	/// player is not the owner, nothing is finished, or the field is outside the map, taken
	/// or no exit for the type.
	bool PutOutFinishedVehicle(int offset, const Player* by);
	/// The build menu's offered list, and the selected type's page and speed table when the
	/// list has the focus (factory_menu.cpp).
	void DrawBuildTypeList(const PointerList<BuildMenuItem>& offered, int selected, int offset, bool has_focus);
	/// The three speed buttons, the chosen one pressed.
	void DrawBuildSpeedButtons(int speed);
	/// The build menu's queue, and the selected item's page and speed table with the focus.
	void DrawBuildQueue(const PointerList<BuildMenuItem>& queue, int selected, int offset, bool has_focus);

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
	/// building itself, and a vehicle on the field stays (a network client asks the host
	/// instead, and every computer spares the vehicle alike).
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

	// Defence and mines: the turret's turning and damage preview, a mine's production and
	// the mine manager's bars.

	/// One turning step of the turret toward the direction 0..7, the shorter way round.
	void RotateTo(int direction);
	/// Writes the hit points the target on the field keeps after this building's shot into
	/// the attack cursor picture (building_defence_gui.cpp).
	void DrawAttackCursor(const MapField* field, int attack_kind) const;
	/// A new mine's yields from the ground under its four fields, and its first production:
	/// metal first, then oil, then gold, up to its capacity.
	void InitMineProduction();
	/// Takes a mine's production as the owner's computer reports it; refused (false, the
	/// mine unchanged) for another sender, a building that is no mine, or values outside
	/// the mine's yields and capacity. A working mine's sub-base follows the change.
	bool TakeMineProduction(const Player* sender, int metal, int oil, int gold);
	/// The mine manager's production and usage rows of the three materials (mine_dialog.cpp).
	void DrawMineBars(const MineDistribution& mines) const;
	/// One bar of the mine manager: material 1..3, row 0 production, 1 usage, 2 stores.
	void DrawMineBar(int kind, int value, int maximum, int row, bool show_number, int blocked) const;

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
