#pragma once
// One mobile unit on the map: a ground, sea, amphibious or air unit of one VehicleType,
// owned by one Player. It carries its own copy of the unit values, its position and pixel
// offset, its facing, its jobs, the flags of every command mode, the state of a running
// construction or clearing, its stored vehicles and its infiltrator state.
//
// Vehicles are made by Player::AddVehicle (called by Engine::AddVehicle), which links the
// new vehicle at the head of its owner's list; screens that only show a type's values make
// a temporary one and delete it again. Unlinking from the owner's list and from the map is
// the deleter's task.

#include <string>
#include <vector>

#include <SDL.h>

#include "core/pointer_list.h"
#include "core/unit_data.h"

class AutoSurveyJob;
class GameMap;
struct Mix_Chunk;
class Vehicle;
class Building;
class MoveJob;
struct MapField;
class Player;
struct VehicleType;

/// The entries of the vehicle command menu in their fixed order; the value is the entry's
/// x on the menu sheet.
enum UnitCommand {
	CmdAttack = 588,
	CmdBuild = 0,
	CmdTransfer = 42,
	CmdAuto = 168,
	CmdStop = 210,
	CmdClear = 252,
	CmdSentry = 84,
	CmdActivate = 462,
	CmdLoad = 420,
	CmdReload = 546,
	CmdRepair = 294,
	CmdLayMines = 630,
	CmdClearMines = 253,  ///< drawn with CmdClear's picture (x 252)
	CmdDisable = 336,
	CmdSteal = 378,
	CmdHelp = 840,
	CmdDone = 126,
};

/// What a reload or repair reaches on the field: its ground vehicle, else its landed plane;
/// with neither, null and building set to the field's top building (which may be null too).
Vehicle* SupplyTargetOn(const MapField& field, Building*& building);

/// The three build speeds of the build menu (x1, x2, x4) for one building type: rounds 0
/// where a speed is not offered.
struct TurboCosts {
	int rounds[3] = {0, 0, 0};
	int costs[3] = {0, 0, 0};
};

/// The build speeds for a type of cost C and most cost M, the builder's metal per round q
/// (0 counts as 1) and its cargo.
TurboCosts CalcTurbo(int cost, int cost_max, int metal_per_round, int cargo);
/// The speed the menu keeps after the costs changed: a speed not offered falls back to the
/// next slower one, -1 when none is.
int FallBackSpeed(int speed, const TurboCosts& turbo);

/// The command menu entry under a button held over it, -1 otherwise.
extern int gMenuPressedItem;

/// How a row of value symbols fits its width: count symbols, each standing for step units,
/// spacing pixels apart.
struct SymbolLayout {
	int count;
	int step;
	int spacing;
};
/// The row for maximum units of symbols symbol_width wide in width pixels: closer first,
/// then half as many standing for twice as much.
SymbolLayout LayOutSymbols(int symbol_width, int width, int maximum);
/// The small font of a value of the maximum: green above a half, yellow above a quarter,
/// else red.
int NumberFont(int value, int maximum);

/// Movement kinds of the unit data.
enum MovementKind {
	MOVEMENT_GROUND = 0,
	MOVEMENT_SEA = 1,
	MOVEMENT_AMPHIBIOUS = 2,
	MOVEMENT_AIR = 3,
};

/// The receiver of a transfer and its store of the carrier's material.
struct TransferTarget {
	Vehicle* vehicle = nullptr;    ///< a vehicle of the same store kind, or
	Building* building = nullptr;  ///< a building whose sub-base stores the material
	int capacity = 0;
	int stored = 0;
};

/// Width of the transfer dialog's gauge in pixels.
constexpr int kTransferBarWidth = 223;

/// The amount (negative: from the receiver back to the carrier) cut so that both stores
/// stay within 0 .. their capacity, in the order the dialog applies the limits.
int ClampTransfer(int amount, int cargo, int max_cargo, int capacity, int stored);
/// The gauge's filled length for the receiver's store after the amount; 0 for a receiver
/// without capacity.
int TransferBarLength(int stored, int amount, int capacity);

// Carriers, vehicles and buildings alike (vehicle_cargo.cpp).

/// Takes the unit off the field into the carrier's list (cargo counts it): its move job,
/// automatic survey and sentry duty end, it is deselected when selected, and its owner
/// scans again. False, and nothing changes, while it moves, turns, fires or its job runs.
bool TakeIntoCarrier(Vehicle& unit, MapField& field, PointerList<Vehicle>& stored, int& cargo, bool carrier_selected);
/// Puts stored unit number index out onto the field of the running map: the plane slot
/// for an air unit, else the ground slot. The caller has tested the field; null, and
/// nothing changes, for an index or offset out of range.
Vehicle* PutOutOfCarrier(PointerList<Vehicle>& stored, int index, int offset, int& cargo, bool carrier_selected);

