#include "menus/single_player_menu.h"

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/settings.h"
#include "game/game.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/game_options.h"
#include "menus/landing_selection.h"
#include "menus/menu_input.h"
#include "menus/planet_selection.h"
#include "menus/player_selection.h"
#include "menus/saved_game.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

enum SingleButton {
	SINGLE_TRAINING,
	SINGLE_NEW,
	SINGLE_LOAD,
	SINGLE_BACK,
	SINGLE_BUTTON_COUNT,
};

/// How one showing of the menu ended.
enum SingleExit {
	SINGLE_EXIT_RETURN,  ///< back to the main menu
	SINGLE_EXIT_AGAIN,   ///< the load screen was left with Back: show the menu afresh
};

/// The colour images of the two players of a single-player game.
const int kLocalColour = 0;
const int kSecondColour = 2;

/// The background, the title and the buttons, not pressed.
void DrawSinglePlayerMenu(MenuButton* buttons) {
	DrawMenuBackground(false);
	if (gFontSet) {
		gFontSet->ShowTextCentered(gSettings.screen_width / 2, gSettings.screen_height / 2 - 93,
		                           gLanguagePack.Translate("Text~Button~Single_Player"), FONT_NORMAL, gBuffer);
	}
	for (int i = 0; i < SINGLE_BUTTON_COUNT; ++i) buttons[i].Draw(false);
	PresentWithCursor();
}

/// True when every slot of the choice is nobody: the player left the screen with Back.
bool NobodyChosen(const PlayerSetup& choice) {
	return CountSlots(choice.types, kPlayerSlots, SLOT_NOBODY) == kPlayerSlots;
}

/// Deletes the players (first to last), then the game; gGame is null afterwards.
void EndGame(PointerList<Player>* players) {
	gGame->selected_vehicle = nullptr;
	gGame->selected_building = nullptr;
	while (players->count > 0) {
		Player* const player = (*players)[0];
		gGame->RemovePlayer(player);
		delete player;
		players->RemoveAt(0);
	}
	delete gGame;
	gGame = nullptr;
	delete players;
}

/// The game itself once the map is loaded and the players chosen: two players, the game,
/// the local player's hangar and landing, the main loop, and the clean-up.
void PlayNewGame(const GameOptions& options, GameMap* map) {
	PointerList<Player>* const players = new PointerList<Player>();
	// The name travels in game messages, where a "#" would split them.
	Player* const local = new Player(StripMessageSeparators(gSettings.PlayerName), gColourSurfaces[kLocalColour], 1);
	players->Add(local);
	players->Add(new Player("Player 2", gColourSurfaces[kSecondColour], 2));
	gGame = new Game(nullptr, map);
	gGame->alien_tech = options.alien_tech;
	gGame->turn_based = options.turn_based;
	gGame->turn_player = local->number;
	gGame->SetPlayers(players, 0);
	for (int i = 0; i < players->count; ++i) (*players)[i]->InitMaps(map->size);
	local->credits = options.credits;
	RunPlayerLanding(local, map, options.fixed_bridgehead);
	ResetShadowSurface();
	gGame->Run();
	gSettings.PlayerName = local->name;
	EndGame(players);
}

/// The new-game chain; every way out of it leads back to the main menu.
void RunNewGame() {
	const GameOptions options = RunGameOptions(nullptr);
	if (options.metal == -1) return;
	GameMap* const map = RunPlanetSelectionAndLoad();
	if (!map) return;
	map->PlaceResources(options.metal, options.oil, options.gold, options.density);
	if (NobodyChosen(RunPlayerSelection())) {
		delete map;
		ResetShadowSurface();
		return;
	}
	PlayNewGame(options, map);
	delete map;
}

/// One showing of the menu, until a button or Escape leaves it.
SingleExit RunSinglePlayerMenuOnce() {
	MenuButton buttons[SINGLE_BUTTON_COUNT] = {
		{"Text~Button~Training", -50},
		{"Text~Button~Game_New", -15},
		{"Text~Button~Game_Load", 20},
		{"Text~Button~Back", 125},
	};
	DrawSinglePlayerMenu(buttons);
	MenuInput input;
	for (;;) {
		PumpEvents();
		if (GetKeyState()[SDLK_ESCAPE]) return SINGLE_EXIT_RETURN;
		input.Read();
		UpdateMenuPicture(input);
		buttons[SINGLE_TRAINING].Update(input);
		if (buttons[SINGLE_TRAINING].held) ShowNotImplemented(buttons[SINGLE_TRAINING]);
		if (buttons[SINGLE_NEW].Update(input)) {
			RunNewGame();
			return SINGLE_EXIT_RETURN;
		}
		if (buttons[SINGLE_LOAD].Update(input)) return PlaySavedGame(false) ? SINGLE_EXIT_RETURN : SINGLE_EXIT_AGAIN;
		if (buttons[SINGLE_BACK].Update(input)) return SINGLE_EXIT_RETURN;
		input.Remember();
	}
}

}  // namespace

void RunSinglePlayerMenu() {
	while (RunSinglePlayerMenuOnce() == SINGLE_EXIT_AGAIN) {
	}
}
