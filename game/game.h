#pragma once
// The running game session: the record every part of the program reaches the world
// through (players, map, engine, HUD state, selection, messages, rubble, redraw flags), and
// the 50 ms timer with its one-pass flags. gGame stays null outside a game. The main loop
// and everything it draws live in the screen files beside this one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/pointer_list.h"
#include "game/effects.h"

struct FlicAnimation;
struct FrontendTimer;
struct Hud;
struct LandingUnit;
struct MapField;
struct VehicleType;
struct SDL_Surface;
class Building;
class Engine;
class GameMap;
class Player;
class TcpLink;
class Vehicle;
struct RocketData;

/// One line of the on-map message list.
struct ScreenMessage {
	std::string text;  ///< the message, cut to kMaxMessageLength characters
	int length = 0;    ///< length of the text as it was given
	int width = 0;     ///< pixel width of the whole (uncut) text in the normal font
	uint32_t tick = 0; ///< Game::anim_tick when it was added
};

/// The longest message text kept; longer ones are cut.
const size_t kMaxMessageLength = 500;

/// One running game: its players, its map, its shown HUD state, its engine, the local
/// selection, the message and rubble lists, the round, the hot-seat and turn-by-turn state
/// and the redraw flags the screens read.
class Game {
public:
	/// The one way a game is made, for every creator (single player, hot seat, save game,
	/// network): starts the 50 ms timer through the frontend, makes the HUD and the engine
	/// on the map and the link (null without one), lays the left piece of the HUD frame
	/// into the frame and chooses a wind.
	Game(TcpLink* network, GameMap* map_);
	/// Puts the pictures back to full size, stops the timer and the selected unit's looping
	/// sound, frees the messages, closes the unit video, deletes the HUD and the engine and
	/// takes the rubble off the map; the players and the map stay with their creator.
	~Game();
	Game(const Game&) = delete;
	Game& operator=(const Game&) = delete;

	/// Hands over the players; the one at index is the local (active) one. Everything is
	/// redrawn on the next pass.
	void SetPlayers(PointerList<Player>* list, int index);
	/// The game screen's main loop (game/game_loop.cpp); returns when the game is left.
	void Run();
	/// One input pass of the main loop (game/game_input.cpp): -1 when the player confirmed
	/// leaving the game, else 0.
	int HandleInput();
	/// Hands the turn to the next hot-seat player; true when the round is complete (the
	/// turn came back to the first player).
	bool NextHotSeatPlayer();
	/// Carries out a typed chat line that is a command (debug overlays, cheats); true when
	/// it was one, which is then not sent as chat.
	bool DoCommand(const std::string& text);
	/// Slides the side panels open (first frame) or closed (leaving the game screen).
	void AnimatePanels(bool open);
	/// Redraws the map window into the back buffer (game/map_view.cpp): terrain, grid,
	/// effects, units layer by layer, shields, survey and the selected vehicle's path; with
	/// terrain_only set just the terrain and the grid.
	void DrawMap(bool terrain_only);
	/// Draws the animated exit marker, one field at the zoom, at the screen point.
	void DrawExitMarker(int x, int y);
	/// Draws the 112 x 112 minimap: into the HUD frame with the view frame when surface is
	/// null, else at (0, 0) of the surface without the frame (game/minimap.cpp).
	void DrawMinimap(bool terrain_only, SDL_Surface* surface);
	/// The selected unit's video or picture, name and status in the unit panel.
	void DrawUnitPanel();
	/// Ages the message list and draws it over the map window (game/messages.cpp).
	void DrawMessages();
	/// Turns the timer ticks into the one-pass flags; several ticks between two calls
	/// count once.
	static void UpdateTimers();
	/// The wind that drifts the smoke, in degrees (not wrapped).
	void SetWind(int degrees);
	/// One step of the blinking selection colour between 0xFFFFFF and 0xA0A0A0.
	void UpdateBlinkColour();
	/// Lands the player's units round field x, y (game/landing.cpp); with a fixed
	/// bridgehead, first three start buildings over raw materials.
	void MakeLanding(int x, int y, Player* player, PointerList<LandingUnit>* list, bool fixed_bridgehead);
	/// Adds a vehicle of the type on the first free landing field of the w x h square round
	/// x, y, scanned row by row from its top left; the vehicle, or null when none is free.
	Vehicle* PlaceLandingUnit(int x, int y, int w, int h, VehicleType* type, Player* player);
	// Save games (game/savegame.cpp; the playing of a loaded game in game/game_load.cpp).

