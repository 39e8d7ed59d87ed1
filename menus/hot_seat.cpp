// The hot-seat chain: the players first, then the planet, the map and the options; one
// player for every human slot, the game, every player's hangar and landing in turn behind
// his turn notice, the game itself, and the clean-up of everything the chain made.
#include "menus/hot_seat.h"

#include "core/graphics_loader.h"
#include "game/game.h"
#include "game/hot_seat.h"
#include "game/hud.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/game_options.h"
#include "menus/landing_selection.h"
#include "menus/planet_selection.h"
#include "menus/player_selection.h"
#include "world/game_map.h"
#include "world/player.h"

namespace {

/// One player for every human slot, numbered 1, 2, ... in slot order, in his slot's colour
/// and with the options' credits.
PointerList<Player>* MakePlayers(const HotSeatSetup& setup, const GameOptions& options) {
	PointerList<Player>* const players = new PointerList<Player>();
	for (int slot = 0; slot < kHotSeatSlots; ++slot) {
		if (setup.types[slot] != SLOT_HUMAN) continue;
		const int colour = setup.colours[slot] >= 0 && setup.colours[slot] < kPlayerColourCount ? setup.colours[slot] : 0;
		Player* const player = new Player(StripMessageSeparators(setup.names[slot]), gColourSurfaces[colour], players->count + 1);
		player->credits = options.credits;
		players->Add(player);
	}
	return players;
}

/// The player's turn notice, hangar and landing; his HUD copy keeps where the landing left
/// the view.
void LandPlayer(Player* player, const GameOptions& options, GameMap* map) {
	player->InitMaps(map->size);
	ShowTurnNotice(*player);
	gGame->active_player = player;
	RunPlayerLanding(player, map, options.fixed_bridgehead);
	player->hud = *gGame->hud;
}

/// After the game: the game goes, then the players it still holds (a defeated one was
/// deleted when he dropped out), then the list.
void EndHotSeatGame(PointerList<Player>* players) {
	gGame->selected_vehicle = nullptr;
	gGame->selected_building = nullptr;
	while (players->count > 0) {
		Player* const player = (*players)[0];
		players->RemoveAt(0);
		bool still_playing = false;
		for (int i = 0; i < gGame->players.count; ++i) still_playing = still_playing || gGame->players[i] == player;
		if (!still_playing) continue;
		gGame->RemovePlayer(player);
		delete player;
	}
	delete gGame;
	gGame = nullptr;
	delete players;
}

/// The game on the loaded map with the chosen players, until it is left.
void PlayHotSeatGame(const HotSeatSetup& setup, const GameOptions& options, GameMap* map) {
	PointerList<Player>* const players = MakePlayers(setup, options);
	gGame = new Game(nullptr, map);
	gGame->alien_tech = options.alien_tech;
	gGame->turn_based = options.turn_based;
	gGame->turn_player = players->count > 0 ? (*players)[players->count - 1]->number : 0;
	gGame->SetPlayers(players, 0);
	for (int i = 0; i < players->count; ++i) LandPlayer((*players)[i], options, map);
	ResetShadowSurface();
	if (players->count > 0) {
		Player* const first = (*players)[0];
		gGame->active_player = first;
		*gGame->hud = first->hud;
		ShowTurnNotice(*first);
	}
	gGame->hot_seat = true;
	gGame->hot_seat_player = 0;
	gGame->Run();
	EndHotSeatGame(players);
}

}  // namespace

void RunHotSeatGame() {
	const HotSeatSetup setup = RunHotSeatSelection();
	if (CountSlots(setup.types, kHotSeatSlots, SLOT_HUMAN) == 0) return;
	GameMap* const map = RunPlanetSelectionAndLoad();
	if (!map) return;
	const GameOptions options = RunGameOptions(nullptr);
	if (options.metal == -1) {
		delete map;
		return;
	}
	map->PlaceResources(options.metal, options.oil, options.gold, options.density);
	PlayHotSeatGame(setup, options, map);
	delete map;
}
