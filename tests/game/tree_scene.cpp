/*
 * Builds and takes down what a scene test plays on: the window with the loaded data, a patterned
 * map, and a game with two players. OpenTreeWindow comes first, since the map and the players use
 * the terrain and colour tables. StartSceneGame then takes the map over, and EndSceneGame deletes
 * it with the rest.
 */
#include "tests/game/tree_scene.h"

#include <SDL.h>

#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/settings.h"
#include "core/startup.h"
#include "game/game.h"
#include "game/mouse.h"
#include "world/game_map.h"
#include "world/player.h"

int OpenTreeWindow(bool sound) {
	if (ReadSettings() != 0) return 100;
	gSettings.Enabled = sound;
	gSettings.Windowmode = true;
	gSettings.screen_width = 640;
	gSettings.screen_height = 480;
	gSettings.EnableDamageEffects = true;
	if (SDL_Init(SDL_INIT_VIDEO) != 0) return 101;
	gScreen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
	gBuffer = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
	if (!gScreen || !gBuffer) return 102;
	if (sound && InitSound() != 0) return 104;
	// Success is 1 here, while the calls above report it with 0.
	if (LoadData(nullptr) != 1) return 103;
	InitGameWindow();
	gMouse = new Mouse();
	return 0;
}

GameMap* MakeSceneMap(int lake_x, int lake_y, int lake_w, int lake_h) {
	GameMap* const map = new GameMap();
	map->NewMap(64);
	const int sea = 0, grass = 1, meadow = 3, dirt = 4;
	for (int y = 0; y < 64; y++) {
		for (int x = 0; x < 64; x++) {
			// Meadow fills 8 x 8 squares along diagonals, and later rules win: field (2, 6) lies
			// in meadow, but 14 + 78 = 92 is a multiple of 23, so it becomes dirt.
			int terrain = ((x / 8 + y / 8) % 3 == 0) ? meadow : grass;
			if ((x * 7 + y * 13) % 23 == 0) terrain = dirt;
			if (x >= lake_x && x < lake_x + lake_w && y >= lake_y && y < lake_y + lake_h) terrain = sea;
			map->terrain[y * 64 + x] = terrain;
		}
	}
	map->default_terrain = grass;
	for (int t : {sea, grass, meadow, dirt}) map->terrain_list.Add(&gTerrainTypes[size_t(t)]);
	map->PlaceResources(2, 2, 2, 2);
	return map;
}

SceneGame StartSceneGame(GameMap* map) {
	SceneGame scene;
	scene.map = map;
	scene.game = new Game(nullptr, map);
	gGame = scene.game;
	PointerList<Player> players;
	scene.red = new Player("Red", gColourSurfaces[0], 1);
	scene.blue = new Player("Blue", gColourSurfaces[1], 2);
	for (Player* player : {scene.red, scene.blue}) {
		player->InitMaps(map->size);
		players.Add(player);
	}
	scene.game->SetPlayers(&players, 0);
	return scene;
}

void EndSceneGame(SceneGame& scene) {
	for (Player* player : {scene.red, scene.blue}) {
		// Units leave the fields while player and map both still exist.
		player->ClearUnitsFromMap(scene.map->fields, scene.map->size * scene.map->size);
		scene.game->RemovePlayer(player);
		delete player;
	}
	delete scene.game;
	gGame = nullptr;
	delete scene.map;
	// Clears the caller's pointers, which would otherwise dangle.
	scene = SceneGame();
}