	/// Reads the save game of the save folder into this game (made with an empty map and no
	/// players, and the running game), plays it until it is left and deletes its players;
	/// at once when the file cannot be read.
	void Load(const std::string& file_name, int player_index);
	/// Reads the save game of the save folder into this game, without playing it: the
	/// players, units, raw materials, rubble and the shown HUD state come back, the player
	/// at player_index (or, in hot seat, the saved hot-seat player) is the active one. False,
	/// logged, with nothing of the file left in the game, when it cannot be read or fails a
	/// check.
	bool ReadSave(const std::string& file_name, int player_index);
	/// Writes the whole game into the save slot under the name; false, logged, when the file
	/// could not be written, and the slot's old save is then as it was.
	bool Save(const std::string& name, int slot);
	/// The end-of-round autosave into slot 10 (SaveReserved).
	bool Autosave();
	/// The save the game itself makes into one of its slots (the autosave, the defeat save):
	/// a save the player made into that slot first moves to the first free slot, and when
	/// none is free nothing is written and the player is told. False when not written.
	bool SaveReserved(const std::string& name, int slot);

	/// Appends a line to the on-map message list, cut to kMaxMessageLength characters; with
	/// EnableDebug it also goes to the log.
	void AddMessageText(const char* text);
	/// AddMessageText for a string; the usual entry point.
	void AddMessage(const std::string& text);
	/// Adds "[x,y] text (jump key)" and makes the field the target of the jump key.
	void AddMessageTextAt(const char* text, int x, int y);
	/// AddMessageTextAt for a string.
	void AddMessageAt(const std::string& text, int x, int y);
	/// Starts a map effect (FX_ type) at map pixel x, y on the 64-pixel grid; the parameter
	/// depends on the type (direction frame, smoke strength).
	void AddEffect(int type, int x, int y, int param);
	/// Starts a rocket effect (FX_ROCKET or FX_ROCKET_BOTTOM) at map pixel x, y flying to
	/// the target of its data, which it takes over; the flight tells the attack job when
	/// it arrives.
	void AddRocketEffect(int type, int x, int y, RocketData* data);
	/// Checks an effect, puts it on its list and sets it up for its type (sounds, flight,
	/// drift); one that cannot be shown is deleted.
	void InsertEffect(Effect* effect);
	/// Draws the effects over the units (game/effects_view.cpp), ageing them and removing
	/// the finished ones.
	void DrawTopEffects();
	/// The same for the effects under the units.
	void DrawBottomEffects();
	/// Draws, ages or removes entry index of effects_top (effects_bottom).
	void DrawTopEffect(int index);
	void DrawBottomEffect(int index);
	/// Leaves rubble worth value metal (at least 1) on field x, y, 2x2 when big; nothing on
	/// water or coast, nor where a 2x2 rubble would reach water or off the map.
	void AddDirt(int x, int y, int value, bool big);
	/// Takes rubble off the map, out of the rubble list, and deletes it.
	void RemoveDirt(Building* rubble);
	/// Takes rubble out of the rubble list (it is being deleted); other buildings are left
	/// alone.
	void UnlinkDirt(Building* rubble);
	/// Takes the player out of the player list; whoever made him does so before deleting
	/// him, so that the list never names a player that is gone.
	void RemovePlayer(const Player* player);

	// Hot seat: the rules of the turn passing (game/game.cpp); NextHotSeatPlayer adds the
	// screen's side (game/hot_seat.cpp).
	/// Empties the message list, stores the shown HUD in the outgoing player's copy, makes
	/// the next player of the round active and shows his copy; scaled_zoom becomes -1 when
	/// the pictures were made for another zoom than his. True when the turn came back to
	/// the first player (the round is complete).
	bool SwapHotSeatPlayer();
	/// Shows the active player's HUD copy (scaled_zoom -1 when the pictures were made for
	/// another zoom than his); also when the engine made him active because the player on
	/// turn was defeated.
	void InstallHotSeatHud();
	/// The start of the active hot-seat player's turn: his base is settled and his research
	/// advanced (not the first player's, whose come with the end of the round), his units
	/// are refreshed, and a cheat of another player is announced to him.
	void BeginHotSeatTurn();

	// Chat commands (game/chat_commands.cpp) and the trace overlay (game/trace_overlay.cpp).
	/// Draws the state of the units on the field under the mouse over the map.
	void DrawTrace();
	/// One unit's state from (x, *y) down, 8 pixels a line; *y ends below the last line.
	void TraceVehicle(const Vehicle* vehicle, int* y, int x);
	void TraceBuilding(const Building* building, int* y, int x);

