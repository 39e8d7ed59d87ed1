#pragma once
// What the scene tests on the generated data tree share: the whole start-up's loading into
// a headless 640 x 480 window, a 64-field map of grass, meadow and dirt with a lake, two
// players handed to a new game, and the end of that game as the menus end one. They run in
// a child process of the test (the tree fills the program's tables).

#include <string>

class Game;
class GameMap;
class Player;

/// Reads the settings, opens the window and loads the tree: 0, or a code above 99 that
/// tells the step that failed. With sound, the mixer is opened first (on the audio driver
/// SDL is given) and the tree's sounds, voices and music are loaded too.
int OpenTreeWindow(bool sound = false);

/// A 64 x 64 map of grass with meadow squares and dirt, the lake's fields water, raw
/// materials placed; the map is the caller's.
GameMap* MakeSceneMap(int lake_x, int lake_y, int lake_w, int lake_h);

/// The players and the game that runs on the map (gGame); red is the local player.
struct SceneGame {
	GameMap* map = nullptr;
	Game* game = nullptr;
	Player* red = nullptr;
	Player* blue = nullptr;
};
SceneGame StartSceneGame(GameMap* map);
/// Deletes the players, the game and the map, in the menus' order.
void EndSceneGame(SceneGame& scene);