class Vehicle {
public:
	/// A vehicle of the type with the owner's current values of it (the type's own values
	/// without owner), refreshed for its first turn.
	Vehicle(VehicleType* type, Player* owner_);
	/// Ends its jobs, leaves the sentry and lock lists and deletes its stored vehicles.
	~Vehicle();
	Vehicle(const Vehicle&) = delete;
	Vehicle& operator=(const Vehicle&) = delete;

	/// (Re)writes the name from the version, keeping a tail the player typed.
	void GenerateName();
	/// Start-of-turn refresh: movement points, shots, regeneration, build and clear progress
	/// and the next step of a build path.
	void RefreshData();
	/// May a building of the type (index into gBuildingTypes) be placed on the field.
	bool CanBuildAt(int offset, int building_type) const;
	/// Spends movement points; a unit that may not drive after firing keeps at most the
	/// shots its remaining movement pays for.
	void DecSpeed(int points);
	/// Hit points left after a hit of the damage: armour absorbs, a hit never heals.
	int CalcHitpointsAfterHit(int damage) const;
	/// Is the field within the weapon's range.
	bool IsInRange(int offset) const;
	/// May it attack what stands on the field (reach_only: does any target exist there).
	bool CanAttackObject(int offset, bool reach_only) const;
	/// May it drive onto the field.
	bool CanDrive(int offset) const;
	/// Marks its field and the eight around it on the owner's resource map.
	void SurveyResources();
	/// Makes it the selected vehicle: video, voice and values panel.
	void Select();
	/// Clears the selection and every command mode, blanks the unit panel and stops the
	/// looping sound.
	void Deselect();
	/// Deselect without a screen, for the rules when a selected vehicle goes: clears the
	/// selection and every command mode, stops the looping sound and leaves the unit panel
	/// to be redrawn on the screen's next pass.
	void DropSelection();
	/// One turning step of dir toward the direction (the shorter way round).
	void RotateTo(int direction);

	// The vehicle on the game screen (vehicle_gui.cpp).

	/// Draws the vehicle whose field lies at the screen point into the back buffer: shadow,
	/// body over the owner's colour, overlay, construction or clearing site, frames; also
	/// its job housekeeping, damage smoke, stealth and the fade, height and hover steps.
	void Draw(int x, int y);
	/// Screen position of the vehicle including its pixel offset while it moves.
	int GetScreenPosX() const;
	int GetScreenPosY() const;
	/// The arrows of the remaining move-job path, or of a planned build path.
	void DrawPath();
	/// The ammunition bar along the bottom of its field, the hit-point bar along the top.
	void DrawAmmoBar();
	void DrawHitpointBar();
	/// Puts the vehicle in the middle of the game screen's map window.
	void Center() const;
	/// Writes into the attack cursor the hit points the unit on the field would keep after
	/// this vehicle's shot of the attack kind (green after, red lost, black the rest).
	void DrawAttackCursor(const MapField* field, int kind) const;

	// What the player reads and hears (vehicle_status.cpp, the drawing in vehicle_gui.cpp).

	/// The status line under the unit video, for the active player.
	std::string GetStatusText() const;
	/// The status line as the viewer reads it (his own constructors name their building).
	std::string GetStatusTextFor(const Player* viewer) const;
	/// Does a set-off on its field sound like water: on water or coast, and not on a
	/// platform, road or (for ground units) a bridge.
	bool DrivesOnWater() const;
	/// The voice that answers its selection, null for none.
	Mix_Chunk* SelectVoice() const;
	/// Plays the selection voice for the active player's own vehicle.
	void PlaySelectVoice();
	/// Redraws the values panel of the selected vehicle (vehicle_gui.cpp); the rules mark
	/// the panel dirty instead.
	void ShowDetails();
	/// A row of value symbols of the kind, squeezed into the width (vehicle_gui.cpp).
	static void DrawSymbols(int kind, int x, int y, int width, int value, int maximum, SDL_Surface* surface);
	/// "value/maximum" centred on x, green, yellow or red by the share.
	static void DrawNumber(int x, int y, int value, int maximum, SDL_Surface* surface);
	/// A row of large symbols with a red divider before the mark position.
	static void DrawSymbolsBig(int kind, int x, int y, int width, int count, int mark, SDL_Surface* surface);

