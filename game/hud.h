#pragma once
// The display state of one player's game screen: the overlays switched on, the zoom, the
// scroll position and whether the turn was ended. The game shows one (Game::hud); every
// player keeps a copy that hot seat swaps and save games store byte for byte, so the layout
// below never changes. The drawing and input methods live in the screen files
// game/hud.cpp, game/hud_buttons.cpp and game/hud_scroll.cpp.

#include <cstddef>
#include <cstdint>
#include <string>

#include <SDL.h>

/// The shown state of the game screen: 48 bytes, flags one byte (0 or 1), integers 32-bit.
struct Hud {
	Hud() = default;

	// The twelve toggles: each redraws its box on the HUD frame, stores the state, marks
	// what must be redrawn and plays the switch sound (also when the state is unchanged).
	void SetMinimapFilter(bool on);
	void SetMinimapFog(bool on);
	void SetFog(bool on);
	void SetGrid(bool on);
	void SetScan(bool on);
	void SetRange(bool on);
	void SetAmmo(bool on);
	void SetHitpoints(bool on);
	void SetColour(bool on);
	void SetStatus(bool on);
	void SetSurvey(bool on);
	void SetLock(bool on);

	/// Draws every part of the HUD the state decides, silently: the command buttons
	/// released, the toggles, the zoom slider (rescaling when needed) and the round.
	void DrawAll();
	/// Draws the game's round number into its box on the top bar.
	void DrawRound();
	/// Shows the empty picture in the unit video window.
	void DrawNoVideo();
	/// Blits a button face from the sheet onto the target and writes its label on it:
	/// plain in the normal font, or shadowed in the small fonts (green when pressed, red
	/// when not, under white).
	static void BlitButton(SDL_Surface* sheet, SDL_Rect from, SDL_Surface* target, SDL_Rect to,
		const std::string& label, bool pressed, bool shadowed);
	/// BlitButton from the HUD sheet onto the HUD frame, plain label.
	static void DrawButton(SDL_Rect from, SDL_Rect to, const std::string& label, bool pressed);
	/// BlitButton from the HUD sheet onto the HUD frame.
	static void DrawLabelledButton(SDL_Rect from, SDL_Rect to, const std::string& label, bool pressed,
		bool shadowed);

	// The command buttons: each stores its pressed state and draws its face.
	void DrawSettingsButton(bool pressed);
	void DrawVideoStopButton(bool pressed);
	void DrawVideoPlayButton(bool pressed);
	void DrawHelpButton(bool pressed);
	void DrawChatButton(bool pressed);
	void DrawLogButton(bool pressed);
	void DrawEndButton(bool pressed);
	void DrawProceedButton(bool pressed);
	void DrawNextButton(bool pressed);
	void DrawPrevButton(bool pressed);
	void DrawCenterButton(bool pressed);
	void DrawFilesButton(bool pressed);

	/// One pass of the command-button bar: buttons look pressed while held and act on
	/// release over them.
	void CheckButtons();
	/// Toggles the box of the left panel under the mouse.
	void CheckToggleClick();
	/// The zoom slider drag and the minimap click.
	void CheckSliderAndMinimapClick();
	/// A slider position (pixels from its left end) to a zoom, then SetZoom.
	void SliderToZoom(int position);
	/// Clamps and sets the zoom, draws the slider, keeps the view's centre and rescales.
	void SetZoom(int zoom_);
	/// Moves the view one step in keypad direction 1..9 (others only clamp) and keeps it
	/// inside the map.
	void DoScroll(int direction);
	/// Centres the view on a point of the minimap (screen pixel).
	void MinimapClick(int x, int y);
	/// Remakes every zoom-dependent picture at the zoom when they were made for another.
	void ScaleGraphics();
	/// Edge scrolling, or the map cursor that tells what a click would do (game/hud_cursor.cpp).
	void CheckScroll(bool scroll = true);
	/// Ends the local player's turn (the End button and key).
	void EndTurn();
	/// Puts the field x, y in the middle of the map window, kept inside the map.
	void CentreOnField(int field_x, int field_y);
	/// Keeps a loaded or swapped-in state usable: a zoom of 5..64 and offsets inside the
	/// map of the running game; the next zoom change starts from this zoom.
	void Clamp();

	unsigned char minimap_filter = 0;      ///< the minimap shows only units that can attack
	unsigned char minimap_fog = 0;         ///< the minimap draws unseen fields dark
	unsigned char fog = 0;                 ///< fog of war on the map
	unsigned char grid = 0;
	unsigned char scan = 0;                ///< the selected unit's scan circle
	unsigned char range = 0;               ///< its weapon range circle
	unsigned char ammo = 0;                ///< ammunition bars
	unsigned char hitpoints = 0;           ///< hit-point bars
	unsigned char colour = 0;              ///< a frame in the owner's colour round every unit
	unsigned char status = 0;              ///< status layer
	unsigned char survey = 0;              ///< raw-material symbols on surveyed fields
	unsigned char lock = 0;                ///< a click on a unit locks or unlocks it
	unsigned char settings_pressed = 0;    ///< the buttons' pressed looks, as last drawn
	unsigned char video_playing = 1;       ///< the selected unit's video runs
	unsigned char video_stop_pressed = 0;
	unsigned char video_play_pressed = 0;
	unsigned char help_pressed = 0;
	unsigned char chat_pressed = 0;
	unsigned char end_pressed = 0;
	unsigned char proceed_pressed = 0;
	unsigned char next_pressed = 0;
	unsigned char prev_pressed = 0;
	unsigned char center_pressed = 0;
	unsigned char files_pressed = 0;
	unsigned char log_pressed = 0;
	int32_t zoom = 64;                     ///< pixels of a field's edge on screen, 5..64
	int32_t scaled_zoom = 64;              ///< the zoom the scaled pictures were last made for
	int32_t offset_x = 0;                  ///< left edge of the view in map pixels at zoom 64
	int32_t offset_y = 0;                  ///< top edge of the view in map pixels at zoom 64
	unsigned char turn_ended = 0;          ///< End was pressed this turn (the button stays down)
	unsigned char end_hover = 0;           ///< the mouse rests on the End button
};

static_assert(sizeof(Hud) == 48, "save games store the HUD state as 48 bytes");
static_assert(offsetof(Hud, minimap_filter) == 0 && offsetof(Hud, log_pressed) == 24, "HUD flag bytes");
static_assert(offsetof(Hud, zoom) == 28 && offsetof(Hud, scaled_zoom) == 32, "HUD zoom fields");
static_assert(offsetof(Hud, offset_x) == 36 && offsetof(Hud, offset_y) == 40, "HUD offsets");
static_assert(offsetof(Hud, turn_ended) == 44 && offsetof(Hud, end_hover) == 45, "HUD turn flags");

/// Map window of the game screen: the screen less the left panel and the top bar.
const int kMapWindowLeft = 180;
const int kMapWindowTop = 18;
