#pragma once
// The running game session. Until the game screen is built this holds what the world, the
// menus, the dialogs and the cursor reach of it; gGame stays null outside a game. It keeps
// the map effects and the rubble that the map view draws.

#include <cstdint>
#include <string>

#include "core/pointer_list.h"
#include "game/effects.h"

struct FlicAnimation;
struct Hud;
struct SDL_Surface;
class Building;
class Engine;
class GameMap;
class Player;
class TcpLink;
class Vehicle;
struct RocketData;

/// One running game: its players, its map, its shown HUD state, its engine and the local
/// selection.
class Game {
public:
	/// A game on the map with the network link (null without one). Cheap: it loads no
	/// pictures and starts no timer.
	Game(TcpLink* network, GameMap* map_);
	/// Stops the selected unit's looping sound, closes its video, takes the rubble off the
	/// map and deletes the HUD and the engine; the players and the map stay with their
	/// creator.
	~Game();
	Game(const Game&) = delete;
	Game& operator=(const Game&) = delete;

	/// Redraws the map window into the back buffer (game/map_view.cpp): terrain, grid,
	/// effects, units layer by layer, shields, survey and the selected vehicle's path; with
	/// terrain_only set just the terrain and the grid.
	void DrawMap(bool terrain_only);
	/// Draws the animated exit marker, one field at the zoom, at the screen point.
	void DrawExitMarker(int x, int y);
	/// Turns the timer ticks into the one-pass flags; no timer runs yet.
	void UpdateTimers();
	/// Reads a save game and plays it; no save game can be read yet, so it returns at once.
	void Load(const std::string& file_name, int player_index);
	/// Writes the whole game into the save slot under the name. Stand-in: save games come
	/// with the load/save menu, so only the log tells of the save.
	void Save(const std::string& name, int slot);
	/// Saves under the name "Autosave" into slot 10.
	void Autosave();

	/// Adds a line to the on-map message list, cut to 500 characters. Stand-in: the list
	/// is not drawn yet, so the line goes only to the debug log.
	void AddMessageText(const char* text);
	/// AddMessageText for a string; the usual entry point.
	void AddMessage(const std::string& text);
	/// Adds "[x,y] text (jump key)" so that the player can jump to the field. Stand-in: the
	/// jump target is not kept until the jump key exists.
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

	PointerList<Player> players;           ///< in play order; not owned
	Player* active_player = nullptr;       ///< the local player (in hot seat the one on turn)
	GameMap* map;                          ///< not owned
	Hud* hud;
	Engine* engine;
	uint32_t anim_tick = 0;                ///< +1 on every 100 ms flag
	Vehicle* selected_vehicle = nullptr;   ///< the local player's selection, or null
	Building* selected_building = nullptr; ///< never set together with selected_vehicle
	int unit_sound_channel = -1;           ///< the selected unit's looping sound, -1 none
	uint32_t blink_colour = 0xFFFFFF;      ///< colour of blinking selection marks, 0xRRGGBB
	FlicAnimation* unit_video = nullptr;   ///< the selected type's animation, owned
	std::string unit_video_file;           ///< the file unit_video was opened from
	SDL_Surface* unit_picture = nullptr;   ///< still picture of the selected type; not owned
	Building* dirt = nullptr;              ///< head of the rubble list (links next, prev); owned
	int round = 1;
	bool alien_tech = false;               ///< alien units and shields allowed
	bool hot_seat = false;
	int hot_seat_player = 0;               ///< index of the hot-seat player on turn in players
	bool turn_based = false;               ///< network play one player after the other
	int turn_player = 0;                   ///< number of the player on turn (turn-based play)
	bool wait_for_turn_end = false;        ///< the local player waits for the others' ends of turn
	bool quit = false;                     ///< leave the game
	bool debug_show_log = false;           ///< the engine log is shown on the map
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
	/// The wind's direction in radians, which drifting smoke follows.
	float wind_direction = 0.0f;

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

/// The running game's network link; null outside a game and in a game without one.
TcpLink* GameLink();

/// The one-pass timer flags that Game::UpdateTimers sets: the engine steps its jobs on the
/// 50 ms flag, turning and animation use the 100 ms one.
extern bool gTimer50ms;
extern bool gTimer100ms;
extern bool gTimer200ms;