	// The command menu (vehicle_menu.cpp draws it; the rules in vehicle_orders.cpp).

	/// The entries the menu shows now, in their order.
	std::vector<UnitCommand> GetMenuEntries() const;
	/// The number of entries shown now.
	int GetMenuSize() const;
	/// The menu's rectangle beside the vehicle, kept on the screen.
	SDL_Rect GetMenuRect() const;
	/// Draws the open menu and carries out a released click; once a pass of the game loop.
	void ShowMenu();
	/// Closes the menu and gives the entry's order; a dialog it opens may end the vehicle.
	void RunMenuEntry(UnitCommand command);
	/// Stops a move job, a construction or a clearing, the first that runs.
	void StopOrder();
	/// Starts clearing the rubble of its field; false (and nothing changes) when there is
	/// none or a square of big rubble has another unit on it.
	bool StartClearing();

	// Building (vehicle_build.cpp, the dialog in vehicle_build_menu.cpp).

	/// The building types this constructor is offered, in table order.
	std::vector<int> OfferedBuildTypes(bool alien_tech) const;
	/// May the type be started on the constructor's own field.
	bool CanStartBuildingHere(int building_type) const;
	/// May the field serve as one of the three other fields of a 2x2 site.
	bool BigSiteFieldFree(int x, int y) const;
	/// Chooses the 2x2 square for the field the mouse is on (mx, my).
	void ChooseBigBuildSquare(int mx, int my);
	/// Done or Path of the build menu: starts the type at the speed's rounds and costs on
	/// its own field (a 2x2 builder and a path go on to choose their square or end); false
	/// when it may not start here.
	bool StartChosenBuilding(int building_type, int rounds, int costs, bool path);
	/// ChooseBigBuildSquare for the field under the mouse (vehicle_build_menu.cpp).
	void FindBigBuildSquare();
	/// The modal build menu.
	void ShowBuildMenu();

	// Calls into the vehicle's other behaviour (supply and mines, loading).

	/// Draws the vehicle's value lines with large symbols into a dialog's value area of the
	/// back buffer, 19 pixels apart (vehicle_lines_gui.cpp).
	void ShowBigDetails();
	/// Starts the looping sound of its state; the mixer channel, -1 none.
	int PlayStatusSound();
	/// Starts the drive sound of a move.
	void StartMoveSound();
	/// Lets the enemy sentries fire at it; true when one fired. The first of an enemy's
	/// sentry list that can fire does. sentries_followed: every player's sentry index
	/// already follows its units (Player::FollowSentries), as at the end of a round, where
	/// nothing moves between the searches.
	bool TriggerReactionFire(bool sentries_followed = false);
	/// Reveals the enemy mines around it.
	void DetectMines();
	/// Lays a mine on its field.
	void LayMine();
	/// Clears the mine of its field.
	void ClearMine();
	/// Deletes its stored vehicles, theirs first.
	void DeleteStored();

	// The orders the game screen's clicks give (the command menu, the information page, the
	// transfer dialog, loading and putting out, supply and repair, commando work); each
	// test takes the field under the mouse.

	/// Is the point inside the open command menu (edges included).
	bool MouseOverMenu(int x, int y) const;
	/// The modal unit information page.
	void ShowHelp();
	/// May raw material go to the unit on the field.
	bool CanTransferTo(MapField* field) const;
	/// The modal transfer dialog for the receiver on the field.
	void ShowTransfer(MapField* field);
	/// May this transporter load the unit on the field now.
	bool CanLoad(int offset) const;
	/// Loads the unit standing on the field.
	void StoreVehicle(int offset);
	/// May a stored unit of the type be put out onto the field.
	bool CanExitTo(int offset, const VehicleType* type) const;
	/// Puts stored unit number index out onto the field (received: a game message).
	void ExitVehicleTo(int index, int offset, bool received);
	/// May this vehicle reload (repair) the unit on the field.
	bool CanSupply(int offset) const;
	bool CanRepair(int offset) const;
	/// Is the unit on the field a target to steal (steal) or disable.
	bool IsCommandoTarget(int offset, bool steal) const;
	/// Steals or disables the unit on the field.
	void CommandoOperation(int offset, bool steal);

	// Transfer, storage, sentry duty and commando work beyond the clicks
	// (vehicle_transfer.cpp, vehicle_cargo.cpp, vehicle_services.cpp, vehicle_commando.cpp;
	// the dialogs in transfer_dialog.cpp and storage_dialog.cpp).

