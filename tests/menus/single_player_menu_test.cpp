// The single-player menu on its own: a map that fails to load ends the chain in the
// main menu without a game.

#include <gtest/gtest.h>

#include "game/game.h"
#include "menus/single_player_menu.h"
#include "tests/menus/setup_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using SinglePlayerMenuTest = SetupTest;

TEST_F(SinglePlayerMenuTest, AMapThatFailsToLoadEndsTheChain) {
	gSettings.maps_path = "maps";
	WriteFile("maps/maps.xml", "<MapData><MapList><Map file=\"Gone.bmp\"/><Map file=\"Bad.WRL\"/></MapList></MapData>");
	WriteFile("maps/Bad.WRL", "WRL01\x10");
	for (const int slot_x : {80, 240}) {
		InputScript script(600);
		script.Click(490, 239).Hold(2);                // New game
		script.Click(490, 454).Hold(2);                // options OK
		script.Click(slot_x, 145).Hold(1).Click(490, 454).Hold(3);  // the planet, OK: the map fails
		bool game_seen = false;
		script.on_pump = [&](int) { game_seen = game_seen || gGame != nullptr; };
		Use(script);
		// A map that loaded would open the player screen, where the script runs out.
		RunSinglePlayerMenu();
		EXPECT_FALSE(game_seen) << slot_x;
		EXPECT_EQ(nullptr, gGame);
		InstallInputScript(nullptr);
	}
}

}  // namespace