	PointerList<Player> players;           ///< in play order; not owned
	std::string cheat_text;                ///< the last cheat's announcement for the next hot-seat player
	std::string cheat_player;              ///< whole name of the player cheat_text tells of
	Player* active_player = nullptr;       ///< the local player (in hot seat the one on turn)
	GameMap* map;                          ///< not owned
	Hud* hud;                              ///< the shown HUD state, owned
	Engine* engine;                        ///< owned
	uint32_t fps_start_ticks = 0;          ///< ticks when the "fps on" counters were reset
	bool debug_fps = false;                ///< the debug overlays of the typed commands
	bool debug_base = false;
	bool debug_sentry = false;
	bool debug_fx = false;
	bool debug_trace = false;
	bool debug_log = false;
	bool debug_show_log = false;           ///< the engine log is shown on the map
	int frame_count = 0;                   ///< frames presented since "fps on"
	int cycle_count = 0;                   ///< loop passes counted while debug_fps is on
	FrontendTimer* timer_id = nullptr;     ///< the 50 ms timer, null when it could not start
	uint32_t anim_tick = 0;                ///< +1 on every 100 ms flag
	Vehicle* selected_vehicle = nullptr;   ///< the local player's selection, or null
	Building* selected_building = nullptr; ///< never set together with selected_vehicle
	int unit_sound_channel = -1;           ///< the selected unit's looping sound, -1 none
	MapField* trace_field = nullptr;       ///< field under the mouse whose unit the status line names
	uint32_t blink_colour = 0xFFFFFF;      ///< colour of blinking selection marks, 0xRRGGBB
	FlicAnimation* unit_video = nullptr;   ///< the selected type's animation, owned
	std::string unit_video_file;           ///< the file unit_video was opened from
	SDL_Surface* unit_picture = nullptr;   ///< still picture of the selected type; not owned
	bool help_mode = false;                ///< the next map click shows a unit's help page
	bool rename_active = false;            ///< the selected unit's name is being typed
	bool chat_active = false;              ///< the chat line is being typed
	PointerList<ScreenMessage> messages;   ///< the on-map messages, oldest first; owned
	int round = 1;
	bool wait_for_turn_end = false;        ///< the turn ends once no move job is active any more
	Building* dirt = nullptr;              ///< head of the rubble list (links next, prev); owned
	float wind_direction = 0;              ///< radians; the drift of the smoke
	bool filter_ground = true;             ///< unit-list filters of the upgrade and build dialogs
	bool filter_air = true;
	bool filter_sea = true;
	bool filter_buildings = true;
	bool filter_attack_only = false;
	int last_message_x = -1;               ///< field of the last positioned message, the jump key's
	int last_message_y = -1;               ///< target; -1 when none or already used
	bool alien_tech = false;               ///< alien units and shields allowed
	bool quit = false;                     ///< leave the loop at once (the game is over)
	bool hot_seat = false;
	int hot_seat_player = 0;               ///< index of the hot-seat player on turn in players
	bool turn_based = false;               ///< network play one player after the other
	int turn_player = 0;                   ///< number of the player on turn (turn-based play)
	bool leave = false;                    ///< leave the loop after the panels close
	bool hud_dirty = true;                 ///< the HUD frame must be blitted again
	bool map_dirty = true;                 ///< the map window and its overlays must be redrawn
	bool screen_dirty = true;              ///< the back buffer must be presented
	bool minimap_dirty = true;
	// What the rules changed for the HUD to show; the game screen redraws each in its next
	// pass and clears the flag.
	bool details_dirty = false;            ///< the selected unit's values panel
	bool status_dirty = false;             ///< the status line, even for the same field
	bool end_button_dirty = false;         ///< the End button, pressed as hud->end_pressed says
	bool round_dirty = false;              ///< the round number

	// The map view's effects (game/effects_view.cpp draws, ages and removes them).
	PointerList<Effect> effects_top;       ///< drawn over the units; owned
	PointerList<Effect> effects_bottom;    ///< drawn under the units; owned

private:
	/// Draws, ages or removes entry index of the list (game/effects_view.cpp).
	void DrawEffect(PointerList<Effect>& list, int index);
	/// One flight step and picture of a rocket or torpedo (drawn only when seen); false when
	/// it arrived or ran aground.
	bool DrawRocket(Effect& effect, bool seen);
};

/// The running game, null outside a game.
extern Game* gGame;

/// Marks the selected unit's values panel for redrawing; the rules call it where a value of
/// the selected unit changed. Nothing outside a game.
void MarkDetailsDirty();
/// Marks the status line for redrawing, even when the field under the mouse is the same
/// (a unit on it came, went or changed). Nothing outside a game.
void MarkStatusDirty();

/// How the screens put the pictures they scaled to a HUD's zoom back to full size; the
/// game's destructor calls it after setting the zoom to 64. The screens install it when
/// they first scale (Hud::ScaleGraphics); null while nothing was scaled.
extern void (*gRestorePictureScale)(Hud* hud);

/// The running game's network link; null outside a game and in a game without one.
TcpLink* GameLink();

/// The one-pass timer flags that Game::UpdateTimers sets: the engine steps its jobs on the
/// 50 ms flag, turning and animation use the 100 ms one.
extern bool gTimer50ms;
extern bool gTimer100ms;
extern bool gTimer200ms;

/// +1 every 50 ms on the timer's thread; the game's constructor resets it.
extern std::atomic<int32_t> gTimerCounter;
/// gTimerCounter as the last Game::UpdateTimers saw it.
extern int32_t gTimerLastCounter;
/// The counter changes Game::UpdateTimers has seen.
extern int32_t gTimerTicks;
/// The 50 ms timer's callback: counts one tick and asks to be called again.
uint32_t TimerCallback(uint32_t interval, void* param);