	/// The receiver on the field of a transfer, with its capacity and store; false when the
	/// field holds none (the own field counts).
	bool FindTransferTarget(const MapField* field, TransferTarget& target) const;
	/// Moves the amount to the receiver on the field (negative: back), found and clamped
	/// again; the amount moved.
	int ApplyTransfer(MapField* field, int amount);
	/// Clamps the amount and draws the dialog's numbers, arrow and gauge.
	void DrawTransferValues(int& amount, int capacity, int stored);
	/// Draws the gauge with the length in pixels (clamped to the gauge).
	void DrawTransferBar(int length);
	/// The modal storage dialog of a transporter.
	void ShowStorage();
	/// Draws the storage dialog's six slots from the stored unit number first on.
	void DrawStorageSlots(int first);
	/// Marks every neighbour field a stored unit of the type may leave onto.
	void DrawExitPoints(const VehicleType* type);
	/// Puts it on or takes it off its owner's sentry lists after its sentry flag changed.
	void UpdateSentryLists();
	/// The infiltrator's chance in percent by its rank.
	int CalcCommandoChance(bool steal) const;
	/// Paints the chance bar into the steal or disable cursor for the unit on the field.
	void DrawCommandoCursor(const MapField* field, bool steal) const;

	int posX = 0;
	int posY = 0;
	int offX = 0;
	int offY = 0;
	VehicleType* typ;
	int dir = 0;
	unsigned char selected = 0;
	std::string name;
	Player* owner;
	MoveJob* mjob = nullptr;
	AutoSurveyJob* auto_job = nullptr;
	unsigned char moving = 0;
	unsigned char rotating = 0;
	unsigned char mj_active = 0;
	unsigned char menu_active = 0;
	unsigned char attack_mode = 0;
	unsigned char attacking = 0;
	int ditherx = 0;
	int dithery = 0;
	unsigned char is_building = 0;
	int building_typ = 0;
	int build_costs = 0;
	int build_rounds = 0;
	int build_round_start = 0;
	int path_step_costs = 0;
	unsigned char place_band = 0;
	int bandx = 0;
	int bandy = 0;
	int build_big_saved_pos = 0;
	unsigned char build_path = 0;
	unsigned char build_override = 0;
	unsigned char is_clearing = 0;
	int clearing_rounds = 0;
	unsigned char clear_big = 0;
	unsigned char big_beton_shown = 0;
	int big_beton_alpha = 0;
	unsigned char wachpost = 0;
	unsigned char transfer = 0;
	int fade_alpha = 0;
	int flight_height = 64;
	unsigned char load_active = 0;
	PointerList<Vehicle>* stored_vehicles = nullptr;  ///< owned; only for store kinds 4 and 5
	int vehicle_to_activate = 0;
	unsigned char activating_vehicle = 0;
	unsigned char muni_active = 0;
	unsigned char repair_active = 0;
	unsigned char lay_mines = 0;
	unsigned char clear_mines = 0;
	unsigned char detected = 1;
	unsigned char loaded = 0;
	int smoke_x = 0;
	int smoke_y = 0;
	int anim_frame = 0;
	int commando_rank = 0;
	unsigned char steal_active = 0;
	unsigned char disable_active = 0;
	int disabled = 0;
	unsigned char detection_override = 0;
	unsigned char is_locked = 0;
	Vehicle* next = nullptr;
	Vehicle* prev = nullptr;
	UnitData data;

private:
	/// The build-path step of the refresh, once a building of the path is finished.
	void ContinueBuildPath();
	/// Places a finished base-layer or walkable building at once.
	void FinishBuildingInPlace();
	/// A finished site or clearing may be left only to its neighbour fields.
	bool CanLeaveSiteTo(int offset) const;
};

// Received game messages: what another computer's infiltrator did, and the end of a big
// site (vehicle_commando.cpp, vehicle_orders.cpp).

/// The infiltrator's success as another computer announced it: the target field's vehicle is
/// stolen or disabled, else its top building disabled (without a second announcement); the
/// infiltrator's rank rises to at most 5, also when the field holds neither.
void ReceiveCommandoSuccess(Vehicle& commando, MapField& target, bool steal);
/// A stopped 2x2 build (building_site) or clearing gives the square's other fields free: the
/// builder goes back to the field it started from, the clearer keeps the top-left field.
void LeaveBigSquare(Vehicle& vehicle, GameMap& map, bool building_site);
